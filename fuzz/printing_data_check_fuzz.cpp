// The data tool's check of a printing data section, on made-up record lines
// (or, when the first byte is 0, on the bytes behind it as stored), as the
// printing data of a single-coloured or a bicoloured value or as the frame
// settings (the second byte chooses): every problem names a record of the
// section or the section as a whole, the highest printing is the number of
// a header it read, and the kinds agree with the readers' dispatch on the
// first character.
#include <cstdlib>
#include <string>

#include "data/data_file.h"
#include "data/data_format.h"
#include "fuzz/fuzz_support.h"
#include "search/printing_data_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace format = skv::format;
  if (size < 2) return 0;
  constexpr skv::PrintingData kKinds[] = {skv::PrintingData::kSingleColoured,
                                          skv::PrintingData::kBicoloured,
                                          skv::PrintingData::kFrameSettings};
  const skv::PrintingData kind = kKinds[data[1] % 3];
  const std::string section = data[0] == 0
                                  ? std::string(skv::fuzz::AsText(data + 2, size - 2))
                                  : skv::fuzz::StoredRecords(skv::fuzz::AsText(data + 1, size - 1));
  const skv::PrintingDataReport report = skv::CheckPrintingData(section, kind);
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
    SKV_FUZZ_CHECK(skv::ClassifyPrintingRecord(header, kind) == skv::PrintingRecordKind::kHeader);
  }
  const bool frames = kind == skv::PrintingData::kFrameSettings;
  if (frames) SKV_FUZZ_CHECK(report.printingHeaders == 0 && report.highestPrinting == 0);
  using Kind = skv::PrintingRecordKind;
  for (size_t i = 0; i < records; ++i) {
    const std::string line = skv::DecodeRecordBytes(
        section.substr(i * format::kStoredRecordSize, format::kStoredRecordSize));
    const Kind found = skv::ClassifyPrintingRecord(line, kind);
    if (line.find_first_not_of(' ') == std::string::npos) SKV_FUZZ_CHECK(found == Kind::kComment);
    if (line[0] == 'T' || line[0] == 'O')
      SKV_FUZZ_CHECK(found == (frames ? Kind::kUnknown : Kind::kHeader));
    if (line[0] == 'E') SKV_FUZZ_CHECK(found == (frames ? Kind::kSettingHeader : Kind::kUnknown));
    if (line[0] == 'R')
      SKV_FUZZ_CHECK(
          found == (kind == skv::PrintingData::kBicoloured ? Kind::kFrameSetting : Kind::kUnknown));
    if (line[0] == 'Z') SKV_FUZZ_CHECK(found == Kind::kUnknown);
  }
  return 0;
}
