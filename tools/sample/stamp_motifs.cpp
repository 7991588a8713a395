/*
 * Draws the decorative parts of a stamp on an ink canvas: paper edge, crown, posthorn, crossed
 * sceptre and sword, arms, wreath, small ornaments and background patterns. Each function takes a
 * place and a size and works out its shapes as fractions of them, with y growing downwards; a few
 * line widths are fixed in canvas units. Nothing is kept between calls except the ink on the
 * canvas. The order of painting therefore matters: later shapes cover earlier ones, and details in
 * Ink::kOff are cut out of ink already laid.
 */
#include "tools/sample/stamp_motifs.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace skv::sample {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Squared distance from (x, y) to the nearest hole centre of a perforated
// edge whose holes sit on the four sides of the paper, evenly spaced with
// half a step to spare at each corner.
double SquaredDistanceToHole(const Box& paper, double spacing, double x, double y) {
  auto along = [spacing](double from, double length, double at) {
    // The spacing is adjusted so that a whole number of holes fills the side. For length 100 and
    // spacing 26, 3.85 rounds to 4 holes with step 25 and centres at 12.5, 37.5, 62.5 and 87.5. At
    // least one hole is kept, so that a very short side does not divide by zero.
    const int holes = std::max(1, static_cast<int>(std::lround(length / spacing)));
    const double step = length / holes;
    // A point on the far edge would give index 4 in that example, one past the last hole; the
    // clamp brings it, and points outside the paper, back to an end hole.
    const double index = std::clamp(std::floor((at - from) / step), 0.0, holes - 1.0);
    return from + step * (index + 0.5);
  };
  auto squared = [](double dx, double dy) { return dx * dx + dy * dy; };
  const double hx = along(paper.left, paper.Width(), x);
  const double hy = along(paper.top, paper.Height(), y);
  // The nearest hole of each side is a candidate; hx serves top and bottom, hy left and right. The
  // result stays squared, so callers compare it with squared radii.
  double best = squared(x - hx, y - paper.top);
  best = std::min(best, squared(x - hx, y - paper.bottom));
  best = std::min(best, squared(x - paper.left, y - hy));
  best = std::min(best, squared(x - paper.right, y - hy));
  return best;
}

// Two round lobes over a triangle. The point (cx, cy) is the triangle's top edge, not the middle:
// the heart reaches 0.38 of its size above it and 0.62 below.
void Heart(InkCanvas& canvas, double cx, double cy, double size) {
  canvas.FillEllipse(cx - 0.25 * size, cy - 0.1 * size, 0.28 * size, 0.28 * size);
  canvas.FillEllipse(cx + 0.25 * size, cy - 0.1 * size, 0.28 * size, 0.28 * size);
  canvas.FillPolygon({{cx - 0.52 * size, cy}, {cx + 0.52 * size, cy}, {cx, cy + 0.62 * size}});
}

// A crowned lion passant facing the viewer's left, in a box of width w
// (height about 0.62 w) with its top left corner at (x, y).
void Lion(InkCanvas& canvas, double x, double y, double w) {
  // Both coordinates are fractions of the width, so the lion keeps its shape at any size.
  auto at = [&](double u, double v) { return Point{x + u * w, y + v * w}; };
  auto blob = [&](double u, double v, double ru, double rv) {
    canvas.FillEllipse(x + u * w, y + v * w, ru * w, rv * w);
  };
  // Strokes run from each joint to the next, so three joints make two strokes. Joints and width
  // are in fractions of w.
  auto limb = [&](std::initializer_list<Point> joints, double width) {
    const Point* previous = nullptr;
    for (const Point& joint : joints) {
      if (previous) canvas.Stroke(at(previous->x, previous->y), at(joint.x, joint.y), width * w);
      previous = &joint;
    }
  };
  blob(0.56, 0.31, 0.28, 0.095);  // body
  blob(0.32, 0.29, 0.12, 0.13);   // chest
  blob(0.19, 0.2, 0.11, 0.11);    // head in its mane
  for (int i = 0; i < 7; ++i) {   // the mane's locks
    // Seven locks, 36 degrees apart, from -63 to 153 degrees: from above right over the back of
    // the head to below left, leaving the face free. Their bases lie 0.06 from the centre, inside
    // the head's radius of 0.11, so no gap shows.
    const double a = 3.14159265358979 * (-0.35 + 0.2 * i);
    canvas.FillPolygon({at(0.19 + 0.06 * std::cos(a - 0.4), 0.2 + 0.06 * std::sin(a - 0.4)),
                        at(0.19 + 0.16 * std::cos(a), 0.2 + 0.16 * std::sin(a)),
                        at(0.19 + 0.06 * std::cos(a + 0.4), 0.2 + 0.06 * std::sin(a + 0.4))});
  }
  blob(0.08, 0.23, 0.07, 0.05);                                                     // muzzle
  // Cleared out of the inked head, so it has to come after head, mane and muzzle.
  canvas.FillEllipse(x + 0.13 * w, y + 0.17 * w, 0.018 * w, 0.018 * w, Ink::kOff);  // eye
  // The crown on the head.
  canvas.FillPolygon({at(0.11, 0.09), at(0.11, 0.02), at(0.145, 0.06), at(0.18, 0.0),
                      at(0.215, 0.06), at(0.25, 0.02), at(0.25, 0.09)});
  // Legs: the forepaw raised, the others standing.
  limb({{0.27, 0.36}, {0.17, 0.45}, {0.07, 0.44}}, 0.06);
  limb({{0.37, 0.36}, {0.37, 0.58}}, 0.065);
  limb({{0.70, 0.35}, {0.68, 0.58}}, 0.065);
  limb({{0.80, 0.33}, {0.88, 0.58}}, 0.065);
  // Flat feet at the ends of the legs; the standing ones reach down to 0.59 + 0.025 = 0.615 of w,
  // which sets the lion's height.
  for (const Point& paw :
       {Point{0.06, 0.44}, Point{0.35, 0.59}, Point{0.66, 0.59}, Point{0.86, 0.59}}) {
    blob(paw.x, paw.y, 0.05, 0.025);
  }
  // The tail, raised over the back and ending in a tuft.
  limb({{0.82, 0.27}, {0.94, 0.2}, {0.92, 0.09}, {0.97, 0.02}}, 0.035);
  // The tuft reaches slightly past the box: to 1.015 w on the right and 0.015 w above the top.
  blob(0.975, 0.02, 0.04, 0.035);
}

}  // namespace

void DrawPaperEdge(InkCanvas& canvas, const Box& paper, bool perforated) {
  if (!perforated) {
    canvas.FrameRect(paper.left, paper.top, paper.right, paper.bottom, 3);
    return;
  }
  constexpr double kSpacing = 26;
  constexpr double kHole = 9;
  constexpr double kLine = 3;
  // Inside a hole (squared distance below 81) there is no ink. Outside it, ink lies within 3 of
  // the paper's side or in the ring up to distance 12 round the hole: distance 11 gives 121, below
  // 144, and is inked; 13 gives 169 and is not.
  auto edge = [&](double x, double y) {
    const double hole = SquaredDistanceToHole(paper, kSpacing, x, y);
    if (hole < kHole * kHole) return false;
    const bool nearSide = !paper.Inset(kLine).Contains(x, y);
    return nearSide || hole < (kHole + kLine) * (kHole + kLine);
  };
  // Only a strip along each side can carry ink.
  const double reach = kHole + kLine + 1;
  // The strips overlap at the corners, where the same test sets the same ink twice.
  canvas.FillWhere(paper.left, paper.top, paper.right, paper.top + reach, edge);
  canvas.FillWhere(paper.left, paper.bottom - reach, paper.right, paper.bottom, edge);
  canvas.FillWhere(paper.left, paper.top, paper.left + reach, paper.bottom, edge);
  canvas.FillWhere(paper.right - reach, paper.top, paper.right, paper.bottom, edge);
}

// The crown grows upwards from the baseline. At width 100 the band ends 16 above it, the arches at
// 68, the orb's centre is at 74 and the cross ends at 96, so about the full width is needed as
// height.
void DrawCrown(InkCanvas& canvas, double cx, double baseline, double width) {
  const double w = width;
  const double bandTop = baseline - 0.16 * w;
  const double archRy = 0.52 * w;
  // The cap between the arches, in fine lines.
  canvas.Hatch(cx - 0.4 * w, bandTop - archRy, cx + 0.4 * w, bandTop, 6, 2,
               [&](double x, double y) {
                 // The hatched cap has radii 0.38 w and 0.49 w, a little more than the inner edge
                 // of the outer arch (0.37 w and 0.47 w), so the lines run under the arch without
                 // a gap.
                 const double u = (x - cx) / (0.38 * w);
                 const double v = (y - bandTop) / (archRy - 0.03 * w);
                 return u * u + v * v < 1.0;
               });
  // Arches: the outer pair and the inner pair, as halves of ellipses.
  auto arch = [&](double rx, double thickness) {
    // A point belongs to the arch when it is inside the outer ellipse and outside the inner one.
    // The box ends at bandTop, which leaves the upper half. rx must be larger than the thickness.
    const double irx = rx - thickness;
    const double iry = archRy - thickness;
    canvas.FillWhere(cx - rx, bandTop - archRy, cx + rx, bandTop, [&](double x, double y) {
      const double u = (x - cx) / rx;
      const double v = (y - bandTop) / archRy;
      const double iu = (x - cx) / irx;
      const double iv = (y - bandTop) / iry;
      return u * u + v * v <= 1.0 && iu * iu + iv * iv > 1.0;
    });
  };
  arch(0.42 * w, 0.05 * w);
  arch(0.2 * w, 0.04 * w);
  canvas.Stroke({cx, bandTop}, {cx, bandTop - archRy}, 0.05 * w);
  // Pearls along the outer arches.
  for (int i = 1; i <= 9; ++i) {
    // i = 5 gives 1.5 pi, the top of the arch, where the orb stands. The others run from 1.1 pi to
    // 1.9 pi, where the sine is negative and the pearls lie above the band.
    if (i == 5) continue;
    const double t = kPi + kPi * i / 10.0;
    canvas.FillEllipse(cx + 0.44 * w * std::cos(t), bandTop + (archRy + 0.02 * w) * std::sin(t),
                       0.028 * w, 0.028 * w);
  }
  // The orb and its cross.
  const double orbY = bandTop - archRy - 0.06 * w;
  canvas.FillEllipse(cx, orbY, 0.075 * w, 0.075 * w);
  canvas.Stroke({cx, orbY - 0.05 * w}, {cx, orbY - 0.22 * w}, 0.045 * w);
  canvas.Stroke({cx - 0.07 * w, orbY - 0.15 * w}, {cx + 0.07 * w, orbY - 0.15 * w}, 0.04 * w);
  // The band with its stones, and the fleurons standing on it.
  canvas.FillRect(cx - 0.45 * w, bandTop, cx + 0.45 * w, baseline);
  for (int i = -2; i <= 2; ++i) {
    const double x = cx + i * 0.18 * w;
    // The remainder of -1 is -1 in C++, so comparing with 0 sorts the negative places correctly
    // too. The stones are cleared out of the band and need it filled first.
    if (i % 2 == 0) {
      canvas.FillEllipse(x, (bandTop + baseline) / 2, 0.035 * w, 0.05 * w, Ink::kOff);
    } else {
      canvas.FillTurnedEllipse(x, (bandTop + baseline) / 2, 0.04 * w, 0.04 * w, kPi / 4, Ink::kOff);
    }
  }
  for (int i = -2; i <= 2; ++i) {
    const double x = cx + i * 0.21 * w;
    canvas.FillEllipse(x, bandTop - 0.05 * w, 0.03 * w, 0.04 * w);
    // The side leaves reach 0.005 w below the top of the band, which ties the fleuron to it.
    canvas.FillEllipse(x - 0.035 * w, bandTop - 0.02 * w, 0.025 * w, 0.025 * w);
    canvas.FillEllipse(x + 0.035 * w, bandTop - 0.02 * w, 0.025 * w, 0.025 * w);
  }
}

// size is the width of the loop alone. Bell and mouthpiece reach about 0.98 and 0.96 of it to
// either side of cx, so the whole horn is nearly twice as wide.
void DrawPosthorn(InkCanvas& canvas, double cx, double cy, double size) {
  const double r = size / 2;
  const double tube = 0.13 * size;
  canvas.EllipseRing(cx, cy, r, r * 0.8, tube);
  // The tube leaves the loop at the bottom and widens into the bell.
  canvas.FillPolygon({{cx - 0.1 * size, cy + 0.8 * r - tube},
                      {cx + 0.75 * size, cy + 0.45 * r},
                      {cx + 0.95 * size, cy + 0.05 * r},
                      {cx + 0.98 * size, cy + 1.05 * r},
                      {cx + 0.75 * size, cy + 0.75 * r},
                      {cx - 0.1 * size, cy + 0.8 * r}});
  // The mouthpiece on the other side.
  canvas.Stroke({cx - r + tube / 2, cy}, {cx - 0.85 * size, cy - 0.45 * r}, tube * 0.7);
  canvas.FillEllipse(cx - 0.88 * size, cy - 0.48 * r, tube * 0.6, tube * 0.6);
  // The cord hanging from the loop.
  canvas.Stroke({cx, cy - 0.8 * r}, {cx - 0.2 * size, cy - 1.3 * r}, 0.04 * size);
  canvas.Stroke({cx, cy - 0.8 * r}, {cx + 0.2 * size, cy - 1.3 * r}, 0.04 * size);
}

void DrawSceptreAndSword(InkCanvas& canvas, double cx, double cy, double radius) {
  // 0.7071 is the cosine of 45 degrees, so the points (±d, ±d) lie on the circle of the given
  // radius.
  const double d = radius * 0.7071;
  // The sword: blade from lower left to upper right, hilt at the lower end.
  canvas.Stroke({cx - d * 0.75, cy + d * 0.75}, {cx + d, cy - d}, radius * 0.07);
  const double gx = cx - d * 0.7;
  const double gy = cy + d * 0.7;
  // The guard runs down to the right, at a right angle to the blade, which rises to the right.
  canvas.Stroke({gx - radius * 0.12, gy - radius * 0.12}, {gx + radius * 0.12, gy + radius * 0.12},
                radius * 0.06);
  canvas.Stroke({gx, gy}, {cx - d, cy + d}, radius * 0.05);
  canvas.FillEllipse(cx - d, cy + d, radius * 0.06, radius * 0.06);
  // The sceptre: a staff from lower right to upper left with a fleuron on top.
  canvas.Stroke({cx + d, cy + d}, {cx - d * 0.85, cy - d * 0.85}, radius * 0.05);
  const double tx = cx - d * 0.9;
  const double ty = cy - d * 0.9;
  canvas.FillEllipse(tx, ty, radius * 0.07, radius * 0.07);
  // The two side leaves mirror each other across the staff's diagonal: offsets and radii are
  // swapped between x and y.
  canvas.FillEllipse(tx - radius * 0.08, ty + radius * 0.01, radius * 0.04, radius * 0.06);
  canvas.FillEllipse(tx + radius * 0.01, ty - radius * 0.08, radius * 0.06, radius * 0.04);
}

void DrawArmsShield(InkCanvas& canvas, const Box& shield) {
  // Half the shield's width at height y, for an outline drawn in by inset. It is full down to the
  // middle and then narrows to a point: at three quarters of the height u is 0.5 and about 0.78 of
  // the width is left. Above and below the shield it is -1, which no distance can meet.
  auto halfWidth = [&](double y, double inset) {
    const double t = (y - shield.top - inset) / (shield.Height() - 2 * inset);
    const double full = shield.Width() / 2 - inset;
    if (t < 0 || t > 1) return -1.0;
    if (t < 0.5) return full;
    const double u = (t - 0.5) / 0.5;
    return full * (1 - std::pow(u, 2.2));
  };
  const double cx = shield.CentreX();
  auto inside = [&](double inset) {
    // inset is copied, because the returned test outlives this call's parameter; the other names
    // belong to DrawArmsShield and stay valid.
    return [&, inset](double x, double y) { return std::abs(x - cx) <= halfWidth(y, inset); };
  };
  // A double outline.
  canvas.FillWhere(shield.left, shield.top, shield.right, shield.bottom, inside(0));
  canvas.FillWhere(shield.left, shield.top, shield.right, shield.bottom, inside(7), Ink::kOff);
  canvas.FillWhere(shield.left, shield.top, shield.right, shield.bottom, inside(11));
  canvas.FillWhere(shield.left, shield.top, shield.right, shield.bottom, inside(14), Ink::kOff);
  // Three lions, one above the other, and the hearts strewn between them.
  // Each lion fills most of its row; the lowest one is smaller, where the
  // shield narrows.
  const double rowH = shield.Height() * 0.25;
  // A lion is 0.62 times as high as wide, so the second limit lets it fill 1.05 of its row. A
  // shield 200 wide and 240 high has rows of 60 and gives min(132, 101.6) = 101.6.
  const double lionW = std::min(shield.Width() * 0.66, rowH * 1.05 / 0.62);
  for (int i = 0; i < 3; ++i) {
    const double w = lionW * (i == 2 ? 0.78 : 1.0);
    Lion(canvas, cx - w / 2, shield.top + shield.Height() * 0.07 + i * rowH, w);
  }
  const double heart = shield.Width() * 0.07;
  // Places are fractions of the shield's box, not of its narrowing outline. At 0.78 of the height
  // the half width is down to about 0.36 of the box, so a heart there has to stay near the centre;
  // 0.26 is 0.24 away from it.
  const Point hearts[] = {{0.2, 0.1},  {0.8, 0.12},  {0.2, 0.33}, {0.85, 0.36}, {0.18, 0.56},
                          {0.84, 0.6}, {0.26, 0.78}, {0.74, 0.8}, {0.5, 0.9}};
  for (const Point& p : hearts) {
    Heart(canvas, shield.left + p.x * shield.Width(), shield.top + p.y * shield.Height(), heart);
  }
}

void DrawWreath(InkCanvas& canvas, double cx, double cy, double rx, double ry) {
  const double leaf = std::min(rx, ry) * 0.13;  // half the length of a leaf
  constexpr int kLeaves = 15;
  constexpr double kSweep = 2.55;  // radians from the bottom round each side
  for (int side = -1; side <= 1; side += 2) {
    // With y downwards, pi / 2 is the bottom. One branch runs up each side and stops 0.59 radians,
    // about 34 degrees, before the top, which leaves the wreath open.
    const double from = kPi / 2 + side * 0.12;
    const double to = kPi / 2 + side * kSweep;
    // The stem.
    canvas.FillWhere(cx - rx - 4, cy - ry - 4, cx + rx + 4, cy + ry + 4, [&](double x, double y) {
      double t = std::atan2((y - cy) / ry, (x - cx) / rx);
      // atan2 jumps from pi to -pi on the left, in the middle of one branch. Adding a full turn
      // below -pi / 2 moves the jump to the top, into the opening, so that the angle runs on
      // without a break along both branches.
      if (t < -kPi / 2) t += 2 * kPi;
      const double along = (t - from) / (to - from);
      if (along < 0 || along > 1) return false;
      const double u = (x - cx) / rx;
      const double v = (y - cy) / ry;
      // The distance from the ellipse, scaled by the smaller radius, gives a stem about 5 wide; it
      // is exact for a circle.
      return std::abs(std::sqrt(u * u + v * v) - 1) * std::min(rx, ry) < 2.5;
    });
    for (int i = 0; i < kLeaves; ++i) {
      const double t = from + (to - from) * (i + 0.5) / kLeaves;
      const Point stem{cx + rx * std::cos(t), cy + ry * std::sin(t)};
      // Direction of growth, from the knot at the bottom towards the open top.
      const double gx = -rx * std::sin(t) * side;
      const double gy = ry * std::cos(t) * side;
      const double out = i % 2 == 0 ? 1.0 : -1.0;
      // Leaves turn 0.6 radians away from the direction of growth, even ones outwards and odd ones
      // inwards. The factor side mirrors this between the branches.
      const double angle = std::atan2(gy, gx) - side * out * 0.6;
      // Leaves shrink towards the tip: the last, i = 14, has about 0.67 of the full size.
      const double size = leaf * (1.0 - 0.35 * i / kLeaves);
      // Less than the half length of 1.0, so the leaf's base overlaps the stem.
      const Point centre{stem.x + std::cos(angle) * size * 0.9,
                         stem.y + std::sin(angle) * size * 0.9};
      const double c = std::cos(angle);
      const double s = std::sin(angle);
      // A pointed leaf: its width falls off towards both tips.
      canvas.FillWhere(centre.x - size, centre.y - size, centre.x + size, centre.y + size,
                       [&](double x, double y) {
                         // a runs along the leaf and b across it, in half lengths. The half width
                         // is 0.38 in the middle, 0.285 at a = 0.5 and 0 at the tips.
                         const double a = ((x - centre.x) * c + (y - centre.y) * s) / size;
                         const double b = (-(x - centre.x) * s + (y - centre.y) * c) / size;
                         return std::abs(a) <= 1 && std::abs(b) <= 0.38 * (1 - a * a);
                       });
    }
  }
  canvas.FillEllipse(cx, cy + ry, leaf * 0.5, leaf * 0.5);
}

void DrawOrnament(InkCanvas& canvas, Ornament ornament, double cx, double cy, double radius,
                  Ink ink) {
  const double r = radius;
  // Details take the opposite ink, so an ornament drawn in kOff on a dark ground keeps them
  // visible.
  const Ink detail = ink == Ink::kOn ? Ink::kOff : Ink::kOn;
  switch (ornament) {
    case Ornament::kRosette:
      canvas.EllipseRing(cx, cy, r, r, r * 0.14, ink);
      for (int i = 0; i < 8; ++i) {
        const double a = kPi * i / 4;
        // Petals reach from 0.15 r to 0.75 r, so their inner ends meet the central disc of 0.16 r.
        canvas.FillTurnedEllipse(cx + std::cos(a) * r * 0.45, cy + std::sin(a) * r * 0.45, r * 0.3,
                                 r * 0.12, a, ink);
      }
      canvas.FillEllipse(cx, cy, r * 0.16, r * 0.16, ink);
      break;
    case Ornament::kStar: {
      std::vector<Point> star;
      // Twelve corners, alternately at r and half of it, make a star of six points with the first
      // straight up.
      for (int i = 0; i < 12; ++i) {
        const double a = -kPi / 2 + kPi * i / 6;
        const double reach = i % 2 == 0 ? r : r * 0.5;
        star.push_back({cx + std::cos(a) * reach, cy + std::sin(a) * reach});
      }
      canvas.FillPolygon(star, ink);
      canvas.FillEllipse(cx, cy, r * 0.2, r * 0.2, detail);
      break;
    }
    case Ornament::kDiamond:
      canvas.FillPolygon({{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}}, ink);
      canvas.FillPolygon(
          {{cx, cy - r * 0.62}, {cx + r * 0.62, cy}, {cx, cy + r * 0.62}, {cx - r * 0.62, cy}},
          detail);
      canvas.FillEllipse(cx, cy, r * 0.25, r * 0.25, ink);
      break;
    case Ornament::kCross:
      for (int i = 0; i < 4; ++i) {
        const double a = kPi * i / 2;
        const double c = std::cos(a);
        const double s = std::sin(a);
        // For i = 0 the corners are (0.15, 0), (1, 0.45), (0.8, 0) and (1, -0.45) times r: an arm
        // that widens outwards with a notch in its end. The disc below joins the four inner tips.
        canvas.FillPolygon({{cx + c * r * 0.15, cy + s * r * 0.15},
                            {cx + c * r - s * r * 0.45, cy + s * r + c * r * 0.45},
                            {cx + c * r * 0.8, cy + s * r * 0.8},
                            {cx + c * r + s * r * 0.45, cy + s * r - c * r * 0.45}},
                           ink);
      }
      canvas.FillEllipse(cx, cy, r * 0.18, r * 0.18, ink);
      break;
  }
}

void DrawDots(InkCanvas& canvas, const Box& area, double spacing, double radius,
              const std::function<bool(double, double)>& inside) {
  int row = 0;
  for (double y = area.top + spacing / 2; y < area.bottom; y += spacing, ++row) {
    // Odd rows move by half a step: with spacing 10 the dots stand at 5, 15, 25 and then at 10,
    // 20, 30. The spacing must be positive or the loops do not end.
    const double shift = row % 2 == 0 ? 0 : spacing / 2;
    for (double x = area.left + spacing / 2 + shift; x < area.right; x += spacing) {
      // Only the centre is tested, so a dot may reach over the edge by its radius.
      if (inside(x, y)) canvas.FillEllipse(x, y, radius, radius);
    }
  }
}

void DrawWaves(InkCanvas& canvas, const Box& area, double spacing, double amplitude,
               double wavelength, double thickness,
               const std::function<bool(double, double)>& inside) {
  canvas.FillWhere(area.left, area.top, area.right, area.bottom, [&](double x, double y) {
    if (!inside(x, y)) return false;
    const double wave = amplitude * std::sin(2 * kPi * (x - area.left) / wavelength);
    // fmod keeps the sign of its first argument, and a negative phase would count as ink. The
    // added 4 spacings prevent that while the amplitude stays below them: spacing 10 and wave 3 at
    // the top give 37 and phase 7, not -3.
    const double phase = std::fmod(y - area.top - wave + 4 * spacing, spacing);
    return phase < thickness;
  });
}

}  // namespace skv::sample
