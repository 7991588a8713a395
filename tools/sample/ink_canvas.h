// A one-bit drawing surface for the sample pictures. Coordinates are picture
// units (one pixel of the image, one screen pixel at the largest window
// size); shapes take real coordinates so that curves come out smooth.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace skv::sample {

struct Point {
  double x = 0;
  double y = 0;
};

enum class Ink { kOff, kOn };

class InkCanvas {
 public:
  InkCanvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Inline: every picture of the data set is drawn and written pixel by pixel.
  bool At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return ink_[static_cast<size_t>(y) * width_ + x] != 0;
  }
  // The pixels of row y (0 <= y < Height()), one byte each, 1 for ink.
  const uint8_t* Row(int y) const { return ink_.data() + static_cast<size_t>(y) * width_; }
  void Set(int x, int y, Ink ink) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    ink_[static_cast<size_t>(y) * width_ + x] = ink == Ink::kOn ? 1 : 0;
  }

  // Sets every pixel whose centre satisfies inside(x + 0.5, y + 0.5), looked
  // for within the box [left, right) x [top, bottom).
  void FillWhere(double left, double top, double right, double bottom,
                 const std::function<bool(double, double)>& inside, Ink ink = Ink::kOn);

  void FillRect(double left, double top, double right, double bottom, Ink ink = Ink::kOn);
  // A rectangle outline of the given thickness, drawn inside the box.
  void FrameRect(double left, double top, double right, double bottom, double thickness,
                 Ink ink = Ink::kOn);
  void FillEllipse(double cx, double cy, double rx, double ry, Ink ink = Ink::kOn);
  // An ellipse whose rx axis points along angle (radians, clockwise on screen).
  void FillTurnedEllipse(double cx, double cy, double rx, double ry, double angle,
                         Ink ink = Ink::kOn);
  // An elliptic ring: the band between the ellipse and one "thickness" inside it.
  void EllipseRing(double cx, double cy, double rx, double ry, double thickness,
                   Ink ink = Ink::kOn);
  // Horizontal lines of the given period and thickness wherever inside holds:
  // the engraved background of a stamp. Lines at least two rows thick stay
  // visible at every window size, where only some picture lines are drawn.
  void Hatch(double left, double top, double right, double bottom, double period, double thickness,
             const std::function<bool(double, double)>& inside, Ink ink = Ink::kOn);
  // Even-odd polygon fill.
  void FillPolygon(const std::vector<Point>& corners, Ink ink = Ink::kOn);
  // A straight stroke with round ends.
  void Stroke(Point from, Point to, double width, Ink ink = Ink::kOn);

  // Copies the ink of another canvas (its set pixels only) with an offset.
  void Overlay(const InkCanvas& other, int dx, int dy);

  // Bytes the picture line of a row needs: two coordinates per run plus the
  // escapes for coordinates from 255 on.
  int EncodedRowBytes(int y) const;
  int MaxEncodedRowBytes() const;
  // Leftmost and rightmost ink column of the whole image; -1, -1 when blank.
  void InkColumns(int& left, int& right) const;

  // Black ink on white paper, the way the compiler reads pictures.
  Image ToImage() const;
  // Row y packed eight pixels a byte, leftmost in the high bit, into
  // (Width() + 7) / 8 bytes: an ink pixel gives inkBit, paper the other
  // value, the pixels past the right edge paper.
  void PackRow(int y, unsigned inkBit, uint8_t* out) const;

 private:
  // FillWhere with the test inlined: the shapes of every picture go through
  // it pixel by pixel.
  template <typename Inside>
  void FillWhereWith(double left, double top, double right, double bottom, const Inside& inside,
                     Ink ink);

  int width_;
  int height_;
  std::vector<uint8_t> ink_;
};

}  // namespace skv::sample
