// The design space, palette, window, boxes, lines, plain text, keys and beep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "screen/primitives.h"
#include "session/screen_setup.h"
#include "session/session_state.h"
#include "tests/headless_session.h"
#include "tests/test_support.h"

namespace skv {
namespace {

using test::RecordingLog;
using test::TextEvent;

// An exact half goes to the even neighbour, so 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2, and
// negative values mirror this. The box and pixel tests below rely on it, because scale 3 turns
// every odd design unit into a half pixel.
TEST(RoundHalfEvenTest, RoundsToNearestAndHalvesToEven) {
  struct Case {
    double value;
    long rounded;
  } cases[] = {
      {0.0, 0},
      {0.49, 0},
      {0.5, 0},
      {0.51, 1},
      {1.5, 2},
      {2.5, 2},
      {3.5, 4},
      {4.5, 4},
      {7.25, 7},
      {7.75, 8},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {-2.6, -3},
      {-0.4, 0},
      {1e6 + 0.5, 1000000},
      {1e6 + 1.5, 1000002},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST(WindowSizeTest, ScaleChoosesTheClientSizeAndUnknownScalesCountAsThree) {
  struct Case {
    int scale, width, height;
  } cases[] = {{2, 640, 480}, {3, 960, 720}, {4, 1280, 960},
               {0, 960, 720}, {1, 960, 720}, {5, 960, 720}};
  // A known scale gives 320 by 240 pixels per step, so 2 makes 640 by 480. Any other scale gets
  // the size of 3, not a size of its own.
  for (const Case& c : cases) {
    EXPECT_EQ(WindowWidth_px(c.scale), c.width) << c.scale;
    EXPECT_EQ(WindowHeight_px(c.scale), c.height) << c.scale;
  }
}

TEST(ColourTableTest, EntriesHoldTheirRgbAndUnusedEntriesStayZero) {
  SessionState s;
  // Filled with -1 first, so that a 0 found later was written by FillColourTable and is not left
  // over from the start.
  s.screen.colourTable.fill(-1);
  FillColourTable(s.screen);
  struct Case {
    int entry, red, green, blue;
  } cases[] = {{1, 1, 1, 1},        {2, 0, 165, 38},     {8, 81, 81, 81},   {11, 47, 79, 79},
               {15, 255, 255, 255}, {16, 161, 161, 161}, {21, 216, 166, 0}, {27, 255, 140, 177}};
  for (const Case& c : cases) {
    // Red is the lowest byte, then green, then blue. Entry 2 is 0 + 256 * 165 + 65536 * 38 =
    // 2532608.
    EXPECT_EQ(PaletteColour(s.screen, c.entry), c.red + 256 * c.green + 65536 * c.blue) << c.entry;
  }
  for (int entry : {0, 28, 29}) EXPECT_EQ(PaletteColour(s.screen, entry), 0) << entry;
  // Even the darkest entry, 1, is not zero: 1 + 256 + 65536 = 65793. Zero can therefore mark an
  // unused entry.
  for (int entry = 1; entry <= 27; ++entry) EXPECT_GT(PaletteColour(s.screen, entry), 0) << entry;
  // Entries outside the table read as 0 on either side.
  EXPECT_EQ(PaletteColour(s.screen, -1), 0);
  EXPECT_EQ(PaletteColour(s.screen, 30), 0);
}

class ScreenTest : public ::testing::Test {
 protected:
  void Open(int scale) { h.Rescale(scale); }
  // Surface pixels are XRGB while a Colour has red in its lowest byte, so expected colours go
  // through ToXrgb before they are compared.
  uint32_t Pixel(int x, int y) { return platform.GetSurface().PixelAt(x, y); }
  // The pixels of colour c on row y, as the first and last x (-1 when none).
  std::pair<int, int> RunOn(int y, Colour c) {
    int first = -1, last = -1;
    for (int x = 0; x < platform.GetSurface().Width(); ++x) {
      if (Pixel(x, y) != ToXrgb(c)) continue;
      if (first < 0) first = x;
      last = x;
    }
    return {first, last};
  }
  // The same for column x, giving the first and last y. Pixels of another colour between the two
  // do not show in the result.
  std::pair<int, int> ColumnRun(int x, Colour c) {
    int first = -1, last = -1;
    for (int y = 0; y < platform.GetSurface().Height(); ++y) {
      if (Pixel(x, y) != ToXrgb(c)) continue;
      if (first < 0) first = y;
      last = y;
    }
    return {first, last};
  }

  // Must stay the first member: the references below bind to its parts, and members are
  // initialised in the order they are declared. Tests that do not call Open run at scale 2, where
  // one design unit is one pixel.
  test::HeadlessSession h{2};
  SessionState& s = h.s;
  HeadlessPlatform& platform = h.platform;
  RecordingLog& log = h.log;
};

constexpr Colour kRed = MakeColour(255, 0, 0);
constexpr Colour kBlue = MakeColour(0, 0, 255);

TEST_F(ScreenTest, WindowIsMadeForTheScaleWithTitlePositionAndColours) {
  Open(4);
  EXPECT_TRUE(platform.HasWindow());
  EXPECT_EQ(platform.GetSurface().Width(), 1280);
  EXPECT_EQ(platform.GetSurface().Height(), 960);
  EXPECT_EQ(platform.Title(), "Skivora 7.01");
  EXPECT_EQ(platform.WindowX(), 5);
  EXPECT_EQ(platform.WindowY(), 5);
  EXPECT_EQ(s.screen.windowScale, 4);
  EXPECT_EQ(s.screen.foreground, PaletteColour(s.screen, 8));
  EXPECT_EQ(s.screen.background, PaletteColour(s.screen, 15));
  // The bottom right pixel shows that the background fills the new window to its last corner.
  EXPECT_EQ(Pixel(1279, 959), ToXrgb(PaletteColour(s.screen, 15)));

  // A new scale replaces the window.
  SetColours(s.screen, kRed);
  Open(7);
  EXPECT_EQ(platform.GetSurface().Width(), 960);
  EXPECT_EQ(platform.GetSurface().Height(), 720);
  // The scale asked for is kept as it is, although 7 is unknown and the window gets the size of
  // scale 3. The foreground changed above is back at palette entry 8.
  EXPECT_EQ(s.screen.windowScale, 7);
  EXPECT_EQ(s.screen.foreground, PaletteColour(s.screen, 8));
}

TEST_F(ScreenTest, ClearScreenFillsWithTheBackground) {
  FillBox(s.screen, 0, 0, 639, 479, kRed);
  ClearScreen(s.screen);
  EXPECT_EQ(RunOn(0, PaletteColour(s.screen, 15)), std::make_pair(0, 639));
  EXPECT_EQ(RunOn(479, PaletteColour(s.screen, 15)), std::make_pair(0, 639));
}

// The near edge is the rounded pixel of the lower unit; the far edge is the pixel where the next
// unit would start, less 1. At scale 3, units 10 to 19 run from 15 to 20 * 1.5 - 1 = 29.
TEST_F(ScreenTest, BoxCoversItsCornerUnitsAtEveryScale) {
  struct Case {
    int scale;
    double x1, y1, x2, y2;
    int left, top, right, bottom;
  } cases[] = {
      {2, 10, 20, 19, 29, 10, 20, 19, 29},
      {2, 19, 29, 10, 20, 10, 20, 19, 29},  // corners in any order
      {3, 10, 20, 19, 29, 15, 30, 29, 44},
      {3, 11, 21, 20, 30, 16, 32, 31,
       45},  // 16.5 -> 16; far edges 31.5 -> 32 and 46.5 -> 46, less 1
      {3, 0, 0, 639, 479, 0, 0, 959, 719},
      {4, 10, 20, 19, 29, 20, 40, 39, 59},
      {4, 5, 5, 5, 5, 10, 10, 11, 11},  // one unit is 2 x 2 pixels
  };
  for (const Case& c : cases) {
    // Each case needs an empty window. At scale 3 the earlier box from 15 to 29 would otherwise
    // widen the run of the next one, which must start at 16.
    Open(c.scale);
    FillBox(s.screen, c.x1, c.y1, c.x2, c.y2, kRed);
    const int midY = (c.top + c.bottom) / 2;
    const int midX = (c.left + c.right) / 2;
    EXPECT_EQ(RunOn(midY, kRed), std::make_pair(c.left, c.right)) << "scale " << c.scale;
    EXPECT_EQ(ColumnRun(midX, kRed), std::make_pair(c.top, c.bottom)) << "scale " << c.scale;
  }
}

TEST_F(ScreenTest, NeighbouringBoxesNeitherOverlapNorLeaveGapsAtScaleThree) {
  Open(3);
  // Boxes of 1..4 units side by side, starting at every parity.
  int unit = 0;
  int width = 1;
  int index = 0;
  // Widths 1, 2, 3 and 4 take ten units a round, so the loop ends with unit at exactly 100 after
  // 40 boxes. Colours alternate, so that the border between neighbours can be seen.
  while (unit + width <= 100) {
    FillBox(s.screen, unit, 0, unit + width - 1, 3, index % 2 ? kBlue : kRed);
    unit += width;
    width = width % 4 + 1;
    ++index;
  }
  // The last painted pixel: unit 100 starts at pixel 150, so this is 149.
  const int lastPx = static_cast<int>(DesignToPixel(s.screen, unit)) - 1;
  // Every pixel up to the far edge is painted, and colours change exactly at
  // each box's start pixel.
  unit = 0;
  width = 1;
  index = 0;
  for (int x = 0; x <= lastPx; ++x) {
    ASSERT_NE(Pixel(x, 2), ToXrgb(PaletteColour(s.screen, 15))) << "gap at " << x;
  }
  // Walks the same sequence of widths as the painting loop, so index gives each box the colour it
  // was painted in.
  while (unit + width <= 100) {
    const int start = static_cast<int>(DesignToPixel(s.screen, unit));
    EXPECT_EQ(Pixel(start, 2), ToXrgb(index % 2 ? kBlue : kRed)) << "box at unit " << unit;
    unit += width;
    width = width % 4 + 1;
    ++index;
  }
  EXPECT_EQ(Pixel(lastPx + 1, 2), ToXrgb(PaletteColour(s.screen, 15)));
}

TEST_F(ScreenTest, LinesLeaveOutTheirEndPointAndContinueFromIt) {
  Open(3);
  MoveTo(s.screen, 0, 10);
  LineTo(s.screen, 10, 10, kRed);   // pixels 0..14 of row 15
  LineTo(s.screen, 10, 20, kBlue);  // from (15, 15) down to row 29
  // The corner pixel (15, 15) belongs to the second line: the first stops before it and the second
  // starts on it. Joined lines thus paint no pixel twice.
  EXPECT_EQ(RunOn(15, kRed), std::make_pair(0, 14));
  EXPECT_EQ(ColumnRun(15, kBlue), std::make_pair(15, 29));
  EXPECT_EQ(Pixel(15, 30), ToXrgb(PaletteColour(s.screen, 15)));
  // The pen is kept in design units, 10 and 20, not as the pixels 15 and 30, so rounding does not
  // build up from line to line.
  EXPECT_EQ(s.screen.penX, 10);
  EXPECT_EQ(s.screen.penY, 20);
}

TEST_F(ScreenTest, SetPixelScalesTheDesignPosition) {
  Open(4);
  SetPixel(s.screen, 3, 5, kRed);
  EXPECT_EQ(Pixel(6, 10), ToXrgb(kRed));
  Open(3);
  SetPixel(s.screen, 3, 5, kRed);  // 4.5 -> 4, 7.5 -> 8
  EXPECT_EQ(Pixel(4, 8), ToXrgb(kRed));
}

TEST_F(ScreenTest, PlainTextIsLoggedAtItsDesignPositionInTheForeground) {
  Open(3);
  SetColours(s.screen, kBlue);
  SelectFont(s.screen, PlainFont::kSymbol);
  WriteAtCell(s.screen, 3, 5, "Tryk");
  WriteText(s.screen, 101, 57, "F3");
  ASSERT_EQ(log.texts.size(), 2u);
  // The log holds design units whatever the scale: the cell gives 32 here at scale 3, not 48.
  EXPECT_EQ(log.texts[0].x, 32);
  EXPECT_EQ(log.texts[0].y, 32);
  EXPECT_EQ(log.texts[0].colour, kBlue);
  EXPECT_EQ(log.texts[0].text, "Tryk");
  EXPECT_EQ(log.texts[1].x, 101);
  EXPECT_EQ(log.texts[1].y, 57);
  EXPECT_EQ(s.screen.selectedFont, PlainFont::kSymbol);
}

TEST_F(ScreenTest, WaitKeyReturnsKeysAndEndsWhenTheScriptIsUsedUp) {
  platform.SetScript({{ScriptStep::Kind::kKey, "a", ""}, {ScriptStep::Kind::kKey, keys::kF3, ""}});
  EXPECT_EQ(WaitKey(s.screen), "a");
  EXPECT_EQ(WaitKey(s.screen), keys::kF3);
  EXPECT_FALSE(s.screen.quit);
  // An empty key together with the quit flag is how a wait ends without a key; callers have to
  // check for it or they would wait again.
  EXPECT_EQ(WaitKey(s.screen), "");
  EXPECT_TRUE(s.screen.quit);
  EXPECT_EQ(ReadKey(s.screen), "");
}

TEST_F(ScreenTest, ReadKeyDoesNotWait) {
  platform.SetScript({{ScriptStep::Kind::kKey, keys::kEsc, ""}});
  EXPECT_EQ(ReadKey(s.screen), keys::kEsc);
  // With no key pending the answer is empty at once.
  EXPECT_EQ(ReadKey(s.screen), "");
}

TEST_F(ScreenTest, BeepSoundsOnceAndIsLoggedOnce) {
  Beep(s.screen);
  EXPECT_EQ(platform.Beeps(), 1);
  EXPECT_EQ(log.beeps, 1);
}

TEST(ScreenWithoutPlatformTest, DrawingAndKeysWithoutAPlatformDoNotCrash) {
  // A new session has no platform until one is set, and each call below has to cope with that.
  SessionState s;
  FillColourTable(s.screen);
  FillBox(s.screen, 0, 0, 10, 10, kRed);
  WriteText(s.screen, 0, 0, "x");
  Beep(s.screen);
  EXPECT_EQ(ReadKey(s.screen), "");
  EXPECT_EQ(WaitKey(s.screen), "");
  // With nothing to wait for, WaitKey sets the quit flag, so a key loop ends instead of spinning
  // on empty keys.
  EXPECT_TRUE(s.screen.quit);
  // Cleared first, so that the 1 below can only come from the failed window.
  s.statusCode = 0;
  CreateProgramWindow(s);
  EXPECT_EQ(s.statusCode, 1);
}

}  // namespace
}  // namespace skv
