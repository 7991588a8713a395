// The printing data sections of the demonstration data set, read the way the
// program reads them: the sample tree is written and compiled by our own
// tools, and the printing loader runs over every section of every
// single-coloured value the start screen offers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/catalogue_tables.h"
#include "catalogue/issue_catalogue.h"
#include "data/cp850.h"
#include "data/data_format.h"
#include "search/printing_loader.h"
#include "session/data_access.h"
#include "session/screen_id.h"
#include "session/session_state.h"
#include "tests/test_support.h"
#include "tools/compiler/data_compiler.h"
#include "tools/sample/printing_data.h"
#include "tools/sample/sample_data.h"

namespace skv {
namespace {

namespace col = position_column;
namespace fs = std::filesystem;

constexpr char kOfferedSingleColouredIssues[] = "CPAVMIJ";
constexpr int kSheetViewScreen = 5;
// More printing calls than any section has blocks: a pass that does not end
// by then is a fault, not a long section.
constexpr int kMaxCallsPerPass = 200;

// A value of the start screen, from the catalogue rather than from the
// generator, so that a value the generator forgets is noticed.
struct OfferedValue {
  std::string issue;
  std::string value;  // code page 850
  int printings = 0;

  std::string Name() const { return issue + cp850::ToUtf8(value); }
  sample::SampleValue Sample() const { return {issue[0], cp850::ToUtf8(value), printings}; }
};

std::vector<OfferedValue> OfferedValues() {
  std::vector<OfferedValue> values;
  for (const char* p = kOfferedSingleColouredIssues; *p; ++p) {
    const std::string issue(1, *p);
    for (const IssueValue& entry : IssueValues(issue)) {
      if (entry.issueLetter != issue) continue;  // the bicoloured aur values of the Iceland list
      values.push_back({issue, entry.value, ClassicPrintingCount(issue, entry.value)});
    }
  }
  return values;
}

// The labels a pass returns, in order. The lettered and joined printings are
// the ones the program's printing steps name; P4s 5 and A4s 12 continue in an
// "O" block, which a pass returns as that printing once more.
struct LabelRule {
  const char* code;
  int printing;
  std::vector<std::string> labels;
};
const std::vector<LabelRule>& LabelRules() {
  static const std::vector<LabelRule> rules = {
      {"A2s", 4, {"4a", "4b"}},  {"A3s", 3, {"3a", "3b"}},
      {"A4s", 2, {"2-3"}},       {"A4s", 3, {}},
      {"A4s", 8, {"8a", "8b"}},  {"A4s", 10, {"10a", "10b"}},
      {"A4s", 12, {"12", "12"}}, {"V20ø", 14, {"14a", "14b"}},
      {"P4s", 5, {"5", "5"}},
  };
  return rules;
}

std::vector<std::string> ExpectedLabels(const OfferedValue& v) {
  std::vector<std::string> labels;
  for (int printing = 1; printing <= v.printings; ++printing) {
    const auto rule = std::find_if(
        LabelRules().begin(), LabelRules().end(),
        [&](const LabelRule& r) { return v.Name() == r.code && printing == r.printing; });
    if (rule == LabelRules().end()) {
      labels.push_back(std::to_string(printing));
    } else {
      labels.insert(labels.end(), rule->labels.begin(), rule->labels.end());
    }
  }
  return labels;
}

// What a printing leaves in the position table: the sheets' and the
// supplement positions' type, cliché and flag, and the supplement labels.
struct Snapshot {
  int sheets = 0;
  int layout = 0;
  int extras = 0;
  std::vector<std::string> cells;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const SessionState& s) {
  const PrintingState& p = s.printing;
  Snapshot shot{p.sheetCount, p.repeatLayout, p.extraPositionCount, {}};
  auto add = [&](int position) {
    for (int c : {col::kType, col::kCliche, col::kFlag})
      shot.cells.push_back(p.positionTable.Get(position, c));
  };
  for (int position = 1; position <= 100 * p.sheetCount; ++position) add(position);
  for (int position = kLastSheetPosition + 1; position <= kLastSheetPosition + p.extraPositionCount;
       ++position) {
    add(position);
    shot.cells.push_back(p.auxPositionTable.Get(position, aux_column::kExtraMark));
    shot.cells.push_back(p.auxPositionTable.Get(position, aux_column::kExtraLabel));
  }
  return shot;
}

std::string TypeOf(const SessionState& s, int position) {
  return s.printing.positionTable.Get(position, col::kType);
}
std::string ClicheOf(const SessionState& s, int position) {
  return s.printing.positionTable.Get(position, col::kCliche);
}
std::string FlagOf(const SessionState& s, int position) {
  return s.printing.positionTable.Get(position, col::kFlag);
}

class SamplePrintingDataTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new test::TempDir();
    std::string message;
    written_ = sample::WriteSampleSources(dir_->Path() / "src", message);
    message_ = message;
    if (written_) {
      const compiler::Result built =
          compiler::BuildDataFile(dir_->Path() / "src", dir_->Path() / "SKV701.dat");
      built_ = built.ok;
      if (!built.ok) message_ = built.message;
    }
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(written_ && built_) << message_;
    s_ = std::make_unique<SessionState>();
    ASSERT_TRUE(test::OpenDataFile(*s_, dir_->Path() / "SKV701.dat"));
  }

  SessionState& S() { return *s_; }

  // Starts a pass as a search from `from` (a label) does: the section is
  // looked up, the first-printing table consulted and the pass begun.
  // A search asks for every printing's own corrections; screen is the
  // screen the loader reads for (the sheet view keeps the raw flags).
  void BeginPass(const OfferedValue& v, const std::string& from, bool search, int screen = 1) {
    SessionState& s = S();
    s.selection.issueLetter = v.issue;
    s.selection.currentValue = v.value;
    s.selection.currentPrinting = from;
    LookUpPrintingSection(s);
    ASSERT_EQ(s.statusCode, 0) << v.Name();
    s.printing.searchFrom = std::max<int32_t>(1, NumericValue(from));
    FirstLoadedPrinting(s);
    PrintingPassOptions options;
    if (search) options.corrections = CorrectionsOf::kEachPrinting;
    if (screen == ScreenCode(ScreenId::kSheetView)) options.flags = FlagRecording::kRaw;
    BeginPrintingPass(s, options);
  }

  // Loads every printing of the pass, calling visit after each one.
  template <typename Visit>
  void LoadAll(Visit visit) {
    SessionState& s = S();
    for (int calls = 0; calls < kMaxCallsPerPass; ++calls) {
      LoadNextPrinting(s);
      if (s.printing.loadedPrinting == kEndOfPrintings) return;
      visit();
    }
    ADD_FAILURE() << "the pass did not end";
  }

  // The decoded records of the value's section, first to last.
  std::vector<std::string> Records(const OfferedValue& v) {
    SessionState& s = S();
    s.selection.issueLetter = v.issue;
    s.selection.currentValue = v.value;
    LookUpPrintingSection(s);
    std::vector<std::string> lines;
    const std::span<const uint8_t> bytes = s.data.file.Bytes();
    for (int64_t at = s.data.printingSectionStart;
         at + static_cast<int64_t>(format::kStoredRecordSize) <= s.printing.printingSectionEnd;
         at += static_cast<int64_t>(format::kStoredRecordSize)) {
      lines.push_back(DecodeRecordBytes(std::string_view(
          reinterpret_cast<const char*>(bytes.data()) + at, format::kStoredRecordSize)));
    }
    return lines;
  }

  static fs::path SourceDir() { return dir_->Path() / "src"; }

 private:
  static inline test::TempDir* dir_ = nullptr;
  static inline bool written_ = false;
  static inline bool built_ = false;
  static inline std::string message_;
  std::unique_ptr<SessionState> s_;
};

TEST_F(SamplePrintingDataTest, EveryOfferedSingleColouredValueHasItsSection) {
  const std::vector<OfferedValue> values = OfferedValues();
  ASSERT_GE(values.size(), 50u);
  for (const OfferedValue& v : values) {
    SCOPED_TRACE(v.Name());
    ASSERT_GT(v.printings, 0);
    EXPECT_TRUE(sample::HasPrintingData(v.Sample()));
    S().statusCode = 0;
    FindSection(S(), v.issue + v.value + "DAT");
    ASSERT_EQ(S().statusCode, 0);
    EXPECT_GT(S().data.sectionEnd - S().data.printingSectionStart, 0);
  }
  // The bicoloured issue has printing data of its own format (tested in
  // sample_bicoloured_test.cpp); the issues the start screen does not offer
  // get none.
  for (const sample::SampleValue& v : sample::SampleValues()) {
    if (v.issueLetter == 'R' || v.issueLetter == 'L') {
      EXPECT_FALSE(sample::HasPrintingData(v)) << v.issueLetter << v.value;
    }
  }
}

// A pass returns the printings of the catalogue in the order of the
// catalogue, then the end of the data, and starts again at the section start.
TEST_F(SamplePrintingDataTest, APassReturnsEveryPrintingInOrder) {
  for (const OfferedValue& v : OfferedValues()) {
    SCOPED_TRACE(v.Name());
    BeginPass(v, "1", false);
    std::vector<std::string> labels;
    std::vector<int> numbers;
    LoadAll([&] {
      labels.push_back(cp850::ToUtf8(S().printing.loadedPrintingText));
      numbers.push_back(S().printing.loadedPrinting);
    });
    EXPECT_EQ(labels, ExpectedLabels(v));
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(numbers.front(), 1);
    EXPECT_EQ(numbers.back(), v.printings);
    EXPECT_EQ(
        std::set<int>(numbers.begin(), numbers.end()).size(),
        static_cast<size_t>(v.printings - (v.Name() == "A4s" ? 1 : 0)))  // 2 and 3 share "2-3"
        << "every printing number has its block";
    EXPECT_EQ(S().printing.printingReadPos, S().data.printingSectionStart);
    LoadNextPrinting(S());
    EXPECT_EQ(S().printing.loadedPrinting, kEndOfPrintings);

    std::vector<std::string> blocks;
    for (const sample::PrintingBlock& b : sample::PrintingBlocks(v.Sample()))
      blocks.push_back(b.label);
    EXPECT_EQ(blocks, labels) << "the generator's block list is the section's";
  }
}

// Every printing comes out complete, and comes out the same whether a pass
// starts at the first printing or at the printing itself: printings recorded
// as changes rely on the first-printing table, and nothing a pass finds in
// the table beforehand shows through.
TEST_F(SamplePrintingDataTest, EveryPrintingIsCompleteFromWhereverAPassStarts) {
  for (const OfferedValue& v : OfferedValues()) {
    SCOPED_TRACE(v.Name());
    BeginPass(v, "1", true);
    std::vector<Snapshot> full;
    std::vector<std::string> labels;
    LoadAll([&] {
      const SessionState& s = S();
      for (int p = 1; p <= 100 * s.printing.sheetCount; ++p) {
        ASSERT_FALSE(TypeOf(s, p).empty())
            << "printing " << s.printing.loadedPrintingText << " position " << p;
      }
      full.push_back(Take(s));
      labels.push_back(s.printing.loadedPrintingText);
    });

    for (size_t start = 0; start < labels.size(); ++start) {
      if (start > 0 && labels[start] == labels[start - 1]) continue;  // the same printing once more
      SCOPED_TRACE("pass from " + cp850::ToUtf8(labels[start]));
      // Leftovers of another value.
      S().printing.positionTable.Fill("9z");
      S().printing.auxPositionTable.Fill("9z");
      S().printing.extraPositionCount = 7;
      BeginPass(v, labels[start], true);
      const int32_t from = S().printing.searchFrom;
      size_t at = labels.size();
      LoadAll([&] {
        const SessionState& s = S();
        // The first call of a pass that passes over earlier printings
        // returns the one whose header it met first, as nothing; a search
        // does not list it.
        if (at == labels.size() && s.printing.loadedPrinting < from) return;
        if (at == labels.size()) {
          at = static_cast<size_t>(
              std::find(labels.begin(), labels.end(), s.printing.loadedPrintingText) -
              labels.begin());
        } else {
          ++at;
        }
        ASSERT_LT(at, labels.size());
        ASSERT_EQ(s.printing.loadedPrintingText, labels[at]);
        EXPECT_TRUE(Take(s) == full[at]) << "printing " << cp850::ToUtf8(labels[at]);
      });
    }
  }
}

TEST_F(SamplePrintingDataTest, FirstPrintingHasATypeAtEveryPosition) {
  for (const OfferedValue& v : OfferedValues()) {
    SCOPED_TRACE(v.Name());
    BeginPass(v, "1", false);
    LoadNextPrinting(S());
    ASSERT_EQ(S().printing.loadedPrinting, 1);
    for (int p = 1; p <= 100; ++p) EXPECT_FALSE(TypeOf(S(), p).empty()) << "A" << p;
    // And sheet A of the first printing is known position by position.
    int uncertain = 0;
    for (int p = 1; p <= 100; ++p) uncertain += FlagOf(S(), p) == "?" ? 1 : 0;
    EXPECT_LT(uncertain, 20);
  }
}

// Printings recorded as their changes are incomplete on their own; the
// first-printing table moves the start of a pass back for each of them.
TEST_F(SamplePrintingDataTest, PrintingsRecordedAsChangesNeedTheBlocksBeforeThem) {
  int changed = 0;
  std::set<std::string> seen;
  for (const OfferedValue& v : OfferedValues()) {
    for (const sample::PrintingBlock& block : sample::PrintingBlocks(v.Sample())) {
      if (!block.recordedAsChanges || block.header != 'T') continue;
      const std::string label = cp850::FromUtf8(block.label);
      SCOPED_TRACE(v.Name() + " " + block.label);
      ++changed;
      seen.insert(v.Name() + block.label);
      BeginPass(v, label, false);
      const bool lettered = label.back() == 'b';
      if (!lettered) {
        EXPECT_LT(S().printing.firstLoadedPrinting, NumericValue(label))
            << "the table does not name it";
      }
      // Read from its own block on, the printing lacks what the earlier
      // blocks give it.
      S().printing.positionTable.Fill("");
      S().printing.extraPositionCount = 0;
      S().printing.firstLoadedPrinting = NumericValue(label);
      BeginPrintingPass(S());
      int untyped = 0;
      LoadAll([&] {
        if (S().printing.loadedPrintingText != label) return;
        for (int p = 1; p <= 100; ++p) untyped += TypeOf(S(), p).empty() ? 1 : 0;
      });
      if (!lettered) {
        EXPECT_GT(untyped, 50);
      }
    }
  }
  EXPECT_GT(changed, 30);
  for (const char* code :
       {"C3c2", "C3c3", "P4s2", "P4s3", "A4s12", "M1ø4", "M1ø6", "M4ø21", "M5ø5", "M5ø16", "M10ø5",
        "M10ø13", "M15ø2", "M20ø2", "M20ø4", "M20ø5", "V1ø5", "V1ø6"}) {
    EXPECT_EQ(seen.count(code), 1u) << code;
  }
}

// Each correction of the Iceland printings meets a cliché it changes: loaded
// for that printing the position shows the correction, loaded for another
// printing it shows the cliché the records give.
TEST_F(SamplePrintingDataTest, CorrectionsOfTheIcelandPrintingsAreVisible) {
  struct Correction {
    const char* value;
    const char* printing;
    int position;
    const char* corrected;
  };
  constexpr Correction kCorrections[] = {
      {"3a", "1", 43, ""},  {"3a", "1", 48, ""},  {"3a", "1", 93, ""},   {"3a", "3", 100, "24"},
      {"3a", "4", 35, ""},  {"3a", "4", 40, ""},  {"5a", "2", 31, ""},   {"5a", "2", 81, ""},
      {"5a", "2", 86, ""},  {"5a", "2", 2, ""},   {"5a", "2", 52, ""},   {"5a", "2", 57, ""},
      {"10a", "4", 32, ""}, {"10a", "4", 37, ""}, {"10a", "4", 82, ""},  {"10a", "4", 20, ""},
      {"10a", "4", 48, ""}, {"10a", "5", 31, ""}, {"10a", "5", 36, ""},  {"10a", "5", 86, "22"},
      {"16a", "1", 2, ""},  {"16a", "1", 7, ""},  {"16a", "1", 42, ""},  {"16a", "1", 47, ""},
      {"16a", "2", 24, ""}, {"16a", "2", 29, ""}, {"20a", "6", 71, "5"}, {"20a", "6", 76, "5"},
  };
  for (const Correction& c : kCorrections) {
    SCOPED_TRACE(std::string("I") + c.value + c.printing + " position " +
                 std::to_string(c.position));
    const OfferedValue v{"I", c.value, ClassicPrintingCount("I", c.value)};
    std::string shown;
    std::string recorded;
    for (const std::string& chosen : {std::string(c.printing), std::string("99")}) {
      BeginPass(v, chosen, false);
      S().printing.firstLoadedPrinting = 1;
      LoadAll([&] {
        if (S().printing.loadedPrintingText != c.printing) return;
        (chosen == c.printing ? shown : recorded) = ClicheOf(S(), c.position);
        EXPECT_EQ(S().printing.repeatLayout, 4) << "the Iceland aur plates repeat one quarter";
      });
    }
    EXPECT_EQ(shown, c.corrected);
    EXPECT_FALSE(recorded.empty());
    EXPECT_NE(recorded, c.corrected);
  }
}

// The irregular repeats behind the corrections: the clichés the program's
// position texts name stand where the texts say.
TEST_F(SamplePrintingDataTest, IcelandClichesStandWhereTheCorrectionsExpectThem) {
  struct Placement {
    const char* value;
    const char* printing;
    int position;
    const char* cliche;
  };
  constexpr Placement kPlacements[] = {
      {"3a", "1", 98, "26"},  {"3a", "3", 45, "23"}, {"3a", "3", 95, "23"}, {"3a", "4", 85, "20"},
      {"3a", "4", 90, "20"},  {"5a", "2", 7, "27"},  {"10a", "4", 87, "8"}, {"10a", "4", 70, "11"},
      {"10a", "4", 98, "13"}, {"16a", "1", 52, "1"}, {"16a", "1", 97, "3"}, {"16a", "2", 79, "8"},
      {"20a", "6", 26, "17"},
  };
  for (const Placement& c : kPlacements) {
    SCOPED_TRACE(std::string("I") + c.value + c.printing + " position " +
                 std::to_string(c.position));
    BeginPass({"I", c.value, ClassicPrintingCount("I", c.value)}, c.printing, false);
    std::string shown;
    LoadAll([&] {
      if (S().printing.loadedPrintingText == c.printing) shown = ClicheOf(S(), c.position);
    });
    EXPECT_EQ(shown, c.cliche);
  }
}

// The cliché numbers follow the numbering rules the cliché-flaw functions
// read them with: plate codes whose first digit names the plate of the sheet,
// series prefixes that match the series table, bare numbers for values of a
// single series.
TEST_F(SamplePrintingDataTest, ClicheNumbersFollowTheSeriesAndPlateRules) {
  auto digitsOnly = [](const std::string& t) {
    return !t.empty() &&
           std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  for (const OfferedValue& v : OfferedValues()) {
    SCOPED_TRACE(v.Name());
    const std::vector<sample::ClicheSeries> series = sample::ClicheSeriesOf(v.Sample());
    ASSERT_FALSE(series.empty());
    // The series of a sheet of a printing: the first span that holds the
    // printing, or a span of that one sheet listed behind it (A4s 8a and 8b
    // have a sheet B of series 2).
    auto seriesOf = [&](int printing, int sheet) {
      sample::ClicheSeries found{-1, 0, 0, 0};
      for (const sample::ClicheSeries& cs : series) {
        if (cs.firstPrinting == 0 || printing < cs.firstPrinting || printing > cs.lastPrinting)
          continue;
        if (cs.sheet == sheet) return cs;
        if (cs.sheet < 0 && found.series < 0) found = cs;
      }
      return found;
    };
    const bool plate = v.Name() == "C3c" || v.Name() == "P2s";
    const bool plateSeries = v.Name() == "P4s";
    const bool oneBare = v.Name() == "M4ø" || v.Name() == "I3a" || v.Name() == "I5a";
    const bool zeroBare = v.Name() == "A4s";
    const bool everySeriesPrefixed = v.Name() == "V5ø" || v.Name() == "V10ø" || v.Name() == "V20ø";
    const bool prefixed = everySeriesPrefixed || zeroBare || oneBare || plateSeries;
    BeginPass(v, "1", false);
    LoadAll([&] {
      const SessionState& s = S();
      for (int p = 1; p <= 100 * s.printing.sheetCount; ++p) {
        sample::ClicheSeries cs = seriesOf(s.printing.loadedPrinting, (p - 1) / 100);
        // The series table finds printing 10 in series 4; the flaw screen
        // counts A4s 10b as series 5, and so are its clichés numbered.
        if (zeroBare && s.printing.loadedPrintingText == "10b" && cs.series == 4) {
          for (const sample::ClicheSeries& other : series) {
            if (other.series == 5) cs = other;
          }
        }
        ASSERT_GE(cs.series, 1) << "printing " << s.printing.loadedPrinting << " has no series";
        const std::string cell = ClicheOf(s, p);
        const size_t slash = cell.find('/');
        std::vector<std::string> readings = {cell.substr(0, slash)};
        if (slash != std::string::npos) readings.push_back(cell.substr(slash + 1));
        for (const std::string& text : readings) {
          // A second reading of A4s loses its series when it is merged.
          if (text.empty() ||
              (zeroBare && readings.size() == 2 && text.find('.') == std::string::npos))
            continue;
          SCOPED_TRACE("printing " + cp850::ToUtf8(s.printing.loadedPrintingText) + " position " +
                       std::to_string(p) + ": " + text);
          const size_t dot = text.find('.');
          if (!prefixed) {
            ASSERT_TRUE(digitsOnly(text));
          } else if (dot == std::string::npos) {
            ASSERT_TRUE(digitsOnly(text));
            ASSERT_TRUE((oneBare && cs.series == 1) || zeroBare)
                << "a bare number needs series 1 (or A4s's spares)";
            if (zeroBare) {
              EXPECT_LE(std::stoi(text), 18);
            }
          } else {
            ASSERT_EQ(text.substr(0, dot), std::to_string(cs.series));
            ASSERT_TRUE(digitsOnly(text.substr(dot + 1)));
            if (oneBare) {
              EXPECT_NE(cs.series, 1) << "series 1 is written bare";
            }
          }
          const std::string number = dot == std::string::npos ? text : text.substr(dot + 1);
          if (!zeroBare || dot != std::string::npos) {
            EXPECT_LE(std::stoi(number), cs.lastNumber);
          }
          if (plate || plateSeries) {
            // Plate digit + position on the plate, position 100 as "00".
            const int sheet = (p - 1) / 100;
            const int plateNumber = plate ? 1 + sheet : 2 * (cs.series - 1) + 1 + sheet;
            ASSERT_EQ(number.size(), 3u);
            EXPECT_EQ(number[0] - '0', plateNumber);
          }
          if (plateSeries) {
            // The program drops the two leading characters, folds the plate
            // digit to 1 or 2 and rebases it on the printing's series.
            const int digit = number[0] - '0';
            const int folded = digit <= 2 ? digit : (digit % 2 == 1 ? 1 : 2);
            const int rebased = folded + 2 * (cs.series - 1);
            EXPECT_EQ(std::to_string(rebased) + number.substr(1), number);
          }
        }
      }
    });
  }
}

// The record kinds and the features of the format, as they appear in the
// compiled sections.
TEST_F(SamplePrintingDataTest, SectionsUseEveryRecordKind) {
  std::map<std::string, int> counts;
  for (const OfferedValue& v : OfferedValues()) {
    SCOPED_TRACE(v.Name());
    const std::vector<std::string> records = Records(v);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().substr(0, 2), "^F") << "the section ends with its end record";
    int sheets = 1;
    int infoLines = 0;
    for (size_t i = 0; i + 1 < records.size(); ++i) {
      const std::string& line = records[i];
      ASSERT_EQ(line.size(), format::kRecordLineSize);
      const char first = line[0];
      if (first == '^') {
        ASSERT_FALSE(line[1] == 'F' || line[1] == 'f') << "an end record before the end: " << line;
        ++counts["comment"];
      } else if (first == '\xc4') {
        ++counts["ruler"];
      } else if (first == 'T' || first == 'O') {
        ++counts[std::string("header ") + first];
        infoLines = 0;
      } else if (first == 'I') {
        ++infoLines;
        if (infoLines >= 3 && line[1] == '?') ++counts["unknown sheet"];
      } else if (first == 'F') {
        sheets = std::max<int32_t>(1, NumericValue(line.substr(1)));
        if (line[1] == 'H' || line[1] == 'V' || line[1] == 'K')
          ++counts[std::string("layout ") + line[1]];
        if (sheets == 4) ++counts["four sheets"];
        if (sheets == 2) ++counts["two sheets"];
      } else if (first == 'X') {
        if (NumericValue(line.substr(1)) == 0) ++counts["reset"];
      } else if (first == '+' || first == '.') {
        ++counts[std::string("extra ") + first];
        if (line.find('`') != std::string::npos) ++counts["grave accent"];
      } else if (line.find_first_not_of(' ') == std::string::npos) {
        ++counts["blank"];
      } else {
        // A position record: one-sheet data write the number alone (it must
        // start with a digit for the cliché tables), more sheets the letter.
        if (sheets == 1) {
          ASSERT_TRUE(first >= '1' && first <= '9') << line;
        } else {
          ASSERT_TRUE(first >= 'A' && first <= 'D') << line;
        }
        if (line[5] == '<' || line[5] == '>') ++counts[std::string("marker ") + line[5]];
        if (line[7] != ' ') ++counts[std::string("flag ") + line[7]];
      }
    }
  }
  for (const char* kind : {"comment", "ruler", "header T", "header O", "unknown sheet", "layout H",
                           "layout V", "layout K", "four sheets", "two sheets", "reset", "extra +",
                           "extra .", "grave accent", "blank", "marker <", "marker >"}) {
    EXPECT_GT(counts[kind], 0) << kind;
  }
  for (const char flag : std::string("?opzqnPZ!OQ*FNUVWX")) {
    EXPECT_GT(counts[std::string("flag ") + flag], 0) << flag;
  }
}

// The same features seen through the loader: repeat layouts copied, four
// sheets, supplement positions with marks and labels, both orders of second
// readings, unknown sheets and every flag class.
TEST_F(SamplePrintingDataTest, TheLoaderShowsTheFeatures) {
  std::set<int> layouts;
  std::set<std::string> flagClasses;
  std::set<std::string> rawFlags;
  std::set<std::string> labels;
  bool fourSheets = false;
  bool unknownSheet = false;
  bool alternative = false;
  bool supplementOfA4s = false;
  for (const OfferedValue& v : OfferedValues()) {
    SCOPED_TRACE(v.Name());
    BeginPass(v, "1", false);
    LoadAll([&] {
      const SessionState& s = S();
      const PrintingState& p = s.printing;
      layouts.insert(p.repeatLayout);
      if (p.repeatLayout == 2 || p.repeatLayout == 4) {
        for (int q = 1; q <= 50; ++q) ASSERT_EQ(TypeOf(s, q + 50), TypeOf(s, q));
      }
      if (p.repeatLayout == 1) {
        for (int q = 1; q <= 100; ++q) {
          if ((q - 1) % 10 < 5) {
            ASSERT_EQ(ClicheOf(s, q + 5), ClicheOf(s, q));
          }
        }
      }
      if (p.sheetCount == 4) {
        fourSheets = true;
        if (v.Name() == "A4s") supplementOfA4s = true;
      }
      for (int sheet = 0; sheet < p.sheetCount; ++sheet) {
        int unknown = 0;
        for (int q = 1; q <= 100; ++q) unknown += FlagOf(s, 100 * sheet + q) == "?" ? 1 : 0;
        if (unknown >= 90) unknownSheet = true;
      }
      for (int q = 1; q <= 400 + p.extraPositionCount; ++q) {
        if (q > 100 * p.sheetCount && q <= 400) continue;
        flagClasses.insert(FlagOf(s, q));
        if (q <= 200 && TypeOf(s, q).find('/') != std::string::npos) alternative = true;
      }
      for (int q = 401; q <= 400 + p.extraPositionCount; ++q) {
        const std::string label = p.auxPositionTable.Get(q, aux_column::kExtraLabel);
        EXPECT_FALSE(label.empty());
        EXPECT_EQ(label.find('`'), std::string::npos);
        labels.insert(label);
      }
      if (v.Name() == "A4s" && (p.loadedPrintingText == "4" || p.loadedPrintingText == "6")) {
        EXPECT_EQ(p.sheetCount, 4)
            << "A4s " << p.loadedPrintingText << " has its supplement sheets";
      }
    });
    // The sheet view keeps the flags as recorded.
    BeginPass(v, "1", false, kSheetViewScreen);
    LoadAll([&] {
      for (int q = 1; q <= 100 * S().printing.sheetCount; ++q) rawFlags.insert(FlagOf(S(), q));
    });
  }
  EXPECT_EQ(layouts, (std::set<int>{0, 1, 2, 4}));
  EXPECT_TRUE(fourSheets);
  EXPECT_TRUE(supplementOfA4s);
  EXPECT_TRUE(unknownSheet);
  EXPECT_TRUE(alternative);
  EXPECT_GE(labels.size(), 5u);
  for (const char* c : {"", "?", "o", "n"}) EXPECT_EQ(flagClasses.count(c), 1u) << c;
  EXPECT_EQ(flagClasses.size(), 4u);
  // Every mark code of the sheet view is shown somewhere.
  for (const char raw : std::string("?zopq*!ZOPQnFNXUVW"))
    EXPECT_EQ(rawFlags.count(std::string(1, raw)), 1u) << raw;
}

TEST_F(SamplePrintingDataTest, TheGeneratorWritesTheSameSourcesEveryTime) {
  for (const sample::SampleValue& v : sample::SampleValues()) {
    if (!sample::HasPrintingData(v)) continue;
    SCOPED_TRACE(std::string(1, v.issueLetter) + v.value);
    const std::string first = sample::PrintingDataSource(v);
    EXPECT_EQ(sample::PrintingDataSource(v), first);
    // And the tree holds what the generator gives.
    std::string stem = std::string(1, v.issueLetter) + v.value;
    if (const size_t o = stem.find("ø"); o != std::string::npos)
      stem.replace(o, std::string("ø").size(), "oe");
    std::ifstream in(SourceDir() / "printing-data" / (stem + ".txt"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), first);
  }
  // A second tree, written afresh, is byte for byte the first.
  test::TempDir again;
  std::string message;
  ASSERT_TRUE(sample::WriteSampleSources(again.Path(), message)) << message;
  for (const auto& entry : fs::directory_iterator(SourceDir() / "printing-data")) {
    EXPECT_EQ(test::ReadBytes(entry.path()),
              test::ReadBytes(again.Path() / "printing-data" / entry.path().filename()))
        << entry.path().filename();
  }
}

// A guard against a generator that runs away. The data file is about
// 18 MiB with the composite sets (7.3 MiB) and the type drawings (3.4 MiB);
// the bound leaves room for the bicoloured issue's screens still to come.
TEST_F(SamplePrintingDataTest, TheDataFileStaysSmall) {
  EXPECT_LT(S().data.file.Size(), 24 * 1024 * 1024);
}

}  // namespace
}  // namespace skv
