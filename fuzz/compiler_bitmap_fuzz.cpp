// The data compiler's pictures: PNG and PBM (P1, P4) images read into a
// one-bit bitmap and encoded as picture lines. An image is either refused
// with a message or encoded so that the picture lines decode back to its
// ink, cut at its last ink column.
#include <string>

#include "fuzz/fuzz_support.h"
#include "tools/compiler/section_encoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace compiler = skv::compiler;
  const compiler::Source source{"src/picture.pbm", std::string(skv::fuzz::AsText(data, size))};
  compiler::Bitmap bitmap;
  const compiler::Result loaded = compiler::LoadBitmap(source, bitmap);
  if (!loaded.ok) {
    SKV_FUZZ_CHECK(!loaded.message.empty());
    return 0;
  }
  SKV_FUZZ_CHECK(bitmap.width > 0 && bitmap.height > 0);
  SKV_FUZZ_CHECK(bitmap.ink.size() == static_cast<size_t>(bitmap.width) * bitmap.height);
  std::string picture;
  if (!compiler::EncodePicture(bitmap, source.displayName, picture).ok) return 0;  // a row too busy

  compiler::Bitmap back;
  if (!compiler::DecodePicture(picture, back).ok) {
    // Only a picture without any ink has nothing for the renderer to show.
    for (uint8_t ink : bitmap.ink) SKV_FUZZ_CHECK(ink == 0);
    return 0;
  }
  SKV_FUZZ_CHECK(back.height == bitmap.height);
  SKV_FUZZ_CHECK(back.width <= bitmap.width);
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      const bool inked = x < back.width && back.At(x, y);
      SKV_FUZZ_CHECK(inked == bitmap.At(x, y));
    }
  }
  return 0;
}
