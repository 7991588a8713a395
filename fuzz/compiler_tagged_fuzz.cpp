// The data compiler's tagged records, the sources of the cliché-flaw
// records: any source is encoded or refused with a message that names the
// file. An encoded record starts with its orientation, and one with fields
// ends with its picture, whose tag starts where the reader looks for it, or
// (a bicoloured record without a picture) with the tag of an empty field,
// which ends the field before it.
// The picture a record names is made up here: a small image of the right
// height, or none when the name starts with "x".
#include <string>

#include "data/data_format.h"
#include "fuzz/fuzz_support.h"
#include "tools/compiler/section_encoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace compiler = skv::compiler;
  namespace format = skv::format;
  const compiler::Source source{"src/flaws/record.txt", std::string(skv::fuzz::AsText(data, size))};
  const compiler::BitmapLoader load = [](const std::string& relative, int line,
                                         compiler::Bitmap& bitmap) {
    if (relative.empty() || relative[0] == 'x')
      return compiler::Failure(relative, line, "no such picture");
    bitmap.width = 16;
    bitmap.height = format::kFlawPictureLines;
    bitmap.ink.assign(static_cast<size_t>(bitmap.width) * bitmap.height, 0);
    for (size_t i = 0; i < relative.size(); ++i)
      bitmap.ink[(static_cast<uint8_t>(relative[i]) * 7 + i * 131) % bitmap.ink.size()] = 1;
    return compiler::Result{};
  };
  std::string out;
  const compiler::Result r = compiler::EncodeTagged(source, format::kFlawPictureLines, load, out);
  if (!r.ok) {
    SKV_FUZZ_CHECK(!r.message.empty());
    return 0;
  }
  SKV_FUZZ_CHECK(!out.empty());  // the orientation byte
  if (out.size() > 1) {
    const std::string pictureTag{format::kTagEscape, '*', format::kPictureTag};
    const size_t at = out.find(pictureTag);
    const bool endsWithATag = out.size() >= 1 + format::kTagSize &&
                              out[out.size() - format::kTagSize] == format::kTagEscape &&
                              out[out.size() - format::kTagSize + 1] == '*';
    SKV_FUZZ_CHECK(at != std::string::npos || endsWithATag);
    if (at != std::string::npos)
      SKV_FUZZ_CHECK(at + format::kTagSize <= format::kTaggedRecordWindow);
  }
  return 0;
}
