// Stamp pictures, read by the start screen (and the composite-cliché and
// type screens that share its drawing) and by the compiler's renderer: the
// input chooses the scale, the picture kind and the picture's origin; the
// rest is the picture section. The drawing stays inside the section and
// the window; a picture the renderer decodes encodes back to the same lines.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdlib>
#include <string>

#include "catalogue/stamp_pictures.h"
#include "fuzz/fuzz_support.h"
#include "tools/compiler/section_encoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  static constexpr std::array<const char*, 9> kIssueTexts = {"R", "C", "P",  "L", "A",
                                                             "T", "V", "v3", "o7"};
  const int scale = input.ConsumeIntegralInRange<int>(2, 4);
  std::string issueText = kIssueTexts[input.ConsumeIntegralInRange<size_t>(0, 8)];
  const int originX = input.ConsumeIntegralInRange<int>(-40, 1300);
  const int rowY = input.ConsumeIntegralInRange<int>(-40, 1000);
  const std::string picture = input.ConsumeRemainingBytesAsString();

  skv::fuzz::FuzzSession session(skv::fuzz::DataImage({{"A2S", picture}}), scale);
  skv::SessionState& s = session.s;
  const int32_t start = session.SectionStart("A2S");
  SKV_FUZZ_CHECK(start != 0);
  s.picture.pictureOriginX = originX;
  s.picture.pictureRowY = rowY;
  s.picture.pictureColour = 8;
  const int64_t sectionEnd = s.data.sectionEnd;
  skv::DrawStampPicture(s, start, issueText);
  // The reading stops inside the picture's own section.
  SKV_FUZZ_CHECK(s.data.file.Position() >= start && s.data.file.Position() <= sectionEnd);

  skv::compiler::Bitmap bitmap;
  if (!skv::compiler::DecodePicture(picture, bitmap).ok) return 0;
  std::string again;
  SKV_FUZZ_CHECK(skv::compiler::EncodePicture(bitmap, "fuzz", again).ok);
  skv::compiler::Bitmap back;
  SKV_FUZZ_CHECK(skv::compiler::DecodePicture(again, back).ok);
  SKV_FUZZ_CHECK(back.width == bitmap.width && back.height == bitmap.height);
  SKV_FUZZ_CHECK(back.ink == bitmap.ink);
  return 0;
}
