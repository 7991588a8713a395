/*
 * Draws the printed schemas onto the raster canvas of the session's screen: a sheet of a hundred
 * cells, and the numbered records of a series in bands of ten. Flaw sections are read from the
 * data file and reduced to what a print needs, and both schemas pass the result to one routine
 * that draws picture, edge arrows and note lines. Geometry is worked out by functions that only
 * return runs, lines or bands, apart from the drawing. For a series the bands must be placed
 * first, since band drawing and the footer take their heights and line counts from that result.
 */
#include "sheet/schema_drawing.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "catalogue/catalogue_tables.h"
#include "catalogue/issue_catalogue.h"
#include "catalogue/printing_names.h"
#include "data/data_file.h"
#include "data/text.h"
#include "flaws/cliche_numbers.h"
#include "flaws/flaw_drawing.h"
#include "flaws/flaw_markup.h"
#include "flaws/flaw_record.h"
#include "info/information_pages.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "search/printing_state.h"
#include "session/session_state.h"
#include "sheet/sheet_cells.h"
#include "sheet/sheet_grid.h"

namespace skv {
namespace {

namespace col = position_column;

// The print texts are in code page 850, where this letter is one byte; a UTF-8 literal would take
// two and not fit a char.
constexpr char kOe = '\x9b';  // ø

// clang-format off
constexpr PrintTextStyle kHeading    {GlyphSet::kPrintHeading, 10, 20, TextAlign::kLeft};
constexpr PrintTextStyle kFooter     {GlyphSet::kPrintText,     7, 14, TextAlign::kLeft};
constexpr PrintTextStyle kNoteLine   {GlyphSet::kPrintNote,     2,  5, TextAlign::kCentred};
constexpr PrintTextStyle kBandLabel  {GlyphSet::kPrintText,     8,  0, TextAlign::kCentred};
constexpr PrintTextStyle kEntryCode  {GlyphSet::kPrintText,     4,  0, TextAlign::kLeft};
constexpr PrintTextStyle kEntryPlace {GlyphSet::kPrintText,     6,  0, TextAlign::kCentred};
constexpr PrintTextStyle kEntryMark  {GlyphSet::kPrintText,     6,  0, TextAlign::kLeft};
// clang-format on

// The pictures are drawn into the cell from this far below its origin.
constexpr int kSheetRecordOffsetY = 210;
// In bytes of the whole section. A shorter section still gives its texts but no picture.
constexpr size_t kMinimumPictureSection = 480;
constexpr int kPrintPictureLines = 382;

constexpr int kFooterLines = 7;

// Positions run from 1 to 100, rows from 0 and columns from 1. Position 10 is row 0, column 10,
// and position 11 is row 1, column 1; without the subtraction every tenth stamp would slip to the
// next row.
int Row(int p) { return (p - 1) / 10; }
int Column(int p) { return p - 10 * Row(p); }

// For a vertical run, at is the x and from and to are y values; for a horizontal one, at is the y
// and from and to are x values.
void DrawRuns(SessionState& s, const std::vector<CanvasRun>& runs) {
  for (const CanvasRun& run : runs) {
    if (run.vertical) {
      RasterVerticalLine(s.screen, run.at, run.from, run.to);
    } else {
      RasterLine(s.screen, run.from, run.to, run.at);
    }
  }
}

std::string PrintingHeading(const SessionState& s) {
  const SelectionState& sel = s.selection;
  std::string text = "Tryk " + sel.currentPrinting;
  MarkNewPrinting(sel.issueLetter, sel.currentValue, sel.currentPrinting, text);
  PlateName(s.sheet.currentSheet, s.sheet.printingCode, text);
  return text;
}

// The version and notice lines at the foot of every page.
void DrawVersionAndNotice(SessionState& s, double noticeRight) {
  DrawPrintText(s.screen, kFooter, 13, 6600, s.shell.versionLine);
  DrawPrintText(s.screen, kFooter.Aligned(TextAlign::kRight), noticeRight, 6600,
                s.shell.ownerNotice);
}

// ---------------------------------------------------------------------------
// Series entries

}  // namespace

// ---------------------------------------------------------------------------
// The sheet schema

std::string PrintDateText(int year, int month, int day) {
  char text[32];
  // Clamping keeps the fields at two, two and four digits, so the text is always 12 characters:
  // day 5, month 3, 1999 gives "05. 03. 1999". It bounds the width only; month 13 is printed as
  // 13.
  std::snprintf(text, sizeof text, "%02d. %02d. %04d", std::clamp(day, 0, 99),
                std::clamp(month, 0, 99), std::clamp(year, 0, 9999));
  return text;
}

// Takes the value heading, printing code, sheet text and print date from the session as they
// stand, so they must be set for the current sheet before this is called.
void DrawSheetHeadingAndFooter(SessionState& s) {
  const SelectionState& sel = s.selection;
  const SheetState& v = s.sheet;
  std::string title = v.valueHeading + sel.issueTitle;
  if (sel.issueLetter == "C") title += " udgave";
  DrawPrintText(s.screen, kHeading, 13, 80, title);
  DrawPrintText(s.screen, kHeading.Aligned(TextAlign::kRight), 4580, 80, PrintingHeading(s));

  // The last line of these two printings' descriptions does not belong on
  // their schema.
  const bool shortened = v.printingCode == "A4s6" || v.printingCode == "A4s4";
  const int16_t status = s.statusCode;
  const std::vector<std::string> lines = PrintingInfoLines(s, shortened ? 6 : kFooterLines);
  s.statusCode = status;  // a printing without description prints without one
  DrawSheetFooter(s, v.sheetInfoText, lines);
}

void DrawSheetFooter(SessionState& s, std::string_view sheetLine,
                     std::span<const std::string> description) {
  DrawPrintText(s.screen, kFooter, 13, 6302, sheetLine);
  DrawPrintText(s.screen, kFooter.Aligned(TextAlign::kRight), 4579, 6298,
                "Udskrevet " + s.sheet.printDate);
  DrawVersionAndNotice(s, 4579);
  // An empty description draws nothing here, while the sheet line, date, version and notice are
  // still printed.
  for (size_t k = 0; k < description.size(); ++k) {
    DrawPrintText(s.screen, kFooter.Aligned(TextAlign::kCentred), 2366,
                  6312 + 48 * static_cast<int>(k), description[k]);
  }
}

// Returns false as soon as the window is found closed, leaving the page partly drawn, so the
// caller must not treat the canvas as a finished page.
bool DrawSheetPage(SessionState& s, const PrintProgress& progress) {
  // A current sheet below 1 counts as sheet 1, which keeps the table positions from going
  // negative.
  const int sheet = std::max<int>(s.sheet.currentSheet, 1);
  const std::string valueCode = s.selection.issueLetter + s.selection.currentValue;
  PrintCellPainter painter(s.screen);
  for (int p = 1; p <= 100; ++p) {
    // The position table numbers the sheets through: cell 1 of sheet 2 is position 101. The cell
    // geometry below uses p, which starts again on each sheet.
    const int position = 100 * (sheet - 1) + p;
    DrawCellMarks(s, painter, sheet, p, MarkPass::kAll);
    DrawCellLabels(s, painter, sheet, p);
    const std::string cliche = TrimRight(s.printing.positionTable.Get(position, col::kCliche));
    PrintedFlawRecord record;
    // A position without a cliché skips the lookup and keeps an empty record, but the cell is
    // still passed on for drawing.
    if (!cliche.empty()) record = ReadPrintedFlawRecord(s, SchemaFlawKey(valueCode, cliche));
    std::string description = record.present ? record.description : std::string();
    // The legend goes in front of the record's own text and does not depend on a record, so a new
    // cliché without a flaw record is still marked as new.
    if (IsNewClicheCode(s.printing.positionTable.Get(position, col::kFlag)))
      description.insert(0, kNewClicheLegend);
    DrawFlawRecord(s, record, description, Column(p), Row(p), 0, kSheetRecordOffsetY);
    // Progress is reported after each full row of ten cells. The quit flag is tested right after
    // the call, because the callback is where a closed window is noticed.
    if (p % 10 == 0) {
      progress();
      if (s.screen.quit) return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// Flaw records

PrintedFlawRecord ReadPrintedFlawRecord(const SessionState& s, std::string_view flawKey) {
  // Every early return hands back this untouched record: no section name for the key, no such
  // section, or a section with nothing to print.
  PrintedFlawRecord printed;
  const std::string name = FlawSectionName(flawKey);
  if (name.empty()) return printed;
  const SectionLookup lookup = FindSection(s.data.file, name);
  if (!lookup.Found()) return printed;
  const std::string_view section = s.data.file.View(lookup.range);
  FlawRecord record = ParseFlawRecord(section);
  // A description alone or a drawable picture alone is enough to count as present; a record with
  // neither is treated as missing, even if it has a type or occurrences.
  if (!record.present || (!record.pictureDrawable && record.description.empty())) return printed;
  printed.present = true;
  printed.drawPicture = record.pictureDrawable && section.size() >= kMinimumPictureSection;
  printed.description = std::move(record.description);
  printed.typeText = std::move(record.typeText);
  printed.occurrences = std::move(record.occurrences);
  printed.picture = std::move(record.picture);
  return printed;
}

// Where the cliché text has a slash, the part after the first one is the reading used for the key:
// "12 / 34" looks up 34. Blanks are trimmed again after the cut.
std::string SchemaFlawKey(std::string_view valueCode, std::string_view clicheText) {
  std::string_view reading = TrimBlanks(clicheText);
  const size_t slash = reading.find('/');
  if (slash != std::string_view::npos) reading = TrimBlanks(reading.substr(slash + 1));
  return MakeFlawKey(valueCode, reading);
}

PrintDescription ParsePrintDescription(std::string_view description) {
  // The arrow codes are read upper-cased ("øv" is "ØV", which is "OV").
  std::string text(description);
  // Works on a copy, since the view cannot be changed. Only the stretch from "$P" to the next '$',
  // or to the end of the text, is upper-cased; the note texts keep their case. The closing '$' is
  // not skipped, so it can itself open the next "$P".
  for (size_t at = text.find("$P"); at != std::string::npos; at = text.find("$P", at + 1)) {
    const size_t end = text.find('$', at + 2);
    const size_t stop = end == std::string::npos ? text.size() : end;
    for (size_t i = at + 2; i < stop; ++i)
      text[i] = static_cast<char>(cp850::ToUpper(static_cast<uint8_t>(text[i])));
  }
  const FlawMarkup markup = ParseFlawMarkup(text);
  PrintDescription parsed;
  for (const EdgeMarker& marker : markup.markers)
    parsed.arrows.push_back({marker.code, marker.number});
  parsed.slots = markup.legend;
  return parsed;
}

// Gives the strokes of one edge arrow relative to the corner x0, y0: a shaft six pixels thick with
// an eleven-step wedge along one side. The first letter of the code picks the edge, the second
// which end the wedge leans to, and the number moves the arrow along the edge. An unknown code
// gives no runs, so nothing is drawn.
std::vector<CanvasRun> ArrowRuns(const PrintArrow& arrow, int x0, int y0) {
  std::vector<CanvasRun> runs;
  const std::string& code = arrow.code;
  const int n = arrow.number;
  auto row = [&](int y, int from, int to) { runs.push_back({false, y, from, to}); };
  auto column = [&](int x, int from, int to) { runs.push_back({true, x, from, to}); };
  if (code == "OV" || code == "OH") {
    const int x = x0 + (code == "OV" ? 20 : 24) * n, y = y0;
    for (int r = y + 11; r <= y + 16; ++r) row(r, x, x + 137);
    for (int k = 0; k <= 10; ++k) {
      if (code == "OV") {
        // The wedge widens towards the shaft below it: at k = 0 it covers x + 125 to x + 137, at k
        // = 10 x + 5 to x + 137. The other codes mirror or turn this shape.
        row(y + k, x + 125 - 12 * k, x + 137);
      } else {
        row(y + k, x, x + 5 + 12 * k);
      }
    }
  } else if (code == "NV" || code == "NH") {
    const int x = x0 + 24 * n, y = y0 + 490;
    for (int r = y; r <= y + 5; ++r) row(r, x, x + 137);
    for (int j = 0; j <= 10; ++j) {
      if (code == "NV") {
        row(y + 6 + j, x + 12 * j, x + 137);
      } else {
        row(y + 6 + j, x, x + 125 - 12 * j);
      }
    }
  } else if (code == "VO" || code == "VN") {
    // Side arrows count upwards: number 0 starts at y0 + 180 and number 5 at y0 + 60.
    const int x = x0 - 144, y = y0 + 180 - 24 * n;
    for (int c = x + 11; c <= x + 16; ++c) column(c, y, y + 144);
    for (int k = 0; k <= 10; ++k) {
      if (code == "VO") {
        column(x + k, y + 132 - 12 * k, y + 144);
      } else {
        column(x + k, y, y + 12 + 12 * k);
      }
    }
  } else if (code == "HO" || code == "HN") {
    const int x = x0 + 274, y = y0 + 180 - 24 * n;
    for (int c = x; c <= x + 5; ++c) column(c, y, y + 144);
    for (int j = 0; j <= 10; ++j) {
      if (code == "HO") {
        column(x + 6 + j, y + 12 * j, y + 144);
      } else {
        column(x + 6 + j, y, y + 132 - 12 * j);
      }
    }
  }
  return runs;
}

// Turns the filled note slots 1 to 9 into placed lines; slot 0 is not used. Column counts from 1
// and row from 0.
std::vector<PrintLine> DescriptionLines(const PrintDescription& description, int column, int row,
                                        int offsetY) {
  std::vector<PrintLine> lines;
  for (int k = 1; k <= 9; ++k) {
    std::string_view text = description.slots[static_cast<size_t>(k)];
    if (text.empty()) continue;
    int shift = 0;
    // Only leading shift characters move the line, and they add up: "<<" moves it 104 to the left.
    // The first other character ends the scan, so a later '<' is printed as text.
    for (; !text.empty(); text.remove_prefix(1)) {
      const char c = text.front();
      if (c == '<') {
        shift -= 52;
      } else if (c == '>') {
        shift += 52;
      } else if (c == '\xf3') {  // ¾
        shift -= 12;
      } else if (c == '\xf2') {  // ‗
        shift += 12;
      } else {
        break;
      }
    }
    // Slots form three groups of three, with 79 extra between groups. In row 0 with offset 210,
    // slot 1 lies at 235, slot 4 at 437 and slot 7 at 639.
    int y = kSchemaCellHeight * row + offsetY - 16 + 41 * k;
    if (k > 3) y += 79;
    if (k > 6) y += 79;
    lines.push_back({k, kSchemaCellWidth * column - 223 + shift, y, std::string(text)});
  }
  return lines;
}

// The description is passed apart from the record because the sheet schema may put a legend before
// it; arrows and notes are therefore drawn even when the record is absent. offsetX moves only the
// picture, while offsetY moves everything.
void DrawFlawRecord(SessionState& s, const PrintedFlawRecord& record, std::string_view description,
                    int column, int row, int offsetX, int offsetY) {
  if (record.present && record.drawPicture) {
    ClichePicturePlace place;
    place.target = PictureTarget::kPrintCanvas;
    place.left = kSchemaCellWidth * column - 453 + offsetX;
    place.top = kSchemaCellHeight * row + offsetY;
    place.lineCount = kPrintPictureLines;
    DrawClichePicture(s, record.picture, place);
  }
  const PrintDescription parsed = ParsePrintDescription(description);
  const int x0 = kSchemaCellWidth * column - 297;
  const int y0 = kSchemaCellHeight * row + offsetY + 5;
  for (const PrintArrow& arrow : parsed.arrows) DrawRuns(s, ArrowRuns(arrow, x0, y0));
  for (const PrintLine& line : DescriptionLines(parsed, column, row, offsetY))
    DrawPrintText(s.screen, kNoteLine, line.x, line.y, line.text);
}

// ---------------------------------------------------------------------------
// The series schema

std::vector<SeriesBand> PlaceSeriesBands(const std::vector<int>& entryLines) {
  // Takes the occurrence line count of each series number, negative where there is nothing to
  // draw; 23 numbers give bands starting at 1, 11 and 21, the last with 3. A band with only
  // negative counts is listed as not drawn and takes no room.
  std::vector<SeriesBand> bands;
  const int last = static_cast<int>(entryLines.size());
  int page = 1, y = kSeriesTop, onPage = 0, previousLines = 0;
  for (int first = 1; first <= last; first += 10) {
    SeriesBand band;
    band.first = first;
    band.count = std::min(10, last - first + 1);
    // Starting below zero tells a band without records from one whose records have no occurrence
    // lines, which is still drawn.
    int lines = -1;
    for (int n = first; n < first + band.count; ++n)
      lines = std::max(lines, entryLines[static_cast<size_t>(n - 1)]);
    band.drawn = lines >= 0;
    band.page = page;
    band.y = y;
    if (band.drawn) {
      band.lines = std::min(lines, kSeriesMaxBandLines);
      // The first drawn band of a page stays at the top without a fit test. A later one must leave
      // room for its own lines and the date line under it, since it may turn out to be the last on
      // the page.
      if (onPage > 0) {
        const int next = y + kSeriesBandAdvance + kSeriesLineHeight * previousLines;
        if (next + kSeriesDateBelowBand + kSeriesLineHeight * band.lines > kSeriesLastDateLine) {
          ++page;
          y = kSeriesTop;
          onPage = 0;
        } else {
          y = next;
        }
      }
      band.page = page;
      band.y = y;
      ++onPage;
      // The step to the next band depends on the height of this one, so the capped line count is
      // kept. Bands that are not drawn leave it alone.
      previousLines = band.lines;
    }
    bands.push_back(band);
  }
  return bands;
}

// Plate-numbered issues show the bare number. Otherwise the label's prefix comes first and, where
// series are shown, the series with a dot: series 2, number 15 ends in "2.15".
std::string SeriesNumberLabel(const SeriesSchemaLabels& labels, std::string_view issueLetter,
                              std::string_view valueCode, int series, int number) {
  if (IsPlateNumberedIssue(issueLetter)) return std::to_string(number);
  std::string label(labels.number);
  if (ShowsSeries(valueCode)) label += std::to_string(series) + ".";
  return label + std::to_string(number);
}

SeriesEntryTexts SeriesEntry(std::string_view issueLetter, std::string_view entry, int number) {
  // The caller passes all the remaining occurrences, so the entry is cut to one record here.
  // Padding a short last record with blanks keeps the fixed-column substr calls below within
  // range.
  std::string padded(entry.substr(0, std::min<size_t>(entry.size(), kOccurrenceSize)));
  padded.resize(kOccurrenceSize, ' ');
  const std::string code = padded.substr(1, 6);
  const std::string position = padded.substr(7, 4);
  SeriesEntryTexts texts;

  std::string printing = code;
  // Only the first 'o' is changed, and only in the printed text; code keeps its 'o' for the
  // lookups below.
  const size_t o = printing.find('o');
  if (o != std::string::npos) printing[o] = kOe;
  texts.printing = CompletedPrintingCode(TrimRight(printing));

  const std::string issue(issueLetter);
  std::string place(TrimBlanks(position));
  CrossReference(issue + code, position, place);
  place = ExpandPosition(issue, code, std::string(1, padded[0]), place, number);
  texts.place = place;
  // A place with a slash is printed without mark and extra, whose columns start only 45 and 67
  // pixels right of the place's centre.
  texts.showExtra = place.find('/') == std::string::npos;
  texts.mark = TrimRight(padded.substr(11, 1));
  texts.extra = TrimRight(padded.substr(12, 3));
  return texts;
}

// Draws one placed band: the records, the frame, then the texts. The index in columns decides the
// column on paper, so an absent record must keep its entry; its column stays empty inside the
// frame.
void DrawSeriesBand(SessionState& s, const SeriesBand& band,
                    const std::vector<SeriesColumn>& columns, int series,
                    const SeriesSchemaLabels& labels) {
  const int y = band.y;
  const int lines = band.lines;
  for (size_t i = 0; i < columns.size(); ++i) {
    const SeriesColumn& column = columns[i];
    if (!column.record.present) continue;
    // The records of a series are drawn as they are: "ny kliché" belongs
    // to a position of a printing, not to a cliché of the series.
    DrawFlawRecord(s, column.record, column.record.description, static_cast<int>(i) + 1, 0, 8,
                   y - 40);
  }

  // The frame of the band, its columns from the top line to the bottom
  // line (taken literally they started 40 rows below the top line and ran
  // 40 rows past the bottom one, into the date line under the last band).
  const int bottom = y + 670 + kSeriesLineHeight * lines;
  auto vertical = [&](int x) { RasterVerticalLine(s.screen, x, y - 52, bottom + 2); };
  for (int x = 3; x <= 7; ++x) vertical(x);
  for (int k = 1; k <= 9; ++k) {
    vertical(459 * k + 7);
    vertical(459 * k + 8);
  }
  vertical(4593);
  vertical(4594);
  // Each horizontal line is five pixels thick around its centre row. The outer ones therefore
  // reach from y - 52 to bottom + 2, exactly the span of the vertical lines.
  for (int k = -2; k <= 2; ++k) {
    for (int row : {y - 50, y + 490, y + 570, y + 650, bottom})
      RasterLine(s.screen, 3, 4594, row + k);
  }

  const SelectionState& sel = s.selection;
  const std::string valueCode = sel.issueLetter + sel.currentValue;
  for (size_t i = 0; i < columns.size(); ++i) {
    const SeriesColumn& column = columns[i];
    if (!column.record.present) continue;
    const int c = static_cast<int>(i) + 1;
    const int centre = 459 * c - 223;
    DrawPrintText(s.screen, kBandLabel, centre, y + 548,
                  SeriesNumberLabel(labels, sel.issueLetter, valueCode, series, column.number));
    if (!column.record.typeText.empty()) {
      DrawPrintText(s.screen, kBandLabel, centre, y + 628,
                    std::string(labels.type) + column.record.typeText);
    }
    const std::string& occurrences = column.record.occurrences;
    for (int k = 1; k <= lines; ++k) {
      const size_t at = kOccurrenceSize * static_cast<size_t>(k - 1);
      // The band is as high as its longest list allows, so shorter lists stop early. Entries
      // beyond the band's capped line count are not printed.
      if (at >= occurrences.size()) break;
      const SeriesEntryTexts entry =
          SeriesEntry(sel.issueLetter, std::string_view(occurrences).substr(at), column.number);
      const int line = y + 647 + kSeriesLineHeight * k;
      DrawPrintText(s.screen, kEntryCode, 459 * c - 436, line, entry.printing);
      DrawPrintText(s.screen, kEntryPlace, 459 * c - 153, line, entry.place);
      if (entry.showExtra) {
        DrawPrintText(s.screen, kEntryMark, 459 * c - 108, line, entry.mark);
        DrawPrintText(s.screen, kEntryMark, 459 * c - 86, line, entry.extra);
      }
    }
  }
}

// lastBandY and lastBandLines must belong to the last drawn band of this page, because the print
// date hangs below it.
void DrawSeriesHeadingAndFooter(SessionState& s, int series, int lastBandY, int lastBandLines,
                                const SeriesSchemaLabels& labels) {
  const SelectionState& sel = s.selection;
  const std::string valueCode = sel.issueLetter + sel.currentValue;
  DrawPrintText(s.screen, kHeading, 13, 80, s.sheet.valueHeading + sel.issueTitle);
  std::string title(labels.title);
  if (ShowsSeries(valueCode)) title += " - Serie " + std::to_string(series);
  DrawPrintText(s.screen, kHeading.Aligned(TextAlign::kRight), 4580, 80, title);
  // The same height as the last entry line in DrawSeriesBand. With the 86 below, the date falls 63
  // under the band's bottom line; PlaceSeriesBands reserves room for it, so a change of spacing
  // must be made in all three.
  const int lastEntryLine = lastBandY + 647 + kSeriesLineHeight * lastBandLines;
  DrawPrintText(s.screen, kFooter.Aligned(TextAlign::kRight), 4579, lastEntryLine + 86,
                "Udskrevet " + s.sheet.printDate);
  DrawVersionAndNotice(s, 4578);
}

}  // namespace skv
