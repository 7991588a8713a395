// Stamp pictures: one-bit images to picture lines and back.
#include <png.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

#include "data/data_format.h"
#include "tools/compiler/section_encoders.h"

namespace skv::compiler {
namespace {

// A grey of 127 becomes ink, 128 becomes paper.
constexpr int kInkThreshold = 128;  // grey values below it are ink

std::string TooLarge(uint64_t width, uint64_t height) {
  return "image of " + std::to_string(width) + " x " + std::to_string(height) +
         " pixels, more than a picture may have";
}

// A row of width pixels packed eight a byte, leftmost in the high bit, as
// ink (1) and paper (0): a bit equal to inkBit is ink.
// The eight ink bytes of each packed byte, as one word in memory order.
using EightPixels = std::array<uint8_t, 8>;
constexpr std::array<EightPixels, 256> MakeEightPixels() {
  std::array<EightPixels, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    for (unsigned bit = 0; bit < 8; ++bit) table[byte][bit] = (byte >> (7 - bit)) & 1;
  }
  return table;
}
constexpr std::array<EightPixels, 256> kEightPixels = MakeEightPixels();

void UnpackBits(const uint8_t* row, int width, unsigned inkBit, uint8_t* ink) {
  const unsigned flip = inkBit != 0 ? 0u : 0xFFu;
  int x = 0;
  for (; x + 8 <= width; x += 8) std::memcpy(ink + x, kEightPixels[row[x / 8] ^ flip].data(), 8);
  for (; x < width; ++x) ink[x] = static_cast<uint8_t>(((row[x / 8] ^ flip) >> (7 - x % 8)) & 1);
}

// The bytes libpng reads from, and how far it has read.
struct PngInput {
  const std::string* bytes;
  size_t at;
};

void ReadPngBytes(png_structp png, png_bytep out, size_t count) {
  auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
  if (count > input->bytes->size() - input->at) png_error(png, "the file ends too early");
  std::memcpy(out, input->bytes->data() + input->at, count);
  input->at += count;
}

// The header; true for a one-bit greyscale picture without transparency
// and interlacing. What libpng may jump out of has no local state of its
// own, here and in ReadOneBitRows.
bool ReadOneBitHeader(png_structp png, png_infop info, png_uint_32& width, png_uint_32& height) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_read_info(png, info);
  int depth = 0, colour = 0, interlace = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
  return depth == 1 && colour == PNG_COLOR_TYPE_GRAY && interlace == PNG_INTERLACE_NONE &&
         png_get_valid(png, info, PNG_INFO_tRNS) == 0 && width > 0 && height > 0 &&
         static_cast<uint64_t>(width) * height <= kMaxPicturePixels;
}

bool ReadOneBitRows(png_structp png, png_infop info, png_byte* row, Bitmap& bitmap) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  for (int y = 0; y < bitmap.height; ++y) {
    png_read_row(png, row, nullptr);
    UnpackBits(row, bitmap.width, 0,
               bitmap.ink.data() + static_cast<size_t>(y) * static_cast<size_t>(bitmap.width));
  }
  png_read_end(png, info);
  return true;
}

// The pictures of a source tree are mostly one-bit greyscale PNGs: those are
// read as they are stored, eight pixels a byte, instead of through libpng's
// conversion of every pixel to an 8-bit grey value (a black pixel is 0, so
// ink). False for any other PNG, and for one libpng finds broken, which the
// general reader then reports.
bool LoadOneBitPng(const Source& source, Bitmap& bitmap) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  PngInput input{&source.content, 0};
  png_uint_32 width = 0, height = 0;
  bool read = false;
  if (png != nullptr && info != nullptr) {
    png_set_read_fn(png, &input, ReadPngBytes);
    if (ReadOneBitHeader(png, info, width, height)) {
      std::vector<png_byte> row(png_get_rowbytes(png, info));
      bitmap.width = static_cast<int>(width);
      bitmap.height = static_cast<int>(height);
      bitmap.ink.assign(static_cast<size_t>(width) * height, 0);
      read = ReadOneBitRows(png, info, row.data(), bitmap);
    }
  }
  png_destroy_read_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr,
                          nullptr);
  return read;
}

Result LoadPng(const Source& source, Bitmap& bitmap) {
  if (LoadOneBitPng(source, bitmap)) return {};
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, source.content.data(), source.content.size())) {
    return Failure(source.displayName, std::string("not a readable PNG: ") + image.message);
  }
  if (static_cast<uint64_t>(image.width) * image.height > kMaxPicturePixels) {
    png_image_free(&image);
    return Failure(source.displayName, TooLarge(image.width, image.height));
  }
  image.format = PNG_FORMAT_GRAY;
  const png_color background = {255, 255, 255};  // transparent parts are paper
  std::vector<uint8_t> grey(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, &background, grey.data(), 0, nullptr)) {
    const std::string message = image.message;
    png_image_free(&image);
    return Failure(source.displayName, "not a readable PNG: " + message);
  }
  bitmap.width = static_cast<int>(image.width);
  bitmap.height = static_cast<int>(image.height);
  bitmap.ink.resize(grey.size());
  for (size_t i = 0; i < grey.size(); ++i) bitmap.ink[i] = grey[i] < kInkThreshold ? 1 : 0;
  return {};
}

// PBM: "P1" (ASCII digits) or "P4" (packed bits), "#" comments in the header.
class PbmReader {
 public:
  // The text must hold at least the two magic characters, which LoadBitmap has checked: at_ starts
  // behind them, and Rest() would throw on a shorter text.
  explicit PbmReader(std::string_view text) : text_(text) {}
  bool Number(int& value) {
    SkipSpace();
    if (at_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[at_]))) return false;
    long long n = 0;
    while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
      n = n * 10 + (text_[at_++] - '0');
      // Checked after each digit, so n stays below about ten million and a long row of digits
      // cannot overflow it.
      if (n > 1'000'000) return false;
    }
    value = static_cast<int>(n);
    return true;
  }
  // Takes one digit per call, so plain data may be written as "0110" or as "0 1 1 0".
  bool Bit(uint8_t& bit) {
    SkipSpace();
    if (at_ >= text_.size() || (text_[at_] != '0' && text_[at_] != '1')) return false;
    bit = text_[at_++] == '1' ? 1 : 0;
    return true;
  }
  // P4 data start after exactly one whitespace character behind the height.
  bool SkipOneSpace() {
    // SkipSpace would be wrong here: the first packed byte may happen to equal a blank or "#" and
    // would be swallowed as if it were header text.
    if (at_ >= text_.size() || !std::isspace(static_cast<unsigned char>(text_[at_]))) return false;
    ++at_;
    return true;
  }
  std::string_view Rest() const { return text_.substr(at_); }

 private:
  void SkipSpace() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      // The comment ends in front of its newline, which the next round skips as ordinary space.
      if (c == '#') {
        while (at_ < text_.size() && text_[at_] != '\n') ++at_;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++at_;
      } else {
        break;
      }
    }
  }
  std::string_view text_;
  size_t at_ = 2;  // behind the magic number
};

Result LoadPbm(const Source& source, Bitmap& bitmap) {
  const bool packed = source.content[1] == '4';
  PbmReader reader(source.content);
  int width = 0;
  int height = 0;
  if (!reader.Number(width) || !reader.Number(height) || width <= 0 || height <= 0) {
    return Failure(source.displayName, "PBM header without a valid width and height");
  }
  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (pixels > kMaxPicturePixels) {
    return Failure(source.displayName, TooLarge(width, height));
  }
  // The data must be there before the image is made: a packed row takes its
  // bytes, a plain pixel at least one character.
  const size_t rowBytes = (static_cast<size_t>(width) + 7) / 8;
  const bool complete = packed ? reader.SkipOneSpace() && reader.Rest().size() >= rowBytes * height
                               : reader.Rest().size() >= pixels;
  if (!complete) return Failure(source.displayName, "PBM data shorter than the image");
  bitmap.width = width;
  bitmap.height = height;
  bitmap.ink.assign(pixels, 0);
  if (packed) {
    const std::string_view data = reader.Rest();
    for (int y = 0; y < height; ++y) {
      UnpackBits(reinterpret_cast<const uint8_t*>(data.data()) + y * rowBytes, width, 1,
                 bitmap.ink.data() + static_cast<size_t>(y) * width);
    }
    return {};
  }
  for (size_t i = 0; i < bitmap.ink.size(); ++i) {
    if (!reader.Bit(bitmap.ink[i]))
      return Failure(source.displayName, "PBM data shorter than the image");
  }
  return {};
}

// Appends one coordinate, preceded by as many escapes as it needs: each
// escape moves the line's offset on by 255, and 255 itself is never a plain
// coordinate byte.
void AppendCoordinate(int x, int& offset, std::string& line) {
  // With offset 0, x = 300 gives an escape and then 45, and x = 255 an escape and then 0. The
  // offset carries over to the next call, so 310 after 300 is the single byte 55. Coordinates must
  // therefore arrive in ascending order within a line.
  while (x - offset >= format::kPictureEscape) {
    line += static_cast<char>(format::kPictureEscape);
    offset += format::kPictureEscape;
  }
  line += static_cast<char>(x - offset);
}

}  // namespace

// The content alone decides the format, not the file's name. The size tests come first so that
// short files are never read past their end.
Result LoadBitmap(const Source& source, Bitmap& bitmap) {
  const std::string& c = source.content;
  if (c.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(c.data()), 0, 8) == 0) {
    return LoadPng(source, bitmap);
  }
  if (c.size() >= 2 && c[0] == 'P' && (c[1] == '1' || c[1] == '4')) return LoadPbm(source, bitmap);
  return Failure(source.displayName, "neither a PNG nor a PBM (P1/P4) image");
}

// Each row becomes a length byte followed by the first and last column of every run of ink. Ink in
// columns 3 to 5 and in 9 gives 4, 3, 5, 9, 9; a blank row is a single 0. On failure out keeps the
// rows written so far.
Result EncodePicture(const Bitmap& bitmap, const std::string& displayName, std::string& out) {
  out.assign(format::kPictureLead, '\0');  // the unused first byte
  for (int y = 0; y < bitmap.height; ++y) {
    std::string line;
    int offset = 0;
    // Rows are mostly paper: the next ink pixel is looked for a row at a time.
    const uint8_t* row = bitmap.ink.data() + static_cast<size_t>(y) * bitmap.width;
    const uint8_t* const rowEnd = row + bitmap.width;
    const uint8_t* at = row;
    while (at < rowEnd) {
      // Ink must be stored as exactly 1, as both loaders do; any other nonzero value would be
      // passed over as paper.
      at = static_cast<const uint8_t*>(std::memchr(at, 1, static_cast<size_t>(rowEnd - at)));
      if (at == nullptr) break;
      const int start = static_cast<int>(at - row);
      while (at < rowEnd && *at == 1) ++at;
      AppendCoordinate(start, offset, line);
      AppendCoordinate(static_cast<int>(at - row) - 1, offset, line);
    }
    // The length has to fit its one byte. Without escapes that allows 127 runs in a row, and each
    // escape takes a byte from them.
    if (line.size() > 255) {
      return Failure(displayName, "row " + std::to_string(y) + " needs " +
                                      std::to_string(line.size()) +
                                      " bytes, at most 255 fit a picture line");
    }
    out += static_cast<char>(line.size());
    out += line;
  }
  return {};
}

// The section stores no width, so it is taken from the rightmost ink: a bitmap 20 wide whose ink
// ends in column 9 comes back 10 wide, and one without ink 1 wide. Blank rows are kept, so the
// height survives.
Result DecodePicture(std::string_view section, Bitmap& bitmap) {
  struct Run {
    int start;
    int end;
  };
  // Runs are collected first because the width is known only after the last line.
  std::vector<std::vector<Run>> rows;
  int width = 1;
  size_t at = format::kPictureLead;  // behind the unused byte
  while (at < section.size()) {
    const size_t count = static_cast<uint8_t>(section[at++]);
    // Compared with the bytes left; at is never beyond the size here, so the subtraction cannot
    // wrap.
    if (count > section.size() - at) {
      return Failure("picture",
                     "line " + std::to_string(rows.size()) + " runs past the end of the section");
    }
    std::vector<Run> runs;
    int offset = 0;
    // The start column of an open run, or -1 when the next coordinate begins a new one.
    int pending = -1;
    for (size_t i = 0; i < count; ++i) {
      const auto byte = static_cast<uint8_t>(section[at + i]);
      if (byte == format::kPictureEscape) {
        offset += format::kPictureEscape;
        continue;
      }
      const int x = offset + byte;
      if (pending < 0) {
        pending = x;
      } else {
        // Equal ends are valid: they are a run of one pixel.
        if (x < pending) {
          return Failure("picture", "line " + std::to_string(rows.size()) +
                                        " has a run that ends before it starts");
        }
        runs.push_back({pending, x});
        width = std::max(width, x + 1);
        pending = -1;
      }
    }
    if (pending >= 0)
      return Failure("picture",
                     "line " + std::to_string(rows.size()) + " has a run without an end");
    at += count;
    rows.push_back(std::move(runs));
  }
  // Checked before the bitmap is allocated, so a small section cannot ask for a huge image.
  if (rows.empty() || static_cast<size_t>(width) * rows.size() > kMaxPicturePixels) {
    return Failure("picture", "no lines, or too large to render");
  }
  bitmap.width = width;
  bitmap.height = static_cast<int>(rows.size());
  bitmap.ink.assign(static_cast<size_t>(bitmap.width) * bitmap.height, 0);
  for (size_t y = 0; y < rows.size(); ++y) {
    for (const Run& run : rows[y]) {
      // Both ends are inclusive. Width was raised to cover every run's end, so the writes stay
      // inside their row.
      for (int x = run.start; x <= run.end; ++x) bitmap.ink[y * bitmap.width + x] = 1;
    }
  }
  return {};
}

}  // namespace skv::compiler
