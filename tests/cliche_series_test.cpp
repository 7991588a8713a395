// The series table and the series limits on small sections compiled by our
// own compiler: the printing lookup and its fall-backs, the series lookup,
// the bounds of both sections, the clamped count and the overrides.
#include "flaws/cliche_series.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "info/hints.h"
#include "session/session_state.h"
#include "tests/test_support.h"

namespace skv {
namespace {

// A 16-byte series record as a source line: value (UTF-8, padded to four
// characters), series, first and last printing.
std::string Record(const std::string& value, int series, int first, int last) {
  // Room for three four-wide fields and the terminating zero. Each number must fit in four
  // characters: a wider one would push the later fields right, and snprintf would cut the text off
  // after twelve.
  char numbers[13];
  std::snprintf(numbers, sizeof numbers, "%4d%4d%4d", series, first, last);
  size_t characters = 0;
  // UTF-8 continuation bytes (10xxxxxx) are not counted, so "4ø" is three bytes but two characters
  // and gets two spaces. Padding by bytes would leave the record one character short and shift its
  // numbers.
  for (char c : value) characters += (static_cast<uint8_t>(c) & 0xC0) != 0x80 ? 1 : 0;
  // The value may have at most four characters, because the subtraction is unsigned and would wrap
  // for a longer one.
  return value + std::string(4 - characters, ' ') + numbers;
}

std::string Table(const std::vector<std::string>& records) {
  std::string text;
  for (const std::string& r : records) text += r + "\n";
  return text;
}

// P4s: series 1 in printings 1-3, series 2 in 4 and 6, series 3 in 5; A4s:
// the spare clichés of series 0 (no printings), and a series 2 that comes
// back for printing 8.
const std::vector<std::string>& SampleTable() {
  // Built on the first call and then shared by the parameterized cases, so the returned reference
  // stays valid. Order matters here: the fall-back takes the last record of a value, and the
  // reading stops at "*".
  static const std::vector<std::string> records = {
      Record("4s", 1, 1, 3), Record("4s", 2, 4, 4), Record("4s", 3, 5, 5),   Record("4s", 2, 6, 6),
      Record("8s", 1, 1, 1), Record("4ø", 1, 1, 9), Record("4ø", 2, 10, 21), "*",
      Record("2s", 1, 1, 7),  // behind the end record
  };
  return records;
}

// Open compiles the table as the section named by the issue letter plus "CSERIER" and opens the
// data file in s. The lookups then go by the selected issue letter, so a test can point them at a
// section that does not exist by changing only that letter.
class SeriesTableTest : public testing::Test {
 protected:
  // A second section is added by giving both its text and its manifest line. The manifest line has
  // to name more.txt, the name under which the text is stored.
  void Open(const std::string& issue, const std::string& table, const std::string& more = "",
            const std::string& moreManifest = "") {
    std::map<std::string, std::string> files = {{"series.txt", table}};
    if (!more.empty()) files["more.txt"] = more;
    // Held in a member so that the fixture lives as long as the test, not just until Open returns.
    fixture_ = std::make_unique<test::DataFixture>(
        test::BuildFixture(files, issue + "CSERIER text series.txt record=16\n" + moreManifest));
    ASSERT_TRUE(fixture_->result.ok) << fixture_->result.message;
    ASSERT_TRUE(test::OpenDataFile(s, fixture_->dataFile));
    s.selection.issueLetter = issue;
  }
  SessionState s;

 private:
  std::unique_ptr<test::DataFixture> fixture_;
};

// The found flag is needed beside the numbers: an unknown value also reports series 1, and only
// the flag and the zero printings tell it from a real first series.
struct LookupCase {
  const char* name;
  const char* value;  // code page 850
  int printing;
  int series, first, last;
  bool found;
};
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class FindPrintingSeriesTest : public SeriesTableTest,
                               public testing::WithParamInterface<LookupCase> {};

TEST_P(FindPrintingSeriesTest, FindsTheSeriesOfAPrinting) {
  const LookupCase& c = GetParam();
  Open("P", Table(SampleTable()));
  // The value is passed without padding, although the table stores it padded to four characters;
  // "4s" has to match "4s  ".
  const PrintingSeries found = FindPrintingSeries(s, c.value, c.printing);
  EXPECT_EQ(found.series, c.series);
  EXPECT_EQ(found.firstPrinting, c.first);
  EXPECT_EQ(found.lastPrinting, c.last);
  EXPECT_EQ(found.found, c.found);
}

// For "4s", printing 9 lies past every range, so the last "4s" record answers: series 2, printings
// 6 to 6, still marked found. For "4\x9b", printing 12 falls within 10 to 21 and gives series 2.
INSTANTIATE_TEST_SUITE_P(
    Lookups, FindPrintingSeriesTest,
    testing::Values(LookupCase{"FirstSeries", "4s", 2, 1, 1, 3, true},
                    LookupCase{"SecondSeries", "4s", 4, 2, 4, 4, true},
                    LookupCase{"ThirdSeries", "4s", 5, 3, 5, 5, true},
                    LookupCase{"SecondSeriesAgain", "4s", 6, 2, 6, 6, true},
                    LookupCase{"BeyondIsTheLastRecordOfTheValue", "4s", 9, 2, 6, 6, true},
                    LookupCase{"OreValue", "4\x9b", 12, 2, 10, 21, true},
                    LookupCase{"BehindTheEndRecordIsNotRead", "2s", 3, 1, 0, 0, false},
                    LookupCase{"UnknownValue", "16s", 1, 1, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A record whose first printing is 0 is never found by a printing, but it
// still counts as the value's last record when nothing else matches.
TEST_F(SeriesTableTest, ARecordWithFirstPrintingZeroIsPassedOverByThePrintingLookup) {
  // Printing 8 lies both in series 3 (7 to 8) and in the later series 2 record (8 to 8), so the
  // table shows which of two matches is taken.
  Open("A", Table({Record("4s", 0, 0, 0), Record("4s", 1, 1, 4), Record("4s", 2, 5, 6),
                   Record("4s", 3, 7, 8), Record("4s", 2, 8, 8), Record("4s", 0, 0, 0), "*"}));
  EXPECT_EQ(FindPrintingSeries(s, "4s", 0).series, 0) << "printing 0: the last record";
  EXPECT_EQ(FindPrintingSeries(s, "4s", 1).series, 1);
  EXPECT_EQ(FindPrintingSeries(s, "4s", 8).series, 3) << "the first matching record wins";
  // The series lookup takes the opposite end from the printing lookup: series 2 has the records 5
  // to 6 and 8 to 8, and the later one is returned.
  const PrintingSeries second = FindSeriesPrintings(s, "4s", 2);
  EXPECT_TRUE(second.found);
  EXPECT_EQ(second.firstPrinting, 8) << "the last record of the series";
  EXPECT_EQ(second.lastPrinting, 8);
  // There is no fall-back for a series the value lacks: the result is not found and its first
  // printing is 0.
  EXPECT_FALSE(FindSeriesPrintings(s, "4s", 4).found);
  EXPECT_EQ(FindSeriesPrintings(s, "4s", 4).firstPrinting, 0);
}

// A table without its end record stops at the end of its section: the next
// section of the group is not read as more records.
TEST_F(SeriesTableTest, ATableWithoutItsEndRecordStopsAtTheSectionEnd) {
  Open("A", Table({Record("4s", 1, 1, 4)}), Table({Record("3s", 1, 1, 4), "*"}),
       "ACSERIEX text more.txt record=16\n");
  // Finding "4s" shows that the table was read at all; without this check the two misses below
  // would also pass on an unreadable section.
  EXPECT_EQ(FindPrintingSeries(s, "4s", 2).series, 1);
  EXPECT_FALSE(FindPrintingSeries(s, "3s", 2).found);
  EXPECT_FALSE(FindSeriesPrintings(s, "3s", 1).found);
}

TEST_F(SeriesTableTest, AMissingTableGivesSeriesOne) {
  // The stored record would give series 2 for this printing, so an answer of 1 can only be the
  // default.
  Open("A", Table({Record("4s", 2, 1, 4), "*"}));
  // Changed after Open, so the data file is open but holds no series section for the letter "M";
  // the lookup reports that as status 91.
  s.selection.issueLetter = "M";
  const PrintingSeries found = FindPrintingSeries(s, "4s", 2);
  EXPECT_EQ(s.statusCode, 91);
  EXPECT_FALSE(found.found);
  EXPECT_EQ(found.series, 1);
}

// A record the screens cannot use is passed over: a series beyond the 20
// the limits hold, and a printing range that runs backwards. Literally the
// series box showed "Serie 21" with no limits behind it, and a series of
// printings 8 back to 7.
TEST_F(SeriesTableTest, RecordsTheScreensCannotUseArePassedOver) {
  Open("A", Table({Record("4s", 1, 1, 4), Record("4s", 21, 5, 6), Record("4s", 2, 8, 7),
                   Record("4s", 0, 0, 0), Record("4s", 3, 5, 6), "*"}));
  const PrintingSeries fifth = FindPrintingSeries(s, "4s", 5);
  EXPECT_EQ(fifth.series, 3) << "not series 21";
  EXPECT_EQ(fifth.firstPrinting, 5);
  const PrintingSeries beyond = FindPrintingSeries(s, "4s", 9);
  EXPECT_EQ(beyond.series, 3) << "the value's last record the screens can use";
  EXPECT_FALSE(FindSeriesPrintings(s, "4s", 2).found) << "shown as a series the table lacks";
  EXPECT_FALSE(FindSeriesPrintings(s, "4s", 21).found);
  EXPECT_TRUE(FindSeriesPrintings(s, "4s", 0).found) << "the spares' record of printing 0 stays";
}

TEST(SeriesTable, APieceShorterThanARecordIsNotRead) {
  // The two literals join into 28 bytes: one full record of 16 and a piece of 12 that lacks its
  // last printing. There is no "*", so the length alone has to stop the reading.
  const std::string section =
      "4s     1   1   3"
      "4s     2   4";
  const std::vector<SeriesRecord> table = ReadSeriesTable(section);
  ASSERT_EQ(table.size(), 1u);
  // The reader keeps the padding of the value field.
  EXPECT_EQ(table[0].value, "4s  ");
  EXPECT_EQ(table[0].series, 1);
  EXPECT_EQ(table[0].lastPrinting, 3);
}

// ---------------------------------------------------------------------------
// Series limits

std::string Int16s(const std::vector<int>& values) {
  // Writes each number as two bytes, low byte first. Going through uint16_t makes the shift well
  // defined for negative numbers: -4 becomes FC FF, and 31000 becomes 18 79.
  std::string bytes;
  for (int v : values) {
    const auto bits = static_cast<uint16_t>(static_cast<int16_t>(v));
    bytes += static_cast<char>(bits & 0xFF);
    bytes += static_cast<char>(bits >> 8);
  }
  return bytes;
}

// The first stored number is the count and the rest are the limits from series 1 on. Series 0 is
// not stored, so the first expected limit is 0 throughout.
struct LimitsCase {
  const char* name;
  std::vector<int> stored;
  int count;
  std::vector<int> firstLimits;  // series 0, 1, 2, 3
};
void PrintTo(const LimitsCase& c, std::ostream* os) { *os << c.name; }

class ReadSeriesLimitsTest : public testing::TestWithParam<LimitsCase> {};

TEST_P(ReadSeriesLimitsTest, ReadsAndClampsTheCount) {
  const LimitsCase& c = GetParam();
  const SeriesLimits limits = ReadSeriesLimits(Int16s(c.stored));
  EXPECT_EQ(limits.seriesCount, c.count);
  for (size_t i = 0; i < c.firstLimits.size(); ++i)
    EXPECT_EQ(limits.lastNumber[i], c.firstLimits[i]) << "series " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Limits, ReadSeriesLimitsTest,
    testing::Values(LimitsCase{"Three", {3, 45, 80, 12}, 3, {0, 45, 80, 12}},
                    // The count indexes a table of 20 series.
                    LimitsCase{"CountAboveTwenty", {31000, 45}, 20, {0, 45, 0, 0}},
                    LimitsCase{"NegativeCount", {-4, 45}, 1, {0, 45, 0, 0}},
                    LimitsCase{"ZeroCount", {0, 45}, 1, {0, 45, 0, 0}},
                    LimitsCase{"ShortSection", {2, 45}, 2, {0, 45, 0, 0}},
                    // Below none and beyond the largest flaw number.
                    LimitsCase{"LimitsOutOfRange", {3, -1, 2000, -32768}, 3, {0, 0, 1056, 0}},
                    LimitsCase{"Empty", {}, 1, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadSeriesLimits, AllTwentySeriesAreRead) {
  std::vector<int> stored = {20};
  // Series i gets 100 + i, so a limit read one place off shows at once; series 20 must give 120.
  for (int i = 1; i <= 20; ++i) stored.push_back(100 + i);
  stored.push_back(7777);  // behind the table
  const SeriesLimits limits = ReadSeriesLimits(Int16s(stored));
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(limits.lastNumber[i], 100 + i);
}

class SeriesLimitsTest : public testing::Test {
 protected:
  // The first number is the series count. The section name is the issue, the value and "0", as in
  // "A4s0", which is what Load's selection has to lead to.
  void Open(const std::string& name, const std::vector<int>& numbers) {
    std::string text;
    for (int n : numbers) text += std::to_string(n) + " ";
    fixture_ = std::make_unique<test::DataFixture>(
        test::BuildFixture({{"limits.txt", text + "\n"}}, name + " int16 limits.txt\n"));
    ASSERT_TRUE(fixture_->result.ok) << fixture_->result.message;
    ASSERT_TRUE(test::OpenDataFile(s, fixture_->dataFile));
  }
  // Can be called repeatedly after one Open; the session keeps its earlier limits between calls,
  // which the missing-section test relies on.
  void Load(const std::string& issue, const std::string& value) {
    s.selection.issueLetter = issue;
    s.selection.currentValue = value;
    LoadSeriesLimits(s);
  }
  int16_t Last(int series) const { return s.info.seriesLastNumber.Get(series); }
  SessionState s;

 private:
  std::unique_ptr<test::DataFixture> fixture_;
};

TEST_F(SeriesLimitsTest, A4sHasEighteenSpareClichesInSeriesZero) {
  // No limit for series 0 is stored, so the expected 18 comes from the override, while series 5
  // keeps its stored 60.
  Open("A4s0", {6, 100, 100, 100, 100, 60, 100});
  Load("A", "4s");
  EXPECT_EQ(s.info.seriesCount, 6);
  EXPECT_EQ(Last(0), 18);
  EXPECT_EQ(Last(5), 60);
}

TEST_F(SeriesLimitsTest, P4sAndL4sRunToTheirPlateCodes) {
  // The stored 200, 400 and 600 are all replaced by 699. Series 0 stays 0, unlike that of A4s.
  Open("P4s0", {3, 200, 400, 600});
  Load("P", "4s");
  EXPECT_EQ(s.info.seriesCount, 3);
  for (int series : {1, 2, 3}) EXPECT_EQ(Last(series), 699) << series;
  EXPECT_EQ(Last(0), 0);
}

// A limit of -1 is a series without numbers: the hint of number order says
// so soundly. Literally it read "Løbe nr. fra 1 til-1".
TEST_F(SeriesLimitsTest, ANegativeLimitIsASeriesWithoutNumbers) {
  Open("M4ø0", {2, 60, -1});
  Load("M", "4\x9b");
  EXPECT_EQ(Last(2), 0);
  s.info.seriesNumber = 2;
  s.info.messageCode = 3;
  EXPECT_EQ(HintText(s),
            "L\x9b"
            "be nr. fra 1 til 0");
}

TEST_F(SeriesLimitsTest, L4sKeepsItsFourthSeries) {
  // The override covers series 1 to 3 only, so the fourth keeps the stored 800 instead of 899.
  Open("L4s0", {4, 200, 400, 600, 800});
  Load("L", "4s");
  for (int series : {1, 2, 3}) EXPECT_EQ(Last(series), 899) << series;
  EXPECT_EQ(Last(4), 800);
}

// A missing section leaves one series without numbers, and nothing of the
// value read before.
TEST_F(SeriesLimitsTest, AMissingSectionLeavesOneEmptySeries) {
  // Loaded first to leave a count of 2 and nonzero limits in the session; the assertions confirm
  // them, since otherwise the zeros expected later would prove nothing.
  Open("M4ø0", {2, 60, 45});
  Load("M", "4\x9b");
  ASSERT_EQ(s.info.seriesCount, 2);
  ASSERT_EQ(Last(2), 45);
  Load("M", "5\x9b");
  EXPECT_EQ(s.statusCode, 91);
  EXPECT_EQ(s.info.seriesCount, 1);
  // Checks all 21 slots, not just those within the count of 1, because old numbers could remain
  // beyond it.
  for (int series = 0; series <= 20; ++series) EXPECT_EQ(Last(series), 0) << series;
  Load("A", "4s");
  EXPECT_EQ(Last(0), 18) << "the override holds without the section too";
}

}  // namespace
}  // namespace skv
