/*
 * Draws one fixed page of text, lines and boxes in design units, then holds it until Esc is
 * pressed or the session is told to quit. The card is built from top to bottom by small functions
 * that take their colours from the palette and pass their requests through the shared draw fields
 * of the session's screen state. Those fields keep their last values between calls, so each text
 * sets the ones it needs again. Boxes come before the texts that lie on them.
 */
#include "shell/test_card.h"

#include <array>
#include <string>
#include <string_view>

#include "data/cp850.h"
#include "screen/primitives.h"
#include "shell/session_state.h"

namespace skv {
namespace {

// The card's texts are written here in UTF-8 and turned into code page 850
// as they are drawn.
std::string Cp850(std::string_view utf8) { return cp850::FromUtf8(utf8); }

// Filled by position in the braces below, so a change in the order of the members changes the
// meaning of every call.
struct GlyphText {
  int32_t font = 0;
  double x = 0, y = 0;  // design units; y (x in the upward modes) is the baseline
  int16_t mode = 1;
  Colour colour = 0;
  double spacing = 1;
  double spaceWidth = 6;
};

// Overwrites all eight draw fields before DrawText reads them, so nothing is left over from the
// text before. The text must be UTF-8; one already in code page 850 would be converted twice.
void DrawGlyphs(SessionState& s, const GlyphText& g, std::string_view utf8) {
  ScreenState& sc = s.screen;
  sc.drawText = Cp850(utf8);
  sc.drawFont = g.font;
  sc.drawX = g.x;
  sc.drawY = g.y;
  sc.drawMode = g.mode;
  sc.drawColour = g.colour;
  sc.drawSpacing = g.spacing;
  sc.drawSpaceWidth = g.spaceWidth;
  DrawText(s);
}

// Takes no colour: the caller sets it with SetColours first.
void Plain(SessionState& s, PlainFont font, int row, int column, std::string_view utf8) {
  SelectFont(s, font);
  WriteAtCell(s, row, column, Cp850(utf8));
}

void Line(SessionState& s, double x1, double y1, double x2, double y2, Colour colour) {
  MoveTo(s, x1, y1);
  LineTo(s, x2, y2, colour);
}

// The four screen glyph sets, smallest first, with the sample each shows.
struct GlyphSetSample {
  // A pointer to member, because the font number belongs to the session and is only known when the
  // card is drawn, while this table is constant.
  int32_t ScreenState::*font;
  const char* label;
  double baseline;
  double spaceWidth;
};
constexpr std::array<GlyphSetSample, 4> kGlyphSetSamples = {{
    {&ScreenState::tinyFont, "tinyFont", 70, 4},
    {&ScreenState::smallFont, "smallFont", 88, 5},
    {&ScreenState::defaultFont, "defaultFont", 110, 6},
    {&ScreenState::largeFont, "largeFont", 140, 8},
}};

void DrawGlyphSets(SessionState& s) {
  const Colour ink = PaletteColour(s, 1);
  const Colour note = PaletteColour(s, 8);
  for (const GlyphSetSample& sample : kGlyphSetSamples) {
    const int32_t font = s.screen.*sample.font;
    // The label ends at 112 and the sample starts at 124, which keeps a gap of 12 units however
    // long the label is.
    DrawGlyphs(s, {s.screen.smallFont, 112, sample.baseline, 2, note, 1, 5}, sample.label);
    DrawGlyphs(s, {font, 124, sample.baseline, 1, ink, 1, sample.spaceWidth},
               "Udgave Værdi Tryk ÆØÅ æøå 0123456789 11");
  }
}

// Horizontal modes left of the middle, upward modes right of it, each
// against a red line through its anchor.
void DrawModes(SessionState& s) {
  const Colour anchor = PaletteColour(s, 12);
  const Colour ink = PaletteColour(s, 9);
  const int32_t font = s.screen.defaultFont;
  constexpr double kAnchorX = 170;
  Line(s, kAnchorX, 160, kAnchorX, 240, anchor);
  DrawGlyphs(s, {font, kAnchorX, 180, 0, ink, 1, 6}, "Mode 0 midt 11");
  DrawGlyphs(s, {font, kAnchorX, 205, 1, ink, 1, 6}, "Mode 1 fra");
  DrawGlyphs(s, {font, kAnchorX, 230, 2, ink, 1, 6}, "Mode 2 til");

  constexpr double kAnchorY = 215;
  Line(s, 390, kAnchorY, 560, kAnchorY, anchor);
  DrawGlyphs(s, {font, 420, kAnchorY, 3, ink, 1, 6}, "Mode 3");
  DrawGlyphs(s, {font, 470, kAnchorY, 4, ink, 1, 6}, "Mode 4");
  DrawGlyphs(s, {font, 520, kAnchorY, 5, ink, 1, 6}, "Mode 5");
}

// Entries 1-27 of the colour table, numbered.
void DrawColourTable(SessionState& s) {
  constexpr double kLeft = 12, kStep = 23, kTop = 300, kSize = 18;
  // Entry 1 starts at x 12 and entry 27 at 12 + 26 * 23 = 610, ending at 628 with its border at
  // 629. A 28th would start at 633 and run off the 640-unit width.
  for (int entry = 1; entry <= 27; ++entry) {
    const double x = kLeft + (entry - 1) * kStep;
    // The border is a box one unit larger on each side, filled first so that the colour covers its
    // middle. It keeps an entry visible that has the colour of the background.
    FillBox(s, x - 1, kTop - 1, x + kSize + 1, kTop + kSize + 1, PaletteColour(s, 8));
    FillBox(s, x, kTop, x + kSize, kTop + kSize, PaletteColour(s, entry));
    DrawGlyphs(s, {s.screen.tinyFont, x + kSize / 2, kTop + kSize + 14, 0, PaletteColour(s, 1), 1, 4},
               std::to_string(entry));
  }
}

void DrawPlainFonts(SessionState& s) {
  SetColours(s, PaletteColour(s, 8));
  Plain(s, PlainFont::kText, 23, 2, "textFont: Kliché ÆØÅ æøå ░▒▓█ ┌─┬─┐│├┼┤└┴┘ ↑↓→← ⌂");
  SetColours(s, PaletteColour(s, 18));
  Plain(s, PlainFont::kSymbol, 24, 2, "abgdpqsw ABGDPQSW 0123456789");
  SetColours(s, PaletteColour(s, 7));
  Plain(s, PlainFont::kSmallSymbol, 25, 2, "abgdpqsw ABGDPQSW 0123456789");
  // Back to the first row's colour, to name the two symbol rows in a readable font at column 42.
  SetColours(s, PaletteColour(s, 8));
  Plain(s, PlainFont::kText, 24, 42, "symbolFont");
  Plain(s, PlainFont::kText, 25, 42, "smallSymbolFont");
}

struct KeyCapSample {
  const char* key;
  const char* action;
  bool wide;
};
constexpr std::array<KeyCapSample, 5> kKeyCaps = {{
    {"F1", "Hjælp", false},
    {"F3", "Søg", false},
    {"F5", "Ark", false},
    {"F6", "Fejl", false},
    {"Enter", "Vælg", true},
}};

void DrawKeyCaps(SessionState& s) {
  constexpr double kBaseline = 430;
  double x = 16;
  for (const KeyCapSample& cap : kKeyCaps) {
    // Set again for each cap, since the DrawGlyphs call below overwrites the same fields.
    ScreenState& sc = s.screen;
    sc.drawText = Cp850(cap.key);
    sc.drawX = x;
    sc.drawY = kBaseline;
    sc.drawSpacing = 1;
    sc.drawSpaceWidth = 6;
    sc.drawMode = 1;
    if (cap.wide) {
      DrawWideKeyLabel(s);
    } else {
      DrawKeyLabel(s);
    }
    // A normal cap takes 24 + 80 = 104 units, so the caps start at 16, 120, 224, 328 and 432; the
    // text of the wide last one starts at 432 + 36 + 8 = 476.
    const double capWidth = cap.wide ? 36 : 24;
    DrawGlyphs(s, {sc.defaultFont, x + capWidth + 8, kBaseline, 1, PaletteColour(s, 8), 1, 6},
               cap.action);
    x += capWidth + 80;
  }
}

void DrawEndLine(SessionState& s) {
  ScreenState& sc = s.screen;
  FillBox(s, 0, 446, 639, 479, PaletteColour(s, 17));
  sc.drawText = Cp850("Esc");
  sc.drawX = 16;
  sc.drawY = 468;
  sc.drawSpacing = 1;
  sc.drawSpaceWidth = 6;
  sc.drawMode = 1;
  DrawKeyLabel(s);
  DrawGlyphs(s, {sc.defaultFont, 48, 468, 1, PaletteColour(s, 1), 1, 6}, "Afslut testbilledet");
}

}  // namespace

void DrawTestCard(SessionState& s) {
  ClearScreen(s);
  FillBox(s, 0, 0, 639, 52, PaletteColour(s, 3));
  DrawGlyphs(s, {s.screen.largeFont, 320, 28, 0, PaletteColour(s, 4), 1, 8}, "Skivora testbillede");
  // Set by hand instead of through DrawGlyphs, so these two strings are drawn without the UTF-8
  // conversion.
  s.screen.drawText = s.shell.versionLine + "  " + s.shell.ownerNotice;
  s.screen.drawFont = s.screen.smallFont;
  s.screen.drawX = 320;
  s.screen.drawY = 46;
  s.screen.drawMode = 0;
  s.screen.drawColour = PaletteColour(s, 8);
  s.screen.drawSpacing = 1;
  s.screen.drawSpaceWidth = 5;
  DrawText(s);

  DrawGlyphSets(s);
  DrawModes(s);
  DrawColourTable(s);
  DrawPlainFonts(s);
  DrawKeyCaps(s);
  DrawEndLine(s);
}

ScreenTarget TestCardScreen(SessionState& s) {
  DrawTestCard(s);
  for (;;) {
    const std::string key = WaitKey(s);
    // Tested before the key, so that quitting ends the loop without a beep whatever WaitKey
    // returned.
    if (s.quit) return ScreenTarget::kEnd;
    if (key == keys::kEsc) return ScreenTarget::kEnd;
    Beep(s);
  }
}

}  // namespace skv
