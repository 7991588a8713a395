#include "tools/sample/bilevel_png.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace skv::sample {
namespace {

// The rows packed eight pixels a byte, leftmost in the high bit; a set bit
// is white in a one-bit greyscale image.
std::vector<png_byte> PackedRows(const InkCanvas& canvas, size_t rowBytes) {
  std::vector<png_byte> packed(rowBytes * static_cast<size_t>(canvas.Height()), 0xFF);
  for (int y = 0; y < canvas.Height(); ++y)
    canvas.PackRow(y, 0, packed.data() + rowBytes * static_cast<size_t>(y));
  return packed;
}

// Everything libpng may jump out of, with no local state that the jump
// could leave behind.
bool Encode(png_structp png, png_infop info, FILE* out, const InkCanvas& canvas,
            const std::vector<png_byte>& packed, size_t rowBytes) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.Width()),
               static_cast<png_uint_32>(canvas.Height()), 1, PNG_COLOR_TYPE_GRAY,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Line drawings compress well without the filters' search, and nearly
  // as well at the fastest level: the tree is read once, by the compiler.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_write_info(png, info);
  for (int y = 0; y < canvas.Height(); ++y)
    png_write_row(png, packed.data() + rowBytes * static_cast<size_t>(y));
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool WriteBilevelPng(const std::filesystem::path& file, const InkCanvas& canvas) {
  if (canvas.Width() <= 0 || canvas.Height() <= 0) return false;
  const size_t rowBytes = (static_cast<size_t>(canvas.Width()) + 7) / 8;
  const std::vector<png_byte> packed = PackedRows(canvas, rowBytes);
  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info && Encode(png, info, out, canvas, packed, rowBytes);
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  if (std::fclose(out) != 0) ok = false;
  if (!ok) std::remove(file.c_str());
  return ok;
}

}  // namespace skv::sample
