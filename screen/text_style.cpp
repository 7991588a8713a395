// Styled glyph-set text, key caps and plain text in named colours.
#include "screen/text_style.h"

#include <algorithm>
#include <string>

#include "screen/primitives.h"

namespace skv {

Colour PaletteColour(const ScreenState& sc, Palette entry) {
  return PaletteColour(sc, static_cast<int>(entry));
}

void DrawText(ScreenState& sc, const TextStyle& style, double x, double y, std::string_view text) {
  ScreenState& d = sc;
  d.drawText = std::string(text);
  d.drawFont = GlyphSetStart(sc, style.glyphs);
  d.drawColour = PaletteColour(sc, style.colour);
  d.drawX = x;
  d.drawY = y;
  d.drawSpacing = style.spacing;
  d.drawSpaceWidth = style.spaceWidth;
  d.drawMode = static_cast<int16_t>(style.align);
  DrawText(sc);
}

double TextWidth(ScreenState& sc, const TextStyle& style, std::string_view text) {
  ScreenState& d = sc;
  d.drawText = std::string(text);
  d.drawFont = GlyphSetStart(sc, style.glyphs);
  d.drawColour = PaletteColour(sc, style.colour);
  d.drawSpacing = style.spacing;
  d.drawSpaceWidth = style.spaceWidth;
  const int scale = sc.scaleFactor > 0 ? sc.scaleFactor : 3;
  return MeasureDrawText(sc) * 2.0 / scale;
}

void DrawPrintText(ScreenState& sc, const PrintTextStyle& style, double x, double y,
                   std::string_view text) {
  ScreenState& d = sc;
  d.drawText = std::string(text);
  d.drawFont = GlyphSetStart(sc, style.glyphs);
  d.drawColour = kPrintCanvasColour;
  d.drawX = x;
  d.drawY = y;
  d.drawSpacing = style.spacing;
  d.drawSpaceWidth = style.spaceWidth;
  d.drawMode = static_cast<int16_t>(style.align);
  DrawText(sc);
}

void DrawKeyCap(ScreenState& sc, std::string_view name, double x, double y, double spacing,
                KeyCapWidth width, double spaceWidth) {
  ScreenState& d = sc;
  d.drawText = std::string(name);
  d.drawX = x;
  d.drawY = y;
  d.drawSpacing = spacing;
  d.drawSpaceWidth = spaceWidth;
  if (width == KeyCapWidth::kWide) {
    DrawWideKeyLabel(sc);
  } else {
    DrawKeyLabel(sc);
  }
}

void WriteText(ScreenState& sc, double x, double y, Palette colour, std::string_view cp850) {
  SetColours(sc, PaletteColour(sc, colour));
  WriteText(sc, x, y, cp850);
}

void WriteAtCell(ScreenState& sc, int row, int column, Palette colour, std::string_view cp850) {
  SetColours(sc, PaletteColour(sc, colour));
  WriteAtCell(sc, row, column, cp850);
}

TextStyle FittedStyle(ScreenState& sc, TextStyle style, double x, double end, std::string_view text,
                      double step) {
  while (style.spacing > 0 && x + TextWidth(sc, style, text) > end)
    style.spacing = std::max(0.0, style.spacing - step);
  return style;
}

}  // namespace skv
