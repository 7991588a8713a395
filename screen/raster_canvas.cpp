#include "screen/raster_canvas.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace skv {
namespace {

constexpr uint64_t kOnes = 0x3131313131313131ull;  // "11111111"
constexpr uint64_t kLow7 = 0x7f7f7f7f7f7f7f7full;

// The canvas byte of eight pixels given as text: bit 7 for the first, set
// for a "1". Little-endian machines take the eight as one word: the high
// bit of every byte that is "1" is gathered into the top byte by the
// multiplication, the first pixel's highest.
uint8_t BlackByte(const char* pixels) {
  if constexpr (std::endian::native == std::endian::little) {
    uint64_t eight = 0;
    std::memcpy(&eight, pixels, 8);
    const uint64_t differs = eight ^ kOnes;
    const uint64_t white = (((differs & kLow7) + kLow7) | differs) & ~kLow7;
    const uint64_t black = ~white & ~kLow7;
    return static_cast<uint8_t>(((black >> 7) * 0x8040201008040201ull) >> 56);
  } else {
    uint8_t byte = 0;
    for (int bit = 0; bit < 8; ++bit) {
      if (pixels[bit] == '1') byte |= static_cast<uint8_t>(0x80u >> bit);
    }
    return byte;
  }
}

#if defined(__SSE2__)
// Bit order turned round: movemask gives the first of eight bytes in bit 0,
// the canvas wants it in bit 7.
constexpr std::array<uint8_t, 256> MakeTurned() {
  std::array<uint8_t, 256> table{};
  for (unsigned mask = 0; mask < 256; ++mask) {
    unsigned turned = 0;
    for (unsigned bit = 0; bit < 8; ++bit) {
      if ((mask & (1u << bit)) != 0) turned |= 0x80u >> bit;
    }
    table[mask] = static_cast<uint8_t>(turned);
  }
  return table;
}
constexpr std::array<uint8_t, 256> kTurned = MakeTurned();
#endif

// count / 8 canvas bytes of the pixels given as text, sixteen compared at a
// time where the machine can.
void StoreBytes(const char* pixels, size_t bytes, uint8_t* out) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i ones = _mm_set1_epi8('1');
  for (; i + 2 <= bytes; i += 2) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 8 * i));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, ones)));
    out[i] = kTurned[mask & 0xFF];
    out[i + 1] = kTurned[mask >> 8];
  }
#endif
  for (; i < bytes; ++i) out[i] = BlackByte(pixels + 8 * i);
}

// The part [first, first + count) of a run of length pixels at pos that lies
// inside a canvas of size pixels, worked out on offsets, so that positions at
// the ends of the 64-bit range cannot overflow. skip is how many of the
// run's pixels lie left of the canvas.
bool Clip(int64_t pos, int64_t length, size_t size, int64_t& skip, int64_t& first, int64_t& count) {
  const auto end = static_cast<int64_t>(size);
  if (length <= 0 || pos >= end || pos <= -length) return false;
  skip = pos < 0 ? -pos : 0;
  first = pos + skip;
  count = std::min(length - skip, end - first);
  return count > 0;
}

}  // namespace

bool RasterCanvas::Create(const std::filesystem::path& name, size_t size_pixels) {
  Close();
  name_ = name;
  problem_ = {};
  const size_t bytes = size_pixels / 8 + 1;
  bits_.reset(new (std::nothrow) uint8_t[bytes]);
  if (bits_ == nullptr) {
    problem_ = {files::WriteFault::kOther, std::strerror(ENOMEM), name.string()};
    return false;
  }
  std::memset(bits_.get(), 0, bytes);
  size_ = size_pixels;
  return true;
}

bool RasterCanvas::Create(const std::filesystem::path& name, size_t size_pixels, int width,
                          const Rows& rows) {
  if (!Create(name, size_pixels)) return false;
  if (width <= 0 || !rows) return true;
  std::string row(static_cast<size_t>(width), '0'), previous;
  const auto rowPixels = static_cast<int64_t>(width);
  const auto total = static_cast<int64_t>(size_pixels);
  // Most rows of a page's fixed part are the row above again (between two
  // lines of the grid): those are copied as bits instead of made afresh.
  const bool byteRows = width % 8 == 0;
  const size_t rowBytes = static_cast<size_t>(width / 8);
  for (int64_t y = 0; y * rowPixels < total; ++y) {
    row.assign(static_cast<size_t>(width), '0');
    rows(y, row.data());
    const bool whole = (y + 1) * rowPixels <= total;
    if (byteRows && whole && y > 0 && row == previous) {
      uint8_t* at = bits_.get() + static_cast<size_t>(y) * rowBytes;
      std::memcpy(at, at - rowBytes, rowBytes);
    } else {
      Write(y * rowPixels, row);
    }
    previous.swap(row);
  }
  return true;
}

void RasterCanvas::Close() {
  bits_.reset();
  size_ = 0;
}

void RasterCanvas::Set(int64_t pos, bool black) {
  const auto mask = static_cast<uint8_t>(0x80u >> (pos & 7));
  uint8_t& byte = bits_[static_cast<size_t>(pos >> 3)];
  byte = black ? static_cast<uint8_t>(byte | mask) : static_cast<uint8_t>(byte & ~mask);
}

void RasterCanvas::Write(int64_t pos, std::string_view pixels) {
  int64_t skip = 0, first = 0, count = 0;
  if (!IsOpen() || !Clip(pos, static_cast<int64_t>(pixels.size()), size_, skip, first, count))
    return;
  const char* from = pixels.data() + skip;
  int64_t at = first;
  const int64_t end = first + count;
  for (; at < end && (at & 7) != 0; ++at) Set(at, *from++ == '1');
  if (end - at >= 8) {
    const int64_t bytes = (end - at) >> 3;
    StoreBytes(from, static_cast<size_t>(bytes), bits_.get() + (at >> 3));
    at += bytes << 3;
    from += bytes << 3;
  }
  for (; at < end; ++at) Set(at, *from++ == '1');
}

void RasterCanvas::Fill(int64_t pos, int64_t count, bool black) {
  int64_t skip = 0, first = 0, inside = 0;
  if (!IsOpen() || !Clip(pos, count, size_, skip, first, inside)) return;
  int64_t at = first;
  const int64_t end = first + inside;
  for (; at < end && (at & 7) != 0; ++at) Set(at, black);
  if (end - at >= 8) {
    const int64_t bytes = (end - at) >> 3;
    std::memset(bits_.get() + (at >> 3), black ? 0xFF : 0, static_cast<size_t>(bytes));
    at += bytes << 3;
  }
  for (; at < end; ++at) Set(at, black);
}

void RasterCanvas::Put(int64_t pos, char value) {
  if (!IsOpen() || pos < 0 || pos >= static_cast<int64_t>(size_)) return;
  Set(pos, value == '1');
}

char RasterCanvas::At(int64_t pos) const {
  if (!IsOpen() || pos < 0 || pos >= static_cast<int64_t>(size_)) return '0';
  return (bits_[static_cast<size_t>(pos >> 3)] & (0x80u >> (pos & 7))) != 0 ? '1' : '0';
}

std::string RasterCanvas::Pixels(int64_t pos, size_t count) const {
  std::string pixels(count, '0');
  for (size_t i = 0; i < count; ++i) pixels[i] = At(pos + static_cast<int64_t>(i));
  return pixels;
}

size_t RasterCanvas::BlackPixels() const {
  size_t black = 0;
  for (size_t i = 0; i < size_ / 8; ++i) black += static_cast<size_t>(std::popcount(bits_[i]));
  for (size_t pos = size_ / 8 * 8; pos < size_; ++pos)
    black += At(static_cast<int64_t>(pos)) == '1';
  return black;
}

}  // namespace skv
