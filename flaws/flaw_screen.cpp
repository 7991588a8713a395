// The cliché-flaw screen: entering it and drawing it. Its keys are in
// flaw_keys.cpp.
#include "flaws/flaw_screen.h"

#include <array>
#include <string>

#include "catalogue/catalogue_tables.h"
#include "catalogue/issue_catalogue.h"
#include "catalogue/positions.h"
#include "catalogue/printing_steps.h"
#include "flaws/cliche_numbers.h"
#include "flaws/cliche_series.h"
#include "flaws/cliche_table.h"
#include "flaws/flaw_drawing.h"
#include "flaws/flaw_lists.h"
#include "flaws/flaw_panel.h"
#include "flaws/flaw_positions.h"
#include "flaws/flaw_record.h"
#include "flaws/flaw_screen_parts.h"
#include "info/information_pages.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "session/screen_loop.h"
#include "session/session_state.h"

namespace skv {
namespace {

using namespace flaw_layout;

// clang-format off
constexpr TextStyle kSeriesLabel   {GlyphSet::kSmall,   Palette::kNearBlack, 1, 2, TextAlign::kCentred};
// Blank width 0: the blanks in front of formatted numbers do not show.
constexpr TextStyle kSeriesRange   {GlyphSet::kSmall,   Palette::kNearBlack, 1, 0, TextAlign::kCentred};
constexpr TextStyle kColumnCliche  {GlyphSet::kSmall,   Palette::kNearBlack, 1, 2, TextAlign::kCentred};
constexpr TextStyle kOccurrence    {GlyphSet::kSmall,   Palette::kNearBlack, 1, 2, TextAlign::kLeft};
constexpr TextStyle kPrinting      {GlyphSet::kDefault, Palette::kNearBlack, 2, 4, TextAlign::kCentred};
constexpr TextStyle kPosition      {GlyphSet::kLarge,   Palette::kNearBlack, 2, 3, TextAlign::kCentred};
// clang-format on

constexpr const char* kNumberTitle =
    "Klich\x82"
    "fejl i nummerr\x91kkef\x9blge";
constexpr const char* kNoCliche = "( Ingen klichefejl registreret )";
constexpr const char* kNoFlawsRecorded = "( Ingen fejl registreret )";
constexpr const char* kNumberNotUsed = "( C-nummer ikke anvendt )";

// Last usable y of the left column; DrawListColumn stops before a line that would cross it.
constexpr double kColumnBottom = 479;

// The headings are cleared as wide as the title: "( Ingen klichefejl
// registreret )" and the longer value headings run beyond 225-413.
constexpr Box kValueHeadingBox{150, 22, 490, 39};
constexpr Box kClicheHeadingBox{150, 39, 490, 56};
constexpr Box kSeriesBox{0, 14, 94, 49};
// A box of three lines (8 øre's oval series 3) ends under its third.
constexpr Box kThreeLineSeriesBox{0, 14, 94, 60};
constexpr Box kBesideColumn{90, 50, 150, 250};
constexpr Box kLeftColumn{0, 50, 92, kColumnBottom};
constexpr Box kColumnHeading{2, 50, 90, 84};
constexpr Box kTypeBox{280, 276, 358, 289};
constexpr Box kPrintingBox{450, 145, 570, 185};
// The menu's parts that depend on the order or on number order being open.
constexpr Box kOrderLabels{410, 294, 570, 324};
// Each of these four boxes covers one entry that DrawFlawMenu draws conditionally: P at y 335, C
// at 350, the page keys at 395 and F12 at 395. Moving an entry there means moving its box here.
constexpr Box kPositionCap{94, 325, 119, 337};
constexpr Box kNumberEntry{94, 340, 200, 354};
constexpr Box kPageLine{94, 385, 320, 398};
constexpr Box kSeriesPrintEntry{374, 385, 540, 398};

// Issue letter and value joined, for example "A4s": the prefix of flaw keys and of the displayed
// C-number.
std::string ValueCode(const SessionState& s) {
  return s.selection.issueLetter + s.selection.currentValue;
}

// The picture box: the record of the C-number shown, in the value's colour.
void DrawPictureBox(SessionState& s, const std::string& cliche) {
  // Expects f.flawKey to belong to the cliché passed in, which the C-number heading step of
  // DrawFlawScreen sees to. The record loaded here is what the left column and, in number order,
  // the type line read afterwards.
  FlawState& f = s.flaws;
  // Every pass reads the record of the C-number shown (none for an empty
  // one), so nothing of the cliché before stays in the fields.
  LoadFlawRecord(s, cliche.empty() ? std::string() : f.flawKey);
  FlawPanel panel;
  panel.pictureLeft = f.pictureLeft;
  panel.pictureTop = f.pictureTop;
  panel.legendTop = f.legendTop;
  panel.colour = s.picture.pictureColour;
  panel.background = f.currentStatusFlag == "?" ? kUncertainBackground : Palette::kBackground;
  panel.newCliche = MarksNewCliche(f.currentStatusFlag);
  // In number order a number without record says why there is none; by
  // position the box stays empty.
  if (!cliche.empty() && f.flawOrder == FlawOrder::kByNumber) {
    // The panel gets this text only in number order with a number chosen; the issue decides
    // between "no flaws recorded" and "number not used".
    panel.missingText =
        IsPlateNumberedIssue(s.selection.issueLetter) ? kNoFlawsRecorded : kNumberNotUsed;
  }
  DrawFlawPanel(s, panel, f.record);
}

// By position the box describes the series of the current printing, which DrawFlawScreen has
// already stored in f. In number order it describes the chosen series, whose printings are looked
// up here.
void DrawSeriesBox(SessionState& s) {
  const FlawState& f = s.flaws;
  const SelectionState& sel = s.selection;
  SeriesBoxInput input;
  const std::string valueCode = ValueCode(s);
  input.valueCode = valueCode;
  input.value = sel.currentValue;
  input.printing = sel.currentPrinting;
  // The found flag is simply set to true: a series that was not found was stored with first
  // printing 0, and the check for a first printing below 1 catches it.
  PrintingSeries printings{f.printingSeries, f.seriesFirstPrinting, f.seriesLastPrinting, true};
  if (f.flawOrder == FlawOrder::kByNumber) {
    input.series = f.chosenSeries;
    // A chosen series below 1 is looked up as series 1, while input.series keeps the value as it
    // is.
    printings = FindSeriesPrintings(s, sel.currentValue, f.chosenSeries < 1 ? 1 : f.chosenSeries);
  } else {
    input.series = f.printingSeries;
  }
  if (!printings.found || printings.firstPrinting < 1) {
    // A value the series table does not know: all of its printings.
    printings.firstPrinting = 1;
    printings.lastPrinting = NumericValue(sel.lastPrinting);
  }
  input.firstPrinting = printings.firstPrinting;
  input.lastPrinting = printings.lastPrinting;
  const SeriesBox box = SeriesBoxText(input);
  // The number kept is the one SeriesBoxText returns, which need not be taken from input.series
  // directly.
  s.info.seriesNumber = static_cast<int16_t>(box.series);
  DrawSeriesBoxText(s, box);
  ClearBox(s.screen, kBesideColumn);
}

// Must run after DrawPictureBox, because the occurrence list comes from the record loaded there.
void DrawLeftColumn(SessionState& s, const std::string& cliche, bool valueOrPrintingChanged) {
  const FlawState& f = s.flaws;
  const SelectionState& sel = s.selection;
  // Without a cliché or its record there is nothing to list: the column of
  // the cliché shown before must not stay.
  if (cliche.empty() || !f.record.present) {
    // An empty heading makes DrawListColumn clear the whole column and return, whatever the last
    // argument says.
    DrawListColumn(s, "", 0, {}, valueOrPrintingChanged);
    return;
  }
  // Each occurrence becomes three pieces at fixed x positions: printing at 16, sheet at 53 and
  // position at 60. The current flag travels with the line and later selects its colour.
  std::vector<ListLine> lines;
  for (const OccurrenceLine& line :
       OccurrenceLines(sel.issueLetter, sel.currentValue, sel.currentPrinting, f.record.occurrences,
                       SplitCliche(cliche).number)) {
    lines.push_back(
        {{{16, line.printing}, {53, line.sheetColumn}, {60, line.positionText}}, line.current});
  }
  DrawListColumn(s, ClicheDisplayForm(ValueCode(s), cliche), 82, lines, valueOrPrintingChanged);
}

constexpr PrintingAndPositionPlace kPrintingAndPosition{kPrintingBox, 510, 158, 510, 178};

// The entries shown in both orders (except the two that need number order).
// clang-format off
constexpr MenuEntry kMenu[] = {
    {"V",   95,  305, "Ny v\x91rdi",                130, 305},
    {"T",   95,  320, "Nyt tryk",                   130, 320},
    {"F4",  95,  380, "Tryk-information on/off",    130, 380},
    {"F3",  375, 335, "S\x9bgefunktion",            410, 335},
    {"F5",  375, 350, "Skemaer",                    410, 350},
    {"F7",  375, 365, "Samleklicheer",              410, 365},
    {"F8",  375, 380, "Typer (M.)",                 410, 380},
    {"",    0,   0,   "Ny position",                130, 335},
};
// clang-format on

}  // namespace

// The order is tested first, so a number chosen by the user is shown as it stands and is not
// re-based. The re-based number is only returned; f.currentClicheText keeps the original.
std::string ShownCliche(const SessionState& s) {
  const FlawState& f = s.flaws;
  if (f.flawOrder == FlawOrder::kByNumber || f.currentClicheText.empty())
    return f.currentClicheText;
  const std::string valueCode = ValueCode(s);
  if (valueCode != "P4s" && valueCode != "L4s") return f.currentClicheText;
  return RebasePlateCliche(valueCode, s.selection.currentPrinting, f.currentClicheText)
      .clicheNumber;
}

// Nothing clears the menu as a whole here, so every part that depends on the order or on number
// order being open is either drawn or wiped. A new conditional entry needs both branches, or it
// stays visible after a switch.
void DrawFlawMenu(SessionState& s) {
  const FlawState& f = s.flaws;
  const bool byPosition = f.flawOrder == FlawOrder::kByPosition;
  const bool numberOrderOpen = !s.info.numberOrderBlocked;
  DrawMenuEntries(s, kMenu);
  if (byPosition) {
    DrawKeyCap(s.screen, "P", 95, 335, 1);
  } else {
    ClearBox(s.screen, kPositionCap);
  }
  if (numberOrderOpen) {
    DrawKeyCap(s.screen, "C", 95, 350, 1);
    DrawText(s.screen, kMenuLabel, 130, 350, "Indl\x91s ny C.");
    DrawKeyCap(s.screen, "F12", 375, 395, 1);
    DrawText(s.screen, kMenuLabel, 410, 395, "Print aktuel klich\x82-serie");
  } else {
    ClearBox(s.screen, kNumberEntry);
    ClearBox(s.screen, kSeriesPrintEntry);
  }
  if (byPosition) {
    DrawText(s.screen, kPageKeys, 95, 395, "Pg Up    Pg Dn");
    // "Pg Dn" ends beyond x 157 in our glyphs; the label follows it.
    DrawText(s.screen, kMenuLabel, 168, 395, "Forrige / N\x91ste tryk");
  } else {
    ClearBox(s.screen, kPageLine);
  }
  DrawArrowKeyCaps(s);
  // Both orders put their labels in the same place and the texts differ in length, so the old ones
  // are removed before the new ones are drawn.
  ClearBox(s.screen, kOrderLabels);
  DrawText(s.screen, kMenuLabel, 410, 305,
           byPosition ? "Forrige / N\x91ste position" : "Forrige / N\x91ste C.");
  DrawText(s.screen, kMenuLabel, 410, 320,
           byPosition ? "Position over / under" : "Forrige / N\x91ste serie");
}

// Prepares the session and the window but draws no content. The cliché table is loaded and the
// position fitted before DecodeClicheEntry runs, so the decoded entry belongs to a position the
// printing's sheets have.
void EnterFlawScreen(SessionState& s) {
  SelectionState& sel = s.selection;
  FlawState& f = s.flaws;
  f.screenKind = FlawScreenKind::kClicheFlaws;
  // Decided once per entry; DrawFlawMenu reads the flag to show or hide the C and F12 entries.
  s.info.numberOrderBlocked = NumberOrderBlocked(sel.issueLetter, sel.currentValue);
  // A key handed over with the screen (the F6 that opened it) is spent.
  s.shell.keyText.clear();
  ClearScreen(s.screen);
  RefreshValueClassic(s);
  NormalisePrinting(s);
  IssueName(s);

  f.flawOrder = FlawOrder::kByPosition;
  // The window has just been cleared, so the record of what is already drawn must be emptied too,
  // or DrawFlawScreen would skip parts that are no longer there.
  f.redrawMarkers.Clear();
  f.pictureLeft = 230;
  f.pictureTop = 70;
  f.legendTop = 61;
  s.shell.exitTarget = 0;
  s.info.currentScreen = ScreenCode(ScreenId::kClicheFlaws);

  LoadClicheTable(s);
  // The text is fitted first and the number derived from it, which keeps the two forms of the
  // position in agreement.
  sel.currentPositionText = FitPositionOnEntry(sel.currentPositionText, s.printing.sheetCount);
  sel.currentPosition = static_cast<int16_t>(PositionOfText(sel.currentPositionText));
  DecodeClicheEntry(s);
}

void DrawFlawStatic(SessionState& s) {
  DrawFlawMenu(s);
  // The choice between printing information and issue lines is kept in s.remembered, so it is
  // taken over from there instead of starting from a default.
  if (s.remembered.printingInfoShown == 1) {
    ShowPrintingInfo(s);
  } else {
    ShowIssueLines(s, kFlawScreenIssueLines);
  }
}

// The steps depend on each other. The series found first feeds the series box; the C-number
// heading sets the flaw key, the picture step loads the record for it, and the left column and
// type line read that record. The markers in drawn hold the state of the previous redraw and are
// updated only at the end, because several steps compare against them.
void DrawFlawScreen(SessionState& s) {
  FlawState& f = s.flaws;
  SelectionState& sel = s.selection;
  FlawRedrawMarkers& drawn = f.redrawMarkers;
  const std::string valueCode = ValueCode(s);

  // 1. The series of the printing.
  const PrintingSeries series =
      FindPrintingSeries(s, sel.currentValue, NumericValue(sel.currentPrinting));
  f.printingSeries = static_cast<int16_t>(series.series);
  // Zero marks a series that was not found; DrawSeriesBox then falls back to all printings of the
  // value.
  f.seriesFirstPrinting = static_cast<int16_t>(series.found ? series.firstPrinting : 0);
  f.seriesLastPrinting = static_cast<int16_t>(series.found ? series.lastPrinting : 0);

  // 2. Title and the order's key cap.
  const bool byPosition = f.flawOrder == FlawOrder::kByPosition;
  // The title is wiped only when the order changes, since otherwise the same text is drawn over
  // itself.
  if (f.flawOrder != drawn.order) ClearBox(s.screen, kTitleBox);
  DrawText(s.screen, byPosition ? kTitle : kTitle.In(kNumberOrderTitle), 319, 10,
           byPosition ? kPositionTitle : kNumberTitle);
  // DrawFlawMenu handles this cap the same way; repeating it here keeps the cap in step with the
  // order on each redraw.
  if (byPosition) {
    DrawKeyCap(s.screen, "P", 95, 335, 1);
  } else {
    ClearBox(s.screen, kPositionCap);
  }

  // 3. Value heading.
  if (sel.currentValue != drawn.value) {
    // The series limits belong to the value, so they are reloaded only when it differs from the
    // value last drawn.
    LoadSeriesLimits(s);
    ClearBox(s.screen, kValueHeadingBox);
    DrawText(s.screen, kValueHeading, 319, 35,
             ValueWithCurrency(sel.currentValue) + sel.issueTitle);
  }

  // 4. C-number heading.
  const std::string cliche = ShownCliche(s);
  ClearBox(s.screen, kClicheHeadingBox);
  if (cliche.empty()) {
    DrawText(s.screen, kClicheHeading.In(kNoClicheColour), 319, 51, kNoCliche);
    // With an empty key FlawSectionName yields an empty name and the read returns an empty record,
    // so the picture, list and type of the previous cliché cannot reappear.
    f.flawKey.clear();
  } else {
    DrawText(s.screen, kClicheHeading, 319, 51, ClicheDisplayForm(valueCode, cliche));
    f.flawKey = MakeFlawKey(valueCode, cliche);
  }

  // 5. The picture, drawn in the value's colour.
  RefreshColoursClassic(s);
  DrawPictureBox(s, cliche);

  // 6. Series box.
  DrawSeriesBox(s);

  // 7. Left column.
  const bool valueOrPrintingChanged =
      sel.currentValue != drawn.value || sel.currentPrinting != drawn.printing;
  DrawLeftColumn(s, cliche, valueOrPrintingChanged);

  // 8. Type line.
  ClearBox(s.screen, kTypeBox);
  // By position the type comes from the decoded table entry and is shown even without a flaw
  // record; in number order the record is the source.
  const std::string& type = byPosition ? f.currentTypeText : f.record.typeText;
  if (!type.empty()) DrawText(s.screen, kTypeLine, 319, 286, "M. " + type);

  // 9. Printing and position; in number order the box stays empty.
  if (byPosition) {
    // A change of order counts as well, because the box was wiped when number order was entered
    // and has to be built up again.
    const bool changed = sel.currentPrinting != drawn.printing ||
                         sel.currentPositionText != drawn.position ||
                         drawn.order != FlawOrder::kByPosition;
    DrawPrintingAndPosition(s, kPrintingAndPosition, changed);
  } else if (drawn.order != FlawOrder::kByNumber) {
    ClearBox(s.screen, kPrintingBox);
  }

  // Saved last, and after DrawPrintingAndPosition in particular: that call may rewrite
  // currentPositionText, and storing the earlier text would make the next redraw see a change.
  drawn.value = sel.currentValue;
  drawn.printing = sel.currentPrinting;
  drawn.position = sel.currentPositionText;
  drawn.order = f.flawOrder;
  drawn.cliche = cliche;
}

// ---------------------------------------------------------------------------
// The parts both forms draw

void DrawMenuEntries(SessionState& s, std::span<const MenuEntry> entries) {
  // Key and label are each optional. "Ny position" has a label but no key, because its P cap is
  // shown only by position and is drawn separately.
  for (const MenuEntry& entry : entries) {
    if (!entry.key.empty()) DrawKeyCap(s.screen, entry.key, entry.keyX, entry.keyY, 1);
    if (!entry.label.empty())
      DrawText(s.screen, kMenuLabel, entry.labelX, entry.labelY, entry.label);
  }
}

// The caps are the same in both orders; what the arrows do is told by the labels DrawFlawMenu puts
// beside them.
void DrawArrowKeyCaps(SessionState& s) {
  DrawKeyCap(s.screen, "\x1b \x1a", 375, 305, 2, KeyCapWidth::kNormal, 2);
  DrawKeyCap(s.screen, "\x18 \x19", 380, 318, 2, KeyCapWidth::kNormal, 5);
}

// The label and the first line are drawn in any case, the second and third only when filled. Lines
// are 11 apart, and the taller box is cleared only when a third line needs it.
void DrawSeriesBoxText(SessionState& s, const SeriesBox& box) {
  // The box is cleared first: "Serie 1:" would show through "Serie 2:".
  ClearBox(s.screen, box.line3.empty() ? kSeriesBox : kThreeLineSeriesBox);
  DrawText(s.screen, kSeriesLabel, 47, 24, box.label);
  DrawText(s.screen, kSeriesRange, 47, 35, box.line1);
  if (!box.line2.empty()) DrawText(s.screen, kSeriesRange, 47, 46, box.line2);
  if (!box.line3.empty()) DrawText(s.screen, kSeriesRange, 47, 57, box.line3);
}

// Redraws the list in place: each line wipes its own strip and the rest below is wiped at the end,
// so a shorter list leaves nothing of a longer one. The full column is cleared only on a new value
// or printing, or for an empty heading.
void DrawListColumn(SessionState& s, std::string_view heading, double headingY,
                    const std::vector<ListLine>& lines, bool valueOrPrintingChanged) {
  if (valueOrPrintingChanged || heading.empty()) ClearBox(s.screen, kLeftColumn);
  if (heading.empty()) return;
  ClearBox(s.screen, kColumnHeading);
  DrawText(s.screen, kColumnCliche, 47, headingY, heading);
  double y = 82;
  for (const ListLine& line : lines) {
    const double next = y + 11;
    if (next + 2 > kColumnBottom) break;  // the window ends here
    y = next;
    ClearBox(s.screen, {0, y - 8, 92, y + 2});
    for (const ListPiece& piece : line.pieces) {
      // Starts from the list's normal style and takes glyphs and spacing from the piece; the
      // colour for the current printing applies to the whole line.
      TextStyle style = kOccurrence;
      style.glyphs = piece.glyphs;
      style.spacing = piece.spacing;
      if (line.current) style.colour = kCurrentPrintingColour;
      DrawText(s.screen, style, piece.x, y, piece.text);
    }
  }
  // y is the last line drawn, or still 82 for an empty list, in which case everything below the
  // heading is wiped.
  if (y + 3 <= kColumnBottom) ClearBox(s.screen, {0, y + 3, 92, kColumnBottom});
}

// Not a pure drawing step: it replaces sel.currentPositionText with the form PositionBoxText
// returns, so callers must read the position again afterwards.
void DrawPrintingAndPosition(SessionState& s, const PrintingAndPositionPlace& place, bool changed) {
  SelectionState& sel = s.selection;
  if (changed) ClearBox(s.screen, place.box);
  std::string printing = "Tryk " + sel.currentPrinting;
  // Receives the finished label as an argument, so it has to run before the label is drawn.
  MarkNewPrinting(sel.issueLetter, sel.currentValue, sel.currentPrinting, printing);
  DrawText(s.screen, kPrinting, place.printingX, place.printingY, printing);
  const PositionBox box = PositionBoxText(ValueCode(s) + sel.currentPrinting,
                                          sel.currentPositionText, s.printing.sheetCount);
  sel.currentPositionText = box.positionText;
  DrawText(s.screen, kPosition, place.positionX, place.positionY, box.shown);
}

ScreenId ClicheFlawScreen(SessionState& s) {
  // The initialisers are positional: entry, static part, redraw, key and leave must stay in the
  // order of ScreenShape's fields. RunScreen decides when each is called.
  static constexpr ScreenShape kFlawScreen{
      ScreenId::kClicheFlaws, EnterFlawScreen, DrawFlawStatic,
      DrawFlawScreen,         HandleFlawKey,   LeaveFlawScreen,
  };
  return RunScreen(s, kFlawScreen);
}

}  // namespace skv
