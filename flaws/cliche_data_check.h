// What the data tool says about the cliché-flaw data of a value: the series
// table of its issue, its series limits and the occurrence lists of its
// flaw records, each read the way its reader reads it, with what a screen
// would show wrongly or pass over. The checks follow the readers
// (flaws/cliche_series.h, flaws/flaw_record.h): whoever changes how a
// record is read changes what is reported here too.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace skv {

struct ClicheDataProblem {
  static constexpr size_t kWholeSection = static_cast<size_t>(-1);
  // 0-based: a record of the series table, a number of the limits (0 the
  // count, n the limit of series n), an entry of an occurrence list.
  size_t record = kWholeSection;
  bool error = true;  // false: a warning, something the readers tolerate
  std::string text;   // UTF-8
};

// The series table of an issue (issue letter + "CSERIER"): a series the
// limits do not hold, a printing range that runs backwards (both passed
// over by the reader), and a table without its "*" record.
std::vector<ClicheDataProblem> CheckSeriesTable(std::string_view issueLetter,
                                                std::string_view section);

// The series limits of a value (valueCode "A4s", code page 850), after the
// limits the catalogue knows better: a count outside 1-20, and a series up
// to the count whose highest number is below 1 or above the largest number
// a flaw record can have.
std::vector<ClicheDataProblem> CheckSeriesLimits(std::string_view valueCode,
                                                 std::string_view section);

// The occurrence list of a record of valueCode (issue letter + value, code
// page 850, "M4\x9b"): each
// entry of the value names one of its printings (printingSheets: the
// printing labels of its printing data with their sheets, as
// CheckPrintingData reports them) and a sheet that printing has. Entries of
// another value are not judged.
std::vector<ClicheDataProblem> CheckOccurrences(std::string_view valueCode,
                                                std::string_view occurrences,
                                                const std::map<std::string, int>& printingSheets);

}  // namespace skv
