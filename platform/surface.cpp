#include <algorithm>
#include <cstdlib>

#include "platform/platform.h"

namespace skv {
namespace {

// n pixels of one value from p on. Eight at a time in a loop of a fixed
// count, which the compiler turns into a few wide stores at the program's
// usual optimisation (a plain loop over n, or std::fill, stays one store a
// pixel there); most of what a screen draws is these rows: the clear of
// the window, boxes, the runs of pictures and glyphs.
void FillPixels(uint32_t* p, size_t n, uint32_t pixel) {
  for (; n >= 8; n -= 8, p += 8) {
    for (size_t k = 0; k < 8; ++k) p[k] = pixel;
  }
  for (; n > 0; --n) *p++ = pixel;
}

}  // namespace

void Surface::Resize(int width_px, int height_px) {
  image_.width_px = std::max(width_px, 0);
  image_.height_px = std::max(height_px, 0);
  image_.pixels.assign(static_cast<size_t>(image_.width_px) * image_.height_px, 0);
  ++changes_;
}

void Surface::Clear(Colour colour) {
  FillPixels(image_.pixels.data(), image_.pixels.size(), ToXrgb(colour));
  ++changes_;
}

void Surface::SetClip(int x1, int y1, int x2, int y2) {
  clipped_ = true;
  clipLeft_ = std::min(x1, x2);
  clipRight_ = std::max(x1, x2);
  clipTop_ = std::min(y1, y2);
  clipBottom_ = std::max(y1, y2);
}

void Surface::FillRect(int x1, int y1, int x2, int y2, Colour colour) {
  const int left = std::max(std::min(x1, x2), Left());
  const int right = std::min(std::max(x1, x2), Right());
  const int top = std::max(std::min(y1, y2), Top());
  const int bottom = std::min(std::max(y1, y2), Bottom());
  ++changes_;
  if (left > right || top > bottom) return;
  const uint32_t pixel = ToXrgb(colour);
  for (int y = top; y <= bottom; ++y) {
    uint32_t* row = image_.pixels.data() + static_cast<size_t>(y) * image_.width_px;
    FillPixels(row + left, static_cast<size_t>(right - left + 1), pixel);
  }
}

void Surface::FillSpan(int y, int x1, int x2, uint32_t xrgb) {
  ++changes_;
  if (y < Top() || y > Bottom()) return;
  const int left = std::max(x1, Left());
  const int right = std::min(x2, Right());
  if (left > right) return;
  FillPixels(image_.pixels.data() + static_cast<size_t>(y) * image_.width_px + left,
             static_cast<size_t>(right - left + 1), xrgb);
}

// The pixels are those of the classic Bresenham walk along the major axis:
// step i of n lies at major offset i and minor offset round(i * minor / n).
// Each step is computed directly rather than by accumulating an error term,
// so only the steps whose major coordinate lies inside the surface are
// visited and a line with far-away end points costs no more than one across
// the window.
void Surface::Line(int x1, int y1, int x2, int y2, Colour colour) {
  ++changes_;
  const int64_t dx = static_cast<int64_t>(x2) - x1;
  const int64_t dy = static_cast<int64_t>(y2) - y1;
  const int64_t adx = std::llabs(dx), ady = std::llabs(dy);
  const int64_t steps = std::max(adx, ady);  // the end point is step `steps`, not drawn
  if (steps == 0) return;
  if (dy == 0) {
    // Horizontal runs are most of what the stamp pictures draw: fill the
    // clipped span of the row in one go.
    if (y1 < Top() || y1 > Bottom()) return;
    const int64_t from = std::max<int64_t>(dx > 0 ? x1 : static_cast<int64_t>(x2) + 1, Left());
    const int64_t to = std::min<int64_t>(dx > 0 ? static_cast<int64_t>(x2) - 1 : x1, Right());
    if (from > to) return;
    uint32_t* row = image_.pixels.data() + static_cast<size_t>(y1) * image_.width_px;
    FillPixels(row + from, static_cast<size_t>(to - from + 1), ToXrgb(colour));
    return;
  }
  const bool xMajor = adx >= ady;
  const int64_t majorStart = xMajor ? x1 : y1;
  const int64_t minorStart = xMajor ? y1 : x1;
  const int64_t majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int64_t minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const int64_t minorSpan = xMajor ? ady : adx;
  const int64_t majorLimit = xMajor ? image_.width_px : image_.height_px;

  // Steps whose major coordinate falls inside [0, majorLimit).
  int64_t first = 0, last = steps - 1;
  if (majorSign > 0) {
    first = std::max(first, -majorStart);
    last = std::min(last, majorLimit - 1 - majorStart);
  } else {
    first = std::max(first, majorStart - (majorLimit - 1));
    last = std::min(last, majorStart);
  }
  const uint32_t pixel = ToXrgb(colour);
  for (int64_t i = first; i <= last; ++i) {
    const int64_t major = majorStart + majorSign * i;
    const int64_t minor = minorStart + minorSign * ((2 * i * minorSpan + steps) / (2 * steps));
    const int64_t x = xMajor ? major : minor;
    const int64_t y = xMajor ? minor : major;
    if (x < Left() || y < Top() || x > Right() || y > Bottom()) continue;
    image_.pixels[static_cast<size_t>(y) * image_.width_px + static_cast<size_t>(x)] = pixel;
  }
}

void Surface::SetPixel(int x, int y, Colour colour) {
  ++changes_;
  if (x < Left() || y < Top() || x > Right() || y > Bottom()) return;
  image_.pixels[static_cast<size_t>(y) * image_.width_px + x] = ToXrgb(colour);
}

uint32_t Surface::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= image_.width_px || y >= image_.height_px) return 0;
  return image_.pixels[static_cast<size_t>(y) * image_.width_px + x];
}

void Surface::SetImage(const Image& image) {
  if (image.width_px != image_.width_px || image.height_px != image_.height_px ||
      image.pixels.size() != image_.pixels.size())
    return;
  image_.pixels = image.pixels;
  ++changes_;
}

}  // namespace skv
