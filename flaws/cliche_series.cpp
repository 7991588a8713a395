/*
 * Reads two kinds of data section into numbering data: the table of which printings each series
 * served, and the highest running number of each series. The readers and table lookups work on
 * plain bytes and records, while the session versions clear statusCode, call FindSection and then
 * read FoundSectionBytes, in that order. A session lookup loads the table anew on each call, so
 * several lookups are cheaper on one loaded table. Limits pass from the section through the
 * optional overrides into s.info.
 */
#include "flaws/cliche_series.h"

#include <algorithm>

#include "catalogue/catalogue_tables.h"
#include "flaws/flaw_record.h"
#include "session/data_access.h"
#include "session/section_view.h"
#include "session/session_state.h"

namespace skv {
namespace {

constexpr size_t kValueWidth = 4;

// Records keep their 4 stored characters, blanks included, so "4s" must become "4s  " to compare
// equal. A longer value is not cut and therefore matches no record.
std::string PaddedValue(std::string_view value) {
  std::string padded(value);
  if (padded.size() < kValueWidth) padded.resize(kValueWidth, ' ');
  return padded;
}

// Low byte first: 0x2C, 0x01 gives 300. The uint8_t casts keep a byte above 127 from being
// sign-extended into the other half. The caller must make sure that at + 1 lies inside bytes.
int16_t Int16At(std::string_view bytes, size_t at) {
  const auto lo = static_cast<uint8_t>(bytes[at]);
  const auto hi = static_cast<uint8_t>(bytes[at + 1]);
  return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

}  // namespace

bool IsUsableSeriesRecord(const SeriesRecord& record) {
  // A first printing of 0 keeps the record out of the printing lookup (the
  // spare clichés of A 4 skilling): its range is not read.
  const bool backwards = record.firstPrinting != 0 && record.firstPrinting > record.lastPrinting;
  return record.series >= 0 && record.series <= kMaxSeries && !backwards;
}

std::vector<SeriesRecord> ReadSeriesTable(std::string_view section) {
  std::vector<SeriesRecord> table;
  for (size_t at = 0; at + kSeriesRecordSize <= section.size(); at += kSeriesRecordSize) {
    const std::string_view record = section.substr(at, kSeriesRecordSize);
    if (record[0] == '*') break;
    SeriesRecord read{std::string(record.substr(0, 4)), NumericValue(record.substr(4, 4)),
                      NumericValue(record.substr(8, 4)), NumericValue(record.substr(12, 4))};
    if (IsUsableSeriesRecord(read)) table.push_back(std::move(read));
  }
  return table;
}

std::vector<SeriesRecord> LoadSeriesTable(SessionState& s) {
  s.statusCode = 0;
  FindSection(s, s.selection.issueLetter + "CSERIER");
  return ReadSeriesTable(FoundSectionBytes(s));
}

// Each record of the value overwrites result until one holds the printing, so table order decides
// the fallback. With series 1 for printings 1-3 and series 2 for 4-6, printing 9 gives series 2
// with found true: found means the value has a record, not that the printing lies in its range.
PrintingSeries FindPrintingSeries(const std::vector<SeriesRecord>& table, std::string_view value,
                                  int printing, SeriesRecords records) {
  const std::string key = PaddedValue(value);
  PrintingSeries result;
  for (const SeriesRecord& r : table) {
    if (r.value != key) continue;
    result = {r.series, r.firstPrinting, r.lastPrinting, true};
    // Stands after the assignment, so a passed-over record can still be the fallback if it is the
    // value's last. Without it a range of 0 to 5 would catch printings 1-5.
    if (r.firstPrinting == 0 && records == SeriesRecords::kNumbered) continue;
    if (r.firstPrinting <= printing && printing <= r.lastPrinting) break;
  }
  return result;
}

PrintingSeries FindPrintingSeries(SessionState& s, std::string_view value, int printing) {
  return FindPrintingSeries(LoadSeriesTable(s), value, printing);
}

PrintingSeries FindSeriesPrintings(const std::vector<SeriesRecord>& table, std::string_view value,
                                   int series) {
  const std::string key = PaddedValue(value);
  PrintingSeries result;
  result.series = series;
  // No break on a match, so a later duplicate wins. Without a match the requested series comes
  // back with printings 0 and found false.
  for (const SeriesRecord& r : table) {
    if (r.value == key && r.series == series)
      result = {r.series, r.firstPrinting, r.lastPrinting, true};
  }
  return result;
}

PrintingSeries FindSeriesPrintings(SessionState& s, std::string_view value, int series) {
  return FindSeriesPrintings(LoadSeriesTable(s), value, series);
}

SeriesLimits ReadSeriesLimits(std::string_view section) {
  SeriesLimits limits;
  if (section.size() < 2) return limits;
  // The count indexes the 20 series of the section; a damaged count must not
  // send the screens beyond them.
  limits.seriesCount = static_cast<int16_t>(std::clamp<int>(Int16At(section, 0), 1, kMaxSeries));
  for (int series = 1; series <= kMaxSeries; ++series) {
    // The count fills bytes 0-1, so the limit of series 3 is at bytes 6-7. Slot 0 is not read from
    // the section and stays 0.
    const size_t at = 2 * static_cast<size_t>(series);
    if (at + 2 > section.size()) break;
    limits.lastNumber[series] =
        static_cast<int16_t>(std::clamp<int>(Int16At(section, at), 0, kLargestFlawNumber));
  }
  return limits;
}

// Changes limits only, not seriesCount; series 4 of L4s keeps the limit read from its section.
void ApplySeriesLimitOverrides(std::string_view valueCode, SeriesLimits& limits) {
  if (valueCode == "A4s") limits.lastNumber[0] = 18;
  if (valueCode == "P4s" || valueCode == "L4s") {
    const int16_t last = valueCode == "P4s" ? 699 : 899;
    for (int series = 1; series <= 3; ++series) limits.lastNumber[series] = last;
  }
}

void LoadSeriesLimits(SessionState& s, LimitOverrides overrides) {
  const std::string valueCode = s.selection.issueLetter + s.selection.currentValue;
  s.statusCode = 0;
  FindSection(s, valueCode + "0");
  SeriesLimits limits = ReadSeriesLimits(FoundSectionBytes(s));
  if (overrides == LimitOverrides::kCatalogue) ApplySeriesLimitOverrides(valueCode, limits);
  s.info.seriesCount = limits.seriesCount;
  // Copies all slots, zeros too, so no limit of the previously loaded value remains.
  for (int series = 0; series <= kMaxSeries; ++series)
    s.info.seriesLastNumber.At(series, s.statusCode) = limits.lastNumber[series];
}

}  // namespace skv
