// The description markup of a flaw record laid out on a cliché drawing:
// record texts against the strokes and texts drawn, malformed markup
// included, at the flaw screen's anchors and at other anchors and scales;
// and the cliché picture's runs on the window and on the print canvas.
#include "flaws/flaw_markup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "flaws/flaw_drawing.h"
#include "screen/picture_drawing.h"
#include "screen/primitives.h"

namespace skv {

// Failure messages name strokes and texts by their fields.
void PrintTo(const MarkupStroke& s, std::ostream* os) {
  *os << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
}
void PrintTo(const MarkupText& t, std::ostream* os) {
  *os << "{line " << t.legendLine << " at " << t.x << "," << t.y << " align "
      << static_cast<int>(t.align) << " '" << t.text << "'}";
}

namespace {

// At scale 4 a picture unit is one pixel, which keeps the expected strokes
// readable.
MarkupPlace ScreenPlace(int scale = 4) {
  MarkupPlace place;
  place.scale = scale;
  return place;
}

// ---------------------------------------------------------------------------
// Edge markers

struct MarkerCase {
  const char* name;
  std::string description;
  size_t strokes;
  MarkupStroke first;  // stroke i = 1
  MarkupStroke last;   // stroke i = 10 (or the last one drawn)
};
void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.name; }

class EdgeMarkerTest : public testing::TestWithParam<MarkerCase> {};

TEST_P(EdgeMarkerTest, DrawsTenStrokesOfAWedge) {
  const MarkerCase& c = GetParam();
  const FlawMarkupElements e = LayOutFlawMarkup(c.description, false, ScreenPlace());
  EXPECT_TRUE(e.texts.empty());
  ASSERT_EQ(e.strokes.size(), c.strokes);
  if (c.strokes == 0) return;
  EXPECT_EQ(e.strokes.front(), c.first);
  EXPECT_EQ(e.strokes.back(), c.last);
}

// d = 7 pixels at scale 4; the tips converge on the clamp lines 144, 525,
// 460 and 816.
INSTANTIATE_TEST_SUITE_P(
    Markup, EdgeMarkerTest,
    testing::Values(
        MarkerCase{"TopTipLeft", "$POV03$", 10, {645, 142, 765, 135}, {645, 144, 765, 144}},
        MarkerCase{"TopTipRight", "$POH00$", 10, {585, 135, 705, 142}, {585, 144, 705, 144}},
        MarkerCase{"BottomTipLeft", "$PNV02$", 10, {625, 525, 745, 525}, {625, 527, 745, 534}},
        MarkerCase{"BottomTipRight", "$PNH01$", 10, {605, 525, 725, 525}, {605, 534, 725, 527}},
        MarkerCase{"LeftTipUp", "$PVO02$", 10, {458, 230, 451, 350}, {460, 230, 460, 350}},
        MarkerCase{"LeftTipDown", "$PVN00$", 10, {451, 270, 458, 390}, {460, 270, 460, 390}},
        MarkerCase{"RightTipUp", "$PHO01$", 10, {816, 250, 816, 370}, {818, 250, 825, 370}},
        MarkerCase{"RightTipDown", "$PHN04$", 10, {816, 190, 816, 310}, {825, 190, 818, 310}},
        // "Ø" and "ø" stand for "O" in the top-edge codes.
        MarkerCase{"CapitalOSlash", "$P\x9dV03$", 10, {645, 142, 765, 135}, {645, 144, 765, 144}},
        MarkerCase{"SmallOSlash", "$P\x9bH00$", 10, {585, 135, 705, 142}, {585, 144, 705, 144}},
        // Two groups in one item; the second lies partly beyond the frame and
        // is cut at its inner edge (x 835).
        MarkerCase{
            "TwoGroupsTheSecondCut", "$POV03NH12$", 20, {645, 142, 765, 135}, {825, 534, 835, 533}},
        // Malformed: a group cut short, an unknown code, a number that puts
        // the marker outside the frame, a marker item with no groups.
        MarkerCase{"GroupCutShort", "$POV0$", 0, {}, {}},
        MarkerCase{
            "TrailingPieceIgnored", "$POV03N$", 10, {645, 142, 765, 135}, {645, 144, 765, 144}},
        MarkerCase{"UnknownCode", "$PXY03$", 0, {}, {}},
        MarkerCase{"NumberOutsideTheFrame", "$POV99$", 0, {}, {}},
        MarkerCase{
            "LetterForNumberReadsZero", "$POHx1$", 10, {585, 135, 705, 142}, {585, 144, 705, 144}},
        MarkerCase{"NoGroups", "$P$", 0, {}, {}},
        MarkerCase{"EndsInsideTheItem", "$PO", 0, {}, {}}),
    [](const testing::TestParamInfo<MarkerCase>& info) { return std::string(info.param.name); });

TEST(EdgeMarkers, ThinAtTheSmallestScale) {
  // Scale 2: d = 3 pixels and a picture unit is half a pixel.
  const FlawMarkupElements e = LayOutFlawMarkup("$POV03$", false, ScreenPlace(2));
  ASSERT_EQ(e.strokes.size(), 10u);
  EXPECT_EQ(e.strokes.front(), (MarkupStroke{322, 71, 382, 68}));  // y 67.5 -> 68
  EXPECT_EQ(e.strokes.back(), (MarkupStroke{322, 72, 382, 72}));
}

TEST(EdgeMarkers, FollowThePictureWhenItMoves) {
  // A picture 10 design units further right and 20 down: every stroke 20
  // and 40 picture units away.
  MarkupPlace moved = ScreenPlace();
  moved.pictureLeft += 10;
  moved.pictureTop += 20;
  moved.clipLeft += 10;
  moved.clipRight += 10;
  moved.clipTop += 20;
  moved.clipBottom += 20;
  const FlawMarkupElements e = LayOutFlawMarkup("$POV03$PHN04$", false, moved);
  ASSERT_EQ(e.strokes.size(), 20u);
  EXPECT_EQ(e.strokes[0], (MarkupStroke{665, 182, 785, 175}));
  EXPECT_EQ(e.strokes[10], (MarkupStroke{836, 230, 836, 350}));
}

// ---------------------------------------------------------------------------
// Legend lines and labels

struct TextCase {
  const char* name;
  std::string description;
  bool newCliche;
  std::vector<MarkupText> texts;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class MarkupTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(MarkupTextTest, PlacesTheTexts) {
  const TextCase& c = GetParam();
  const FlawMarkupElements e = LayOutFlawMarkup(c.description, c.newCliche, ScreenPlace());
  EXPECT_TRUE(e.strokes.empty());
  EXPECT_EQ(e.texts, c.texts);
}

constexpr TextAlign kCentred = TextAlign::kCentred;

INSTANTIATE_TEST_SUITE_P(
    Markup, MarkupTextTest,
    testing::Values(
        // Lines 1-3 at 78-104, 4-6 at 157-183, 7-9 at 236-262, centred at 320.
        TextCase{"LegendLines",
                 "$1Plet i ovalen$3(svag)$4fire$6seks$7syv$9ni",
                 false,
                 {{1, 320, 78, kCentred, "Plet i ovalen"},
                  {3, 320, 104, kCentred, "(svag)"},
                  {4, 320, 157, kCentred, "fire"},
                  {6, 320, 183, kCentred, "seks"},
                  {7, 320, 236, kCentred, "syv"},
                  {9, 320, 262, kCentred, "ni"}}},
        // "<" and ">" move 20 units, "¾" and "‗" 5; only leading ones count.
        TextCase{"Shifts",
                 "$2<venstre$5>>hoejre$8\xf3\xf2\xf3lidt<$",
                 false,
                 {{2, 300, 91, kCentred, "venstre"},
                  {5, 360, 170, kCentred, "hoejre"},
                  {8, 315, 249, kCentred, "lidt<"}}},
        TextCase{"ALaterItemReplacesTheLine",
                 "$2first$2second$",
                 false,
                 {{2, 320, 91, kCentred, "second"}}},
        TextCase{"NewClicheIsLineOne",
                 "$3note$",
                 true,
                 {{1, 320, 78, kCentred, "ny klich\x82"}, {3, 320, 104, kCentred, "note"}}},
        TextCase{"TheDescriptionsLineOneWins", "$1Plet$", true, {{1, 320, 78, kCentred, "Plet"}}},
        TextCase{"NewClicheWithoutDescription", "", true, {{1, 320, 78, kCentred, "ny klich\x82"}}},
        // Labels hang from (226 + 1.79 A, 61 + 2.05 B): (X, Y) for h and v,
        // (Y, X) for o and n.
        TextCase{"Labels",
                 "$h40,12,hak$v40,12,brud$o40,12,op$n40,12,ned$",
                 false,
                 {{0, 298, 86, TextAlign::kLeft, "hak"},
                  {0, 298, 86, TextAlign::kRight, "brud"},
                  {0, 247, 143, TextAlign::kRotatedStart, "op"},
                  {0, 247, 143, TextAlign::kRotatedEnd, "ned"}}},
        TextCase{"LabelsAndLegendTogether",
                 "intro $1Hak$h40,12,hak$",
                 false,
                 {{0, 298, 86, TextAlign::kLeft, "hak"}, {1, 320, 78, kCentred, "Hak"}}},
        // Malformed: X 0, no text, no commas, numbers that leave the frame,
        // shifts that push a line out of it, items too short to read.
        TextCase{"LabelWithXZero", "$h0,12,x$", false, {}},
        TextCase{"LabelWithoutText", "$h40,12$h40,12,$", false, {}},
        TextCase{"LabelWithoutCommas", "$h4012x$h$", false, {}},
        TextCase{"LabelOutsideTheFrame", "$h500,12,x$v40,900,y$", false, {}},
        TextCase{"LineShiftedOutOfTheFrame", "$1<<<<<<<<<<x$", false, {}},
        TextCase{"OnlyShifts", "$1<<>>$", false, {}},
        TextCase{"DigitZeroIsNoLine", "$0nul$", false, {}},
        TextCase{"TextBeforeTheFirstItem", "1tekst h40,12,x POV03", false, {}},
        TextCase{"OtherItemsIgnored", "$xyz$Q$$$", false, {}},
        TextCase{"EmptyDescription", "", false, {}}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(MarkupTexts, OtherAnchors) {
  // The anchors of a cell of the type pages: the same markup elsewhere.
  MarkupPlace place;
  place.pictureLeft = 32;
  place.pictureTop = 13.5;
  place.legendTop = 20;
  place.clipLeft = 23;
  place.clipTop = 14;
  place.clipRight = 221;
  place.clipBottom = 235;
  const FlawMarkupElements e = LayOutFlawMarkup("$1Plet$h40,12,x$", false, place);
  EXPECT_EQ(e.texts, (std::vector<MarkupText>{{0, 100, 45, TextAlign::kLeft, "x"},
                                              {1, 122, 37, kCentred, "Plet"}}));
}

// ---------------------------------------------------------------------------
// The picture's runs

// A picture line: count byte, then the bytes of its runs.
std::string Line(const std::vector<int>& bytes) {
  std::string line(1, static_cast<char>(bytes.size()));
  for (int b : bytes) line += static_cast<char>(b);
  return line;
}

ClichePicturePlace WindowPlace(int scale) {
  ClichePicturePlace place;
  place.scale = scale;
  return place;
}

TEST(ClichePicture, RunsOnTheWindowAtEachScale) {
  // Lines 0-7 each hold a run from 0 to 20; line 3 also a thin run 40-41.
  std::string picture;
  for (int i = 0; i < 8; ++i) picture += i == 3 ? Line({0, 20, 40, 41}) : Line({0, 20});
  struct Case {
    int scale;
    std::vector<PixelRun> runs;
  };
  const std::vector<Case> cases{
      // Every second line from the second on; x0 = 235; the first drawn row 71.
      {2, {{71, 235, 245}, {72, 235, 245}, {72, 255, 255}, {73, 235, 245}, {74, 235, 245}}},
      // Three lines of four; x0 = round(352.5) = 352, first row 106.
      {3,
       {{106, 352, 367},
        {107, 352, 367},
        {108, 352, 367},
        {108, 382, 383},
        {109, 352, 367},
        {110, 352, 367},
        {111, 352, 367}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    EXPECT_EQ(ClichePictureRuns(picture, WindowPlace(c.scale)), c.runs);
  }
  // Scale 4 draws every line; x0 = 470, first row 141.
  const std::vector<PixelRun> all = ClichePictureRuns(picture, WindowPlace(4));
  ASSERT_EQ(all.size(), 9u);
  EXPECT_EQ(all.front(), (PixelRun{141, 470, 490}));
  EXPECT_EQ(all[4], (PixelRun{144, 510, 511}));  // the thin run: a third of k wide
  EXPECT_EQ(all.back(), (PixelRun{148, 470, 490}));
}

TEST(ClichePicture, DamagedRunsAndTheFrameEdge) {
  // A run ending before it starts is left out; a run past the frame is cut at
  // its inside (x 417 design = pixel 835 at scale 4); the escape 255 adds 255.
  const std::string picture = Line({30, 10, 100, 200}) + Line({44, 255, 150});
  const std::vector<PixelRun> runs = ClichePictureRuns(picture, WindowPlace(4));
  EXPECT_EQ(runs, (std::vector<PixelRun>{{141, 570, 670}, {142, 514, 835}}));
}

TEST(ClichePicture, ALineRangeAndAPictureThatEndsEarly) {
  std::string picture;
  for (int i = 0; i < 6; ++i) picture += Line({i, i + 10});
  ClichePicturePlace place = WindowPlace(4);
  place.firstLine = 2;
  place.lineCount = 3;
  EXPECT_EQ(ClichePictureRuns(picture, place),
            (std::vector<PixelRun>{{141, 472, 482}, {142, 473, 483}, {143, 474, 484}}));
  // A line whose count runs past the data keeps what is there, and the
  // lines after it are empty.
  const std::string cut = Line({0, 10}) + std::string(1, '\x06') + std::string("\x01\x05\x08", 3);
  EXPECT_EQ(ClichePictureRuns(cut, WindowPlace(4)),
            (std::vector<PixelRun>{{141, 470, 480}, {142, 471, 475}}));
  EXPECT_TRUE(ClichePictureRuns("", WindowPlace(4)).empty());
}

// A place on the print canvas, and a picture of 14 lines from 14 to 28.
ClichePicturePlace CanvasPlace() {
  ClichePicturePlace place;
  place.target = PictureTarget::kPrintCanvas;
  place.left = 100;
  place.top = 500;
  place.lineCount = 382;
  return place;
}
std::string FourteenLines() {
  std::string picture;
  for (int i = 0; i < 14; ++i) picture += Line({14, 28});
  return picture;
}

TEST(ClichePicture, PrintCanvasStretchesBy19To14) {
  // 14 lines give 19 rows: lines 3, 6, 9, 11 and 14 are drawn twice.
  const std::string picture = FourteenLines();
  const ClichePicturePlace place = CanvasPlace();
  const std::vector<PixelRun> runs = ClichePictureRuns(picture, place);
  ASSERT_EQ(runs.size(), 19u);
  EXPECT_EQ(runs.front(), (PixelRun{501, 119, 138}));
  EXPECT_EQ(runs.back().y, 519);
  // Rows drawn after each of the first 14 lines.
  std::vector<int> rowsOfLine;
  const std::string oneLine = Line({14, 28});
  for (int lines = 1; lines <= 14; ++lines) {
    std::string part;
    for (int i = 0; i < lines; ++i) part += oneLine;
    rowsOfLine.push_back(static_cast<int>(ClichePictureRuns(part, place).size()));
  }
  EXPECT_EQ(rowsOfLine, (std::vector<int>{1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 15, 16, 17, 19}));
  // The escape: 255 then 10 is unit 265, pixel round(265 x 19 / 14) = 360.
  const std::vector<PixelRun> far = ClichePictureRuns(Line({255, 10, 255, 20}), place);
  ASSERT_EQ(far.size(), 1u);
  EXPECT_EQ(far.front(), (PixelRun{501, 460, 819}));
}

// ---------------------------------------------------------------------------
// Turned pictures: an inverted frame is shown half round

// The turned run of s to e on the window at scale k, as the rule for a
// turned picture states it: x1 = round(k (pictureLeft + 1) / 2), the run
// drawn from x1 + floor(86k - k s / 4) leftwards to x1 + floor(86k - k e / 4)
// - 1, that end not drawn; a run of less than three units to x1 + floor(86k
// - k s / 4) - floor(k (e - s) / 3) - 1 instead.
PixelRun TurnedRun(int k, double pictureLeft, int y, int s, int e) {
  const int x1 = static_cast<int>(RoundHalfEven(k * (pictureLeft + 1) / 2));
  const int from = x1 + static_cast<int>(std::floor(86.0 * k - k * s / 4.0));
  const int to = e - s < 3 ? from - static_cast<int>(std::floor(k * (e - s) / 3.0)) - 1
                           : x1 + static_cast<int>(std::floor(86.0 * k - k * e / 4.0)) - 1;
  return {y, to + 1, from};
}

TEST(TurnedPicture, RunsOnTheWindowAtEachScale) {
  // The picture of the first test: lines 0-7 a run 0-20, line 3 also the
  // thin run 40-41.
  std::string picture;
  for (int i = 0; i < 8; ++i) picture += i == 3 ? Line({0, 20, 40, 41}) : Line({0, 20});
  ClichePicturePlace place;
  place.turned = true;
  // Drawn from row 131k - 1 upwards, in the order of the lines.
  place.scale = 2;  // every second line from the second on
  EXPECT_EQ(
      ClichePictureRuns(picture, place),
      (std::vector<PixelRun>{
          {261, 393, 403}, {260, 393, 403}, {260, 383, 383}, {259, 393, 403}, {258, 393, 403}}));
  place.scale = 3;  // three lines of four
  EXPECT_EQ(ClichePictureRuns(picture, place), (std::vector<PixelRun>{{392, 589, 604},
                                                                      {391, 589, 604},
                                                                      {390, 589, 604},
                                                                      {390, 573, 574},
                                                                      {389, 589, 604},
                                                                      {388, 589, 604},
                                                                      {387, 589, 604}}));
  place.scale = 4;  // every line
  const std::vector<PixelRun> all = ClichePictureRuns(picture, place);
  ASSERT_EQ(all.size(), 9u);
  EXPECT_EQ(all.front(), (PixelRun{523, 786, 806}));
  EXPECT_EQ(all[4], (PixelRun{520, 765, 766}));  // the thin run, a third of k wide
  EXPECT_EQ(all.back(), (PixelRun{516, 786, 806}));
}

// The rule of a turned run holds for every run length, short and long, at
// each scale and for each place the flaw screens anchor a picture at.
TEST(TurnedPicture, FollowsTheRuleForEveryRun) {
  std::string picture;
  std::vector<std::pair<int, int>> runs;
  for (int s = 20; s <= 200; s += 30) {
    for (int length : {0, 1, 2, 3, 4, 7, 40}) runs.push_back({s, s + length});
  }
  for (const auto& [s, e] : runs) picture += Line({s, e});
  for (int k : {2, 3, 4}) {
    for (double pictureLeft : {230.0, 104.0, 357.0}) {
      SCOPED_TRACE(std::to_string(k) + " at " + std::to_string(pictureLeft));
      ClichePicturePlace place;
      place.scale = k;
      place.left = pictureLeft + 5;
      place.clipLeft = pictureLeft - 9;
      place.clipRight = pictureLeft + 187;
      place.turned = true;
      const std::vector<PixelRun> drawn = ClichePictureRuns(picture, place);
      // The lines the scale draws, one row each, upwards from 131k - 1.
      std::vector<PixelRun> expected;
      PictureLineCounter counter(k);
      for (const auto& [s, e] : runs) {
        if (!counter.NextLineDrawn()) continue;
        expected.push_back(
            TurnedRun(k, pictureLeft, 131 * k - 1 - static_cast<int>(expected.size()), s, e));
      }
      EXPECT_EQ(drawn, expected);
    }
  }
}

// Whatever the runs hold, a turned picture stays inside its frame at every
// scale and place: runs beyond the picture's width (the 255 escape), runs
// at its edges, and more lines than a picture has.
TEST(TurnedPicture, NeverDrawsOutsideItsBox) {
  std::string picture;
  const std::vector<std::vector<int>> lines = {
      {0, 0},   {0, 2},     {0, 400 - 255},     {255, 200}, {255, 255, 255, 10},
      {0, 255}, {100, 101}, {255, 90, 255, 91}, {1, 3},     {0, 255, 255, 255, 255, 255}};
  for (int i = 0; i < 500; ++i) picture += Line(lines[static_cast<size_t>(i) % lines.size()]);
  for (int k : {2, 3, 4}) {
    for (double pictureLeft : {230.0, 104.0, 357.0}) {
      for (bool turned : {true, false}) {
        SCOPED_TRACE(std::to_string(k) + " at " + std::to_string(pictureLeft) +
                     (turned ? " turned" : ""));
        ClichePicturePlace place;
        place.scale = k;
        place.left = pictureLeft + 5;
        place.clipLeft = pictureLeft - 9;
        place.clipRight = pictureLeft + 187;
        place.lineCount = 500;
        place.turned = turned;
        // The frame's inside in pixels: inside the two-pixel frame, whose
        // inner line is at round(k x (pictureLeft - 10) / 2).
        const int left = static_cast<int>(RoundHalfEven(k * (pictureLeft - 10) / 2)) + 1;
        const int right = static_cast<int>(RoundHalfEven(k * (pictureLeft + 188) / 2)) - 1;
        const int top = static_cast<int>(RoundHalfEven(k * 60 / 2.0)) + 1;
        const int bottom = static_cast<int>(RoundHalfEven(k * 272 / 2.0)) - 1;
        const std::vector<PixelRun> drawn = ClichePictureRuns(picture, place);
        ASSERT_FALSE(drawn.empty());
        for (const PixelRun& run : drawn) {
          ASSERT_LE(run.x1, run.x2);
          ASSERT_GE(run.x1, left);
          ASSERT_LE(run.x2, right);
          ASSERT_GE(run.y, top);
          ASSERT_LE(run.y, bottom);
        }
      }
    }
  }
}

TEST(TurnedPicture, PrintCanvasDrawsUpwardsMirrored) {
  const std::string picture = FourteenLines();
  ClichePicturePlace place = CanvasPlace();
  place.turned = true;
  const std::vector<PixelRun> runs = ClichePictureRuns(picture, place);
  // The 19 rows go up from y0 + 524 - 1; a run goes from x0 + 460 - end to
  // x0 + 460 - start (28 and 14 stretch to 38 and 19).
  ASSERT_EQ(runs.size(), 19u);
  EXPECT_EQ(runs.front(), (PixelRun{1023, 522, 541}));
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].y, 1023 - static_cast<int>(i));
    EXPECT_EQ(runs[i].x1, 522);
    EXPECT_EQ(runs[i].x2, 541);
  }
  // The doubled rows are those of the upright picture.
  place.turned = false;
  const std::vector<PixelRun> upright = ClichePictureRuns(picture, place);
  ASSERT_EQ(upright.size(), runs.size());
  // The escapes: units 265 to 530 (pixels 360 to 719) lie at 560 - 719 to
  // 560 - 360, into the cell on the left, as the upright run runs into the
  // cell on the right; the canvas drops what falls outside it.
  place.turned = true;
  EXPECT_EQ(ClichePictureRuns(Line({255, 10, 255, 20}), place),
            (std::vector<PixelRun>{{1023, -159, 200}}));
}

}  // namespace
}  // namespace skv
