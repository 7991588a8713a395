// The texts of the cliche-flaw screen's side boxes: the series box (which
// series, which printings it served) and the left column's list of the
// printings and sheet places where a cliche stood. Pure rules on texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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
  int series = 1;     // the series the box names (seriesNumber)
};
SeriesBox SeriesBoxText(const SeriesBoxInput& input);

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

}  // namespace skv
