// The data compiler's text sources: plain texts in fixed records, record
// lines, scrambled texts and 16-bit numbers. The input chooses the kind and
// its options; the rest is the source file. A source is either encoded in
// whole records, record lines so that they decode back to themselves, or
// refused with a message that names the file.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

#include "data/data_file.h"
#include "data/data_format.h"
#include "fuzz/fuzz_support.h"
#include "tools/compiler/section_encoders.h"

namespace {

namespace compiler = skv::compiler;
namespace format = skv::format;

// The source's lines as the compiler counts them (a last line without its
// end counts, an empty text has none).
size_t LineCount(const std::string& text) {
  if (text.empty()) return 0;
  size_t lines = 0;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  return text.back() == '\n' ? lines : lines + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const int kind = input.ConsumeIntegralInRange<int>(0, 3);
  const int record = input.ConsumeIntegralInRange<int>(1, 512);
  const int indent = input.ConsumeIntegralInRange<int>(0, record);
  const int maxRecords = input.ConsumeIntegralInRange<int>(1, 64);
  const compiler::Source source{"src/fuzz.txt", input.ConsumeRemainingBytesAsString()};

  std::string out;
  compiler::Result result;
  switch (kind) {
    case 0:
      result = compiler::EncodeText(source, record, indent, out);
      if (result.ok) SKV_FUZZ_CHECK(out.size() == LineCount(source.content) * record);
      break;
    case 1:
      result = compiler::EncodeRecordLines(source, out);
      if (result.ok) {
        SKV_FUZZ_CHECK(out.size() % format::kStoredRecordSize == 0);
        for (size_t at = 0; at < out.size(); at += format::kStoredRecordSize) {
          const std::string line =
              skv::DecodeRecordBytes(std::string_view(out).substr(at, format::kStoredRecordSize));
          SKV_FUZZ_CHECK(compiler::EncodeRecordLine(line) ==
                         out.substr(at, format::kStoredRecordSize));
        }
      }
      break;
    case 2:
      result = compiler::EncodeScrambled(source, record, maxRecords, out);
      if (result.ok) {
        SKV_FUZZ_CHECK(out.size() % record == 0);
        SKV_FUZZ_CHECK(out.size() / record <= static_cast<size_t>(maxRecords));
      }
      break;
    default:
      result = compiler::EncodeInt16(source, out);
      if (result.ok) SKV_FUZZ_CHECK(out.size() % 2 == 0);
      break;
  }
  if (!result.ok) SKV_FUZZ_CHECK(result.message.rfind(source.displayName + ":", 0) == 0);
  return 0;
}
