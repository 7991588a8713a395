/*
 * Draws the 10 x 10 grid of a sheet and the marks and labels in its cells, in design units for the
 * window and in whole pixels for the print canvas. Both painters work out a cell from its position
 * and place each mark or label by fixed distances. The window's grid is drawn line by line,
 * whereas the canvas receives its grid while its rows are being made, so PrepareSheetCanvas has to
 * succeed before a PrintCellPainter draws. The painters hold a reference to the ScreenState, which
 * must outlive them.
 */
#include "sheet/sheet_grid.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "screen/primitives.h"
#include "screen/screen_state.h"
#include "screen/text_style.h"

namespace skv {
namespace {

// Rows count from 0 and columns from 1, so position 10 is row 0, column 10.
int Row(int p) { return (p - 1) / 10; }
int Column(int p) { return p - 10 * Row(p); }

// ---------------------------------------------------------------------------
// The window

// Coordinates beyond the sheet's middle move one unit on.
constexpr double kMiddleBeyond = 116;

// clang-format off
constexpr TextStyle kGridNumber   {GlyphSet::kTiny,    Palette::kNearBlack, 1, 0, TextAlign::kCentred};
// The near-black of the type, cliché and frame-kind styles is only a starting value; the window
// painter replaces it through In(colour).
constexpr TextStyle kTypeLabel    {GlyphSet::kDefault, Palette::kNearBlack, 1, 0, TextAlign::kCentred};
constexpr TextStyle kClicheLabel  {GlyphSet::kSmall,   Palette::kNearBlack, 1, 2, TextAlign::kCentred};
constexpr TextStyle kEdgeMark     {GlyphSet::kSmall,   Palette::kNearBlack, 1, 0, TextAlign::kLeft};
constexpr TextStyle kStar         {GlyphSet::kDefault, Palette::kGreen,     1, 0, TextAlign::kLeft};
constexpr TextStyle kSecondStar   {GlyphSet::kDefault, Palette::kRed,       1, 0, TextAlign::kLeft};
constexpr TextStyle kFrameKind    {GlyphSet::kDefault, Palette::kNearBlack, 1, 0, TextAlign::kLeft};
// clang-format on

// One pixel of the window in design units.
double Pixel(const ScreenState& sc) { return 2.0 / (sc.scaleFactor > 0 ? sc.scaleFactor : 3); }

// The fifth column begins at exactly 116 and stays; the sixth begins at 145 and moves to 146.
double BeyondMiddle(double v) { return v > kMiddleBeyond ? v + 1 : v; }

// ---------------------------------------------------------------------------
// The print canvas

// clang-format off
constexpr PrintTextStyle kPrintEdgeMark   {GlyphSet::kPrintText,    0, 0, TextAlign::kLeft};
constexpr PrintTextStyle kPrintStar       {GlyphSet::kPrintHeading, 5, 0, TextAlign::kCentred};
constexpr PrintTextStyle kPrintFrameKind  {GlyphSet::kPrintLarge,  10, 0, TextAlign::kLeft};
constexpr PrintTextStyle kPrintTypeLabel  {GlyphSet::kPrintLabel,   8, 0, TextAlign::kLeft};
constexpr PrintTextStyle kPrintClicheLabel{GlyphSet::kPrintText,    7, 0, TextAlign::kRight};
// clang-format on

// The grid: the "1" runs of every row between the outer lines (the outer
// lines 5 pixels, the middle line 7, the others 2) and the rows of the
// horizontal lines.
struct PixelSpan {
  int from, to;
};
// Both ends of a span belong to the line: {2, 6} is five pixels wide.
constexpr PixelSpan kCanvasGridColumns[] = {
    {2, 6},       {462, 463},   {920, 921},   {1378, 1379}, {1836, 1837}, {2291, 2297},
    {2751, 2752}, {3209, 3210}, {3667, 3668}, {4125, 4126}, {4582, 4586},
};
constexpr int kCanvasGridTop = 131, kCanvasGridBottom = 6230;
constexpr int kCanvasGridLineLeft = 3, kCanvasGridLineRight = 4587;

}  // namespace

// ---------------------------------------------------------------------------
// The window

void DrawSheetGrid(ScreenState& sc, double gridOffsetX) {
  // With a scale factor of 4 a pixel is half a unit. A factor of zero or less counts as 3, which
  // also avoids a division by zero.
  const double px = Pixel(sc);
  const double x0 = gridOffsetX + kGridInset, y0 = kGridTop;
  const Colour ink = PaletteColour(sc, Palette::kNearBlack);
  auto line = [&](double x1, double y1, double x2, double y2) {
    MoveTo(sc, x1, y1);
    LineTo(sc, x2, y2, ink);
  };
  for (int k = 0; k <= 10; ++k) {
    const double at = kGridCell * k + (k >= 6 ? px : 0);
    line(x0 + at, y0, x0 + at, y0 + 291);
    line(x0, y0 + at, x0 + 291, y0 + at);
    if (k == 5) {  // the middle lines are doubled
      line(x0 + at + px, y0, x0 + at + px, y0 + 291);
      line(x0, y0 + at + px, x0 + 291, y0 + at + px);
    }
  }
  for (int c = 1; c <= 10; ++c) {
    // Near the middle of the column: 15 units from the grid's left edge for column 1, and 161 for
    // column 6 with its extra unit.
    const double x = x0 + kGridCell * c - 14 + (c > 5 ? 1 : 0);
    DrawText(sc, kGridNumber, x, y0 - 5, std::to_string(c));
    DrawText(sc, kGridNumber, x, y0 + 300, std::to_string(90 + c));
  }
  for (int r = 1; r <= 10; ++r) {
    const double y = y0 + kGridCell * r - 14 + (r > 5 ? 1 : 0);
    DrawText(sc, kGridNumber.Aligned(TextAlign::kRight), x0 - 4, y, std::to_string(10 * r - 9));
    // The three-figure 100 starts two units further left than the other numbers on this side.
    DrawText(sc, kGridNumber.Aligned(TextAlign::kLeft), x0 + (r == 10 ? 293 : 295), y,
             std::to_string(10 * r));
  }
}

// The grid's offset is added after the step past the middle, so that the test sees the place
// within the grid and works alike for a second grid. With offset 0, position 6 has its corner at
// 14 + 146 = 160.
double ScreenCellPainter::CornerX(int p) const {
  return gx_ + kGridInset + BeyondMiddle(kGridCell * (Column(p) - 1));
}
double ScreenCellPainter::CornerY(int p) const {
  return kGridTop + BeyondMiddle(kGridCell * Row(p));
}

// The box starts a unit and a pixel inside the corner, which leaves the grid lines at the cell's
// left and top uncovered.
void ScreenCellPainter::Shade(int p) {
  const double px = Pixel(sc_);
  const double x = CornerX(p), y = CornerY(p);
  FillBox(sc_, x + 1 + px, y + 1 + px, x + 27 + px, y + 27 + px,
          PaletteColour(sc_, Palette::kSilver));
}

void ScreenCellPainter::RightEdgeMark(int p) {
  DrawText(sc_, kEdgeMark, BeyondMiddle(kGridCell * Column(p) + gx_ + 11),
           BeyondMiddle(kGridCell * Row(p) + 57), "o");
}

void ScreenCellPainter::BottomEdgeMark(int p) {
  DrawText(sc_, kEdgeMark, BeyondMiddle(kGridCell * Column(p) + gx_ - 4),
           BeyondMiddle(kGridCell * Row(p) + 71), "o");
}

void ScreenCellPainter::HeavyFrame(int p) {
  const double px = Pixel(sc_);
  const double x = CornerX(p), y = CornerY(p);
  const Colour ink = PaletteColour(sc_, Palette::kNearBlack);
  // Two closed outlines, the second one pixel further in, make a frame two pixels thick that grows
  // into the cell and not over its neighbours.
  for (double inset : {0.0, px}) {
    MoveTo(sc_, x + inset, y + inset);
    LineTo(sc_, x + 28 - inset, y + inset, ink);
    LineTo(sc_, x + 28 - inset, y + 28 - inset, ink);
    LineTo(sc_, x + inset, y + 28 - inset, ink);
    LineTo(sc_, x + inset, y + inset, ink);
  }
}

void ScreenCellPainter::Star(int p) { DrawText(sc_, kStar, CornerX(p) + 2, CornerY(p) + 10, "*"); }

// 21 units right of the new cliché's star, at the cell's right edge.
void ScreenCellPainter::SecondStar(int p) {
  DrawText(sc_, kSecondStar, CornerX(p) + 23, CornerY(p) + 10, "*");
}

// Starts three units right of the cell's corner in the left half, level with the type label.
void ScreenCellPainter::FrameKind(int p, const std::string& text, Palette colour) {
  DrawText(sc_, kFrameKind.In(colour), kGridCell * Column(p) - 12 + gx_, kGridCell * Row(p) + 53,
           text);
}

void ScreenCellPainter::TypeLabel(int p, const std::string& text, Palette colour) {
  // The style is centred and 29 * column lies 15 units right of the corner in the left half.
  // Labels do not take the step past the middle, so in the right half the distance is 14.
  DrawText(sc_, kTypeLabel.In(colour), kGridCell * Column(p) + gx_, kGridCell * Row(p) + 53, text);
}

void ScreenCellPainter::ClicheLabel(int p, const std::string& text, Palette colour) {
  // The shared style is constant, so a copy takes the blank width given to the constructor. It
  // affects the blanks that ReformatPlateLabel puts around a number.
  TextStyle style = kClicheLabel.In(colour);
  style.spaceWidth = clicheBlank_;
  DrawText(sc_, style, kGridCell * Column(p) + gx_, kGridCell * Row(p) + 65, text);
}

// ---------------------------------------------------------------------------
// The print canvas

int SchemaCellX(int p) { return kSchemaCellWidth * Column(p) - 453; }
// Row 0 begins at 130 and row 9 at 5620; the latter's cell ends at 6230, on the bottom line.
int SchemaCellY(int p) { return kSchemaCellHeight * Row(p) + 130; }

bool PrepareSheetCanvas(ScreenState& sc) {
  const int width = sc.rasterWidth;
  // The rows of the horizontal lines.
  std::vector<bool> lineRow(static_cast<size_t>(std::max(sc.rasterHeight, 0)) + 1, false);
  // Rows outside the raster are ignored, so a canvas lower than the grid simply lacks those lines.
  auto line = [&](int y) {
    if (y >= 0 && static_cast<size_t>(y) < lineRow.size()) lineRow[static_cast<size_t>(y)] = true;
  };
  for (int y = 128; y <= 132; ++y) line(y);
  for (int y = 6228; y <= 6232; ++y) line(y);
  for (int y = 3177; y <= 3183; ++y) line(y);
  // The inner lines, two rows each: 740 and 741 for i = 1 in the upper half, 3790 and 3791 in the
  // lower. They follow SchemaCellY, since row 5 begins at 3180.
  for (int i = 1; i <= 4; ++i) {
    for (int y : {610 * i + 130, 610 * i + 131, 610 * i + 3180, 610 * i + 3181}) line(y);
  }
  // Clips a run to the row's width before writing; without this a narrow canvas would be written
  // past its end. Pixels are characters here, so '1' is the figure and not a bit.
  auto run = [width](char* row, int from, int to) {
    from = std::max(from, 0);
    to = std::min(to, width - 1);
    if (from <= to) std::memset(row + from, '1', static_cast<size_t>(to - from + 1));
  };
  // A row is filled from its number alone. Vertical and horizontal runs write the same character,
  // so their order does not matter where they cross.
  return OpenPrintCanvas(sc, [&](int64_t y, char* row) {
    if (y >= kCanvasGridTop && y <= kCanvasGridBottom) {
      for (const PixelSpan& span : kCanvasGridColumns) run(row, span.from, span.to);
    }
    if (y >= 0 && static_cast<size_t>(y) < lineRow.size() && lineRow[static_cast<size_t>(y)]) {
      run(row, kCanvasGridLineLeft, kCanvasGridLineRight);
    }
  });
}

void PrintCellPainter::Shade(int p) {
  const int x = SchemaCellX(p), y = SchemaCellY(p);
  // The limits give 38 dots across and 51 down. The last ones begin at 446 and 603 from the
  // corner, so the screen ends inside the 458 x 610 cell.
  for (int i = 0; 2 + 12 * i < 455; ++i) {
    for (int j = 0; 3 + 12 * j < 608; ++j) {
      const int left = x + 2 + 12 * i;
      const int top = y + 3 + 12 * j;
      RasterLine(sc_, left, left + 2, top + 1);
      RasterLine(sc_, left, left + 2, top + 2);
    }
  }
}

void PrintCellPainter::RightEdgeMark(int p) {
  DrawPrintText(sc_, kPrintEdgeMark, SchemaCellX(p) + 447, SchemaCellY(p) + 321, "o");
}

void PrintCellPainter::BottomEdgeMark(int p) {
  DrawPrintText(sc_, kPrintEdgeMark, SchemaCellX(p) + 217, SchemaCellY(p) + 624, "o");
}

void PrintCellPainter::HeavyFrame(int p) {
  const int x = SchemaCellX(p), y = SchemaCellY(p);
  // The strokes are centred on the cell's borders, 11 pixels thick here and 13 for the vertical
  // ones, so they reach into the neighbouring cells. The overlap of four pixels at the ends closes
  // the corners.
  for (int k = -5; k <= 5; ++k) {
    RasterLine(sc_, x - 4, x + 454, y + k);
    RasterLine(sc_, x - 4, x + 454, y + kSchemaCellHeight + k);
  }
  for (int k = -6; k <= 6; ++k) {
    RasterVerticalLine(sc_, x + k, y - 4, y + 614);
    RasterVerticalLine(sc_, x + kSchemaCellWidth + k, y - 4, y + 614);
  }
}

void PrintCellPainter::Star(int p) {
  DrawPrintText(sc_, kPrintStar, SchemaCellX(p) + 224, SchemaCellY(p) + 80, "*");
}

// Only 12 pixels right of the place Star uses, whereas the window keeps the two 21 units apart.
void PrintCellPainter::SecondStar(int p) {
  DrawPrintText(sc_, kPrintStar, SchemaCellX(p) + 236, SchemaCellY(p) + 80, "*");
}

// Seven pixels wide, inside the heavy frame's place.
void PrintCellPainter::MediumFrame(int p) {
  const int x = SchemaCellX(p), y = SchemaCellY(p);
  // One loop serves both directions because all four strokes have the same thickness. They stay
  // within the area HeavyFrame covers, so a heavy frame on the same cell hides this one.
  for (int k = -3; k <= 3; ++k) {
    RasterLine(sc_, x - 4, x + 460, y + k);
    RasterLine(sc_, x - 4, x + 460, y + kSchemaCellHeight + k);
    RasterVerticalLine(sc_, x + k, y - 4, y + 614);
    RasterVerticalLine(sc_, x + kSchemaCellWidth + k, y - 4, y + 614);
  }
}

// The colour is ignored on the canvas, here and for both labels.
void PrintCellPainter::FrameKind(int p, const std::string& text, Palette) {
  DrawPrintText(sc_, kPrintFrameKind, SchemaCellX(p) + 21, SchemaCellY(p) + 66, text);
}

void PrintCellPainter::TypeLabel(int p, const std::string& text, Palette) {
  // The shift stays in force for later cells until ShiftLabels is called again.
  DrawPrintText(sc_, kPrintTypeLabel, SchemaCellX(p) + 19 + shift_.typeX,
                SchemaCellY(p) + 61 + shift_.typeY, text);
}

void PrintCellPainter::ClicheLabel(int p, const std::string& text, Palette) {
  // The style is right-aligned, so numbers of different lengths end at the same place, 21 pixels
  // before the next cell. Only their height can be shifted.
  DrawPrintText(sc_, kPrintClicheLabel, SchemaCellX(p) + 437, SchemaCellY(p) + 61 + shift_.clicheY,
                text);
}

}  // namespace skv
