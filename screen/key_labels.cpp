// The key caps of the menus: a grey shadow box, a dark cap and the key name
// in white, centred on the cap.
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "session/session_state.h"

namespace skv {
namespace {

void DrawCap(SessionState& s, double capWidth) {
  ScreenState& sc = s.screen;
  const double x = sc.drawX, y = sc.drawY;
  FillBox(s, x - 1, y - 10, x + capWidth, y + 2, PaletteColour(s, Palette::kCapShadow));
  FillBox(s, x, y - 9, x + capWidth, y + 2, PaletteColour(s, Palette::kKeyCap));
  // The menus draw their entry text right after the cap and rely on the
  // font and colour chosen here.
  sc.drawFont = sc.defaultFont;
  sc.drawColour = PaletteColour(s, Palette::kWhite);
  const int16_t previousMode = sc.drawMode;
  sc.drawX = x + capWidth / 2;
  sc.drawMode = 0;
  DrawText(s);
  sc.drawX = x;
  sc.drawMode = previousMode;
}

}  // namespace

void DrawKeyLabel(SessionState& s) {
  // An empty name hides the menu entry.
  if (s.screen.drawText.empty()) return;
  DrawCap(s, 24);
}

void DrawWideKeyLabel(SessionState& s) { DrawCap(s, 36); }

}  // namespace skv
