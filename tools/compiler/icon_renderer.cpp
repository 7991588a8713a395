// The desktop icon, drawn from the logo picture of a data file: the logo in
// the stamps' red on a paper-coloured card with rounded corners, on a
// transparent square. Every pixel is the average of 4 x 4 samples, so the
// edges and the letters are smooth at every size.
#include <algorithm>
#include <cmath>

#include "platform/png_writer.h"
#include "tools/compiler/data_compiler.h"
#include "tools/compiler/section_encoders.h"

namespace skv::compiler {
namespace {

constexpr int kSamples = 4;  // per pixel and axis

struct Rgb {
  double r, g, b;
};
constexpr Rgb kPaper{251, 247, 236};
constexpr Rgb kInk{156, 28, 28};

// The card and the logo in icon pixels (fractions allowed).
struct IconLayout {
  double size;
  double margin;
  double radius;
  double border;
  double logoX, logoY, logoScale;  // logo pixel = (x - logoX) / logoScale
};

IconLayout LayOut(int size, const Bitmap& logo) {
  IconLayout l{};
  l.size = size;
  l.margin = size / 16.0;
  l.radius = size / 8.0;
  l.border = std::max(1.0, size / 48.0);
  const double cardWidth = size - 2 * l.margin;
  const double logoWidth = cardWidth * 0.88;
  l.logoScale = logoWidth / logo.width;
  l.logoX = (size - logoWidth) / 2;
  l.logoY = (size - logo.height * l.logoScale) / 2;
  return l;
}

// Inside the rounded rectangle from inset to size - inset?
bool InRoundedSquare(double x, double y, double inset, double radius, double size) {
  const double low = inset;
  const double high = size - inset;
  if (x < low || x >= high || y < low || y >= high) return false;
  const double cx = std::clamp(x, low + radius, high - radius);
  const double cy = std::clamp(y, low + radius, high - radius);
  const double dx = x - cx;
  const double dy = y - cy;
  return dx * dx + dy * dy <= radius * radius;
}

bool LogoInk(const IconLayout& l, const Bitmap& logo, double x, double y) {
  const double lx = (x - l.logoX) / l.logoScale;
  const double ly = (y - l.logoY) / l.logoScale;
  if (lx < 0 || ly < 0) return false;
  const auto ix = static_cast<int>(lx);
  const auto iy = static_cast<int>(ly);
  return ix < logo.width && iy < logo.height && logo.At(ix, iy);
}

uint32_t IconPixel(const IconLayout& l, const Bitmap& logo, int px, int py) {
  double r = 0, g = 0, b = 0, covered = 0;  // premultiplied sums
  for (int j = 0; j < kSamples; ++j) {
    for (int i = 0; i < kSamples; ++i) {
      const double x = px + (i + 0.5) / kSamples;
      const double y = py + (j + 0.5) / kSamples;
      if (!InRoundedSquare(x, y, l.margin, l.radius, l.size)) continue;
      const bool edge =
          !InRoundedSquare(x, y, l.margin + l.border, std::max(0.0, l.radius - l.border), l.size);
      const Rgb& c = edge || LogoInk(l, logo, x, y) ? kInk : kPaper;
      r += c.r;
      g += c.g;
      b += c.b;
      covered += 1;
    }
  }
  if (covered == 0) return 0;
  const auto channel = [&](double sum) {
    return static_cast<uint32_t>(std::lround(std::clamp(sum / covered, 0.0, 255.0)));
  };
  const auto alpha = static_cast<uint32_t>(std::lround(255.0 * covered / (kSamples * kSamples)));
  return (alpha << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

}  // namespace

Result RenderIcon(const std::filesystem::path& file, int size, const std::filesystem::path& png) {
  if (size < 16 || size > 1024) return Failure(png.string(), "an icon is 16 to 1024 pixels square");
  std::string section;
  if (Result r = ExtractSection(file, kLogoSection, section); !r.ok) return r;
  Bitmap logo;
  if (Result r = DecodePicture(section, logo); !r.ok)
    return Failure(file.string(), std::string("section '") + kLogoSection + "': " + r.message);
  if (logo.width <= 0 || logo.height <= 0)
    return Failure(file.string(), std::string("section '") + kLogoSection + "' has no ink");
  const IconLayout layout = LayOut(size, logo);
  Image image;
  image.width_px = size;
  image.height_px = size;
  image.pixels.resize(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x)
      image.pixels[static_cast<size_t>(y) * size + x] = IconPixel(layout, logo, x, y);
  }
  if (!WritePngWithAlpha(png, image)) return Failure(png.string(), "cannot write the PNG file");
  return {};
}

}  // namespace skv::compiler
