// DrawText, the glyph-set lookups and the key caps, on hand-made glyph sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/data_format.h"
#include "platform/headless/headless_platform.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "session/data_access.h"
#include "session/screen_setup.h"
#include "session/session_state.h"
#include "tests/headless_session.h"
#include "tests/test_support.h"

namespace skv {
namespace {

// A glyph drawn as text art: '#' is ink. Rows may be longer than the width
// to set bits beyond it.
struct GlyphArt {
  char code;
  int ascent;
  int width;
  std::vector<std::string> rows;
};

std::string GlyphRecord(const GlyphArt& art, int recordSize) {
  std::string record(static_cast<size_t>(recordSize), '\0');
  record[3] = static_cast<char>(art.ascent);
  record[4] = static_cast<char>(art.width >> 8);
  record[5] = static_cast<char>(art.width & 0xFF);
  record[7] = static_cast<char>(art.rows.size());
  const int n = (art.width + 7) / 8;
  for (size_t r = 0; r < art.rows.size(); ++r) {
    for (size_t c = 0; c < art.rows[r].size(); ++c) {
      if (art.rows[r][c] != '#') continue;
      const size_t at = format::kGlyphHeaderSize + r * static_cast<size_t>(n) + c / 8;
      record.at(at) = static_cast<char>(static_cast<uint8_t>(record[at]) | (0x80 >> (c % 8)));
    }
  }
  return record;
}

// 256 records; codes without art stay all zero (width 0, no rows).
std::string GlyphSet(int recordSize, const std::vector<GlyphArt>& glyphs) {
  std::string set(256 * static_cast<size_t>(recordSize), '\0');
  for (const GlyphArt& g : glyphs) {
    set.replace(static_cast<uint8_t>(g.code) * static_cast<size_t>(recordSize),
                static_cast<size_t>(recordSize), GlyphRecord(g, recordSize));
  }
  return set;
}

// A data file image with the given sections, built by the data compiler
// from "bytes" sections.
std::vector<uint8_t> Container(const std::vector<std::pair<std::string, std::string>>& sections) {
  std::map<std::string, std::string> files;
  std::string manifest;
  for (const auto& [name, bytes] : sections) {
    files[name + ".bin"] = bytes;
    manifest += name + " bytes " + name + ".bin\n";
  }
  const test::DataFixture fixture = test::BuildFixture(files, manifest);
  EXPECT_TRUE(fixture.result.ok) << fixture.result.message;
  return test::ReadBytes(fixture.dataFile);
}

// Glyphs with shapes that show mirroring, rotation and order.
const GlyphArt kL{'L', 3, 3, {"#..", "#..", "###"}};
const GlyphArt kJ{'J', 3, 3, {"..#", "..#", "##."}};
const GlyphArt kOne{'1', 2, 5, {"#####", "#...#"}};
const GlyphArt kBlock{'B', 4, 4, {"####", "####", "####", "####"}};
// Nine pixels wide: two bytes a row, and bit 16 lies beyond the width.
const GlyphArt kWide{'W', 1, 9, {"#########......#"}};
const GlyphArt kDescender{'g', 2, 2, {"##", "#.", "##"}};

const std::vector<GlyphArt> kGlyphs = {kL, kJ, kOne, kBlock, kWide, kDescender};

using test::RecordingLog;
using test::TextEvent;

constexpr Colour kInk = MakeColour(200, 10, 20);

class DrawTextTest : public ::testing::Test {
 protected:
  void SetUp() override { UseScale(2); }

  // One window of the scale and a data file whose "0a028" and "0a042" sets
  // hold the test glyphs with 48- and 512-byte records.
  void UseScale(int scale) {
    h.Rescale(scale);
    h.UseImage(Container({{"0a028", GlyphSet(48, kGlyphs)},
                          {"0a042", GlyphSet(512, kGlyphs)},
                          {"0a056", GlyphSet(512, kGlyphs)}}));
    s.screen.drawFont = s.screen.defaultFont;
    s.screen.drawColour = kInk;
    s.screen.drawSpacing = 1;
    s.screen.drawSpaceWidth = 2;
    s.screen.drawMode = 1;
  }

  void Draw(const std::string& text, int mode, double x, double y) {
    s.screen.drawText = text;
    s.screen.drawMode = static_cast<int16_t>(mode);
    s.screen.drawX = x;
    s.screen.drawY = y;
    DrawText(s.screen);
  }

  // The window from (x0, y0) as text art, '#' where the ink colour is.
  std::vector<std::string> Art(int x0, int y0, int width, int height) {
    std::vector<std::string> rows;
    for (int y = y0; y < y0 + height; ++y) {
      std::string row;
      for (int x = x0; x < x0 + width; ++x) {
        row += platform.GetSurface().PixelAt(x, y) == ToXrgb(kInk) ? '#' : '.';
      }
      rows.push_back(row);
    }
    return rows;
  }

  struct Extent {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
  };
  Extent InkExtent() {
    Extent e;
    const Surface& surface = platform.GetSurface();
    for (int y = 0; y < surface.Height(); ++y) {
      for (int x = 0; x < surface.Width(); ++x) {
        if (surface.PixelAt(x, y) != ToXrgb(kInk)) continue;
        e.left = std::min(e.left, x);
        e.right = std::max(e.right, x);
        e.top = std::min(e.top, y);
        e.bottom = std::max(e.bottom, y);
      }
    }
    return e;
  }

  test::HeadlessSession h{2};
  SessionState& s = h.s;
  HeadlessPlatform& platform = h.platform;
  RecordingLog& log = h.log;
};

TEST_F(DrawTextTest, HorizontalModesPlaceTheSamePictureFromTheirAnchors) {
  // "LJ" with spacing 1 occupies 7 pixels; each mode is given the anchor that
  // puts it at x = 10..16 with the baseline on row 10.
  const std::vector<std::string> expected = {
      "#.....#",
      "#.....#",
      "###.##.",
  };
  struct Case {
    int mode;
    double x;
  } cases[] = {
      {1, 10},  // starts at drawX
      {2, 16},  // ends at drawX: J is placed first, nearest the anchor
      {0, 13},  // centred: 13 - 7/2 = 9.5 rounds to 10
      {0, 14},  // 10.5 also rounds to the even 10
  };
  for (const Case& c : cases) {
    ClearScreen(s.screen);
    Draw("LJ", c.mode, c.x, 10);
    EXPECT_EQ(Art(10, 8, 7, 3), expected) << "mode " << c.mode << " x " << c.x;
    const Extent e = InkExtent();
    EXPECT_EQ(e.left, 10) << "mode " << c.mode;
    EXPECT_EQ(e.right, 16) << "mode " << c.mode;
  }
}

TEST_F(DrawTextTest, RotatedModesReadBottomToTop) {
  // A quarter turn anticlockwise: the glyph tops point left, row 0 in column
  // drawX - ascent + 1, the L at the bottom and the J above it.
  const std::vector<std::string> expected = {
      "##.",  // y 14
      "..#", "..#",
      "...",  // the spacing
      "..#", "..#",
      "###",  // y 20: the L's upright
  };
  struct Case {
    int mode;
    double y;
  } cases[] = {
      {4, 20},  // starts at drawY
      {5, 14},  // ends at drawY
      {3, 17},  // centred: 17 + 3.5 = 20.5 rounds to 20
      {3, 16},  // 19.5 rounds to 20
  };
  for (const Case& c : cases) {
    ClearScreen(s.screen);
    Draw("LJ", c.mode, 10, c.y);
    EXPECT_EQ(Art(8, 14, 3, 7), expected) << "mode " << c.mode << " y " << c.y;
    const Extent e = InkExtent();
    EXPECT_EQ(e.top, 14);
    EXPECT_EQ(e.bottom, 20);
  }
}

TEST_F(DrawTextTest, DigitOneSitsInsideOnePointSixOfItsWidth) {
  // The "1" is 5 pixels wide: shifted round(0.2 * 5) = 1 pixel inward and
  // followed by round(0.6 * 5) = 3 extra pixels.
  s.screen.drawSpacing = 0;
  struct Case {
    int mode;
    double x, y;
    bool rotated;
    int first, last;  // ink extent along the writing direction
  } cases[] = {
      {1, 10, 30, false, 11, 15}, {2, 20, 30, false, 15, 19},
      {0, 20, 30, false, 17, 21},  // W = round(5 + 3) = 8, start 16
      {4, 30, 20, true, 15, 19},  {5, 30, 10, true, 11, 15},
      {3, 30, 20, true, 19, 23},  // start round(20 + 4) = 24
  };
  for (const Case& c : cases) {
    ClearScreen(s.screen);
    Draw("1", c.mode, c.x, c.y);
    const Extent e = InkExtent();
    EXPECT_EQ(c.rotated ? e.top : e.left, c.first) << "mode " << c.mode;
    EXPECT_EQ(c.rotated ? e.bottom : e.right, c.last) << "mode " << c.mode;
  }

  // The pen moves 1.6 widths: the second "1" starts 8 pixels after the first.
  ClearScreen(s.screen);
  Draw("11", 1, 10, 30);
  EXPECT_EQ(InkExtent().left, 11);
  EXPECT_EQ(InkExtent().right, 23);
}

TEST_F(DrawTextTest, CentringCountsEachOneAsOnePointSixWidths) {
  // W = 2 x 1.6 x 5 + 2 = 18 (not 2 x 5 + 2 = 12): the run starts at
  // 100 - 9 = 91, the glyphs at 92 and 102.
  s.screen.drawSpacing = 2;
  Draw("11", 0, 100, 30);
  EXPECT_EQ(InkExtent().left, 92);
  EXPECT_EQ(InkExtent().right, 106);
}

TEST_F(DrawTextTest, BlanksAdvanceBySpaceWidthWithoutSpacing) {
  s.screen.drawSpaceWidth = 4;
  Draw("L L", 1, 10, 10);
  // L at 10..12, pen 14, blank to 18, L at 18..20.
  EXPECT_EQ(Art(10, 10, 11, 1), std::vector<std::string>{"###.....###"});
  ClearScreen(s.screen);
  Draw("L L", 2, 20, 10);
  EXPECT_EQ(Art(10, 10, 11, 1), std::vector<std::string>{"###.....###"});
}

TEST_F(DrawTextTest, RowsStartAboveTheBaselineByTheAscent) {
  // A descender: ascent 2, three rows, so the last row is below the baseline.
  Draw("g", 1, 10, 10);
  EXPECT_EQ(Art(10, 9, 2, 3), (std::vector<std::string>{"##", "#.", "##"}));
  EXPECT_EQ(InkExtent().bottom, 11);
}

TEST_F(DrawTextTest, NinePixelGlyphUsesTwoBytesAndPlotsBitsBeyondItsWidth) {
  s.screen.drawSpacing = 0;
  Draw("WL", 1, 10, 10);
  // Ink at 10..18 and at bit 16 (x = 25); the L follows at 10 + 9 = 19 and
  // its bottom row lies on the same baseline.
  EXPECT_EQ(Art(10, 10, 16, 1), std::vector<std::string>{"############...#"});
  EXPECT_EQ(Art(19, 8, 1, 2), (std::vector<std::string>{"#", "#"}));
}

TEST_F(DrawTextTest, HalvesRoundToEvenAtScaleThree) {
  UseScale(3);
  // Design x 1 is pixel 1.5 -> 2; x 3 is 4.5 -> 4.
  Draw("L", 1, 1, 20);
  EXPECT_EQ(InkExtent().left, 2);
  ClearScreen(s.screen);
  Draw("L", 1, 3, 20);
  EXPECT_EQ(InkExtent().left, 4);
  // drawY 20 becomes the baseline row 30.
  EXPECT_EQ(InkExtent().bottom, 30);
}

TEST_F(DrawTextTest, SpacingIsScaledWithThePosition) {
  UseScale(4);
  s.screen.drawSpacing = 1;  // 2 pixels at scale 4
  Draw("LL", 1, 10, 10);
  EXPECT_EQ(Art(20, 20, 8, 1), std::vector<std::string>{"###..###"});
}

TEST_F(DrawTextTest, LeavesItsArgumentsAsTheCallerSetThem) {
  UseScale(3);
  for (int mode = 0; mode <= 5; ++mode) {
    s.screen.drawText = "L 1J";
    s.screen.drawMode = static_cast<int16_t>(mode);
    s.screen.drawX = 13.3;
    s.screen.drawY = 47.5;
    s.screen.drawSpacing = 1.5;
    s.screen.drawSpaceWidth = 2.5;
    const int32_t font = s.screen.drawFont;
    DrawText(s.screen);
    EXPECT_EQ(s.screen.drawX, 13.3);
    EXPECT_EQ(s.screen.drawY, 47.5);
    EXPECT_EQ(s.screen.drawSpacing, 1.5);
    EXPECT_EQ(s.screen.drawSpaceWidth, 2.5);
    EXPECT_EQ(s.screen.drawText, "L 1J");
    EXPECT_EQ(s.screen.drawMode, mode);
    EXPECT_EQ(s.screen.drawFont, font);
    EXPECT_EQ(s.screen.drawColour, kInk);
  }
}

TEST_F(DrawTextTest, ScreenTextIsLoggedAtItsDesignPosition) {
  UseScale(3);
  Draw("LJ", 0, 100, 40);
  ASSERT_EQ(log.texts.size(), 1u);
  EXPECT_EQ(log.texts[0].x, 100);
  EXPECT_EQ(log.texts[0].y, 40);
  EXPECT_EQ(log.texts[0].colour, kInk);
  EXPECT_EQ(log.texts[0].text, "LJ");
}

TEST_F(DrawTextTest, AnotherDataFileImageIsNotServedFromOldGlyphs) {
  Draw("L", 1, 10, 10);
  EXPECT_EQ(Art(10, 8, 3, 3), (std::vector<std::string>{"#..", "#..", "###"}));
  // The same set position now holds a block for "L".
  GlyphArt block = kBlock;
  block.code = 'L';
  // Same index, so the set starts where it did; only the image differs.
  s.data.file.OpenImage(
      Container({{"0a028", GlyphSet(48, {block})}, {"0a042", "x"}, {"0a056", "y"}}));
  RenewFonts(s);
  ASSERT_EQ(s.screen.defaultFont, s.screen.drawFont);
  ClearScreen(s.screen);
  Draw("L", 1, 10, 10);
  EXPECT_EQ(Art(10, 7, 4, 4), (std::vector<std::string>{"####", "####", "####", "####"}));
}

TEST_F(DrawTextTest, TruncatedGlyphSetGivesStatusOneAndDrawsTheRest) {
  // The data file ends behind the record of "J" (code 74): the record of
  // "L" (76) lies outside it.
  std::string set = GlyphSet(48, kGlyphs);
  set.resize(75 * 48);
  std::vector<uint8_t> image = Container({{"0a028", set}});
  s.data.file.OpenImage(image);
  FindSection(s, "0a028");
  ASSERT_EQ(s.data.sectionEnd - s.data.sectionStart, 75 * 48);
  image.resize(static_cast<size_t>(s.data.sectionEnd));
  s.data.file.OpenImage(image);
  ClearGlyphCache(s.screen);
  RenewFonts(s);
  s.screen.drawFont = s.screen.defaultFont;
  s.statusCode = 0;
  s.screen.drawSpacing = 0;
  Draw("JLJ", 1, 10, 10);
  EXPECT_EQ(s.statusCode, 1);
  // Both J are drawn, side by side: the missing L takes no room.
  EXPECT_EQ(Art(10, 10, 6, 1), std::vector<std::string>{"##.##."});

  // A glyph-set position far outside the file.
  s.statusCode = 0;
  s.screen.drawFont = 1 << 30;
  Draw("LJ", 0, 10, 10);
  EXPECT_EQ(s.statusCode, 1);
  s.statusCode = 0;
  s.screen.drawFont = -100000;
  Draw("L", 1, 10, 10);
  EXPECT_EQ(s.statusCode, 1);
}

TEST_F(DrawTextTest, GlyphWhoseRowsDoNotFitItsRecordIsCutAtTheRecord) {
  // 48-byte records hold 38 bitmap bytes; a record claiming 200 rows of a
  // 16-pixel glyph keeps only the rows it holds (19 rows of 2 bytes).
  std::string set = GlyphSet(48, {});
  std::string record(48, '\xFF');
  record[3] = 1;
  record[4] = 0;
  record[5] = 16;
  record[7] = static_cast<char>(200);
  set.replace('X' * 48, 48, record);
  s.data.file.OpenImage(Container({{"0a028", set}}));
  ClearGlyphCache(s.screen);
  RenewFonts(s);
  s.screen.drawFont = s.screen.defaultFont;
  Draw("X", 1, 10, 100);
  const Extent e = InkExtent();
  EXPECT_EQ(e.top, 100);
  EXPECT_EQ(e.bottom, 100 + 18);
  EXPECT_EQ(e.right, 10 + 15);
}

class DrawTextRasterTest : public DrawTextTest {
 protected:
  void SetUp() override {
    DrawTextTest::SetUp();
    file = scratch.Path() / "draw_text_raster.tmp";
    s.screen.rasterWidth = 40;
    s.screen.rasterHeight = 29;
    ASSERT_TRUE(s.screen.raster.Create(file, 40 * 30));
  }
  void TearDown() override { s.screen.raster.Remove(); }

  test::TempDir scratch;  // tests of this file run in parallel processes
  std::vector<std::string> RasterArt(int x0, int y0, int width, int height) {
    std::vector<std::string> rows;
    for (int y = y0; y < y0 + height; ++y) {
      std::string row;
      for (int x = x0; x < x0 + width; ++x) {
        row += s.screen.raster.At(int64_t{40} * y + x) == '1' ? '#' : '.';
      }
      rows.push_back(row);
    }
    return rows;
  }
  int32_t StartOf(const std::string& name) {
    FindSection(s, name);
    return s.data.sectionStart;
  }
  int RasterInk() { return static_cast<int>(s.screen.raster.BlackPixels()); }

  std::filesystem::path file;
};

TEST_F(DrawTextRasterTest, ColourZeroGoesToTheRasterOnly) {
  s.screen.drawColour = 0;
  Draw("LJ", 1, 10, 10);
  EXPECT_EQ(RasterArt(10, 8, 7, 3), (std::vector<std::string>{"#.....#", "#.....#", "###.##."}));
  EXPECT_TRUE(InkExtent().empty());
  // Nothing else on the screen either, and no log entry for print text.
  for (uint32_t pixel : platform.GetSurface().GetImage().pixels) {
    ASSERT_EQ(pixel, ToXrgb(PaletteColour(s.screen, 15)));
  }
  EXPECT_TRUE(log.texts.empty());
}

TEST_F(DrawTextRasterTest, ColourMinusTwoReadsLargeRecordsAtScaleTwo) {
  // The same set start holds an L among 48-byte records and a block among
  // 512-byte records: colour 0 reads the first, colour -2 the second.
  std::string set = GlyphSet(512, {});
  set.replace('L' * 48, 48, GlyphRecord(kL, 48));
  GlyphArt block = kBlock;
  block.code = 'L';
  set.replace('L' * 512, 512, GlyphRecord(block, 512));
  s.data.file.OpenImage(Container({{"0a028", set}}));
  ClearGlyphCache(s.screen);
  RenewFonts(s);
  s.screen.drawFont = s.screen.defaultFont;

  s.screen.drawColour = 0;
  Draw("L", 1, 10, 10);
  EXPECT_EQ(RasterArt(10, 8, 4, 3), (std::vector<std::string>{"#...", "#...", "###."}));

  s.screen.raster.Write(0, std::string(40 * 30, '0'));
  s.screen.drawColour = -2;
  Draw("L", 1, 10, 10);
  EXPECT_EQ(RasterArt(10, 7, 4, 4), (std::vector<std::string>{"####", "####", "####", "####"}));
}

TEST_F(DrawTextRasterTest, NegativeColoursKeepRasterCoordinatesUnscaled) {
  UseScale(4);
  s.screen.drawColour = -2;  // the 512-byte records at scale 4 ...
  Draw("L", 1, 10, 10);
  // ... drawn at raster pixel 10, not 20.
  EXPECT_EQ(RasterArt(10, 8, 3, 3), (std::vector<std::string>{"#..", "#..", "###"}));
}

TEST_F(DrawTextRasterTest, CombinedPrintDrawsGreyAsACheckerUnlessFramed) {
  s.screen.drawColour = -2;
  s.screen.drawFont = StartOf("0a042");  // 512-byte records
  s.screen.combinedPrint = -1;
  s.screen.frameGrid = 0;
  Draw("B", 1, 10, 10);  // rows 7..10, x 10..13
  EXPECT_EQ(RasterArt(10, 7, 4, 4), (std::vector<std::string>{".#.#", "#.#.", ".#.#", "#.#."}));

  s.screen.raster.Write(0, std::string(40 * 30, '0'));
  s.screen.frameGrid = 1;
  Draw("B", 1, 10, 10);
  EXPECT_EQ(RasterArt(10, 7, 4, 4), (std::vector<std::string>{"####", "####", "####", "####"}));
}

TEST_F(DrawTextRasterTest, RasterTextNeverWrapsIntoTheNextRow) {
  s.screen.drawColour = -2;
  s.screen.drawFont = StartOf("0a042");
  Draw("B", 1, 38, 10);  // x 38..41 of a 40-pixel row
  EXPECT_EQ(RasterInk(), 8);
  EXPECT_EQ(RasterArt(0, 8, 2, 4), (std::vector<std::string>{"..", "..", "..", ".."}));
  Draw("B", 1, -2, 29);  // rows 26..29, x -2..1
  EXPECT_EQ(RasterInk(), 16);
  Draw("B", 1, 10, 31);  // rows 28..31: two rows below the canvas
  EXPECT_EQ(RasterInk(), 24);
}

TEST_F(DrawTextTest, RasterTextWithoutACanvasIsAFailedStep) {
  s.screen.drawColour = -2;
  s.statusCode = 0;
  Draw("L", 1, 10, 10);
  EXPECT_EQ(s.statusCode, 1);
}

TEST_F(DrawTextTest, GlyphSetsFollowTheScaleAndMissingSetsKeepTheirPosition) {
  std::vector<std::pair<std::string, std::string>> sections = {
      {"0a020", "tiny-2"},    {"0a030", "tiny-3"}, {"0a042", "default-3"},
      {"0a056", "default-4"}, {"0a090", "note"},   {"0a200", "heading"},
  };
  s.data.file.OpenImage(Container(sections));
  auto startOf = [&](const std::string& name) {
    FindSection(s, name);
    return s.data.sectionStart;
  };
  struct Case {
    int scale;
    const char* tiny;
    const char* deflt;
  } cases[] = {
      {2, "0a020", nullptr}, {3, "0a030", "0a042"}, {4, nullptr, "0a056"}, {9, "0a030", "0a042"}};
  for (const Case& c : cases) {
    s.screen.tinyFont = 7;
    s.screen.defaultFont = 7;
    s.screen.smallFont = 7;
    s.screen.printTextFont = 7;
    s.screen.scaleFactor = static_cast<int16_t>(c.scale);
    RenewFonts(s);
    EXPECT_EQ(s.statusCode, 91) << "scale " << c.scale;  // some sets are missing
    EXPECT_EQ(s.screen.tinyFont, c.tiny ? startOf(c.tiny) : 7) << "scale " << c.scale;
    EXPECT_EQ(s.screen.defaultFont, c.deflt ? startOf(c.deflt) : 7) << "scale " << c.scale;
    EXPECT_EQ(s.screen.smallFont, 7);
    EXPECT_EQ(s.screen.printTextFont, 7);
    EXPECT_EQ(s.screen.printNoteFont, startOf("0a090"));
    EXPECT_EQ(s.screen.printHeadingFont, startOf("0a200"));
  }
}

TEST_F(DrawTextTest, KeyCapIsAShadowAndACapWithTheNameCentred) {
  s.screen.drawText = "L";
  s.screen.drawX = 100;
  s.screen.drawY = 50;
  s.screen.drawMode = 2;
  s.screen.drawFont = 0;
  DrawKeyLabel(s.screen);
  const Surface& surface = platform.GetSurface();
  const uint32_t shadow = ToXrgb(PaletteColour(s.screen, 16));
  const uint32_t cap = ToXrgb(PaletteColour(s.screen, 11));
  const uint32_t white = ToXrgb(PaletteColour(s.screen, 15));
  EXPECT_EQ(surface.PixelAt(99, 40), shadow);
  EXPECT_EQ(surface.PixelAt(124, 40), shadow);
  EXPECT_EQ(surface.PixelAt(99, 52), shadow);
  EXPECT_EQ(surface.PixelAt(100, 41), cap);
  EXPECT_EQ(surface.PixelAt(124, 52), cap);
  EXPECT_EQ(surface.PixelAt(125, 52), white);  // background beyond the cap
  EXPECT_EQ(surface.PixelAt(99, 53), white);
  EXPECT_EQ(surface.PixelAt(98, 45), white);
  // The name in white, centred on x + 12: W = 3, start round(110.5) = 110.
  EXPECT_EQ(surface.PixelAt(110, 48), white);
  EXPECT_EQ(surface.PixelAt(110, 50), white);
  EXPECT_EQ(surface.PixelAt(112, 50), white);
  EXPECT_EQ(surface.PixelAt(111, 48), cap);
  // The menus draw their text next with the cap's font and colour.
  EXPECT_EQ(s.screen.drawFont, s.screen.defaultFont);
  EXPECT_EQ(s.screen.drawColour, PaletteColour(s.screen, 15));
  EXPECT_EQ(s.screen.drawX, 100);
  EXPECT_EQ(s.screen.drawMode, 2);
}

TEST_F(DrawTextTest, KeyCapWithoutANameDrawsNothing) {
  const Image before = platform.SaveImage();
  s.screen.drawText = "";
  s.screen.drawX = 100;
  s.screen.drawY = 50;
  s.screen.drawFont = 0;
  DrawKeyLabel(s.screen);
  EXPECT_EQ(platform.SaveImage().pixels, before.pixels);
  EXPECT_EQ(s.screen.drawFont, 0);
  EXPECT_EQ(s.screen.drawColour, kInk);
}

TEST_F(DrawTextTest, WideKeyCapIsTwelveUnitsWiderAndDrawsEvenWithoutAName) {
  s.screen.drawText = "";
  s.screen.drawX = 100;
  s.screen.drawY = 50;
  DrawWideKeyLabel(s.screen);
  const Surface& surface = platform.GetSurface();
  EXPECT_EQ(surface.PixelAt(99, 40), ToXrgb(PaletteColour(s.screen, 16)));
  EXPECT_EQ(surface.PixelAt(136, 52), ToXrgb(PaletteColour(s.screen, 11)));
  EXPECT_EQ(surface.PixelAt(137, 52), ToXrgb(PaletteColour(s.screen, 15)));

  ClearScreen(s.screen);
  s.screen.drawText = "LJ";
  DrawWideKeyLabel(s.screen);
  // Centred on x + 18: W = 7, start round(114.5) = 114.
  EXPECT_EQ(surface.PixelAt(114, 50), ToXrgb(PaletteColour(s.screen, 15)));
  EXPECT_EQ(surface.PixelAt(113, 50), ToXrgb(PaletteColour(s.screen, 11)));
  EXPECT_EQ(s.screen.drawX, 100);
}

TEST_F(DrawTextTest, KeyCapScalesWithTheWindow) {
  UseScale(3);
  s.screen.drawText = "L";
  s.screen.drawX = 100;
  s.screen.drawY = 50;
  DrawKeyLabel(s.screen);
  const Surface& surface = platform.GetSurface();
  // Shadow from design 99 (pixel 148.5 -> 148) to 124 (far edge 188 - 1).
  EXPECT_EQ(surface.PixelAt(148, 60), ToXrgb(PaletteColour(s.screen, 16)));
  EXPECT_EQ(surface.PixelAt(147, 60), ToXrgb(PaletteColour(s.screen, 15)));
  EXPECT_EQ(surface.PixelAt(187, 78), ToXrgb(PaletteColour(s.screen, 11)));
  EXPECT_EQ(surface.PixelAt(188, 78), ToXrgb(PaletteColour(s.screen, 15)));
  EXPECT_EQ(surface.PixelAt(150, 62), ToXrgb(PaletteColour(s.screen, 11)));
}

// The letter-spacing fit of texts that our wider glyph sets would run into
// their neighbours: spacing is given up in steps, only as far as needed, and
// never below none; a text that fits keeps all of it.
TEST(FittedStyle, GivesUpLetterSpacingOnlyAsFarAsTheTextMustEnd) {
  test::HeadlessSession h(3);
  ASSERT_TRUE(h.UseBundledData());
  const TextStyle given{GlyphSet::kDefault, Palette::kNearBlack, 2, 4, TextAlign::kLeft};
  const std::string text = "Samleklich\x82";
  TextStyle none = given;
  none.spacing = 0;
  const double full = TextWidth(h.s.screen, given, text);
  const double bare = TextWidth(h.s.screen, none, text);
  ASSERT_GT(full, bare);

  EXPECT_EQ(FittedStyle(h.s.screen, given, 100, 100 + full, text).spacing, 2) << "fits as given";
  EXPECT_EQ(FittedStyle(h.s.screen, given, 100, 100 + bare - 1, text).spacing, 0)
      << "never below none";
  for (const double step : {1.0, 0.5}) {
    const double end = 100 + (full + bare) / 2;
    const TextStyle fitted = FittedStyle(h.s.screen, given, 100, end, text, step);
    EXPECT_LE(100 + TextWidth(h.s.screen, fitted, text), end) << "step " << step;
    TextStyle wider = fitted;
    wider.spacing += step;
    EXPECT_GT(100 + TextWidth(h.s.screen, wider, text), end) << "no more given up than needed";
  }
}

// A long directory in a centred line: characters go from the middle of the
// directory only, as few as make the line fit, and both of its ends, and
// everything around it, stay; at every window size.
TEST(ShortenedInMiddle, TakesFromTheMiddleOfItsPartAsLittleAsLetsTheTextFit) {
  const std::string before = "Filen placeres i:  ";
  const std::string directory =
      "/home/collector/Samlinger/Danmark/Tofarvede/Rammetyper/Ark og klicheer/2024";
  const std::string after = ".  Kan udskrives med et billedprogram";
  const std::string text = before + directory + after;
  for (const int scale : {2, 3, 4}) {
    SCOPED_TRACE(scale);
    test::HeadlessSession h(scale);
    ASSERT_TRUE(h.UseBundledData());
    const TextStyle style{GlyphSet::kDefault, Palette::kGreen, 1, 4, TextAlign::kCentred};
    const double full = TextWidth(h.s.screen, style, text);
    EXPECT_EQ(ShortenedInMiddle(h.s.screen, style, text, before.size(), directory.size(), full),
              text)
        << "a text that fits is left as it is";
    EXPECT_EQ(ShortenedInMiddle(h.s.screen, style, text, before.size(), 0, full / 2), text)
        << "nothing to take from";
    for (const double width : {full * 0.8, full * 0.6}) {
      const std::string shortened =
          ShortenedInMiddle(h.s.screen, style, text, before.size(), directory.size(), width);
      EXPECT_LE(TextWidth(h.s.screen, style, shortened), width) << shortened;
      ASSERT_TRUE(shortened.starts_with(before + "/home/")) << shortened;
      ASSERT_TRUE(shortened.ends_with("/2024" + after)) << shortened;
      const size_t dots = shortened.find("...");
      ASSERT_NE(dots, std::string::npos) << shortened;
      // What is left of the directory is its start and its end, halves alike.
      const std::string head = shortened.substr(before.size(), dots - before.size());
      const std::string tail =
          shortened.substr(dots + 3, shortened.size() - after.size() - dots - 3);
      EXPECT_TRUE(directory.starts_with(head)) << head;
      EXPECT_TRUE(directory.ends_with(tail)) << tail;
      EXPECT_LE(tail.size(), head.size());
      EXPECT_GE(tail.size() + 1, head.size());
      // One character more of the directory would not fit.
      const std::string wider =
          before + directory.substr(0, head.size() + (head.size() == tail.size())) + "..." +
          directory.substr(directory.size() - tail.size() - (head.size() > tail.size())) + after;
      EXPECT_GT(TextWidth(h.s.screen, style, wider), width) << wider;
    }
  }
}

// Positions such as A1 are what the screens show: at 640 x 480 the "1" was
// condensed to a one-pixel stem and read as "l" ("Al", "l864"), and the
// small "s" was hinted flat at the top like a "5". "A1 l 1 s 5" drawn in
// every glyph set of that size: the "1" is no "l" (it has a flag or a foot
// wider than its stem, and a stem as heavy as the "l"), and the "s" keeps
// the round shoulder the "5" does not have.
TEST(GlyphsAt640, OneAndEllAndEssAndFiveStayApart) {
  test::HeadlessSession h(2);
  ASSERT_TRUE(h.UseBundledData());
  const uint32_t background = ToXrgb(PaletteColour(h.s.screen, Palette::kBackground));
  struct Ink {
    int width = 0, rows = 0;
    std::vector<std::string> art;  // '#' ink
    bool At(int x, int y) const {
      return art[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#';
    }
    int RowInk(int y) const {
      return static_cast<int>(
          std::count(art[static_cast<size_t>(y)].begin(), art[static_cast<size_t>(y)].end(), '#'));
    }
  };
  // The ink of one character drawn alone, cut to its box.
  auto inkOf = [&](skv::GlyphSet set, char c) {
    ClearScreen(h.s.screen);
    const TextStyle style{set, Palette::kForeground, 1, 3, TextAlign::kLeft};
    DrawText(h.s.screen, style, 40, 60, std::string(1, c));
    const Image& image = h.platform.GetSurface().GetImage();
    int left = image.width_px, right = -1, top = image.height_px, bottom = -1;
    for (int y = 0; y < image.height_px; ++y)
      for (int x = 0; x < image.width_px; ++x)
        if (image.pixels[static_cast<size_t>(y) * image.width_px + x] != background) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    Ink ink;
    if (right < 0) return ink;
    ink.width = right - left + 1;
    ink.rows = bottom - top + 1;
    for (int y = top; y <= bottom; ++y) {
      std::string row;
      for (int x = left; x <= right; ++x)
        row += image.pixels[static_cast<size_t>(y) * image.width_px + x] != background ? '#' : '.';
      ink.art.push_back(row);
    }
    return ink;
  };
  auto show = [](const Ink& ink) {
    std::string text;
    for (const std::string& row : ink.art) text += row + "\n";
    return text;
  };
  for (const skv::GlyphSet set : {skv::GlyphSet::kTiny, skv::GlyphSet::kSmall,
                                  skv::GlyphSet::kDefault, skv::GlyphSet::kLarge}) {
    SCOPED_TRACE(static_cast<int>(set));
    const Ink one = inkOf(set, '1'), ell = inkOf(set, 'l'), ess = inkOf(set, 's'),
              five = inkOf(set, '5');
    ASSERT_GT(one.rows, 2);
    ASSERT_GT(ell.rows, 2);
    ASSERT_GT(ess.rows, 2);
    ASSERT_GT(five.rows, 2);
    EXPECT_NE(one.art, ell.art);
    const int stem = one.RowInk(one.rows / 2);
    int widest = 0;
    for (int y = 0; y < one.rows; ++y) widest = std::max(widest, one.RowInk(y));
    EXPECT_GT(widest, stem) << "the 1 has neither flag nor foot:\n" << show(one);
    EXPECT_GE(stem, ell.RowInk(ell.rows / 2)) << "the 1 is lighter than the l:\n"
                                              << show(one) << show(ell);
    EXPECT_FALSE(ess.At(0, 0)) << "the s is flat at the top:\n" << show(ess);
    EXPECT_TRUE(five.At(0, 0)) << show(five);
    EXPECT_GT(five.rows, ess.rows);
  }
}

// Word spaces of the blank width 2 (the legend lines of the flaw drawings,
// the issue lines) were hardly wider than the gaps inside the words with our
// glyphs, "Brud i indre ramme" reading "Brudiindreramme". At every size
// each of the three word spaces is at least three times as wide as any gap
// inside the words; blanks of width 0 still draw nothing.
TEST(WordSpaces, AreWiderThanTheGapsInsideTheWords) {
  for (const int scale : {2, 3, 4}) {
    SCOPED_TRACE(scale);
    test::HeadlessSession h(scale);
    ASSERT_TRUE(h.UseBundledData());
    const uint32_t background = ToXrgb(PaletteColour(h.s.screen, Palette::kBackground));
    const TextStyle legend{skv::GlyphSet::kDefault, Palette::kNearBlack, 1, 2, TextAlign::kLeft};
    ClearScreen(h.s.screen);
    DrawText(h.s.screen, legend, 20, 60, "Brud i indre ramme");
    const Image& image = h.platform.GetSurface().GetImage();
    std::vector<bool> ink(static_cast<size_t>(image.width_px), false);
    for (int y = 0; y < image.height_px; ++y)
      for (int x = 0; x < image.width_px; ++x)
        if (image.pixels[static_cast<size_t>(y) * image.width_px + x] != background)
          ink[static_cast<size_t>(x)] = true;
    // The runs of empty columns between the first and the last ink.
    const auto first = std::find(ink.begin(), ink.end(), true);
    const auto last = std::find(ink.rbegin(), ink.rend(), true).base();
    std::vector<int> gaps;
    int run = 0;
    for (auto it = first; it != last; ++it) {
      if (*it) {
        if (run > 0) gaps.push_back(run);
        run = 0;
      } else {
        ++run;
      }
    }
    std::sort(gaps.rbegin(), gaps.rend());
    ASSERT_GE(gaps.size(), 4u);
    EXPECT_GE(gaps[2], 3 * gaps[3]) << "a word space reads as a gap inside a word: " << gaps[2]
                                    << " columns beside " << gaps[3];

    // Blank width 0 hides the blank in front of a formatted number.
    const TextStyle hidden{skv::GlyphSet::kSmall, Palette::kNearBlack, 1, 0, TextAlign::kLeft};
    EXPECT_EQ(TextWidth(h.s.screen, hidden, "4s1- 4s2"), TextWidth(h.s.screen, hidden, "4s1-4s2"));
  }
}

}  // namespace
}  // namespace skv
