// The graphic window and its plain drawing operations in design units.
#include <algorithm>
#include <string>

#include "screen/primitives.h"
#include "screen/text_style.h"
#include "session/session_state.h"

namespace skv {
namespace {

int Px(const SessionState& s, double v) { return static_cast<int>(DesignToPixel(s, v)); }

// The far edge of a box. A box covers its corner units inclusively, so a
// box from a to b fills the pixels of design units a .. b + 1 (exclusive):
// the far pixel is round((b + 1) * k / 2) - 1. A box that starts at b + 1
// then starts on the very next pixel, and at scale 3, where design units are
// alternately one and two pixels wide, neighbouring boxes neither overlap
// nor leave a gap. At scale 2 this is exactly the corner pixel b.
int FarPx(const SessionState& s, double v) { return Px(s, v + 1) - 1; }

}  // namespace

void CreateProgramWindow(SessionState& s) {
  Platform* platform = s.screen.platform;
  if (platform == nullptr) {
    s.statusCode = 1;
    return;
  }
  if (platform->HasWindow()) platform->CloseWindow();
  const int width = WindowWidth_px(s.scaleFactor);
  const int height = WindowHeight_px(s.scaleFactor);
  // Without a window there is nothing to draw in and no key to read: the
  // scale stays unset, so the caller sees that no window exists.
  if (!platform->OpenWindow(width, height, 5, 5, "Skivora " + s.shell.versionText)) {
    s.statusCode = 1;
    s.screen.windowScale = 0;
    return;
  }
  Surface& surface = platform->GetSurface();
  if (surface.Width() != width || surface.Height() != height) surface.Resize(width, height);
  s.screen.foreground = PaletteColour(s, Palette::kForeground);
  s.screen.background = PaletteColour(s, Palette::kBackground);
  s.screen.windowScale = s.scaleFactor;
  // A new window shows its background until the first screen is drawn.
  surface.Clear(s.screen.background);
}

void ClearScreen(SessionState& s) {
  if (s.screen.platform == nullptr) return;
  s.screen.platform->GetSurface().Clear(s.screen.background);
}

void SetColours(SessionState& s, Colour foreground) { s.screen.foreground = foreground; }

void FillBox(SessionState& s, double x1, double y1, double x2, double y2, Colour colour) {
  if (s.screen.platform == nullptr) return;
  const double left = std::min(x1, x2), right = std::max(x1, x2);
  const double top = std::min(y1, y2), bottom = std::max(y1, y2);
  s.screen.platform->GetSurface().FillRect(Px(s, left), Px(s, top), FarPx(s, right),
                                           FarPx(s, bottom), colour);
}

void MoveTo(SessionState& s, double x, double y) {
  s.screen.penX = x;
  s.screen.penY = y;
}

void LineTo(SessionState& s, double x, double y, Colour colour) {
  if (s.screen.platform != nullptr) {
    s.screen.platform->GetSurface().Line(Px(s, s.screen.penX), Px(s, s.screen.penY), Px(s, x),
                                         Px(s, y), colour);
  }
  MoveTo(s, x, y);
}

void SetPixel(SessionState& s, double x, double y, Colour colour) {
  if (s.screen.platform == nullptr) return;
  s.screen.platform->GetSurface().SetPixel(Px(s, x), Px(s, y), colour);
}

void SelectFont(SessionState& s, PlainFont font) { s.screen.selectedFont = font; }

void WriteText(SessionState& s, double x, double y, std::string_view cp850) {
  Platform* platform = s.screen.platform;
  if (platform == nullptr) return;
  if (EventLog* log = platform->Log()) {
    log->Text(static_cast<int>(RoundHalfEven(x)), static_cast<int>(RoundHalfEven(y)),
              s.screen.foreground, cp850);
  }
  platform->Fonts().Draw(platform->GetSurface(), Px(s, x), Px(s, y), s.screen.selectedFont, cp850,
                         s.screen.foreground, s.screen.background);
}

void WriteAtCell(SessionState& s, int row, int column, std::string_view cp850) {
  WriteText(s, 8.0 * (column - 1), 16.0 * (row - 1), cp850);
}

}  // namespace skv
