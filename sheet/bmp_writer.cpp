#include "sheet/bmp_writer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/fs/file_system.h"
#include "screen/screen_state.h"

namespace skv {
namespace {

constexpr uint8_t kWhiteByte = 255;
// Rows packed before they are written when no progress is reported.
constexpr int kRowsAPiece = 64;

void Put16(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}
void Put32(uint8_t* at, uint32_t value) {
  Put16(at, value);
  Put16(at + 2, value >> 16);
}

}  // namespace

std::array<uint8_t, kBmpHeaderSize> BmpHeader(int width, int height) {
  std::array<uint8_t, kBmpHeaderSize> header{};
  const auto rowBytes = static_cast<uint32_t>(std::max(width, 0) / 8);
  const auto rows = static_cast<uint32_t>(std::max(height, 0));
  const uint32_t imageSize = rows * rowBytes;
  uint8_t* h = header.data();
  h[0] = 'B';
  h[1] = 'M';
  Put32(h + 2, kBmpHeaderSize + imageSize);
  Put32(h + 6, 0);
  Put32(h + 10, kBmpHeaderSize);
  Put32(h + 14, 40);
  Put32(h + 18, static_cast<uint32_t>(std::max(width, 0)));
  Put32(h + 22, rows);
  Put16(h + 26, 1);
  Put16(h + 28, 1);
  Put32(h + 30, 0);
  Put32(h + 34, imageSize);
  Put32(h + 38, kBmpPixelsPerMetre);
  Put32(h + 42, kBmpPixelsPerMetre);
  Put32(h + 46, 2);
  Put32(h + 50, 0);
  // Palette entry 0 black, entry 1 white (blue, green, red, 0).
  Put32(h + 54, 0);
  h[58] = 255;
  h[59] = 255;
  h[60] = 255;
  h[61] = 0;
  return header;
}

void PackCanvasRow(const RasterCanvas& canvas, int64_t y, int width, uint8_t* out) {
  const size_t rowBytes = static_cast<size_t>(std::max(width, 0) / 8);
  const size_t white = std::min<size_t>(kBmpWhiteColumns / 8, rowBytes);
  std::memset(out, kWhiteByte, rowBytes);
  const uint8_t* bits = canvas.Bits();
  if (bits == nullptr || y < 0 || rowBytes == white) return;
  out += white;
  const size_t shown = rowBytes - white;  // picture bytes of canvas pixels
  const int64_t first = y * width;        // the row's first pixel
  const auto size = static_cast<int64_t>(canvas.Size());
  if (first >= size) return;
  // The canvas bytes the row holds whole: black is bit 1 there and bit 0 in
  // the picture. A row that starts inside a byte, or one the canvas ends
  // in, is taken pixel by pixel.
  const size_t whole =
      first % 8 == 0 ? std::min(shown, static_cast<size_t>((size - first) / 8)) : 0;
  const uint8_t* from = bits + first / 8;
  size_t g = 0;
  // Eight bytes at a time: the compiler keeps a byte loop a byte at a time.
  for (; g + 8 <= whole; g += 8) {
    uint64_t eight = 0;
    std::memcpy(&eight, from + g, 8);
    eight = ~eight;
    std::memcpy(out + g, &eight, 8);
  }
  for (; g < whole; ++g) out[g] = static_cast<uint8_t>(~from[g]);
  for (g = whole; g < shown; ++g) {
    for (int bit = 0; bit < 8; ++bit) {
      if (canvas.At(first + static_cast<int64_t>(8 * g) + bit) == '1')
        out[g] &= static_cast<uint8_t>(~(0x80u >> bit));
    }
  }
}

bool WriteBmp(ScreenState& sc, files::FileReplacement& file, int progressRows,
              const PrintProgress& progress) {
  const int width = std::max(sc.rasterWidth, 0);
  const int rows = std::max(sc.rasterHeight, 0);
  const std::array<uint8_t, kBmpHeaderSize> header = BmpHeader(width, rows);
  if (!file.Append({reinterpret_cast<const char*>(header.data()), header.size()})) return false;
  // The rows go to the file a band (a progress step) at a time, in few
  // large writes, bottom row first; the canvas holds them as bits already,
  // a picture row is its canvas row inverted behind the white columns.
  const int bandRows = progressRows > 0 ? progressRows : kRowsAPiece;
  const size_t rowBytes = static_cast<size_t>(width / 8);
  std::vector<uint8_t> band(rowBytes * static_cast<size_t>(bandRows));
  for (int first = 0; first < rows; first += bandRows) {
    const int count = std::min(bandRows, rows - first);
    for (int i = 0; i < count; ++i) {
      PackCanvasRow(sc.raster, rows - first - i, width,
                    band.data() + rowBytes * static_cast<size_t>(i));
    }
    if (!file.Append(
            {reinterpret_cast<const char*>(band.data()), rowBytes * static_cast<size_t>(count)}))
      return false;
    if (progressRows > 0 && count == progressRows) {
      progress();
      if (sc.quit) return false;
    }
  }
  return true;
}

}  // namespace skv
