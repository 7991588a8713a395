/*
 * Encodes an image through libpng as 8-bit RGB or RGBA, converting one row at a time into a reused
 * buffer. Both public functions share one routine and differ only in whether each pixel's top byte
 * is kept as alpha or dropped.
 */
#include "platform/png_writer.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace skv {

namespace {

bool Write(const std::filesystem::path& file, const Image& image, bool alpha) {
  // Checked before opening, because "wb" would already have emptied an existing file.
  if (image.width_px <= 0 || image.height_px <= 0 ||
      image.pixels.size() < static_cast<size_t>(image.width_px) * image.height_px)
    return false;
  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info;
  const size_t channels = alpha ? 4 : 3;
  std::vector<png_byte> row(static_cast<size_t>(image.width_px) * channels);
  // A libpng error in the calls below jumps back here with a nonzero value, landing in the else
  // branch; the row buffer is built beforehand so the jump skips no destructor.
  if (ok && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, out);
    png_set_IHDR(png, info, image.width_px, image.height_px, 8,
                 alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height_px; ++y) {
      const uint32_t* src = image.pixels.data() + static_cast<size_t>(y) * image.width_px;
      for (int x = 0; x < image.width_px; ++x) {
        png_byte* pixel = row.data() + channels * x;
        // The casts keep the low 8 bits: 0xFF102030 gives 0x10, 0x20, 0x30.
        pixel[0] = static_cast<png_byte>(src[x] >> 16);
        pixel[1] = static_cast<png_byte>(src[x] >> 8);
        pixel[2] = static_cast<png_byte>(src[x]);
        if (alpha) pixel[3] = static_cast<png_byte>(src[x] >> 24);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  } else {
    ok = false;
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  // Closing flushes buffered bytes, so a full disk may only show up here.
  if (std::fclose(out) != 0) ok = false;
  if (!ok) std::remove(file.c_str());
  return ok;
}

}  // namespace

bool WritePng(const std::filesystem::path& file, const Image& image) {
  return Write(file, image, false);
}

bool WritePngWithAlpha(const std::filesystem::path& file, const Image& image) {
  return Write(file, image, true);
}

}  // namespace skv
