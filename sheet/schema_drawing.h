// The printed schemas as they are composed on the print canvas (4704 x 6610
// pixels at 600 dpi): the sheet schema, one sheet of a printing as a grid of
// 10 x 10 cells of 458 x 610 pixels with every position's marks, labels and
// cliché-flaw drawing, and the series schema, every cliché of a flaw series
// in bands of ten. What is drawn where is worked out by pure functions the
// tests read; the drawing goes through the canvas primitives, which drop
// whatever falls outside the canvas.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/print_progress.h"
#include "sheet/sheet_grid.h"

namespace skv {

struct ScreenState;
struct SessionState;

// ---------------------------------------------------------------------------
// The sheet schema

// The page heading (value, issue, printing and sheet), the sheet line and
// the footer (date, version and notice lines, the printing description).
void DrawSheetHeadingAndFooter(SessionState& s);
// The footer of a sheet page: the sheet line, "Udskrevet " + the date, the
// version and notice lines, and the lines of the printing description from
// the page's centre down.
void DrawSheetFooter(SessionState& s, std::string_view sheetLine,
                     std::span<const std::string> description);
// The 100 cells of s.sheet.currentSheet (sheet 0, a one-sheet printing,
// has positions 1-100) with a progress step after every row of ten; false
// when the window was closed meanwhile.
bool DrawSheetPage(SessionState& s, const PrintProgress& progress);

// "dd. mm. yyyy", the date a printed page carries.
std::string PrintDateText(int year, int month, int day);

// ---------------------------------------------------------------------------
// Flaw records on the canvas

// What the print reads of a flaw record, from its own section only.
struct PrintedFlawRecord {
  bool present = false;      // found, with the picture tag, and a picture or a description
  bool drawPicture = false;  // a section of at least 480 bytes with a picture to draw
  std::string description;
  std::string typeText;     // "m"
  std::string occurrences;  // "t", 15-character entries
  std::string picture;
};
PrintedFlawRecord ReadPrintedFlawRecord(const SessionState& s, std::string_view flawKey);

// The flaw key of a sheet cell's cliché-number text: of a text with
// alternatives ("2.45/2.46") the reading after the first "/", then the
// number's series "." turned into "-" ("2-46"), or "-" in front of a number
// without series.
std::string SchemaFlawKey(std::string_view valueCode, std::string_view clicheText);

// The description as the print reads it: the direction arrows of its "$P"
// lists (codes compared upper-cased) and the line slots 1-9 (a later
// segment for a slot replaces the earlier one; shift characters kept).
struct PrintArrow {
  std::string code;  // "OV", "OH", "NV", "NH", "VO", "VN", "HO", "HN"
  int number = 0;
  bool operator==(const PrintArrow&) const = default;
};
struct PrintDescription {
  std::vector<PrintArrow> arrows;
  std::array<std::string, 10> slots;
};
PrintDescription ParsePrintDescription(std::string_view description);

// A run of canvas pixels: a horizontal run on row `at` from `from` to `to`,
// or a vertical run in column `at`.
struct CanvasRun {
  bool vertical = false;
  int at = 0;
  int from = 0, to = 0;
  bool operator==(const CanvasRun&) const = default;
};
// An arrow drawn from the anchor (x0, y0): a solid shaft and a barb of 11
// lines beside one of its ends. An unknown code gives no runs.
std::vector<CanvasRun> ArrowRuns(const PrintArrow& arrow, int x0, int y0);

// A description line: its text (shift characters removed) centred at (x, y).
struct PrintLine {
  int slot = 0;
  int x = 0, y = 0;
  std::string text;
  bool operator==(const PrintLine&) const = default;
};
// The non-empty slots of a record drawn for column c (1-10) and row r at
// offsetY, in slot order.
std::vector<PrintLine> DescriptionLines(const PrintDescription& description, int column, int row,
                                        int offsetY);

// Picture, arrows and description lines of a record for column c and row
// r, the picture's origin at (458c - 453 + offsetX, 610r + offsetY).
void DrawFlawRecord(SessionState& s, const PrintedFlawRecord& record, std::string_view description,
                    int column, int row, int offsetX, int offsetY);

// ---------------------------------------------------------------------------
// The series schema

// Where the bands of a series go. entryLines holds, per number 1..N, the
// count of occurrence lines of its record, or -1 when it has none. A band
// is ten numbers (the last one fewer); a band without any record is not
// drawn and takes no room. A band is as tall as its largest record needs;
// when it would not fit above the footer it starts a new page.
inline constexpr int kSeriesTop = 180;
inline constexpr int kSeriesBandAdvance = 760;  // plus 60 per occurrence line
inline constexpr int kSeriesLineHeight = 60;
// The date line under the last band stays above the version and notice lines.
inline constexpr int kSeriesDateBelowBand = 733;  // baseline, from the band's y + 60 per line
inline constexpr int kSeriesLastDateLine = 6540;
inline constexpr int kSeriesMaxBandLines =
    (kSeriesLastDateLine - kSeriesTop - kSeriesDateBelowBand) / kSeriesLineHeight;
struct SeriesBand {
  int first = 1;       // its first number
  int count = 0;       // 1-10
  bool drawn = false;  // at least one record
  int lines = 0;       // occurrence lines (the largest record's, at most kSeriesMaxBandLines)
  int page = 1;
  int y = kSeriesTop;  // seriesY of the band
};
std::vector<SeriesBand> PlaceSeriesBands(const std::vector<int>& entryLines);

// The words of a series schema, which its caller chooses: the cliché-flaw
// series of the single-coloured issues, and the oval-flaw series of the
// bicoloured issue, whose frame and oval flaw screen prints its ovals.
struct SeriesSchemaLabels {
  std::string_view number;  // in front of a column's number: "C.2.45"
  std::string_view type;    // in front of a record's type: "M.12"
  std::string_view title;   // the page's title: "Klichéfejl - Serie 2"
  std::string_view page;    // in a page's file name: "%A4sC2-1"
};
inline constexpr SeriesSchemaLabels kClicheSeriesLabels{"C.", "M.",
                                                        "Klich\x82"
                                                        "fejl",
                                                        "C"};
inline constexpr SeriesSchemaLabels kOvalSeriesLabels{"OF.", "OM.", "Ovalfejl", "OF"};

// One column of a band: the record of number `number`.
struct SeriesColumn {
  int number = 0;
  PrintedFlawRecord record;
};
// The number label of a band's column, for the issue and value: the number
// alone for the plate-numbered issues, else labels.number, the series when
// the value shows it, and the number.
std::string SeriesNumberLabel(const SeriesSchemaLabels& labels, std::string_view issueLetter,
                              std::string_view valueCode, int series, int number);
// An occurrence entry of the series print: the printing as the collector
// writes it ("4ø96-97"), where on the sheet, and the two trailing fields
// (shown when the place is a single position).
struct SeriesEntryTexts {
  std::string printing;
  std::string place;
  std::string mark;   // character 12
  std::string extra;  // characters 13-15
  bool showExtra = true;
};
SeriesEntryTexts SeriesEntry(std::string_view issueLetter, std::string_view entry, int number);

// The records, the frame and the texts of a band at its place.
void DrawSeriesBand(SessionState& s, const SeriesBand& band,
                    const std::vector<SeriesColumn>& columns, int series,
                    const SeriesSchemaLabels& labels);
// The heading and footer of a series page; lastBandY is the y of the page's
// last band (kSeriesTop when none was drawn) and lastBandLines its lines.
void DrawSeriesHeadingAndFooter(SessionState& s, int series, int lastBandY, int lastBandLines,
                                const SeriesSchemaLabels& labels);

}  // namespace skv
