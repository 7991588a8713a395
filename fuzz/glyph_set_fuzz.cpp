// The glyph sets DrawText draws with: the input chooses the scale, the
// colour (the window, or the print raster that is not open), alignment,
// spacing, position and a text; the rest is the glyph-set section, whole or
// cut short. Every glyph drawn decodes within its record, and drawing stays
// inside the file and the window.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>

#include "data/data_format.h"
#include "fuzz/fuzz_support.h"
#include "screen/glyph_cache.h"
#include "screen/primitives.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const int scale = input.ConsumeIntegralInRange<int>(2, 4);
  const bool toWindow = input.ConsumeBool();
  const int16_t mode = input.ConsumeIntegralInRange<int16_t>(-1, 6);
  const double spacing = input.ConsumeIntegralInRange<int>(-20, 20);
  const double spaceWidth = input.ConsumeIntegralInRange<int>(-20, 20);
  const double x = input.ConsumeIntegralInRange<int>(-200, 900);
  const double y = input.ConsumeIntegralInRange<int>(-200, 700);
  const std::string text = input.ConsumeRandomLengthString(64);
  const std::string set = input.ConsumeRemainingBytesAsString();

  skv::fuzz::FuzzSession session(skv::fuzz::DataImage({{"0a028", set}}), scale);
  skv::SessionState& s = session.s;
  skv::ScreenState& d = s.screen;
  d.drawFont = session.SectionStart("0a028");
  SKV_FUZZ_CHECK(d.drawFont != 0);
  d.drawText = text;
  d.drawColour = toWindow ? 8 : -2;
  d.drawMode = mode;
  d.drawSpacing = spacing;
  d.drawSpaceWidth = spaceWidth;
  d.drawX = x;
  d.drawY = y;
  s.statusCode = 0;
  skv::DrawText(s.screen);
  SKV_FUZZ_CHECK(d.drawX == x && d.drawY == y);  // DrawText leaves its arguments

  // The glyphs it drew, as the cache decoded them, lie within their records.
  const int recordSize = (scale > 2 || !toWindow)
                             ? static_cast<int>(skv::format::kLargeGlyphRecordSize)
                             : static_cast<int>(skv::format::kSmallGlyphRecordSize);
  for (char c : text) {
    const skv::Glyph& g =
        d.glyphCache.Get(s.data.file, d.drawFont, recordSize, static_cast<uint8_t>(c));
    if (!g.readable) continue;
    const int bytesPerRow = (g.width + 7) / 8;
    SKV_FUZZ_CHECK(g.ink.size() <= static_cast<size_t>(8 * recordSize));
    for (const skv::Glyph::Ink& ink : g.ink) {
      SKV_FUZZ_CHECK(ink.row >= 0 && ink.row < g.rows);
      SKV_FUZZ_CHECK(ink.column >= 0 && ink.column < 8 * bytesPerRow);
    }
  }
  return 0;
}
