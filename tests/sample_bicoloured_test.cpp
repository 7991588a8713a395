// The bicoloured part of the demonstration data set, read from the bundled
// data file as the bicoloured screens will read it: every value's printing
// data with the frame setting of each printing, the frame settings with
// every record kind and rearrangement, the printing order, subtitles and
// full-sheet lines of the settings, the frame-flaw counts, the oval series,
// the oval and frame flaw records and the composite clichés. Each feature
// the screens have is looked for in the sections themselves; docs/
// data-sources.md says where each stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_tables.h"
#include "catalogue/frame_settings.h"
#include "catalogue/issue_catalogue.h"
#include "catalogue/printing_steps.h"
#include "composite/composite_sets.h"
#include "data/cp850.h"
#include "data/data_file.h"
#include "data/data_format.h"
#include "data/picture_lines.h"
#include "data/text.h"
#include "flaws/cliche_series.h"
#include "flaws/flaw_record.h"
#include "flaws/frame_setting_records.h"
#include "session/data_access.h"
#include "session/session_state.h"
#include "tests/test_support.h"
#include "tools/sample/frame_settings.h"

namespace skv {
namespace {

// This is the orientation code of an inverted frame. It is compared with column 6 of a decoded
// frame record and with a generator frame's kind; 'U' is the code for an inverted frame that is
// also thick, so counts of inverted frames must look for both.
constexpr char kInverted = '\x19';

// The bicoloured values of the catalogue: issue T's ring and the four aur
// values of the Iceland ring.
std::vector<std::string> BicolouredValues() {
  std::vector<std::string> values;
  for (const char* issue : {"T", "I"}) {
    for (const IssueValue& entry : IssueValues(issue)) {
      if (entry.issueLetter == "T" &&
          std::find(values.begin(), values.end(), entry.value) == values.end())
        values.push_back(entry.value);
    }
  }
  return values;
}

// A decoded record of a section, with where it stands.
struct Record {
  // Rest and Field strip the blanks that pad a field to its width, so tests can compare with short
  // literals. Both use substr, which throws if the start lies beyond the line, so they need a
  // decoded line; only First copes with an empty one. The index counts from 0.
  std::string section;
  size_t index = 0;
  std::string line;  // 24 characters
  char First() const { return line.empty() ? ' ' : line[0]; }
  std::string Rest() const { return TrimRight(std::string_view(line).substr(1)); }
  std::string Field(const format::Field& f) const {
    return TrimRight(std::string_view(line).substr(f.Offset(), f.Size()));
  }
};

class SampleBicolouredTest : public testing::Test {
 protected:
  // Each test gets a fresh session with the data file open. If opening fails, the fatal assertion
  // here keeps the test body from running, so the helpers below can use the session without
  // checking it.
  void SetUp() override {
    s_ = std::make_unique<SessionState>();
    ASSERT_TRUE(test::OpenDataFile(*s_, test::BundledDataFile()));
  }

  // The bytes of a section; "" when there is none (found says which).
  std::string Section(const std::string& name, bool* found = nullptr) {
    // The status is cleared first, so a non-zero value after FindSection can only come from this
    // lookup and not from an earlier one that failed. Without that, one missing section would make
    // later ones look missing too.
    SessionState& s = *s_;
    s.statusCode = 0;
    FindSection(s, name);
    if (found != nullptr) *found = s.statusCode == 0;
    if (s.statusCode != 0) return {};
    // FindSection leaves the bounds in the session, start included and end excluded. The bytes are
    // copied out because the next lookup moves those bounds; a returned string stays valid however
    // many sections are read after it.
    const std::span<const uint8_t> bytes = s.data.file.Bytes();
    return std::string(bytes.begin() + s.data.sectionStart, bytes.begin() + s.data.sectionEnd);
  }
  // Section returns "" both for a section that is absent and for one that is empty. The found flag
  // is what tells them apart, so use this and not a test for an empty string.
  bool Has(const std::string& name) {
    bool found = false;
    Section(name, &found);
    return found;
  }

  // The records of a printing data or frame settings section up to "^F".
  std::vector<Record> Records(const std::string& name) {
    // A section that is absent gives no bytes and so no records, without an error. Callers that
    // need records must assert that themselves.
    const std::string bytes = Section(name);
    std::vector<Record> records;
    // The bound is tested on the end of the record, so bytes at the tail too few for a whole
    // record are not decoded.
    for (size_t i = 0; i + format::kStoredRecordSize <= bytes.size();
         i += format::kStoredRecordSize) {
      const std::string line =
          DecodeRecordBytes(std::string_view(bytes).substr(i, format::kStoredRecordSize));
      // With start position 0, rfind can match only at the beginning of the line, which makes it a
      // prefix test; the same form is used throughout these tests. The end mark itself is not
      // added to the records.
      if (line.rfind("^F", 0) == 0) break;
      records.push_back({name, i / format::kStoredRecordSize, line});
    }
    return records;
  }

  // Builds the name of a value's printing data section: "2s" gives "T2SDAT". The upper-casing has
  // to be that of code page 850, because values in øre end in the byte 9B, which plain ASCII rules
  // would leave as it is.
  static std::string DataName(const std::string& value) {
    return "T" + cp850::ToUpper(value) + "DAT";
  }

  // Every record of every bicoloured value's printing data.
  std::vector<Record> AllPrintingRecords() {
    // The records follow the order of BicolouredValues and, within a value, the order of the
    // section, so FirstWhere names the earliest place in that order.
    std::vector<Record> all;
    for (const std::string& value : BicolouredValues()) {
      const std::vector<Record> records = Records(DataName(value));
      all.insert(all.end(), records.begin(), records.end());
    }
    return all;
  }

  // A block of a section: its header record and the records up to the next.
  struct Block {
    Record header;
    std::vector<Record> records;
  };
  // Splits a section at each record whose first character is the header letter. Records ahead of
  // the first header belong to no block and are dropped, and a header followed at once by another
  // gives a block with no records.
  std::vector<Block> Blocks(const std::string& name, char header) {
    std::vector<Block> blocks;
    for (const Record& r : Records(name)) {
      if (r.First() == header) {
        blocks.push_back({r, {}});
      } else if (!blocks.empty()) {
        blocks.back().records.push_back(r);
      }
    }
    return blocks;
  }

  // The helpers all read through this one session, and each lookup changes its status and section
  // bounds.
  std::unique_ptr<SessionState> s_;
};

// Where the first record that shows a feature stands; "" when none does.
std::string FirstWhere(const std::vector<Record>& records,
                       const std::function<bool(const Record&)>& shows) {
  // The index counts from 0, so 1 is added for the reader: index 4 is reported as "record 5".
  for (const Record& r : records) {
    if (shows(r)) return r.section + " record " + std::to_string(r.index + 1);
  }
  return "";
}

// Tells records that describe a position on the sheet from control records such as T, R, F, X, I,
// E and Q. The extra positions, '+' and '.', count here, whereas the frame test used on the frame
// settings leaves them out.
bool IsPosition(const Record& r) {
  const char c = r.First();
  return c == 'A' || c == 'B' || c == '+' || c == '.' || (c >= '0' && c <= '9');
}

TEST_F(SampleBicolouredTest, EveryValueHasItsPrintingsEachNamingASettingOfTheFrameData) {
  // The names are kept whole, sub-number included, because a printing must name exactly one of
  // them once its half letter is gone.
  std::set<std::string> settings;
  for (const Record& r : Records(std::string(kFrameSettingsSection))) {
    if (r.First() == 'E') settings.insert(r.Rest());
  }
  ASSERT_FALSE(settings.empty());
  const std::vector<std::string> values = BicolouredValues();
  // Pins the filtering and de-duplication in BicolouredValues; without it a value lost from the
  // catalogue would simply go unchecked in the loops of these tests.
  ASSERT_EQ(values.size(), 29u);
  for (const std::string& value : values) {
    SCOPED_TRACE(cp850::ToUtf8(value));
    const std::vector<Block> blocks = Blocks(DataName(value), 'T');
    ASSERT_FALSE(blocks.empty());
    // The highest number is taken, not the number of blocks or the last block. 2 skilling has 3a
    // and 3b, two blocks for one number, and in 4 skilling printing 12 stands after 13.
    int highest = 0;
    for (const Block& block : blocks) {
      highest = std::max(highest, static_cast<int>(NumericValue(block.header.Rest())));
      // Each printing names its setting, one the frame data hold.
      const auto r = std::find_if(block.records.begin(), block.records.end(),
                                  [](const Record& x) { return x.First() == 'R'; });
      // This must be fatal, since the iterator is dereferenced on the next line.
      ASSERT_NE(r, block.records.end()) << block.header.line;
      // A trailing A or B says which half of the setting was printed from, while the frame data
      // list the setting without it: "18A" is looked up as "18". One letter at most is removed.
      std::string name = r->Rest();
      if (name.back() == 'A' || name.back() == 'B') name.pop_back();
      EXPECT_TRUE(settings.contains(name)) << block.header.line << " " << r->line;
      // The sheets as the program's rule has them.
      const auto f = std::find_if(block.records.begin(), block.records.end(),
                                  [](const Record& x) { return x.First() == 'F'; });
      // The sheet record is optional. A block without one is passed over here, and one that has it
      // must agree with the catalogue's rule for that value and printing.
      if (f != block.records.end()) {
        const bool oneSheet = IsOneSheetBicolouredPrinting(value, block.header.Rest());
        EXPECT_EQ(f->Rest(), oneSheet ? "1" : "2") << block.header.line;
      }
    }
    EXPECT_EQ(highest, BicolouredPrintingCount(value)) << "skvdata check agrees with the catalogue";
  }
}

// Every kind of record and field the bicoloured loader reads, with where
// the first one stands.
TEST_F(SampleBicolouredTest, ThePrintingDataShowEveryFeature) {
  const std::vector<Record> all = AllPrintingRecords();
  // Records other than R give "-" so that back() has a character to read, and "-" matches none of
  // the label features below.
  const auto label = [](const Record& r) { return r.First() == 'R' ? r.Rest() : std::string("-"); };
  const struct {
    const char* feature;
    std::function<bool(const Record&)> shows;
  } features[] = {
      {"a setting's A half", [&](const Record& r) { return label(r).back() == 'A'; }},
      {"a setting's B half", [&](const Record& r) { return label(r).back() == 'B'; }},
      {"a sub-number behind a grave accent",
       [&](const Record& r) { return label(r).find('`') != std::string::npos; }},
      {"label 18", [&](const Record& r) { return label(r) == "18"; }},
      {"label 44`1`0", [&](const Record& r) { return label(r).rfind("44`1`0", 0) == 0; }},
      {"a label of 51 or more",
       [&](const Record& r) { return r.First() == 'R' && NumericValue(label(r)) >= 51; }},
      {"one sheet", [](const Record& r) { return r.line.rfind("F1", 0) == 0; }},
      {"two sheets", [](const Record& r) { return r.line.rfind("F2", 0) == 0; }},
      {"an oval type of three characters",
       [](const Record& r) { return IsPosition(r) && r.Field(format::kTypeField) == "12a"; }},
      {"an OF. number of a series",
       [](const Record& r) {
         // In this field a number with a dot is series and number, as in "1.106"; a number without
         // a dot names no series.
         return IsPosition(r) && r.Field(format::kClicheField).find('.') != std::string::npos;
       }},
      {"flag ?", [](const Record& r) { return IsPosition(r) && r.line[7] == '?'; }},
      {"flag n", [](const Record& r) { return IsPosition(r) && r.line[7] == 'n'; }},
      {"flag o", [](const Record& r) { return IsPosition(r) && r.line[7] == 'o'; }},
      {"flag O", [](const Record& r) { return IsPosition(r) && r.line[7] == 'O'; }},
      {"flag !", [](const Record& r) { return IsPosition(r) && r.line[7] == '!'; }},
      {"a reading before the stored one", [](const Record& r) { return r.line[5] == '<'; }},
      {"a reading after the stored one", [](const Record& r) { return r.line[5] == '>'; }},
      {"an extra position (+)", [](const Record& r) { return r.First() == '+'; }},
      {"an extra position (.)", [](const Record& r) { return r.First() == '.'; }},
      {"a sheet of unknown positions", [](const Record& r) { return r.line.rfind("I?", 0) == 0; }},
  };
  // The features are looked for over all values together, so one record anywhere in the printing
  // data is enough, and a failure names the feature that has vanished.
  for (const auto& f : features) EXPECT_FALSE(FirstWhere(all, f.shows).empty()) << f.feature;

  // Flags the bicoloured screens tell nothing by are not used.
  for (const Record& r : all) {
    // Column 7 holds the flag, and a blank there means none. The frame settings use a wider set,
    // with '+', '*', 'p' and 'q', so the two lists must not be merged.
    if (IsPosition(r)) {
      EXPECT_NE(std::string(" ?oO!n").find(r.line[7]), std::string::npos) << r.line;
    }
  }
}

// The printings the program's tables name by a letter, a pair or a change,
// as the tables name them.
TEST_F(SampleBicolouredTest, TheSpecialPrintingsStandWhereTheTablesNameThem) {
  // The keys are in code page 850, where byte 9B is ø, so "4\x9b" is 4 øre. The labels must match
  // the text of the T header exactly, letters and dashes included.
  const std::map<std::string, std::vector<std::string>> lettered = {
      {"2s", {"3a", "3b"}},
      {"4s", {"2-3"}},
      {"4\x9b", {"4-5", "11a", "11b", "21a", "21b", "96-97", "101-102", "112-113"}},
      {"8\x9b", {"9a", "9b-10", "33a", "33b", "103-104"}},
      {"16\x9b", {"33A", "33B"}},
      {"20\x9b", {"1a", "1b"}},
      {"50\x9b", {"12-13"}},
      {"3c", {"6a", "6b"}},
      {"10c", {"6a", "6b"}},
  };
  // The printings the bicoloured first-printing table loads from an
  // earlier one: recorded as their changes, without "X0".
  const std::map<std::string, std::vector<std::string>> changes = {
      {"2s", {"4", "8"}},
      {"4s", {"5", "7", "8", "9", "13"}},
      {"3\x9b", {"27", "28"}},
      {"4\x9b", {"7", "11b", "23", "42", "95", "124", "127", "129", "130"}},
      {"8\x9b", {"2", "6", "9b-10", "29", "48", "121"}},
      {"12\x9b", {"2"}},
      {"16\x9b", {"33A", "33B"}},
      {"25\x9b", {"13"}},
  };
  for (const auto& [value, labels] : lettered) {
    std::vector<std::string> found;
    for (const Block& b : Blocks(DataName(value), 'T')) found.push_back(b.header.Rest());
    for (const std::string& l : labels) {
      EXPECT_NE(std::find(found.begin(), found.end(), l), found.end())
          << cp850::ToUtf8(value) << " " << l;
      // A pair's two numbers are one printing.
      const size_t dash = l.find('-');
      // For "4-5" the text after the dash is "5", and for "9b-10" it is "10"; neither may head a
      // block of its own, or the same printing would be counted twice.
      if (dash != std::string::npos) {
        EXPECT_EQ(std::find(found.begin(), found.end(), l.substr(dash + 1)), found.end()) << l;
      }
    }
  }
  for (const auto& [value, labels] : changes) {
    for (const Block& b : Blocks(DataName(value), 'T')) {
      // Blocks with a label outside the list are skipped, since whether they start afresh is no
      // concern of this table.
      if (std::find(labels.begin(), labels.end(), b.header.Rest()) == labels.end()) continue;
      // One record beginning with "X0" anywhere in the block is enough to make the printing start
      // afresh, wherever it stands among the others.
      const bool afresh = std::any_of(b.records.begin(), b.records.end(),
                                      [](const Record& r) { return r.line.rfind("X0", 0) == 0; });
      EXPECT_FALSE(afresh) << cp850::ToUtf8(value) << " " << b.header.Rest();
    }
  }
  // 4 skilling 12, of the first series again, stands behind 13.
  std::vector<std::string> order;
  // The labels are collected in stored order, so the iterators can be compared by place. Both are
  // asserted to exist first, because stepping on from the end iterator would be undefined.
  for (const Block& b : Blocks(DataName("4s"), 'T')) order.push_back(b.header.Rest());
  const auto twelve = std::find(order.begin(), order.end(), "12");
  const auto thirteen = std::find(order.begin(), order.end(), "13");
  ASSERT_NE(twelve, order.end());
  ASSERT_NE(thirteen, order.end());
  EXPECT_EQ(twelve, thirteen + 1);
  // 16 øre 8 has oval 1.106 at position 94 and 1.87 elsewhere.
  bool at94 = false, elsewhere = false;
  for (const Block& b : Blocks(DataName("16\x9b"), 'T')) {
    if (b.header.Rest() != "8") continue;
    for (const Record& r : b.records) {
      if (!IsPosition(r)) continue;
      // The first five columns hold the position, padded with blanks, and need trimming before the
      // comparison with "94". The flags are gathered over the whole block, so the order of its
      // records does not matter.
      at94 = at94 ||
             (TrimRight(r.line.substr(0, 5)) == "94" && r.Field(format::kClicheField) == "1.106");
      elsewhere = elsewhere || r.Field(format::kClicheField) == "1.87";
    }
  }
  EXPECT_TRUE(at94);
  EXPECT_TRUE(elsewhere);
}

TEST_F(SampleBicolouredTest, TheFrameSettingsShowEveryFeature) {
  const std::vector<Record> frames = Records(std::string(kFrameSettingsSection));
  std::set<std::string> names;
  std::set<int> settings;
  std::set<int> stored;
  size_t orderItems = 0;
  for (const Record& r : frames) {
    // Each E record is kept twice: the full name, such as "28`1", to look for sub-numbers, and its
    // numeric value to check that the run of settings has no gaps.
    if (r.First() == 'E') {
      names.insert(r.Rest());
      settings.insert(NumericValue(r.Rest()));
    }
    if (r.First() == 'Q') ++orderItems;
    const std::string rf = r.Field(format::kClicheField);
    // For a frame, the number before the dot is the setting its flaw records are stored under,
    // which need not be the setting of the block it stands in. Frames without a dot name no such
    // number.
    if (IsPosition(r) && rf.find('.') != std::string::npos) stored.insert(NumericValue(rf));
  }
  for (int s = 1; s <= kHighestFrameSetting; ++s) EXPECT_TRUE(settings.contains(s)) << s;
  EXPECT_TRUE(settings.contains(kIcelandFrameSetting));
  EXPECT_FALSE(settings.contains(52));
  // The second periods stored apart, in blocks named by a sub-number.
  for (int s : {18, 58, 59, 61, 69, 71, 72, 73}) EXPECT_TRUE(stored.contains(s)) << s;
  for (const char* name : {"28`1", "29`2", "31`1", "39`1", "41`3", "42`1", "43`7", "44`1`0"})
    EXPECT_TRUE(names.contains(name)) << name;
  // The loader keeps 200 entries of the printing order.
  EXPECT_LT(orderItems, 200u);

  // Records other than Q give an empty string. The prefix tests fail on that by themselves, but
  // the tests of the last character must check for it first, as back() needs a character.
  const auto q = [](const Record& r) { return r.First() == 'Q' ? r.Rest() : std::string(); };
  // Narrower than IsPosition: only A, B and digits count, so the extra positions '+' and '.'
  // cannot stand in for a frame feature.
  const auto frame = [](const Record& r) {
    const char c = r.First();
    return c == 'A' || c == 'B' || (c >= '0' && c <= '9');
  };
  // The frame features read fixed columns of the decoded line: 4 for the number label, 6 for
  // orientation and thickness, 7 for the flag. In column 6 a blank is upright, 'T' thick upright
  // and 'U' thick inverted.
  const struct {
    const char* feature;
    std::function<bool(const Record&)> shows;
  } features[] = {
      {"one sheet", [](const Record& r) { return r.line.rfind("F1", 0) == 0; }},
      {"two sheets", [](const Record& r) { return r.line.rfind("F2", 0) == 0; }},
      {"watermark 1", [](const Record& r) { return r.line.rfind("M1", 0) == 0; }},
      {"watermark 2", [](const Record& r) { return r.line.rfind("M2", 0) == 0; }},
      {"a printing of the A half", [&](const Record& r) { return q(r).rfind("A", 0) == 0; }},
      {"a printing of the B half", [&](const Record& r) { return q(r).rfind("B", 0) == 0; }},
      {"a trailing star", [&](const Record& r) { return !q(r).empty() && q(r).back() == '*'; }},
      {"a trailing degree sign",
       [&](const Record& r) { return !q(r).empty() && q(r).back() == '\xf8'; }},
      {"a trailing double quote",
       [&](const Record& r) { return !q(r).empty() && q(r).back() == '"'; }},
      {"a flaw from a printing on", [&](const Record& r) { return q(r).rfind("+", 0) == 0; }},
      {"a flaw up to a printing", [&](const Record& r) { return q(r).rfind("-", 0) == 0; }},
      {"both printings of a pair", [&](const Record& r) { return q(r).rfind("4s3", 0) == 0; }},
      {"an upright frame", [&](const Record& r) { return frame(r) && r.line[6] == ' '; }},
      {"an inverted frame", [&](const Record& r) { return frame(r) && r.line[6] == kInverted; }},
      {"a thick upright frame", [&](const Record& r) { return frame(r) && r.line[6] == 'T'; }},
      {"a thick inverted frame", [&](const Record& r) { return frame(r) && r.line[6] == 'U'; }},
      {"a grey number label", [&](const Record& r) { return frame(r) && r.line[4] == 'z'; }},
      {"frame type 3`1 (3h)",
       [&](const Record& r) { return frame(r) && r.Field(format::kTypeField) == "3`1"; }},
      {"frame type 2`a (2a)",
       [&](const Record& r) { return frame(r) && r.Field(format::kTypeField) == "2`a"; }},
      {"a frame type ending in its accent",
       [&](const Record& r) {
         // The length test keeps a lone accent from passing: "2`" shows the feature, "`" does not.
         const std::string t = r.Field(format::kTypeField);
         return frame(r) && t.size() > 1 && t.back() == '`';
       }},
  };
  for (const auto& f : features) EXPECT_FALSE(FirstWhere(frames, f.shows).empty()) << f.feature;
  for (char flag : std::string("?oO!+*pq")) {
    EXPECT_FALSE(
        FirstWhere(frames, [&](const Record& r) { return frame(r) && r.line[7] == flag; }).empty())
        << "flag " << flag;
  }
  for (int n = 0; n <= 10; ++n) {
    EXPECT_FALSE(FirstWhere(frames,
                            [&](const Record& r) {
                              // The whole text is compared, not a prefix; otherwise X10 would also
                              // satisfy the search for X1.
                              return r.First() == 'X' && r.Rest() == std::to_string(n);
                            })
                     .empty())
        << "X" << n;
  }
}

// The settings as the generator laid them: the sheet view marks the frames
// of the minority orientation, so one setting has more inverted frames than
// upright ones and the others fewer; setting 44, whose sheet B is mostly
// inverted, is marked as if it were not.
TEST_F(SampleBicolouredTest, InvertedFramesAreTheMajorityOfSomeSheetsAndTheMinorityOfOthers) {
  // The flags gather over all blocks, so each case needs to occur only once. A sheet with exactly
  // 50 inverted frames, or with none, counts for neither side.
  bool majority = false, minority = false, exempt = false;
  bool halfAndWhole = false;
  for (const sample::SettingBlock& block : sample::SettingBlocks()) {
    for (int sheet = 0; sheet < block.sheets; ++sheet) {
      int inverted = 0;
      for (int p = 1; p <= 100; ++p) {
        // Frames are numbered from 1 and run on across the sheets: position 1 of the first sheet
        // is entry 1, and position 100 of the second is entry 200.
        const char kind = block.frames[static_cast<size_t>(sheet * 100 + p)].kind;
        inverted += kind == kInverted || kind == 'U' ? 1 : 0;
      }
      // The prefix takes in the sub-numbered blocks as well, such as 44`1`0. Keeping them out of
      // the majority flag makes sure that some other setting shows that case.
      const bool fortyFour = block.name.rfind("44", 0) == 0;
      if (inverted > 50 && !fortyFour) majority = true;
      if (inverted > 50 && fortyFour) exempt = true;
      if (inverted > 0 && inverted < 50) minority = true;
    }
    // Both flags start again for each block, because the half and the whole printing have to share
    // one setting. A half letter marks the former; the latter is a printing the catalogue's rule
    // does not give as one sheet.
    bool half = false, whole = false;
    for (const sample::SettingPrinting& p : block.printings) {
      half = half || p.half != ' ';
      whole = whole || !IsOneSheetBicolouredPrinting(cp850::FromUtf8(p.value.value),
                                                     cp850::FromUtf8(p.printing));
    }
    halfAndWhole = halfAndWhole || (half && whole);
    // The number at entry 1 names the period of the setting.
    if (!block.period.empty()) {
      // Only blocks that carry a period are held to this; for them entry 1 must have a number
      // above 0.
      EXPECT_GT(block.frames[1].number, 0) << block.name;
    }
  }
  EXPECT_TRUE(majority);
  EXPECT_TRUE(minority);
  EXPECT_TRUE(exempt);
  EXPECT_TRUE(halfAndWhole) << "a setting printed from by one-sheet and two-sheet printings";
}

TEST_F(SampleBicolouredTest, EverySettingHasItsPrintingOrderSubtitleAndCount) {
  const std::string order = Section(PrintingOrderSectionName("T"));
  const std::string subtitles = Section(SettingSeriesSectionName("T"));
  const std::string counts = Section("TRFANTAL");
  // The exact size is asserted before anything is read, so the count lookup below cannot run past
  // the end for settings 1 to kFrameFlawCountCount.
  ASSERT_EQ(counts.size(), format::kFrameFlawCountsLead + 2u * format::kFrameFlawCountCount);
  // Counts are two bytes each after the lead, starting with setting 1: setting 3 is read 4 bytes
  // past the lead. The low byte comes first, so 2C 01 is 300. The bytes go through uint8_t because
  // a signed char of 80 hex or more would spread its sign into the sum.
  const auto count = [&](int s) {
    const size_t at = format::kFrameFlawCountsLead + 2 * static_cast<size_t>(s - 1);
    return static_cast<int>(static_cast<int16_t>(static_cast<uint8_t>(counts[at]) |
                                                 (static_cast<uint8_t>(counts[at + 1]) << 8)));
  };
  // The highest frame-flaw number of each stored setting is its count.
  std::map<int, int> highest;
  for (const Record& r : Records(std::string(kFrameSettingsSection))) {
    const std::string rf = r.Field(format::kClicheField);
    const size_t dot = rf.find('.');
    if (!IsPosition(r) || dot == std::string::npos) continue;
    // A number "5.12" raises the entry of setting 5 to at least 12. The reference creates the
    // entry with 0 when the setting is first met.
    int& h = highest[NumericValue(rf)];
    h = std::max(h, static_cast<int>(NumericValue(rf.substr(dot + 1))));
  }
  // Indexing the map gives 0 for a setting with no numbered frames, so the stored count of such a
  // setting must be 0 as well.
  for (int s = 1; s <= format::kFrameFlawCountCount; ++s) EXPECT_EQ(count(s), highest[s]) << s;
  EXPECT_EQ(count(kIcelandFrameSetting), kIcelandFrameCount);
  // The screens count a second period by the first's count where it is
  // not stored 30 on.
  EXPECT_EQ(count(18), count(FrameFlawCountEntry(5, "2")));
  // 58 and 59 lie 30 above 28 and 29, while 18 does not lie 30 above 5, so the lookup is tried on
  // both ways of storing a second period.
  EXPECT_EQ(count(58), count(FrameFlawCountEntry(28, "2")));
  EXPECT_EQ(count(59), count(FrameFlawCountEntry(29, "2")));

  bool periods = false, remarks = false;
  for (int s = 1; s <= kIcelandFrameSetting; ++s) {
    SCOPED_TRACE(s);
    // The frame data hold no setting 52, as the test of their features checks, so the three
    // sections are not asked for it.
    if (s == 52) continue;
    const PrintingOrderRecord record = ReadPrintingOrder(order, s);
    ASSERT_TRUE(record.found);
    EXPECT_EQ(record.label, std::to_string(s));
    EXPECT_FALSE(record.items.empty());
    EXPECT_FALSE(SettingSubtitleRecord(subtitles, s).empty());
    const auto has = [&](std::string_view item) {
      return std::find(record.items.begin(), record.items.end(), item) != record.items.end();
    };
    // A setting with periods must list both period headings among its items. The flag proves that
    // at least one setting came this way, since otherwise the check could pass without having run.
    if (HasFramePeriods(s)) {
      EXPECT_TRUE(has(kFirstPeriodItem) && has(kSecondPeriodItem));
      periods = true;
    }
    for (const std::string& item : record.items)
      remarks = remarks || item.find(" (") != std::string::npos;
  }
  EXPECT_TRUE(periods);
  EXPECT_TRUE(remarks);
  EXPECT_NE(ReadPrintingOrder(order, kIcelandFrameSetting).items.front().find("4a"),
            std::string::npos);

  // The full-sheet lines: 36-byte records, among them the key the title
  // "Rammesetting" gives and one of a period's title.
  const std::string fullSheet = Section(FullSheetSectionName("T"));
  // With no remainder, the loop below steps from record to record and cannot cut a key short at
  // the end.
  ASSERT_EQ(fullSheet.size() % format::kFullSheetRecordSize, 0u);
  EXPECT_LE(fullSheet.size() / format::kFullSheetRecordSize,
            static_cast<size_t>(format::kFullSheetRecordsRead));
  std::set<std::string> keys;
  for (size_t at = 0; at < fullSheet.size(); at += format::kFullSheetRecordSize)
    keys.insert(fullSheet.substr(at, format::kFullSheetKeySize));
  // Keys are eight characters and are compared with their padding. "ting" is what follows the
  // first eight letters of "Rammesetting", filled up with four blanks.
  EXPECT_TRUE(keys.contains("ting    "));
  EXPECT_TRUE(keys.contains("5A (2. p"));
}

TEST_F(SampleBicolouredTest, TheOvalSeriesTableAndLimitsHoldTheSpecialSeries) {
  const std::vector<SeriesRecord> table = ReadSeriesTable(Section("TCSERIER"));
  // Picks the entries of one value in table order, which the checks below rely on. The stored
  // value is padded with blanks, hence the trimming.
  const auto records = [&](std::string_view value) {
    std::vector<SeriesRecord> of;
    for (const SeriesRecord& r : table) {
      if (TrimRight(r.value) == value) of.push_back(r);
    }
    return of;
  };
  for (const std::string& value : BicolouredValues()) EXPECT_FALSE(records(value).empty()) << value;
  // 2 skilling 3b opens series 2, which runs on from printing 3.
  const std::vector<SeriesRecord> twoSkilling = records("2s");
  // Fatal, because the second entry is read by index next.
  ASSERT_GE(twoSkilling.size(), 3u);
  EXPECT_EQ(twoSkilling[1].series, 2);
  EXPECT_EQ(twoSkilling[1].firstPrinting, 3);
  // 4 skilling: 1-9 and 12 of series 1, 10-11 and 13 of series 2, with 12
  // found by the printing lookup as series 1.
  std::vector<std::array<int, 3>> fourSkilling;
  for (const SeriesRecord& r : records("4s"))
    fourSkilling.push_back({r.series, r.firstPrinting, r.lastPrinting});
  EXPECT_EQ(fourSkilling,
            (std::vector<std::array<int, 3>>{{1, 1, 9}, {2, 10, 11}, {2, 13, 13}, {1, 12, 12}}));
  // Printing 12 falls between the ranges 10-11 and 13-13 of series 2, so only its own entry 12-12
  // can match. A lookup that took the nearest range would answer 2.
  EXPECT_EQ(FindPrintingSeries(table, "4s", 12).series, 1);
  // 4 øre has series 1-3 and 5-19, 8 øre a series 10.
  const SeriesLimits fourOre =
      ReadSeriesLimits(Section("T4\x9b"
                               "0"));
  // The count is the highest series number, gaps included: 4 øre has 18 series but a count of 19.
  // The last numbers are indexed by the series number itself, and the missing series 4 shows as 0.
  EXPECT_EQ(fourOre.seriesCount, 19);
  EXPECT_EQ(fourOre.lastNumber[4], 0);
  EXPECT_GT(fourOre.lastNumber[5], 0);
  for (const SeriesRecord& r : records("4\x9b")) EXPECT_NE(r.series, 4);
  // The literal is split because a hex escape takes in all hex digits that follow; written in one
  // piece, the 0 would become part of the escape and not a character of the section name.
  EXPECT_GE(ReadSeriesLimits(Section("T8\x9b"
                                     "0"))
                .seriesCount,
            10);
}

TEST_F(SampleBicolouredTest, OvalFlawRecordsShowTheirSeriesNewOvalsAndWanderingOnes) {
  std::set<std::string> series;  // value and series with records
  bool newWithoutLineOne = false;
  for (const std::string& value : BicolouredValues()) {
    for (const Block& block : Blocks(DataName(value), 'T')) {
      for (const Record& r : block.records) {
        const std::string number = r.Field(format::kClicheField);
        if (!IsPosition(r) || number.empty()) continue;
        const std::string name = FlawSectionName(MakeFlawKey("T" + value, number));
        // Not each oval has a flaw record. An empty name or an absent section just means there is
        // nothing to check for this position.
        if (name.empty() || !Has(name)) continue;
        const size_t dot = number.find('.');
        // A number without a dot belongs to series 1: "87" is entered as series 1, "6.48" as
        // series 6. The set keeps one entry for each value and series, however many ovals have
        // records.
        series.insert(value + "/" + (dot == std::string::npos ? "1" : number.substr(0, dot)));
        const FlawRecord record = ParseFlawRecord(Section(name));
        EXPECT_TRUE(record.present) << name;
        if (r.line[7] == 'n' && ParseFlawMarkup(record.description).legend[1].empty())
          newWithoutLineOne = true;
      }
    }
  }
  EXPECT_GE(series.size(), 30u);
  EXPECT_TRUE(series.contains("4\x9b/19") && series.contains("8\x9b/10"));
  EXPECT_TRUE(newWithoutLineOne) << "a new oval leaves line 1 to \"ny kliché\"";
  // The wandering oval of 8 øre with the places the flaw screen completes.
  const FlawRecord wanderer =
      ParseFlawRecord(Section(FlawSectionName(MakeFlawKey("T8\x9b", "6.48"))));
  std::set<std::string> places;
  // Each key joins printing code, sheet letter and position. Only the position is trimmed, so the
  // two blanks inside "8o52  B6" are part of what must match.
  for (const OccurrenceEntry& e : SplitOccurrences(wanderer.occurrences))
    places.insert(e.printingCode + e.sheetLetter + TrimRight(e.position));
  for (const char* key : {"8o51  A54", "8o52  B6", "8o53  B43", "8o54  B28", "8o55  A89"})
    EXPECT_TRUE(places.contains(key)) << key;
  EXPECT_TRUE(Has(FlawSectionName(MakeFlawKey("T8\x9b", "10.91"))));
}

TEST_F(SampleBicolouredTest, FrameFlawRecordsUseEveryKindOfMarkupAndTheirOddShapes) {
  std::set<int> settings;
  std::set<char> labels;
  std::set<int> legendLines;
  std::set<char> shifts;
  bool from = false, until = false, wander = false, noDescription = false, noPicture = false;
  bool turned = false;
  std::set<std::string> orderItems;
  // The printing order is collected first, with the signs left on, so the segments found in the
  // flaw descriptions can be compared with it as they stand.
  for (const Record& r : Records(std::string(kFrameSettingsSection))) {
    if (r.First() == 'Q') orderItems.insert(r.Rest());
  }
  for (int stored = 1; stored <= format::kFrameFlawCountCount; ++stored) {
    for (int n = 1; n <= 100; ++n) {
      bool found = false;
      // Each number from 1 to 100 is tried for each setting. Records may be missing in between, so
      // a gap skips on to the next number and does not end the search.
      const std::string bytes = Section(FrameFlawSectionName(stored, n), &found);
      if (!found) continue;
      settings.insert(stored);
      // Presence is tested by the tag and not by the field's text, because the field reader
      // returns an empty string both for a missing tag and for one with nothing behind it.
      const bool hasDescription = bytes.find("\x1b*d") != std::string::npos;
      const bool hasPicture = bytes.find("\x1b*b") != std::string::npos;
      noDescription = noDescription || !hasDescription;
      noPicture = noPicture || !hasPicture;
      // The record's first byte tells the orientation. If a section were empty, index 0 would give
      // the string's closing null, which matches neither letter.
      turned = turned || bytes[0] == 'O' || bytes[0] == 'U';
      // The fields as a reader finds them: up to the next tag.
      const auto field = [&](char tag) {
        const size_t at = bytes.find(std::string("\x1b*") + tag);
        if (at == std::string::npos) return std::string();
        const size_t end = bytes.find("\x1b*", at + 3);
        return bytes.substr(at + 3, end == std::string::npos ? std::string::npos : end - at - 3);
      };
      const std::string description = field('d');
      const FlawMarkup markup = ParseFlawMarkup(description);
      for (int line = 1; line <= 9; ++line) {
        const std::string& text = markup.legend[static_cast<size_t>(line)];
        if (text.empty()) continue;
        legendLines.insert(line);
        // The first character of a legend line may be one of four shift marks. They are gathered
        // in a set, so the size of 4 expected below means that all of them occur.
        if (std::string("<>\xf3\xf2").find(text[0]) != std::string::npos) shifts.insert(text[0]);
      }
      for (const FlawLabel& l : markup.labels) labels.insert(l.direction);
      // The segments of the printing order: each names a signed item of it.
      for (const char sign : {'+', '-'}) {
        const size_t at = description.find(std::string("$") + sign);
        if (at == std::string::npos) continue;
        // The segment keeps its sign and drops the dollar signs: "$+4s5$" gives "+4s5". If no
        // closing dollar sign follows, the length becomes very large and substr stops at the end
        // of the text.
        const std::string segment =
            description.substr(at + 1, description.find('$', at + 1) - at - 1);
        EXPECT_TRUE(orderItems.contains(segment)) << stored << "." << n << " " << segment;
        (sign == '+' ? from : until) = true;
      }
      const std::string v = field('v');
      if (!v.empty()) {
        wander = true;
        // A record that has a field v must carry all four items in it, whatever their order.
        for (const char* item : {"$R", "$Q", "$N", "$S"})
          EXPECT_NE(v.find(item), std::string::npos) << stored << "." << n << " " << item;
      }
    }
  }
  EXPECT_GE(settings.size(), 5u);
  EXPECT_TRUE(settings.contains(kIcelandFrameSetting) && settings.contains(58));
  EXPECT_EQ(legendLines, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(shifts.size(), 4u);
  // Equality is asked for, not mere presence, so a label direction outside these four fails as
  // well.
  EXPECT_EQ(labels, (std::set<char>{'h', 'v', 'o', 'n'}));
  EXPECT_TRUE(from && until);
  EXPECT_TRUE(wander);
  EXPECT_TRUE(noDescription && noPicture);
  EXPECT_TRUE(turned) << "an inverted frame's record turns its picture in number order";
}

// The composite clichés: the ovals of every series of every value, the
// frames of every stored setting, sets as large as the single-sheet limits
// of the printings of one sheet ask, and the Iceland overlay.
TEST_F(SampleBicolouredTest, CompositeSetsReachTheirLimitsAndTheIcelandOverlayIsThere) {
  const std::vector<SeriesRecord> table = ReadSeriesTable(Section("TCSERIER"));
  for (const SeriesRecord& r : table) {
    const std::string value = TrimRight(r.value);
    bool found = false;
    // Set 1 of a series must exist and hold at least one cliché; larger sets are not looked for
    // here.
    const std::string first = Section(BicolouredOvalSectionName(value, r.series, 1), &found);
    EXPECT_TRUE(found) << value << " series " << r.series;
    EXPECT_GE(CompositeCount(first), 1);
  }
  // The set number becomes one character in the section name. Set 10 is written ':', the character
  // after '9' in ASCII, so a value with ten or more sets is needed to show it.
  const std::string hundred = Section(BicolouredOvalSectionName("100\x9b", 1, 1));
  ASSERT_GE(CompositeCount(hundred), 10);
  EXPECT_EQ(BicolouredOvalSectionName("100\x9b", 1, 10), "TF100O-:");
  EXPECT_TRUE(Has("TF100O-:"));

  const std::array<int, 74>& counts = sample::SampleFrameFlawCounts();
  for (int stored = 1; stored <= format::kFrameFlawCountCount; ++stored) {
    // This array is indexed by the setting number itself, unlike the stored counts, which start at
    // setting 1. Settings with a count of 0 need no frame set.
    if (counts[static_cast<size_t>(stored)] > 0) {
      EXPECT_TRUE(Has(FrameSetSectionName(stored, 1))) << stored;
    }
  }
  // The single-sheet limits of the frames: from the lowest number on sheet
  // B, up to the highest on sheet A.
  const struct {
    const char* value;
    const char* printing;
    bool fromB;
    int limit;
  } limits[] = {
      {"2s", "3b", true, 15},    {"3s", "5", true, 7},       {"8s", "4", true, 7},
      {"7c", "1", true, 7},      {"25\x9b", "2", true, 7},   {"16\x9b", "2", true, 7},
      {"50\x9b", "1", true, 7},  {"5c", "1", true, 14},      {"10c", "1", true, 14},
      {"12\x9b", "5", true, 13}, {"1c", "7", true, 9},       {"1c", "1", false, 6},
      {"3c", "1", false, 6},     {"4c", "1", false, 6},      {"14c", "1", false, 6},
      {"16\x9b", "1", false, 6}, {"25\x9b", "1", false, 6},  {"12\x9b", "1", false, 6},
      {"3\x9b", "1", false, 6},  {"3\x9b", "2", false, 6},   {"12\x9b", "2", false, 6},
      {"3\x9b", "4", false, 13}, {"16\x9b", "4", false, 13}, {"12\x9b", "4", false, 12},
      {"3\x9b", "5", false, 10}, {"16\x9b", "5", false, 10}, {"3c", "3", false, 11},
      {"7c", "2", false, 11},    {"3\x9b", "6", false, 8},
  };
  for (const auto& l : limits) {
    SCOPED_TRACE(cp850::ToUtf8(std::string(l.value) + l.printing));
    // If a block held several R records, the last would win. An empty label means the printing or
    // its R record was not found, and is fatal because the last character is read next.
    std::string label;
    for (const Block& b : Blocks(DataName(l.value), 'T')) {
      if (b.header.Rest() != l.printing) continue;
      for (const Record& r : b.records) {
        if (r.First() == 'R') label = r.Rest();
      }
    }
    ASSERT_FALSE(label.empty());
    EXPECT_EQ(label.back(), l.fromB ? 'B' : 'A') << "the printing took that half of its setting";
    const int setting = NumericValue(label);
    const int count = CompositeCount(Section(FrameSetSectionName(setting, 1)));
    // On sheet B the limit is the first number shown, so the set must reach it: 15 for 2 skilling
    // 3b. On sheet A it is the last one shown, so the set must hold one more for the limit to cut
    // anything: 7 for a limit of 6.
    EXPECT_GE(count, l.fromB ? l.limit : l.limit + 1) << "the limit cuts the set";
    // Both kinds of row describe the same boundary. A sheet A limit of 6 means that sheet B begins
    // at 7, which is the limit a row for sheet B would carry.
    EXPECT_EQ(sample::FirstNumberOnSheetB(setting), l.fromB ? l.limit : l.limit + 1)
        << "the numbers of sheet A end where the limit says";
  }
  // The overlay of the Iceland ovals: the lines its drawing call reads.
  const std::string overlay = Section(std::string(kIcelandOvalOverlaySection));
  // The reader gets a view into the overlay string, which therefore has to stay alive until the
  // loop is done. The lead bytes are skipped because they are not line data.
  PictureLineReader reader(std::string_view(overlay).substr(format::kPictureLead));
  int lines = 0;
  for (PictureLine line; reader.NextLine(line);) ++lines;
  EXPECT_EQ(lines, 853);
}

}  // namespace
}  // namespace skv
