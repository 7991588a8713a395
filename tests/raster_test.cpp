// The print canvas and the raster line primitives.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "screen/primitives.h"
#include "session/session_state.h"
#include "tests/test_support.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

// Every test gets a directory of its own: ctest runs the tests of this file
// in parallel processes, and shared file names would collide.
fs::path TempFile(const std::string& name) {
  static const test::TempDir dir;
  return dir.Path() / name;
}

// The canvas is a picture in memory: its name is only a name, no file is made.
TEST(RasterCanvasTest, CreateMakesAWhiteCanvasAndNoFile) {
  const fs::path file = TempFile("canvas_create.tmp");
  RasterCanvas canvas;
  ASSERT_TRUE(canvas.Create(file, 1000));
  EXPECT_TRUE(canvas.IsOpen());
  EXPECT_EQ(canvas.Size(), 1000u);
  EXPECT_EQ(canvas.File(), file);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(canvas.Pixels(0, 1000), std::string(1000, '0'));
  EXPECT_EQ(canvas.BlackPixels(), 0u);
  canvas.Put(5, '1');
  EXPECT_EQ(canvas.At(5), '1');
  EXPECT_EQ(canvas.BlackPixels(), 1u);
  canvas.Remove();
  EXPECT_FALSE(canvas.IsOpen());
  EXPECT_FALSE(fs::exists(file));

  // Creating again starts white; a name in a directory that does not exist
  // is a name like any other.
  ASSERT_TRUE(canvas.Create(file, 8));
  canvas.Write(2, "11");
  EXPECT_EQ(canvas.Pixels(0, 8), "00110000");
  ASSERT_TRUE(canvas.Create(TempFile("no_such_dir") / "canvas.tmp", 4));
  EXPECT_EQ(canvas.Pixels(0, 4), "0000");
  EXPECT_FALSE(fs::exists(TempFile("no_such_dir")));
}

// Runs of every length at every offset around the canvas's byte boundaries,
// black and white, written as text and as fills, against the canvas as a
// plain string of pixels: the first and last partial bytes, the whole bytes
// between them and the clipping at both ends.
TEST(RasterCanvasTest, RunsLandOnExactlyTheirPixels) {
  constexpr int kSize = 37;  // not a whole number of bytes
  RasterCanvas canvas;
  std::string model;
  auto reset = [&] {
    ASSERT_TRUE(canvas.Create("runs", kSize));
    // A pattern under the runs, so that white runs have something to clear.
    model.assign(kSize, '0');
    for (int i = 0; i < kSize; i += 3) model[static_cast<size_t>(i)] = '1';
    canvas.Write(0, model);
  };
  int wrong = 0;
  for (int pos = -10; pos <= kSize + 2; ++pos) {
    for (int length = 0; length <= kSize + 12; ++length) {
      for (int black = 0; black <= 1; ++black) {
        for (int asText = 0; asText <= 1; ++asText) {
          reset();
          std::string run(static_cast<size_t>(length), black ? '1' : '0');
          if (asText && length > 2) run[1] = black ? '0' : '1';  // not all alike
          if (asText) {
            canvas.Write(pos, run);
          } else {
            canvas.Fill(pos, length, black != 0);
          }
          for (int i = 0; i < length; ++i) {
            if (pos + i >= 0 && pos + i < kSize) {
              model[static_cast<size_t>(pos + i)] = run[static_cast<size_t>(i)];
            }
          }
          if (canvas.Pixels(0, kSize) != model) ++wrong;
          if (canvas.BlackPixels() !=
              static_cast<size_t>(std::count(model.begin(), model.end(), '1')))
            ++wrong;
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(RasterCanvasTest, WritesOutsideTheCanvasAreDropped) {
  const fs::path file = TempFile("canvas_bounds.tmp");
  RasterCanvas canvas;
  ASSERT_TRUE(canvas.Create(file, 10));
  canvas.Write(-3, "11111");  // only positions 0 and 1 exist
  canvas.Write(8, "1111");    // only 8 and 9
  canvas.Write(50, "1");
  canvas.Write(-50, "1");
  canvas.Put(-1, '1');
  canvas.Put(10, '1');
  canvas.Fill(-3, 4, true);  // positions 0 and 1 again
  canvas.Fill(9, 40, true);
  EXPECT_EQ(canvas.Pixels(0, 10), "1100000011");
  EXPECT_EQ(canvas.At(-1), '0');
  EXPECT_EQ(canvas.At(10), '0');
  canvas.Remove();

  // A closed canvas takes nothing and reads white.
  canvas.Write(0, "1");
  canvas.Put(0, '1');
  canvas.Fill(0, 5, true);
  EXPECT_EQ(canvas.At(0), '0');
  EXPECT_FALSE(canvas.IsOpen());
}

// Positions at the ends of the 64-bit range: the clipping works on offsets
// and never negates or overflows them (under the sanitizers the old
// arithmetic stopped the program here, and without them it copied from far
// outside the text).
TEST(RasterCanvasTest, WritesAtTheEndsOfThePositionRangeAreDropped) {
  const fs::path file = TempFile("canvas_extremes.tmp");
  RasterCanvas canvas;
  ASSERT_TRUE(canvas.Create(file, 10));
  const int64_t kMin = std::numeric_limits<int64_t>::min();
  const int64_t kMax = std::numeric_limits<int64_t>::max();
  for (int64_t pos : {kMin, kMin + 1, kMin + 5, -(int64_t{1} << 62), kMax, kMax - 3}) {
    canvas.Write(pos, "1111");
    canvas.Fill(pos, 4, true);
    canvas.Put(pos, '1');
    EXPECT_EQ(canvas.At(pos), '0') << pos;
  }
  EXPECT_EQ(canvas.Pixels(0, 10), std::string(10, '0'));
  canvas.Write(-4, "11111");  // the last byte of the run lands on position 0
  canvas.Write(-5, "11111");  // ends just left of the canvas
  EXPECT_EQ(canvas.Pixels(0, 10), "1000000000");
  canvas.Remove();
}

// A canvas whose size is not a whole number of rows: a vertical line stops
// at the last whole row, as it does on a page canvas; it used to run on into
// the part row and two rows beyond.
TEST(RasterCanvasTest, VerticalLinesStopAtTheLastWholeRow) {
  SessionState s;
  s.screen.rasterWidth = 10;
  s.screen.rasterHeight = 2;
  ASSERT_TRUE(s.screen.raster.Create(TempFile("canvas_part_row.tmp"), 3 * 10 + 7));
  RasterVerticalLine(s.screen, 3, 0, 1000);
  for (int y = 0; y < 3; ++y) EXPECT_EQ(s.screen.raster.At(10 * y + 3), '1') << y;
  EXPECT_EQ(s.screen.raster.At(30 + 3), '0') << "the part row below the canvas rows";
  EXPECT_EQ(s.statusCode, 0);
  s.screen.raster.Remove();
}

class RasterLineTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 20;
  static constexpr int kRows = 4;
  void SetUp() override {
    s.screen.rasterWidth = kWidth;
    s.screen.rasterHeight = kRows - 1;
    ASSERT_TRUE(s.screen.raster.Create(TempFile("raster_lines.tmp"), kWidth * kRows));
  }
  void TearDown() override { s.screen.raster.Remove(); }
  std::string Row(int y) { return s.screen.raster.Pixels(int64_t{kWidth} * y, kWidth); }

  SessionState s;
};

TEST_F(RasterLineTest, HorizontalAndVerticalRuns) {
  RasterLine(s.screen, 3, 7, 1);
  EXPECT_EQ(Row(1), "00011111000000000000");
  RasterLine(s.screen, 9, 9, 2);  // a single dot
  EXPECT_EQ(Row(2), "00000000010000000000");
  RasterLine(s.screen, 5, 4, 3);  // empty
  EXPECT_EQ(Row(3), std::string(kWidth, '0'));
  RasterVerticalLine(s.screen, 0, 1, 3);
  EXPECT_EQ(Row(0)[0], '0');
  EXPECT_EQ(Row(1)[0], '1');
  EXPECT_EQ(Row(2)[0], '1');
  EXPECT_EQ(Row(3)[0], '1');
}

TEST_F(RasterLineTest, RunsNeverWrapIntoNeighbouringRows) {
  RasterLine(s.screen, -3, 2, 1);  // only x 0..2
  RasterLine(s.screen, kWidth - 2, kWidth + 5, 1);
  EXPECT_EQ(Row(1), "11100000000000000011");
  EXPECT_EQ(Row(0), std::string(kWidth, '0'));
  EXPECT_EQ(Row(2), std::string(kWidth, '0'));
  RasterVerticalLine(s.screen, -1, 0, 3);  // would be the last pixel of each row above
  RasterVerticalLine(s.screen, kWidth, 0, 3);
  RasterVerticalLine(s.screen, 4, -5, 100);  // clipped to the canvas rows
  EXPECT_EQ(Row(0), "00001000000000000000");
  EXPECT_EQ(Row(3), "00001000000000000000");
  RasterLine(s.screen, 0, kWidth - 1, kRows);  // below the canvas
  RasterLine(s.screen, 0, kWidth - 1, -1);
  EXPECT_EQ(Row(3), "00001000000000000000");
}

TEST_F(RasterLineTest, DashedLinesShiftTheirPatternEveryThirdAndFourthLine) {
  // The phase runs 1, 2, 3, 0: lines three and four start with "11".
  struct Step {
    int phaseAfter;
    const char* row;
  } steps[] = {
      {1, "00110011001000000000"}, {2, "00110011001000000000"}, {3, "11001100111000000000"},
      {0, "11001100111000000000"}, {1, "00110011001000000000"},
  };
  int phase = 0;
  for (const Step& step : steps) {
    s.screen.raster.Write(0, std::string(kWidth, '0'));
    s.screen.raster.Put(1, '1');   // already inked: a gap of the dashes clears it
    s.screen.raster.Put(10, '1');  // behind the line: stays
    RasterDashedLine(s.screen, 0, 9, 0, phase);
    EXPECT_EQ(phase, step.phaseAfter);
    EXPECT_EQ(Row(0), step.row);
  }
}

TEST_F(RasterLineTest, DashedLinePatternFollowsItsStartAndClipsAtTheRowEnds) {
  int phase = 0;
  RasterDashedLine(s.screen, 5, 14, 1, phase);
  EXPECT_EQ(Row(1), "00000001100110000000");
  phase = 0;
  RasterDashedLine(s.screen, -2, kWidth + 3, 2, phase);  // pattern counted from x = -2
  EXPECT_EQ(Row(2), "11001100110011001100");
  EXPECT_EQ(Row(3), std::string(kWidth, '0'));
  phase = 2;
  RasterDashedLine(s.screen, 18, 17, 3, phase);  // nothing drawn, but the phase moves on
  EXPECT_EQ(phase, 3);
  EXPECT_EQ(Row(3), std::string(kWidth, '0'));
}

TEST(RasterWithoutCanvasTest, LinesWithoutACanvasAreFailedSteps) {
  SessionState s;
  int phase = 0;
  for (int step = 0; step < 3; ++step) {
    s.statusCode = 0;
    if (step == 0) RasterLine(s.screen, 0, 5, 0);
    if (step == 1) RasterDashedLine(s.screen, 0, 5, 0, phase);
    if (step == 2) RasterVerticalLine(s.screen, 0, 0, 5);
    EXPECT_EQ(s.statusCode, 1) << step;
  }
}

class RecordingFileLog : public EventLog {
 public:
  void Text(int, int, Colour, std::string_view) override {}
  void Beep() override {}
  void Screen(std::string_view) override {}
  void File(std::string_view what, std::string_view name) override {
    events.push_back(std::string(what) + " " + std::string(name));
  }
  std::vector<std::string> events;
};

// Runs in a directory of its own: the canvas lives in the working directory.
class PrintCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = fs::current_path();
    dir = scratch.Path();
    fs::current_path(dir);
    s.screen.platform = &platform;
    platform.SetEventLog(&log);
  }
  void TearDown() override { fs::current_path(previous); }
  test::TempDir scratch;
  fs::path previous, dir;
  SessionState s;
  HeadlessPlatform platform;
  RecordingFileLog log;
};

// The canvas is in memory under its name: the log names it as ever, and no
// file of that name is made or removed.
TEST_F(PrintCanvasTest, PageCanvasIsOpenUnderItsNameWithoutAFile) {
  ASSERT_TRUE(OpenPrintCanvas(s.screen));
  EXPECT_EQ(s.screen.raster.File(), "BMPFILE.TMP");
  EXPECT_FALSE(fs::exists(dir / "BMPFILE.TMP"));
  EXPECT_EQ(s.screen.raster.Size(), 4704u * 6611u);
  // The last pixel of row 6610 is on the canvas.
  RasterLine(s.screen, 4703, 4703, 6610);
  EXPECT_EQ(s.screen.raster.At(int64_t{4704} * 6610 + 4703), '1');
  ClosePrintCanvas(s.screen);
  EXPECT_FALSE(s.screen.raster.IsOpen());
  EXPECT_TRUE(fs::is_empty(dir));
  EXPECT_EQ(log.events, (std::vector<std::string>{"written BMPFILE.TMP", "deleted BMPFILE.TMP"}));
}

// A canvas made with black pixels from the start: every row gets what its
// row function marks, rows like the one above them (copied, not made
// afresh) included, and the rest is white.
TEST_F(PrintCanvasTest, RowsMadeWithTheCanvasAreOnIt) {
  auto marks = [](int64_t y, char* row) {
    if (y >= 100 && y < 200) {  // a stretch of equal rows
      row[50] = '1';
      return;
    }
    row[(y * 7) % 4704] = '1';
    if (y % 2 == 0) row[4703] = '1';
  };
  ASSERT_TRUE(OpenPrintCanvas(s.screen, marks));
  int wrongRows = 0;
  for (int64_t y = 0; y < 6611; ++y) {
    std::string expected(4704, '0');
    marks(y, expected.data());
    if (s.screen.raster.Pixels(4704 * y, 4704) != expected) ++wrongRows;
  }
  EXPECT_EQ(wrongRows, 0);
  EXPECT_EQ(s.screen.raster.At(4704 * 10 + 70), '1');
  EXPECT_EQ(s.screen.raster.At(4704 * 150 + 50), '1');
  EXPECT_EQ(s.screen.raster.At(4704 * 150 + 4703), '0');
  ClosePrintCanvas(s.screen);
  EXPECT_EQ(log.events, (std::vector<std::string>{"written BMPFILE.TMP", "deleted BMPFILE.TMP"}));
}

// The canvas let go before other work: gone at once, reported so only once
// joined.
TEST_F(PrintCanvasTest, ARemovalBesideOtherWorkIsDoneWhenJoined) {
  ASSERT_TRUE(OpenPrintCanvas(s.screen));
  {
    PrintCanvasRemoval removal(s.screen);
    EXPECT_EQ(log.events, (std::vector<std::string>{"written BMPFILE.TMP"})) << "not yet reported";
    EXPECT_FALSE(s.screen.raster.IsOpen());
    removal.Join();
  }
  EXPECT_EQ(log.events, (std::vector<std::string>{"written BMPFILE.TMP", "deleted BMPFILE.TMP"}));
  // Without a canvas there is nothing to remove or report.
  { PrintCanvasRemoval nothing(s.screen); }
  EXPECT_EQ(log.events.size(), 2u);
}

// What has the canvas's name in the directory (a directory, a user's file)
// is left alone: the canvas is no file, so it keeps its name beside it.
// Nor does the file-size limit concern it: a page that meets the limit is
// the page's own failure.
TEST_F(PrintCanvasTest, TheNameOnTheDiskAndTheSizeLimitDoNotConcernTheCanvas) {
  fs::create_directory(dir / "BMPFILE.TMP");
  test::FileSizeLimit limit;
  limit.Set(1 << 20);
  s.statusCode = 0;
  ASSERT_TRUE(OpenPrintCanvas(s.screen));
  limit.Restore();
  EXPECT_EQ(s.statusCode, 0);
  EXPECT_EQ(s.screen.raster.File(), "BMPFILE.TMP");
  RasterLine(s.screen, 0, 4703, 6610);
  EXPECT_EQ(s.screen.raster.BlackPixels(), 4704u);
  ClosePrintCanvas(s.screen);
  EXPECT_TRUE(fs::is_directory(dir / "BMPFILE.TMP"));
  EXPECT_TRUE(fs::is_empty(dir / "BMPFILE.TMP"));
  EXPECT_EQ(log.events, (std::vector<std::string>{"written BMPFILE.TMP", "deleted BMPFILE.TMP"}));
}

}  // namespace
}  // namespace skv
