// The key caps of the menus: a grey shadow box, a dark cap and the key name
// in white, centred on the cap.
#include "screen/primitives.h"
#include "screen/text_style.h"

namespace skv {
namespace {

void DrawCap(ScreenState& sc, double capWidth) {
  const double x = sc.drawX, y = sc.drawY;
  FillBox(sc, x - 1, y - 10, x + capWidth, y + 2, PaletteColour(sc, Palette::kCapShadow));
  FillBox(sc, x, y - 9, x + capWidth, y + 2, PaletteColour(sc, Palette::kKeyCap));
  // The menus draw their entry text right after the cap and rely on the
  // font and colour chosen here.
  sc.drawFont = sc.defaultFont;
  sc.drawColour = PaletteColour(sc, Palette::kWhite);
  const int16_t previousMode = sc.drawMode;
  sc.drawX = x + capWidth / 2;
  sc.drawMode = 0;
  DrawText(sc);
  sc.drawX = x;
  sc.drawMode = previousMode;
}

}  // namespace

void DrawKeyLabel(ScreenState& sc) {
  // An empty name hides the menu entry.
  if (sc.drawText.empty()) return;
  DrawCap(sc, 24);
}

void DrawWideKeyLabel(ScreenState& sc) { DrawCap(sc, 36); }

}  // namespace skv
