// The rules of the composite clichés that need no window: section names and
// how many numbers a set can show, type labels, plate notes, the series
// prompt, where a drawing lies and which pixels its lines give at each
// scale.
#include "composite/composite_sets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/composite_names.h"
#include "data/data_file.h"

namespace skv {
namespace {

const std::string kOe = "\x9b";  // ø

std::string Key(const std::string& name) {
  const SectionKey key = SectionName(name);
  return key.group + key.name;
}

// ---------------------------------------------------------------------------
// Names

TEST(CompositeNames, SetPrefixesNameIssueKindValueAndSeries) {
  EXPECT_EQ(CompositeSetPrefix("A", "4s", false, 2), "AF4s2-");
  EXPECT_EQ(CompositeSetPrefix("A", "4s", false, 0), "AF4s0-");
  EXPECT_EQ(CompositeSetPrefix("V", "10" + kOe, false, 3), "VF10" + kOe + "3-");
  // The cliché types have one set, named as series 1.
  EXPECT_EQ(CompositeSetPrefix("A", "2s", true, 4), "AQ2s1-");
}

TEST(CompositeNames, EveryNumberHasItsCharacter) {
  struct Case {
    int number;
    char character;
  };
  const Case cases[] = {
      {1, '1'},  {9, '9'},  {10, 'A'}, {35, 'Z'}, {36, '0'}, {37, '^'}, {39, '`'}, {40, '#'},
      {46, ')'}, {47, '!'}, {48, '-'}, {49, ','}, {50, '-'}, {60, '7'}, {0, '\0'}, {256, '\0'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(CompositeNumberCharacter(c.number), c.character);
  }
  EXPECT_EQ(CompositeSectionName(CompositeSetPrefix("A", "4s", false, 2), 10), "AF4s2-A");
  EXPECT_EQ(CompositeSectionName(CompositeSetPrefix("A", "4s", false, 2), 36), "AF4s2-0");
  EXPECT_EQ(CompositeSectionName(CompositeSetPrefix("A", "4s", false, 2), 48), "AF4s2--");
  EXPECT_EQ(CompositeSectionName(CompositeSetPrefix("A", "2s", true, 1), 1), "AQ2s1-1");
  EXPECT_EQ(CompositeSectionName("AF4s2-", 0), "AF4s2-") << "no character for number 0";
}

TEST(CompositeNames, OnlyTheNumbersWithKeysOfTheirOwnCount) {
  // From 50 on the characters repeat those of 45 and up: "-" is 48 and 50.
  EXPECT_EQ(Key("AF4s2-" + std::string(1, CompositeNumberCharacter(50))), Key("AF4s2--"));
  EXPECT_EQ(DistinctCompositeNumbers("AF4s2-"), 49);
  // Seven characters leave the eighth for the number.
  EXPECT_EQ(DistinctCompositeNumbers("MF32" + kOe + "9-"), 49);
  // Eight characters: the number character is cut off, every number names
  // the same section.
  EXPECT_EQ(Key("MF32" + kOe + "12-1"), Key("MF32" + kOe + "12-2"));
  EXPECT_EQ(DistinctCompositeNumbers("MF32" + kOe + "12-"), 1);

  // The ovals of 100 øre and 100 aur count by character code: 10 is ":",
  // and 49, a small "a", would name the section of 17, "A".
  EXPECT_TRUE(CountsByCharacterCode("TF100O-"));
  EXPECT_FALSE(CountsByCharacterCode("TF10" + kOe + "1-"));
  EXPECT_EQ(CompositeSectionName("TF100O-", 10), "TF100O-:");
  EXPECT_EQ(CompositeSectionName("TF100A-", 17), "TF100A-A");
  EXPECT_EQ(Key("TF100O-" + std::string(1, 'a')), Key(CompositeSectionName("TF100O-", 17)));
  EXPECT_EQ(DistinctCompositeNumbers("TF100O-"), 48);
  EXPECT_EQ(DistinctCompositeNumbers("TF100A-"), 48);
  EXPECT_EQ(ShownCompositeCount(60, "TF100O-"), 48);
  // The frames of a stored setting and the ovals of a short value count as
  // any set does.
  EXPECT_EQ(DistinctCompositeNumbers(FrameSetPrefix(58)), 49);
  EXPECT_EQ(DistinctCompositeNumbers(BicolouredOvalSetPrefix("16" + kOe, 9)), 49);
  EXPECT_EQ(DistinctCompositeNumbers(BicolouredOvalSetPrefix("16" + kOe, 10)), 1);

  EXPECT_EQ(ShownCompositeCount(12, "AF4s2-"), 12);
  EXPECT_EQ(ShownCompositeCount(200, "AF4s2-"), 49);
  EXPECT_EQ(ShownCompositeCount(5, "MF32" + kOe + "12-"), 1);
  EXPECT_EQ(ShownCompositeCount(0, "AF4s2-"), 0);
}

TEST(CompositeNames, TheCountIsTheFirstByte) {
  EXPECT_EQ(CompositeCount(""), 0);
  EXPECT_EQ(CompositeCount(std::string("\x27\x01\x02", 3)), 39);
  EXPECT_EQ(CompositeCount(std::string(1, '\xFF')), 255);
}

// ---------------------------------------------------------------------------
// Type labels and plate notes

struct LabelCase {
  const char* issue;
  std::string value;
  int series;
  int number;
  std::string label;
};

TEST(CompositeTypeLabels, FollowTheCatalogue) {
  const std::string v10 = "10" + kOe, v20 = "20" + kOe, m3 = "3" + kOe, m4 = "4" + kOe;
  const LabelCase cases[] = {
      // Letters by pairs of numbers, any series.
      {"M", "2s", 1, 1, "A"},
      {"M", "2s", 1, 2, "A"},
      {"M", "4s", 2, 3, "B"},
      {"M", "16s", 1, 6, "C"},
      {"M", "2s", 1, 7, "D"},
      {"M", "2s", 1, 40, "D"},
      // By sixes.
      {"M", m3, 1, 6, "A"},
      {"M", m3, 1, 7, "B"},
      {"M", m3, 1, 18, "C"},
      {"M", m3, 1, 19, "D"},
      // By dozens, series 1 only.
      {"M", m4, 1, 12, "A"},
      {"M", m4, 1, 13, "B"},
      {"M", "8" + kOe, 1, 25, "C"},
      {"M", "32" + kOe, 1, 37, "D"},
      {"M", m4, 2, 1, ""},
      {"I", "3s", 1, 2, "1"},
      {"I", "3s", 1, 3, "2"},
      {"I", "3a", 1, 3, ""},
      // V 10 øre: series 2 and 3 have their own tables, series 1 none.
      {"V", v10, 1, 1, ""},
      {"V", v10, 2, 1, "1"},
      {"V", v10, 2, 4, "1A"},
      {"V", v10, 2, 10, "2A"},
      {"V", v10, 2, 30, "5A"},
      {"V", v10, 2, 31, ""},
      {"V", v10, 3, 1, "1B"},
      {"V", v10, 3, 4, "2A"},
      {"V", v10, 3, 8, "3B"},
      {"V", v10, 3, 12, "5A"},
      {"V", v10, 3, 13, ""},
      // V 20 øre: the number, in series 3 shifted back; 16 is not known.
      {"V", v20, 1, 3, ""},
      {"V", v20, 2, 5, "5"},
      {"V", v20, 2, 16, "?"},
      {"V", v20, 3, 4, "4"},
      {"V", v20, 3, 5, "4"},
      {"V", v20, 3, 13, "12"},
      {"V", v20, 3, 14, "12"},
      {"V", v20, 3, 17, "15"},
      {"V", v20, 3, 18, "?"},
      // The rows of the bicoloured screen.
      {"T", "2s", 2, 5, ""},
      {"T", "2s", 3, 5, "5"},
      {"T", "4s", 1, 9, "9"},
      {"T", "7c", 1, 2, "2"},
      {"T", "7c", 1, 4, "3"},
      {"T", "7c", 1, 5, "4"},
      // Values without a rule.
      {"A", "4s", 2, 10, ""},
      {"M", "10" + kOe, 1, 1, ""},
  };
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(std::string(c.issue) + c.value + " series " + std::to_string(c.series) +
                 " number " + std::to_string(c.number));
    EXPECT_EQ(CompositeTypeLabel(c.issue, c.value, c.series, c.number), c.label);
  }
}

TEST(CompositePlateNotes, NameThePlatesOfTheSeries) {
  EXPECT_EQ(CompositePlateNote("P", "4s", 1), " (plade I-II)");
  EXPECT_EQ(CompositePlateNote("L", "4s", 2), " (plade III-IV)");
  EXPECT_EQ(CompositePlateNote("P", "4s", 3), " (plade V-VI)");
  EXPECT_EQ(CompositePlateNote("L", "4s", 4), " (plade VII-VIII)");
  EXPECT_EQ(CompositePlateNote("P", "4s", 4), "");
  EXPECT_EQ(CompositePlateNote("A", "4s", 1), "");
}

// ---------------------------------------------------------------------------
// The series prompt

TEST(CompositeSeriesPrompt, OffersTheSeriesShown) {
  EXPECT_EQ(SeriesPromptDefault(3), 3);
  EXPECT_EQ(SeriesPromptDefault(18), 5);
  EXPECT_EQ(SeriesPromptDefault(52), 52);
  EXPECT_EQ(SeriesPromptDefault(53), 23);
}

TEST(CompositeSeriesPrompt, RefusesWhatTheValueDoesNotHave) {
  const std::string v10 = "V", ten = "10" + kOe;
  EXPECT_FALSE(SeriesAccepted("A", "4s", 0, 6, FlawOrder::kByPosition)) << "series 0 only by Up";
  EXPECT_TRUE(SeriesAccepted("A", "4s", 1, 6, FlawOrder::kByPosition));
  EXPECT_TRUE(SeriesAccepted("A", "4s", 6, 6, FlawOrder::kByPosition));
  EXPECT_FALSE(SeriesAccepted("A", "4s", 7, 6, FlawOrder::kByPosition));
  EXPECT_TRUE(SeriesAccepted("V", ten, 1, 3, FlawOrder::kByPosition));
  EXPECT_FALSE(SeriesAccepted("V", ten, 2, 3, FlawOrder::kByPosition))
      << "V 10 øre has no series 2 here";
  EXPECT_TRUE(SeriesAccepted("V", ten, 3, 3, FlawOrder::kByPosition));
  EXPECT_FALSE(SeriesAccepted("M", "4" + kOe, 4, 5, FlawOrder::kByPosition));
  EXPECT_FALSE(SeriesAccepted("I", "3s", 4, 5, FlawOrder::kByNumber));
  EXPECT_FALSE(SeriesAccepted("I", "5a", 4, 5, FlawOrder::kByPosition));
  EXPECT_TRUE(SeriesAccepted("I", "5a", 4, 5, FlawOrder::kFramesByNumber));
  EXPECT_TRUE(SeriesAccepted("M", "4s", 18, 20, FlawOrder::kByPosition));
  EXPECT_FALSE(SeriesAccepted("M", "4s", 18, 20, FlawOrder::kFramesByNumber));
}

// ---------------------------------------------------------------------------
// Where a drawing lies and what its lines give

TEST(CompositeGeometry, FollowsTheIssue) {
  struct Case {
    const char* issue;
    int k;
    CompositeGeometry expected;
  };
  const Case cases[] = {
      {"C", 2, {912, 12, 23}}, {"R", 4, {912, 24, 46}},  {"P", 3, {888, 27, 25}},
      {"L", 2, {888, 18, 17}}, {"A", 2, {980, -12, 17}}, {"A", 4, {980, -24, 34}},
      {"M", 3, {980, 0, 7}},   {"V", 2, {980, 0, 5}},    {"I", 4, {980, 0, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.issue) + " k " + std::to_string(c.k));
    const CompositeGeometry g = CompositeGeometryOf(c.issue, c.k);
    EXPECT_EQ(g.lines, c.expected.lines);
    EXPECT_EQ(g.firstRow, c.expected.firstRow);
    EXPECT_EQ(g.cropLeft, c.expected.cropLeft);
  }
  EXPECT_EQ(CompositeAreaRight(2), 419);
  EXPECT_EQ(CompositeAreaRight(3), 629);  // round(629.5) is 630, the line ends before it
  EXPECT_EQ(CompositeAreaRight(4), 838);
}

// A picture line of runs (start, end) below 255.
std::string Line(const std::vector<int>& bytes) {
  std::string line(1, static_cast<char>(bytes.size()));
  for (int b : bytes) line += static_cast<char>(b);
  return line;
}

std::string Lines(int count, const std::vector<int>& bytes) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += Line(bytes);
  return lines;
}

TEST(CompositePicture, ShortRunsUseTheDivisorThree) {
  // At k = 3 for issue M (x0 = 7) the run 100-101 is drawn as the line from
  // pixel 68 to pixel 70, which inks 68 and 69; with the divisor 4 it would
  // end at 69 and ink 68 only. A run of three units or more ends at its
  // end's pixel.
  const CompositePicture p = CompositePictureRuns(Lines(1, {100, 101, 120, 123}), "M", 3);
  ASSERT_EQ(p.runs.size(), 2u);
  EXPECT_EQ(p.runs[0], (PixelRun{1, 68, 69}));
  EXPECT_EQ(p.runs[1], (PixelRun{1, 83, 85}));  // 3 x 120 / 4 - 7 .. 3 x 123 / 4 - 7
}

TEST(CompositePicture, LinesDrawnAtEachScale) {
  // Eight lines, line i with a run at 10 i: which lines the scale draws, and
  // the rows they land on from row 1 down.
  std::string drawing;
  for (int i = 1; i <= 8; ++i) drawing += Line({10 * i, 10 * i + 8});
  struct Case {
    int k;
    std::vector<int> lines;  // 1-based
  };
  const Case cases[] = {
      {2, {2, 4, 6, 8}},
      {3, {1, 2, 4, 5, 6, 8}},
      {4, {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("k " + std::to_string(c.k));
    const CompositePicture p = CompositePictureRuns(drawing, "V", c.k);
    const int x0 = 10 * c.k / 4;
    ASSERT_EQ(p.runs.size(), c.lines.size());
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(p.runs[i].y, static_cast<int>(i) + 1);
      EXPECT_EQ(p.runs[i].x1, c.k * 10 * c.lines[i] / 4 - x0);
    }
    // Every line of the issue clears its row, drawn by the drawing or not.
    EXPECT_EQ(p.rows.size(), 980u * (c.k == 2 ? 2 : c.k == 3 ? 3 : 4) / 4);
    EXPECT_EQ(p.rows.front(), 1);
    EXPECT_EQ(p.rows.back(), static_cast<int>(p.rows.size()));
  }
}

TEST(CompositePicture, AnEmptyDrawingStillClearsTheArea) {
  const CompositePicture p = CompositePictureRuns("", "P", 2);
  EXPECT_TRUE(p.runs.empty());
  ASSERT_EQ(p.rows.size(), 444u);  // 888 lines, every second
  EXPECT_EQ(p.rows.front(), 19);   // below the 9k rows of the 1854 issue
  EXPECT_EQ(p.areaRight, 419);
}

TEST(CompositePicture, RunsStayInTheArea) {
  // Issue A starts 6k rows above the window: at k = 4 its first 23 lines
  // fall above it. A run across the crop starts at pixel 0, one wholly left
  // of it is left out, one reaching into the header panel is cut at the
  // area's edge, and one that ends before it starts is left out.
  std::string drawing = Lines(23, {100, 120});
  //                    10-20     30-40   865 ...                 ... 1120    1220-1120
  drawing += Line({10, 20, 30, 40, 255, 255, 255, 100, 255, 100, 200, 100});
  const CompositePicture p = CompositePictureRuns(drawing, "A", 4);
  EXPECT_EQ(p.rows.front(), 0);
  ASSERT_EQ(p.runs.size(), 2u);
  EXPECT_EQ(p.runs[0], (PixelRun{0, 0, 40 - 34}));
  EXPECT_EQ(p.runs[1], (PixelRun{0, 865 - 34, 838}));
}

}  // namespace
}  // namespace skv
