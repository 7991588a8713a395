#include "sheet/bmp_writer.h"

#include <algorithm>
#include <bit>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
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

// Whether the 64 canvas bytes at `bytes` are all white: most of a schema's
// rows are, and they cost one test instead of eight.
bool SixtyFourWhite(const char* bytes) {
  uint64_t black = 0;
  for (size_t word = 0; word < 8; ++word) black |= ~WhiteBits(Word(bytes + 8 * word)) & ~kLow7;
  return black == 0;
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
  for (; g + 8 <= whole; g += 8) {
    if (SixtyFourWhite(bytes + 8 * g)) continue;
    for (size_t k = g; k < g + 8; ++k) out[k] = PackEight(bytes + 8 * k);
  }
  for (; g < whole; ++g) out[g] = PackEight(bytes + 8 * g);
  if (g < groups) {  // the part group at the end of a short row
    for (size_t bit = 0; 8 * g + bit < canvasRow.size(); ++bit) {
      if (bytes[8 * g + bit] == '1') out[g] &= static_cast<uint8_t>(~(0x80u >> bit));
    }
  }
}

namespace {

// Packs the picture rows of a canvas, a band of rows at a time, bottom row
// first: reading the 31 MB canvas back is most of a page's work and is
// bounded by memory, so a few helper threads share it while the caller
// writes the bands already packed. Bands are taken in order and packed into
// a ring of a few bands ahead of the one being written. The helpers are
// stopped and joined when the object goes, on every path; when none can be
// started the caller's thread packs each band as it asks for it.
class BandPacker {
 public:
  BandPacker(std::string_view canvas, int width, int rows, int bandRows)
      : canvas_(canvas),
        width_(std::max(width, 0)),
        rowBytes_(static_cast<size_t>(width_ / 8)),
        rows_(rows),
        bandRows_(std::max(bandRows, 1)),
        bands_((rows_ + bandRows_ - 1) / bandRows_),
        packed_(static_cast<size_t>(bands_), 0) {
    const unsigned cores = std::thread::hardware_concurrency();
    const int helpers = cores > 1 ? static_cast<int>(std::min<unsigned>(cores, kHelpers)) : 0;
    slots_ = std::max(1, std::min(bands_, kBandsAhead * std::max(helpers, 1)));
    ring_.resize(rowBytes_ * static_cast<size_t>(bandRows_) * static_cast<size_t>(slots_));
    helpers_.reserve(static_cast<size_t>(helpers));
    for (int i = 0; i < helpers && bands_ > 1; ++i) {
      try {
        helpers_.emplace_back([this] { Help(); });
      } catch (...) {  // no thread to be had: fewer helpers, or none
        break;
      }
    }
  }
  ~BandPacker() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    for (std::thread& helper : helpers_) helper.join();
  }
  BandPacker(const BandPacker&) = delete;
  BandPacker& operator=(const BandPacker&) = delete;

  int Bands() const { return bands_; }
  int BandRows(int band) const { return std::min(bandRows_, rows_ - band * bandRows_); }

  // The packed rows of band (0 is the bottom band), once they are ready.
  std::string_view Band(int band) {
    if (helpers_.empty()) {
      Pack(band);
    } else {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [&] { return packed_[static_cast<size_t>(band)] != 0; });
    }
    return {reinterpret_cast<const char*>(Slot(band)),
            rowBytes_ * static_cast<size_t>(BandRows(band))};
  }
  // The band is written: its slot in the ring can take the next one.
  void Written(int band) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      written_ = band + 1;
    }
    changed_.notify_all();
  }

 private:
  static constexpr unsigned kHelpers = 4;
  static constexpr int kBandsAhead = 4;  // ring slots per helper

  uint8_t* Slot(int band) {
    return ring_.data() +
           rowBytes_ * static_cast<size_t>(bandRows_) * static_cast<size_t>(band % slots_);
  }

  void Pack(int band) {
    uint8_t* out = Slot(band);
    const int top = rows_ - band * bandRows_;  // canvas row of the band's first picture row
    for (int i = 0; i < BandRows(band); ++i) {
      const size_t at = static_cast<size_t>(width_) * static_cast<size_t>(top - i);
      const std::string_view row = at < canvas_.size()
                                       ? canvas_.substr(at, static_cast<size_t>(width_))
                                       : std::string_view();
      PackCanvasRow(row, width_, out + rowBytes_ * static_cast<size_t>(i));
    }
  }

  void Help() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      if (stop_ || next_ >= bands_) return;
      const int band = next_++;
      // Its slot is free once the band slots_ before it is written.
      changed_.wait(lock, [&] { return stop_ || written_ > band - slots_; });
      if (stop_) return;
      lock.unlock();
      Pack(band);
      lock.lock();
      packed_[static_cast<size_t>(band)] = 1;
      changed_.notify_all();
    }
  }

  const std::string_view canvas_;
  const int width_;
  const size_t rowBytes_;
  const int rows_;
  const int bandRows_;
  const int bands_;
  int slots_ = 1;
  std::vector<uint8_t> ring_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<char> packed_;  // per band, under mutex_
  int next_ = 0;              // the next band a helper takes
  int written_ = 0;           // bands written by the caller
  bool stop_ = false;
  std::vector<std::thread> helpers_;
};

}  // namespace

bool WriteBmp(ScreenState& sc, files::FileReplacement& file, int progressRows,
              const PrintProgress& progress) {
  const int width = sc.rasterWidth;
  const std::array<uint8_t, kBmpHeaderSize> header = BmpHeader(width, sc.rasterHeight);
  if (!file.Append({reinterpret_cast<const char*>(header.data()), header.size()})) return false;
  const std::string_view canvas(sc.raster.Data() != nullptr ? sc.raster.Data() : "",
                                sc.raster.Size());
  // The rows go to the file a band (a progress step) at a time, in few
  // large writes, in their order; the bands are packed ahead on helpers.
  BandPacker packer(canvas, width, std::max(sc.rasterHeight, 0),
                    progressRows > 0 ? progressRows : kRowsAPiece);
  for (int band = 0; band < packer.Bands(); ++band) {
    if (!file.Append(packer.Band(band))) return false;
    packer.Written(band);
    if (progressRows > 0 && packer.BandRows(band) == progressRows) {
      progress();
      if (sc.quit) return false;
    }
  }
  return true;
}

}  // namespace skv
