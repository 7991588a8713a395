// The printed schemas as composed on the canvas: the grid, the cells with
// their marks, labels and flaw drawings, the flaw records read for the
// print (their key, their presence, their section), the arrows and
// description lines, and the bands and pages of the series schema. The
// whole prints, their files and messages are in schema_print_test.cpp.
#include "sheet/schema_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/cp850.h"
#include "flaws/flaw_record.h"
#include "platform/headless/headless_platform.h"
#include "screen/primitives.h"
#include "search/printing_state.h"
#include "session/screen_setup.h"
#include "session/session_state.h"
#include "sheet/schema_print.h"
#include "tests/test_support.h"

namespace skv {
namespace {

namespace fs = std::filesystem;
namespace col = position_column;

// ---------------------------------------------------------------------------
// Pure layouts

TEST(SchemaFlawKey, UsesTheChosenAlternativeAndItsSeries) {
  struct Case {
    const char* text;
    const char* key;
  };
  const Case cases[] = {
      {"2.45", "A4s2-45"},      {"45", "A4s-45"},       {" 45 ", "A4s-45"},
      {"2.45/2.46", "A4s2-46"},  // literally "A4s-2.46": the record of cliché 2
      {"2.45/46", "A4s-46"},    {"45/2.46", "A4s2-46"}, {"2.45/ 2.46", "A4s2-46"},
  };
  for (const Case& c : cases) EXPECT_EQ(SchemaFlawKey("A4s", c.text), c.key) << c.text;
  // A number below 1 has no record.
  for (const char* text : {"?", "2.", "0", "2.0/?"})
    EXPECT_EQ(FlawSectionName(SchemaFlawKey("A4s", text)), "") << text;
}

TEST(PrintDescription, ArrowsAndLineSlots) {
  const PrintDescription d =
      ParsePrintDescription("ignored$1first$Pov03\x9bH01NH12XX99$5>abc$abc$1second$9$");
  EXPECT_EQ(d.arrows, (std::vector<PrintArrow>{{"OV", 3}, {"OH", 1}, {"NH", 12}}));
  EXPECT_EQ(d.slots[1], "second");  // the later segment for a slot replaces the earlier
  EXPECT_EQ(d.slots[5], ">abc");
  EXPECT_EQ(d.slots[9], "");
  for (size_t k : {2u, 3u, 4u, 6u, 7u, 8u}) EXPECT_EQ(d.slots[k], "") << k;
}

// "$POV03NH12$": a top arrow with its barb on the right at X0 + 60 and a
// bottom arrow with its barb on the left at X0 + 288.
TEST(ArrowRuns, TopAndBottomArrows) {
  const int x0 = 1000, y0 = 2000;
  const std::vector<CanvasRun> top = ArrowRuns({"OV", 3}, x0, y0);
  ASSERT_EQ(top.size(), 6u + 11u);
  EXPECT_EQ(top.front(), (CanvasRun{false, y0 + 11, x0 + 60, x0 + 60 + 137}));
  EXPECT_EQ(top[6], (CanvasRun{false, y0, x0 + 60 + 125, x0 + 60 + 137}));  // the tip
  EXPECT_EQ(top.back(), (CanvasRun{false, y0 + 10, x0 + 60 + 5, x0 + 60 + 137}));
  const std::vector<CanvasRun> bottom = ArrowRuns({"NH", 12}, x0, y0);
  ASSERT_EQ(bottom.size(), 17u);
  EXPECT_EQ(bottom.front(), (CanvasRun{false, y0 + 490, x0 + 288, x0 + 288 + 137}));
  EXPECT_EQ(bottom[6], (CanvasRun{false, y0 + 496, x0 + 288, x0 + 288 + 125}));
  EXPECT_EQ(bottom.back(), (CanvasRun{false, y0 + 506, x0 + 288, x0 + 288 + 5}));
}

TEST(ArrowRuns, SideArrowsAndUnknownCodes) {
  const int x0 = 1000, y0 = 2000;
  const std::vector<CanvasRun> left = ArrowRuns({"VO", 2}, x0, y0);
  ASSERT_EQ(left.size(), 17u);
  const int y = y0 + 180 - 48;
  EXPECT_EQ(left.front(), (CanvasRun{true, x0 - 144 + 11, y, y + 144}));
  EXPECT_EQ(left[6], (CanvasRun{true, x0 - 144, y + 132, y + 144}));
  const std::vector<CanvasRun> right = ArrowRuns({"HN", 2}, x0, y0);
  EXPECT_EQ(right.front(), (CanvasRun{true, x0 + 274, y, y + 144}));
  EXPECT_EQ(right.back(), (CanvasRun{true, x0 + 274 + 16, y, y + 12}));
  EXPECT_TRUE(ArrowRuns({"XY", 2}, x0, y0).empty());
}

// "5>abc" draws abc 52 pixels right of the cell centre on slot 5.
TEST(DescriptionLines, SlotsShiftsAndRows) {
  PrintDescription d;
  d.slots[1] = "ny klich\x82";
  d.slots[5] = ">abc";
  d.slots[7] = "\xf3\xf3<x";  // 12 + 12 + 52 left
  d.slots[9] = "\xf2y";       // 12 right
  const int c = 3, r = 2, offsetY = 210;
  const int centre = 458 * c - 223;
  const int base = 610 * r + offsetY - 16;
  EXPECT_EQ(DescriptionLines(d, c, r, offsetY),
            (std::vector<PrintLine>{{1, centre, base + 41, "ny klich\x82"},
                                    {5, centre + 52, base + 205 + 79, "abc"},
                                    {7, centre - 76, base + 287 + 158, "x"},
                                    {9, centre + 12, base + 369 + 158, "y"}}));
}

// The number's band and its label, for the numbers of every issue.
TEST(SeriesTexts, NumberLabels) {
  EXPECT_EQ(SeriesNumberLabel(kClicheSeriesLabels, "A", "A4s", 2, 45), "C.2.45");
  EXPECT_EQ(SeriesNumberLabel(kClicheSeriesLabels, "A", "A16s", 1, 3), "C.3");
  EXPECT_EQ(SeriesNumberLabel(kClicheSeriesLabels, "P", "P16s", 1, 7), "7");
  // The ovals of 4 skilling are numbered in series, those of 3 skilling not.
  EXPECT_EQ(SeriesNumberLabel(kOvalSeriesLabels, "T", "T4s", 1, 7), "OF.1.7");
  EXPECT_EQ(SeriesNumberLabel(kOvalSeriesLabels, "T", "T3s", 1, 7), "OF.7");
}

TEST(SeriesTexts, OccurrenceEntries) {
  struct Case {
    const char* entry;
    int number;
    const char* printing;
    const char* place;
    bool showExtra;
  };
  const Case cases[] = {
      {"-4o12  A45 b123", 7,
       "4\x9b"
       "12",
       "A45", true},
      {"-4o96-9A4  ", 7,
       "4\x9b"
       "96-97",
       "A4", true},  // completed
      {"-8o9b-1B12 ", 7,
       "8\x9b"
       "9b-10",
       "B12", true},
      {"H2s1   12  x", 12, "2s1", "12/62", false},  // a repeated position
      {"-4o19  18  ", 3,
       "4\x9b"
       "19",
       "4/18", false},  // the twin position (M)
  };
  for (const Case& c : cases) {
    const SeriesEntryTexts t = SeriesEntry(c.entry[1] == '2' ? "A" : "M", c.entry, c.number);
    EXPECT_EQ(t.printing, c.printing) << c.entry;
    EXPECT_EQ(t.place, c.place) << c.entry;
    EXPECT_EQ(t.showExtra, c.showExtra) << c.entry;
  }
  const SeriesEntryTexts t = SeriesEntry("M", "-4o12  A45 b123", 7);
  EXPECT_EQ(t.mark, "b");
  EXPECT_EQ(t.extra, "123");
}

std::vector<int> Numbers(int count, int lines) { return std::vector<int>(count, lines); }

// 25 numbers: bands of 10, 10 and 5, one under the other.
TEST(SeriesBands, TwentyFiveNumbersGiveBandsOfTenTenAndFive) {
  const std::vector<SeriesBand> bands = PlaceSeriesBands(Numbers(25, 0));
  ASSERT_EQ(bands.size(), 3u);
  EXPECT_EQ(bands[0].count, 10);
  EXPECT_EQ(bands[1].count, 10);
  EXPECT_EQ(bands[2].count, 5);
  EXPECT_EQ(bands[2].first, 21);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(bands[static_cast<size_t>(i)].drawn);
    EXPECT_EQ(bands[static_cast<size_t>(i)].page, 1);
    EXPECT_EQ(bands[static_cast<size_t>(i)].y, 180 + 760 * i);
  }
}

// A band is as tall as its largest record needs, wherever that record
// stands in it; taken literally the last record of a band set its height.
TEST(SeriesBands, TheLargestRecordSizesTheBand) {
  std::vector<int> lines = Numbers(20, -1);
  lines[0] = 1;
  lines[3] = 4;
  lines[9] = 0;  // the last of the band
  lines[12] = 2;
  const std::vector<SeriesBand> bands = PlaceSeriesBands(lines);
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_EQ(bands[0].lines, 4);
  EXPECT_EQ(bands[1].lines, 2);
  EXPECT_EQ(bands[1].y, 180 + 760 + 60 * 4);
}

// A band without any record takes no room.
TEST(SeriesBands, ABandWithoutRecordsIsLeftOut) {
  std::vector<int> lines = Numbers(30, -1);
  lines[2] = 0;
  lines[25] = 1;
  const std::vector<SeriesBand> bands = PlaceSeriesBands(lines);
  ASSERT_EQ(bands.size(), 3u);
  EXPECT_TRUE(bands[0].drawn);
  EXPECT_FALSE(bands[1].drawn);
  EXPECT_TRUE(bands[2].drawn);
  EXPECT_EQ(bands[2].y, 180 + 760);
  EXPECT_EQ(bands[2].lines, 1);
}

// A band that would reach the footer starts a new page, judged by its own
// height (literally by the band before it, so a tall band ran off the page).
TEST(SeriesBands, ABandThatWouldNotFitStartsANewPage) {
  std::vector<int> lines = Numbers(25, 0);
  lines[0] = 24;
  lines[10] = 24;
  lines[20] = 24;
  const std::vector<SeriesBand> bands = PlaceSeriesBands(lines);
  ASSERT_EQ(bands.size(), 3u);
  EXPECT_EQ(bands[0].page, 1);
  EXPECT_EQ(bands[1].page, 1);
  EXPECT_EQ(bands[1].y, 180 + 760 + 60 * 24);
  EXPECT_EQ(bands[2].page, 2);
  EXPECT_EQ(bands[2].y, 180);
  // Short bands: eight to a page.
  const std::vector<SeriesBand> many = PlaceSeriesBands(Numbers(100, 0));
  EXPECT_EQ(many[7].page, 1);
  EXPECT_EQ(many[8].page, 2);
  EXPECT_EQ(many[8].y, 180);
}

// Whatever the records, every band and its date line stay above the footer.
TEST(SeriesBands, NoBandReachesTheFooter) {
  std::mt19937 dice(12);
  for (int round = 0; round < 200; ++round) {
    std::vector<int> lines(static_cast<size_t>(1 + dice() % 300));
    for (int& l : lines) l = static_cast<int>(dice() % 4 == 0 ? dice() % 500 : dice() % 4) - 1;
    for (const SeriesBand& band : PlaceSeriesBands(lines)) {
      if (!band.drawn) continue;
      EXPECT_LE(band.lines, kSeriesMaxBandLines);
      EXPECT_GE(band.y, kSeriesTop);
      EXPECT_LE(band.y + kSeriesDateBelowBand + 60 * band.lines, kSeriesLastDateLine);
    }
  }
}

// ---------------------------------------------------------------------------
// On the canvas

// The canvas is a file of the working directory: every test has its own.
class CanvasTest : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(dir_.Path());
    s.screen.scaleFactor = 2;
    ASSERT_TRUE(OpenPrintCanvas(s.screen));
  }
  void TearDown() override {
    ClosePrintCanvas(s.screen);
    fs::current_path(previous_);
  }
  bool Black(int x, int y) const {
    return s.screen.raster.At(int64_t{s.screen.rasterWidth} * y + x) == '1';
  }
  // The black pixels in a box, corners included.
  int Ink(int x1, int y1, int x2, int y2) const {
    int count = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) count += Black(x, y) ? 1 : 0;
    }
    return count;
  }
  int InkAnywhere() const { return static_cast<int>(s.screen.raster.BlackPixels()); }

  test::TempDir dir_;
  fs::path previous_;
  SessionState s;
};

TEST_F(CanvasTest, TheGridHasHeavyOuterAndMiddleLines) {
  PrepareSheetCanvas(s.screen);
  struct Case {
    int x, y;
    bool black;
  };
  const Case cases[] = {
      {2, 131, true},     {6, 6230, true},    {7, 500, false},    {1, 500, false},
      {462, 131, true},   {464, 500, false},  {2291, 200, true},  {2297, 200, true},
      {2298, 200, false}, {4586, 6230, true}, {4587, 500, false}, {3, 128, true},
      {4587, 132, true},  {4588, 130, false}, {100, 127, false},  {100, 133, false},
      {100, 740, true},   {100, 741, true},   {100, 742, false},  {100, 3177, true},
      {100, 3183, true},  {100, 3184, false}, {100, 3790, true},  {100, 6232, true},
      {4, 6231, true},    {4, 6233, false},   {100, 6300, false}, {100, 60, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Black(c.x, c.y), c.black) << c.x << "," << c.y;
  EXPECT_EQ(SchemaCellX(1), 5);
  EXPECT_EQ(SchemaCellY(1), 130);
  EXPECT_EQ(SchemaCellX(10), 4127);
  EXPECT_EQ(SchemaCellY(91), 5620);
}

// Cells on the bundled data's print glyphs, with positions filled by hand.
class SheetCellsTest : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    ASSERT_FALSE(test::BundledDataFile().empty());
    ASSERT_TRUE(test::OpenDataFile(s, test::BundledDataFile()));
    RenewFonts(s);
    s.selection.issueLetter = "A";
    s.selection.currentValue = "4s";
    s.printing.sheetCount = 2;
    s.sheet.currentSheet = 1;
  }
  // A position without a flaw record ("9.99" has none).
  void Cell(int p, const std::string& flag, const std::string& type = "",
            const std::string& cliche = "9.99") {
    s.printing.positionTable.At(p, col::kFlag, s.statusCode) = flag;
    s.printing.positionTable.At(p, col::kType, s.statusCode) = type;
    s.printing.positionTable.At(p, col::kCliche, s.statusCode) = cliche;
  }
};

TEST_F(SheetCellsTest, MarksOfTheCodes) {
  Cell(1, "X");   // shade (in print), star, "ny kliché"
  Cell(2, "n");   // star, no shade
  Cell(3, "*");   // heavy frame
  Cell(4, "o");   // shade and the right-edge mark
  Cell(15, "p");  // shade and the bottom-edge mark
  Cell(7, " ", "", "");
  ASSERT_TRUE(DrawSheetPage(s, [this] { ReportProgress(s); }));
  auto x = SchemaCellX, y = SchemaCellY;
  // The dot screen: 3 x 2 dots every 12 pixels.
  EXPECT_TRUE(Black(x(1) + 2, y(1) + 4) && Black(x(1) + 4, y(1) + 5));
  EXPECT_FALSE(Black(x(1) + 5, y(1) + 4) || Black(x(1) + 2, y(1) + 6));
  EXPECT_TRUE(Black(x(1) + 14, y(1) + 16));
  EXPECT_FALSE(Black(x(2) + 2, y(2) + 4));
  EXPECT_FALSE(Black(x(7) + 2, y(7) + 4));
  // The star of a new cliché and its "ny kliché" line.
  for (int p : {1, 2}) {
    EXPECT_GT(Ink(x(p) + 200, y(p) + 30, x(p) + 250, y(p) + 85), 100) << p;
    EXPECT_GT(Ink(x(p) + 80, y(p) + 80, x(p) + 380, y(p) + 110), 100) << p;
  }
  EXPECT_EQ(Ink(x(7) + 20, y(7) + 20, x(7) + 440, y(7) + 590), 0);
  // The heavy frame: 11 rows and 13 columns around the cell.
  EXPECT_TRUE(Black(x(3) - 4, y(3) - 5) && Black(x(3) + 454, y(3) + 5));
  EXPECT_TRUE(Black(x(3) + 458 + 6, y(3) + 614) && Black(x(3) - 6, y(3) - 4));
  EXPECT_FALSE(Black(x(3) + 20, y(3) + 6));
  // The edge marks, beyond the dot screen.
  EXPECT_GT(Ink(x(4) + 455, y(4) + 290, x(4) + 480, y(4) + 322), 10);
  EXPECT_GT(Ink(x(15) + 217, y(15) + 606, x(15) + 250, y(15) + 625), 10);
}

TEST_F(SheetCellsTest, LabelsAndAStarWithoutClicheNumber) {
  Cell(1, " ", "12", "9.99");
  Cell(2, "n", "", "");
  ASSERT_TRUE(DrawSheetPage(s, [this] { ReportProgress(s); }));
  auto x = SchemaCellX, y = SchemaCellY;
  EXPECT_GT(Ink(x(1) + 19, y(1) + 20, x(1) + 100, y(1) + 61), 50) << "type label";
  EXPECT_GT(Ink(x(1) + 300, y(1) + 30, x(1) + 437, y(1) + 61), 50) << "cliché label";
  EXPECT_EQ(Ink(x(1) + 438, y(1) + 30, x(1) + 457, y(1) + 61), 0) << "it ends at X + 437";
  // No cliché: no picture, but the star cell still says "ny kliché".
  EXPECT_GT(Ink(x(2) + 80, y(2) + 80, x(2) + 380, y(2) + 110), 100);
  EXPECT_EQ(Ink(x(2) + 5, y(2) + 120, x(2) + 450, y(2) + 590), 0);
}

// A platform whose close button is pressed at the n-th progress step.
class ClosingPlatform : public HeadlessPlatform {
 public:
  explicit ClosingPlatform(int closeAt) : closeAt_(closeAt) {}
  void ShowProgress() override {
    if (++shown_ == closeAt_) closed_ = true;
  }
  bool QuitRequested() const override { return closed_; }

 private:
  int closeAt_;
  int shown_ = 0;
  bool closed_ = false;
};

// The progress after every row of ten cells; the window's close button
// stops the page at the next step.
TEST_F(SheetCellsTest, ProgressAfterEveryRowAndTheCloseButtonStopsThePage) {
  s.sheet.progressPercent = 2;
  ASSERT_TRUE(DrawSheetPage(s, [this] { ReportProgress(s); }));
  EXPECT_EQ(s.sheet.progressPercent, 12);

  ClosingPlatform platform(3);
  s.screen.platform = &platform;
  Cell(45, "*");
  EXPECT_FALSE(DrawSheetPage(s, [this] { ReportProgress(s); }));
  EXPECT_TRUE(s.screen.quit);
  EXPECT_EQ(s.sheet.progressPercent, 15);
  EXPECT_FALSE(Black(SchemaCellX(45) - 4, SchemaCellY(45) - 5)) << "row 5 is not drawn";
  s.screen.platform = nullptr;
}

// Series bands: the records as they are, never with "ny kliché".
TEST_F(SheetCellsTest, SeriesBandsAreFramedAndNeverSayNewCliche) {
  s.flaws.currentStatusFlag = "n";  // the flaw screen's position is a new cliché
  s.selection.currentPositionText = "A1";
  SeriesBand band;
  band.first = 1;
  band.count = 10;
  band.drawn = true;
  band.lines = 2;
  band.y = 1000;
  std::vector<SeriesColumn> columns(10);
  for (int i = 0; i < 10; ++i) columns[static_cast<size_t>(i)].number = i + 1;
  columns[0].record.present = true;
  columns[0].record.typeText = "3";
  columns[0].record.occurrences = "-4s1   A1     -4s2   A1     ";
  DrawSeriesBand(s, band, columns, 1, kClicheSeriesLabels);
  const int y = band.y, bottom = y + 670 + 120;
  EXPECT_EQ(Ink(30, y - 45, 440, y), 0) << "no \"ny klich\x82\" line";
  EXPECT_TRUE(Black(3, y - 52) && Black(4594, y - 48) && Black(3, bottom + 2));
  EXPECT_FALSE(Black(3, bottom + 3) || Black(3, y - 53));
  EXPECT_TRUE(Black(466, y + 100) && Black(467, y + 100));
  // The texts: number, type and two entries in column 1 only.
  EXPECT_GT(Ink(100, y + 510, 400, y + 548), 50);
  EXPECT_GT(Ink(100, y + 590, 400, y + 628), 50);
  EXPECT_GT(Ink(23, y + 670, 200, y + 707), 50);
  EXPECT_GT(Ink(23, y + 730, 200, y + 767), 50);
  EXPECT_EQ(Ink(470, y + 500, 4590, y + 560), 8 * 2 * 61) << "the other columns' lines only";
}

// ---------------------------------------------------------------------------
// Flaw records on a data file of their own

std::string Line(const std::vector<int>& bytes) {
  std::string line(1, static_cast<char>(bytes.size()));
  for (int b : bytes) line += static_cast<char>(b);
  return line;
}
std::string Record(const std::string& description, const std::string& picture) {
  std::string record = "N";
  if (!description.empty()) record += "\x1b*d" + description;
  return record + "\x1b*b" + picture;
}
std::string Lines(int count, int from, int to) {
  std::string picture;
  for (int i = 0; i < count; ++i) picture += Line({from, to});
  return picture;
}
std::string Name(const std::string& key) { return cp850::ToUtf8(FlawSectionName(key)); }

class RecordCanvasTest : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    std::map<std::string, std::string> files;
    std::string manifest;
    auto add = [&](const std::string& name, const std::string& bytes) {
      const std::string file = "r" + std::to_string(files.size()) + ".bin";
      files[file] = bytes;
      manifest += name + " bytes " + file + "\n";
    };
    // 2.46: four lines, padded with empty lines to a section of 500 bytes;
    // behind it a section of lines that a picture running on would draw.
    std::string four = Lines(4, 10, 20);
    four += std::string(500 - 4 - four.size(), '\0');
    add(Name("A4s2-46"), Record("$POV01$", four));
    add(Name("A4s2-47"), Lines(300, 0, 300));
    // The decoy the literal key of "2.45/2.46" would find.
    add(Name("A4s-2"), Record("", Lines(300, 0, 300) + std::string(100, '\0')));
    // 3: a drawable picture in a section shorter than 480 bytes.
    add(Name("A4s-3"), Record("$POV01$", Lines(20, 10, 20)));
    // 4: the picture tag with too little behind it, but a description.
    add(Name("A4s-4"), Record("$POV01$", "\x01\x02"));
    // 5: neither a picture nor a description.
    add(Name("A4s-5"), Record("", "\x01\x02"));
    // 6: no picture tag.
    add(Name("A4s-6"), "N\x1b*d$POV01$\x1b*m12\x1b*t");
    // 7: a picture far right of the canvas, and arrows beyond it.
    add(Name("A4s-7"),
        Record("$POV99HO01$", std::string(1, '\x06') + std::string("\xff\xff\xff\xff\x10\x20", 6) +
                                  std::string(500, '\0')));
    fixture_ = std::make_unique<test::DataFixture>(test::BuildFixture(files, manifest));
    ASSERT_TRUE(fixture_->result.ok) << fixture_->result.message;
    ASSERT_TRUE(test::OpenDataFile(s, fixture_->dataFile));
    s.selection.issueLetter = "A";
    s.selection.currentValue = "4s";
    s.sheet.currentSheet = 1;
  }
  std::unique_ptr<test::DataFixture> fixture_;
};

TEST_F(RecordCanvasTest, PresenceAndPicturesOfRecords) {
  struct Case {
    const char* key;
    bool present, drawPicture;
  };
  const Case cases[] = {
      {"A4s2-46", true, true}, {"A4s-3", true, false},  {"A4s-4", true, false},
      {"A4s-5", false, false}, {"A4s-6", false, false}, {"A4s-8", false, false},
      {"A4s-?", false, false},
  };
  for (const Case& c : cases) {
    const PrintedFlawRecord r = ReadPrintedFlawRecord(s, c.key);
    EXPECT_EQ(r.present, c.present) << c.key;
    EXPECT_EQ(r.drawPicture, c.drawPicture) << c.key;
  }
  EXPECT_EQ(ReadPrintedFlawRecord(s, "A4s-6").description, "");
}

// The cell of "2.45/2.46" draws record 2.46 at Y + 81, its four lines and
// nothing of the section behind it.
TEST_F(RecordCanvasTest, ACellDrawsItsChosenRecordInsideItsSection) {
  s.printing.positionTable.At(12, col::kCliche, s.statusCode) = "2.45/2.46";
  ASSERT_TRUE(DrawSheetPage(s, [this] { ReportProgress(s); }));
  const int x = SchemaCellX(12), y = SchemaCellY(12);
  // Four lines give five rows (the third drawn twice), from unit 10 to 20.
  for (int row = 81; row <= 85; ++row) {
    EXPECT_TRUE(Black(x + 14, y + row)) << row;
    EXPECT_TRUE(Black(x + 27, y + row)) << row;
    EXPECT_FALSE(Black(x + 13, y + row)) << row;
  }
  EXPECT_EQ(Ink(x, y + 86, x + 150, y + 600), 0) << "nothing behind the record's own lines";
  EXPECT_EQ(Ink(x, y + 70, x + 450, y + 80), 0);
  // And the arrow of its description, at X0 + 20 on the top edge.
  const int x0 = 458 * 2 - 297, y0 = 610 + 210 + 5;
  EXPECT_TRUE(Black(x0 + 20, y0 + 11) && Black(x0 + 157, y0 + 16) && Black(x0 + 157, y0));
}

TEST_F(RecordCanvasTest, ShortSectionsDrawTheirArrowsButNoPicture) {
  PrintedFlawRecord r = ReadPrintedFlawRecord(s, "A4s-3");
  DrawFlawRecord(s, r, r.description, 1, 0, 0, 210);
  const int x0 = 458 - 297, y0 = 215;
  EXPECT_TRUE(Black(x0 + 20, y0 + 11));
  EXPECT_EQ(Ink(0, 211, 4703, 224) - Ink(x0, 211, x0 + 157, 224), 0) << "no picture rows";
}

// Nothing a record holds can write outside the canvas or into another row.
TEST_F(RecordCanvasTest, NothingWrapsIntoTheNextRow) {
  const PrintedFlawRecord r = ReadPrintedFlawRecord(s, "A4s-7");
  ASSERT_TRUE(r.drawPicture);
  DrawFlawRecord(s, r, r.description, 10, 0, 0, 210);
  // The picture runs from unit 1020 + 16 on: beyond the canvas.
  EXPECT_EQ(Ink(0, 0, 4703, 6610) - Ink(3000, 200, 4703, 900), 0);
  EXPECT_EQ(Ink(0, 212, 200, 212), 0);
}

}  // namespace
}  // namespace skv
