// The pure rules of the frame and oval flaw screen: its RF. numbers (the
// frames as the collector names them, frame order's steps and the RF.
// prompt), the oval series box, the ovals' occurrence list, the printing
// order panel and the markup of the oval and frame drawings (the legend of
// a turned frame mirrored).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "flaws/flaw_lists.h"
#include "flaws/flaw_markup.h"
#include "flaws/frame_numbers.h"

namespace skv {

// Failure messages name the pieces and texts by their fields.
void PrintTo(const ListPiece& p, std::ostream* os) {
  *os << "{" << p.x << " '" << p.text << "' set " << static_cast<int>(p.glyphs) << " spacing "
      << p.spacing << "}";
}
void PrintTo(const MarkupText& t, std::ostream* os);

namespace {

// ---------------------------------------------------------------------------
// RF. numbers

TEST(FrameNumbers, StoredFramesAreNamedByTheirSettingAndPeriod) {
  struct Case {
    const char* stored;
    FrameNumber frame;
    const char* period;
    int storedSetting;
  };
  const Case cases[] = {
      {"58.3", {28, 3}, "2", 58},
      {"28.3", {28, 3}, "1", 28},
      {"61.2", {31, 2}, "1", 61},
      {"31.2", {31, 2}, "2", 31},
      {"18.7", {5, 7}, "2", 18},
      {"5.7", {5, 7}, "1", 5},
      {"12.5", {12, 5}, "", 12},
      {"53.100", {53, 100}, "", 53},
      // Nothing at the position: no frame.
      {"", {0, 0}, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    const ShownFrame shown = ShownFrameOfStored(c.stored);
    EXPECT_EQ(shown.frame, c.frame);
    EXPECT_EQ(shown.period, c.period);
    EXPECT_EQ(StoredSettingOf(shown), c.storedSetting);
  }
  // Setting 31 in period 1 shows the frames stored under 61; 5 in period 2
  // those under 18; a setting of one period its own whatever the period.
  EXPECT_EQ(StoredSettingOf({{31, 1}, "1"}), 61);
  EXPECT_EQ(StoredSettingOf({{31, 1}, "2"}), 31);
  EXPECT_EQ(StoredSettingOf({{5, 1}, "2"}), 18);
  EXPECT_EQ(StoredSettingOf({{5, 1}, ""}), 5);
  EXPECT_EQ(StoredSettingOf({{12, 1}, "2"}), 12);
  EXPECT_EQ(FrameNumberText({28, 45}), "28.45");
  EXPECT_EQ(FrameNumberText({28, 0}), "");
  EXPECT_EQ(ShownPeriod(5, ""), "1");
  EXPECT_EQ(ShownPeriod(5, "2"), "2");
  EXPECT_EQ(ShownPeriod(12, "2"), "");
}

TEST(FrameNumbers, FrameOrderSteps) {
  struct Case {
    const char* name;
    FrameNumber from;
    FrameStep step;
    int frameCount;
    bool moved;
    int16_t hint;
    FrameNumber to;
    bool periodEmptied;
  };
  const Case cases[] = {
      {"LeftWalksBack", {12, 5}, FrameStep::kPrevious, 30, true, 0, {12, 4}, false},
      {"LeftStopsAtOne", {12, 1}, FrameStep::kPrevious, 30, false, 0, {12, 1}, false},
      {"RightWalksOn", {12, 5}, FrameStep::kNext, 30, true, 0, {12, 6}, false},
      {"RightAtTheCount", {12, 30}, FrameStep::kNext, 30, false, 4, {12, 30}, false},
      {"DownPassesEighteen", {17, 9}, FrameStep::kNextSetting, 30, true, 0, {19, 1}, true},
      {"UpPassesEighteen", {19, 9}, FrameStep::kPreviousSetting, 30, true, 0, {17, 1}, true},
      {"DownToTheNext", {4, 7}, FrameStep::kNextSetting, 30, true, 0, {5, 1}, true},
      {"UpFromTheFirst", {1, 7}, FrameStep::kPreviousSetting, 30, false, 0, {1, 7}, false},
      // Down from the last setting: hint 2, and the period goes all the same.
      {"DownFromTheLast", {51, 3}, FrameStep::kNextSetting, 30, false, 2, {51, 3}, true},
      {"DownFromBeyondTheLast", {53, 3}, FrameStep::kNextSetting, 100, false, 2, {53, 3}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FrameMove move = StepFrameNumber(c.from, c.step, 51, c.frameCount);
    EXPECT_EQ(move.moved, c.moved);
    EXPECT_EQ(move.hint, c.hint);
    EXPECT_EQ(move.frame, c.to);
    EXPECT_EQ(move.periodEmptied, c.periodEmptied);
  }
}

TEST(FrameNumbers, TheRfPrompt) {
  // Setting 5 has 20 frames, 12 has 30; any other 10.
  const auto count = [](int setting) { return setting == 5 ? 20 : setting == 12 ? 30 : 10; };
  struct Case {
    const char* typed;
    bool iceland;
    FrameAnswerResult result;
    FrameNumber frame;
  };
  const Case cases[] = {
      {"12.5", false, FrameAnswerResult::kTaken, {12, 5}},
      // A number alone keeps the setting shown.
      {"7", false, FrameAnswerResult::kTaken, {5, 7}},
      {"12.0", false, FrameAnswerResult::kTaken, {12, 1}},
      {"12.", false, FrameAnswerResult::kTaken, {12, 1}},
      {"18.3", false, FrameAnswerResult::kSettingNotUsed, {18, 3}},
      {"52.1", false, FrameAnswerResult::kSettingOutOfRange, {52, 1}},
      {".4", false, FrameAnswerResult::kSettingOutOfRange, {0, 4}},
      {"12.31", false, FrameAnswerResult::kNumberBeyondCount, {12, 31}},
      {"21", false, FrameAnswerResult::kNumberBeyondCount, {5, 21}},
      // The Iceland values have setting 53 whatever is typed.
      {"12.5", true, FrameAnswerResult::kTaken, {53, 5}},
      {"18.5", true, FrameAnswerResult::kTaken, {53, 5}},
      {"11", true, FrameAnswerResult::kNumberBeyondCount, {53, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.iceland ? " Iceland" : ""));
    const FrameAnswer answer = ReadFrameAnswer(c.typed, 5, c.iceland ? 53 : 51, c.iceland, count);
    EXPECT_EQ(answer.result, c.result);
    EXPECT_EQ(answer.frame, c.frame);
  }
  // The screen offers settings up to 51; the Iceland setting lies beyond
  // them and is taken all the same.
  const FrameAnswer iceland = ReadFrameAnswer("7", 53, 51, true, count);
  EXPECT_EQ(iceland.result, FrameAnswerResult::kTaken);
  EXPECT_EQ(iceland.frame, (FrameNumber{53, 7}));
}

// ---------------------------------------------------------------------------
// The oval series box

TEST(OvalSeriesBox, LabelAndRange) {
  struct Case {
    const char* valueCode;
    const char* value;
    int series, first, last;
    const char* label;
    std::vector<std::string> lines;
    int shownSeries;
  };
  const Case cases[] = {
      // 2 skilling's second series begins with 3b, its first ends with 3a.
      {"T2s", "2s", 2, 3, 5, "Ovalserie 2:", {"2s3b-2s5"}, 2},
      {"T2s", "2s", 1, 1, 3, "Ovalserie 1:", {"2s1-2s3a"}, 1},
      {"T20\x9b",
       "20\x9b",
       1,
       1,
       7,
       "Ovalserie 1:",
       {"20\x9b"
        "1a-20\x9b"
        "7"},
       1},
      {"T4\x9b",
       "4\x9b",
       1,
       1,
       11,
       "Ovalserie 1:",
       {"4\x9b"
        "1-4\x9b"
        "11b"},
       1},
      {"T4\x9b",
       "4\x9b",
       2,
       12,
       21,
       "Ovalserie 2:",
       {"4\x9b"
        "12-4\x9b"
        "21b"},
       2},
      {"T4\x9b",
       "4\x9b",
       3,
       22,
       30,
       "Ovalserie 3:",
       {"4\x9b"
        "22-4\x9b"
        "30"},
       3},
      {"T3s", "3s", 1, 5, 5, "Ovalserie 1:", {"3s5"}, 1},
      // Series 0: one oval series, named 1.
      {"T3s", "3s", 0, 1, 5, "Kun \x82n ovalserie:", {"3s1-3s5"}, 1},
      // The series that served separate runs of printings.
      {"T4s", "4s", 1, 1, 12, "Ovalserie 1:", {"4s1-4s9", "4s12"}, 1},
      {"T4s", "4s", 2, 10, 13, "Ovalserie 2:", {"4s10-4s11", "4s13"}, 2},
      {"T8\x9b",
       "8\x9b",
       3,
       13,
       30,
       "Ovalserie 3:",
       {"8\x9b"
        "13-8\x9b"
        "14",
        "8\x9b"
        "16-8\x9b"
        "20",
        "8\x9b"
        "24-8\x9b"
        "30"},
       3},
      {"T8\x9b",
       "8\x9b",
       4,
       15,
       23,
       "Ovalserie 4:",
       {"8\x9b"
        "15",
        "8\x9b"
        "21-23"},
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.valueCode) + " " + std::to_string(c.series));
    const SeriesBox box = OvalSeriesBoxText({c.valueCode, c.value, "", c.series, c.first, c.last});
    EXPECT_EQ(box.label, c.label);
    std::vector<std::string> lines{box.line1, box.line2, box.line3};
    std::erase(lines, "");
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(box.series, c.shownSeries);
  }
}

// ---------------------------------------------------------------------------
// The ovals' occurrence list

// An entry: repeat code, value + printing (6), place (4), the four columns.
std::string Entry(std::string printing, std::string place, std::string columns) {
  printing.resize(6, ' ');
  place.resize(4, ' ');
  columns.resize(4, ' ');
  return "-" + printing + place + columns;
}

TEST(OvalOccurrences, TheColumnsOfALine) {
  constexpr GlyphSet kSmall = GlyphSet::kSmall;
  struct Case {
    const char* name;
    const char* value;
    const char* printing;
    std::string entry;
    std::vector<ListPiece> pieces;
    bool current;
  };
  const Case cases[] = {
      // The field as stored at 10, the sheet at 44, the position at 52, the
      // frame's columns at 69, 75, 80 and 87 (the last in the tiny set); an
      // inverted frame's "O" in the first column is the arrow.
      {"Plain",
       "4s",
       "12",
       Entry("4s12", "A45", "OBxy"),
       {{10, "4s12  ", kSmall, 1},
        {44, "A", kSmall, 1},
        {52, "45", kSmall, 1},
        {69, "\x19", kSmall, 1},
        {75, "B", kSmall, 1},
        {80, "x", kSmall, 1},
        {87, "y", GlyphSet::kTiny, 1}},
       true},
      {"AnOInALaterColumnStays",
       "4s",
       "1",
       Entry("4s12", "B7", "-O"),
       {{10, "4s12  ", kSmall, 1},
        {44, "B", kSmall, 1},
        {52, "7", kSmall, 1},
        {69, "-", kSmall, 1},
        {75, "O", kSmall, 1}},
       false},
      {"PositionOfThreeFigures",
       "4s",
       "1",
       Entry("4s12", "B100", ""),
       {{10, "4s12  ", kSmall, 1}, {44, "B", kSmall, 1}, {51, "100", kSmall, 1}},
       false},
      // No sheet letter A or B: characters 8-11 are the position.
      {"OneSheet",
       "3s",
       "5",
       Entry("3s5", "12", "-"),
       {{10, "3s5   ", kSmall, 1}, {52, "12", kSmall, 1}, {69, "-", kSmall, 1}},
       true},
      // The joined printings the field cuts short, whole and further left;
      // the current printing is found through them.
      {"JoinedPrinting",
       "4\x9b",
       "96-97",
       Entry("4o96-9", "A3", ""),
       {{2,
         "4\x9b"
         "96-97",
         kSmall, 1},
        {44, "A", kSmall, 1},
        {52, "3", kSmall, 1}},
       true},
      {"TheLongestJoinedPrinting",
       "8\x9b",
       "9b-10",
       Entry("8o9b-1", "B12", ""),
       {{1,
         "8\x9b"
         "9b-10",
         kSmall, 1},
        {44, "B", kSmall, 1},
        {52, "12", kSmall, 1}},
       true},
      // 8 øre's wandering ovals: fixed places, columns 13 and 12, no spacing.
      {"WanderingOval",
       "8\x9b",
       "54",
       Entry("8o54", "B28", "-C"),
       {{4,
         "8\x9b"
         "54  ",
         kSmall, 0},
        {35, "B", kSmall, 0},
        {41, "28/A2", kSmall, 0},
        {69, "\x19", kSmall, 0},
        {75, "-/C", kSmall, 0}},
       true},
      {"WanderingOvalKeepsItsColumn12",
       "8\x9b",
       "1",
       Entry("8o120", "A9", "-D"),
       {{4,
         "8\x9b"
         "120 ",
         kSmall, 0},
        {35, "A", kSmall, 0},
        {41, "4/A9", kSmall, 0},
        {69, "-", kSmall, 0},
        {75, "/D1", kSmall, 0}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ListLine> lines = OvalOccurrenceLines(c.value, c.printing, c.entry);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pieces, c.pieces);
    EXPECT_EQ(lines[0].current, c.current);
  }
}

TEST(OvalOccurrences, LabelAndItsPlace) {
  EXPECT_EQ(OvalOccurrenceLabel("2.45"), "OF. 2.45:");
  EXPECT_EQ(OvalOccurrenceLabelY("8\x9b", "10.91"), 60);
  EXPECT_EQ(OvalOccurrenceLabelY("8\x9b", "1.91"), 82);
  EXPECT_EQ(OvalOccurrenceLabelY("4\x9b", "10.91"), 82);
  // A blank entry is no line; an empty list none.
  EXPECT_EQ(OvalOccurrenceLines("4s", "1", Entry("4s1", "A1", "") + std::string(15, ' ')).size(),
            1u);
  EXPECT_TRUE(OvalOccurrenceLines("4s", "1", "").empty());
}

// ---------------------------------------------------------------------------
// The printing order panel

TEST(PrintingOrderPanel, ItemsCutBeforeTheirRemarkAndTheCurrentOneMarked) {
  const std::vector<std::string> items{"2. periode:",
                                       "3\x9b"
                                       "4 (A-ark)",
                                       "4s2-3",
                                       "16\x9b"
                                       "33A",
                                       "4s12"};
  EXPECT_EQ(PrintingOrderPanelLines(items, "3\x9b", "4"),
            (std::vector<PanelLine>{{"2. periode:", false},
                                    {"3\x9b"
                                     "4",
                                     true},
                                    {"4s2-3", false},
                                    {"16\x9b"
                                     "33A",
                                     false},
                                    {"4s12", false}}));
  EXPECT_TRUE(PrintingOrderPanelLines(items, "4s", "2-3")[2].current);
  EXPECT_TRUE(PrintingOrderPanelLines(items, "16\x9b", "33A")[3].current);
  EXPECT_FALSE(PrintingOrderPanelLines(items, "4s", "1")[4].current);
}

// ---------------------------------------------------------------------------
// The markup of the oval and frame drawings

MarkupPlace PanelPlace(double pictureLeft, bool turned) {
  MarkupPlace place;
  place.pictureLeft = pictureLeft;
  place.clipLeft = pictureLeft - 9;
  place.clipRight = pictureLeft + 187;
  place.scale = 4;
  place.turned = turned;
  return place;
}

constexpr TextAlign kCentred = TextAlign::kCentred;

TEST(BicolouredMarkup, NoEdgeMarkersAndTheFirstItemWithoutDollar) {
  // The reader has passed over the "$" in front of the first item.
  const FlawMarkupElements e =
      LayOutBicolouredMarkup("1Plet$POV03$3<svag$h40,12,hak", false, PanelPlace(104, false));
  EXPECT_TRUE(e.strokes.empty());
  EXPECT_EQ(e.texts, (std::vector<MarkupText>{{0, 172, 86, TextAlign::kLeft, "hak"},
                                              {1, 194, 78, kCentred, "Plet"},
                                              {3, 174, 104, kCentred, "svag"}}));
  // The single-coloured reading of the same text passes over its first item
  // and draws the marker.
  const FlawMarkupElements single =
      LayOutFlawMarkup("1Plet$POV03$3<svag$h40,12,hak", false, PanelPlace(104, false));
  EXPECT_FALSE(single.strokes.empty());
}

TEST(BicolouredMarkup, NewClicheInFrontOfTheOvalsDescription) {
  const FlawMarkupElements e = LayOutBicolouredMarkup("3note", true, PanelPlace(104, false));
  EXPECT_EQ(e.texts, (std::vector<MarkupText>{{1, 194, 78, kCentred, "ny klich\x82"},
                                              {3, 194, 104, kCentred, "note"}}));
}

TEST(BicolouredMarkup, TheLegendOfATurnedFrameIsMirrored) {
  const std::string description = "1\x9bvre venstre hj\x9brne$2<h\x9bjre side$h40,12,hak";
  const FlawMarkupElements upright =
      LayOutBicolouredMarkup(description, false, PanelPlace(357, false));
  EXPECT_EQ(upright.texts,
            (std::vector<MarkupText>{{0, 425, 86, TextAlign::kLeft, "hak"},
                                     {1, 447, 78, kCentred, "\x9bvre venstre hj\x9brne"},
                                     {2, 427, 91, kCentred, "h\x9bjre side"}}));
  // Lines 1 and 2 go to slots 8 and 9, reworded; "<" moves the line 20
  // units right instead of left; the label stays where it was.
  const FlawMarkupElements turned =
      LayOutBicolouredMarkup(description, false, PanelPlace(357, true));
  EXPECT_EQ(turned.texts,
            (std::vector<MarkupText>{{0, 425, 86, TextAlign::kLeft, "hak"},
                                     {8, 447, 249, kCentred, "nedre h\x9bjre hj\x9brne"},
                                     {9, 467, 262, kCentred, "venstre side"}}));
}

TEST(BicolouredMarkup, MalformedItemsDrawNothingOutsideTheFrame) {
  // Shifts that push a turned line out of the frame, labels beyond it,
  // items too short to read, an empty description.
  for (bool turned : {false, true}) {
    const FlawMarkupElements e = LayOutBicolouredMarkup(
        "1>>>>>>>>>>x$9<<<<<<<<<<y$h500,12,x$n40,900,y$$$P$0$", false, PanelPlace(357, turned));
    EXPECT_TRUE(e.texts.empty());
    EXPECT_TRUE(e.strokes.empty());
  }
  EXPECT_TRUE(LayOutBicolouredMarkup("", false, PanelPlace(357, true)).texts.empty());
}

}  // namespace
}  // namespace skv
