/*
 * Checks, pixel by pixel and byte by byte, how the platform layer draws, converts text and replays
 * input. The surface tests draw on a surface of one colour and compare the set of changed pixels
 * with an expected set. The font tests build on the same helpers and share a fixture that loads a
 * face and keeps SKIVORA_FONT out of the way; they call Renew with a scale before they measure or
 * draw. The console tests need no surface. The headless tests run a script of keys and shots,
 * where the order of reading and drawing decides what a shot shows.
 */
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/console_output.h"
#include "platform/headless/headless_platform.h"
#include "platform/symbol_encoding.h"

namespace skv {
namespace {

constexpr Colour kWhite = MakeColour(255, 255, 255);
constexpr Colour kGrey = MakeColour(128, 128, 128);
// Almost black but not 0, because PixelAt gives 0 outside the surface and ink must not be mistaken
// for that.
constexpr Colour kInk = MakeColour(1, 1, 1);
constexpr Colour kRed = MakeColour(226, 38, 43);

using Point = std::pair<int, int>;

// The pixels of the surface that differ from its background colour.
std::set<Point> PixelsNot(const Surface& surface, Colour background) {
  // Something drawn in the background's own colour leaves no trace here, so a test must draw in a
  // different colour from the one it cleared with.
  std::set<Point> found;
  for (int y = 0; y < surface.Height(); ++y)
    for (int x = 0; x < surface.Width(); ++x)
      if (surface.PixelAt(x, y) != ToXrgb(background)) found.insert({x, y});
  return found;
}

// Resize has to come before Clear, which can only fill the pixels the surface already has.
Surface BlankSurface(int width, int height, Colour colour = kWhite) {
  Surface surface;
  surface.Resize(width, height);
  surface.Clear(colour);
  return surface;
}

// ---------------------------------------------------------------- Surface

TEST(Surface, ColoursArriveAsRedGreenBlue) {
  // Three different bytes make a swap of channels visible: red 0x12 must end up in the top byte
  // and blue 0x56 in the lowest.
  EXPECT_EQ(ToXrgb(MakeColour(0x12, 0x34, 0x56)), 0x123456u);
  Surface surface = BlankSurface(4, 4);
  surface.SetPixel(1, 2, MakeColour(226, 38, 43));
  EXPECT_EQ(surface.PixelAt(1, 2), 0xE2262Bu);
  // Pixels lie row by row without padding, so (1, 2) on a surface 4 wide is at index 2 * 4 + 1 =
  // 9.
  EXPECT_EQ(surface.GetImage().pixels[2 * 4 + 1], 0xE2262Bu);
  EXPECT_EQ(surface.PixelAt(0, 0), 0xFFFFFFu);
}

TEST(Surface, FillRectCoversBothCornersInAnyOrder) {
  struct Case {
    int x1, y1, x2, y2;
  };
  // The same rectangle given by its two diagonals, from either end. Both corners belong to it, so
  // it has 4 columns and 5 rows, 20 pixels in all.
  const Case cases[] = {{2, 3, 5, 7}, {5, 7, 2, 3}, {5, 3, 2, 7}, {2, 7, 5, 3}};
  for (const Case& c : cases) {
    Surface surface = BlankSurface(10, 10);
    surface.FillRect(c.x1, c.y1, c.x2, c.y2, kRed);
    std::set<Point> expected;
    for (int y = 3; y <= 7; ++y)
      for (int x = 2; x <= 5; ++x) expected.insert({x, y});
    EXPECT_EQ(PixelsNot(surface, kWhite), expected) << c.x1 << "," << c.y1;
  }
  // Equal corners mean one pixel, not an empty rectangle, since both ends are inclusive.
  Surface single = BlankSurface(10, 10);
  single.FillRect(4, 4, 4, 4, kRed);
  EXPECT_EQ(PixelsNot(single, kWhite), (std::set<Point>{{4, 4}}));
}

TEST(Surface, FillRectIsClippedToTheSurface) {
  struct Case {
    int x1, y1, x2, y2;
    int expectedCount;
  };
  // The counts follow from inclusive corners cut to 0..9. From -5 to 1 leaves columns 0 and 1 and
  // the same two rows, so 4 pixels. The INT_MIN to INT_MAX case would overflow if a width were
  // computed in int before the clipping.
  const Case cases[] = {
      {-5, -5, 1, 1, 4},   // top-left corner
      {8, 8, 20, 30, 4},   // bottom-right corner
      {-3, 4, 15, 4, 10},  // a row across
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 100},
      {10, 0, 20, 9, 0},    // wholly to the right
      {-8, -8, -1, -1, 0},  // wholly above and left
  };
  for (const Case& c : cases) {
    Surface surface = BlankSurface(10, 10);
    surface.FillRect(c.x1, c.y1, c.x2, c.y2, kRed);
    EXPECT_EQ(static_cast<int>(PixelsNot(surface, kWhite).size()), c.expectedCount)
        << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    // Clipping must not resize the pixel store either: it stays at 10 * 10.
    EXPECT_EQ(surface.GetImage().pixels.size(), 100u);
  }
}

// A line includes its start and excludes its end, so direction matters: 1 to 5 covers columns
// 1..4, while 5 to 1 covers 5..2. Lines drawn end to end therefore share no pixel, and a line of
// no length draws nothing.
TEST(Surface, LinesStopShortOfTheirEndPoint) {
  struct Case {
    const char* what;
    int x1, y1, x2, y2;
    std::set<Point> pixels;
  };
  const std::vector<Case> cases = {
      {"rightwards", 1, 2, 5, 2, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
      {"leftwards", 5, 2, 1, 2, {{5, 2}, {4, 2}, {3, 2}, {2, 2}}},
      {"downwards", 3, 1, 3, 4, {{3, 1}, {3, 2}, {3, 3}}},
      {"upwards", 3, 4, 3, 1, {{3, 4}, {3, 3}, {3, 2}}},
      {"diagonal", 0, 0, 4, 4, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {"anti-diagonal", 6, 1, 2, 5, {{6, 1}, {5, 2}, {4, 3}, {3, 4}}},
      {"one step", 2, 2, 3, 2, {{2, 2}}},
      {"no length", 2, 2, 2, 2, {}},
  };
  for (const Case& c : cases) {
    Surface surface = BlankSurface(8, 8);
    surface.Line(c.x1, c.y1, c.x2, c.y2, kRed);
    EXPECT_EQ(PixelsNot(surface, kWhite), c.pixels) << c.what;
  }
}

// Lines of any slope: one pixel per step of the longer axis, each touching
// the one before, never farther than half a pixel from the true line.
TEST(Surface, SlopedLinesFollowTheTrueLine) {
  // The first two entries are the same line in both directions; the others mix steep and shallow
  // slopes, so either axis gets to be the longer one.
  const Point ends[][2] = {{{1, 1}, {18, 6}},  {{18, 6}, {1, 1}},   {{2, 17}, {7, 0}},
                           {{0, 9}, {19, 10}}, {{10, 0}, {11, 19}}, {{19, 19}, {0, 12}}};
  for (const auto& end : ends) {
    const auto [x1, y1] = end[0];
    const auto [x2, y2] = end[1];
    Surface surface = BlankSurface(20, 20);
    surface.Line(x1, y1, x2, y2, kRed);
    const std::set<Point> drawn = PixelsNot(surface, kWhite);
    // From (1,1) to (18,6) this is max(17, 5) = 17. The set holds distinct pixels, so a pixel
    // drawn twice or skipped makes the count fall short.
    const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    ASSERT_EQ(static_cast<int>(drawn.size()), steps) << x1 << "," << y1 << "-" << x2 << "," << y2;
    EXPECT_TRUE(drawn.count({x1, y1}));
    EXPECT_FALSE(drawn.count({x2, y2}));
    for (const auto& [x, y] : drawn) {
      // Distance along the shorter axis from the ideal line.
      const bool xMajor = std::abs(x2 - x1) >= std::abs(y2 - y1);
      // t is the share of the way along the longer axis, whose length is not 0 for these lines.
      // For (1,1) to (18,6) at x = 9, t is 8/17 and the ideal y is about 3.35, so only row 3 lies
      // within half a pixel.
      const double t = xMajor ? double(x - x1) / (x2 - x1) : double(y - y1) / (y2 - y1);
      const double ideal = xMajor ? y1 + t * (y2 - y1) : x1 + t * (x2 - x1);
      EXPECT_LE(std::abs((xMajor ? y : x) - ideal), 0.5) << x << "," << y;
      EXPECT_GE(t, 0.0);
      EXPECT_LT(t, 1.0);
    }
  }
}

// A clipped line is the visible part of the same line on a larger surface.
TEST(Surface, ClippedLinesKeepTheirPixelsAndStayInside) {
  // The cases include lines that miss the surface altogether: one passes just outside the top-left
  // corner, although its bounding box overlaps the surface. The line from -100 to 100 climbs a
  // single row, so a slope worked out afresh from the clipped end would move its step.
  const int ends[][4] = {{-30, -10, 50, 40}, {45, -7, -12, 33}, {-100, 5, 100, 6},
                         {7, -100, 8, 100},  {-5, 3, 3, -5},    {25, 25, 60, 60}};
  constexpr int kOffset = 200;
  for (const auto& e : ends) {
    Surface small = BlankSurface(20, 20, kGrey);
    small.Line(e[0], e[1], e[2], e[3], kRed);
    // With the offset of 200 the end points run from 100 to 300, well inside 420, so this line is
    // not clipped and can serve as the reference.
    Surface large = BlankSurface(420, 420, kGrey);
    large.Line(e[0] + kOffset, e[1] + kOffset, e[2] + kOffset, e[3] + kOffset, kRed);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x)
        ASSERT_EQ(small.PixelAt(x, y), large.PixelAt(x + kOffset, y + kOffset))
            << "line " << e[0] << "," << e[1] << " pixel " << x << "," << y;
    EXPECT_EQ(small.GetImage().pixels.size(), 400u);
  }
}

TEST(Surface, FarAwayEndPointsAreClippedWithoutWalkingThere) {
  Surface surface = BlankSurface(16, 8);
  // The distance between these ends does not fit in an int, and stepping through it would take
  // about four thousand million steps. The excluded end point lies far outside, so the whole row
  // is still covered.
  surface.Line(INT_MIN, 3, INT_MAX, 3, kRed);
  surface.Line(5, INT_MAX, 5, INT_MIN, kRed);
  std::set<Point> expected;
  for (int x = 0; x < 16; ++x) expected.insert({x, 3});
  for (int y = 0; y < 8; ++y) expected.insert({5, y});
  EXPECT_EQ(PixelsNot(surface, kWhite), expected);
}

TEST(Surface, PixelsOutsideAreIgnoredAndReadAsZero) {
  Surface surface = BlankSurface(4, 3);
  for (const Point& p :
       {Point{-1, 0}, Point{4, 0}, Point{0, -1}, Point{0, 3}, Point{INT_MIN, INT_MAX}})
    surface.SetPixel(p.first, p.second, kRed);
  EXPECT_TRUE(PixelsNot(surface, kWhite).empty());
  // The surface is white, 0xFFFFFF, so a 0 here cannot have come from one of its pixels.
  EXPECT_EQ(surface.PixelAt(4, 0), 0u);
  EXPECT_EQ(surface.PixelAt(-1, -1), 0u);
}

// Under a clip every drawing call draws exactly the part of what it would
// draw that lies in the clip, and nothing else; ClearClip gives the whole
// surface back.
TEST(Surface, AClipKeepsEveryDrawingInsideIt) {
  const std::function<void(Surface&)> drawings[] = {
      [](Surface& s) { s.FillRect(-3, 2, 30, 9, kRed); },
      [](Surface& s) { s.Line(-5, 6, 40, 6, kRed); },
      [](Surface& s) { s.Line(0, 0, 19, 15, kRed); },
      [](Surface& s) { s.Line(12, -4, 3, 18, kRed); },
      [](Surface& s) {
        for (int y = 0; y < 16; ++y)
          for (int x = 0; x < 20; ++x) s.SetPixel(x, y, kRed);
      },
  };
  for (const auto& draw : drawings) {
    Surface whole = BlankSurface(20, 16);
    draw(whole);
    Surface clipped = BlankSurface(20, 16);
    // Like a rectangle, the clip includes both corners: columns 4..14 and rows 3..11 stay open to
    // drawing.
    clipped.SetClip(14, 11, 4, 3);  // corners in any order
    draw(clipped);
    std::set<Point> expected;
    for (const Point& p : PixelsNot(whole, kWhite)) {
      if (p.first >= 4 && p.first <= 14 && p.second >= 3 && p.second <= 11) expected.insert(p);
    }
    // Without this, a drawing that missed the clip would pass by comparing two empty sets.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(PixelsNot(clipped, kWhite), expected);
    clipped.ClearClip();
    // The second drawing repaints the part inside the clip in the same colour and adds the rest,
    // so the result must equal the unclipped picture.
    draw(clipped);
    EXPECT_EQ(PixelsNot(clipped, kWhite), PixelsNot(whole, kWhite));
  }
}

TEST(Surface, ImagesAreRestoredOnlyAtTheirOwnSize) {
  Surface surface = BlankSurface(5, 5);
  surface.SetPixel(2, 2, kRed);
  // The image has to keep its own pixels, as the surface is cleared to grey before the image is
  // put back.
  const Image saved = surface.GetImage();
  surface.Clear(kGrey);
  surface.SetImage(saved);
  EXPECT_EQ(PixelsNot(surface, kWhite), (std::set<Point>{{2, 2}}));

  // One column wider than the saved image. SetImage must then leave the surface alone, neither
  // resizing it nor copying a part, so it stays grey throughout.
  Surface other = BlankSurface(6, 5, kGrey);
  other.SetImage(saved);
  EXPECT_TRUE(PixelsNot(other, kGrey).empty());
}

TEST(Surface, DrawingIsCountedSoBackendsKnowToShowIt) {
  Surface surface = BlankSurface(5, 5);
  uint64_t before = surface.Changes();
  surface.FillRect(0, 0, 1, 1, kRed);
  EXPECT_GT(surface.Changes(), before);
  before = surface.Changes();
  // Writing through Row has to raise the count just as a drawing call does, or a backend that
  // watches the count would not show the change.
  surface.Row(2)[0] = 0;
  EXPECT_GT(surface.Changes(), before);
  before = surface.Changes();
  (void)surface.PixelAt(1, 1);
  (void)surface.GetImage();
  // Reading must leave the count alone, or looking at the surface would look like a reason to show
  // it again.
  EXPECT_EQ(surface.Changes(), before);
}

// ------------------------------------------------------- Symbol encoding

TEST(SymbolEncoding, KnownPlaces) {
  struct Case {
    uint8_t code;
    char32_t cp;
  };
  // Digits keep their code, Latin letters land on Greek ones ('a' on U+03B1), and the hyphen
  // becomes the true minus U+2212.
  const Case cases[] = {
      {'0', U'0'},       {'A', U'\u0391'},  {'a', U'\u03B1'},  {'p', U'\u03C0'},  {'W', U'\u03A9'},
      {'"', U'\u2200'},  {'-', U'\u2212'},  {0xAC, U'\u2190'}, {0xAE, U'\u2192'}, {0xB0, U'\u00B0'},
      {0xB4, U'\u00D7'}, {0xB8, U'\u00F7'}, {0xD6, U'\u221A'}, {0xD8, U'\u25B6'}, {0xE5, U'\u2211'},
  };
  for (const Case& c : cases) EXPECT_EQ(symbol_encoding::ToUnicode(c.code), c.cp) << int(c.code);
}

TEST(SymbolEncoding, PrintableRangesAreFullAndDistinctFromControlCodes) {
  for (int code = 0; code < 256; ++code) {
    const char32_t cp = symbol_encoding::ToUnicode(static_cast<uint8_t>(code));
    // Both ranges hold 95 codes. Codes outside them, 127 to 159 and 255 among them, must give 0,
    // which stands for no character.
    const bool printable = (code >= 32 && code <= 126) || (code >= 160 && code <= 254);
    if (!printable) {
      EXPECT_EQ(cp, 0u) << code;
    } else if (code != 0xF0) {  // the one unused place of the upper half
      EXPECT_GE(cp, 32u) << code;
      EXPECT_FALSE(cp >= 0x7F && cp < 0xA0) << code;
    }
  }
}

// ------------------------------------------------------------ Fonts

class PlainTextFontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* chosen = std::getenv("SKIVORA_FONT");
    // Copied into a string before unsetenv, because the pointer from getenv need not stay valid
    // once the environment changes.
    if (chosen) savedFont_ = chosen;
    // The variable overrides the default face, as MissingFaceFileFailsCleanly shows, so the sizes
    // expected below would otherwise depend on the user's environment.
    unsetenv("SKIVORA_FONT");
    if (!std::filesystem::exists(DefaultFontFile()))
      GTEST_SKIP() << "DejaVu Sans Mono Bold missing";
    ASSERT_TRUE(fonts_.Load(DefaultFontFile()));
  }
  // Runs also when SetUp skipped the test. If the variable was not set beforehand nothing is
  // undone here, so a test that sets it must unset it itself.
  void TearDown() override {
    if (savedFont_) setenv("SKIVORA_FONT", savedFont_->c_str(), 1);
  }

  PlainTextFonts fonts_;
  // Empty when the variable was not set, which differs from a variable set to an empty string.
  std::optional<std::string> savedFont_;
};

TEST_F(PlainTextFontsTest, CellSizesFollowTheScale) {
  struct Case {
    int scale, advance, lineHeight;
  };
  // The advance is 4 pixels per unit of scale, but the line height is no fixed multiple: 16, 23,
  // 31. Text and symbol font must agree on both, so that they can share a line.
  const Case cases[] = {{2, 8, 16}, {3, 12, 23}, {4, 16, 31}};
  for (const Case& c : cases) {
    fonts_.Renew(c.scale);
    for (PlainFont font : {PlainFont::kText, PlainFont::kSymbol}) {
      EXPECT_EQ(fonts_.Advance_px(font), c.advance) << c.scale;
      EXPECT_EQ(fonts_.LineHeight_px(font), c.lineHeight) << c.scale;
    }
    EXPECT_GT(fonts_.Advance_px(PlainFont::kSmallSymbol), 0);
    EXPECT_LT(fonts_.Advance_px(PlainFont::kSmallSymbol), c.advance);
    EXPECT_LT(fonts_.LineHeight_px(PlainFont::kSmallSymbol), c.lineHeight);
  }
}

TEST_F(PlainTextFontsTest, TextInksItsCellOnAnOpaqueBox) {
  for (int scale : {2, 3, 4}) {
    fonts_.Renew(scale);
    const int advance = fonts_.Advance_px(PlainFont::kText);
    const int height = fonts_.LineHeight_px(PlainFont::kText);
    // The largest cell, 16 by 31 at scale 4, ends at column 26 and row 38, which leaves grey on
    // every side to reveal ink outside the cell.
    Surface surface = BlankSurface(120, 60, kGrey);
    fonts_.Draw(surface, 10, 7, PlainFont::kText, "A", kInk, kWhite);
    int ink = 0, background = 0;
    for (int y = 0; y < surface.Height(); ++y) {
      for (int x = 0; x < surface.Width(); ++x) {
        const uint32_t pixel = surface.PixelAt(x, y);
        const bool inCell = x >= 10 && x < 10 + advance && y >= 7 && y < 7 + height;
        if (!inCell) {
          ASSERT_EQ(pixel, ToXrgb(kGrey)) << "scale " << scale << " at " << x << "," << y;
        } else if (pixel == ToXrgb(kInk)) {
          ++ink;
        } else {
          // A pixel of the cell is either exactly ink or exactly the box colour; a blended edge
          // pixel would fail here.
          ASSERT_EQ(pixel, ToXrgb(kWhite)) << "scale " << scale << " at " << x << "," << y;
          ++background;
        }
      }
    }
    // Rough bounds on the glyph: more ink than a single row of the cell could hold, yet less than
    // half of the cell.
    EXPECT_GT(ink, advance) << scale;
    EXPECT_GT(background, ink) << scale;
  }
}

TEST_F(PlainTextFontsTest, BoxIsAsWideAsTheText) {
  fonts_.Renew(2);
  Surface surface = BlankSurface(100, 30, kGrey);
  // Spaces carry no ink, so only the box shows: 3 cells of 8 by 16 pixels at scale 2.
  fonts_.Draw(surface, 3, 2, PlainFont::kText, "   ", kInk, kWhite);
  std::set<Point> expected;
  for (int y = 2; y < 2 + 16; ++y)
    for (int x = 3; x < 3 + 3 * 8; ++x) expected.insert({x, y});
  EXPECT_EQ(PixelsNot(surface, kGrey), expected);
}

// Ink of the character of `code` drawn in one cell at the origin.
std::set<Point> InkOf(PlainTextFonts& fonts, PlainFont font, char code) {
  // Large enough for one cell at scale 4. The box is white on white and drops out of the
  // comparison, which leaves the ink alone.
  Surface surface = BlankSurface(40, 40);
  fonts.Draw(surface, 0, 0, font, std::string(1, code), kInk, kWhite);
  return PixelsNot(surface, kWhite);
}

TEST_F(PlainTextFontsTest, SymbolFontsDrawTheirOwnCharacters) {
  fonts_.Renew(3);
  // Digits keep their places; letters become Greek.
  EXPECT_EQ(InkOf(fonts_, PlainFont::kSymbol, '7'), InkOf(fonts_, PlainFont::kText, '7'));
  EXPECT_NE(InkOf(fonts_, PlainFont::kSymbol, 'a'), InkOf(fonts_, PlainFont::kText, 'a'));
  // The inequality above would also hold if the Greek letter drew nothing, so its ink is checked
  // separately.
  EXPECT_FALSE(InkOf(fonts_, PlainFont::kSymbol, 'a').empty());
  EXPECT_FALSE(InkOf(fonts_, PlainFont::kSymbol, static_cast<char>(0xD8)).empty());
  EXPECT_FALSE(InkOf(fonts_, PlainFont::kSmallSymbol, static_cast<char>(0xAE)).empty());
  // The cp850 Danish letters and the house of code 127 have glyphs.
  for (char code : {'\x91', '\x9b', '\x86', '\x92', '\x9d', '\x8f', '\x7f', '\x18', '\x1b'})
    EXPECT_FALSE(InkOf(fonts_, PlainFont::kText, code).empty()) << int(static_cast<uint8_t>(code));
}

// The search screen's cursor mark (0xD8 of the small symbol font) stands in
// front of a field's text; a mark no taller than a minus made "12" read as
// "-12". At every size its ink is more than twice as tall as the minus of
// the same font, and not much wider than it is tall.
TEST_F(PlainTextFontsTest, TheCursorMarkIsNoMinus) {
  // Counts rows that hold ink, not the span from top to bottom, so gaps within a glyph do not add
  // to its height.
  auto rows = [](const std::set<Point>& ink) {
    std::set<int> ys;
    for (const Point& p : ink) ys.insert(p.second);
    return static_cast<int>(ys.size());
  };
  auto columns = [](const std::set<Point>& ink) {
    std::set<int> xs;
    for (const Point& p : ink) xs.insert(p.first);
    return static_cast<int>(xs.size());
  };
  for (int scale : {2, 3, 4}) {
    SCOPED_TRACE(scale);
    fonts_.Renew(scale);
    const std::set<Point> mark = InkOf(fonts_, PlainFont::kSmallSymbol, '\xd8');
    const std::set<Point> minus = InkOf(fonts_, PlainFont::kSmallSymbol, '-');
    ASSERT_FALSE(mark.empty());
    ASSERT_FALSE(minus.empty());
    // If the minus is one row thick, the mark needs at least three rows.
    EXPECT_GT(rows(mark), 2 * rows(minus));
    // Width may be at most 4/3 of the height, so 6 rows allow up to 8 columns. Multiplying out
    // avoids the rounding of an integer division.
    EXPECT_GE(4 * rows(mark), 3 * columns(mark));
  }
}

TEST_F(PlainTextFontsTest, CharactersWithoutGlyphKeepOnlyTheBox) {
  fonts_.Renew(2);
  Surface surface = BlankSurface(40, 30, kGrey);
  fonts_.Draw(surface, 0, 0, PlainFont::kSymbol, "\xF0", kInk, kWhite);  // an unused place
  std::set<Point> box;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) box.insert({x, y});
  EXPECT_EQ(PixelsNot(surface, kGrey), box);
  // The surface has 1200 pixels and the box 128, so 1072 must still be non-white. Together with
  // the check above this means the box is pure white, without stray ink.
  EXPECT_TRUE(PixelsNot(surface, kWhite).size() == 40u * 30 - box.size());
}

// Frames built of line graphics join up across cells and rows.
TEST_F(PlainTextFontsTest, LineGraphicsJoinTheirNeighbours) {
  for (int scale : {2, 3, 4}) {
    fonts_.Renew(scale);
    const int advance = fonts_.Advance_px(PlainFont::kText);
    const int height = fonts_.LineHeight_px(PlainFont::kText);
    Surface surface = BlankSurface(5 * advance, 3 * height);
    fonts_.Draw(surface, 0, 0, PlainFont::kText, "\xB3", kInk, kWhite);                   // │
    fonts_.Draw(surface, 0, height, PlainFont::kText, "\xB3", kInk, kWhite);              // │
    fonts_.Draw(surface, 0, 2 * height, PlainFont::kText, "\xC4\xC4\xC4", kInk, kWhite);  // ───
    // Finds the stroke by looking for ink halfway down the first cell, so the test does not depend
    // on where in the cell the font puts it.
    int column = -1;
    for (int x = 0; x < advance && column < 0; ++x)
      if (surface.PixelAt(x, height / 2) == ToXrgb(kInk)) column = x;
    // Stops here because column -1 would lie outside the surface and make the checks in the loop
    // below fail without saying anything useful.
    ASSERT_GE(column, 0) << scale;
    // The same column must be inked through both cells, so a gap at the seam between the two text
    // rows shows up.
    for (int y = 0; y < 2 * height; ++y)
      EXPECT_EQ(surface.PixelAt(column, y), ToXrgb(kInk)) << "scale " << scale << " row " << y;
    int row = -1;
    // The same search turned sideways: the third text row is scanned down the middle of its first
    // cell, then followed across three cells.
    for (int y = 2 * height; y < 3 * height && row < 0; ++y)
      if (surface.PixelAt(advance / 2, y) == ToXrgb(kInk)) row = y;
    ASSERT_GE(row, 0) << scale;
    for (int x = 0; x < 3 * advance; ++x)
      EXPECT_EQ(surface.PixelAt(x, row), ToXrgb(kInk)) << "scale " << scale << " column " << x;
  }
}

TEST_F(PlainTextFontsTest, RedrawsAndScaleChangesGiveTheSamePicture) {
  const std::string text = "V\x91rdi 4s \x9b\xC5";
  // Going from 2 to 4 and back to 2 shows that nothing of the former scale survives Renew. At
  // scale 4 the 11 characters end at column 181 of 200, so the edge cuts nothing off.
  fonts_.Renew(2);
  Surface first = BlankSurface(200, 40);
  fonts_.Draw(first, 5, 5, PlainFont::kText, text, kInk, kWhite);
  fonts_.Renew(4);
  Surface large = BlankSurface(200, 40);
  fonts_.Draw(large, 5, 5, PlainFont::kText, text, kInk, kWhite);
  fonts_.Renew(2);
  Surface again = BlankSurface(200, 40);
  fonts_.Draw(again, 5, 5, PlainFont::kText, text, kInk, kWhite);
  EXPECT_EQ(first.GetImage().pixels, again.GetImage().pixels);
  EXPECT_NE(first.GetImage().pixels, large.GetImage().pixels);
}

TEST_F(PlainTextFontsTest, TextAtTheEdgesIsClipped) {
  fonts_.Renew(3);
  Surface surface = BlankSurface(30, 20, kGrey);
  // At scale 3 a cell is 12 by 23, so this text covers rows up to 16 and runs past the right edge.
  // Row 18 at the left therefore stays grey, as checked below.
  fonts_.Draw(surface, -5, -6, PlainFont::kText, "WWWWWW", kInk, kWhite);
  fonts_.Draw(surface, 25, 15, PlainFont::kText, "\xDB\xDB", kInk, kWhite);
  // Adding a cell's width or height to this position exceeds INT_MAX, so the clipping has to cope
  // without overflowing.
  fonts_.Draw(surface, INT_MAX - 3, INT_MAX - 3, PlainFont::kText, "AB", kInk, kWhite);
  fonts_.Draw(surface, INT_MIN, INT_MIN, PlainFont::kText, "AB", kInk, kWhite);
  EXPECT_EQ(surface.GetImage().pixels.size(), 600u);
  EXPECT_EQ(surface.PixelAt(29, 19), ToXrgb(kInk));  // the block reaches the corner
  EXPECT_EQ(surface.PixelAt(0, 18), ToXrgb(kGrey));
}

TEST_F(PlainTextFontsTest, MissingFaceFileFailsCleanly) {
  const std::string missing = "/nonexistent/skivora-font.ttf";
  setenv("SKIVORA_FONT", missing.c_str(), 1);
  EXPECT_EQ(DefaultFontFile(), std::filesystem::path(missing));
  PlainTextFonts fonts;
  fonts.Renew(3);  // loads SKIVORA_FONT's face on first use
  // Without a face the cell size is 0 and Draw leaves the surface untouched, even where the opaque
  // box would go.
  EXPECT_EQ(fonts.Advance_px(PlainFont::kText), 0);
  EXPECT_EQ(fonts.LineHeight_px(PlainFont::kText), 0);
  Surface surface = BlankSurface(50, 30, kGrey);
  fonts.Draw(surface, 0, 0, PlainFont::kText, "Skivora", kInk, kWhite);
  EXPECT_TRUE(PixelsNot(surface, kGrey).empty());

  // A face that loaded before is let go too.
  fonts_.Renew(2);
  // A failed Load does not fall back on the face loaded by the fixture; the measurements drop to 0
  // as well.
  EXPECT_FALSE(fonts_.Load(missing));
  EXPECT_EQ(fonts_.Advance_px(PlainFont::kText), 0);
  fonts_.Draw(surface, 0, 0, PlainFont::kText, "Skivora", kInk, kWhite);
  EXPECT_TRUE(PixelsNot(surface, kGrey).empty());
  // Must come before the reload, since DefaultFontFile would otherwise still return the missing
  // path.
  unsetenv("SKIVORA_FONT");
  EXPECT_TRUE(fonts_.Load(DefaultFontFile()));
  // The scale set by Renew(2) outlives the failed and the repeated Load, so the advance is 8 again
  // without another Renew.
  EXPECT_EQ(fonts_.Advance_px(PlainFont::kText), 8);
}

// ----------------------------------------------------------- Console

TEST(ConsoleText, ConvertsToTheTerminalsCharacterSet) {
  // A \x escape swallows all hex digits that follow it, so the character after it must not be one;
  // here that is 'r', a space or a backslash.
  const std::string text = "V\x91rdi \x9b\x86 \xC4";  // Værdi øå ─
  struct Case {
    const char* codeset;
    std::string expected;
  };
  // A character the target set lacks becomes one '?': Latin-1 loses only the line graphic, ASCII
  // the Danish letters too. CP850 text passes unchanged, and an unknown set is treated as UTF-8.
  const Case cases[] = {
      {"UTF-8", "Værdi øå ─"},
      {"utf8", "Værdi øå ─"},
      {"ISO-8859-1", "V\xE6rdi \xF8\xE5 ?"},
      {"ANSI_X3.4-1968", "V?rdi ?? ?"},
      {"CP850", text},
      {"NO-SUCH-CHARSET", "Værdi øå ─"},
      {"", "Værdi øå ─"},
  };
  for (const Case& c : cases) EXPECT_EQ(ConsoleText(text, c.codeset), c.expected) << c.codeset;
}

TEST(ConsoleText, LongLinesConvertWhole) {
  // Long enough to expose a conversion that works in a short buffer and drops what does not fit.
  const std::string text(1000, '\x86');
  std::string expected;
  for (int i = 0; i < 1000; ++i) expected += "\xE5";
  EXPECT_EQ(ConsoleText(text, "ISO-8859-1"), expected);
}

// ---------------------------------------------------------- Headless

ScriptStep Key(std::string key) { return {ScriptStep::Kind::kKey, std::move(key), ""}; }
// A shot carries its name in the last field and leaves the key field empty; Key does the opposite.
ScriptStep Shot(std::string name) { return {ScriptStep::Kind::kShot, "", std::move(name)}; }

// Ignores everything but beeps, so a test can tell how many of them reached the log.
class CountingLog : public EventLog {
 public:
  void Text(int, int, Colour, std::string_view) override {}
  void Beep() override { ++beeps; }
  void Screen(std::string_view) override {}
  void File(std::string_view, std::string_view) override {}
  int beeps = 0;
};

TEST(HeadlessPlatform, OpensAnInMemoryWindow) {
  HeadlessPlatform platform;
  EXPECT_FALSE(platform.HasWindow());
  ASSERT_TRUE(platform.OpenWindow(960, 720, 5, 5, "Skivora 7.01"));
  EXPECT_TRUE(platform.HasWindow());
  EXPECT_EQ(platform.GetSurface().Width(), 960);
  EXPECT_EQ(platform.GetSurface().Height(), 720);
  EXPECT_EQ(platform.Title(), "Skivora 7.01");
  EXPECT_EQ(platform.WindowX(), 5);
  EXPECT_EQ(platform.WindowY(), 5);
  platform.CloseWindow();
  EXPECT_FALSE(platform.HasWindow());
}

TEST(HeadlessPlatform, ReplaysTheScriptThenQuits) {
  HeadlessPlatform platform;
  platform.OpenWindow(640, 480, 5, 5, "t");
  std::vector<std::pair<std::string, uint32_t>> shots;
  platform.SetShotHandler([&](const std::string& name, const Image& image) {
    // Keeps only the pixel at column 20, row 10, which the test repaints between keys to mark when
    // a shot was taken.
    shots.push_back({name, image.pixels[10 * image.width_px + 20]});
  });
  // Two characters, a zero and then 59. Built from a list because a plain C string would end at
  // the zero.
  const std::string f1{'\0', 59};
  platform.SetScript({Key("A"), Shot("first"), Key(f1), Shot("second"), Shot("third"), Key("\r")});

  EXPECT_EQ(platform.ReadKey(), "A");
  platform.GetSurface().SetPixel(20, 10, kRed);
  // Shots are taken on the way to the next key: this call first takes "first", with the red pixel
  // drawn after "A", and then returns the second key. A shot thus shows the screen as the program
  // left it after the previous key.
  EXPECT_EQ(platform.ReadKey(), f1);
  platform.GetSurface().SetPixel(20, 10, kGrey);
  EXPECT_EQ(platform.ReadKey(), "\r");
  // Returning the last key does not yet ask to quit; that happens when a read finds the script
  // used up.
  EXPECT_FALSE(platform.QuitRequested());
  EXPECT_EQ(platform.KeysRead(), 3);
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(shots[0], (std::pair<std::string, uint32_t>{"first", ToXrgb(kRed)}));
  EXPECT_EQ(shots[1], (std::pair<std::string, uint32_t>{"second", ToXrgb(kGrey)}));
  EXPECT_EQ(shots[2].first, "third");

  EXPECT_EQ(platform.ReadKey(), "");
  EXPECT_TRUE(platform.QuitRequested());
  // Reading past the end can be repeated: it gives an empty key again and does not add to
  // KeysRead.
  EXPECT_EQ(platform.ReadKey(), "");
  EXPECT_EQ(platform.KeysRead(), 3);
}

TEST(HeadlessPlatform, ShotsAtTheEndAreTakenBeforeQuitting) {
  HeadlessPlatform platform;
  platform.OpenWindow(640, 480, 5, 5, "t");
  int shots = 0;
  platform.SetShotHandler([&](const std::string&, const Image& image) {
    EXPECT_EQ(image.width_px, 640);
    ++shots;
  });
  platform.SetScript({Shot("last")});
  platform.WaitForInput(100000);  // returns at once
  EXPECT_EQ(platform.ReadKey(), "");
  // Both the wait and the read meet the end of the script, yet the shot must be taken only once.
  EXPECT_EQ(shots, 1);
  EXPECT_TRUE(platform.QuitRequested());
}

TEST(HeadlessPlatform, CountsBeepsAndKeepsConsoleLines) {
  HeadlessPlatform platform;
  // Sounded before a log is set, so the platform counts 3 beeps and the log only 2.
  platform.Beep();
  CountingLog log;
  platform.SetEventLog(&log);
  platform.Beep();
  platform.Beep();
  EXPECT_EQ(platform.Beeps(), 3);
  EXPECT_EQ(log.beeps, 2);
  platform.ConsoleLine("  Skivora 7.01");
  platform.ConsoleLine("  V\x91rdier");
  // Lines are kept byte for byte as passed in, without the conversion that ConsoleText makes for a
  // terminal.
  EXPECT_EQ(platform.ConsoleLines(), (std::vector<std::string>{"  Skivora 7.01", "  V\x91rdier"}));
}

}  // namespace
}  // namespace skv
