#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "data/cp850.h"
#include "platform/platform.h"
#include "platform/symbol_encoding.h"

namespace skv {
namespace {

constexpr int kFontCount = 3;
constexpr int kDpi = 96;

// Point sizes by scale factor 2, 3, 4, in the order of PlainFont.
struct FontSizes {
  PlainFont font;
  std::array<int, 3> points;
};
constexpr std::array<FontSizes, kFontCount> kFontSizes = {{
    {PlainFont::kText, {10, 15, 20}},
    {PlainFont::kSymbol, {10, 15, 20}},
    {PlainFont::kSmallSymbol, {7, 10, 14}},
}};

int FontIndex(PlainFont font) { return static_cast<int>(font); }

// A rendered glyph: one byte per pixel (1 = ink), placed relative to the pen
// on the baseline as FreeType reports it.
struct Glyph {
  bool present = false;
  int left_px = 0, top_px = 0;  // bitmap origin: right of / above the pen
  int width_px = 0, rows = 0;
  std::vector<uint8_t> ink;
};

struct FontMetrics {
  int points = 0;
  int advance_px = 0;
  int lineHeight_px = 0;
  int baseline_px = 0;  // from the top of the cell
};

// Line graphics, blocks and shades must meet their neighbours so that frames
// and bars drawn from them join up.
bool JoinsNeighbours(char32_t cp) {
  const bool shade = cp >= 0x2591 && cp <= 0x2593;  // patterns, not strokes
  return cp >= 0x2500 && cp <= 0x259F && !shade;
}

// Fits a line-graphics glyph to its cell: ink is cut at the cell's edges, and
// strokes that end within a pixel of an edge are carried on to it, which
// the face's outlines, drawn for a slightly different line height, do not
// always do.
void FitToCell(Glyph& glyph, const FontMetrics& m) {
  const int width = m.advance_px, height = m.lineHeight_px;
  std::vector<uint8_t> cell(static_cast<size_t>(width) * height, 0);
  const int originY = m.baseline_px - glyph.top_px;
  int top = height, bottom = -1, left = width, right = -1;
  for (int r = 0; r < glyph.rows; ++r) {
    for (int c = 0; c < glyph.width_px; ++c) {
      const int x = glyph.left_px + c, y = originY + r;
      if (!glyph.ink[static_cast<size_t>(r) * glyph.width_px + c]) continue;
      if (x < 0 || y < 0 || x >= width || y >= height) continue;
      cell[static_cast<size_t>(y) * width + x] = 1;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  const auto at = [&](int x, int y) -> uint8_t& {
    return cell[static_cast<size_t>(y) * width + x];
  };
  if (bottom >= 0) {
    if (top > 0 && top <= 1)
      for (int x = 0; x < width; ++x)
        for (int y = 0; y < top; ++y) at(x, y) = at(x, top);
    if (bottom < height - 1 && bottom >= height - 2)
      for (int x = 0; x < width; ++x)
        for (int y = bottom + 1; y < height; ++y) at(x, y) = at(x, bottom);
    if (left > 0 && left <= 1)
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < left; ++x) at(x, y) = at(left, y);
    if (right < width - 1 && right >= width - 2)
      for (int y = 0; y < height; ++y)
        for (int x = right + 1; x < width; ++x) at(x, y) = at(right, y);
  }
  glyph.ink = std::move(cell);
  glyph.left_px = 0;
  glyph.top_px = m.baseline_px;
  glyph.width_px = width;
  glyph.rows = height;
}

char32_t CodePoint(PlainFont font, uint8_t code) {
  if (font == PlainFont::kText) return cp850::ToUnicode(code);
  return symbol_encoding::ToUnicode(code);
}

}  // namespace

struct PlainTextFonts::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  bool loadTried = false;
  bool renewed = false;
  int currentPoints = 0;  // the size the face is set to
  std::array<FontMetrics, kFontCount> metrics{};
  // Keyed by font, point size and code, so that a change of scale keeps the
  // glyphs of the other sizes for when the user changes back.
  std::unordered_map<uint32_t, Glyph> glyphs;
  // The metrics of each point size measured with this face: renewing the
  // fonts for a scale already seen loads and hints no glyph.
  std::unordered_map<int, FontMetrics> measured;

  ~Impl() { Release(); }

  void Release() {
    if (face) FT_Done_Face(face);
    face = nullptr;
    if (library) FT_Done_FreeType(library);
    library = nullptr;
    glyphs.clear();
    measured.clear();
    currentPoints = 0;
  }

  bool SetPoints(int points) {
    if (points == currentPoints) return true;
    if (FT_Set_Char_Size(face, 0, points * 64, kDpi, kDpi) != 0) return false;
    currentPoints = points;
    return true;
  }

  FontMetrics Measure(int points) {
    auto known = measured.find(points);
    if (known != measured.end()) return known->second;
    FontMetrics m = MeasureFace(points);
    if (face) measured[points] = m;
    return m;
  }

  FontMetrics MeasureFace(int points) {
    FontMetrics m;
    m.points = points;
    if (!face || !SetPoints(points)) return m;
    const FT_Size_Metrics& size = face->size->metrics;
    m.lineHeight_px = static_cast<int>((size.height + 32) >> 6);
    // A fixed-pitch face: the hinted advance of a digit is every glyph's.
    if (FT_Load_Char(face, '0', FT_LOAD_TARGET_MONO) == 0)
      m.advance_px = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    else
      m.advance_px = static_cast<int>((size.max_advance + 32) >> 6);
    // The baseline divides the cell as the face's ascender and descender
    // divide the em, so descenders fit inside the opaque box.
    const long ascender = face->ascender;
    const long depth = ascender - face->descender;
    m.baseline_px = depth > 0 ? static_cast<int>((m.lineHeight_px * ascender + depth / 2) / depth)
                              : m.lineHeight_px;
    return m;
  }

  const Glyph& GlyphFor(PlainFont font, const FontMetrics& m, uint8_t code) {
    const int points = m.points;
    const uint32_t key = (static_cast<uint32_t>(FontIndex(font)) << 24) |
                         (static_cast<uint32_t>(points) << 8) | code;
    auto found = glyphs.find(key);
    if (found != glyphs.end()) return found->second;
    Glyph& glyph = glyphs[key];
    const char32_t cp = CodePoint(font, code);
    if (cp == 0 || cp == ' ' || !SetPoints(points)) return glyph;
    const FT_UInt index = FT_Get_Char_Index(face, cp);
    if (index == 0) return glyph;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return glyph;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    if (!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;
    glyph.present = true;
    glyph.left_px = slot->bitmap_left;
    glyph.top_px = slot->bitmap_top;
    glyph.width_px = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.ink.assign(static_cast<size_t>(glyph.width_px) * glyph.rows, 0);
    const int pitch = bitmap.pitch;
    const int stride = pitch < 0 ? -pitch : pitch;
    for (int r = 0; r < glyph.rows; ++r) {
      // A negative pitch stores the rows bottom-up.
      const int stored = pitch < 0 ? glyph.rows - 1 - r : r;
      const uint8_t* row = bitmap.buffer + static_cast<size_t>(stored) * stride;
      for (int c = 0; c < glyph.width_px; ++c) {
        const bool set = mono ? (row[c >> 3] & (0x80 >> (c & 7))) != 0 : row[c] >= 128;
        glyph.ink[static_cast<size_t>(r) * glyph.width_px + c] = set ? 1 : 0;
      }
    }
    if (JoinsNeighbours(cp)) FitToCell(glyph, m);
    return glyph;
  }
};

std::filesystem::path DefaultFontFile() {
  const char* chosen = std::getenv("SKIVORA_FONT");
  if (chosen && *chosen) return chosen;
  return "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";
}

PlainTextFonts::PlainTextFonts() : impl_(std::make_unique<Impl>()) {}
PlainTextFonts::~PlainTextFonts() = default;

bool PlainTextFonts::Load(const std::filesystem::path& face_file) {
  Impl& f = *impl_;
  f.Release();
  f.loadTried = true;
  if (FT_Init_FreeType(&f.library) != 0) {
    f.library = nullptr;
    std::fprintf(stderr, "Skivora: the font engine could not be started\n");
  } else if (FT_New_Face(f.library, face_file.c_str(), 0, &f.face) != 0) {
    f.face = nullptr;
    std::fprintf(stderr, "Skivora: cannot load the font %s\n", face_file.c_str());
  }
  // Without a face the metrics drop to zero, so nobody lays text out by a
  // font that is not there.
  if (f.renewed) {
    for (FontMetrics& m : f.metrics) m = f.Measure(m.points);
  }
  return f.face != nullptr;
}

void PlainTextFonts::Renew(int scaleFactor) {
  Impl& f = *impl_;
  if (!f.loadTried) Load(DefaultFontFile());
  const int column = (scaleFactor >= 2 && scaleFactor <= 4) ? scaleFactor - 2 : 1;
  for (const FontSizes& sizes : kFontSizes)
    f.metrics[FontIndex(sizes.font)] = f.Measure(sizes.points[column]);
  f.renewed = true;
}

int PlainTextFonts::Advance_px(PlainFont font) const {
  return impl_->metrics[FontIndex(font)].advance_px;
}

int PlainTextFonts::LineHeight_px(PlainFont font) const {
  return impl_->metrics[FontIndex(font)].lineHeight_px;
}

void PlainTextFonts::Draw(Surface& surface, int x_px, int y_px, PlainFont font,
                          std::string_view cp850, Colour fg, Colour bg) {
  Impl& f = *impl_;
  if (!f.renewed) Renew(3);
  if (!f.face || cp850.empty()) return;
  const FontMetrics& m = f.metrics[FontIndex(font)];
  if (m.advance_px <= 0 || m.lineHeight_px <= 0) return;

  // The box's far edges are held just outside the surface so that they
  // cannot overflow.
  const long boxRight = static_cast<long>(x_px) +
                        static_cast<long>(m.advance_px) * static_cast<long>(cp850.size()) - 1;
  const long boxBottom = static_cast<long>(y_px) + m.lineHeight_px - 1;
  const int right = boxRight > surface.Width() ? surface.Width() : static_cast<int>(boxRight);
  const int bottom = boxBottom > surface.Height() ? surface.Height() : static_cast<int>(boxBottom);
  surface.FillRect(x_px, y_px, right, bottom, bg);

  // Ink stays inside the box, as the cell of a character-cell font would.
  const int clipLeft = x_px < 0 ? 0 : x_px;
  const int clipTop = y_px < 0 ? 0 : y_px;
  const int clipRight = right < surface.Width() - 1 ? right : surface.Width() - 1;
  const int clipBottom = bottom < surface.Height() - 1 ? bottom : surface.Height() - 1;
  const uint32_t ink = ToXrgb(fg);
  long penX = x_px;
  for (char c : cp850) {
    if (penX > clipRight) break;
    const Glyph& glyph = f.GlyphFor(font, m, static_cast<uint8_t>(c));
    if (glyph.present) {
      const long originX = penX + glyph.left_px;
      const long originY = static_cast<long>(y_px) + m.baseline_px - glyph.top_px;
      for (int r = 0; r < glyph.rows; ++r) {
        const long py = originY + r;
        if (py < clipTop || py > clipBottom) continue;
        uint32_t* row = surface.Row(static_cast<int>(py));
        const uint8_t* source = glyph.ink.data() + static_cast<size_t>(r) * glyph.width_px;
        for (int col = 0; col < glyph.width_px; ++col) {
          const long px = originX + col;
          if (source[col] && px >= clipLeft && px <= clipRight) row[px] = ink;
        }
      }
    }
    penX += m.advance_px;
  }
}

}  // namespace skv
