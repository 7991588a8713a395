#include "composite/composite_screen.h"

#include <algorithm>
#include <array>
#include <string>

#include "catalogue/catalogue_tables.h"
#include "catalogue/issue_catalogue.h"
#include "catalogue/printing_steps.h"
#include "composite/composite_sets.h"
#include "data/composite_names.h"
#include "data/data_format.h"
#include "data/picture_lines.h"
#include "data/text.h"
#include "editor/line_editor.h"
#include "flaws/cliche_series.h"
#include "info/hints.h"
#include "info/information_pages.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "search/printing_loader.h"
#include "session/data_access.h"
#include "session/screen_loop.h"
#include "session/screen_routes.h"
#include "session/session_state.h"

namespace skv {
namespace {

constexpr int16_t kHintSeries = 1;
constexpr int16_t kHintNumber = 5;
constexpr int16_t kHintNoSuchValue = 6;
constexpr int16_t kHintNotFound = 9;

constexpr double kPanelX = 421;
constexpr double kNumberX = 494;  // behind "Samlekliché"
constexpr double kPromptX = 431;
constexpr double kValuePromptY = 210;
constexpr double kSeriesPromptY = 255;

// clang-format off
constexpr TextStyle kHeader     {GlyphSet::kDefault, Palette::kNearBlack, 2, 4, TextAlign::kLeft};
constexpr TextStyle kTypesTitle {GlyphSet::kDefault, Palette::kRed,       4, 4, TextAlign::kLeft};
constexpr TextStyle kTypeLabel  {GlyphSet::kLarge,   Palette::kNearBlack, 2, 6, TextAlign::kLeft};
constexpr TextStyle kNoFlaws    {GlyphSet::kDefault, Palette::kRed,       2, 4, TextAlign::kLeft};
constexpr TextStyle kMenuText   {GlyphSet::kDefault, Palette::kNearBlack, 1, 3, TextAlign::kLeft};
// clang-format on

constexpr const char* kTypesHeading = "KLICH\x90TYPER";
constexpr const char* kCompositeLabelText = "Samleklich\x82";
constexpr const char* kNoFlawsNote = "( Ingen klichefejl registreret )";

// When a menu entry is shown.
enum class Shown : int8_t { kAlways, kTypesValues, kSeveralSeries };

struct MenuEntry {
  std::string_view key;
  double y;
  double keyX;
  double keySpacing;
  double keySpaceWidth;
  std::string_view text;
  double textSpacing;
  Shown shown;
};
// The up and down line is set without letter spacing: with our glyph sets
// "Forrige / Næste serie/setting" would run off the window.
// clang-format off
constexpr std::array<MenuEntry, 11> kMenu{{
    {"V",         210, kPanelX, 2, 3, "Ny v\x91rdi",                        1, Shown::kAlways},
    {"M",         225, kPanelX, 2, 3, "Skift til klich\x82typer",           1, Shown::kTypesValues},
    {"C",         240, kPanelX, 2, 3, "Skift til klich\x82" "fejl",         1, Shown::kTypesValues},
    {"S",         255, kPanelX, 2, 3, "Ny serie",                           1, Shown::kSeveralSeries},
    {"\x1b \x1a", 310, kPanelX, 2, 2, "Forrige / N\x91ste samleklich\x82",  1, Shown::kAlways},
    {"\x18 \x19", 323, 425,     2, 5, "Forrige / N\x91ste serie/setting",    0, Shown::kSeveralSeries},
    {"F3",        340, kPanelX, 2, 3, "S\x9bgefunktion",                    1, Shown::kAlways},
    {"F5",        355, kPanelX, 2, 3, "Skemaer",                            1, Shown::kAlways},
    {"F6",        370, kPanelX, 2, 3, "Klich\x82" "fejl",                   1, Shown::kAlways},
    {"F8",        385, kPanelX, 2, 3, "Typer (M.)",                         1, Shown::kAlways},
    {"Esc",       400, kPanelX, 1, 3, "Retur",                              1, Shown::kAlways},
}};
// clang-format on

double Pixel(const SessionState& s) { return 2.0 / std::clamp<int>(s.screen.scaleFactor, 2, 4); }

std::string ValueCode(const SessionState& s) {
  return s.selection.issueLetter + s.selection.currentValue;
}

bool HasClicheTypes(const SessionState& s) {
  return HasCompositeClicheTypes(s.selection.issueLetter, s.selection.currentValue);
}

bool ShowsTypes(const SessionState& s) { return s.composite.compositeTypesMode == 1; }

void Hint(SessionState& s, int16_t code) {
  InformationState& info = s.info;
  // The series hint names the series this screen offers (V 10 øre has
  // three here whatever its limits say).
  const int16_t seriesCount = info.seriesCount;
  if (code == kHintSeries) info.seriesCount = s.composite.compositeSeriesCount;
  info.messageCode = code;
  ShowHint(s);
  info.seriesCount = seriesCount;
  s.composite.keyHintShown = true;
}

// The bytes of the section FindSection found last.
std::string_view FoundSection(const SessionState& s, int64_t offset) {
  return PictureBytes(s.data.file, {s.data.sectionStart, s.data.sectionEnd}, offset);
}

// ---------------------------------------------------------------------------
// Drawing

void DrawHeader(SessionState& s) {
  CompositeState& c = s.composite;
  const SelectionState& sel = s.selection;
  const bool types = ShowsTypes(s);
  ClearBox(s.screen, kPanelX, 62, 560, 74);
  if (types) DrawText(s.screen, kTypesTitle, kPanelX, 70, kTypesHeading);
  if (c.headerValue != sel.currentValue) {
    ClearBox(s.screen, kPanelX, 100, 570, 114);
    DrawText(s.screen, kHeader, kPanelX, 110, ValueWithCurrency(sel.currentValue) + sel.issueTitle);
  }
  if (c.headerSeries != c.compositeSeries || c.headerSeriesCount != c.compositeSeriesCount || types)
    ClearBox(s.screen, kPanelX, 120, 570, 134);
  if (ValueCode(s) == "V10\x9b") c.compositeSeriesCount = 3;
  if (c.compositeSeriesCount > 1 && !types) {
    DrawText(s.screen, kHeader, kPanelX, 130,
             "Serie " + std::to_string(c.compositeSeries) + " af" +
                 HintNumber(c.compositeSeriesCount) +
                 CompositePlateNote(sel.issueLetter, sel.currentValue, c.compositeSeries));
  }
  // As much of the header's letter spacing as keeps "Samlekliché" clear of
  // the number behind it: our glyph sets are wider than the layout's.
  DrawText(s.screen,
           FittedStyle(s.screen, kHeader, kPanelX, kNumberX + 2, kCompositeLabelText, 0.5), kPanelX,
           150, kCompositeLabelText);
  c.headerValue = sel.currentValue;
  c.headerSeries = c.compositeSeries;
  c.headerSeriesCount = c.compositeSeriesCount;

  // The number is cleared as a box: " 12 af 39" in our glyph sets is wider
  // than the five blocks that would cover it. The box starts behind the
  // number's leading blank, where "Samlekliché" may still be ending.
  ClearBox(s.screen, kNumberX + 2, 139, 580, 153);
  if (c.setFound) {
    DrawText(s.screen, kHeader, kNumberX, 150,
             HintNumber(c.compositeNumber) + " af" + HintNumber(s.info.compositeLastNumber));
  }
  s.remembered.compositePage = c.compositeNumber;
  ShowIssueLines(s, IssueLinesFirst(ScreenId::kComposite));
}

bool EntryShown(const SessionState& s, Shown shown) {
  switch (shown) {
    case Shown::kTypesValues:
      return HasClicheTypes(s);
    case Shown::kSeveralSeries:
      return s.composite.compositeSeriesCount > 1;
    case Shown::kAlways:
      break;
  }
  return true;
}

void DrawMenu(SessionState& s) {
  for (const MenuEntry& entry : kMenu) {
    if (!EntryShown(s, entry.shown)) continue;
    DrawKeyCap(s.screen, entry.key, entry.keyX, entry.y, entry.keySpacing, KeyCapWidth::kNormal,
               entry.keySpaceWidth);
    TextStyle style = kMenuText;
    style.spacing = entry.textSpacing;
    DrawText(s.screen, style, 456, entry.y, entry.text);
  }
}

void DrawTypeLabel(SessionState& s) {
  CompositeState& c = s.composite;
  const SelectionState& sel = s.selection;
  const double px = Pixel(s);
  // A number without a drawing has no label either.
  c.typeLabelText = c.drawingFound ? CompositeTypeLabel(sel.issueLetter, sel.currentValue,
                                                        c.compositeSeries, c.compositeNumber)
                                   : std::string();
  if (c.typeLabelText.empty()) {
    ClearBox(s.screen, kPanelX, 48, 490, 61 + px);
    return;
  }
  ClearBox(s.screen, 463, 48, 490, 61 + px);
  const auto colour = static_cast<Palette>(
      ClassicColourEntry(sel.issueLetter, sel.currentValue, sel.currentPrinting));
  DrawText(s.screen, kTypeLabel.In(colour), kPanelX, 60, "TYPE " + c.typeLabelText);
}

// ---------------------------------------------------------------------------
// Keys

void Home(SessionState& s) {
  if (s.composite.setFound) s.composite.compositeNumber = s.info.compositeFirstNumber;
}
void End(SessionState& s) {
  if (s.composite.setFound) s.composite.compositeNumber = s.info.compositeLastNumber;
}
// Without a set there is nothing to step through: the screen says so on
// every pass.
void Left(SessionState& s) {
  CompositeState& c = s.composite;
  if (!c.setFound) return;
  if (c.compositeNumber <= s.info.compositeFirstNumber) {
    Hint(s, kHintNumber);
  } else {
    --c.compositeNumber;
  }
}
void Right(SessionState& s) {
  CompositeState& c = s.composite;
  if (!c.setFound) return;
  if (c.compositeNumber >= s.info.compositeLastNumber) {
    Hint(s, kHintNumber);
  } else {
    ++c.compositeNumber;
  }
}

void StepSeries(SessionState& s, int step) {
  CompositeState& c = s.composite;
  if (c.compositeSeriesCount <= 1 || ShowsTypes(s)) return;
  const int series = c.compositeSeries + step;
  // A 4 skilling has a series 0 of spare clichés below its first.
  const int lowest = ValueCode(s) == "A4s" ? 0 : 1;
  if (series < lowest || series > c.compositeSeriesCount) {
    Hint(s, kHintSeries);
    return;
  }
  c.compositeSeries = static_cast<int16_t>(series);
  s.info.compositeFirstNumber = 1;
  c.compositeNumber = 1;
}
void Up(SessionState& s) { StepSeries(s, -1); }
void Down(SessionState& s) { StepSeries(s, +1); }

void ValuePrompt(SessionState& s) {
  SelectionState& sel = s.selection;
  CompositeState& c = s.composite;
  // What the prompt sets before it asks, so that a value not taken changes
  // nothing.
  const int16_t typesPage = s.shell.typesPage;
  const int16_t mode = c.compositeTypesMode;
  const std::string printing = sel.currentPrinting;
  const std::string previous = sel.previousPrinting;
  const std::string position = sel.currentPositionText;
  auto restore = [&] {
    s.shell.typesPage = typesPage;
    c.compositeTypesMode = mode;
    sel.currentPrinting = printing;
    sel.previousPrinting = previous;
    sel.currentPositionText = position;
  };
  s.shell.typesPage = 0;
  c.compositeTypesMode = 0;
  sel.currentPrinting = "1";
  sel.previousPrinting = "1";
  sel.currentPositionText = "1";
  Ask(s, "V", sel.currentValue, kPromptX, kValuePromptY);
  if (s.editor.inputAborted != 0) {
    restore();
    return;
  }
  const std::string typed = cp850::ToLower(s.editor.inputText);
  // The aur values of the bicoloured issue have their own composite screen;
  // while it is not part of the program the value is refused.
  const IcelandSwitch iceland = SwitchIcelandIssue(s, ScreenId::kComposite, typed);
  if (iceland == IcelandSwitch::kSwitched) {
    s.printing.loadedIssue.clear();
    return;
  }
  if (iceland == IcelandSwitch::kRefused) {
    Hint(s, kHintNoSuchValue);
    restore();
    return;
  }
  if (!AcceptFlawValue(s)) {
    s.composite.keyHintShown = true;  // "Værdi findes ikke"
    restore();
    return;
  }
  s.flaws.redrawMarkers.cliche.clear();
  RefreshValueClassic(s);
  c.compositeSeries = 1;
  s.picture.pictureColour = s.picture.stampColour;
  s.editor.promptKey.clear();
  s.info.compositeText.clear();
  // The screen starts again for the new value; what was noted for the way
  // back stays.
  EnterCompositeCliches(s);
}

void SeriesPrompt(SessionState& s) {
  CompositeState& c = s.composite;
  Ask(s, "S", std::to_string(SeriesPromptDefault(c.compositeSeries)), kPromptX, kSeriesPromptY);
  if (s.editor.inputAborted != 0) return;
  const int n = NumericValue(s.editor.inputText);
  if (SeriesAccepted(s.selection.issueLetter, s.selection.currentValue, n, c.compositeSeriesCount,
                     s.flaws.flawOrder)) {
    c.compositeSeries = static_cast<int16_t>(n);
    s.remembered.compositePage = 1;
  } else {
    Hint(s, kHintSeries);
  }
  s.info.compositeFirstNumber = 1;
  c.compositeNumber = 1;
}

void ClicheTypes(SessionState& s) {
  if (HasClicheTypes(s)) s.composite.compositeTypesMode = 1;
}
void CompositesOfSeries(SessionState& s) {
  if (ShowsTypes(s)) s.composite.compositeTypesMode = 0;
}

void InformationPage(SessionState& s, int16_t page) {
  s.info.helpPage = page;
  ShowInformationPage(s);
}
void InformationPage1(SessionState& s) { InformationPage(s, 1); }
void InformationPage2(SessionState& s) { InformationPage(s, 2); }

void LeaveFor(SessionState& s, ScreenId next) { s.shell.exitTarget = ExitTargetCode(next); }
void Search(SessionState& s) { LeaveFor(s, ScreenId::kSearch); }
void SheetView(SessionState& s) { LeaveFor(s, ScreenId::kSheetView); }
void ClicheFlaws(SessionState& s) { LeaveFor(s, ScreenId::kClicheFlaws); }
void Anew(SessionState& s) { LeaveFor(s, ScreenId::kComposite); }
void Types(SessionState& s) { LeaveFor(s, ScreenId::kTypes); }
void Back(SessionState& s) { LeaveFor(s, ScreenId::kStartScreen); }

const std::string kKeyV = "V", kKeyS = "S", kKeyM = "M", kKeyC = "C";

const std::array<KeyBinding, 18>& KeyBindings() {
  static const std::array<KeyBinding, 18> kBindings{{
      {&keys::kHome, Home},
      {&keys::kEnd, End},
      {&keys::kLeft, Left},
      {&keys::kRight, Right},
      {&keys::kUp, Up},
      {&keys::kDown, Down},
      {&kKeyV, ValuePrompt},
      {&kKeyS, SeriesPrompt},
      {&kKeyM, ClicheTypes},
      {&kKeyC, CompositesOfSeries},
      {&keys::kF1, InformationPage1},
      {&keys::kF2, InformationPage2},
      {&keys::kF3, Search},
      {&keys::kF5, SheetView},
      {&keys::kF6, ClicheFlaws},
      {&keys::kF7, Anew},
      {&keys::kF8, Types},
      {&keys::kEsc, Back},
  }};
  return kBindings;
}

// The keys after which the bicoloured screen's sheet note goes.
bool IsFunctionKeyOrEsc(std::string_view key) {
  for (const std::string* k : {&keys::kF1, &keys::kF2, &keys::kF3, &keys::kF5, &keys::kF6,
                               &keys::kF7, &keys::kF8, &keys::kEsc}) {
    if (key == *k) return true;
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------

void DrawCompositeDrawing(SessionState& s, std::string_view drawing) {
  if (s.screen.platform == nullptr) return;
  Surface& surface = s.screen.platform->GetSurface();
  const CompositePicture picture =
      CompositePictureRuns(drawing, s.selection.issueLetter, s.screen.scaleFactor);
  const Colour background = PaletteColour(s.screen, Palette::kBackground);
  const Colour ink = s.picture.pictureColour;
  size_t run = 0;
  for (const int y : picture.rows) {
    // Each row clears its own strip, so the drawing before is gone without
    // the whole area being cleared first.
    surface.FillRect(0, y, picture.areaRight, y, background);
    for (; run < picture.runs.size() && picture.runs[run].y == y; ++run)
      surface.FillRect(picture.runs[run].x1, y, picture.runs[run].x2, y, ink);
  }
}

void EnterCompositeCliches(SessionState& s) {
  SelectionState& sel = s.selection;
  CompositeState& c = s.composite;
  PrintingState& p = s.printing;
  s.shell.keyText.clear();
  s.editor.promptKey.clear();
  ClearScreen(s.screen);
  s.shell.exitTarget = 0;
  s.info.currentScreen = ScreenCode(ScreenId::kComposite);
  c.headerValue.clear();
  c.headerSeries = 0;
  c.headerSeriesCount = 0;
  c.keyHintShown = false;
  s.flaws.redrawMarkers.cliche = s.flaws.currentClicheText;
  s.remembered.compositeMode = 1;
  IssueName(s);

  const int printing = std::max(1, NumericValue(sel.currentPrinting));
  // A value the series table does not know has one series.
  const PrintingSeries series = FindPrintingSeries(s, sel.currentValue, printing);
  s.statusCode = 0;
  c.compositeStartSeries = static_cast<int16_t>(series.found ? series.series : 1);

  // The loader stands ready at the current printing for the screens that
  // come next.
  p.pendingPrintingText = sel.currentPrinting;
  p.searchFrom = printing;
  s.search.searchTo = p.searchFrom;
  FirstLoadedPrinting(s);
  p.loadedPrinting = 0;

  c.compositeStartSeries = std::max<int16_t>(c.compositeStartSeries, 1);
  c.compositeSeries = c.compositeStartSeries;
  c.compositeNumber = s.remembered.compositePage;
}

void OpenCompositeCliches(SessionState& s) {
  CompositeState& c = s.composite;
  const SelectionState& sel = s.selection;
  c.savedValue = sel.currentValue;
  c.savedPrinting = sel.currentPrinting;
  c.savedFramePeriod = sel.framePeriod;
  c.savedPositionText = sel.currentPositionText;
  c.compositeTypesMode = 0;
  EnterCompositeCliches(s);
}

void DrawCompositePass(SessionState& s) {
  CompositeState& c = s.composite;
  InformationState& info = s.info;
  const SelectionState& sel = s.selection;
  const double px = Pixel(s);
  ClearBox(s.screen, 540, 198, 640 + px, 263 + px);  // the prompts' fields
  ClearBox(s.screen, 436, 160, 496, 174);
  LoadSeriesLimits(s);

  // The set: its first section holds the count.
  const std::string prefix =
      CompositeSetPrefix(sel.issueLetter, sel.currentValue, ShowsTypes(s), c.compositeSeries);
  c.compositeSetName = CompositeSectionName(prefix, 1);
  s.statusCode = 0;
  FindSection(s, c.compositeSetName);
  c.setFound = s.statusCode == 0;
  // No more numbers than have sections of their own; a count of 0 holds none.
  info.compositeLastNumber = static_cast<int16_t>(
      c.setFound ? ShownCompositeCount(CompositeCount(FoundSection(s, 0)), prefix) : 0);
  c.setFound = c.setFound && info.compositeLastNumber > 0;
  s.statusCode = 0;

  if (c.compositeNumber < 1 || c.compositeNumber > info.compositeLastNumber) c.compositeNumber = 1;
  // A set opens at the number shown last only when it is the set shown last.
  if (c.compositeSetName != s.remembered.compositeKey) {
    c.compositeNumber = 1;
    s.remembered.compositeKey = c.compositeSetName;
  }

  // The number's drawing; a number the data lack shows nothing, never the
  // drawing of another number.
  std::string_view drawing;
  c.drawingFound = false;
  if (c.setFound) {
    FindSection(s, CompositeSectionName(prefix, c.compositeNumber));
    if (s.statusCode == 0) {
      c.drawingFound = true;
      drawing = FoundSection(s, format::kPictureLead);
    }
    s.statusCode = 0;
  }

  RefreshColoursClassic(s);
  c.compositeSeriesCount = info.seriesCount;
  info.compositeFirstNumber = 1;

  // The type label's box reaches the accent of "KLICHÉTYPER" below it, so
  // the label goes first and the header draws the heading over it.
  DrawTypeLabel(s);
  DrawHeader(s);
  DrawMenu(s);
  DrawCompositeDrawing(s, drawing);
  if (ValueCode(s) == "M10\x9b") DrawText(s.screen, kNoFlaws, 121, 40, kNoFlawsNote);
  // "Samlekliché ikke fundet", unless a key has just said something else.
  if (!c.drawingFound && !c.keyHintShown) {
    info.messageCode = kHintNotFound;
    ShowHint(s);
  }
  c.keyHintShown = false;
}

std::optional<ScreenId> HandleCompositeKey(SessionState& s, std::string_view key) {
  ClearBox(s.screen, kPanelX, 406, 638, 420 + Pixel(s));  // the hint line
  s.composite.keyHintShown = false;
  const std::string upper = key.size() == 1 ? cp850::ToUpper(key) : std::string(key);
  ApplyKeyBinding(KeyBindings(), s, upper);  // any other key does nothing
  if (IsFunctionKeyOrEsc(upper)) s.info.compositeText.clear();
  if (s.shell.exitTarget != 0) return ScreenOfExitTarget(s.shell.exitTarget);
  return std::nullopt;
}

void LeaveCompositeCliches(SessionState& s, ScreenId next) {
  SelectionState& sel = s.selection;
  const CompositeState& c = s.composite;
  // Browsing does not change the printing the other screens show.
  if (sel.currentValue == c.savedValue) {
    sel.currentPrinting = c.savedPrinting;
    sel.framePeriod = c.savedFramePeriod;
    sel.currentPositionText = c.savedPositionText;
  }
  if (next == ScreenId::kClicheFlaws) {
    s.flaws.currentClicheText = c.returnCliche;
  } else if (next == ScreenId::kTypes) {
    // The type pages' Esc comes back here.
    s.types.typesEntry = ExitTargetCode(ScreenId::kComposite);
  }
}

ScreenId CompositeCliches(SessionState& s) {
  static constexpr ScreenShape kCompositeScreen{
      ScreenId::kComposite, OpenCompositeCliches, nullptr,
      DrawCompositePass,    HandleCompositeKey,   LeaveCompositeCliches,
  };
  return RunScreen(s, kCompositeScreen);
}

}  // namespace skv
