// The cliché-flaw records that complete the demonstration data set, read
// from the bundled data file as the flaw screen reads them: whole series
// with a record for every cliché, descriptions that together use every kind
// of markup, occurrences of every repeat layout with the cross references
// and the Iceland place corrections the left column shows, the odd records
// (no drawing, too short), and places with uncertain and new clichés.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "catalogue/catalogue_tables.h"
#include "data/cp850.h"
#include "data/text.h"
#include "flaws/cliche_series.h"
#include "flaws/cliche_table.h"
#include "flaws/flaw_lists.h"
#include "flaws/flaw_record.h"
#include "session/data_access.h"
#include "session/session_state.h"
#include "tests/test_support.h"
#include "tools/sample/flaw_series.h"
#include "tools/sample/sample_catalogue.h"

namespace skv {
namespace {

struct Series {
  const char* issue;
  const char* value;  // code page 850
  int series;
};
// The series whose every cliché has a record.
constexpr Series kWholeSeries[] = {
    {"I", "3a", 1}, {"J", "16a", 1}, {"V", "2c", 1}, {"M", "32\x9b", 1}};

class SampleFlawSeriesTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(test::BundledDataFile().empty());
    s_ = std::make_unique<SessionState>();
    ASSERT_TRUE(test::OpenDataFile(*s_, test::BundledDataFile()));
  }
  SessionState& S() { return *s_; }

  void Choose(const std::string& issue, const std::string& value, const std::string& printing) {
    S().selection.issueLetter = issue;
    S().selection.currentValue = value;
    S().selection.currentPrinting = printing;
  }
  // The record of a C-number, as the flaw screen loads it.
  const FlawState& Record(const std::string& valueCode, const std::string& cliche) {
    LoadFlawRecord(S(), MakeFlawKey(valueCode, cliche));
    return S().flaws;
  }
  bool SectionExists(const std::string& valueCode, const std::string& cliche) {
    S().statusCode = 0;
    FindSection(S(), FlawSectionName(MakeFlawKey(valueCode, cliche)));
    const bool found = S().statusCode == 0;
    S().statusCode = 0;
    return found;
  }
  // Every record the value's cliché numbers 1..limit of a series name.
  std::vector<std::string> SeriesCliches(const Series& series) {
    Choose(series.issue, series.value, "1");
    LoadSeriesLimits(S());
    const int last = S().info.seriesLastNumber.Get(series.series);
    std::vector<std::string> cliches;
    for (int n = 1; n <= last; ++n) cliches.push_back(std::to_string(n));
    return cliches;
  }

 private:
  std::unique_ptr<SessionState> s_;
};

// Number order and the series stepping find a record for every number.
TEST_F(SampleFlawSeriesTest, EveryClicheOfTheWholeSeriesHasARecord) {
  for (const Series& series : kWholeSeries) {
    const std::string valueCode = std::string(series.issue) + series.value;
    SCOPED_TRACE(cp850::ToUtf8(valueCode));
    const std::vector<std::string> cliches = SeriesCliches(series);
    ASSERT_GE(cliches.size(), 20u);
    int drawn = 0;
    int placed = 0;
    for (const std::string& cliche : cliches) {
      SCOPED_TRACE(cliche);
      const FlawState& f = Record(valueCode, cliche);
      ASSERT_TRUE(f.record.present);
      EXPECT_FALSE(f.record.description.empty());
      drawn += f.record.pictureDrawable ? 1 : 0;
      placed += f.record.occurrences.empty() ? 0 : 1;
    }
    // A cliché whose place on the sheet is unknown in every printing has a
    // record without occurrences; the others list where they stood.
    EXPECT_GE(placed, static_cast<int>(cliches.size()) - 2);
    // All of them drawn, but the one record kept without a drawing.
    EXPECT_GE(drawn, static_cast<int>(cliches.size()) - 1);
  }
}

TEST_F(SampleFlawSeriesTest, TheDescriptionsUseEveryKindOfMarkup) {
  std::set<std::string> codes;
  std::set<int> legendLines;
  std::set<char> labels, shifts;
  bool oSlash = false, repeatedLine = false;
  for (const sample::SampleValue& v : sample::SampleValues()) {
    const std::string valueCode = cp850::FromUtf8(std::string(1, v.issueLetter) + v.value);
    for (const sample::CompletingRecord& r : sample::CompletingRecordsOf(v)) {
      const FlawState& f = Record(valueCode, cp850::FromUtf8(r.record.cliche));
      if (!f.record.present) continue;
      const std::string& d = f.record.description;
      const FlawMarkup markup = ParseFlawMarkup(d);
      for (const EdgeMarker& m : markup.markers) codes.insert(m.code);
      for (const FlawLabel& l : markup.labels) labels.insert(l.direction);
      for (int line = 1; line <= 9; ++line) {
        const std::string& text = markup.legend[static_cast<size_t>(line)];
        if (text.empty()) continue;
        legendLines.insert(line);
        if (std::string_view("<>\xf3\xf2").find(text[0]) != std::string_view::npos)
          shifts.insert(text[0]);
      }
      oSlash |= d.find("$P\x9d") != std::string::npos || d.find("$P\x9b") != std::string::npos;
      repeatedLine |= d.find("$2") != d.rfind("$2");
    }
  }
  EXPECT_EQ(codes, (std::set<std::string>{"OV", "OH", "NV", "NH", "VO", "VN", "HO", "HN"}));
  EXPECT_EQ(legendLines, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(labels, (std::set<char>{'h', 'v', 'o', 'n'}));
  EXPECT_EQ(shifts, (std::set<char>{'<', '>', '\xf3', '\xf2'}));
  EXPECT_TRUE(oSlash) << "a top-edge code written with Ø or ø";
  EXPECT_TRUE(repeatedLine) << "a legend line given twice";
}

// What the left column shows for the places of the cross references and the
// corrected Iceland printings, and the repeat layouts of the occurrences.
TEST_F(SampleFlawSeriesTest, OccurrencesShowCrossReferencesCorrectionsAndRepeats) {
  struct Shown {
    const char* issue;
    const char* value;
    const char* printing;  // of the occurrence
    const char* text;      // its position text in the left column
  };
  const std::vector<Shown> expected{
      {"A", "3s", "3s4", "70/91"},
      {"M", "4\x9b",
       "4\x9b"
       "19",
       "4/18"},
      {"M", "4\x9b",
       "4\x9b"
       "19",
       "17/27"},
      {"M", "4\x9b",
       "4\x9b"
       "19",
       "43/55"},
      {"M", "4\x9b",
       "4\x9b"
       "19",
       "76/81"},
      {"M", "4\x9b",
       "4\x9b"
       "19",
       "46/52"},
      {"I", "3a", "3a1", "98"},
      {"I", "3a", "3a3", "45/50/95"},
      {"I", "3a", "3a3", "100"},
      {"I", "3a", "3a4", "85/90"},
  };
  std::set<std::string> seen;
  std::set<char> repeats;
  for (const sample::SampleValue& v : sample::SampleValues()) {
    const std::string issue(1, v.issueLetter);
    const std::string value = cp850::FromUtf8(v.value);
    for (const sample::CompletingRecord& r : sample::CompletingRecordsOf(v)) {
      const std::string cliche = cp850::FromUtf8(r.record.cliche);
      const FlawState& f = Record(issue + value, cliche);
      for (const OccurrenceEntry& e : SplitOccurrences(f.record.occurrences))
        repeats.insert(e.repeatCode);
      const int number = NumericValue(cliche.substr(cliche.find('.') + 1));
      for (const OccurrenceLine& line :
           OccurrenceLines(issue, value, "1", f.record.occurrences, number))
        seen.insert(issue + value + "|" + line.printing + "|" + line.positionText);
    }
  }
  for (const Shown& s : expected) {
    const std::string key = std::string(s.issue) + s.value + "|" + s.printing + "|" + s.text;
    EXPECT_EQ(seen.count(key), 1u) << cp850::ToUtf8(key);
  }
  EXPECT_TRUE(repeats.count('H') && repeats.count('K') && repeats.count('V'));
}

TEST_F(SampleFlawSeriesTest, OddRecordsAndClichesWithoutRecord) {
  // A description without a drawing: present, nothing to draw.
  const FlawState& withoutDrawing = Record("J16a", "13");
  EXPECT_TRUE(withoutDrawing.record.present);
  EXPECT_FALSE(withoutDrawing.record.pictureDrawable);
  EXPECT_FALSE(withoutDrawing.record.description.empty());
  // A section too short to be a record: there, but no record.
  EXPECT_TRUE(SectionExists("I3a", "2.2"));
  EXPECT_FALSE(Record("I3a", "2.2").record.present);
  // Numbers in number order without a record, for both notes of the screen:
  // "( C-nummer ikke anvendt )" (issue I) and "( Ingen fejl registreret )"
  // (issue P, whose 16 skilling has number order).
  EXPECT_FALSE(SectionExists("I3a", "2.3"));
  Choose("P", "16s", "1");
  LoadSeriesLimits(S());
  int missing = 0;
  for (int n = 1; n <= S().info.seriesLastNumber.Get(1); ++n)
    missing += SectionExists("P16s", std::to_string(n)) ? 0 : 1;
  EXPECT_GT(missing, 50);
}

// Among the whole series some clichés stand at an uncertain place (the grey
// background) and some came in new (the "ny kliché" line).
TEST_F(SampleFlawSeriesTest, WholeSeriesHaveUncertainAndNewClichePlaces) {
  std::set<std::string> flags;
  for (const Series& series : kWholeSeries) {
    Choose(series.issue, series.value, "1");
    const int printings = ClassicPrintingCount(series.issue, series.value);
    for (int printing = 1; printing <= printings; ++printing) {
      S().selection.currentPrinting = std::to_string(printing);
      LoadClicheTable(S());
      for (int position = 1; position <= 100; ++position) {
        S().selection.currentPosition = static_cast<int16_t>(position);
        DecodeClicheEntry(S());
        if (S().flaws.currentClicheText.empty()) continue;
        if (!Record(std::string(series.issue) + series.value, S().flaws.currentClicheText)
                 .record.present)
          continue;
        flags.insert(S().flaws.currentStatusFlag);
      }
    }
  }
  EXPECT_EQ(flags.count("?"), 1u);
  EXPECT_EQ(flags.count("n"), 1u);
}

}  // namespace
}  // namespace skv
