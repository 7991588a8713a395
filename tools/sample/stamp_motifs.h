// The building blocks of the sample stamp pictures: paper edges, crowns,
// posthorns, shields with the lions of the arms, wreaths and corner
// ornaments. Sizes are picture units; each motif is drawn around a given
// centre so that the issue designs only say where things go.
#pragma once

#include "tools/sample/ink_canvas.h"

namespace skv::sample {

struct Box {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
  double CentreX() const { return (left + right) / 2; }
  double CentreY() const { return (top + bottom) / 2; }
  Box Inset(double by) const { return {left + by, top + by, right - by, bottom - by}; }
  bool Contains(double x, double y) const {
    return x >= left && x < right && y >= top && y < bottom;
  }
};

// The edge of the stamp paper: a perforated edge shows the bites of the
// perforation holes, an imperforate one is a plain cut line (the early
// issues were cut from the sheet with scissors).
void DrawPaperEdge(InkCanvas& canvas, const Box& paper, bool perforated);

// A closed crown (the royal crown of the early Danish issues) standing on
// baseline with the given width; its height is about 0.85 x width.
void DrawCrown(InkCanvas& canvas, double cx, double baseline, double width);

// A posthorn with its loop centred on (cx, cy); size is the loop's outer width.
void DrawPosthorn(InkCanvas& canvas, double cx, double cy, double size);

// A sceptre and a sword crossed behind a centre, reaching radius from it.
void DrawSceptreAndSword(InkCanvas& canvas, double cx, double cy, double radius);

// The arms: a shield with three lions passant and hearts, within box.
void DrawArmsShield(InkCanvas& canvas, const Box& shield);

// Laurel branches along both sides of an ellipse, tied at the bottom and
// open at the top.
void DrawWreath(InkCanvas& canvas, double cx, double cy, double rx, double ry);

enum class Ornament { kRosette, kStar, kDiamond, kCross };
// A corner ornament centred on (cx, cy) within radius; Ink::kOff draws it in
// the paper colour on a solid ground.
void DrawOrnament(InkCanvas& canvas, Ornament ornament, double cx, double cy, double radius,
                  Ink ink = Ink::kOn);

// The spandrels of the 1854 and 1858 designs: dots, or wavy lines.
void DrawDots(InkCanvas& canvas, const Box& area, double spacing, double radius,
              const std::function<bool(double, double)>& inside);
void DrawWaves(InkCanvas& canvas, const Box& area, double spacing, double amplitude,
               double wavelength, double thickness,
               const std::function<bool(double, double)>& inside);

}  // namespace skv::sample
