#include "tools/sample/stamp_pictures.h"

#include <algorithm>
#include <cmath>

#include "tools/sample/sample_catalogue.h"
#include "tools/sample/stamp_motifs.h"

namespace skv::sample {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Everything a design needs to know about the stamp it draws.
struct Stamp {
  InkCanvas& canvas;
  Lettering& text;
  char issue;
  std::string figure;    // "50"
  std::string currency;  // "ØRE"
  std::string country;   // "DANMARK"
  Box paper;
  Box design;  // the printed area inside the paper's margin
};

using DesignFunction = void (*)(Stamp&);

void DrawSquareIssue(Stamp& s);
void DrawWestIndianSquare(Stamp& s);
void Draw1854Issue(Stamp& s);
void Draw1858Issue(Stamp& s);
void Draw1864Issue(Stamp& s);
void DrawBicolouredCentre(Stamp& s);
void DrawArmsType(Stamp& s);
void DrawOfficial(Stamp& s);
void DrawIcelandOval(Stamp& s);
void DrawIcelandOfficial(Stamp& s);

// Per issue: the picture lines the start screen draws, the left edge of the
// picture (design units, as the start screen places it), the paper size and
// whether the issue was perforated. The paper is centred in the picture area
// (design x 31 to 389), whatever the anchor.
struct IssueLayout {
  char letter;
  int lines;
  int originDesign;
  double paperWidth;
  bool perforated;
  DesignFunction design;
};

// clang-format off
constexpr IssueLayout kLayouts[] = {
    {'R', 688, 29, 640, false, DrawSquareIssue},
    {'C', 688, 29, 640, false, DrawWestIndianSquare},
    {'P', 679, 35, 600, false, Draw1854Issue},
    {'L', 687, 31, 600, false, Draw1858Issue},
    {'A', 786, 35, 650, true, Draw1864Issue},
    {'T', 733, 47, 610, true, DrawBicolouredCentre},
    {'V', 733, 47, 610, true, DrawArmsType},
    {'M', 733, 47, 610, true, DrawOfficial},
    {'I', 733, 47, 610, true, DrawIcelandOval},
    {'J', 733, 47, 610, true, DrawIcelandOfficial},
};
// clang-format on

// The T pictures and their frames share the anchor of the "other" issues.
constexpr int kBicolouredOrigin = 47;
constexpr int kBicolouredLines = 733;
constexpr double kBicolouredPaperWidth = 610;

const IssueLayout* FindLayout(char letter) {
  for (const IssueLayout& layout : kLayouts) {
    if (layout.letter == letter) return &layout;
  }
  return nullptr;
}

// Picture units from the anchor to the middle of the picture area.
double PictureCentre(int originDesign) { return 2.0 * (210 - originDesign); }

Box PaperBox(int originDesign, double paperWidth, int lines) {
  const double cx = PictureCentre(originDesign);
  return {std::round(cx - paperWidth / 2), 2, std::round(cx + paperWidth / 2), lines - 2.0};
}

// --- Lettering helpers ----------------------------------------------------

TextStyle Inscription(double capHeight) {
  TextStyle style;
  style.face = Typeface::kSerifBold;
  style.capHeight = capHeight;
  style.tracking = capHeight * 0.12;
  return style;
}

TextStyle Figure(double capHeight) {
  TextStyle style;
  style.face = Typeface::kSerifBold;
  style.capHeight = capHeight;
  return style;
}

// A solid band with its text in the paper colour.
void SolidBand(Stamp& s, const Box& band, const std::string& words, double capHeight) {
  s.canvas.FillRect(band.left, band.top, band.right, band.bottom);
  const TextStyle style = s.text.Fitted(words, Inscription(capHeight), band.Width() - 24);
  s.text.DrawCentred(s.canvas, words, style, band.CentreX(), band.CentreY() + capHeight / 2,
                     Ink::kOff);
}

// A figure standing on a ring of paper, so that it reads on a hatched ground.
void FigureWithHalo(Stamp& s, const std::string& figure, const TextStyle& style, double cx,
                    double baseline, double halo) {
  for (int i = 0; i < 16; ++i) {
    const double a = kPi * i / 8;
    s.text.DrawCentred(s.canvas, figure, style, cx + halo * std::cos(a),
                       baseline + halo * std::sin(a), Ink::kOff);
  }
  s.text.DrawCentred(s.canvas, figure, style, cx, baseline);
}

// A corner box of paper with the value figure in it.
void CornerFigure(Stamp& s, const Box& box, bool round) {
  if (round) {
    s.canvas.FillEllipse(box.CentreX(), box.CentreY(), box.Width() / 2, box.Height() / 2,
                         Ink::kOff);
    s.canvas.EllipseRing(box.CentreX(), box.CentreY(), box.Width() / 2, box.Height() / 2, 4);
  } else {
    s.canvas.FillRect(box.left, box.top, box.right, box.bottom, Ink::kOff);
    s.canvas.FrameRect(box.left, box.top, box.right, box.bottom, 4);
  }
  const double cap = box.Height() * 0.55;
  const TextStyle style = s.text.Fitted(s.figure, Figure(cap), box.Width() - 14);
  s.text.DrawCentred(s.canvas, s.figure, style, box.CentreX(), box.CentreY() + cap / 2);
}

// The big value figure of a centre field, fitted to the room it has.
TextStyle CentreFigure(Stamp& s, double capHeight, double maxWidth) {
  return s.text.Fitted(s.figure, Figure(capHeight), maxWidth);
}

bool InEllipse(double x, double y, double cx, double cy, double rx, double ry) {
  const double u = (x - cx) / rx;
  const double v = (y - cy) / ry;
  return u * u + v * v <= 1.0;
}

// Outer line, a thin inner line, and the band boxes at top and bottom.
struct Frame {
  Box inner;
  Box topBand;
  Box bottomBand;
  Box field;  // between the bands
};

Frame DrawFrameLines(Stamp& s, double bandHeight) {
  Frame f;
  s.canvas.FrameRect(s.design.left, s.design.top, s.design.right, s.design.bottom, 6);
  f.inner = s.design.Inset(11);
  s.canvas.FrameRect(f.inner.left, f.inner.top, f.inner.right, f.inner.bottom, 3);
  const Box band = f.inner.Inset(6);
  f.topBand = {band.left, band.top, band.right, band.top + bandHeight};
  f.bottomBand = {band.left, band.bottom - bandHeight, band.right, band.bottom};
  f.field = {band.left, f.topBand.bottom + 6, band.right, f.bottomBand.top - 6};
  return f;
}

std::string FigureAndCurrency(const Stamp& s) { return s.figure + " " + s.currency; }

// --- The issues -----------------------------------------------------------

// 1851: a square of bands with the inscription round the sides, the value in
// the corners, crown and posthorn on a ground of wavy lines.
void DrawSquareIssue(Stamp& s) {
  const Box outer = s.design;
  s.canvas.FrameRect(outer.left, outer.top, outer.right, outer.bottom, 5);
  const Box ring = outer.Inset(10);
  constexpr double kBand = 64;
  // The bands round the square, solid, with their words in the paper colour.
  s.canvas.FrameRect(ring.left, ring.top, ring.right, ring.bottom, kBand);
  const double cap = 30;
  TextStyle style = s.text.Fitted("KONGELIGT", Inscription(cap), ring.Width() - 2 * kBand - 20);
  s.text.DrawCentred(s.canvas, "KONGELIGT", style, ring.CentreX(), ring.top + kBand / 2 + cap / 2,
                     Ink::kOff);
  style = s.text.Fitted(s.currency, Inscription(cap), ring.Width() - 2 * kBand - 20);
  s.text.DrawCentred(s.canvas, s.currency, style, ring.CentreX(), ring.bottom - kBand / 2 + cap / 2,
                     Ink::kOff);
  style = s.text.Fitted("POST", Inscription(cap), ring.Height() - 2 * kBand - 20);
  s.text.DrawTurned(s.canvas, "POST", style, ring.left + kBand / 2 + cap / 2, ring.CentreY(),
                    -kPi / 2, Ink::kOff);
  style = s.text.Fitted("FRIMÆRKE", Inscription(cap), ring.Height() - 2 * kBand - 20);
  s.text.DrawTurned(s.canvas, "FRIMÆRKE", style, ring.right - kBand / 2 - cap / 2, ring.CentreY(),
                    kPi / 2, Ink::kOff);
  for (const bool right : {false, true}) {
    for (const bool bottom : {false, true}) {
      const double x = right ? ring.right - kBand : ring.left;
      const double y = bottom ? ring.bottom - kBand : ring.top;
      CornerFigure(s, {x + 4, y + 4, x + kBand - 4, y + kBand - 4}, false);
    }
  }
  // The centre field: wavy lines, and a round window for crown and posthorn.
  const Box field = ring.Inset(kBand + 8);
  const double cx = field.CentreX();
  const double cy = field.CentreY();
  const double r = std::min(field.Width(), field.Height()) / 2 - 14;
  DrawWaves(s.canvas, field, 12, 4, 48, 3,
            [&](double x, double y) { return !InEllipse(x, y, cx, cy, r + 8, r + 8); });
  s.canvas.EllipseRing(cx, cy, r, r, 5);
  DrawCrown(s.canvas, cx, cy + 6, r * 0.95);
  DrawPosthorn(s.canvas, cx - r * 0.08, cy + r * 0.58, r * 0.42);
}

// Danish West Indies, the square cents stamps: crown over a wreathed circle
// with the value figure, rosettes in the corners.
void DrawWestIndianSquare(Stamp& s) {
  Frame f = DrawFrameLines(s, 64);
  SolidBand(s, f.topBand, s.country, 30);
  SolidBand(s, f.bottomBand, FigureAndCurrency(s), 32);
  const Box field = f.field;
  const double cx = field.CentreX();
  const double r = std::min(field.Width(), field.Height()) * 0.3;
  const double cy = field.bottom - r - 52;
  DrawWreath(s.canvas, cx, cy, r + 34, r + 30);
  s.canvas.EllipseRing(cx, cy, r, r, 7);
  s.canvas.Hatch(cx - r, cy - r, cx + r, cy + r, 6, 2,
                 [&](double x, double y) { return InEllipse(x, y, cx, cy, r - 7, r - 7); });
  FigureWithHalo(s, s.figure, CentreFigure(s, r * 1.05, r * 1.5), cx, cy + r * 0.52, 7);
  // The crown stands on the wreath's open top.
  s.canvas.FillRect(cx - r * 0.6, cy - r - 20, cx + r * 0.6, cy - r + 8, Ink::kOff);
  DrawCrown(s.canvas, cx, cy - r - 6, r * 1.05);
  const double ornament = 30;
  for (const double x : {field.left + ornament + 8, field.right - ornament - 8}) {
    for (const double y : {field.top + ornament + 8, field.bottom - ornament - 8}) {
      DrawOrnament(s.canvas, Ornament::kRosette, x, y, ornament);
    }
  }
}

// 1854 and 1858 share their layout: the words above and below, a round or
// oval window with crown, figure and currency, and corners filled with dots
// (1854) or wavy lines (1858).
void DrawEarlySkilling(Stamp& s, bool waves) {
  Frame f = DrawFrameLines(s, 58);
  SolidBand(s, f.topBand, "KONGELIGT POST", 28);
  SolidBand(s, f.bottomBand, "FRIMÆRKE", 28);
  const Box field = f.field;
  const double cx = field.CentreX();
  const double cy = field.CentreY();
  const double ry = field.Height() / 2 - 8;
  const double rx = waves ? field.Width() / 2 - 40 : ry;
  auto corner = [&](double x, double y) { return !InEllipse(x, y, cx, cy, rx + 10, ry + 10); };
  if (waves) {
    DrawWaves(s.canvas, field, 11, 4, 40, 3, corner);
  } else {
    DrawDots(s.canvas, field, 15, 3.5, corner);
  }
  s.canvas.EllipseRing(cx, cy, rx, ry, 6);
  // The band of the window carries the currency word at the bottom.
  s.canvas.EllipseRing(cx, cy, rx - 12, ry - 12, 44);
  const TextStyle word = s.text.Fitted(s.currency, Inscription(28), rx * 1.6);
  s.text.DrawOnArc(s.canvas, s.currency, word, cx, cy, rx - 20, ry - 20, Lettering::Arc::kBottom,
                   Ink::kOff);
  for (const double side : {-1.0, 1.0}) {
    DrawOrnament(s.canvas, Ornament::kStar, cx + side * (rx - 34), cy - 4, 15, Ink::kOff);
  }
  DrawOrnament(s.canvas, Ornament::kStar, cx, cy - ry + 34, 15, Ink::kOff);
  const double inner = ry - 60;
  DrawCrown(s.canvas, cx, cy - inner * 0.08, inner * 1.0);
  const double cap = inner * 0.62;
  s.text.DrawCentred(s.canvas, s.figure, CentreFigure(s, cap, (rx - 60) * 1.4), cx,
                     cy + inner * 0.12 + cap);
}

void Draw1854Issue(Stamp& s) { DrawEarlySkilling(s, false); }
void Draw1858Issue(Stamp& s) { DrawEarlySkilling(s, true); }

// 1864: "DANMARK" above, the currency below, figures in the four corners,
// and the crown with sceptre and sword in a wreathed oval.
void Draw1864Issue(Stamp& s) {
  Frame f = DrawFrameLines(s, 70);
  SolidBand(s, f.topBand, s.country, 34);
  SolidBand(s, f.bottomBand, s.currency, 34);
  for (const Box& band : {f.topBand, f.bottomBand}) {
    CornerFigure(s,
                 {band.left + 5, band.top + 5, band.left + 5 + band.Height() - 10, band.bottom - 5},
                 false);
    CornerFigure(
        s, {band.right - 5 - band.Height() + 10, band.top + 5, band.right - 5, band.bottom - 5},
        false);
  }
  const Box field = f.field;
  const double cx = field.CentreX();
  const double cy = field.CentreY();
  const double rx = field.Width() * 0.34;
  const double ry = field.Height() / 2 - 26;
  DrawWreath(s.canvas, cx, cy, rx + 44, ry + 14);
  s.canvas.EllipseRing(cx, cy, rx, ry, 8);
  s.canvas.Hatch(cx - rx, cy - ry, cx + rx, cy + ry, 6, 2, [&](double x, double y) {
    return InEllipse(x, y, cx, cy, rx - 8, ry - 8) && !InEllipse(x, y, cx, cy, rx - 34, ry - 34);
  });
  s.canvas.EllipseRing(cx, cy, rx - 34, ry - 34, 3);
  DrawSceptreAndSword(s.canvas, cx, cy + ry * 0.36, rx * 0.62);
  const double crown = rx * 1.05;
  s.canvas.FillRect(cx - crown * 0.48, cy - 4, cx + crown * 0.48, cy + ry * 0.12, Ink::kOff);
  DrawCrown(s.canvas, cx, cy + ry * 0.08, crown);
}

// The oval of the bicoloured stamps, shared by the T pictures and the frames
// drawn around them.
struct Oval {
  double cx;
  double cy;
  double rx;
  double ry;
};
Oval BicolouredOval() {
  const double cx = PictureCentre(kBicolouredOrigin);
  return {cx, kBicolouredLines / 2.0 + 6, 172, 214};
}

// The centre of a bicoloured stamp: the oval with the country above, the
// currency below and the value figure in the middle. The frame picture is
// drawn first and leaves this oval free.
void DrawBicolouredCentre(Stamp& s) {
  const Oval o = BicolouredOval();
  s.canvas.EllipseRing(o.cx, o.cy, o.rx, o.ry, 7);
  s.canvas.EllipseRing(o.cx, o.cy, o.rx - 12, o.ry - 12, 52);
  const TextStyle top = s.text.Fitted(s.country, Inscription(32), o.rx * 2.1);
  s.text.DrawOnArc(s.canvas, s.country, top, o.cx, o.cy, o.rx - 56, o.ry - 56, Lettering::Arc::kTop,
                   Ink::kOff);
  const TextStyle bottom = s.text.Fitted(s.currency, Inscription(32), o.rx * 1.6);
  s.text.DrawOnArc(s.canvas, s.currency, bottom, o.cx, o.cy, o.rx - 22, o.ry - 22,
                   Lettering::Arc::kBottom, Ink::kOff);
  for (const double side : {-1.0, 1.0}) {
    DrawOrnament(s.canvas, Ornament::kStar, o.cx + side * (o.rx - 38), o.cy + 8, 16, Ink::kOff);
  }
  const double irx = o.rx - 70;
  const double iry = o.ry - 70;
  s.canvas.Hatch(o.cx - irx, o.cy - iry, o.cx + irx, o.cy + iry, 6, 2,
                 [&](double x, double y) { return InEllipse(x, y, o.cx, o.cy, irx, iry); });
  s.canvas.EllipseRing(o.cx, o.cy, irx + 4, iry + 4, 4);
  const double cap = iry * 0.9;
  FigureWithHalo(s, s.figure, CentreFigure(s, cap, irx * 1.7), o.cx, o.cy + cap / 2, 8);
}

// The arms type: the crowned shield of the arms on a hatched ground, value
// figures in the corners.
void DrawArmsType(Stamp& s) {
  Frame f = DrawFrameLines(s, 66);
  SolidBand(s, f.topBand, s.country, 32);
  SolidBand(s, f.bottomBand, FigureAndCurrency(s), 34);
  const Box field = f.field;
  const double cx = field.CentreX();
  const double cy = field.CentreY();
  const double rx = field.Width() / 2 - 30;
  const double ry = field.Height() / 2 - 6;
  s.canvas.Hatch(field.left, field.top, field.right, field.bottom, 6, 2,
                 [&](double x, double y) { return !InEllipse(x, y, cx, cy, rx + 8, ry + 8); });
  s.canvas.EllipseRing(cx, cy, rx, ry, 4);
  const double crownWidth = rx * 0.7;
  const double shieldWidth = rx * 1.1;
  const double shieldHeight = ry * 1.12;
  const double total = crownWidth * 0.95 + shieldHeight;
  const double shieldTop = cy - total / 2 + crownWidth * 0.95;
  DrawCrown(s.canvas, cx, shieldTop + 2, crownWidth);
  DrawArmsShield(s.canvas,
                 {cx - shieldWidth / 2, shieldTop, cx + shieldWidth / 2, shieldTop + shieldHeight});
  constexpr double kCorner = 78;
  for (const double x : {field.left + 6, field.right - 6 - kCorner}) {
    for (const double y : {field.top + 6, field.bottom - 6 - kCorner}) {
      CornerFigure(s, {x, y, x + kCorner, y + kCorner}, true);
    }
  }
}

// The official stamps: "TJENESTE" and "FRIMÆRKE", a round window with the
// country and the currency round a big figure, crown above it.
void DrawRoundWindowOfficial(Stamp& s, const std::string& topWord, const std::string& bottomWord,
                             Ornament ornament, bool dots) {
  Frame f = DrawFrameLines(s, 64);
  SolidBand(s, f.topBand, topWord, 32);
  SolidBand(s, f.bottomBand, bottomWord, 32);
  const Box field = f.field;
  const double cx = field.CentreX();
  // The window and the crown above it share the field's height.
  const double crown = 110;
  const double r = std::min(field.Width() / 2 - 30, (field.Height() - 0.96 * crown - 30) / 2);
  const double cy = field.bottom - r - 12;
  auto ground = [&](double x, double y) { return !InEllipse(x, y, cx, cy, r + 10, r + 10); };
  if (dots) {
    DrawDots(s.canvas, field, 16, 3.5, ground);
  } else {
    s.canvas.Hatch(field.left, field.top, field.right, field.bottom, 6, 2, ground);
  }
  s.canvas.EllipseRing(cx, cy, r, r, 7);
  s.canvas.EllipseRing(cx, cy, r - 12, r - 12, 50);
  const TextStyle top = s.text.Fitted(s.country, Inscription(30), r * 2.1);
  s.text.DrawOnArc(s.canvas, s.country, top, cx, cy, r - 54, r - 54, Lettering::Arc::kTop,
                   Ink::kOff);
  const TextStyle bottom = s.text.Fitted(s.currency, Inscription(30), r * 1.6);
  s.text.DrawOnArc(s.canvas, s.currency, bottom, cx, cy, r - 22, r - 22, Lettering::Arc::kBottom,
                   Ink::kOff);
  for (const double side : {-1.0, 1.0}) {
    DrawOrnament(s.canvas, Ornament::kStar, cx + side * (r - 37), cy, 15, Ink::kOff);
  }
  const double inner = r - 66;
  const double cap = inner * 1.05;
  s.text.DrawCentred(s.canvas, s.figure, CentreFigure(s, cap, inner * 1.6), cx, cy + cap / 2);
  // Crown on top of the window, ornaments in the upper corners.
  s.canvas.FillRect(cx - crown * 0.55, cy - r - 0.98 * crown - 6, cx + crown * 0.55, cy - r - 6,
                    Ink::kOff);
  DrawCrown(s.canvas, cx, cy - r - 10, crown);
  for (const double x : {field.left + 44, field.right - 44}) {
    s.canvas.FillEllipse(x, field.top + 44, 40, 40, Ink::kOff);
    DrawOrnament(s.canvas, ornament, x, field.top + 44, 32);
  }
}

void DrawOfficial(Stamp& s) {
  DrawRoundWindowOfficial(s, "TJENESTE", "FRIMÆRKE", Ornament::kRosette, false);
}

void DrawIcelandOfficial(Stamp& s) {
  DrawRoundWindowOfficial(s, s.country, "FRIMERKI", Ornament::kCross, true);
}

// Iceland's oval type: "ISLAND" above, the currency below, the figure in a
// hatched oval, figures in the corners and dotted corners.
void DrawIcelandOval(Stamp& s) {
  Frame f = DrawFrameLines(s, 64);
  SolidBand(s, f.topBand, s.country, 32);
  SolidBand(s, f.bottomBand, s.currency, 32);
  for (const Box& band : {f.topBand, f.bottomBand}) {
    CornerFigure(s,
                 {band.left + 5, band.top + 5, band.left + 5 + band.Height() - 10, band.bottom - 5},
                 true);
    CornerFigure(
        s, {band.right - 5 - band.Height() + 10, band.top + 5, band.right - 5, band.bottom - 5},
        true);
  }
  const Box field = f.field;
  const double cx = field.CentreX();
  const double cy = field.CentreY();
  const double rx = field.Width() / 2 - 46;
  const double ry = field.Height() / 2 - 10;
  DrawWaves(s.canvas, field, 12, 3, 36, 3,
            [&](double x, double y) { return !InEllipse(x, y, cx, cy, rx + 12, ry + 12); });
  s.canvas.EllipseRing(cx, cy, rx, ry, 8);
  s.canvas.EllipseRing(cx, cy, rx - 16, ry - 16, 4);
  s.canvas.Hatch(cx - rx, cy - ry, cx + rx, cy + ry, 6, 2,
                 [&](double x, double y) { return InEllipse(x, y, cx, cy, rx - 26, ry - 26); });
  const double cap = ry * 0.62;
  FigureWithHalo(s, s.figure, CentreFigure(s, cap, rx * 1.5), cx, cy + cap / 2, 9);
}

// --- Frames of the bicoloured issue ---------------------------------------

struct FrameDesign {
  const char* name;
  Ornament ornament;
  const char* topWord;
  const char* bottomWord;
  bool doubleLine;  // the 48 skilling frame has a second inner line
};

constexpr FrameDesign kFrameDesigns[] = {
    {"THGR1", Ornament::kStar, "POST", "FRIMÆRKE", true},
    {"THGR2", Ornament::kRosette, "POST", "FRIMÆRKE", false},
    {"THGR4", Ornament::kDiamond, "POST", "FRIMÆRKE", false},
    {"TIRAM", Ornament::kCross, "POST", "FRIMERKI", false},
};

}  // namespace

int StampLineCount(char issueLetter) {
  const IssueLayout* layout = FindLayout(issueLetter);
  return layout ? layout->lines : kBicolouredLines;
}

InkCanvas DrawStamp(Lettering& lettering, char issueLetter, const std::string& value) {
  const IssueLayout* layout = FindLayout(issueLetter);
  if (!layout) layout = FindLayout('T');
  const Box paper = PaperBox(layout->originDesign, layout->paperWidth, layout->lines);
  InkCanvas canvas(static_cast<int>(paper.right) + 4, layout->lines);
  Stamp stamp{canvas,
              lettering,
              issueLetter,
              ValueFigure(value),
              CurrencyWord(issueLetter, value),
              CountryWord(value, issueLetter),
              paper,
              paper.Inset(layout->perforated ? 24 : 20)};
  // The centre of a bicoloured stamp has no paper edge of its own: the
  // frame picture, drawn first, carries it.
  if (issueLetter != 'T') DrawPaperEdge(canvas, paper, layout->perforated);
  layout->design(stamp);
  return canvas;
}

InkCanvas DrawFrame(Lettering& lettering, const std::string& name) {
  const FrameDesign* design = &kFrameDesigns[1];
  for (const FrameDesign& d : kFrameDesigns) {
    if (name == d.name) design = &d;
  }
  const Box paper = PaperBox(kBicolouredOrigin, kBicolouredPaperWidth, kBicolouredLines);
  InkCanvas canvas(static_cast<int>(paper.right) + 4, kBicolouredLines);
  Stamp s{canvas, lettering, 'T', "", "", "", paper, paper.Inset(24)};
  DrawPaperEdge(canvas, paper, true);
  Frame f = DrawFrameLines(s, 62);
  SolidBand(s, f.topBand, design->topWord, 32);
  SolidBand(s, f.bottomBand, design->bottomWord, 32);
  if (design->doubleLine) {
    const Box second = f.inner.Inset(-6);
    s.canvas.FrameRect(second.left, second.top, second.right, second.bottom, 2, Ink::kOff);
  }
  // The ground round the oval, with the oval itself kept free for the centre.
  const Oval o = BicolouredOval();
  const Box field = f.field;
  canvas.Hatch(field.left, field.top, field.right, field.bottom, 6, 2, [&](double x, double y) {
    return !InEllipse(x, y, o.cx, o.cy, o.rx + 26, o.ry + 26);
  });
  canvas.EllipseRing(o.cx, o.cy, o.rx + 22, o.ry + 22, 7);
  canvas.EllipseRing(o.cx, o.cy, o.rx + 12, o.ry + 12, 3);
  // Ornaments in the four corners of the ground, each on a disc of paper.
  constexpr double kOrnament = 34;
  for (const double x : {field.left + kOrnament + 8, field.right - kOrnament - 8}) {
    for (const double y : {field.top + kOrnament + 8, field.bottom - kOrnament - 8}) {
      canvas.FillEllipse(x, y, kOrnament + 6, kOrnament + 6, Ink::kOff);
      DrawOrnament(canvas, design->ornament, x, y, kOrnament);
    }
  }
  return canvas;
}

InkCanvas DrawLogo(Lettering& lettering) {
  // The start screen draws the logo from design x 440 on; centred over the
  // menu, whose key caps start at 436 and whose texts end near 610.
  constexpr double kCentre = 180;
  constexpr double kWidth = 352;
  InkCanvas canvas(static_cast<int>(kCentre + kWidth / 2) + 4, kLogoLines);
  const Box edge{kCentre - kWidth / 2, 3, kCentre + kWidth / 2, kLogoLines - 3.0};
  DrawPaperEdge(canvas, edge, true);
  TextStyle style;
  style.face = Typeface::kSansBold;
  style.capHeight = 54;
  style.tracking = 6;
  style = lettering.Fitted("SKIVORA", style, kWidth - 44);
  lettering.DrawCentred(canvas, "SKIVORA", style, kCentre, edge.CentreY() + style.capHeight / 2);
  return canvas;
}

}  // namespace skv::sample
