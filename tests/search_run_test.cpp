// The search run on small printing sections: the criteria of every kind,
// the position ranges of single stamps, pairs and strips, the pass over
// alternative readings, the ranges of issue P and the range ending at 999,
// the result line layout, a search repeated after the end of the data and
// a list that fills up.
#include "search/search_run.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "data/cp850.h"
#include "data/text.h"
#include "search/printing_loader.h"
#include "session/session_state.h"
#include "shell/settings.h"
#include "tests/search_fixture.h"

namespace skv {
namespace {

namespace col = position_column;
using test::Pos;

// The criteria are single bytes in code page 850, the coding the search compares in, so they are
// written as hex escapes. This one stands for no criterion: tests assign it to clear a criterion
// they set for an earlier run.
constexpr const char* kNone = "\xfa";    // "·"
// Asks for positions where the field is empty. That differs from an unknown type, which is stored
// as "?" and follows includeUnknownTypes instead.
constexpr const char* kAbsent = "\xf6";  // "÷"
// Goes into a column criterion, where it selects the first row of a sheet (positions 1 to 10)
// instead of one column.
constexpr const char* kTopRow = "\x9b";  // "ø"

// Runs whole searches over data compiled for the test. A test calls Open, then ChooseRange, then
// sets its criteria, then RunSearch. The order matters because ChooseRange resets the criteria and
// would wipe out any set before it.
class SearchRunTest : public testing::Test {
 protected:
  // OpenSections hands over ownership of the compiled data, so it is kept in a member until the
  // test ends instead of being dropped when Open returns. A failed compile is recorded but does
  // not stop the test, so the expectations after it are likely to fail too.
  void Open(const std::vector<test::PrintingSection>& sections) {
    fixture_ = test::OpenSections(s, sections);
  }

  // The hit lines without the closing line, trailing blanks removed.
  std::vector<std::string> Hits() const {
    // The result lines count from 1 and the closing line sits at foundCount + 1, so a loop up to
    // foundCount leaves it out.
    std::vector<std::string> hits;
    for (int i = 1; i <= s.search.foundCount; ++i)
      hits.push_back(TrimRight(s.search.resultLines.Get(i)));
    return hits;
  }
  // Characters 8-15 of every hit: the sheet letter and the position part.
  std::vector<std::string> Positions() const {
    std::vector<std::string> positions;
    // Character 8 is index 7. The comparison yields 1 or 0 and so drops the blank that stands
    // where no sheet letter is written: " 37     " becomes "37", while "B37     " stays "B37". A
    // hit needs something other than blanks from character 8 on, or the second substr throws.
    for (const std::string& hit : Hits())
      positions.push_back(TrimRight(hit.substr(7, 8)).substr(hit[7] == ' '));
    return positions;
  }
  int CountStartingWith(const std::string& prefix) const {
    int n = 0;
    // rfind with start 0 can match at the beginning only, so this is a starts-with test. The
    // caller chooses how far the prefix reaches: "2s1 " counts first readings of printing 1,
    // "2s1>" its alternative readings, and "2s1" would also count printings 10 to 19.
    for (const std::string& hit : Hits()) n += hit.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  // Holds after every finished run, including one without hits: the list has one line more than
  // there are hits, and that last line is three asterisks padded with blanks to 55 characters.
  void ExpectClosedList() const {
    EXPECT_EQ(s.search.resultLineCount, s.search.foundCount + 1);
    EXPECT_EQ(s.search.resultLines.Get(s.search.resultLineCount), "***" + std::string(52, ' '));
  }

  SessionState s;
  std::unique_ptr<test::DataFixture> fixture_;
};

// ---------------------------------------------------------------------------
// Criteria on one sheet

// One sheet of 100 positions typed "1" with cliché 1.p, a few positions
// typed otherwise and two supplement positions.
std::vector<std::string> OneSheetPrinting() {
  // A T line opens the printing with that number and an F line gives the number of sheets, here
  // one.
  std::vector<std::string> lines{"T1", "F1"};
  test::Append(lines, test::Positions(1, 100, "1"));
  // These records come after the ones for the same positions above and replace them whole, blanks
  // included: position 7 loses both its type "1" and its cliché "1.7". Placed before the general
  // records they would have no effect.
  test::Append(
      lines, {Pos("2", "2", "1.2"), Pos("3", "12", "1.3"), Pos("4", "2a", "1.4"),
              Pos("5", "3", "1.5"), Pos("6", "", "", ' ', 'o'),  // only its column known: type "?"
              Pos("7", "", ""),                                  // neither type nor cliché
              Pos("+ 1", "1", "5.1"), Pos("+ 2", "2", "5.2")});
  test::Append(lines, {"T2", "^F"});
  return lines;
}

// One search on the sheet above. The set function runs after the form has been reset, so a case
// names only what differs from a search for single stamps without criteria and with unknown types
// excluded.
struct CriteriaCase {
  const char* name;
  std::function<void(SessionState&)> set;
  std::vector<std::string> positions;  // characters 8-15 of the hits
};

// Takes Open, Positions and ExpectClosedList from SearchRunTest and adds the case as parameter;
// each case gets a fresh session and compiles its data anew.
class OneSheetCriteriaTest : public SearchRunTest,
                             public testing::WithParamInterface<CriteriaCase> {};

// Compares the complete list in order, so a case fails on an extra hit as well as on a missing
// one.
TEST_P(OneSheetCriteriaTest, Hits) {
  Open({{"A2sDAT", OneSheetPrinting()}});
  test::ChooseRange(s, "A", "2s", "1", "1");
  GetParam().set(s);
  RunSearch(s);
  EXPECT_EQ(Positions(), GetParam().positions);
  ExpectClosedList();
}

// The criterion arrays are indexed by the stamp's place in the strip, counted from 1, so index 1
// is the single stamp or the first of a pair. The type cases show that letter case is ignored
// ("2A" finds "2a") and that a closing blank ends the match, leaving "2a" out. The names become
// part of the test names and must therefore be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    SearchRun, OneSheetCriteriaTest,
    testing::Values(
        // "2" is the number 2 with anything after it, never 12.
        CriteriaCase{
            "TypeTwo", [](SessionState& s) { s.criteria.typeCriterion[1] = "2"; }, {"2", "4", "+"}},
        CriteriaCase{
            "TypeTwoA", [](SessionState& s) { s.criteria.typeCriterion[1] = "2A"; }, {"4"}},
        CriteriaCase{"TypeTwoClosedByBlank",
                     [](SessionState& s) { s.criteria.typeCriterion[1] = "2 "; },
                     {"2", "+"}},
        CriteriaCase{
            "TypeTwelve", [](SessionState& s) { s.criteria.typeCriterion[1] = "12"; }, {"3"}},
        // A position of unknown type passes every type criterion with
        // "Incl." and none with "Excl.".
        CriteriaCase{"TypeTwoIncludingUnknown",
                     [](SessionState& s) {
                       s.criteria.typeCriterion[1] = "2";
                       // Position 6 joins the hits because its type is unknown. Position 7 does
                       // not: it has no type at all, which is not the same as an unknown one.
                       s.criteria.includeUnknownTypes = 1;
                     },
                     {"2", "4", ".6", "+"}},
        CriteriaCase{
            "TypeAbsent", [](SessionState& s) { s.criteria.typeCriterion[1] = kAbsent; }, {"7"}},
        CriteriaCase{"TypeAbsentIncludingUnknown",
                     [](SessionState& s) {
                       s.criteria.typeCriterion[1] = kAbsent;
                       // Now both kinds appear: 7, whose type is absent, and 6, whose unknown type
                       // passes whatever the criterion asks.
                       s.criteria.includeUnknownTypes = 1;
                     },
                     {".6", "7"}},
        CriteriaCase{"ClicheAbsent",
                     [](SessionState& s) { s.criteria.clicheCriterion[1] = kAbsent; },
                     {".6", "7"}},
        CriteriaCase{
            "ClicheExact", [](SessionState& s) { s.criteria.clicheCriterion[1] = "1.12"; }, {"12"}},
        CriteriaCase{"ClicheOfSupplement",
                     [](SessionState& s) { s.criteria.clicheCriterion[1] = "5.2"; },
                     {"+"}},
        // The supplement positions count as 401, 402 for the column.
        CriteriaCase{"ColumnThree",
                     [](SessionState& s) { s.criteria.columnCriterion[1] = "3"; },
                     {"3", "13", "23", "33", "43", "53", "63", "73", "83", "93"}},
        CriteriaCase{"ColumnTenWithType",
                     [](SessionState& s) {
                       // A column is named by the last digit of its positions, so column ten is
                       // "0" and position 100 belongs to it just as 10 does.
                       s.criteria.columnCriterion[1] = "0";
                       s.criteria.typeCriterion[1] = "1";
                     },
                     {"10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}},
        CriteriaCase{"TopRow",
                     [](SessionState& s) { s.criteria.columnCriterion[1] = kTopRow; },
                     {"1", "2", "3", "4", "5", ".6", "7", "8", "9", "10"}},
        CriteriaCase{"PairWithColumnTen",
                     [](SessionState& s) {
                       s.criteria.stripLength = 2;
                       // A pair starting in column ten would have to continue in the next row, so
                       // no position qualifies and the expected list is empty.
                       s.criteria.columnCriterion[1] = "0";
                     },
                     {}},
        CriteriaCase{"StripWithTypes",
                     [](SessionState& s) {
                       s.criteria.stripLength = 3;
                       // Each stamp is held against the criterion of its own place. Positions 2, 3
                       // and 4 have the types 2, 12 and 2a, so only the strip starting at 2
                       // satisfies all three.
                       s.criteria.typeCriterion[1] = "2";
                       s.criteria.typeCriterion[2] = "12";
                       s.criteria.typeCriterion[3] = "2A";
                     },
                     {"2-4"}},
        CriteriaCase{"PairWithClicheAndTypeOfTheSecondStamp",
                     [](SessionState& s) {
                       s.criteria.stripLength = 2;
                       // The criteria sit on different stamps: cliché 1.5 fixes the second stamp
                       // at position 5 and type 2a the first at position 4.
                       s.criteria.clicheCriterion[2] = "1.5";
                       s.criteria.typeCriterion[1] = "2A";
                     },
                     {"4-5"}}),
    [](const testing::TestParamInfo<CriteriaCase>& info) { return std::string(info.param.name); });

// With no criteria even position 7, which has neither type nor cliché, is a hit: 100 positions of
// the sheet and the 2 of the supplement.
TEST_F(SearchRunTest, NoCriteriaListsEveryPositionAndTheSupplement) {
  Open({{"A2sDAT", OneSheetPrinting()}});
  test::ChooseRange(s, "A", "2s", "1", "1");
  RunSearch(s);
  ASSERT_EQ(s.search.foundCount, 102);
  const std::vector<std::string> positions = Positions();
  EXPECT_EQ(positions.front(), "1");
  EXPECT_EQ(positions[99], "100");
  // Supplement hits come after the sheet and show a plus sign without a number, so the two cannot
  // be told apart by this part of the line.
  EXPECT_EQ(positions[100], "+");
  EXPECT_EQ(positions[101], "+");
  ExpectClosedList();
  EXPECT_EQ(s.search.listScroll, 0);
  // The run must clear its in-progress mark on the way out, not just fill the list.
  EXPECT_EQ(s.printing.searchInProgress, 0);
}

TEST_F(SearchRunTest, PairsAndStripsStayOnTheSheetAndLeaveTheSupplementOut) {
  Open({{"A2sDAT", OneSheetPrinting()}});
  test::ChooseRange(s, "A", "2s", "1", "1");
  s.criteria.stripLength = 2;
  RunSearch(s);
  // A pair can start in columns 1 to 9 of each of the 10 rows, which gives 9 * 10 = 90. The two
  // supplement positions add nothing.
  EXPECT_EQ(s.search.foundCount, 90);
  // Position 6 is placed by its column only: the pairs starting there and
  // ending there read ".5-.6" and ".6-.7".
  EXPECT_EQ(Positions()[4], "5-6");
  // The first stamp of a pair decides how it is written. 5-6 starts at a fully known position and
  // keeps its numbers; 6-7 starts at the one known by column only, so both ends are cut to a dot
  // and the column digit.
  EXPECT_EQ(Positions()[5], ".6-.7");

  s.criteria.stripLength = 3;
  RunSearch(s);
  // Strips of three start in columns 1 to 8, so there are 8 * 10 of them, the last one starting at
  // 98.
  EXPECT_EQ(s.search.foundCount, 80);
  EXPECT_EQ(Positions().back(), "98-100");
}

// Position 2 carries the flag "?". It may end a pair, as 1-2 shows, but it may not start one, so
// 2-3 is missing.
TEST_F(SearchRunTest, StripsStartingAtAnUncertainPositionAreNotListed) {
  Open({{"A2sDAT",
         {"T1", "F1", Pos("1", "1"), Pos("2", "1", "", ' ', '?'), Pos("3", "1"), Pos("4", "1"),
          Pos("5", "1"), "T2", "^F"}}});
  test::ChooseRange(s, "A", "2s", "1", "1");
  s.criteria.typeCriterion[1] = "1";
  s.criteria.typeCriterion[2] = "1";
  s.criteria.stripLength = 2;
  RunSearch(s);
  EXPECT_EQ(Positions(), (std::vector<std::string>{"1-2", "3-4", "4-5"}));
  s.criteria.stripLength = 3;
  // Every stamp of the strip needs its own criterion. Without this one the strip 4-6 would no
  // longer be held back by position 6, which has no type. The strip 1-3 is left out as well,
  // although it starts at a certain position: the uncertain stamp is in its middle.
  s.criteria.typeCriterion[3] = "1";
  RunSearch(s);
  EXPECT_EQ(Positions(), (std::vector<std::string>{"3-5"}));
}

// ---------------------------------------------------------------------------
// Four sheets

TEST_F(SearchRunTest, TopAndBottomRowOnFourSheets) {
  // No position has a record here, so the hits depend on the position numbers and the sheet count
  // alone.
  Open({{"A3sDAT", {"T1", "F4", "T2", "^F"}}});
  test::ChooseRange(s, "A", "3s", "1", "1");
  s.criteria.columnCriterion[1] = kTopRow;
  RunSearch(s);
  std::vector<std::string> expected;
  // Only sheets A and B are expected: the top row of C and D is not listed, unlike with the bottom
  // row below.
  for (int n = 1; n <= 10; ++n) expected.push_back("A" + std::to_string(n));
  for (int n = 1; n <= 10; ++n) expected.push_back("B" + std::to_string(n));
  EXPECT_EQ(Positions(), expected);

  // The bottom rows of A and B and every position of C and D.
  s.criteria.columnCriterion[1] = "n";
  RunSearch(s);
  // The list runs in order of position: entries 0 to 9 are A91 to A100, 10 to 19 are B91 to B100,
  // and sheet C begins at entry 20.
  EXPECT_EQ(s.search.foundCount, 10 + 10 + 200);
  EXPECT_EQ(Positions().front(), "A91");
  EXPECT_EQ(Positions()[10], "B91");
  EXPECT_EQ(Positions()[20], "C1");
  EXPECT_EQ(Positions().back(), "D100");
}

TEST_F(SearchRunTest, ClichePresentWithAColumnLeavesSheetsCAndDOut) {
  std::vector<std::string> lines{"T1", "F4"};
  for (char sheet : std::string("ABCD")) test::Append(lines, test::Positions(1, 100, "1", sheet));
  test::Append(lines, {"T2", "^F"});
  Open({{"A3sDAT", lines}});
  test::ChooseRange(s, "A", "3s", "1", "1");
  // The asterisk asks for any cliché at all. Every position of the four sheets has one, so without
  // a column all 400 are hits.
  s.criteria.clicheCriterion[1] = "*";
  RunSearch(s);
  EXPECT_EQ(s.search.foundCount, 400);

  s.criteria.columnCriterion[1] = "1";
  RunSearch(s);
  // Each sheet has 10 positions in column 1. Four sheets would give 40; 20 hits ending at B91 show
  // that C and D were passed over.
  EXPECT_EQ(s.search.foundCount, 20);
  EXPECT_EQ(Positions().back(), "B91");

  // The same holds for the type.
  s.criteria.clicheCriterion[1] = kNone;
  // The cliché criterion was cleared just before, so this run combines the column with the type
  // alone.
  s.criteria.typeCriterion[1] = "*";
  RunSearch(s);
  EXPECT_EQ(s.search.foundCount, 20);
}

TEST_F(SearchRunTest, PairsOnTwoSheetsStopAtSheetB) {
  std::vector<std::string> lines{"T1", "F2", Pos("+ 1", "1")};
  test::Append(lines, {"T2", "^F"});
  Open({{"A3sDAT", lines}});
  test::ChooseRange(s, "A", "3s", "1", "1");
  RunSearch(s);
  // Two sheets of 100 and one supplement position.
  EXPECT_EQ(s.search.foundCount, 201);
  s.criteria.stripLength = 2;
  RunSearch(s);
  // 90 pairs on each sheet. The last is B99-100, with the sheet letter written once, and none
  // leads from sheet A into B or into the supplement.
  EXPECT_EQ(s.search.foundCount, 180);
  EXPECT_EQ(Positions().back(), "B99-100");
}

// ---------------------------------------------------------------------------
// Alternative readings

TEST_F(SearchRunTest, AlternativeReadingIsFoundInTheSecondPass) {
  // The second record for position 5 carries the marker ">", so it adds a reading beside the first
  // instead of replacing it.
  Open({{"A2sDAT",
         {"T1", "F1", Pos("5", "3", "12"), Pos("5", "4", "13", '>'), Pos("6", "4", "20"), "T2",
          "^F"}}});
  test::ChooseRange(s, "A", "2s", "1", "1");
  s.criteria.typeCriterion[1] = "4";
  RunSearch(s);
  // The pieces are the fields of a line: 7 characters for value, printing and pass mark, 8 for the
  // position, 12 for the type, then the cliché. The mark ">" after the printing tells a hit of the
  // second pass.
  const std::string alternative =
      "2s1>   "
      " 5      "
      "  4         "
      "  13";
  // Position 6 comes before position 5 because the first pass goes over the whole sheet before
  // alternative readings are looked at.
  EXPECT_EQ(Hits(), (std::vector<std::string>{"2s1    "
                                              " 6      "
                                              "  4         "
                                              "  20",
                                              alternative}));

  s.criteria.typeCriterion[1] = "3";
  RunSearch(s);
  EXPECT_EQ(Hits(), (std::vector<std::string>{"2s1    "
                                              " 5      "
                                              "  3         "
                                              "  12"}));

  // Without criteria the position is listed under both readings; the second
  // pass lists only positions that have an alternative.
  s.criteria.typeCriterion[1] = kNone;
  RunSearch(s);
  // 100 positions in the first pass and one more in the second, for position 5.
  EXPECT_EQ(s.search.foundCount, 101);
  EXPECT_EQ(Hits().back(), alternative);
}

TEST_F(SearchRunTest, TheNextPrintingFindsThePositionsAsTheyWereLoaded) {
  // Printing 2 does not mention position 5: it keeps both readings of 1.
  Open({{"A2sDAT",
         {"T1", "F1", Pos("5", "3", "12"), Pos("5", "4", "13", '>'), "T2", Pos("6", "9"), "T3",
          "^F"}}});
  test::ChooseRange(s, "A", "2s", "1", "2");
  s.criteria.typeCriterion[1] = "3";
  RunSearch(s);
  // The blank in the prefix matters: it keeps lines of the second pass, which have ">" there, out
  // of the count.
  EXPECT_EQ(CountStartingWith("2s1 "), 1);
  EXPECT_EQ(CountStartingWith("2s2 "), 1);
  s.criteria.typeCriterion[1] = "4";
  RunSearch(s);
  EXPECT_EQ(CountStartingWith("2s1>"), 1);
  EXPECT_EQ(CountStartingWith("2s2>"), 1);
  // Both readings are still joined in the table after the searches. If a pass left just the
  // reading it had tested, a following printing that does not mention the position would inherit
  // half of it.
  EXPECT_EQ(s.printing.positionTable.Get(5, col::kType), "3/4");
}

// ---------------------------------------------------------------------------
// A variant of the search: what a twin passes in, and what the run does
// around it.

int stampTestsAsked = 0;

// Lets a stamp through when its type text is the criterion read backwards.
bool ReversedType(const SessionState& s, const std::string& criterion, int stamp, int,
                  const std::string&) {
  // The counter is a global shared by the tests, so a test sets it to 0 before each run it wants
  // to measure.
  ++stampTestsAsked;
  const std::string& type = s.printing.positionTable.Get(stamp, col::kType);
  // Type "12" read from the end is "21". No ordinary comparison would match these two, so a hit
  // proves that the variant's own test was used.
  return std::string(type.rbegin(), type.rend()) == criterion;
}

void WritePosition(const SessionState&, int position, std::string& slot) {
  // Filling the slot first fixes its length and wipes any earlier text. The five blanks appended
  // below make even "at 1" longer than 8 characters, so exactly 8 are exchanged and the length
  // stays as it was: position 107 gives "at 107  ".
  slot.assign(kResultLineSlot, ' ');
  slot.replace(0, 8, "at " + std::to_string(position) + "     ", 0, 8);
}

// Pairs a criterion of the form with the function that judges a stamp against it. The function is
// called only when that criterion is set.
constexpr std::array<StampTest, 1> kReversedTests{{
    {&SearchCriteriaState::typeCriterion, ReversedType},
}};

void NoLegend(SessionState&) {}

// Two sheets searched: positions of sheets C and D are not, and the
// supplement begins behind sheet B.
constexpr SearchVariant kTestSearch{
    .printings = &kSingleColouredPrintings,
    .geometry = SearchGeometry{2},
    .stampTests = kReversedTests,
    .buildLine = WritePosition,
    .restoreLegend = NoLegend,
};

TEST_F(SearchRunTest, AVariantBringsItsSheetsTestsAndLines) {
  // In the position table each sheet takes a hundred, so A1 is 1, A2 is 2, B7 is 107 and C3 is
  // 203.
  std::vector<std::string> lines{
      "T1", "F4", Pos("A1", "12"), Pos("A2", "21"), Pos("B7", "12"), Pos("C3", "12")};
  test::Append(lines, {"T2", "^F"});
  Open({{"A2sDAT", lines}});
  test::ChooseRange(s, "A", "2s", "1", "1");

  stampTestsAsked = 0;
  s.criteria.typeCriterion[1] = "21";
  RunSearch(s, kTestSearch);
  // A1 and B7 read backwards give "21". A2 gives "12" and fails; C3 would match but lies on the
  // third sheet, beyond the two of this variant.
  EXPECT_EQ(Hits(), (std::vector<std::string>{"at 1", "at 107"}));
  EXPECT_EQ(stampTestsAsked, 200) << "asked for every position of sheets A and B, no more";
  ExpectClosedList();

  // Without a criterion the test is not asked and every position is a hit.
  stampTestsAsked = 0;
  s.criteria.typeCriterion[1] = kNone;
  RunSearch(s, kTestSearch);
  EXPECT_EQ(stampTestsAsked, 0);
  // Two sheets of 100, all of them hits once no criterion is left, and nothing from a supplement
  // since the data has none.
  EXPECT_EQ(s.search.foundCount, 200);
}

// ---------------------------------------------------------------------------
// Ranges of printings

std::vector<std::string> PrintingsWithOnePosition(int first, int last) {
  // The sheet count stands once, ahead of the printings, and holds for all of them. Each printing
  // repeats position 1 with type "7", so a search for that type yields exactly one hit for each
  // printing in its range.
  std::vector<std::string> lines{"F1"};
  for (int p = first; p <= last; ++p) {
    lines.push_back("T" + std::to_string(p));
    lines.push_back(Pos("1", "7"));
  }
  lines.push_back("^F");
  return lines;
}

TEST_F(SearchRunTest, IssuePRangeToFiveReadsPrintingSixButDoesNotListIt) {
  Open({{"P4sDAT", PrintingsWithOnePosition(1, 6)}});
  test::ChooseRange(s, "P", "4s", "1", "5");
  s.criteria.typeCriterion[1] = "7";
  RunSearch(s);
  EXPECT_EQ(s.search.foundCount, 5);
  EXPECT_EQ(CountStartingWith("4s6"), 0);
  // Asking for issue P up to 5 moves the internal end of the range to 6 and sets this mark, which
  // keeps printing 6 off the list. The 5 hits are printings 1 to 5.
  EXPECT_EQ(s.search.stopAfterFive, 1);
  EXPECT_EQ(s.search.searchTo, 6);

  // Choosing a range resets the criteria, so the type has to be set again before the next run.
  test::ChooseRange(s, "P", "4s", "1", "6");
  s.criteria.typeCriterion[1] = "7";
  RunSearch(s);
  EXPECT_EQ(CountStartingWith("4s6"), 1);
  // With 6 as the end that was asked for, printing 6 is listed and the mark of the earlier run
  // must be gone.
  EXPECT_EQ(s.search.stopAfterFive, 0);
}

TEST_F(SearchRunTest, RangeEndingAt999LeavesPrinting13Out) {
  Open({{"V5\u00f8DAT", PrintingsWithOnePosition(11, 15)}});
  test::ChooseRange(s, "V", "5\u00f8", "12", "999");
  s.criteria.typeCriterion[1] = "7";
  RunSearch(s);
  // The data holds 11 to 15. Printing 11 lies before the range and 13 is skipped, leaving 12, 14
  // and 15.
  EXPECT_EQ(Positions().size(), 3u);
  // Result lines are in code page 850, where the ø of the value is one byte. The literal is split
  // because a \x escape takes every hex digit that follows and would swallow the 12.
  EXPECT_EQ(CountStartingWith("5\x9b"
                              "12"),
            1);
  EXPECT_EQ(CountStartingWith("5\x9b"
                              "13"),
            0);
  EXPECT_EQ(CountStartingWith("5\x9b"
                              "14"),
            1);
  EXPECT_EQ(CountStartingWith("5\x9b"
                              "15"),
            1);

  test::ChooseRange(s, "V", "5\u00f8", "12", "14");
  s.criteria.typeCriterion[1] = "7";
  RunSearch(s);
  // An ordinary end of the range lists 13 like any other printing; the gap belongs to the end 999
  // alone.
  EXPECT_EQ(CountStartingWith("5\x9b"
                              "13"),
            1);
}

// No type is asked for, so nothing but the range keeps the three printings out. The empty list is
// still closed.
TEST_F(SearchRunTest, RangeOutsideThePrintingsFindsNothing) {
  Open({{"A2sDAT", PrintingsWithOnePosition(1, 3)}});
  test::ChooseRange(s, "A", "2s", "5", "7");
  RunSearch(s);
  EXPECT_EQ(s.search.foundCount, 0);
  ExpectClosedList();
}

TEST_F(SearchRunTest, MissingSectionFindsNothing) {
  Open({{"A2sDAT", PrintingsWithOnePosition(1, 3)}});
  // The data has a section for value 2s but none for 3s. The run gives just the closing line and
  // leaves no error status behind.
  test::ChooseRange(s, "A", "3s", "1", "3");
  RunSearch(s);
  EXPECT_EQ(s.search.foundCount, 0);
  EXPECT_EQ(s.search.resultLineCount, 1);
  EXPECT_EQ(s.statusCode, 0);
}

// The loader's end of the data must not leak into the next search.
TEST_F(SearchRunTest, SearchAfterOneThatReachedTheEndFindsTheSameHits) {
  Open({{"A2sDAT", PrintingsWithOnePosition(1, 3)}});
  test::ChooseRange(s, "A", "2s", "1", "3");
  s.criteria.typeCriterion[1] = "7";
  RunSearch(s);
  const std::vector<std::string> first = Hits();
  // An assertion that stops the test, since entries 0 to 2 are used below.
  ASSERT_EQ(first.size(), 3u);
  // The loader is left standing at the end of the data. The next run must go back to the first
  // printing by itself, or it would find nothing.
  EXPECT_EQ(s.printing.loadedPrinting, kEndOfPrintings);

  RunSearch(s);
  EXPECT_EQ(Hits(), first);

  // A range that ends early, then one that runs to the end again.
  s.selection.previousPrinting = "1";
  RunSearch(s);
  EXPECT_EQ(Hits(), std::vector<std::string>{first[0]});
  // In the form currentPrinting is the first printing of the range and previousPrinting the last,
  // whatever the names suggest.
  s.selection.currentPrinting = "2";
  s.selection.previousPrinting = "3";
  RunSearch(s);
  EXPECT_EQ(Hits(), (std::vector<std::string>{first[1], first[2]}));
}

TEST_F(SearchRunTest, ListStopsAtItsCapacityWithTheClosingLine) {
  // 70 printings of four empty sheets: 28000 hits without criteria.
  std::vector<std::string> lines{"F4"};
  for (int p = 1; p <= 70; ++p) lines.push_back("T" + std::to_string(p));
  lines.push_back("^F");
  Open({{"A2sDAT", lines}});
  test::ChooseRange(s, "A", "2s", "1", "70");
  RunSearch(s);

  EXPECT_TRUE(s.search.capacityReached);
  // One line stays reserved for the closing line, so the hits end one short of the capacity.
  EXPECT_EQ(s.search.foundCount, kResultLineCapacity - 1);
  EXPECT_EQ(s.search.resultLineCount, kResultLineCapacity);
  EXPECT_EQ(s.search.resultLines.Get(kResultLineCapacity), ClosingResultLine());
  // Printing 65 could take all but its last position.
  EXPECT_EQ(TrimRight(s.search.resultLines.Get(kResultLineCapacity - 1)), "2s65   D99");
  EXPECT_EQ(s.statusCode, 0) << "no line was written outside the list";
  EXPECT_EQ(s.printing.searchInProgress, 0);

  // A smaller search afterwards is complete again.
  s.selection.previousPrinting = "1";
  RunSearch(s);
  // The full mark belongs to one run and must not carry over; printing 1 alone gives 4 * 100 hits.
  EXPECT_FALSE(s.search.capacityReached);
  EXPECT_EQ(s.search.foundCount, 400);
}

// ---------------------------------------------------------------------------
// The result line

struct LineCase {
  const char* name;
  const char* issue;
  const char* value;
  int sheets;
  int strip;
  // 2 is the pass over the first readings, 3 the one over alternative readings, which puts ">"
  // after the printing.
  int16_t pass;
  // Numbered as in the position table: 100 for each sheet in turn, with the supplement from 401.
  int position;
  // May be shorter than the strip; the remaining stamps then have no flag.
  std::vector<const char*> flags;  // of the stamps, from the first
  const char* expected;
};

class ResultLineTest : public testing::TestWithParam<LineCase> {};

// Fills the session by hand and calls ResultLine directly, so neither compiled data nor a search
// run is involved and a failure points at the layout itself.
TEST_P(ResultLineTest, Layout) {
  const LineCase& c = GetParam();
  SessionState s;
  s.selection.issueLetter = c.issue;
  s.selection.currentValue = c.value;
  s.printing.loadedPrintingText = "7";
  s.printing.sheetCount = static_cast<int16_t>(c.sheets);
  s.criteria.stripLength = static_cast<int16_t>(c.strip);
  s.search.searchPass = c.pass;
  // All three stamps are filled in whatever the strip length, so the cases for single stamps and
  // pairs also show that stamps beyond the strip stay out of the line.
  const std::vector<std::pair<const char*, const char*>> stamps{
      {"2", "1.37"}, {"12a", "IV123"}, {"?", "1.123"}};
  for (int k = 0; k < 3; ++k) {
    s.printing.positionTable.At(c.position + k, col::kType, s.statusCode) =
        stamps[static_cast<size_t>(k)].first;
    s.printing.positionTable.At(c.position + k, col::kCliche, s.statusCode) =
        stamps[static_cast<size_t>(k)].second;
    if (static_cast<size_t>(k) < c.flags.size()) {
      s.printing.positionTable.At(c.position + k, col::kFlag, s.statusCode) =
          c.flags[static_cast<size_t>(k)];
    }
  }
  const std::string line = ResultLine(s, c.position);
  // The line has its full width even when the last field is short; blanks are trimmed only to keep
  // the expected texts readable.
  EXPECT_EQ(line.size(), 44u);
  EXPECT_EQ(TrimRight(line), c.expected);
}

// Position 137 is number 37 of the second sheet, so it reads B37, and 200 reads B100, not C0. The
// letter is left blank with one sheet. A flag "?" or "o" on a single stamp leaves a dot and the
// last digit: 137 becomes .7 and 40 becomes .0. In a strip of three a flag on the first stamp
// alone changes nothing, but flags on the first two give .7-.9.
INSTANTIATE_TEST_SUITE_P(
    SearchRun, ResultLineTest,
    testing::Values(LineCase{"OneSheet",
                             "A",
                             "2s",
                             1,
                             1,
                             2,
                             37,
                             {},
                             "2s7    "
                             " 37     "
                             "  2         "
                             "1.37"},
                    LineCase{"TwoSheets",
                             "A",
                             "2s",
                             2,
                             1,
                             2,
                             137,
                             {},
                             "2s7    "
                             "B37     "
                             "  2         "
                             "1.37"},
                    LineCase{"PositionHundredOfSheetB",
                             "A",
                             "2s",
                             2,
                             1,
                             2,
                             200,
                             {},
                             "2s7    "
                             "B100    "
                             "  2         "
                             "1.37"},
                    LineCase{"FourSheets",
                             "A",
                             "3s",
                             4,
                             1,
                             2,
                             337,
                             {},
                             "3s7    "
                             "D37     "
                             "  2         "
                             "1.37"},
                    // The supplement sheets of 4 skilling 1864 carry no letter.
                    LineCase{"A4sSupplementSheet",
                             "A",
                             "4s",
                             4,
                             1,
                             2,
                             237,
                             {},
                             "4s7    "
                             " 37     "
                             "  2         "
                             "1.37"},
                    LineCase{"A4sSheetB",
                             "A",
                             "4s",
                             4,
                             1,
                             2,
                             137,
                             {},
                             "4s7    "
                             "B37     "
                             "  2         "
                             "1.37"},
                    LineCase{"SupplementOnOneSheet",
                             "A",
                             "2s",
                             1,
                             1,
                             2,
                             401,
                             {},
                             "2s7    "
                             " +      "
                             "  2         "
                             "1.37"},
                    LineCase{"SupplementOnTwoSheets",
                             "A",
                             "2s",
                             2,
                             1,
                             2,
                             401,
                             {},
                             "2s7    "
                             "+       "
                             "  2         "
                             "1.37"},
                    LineCase{"Uncertain",
                             "A",
                             "2s",
                             2,
                             1,
                             2,
                             137,
                             {"?"},
                             "2s7    "
                             " .7     "
                             "  2         "
                             "1.37"},
                    LineCase{"ColumnOnly",
                             "A",
                             "2s",
                             1,
                             1,
                             2,
                             40,
                             {"o"},
                             "2s7    "
                             " .0     "
                             "  2         "
                             "1.37"},
                    LineCase{"AlternativePass",
                             "A",
                             "2s",
                             1,
                             1,
                             3,
                             37,
                             {},
                             "2s7>   "
                             " 37     "
                             "  2         "
                             "1.37"},
                    LineCase{"Pair",
                             "A",
                             "2s",
                             2,
                             2,
                             2,
                             137,
                             {},
                             "2s7    "
                             "B37-38  "
                             "  2-12a     "
                             "1.37-123"},
                    LineCase{"PairByColumn",
                             "A",
                             "2s",
                             1,
                             2,
                             2,
                             37,
                             {"o"},
                             "2s7    "
                             " .7-.8  "
                             "  2-12a     "
                             "1.37-123"},
                    LineCase{"StripByColumn",
                             "A",
                             "2s",
                             1,
                             3,
                             2,
                             37,
                             {"o", "o"},
                             "2s7    "
                             " .7-.9  "
                             "  2-12a-?   "
                             "1.37-123 -.123"},
                    LineCase{"StripFirstOnlyByColumn",
                             "A",
                             "2s",
                             1,
                             3,
                             2,
                             37,
                             {"o"},
                             "2s7    "
                             " 37-39  "
                             "  2-12a-?   "
                             "1.37-123 -.123"},
                    // Issues P and L show the last three characters of a cliché.
                    LineCase{"StripOfIssueP",
                             "P",
                             "4s",
                             1,
                             3,
                             2,
                             37,
                             {},
                             "4s7    "
                             " 37-39  "
                             "  2-12a-?   "
                             " .37-123 -123"},
                    LineCase{"ValueAndPrintingCut",
                             "I",
                             "100a",
                             1,
                             1,
                             3,
                             37,
                             {},
                             "100a7> "
                             " 37     "
                             "  2         "
                             "1.37"}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// For issue A a text of up to four characters stays whole. A longer one keeps its last four if
// they begin with the point, as 1.123 gives .123, and otherwise its last three, as IV123 gives
// 123. Issue P already cuts 1.12 to .12, and a text as short as "12" is left alone.
TEST(SearchRunRules, ShortClicheTexts) {
  struct Case {
    const char* issue;
    const char* cliche;
    const char* shown;
  };
  const Case cases[] = {
      {"A", "", ""},         {"A", "12", "12"},       {"A", "1.12", "1.12"}, {"A", "1.123", ".123"},
      {"A", "IV123", "123"}, {"A", "12.345", ".345"}, {"P", "1.12", ".12"},  {"L", "IV123", "123"},
      {"P", "12", "12"},     {"M", "II.12", ".12"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShortClicheText(c.issue, c.cliche), c.shown) << c.issue << " " << c.cliche;
}

}  // namespace
}  // namespace skv
