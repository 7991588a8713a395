#include "sheet/bicoloured_sheet_view.h"

#include <array>

#include "catalogue/catalogue_tables.h"
#include "catalogue/issue_catalogue.h"
#include "catalogue/printing_names.h"
#include "catalogue/printing_steps.h"
#include "data/cp850.h"
#include "data/data_file.h"
#include "data/text.h"
#include "editor/line_editor.h"
#include "flaws/bicoloured_flaws.h"
#include "flaws/frame_setting_records.h"
#include "info/hints.h"
#include "info/information_pages.h"
#include "platform/key_codes.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "search/bicoloured_printing_loader.h"
#include "search/printing_state.h"
#include "session/screen_loop.h"
#include "session/screen_routes.h"
#include "session/session_state.h"
#include "sheet/bicoloured_cells.h"
#include "sheet/bicoloured_schema.h"
#include "sheet/setting_heading.h"
#include "sheet/sheet_grid.h"
#include "sheet/sheet_headings.h"
#include "sheet/sheet_lines.h"
#include "sheet/sheet_view_parts.h"

namespace skv {
namespace {

namespace frame = frame_column;

constexpr int16_t kHintPrintingRange = 7;
constexpr double kOvalGrid = 0, kFrameGrid = 320;

// clang-format off
// The oval grid is headed with the value and the printing, the frame grid
// with the setting's series and its name.
constexpr TextStyle kTitle          {GlyphSet::kDefault, Palette::kNearBlack, 2, 4, TextAlign::kLeft};
constexpr TextStyle kPrintingHeading{GlyphSet::kDefault, Palette::kNearBlack, 2, 4, TextAlign::kRight};
constexpr TextStyle kSheetLetter    {GlyphSet::kLarge,   Palette::kWine,      2, 4, TextAlign::kRight};
constexpr TextStyle kSubtitle       {GlyphSet::kDefault, Palette::kNearBlack, 2, 4, TextAlign::kLeft};
constexpr TextStyle kSettingTitle   {GlyphSet::kDefault, Palette::kNearBlack, 2, 3, TextAlign::kRight};
constexpr TextStyle kSheetLine      {GlyphSet::kSmall,   Palette::kNearBlack, 1, 3, TextAlign::kLeft};
constexpr TextStyle kWatermark      {GlyphSet::kSmall,   Palette::kNearBlack, 1, 3, TextAlign::kRight};
// clang-format on
constexpr double kTitleX = 15, kHeadingX = 302, kSheetLetterX = 163;
constexpr double kSubtitleX = 335, kSettingTitleX = 624;

// The entry of sheets A and B ends within the box cleared for it.
constexpr double kSheetEntryEnd = 345;

// ---------------------------------------------------------------------------
// The printing loop

std::string SheetLetterOf(int sheet) {
  if (sheet == 1) return "A";
  if (sheet == 2) return "B";
  return {};
}

std::string_view SectionBytes(const SessionState& s, std::string_view name) {
  const SectionLookup lookup = FindSection(s.data.file, name);
  return lookup.Found() ? s.data.file.View(lookup.range) : std::string_view();
}

// The watermark of the sheet shown, by the side of the sheet the setting's
// watermark runs to: "vm →" when it points to the sheet's right, "← vm" to
// its left. A printing of one sheet shows none.
std::string WatermarkMarker(int sheet, int side) {
  if ((sheet == 1 && side == 1) || (sheet == 2 && side == 2)) return "vm \x1a";
  if ((sheet == 1 && side == 2) || (sheet == 2 && side == 1)) return "\x1b vm";
  return {};
}

// The line under the oval grid: the sheet line of sheet A (or B), in the
// view's short form.
void ReadSheetLine(SessionState& s, int sheet) {
  SheetState& v = s.sheet;
  const int16_t status = s.statusCode;
  const SheetLines lines = LoadSheetLines(s, s.selection.currentPrinting);
  s.statusCode = status;  // a missing section leaves the line empty, nothing more
  v.sheetInfoText.clear();
  v.sheetInfoPalette = static_cast<int16_t>(Palette::kNearBlack);
  if (!lines.found) return;
  const SheetInfo info = ClassifyBicolouredSheetLine(lines.lines[sheet == 2 ? 1 : 0]);
  v.sheetInfoText = info.text;
  v.sheetInfoPalette = static_cast<int16_t>(info.paletteEntry);
}

// The setting's heading over the frame grid and the line under it. The
// printing's setting label becomes the label the sheet shows, which the
// prints, the frame and oval flaws and the composite clichés take.
void WorkOutSetting(SessionState& s, int sheet) {
  SheetState& v = s.sheet;
  PrintingState& p = s.printing;
  const SettingHeading heading = MakeSettingHeading(
      p.frameSettingLabel, sheet, TrimRight(p.auxPositionTable.Get(1, frame::kNumber)));
  p.frameSettingLabel = heading.label;
  v.settingPeriod = heading.period;
  v.settingTitle = heading.title;
  v.settingNumber = static_cast<int16_t>(heading.number);
  // A setting the series section does not hold (or a label without a
  // number) has no subtitle.
  v.settingSubtitle = SettingSubtitleRecord(
      SectionBytes(s, SettingSeriesSectionName(s.selection.issueLetter)), heading.number);
  const FullSheetLine line = FindFullSheetLine(
      SectionBytes(s, FullSheetSectionName(s.selection.issueLetter)), heading.title);
  v.frameSheetInfoText = line.found ? line.text : "Helark kendes";
  v.frameSheetInfoPalette = static_cast<int16_t>(line.found ? Palette::kGrey : Palette::kNearBlack);
}

void DrawGrid(SessionState& s, BicolouredGrid grid, int sheet) {
  const double gx = grid == BicolouredGrid::kOval ? kOvalGrid : kFrameGrid;
  s.sheet.gridOffsetX = gx;
  s.screen.frameGrid = static_cast<int16_t>(grid);
  DrawSheetGrid(s.screen, gx);
  ScreenCellPainter painter(s.screen, gx, 0);
  const bool majority = s.sheet.invertedMajority;
  for (int p = 1; p <= 100; ++p)
    DrawBicolouredCellMarks(s, painter, grid, sheet, p, majority, MarkPass::kShade);
  for (int p = 1; p <= 100; ++p) {
    DrawBicolouredCellMarks(s, painter, grid, sheet, p, majority, MarkPass::kOthers);
    const BicolouredLabels labels =
        LabelsOfBicolouredCell(s, grid, BicolouredEntry(sheet, p), LabelMedium::kScreen);
    painter.TypeLabel(p, labels.type, Palette::kNearBlack);
    painter.ClicheLabel(p, labels.number, labels.numberColour);
  }
}

void DrawHeadings(SessionState& s) {
  const SheetState& v = s.sheet;
  const std::string title = v.valueHeading + s.selection.issueTitle;
  const std::string heading = BicolouredPrintingHeading(s);
  const HeadingStyles left =
      FitHeadings(s.screen, kTitle, kTitleX, title, kPrintingHeading, kHeadingX, heading);
  DrawText(s.screen, left.left, kTitleX, 23, title);
  DrawText(s.screen, left.right, kHeadingX, 23, heading);
  if (!v.sheetLetter.empty()) DrawText(s.screen, kSheetLetter, kSheetLetterX, 23, v.sheetLetter);

  const HeadingStyles right = FitHeadings(s.screen, kSubtitle, kSubtitleX, v.settingSubtitle,
                                          kSettingTitle, kSettingTitleX, v.settingTitle);
  DrawText(s.screen, right.left, kSubtitleX, 23, v.settingSubtitle);
  DrawText(s.screen, right.right, kSettingTitleX, 23, v.settingTitle);
}

void DrawSheetLines(SessionState& s) {
  const SheetState& v = s.sheet;
  DrawText(s.screen, kSheetLine.In(static_cast<Palette>(v.sheetInfoPalette)), 14, 352,
           v.sheetInfoText);
  DrawText(s.screen, kSheetLine.In(static_cast<Palette>(v.frameSheetInfoPalette)), 335, 352,
           v.frameSheetInfoText);
  DrawText(s.screen, kWatermark, 625, 352, WatermarkMarker(v.currentSheet, s.shell.watermarkSide));
}

void ShowFootLines(SessionState& s) { ShowSheetFootLines(s, ScreenId::kSheetViewBicoloured); }

// ---------------------------------------------------------------------------
// Keys

void RequestReload(SessionState& s) { s.sheet.reloadPending = true; }

void NewValue(SessionState& s) {
  SelectionState& sel = s.selection;
  const std::string printing = sel.currentPrinting;
  const std::string remembered = sel.previousPrinting;
  sel.currentPrinting = "1";
  sel.previousPrinting = "1";
  Ask(s, "V", sel.currentValue, 0, 369, EditLineBicoloured);
  // Esc and a refused value change nothing, the printing included.
  auto restore = [&] {
    sel.currentPrinting = printing;
    sel.previousPrinting = remembered;
  };
  if (s.editor.inputAborted == 1) {
    restore();
    return;
  }
  const std::string typed = cp850::ToLower(s.editor.inputText);
  // In the Iceland group the Iceland issue's values are shown in its own
  // sheet view.
  switch (SwitchIcelandIssue(s, ScreenId::kSheetView, typed)) {
    case IcelandSwitch::kSwitched:
      return;
    case IcelandSwitch::kRefused:
      restore();
      return;
    case IcelandSwitch::kStays:
      break;
  }
  if (!AcceptBicolouredValue(s)) {
    restore();
    return;
  }
  RefreshValueBicoloured(s);
  LookUpPrintingSection(s);
  LoadBicolouredTable(s);
  sel.currentPosition = 1;
  if (s.printing.sheetCount == 1 || s.printing.sheetCount == 3) {
    sel.currentPositionText = "1";
  } else if (s.printing.sheetCount == 2) {
    sel.currentPositionText = "A1";
  }
  DecodeBicolouredEntry(s);
  DrawBicolouredMenuBar(s);
  RefreshColoursBicoloured(s);
  if (s.remembered.printingInfoShown == 1) ShowPrintingInfo(s);
  RequestReload(s);
}

// The watermark side stays: it is the setting's, and a printing of the same
// setting does not read the setting again.
void NewPrinting(SessionState& s) {
  SelectionState& sel = s.selection;
  Ask(s, "T", sel.currentPrinting, 0, 384, EditLineBicoloured);
  if (s.editor.inputAborted == 1) return;
  const std::string typed = cp850::ToLower(s.editor.inputText);
  const int32_t n = NumericValue(typed);
  if (n < 1 || n > NumericValue(sel.lastPrinting)) {
    s.info.messageCode = kHintPrintingRange;
    ShowHint(s);
    return;  // the printing stays as it was
  }
  sel.currentPrinting = typed;
  NormaliseBicolouredPrinting(s);
  if (s.remembered.printingInfoShown == 1) ShowPrintingInfo(s);
  sel.previousPrinting = sel.currentPrinting;
  RequestReload(s);
}

void StepPrinting(SessionState& s, bool forward) {
  const bool changed = forward ? StepBicolouredPrintingForward(s) : StepBicolouredPrintingBack(s);
  // At the first or last printing the description stays as it is; drawn
  // again it would cut the hint that says so.
  if (changed && s.remembered.printingInfoShown == 1) ShowPrintingInfo(s);
  RequestReload(s);
}
void NextPrinting(SessionState& s) { StepPrinting(s, true); }
void PreviousPrinting(SessionState& s) { StepPrinting(s, false); }

// A and B (and the arrow keys) turn to the other sheet of a two-sheet
// printing; a printing of one sheet has no other.
void TurnToSheet(SessionState& s, int16_t from, int16_t to) {
  if (s.sheet.currentSheet != from) return;
  s.sheet.currentSheet = to;
  DrawBicolouredMenuBar(s);
  RequestReload(s);
}
void SheetA(SessionState& s) { TurnToSheet(s, 2, 1); }
void SheetB(SessionState& s) { TurnToSheet(s, 1, 2); }

void TogglePrintingInfo(SessionState& s) {
  s.remembered.printingInfoShown = s.remembered.printingInfoShown == 1 ? 0 : 1;
  ShowFootLines(s);
}

void HelpPage(SessionState& s, int16_t page) {
  OpenSheetHelpPage(s, page);
  RequestReload(s);
}
void GeneralHelp(SessionState& s) { HelpPage(s, 1); }
void IssueHelp(SessionState& s) { HelpPage(s, 2); }

void LeaveFor(SessionState& s, ScreenId next) { s.shell.exitTarget = ExitTargetCode(next); }

// A schema of the sheet shown is written as a .BMP file; the key that ends
// the print may open the flaws, the composite clichés or the types.
void Print(SessionState& s, BicolouredSchema schema) {
  const std::string key = PrintBicolouredSchema(s, schema);
  if (s.screen.quit) return;
  if (const std::optional<ScreenId> next = ScreenAfterPrint(key)) {
    LeaveFor(s, *next);
  } else {
    // The print's lines reach into the foot lines.
    ClearBox(s.screen, 0, 355, 639, 406);
    ShowFootLines(s);
  }
}
void PrintOvals(SessionState& s) { Print(s, BicolouredSchema::kOval); }
void PrintFrames(SessionState& s) { Print(s, BicolouredSchema::kFrame); }
void PrintFramesAndOvals(SessionState& s) { Print(s, BicolouredSchema::kFrameAndOval); }

void Search(SessionState& s) { LeaveFor(s, ScreenId::kSearch); }
void Again(SessionState& s) { LeaveFor(s, ScreenId::kSheetView); }
void Flaws(SessionState& s) { LeaveFor(s, ScreenId::kClicheFlaws); }
void Composite(SessionState& s) { LeaveFor(s, ScreenId::kComposite); }
void TypePages(SessionState& s) { LeaveFor(s, ScreenId::kTypes); }
void Back(SessionState& s) { LeaveFor(s, ScreenId::kStartScreen); }

const std::string kKeyV = "V", kKeyT = "T", kKeyA = "A", kKeyB = "B";

bool EndsInKeyLoop(std::string_view key) {
  return key == kKeyV || key == kKeyT || key == keys::kF4 || key == keys::kF9 ||
         key == keys::kF10 || key == keys::kF11;
}

const std::array<KeyBinding, 20>& KeyBindings() {
  static const std::array<KeyBinding, 20> kBindings{{
      {&kKeyV, NewValue},
      {&kKeyT, NewPrinting},
      {&keys::kPgDn, NextPrinting},
      {&keys::kPgUp, PreviousPrinting},
      {&kKeyA, SheetA},
      {&keys::kLeft, SheetA},
      {&kKeyB, SheetB},
      {&keys::kRight, SheetB},
      {&keys::kF4, TogglePrintingInfo},
      {&keys::kF1, GeneralHelp},
      {&keys::kF2, IssueHelp},
      {&keys::kF9, PrintOvals},
      {&keys::kF10, PrintFrames},
      {&keys::kF11, PrintFramesAndOvals},
      {&keys::kF3, Search},
      {&keys::kF5, Again},
      {&keys::kF6, Flaws},
      {&keys::kF7, Composite},
      {&keys::kF8, TypePages},
      {&keys::kEsc, Back},
  }};
  return kBindings;
}

}  // namespace

std::string BicolouredPrintingHeading(const SessionState& s) {
  const SelectionState& sel = s.selection;
  std::string text = "Tryk " + sel.currentPrinting;
  MarkNewPrinting(sel.issueLetter, sel.currentValue, sel.currentPrinting, text);
  if (!s.sheet.sheetLetter.empty()) text += "  " + s.sheet.sheetLetter + "-ark";
  return text;
}

void DrawBicolouredMenuBar(SessionState& s) {
  ClearBox(s.screen, 50, 360, 150, 373);
  // The sheet entry comes and goes; with our glyph sets it reaches further
  // right than the box (241, 360)-(312, 373) its text was cleared with.
  ClearBox(s.screen, 205, 360, kSheetEntryEnd, 373);
  SheetMenuEntry(s, "V", 14, 370, "Ny v\x91rdi", kFirstColumnEnd);
  SheetMenuEntry(s, "T", 14, 385, "Nyt tryk", kFirstColumnEnd);
  DrawPageKeys(s, 14, 400, 78, kFirstColumnEnd);
  if (s.sheet.currentSheet == 1)
    SheetMenuEntry(s, "B", 206, 370, "Skift til B-ark", kSheetEntryEnd);
  if (s.sheet.currentSheet == 2)
    SheetMenuEntry(s, "A", 206, 370, "Skift til A-ark", kSheetEntryEnd);
  SheetMenuEntry(s, "F3", 206, 385, "S\x9bgefunktion", kSecondColumnEnd);
  SheetMenuEntry(s, "F4", 206, 400, "Tryk-info on/off", kSecondColumnEnd);
  SheetMenuEntry(s, "F6", 348, 370,
                 "Klich\x82"
                 "fejl",
                 kThirdColumnEnd);
  SheetMenuEntry(s, "F7", 348, 385, "Samleklicheer", kThirdColumnEnd);
  SheetMenuEntry(s, "F8", 348, 400, "Typer (OM&RM)", kThirdColumnEnd);
  SheetMenuEntry(s, "F9", 490, 370, "Print ovalskema", kLastColumnEnd);
  SheetMenuEntry(s, "F10", 490, 385, "Print rammeskema", kLastColumnEnd);
  SheetMenuEntry(s, "F11", 490, 400, "Print ramme+oval", kLastColumnEnd);
  SheetMenuEntry(s, "Esc", 555, 415, "Retur", kLastColumnEnd);
}

void LoadBicolouredSheetPrinting(SessionState& s) {
  SelectionState& sel = s.selection;
  SheetState& v = s.sheet;
  v.reloadPending = false;

  NormaliseBicolouredPrinting(s);
  EnsurePrintingSection(s);
  ClearBox(s.screen, 0, 0, 639, 356);
  const std::string heading = SheetValueHeading(sel.currentValue);
  if (!heading.empty()) v.valueHeading = heading;
  v.printingCode = sel.issueLetter + sel.currentValue + sel.currentPrinting;
  DrawBicolouredMenuBar(s);

  PrintingPassOptions options;
  options.flags = FlagRecording::kRaw;
  LoadChosenPrinting(s, kBicolouredPrintings, options);

  const int sheet = v.currentSheet;
  v.sheetLetter = SheetLetterOf(sheet);
  ReadSheetLine(s, sheet);
  WorkOutSetting(s, sheet);
  v.invertedMajority = InvertedMajority(s, sheet);

  DrawHeadings(s);
  DrawGrid(s, BicolouredGrid::kOval, sheet);
  DrawGrid(s, BicolouredGrid::kFrame, sheet);
  DrawSheetLines(s);
}

void EnterBicolouredSheetView(SessionState& s) {
  ClearScreen(s.screen);
  s.shell.keyText.clear();
  RefreshValueBicoloured(s);
  NormaliseBicolouredPrinting(s);
  IssueName(s);
  RefreshColoursBicoloured(s);
  s.shell.exitTarget = 0;
  s.info.currentScreen = ScreenCode(ScreenId::kSheetViewBicoloured);
  EnsurePrintingSection(s);
  ShowFootLines(s);
  s.sheet.reloadPending = true;
}

void DrawBicolouredSheetViewPass(SessionState& s) {
  if (s.sheet.reloadPending) LoadBicolouredSheetPrinting(s);
}

std::optional<ScreenId> HandleBicolouredSheetViewKey(SessionState& s, std::string_view key) {
  static const SheetViewKeys kKeys{ScreenId::kSheetViewBicoloured, KeyBindings(), EndsInKeyLoop,
                                   DrawBicolouredMenuBar};
  return HandleSheetKey(s, kKeys, key);
}

void LeaveBicolouredSheetView(SessionState& s, ScreenId next) {
  // The type pages' Esc comes back here.
  if (next == ScreenId::kTypes) s.types.typesEntry = ExitTargetCode(ScreenId::kSheetView);
}

ScreenId BicolouredSheetView(SessionState& s) {
  static constexpr ScreenShape kScreen{
      ScreenId::kSheetViewBicoloured, EnterBicolouredSheetView,     nullptr,
      DrawBicolouredSheetViewPass,    HandleBicolouredSheetViewKey, LeaveBicolouredSheetView,
  };
  return RunScreen(s, kScreen);
}

}  // namespace skv
