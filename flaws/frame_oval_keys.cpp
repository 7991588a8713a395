// The keys of the frame and oval flaw screen: what they mean in its three
// orders (by position, the ovals by OF. number, the frames by RF. number),
// the RF. prompt and the period switch of frame order, and the form record
// through which the keys written once for both flaw screens (flaw_keys.cpp)
// take the bicoloured loader, printing steps, editor and drawing.
#include <array>
#include <string>

#include "catalogue/catalogue_tables.h"
#include "catalogue/frame_settings.h"
#include "catalogue/printing_steps.h"
#include "data/cp850.h"
#include "editor/line_editor.h"
#include "flaws/bicoloured_flaws.h"
#include "flaws/flaw_panel.h"
#include "flaws/flaw_positions.h"
#include "flaws/flaw_record.h"
#include "flaws/flaw_screen.h"
#include "flaws/flaw_screen_parts.h"
#include "flaws/frame_numbers.h"
#include "info/hints.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "search/printing_pass.h"
#include "session/screen_loop.h"
#include "session/session_state.h"
#include "sheet/schema_print.h"

namespace skv {
namespace {

// Where the hints stand: "Setting 18 ikke anvendt" is shown as they are.
constexpr TextStyle kSettingNotUsed{GlyphSet::kDefault, Palette::kRed, 1, 3, TextAlign::kLeft};

// The Iceland aur values were printed from one frame setting: there are no
// other settings or series to go up and down to.
bool IcelandGroup(const SessionState& s) { return s.selection.icelandGroup == 1; }

// 48 skilling's ovals have no flaw numbers of their own.
constexpr std::string_view kValueWithoutOvalNumbers = "48s";

int FrameCount(const SessionState& s, int setting) {
  return FrameFlawCount(s, setting, ShownPeriod(setting, s.selection.framePeriod));
}

void HintFrameNumber(SessionState& s, int setting) {
  s.info.frameFlawSeries = static_cast<int16_t>(setting);
  Hint(s, kHintFrameNumber);
}

void MoveByFrame(SessionState& s, FrameStep step) {
  FlawState& f = s.flaws;
  const FrameNumber from = SplitFrameNumber(f.chosenFrame);
  const FrameMove move =
      StepFrameNumber(from, step, s.info.frameSettingCount, FrameCount(s, from.setting));
  if (move.periodEmptied) s.selection.framePeriod.clear();
  if (move.hint == kHintFrameNumber) {
    HintFrameNumber(s, from.setting);
    return;
  }
  if (move.hint != 0) {
    Hint(s, move.hint);
    return;
  }
  if (move.moved) f.chosenFrame = FrameNumberText(move.frame);
}

void Arrow(SessionState& s, PositionStep byPosition, NumberStep byNumber, FrameStep byFrame) {
  switch (s.flaws.flawOrder) {
    case FlawOrder::kByPosition:
      MoveByPosition(s, byPosition);
      break;
    case FlawOrder::kByNumber:
      MoveByNumber(s, byNumber);
      break;
    case FlawOrder::kFramesByNumber:
      MoveByFrame(s, byFrame);
      break;
  }
}
void Left(SessionState& s) {
  Arrow(s, PositionStep::kLeft, NumberStep::kPrevious, FrameStep::kPrevious);
}
void Right(SessionState& s) { Arrow(s, PositionStep::kRight, NumberStep::kNext, FrameStep::kNext); }
void Up(SessionState& s) {
  if (IcelandGroup(s)) return;
  Arrow(s, PositionStep::kUp, NumberStep::kPreviousSeries, FrameStep::kPreviousSetting);
}
void Down(SessionState& s) {
  if (IcelandGroup(s)) return;
  Arrow(s, PositionStep::kDown, NumberStep::kNextSeries, FrameStep::kNextSetting);
}

// Home and End move by position only; in every order they let go of the
// followed oval.
void SheetEndKey(SessionState& s, PositionStep step) {
  if (!SheetEnd(s, step)) s.flaws.followedCliche.clear();
  DrawBicolouredFlawMenu(s);
}
void Home(SessionState& s) { SheetEndKey(s, PositionStep::kFirst); }
void End(SessionState& s) { SheetEndKey(s, PositionStep::kLast); }
void PageKey(SessionState& s, bool forward) {
  if (!StepPrinting(s, forward)) DrawBicolouredFlawMenu(s);
}
void PageUp(SessionState& s) { PageKey(s, false); }
void PageDown(SessionState& s) { PageKey(s, true); }

void SwitchFramePeriod(SessionState& s) {
  std::string& period = s.selection.framePeriod;
  period = period == kSecondPeriod ? std::string(kFirstPeriod) : std::string(kSecondPeriod);
}

// The RF. prompt: setting "." number, or a number of the setting shown.
void FramePrompt(SessionState& s) {
  FlawState& f = s.flaws;
  SelectionState& sel = s.selection;
  if (f.flawOrder != FlawOrder::kFramesByNumber) {
    // Frame order starts from the frame shown, in its period.
    const ShownFrame shown = CurrentFrame(s);
    f.chosenFrame = FrameNumberText(shown.frame);
    if (!shown.period.empty()) sel.framePeriod = shown.period;
    if (f.chosenFrame.empty())
      f.chosenFrame = IcelandGroup(s) ? std::to_string(kIcelandFrameSetting) + ".1" : "1.1";
    f.flawOrder = FlawOrder::kFramesByNumber;
    DrawBicolouredFlawMenu(s);
  }
  // The flags belong to a position, not to a number.
  f.currentStatusFlag.clear();
  f.currentFrameFlag.clear();
  DrawBicolouredFlawScreen(s);

  Ask(s, "R", f.chosenFrame, kPromptX, kFramePromptY, EditLineBicoloured);
  if (s.editor.inputAborted != 0) return;  // frame order at the frame it started from
  const int shownSetting = SplitFrameNumber(f.chosenFrame).setting;
  const FrameAnswer answer =
      ReadFrameAnswer(s.editor.inputText, shownSetting, s.info.frameSettingCount, IcelandGroup(s),
                      [&s](int setting) { return FrameCount(s, setting); });
  switch (answer.result) {
    case FrameAnswerResult::kSettingOutOfRange:
      Hint(s, kHintSetting);
      return;
    case FrameAnswerResult::kSettingNotUsed:
      DrawText(s.screen, kSettingNotUsed, 95, 410, kSettingNotUsedText);
      f.hintShown = true;  // cleared with the hints at the next key
      return;
    case FrameAnswerResult::kNumberBeyondCount:
      HintFrameNumber(s, answer.frame.setting);
      return;
    case FrameAnswerResult::kTaken:
      break;
  }
  f.chosenFrame = FrameNumberText(answer.frame);
  DrawBicolouredFlawMenu(s);
}

bool ActOnLetter(SessionState& s, const std::string& key) {
  if (key.size() != 1) return false;
  const FlawOrder order = s.flaws.flawOrder;
  switch (key[0]) {
    case 'V':
      ValuePrompt(s);
      return true;
    case 'T':
      PrintingPrompt(s);
      return true;
    case 'P':
    case 'A':
    case 'B':
      if (order == FlawOrder::kByPosition) {
        PositionPrompt(s, key);
      } else if (order == FlawOrder::kFramesByNumber && key == "P") {
        SwitchFramePeriod(s);
      }
      return true;
    case 'O':
    case 'C':
      NumberPrompt(s);
      return true;
    case 'R':
      FramePrompt(s);
      return true;
    default:
      return false;
  }
}

std::span<const KeyBinding> KeyBindings() {
  static const std::array<KeyBinding, 8> kBindings{{
      {&keys::kLeft, Left},
      {&keys::kRight, Right},
      {&keys::kUp, Up},
      {&keys::kDown, Down},
      {&keys::kHome, Home},
      {&keys::kEnd, End},
      {&keys::kPgUp, PageUp},
      {&keys::kPgDn, PageDown},
  }};
  return kBindings;
}

// A refused value keeps the value and the printing shown.
void ShowRefusedValue(SessionState& s, const ValuePromptState& saved) {
  RestoreValuePromptState(s, saved);
  s.flaws.redrawMarkers.Clear();
}

void TakeValue(SessionState& s) {
  SelectionState& sel = s.selection;
  RefreshValueBicoloured(s);
  EnsurePrintingSection(s);
  s.statusCode = 0;
  LoadBicolouredTable(s);
  sel.currentPositionText = *StepPosition("", s.printing.sheetCount, PositionStep::kFirst);
  sel.currentPosition = 1;
  DrawBicolouredFlawMenu(s);
  ShowFoot(s);
  DecodePosition(s);
  RefreshColoursBicoloured(s);
}

bool NumberOrderOpen(const SessionState& s) {
  return s.selection.currentValue != kValueWithoutOvalNumbers;
}

int OvalSeriesOf(SessionState& s) {
  return FindOvalSeries(s, s.selection.currentValue, s.selection.currentPrinting).series;
}

// The OF. prompt shows the frame greyed beside the oval it asks about.
void GreyFrame(SessionState& s) {
  const ShownFrame frame = CurrentFrame(s);
  const std::string number = FrameNumberText(frame.frame);
  FlawPanel panel;
  panel.pictureLeft = 357;
  panel.colour = PaletteColour(s.screen, Palette::kLightGrey);
  panel.markup = nullptr;
  panel.turned = IsInverted(s.flaws.currentFrameKind);
  DrawFlawPanel(s, panel,
                number.empty() ? FlawRecord{} : ReadFrameFlawRecord(s, number, frame.period));
}

bool PrintOvalSeries(SessionState& s) {
  PrintSeriesSchema(s, kOvalSeriesLabels);
  return true;
}

}  // namespace

extern const FlawScreenForm kFrameOvalFlawForm{
    ScreenId::kClicheFlaws,
    EditLineBicoloured,
    LoadBicolouredTable,
    DecodeBicolouredEntry,
    StepBicolouredPrintingBack,
    StepBicolouredPrintingForward,
    NormaliseBicolouredPrinting,
    AcceptBicolouredValue,
    ShowRefusedValue,
    TakeValue,
    DrawBicolouredFlawMenu,
    DrawBicolouredFlawStatic,
    DrawBicolouredFlawScreen,
    NumberOrderOpen,
    LoadOvalSeriesLimits,
    OvalSeriesOf,
    "O",
    GreyFrame,
    PrintOvalSeries,
};

std::optional<ScreenId> BicolouredFlawKeyLoop(SessionState& s, std::string_view key) {
  const std::optional<ScreenId> next = HandleFlawScreenKey(s, key, KeyBindings(), ActOnLetter);
  // The prompt area cleared after every key cuts into the labels of P, O
  // and R, which are longer than the cliché-flaw screen's.
  if (!next) DrawBicolouredLetterLabels(s);
  return next;
}

void LeaveBicolouredFlawScreen(SessionState& s, ScreenId next) {
  if (next == ScreenId::kComposite) {
    // The composite clichés open on the oval shown and on the frames of the
    // setting as they are stored in its period (5 in period 2 is 18).
    const ShownFrame frame = CurrentFrame(s);
    CompositeState& c = s.composite;
    c.returnCliche = s.flaws.currentClicheText;
    c.returnFrameSetting = static_cast<int16_t>(StoredSettingOf(frame));
    if (!frame.period.empty()) s.selection.framePeriod = frame.period;
    s.shell.fromStartScreen = 0;
  } else if (next == ScreenId::kTypes) {
    s.types.typesEntry = ExitTargetCode(ScreenId::kClicheFlaws);
  }
}

}  // namespace skv
