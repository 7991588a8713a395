// How screens name their colours and draw their glyph-set texts: the
// palette entries by name, the glyph sets by size, and a text style that
// holds everything a text needs besides its place. A screen writes its
// layout as a table of styles and positions; one call draws each text.
//
//   constexpr TextStyle kMenuText{GlyphSet::kDefault, Palette::kWhite, 1, 3, TextAlign::kLeft};
//   DrawText(s.screen, kMenuText, 475, 110, "1864 udgaven");
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/platform.h"

namespace skv {

struct ScreenState;

// The entries of the colour table, named by what they look like. Roles a
// colour plays everywhere (the background, the key caps) have names of
// their own that stand for the same entry.
enum class Palette : int16_t {
  kNearBlack = 1,  // 1, 1, 1: pure black would send text to the print raster
  kGreen = 2,
  kLightGrey = 3,  // 193, 193, 193: toned-down result lines
  kBrown = 4,
  kLilac = 5,
  kChocolate = 6,
  kWine = 7,
  kGrey = 8,  // 81, 81, 81: the default foreground of a new window
  kBlue = 9,
  kSlate = 10,   // 47, 79, 79: information lines and footers
  kKeyCap = 11,  // the same colour as kSlate, the face of a key cap
  kRed = 12,
  kPink = 13,
  kOrange = 14,
  kWhite = 15,      // the window background and the names on key caps
  kCapShadow = 16,  // 161, 161, 161
  kSilver = 17,
  kIndigo = 18,  // 72, 61, 139: printing information
  kMidGrey = 19,
  kMauve = 20,
  kGold = 21,
  kOlive = 22,
  kOrchid = 23,
  kSlateBlue = 24,
  kDimGrey = 25,
  kTurquoise = 26,
  kRose = 27,

  kBackground = kWhite,
  kForeground = kGrey,
};

// The colour of an entry in the screen's colour table.
Colour PaletteColour(const ScreenState& sc, Palette entry);

// The glyph sets of the data file, by the size they are drawn at; each is
// looked up for the window's scale on every pass of the main loop. The
// print sets have the same size at every scale.
enum class GlyphSet : int16_t {
  kTiny,
  kSmall,
  kDefault,
  kLarge,
  kPrintNote,
  kPrintText,
  kPrintLabel,
  kPrintLarge,
  kPrintHeading,
};

// The start of a glyph set in the data file as the last lookup found it.
int32_t GlyphSetStart(const ScreenState& sc, GlyphSet set);
// Where the session's lookup found the set for the window's scale.
void SetGlyphSetStart(ScreenState& sc, GlyphSet set, int32_t start);
// The section a glyph set is looked up by at a scale (2, 3 or 4; any other
// counts as 3), and every glyph set in the order they are looked up.
const char* GlyphSetSection(GlyphSet set, int scaleFactor);
std::span<const GlyphSet> GlyphSets();

// Where a text stands relative to its anchor. The first three read left to
// right with the anchor's y as baseline; the rotated ones read bottom to
// top (a quarter turn anticlockwise) with the anchor's x as baseline. The
// values are the drawMode numbers of DrawText.
enum class TextAlign : int16_t {
  kCentred = 0,
  kLeft = 1,
  kRight = 2,
  kRotatedCentred = 3,
  kRotatedStart = 4,
  kRotatedEnd = 5,
};

struct TextStyle {
  GlyphSet glyphs = GlyphSet::kDefault;
  Palette colour = Palette::kForeground;
  double spacing = 1;     // extra space after each glyph, design units
  double spaceWidth = 3;  // advance of a blank, design units
  TextAlign align = TextAlign::kLeft;

  constexpr TextStyle In(Palette other) const {
    TextStyle style = *this;
    style.colour = other;
    return style;
  }
  constexpr TextStyle Aligned(TextAlign other) const {
    TextStyle style = *this;
    style.align = other;
    return style;
  }
};

// Draws text in the style with its anchor at (x, y) design units. The
// drawing arguments of the session are left as this text set them.
void DrawText(ScreenState& sc, const TextStyle& style, double x, double y, std::string_view text);

// The width of the text in the style at the window's scale, in design units.
double TextWidth(ScreenState& sc, const TextStyle& style, std::string_view text);

// The style with as much of its letter spacing, in steps of `step` units, as
// lets the text drawn from x end by `end`; none at the least. Our glyph sets
// are wider than the ones the screens were laid out for.
TextStyle FittedStyle(ScreenState& sc, TextStyle style, double x, double end, std::string_view text,
                      double step = 1);

// The text with characters of its part [from, from + count) taken out of
// the middle of that part and "..." in their place, as few as make the text
// at most `width` units wide in the style; the text itself when it fits.
// Both ends of the part stay, so a long directory still shows where it
// starts and what it is called. The code page has no ellipsis character.
std::string ShortenedInMiddle(ScreenState& sc, const TextStyle& style, std::string_view text,
                              size_t from, size_t count, double width);

// A text on the print canvas: one of the print glyph sets, letter spacing
// and blank width in canvas pixels, and where the text stands relative to
// its anchor. Every ink pixel of its glyphs becomes a black canvas pixel.
struct PrintTextStyle {
  GlyphSet glyphs = GlyphSet::kPrintText;
  double spacing = 0;
  double spaceWidth = 0;
  TextAlign align = TextAlign::kLeft;

  constexpr PrintTextStyle Aligned(TextAlign other) const {
    PrintTextStyle style = *this;
    style.align = other;
    return style;
  }
};

// Draws text in the style with its anchor at (x, y) canvas pixels. Pixels
// that fall outside the canvas are dropped, never wrapped into another row.
void DrawPrintText(ScreenState& sc, const PrintTextStyle& style, double x, double y,
                   std::string_view text);

enum class KeyCapWidth { kNormal, kWide };

// A key cap with its name at (x, y) design units: the grey shadow, the dark
// face and the name in white on the default glyph set. An empty name draws
// nothing on a normal cap (menus hide an entry that way).
void DrawKeyCap(ScreenState& sc, std::string_view name, double x, double y, double spacing,
                KeyCapWidth width = KeyCapWidth::kNormal, double spaceWidth = 3);

// Plain text in the plain-text font chosen last, in a palette colour, at a
// position in design units or at a text cell (row and column from 1). The
// colour stays the foreground for what follows.
void WriteText(ScreenState& sc, double x, double y, Palette colour, std::string_view cp850);
void WriteAtCell(ScreenState& sc, int row, int column, Palette colour, std::string_view cp850);

}  // namespace skv
