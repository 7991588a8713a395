#include "sheet/sheet_view.h"

#include <algorithm>
#include <array>

#include "catalogue/catalogue_tables.h"
#include "catalogue/issue_catalogue.h"
#include "catalogue/positions.h"
#include "catalogue/printing_steps.h"
#include "data/cp850.h"
#include "data/text.h"
#include "editor/line_editor.h"
#include "flaws/cliche_table.h"
#include "info/hints.h"
#include "info/information_pages.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "search/printing_loader.h"
#include "session/screen_loop.h"
#include "session/screen_routes.h"
#include "session/session_state.h"
#include "sheet/schema_print.h"
#include "sheet/sheet_cells.h"
#include "sheet/sheet_grid.h"
#include "sheet/sheet_headings.h"
#include "sheet/sheet_lines.h"
#include "sheet/sheet_view_parts.h"

namespace skv {
namespace {

constexpr int16_t kHintPrintingRange = 7;

// Texts, by what they are.
constexpr TextStyle kTitle{GlyphSet::kDefault, Palette::kNearBlack, 2, 4, TextAlign::kLeft};
constexpr TextStyle kPrintingHeading{GlyphSet::kDefault, Palette::kNearBlack, 2, 4,
                                     TextAlign::kRight};
// Title and printing heading share the width of a grid, from x 15 to 304,
// and give up letter spacing where they would meet (FitHeadings: "16
// skilling 1854 udgaven" beside "Tryk 3 (nytryk)  A-ark" needs none at all).
constexpr double kTitleX = 15, kHeadingX = 304;
constexpr TextStyle kSheetLine{GlyphSet::kSmall, Palette::kNearBlack, 1, 3, TextAlign::kLeft};
// The entry that comes and goes with four sheets ends within the box
// cleared for it (the longest entries, "Forrige / Næste tryk" and "Print
// venstre skema", get less letter spacing: SheetMenuEntry).
constexpr double kSheetPairEntryEnd = 330;

// ---------------------------------------------------------------------------
// Drawing

std::string SheetTitle(const SessionState& s) {
  const SheetState& v = s.sheet;
  if (s.selection.issueLetter == "P") return v.valueHeading + " 1854 udgaven";
  if (s.selection.issueLetter == "L") return v.valueHeading + " 1858 udgaven";
  return v.valueHeading + s.selection.issueTitle;
}

// The sheet lines of the printing as the view shows them under the grids.
void ReadSheetInfo(SessionState& s) {
  SheetState& v = s.sheet;
  const int16_t status = s.statusCode;
  const SheetLines lines = LoadSheetLines(s, s.selection.currentPrinting);
  s.statusCode = status;  // a missing section leaves the lines empty, nothing more
  for (size_t sheet = 0; sheet < v.sheetInfo.size(); ++sheet) {
    v.sheetInfo[sheet].clear();
    v.sheetInfoEntry[sheet] = static_cast<int16_t>(Palette::kNearBlack);
    if (!lines.found) continue;
    const SheetInfo info = ClassifySheetLine(lines.lines[sheet]);
    v.sheetInfo[sheet] = info.text;
    v.sheetInfoEntry[sheet] = static_cast<int16_t>(info.paletteEntry);
  }
}

void ShowFootLines(SessionState& s) { ShowSheetFootLines(s, ScreenId::kSheetView); }

// ---------------------------------------------------------------------------
// Keys

void RequestReload(SessionState& s) { s.sheet.reloadPending = true; }

void NewValue(SessionState& s) {
  SelectionState& sel = s.selection;
  s.sheet.sheetPair = SheetPair::kAB;
  const std::string printing = sel.currentPrinting;
  const std::string remembered = sel.previousPrinting;
  sel.currentPrinting = "1";
  sel.previousPrinting = "1";
  Ask(s, "V", sel.currentValue, 0, 369);
  auto restore = [&] {
    sel.currentPrinting = printing;
    sel.previousPrinting = remembered;
  };
  if (s.editor.inputAborted == 1) {
    // Esc changes nothing, the printing included.
    restore();
    return;
  }
  const std::string typed = cp850::ToLower(s.editor.inputText);
  // The aur values of the bicoloured issue in the Iceland ring are shown in
  // that issue's view; until it exists the value stays as it was.
  switch (SwitchIcelandIssue(s, ScreenId::kSheetView, typed)) {
    case IcelandSwitch::kSwitched:
      return;
    case IcelandSwitch::kRefused:
      restore();
      return;
    case IcelandSwitch::kStays:
      break;
  }
  if (!AcceptFlawValue(s)) {
    // The value stays, but the printing is "1" now: the view shows it.
    RequestReload(s);
    return;
  }
  RefreshValueClassic(s);
  LookUpPrintingSection(s);
  LoadClicheTable(s);
  // The flaw screen's position: number 1; on four sheets its text stays.
  sel.currentPosition = 1;
  if (s.printing.sheetCount == 1 || s.printing.sheetCount == 3) {
    sel.currentPositionText = "1";
  } else if (s.printing.sheetCount == 2) {
    sel.currentPositionText = "A1";
  }
  DecodeClicheEntry(s);
  DrawSheetMenuBar(s);
  RefreshColoursClassic(s);
  if (s.remembered.printingInfoShown == 1) ShowPrintingInfo(s);
  RequestReload(s);
}

void NewPrinting(SessionState& s) {
  SelectionState& sel = s.selection;
  s.sheet.sheetPair = SheetPair::kAB;
  s.shell.watermarkSide = 0;
  Ask(s, "T", sel.currentPrinting, 0, 384);
  if (s.editor.inputAborted == 1) return;
  const std::string typed = cp850::ToLower(s.editor.inputText);
  const int32_t n = NumericValue(typed);
  if (n < 1 || n > NumericValue(sel.lastPrinting)) {
    s.info.messageCode = kHintPrintingRange;
    ShowHint(s);
    return;  // the printing stays as it was
  }
  sel.currentPrinting = typed;
  NormalisePrinting(s);
  if (s.remembered.printingInfoShown == 1) ShowPrintingInfo(s);
  sel.previousPrinting = sel.currentPrinting;
  RequestReload(s);
}

void StepPrinting(SessionState& s, bool forward) {
  s.sheet.sheetPair = SheetPair::kAB;
  const bool changed = forward ? StepPrintingForward(s) : StepPrintingBack(s);
  // At the first or last printing the description stays as it is; drawn
  // again it would cut the hint that says so.
  if (changed && s.remembered.printingInfoShown == 1) ShowPrintingInfo(s);
  RequestReload(s);
}
void NextPrinting(SessionState& s) { StepPrinting(s, true); }
void PreviousPrinting(SessionState& s) { StepPrinting(s, false); }

void SheetsAB(SessionState& s) {
  s.sheet.sheetPair = SheetPair::kAB;
  DrawSheetMenuBar(s);
  RequestReload(s);
}

void SheetsCD(SessionState& s) {
  if (s.printing.sheetCount != 4) return;
  s.sheet.sheetPair = SheetPair::kCD;
  DrawSheetMenuBar(s);
  RequestReload(s);
}

void ToggleSheets(SessionState& s) {
  if (s.printing.sheetCount != 4) return;
  s.sheet.sheetPair = s.sheet.sheetPair == SheetPair::kAB ? SheetPair::kCD : SheetPair::kAB;
  DrawSheetMenuBar(s);
  RequestReload(s);
}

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

// The schema of a sheet is written as a .BMP file. The key that ends the
// print may open the flaw screen, the composite clichés or the types;
// any other key comes back to the view.
void PrintSchema(SessionState& s, bool rightSheet) {
  PrepareSheetPrint(s, rightSheet);
  const std::string key = PrintSheetSchema(s);
  if (s.screen.quit) return;
  if (const std::optional<ScreenId> next = ScreenAfterPrint(key)) {
    LeaveFor(s, *next);
  } else {
    // The print's lines reach into the foot lines.
    ClearBox(s.screen, 0, 357, 639, 406);
    ShowFootLines(s);
  }
}
void PrintLeft(SessionState& s) { PrintSchema(s, false); }
void PrintRight(SessionState& s) { PrintSchema(s, true); }

void Search(SessionState& s) { LeaveFor(s, ScreenId::kSearch); }
void Again(SessionState& s) { LeaveFor(s, ScreenId::kSheetView); }
void ClicheFlaws(SessionState& s) { LeaveFor(s, ScreenId::kClicheFlaws); }
void Composite(SessionState& s) { LeaveFor(s, ScreenId::kComposite); }
void TypePages(SessionState& s) { LeaveFor(s, ScreenId::kTypes); }
void Back(SessionState& s) { LeaveFor(s, ScreenId::kStartScreen); }

const std::string kKeyV = "V", kKeyT = "T", kKeyA = "A", kKeyB = "B", kKeyC = "C", kKeyD = "D",
                  kKeyS = "S";

// The keys whose effect ends in the key loop, without drawing the
// printing again.
bool EndsInKeyLoop(std::string_view key) {
  return key == kKeyV || key == kKeyT || key == keys::kF4 || key == keys::kF9 || key == keys::kF10;
}

const std::array<KeyBinding, 20>& KeyBindings() {
  static const std::array<KeyBinding, 20> kBindings{{
      {&kKeyV, NewValue},           {&kKeyT, NewPrinting},
      {&keys::kPgDn, NextPrinting}, {&keys::kPgUp, PreviousPrinting},
      {&kKeyA, SheetsAB},           {&kKeyB, SheetsAB},
      {&kKeyC, SheetsCD},           {&kKeyD, SheetsCD},
      {&kKeyS, ToggleSheets},       {&keys::kF4, TogglePrintingInfo},
      {&keys::kF1, GeneralHelp},    {&keys::kF2, IssueHelp},
      {&keys::kF9, PrintLeft},      {&keys::kF10, PrintRight},
      {&keys::kF3, Search},         {&keys::kF5, Again},
      {&keys::kF6, ClicheFlaws},    {&keys::kF7, Composite},
      {&keys::kF8, TypePages},      {&keys::kEsc, Back},
  }};
  return kBindings;
}

}  // namespace

std::string PrintingHeading(const SessionState& s, int sheet) {
  const SelectionState& sel = s.selection;
  std::string text = "Tryk " + sel.currentPrinting;
  MarkNewPrinting(sel.issueLetter, sel.currentValue, sel.currentPrinting, text);
  // A printing of one sheet has no sheet letter to name ("A-ark" would suggest a
  // B sheet that was never there); a plate it was printed from is still named.
  SheetPlates plates;
  if (s.printing.sheetCount < 2 && !FindSheetPlates(s.sheet.printingCode, plates)) return text;
  PlateName(sheet, s.sheet.printingCode, text);
  return text;
}

// ---------------------------------------------------------------------------

void PrepareSheetPrint(SessionState& s, bool rightSheet) {
  SheetState& v = s.sheet;
  const int count = s.printing.sheetCount;
  if (count < 2) {
    v.schemaFileName = "#" + v.printingCode;
    v.currentSheet = 0;
  } else {
    v.currentSheet =
        static_cast<int16_t>((v.sheetPair == SheetPair::kCD ? 2 : 0) + (rightSheet ? 2 : 1));
    v.schemaFileName = "#" + v.printingCode + SheetLetter(v.currentSheet);
  }
  v.sheetInfoText = v.sheetInfo[static_cast<size_t>(std::max<int>(v.currentSheet, 1) - 1)];
}

void DrawSheetMenuBar(SessionState& s) {
  const int count = s.printing.sheetCount;
  ClearBox(s.screen, 50, 360, 150, 373);
  ClearBox(s.screen, 205, 360, 330, 388);
  // The rows of F9 and F10 are cleared from the key caps' shadow on, one
  // unit left of and above the literal boxes: our glyph sets start the
  // labels left of x 552, and "Print skema" after "Print venstre skema"
  // would leave the rest of the longer label standing. The row of F10 is
  // cleared whether it is drawn or not, so that a one-sheet printing after
  // a two-sheet one shows no F10.
  ClearBox(s.screen, 489, 359, 639, 372);
  ClearBox(s.screen, 489, 375, 639, 388);

  SheetMenuEntry(s, "V", 14, 370, "Ny v\x91rdi", kFirstColumnEnd);
  SheetMenuEntry(s, "T", 14, 385, "Nyt tryk", kFirstColumnEnd);
  DrawPageKeys(s, 14, 400, 78, kFirstColumnEnd);
  if (count == 4) {
    const bool a4s = s.selection.issueLetter == "A" && s.selection.currentValue == "4s";
    if (s.sheet.sheetPair == SheetPair::kAB) {
      SheetMenuEntry(s, a4s ? "S" : "C", 206, 370, a4s ? "Supplement" : "Skift til C&D-ark",
                     kSheetPairEntryEnd);
    } else {
      SheetMenuEntry(s, "A", 206, 370, "Skift til A&B-ark", kSheetPairEntryEnd);
    }
  }
  SheetMenuEntry(s, "F3", 206, 385, "S\x9bgefunktion", kSecondColumnEnd);
  SheetMenuEntry(s, "F4", 206, 400, "Tryk-info on/off", kSecondColumnEnd);
  SheetMenuEntry(s, "F6", 348, 370,
                 "Klich\x82"
                 "fejl",
                 kThirdColumnEnd);
  SheetMenuEntry(s, "F7", 348, 385, "Samleklicheer", kThirdColumnEnd);
  SheetMenuEntry(s, "F8", 348, 400, "Typer (M.)", kThirdColumnEnd);
  SheetMenuEntry(s, "F9", 490, 370, count != 1 ? "Print venstre skema" : "Print skema",
                 kLastColumnEnd);
  if (count != 1) SheetMenuEntry(s, "F10", 490, 385, "Print h\x9bjre skema", kLastColumnEnd);
  SheetMenuEntry(s, "Esc", 490, 400, "Retur", kLastColumnEnd);
}

void DrawSheet(SessionState& s, int sheet) {
  SheetState& v = s.sheet;
  const int count = s.printing.sheetCount;
  v.currentSheet = static_cast<int16_t>(sheet);
  v.sheetLetter = count < 2 ? "" : std::string(1, SheetLetter(sheet));
  v.gridOffsetX = count == 1 ? 160 : (sheet % 2 == 1 ? 0 : 320);
  const double gx = v.gridOffsetX;

  const std::string title = SheetTitle(s);
  const std::string heading = PrintingHeading(s, sheet);
  const HeadingStyles styles =
      FitHeadings(s.screen, kTitle, kTitleX, title, kPrintingHeading, kHeadingX, heading);
  DrawText(s.screen, styles.left, kTitleX + gx, 23, title);
  DrawText(s.screen, styles.right, kHeadingX + gx, 23, heading);
  DrawSheetGrid(s.screen, gx);

  ScreenCellPainter painter(s.screen, gx);
  for (int p = 1; p <= 100; ++p) DrawCellMarks(s, painter, sheet, p, MarkPass::kShade);
  for (int p = 1; p <= 100; ++p) {
    DrawCellMarks(s, painter, sheet, p, MarkPass::kOthers);
    DrawCellLabels(s, painter, sheet, p);
  }

  const size_t index = static_cast<size_t>(sheet - 1);
  v.sheetInfoText = v.sheetInfo[index];
  if (!v.sheetInfoText.empty()) {
    DrawText(s.screen, kSheetLine.In(static_cast<Palette>(v.sheetInfoEntry[index])), 14 + gx, 352,
             v.sheetInfoText);
  }
}

void LoadSheetPrinting(SessionState& s) {
  SelectionState& sel = s.selection;
  PrintingState& p = s.printing;
  SheetState& v = s.sheet;
  v.reloadPending = false;

  NormalisePrinting(s);
  EnsurePrintingSection(s);

  ClearBox(s.screen, 0, 0, 639, 356);
  const std::string heading = SheetValueHeading(sel.currentValue);
  if (!heading.empty()) v.valueHeading = heading;

  v.printingCode = sel.issueLetter + sel.currentValue + sel.currentPrinting;
  LoadClicheTable(s);
  DrawSheetMenuBar(s);

  // The view draws its marks from the flags as they are recorded.
  PrintingPassOptions options;
  options.flags = FlagRecording::kRaw;
  LoadChosenPrinting(s, kSingleColouredPrintings, options);
  // The loader's last F record is the printing's format; the cliché table
  // read the same record.
  ReadSheetInfo(s);

  const int count = p.sheetCount;
  const int first = count == 4 && v.sheetPair == SheetPair::kCD ? 3 : 1;
  for (int sheet = first; sheet <= 4; ++sheet) {
    if ((count < 2 && sheet > 1) || (count == 2 && sheet > 2) ||
        (v.sheetPair == SheetPair::kAB && sheet > 2))
      break;
    DrawSheet(s, sheet);
  }
}

void EnterSheetView(SessionState& s) {
  SelectionState& sel = s.selection;
  ClearScreen(s.screen);
  s.shell.keyText.clear();
  RefreshValueClassic(s);
  if (sel.lastPrinting == "0") {
    sel.currentPrinting = "0";
    sel.previousPrinting = "0";
  }
  NormalisePrinting(s);
  IssueName(s);
  RefreshColoursClassic(s);
  s.shell.exitTarget = 0;
  s.info.currentScreen = ScreenCode(ScreenId::kSheetView);
  EnsurePrintingSection(s);
  ShowFootLines(s);
  s.sheet.reloadPending = true;
}

void DrawSheetViewPass(SessionState& s) {
  if (s.sheet.reloadPending) LoadSheetPrinting(s);
}

std::optional<ScreenId> HandleSheetViewKey(SessionState& s, std::string_view key) {
  static const SheetViewKeys kKeys{ScreenId::kSheetView, KeyBindings(), EndsInKeyLoop,
                                   DrawSheetMenuBar};
  return HandleSheetKey(s, kKeys, key);
}

void LeaveSheetView(SessionState& s, ScreenId next) {
  s.sheet.sheetPair = SheetPair::kAB;
  // The type pages' Esc comes back here.
  if (next == ScreenId::kTypes) s.types.typesEntry = ExitTargetCode(ScreenId::kSheetView);
}

ScreenId SheetView(SessionState& s) {
  static constexpr ScreenShape kSheetViewScreen{
      ScreenId::kSheetView, EnterSheetView,     nullptr,
      DrawSheetViewPass,    HandleSheetViewKey, LeaveSheetView,
  };
  return RunScreen(s, kSheetViewScreen);
}

}  // namespace skv
