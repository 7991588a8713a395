// The cliché-flaw data of the demonstration data set, read the way the
// program reads them from the bundled data file: the series tables agree
// with the cliché numbers of every printing, the series limits hold every
// number, the sheet lines cover every classification, and every flaw record
// reads back with its picture and with occurrences that the cliché tables
// confirm.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "catalogue/catalogue_tables.h"
#include "catalogue/issue_catalogue.h"
#include "catalogue/printing_steps.h"
#include "data/cp850.h"
#include "flaws/cliche_series.h"
#include "flaws/cliche_table.h"
#include "flaws/flaw_record.h"
#include "session/session_state.h"
#include "sheet/sheet_lines.h"
#include "tests/test_support.h"
#include "tools/sample/cliche_tables.h"
#include "tools/sample/flaw_records.h"
#include "tools/sample/printing_data.h"

namespace skv {
namespace {

constexpr char kOfferedSingleColouredIssues[] = "CPAVMIJ";
// The values whose flaw screen shows a series number: every other value
// has one series.
const std::set<std::string> kSeriesValues = {"P4s", "A4s",    "M4\x9b",  "I3a",
                                             "I5a", "V5\x9b", "V10\x9b", "V20\x9b"};
// Values whose series 1 is written without its prefix.
const std::set<std::string> kSeriesOneBare = {"M4\x9b", "I3a", "I5a"};

struct Value {
  std::string issue;
  std::string value;  // code page 850
  int printings = 0;
  std::string Code() const { return issue + value; }
  std::string Name() const { return cp850::ToUtf8(Code()); }
  sample::SampleValue Sample() const { return {issue[0], cp850::ToUtf8(value), printings}; }
  // The printing labels in section order, once each.
  std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    for (const sample::PrintingBlock& b : sample::PrintingBlocks(Sample())) {
      if (b.header == 'T') labels.push_back(cp850::FromUtf8(b.label));
    }
    return labels;
  }
};

std::vector<Value> OfferedValues() {
  std::vector<Value> values;
  for (const char* p = kOfferedSingleColouredIssues; *p; ++p) {
    const std::string issue(1, *p);
    for (const IssueValue& entry : IssueValues(issue)) {
      if (entry.issueLetter != issue) continue;
      values.push_back({issue, entry.value, ClassicPrintingCount(issue, entry.value)});
    }
  }
  return values;
}

// The series a C-number names by its prefix; bare numbers are series 1, or
// the spares of series 0 for A4s.
int SeriesOfNumber(const std::string& valueCode, const std::string& printing,
                   const std::string& cliche) {
  if (valueCode == "P4s")
    return NumericValue(RebasePlateCliche(valueCode, printing, cliche).series);
  const size_t dot = cliche.find('.');
  if (dot == std::string::npos) return valueCode == "A4s" ? 0 : 1;
  return NumericValue(cliche.substr(0, dot));
}

int RunningNumber(const std::string& valueCode, const std::string& printing,
                  const std::string& cliche) {
  if (valueCode == "P4s")
    return NumericValue(RebasePlateCliche(valueCode, printing, cliche).number);
  const size_t dot = cliche.find('.');
  return NumericValue(dot == std::string::npos ? cliche : cliche.substr(dot + 1));
}

class SampleClicheDataTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(test::BundledDataFile().empty());
    s_ = std::make_unique<SessionState>();
    ASSERT_TRUE(test::OpenDataFile(*s_, test::BundledDataFile()));
  }
  SessionState& S() { return *s_; }

  void Choose(const Value& v, const std::string& printing) {
    S().selection.issueLetter = v.issue;
    S().selection.currentValue = v.value;
    S().selection.currentPrinting = printing;
  }
  void LoadTable(const Value& v, const std::string& printing) {
    Choose(v, printing);
    LoadClicheTable(S());
    ASSERT_EQ(S().statusCode, 0) << v.Name() << " " << printing;
  }
  // Decodes the entry at a position of the table last loaded.
  void Decode(int position) {
    S().selection.currentPosition = static_cast<int16_t>(position);
    DecodeClicheEntry(S());
  }

 private:
  std::unique_ptr<SessionState> s_;
};

// Every printing of a value is found in the series its clichés are numbered
// in; A4s 10b, which the table finds in series 4, is counted as series 5 as
// the flaw screen does.
TEST_F(SampleClicheDataTest, TheSeriesTableAgreesWithTheClicheNumbers) {
  for (const Value& v : OfferedValues()) {
    SCOPED_TRACE(v.Name());
    const bool series = kSeriesValues.count(v.Code()) != 0;
    for (const std::string& label : v.Labels()) {
      SCOPED_TRACE(cp850::ToUtf8(label));
      Choose(v, label);
      const PrintingSeries found = FindPrintingSeries(S(), v.value, NumericValue(label));
      ASSERT_EQ(S().statusCode, 0) << "the issue has its series table";
      ASSERT_TRUE(found.found);
      EXPECT_LE(found.firstPrinting, NumericValue(label));
      EXPECT_GE(found.lastPrinting, NumericValue(label));
      int expected = found.series;
      if (v.Code() == "A4s" && label == "10b" && expected == 4) expected = 5;
      if (!series) {
        EXPECT_EQ(found.series, 1);
        EXPECT_EQ(found.firstPrinting, 1);
        EXPECT_EQ(found.lastPrinting, v.printings);
      }
      LoadTable(v, label);
      int numbers = 0;
      for (int p = 1; p <= 100; ++p) {
        Decode(p);
        const std::string& cliche = S().flaws.currentClicheText;
        if (cliche.empty()) continue;
        const int named = SeriesOfNumber(v.Code(), label, cliche);
        if (v.Code() == "A4s" && named == 0) continue;  // a spare cliché
        ++numbers;
        if (series) {
          ASSERT_EQ(named, expected) << "A" << p << " " << cliche;
        } else {
          ASSERT_EQ(cliche.find('.'), std::string::npos) << "single series numbers are bare";
        }
      }
      EXPECT_GT(numbers, 0) << "sheet A has cliché numbers";
    }
  }
}

// The fixed texts of the flaw screen's series box for P4s and A4s, and hint
// 1 of A4s ("Serie nr. fra 0 til 6"), hold for the series tables.
TEST_F(SampleClicheDataTest, SeriesMatchTheSeriesBoxTexts) {
  const Value p4s{"P", "4s", 6};
  Choose(p4s, "1");
  EXPECT_EQ(FindSeriesPrintings(S(), "4s", 1).firstPrinting, 1);
  EXPECT_EQ(FindSeriesPrintings(S(), "4s", 1).lastPrinting, 3);
  for (const auto& [printing, series] : std::map<int, int>{{1, 1}, {3, 1}, {4, 2}, {5, 3}, {6, 2}})
    EXPECT_EQ(FindPrintingSeries(S(), "4s", printing).series, series) << "P4s " << printing;

  const Value a4s{"A", "4s", 12};
  Choose(a4s, "1");
  const std::map<int, int> a4sSeries = {{1, 1}, {2, 1}, {3, 1}, {4, 1},  {5, 2},  {6, 2},
                                        {7, 3}, {8, 3}, {9, 4}, {10, 4}, {11, 6}, {12, 6}};
  for (const auto& [printing, series] : a4sSeries)
    EXPECT_EQ(FindPrintingSeries(S(), "4s", printing).series, series) << "A4s " << printing;
  struct Span {
    int series, first, last;
  };
  for (const Span& span : {Span{2, 8, 8}, Span{3, 7, 8}, Span{4, 9, 10}, Span{5, 10, 10}}) {
    const PrintingSeries found = FindSeriesPrintings(S(), "4s", span.series);
    EXPECT_TRUE(found.found) << span.series;
    EXPECT_EQ(found.firstPrinting, span.first) << span.series;
    EXPECT_EQ(found.lastPrinting, span.last) << span.series;
  }
  // The spare clichés: a series 0 record that the printing lookup passes over.
  const PrintingSeries spares = FindSeriesPrintings(S(), "4s", 0);
  EXPECT_TRUE(spares.found);
  EXPECT_EQ(spares.firstPrinting, 0);
  // Sheet B of 8a and 8b came from the plate of series 2.
  for (const char* label : {"8a", "8b"}) {
    LoadTable(a4s, label);
    Decode(101);
    EXPECT_EQ(S().flaws.currentClicheText.substr(0, 2), "2.") << label;
  }
  LoadSeriesLimits(S());
  EXPECT_EQ(S().info.seriesCount, 6);
  EXPECT_EQ(S().info.seriesLastNumber.Get(0), 18);
}

// Every number of every printing lies within the limits of its series.
TEST_F(SampleClicheDataTest, SeriesLimitsHoldEveryNumber) {
  for (const Value& v : OfferedValues()) {
    SCOPED_TRACE(v.Name());
    Choose(v, "1");
    LoadSeriesLimits(S());
    ASSERT_EQ(S().statusCode, 0) << "the value has its series limits";
    const int count = S().info.seriesCount;
    EXPECT_GE(count, 1);
    EXPECT_LE(count, 20);
    EXPECT_EQ(count > 1, kSeriesValues.count(v.Code()) != 0);
    const int first = v.Code() == "A4s" ? 0 : 1;
    for (int series = first; series <= count; ++series)
      EXPECT_GT(S().info.seriesLastNumber.Get(series), 0) << "series " << series;
    const BoundedArray<int16_t, 21> limits = S().info.seriesLastNumber;
    for (const std::string& label : v.Labels()) {
      LoadTable(v, label);
      for (int p = 1; p <= 200; ++p) {
        Decode(p);
        const std::string& cliche = S().flaws.currentClicheText;
        if (cliche.empty()) continue;
        const int series = SeriesOfNumber(v.Code(), label, cliche);
        ASSERT_LE(series, count) << cliche;
        ASSERT_LE(RunningNumber(v.Code(), label, cliche), limits.Get(series))
            << cp850::ToUtf8(label) << " position " << p << ": " << cliche;
      }
    }
  }
}

// Every printing has its sheet lines, save the few left out; sheets the
// printing does not have have none. Between them the values show every
// classification of the sheet view.
TEST_F(SampleClicheDataTest, SheetLinesCoverEveryClassification) {
  std::set<std::string> shown;
  bool doubtful = false;
  bool withoutBlock = false;
  for (const Value& v : OfferedValues()) {
    SCOPED_TRACE(v.Name());
    const std::vector<std::string> missing = sample::PrintingsWithoutSheetLines(v.Sample());
    for (const std::string& label : v.Labels()) {
      SCOPED_TRACE(cp850::ToUtf8(label));
      LoadTable(v, label);
      const int sheets = S().printing.sheetCount;
      const SheetLines lines = LoadSheetLines(S(), label);
      ASSERT_EQ(S().statusCode, 0) << "the value has its sheet lines";
      if (std::find(missing.begin(), missing.end(), cp850::ToUtf8(label)) != missing.end()) {
        EXPECT_FALSE(lines.found);
        withoutBlock = true;
        continue;
      }
      ASSERT_TRUE(lines.found);
      for (int sheet = 0; sheet < 4; ++sheet) {
        const std::string& line = lines.lines[static_cast<size_t>(sheet)];
        if (sheet >= sheets) {
          EXPECT_EQ(line, "") << "sheet " << sheet;
          continue;
        }
        ASSERT_FALSE(line.empty()) << "sheet " << sheet;
        EXPECT_LE(line.size(), 50u) << "fits under a grid";
        const SheetInfo info = ClassifySheetLine(line);
        shown.insert(info.text.find("som tryk") != std::string::npos ? "som tryk" : info.text);
        if (line[0] == '?') doubtful = true;
      }
    }
  }
  EXPECT_EQ(shown, (std::set<std::string>{"Blokke kendes", "Halvark kendes", "Helark kendes",
                                          "(Helark kendes ikke)", "som tryk"}));
  EXPECT_TRUE(doubtful);
  EXPECT_TRUE(withoutBlock);
  // The printing left out of 8 øre is printing 1, whose label begins the
  // labels of printings 10-14: it must not be taken for one of them.
  const Value m8{"M", "8\x9b", 14};
  Choose(m8, "1");
  EXPECT_FALSE(LoadSheetLines(S(), "1").found);
  EXPECT_TRUE(LoadSheetLines(S(), "10").found);
}

// Every flaw record of the data set reads back: the fields, a picture of 383
// lines inside the picture area, markup the flaw screen can draw, and an
// occurrence list whose every place the cliché table confirms.
TEST_F(SampleClicheDataTest, FlawRecordsReadBackAndTheirOccurrencesHold) {
  int records = 0;
  for (const Value& v : OfferedValues()) {
    SCOPED_TRACE(v.Name());
    const std::vector<sample::FlawRecordSource> sources = sample::FlawRecordsOf(v.Sample());
    ASSERT_FALSE(sources.empty());
    for (const sample::FlawRecordSource& source : sources) {
      SCOPED_TRACE(source.sectionName);
      ++records;
      const std::string cliche = cp850::FromUtf8(source.cliche);
      const std::string key = MakeFlawKey(v.Code(), cliche);
      EXPECT_EQ(cp850::ToUtf8(FlawSectionName(key)), source.sectionName);
      LoadFlawRecord(S(), key);
      const FlawState& f = S().flaws;
      ASSERT_TRUE(f.record.present);
      EXPECT_EQ(f.record.orientation, 'N');
      ASSERT_TRUE(f.record.pictureDrawable);

      const std::vector<PictureLine> lines = DecodeFlawPicture(f.record.picture);
      int inked = 0;
      for (const PictureLine& line : lines) {
        inked += line.empty() ? 0 : 1;
        for (const PictureRun& run : line) {
          ASSERT_LE(0, run.start);
          ASSERT_LE(run.start, run.end);
          ASSERT_LE(run.end, 344);
        }
      }
      EXPECT_GE(inked, 375) << "the frame runs down the lines";

      const FlawMarkup markup = ParseFlawMarkup(f.record.description);
      EXPECT_FALSE(markup.legend[1].empty());
      EXPECT_EQ(markup.markers.size(), 1u);
      ASSERT_EQ(markup.labels.size(), 1u);
      EXPECT_GT(markup.labels[0].x, 0);

      std::string joined;
      for (const std::string& entry : source.occurrences) joined += entry;
      EXPECT_EQ(f.record.occurrences, joined);
      const std::vector<OccurrenceEntry> entries = SplitOccurrences(f.record.occurrences);
      ASSERT_FALSE(entries.empty());
      ASSERT_EQ(entries.size(), source.occurrences.size());
      bool first = true;
      for (const OccurrenceEntry& entry : entries) {
        std::string printing = entry.printingCode.substr(0, entry.printingCode.find(' '));
        std::string valueStored = v.value;
        std::replace(valueStored.begin(), valueStored.end(), '\x9b', 'o');
        ASSERT_EQ(printing.substr(0, valueStored.size()), valueStored);
        printing = printing.substr(valueStored.size());
        SCOPED_TRACE(cp850::ToUtf8(printing) + " " + entry.sheetLetter + entry.position);
        LoadTable(v, printing);
        const int onSheet = NumericValue(entry.position);
        int position = onSheet;
        if (entry.sheetLetter != ' ') position += 100 * (entry.sheetLetter - 'A');
        EXPECT_EQ(entry.sheetLetter != ' ', S().printing.sheetCount > 1);
        EXPECT_EQ(entry.repeatCode, "-VH-K"[S().printing.repeatLayout]);
        if (position > 200) continue;  // sheets C and D are not in the cliché table
        Decode(position);
        EXPECT_EQ(S().flaws.currentClicheText, cliche);
        if (first) {
          EXPECT_EQ(f.record.typeText, S().flaws.currentTypeText);
        }
        first = false;
      }
    }
  }
  EXPECT_GE(records, 100);
}

// The records the next screens need: a cliché that changed places, a spare
// of A4s, the plate-coded P4s numbers, series 1 of M4ø without prefix.
TEST_F(SampleClicheDataTest, FlawRecordsIncludeTheSpecialCliches) {
  int moved = 0;
  std::set<std::string> names;
  for (const Value& v : OfferedValues()) {
    for (const sample::FlawRecordSource& r : sample::FlawRecordsOf(v.Sample())) {
      names.insert(r.sectionName);
      std::set<std::string> places;
      for (const std::string& entry : r.occurrences) places.insert(entry.substr(7, 4));
      if (places.size() > 1) {
        ++moved;
        LoadFlawRecord(S(), MakeFlawKey(v.Code(), cp850::FromUtf8(r.cliche)));
        EXPECT_NE(S().flaws.record.wanderText.find("flyttet"), std::string::npos) << r.sectionName;
      }
    }
  }
  EXPECT_GE(moved, 10);
  auto any = [&](const std::string& prefix) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& n) { return n.rfind(prefix, 0) == 0; });
  };
  EXPECT_TRUE(any("A4s-")) << "a spare of series 0";
  EXPECT_TRUE(any("A4s6-")) << "the last series";
  EXPECT_TRUE(any("P4s1-")) << "plate-coded numbers";
  EXPECT_TRUE(any("M4ø-")) << "series 1 without prefix";
  EXPECT_TRUE(any("V5ø1-")) << "series 1 with prefix";
}

// Cells the sheet view draws in the repeat colour differ now and then from
// the cell they repeat: the Iceland corrections mend the copies.
TEST_F(SampleClicheDataTest, RepeatedCellsSometimesDifferFromTheirSource) {
  int differing = 0;
  int repeated = 0;
  for (const Value& v : OfferedValues()) {
    for (const std::string& label : v.Labels()) {
      LoadTable(v, label);
      if (S().printing.repeatLayout < 2) continue;
      for (int p = 51; p <= 100; ++p) {
        ++repeated;
        differing += S().flaws.clicheTable.Get(p, 0).substr(6) !=
                             S().flaws.clicheTable.Get(p - 50, 0).substr(6)
                         ? 1
                         : 0;
      }
    }
  }
  EXPECT_GT(differing, 0);
  EXPECT_GT(repeated, 10 * differing);
}

// Some stamps are known by type but not by cliché.
TEST_F(SampleClicheDataTest, SomePositionsHaveATypeButNoClicheNumber) {
  int known = 0;
  for (const Value& v : OfferedValues()) {
    for (const std::string& label : v.Labels()) {
      LoadTable(v, label);
      for (int p = 1; p <= 100 * std::min<int>(2, S().printing.sheetCount); ++p) {
        Decode(p);
        if (S().flaws.currentClicheText.empty() && !S().flaws.currentTypeText.empty() &&
            S().flaws.currentTypeText != "?" && S().flaws.currentStatusFlag.empty())
          ++known;
      }
    }
  }
  EXPECT_GE(known, 20);
}

}  // namespace
}  // namespace skv
