// The stored records of the printing data and the scrambled texts of the
// printing information: every stored record decodes to a 24-character line
// that the compiler stores back to the same bytes, the in-place decode into
// a record line gives the same line (and the 18 decoded bytes its stored
// characters), and reading records from a data file stops at its end.
#include <cstdlib>
#include <string>

#include "data/data_file.h"
#include "data/data_format.h"
#include "data/record_line.h"
#include "fuzz/fuzz_support.h"
#include "session/data_access.h"
#include "tools/compiler/section_encoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace format = skv::format;
  const std::string_view bytes = skv::fuzz::AsText(data, size);
  skv::RecordLine decoded;
  for (size_t at = 0; at + format::kStoredRecordSize <= bytes.size();
       at += format::kStoredRecordSize) {
    const std::string_view stored = bytes.substr(at, format::kStoredRecordSize);
    const std::string line = skv::DecodeRecordBytes(stored);
    SKV_FUZZ_CHECK(line.size() == format::kRecordLineSize);
    SKV_FUZZ_CHECK(skv::compiler::EncodeRecordLine(line) == stored);
    SKV_FUZZ_CHECK(skv::DecodeRecordInto(stored, decoded));
    SKV_FUZZ_CHECK(decoded.Text() == line);
    skv::DecodedRecord bytes18;
    SKV_FUZZ_CHECK(skv::DecodeStoredRecord(stored, bytes18));
    SKV_FUZZ_CHECK(std::string_view(bytes18.data(), 8) == line.substr(0, 8));
    SKV_FUZZ_CHECK(std::string_view(bytes18.data() + 12, 6) == line.substr(18, 6));
  }
  // A wrong length decodes nothing into the line.
  const skv::RecordLine before = decoded;
  SKV_FUZZ_CHECK(!skv::DecodeRecordInto(bytes.substr(0, format::kStoredRecordSize - 1), decoded));
  SKV_FUZZ_CHECK(decoded == before);
  SKV_FUZZ_CHECK(skv::DecodeRecordBytes(bytes.substr(0, format::kStoredRecordSize - 1)).empty());
  SKV_FUZZ_CHECK(skv::compiler::Scramble(skv::DescrambleText(bytes)) == bytes);

  // The same records read one by one from a data file of these bytes.
  skv::SessionState& s = skv::fuzz::PlainSession(std::vector<uint8_t>(data, data + size));
  size_t records = 0;
  for (;;) {
    s.statusCode = 0;
    const std::string line = skv::DecodeRecord(s);
    if (s.statusCode != 0) {
      SKV_FUZZ_CHECK(line.empty());
      break;
    }
    SKV_FUZZ_CHECK(line.size() == format::kRecordLineSize);
    ++records;
  }
  SKV_FUZZ_CHECK(records == size / format::kStoredRecordSize);
  return 0;
}
