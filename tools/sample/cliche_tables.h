// The tables of the demonstration data set that describe the printings
// beside their printing data: the series table of each issue (issue letter +
// "CSERIER"), the series limits of each value (issue letter + value + "0")
// and the sheet lines of each value (issue letter + value + "DAU"), all
// derived from the same plan as the printing data so that they agree with it.
#pragma once

#include <string>
#include <vector>

#include "tools/sample/sample_catalogue.h"

namespace skv::sample {

// The issues whose values have printing data and cliché flaws.
inline constexpr char kClicheIssues[] = {'C', 'P', 'A', 'V', 'M', 'I', 'J'};
// The issues with a series table: those and the bicoloured issue, whose
// table holds the series of its ovals.
inline constexpr char kSeriesIssues[] = {'C', 'P', 'A', 'T', 'V', 'M', 'I', 'J'};

// The series table of an issue: 16-byte records (value padded to 4, series,
// first and last printing, right aligned in 4), one line each, in the order
// of the values and their series, ending with "*" (UTF-8, for "text record=16").
std::string SeriesTableSource(char issueLetter);

// The series limits of a value: the number of series, then the highest
// running number of series 1-20 (for "int16").
std::string SeriesLimitsSource(const SampleValue& value);

// The sheet lines of a value: a block per printing ("T" + label, a line
// that is passed over, one that is read and not used, then the lines of
// sheets A-D), 160-byte records (UTF-8, for "text record=160"). A few
// printings have no block.
std::string SheetLinesSource(const SampleValue& value);

// The printings (labels, UTF-8) whose sheet lines the data set leaves out.
std::vector<std::string> PrintingsWithoutSheetLines(const SampleValue& value);

}  // namespace skv::sample
