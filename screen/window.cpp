// The graphic window and its plain drawing operations in design units.
#include <algorithm>
#include <string>

#include "screen/primitives.h"
#include "screen/text_style.h"

namespace skv {
namespace {

int Px(const ScreenState& sc, double v) { return static_cast<int>(DesignToPixel(sc, v)); }

// The far edge of a box. A box covers its corner units inclusively, so a
// box from a to b fills the pixels of design units a .. b + 1 (exclusive):
// the far pixel is round((b + 1) * k / 2) - 1. A box that starts at b + 1
// then starts on the very next pixel, and at scale 3, where design units are
// alternately one and two pixels wide, neighbouring boxes neither overlap
// nor leave a gap. At scale 2 this is exactly the corner pixel b.
int FarPx(const ScreenState& sc, double v) { return Px(sc, v + 1) - 1; }

}  // namespace

void CreateWindow(ScreenState& sc, std::string_view title) {
  Platform* platform = sc.platform;
  if (platform == nullptr) {
    ReportFailure(sc);
    return;
  }
  if (platform->HasWindow()) platform->CloseWindow();
  const int width = WindowWidth_px(sc.scaleFactor);
  const int height = WindowHeight_px(sc.scaleFactor);
  // Without a window there is nothing to draw in and no key to read: the
  // scale stays unset, so the caller sees that no window exists.
  if (!platform->OpenWindow(width, height, 5, 5, title)) {
    ReportFailure(sc);
    sc.windowScale = 0;
    return;
  }
  Surface& surface = platform->GetSurface();
  if (surface.Width() != width || surface.Height() != height) surface.Resize(width, height);
  sc.foreground = PaletteColour(sc, Palette::kForeground);
  sc.background = PaletteColour(sc, Palette::kBackground);
  sc.windowScale = sc.scaleFactor;
  // A new window shows its background until the first screen is drawn.
  surface.Clear(sc.background);
}

void ClearScreen(ScreenState& sc) {
  if (sc.platform == nullptr) return;
  sc.platform->GetSurface().Clear(sc.background);
}

void SetColours(ScreenState& sc, Colour foreground) { sc.foreground = foreground; }

void FillBox(ScreenState& sc, double x1, double y1, double x2, double y2, Colour colour) {
  if (sc.platform == nullptr) return;
  const double left = std::min(x1, x2), right = std::max(x1, x2);
  const double top = std::min(y1, y2), bottom = std::max(y1, y2);
  sc.platform->GetSurface().FillRect(Px(sc, left), Px(sc, top), FarPx(sc, right), FarPx(sc, bottom),
                                     colour);
}

void ClearBox(ScreenState& sc, const Box& box) {
  FillBox(sc, box.x1, box.y1, box.x2, box.y2, PaletteColour(sc, Palette::kBackground));
}

void ClearBox(ScreenState& sc, double x1, double y1, double x2, double y2) {
  ClearBox(sc, Box{x1, y1, x2, y2});
}

void MoveTo(ScreenState& sc, double x, double y) {
  sc.penX = x;
  sc.penY = y;
}

void LineTo(ScreenState& sc, double x, double y, Colour colour) {
  if (sc.platform != nullptr) {
    sc.platform->GetSurface().Line(Px(sc, sc.penX), Px(sc, sc.penY), Px(sc, x), Px(sc, y), colour);
  }
  MoveTo(sc, x, y);
}

void SetPixel(ScreenState& sc, double x, double y, Colour colour) {
  if (sc.platform == nullptr) return;
  sc.platform->GetSurface().SetPixel(Px(sc, x), Px(sc, y), colour);
}

void SelectFont(ScreenState& sc, PlainFont font) { sc.selectedFont = font; }

void WriteText(ScreenState& sc, double x, double y, std::string_view cp850) {
  Platform* platform = sc.platform;
  if (platform == nullptr) return;
  if (EventLog* log = platform->Log()) {
    log->Text(static_cast<int>(RoundHalfEven(x)), static_cast<int>(RoundHalfEven(y)), sc.foreground,
              cp850);
  }
  platform->Fonts().Draw(platform->GetSurface(), Px(sc, x), Px(sc, y), sc.selectedFont, cp850,
                         sc.foreground, sc.background);
}

void WriteAtCell(ScreenState& sc, int row, int column, std::string_view cp850) {
  WriteText(sc, 8.0 * (column - 1), 16.0 * (row - 1), cp850);
}

}  // namespace skv
