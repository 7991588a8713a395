// The data tool's check of a printing data section, on made-up record lines
// (or, when the first byte is 0, on the bytes behind it as stored): every
// problem names a record of the section or the section as a whole, the
// highest printing is the number of a header it read, and the kinds agree
// with the loader's dispatch on the first character.
#include <cstdlib>
#include <string>

#include "data/data_file.h"
#include "data/data_format.h"
#include "fuzz/fuzz_support.h"
#include "search/printing_data_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace format = skv::format;
  if (size == 0) return 0;
  const std::string section = data[0] == 0
                                  ? std::string(skv::fuzz::AsText(data + 1, size - 1))
                                  : skv::fuzz::StoredRecords(skv::fuzz::AsText(data, size));
  const skv::PrintingDataReport report = skv::CheckPrintingData(section);
  const size_t records = section.size() / format::kStoredRecordSize;
  for (const skv::PrintingDataProblem& problem : report.problems) {
    SKV_FUZZ_CHECK(problem.record == skv::PrintingDataProblem::kWholeSection ||
                   problem.record < records);
    SKV_FUZZ_CHECK(!problem.text.empty());
  }
  SKV_FUZZ_CHECK(report.highestPrinting >= 0);
  if (report.printingHeaders > 0) {
    SKV_FUZZ_CHECK(report.highestPrintingRecord < records);
    const std::string header = skv::DecodeRecordBytes(section.substr(
        report.highestPrintingRecord * format::kStoredRecordSize, format::kStoredRecordSize));
    SKV_FUZZ_CHECK(skv::ClassifyPrintingRecord(header) == skv::PrintingRecordKind::kHeader);
  }
  for (size_t i = 0; i < records; ++i) {
    const std::string line = skv::DecodeRecordBytes(
        section.substr(i * format::kStoredRecordSize, format::kStoredRecordSize));
    const skv::PrintingRecordKind kind = skv::ClassifyPrintingRecord(line);
    if (line[0] == 'T' || line[0] == 'O') SKV_FUZZ_CHECK(kind == skv::PrintingRecordKind::kHeader);
    if (line[0] == 'Z') SKV_FUZZ_CHECK(kind == skv::PrintingRecordKind::kUnknown);
  }
  return 0;
}
