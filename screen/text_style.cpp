// Styled glyph-set text, key caps and plain text in named colours.
#include "screen/text_style.h"

#include <algorithm>
#include <string>

#include "screen/primitives.h"
#include "session/session_state.h"

namespace skv {

Colour PaletteColour(const SessionState& s, Palette entry) {
  return PaletteColour(s, static_cast<int>(entry));
}

void DrawText(SessionState& s, const TextStyle& style, double x, double y, std::string_view text) {
  ScreenState& d = s.screen;
  d.drawText = std::string(text);
  d.drawFont = GlyphSetStart(s, style.glyphs);
  d.drawColour = PaletteColour(s, style.colour);
  d.drawX = x;
  d.drawY = y;
  d.drawSpacing = style.spacing;
  d.drawSpaceWidth = style.spaceWidth;
  d.drawMode = static_cast<int16_t>(style.align);
  DrawText(s);
}

double TextWidth(SessionState& s, const TextStyle& style, std::string_view text) {
  ScreenState& d = s.screen;
  d.drawText = std::string(text);
  d.drawFont = GlyphSetStart(s, style.glyphs);
  d.drawColour = PaletteColour(s, style.colour);
  d.drawSpacing = style.spacing;
  d.drawSpaceWidth = style.spaceWidth;
  const int scale = s.scaleFactor > 0 ? s.scaleFactor : 3;
  return MeasureDrawText(s) * 2.0 / scale;
}

void DrawPrintText(SessionState& s, const PrintTextStyle& style, double x, double y,
                   std::string_view text) {
  ScreenState& d = s.screen;
  d.drawText = std::string(text);
  d.drawFont = GlyphSetStart(s, style.glyphs);
  d.drawColour = kPrintCanvasColour;
  d.drawX = x;
  d.drawY = y;
  d.drawSpacing = style.spacing;
  d.drawSpaceWidth = style.spaceWidth;
  d.drawMode = static_cast<int16_t>(style.align);
  DrawText(s);
}

void DrawKeyCap(SessionState& s, std::string_view name, double x, double y, double spacing,
                KeyCapWidth width, double spaceWidth) {
  ScreenState& d = s.screen;
  d.drawText = std::string(name);
  d.drawX = x;
  d.drawY = y;
  d.drawSpacing = spacing;
  d.drawSpaceWidth = spaceWidth;
  if (width == KeyCapWidth::kWide) {
    DrawWideKeyLabel(s);
  } else {
    DrawKeyLabel(s);
  }
}

void WriteText(SessionState& s, double x, double y, Palette colour, std::string_view cp850) {
  SetColours(s, PaletteColour(s, colour));
  WriteText(s, x, y, cp850);
}

void WriteAtCell(SessionState& s, int row, int column, Palette colour, std::string_view cp850) {
  SetColours(s, PaletteColour(s, colour));
  WriteAtCell(s, row, column, cp850);
}

TextStyle FittedStyle(SessionState& s, TextStyle style, double x, double end, std::string_view text,
                      double step) {
  while (style.spacing > 0 && x + TextWidth(s, style, text) > end)
    style.spacing = std::max(0.0, style.spacing - step);
  return style;
}

}  // namespace skv
