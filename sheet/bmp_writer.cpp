#include "sheet/bmp_writer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

constexpr uint64_t kOnes = 0x3131313131313131ull;  // "11111111"
constexpr uint64_t kLow7 = 0x7f7f7f7f7f7f7f7full;

uint64_t Word(const char* bytes) {
  uint64_t eight = 0;
  std::memcpy(&eight, bytes, 8);
  return eight;
}

// The high bit of each byte of `eight` that differs from "1".
uint64_t WhiteBits(uint64_t eight) {
  const uint64_t differs = eight ^ kOnes;
  return (((differs & kLow7) + kLow7) | differs) & ~kLow7;
}

// The picture byte of eight canvas bytes: bit 7 for the first, a "1" giving
// 0 (black). The eight bytes are taken as one word: the multiplication
// gathers the eight high bits of WhiteBits into the top byte, first canvas
// byte first.
uint8_t PackEight(const char* bytes) {
  if constexpr (std::endian::native == std::endian::little) {
    return static_cast<uint8_t>(((WhiteBits(Word(bytes)) >> 7) * 0x8040201008040201ull) >> 56);
  } else {
    uint8_t packed = 0;
    for (size_t bit = 0; bit < 8; ++bit) {
      if (bytes[bit] != '1') packed |= static_cast<uint8_t>(0x80u >> bit);
    }
    return packed;
  }
}

#if defined(__SSE2__)
// The picture byte of the eight canvas bytes whose "1"s are the low bits of
// mask (first canvas byte in bit 0): the bits turned round and inverted.
constexpr std::array<uint8_t, 256> MakeWhiteOfBlack() {
  std::array<uint8_t, 256> table{};
  for (unsigned mask = 0; mask < 256; ++mask) {
    unsigned packed = 0;
    for (unsigned bit = 0; bit < 8; ++bit) {
      if ((mask & (1u << bit)) == 0) packed |= 0x80u >> bit;
    }
    table[mask] = static_cast<uint8_t>(packed);
  }
  return table;
}
constexpr std::array<uint8_t, 256> kWhiteOfBlack = MakeWhiteOfBlack();

// Sixty-four canvas bytes into eight picture bytes, sixteen compared at a
// time; a stretch without a "1" (most of a schema) leaves the white there.
void PackSixtyFour(const char* bytes, uint8_t* out) {
  const __m128i ones = _mm_set1_epi8('1');
  uint32_t masks[4];
  uint32_t any = 0;
  for (int i = 0; i < 4; ++i) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
    masks[i] = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, ones)));
    any |= masks[i];
  }
  if (any == 0) return;
  for (int i = 0; i < 4; ++i) {
    out[2 * i] = kWhiteOfBlack[masks[i] & 0xFF];
    out[2 * i + 1] = kWhiteOfBlack[masks[i] >> 8];
  }
}
#else
// Whether the 64 canvas bytes at `bytes` are all white: most of a schema's
// rows are, and they cost one test instead of eight.
bool SixtyFourWhite(const char* bytes) {
  uint64_t black = 0;
  for (size_t word = 0; word < 8; ++word) black |= ~WhiteBits(Word(bytes + 8 * word)) & ~kLow7;
  return black == 0;
}

void PackSixtyFour(const char* bytes, uint8_t* out) {
  if (SixtyFourWhite(bytes)) return;
  for (size_t k = 0; k < 8; ++k) out[k] = PackEight(bytes + 8 * k);
}
#endif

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
  const size_t rowBytes = static_cast<size_t>(std::max(width, 0) / 8);
  const size_t white = std::min<size_t>(kBmpWhiteColumns / 8, rowBytes);
  std::memset(out, kWhiteByte, rowBytes);
  out += white;
  const size_t groups = rowBytes - white;
  // The groups the canvas row holds whole; a shorter row is white beyond.
  const size_t whole = std::min(groups, canvasRow.size() / 8);
  const char* bytes = canvasRow.data();
  size_t g = 0;
  for (; g + 8 <= whole; g += 8) PackSixtyFour(bytes + 8 * g, out + g);
  for (; g < whole; ++g) out[g] = PackEight(bytes + 8 * g);
  if (g < groups) {  // the part group at the end of a short row
    for (size_t bit = 0; 8 * g + bit < canvasRow.size(); ++bit) {
      if (bytes[8 * g + bit] == '1') out[g] &= static_cast<uint8_t>(~(0x80u >> bit));
    }
  }
}

bool WriteBmp(ScreenState& sc, files::FileReplacement& file, int progressRows,
              const PrintProgress& progress) {
  const int width = std::max(sc.rasterWidth, 0);
  const int rows = std::max(sc.rasterHeight, 0);
  const std::array<uint8_t, kBmpHeaderSize> header = BmpHeader(width, rows);
  if (!file.Append({reinterpret_cast<const char*>(header.data()), header.size()})) return false;
  const std::string_view canvas(sc.raster.Data() != nullptr ? sc.raster.Data() : "",
                                sc.raster.Size());
  // The rows go to the file a band (a progress step) at a time, in few
  // large writes, bottom row first. They are packed here on the print's
  // own thread: sixteen canvas bytes a compare, the whole canvas takes a
  // few milliseconds, less than handing bands to helper threads cost.
  const int bandRows = progressRows > 0 ? progressRows : kRowsAPiece;
  const size_t rowBytes = static_cast<size_t>(width / 8);
  std::vector<uint8_t> band(rowBytes * static_cast<size_t>(bandRows));
  for (int first = 0; first < rows; first += bandRows) {
    const int count = std::min(bandRows, rows - first);
    for (int i = 0; i < count; ++i) {
      const size_t at = static_cast<size_t>(width) * static_cast<size_t>(rows - first - i);
      const std::string_view row =
          at < canvas.size() ? canvas.substr(at, static_cast<size_t>(width)) : std::string_view();
      PackCanvasRow(row, width, band.data() + rowBytes * static_cast<size_t>(i));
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
