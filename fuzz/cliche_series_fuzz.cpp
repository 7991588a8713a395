// The series of a value's clichés as the flaw functions and the data tool
// read them: the first byte chooses whether the bytes behind it are a series
// table, a value's series limits or an occurrence list. The tables keep only
// records the screens can use (a series of 0-20, a range that does not run
// backwards), the limits stay within 1-20 series of 0 to the largest flaw
// number, and every problem the check reports names a record of what it
// read, or the whole section.
#include <algorithm>
#include <map>
#include <string>

#include "flaws/cliche_data_check.h"
#include "flaws/cliche_series.h"
#include "flaws/flaw_record.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string bytes(skv::fuzz::AsText(data + 1, size - 1));
  using Problem = skv::ClicheDataProblem;
  switch (data[0] % 3) {
    case 0: {
      for (const skv::SeriesRecord& r : skv::ReadSeriesTable(bytes)) {
        SKV_FUZZ_CHECK(r.series >= 0 && r.series <= skv::kMaxSeries);
        SKV_FUZZ_CHECK(r.firstPrinting == 0 || r.firstPrinting <= r.lastPrinting);
        SKV_FUZZ_CHECK(skv::IsUsableSeriesRecord(r));
      }
      const skv::PrintingSeries found =
          skv::FindPrintingSeries(skv::ReadSeriesTable(bytes), "4s", data[0] / 3);
      SKV_FUZZ_CHECK(found.series >= 0 && found.series <= skv::kMaxSeries);
      const size_t records = bytes.size() / skv::kSeriesRecordSize;
      for (const Problem& p : skv::CheckSeriesTable("A", bytes)) {
        SKV_FUZZ_CHECK(p.record == Problem::kWholeSection || p.record < records);
        SKV_FUZZ_CHECK(!p.text.empty());
      }
      break;
    }
    case 1: {
      for (const char* valueCode : {"A4s", "P4s", "M4\x9b"}) {
        skv::SeriesLimits limits = skv::ReadSeriesLimits(bytes);
        skv::ApplySeriesLimitOverrides(valueCode, limits);
        SKV_FUZZ_CHECK(limits.seriesCount >= 1 && limits.seriesCount <= skv::kMaxSeries);
        for (const int16_t last : limits.lastNumber)
          SKV_FUZZ_CHECK(last >= 0 && last <= skv::kLargestFlawNumber);
        for (const Problem& p : skv::CheckSeriesLimits(valueCode, bytes)) {
          SKV_FUZZ_CHECK(p.record == Problem::kWholeSection ||
                         p.record <= static_cast<size_t>(skv::kMaxSeries));
          SKV_FUZZ_CHECK(p.error && !p.text.empty());
        }
      }
      break;
    }
    default: {
      // The printings of a value of three: 1 on one sheet, 2 on two, 2-3 on
      // four, and one whose sheet format could not be read.
      const std::map<std::string, int> printings = {{"1", 1}, {"2", 2}, {"2-3", 4}, {"8a", 0}};
      const size_t entries = skv::SplitOccurrences(bytes).size();
      for (const char* value : {"A4s", "M4\x9b", ""}) {
        for (const Problem& p : skv::CheckOccurrences(value, bytes, printings)) {
          SKV_FUZZ_CHECK(p.record < entries);
          SKV_FUZZ_CHECK(!p.text.empty());
        }
      }
      break;
    }
  }
  return 0;
}
