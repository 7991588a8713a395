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

// Measures in design units by loading the drawing arguments, which stay changed afterwards; drawX,
// drawY and drawMode keep their values.
double TextWidth(ScreenState& sc, const TextStyle& style, std::string_view text) {
  ScreenState& d = sc;
  d.drawText = std::string(text);
  d.drawFont = GlyphSetStart(sc, style.glyphs);
  d.drawColour = PaletteColour(sc, style.colour);
  d.drawSpacing = style.spacing;
  d.drawSpaceWidth = style.spaceWidth;
  const int scale = sc.scaleFactor > 0 ? sc.scaleFactor : 3;
  // Pixels go back to design units by the inverse of scale / 2: 30 pixels at scale 3 are 20 units.
  return MeasureDrawText(sc) * 2.0 / scale;
}

std::string ShortenedInMiddle(ScreenState& sc, const TextStyle& style, std::string_view text,
                              size_t from, size_t count, double width) {
  from = std::min(from, text.size());
  // from is clamped first, so this subtraction cannot wrap below zero.
  count = std::min(count, text.size() - from);
  if (count == 0 || TextWidth(sc, style, text) <= width) return std::string(text);
  const std::string_view before = text.substr(0, from);
  const std::string_view part = text.substr(from, count);
  const std::string_view after = text.substr(from + count);
  // `kept` characters of the part: the first half of them from its start,
  // the rest from its end. The widest that fits, found by halving.
  auto shortened = [&](size_t kept) {
    // An odd count gives the extra character to the start: 5 kept of "ABCDEFGH" are "ABC...GH".
    const size_t head = kept - kept / 2;
    return std::string(before) + std::string(part.substr(0, head)) + "..." +
           std::string(part.substr(part.size() - kept / 2)) + std::string(after);
  };
  // The whole part is already known to be too wide, so the search starts one below its size.
  // Keeping 0 is never measured: the result may still be wider than width.
  size_t low = 0, high = part.size() - 1;  // shortened(low) is what is left at the least
  while (low < high) {
    // Rounding up is what ends the loop: with low 3 and high 4 it tries 4, while rounding down
    // would try 3 again and, if that fits, never move.
    const size_t middle = (low + high + 1) / 2;
    if (TextWidth(sc, style, shortened(middle)) <= width) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return shortened(low);
}

// Takes x and y in raster pixels, as the fixed colour below 1 sends the text to the print canvas.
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

// Font, colour and mode are not set here because the key label functions choose them; an empty
// name at normal width draws nothing and leaves font and colour as they were.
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

// Narrows the letter spacing until the text ends by end, as in 2.5, 1.5, 0.5, 0 with step 1. At 0
// the style is returned even if the text is still too wide. step must be above 0, or a text that
// is too wide would keep the loop running.
TextStyle FittedStyle(ScreenState& sc, TextStyle style, double x, double end, std::string_view text,
                      double step) {
  while (style.spacing > 0 && x + TextWidth(sc, style, text) > end)
    style.spacing = std::max(0.0, style.spacing - step);
  return style;
}

}  // namespace skv
