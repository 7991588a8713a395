#include "platform/png_writer.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace skv {

bool WritePng(const std::filesystem::path& file, const Image& image) {
  if (image.width_px <= 0 || image.height_px <= 0 ||
      image.pixels.size() < static_cast<size_t>(image.width_px) * image.height_px)
    return false;
  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info;
  std::vector<png_byte> row(static_cast<size_t>(image.width_px) * 3);
  if (ok && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, out);
    png_set_IHDR(png, info, image.width_px, image.height_px, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height_px; ++y) {
      const uint32_t* src = image.pixels.data() + static_cast<size_t>(y) * image.width_px;
      for (int x = 0; x < image.width_px; ++x) {
        row[3 * x] = static_cast<png_byte>(src[x] >> 16);
        row[3 * x + 1] = static_cast<png_byte>(src[x] >> 8);
        row[3 * x + 2] = static_cast<png_byte>(src[x]);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  } else {
    ok = false;
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  if (std::fclose(out) != 0) ok = false;
  if (!ok) std::remove(file.c_str());
  return ok;
}

}  // namespace skv
