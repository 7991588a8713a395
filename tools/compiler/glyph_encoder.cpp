// Glyph sets: the program's bitmap fonts, rendered from an outline face.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

#include "data/cp850.h"
#include "data/data_format.h"
#include "tools/compiler/section_encoders.h"

namespace skv::compiler {
namespace {

// Code 0 is drawn in the notice line in front of the owner's name.
constexpr char32_t kNoticeSign = 0x00A9;  // ©
constexpr double kShrinkStep_px = 0.25;
constexpr double kSmallestSize_px = 4.0;

char32_t CodePoint(int code) {
  return code == 0 ? kNoticeSign : cp850::ToUnicode(static_cast<uint8_t>(code));
}

// One rendered glyph cut to its ink: width is the width of the ink, so a
// text's spacing comes from drawSpacing alone and the wider advance of the
// digit "1" lines up columns of figures as the renderer intends.
struct Glyph {
  int ascent = 0;  // rows from the top row down to the baseline row, inclusive
  int width = 0;
  int rows = 0;
  std::vector<uint8_t> ink;  // rows x width
  size_t RecordBytes() const {
    return format::kGlyphHeaderSize + static_cast<size_t>(rows) * ((static_cast<size_t>(width) + 7) / 8);
  }
};

class FreeTypeFace {
 public:
  ~FreeTypeFace() {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }
  bool Open(const std::filesystem::path& path) {
    return FT_Init_FreeType(&library_) == 0 && FT_New_Face(library_, path.c_str(), 0, &face_) == 0;
  }
  bool SetSize(double pixelSize) {
    const auto size26_6 = static_cast<FT_F26Dot6>(std::lround(pixelSize * 64.0));
    return FT_Set_Char_Size(face_, 0, size26_6, 72, 72) == 0;
  }
  bool HasGlyph(char32_t cp) const { return FT_Get_Char_Index(face_, cp) != 0; }
  // Renders one character in black and white and cuts away the empty margins.
  bool Render(char32_t cp, Glyph& glyph) {
    const FT_UInt index = FT_Get_Char_Index(face_, cp);
    if (FT_Load_Glyph(face_, index, FT_LOAD_TARGET_MONO) != 0) return false;
    if (FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_MONO) != 0) return false;
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    auto inkAt = [&bm](int x, int y) {
      return (bm.buffer[y * bm.pitch + x / 8] >> (7 - x % 8)) & 1;
    };
    int left = static_cast<int>(bm.width), right = -1, top = static_cast<int>(bm.rows), bottom = -1;
    for (int y = 0; y < static_cast<int>(bm.rows); ++y) {
      for (int x = 0; x < static_cast<int>(bm.width); ++x) {
        if (!inkAt(x, y)) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    glyph = Glyph{};
    if (right < 0) {  // no ink: a blank of the face's advance
      glyph.width = static_cast<int>((slot->advance.x + 32) >> 6);
      return true;
    }
    glyph.width = right - left + 1;
    // Row y of the bitmap lies bitmap_top - y rows above the baseline row
    // counted inclusively; a glyph wholly below the baseline gets blank rows
    // on top so that its ascent is at least the baseline row itself.
    const int ascent = slot->bitmap_top - top;
    const int padRows = ascent < 1 ? 1 - ascent : 0;
    glyph.ascent = ascent + padRows;
    glyph.rows = bottom - top + 1 + padRows;
    glyph.ink.assign(static_cast<size_t>(glyph.rows) * glyph.width, 0);
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        glyph.ink[static_cast<size_t>(y - top + padRows) * glyph.width + (x - left)] =
            static_cast<uint8_t>(inkAt(x, y));
      }
    }
    return true;
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

void AppendRecord(const Glyph& glyph, size_t recordSize, std::string& out) {
  std::string record(recordSize, '\0');
  record[3] = static_cast<char>(glyph.ascent);
  record[4] = static_cast<char>(glyph.width >> 8);
  record[5] = static_cast<char>(glyph.width & 0xFF);
  record[7] = static_cast<char>(glyph.rows);
  const size_t rowBytes = (static_cast<size_t>(glyph.width) + 7) / 8;
  for (int y = 0; y < glyph.rows; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      if (!glyph.ink[static_cast<size_t>(y) * glyph.width + x]) continue;
      char& byte = record[format::kGlyphHeaderSize + y * rowBytes + x / 8];
      byte = static_cast<char>(static_cast<uint8_t>(byte) | (0x80 >> (x % 8)));
    }
  }
  out += record;
}

}  // namespace

std::filesystem::path SystemFace() {
  return "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";
}

Result EncodeGlyphs(const GlyphOptions& options, const std::string& displayName, std::string& out) {
  out.clear();
  if (options.recordSize != static_cast<int>(format::kSmallGlyphRecordSize) &&
      options.recordSize != static_cast<int>(format::kLargeGlyphRecordSize)) {
    return Failure(displayName, "record size must be 48 or 512");
  }
  if (!(options.pixelSize >= kSmallestSize_px && options.pixelSize <= 400)) {
    return Failure(displayName, "pixel size must lie between 4 and 400");
  }
  FreeTypeFace face;
  if (!face.Open(options.face)) return Failure(displayName, "cannot open the face " + options.face.string());
  const auto recordSize = static_cast<size_t>(options.recordSize);
  for (int code = 0; code < format::kGlyphCount; ++code) {
    const char32_t cp = CodePoint(code);
    Glyph glyph;
    if (!face.HasGlyph(cp)) {
      // Left blank rather than drawn as the face's box for missing glyphs.
      if (!face.SetSize(options.pixelSize) || !face.Render(' ', glyph)) {
        return Failure(displayName, "cannot render character code " + std::to_string(code));
      }
      AppendRecord(glyph, recordSize, out);
      continue;
    }
    double size = options.pixelSize;
    for (;;) {
      if (!face.SetSize(size) || !face.Render(cp, glyph)) {
        return Failure(displayName, "cannot render character code " + std::to_string(code));
      }
      const bool fits = glyph.RecordBytes() <= recordSize && glyph.width < 256 && glyph.ascent < 256 &&
                        glyph.rows < 256;
      if (fits) break;
      if (!options.shrinkOversize || size - kShrinkStep_px < kSmallestSize_px) {
        return Failure(displayName, "character code " + std::to_string(code) + " needs " +
                                        std::to_string(glyph.RecordBytes()) + " bytes at " +
                                        std::to_string(size) + " px, the record holds " +
                                        std::to_string(recordSize));
      }
      size -= kShrinkStep_px;
    }
    AppendRecord(glyph, recordSize, out);
  }
  return {};
}

}  // namespace skv::compiler
