// The keys of the flaw screens: moving by position and by number, stepping
// the printing, the value, printing, position and C-number prompts, the F
// keys and what goes with leaving the screen. Written once for both forms;
// each step takes what differs from the form of the screen that runs
// (flaws/flaw_screen_parts.h). The cliché-flaw screen's own keys are at the
// end; the frame and oval flaws add theirs in frame_oval_keys.cpp.
#include <algorithm>
#include <array>
#include <string>

#include "catalogue/catalogue_tables.h"
#include "catalogue/issue_catalogue.h"
#include "catalogue/positions.h"
#include "catalogue/printing_steps.h"
#include "data/text.h"
#include "editor/line_editor.h"
#include "flaws/cliche_numbers.h"
#include "flaws/cliche_series.h"
#include "flaws/cliche_table.h"
#include "flaws/flaw_positions.h"
#include "flaws/flaw_screen.h"
#include "flaws/flaw_screen_parts.h"
#include "info/hints.h"
#include "info/information_pages.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "search/printing_loader.h"
#include "session/screen_loop.h"
#include "session/screen_routes.h"
#include "session/session_state.h"
#include "sheet/schema_print.h"

namespace skv {
namespace {

// F12 as some keyboards deliver it.
const std::string kF12Alternative{'\0', 88};

std::string ValueCode(const SessionState& s) {
  return s.selection.issueLetter + s.selection.currentValue;
}

NumberLimits LimitsOf(const SessionState& s) {
  NumberLimits limits;
  limits.seriesCount = s.info.seriesCount;
  for (int series = 0; series <= kMaxSeries; ++series)
    limits.lastNumber[series] = s.info.seriesLastNumber.Get(series);
  return limits;
}

void ClearHintLine(SessionState& s) { ClearBox(s.screen, 95, 400, 300, 412); }

// The hint at (95, 410) stands on the first of the lines at the foot (the
// issue's line on baseline 406, the printing description's on 416): the box
// of the hint alone cut that line in half ("Klichéfejl: 1864 UDGAVEN"
// without its top). While a hint is shown the first foot line gives way
// whole, from under the menu's last row on, and it comes back with the
// next key.
void ClearFirstFootLine(SessionState& s) {
  ClearBox(s.screen, 90, 399, 549, s.remembered.printingInfoShown == 1 ? 418 : 412);
}

// The prompts ask at the menu's rows right of the labels: the answer's
// label "{ 2.100 } :" ends at x 270 and runs leftwards as far as its text
// is long, out of the prompt area that every key clears.
constexpr std::string_view kPromptKeys = "VTPABICOR";
constexpr Box kMenuLabels{128, 293, 210, 370};

// The C-number of a table entry as the screen compares it with the one
// followed: P4s and L4s re-based on the printing's plate pair.
std::string EntryCliche(const SessionState& s, int position) {
  std::string entry = s.flaws.clicheTable.Get(position, 0);
  entry.resize(kClicheEntrySize, ' ');
  const std::string stored = TrimRight(entry.substr(6, kClicheField));
  const std::string valueCode = ValueCode(s);
  if (stored.empty() || (valueCode != "P4s" && valueCode != "L4s")) return stored;
  return RebasePlateCliche(valueCode, s.selection.currentPrinting, stored).clicheNumber;
}

// Moves to the first position where the followed cliché (on the bicoloured
// issue the followed oval) stands in the printing now loaded.
void FollowCliche(SessionState& s) {
  const std::string& followed = s.flaws.followedCliche;
  if (followed.empty()) return;
  const int sheets = s.printing.sheetCount;
  const int last = std::min(400, std::max(200, 100 * sheets));
  for (int position = 1; position <= last; ++position) {
    if (Padded(EntryCliche(s, position), kClicheField) != followed) continue;
    s.selection.currentPositionText = FlawPositionText(position, sheets);
    return;
  }
}

}  // namespace

const FlawScreenForm& FormOf(const SessionState& s) {
  return s.flaws.screenKind == FlawScreenKind::kFrameAndOvalFlaws ? kFrameOvalFlawForm
                                                                  : kClicheFlawForm;
}

bool ByPosition(const SessionState& s) { return s.flaws.flawOrder == FlawOrder::kByPosition; }

void Hint(SessionState& s, int16_t code) {
  s.info.messageCode = code;
  ShowHint(s);
}

std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

void ShowFoot(SessionState& s) {
  if (s.remembered.printingInfoShown == 1) {
    ShowPrintingInfo(s);
  } else {
    ShowIssueLines(s, kFlawScreenIssueLines);
  }
}

void RefreshPrintingInfo(SessionState& s) {
  if (s.remembered.printingInfoShown == 1) ShowPrintingInfo(s);
}

void DecodePosition(SessionState& s) {
  s.selection.currentPosition =
      static_cast<int16_t>(PositionOfText(s.selection.currentPositionText));
  FormOf(s).decodeEntry(s);
}

void LoadChangedPrinting(SessionState& s) {
  FormOf(s).loadTable(s);
  s.selection.currentPositionText =
      FitPositionToPrinting(s.selection.currentPositionText, s.printing.sheetCount);
  FollowCliche(s);
  DecodePosition(s);
  RefreshPrintingInfo(s);
}

// ---------------------------------------------------------------------------
// Moving

void MoveByPosition(SessionState& s, PositionStep step) {
  const std::optional<std::string> next =
      StepPosition(s.selection.currentPositionText, s.printing.sheetCount, step);
  if (!next) {
    Beep(s.screen);
    return;
  }
  s.selection.currentPositionText = *next;
  DecodePosition(s);
}

void MoveByNumber(SessionState& s, NumberStep step) {
  FlawState& f = s.flaws;
  const NumberMove move = StepClicheNumber(ValueCode(s), f.currentClicheText, step, LimitsOf(s));
  if (move.hint != 0) {
    if (move.hint == kHintNumber) s.info.seriesNumber = static_cast<int16_t>(move.series);
    Hint(s, move.hint);
    return;
  }
  if (!move.moved) return;
  f.currentClicheText = move.cliche;
  f.chosenSeries = static_cast<int16_t>(move.series);
  // The cliché walked to is the one chosen: a printing typed next shows
  // where it stood, not where the prompted one did.
  f.followedCliche = Padded(move.cliche, kClicheField);
}

bool SheetEnd(SessionState& s, PositionStep step) {
  if (!ByPosition(s)) return false;
  s.flaws.followedCliche.clear();
  MoveByPosition(s, step);
  return true;
}

bool StepPrinting(SessionState& s, bool forward) {
  if (!ByPosition(s)) return false;
  const FlawScreenForm& form = FormOf(s);
  const bool changed = forward ? form.stepForward(s) : form.stepBack(s);
  if (changed) LoadChangedPrinting(s);
  return true;
}

// ---------------------------------------------------------------------------
// Prompts

void RestoreValuePromptState(SessionState& s, const ValuePromptState& saved) {
  s.flaws.followedCliche = saved.followed;
  s.editor.lastPositionInput = saved.lastPosition;
  s.flaws.flawOrder = saved.order;
  s.selection.currentPrinting = saved.printing;
  s.selection.previousPrinting = saved.previous;
}

void ValuePrompt(SessionState& s) {
  SelectionState& sel = s.selection;
  FlawState& f = s.flaws;
  LineEditorState& e = s.editor;
  const FlawScreenForm& form = FormOf(s);
  // What the prompt changes before asking, so that Esc can give it back.
  const ValuePromptState saved{f.followedCliche, e.lastPositionInput, f.flawOrder,
                               sel.currentPrinting, sel.previousPrinting};

  f.followedCliche.clear();
  e.lastPositionInput.clear();
  f.flawOrder = FlawOrder::kByPosition;
  sel.currentPrinting = "1";
  sel.previousPrinting = "1";
  Ask(s, "V", sel.currentValue, kPromptX, kValuePromptY, form.editLine);
  if (e.inputAborted != 0) {
    RestoreValuePromptState(s, saved);
    return;
  }

  const std::string typed = cp850::ToLower(e.inputText);
  // A value of the other issue of the Iceland ring is shown by that issue's
  // form of this screen; where that form is not part of the program the
  // value is refused.
  const IcelandSwitch iceland = SwitchIcelandIssue(s, ScreenId::kClicheFlaws, typed);
  if (iceland == IcelandSwitch::kSwitched) return;
  if (iceland == IcelandSwitch::kRefused) {
    Hint(s, kHintNoSuchValue);
    e.inputText = e.inputPrevious;
    f.redrawMarkers.Clear();
    form.valueRefused(s, saved);
    return;
  }
  if (!form.acceptValue(s)) {
    form.valueRefused(s, saved);
    return;
  }
  form.valueTaken(s);
}

void PrintingPrompt(SessionState& s) {
  SelectionState& sel = s.selection;
  FlawState& f = s.flaws;
  LineEditorState& e = s.editor;
  const FlawScreenForm& form = FormOf(s);
  const FlawOrder order = f.flawOrder;
  f.flawOrder = FlawOrder::kByPosition;
  Ask(s, "T", sel.currentPrinting, kPromptX, kPrintingPromptY, form.editLine);
  if (e.inputAborted != 0) {
    f.flawOrder = order;
    return;
  }
  const std::string typed = cp850::ToLower(e.inputText);
  const int number = NumericValue(typed);
  if (number < 1 || number > NumericValue(sel.lastPrinting)) {
    Hint(s, kHintPrinting);
    f.flawOrder = order;
    return;
  }
  sel.currentPrinting = typed;
  form.normalisePrinting(s);
  sel.previousPrinting = sel.currentPrinting;
  LoadChangedPrinting(s);
  form.drawMenu(s);
  f.redrawMarkers.printing.clear();  // the left column starts afresh
}

void PositionPrompt(SessionState& s, const std::string& key) {
  SelectionState& sel = s.selection;
  FlawState& f = s.flaws;
  const std::string followed = f.followedCliche;
  const std::string printing = sel.currentPrinting;
  f.followedCliche.clear();
  Ask(s, key, sel.currentPositionText, kPromptX, kPositionPromptY, FormOf(s).editLine);
  if (s.editor.inputAborted != 0) {
    f.followedCliche = followed;
    return;
  }
  // A plate numeral may have switched the printing (and read its table).
  if (sel.currentPrinting != printing) RefreshPrintingInfo(s);
  const PositionAnswer answer = ReadPositionAnswer(s.editor.inputText, s.printing.sheetCount);
  if (!answer.accepted) {
    Hint(s, kHintPosition);
    return;
  }
  sel.currentPositionText = answer.text;
  DecodePosition(s);
}

void NumberPrompt(SessionState& s) {
  FlawState& f = s.flaws;
  const FlawScreenForm& form = FormOf(s);
  if (!form.numberOrderOpen(s)) {
    Beep(s.screen);
    return;
  }
  const std::string valueCode = ValueCode(s);
  std::string start = ShownCliche(s);
  f.flawOrder = FlawOrder::kByNumber;
  ClearBox(s.screen, 94, 385, 320, 398);  // the PgUp / PgDn line
  form.loadLimits(s);
  const int series = form.printingSeries(s);

  if (start.empty()) start = std::to_string(series) + ".1";
  if (start.find('.') != std::string::npos) {
    const ClicheParts parts = SplitCliche(start);
    start = ComposeCliche(valueCode, parts.series, parts.number);
  }
  f.currentClicheText = start;
  f.chosenSeries = static_cast<int16_t>(SplitCliche(start).series);
  // The flags belong to a position, not to a number.
  f.currentStatusFlag.clear();
  form.drawMenu(s);
  form.drawScreen(s);
  if (form.beforeNumberPrompt != nullptr) form.beforeNumberPrompt(s);

  Ask(s, form.numberPromptKey, start, kPromptX, kNumberPromptY, form.editLine);
  if (s.editor.inputAborted != 0) return;  // number order with the starting C-number
  const NumberAnswer answer = ReadClicheAnswer(valueCode, s.editor.inputText, series, LimitsOf(s));
  if (answer.hint != 0) {
    if (answer.hint == kHintNumber) s.info.seriesNumber = static_cast<int16_t>(answer.hintSeries);
    Hint(s, answer.hint);
    return;
  }
  f.currentClicheText = answer.cliche;
  f.chosenSeries = static_cast<int16_t>(answer.series);
  f.followedCliche = Padded(answer.cliche, kClicheField);
}

void PrintSeries(SessionState& s) {
  if (!FormOf(s).printSeries(s) || s.screen.quit) return;
  ClearBox(s.screen, 0, 354, 639, 403);
  FormOf(s).drawStatic(s);
}

// ---------------------------------------------------------------------------
// Keys that do not depend on the form

namespace {

void LeaveFor(SessionState& s, ScreenId next) { s.shell.exitTarget = ExitTargetCode(next); }
void Search(SessionState& s) { LeaveFor(s, ScreenId::kSearch); }
void SheetView(SessionState& s) { LeaveFor(s, ScreenId::kSheetView); }
void Anew(SessionState& s) { LeaveFor(s, ScreenId::kClicheFlaws); }
void Composite(SessionState& s) { LeaveFor(s, ScreenId::kComposite); }
void Types(SessionState& s) { LeaveFor(s, ScreenId::kTypes); }
void ToStartScreen(SessionState& s) { LeaveFor(s, ScreenId::kStartScreen); }

void InformationPage(SessionState& s, int16_t page) {
  s.info.helpPage = page;
  ShowInformationPage(s);
}
void InformationPage1(SessionState& s) { InformationPage(s, 1); }
void InformationPage2(SessionState& s) { InformationPage(s, 2); }

void TogglePrintingInfo(SessionState& s) {
  int16_t& shown = s.remembered.printingInfoShown;
  if (shown == 0) {
    shown = 1;
    ShowPrintingInfo(s);
  } else {
    shown = 0;
    ShowIssueLines(s, kFlawScreenIssueLines);
  }
}

}  // namespace

std::span<const KeyBinding> CommonKeyBindings() {
  static const std::array<KeyBinding, 9> kBindings{{
      {&keys::kF1, InformationPage1},
      {&keys::kF2, InformationPage2},
      {&keys::kF3, Search},
      {&keys::kF4, TogglePrintingInfo},
      {&keys::kF5, SheetView},
      {&keys::kF6, Anew},
      {&keys::kF7, Composite},
      {&keys::kF8, Types},
      {&keys::kEsc, ToStartScreen},
  }};
  return kBindings;
}

std::optional<ScreenId> HandleFlawScreenKey(SessionState& s, std::string_view key,
                                            std::span<const KeyBinding> bindings,
                                            bool (*letter)(SessionState&, const std::string&)) {
  FlawState& f = s.flaws;
  // The hint of the last key goes, as wide as its longest text; the first of
  // the lines at the foot runs under it and is drawn again.
  if (f.hintShown) {
    ClearHintLine(s);
    ShowFoot(s);
    f.hintShown = false;
  }
  s.info.messageCode = 0;
  const FlawOrder order = f.flawOrder;
  const std::string upper = key.size() == 1 ? cp850::ToUpper(key) : std::string(key);
  s.shell.keyText = upper;

  if (upper == keys::kF12 || upper == kF12Alternative) {
    PrintSeries(s);
  } else if (!ApplyKeyBinding(bindings, s, upper) &&
             !ApplyKeyBinding(CommonKeyBindings(), s, upper)) {
    letter(s, upper);  // any other key is ignored
  }

  ClearBox(s.screen, 211, 293, 355, 370);  // the prompt area
  f.redrawMarkers.cliche.clear();
  const bool prompted = upper.size() == 1 && kPromptKeys.find(upper[0]) != std::string_view::npos;
  if (prompted && !s.screen.quit && s.shell.exitTarget == 0) {
    ClearBox(s.screen, kMenuLabels);
    FormOf(s).drawMenu(s);
  }
  if (s.info.messageCode != 0) {
    // Drawn over the first foot line: the hint alone is left in its place.
    ClearHintLine(s);
    ClearFirstFootLine(s);
    ShowHint(s);
    f.hintShown = true;
  }
  s.shell.keyText.clear();
  if (s.screen.quit) return ScreenId::kEnd;
  if (s.shell.exitTarget != 0) return ScreenOfExitTarget(s.shell.exitTarget);
  if (f.flawOrder != order) FormOf(s).drawMenu(s);
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// The cliché-flaw screen's own keys

namespace {

void Arrow(SessionState& s, PositionStep byPosition, NumberStep byNumber) {
  if (ByPosition(s)) {
    MoveByPosition(s, byPosition);
  } else {
    MoveByNumber(s, byNumber);
  }
}
void Left(SessionState& s) { Arrow(s, PositionStep::kLeft, NumberStep::kPrevious); }
void Right(SessionState& s) { Arrow(s, PositionStep::kRight, NumberStep::kNext); }
void Up(SessionState& s) { Arrow(s, PositionStep::kUp, NumberStep::kPreviousSeries); }
void Down(SessionState& s) { Arrow(s, PositionStep::kDown, NumberStep::kNextSeries); }
void Home(SessionState& s) { SheetEnd(s, PositionStep::kFirst); }
void End(SessionState& s) { SheetEnd(s, PositionStep::kLast); }
void PageUp(SessionState& s) { StepPrinting(s, false); }
void PageDown(SessionState& s) { StepPrinting(s, true); }

void SwitchFramePeriod(SessionState& s) {
  std::string& period = s.selection.framePeriod;
  period = period == "1" ? "2" : "1";
}

// The letter keys; false for a key that is not one of them.
bool ActOnLetter(SessionState& s, const std::string& key) {
  if (key.size() != 1) return false;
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
    case 'I':
      // In number order there is no position to ask for; the keys choose
      // the frame period the composite clichés are opened with.
      if (ByPosition(s)) {
        PositionPrompt(s, key);
      } else {
        SwitchFramePeriod(s);
      }
      return true;
    case 'C':
    case 'O':
      NumberPrompt(s);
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

// A value refused: the printing is "1" now, so its table is read to match.
void ShowRefusedValue(SessionState& s, const ValuePromptState&) {
  LoadClicheTable(s);
  s.selection.currentPositionText =
      FitPositionToPrinting(s.selection.currentPositionText, s.printing.sheetCount);
  DecodePosition(s);
  RefreshPrintingInfo(s);
}

void TakeValue(SessionState& s) {
  SelectionState& sel = s.selection;
  RefreshValueClassic(s);
  EnsurePrintingSection(s);
  s.statusCode = 0;
  LoadClicheTable(s);
  sel.currentPositionText = *StepPosition("", s.printing.sheetCount, PositionStep::kFirst);
  sel.currentPosition = 1;
  // Whether number order is open depends on the value for several issues.
  s.info.numberOrderBlocked = NumberOrderBlocked(sel.issueLetter, sel.currentValue);
  DrawFlawMenu(s);
  ShowFoot(s);
  DecodePosition(s);
  RefreshColoursClassic(s);
}

bool NumberOrderOpen(const SessionState& s) { return !s.info.numberOrderBlocked; }

int PrintingSeriesOf(SessionState& s) {
  return FindPrintingSeries(s, s.selection.currentValue,
                            std::max(1, NumericValue(s.selection.currentPrinting)))
      .series;
}

void LoadLimits(SessionState& s) { LoadSeriesLimits(s); }
bool StepBack(SessionState& s) { return StepPrintingBack(s); }
bool StepForward(SessionState& s) { return StepPrintingForward(s); }
void Normalise(SessionState& s) { NormalisePrinting(s); }

// Number order blocked: no series to print either.
bool PrintClicheSeries(SessionState& s) {
  if (s.info.numberOrderBlocked) {
    Beep(s.screen);
    return false;
  }
  PrintSeriesSchema(s, kClicheSeriesLabels);
  return true;
}

}  // namespace

extern const FlawScreenForm kClicheFlawForm{
    ScreenId::kClicheFlaws,
    EditLine,
    LoadClicheTable,
    DecodeClicheEntry,
    StepBack,
    StepForward,
    Normalise,
    AcceptFlawValue,
    ShowRefusedValue,
    TakeValue,
    DrawFlawMenu,
    DrawFlawStatic,
    DrawFlawScreen,
    NumberOrderOpen,
    LoadLimits,
    PrintingSeriesOf,
    "C",
    nullptr,
    PrintClicheSeries,
};

std::optional<ScreenId> HandleFlawKey(SessionState& s, std::string_view key) {
  return HandleFlawScreenKey(s, key, KeyBindings(), ActOnLetter);
}

void LeaveFlawScreen(SessionState& s, ScreenId next) {
  if (next == ScreenId::kComposite) {
    CompositeState& c = s.composite;
    c.returnCliche = ShownCliche(s);
    c.clicheFieldStart.clear();
    for (int position = 1; position <= 200; ++position) {
      std::string entry = s.flaws.clicheTable.Get(position, 0);
      entry.resize(kClicheEntrySize, ' ');
      const std::string start = entry.substr(6, 3);
      if (start.find_first_not_of(' ') != std::string::npos) {
        c.clicheFieldStart = start;
        break;
      }
    }
    s.shell.fromStartScreen = 0;
  } else if (next == ScreenId::kTypes) {
    // The type pages' Esc comes back here.
    s.types.typesEntry = ExitTargetCode(ScreenId::kClicheFlaws);
  }
}

}  // namespace skv
