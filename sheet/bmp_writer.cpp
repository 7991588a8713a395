#include "sheet/bmp_writer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "platform/fs/file_system.h"
#include "sheet/schema_print.h"
#include "shell/session_state.h"

namespace skv {
namespace {

constexpr uint8_t kWhiteByte = 255;

void Put16(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}
void Put32(uint8_t* at, uint32_t value) {
  Put16(at, value);
  Put16(at + 2, value >> 16);
}

// Eight canvas bytes that are all "0" give a white byte at once; most
// groups of a schema are.
constexpr uint64_t kEightWhite = 0x3030303030303030ull;  // "00000000"

// The picture byte of eight canvas bytes: bit 7 for the first, a "1" giving
// 0 (black). The eight bytes are taken as one word: a byte is white when it
// differs from "1", which the high bit of each byte of `white` tells, and
// the multiplication gathers those eight bits into the top byte, first
// canvas byte first.
uint8_t PackEight(uint64_t eight, const char* bytes) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kOnes = 0x3131313131313131ull;  // "11111111"
    constexpr uint64_t kLow7 = 0x7f7f7f7f7f7f7f7full;
    const uint64_t differs = eight ^ kOnes;
    const uint64_t white = (((differs & kLow7) + kLow7) | differs) & ~kLow7;
    return static_cast<uint8_t>(((white >> 7) * 0x8040201008040201ull) >> 56);
  } else {
    uint8_t packed = 0;
    for (size_t bit = 0; bit < 8; ++bit) {
      if (bytes[bit] != '1') packed |= static_cast<uint8_t>(0x80u >> bit);
    }
    return packed;
  }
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

void PackCanvasRow(std::string_view canvasRow, int width, uint8_t* out) {
  const int rowBytes = std::max(width, 0) / 8;
  const int white = std::min(kBmpWhiteColumns / 8, rowBytes);
  std::memset(out, kWhiteByte, static_cast<size_t>(white));
  for (int g = 0; g < rowBytes - white; ++g) {
    const size_t at = 8 * static_cast<size_t>(g);
    uint8_t packed = kWhiteByte;
    if (at + 8 <= canvasRow.size()) {
      uint64_t eight = 0;
      std::memcpy(&eight, canvasRow.data() + at, 8);
      if (eight != kEightWhite) packed = PackEight(eight, canvasRow.data() + at);
    } else {
      for (size_t bit = 0; bit < 8 && at + bit < canvasRow.size(); ++bit) {
        if (canvasRow[at + bit] == '1') packed &= static_cast<uint8_t>(~(0x80u >> bit));
      }
    }
    out[white + g] = packed;
  }
}

bool WriteBmp(SessionState& s, files::FileReplacement& file, int progressRows) {
  const ScreenState& sc = s.screen;
  const int width = sc.rasterWidth;
  const std::array<uint8_t, kBmpHeaderSize> header = BmpHeader(width, sc.rasterHeight);
  if (!file.Append({reinterpret_cast<const char*>(header.data()), header.size()})) return false;
  const size_t rowBytes = static_cast<size_t>(std::max(width, 0) / 8);
  std::vector<uint8_t> row(rowBytes);
  const std::string_view canvas(sc.raster.Data() != nullptr ? sc.raster.Data() : "",
                                sc.raster.Size());
  int written = 0;
  for (int y = sc.rasterHeight; y >= 1; --y) {
    const size_t at = static_cast<size_t>(width) * static_cast<size_t>(y);
    const std::string_view canvasRow =
        at < canvas.size() ? canvas.substr(at, static_cast<size_t>(width)) : std::string_view();
    PackCanvasRow(canvasRow, width, row.data());
    if (!file.Append({reinterpret_cast<const char*>(row.data()), row.size()})) return false;
    if (progressRows > 0 && ++written % progressRows == 0) {
      ReportProgress(s);
      if (s.quit) return false;
    }
  }
  return true;
}

}  // namespace skv
