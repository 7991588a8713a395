// The numbering series of a value's cliches: which printings each series
// served (issue letter + "CSERIER") and the highest running number of each
// series (issue letter + value + "0").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace skv {

struct SessionState;

inline constexpr size_t kSeriesRecordSize = 16;
inline constexpr int kMaxSeries = 20;

// One record of the series table: value (blank-padded to 4), series, first
// and last printing (decimal texts of 4 characters each).
struct SeriesRecord {
  std::string value;  // the 4 stored characters
  int series = 0;
  int firstPrinting = 0;  // 0: not found by the printing lookup
  int lastPrinting = 0;
};
// The records of a series table section up to its "*" record or its end;
// a piece shorter than a record at the end is not read. A record the
// screens cannot use is passed over, as if the table did not have it: a
// series outside 0-20 (the limits hold no more) and a printing range that
// runs backwards (no printing lies in it).
std::vector<SeriesRecord> ReadSeriesTable(std::string_view section);
// Whether a record read from a table is one ReadSeriesTable keeps.
bool IsUsableSeriesRecord(const SeriesRecord& record);

struct PrintingSeries {
  int series = 1;
  int firstPrinting = 0;
  int lastPrinting = 0;
  bool found = false;  // false: the value has no record (series 1 is assumed)
};
// The records of the series table of the current issue (issue letter +
// "CSERIER"); none without the section.
std::vector<SeriesRecord> LoadSeriesTable(SessionState& s);

// Which records the printing lookup takes: the cliché series pass over
// those of first printing 0; the oval series of the bicoloured issue take
// every record.
enum class SeriesRecords : int8_t { kNumbered, kEvery };
// The series whose printing range holds `printing`, or else the last record
// of the value; value is the lower-case value text ("4s", "4ø").
PrintingSeries FindPrintingSeries(const std::vector<SeriesRecord>& table, std::string_view value,
                                  int printing, SeriesRecords records = SeriesRecords::kNumbered);
PrintingSeries FindPrintingSeries(SessionState& s, std::string_view value, int printing);
// First and last printing of the last record of value and series.
PrintingSeries FindSeriesPrintings(const std::vector<SeriesRecord>& table, std::string_view value,
                                   int series);
PrintingSeries FindSeriesPrintings(SessionState& s, std::string_view value, int series);

// The series limits of a value: seriesCount and the highest running number
// of series 0-20.
struct SeriesLimits {
  int16_t seriesCount = 1;
  int16_t lastNumber[kMaxSeries + 1] = {};
};
// Reads a limits section: a 16-bit count, then the limits of series 1-20.
// The count is kept within 1-20; limits the section is too short for are 0.
// A limit is kept within 0 (a series without numbers) and the largest
// number a flaw record can have, so no screen offers "numbers 1 to -1".
SeriesLimits ReadSeriesLimits(std::string_view section);
// The limits the catalogue knows better than the data: A4s has a series 0
// of 18 spare cliches, and the plate-coded numbers of P4s and L4s run up to
// 699 and 899 in their first three series.
void ApplySeriesLimitOverrides(std::string_view valueCode, SeriesLimits& limits);
// Fills s.info.seriesCount and s.info.seriesLastNumber for the current value.
// A missing section leaves one series without numbers (and statusCode as
// FindSection left it); the overrides apply in any case, unless the limits
// are the bicoloured issue's oval series, which have none.
enum class LimitOverrides : int8_t { kCatalogue, kNone };
void LoadSeriesLimits(SessionState& s, LimitOverrides overrides = LimitOverrides::kCatalogue);

}  // namespace skv
