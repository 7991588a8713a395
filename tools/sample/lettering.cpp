#include "tools/sample/lettering.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cmath>
#include <vector>

namespace skv::sample {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The faces in the order of Typeface.
constexpr std::array<const char*, 2> kFaceFiles = {"DejaVuSans-Bold.ttf", "DejaVuSerif-Bold.ttf"};

// Decodes UTF-8; a broken sequence gives U+FFFD and moves on by one byte.
std::vector<char32_t> CodePoints(std::string_view text) {
  std::vector<char32_t> out;
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = lead < 0x80             ? 0
                      : (lead & 0xE0) == 0xC0 ? 1
                      : (lead & 0xF0) == 0xE0 ? 2
                      : (lead & 0xF8) == 0xF0 ? 3
                                              : -1;
    char32_t cp = extra <= 0 ? lead : lead & (0x3F >> extra);
    bool whole = extra >= 0 && i + extra < text.size();
    for (int k = 1; whole && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      whole = (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    out.push_back(whole ? cp : U'\uFFFD');
    i += whole ? static_cast<size_t>(extra) + 1 : 1;
  }
  return out;
}

FT_Fixed Fixed(double v) { return static_cast<FT_Fixed>(std::lround(v * 65536.0)); }

}  // namespace

struct Lettering::Faces {
  FT_Library library = nullptr;
  std::array<FT_Face, kFaceFiles.size()> faces{};
  // Capital height of each face per pixel of em size.
  std::array<double, kFaceFiles.size()> capPerEm{};

  ~Faces() {
    for (FT_Face face : faces) {
      if (face) FT_Done_Face(face);
    }
    if (library) FT_Done_FreeType(library);
  }

  // Sets the face to the em size that gives the style's capital height and
  // the style's squeeze and rotation; returns the face.
  FT_Face Prepare(const TextStyle& style, double angle, double fracX, double fracY) {
    const auto index = static_cast<size_t>(style.face);
    FT_Face face = faces[index];
    const double em = style.capHeight / capPerEm[index];
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(em * 64.0)), 72, 72);
    // Screen rows grow downwards, FreeType's upwards: a clockwise turn on
    // the screen is a negative angle for FreeType.
    const double c = std::cos(-angle);
    const double s = std::sin(-angle);
    FT_Matrix matrix;
    matrix.xx = Fixed(c * style.widthScale);
    matrix.xy = Fixed(-s);
    matrix.yx = Fixed(s * style.widthScale);
    matrix.yy = Fixed(c);
    FT_Vector delta;
    delta.x = static_cast<FT_Pos>(std::lround(fracX * 64.0));
    delta.y = static_cast<FT_Pos>(std::lround(-fracY * 64.0));
    FT_Set_Transform(face, &matrix, &delta);
    return face;
  }

  // Advance of one character along the baseline, in picture units.
  double Advance(const TextStyle& style, char32_t cp) {
    FT_Face face = Prepare(style, 0, 0, 0);
    if (FT_Load_Char(face, cp, FT_LOAD_NO_HINTING | FT_LOAD_TARGET_MONO) != 0) return 0;
    return face->glyph->advance.x / 64.0;
  }

  // Draws one character with its origin at (x, y), turned by angle.
  void Draw(InkCanvas& canvas, const TextStyle& style, char32_t cp, double x, double y,
            double angle, Ink ink) {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    FT_Face face = Prepare(style, angle, x - fx, y - fy);
    if (FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_TARGET_MONO) != 0)
      return;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_MONO) return;
    const int left = static_cast<int>(fx) + slot->bitmap_left;
    const int top = static_cast<int>(fy) - slot->bitmap_top;
    for (int row = 0; row < static_cast<int>(bm.rows); ++row) {
      const unsigned char* bits = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
      for (int col = 0; col < static_cast<int>(bm.width); ++col) {
        if ((bits[col / 8] >> (7 - col % 8)) & 1) canvas.Set(left + col, top + row, ink);
      }
    }
  }
};

Lettering::Lettering() = default;
Lettering::~Lettering() = default;

bool Lettering::Open(const std::filesystem::path& fontDir, std::string& message) {
  faces_ = std::make_unique<Faces>();
  if (FT_Init_FreeType(&faces_->library) != 0) {
    message = "FreeType could not be started";
    faces_.reset();
    return false;
  }
  for (size_t i = 0; i < kFaceFiles.size(); ++i) {
    const std::filesystem::path file = fontDir / kFaceFiles[i];
    if (FT_New_Face(faces_->library, file.c_str(), 0, &faces_->faces[i]) != 0) {
      faces_->faces[i] = nullptr;
      message = "cannot open the font " + file.string() + " (package fonts-dejavu-core)";
      faces_.reset();
      return false;
    }
    // The capital height is measured on "H" at a large size, so that the
    // styles can be given in the unit a designer thinks in.
    FT_Face face = faces_->faces[i];
    FT_Set_Transform(face, nullptr, nullptr);
    FT_Set_Char_Size(face, 0, 1000 * 64, 72, 72);
    if (FT_Load_Char(face, U'H', FT_LOAD_NO_HINTING) != 0) {
      message = "the font " + file.string() + " has no capital H";
      faces_.reset();
      return false;
    }
    faces_->capPerEm[i] = face->glyph->metrics.height / 64.0 / 1000.0;
  }
  return true;
}

double Lettering::TextWidth(std::string_view utf8, const TextStyle& style) {
  if (!faces_) return 0;
  const std::vector<char32_t> text = CodePoints(utf8);
  double width = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    width += faces_->Advance(style, text[i]);
    if (i + 1 < text.size()) width += style.tracking;
  }
  return width;
}

TextStyle Lettering::Fitted(std::string_view utf8, TextStyle style, double maxWidth) {
  const double width = TextWidth(utf8, style);
  if (width > maxWidth && width > 0) {
    // The tracking is not squeezed, so solve for the letters' share.
    const double tracks = style.tracking * (static_cast<double>(CodePoints(utf8).size()) - 1);
    const double letters = width - tracks;
    if (letters > 0) style.widthScale *= std::max(0.3, (maxWidth - tracks) / letters);
  }
  return style;
}

void Lettering::DrawCentred(InkCanvas& canvas, std::string_view utf8, const TextStyle& style,
                            double cx, double baseline, Ink ink) {
  if (!faces_) return;
  double x = cx - TextWidth(utf8, style) / 2;
  for (char32_t cp : CodePoints(utf8)) {
    faces_->Draw(canvas, style, cp, x, baseline, 0, ink);
    x += faces_->Advance(style, cp) + style.tracking;
  }
}

void Lettering::DrawTurned(InkCanvas& canvas, std::string_view utf8, const TextStyle& style,
                           double cx, double cy, double angle, Ink ink) {
  if (!faces_) return;
  const double dx = std::cos(angle);
  const double dy = std::sin(angle);
  double along = -TextWidth(utf8, style) / 2;
  for (char32_t cp : CodePoints(utf8)) {
    faces_->Draw(canvas, style, cp, cx + dx * along, cy + dy * along, angle, ink);
    along += faces_->Advance(style, cp) + style.tracking;
  }
}

void Lettering::DrawOnArc(InkCanvas& canvas, std::string_view utf8, const TextStyle& style,
                          double cx, double cy, double rx, double ry, Arc arc, Ink ink) {
  if (!faces_ || rx <= 0 || ry <= 0) return;
  // Arc length of the ellipse, tabulated from its top (-pi/2) both ways.
  constexpr int kSteps = 2000;
  auto point = [&](double t) { return Point{cx + rx * std::cos(t), cy + ry * std::sin(t)}; };
  const double centre = arc == Arc::kTop ? -kPi / 2 : kPi / 2;
  const double direction = arc == Arc::kTop ? 1.0 : -1.0;  // parameter sense of reading
  // Letters are spaced along the ellipse through their middle, not along the
  // baseline: on a tight curve that keeps them as evenly spaced as on a line.
  const double middleOffset = (arc == Arc::kTop ? 0.5 : -0.5) * style.capHeight;
  const double mrx = std::max(1.0, rx + middleOffset);
  const double mry = std::max(1.0, ry + middleOffset);
  auto middlePoint = [&](double t) { return Point{mrx * std::cos(t), mry * std::sin(t)}; };
  std::vector<double> length(kSteps + 1, 0.0);
  const double span = kPi;  // half the ellipse either side of the centre
  const double step = 2 * span / kSteps;
  for (int i = 1; i <= kSteps; ++i) {
    const Point a = middlePoint(centre + direction * (-span + step * (i - 1)));
    const Point b = middlePoint(centre + direction * (-span + step * i));
    length[i] = length[i - 1] + std::hypot(b.x - a.x, b.y - a.y);
  }
  const double middle = length[kSteps / 2];
  auto parameterAt = [&](double s) {
    size_t i = 1;
    while (i < length.size() - 1 && length[i] < s) ++i;
    const double f = (s - length[i - 1]) / std::max(1e-9, length[i] - length[i - 1]);
    return centre + direction * (-span + step * (static_cast<double>(i) - 1 + f));
  };
  const std::vector<char32_t> text = CodePoints(utf8);
  double s = middle - TextWidth(utf8, style) / 2;
  for (char32_t cp : text) {
    const double advance = faces_->Advance(style, cp);
    const double t = parameterAt(s + advance / 2);
    const Point p = point(t);
    // Reading direction along the ellipse at t.
    double tx = -rx * std::sin(t) * direction;
    double ty = ry * std::cos(t) * direction;
    const double norm = std::hypot(tx, ty);
    tx /= norm;
    ty /= norm;
    const double angle = std::atan2(ty, tx);
    faces_->Draw(canvas, style, cp, p.x - tx * advance / 2, p.y - ty * advance / 2, angle, ink);
    s += advance + style.tracking;
  }
}

}  // namespace skv::sample
