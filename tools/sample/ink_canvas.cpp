/*
 * Keeps a picture as one byte per pixel, row after row, and draws shapes into it by asking whether
 * each pixel's centre lies inside. Curved and slanted shapes supply a test and a bounding box,
 * while rectangles and upright ellipses work out the span of columns for a row. Drawing with
 * Ink::kOff erases, so the order of calls decides what remains where shapes overlap. The finished
 * pixels are then read back as packed bits, as an Image, or as measurements of the ink and of the
 * bytes its runs take.
 */
#include "tools/sample/ink_canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace skv::sample {

// The members are initialised in their declared order, so the buffer is sized from the widths and
// heights already raised to at least 1.
InkCanvas::InkCanvas(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      ink_(static_cast<size_t>(width_) * height_, 0) {}

// The box is rounded outwards to whole pixels and cut to the canvas; it only limits which pixels
// are asked. With left = 2.7, column 2 is still tested at 2.5, so a test that must stop exactly at
// the box has to check that itself.
template <typename Inside>
void InkCanvas::FillWhereWith(double left, double top, double right, double bottom,
                              const Inside& inside, Ink ink) {
  const int x0 = std::max(0, static_cast<int>(std::floor(left)));
  const int y0 = std::max(0, static_cast<int>(std::floor(top)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(right)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(bottom)));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (inside(x + 0.5, y + 0.5)) Set(x, y, ink);
    }
  }
}

void InkCanvas::FillWhere(double left, double top, double right, double bottom,
                          const std::function<bool(double, double)>& inside, Ink ink) {
  FillWhereWith(left, top, right, bottom, inside, ink);
}

// Edges are half-open: left = 2.5 and right = 5.5 fill columns 2, 3 and 4, because centre 5.5 is
// already outside. Two boxes sharing an edge therefore neither overlap nor leave a gap.
void InkCanvas::FillRect(double left, double top, double right, double bottom, Ink ink) {
  // The pixels whose centres lie in the box, a row's test made once a row.
  const int x0 = std::max(0, static_cast<int>(std::floor(left)));
  const int y0 = std::max(0, static_cast<int>(std::floor(top)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(right)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(bottom)));
  int from = x0, to = x1;  // the columns whose centres are inside: [from, to)
  while (from < x1 && !(from + 0.5 >= left && from + 0.5 < right)) ++from;
  to = from;
  while (to < x1 && to + 0.5 >= left && to + 0.5 < right) ++to;
  // A box narrower than a pixel can miss every centre, for example 2.6 to 3.4, and then draws
  // nothing.
  if (from >= to) return;
  const uint8_t value = ink == Ink::kOn ? 1 : 0;
  for (int y = y0; y < y1; ++y) {
    const double cy = y + 0.5;
    if (!(cy >= top && cy < bottom)) continue;
    uint8_t* row = ink_.data() + static_cast<size_t>(y) * width_;
    std::fill(row + from, row + to, value);
  }
}

// The four bars overlap at the corners, which is harmless since they write the same ink. A
// thickness below 1 can fall between pixel centres and lose a side.
void InkCanvas::FrameRect(double left, double top, double right, double bottom, double thickness,
                          Ink ink) {
  FillRect(left, top, right, top + thickness, ink);
  FillRect(left, bottom - thickness, right, bottom, ink);
  FillRect(left, top, left + thickness, bottom, ink);
  FillRect(right - thickness, top, right, bottom, ink);
}

namespace {

// The pixels of row y whose centres lie inside the ellipse (cx, cy, rx, ry),
// as [first, last); an empty span when none. The ends are found from the
// ellipse's equation and then settled by the same test FillWhere would make
// of each pixel, so the span holds exactly the pixels that test passes.
struct Span {
  int first = 0;
  int last = 0;
};
// Requires rx and ry above zero, as both are divisors. With cx = 5, rx = 3, a row through the
// centre and columns 0 to 20, the estimate is 1 to 8; the loops pull it in to 2 to 7 and the
// result is [2, 8).
Span EllipseSpan(double cx, double cy, double rx, double ry, int y, int x0, int x1) {
  if (x1 <= x0) return {};
  const double v = (y + 0.5 - cy) / ry;
  const auto inside = [&](int x) {
    const double u = (x + 0.5 - cx) / rx;
    return u * u + v * v <= 1.0;
  };
  const double rest = 1.0 - v * v;
  // The row passes above or below the ellipse; leaving here also keeps the square root from a
  // negative number.
  if (rest < 0) return {};
  const double half = rx * std::sqrt(rest);
  int first = std::clamp(static_cast<int>(std::floor(cx - half - 0.5)), x0, x1);
  int last = std::clamp(static_cast<int>(std::ceil(cx + half - 0.5)), x0, x1 - 1);
  while (first <= last && !inside(first)) ++first;
  while (first > x0 && inside(first - 1)) --first;
  while (last >= first && !inside(last)) --last;
  while (last + 1 < x1 && last >= first && inside(last + 1)) ++last;
  if (first > last) return {};
  return {first, last + 1};
}

}  // namespace

void InkCanvas::FillEllipse(double cx, double cy, double rx, double ry, Ink ink) {
  if (rx <= 0 || ry <= 0) return;
  const int x0 = std::max(0, static_cast<int>(std::floor(cx - rx)));
  const int y0 = std::max(0, static_cast<int>(std::floor(cy - ry)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(cx + rx)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(cy + ry)));
  for (int y = y0; y < y1; ++y) {
    const Span span = EllipseSpan(cx, cy, rx, ry, y, x0, x1);
    for (int x = span.first; x < span.last; ++x) Set(x, y, ink);
  }
}

// The test turns the pixel's offset back into the ellipse's own axes. At a quarter turn, a point
// rx straight below the centre gives u = 1 and v = 0, the tip of the rx axis. The search box uses
// the larger radius both ways, so it holds the shape at any angle.
void InkCanvas::FillTurnedEllipse(double cx, double cy, double rx, double ry, double angle,
                                  Ink ink) {
  if (rx <= 0 || ry <= 0) return;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double reach = std::max(rx, ry);
  FillWhere(
      cx - reach, cy - reach, cx + reach, cy + reach,
      [&](double x, double y) {
        const double u = ((x - cx) * c + (y - cy) * s) / rx;
        const double v = (-(x - cx) * s + (y - cy) * c) / ry;
        return u * u + v * v <= 1.0;
      },
      ink);
}

void InkCanvas::Hatch(double left, double top, double right, double bottom, double period,
                      double thickness, const std::function<bool(double, double)>& inside,
                      Ink ink) {
  // The hatch lines are rows: whether a row is one is asked once a row.
  const int y0 = std::max(0, static_cast<int>(std::floor(top)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(bottom)));
  for (int y = y0; y < y1; ++y) {
    // The pattern is counted from top, not from the canvas edge, so it keeps its phase when the
    // box starts above the canvas. With top = 10, period 4 and thickness 2, rows 10 and 11 are
    // drawn and rows 12 and 13 skipped.
    if (!(std::fmod(y + 0.5 - top, period) < thickness)) continue;
    FillWhereWith(left, y, right, y + 1, inside, ink);
  }
}

void InkCanvas::EllipseRing(double cx, double cy, double rx, double ry, double thickness, Ink ink) {
  const double irx = rx - thickness;
  const double iry = ry - thickness;
  // Row by row: the outer ellipse's span without the inner one's.
  const int x0 = std::max(0, static_cast<int>(std::floor(cx - rx)));
  const int y0 = std::max(0, static_cast<int>(std::floor(cy - ry)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(cx + rx)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(cy + ry)));
  for (int y = y0; y < y1; ++y) {
    const Span outer = EllipseSpan(cx, cy, rx, ry, y, x0, x1);
    // The inner span is sought only within the outer one. When the thickness uses up a radius it
    // is empty, and the loop below then fills the whole outer span.
    const Span inner =
        irx <= 0 || iry <= 0 ? Span{} : EllipseSpan(cx, cy, irx, iry, y, outer.first, outer.last);
    for (int x = outer.first; x < outer.last; ++x) {
      if (x < inner.first || x >= inner.last) Set(x, y, ink);
    }
  }
}

void InkCanvas::FillPolygon(const std::vector<Point>& corners, Ink ink) {
  if (corners.size() < 3) return;
  double left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
  for (const Point& p : corners) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  FillWhere(
      left, top, right + 1, bottom + 1,
      [&](double x, double y) {
        bool inside = false;
        // j trails i and starts at the last corner, so the closing edge is included without
        // repeating the first corner.
        for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
          const Point& a = corners[i];
          const Point& b = corners[j];
          // An edge counts only when its ends lie on different sides of the row, which also rules
          // out dividing by zero on a horizontal edge. Each crossing to the right of the point
          // flips the result.
          if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
          }
        }
        return inside;
      },
      ink);
}

void InkCanvas::Stroke(Point from, Point to, double width, Ink ink) {
  const double half = width / 2;
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  const double lengthSquared = dx * dx + dy * dy;
  FillWhere(
      std::min(from.x, to.x) - half, std::min(from.y, to.y) - half, std::max(from.x, to.x) + half,
      std::max(from.y, to.y) + half,
      [&](double x, double y) {
        // t is the nearest position along the line, 0 at from and 1 at to. Clamping it makes the
        // ends round, and a stroke of no length becomes a disc.
        double t = lengthSquared > 0 ? ((x - from.x) * dx + (y - from.y) * dy) / lengthSquared : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double ex = from.x + t * dx - x;
        const double ey = from.y + t * dy - y;
        return ex * ex + ey * ey <= half * half;
      },
      ink);
}

void InkCanvas::Overlay(const InkCanvas& other, int dx, int dy) {
  // The columns of other that land on this canvas.
  const int from = std::max(0, -dx);
  // With dx = -3, a source 10 wide and a canvas 5 wide, columns 3 to 7 land on 0 to 4.
  const int to = std::min(other.width_, width_ - dx);
  for (int y = 0; y < other.height_; ++y) {
    const int ty = y + dy;
    if (ty < 0 || ty >= height_ || from >= to) continue;
    const uint8_t* source = other.Row(y);
    uint8_t* target = ink_.data() + static_cast<size_t>(ty) * width_ + dx;
    for (int x = from; x < to; ++x) {
      if (source[x] != 0) target[x] = 1;
    }
  }
}

void InkCanvas::PackRow(int y, unsigned inkBit, uint8_t* out) const {
  const uint8_t* ink = Row(y);
  // Bits are gathered with ink as 1; the XOR with 0xFF inverts them when ink must be 0.
  const unsigned paper = inkBit != 0 ? 0u : 0xFFu;
  int x = 0;
  for (; x + 8 <= width_; x += 8) {
    unsigned bits = 0;
    if constexpr (std::endian::native == std::endian::little) {
      // The pixels are 0 or 1: the multiplication gathers the eight bytes'
      // low bits into the top byte, first pixel highest.
      uint64_t eight = 0;
      std::memcpy(&eight, ink + x, 8);
      // Pixel 0 moves from bit 0 to bit 63 and pixel 7 stays at bit 56. No two partial products
      // share a bit, so no carry disturbs the top byte.
      bits = static_cast<unsigned>((eight * 0x8040201008040201ull) >> 56);
    } else {
      for (int k = 0; k < 8; ++k) bits = (bits << 1) | (ink[x + k] != 0 ? 1u : 0u);
    }
    *out++ = static_cast<uint8_t>(bits ^ paper);
  }
  if (x < width_) {
    unsigned bits = 0;
    for (int k = 0; k < 8; ++k) bits = (bits << 1) | (x + k < width_ && ink[x + k] != 0 ? 1u : 0u);
    *out = static_cast<uint8_t>(bits ^ paper);
  }
}

// The offset carries over from one coordinate to the next along the row. A run from 250 to 260
// takes three bytes: one for 250, then an escape and one byte for 260. Later coordinates up to 509
// need no further escape.
int InkCanvas::EncodedRowBytes(int y) const {
  int bytes = 0;
  int offset = 0;
  auto coordinate = [&](int x) {
    while (x - offset >= 255) {
      ++bytes;
      offset += 255;
    }
    ++bytes;
  };
  int x = 0;
  while (x < width_) {
    if (!At(x, y)) {
      ++x;
      continue;
    }
    const int start = x;
    while (x < width_ && At(x, y)) ++x;
    coordinate(start);
    coordinate(x - 1);
  }
  return bytes;
}

int InkCanvas::MaxEncodedRowBytes() const {
  int most = 0;
  for (int y = 0; y < height_; ++y) most = std::max(most, EncodedRowBytes(y));
  return most;
}

void InkCanvas::InkColumns(int& left, int& right) const {
  left = -1;
  right = -1;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (!At(x, y)) continue;
      // The -1 start lies below every column, so left needs its own test for the first ink pixel.
      if (left < 0 || x < left) left = x;
      if (x > right) right = x;
    }
  }
}

Image InkCanvas::ToImage() const {
  Image image;
  image.width_px = width_;
  image.height_px = height_;
  image.pixels.resize(ink_.size());
  for (size_t i = 0; i < ink_.size(); ++i) image.pixels[i] = ink_[i] ? 0x000000u : 0xFFFFFFu;
  return image;
}

}  // namespace skv::sample
