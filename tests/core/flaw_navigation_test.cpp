// How the cliché-flaw screen moves and what it shows beside the picture: the
// arrow steps over sheet edges, positions fitted to a printing's sheets and
// typed positions, the position box, the C-number display forms, the steps
// of number order and typed C-numbers, the series box and the occurrence
// list.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "flaws/cliche_numbers.h"
#include "flaws/flaw_lists.h"
#include "flaws/flaw_positions.h"

namespace skv {
namespace {

// ---------------------------------------------------------------------------
// Positions

struct StepCase {
  // Position text as the session holds it: an optional sheet letter followed by the number on that
  // sheet.
  const char* from;
  int sheets;
  PositionStep step;
  const char* to;  // nullptr: a beep
};

// Each case makes one call of StepPosition on a start text and a sheet count. An empty result
// means that the step would leave the printing, so the position has to stay where it is.
TEST(PositionSteps, CrossSheetEdgesAndStopAtTheEnds) {
  using P = PositionStep;
  // The expected texts treat a sheet as 100 positions in rows of ten, with the sheets following
  // one another. Left and right change the position by 1, up and down by 10. Down from A95 gives
  // 105, which is B5 when there is a second sheet. Up from D8 goes back ten to C98. A result below
  // A1 or beyond the last sheet is no move, so 95 down on one sheet gives nothing.
  const std::vector<StepCase> cases{
      {"A100", 4, P::kRight, "B1"},  // one sheet further, not two
      {"B100", 4, P::kRight, "C1"},
      {"C100", 4, P::kRight, "D1"},
      {"D100", 4, P::kRight, nullptr},
      {"A100", 2, P::kRight, "B1"},
      {"B100", 2, P::kRight, nullptr},
      {"A45", 2, P::kRight, "A46"},
      {"100", 1, P::kRight, nullptr},
      {"B1", 2, P::kLeft, "A100"},
      {"D1", 4, P::kLeft, "C100"},
      {"A1", 2, P::kLeft, nullptr},
      {"1", 1, P::kLeft, nullptr},
      {"A95", 2, P::kDown, "B5"},
      {"B95", 2, P::kDown, nullptr},
      {"B95", 4, P::kDown, "C5"},
      {"A45", 2, P::kDown, "A55"},
      {"95", 1, P::kDown, nullptr},
      {"B5", 2, P::kUp, "A95"},
      {"A5", 2, P::kUp, nullptr},
      {"D8", 4, P::kUp, "C98"},
      {"12", 1, P::kUp, "2"},
      // Several sheets: a text without letter is on sheet A; one sheet: the
      // letter is dropped.
      {"100", 2, P::kRight, "B1"},
      {"A45", 1, P::kRight, "46"},
      // Home and End: the first and last position of the printing.
      {"B37", 2, P::kFirst, "A1"},
      {"C37", 4, P::kLast, "D100"},
      {"B37", 2, P::kLast, "B100"},
      {"37", 1, P::kLast, "100"},
      {"37", 1, P::kFirst, "1"},
  };
  for (const StepCase& c : cases) {
    // The step is traced as its integer value, so a failure message has to be matched against the
    // order of the enumerators.
    SCOPED_TRACE(std::string(c.from) + " sheets " + std::to_string(c.sheets) + " step " +
                 std::to_string(static_cast<int>(c.step)));
    const std::optional<std::string> to = StepPosition(c.from, c.sheets, c.step);
    if (c.to == nullptr) {
      // The streamed text is evaluated only when the expectation fails, and it fails only when a
      // value is present, so the dereference never meets an empty optional.
      EXPECT_FALSE(to.has_value()) << *to;
    } else {
      // ASSERT rather than EXPECT, because the next line dereferences the optional. A failure here
      // ends the whole test, and the remaining cases of the table are not run.
      ASSERT_TRUE(to.has_value());
      EXPECT_EQ(*to, c.to);
    }
  }
}

// Two fitting rules are compared on the same input. Fitting on entry wants the exact form for the
// sheet count and otherwise restarts at the first position. Fitting after a change of printing is
// more lenient: it keeps A45 on one sheet and 45 on two, and restarts only when the lettered sheet
// does not exist in the new printing.
TEST(Positions, FittedToThePrintingsSheets) {
  struct Case {
    const char* text;
    int sheets;
    const char* onEntry;
    const char* afterPrintingChange;
  };
  // The restart text depends on the sheet count: "1" on a single sheet, "A1" on several. A0 shows
  // the difference between the functions once more, since entry replaces it and a change of
  // printing leaves it alone.
  const std::vector<Case> cases{
      {"A45", 1, "1", "A45"},  // one sheet: a lettered position starts again
      {"B45", 1, "1", "1"},    // ... and one past sheet A is position 1
      {"45", 1, "45", "45"},    {"45", 2, "A1", "45"},   // two sheets: a position needs its letter
      {"B45", 2, "B45", "B45"}, {"C45", 2, "A1", "A1"},  // a sheet two-sheet printings do not have
      {"D3", 2, "A1", "A1"},    {"C45", 4, "C45", "C45"},
      {"A0", 2, "A1", "A0"},  // no such position
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " on " + std::to_string(c.sheets));
    EXPECT_EQ(FitPositionOnEntry(c.text, c.sheets), c.onEntry);
    EXPECT_EQ(FitPositionToPrinting(c.text, c.sheets), c.afterPrintingChange);
  }
}

TEST(Positions, TypedPositions) {
  struct Case {
    const char* typed;
    int sheets;
    const char* text;  // nullptr: refused (hint 8)
  };
  // An accepted answer comes back in the form that suits the sheet count: 7 gains the letter A on
  // two sheets, and A45 loses it on one. Numbers outside 1 to 100 and empty input are refused. A
  // sheet letter the printing lacks, such as C on two sheets, is refused too, whereas X is read as
  // sheet A.
  const std::vector<Case> cases{
      {"B7", 2, "B7"},    {"7", 2, "A7"},      {"A100", 2, "A100"},  {"C45", 2, nullptr},
      {"C45", 4, "C45"},  {"D100", 4, "D100"}, {"A45", 1, "45"},     {"45", 1, "45"},
      {"A0", 2, nullptr}, {"101", 1, nullptr}, {"B101", 2, nullptr}, {"", 2, nullptr},
      {"X12", 2, "A12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " on " + std::to_string(c.sheets));
    const PositionAnswer answer = ReadPositionAnswer(c.typed, c.sheets);
    EXPECT_EQ(answer.accepted, c.text != nullptr);
    // The text is compared only for accepted answers; what a refused answer carries in it is left
    // open.
    if (c.text != nullptr) {
      EXPECT_EQ(answer.text, c.text);
    }
  }
}

// PositionBoxText returns two texts that may differ: the one shown beside the picture and the one
// the session goes on with. For A4s1 on one sheet, A45 is shown as "pos. 45" while the session
// text keeps its letter.
TEST(Positions, PositionBox) {
  struct Case {
    const char* printingCode;
    const char* text;
    int sheets;
    const char* shown;
    const char* positionText;
  };
  // The plate numeral depends on the printing as well as on the sheet: sheet B is IV for P4s4 but
  // II for C3c1. The literals are split after \xfa because a hex escape takes in every hex digit
  // that follows, so "\xfa45" would be read as one oversized escape.
  const std::vector<Case> cases{
      {"P4s4", "A45", 2,
       "III\xfa"
       "45",
       "A45"},
      {"P4s4", "B7", 2,
       "IV\xfa"
       "7",
       "B7"},
      {"C3c1", "B100", 2,
       "II\xfa"
       "100",
       "B100"},
      {"A4s1", "45", 1, "pos. 45", "45"},
      {"A4s1", "A45", 1, "pos. 45", "A45"},
      {"A4s5", "45", 2, "A45", "A45"},  // the letter is added to the session's text too
      {"A4s5", "C12", 4, "C12", "C12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.printingCode) + " " + c.text);
    const PositionBox box = PositionBoxText(c.printingCode, c.text, c.sheets);
    EXPECT_EQ(box.shown, c.shown);
    EXPECT_EQ(box.positionText, c.positionText);
  }
}

// ---------------------------------------------------------------------------
// C-numbers

TEST(ClicheNumbers, DisplayForms) {
  struct Case {
    const char* valueCode;
    const char* cliche;
    const char* shown;
  };
  // For the plate values the hundreds digit becomes the Roman numeral and the rest the position,
  // with a rest of 0 shown as 100. So 245 is plate II position 45, and 300 is plate III position
  // 100. A series prefix is dropped in this form: 2.345 becomes III and 45. The other values keep
  // the whole text after "C.".
  const std::vector<Case> cases{
      {"C3c", "245",
       "II\xfa"
       "45"},
      {"C3c", "205",
       "II\xfa"
       "5"},
      {"P2s", "300",
       "III\xfa"
       "100"},
      {"P4s", "1.100",
       "I\xfa"
       "100"},
      {"P4s", "2.345",
       "III\xfa"
       "45"},
      {"L4s", "4.701",
       "VII\xfa"
       "1"},
      {"L8s", "899",
       "VIII\xfa"
       "99"},
      {"A4s", "2.45", "C.2.45"},
      {"M4\x9b", "5", "C.5"},
      // Not a plate number: shown as it stands.
      {"C3c", "?", "C.?"},
      {"C3c", "945", "C.945"},
      {"P4s", ".34", "C..34"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.valueCode) + " " + c.cliche);
    EXPECT_EQ(ClicheDisplayForm(c.valueCode, c.cliche), c.shown);
  }
}

NumberLimits Limits(int seriesCount, std::vector<int> last) {
  NumberLimits limits;
  limits.seriesCount = seriesCount;
  // The index is the series number, so the first element of the list belongs to series 0. The
  // second condition keeps a list that is too long from writing past kMaxSeries, and series not
  // listed keep the value NumberLimits starts with.
  for (size_t i = 0; i < last.size() && i <= kMaxSeries; ++i) limits.lastNumber[i] = last[i];
  return limits;
}

struct MoveCase {
  const char* name;
  const char* valueCode;
  const char* from;
  NumberStep step;
  NumberLimits limits;
  const char* to;  // nullptr: nothing moves
  int hint;
};
// GoogleTest finds this overload through the namespace of the type and uses it to print the
// parameter. It has to stay in the same namespace as MoveCase.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class NumberStepTest : public testing::TestWithParam<MoveCase> {};

TEST_P(NumberStepTest, MovesByNumberAndSeries) {
  const MoveCase& c = GetParam();
  const NumberMove move = StepClicheNumber(c.valueCode, c.from, c.step, c.limits);
  EXPECT_EQ(move.hint, c.hint);
  // Hint and movement are checked separately because a step can be refused without a hint: left
  // from 1.100 gives hint 0 and no move.
  EXPECT_EQ(move.moved, c.to != nullptr);
  if (c.to != nullptr) {
    EXPECT_EQ(move.cliche, c.to);
  }
}

const NumberLimits kP4s = Limits(3, {0, 699, 699, 699});
const NumberLimits kL4s = Limits(4, {0, 899, 899, 899, 800});
const NumberLimits kM4o = Limits(3, {0, 40, 30, 20});
// Series 0 has a limit of its own here, 18, where the other limit sets have 0. That is why a bare
// "18" under A4s is already at its end, while a bare number under M4 counts as series 1.
const NumberLimits kA4s = Limits(6, {18, 100, 100, 100, 100, 100, 100});
const NumberLimits kV10o = Limits(3, {0, 100, 30, 12});

// A change of series goes to the first number of the target and does not carry the number over.
// For P4s and L4s each series covers two plates, so series 2 starts at 301 and series 4 at 701;
// for M4 it is simply 1. C3c has no next series although the limits passed name three. V10 does
// not go up from series 2 to series 1. The last argument builds the test names, which must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Flaws, NumberStepTest,
    testing::Values(
        MoveCase{"P4sLeftFrom101", "P4s", "1.101", NumberStep::kPrevious, kP4s, "1.100", 0},
        MoveCase{"P4sLeftOn100", "P4s", "1.100", NumberStep::kPrevious, kP4s, nullptr, 0},
        MoveCase{"P4sLeftOn300", "P4s", "2.300", NumberStep::kPrevious, kP4s, nullptr, 0},
        MoveCase{"C3cLeftOn100", "C3c", "100", NumberStep::kPrevious, kP4s, nullptr, 0},
        MoveCase{"LeftOn1", "M4\x9b", "2.1", NumberStep::kPrevious, kM4o, nullptr, 0},
        MoveCase{"L4sDownFromSeries3", "L4s", "3.512", NumberStep::kNextSeries, kL4s, "4.701", 0},
        MoveCase{"P4sDownRestartsAtThePlate", "P4s", "1.150", NumberStep::kNextSeries, kP4s,
                 "2.301", 0},
        MoveCase{"DownFromTheLastSeries", "P4s", "3.510", NumberStep::kNextSeries, kP4s, nullptr,
                 1},
        MoveCase{"DownWithOneSeries", "C3c", "150", NumberStep::kNextSeries, kP4s, nullptr, 1},
        MoveCase{"M4oSeriesOneIsBare", "M4\x9b", "5", NumberStep::kNextSeries, kM4o, "2.1", 0},
        MoveCase{"M4oUpToSeriesOne", "M4\x9b", "2.7", NumberStep::kPreviousSeries, kM4o, "1", 0},
        MoveCase{"UpFromSeriesOne", "A4s", "1.5", NumberStep::kPreviousSeries, kA4s, nullptr, 0},
        MoveCase{"V10oUpFromSeries2", "V10\x9b", "2.5", NumberStep::kPreviousSeries, kV10o, nullptr,
                 0},
        MoveCase{"V10oUpFromSeries3", "V10\x9b", "3.5", NumberStep::kPreviousSeries, kV10o, "2.1",
                 0},
        MoveCase{"RightWithinTheSeries", "M4\x9b", "2.29", NumberStep::kNext, kM4o, "2.30", 0},
        MoveCase{"RightAtTheSeriesEnd", "M4\x9b", "2.30", NumberStep::kNext, kM4o, nullptr, 3},
        MoveCase{"A4sSpareSeries0EndsAt18", "A4s", "18", NumberStep::kNext, kA4s, nullptr, 3},
        MoveCase{"A4sSpareSeries0", "A4s", "17", NumberStep::kNext, kA4s, "18", 0}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

struct AnswerCase {
  const char* name;
  const char* valueCode;
  const char* typed;
  int startSeries;
  NumberLimits limits;
  const char* cliche;  // nullptr: refused with hint
  int hint;
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class NumberAnswerTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(NumberAnswerTest, ReadsTheTypedNumber) {
  const AnswerCase& c = GetParam();
  const NumberAnswer answer = ReadClicheAnswer(c.valueCode, c.typed, c.startSeries, c.limits);
  EXPECT_EQ(answer.hint, c.hint);
  // A refused answer is judged by its hint alone; its number is not compared.
  if (c.cliche != nullptr) {
    EXPECT_EQ(answer.cliche, c.cliche);
  }
}

const NumberLimits kOneSeries = Limits(1, {0, 299});

INSTANTIATE_TEST_SUITE_P(
    Flaws, NumberAnswerTest,
    testing::Values(AnswerCase{"SeriesAndNumber", "M4\x9b", "2.5", 1, kM4o, "2.5", 0},
                    AnswerCase{"WithoutDotKeepsTheStartSeries", "M4\x9b", "7", 3, kM4o, "3.7", 0},
                    AnswerCase{"StartSeries0CountsAs1", "M4\x9b", "7", 0, kM4o, "7", 0},
                    AnswerCase{"SeriesBeyondTheValues", "M4\x9b", "4.1", 1, kM4o, nullptr, 1},
                    AnswerCase{"NumberBeyondTheSeries", "M4\x9b", "3.21", 1, kM4o, nullptr, 3},
                    AnswerCase{"NumberZeroIsOne", "M4\x9b", "2.0", 1, kM4o, "2.1", 0},
                    AnswerCase{"SeriesZeroIsOne", "M4\x9b", "0.4", 1, kM4o, "4", 0},
                    AnswerCase{"A4sSeries0Uses18", "A4s", "0.19", 1, kA4s, nullptr, 3},
                    AnswerCase{"A4sSeries0WithinItsLimit", "A4s", "0.18", 1, kA4s, "1.18", 0},
                    AnswerCase{"P16sClampsTo100", "P16s", "150", 1, Limits(1, {0, 200}), "100", 0},
                    AnswerCase{"C3cPlateIOfSmallNumbers", "C3c", "45", 1, kOneSeries, "145", 0},
                    AnswerCase{"C3cPlateII", "C3c", "250", 1, kOneSeries, "250", 0},
                    AnswerCase{"C3cAboveThePlates", "C3c", "299", 1, Limits(1, {0, 400}), "299", 0},
                    AnswerCase{"C3cBeyondPlateII", "C3c", "350", 1, Limits(1, {0, 400}), "200", 0},
                    // The plate pair decides the series of P4s and L4s, and the number
                    // stays on the pair's plates.
                    AnswerCase{"P4sPlateII", "P4s", "1.250", 1, kP4s, "1.250", 0},
                    AnswerCase{"P4sPlatePairOfTheNumber", "P4s", "1.345", 1, kP4s, "2.345", 0},
                    AnswerCase{"P4sThirdPair", "P4s", "650", 1, kP4s, "3.650", 0},
                    AnswerCase{"P4sBelowItsFirstPlate", "P4s", "45", 1, kP4s, "1.100", 0},
                    AnswerCase{"L4sFourthPair", "L4s", "4.750", 1, kL4s, "4.750", 0},
                    AnswerCase{"P4sHasNoFourthPair", "P4s", "3.699", 3, kP4s, "3.699", 0}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// Both arguments count: 4s is blocked under P but not under A, and P is blocked for 4s but not for
// 16s.
TEST(ClicheNumbers, NumberOrderBlockedByIssueAndValue) {
  EXPECT_TRUE(NumberOrderBlocked("P", "4s"));
  EXPECT_FALSE(NumberOrderBlocked("P", "16s"));
  EXPECT_TRUE(NumberOrderBlocked("C", "4c"));
  EXPECT_TRUE(NumberOrderBlocked("L", "8s"));
  EXPECT_TRUE(NumberOrderBlocked("M", "10\x9b"));
  EXPECT_FALSE(NumberOrderBlocked("M", "4\x9b"));
  EXPECT_FALSE(NumberOrderBlocked("A", "4s"));
}

// ---------------------------------------------------------------------------
// Series box

TEST(SeriesBox, LabelSeriesAndPrintings) {
  struct Case {
    const char* valueCode;
    const char* value;
    const char* printing;
    int series, first, last;
    const char* label;
    const char* line1;
    const char* line2;
    int shownSeries;
  };
  // The shown series can differ from the one passed in: 0 counts as 1, a value with a single
  // series always shows 1, and A4s printing 10b turns series 4 into 5 while 10a leaves it at 4.
  // The range of printings is written as one span, as a single printing when both ends are equal,
  // or over two lines, as with 4s5-4s6 and 4s8a-4s8b.
  const std::vector<Case> cases{
      {"M4\x9b", "4\x9b", "12", 2, 10, 15, "Serie 2:",
       "4\x9b"
       "10-4\x9b"
       "15",
       "", 2},
      {"M4\x9b", "4\x9b", "3", 0, 3, 3, "Serie 1:",
       "4\x9b"
       "3",
       "", 1},
      {"A2s", "2s", "3", 1, 1, 7, "Kun \x82n serie:", "2s1-2s7", "", 1},
      {"A2s", "2s", "3", 4, 1, 7, "Kun \x82n serie:", "2s1-2s7", "", 1},
      {"P4s", "4s", "2", 1, 1, 3, "Serie 1:", "4s1-4s3", "", 1},
      {"P4s", "4s", "6", 2, 4, 6, "Serie 2:", "4s4", "4s6", 2},
      {"A4s", "4s", "8a", 2, 5, 8, "Serie 2:", "4s5-4s6", "4s8a-4s8b", 2},
      {"A4s", "4s", "10b", 4, 9, 10, "Serie 5:", "4s10b", "", 5},
      {"A4s", "4s", "10a", 4, 9, 10, "Serie 4:", "4s9-4s10a", "", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.valueCode) + " " + c.printing);
    // The braces fill the input by position, so the order of these six values must follow the
    // declaration of the parameter's type.
    const SeriesBox box =
        SeriesBoxText({c.valueCode, c.value, c.printing, c.series, c.first, c.last});
    EXPECT_EQ(box.label, c.label);
    EXPECT_EQ(box.line1, c.line1);
    EXPECT_EQ(box.line2, c.line2);
    EXPECT_EQ(box.series, c.shownSeries);
  }
}

// ---------------------------------------------------------------------------
// Occurrence list

// An entry: repeat code, value + printing (6), position (4 with or without
// sheet letter), 4 unused characters.
std::string Entry(char repeat, std::string printing, std::string position) {
  // resize pads a short text with blanks but also cuts a long one, so every entry comes out at 1 +
  // 6 + 4 + 4 = 15 characters and entries can simply be joined into a list.
  printing.resize(6, ' ');
  position.resize(4, ' ');
  return std::string(1, repeat) + printing + position + "    ";
}

TEST(OccurrenceList, LinesOfTheLeftColumn) {
  struct Case {
    const char* name;
    const char* issue;
    const char* value;
    const char* printing;
    std::string entry;
    int runningNumber;
    OccurrenceLine line;
  };
  // The repeat code adds places to the stored position: V adds one 5 further, H one 50 further,
  // and K both, so 7 becomes 7/12/57/62. The text 1217 holds two positions, 12 and 17, and V gives
  // 12/17/17/22. The Iceland entry departs from this, since 24 with V yields 100. An "o" in the
  // stored value comes out as \x9b, and current is true when the entry's printing is the one
  // passed in.
  const std::vector<Case> cases{
      // M4ø printing 19, position 18 without sheet letter: two places.
      {"CrossReference",
       "M",
       "4\x9b",
       "3",
       Entry('-', "4o19", "18"),
       5,
       {"4\x9b"
        "19",
        "", "4/18", false}},
      {"A3sCrossReference", "A", "3s", "4", Entry('-', "3s4", "91"), 5, {"3s4", "", "70/91", true}},
      {"SheetLetter", "A", "4s", "5", Entry('-', "4s5", "B37"), 5, {"4s5", "B", "37", true}},
      {"RowsRepeat",
       "M",
       "3\x9b",
       "1",
       Entry('H', "3o2", "A12"),
       5,
       {"3\x9b"
        "2",
        "A", "12/62", false}},
      {"BothRepeat",
       "M",
       "3\x9b",
       "2",
       Entry('K', "3o2", "7"),
       5,
       {"3\x9b"
        "2",
        "", "7/12/57/62", true}},
      {"ColumnsRepeatTwoPlaces",
       "I",
       "3a",
       "1",
       Entry('V', "3a1", "1217"),
       5,
       {"3a1", "", "12/17/17/22", true}},
      {"IrregularIcelandRepeat",
       "I",
       "3a",
       "1",
       Entry('V', "3a3", "24"),
       24,
       {"3a3", "", "100", false}},
      {"PlateNumeralOfSheetB",
       "P",
       "4s",
       "1",
       Entry('-', "4s4", "B45"),
       345,
       {"4s4",
        "IV\xfa"
        "45",
        "", false}},
      {"PlateNumeralOfSheetA",
       "C",
       "3c",
       "2",
       Entry('-', "3c2", "A9"),
       109,
       {"3c2",
        "I\xfa"
        "9",
        "", true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<OccurrenceLine> lines =
        OccurrenceLines(c.issue, c.value, c.printing, c.entry, c.runningNumber);
    // The checks below index the first line, so the test has to stop here if the entry gave none.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].printing, c.line.printing);
    EXPECT_EQ(lines[0].sheetColumn, c.line.sheetColumn);
    EXPECT_EQ(lines[0].positionText, c.line.positionText);
    EXPECT_EQ(lines[0].current, c.line.current);
  }
}

TEST(OccurrenceList, ShortAndBlankPieces) {
  // A blank entry is no line; a last piece shorter than an entry is read as
  // far as it goes.
  const std::string list = Entry('-', "4s1", "A5") + std::string(15, ' ') + "-4s2   B7";
  // The list is 15 characters of entry, 15 blanks and a piece of 9: the code, "4s2" padded to six,
  // and B7. The blank entry is skipped without ending the list, so the last piece becomes the
  // second line.
  const std::vector<OccurrenceLine> lines = OccurrenceLines("A", "4s", "2", list, 5);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].printing, "4s2");
  EXPECT_EQ(lines[1].sheetColumn, "B");
  EXPECT_EQ(lines[1].positionText, "7");
  EXPECT_TRUE(lines[1].current);
  EXPECT_TRUE(OccurrenceLines("A", "4s", "2", "", 5).empty());
}

}  // namespace
}  // namespace skv
