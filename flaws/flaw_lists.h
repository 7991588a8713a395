// The texts of the cliche-flaw screen's side boxes: the series box (which
// series, which printings it served) and the left column's list of the
// printings and sheet places where a cliche stood, for the cliché flaws and
// for the ovals of the frame and oval flaw screen. Pure rules on texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screen/text_style.h"

namespace skv {

// The series box of a value. series is the series found for the printing
// (position order) or the chosen series (number order); first and last are
// the printings of that series. printing is the printing shown, which marks
// the lettered part 10b of A4s as a series of its own.
struct SeriesBoxInput {
  std::string_view valueCode;  // issue letter + value
  std::string_view value;
  std::string_view printing;
  int series = 1;
  int firstPrinting = 0;
  int lastPrinting = 0;
};
struct SeriesBox {
  std::string label;  // "Serie 2:", "Kun én serie:"
  std::string line1;  // "4s1-4s3"
  std::string line2;  // "" unless the series served two separate runs of printings
  std::string line3;  // "" unless it served three (8 øre's oval series 3)
  int series = 1;     // the series the box names (seriesNumber)
};
SeriesBox SeriesBoxText(const SeriesBoxInput& input);
// The box of the oval series of a bicoloured value: "Ovalserie 2:", or
// "Kun én ovalserie:" for series 0 (the box names series 1); the range
// with the parts of the printings it begins or ends with (2 skilling's
// series 2 from 3b, series 1 up to 3a, ...), and fixed texts for the series
// of 4 skilling and 8 øre that served separate runs of printings.
SeriesBox OvalSeriesBoxText(const SeriesBoxInput& input);

// One line of the occurrence list.
struct OccurrenceLine {
  std::string printing;      // value + printing, "4ø12"
  std::string sheetColumn;   // "A".."D", a plate position "II·45", or ""
  std::string positionText;  // "45", "4/18", "45/50" (repeated positions), or ""
  bool current = false;      // the value and printing shown
};
// The lines of a record's occurrence list (15-character entries) as the
// left column shows them for the value and printing shown. runningNumber is
// that of the C-number shown (it picks the irregular repeats of some
// Iceland printings).
std::vector<OccurrenceLine> OccurrenceLines(std::string_view issueLetter, std::string_view value,
                                            std::string_view printing, std::string_view occurrences,
                                            int runningNumber);

// A text of a list line at its column, in design units.
struct ListPiece {
  double x = 0;
  std::string text;
  GlyphSet glyphs = GlyphSet::kSmall;
  double spacing = 1;
  bool operator==(const ListPiece&) const = default;
};
struct ListLine {
  std::vector<ListPiece> pieces;
  bool current = false;  // drawn in the colour of the value and printing shown
};
// The occurrence list of an oval flaw record as the frame and oval flaw
// screen's left column shows it: the value and printing field as stored
// (the joined printings the field cuts short completed and moved left), the
// sheet column (A or B only), the position, and the four one-character
// columns of the frame it was printed in (an inverted frame "O" shown as
// the arrow, code 25). The wandering ovals of 8 øre have fixed texts.
std::vector<ListLine> OvalOccurrenceLines(std::string_view value, std::string_view printing,
                                          std::string_view occurrences);
// The label above the list: "OF. " + the OF. number + ":".
std::string OvalOccurrenceLabel(std::string_view ovalNumber);
// Where it stands: at y 82, or at y 60 for the OF. numbers of 8 øre's
// series 10.
double OvalOccurrenceLabelY(std::string_view value, std::string_view ovalNumber);

// The printing order of a frame setting as its panel lists it: the items
// of the period shown (one a line), each cut before its remark in
// parentheses, the one that names the value and printing shown marked.
struct PanelLine {
  std::string text;
  bool current = false;
  bool operator==(const PanelLine&) const = default;
};
std::vector<PanelLine> PrintingOrderPanelLines(const std::vector<std::string>& items,
                                               std::string_view value, std::string_view printing);

}  // namespace skv
