// The composite clichés of the demonstration data set, read from the bundled
// data file the way the screen reads them: a set for every series of every
// single-coloured value the series tables list (A 4 skilling's series 0
// too), the cliché types of A 2 and 4 skilling, one value without a set,
// counts that bring every type label of the catalogue onto the screen, no
// set beyond 39 numbers, and drawings that fill the picture area of their
// issue and no more.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "composite/composite_sets.h"
#include "data/composite_names.h"
#include "data/cp850.h"
#include "data/data_file.h"
#include "data/data_format.h"
#include "data/picture_lines.h"
#include "data/text.h"
#include "flaws/cliche_series.h"
#include "tests/test_support.h"

namespace skv {
namespace {

constexpr char kSingleColouredIssuesWithSeries[] = "CPAVMIJ";
const std::string kValueWithoutSets = "J50a";

struct Set {
  std::string issue;
  std::string value;  // code page 850
  bool types = false;
  int series = 1;
  std::string Prefix() const { return CompositeSetPrefix(issue, value, types, series); }
};

class SampleCompositeTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(test::BundledDataFile().empty());
    ASSERT_TRUE(file_.Open(test::BundledDataFile()).ok());
  }

  std::string_view Section(const std::string& name) const {
    const SectionLookup found = FindSection(file_, name);
    return found.Found() ? file_.View(found.range) : std::string_view();
  }
  // The count of a set, -1 when its first section is missing.
  int Count(const Set& set) const {
    const SectionLookup found = FindSection(file_, CompositeSectionName(set.Prefix(), 1));
    if (!found.Found()) return -1;
    return CompositeCount(file_.View(found.range));
  }

  // Every set the series tables call for: value and series of each record.
  std::vector<Set> SeriesSets() const {
    std::vector<Set> sets;
    for (const char* p = kSingleColouredIssuesWithSeries; *p; ++p) {
      const std::string issue(1, *p);
      const std::vector<SeriesRecord> table = ReadSeriesTable(Section(issue + "CSERIER"));
      EXPECT_FALSE(table.empty()) << issue;
      std::set<std::pair<std::string, int>> seen;
      for (const SeriesRecord& r : table) {
        const std::string value = TrimRight(r.value);
        if (seen.insert({value, r.series}).second) sets.push_back({issue, value, false, r.series});
      }
    }
    return sets;
  }

  DataFile file_;
};

TEST_F(SampleCompositeTest, EverySeriesHasASetAndOneValueHasNone) {
  int sets = 0;
  bool seriesZero = false;
  for (const Set& set : SeriesSets()) {
    const std::string code = set.issue + set.value;
    SCOPED_TRACE(cp850::ToUtf8(code) + " series " + std::to_string(set.series));
    if (code == kValueWithoutSets) {
      EXPECT_EQ(Count(set), -1) << "the value that shows the hint has no set";
      continue;
    }
    EXPECT_GE(Count(set), 1);
    seriesZero |= code == "A4s" && set.series == 0;
    ++sets;
  }
  EXPECT_TRUE(seriesZero) << "A 4 skilling's spares have their set";
  EXPECT_GT(sets, 50);
}

TEST_F(SampleCompositeTest, OnlyA2sAndA4sHaveClicheTypes) {
  for (const Set& set : SeriesSets()) {
    const Set types{set.issue, set.value, true, 1};
    const std::string code = set.issue + set.value;
    SCOPED_TRACE(cp850::ToUtf8(code));
    if (code == "A2s" || code == "A4s") {
      EXPECT_GE(Count(types), 2);
    } else {
      EXPECT_EQ(Count(types), -1);
    }
  }
}

TEST_F(SampleCompositeTest, EveryNumberOfASetHasItsDrawing) {
  std::vector<Set> sets = SeriesSets();
  sets.push_back({"A", "2s", true, 1});
  sets.push_back({"A", "4s", true, 1});
  int largest = 0;
  for (const Set& set : sets) {
    const int count = Count(set);
    if (count < 0) continue;
    SCOPED_TRACE(cp850::ToUtf8(CompositeSectionName(set.Prefix(), 1)));
    EXPECT_LE(count, 39);
    EXPECT_EQ(ShownCompositeCount(count, set.Prefix()), count) << "every number has its name";
    largest = std::max(largest, count);
    const CompositeGeometry g = CompositeGeometryOf(set.issue, 4);
    for (int n = 1; n <= count + 1; ++n) {
      const std::string name = CompositeSectionName(set.Prefix(), n);
      SCOPED_TRACE(cp850::ToUtf8(name));
      const std::string_view section = Section(name);
      if (n > count) {
        EXPECT_TRUE(section.empty()) << "no drawing beyond the count";
        continue;
      }
      ASSERT_FALSE(section.empty());
      if (n > 1) {
        EXPECT_EQ(section[0], '\0');
      }
      // As many lines as the screen draws for the issue, and ink inside the
      // picture area only at the largest window.
      PictureLineReader reader(section.substr(format::kPictureLead));
      PictureLine runs;
      int lines = 0, inked = 0, widest = 0;
      while (reader.NextLine(runs)) {
        ++lines;
        inked += runs.empty() ? 0 : 1;
        for (const PictureRun& run : runs) widest = std::max(widest, run.end);
      }
      EXPECT_EQ(lines, g.lines);
      EXPECT_GT(inked, g.lines / 2);
      EXPECT_LE(widest - g.cropLeft, CompositeAreaRight(4));
      const CompositePicture drawn =
          CompositePictureRuns(section.substr(format::kPictureLead), set.issue, 4);
      for (const PixelRun& run : drawn.runs) EXPECT_LT(run.y, 960);
    }
  }
  EXPECT_EQ(largest, 39);
}

// Every label of the catalogue's type table is on one of the sets.
TEST_F(SampleCompositeTest, CountsBringEveryTypeLabelOnScreen) {
  struct Row {
    std::string issue, value;
    int series;
    std::vector<std::string> labels;
  };
  const std::string oe = "\x9b";
  const std::vector<Row> rows = {
      {"M", "2s", 1, {"A", "B", "C", "D"}},
      {"M", "3" + oe, 1, {"A", "B", "C", "D"}},
      {"M", "4" + oe, 1, {"A", "B", "C", "D"}},
      {"I", "3s", 1, {"1", "2"}},
      {"V", "10" + oe, 2, {"1", "1A", "2", "2A", "3", "3A", "4", "4A", "5", "5A", ""}},
      {"V", "10" + oe, 3, {"1B", "2A", "3A", "3B", "4B", "5A", ""}},
      {"V", "20" + oe, 2, {"1", "15", "?"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(cp850::ToUtf8(row.issue + row.value) + " series " + std::to_string(row.series));
    const int count = Count({row.issue, row.value, false, row.series});
    ASSERT_GT(count, 0);
    std::set<std::string> shown;
    for (int n = 1; n <= count; ++n)
      shown.insert(CompositeTypeLabel(row.issue, row.value, row.series, n));
    for (const std::string& label : row.labels) EXPECT_TRUE(shown.count(label)) << label;
  }
}

}  // namespace
}  // namespace skv
