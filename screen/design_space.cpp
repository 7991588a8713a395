// Window sizes, the 640 x 480 design space and the colour table.
#include <array>
#include <cmath>

#include "screen/primitives.h"

namespace skv {
namespace {

struct WindowSize {
  int scaleFactor;
  int width_px;
  int height_px;
};

constexpr std::array<WindowSize, 3> kWindowSizes = {{
    {2, 640, 480},
    {3, 960, 720},
    {4, 1280, 960},
}};

const WindowSize& SizeFor(int scaleFactor) {
  for (const WindowSize& size : kWindowSizes) {
    if (size.scaleFactor == scaleFactor) return size;
  }
  return kWindowSizes[1];  // an unknown scale is shown at 960 x 720
}

struct PaletteEntry {
  int entry;
  int red, green, blue;
};

// The colours every screen names by their entry number.
constexpr std::array<PaletteEntry, 27> kPalette = {{
    {1, 1, 1, 1},  // near black: pure black 0 would select the print raster
    {2, 0, 165, 38},     {3, 193, 193, 193},  {4, 112, 38, 0},
    {5, 170, 117, 181},  {6, 210, 105, 30},   {7, 170, 51, 85},
    {8, 81, 81, 81},                                             // default foreground
    {9, 32, 50, 255},    {10, 47, 79, 79},    {11, 47, 79, 79},  // key caps
    {12, 226, 38, 43},   {13, 255, 182, 193}, {14, 255, 165, 0},
    {15, 255, 255, 255},  // window background, key-cap text
    {16, 161, 161, 161},  // key-cap shadow
    {17, 209, 209, 209}, {18, 72, 61, 139},   {19, 145, 145, 145},
    {20, 160, 140, 160}, {21, 216, 166, 0},   {22, 107, 142, 35},
    {23, 207, 122, 177}, {24, 94, 92, 188},   {25, 113, 113, 113},
    {26, 72, 209, 204},  {27, 255, 140, 177},
}};

}  // namespace

int WindowWidth_px(int scaleFactor) { return SizeFor(scaleFactor).width_px; }
int WindowHeight_px(int scaleFactor) { return SizeFor(scaleFactor).height_px; }

long RoundHalfEven(double value) {
  const double floor = std::floor(value);
  const double fraction = value - floor;
  long result = static_cast<long>(floor);
  if (fraction > 0.5) return result + 1;
  if (fraction < 0.5) return result;
  return (result % 2 == 0) ? result : result + 1;
}

long DesignToPixel(const ScreenState& sc, double v) {
  return RoundHalfEven(v * sc.scaleFactor / 2.0);
}

void FillColourTable(ScreenState& sc) {
  sc.colourTable.fill(0);
  for (const PaletteEntry& p : kPalette) {
    sc.colourTable[static_cast<size_t>(p.entry)] = MakeColour(p.red, p.green, p.blue);
  }
}

Colour PaletteColour(const ScreenState& sc, int entry) {
  if (entry < 0 || entry >= static_cast<int>(sc.colourTable.size())) return 0;
  return sc.colourTable[static_cast<size_t>(entry)];
}

}  // namespace skv
