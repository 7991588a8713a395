// Glyph sets: the program's bitmap fonts, rendered from an outline face.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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
    return format::kGlyphHeaderSize +
           static_cast<size_t>(rows) * ((static_cast<size_t>(width) + 7) / 8);
  }
};

// The face's own hinting instructions, FreeType's automatic hinter, or its
// light hinting (vertical only).
enum class Hinting { kFace, kAuto, kLight };

class FreeTypeFace {
 public:
  ~FreeTypeFace() {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }
  bool Open(const std::filesystem::path& path) {
    return FT_Init_FreeType(&library_) == 0 && FT_New_Face(library_, path.c_str(), 0, &face_) == 0;
  }
  // widthScale below 1 draws condensed glyphs; the hinter then works in the
  // condensed grid, which keeps the stems sharp in black and white.
  bool SetSize(double pixelSize, double widthScale = 1.0) {
    const auto height26_6 = static_cast<FT_F26Dot6>(std::lround(pixelSize * 64.0));
    const auto width26_6 = static_cast<FT_F26Dot6>(std::lround(pixelSize * widthScale * 64.0));
    return FT_Set_Char_Size(face_, width26_6, height26_6, 72, 72) == 0;
  }
  bool HasGlyph(char32_t cp) const { return FT_Get_Char_Index(face_, cp) != 0; }
  // Renders one character in black and white and cuts away the empty
  // margins, with the face's own hinting or one of FreeType's.
  bool Render(char32_t cp, Glyph& glyph, Hinting hinting = Hinting::kFace) {
    const FT_UInt index = FT_Get_Char_Index(face_, cp);
    FT_Int32 flags = FT_LOAD_TARGET_MONO;
    if (hinting == Hinting::kAuto) flags |= FT_LOAD_FORCE_AUTOHINT;
    if (hinting == Hinting::kLight) flags = FT_LOAD_TARGET_LIGHT;
    if (FT_Load_Glyph(face_, index, flags) != 0) return false;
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

// Renders one character at the set's size; a glyph too large for its record
// is an error, or with shrinkOversize is drawn again in steps of a quarter
// pixel smaller until it fits.
Result RenderFitted(FreeTypeFace& face, const GlyphOptions& options, const std::string& displayName,
                    int code, double widthScale, Glyph& glyph) {
  const auto recordSize = static_cast<size_t>(options.recordSize);
  const char32_t cp = CodePoint(code);
  // A character the face lacks is left blank rather than drawn as its box.
  const char32_t drawn = face.HasGlyph(cp) ? cp : U' ';
  for (double size = options.pixelSize;; size -= kShrinkStep_px) {
    if (!face.SetSize(size, widthScale) || !face.Render(drawn, glyph)) {
      return Failure(displayName, "cannot render character code " + std::to_string(code));
    }
    const bool fits = glyph.RecordBytes() <= recordSize && glyph.width < 256 &&
                      glyph.ascent < 256 && glyph.rows < 256;
    if (fits) return {};
    if (!options.shrinkOversize || size - kShrinkStep_px < kSmallestSize_px) {
      char sizeText[32];
      std::snprintf(sizeText, sizeof sizeText, "%g", size);
      return Failure(displayName, "character code " + std::to_string(code) + " needs " +
                                      std::to_string(glyph.RecordBytes()) + " bytes at " +
                                      sizeText + " px, the record holds " +
                                      std::to_string(recordSize));
    }
  }
}

// Widens a glyph to width by blank columns on both sides.
void CentreInWidth(Glyph& glyph, int width) {
  if (glyph.width >= width) return;
  const int left = (width - glyph.width) / 2;
  std::vector<uint8_t> ink(static_cast<size_t>(glyph.rows) * width, 0);
  for (int y = 0; y < glyph.rows; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      ink[static_cast<size_t>(y) * width + left + x] =
          glyph.ink[static_cast<size_t>(y) * glyph.width + x];
    }
  }
  glyph.ink = std::move(ink);
  glyph.width = width;
}

// The renderer gives a "1" its width plus 0.6 of it more, so that a "1"
// drawn at about 0.6 of the other digits takes their room. The width whose
// advance comes nearest to the digit width (the smaller on a tie):
int WidthOfOne(int digitWidth) {
  int best = 1;
  for (int w = 1; w <= digitWidth; ++w) {
    const auto advance = [](int v) { return v + static_cast<int>(std::lround(0.6 * v)); };
    if (std::abs(advance(w) - digitWidth) < std::abs(advance(best) - digitWidth)) best = w;
  }
  return best;
}

// The width of a glyph's stem: the ink of its middle row.
int StemWidth(const Glyph& glyph) {
  if (glyph.rows == 0) return 0;
  const size_t row = static_cast<size_t>(glyph.rows / 2) * glyph.width;
  int ink = 0;
  for (int x = 0; x < glyph.width; ++x) ink += glyph.ink[row + x];
  return ink;
}

// The columns of the glyph from one left of its stem (the middle row's
// first ink) on, `width` of them: a "1" with its stem, its flag and its foot.
Glyph CutAroundStem(const Glyph& glyph, int width) {
  if (glyph.width <= width || glyph.rows == 0) return glyph;
  const size_t middle = static_cast<size_t>(glyph.rows / 2) * glyph.width;
  int stem = 0;
  while (stem < glyph.width && glyph.ink[middle + stem] == 0) ++stem;
  const int left = std::clamp(stem - 1, 0, glyph.width - width);
  Glyph cut = glyph;
  cut.width = width;
  cut.ink.assign(static_cast<size_t>(glyph.rows) * width, 0);
  for (int y = 0; y < glyph.rows; ++y) {
    for (int x = 0; x < width; ++x) {
      cut.ink[static_cast<size_t>(y) * width + x] =
          glyph.ink[static_cast<size_t>(y) * glyph.width + left + x];
    }
  }
  return cut;
}

// An "s" whose top-left pixel is blank: the round shoulder a "5" lacks.
bool RoundShoulder(const Glyph& glyph) {
  return glyph.rows > 0 && glyph.width > 0 && glyph.ink[0] == 0;
}

}  // namespace

std::filesystem::path SystemFace() {
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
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
  if (!face.Open(options.face))
    return Failure(displayName, "cannot open the face " + options.face.string());

  std::vector<Glyph> glyphs(format::kGlyphCount);
  for (int code = 0; code < format::kGlyphCount; ++code) {
    if (Result r = RenderFitted(face, options, displayName, code, 1.0, glyphs[code]); !r.ok)
      return r;
  }

  // Figures: all digits but "1" share one width, centred in it, and the "1"
  // is drawn condensed so that its advance matches theirs; columns of
  // numbers then line up as they do on the sheet view's grid.
  int digitWidth = 0;
  for (int code = '0'; code <= '9'; ++code) {
    if (code != '1') digitWidth = std::max(digitWidth, glyphs[code].width);
  }
  const size_t recordSize = static_cast<size_t>(options.recordSize);
  for (int code = '0'; code <= '9'; ++code) {
    Glyph widened = glyphs[code];
    if (code != '1') CentreInWidth(widened, digitWidth);
    if (widened.RecordBytes() <= recordSize) glyphs[code] = std::move(widened);
  }
  const int oneWidth = WidthOfOne(digitWidth);
  Glyph one = glyphs['1'];
  for (double scale = 1.0; one.width > oneWidth && scale > 0.2; scale -= 0.02) {
    if (Result r = RenderFitted(face, options, displayName, '1', scale, one); !r.ok) return r;
  }
  // Condensed that far, a small "1" keeps a stem of one pixel beside the
  // two of an "l" and reads as one ("A1" as "Al"); it is then its upright
  // glyph cut to the width instead, the whole stem kept with the flag and
  // the foot beside it. Larger sets keep their condensed "1".
  if (StemWidth(one) < 2 && StemWidth(glyphs['1']) >= 2) one = CutAroundStem(glyphs['1'], oneWidth);
  if (one.width <= oneWidth) {
    CentreInWidth(one, oneWidth);
    glyphs['1'] = std::move(one);
  }

  // A small "s" hinted flat at the top (its top-left corner inked, as a "5"
  // is) reads as a "5" ("4s" as "45"): it is drawn with the hinting that
  // keeps its shoulder round, where one does.
  if (!RoundShoulder(glyphs['s'])) {
    for (const Hinting hinting : {Hinting::kAuto, Hinting::kLight}) {
      Glyph s;
      if (!face.SetSize(options.pixelSize) || !face.Render(U's', s, hinting)) continue;
      if (RoundShoulder(s) && s.RecordBytes() <= recordSize) {
        glyphs['s'] = std::move(s);
        break;
      }
    }
  }

  for (const Glyph& glyph : glyphs) AppendRecord(glyph, recordSize, out);
  return {};
}

}  // namespace skv::compiler
