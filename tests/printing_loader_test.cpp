// The printing loader of the single-coloured issues, on small printing
// sections compiled by skvdata's compiler: headers and the end record, the
// record kinds, the alternative readings, the supplement positions, the
// repeat layouts and corrections, and passes that begin afresh.
#include "search/printing_loader.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/cp850.h"
#include "data/text.h"
#include "platform/headless/headless_platform.h"
#include "screen/primitives.h"
#include "search/search_run.h"
#include "session/screen_id.h"
#include "session/session_state.h"
#include "tests/test_support.h"
#include "tools/compiler/section_encoders.h"

namespace skv {
namespace {

namespace col = position_column;

// A position record line: code (characters 1-5), alternative marker (6),
// extra mark (7), flag (8), type (11-14) and cliché (19-24).
std::string Pos(std::string code, std::string type, std::string cliche = "", char marker = ' ',
                char flag = ' ', char mark = ' ') {
  // Cutting or padding the code to five characters keeps every later column in place: " 1" and
  // "D100" both put the alternative marker at character 6. A code longer than five characters
  // would lose its tail.
  code.resize(5, ' ');
  // The line order is marker, mark, flag, while the parameters run marker, flag, mark. A call that
  // sets the mark must therefore pass it last, after the flag.
  std::string line = code + marker + mark + flag + "  ";
  type.resize(4, ' ');
  // The four blanks fill characters 15 to 18, between the type field and the cliché. The cliché
  // comes last and is not padded, so the length of the line varies with it.
  line += type + "    " + cliche;
  return line;
}

// Every line gets its own newline, the last one too, so an empty string in the list becomes a
// blank line in the section text.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

struct Section {
  std::string name;  // as the manifest names it, e.g. "A2sDAT"
  std::vector<std::string> lines;
};

// GoogleTest builds a new fixture for each test, so every test starts with a fresh session state.
// Most tests open a section with one of the helpers and then drive the loader by hand or through
// LoadAll; a test that needs special pass options calls BeginPrintingPass again after opening.
class PrintingLoaderTest : public testing::Test {
 protected:
  // Compiles the sections (in this order, so the ones of a group lie one
  // behind the other), opens the file and prepares a pass over the section of
  // issue + value from printing 1.
  void Open(const std::vector<Section>& sections, const std::string& issue,
            const std::string& valueUtf8) {
    // The file names come from the index, s0.txt, s1.txt and so on, so two sections can never
    // overwrite each other's text in the map. The manifest lines follow the order of the vector,
    // which decides which section lies behind which.
    std::map<std::string, std::string> files;
    std::string manifest;
    for (size_t i = 0; i < sections.size(); ++i) {
      const std::string file = "s" + std::to_string(i) + ".txt";
      files[file] = Lines(sections[i].lines);
      manifest += sections[i].name + " records " + file + "\n";
    }
    Build(files, manifest, issue, valueUtf8);
  }

  // Build is separate from Open so that a test can hand over its own files and manifest, such as a
  // section given as encoded bytes. It returns void because the ASSERT macros need that; a failed
  // ASSERT leaves this function only.
  void Build(const std::map<std::string, std::string>& files, const std::string& manifest,
             const std::string& issue, const std::string& valueUtf8) {
    // The fixture is stored in a member, so it lasts as long as the session that opens its data
    // file.
    fixture_ = std::make_unique<test::DataFixture>(test::BuildFixture(files, manifest));
    ASSERT_TRUE(fixture_->result.ok) << fixture_->result.message;
    ASSERT_TRUE(test::OpenDataFile(s, fixture_->dataFile));
    // Issue and value must be set before the lookup, which finds the section by them.
    s.selection.issueLetter = issue;
    s.selection.currentValue = cp850::FromUtf8(valueUtf8);
    s.selection.currentPrinting = "1";
    LookUpPrintingSection(s);
    // Status 0 means that the section was found; a lookup for a section that is not in the file
    // gives 91 instead.
    ASSERT_EQ(s.statusCode, 0);
    // FirstLoadedPrinting works from the selection and searchFrom, so both are set before it. The
    // pass is begun last, when the section and the first printing to load are known.
    s.printing.searchFrom = 1;
    FirstLoadedPrinting(s);
    BeginPrintingPass(s);
  }

  // One section of issue A, value 2s.
  void OpenA2s(const std::vector<std::string>& lines) { Open({{"A2sDAT", lines}}, "A", "2s"); }

  // Calls the loader until the end and returns the printings it reported.
  std::vector<int> LoadAll() {
    // The end value is part of the returned list, so a test can tell a pass that reached the end
    // from one that was stopped by the limit of 100 calls. The limit keeps a loader that never
    // reports the end from hanging the test.
    std::vector<int> printings;
    for (int calls = 0; calls < 100; ++calls) {
      LoadNextPrinting(s);
      printings.push_back(s.printing.loadedPrinting);
      if (s.printing.loadedPrinting == kEndOfPrintings) break;
    }
    return printings;
  }

  const std::string& Cell(int row, int column) const {
    return s.printing.positionTable.Get(row, column);
  }
  const std::string& Type(int row) const { return Cell(row, col::kType); }
  const std::string& Cliche(int row) const { return Cell(row, col::kCliche); }
  const std::string& Flag(int row) const { return Cell(row, col::kFlag); }

  SessionState s;
  std::unique_ptr<test::DataFixture> fixture_;
};

// ---------------------------------------------------------------------------
// Headers and the end of the data

TEST_F(PrintingLoaderTest, FirstCallReturnsThePrintingOfTheFirstHeader) {
  // A printing is complete only when the next header is met. The first call therefore applies the
  // record of 12 and stops at T13, whose label waits as the pending one; the second call is
  // completed by the end record instead.
  OpenA2s({"T12", Pos(" 1", "2", "1.12"), "T13", Pos(" 1", "3", "1.13"), "^F"});

  LoadNextPrinting(s);
  EXPECT_EQ(s.printing.loadedPrinting, 12);
  EXPECT_EQ(s.printing.loadedPrintingText, "12");
  EXPECT_EQ(s.printing.pendingPrintingText, "13");
  EXPECT_EQ(Type(1), "2");
  EXPECT_EQ(Cliche(1), "1.12");

  LoadNextPrinting(s);
  EXPECT_EQ(s.printing.loadedPrinting, 13);
  EXPECT_EQ(Type(1), "3");
}

TEST_F(PrintingLoaderTest, EndRecordGivesTheLastPrintingThen9999AndRewinds) {
  // Type 9 for printing 6 stands behind the end record as a tell-tale: if it ever showed up in row
  // 1, the loader would have read on too far.
  OpenA2s({"T5", Pos(" 1", "2"), Pos(" 2", "3"), "^F", "T6", Pos(" 1", "9")});
  const int32_t start = s.data.printingSectionStart;

  LoadNextPrinting(s);
  EXPECT_EQ(s.printing.loadedPrinting, 5);
  EXPECT_EQ(Type(1), "2");
  EXPECT_EQ(Type(2), "3");
  // The call that delivers the last printing does not rewind yet. Only the following call, which
  // reports the end, puts the read position back to the start of the section.
  EXPECT_NE(s.printing.printingReadPos, start);

  LoadNextPrinting(s);
  EXPECT_EQ(s.printing.loadedPrinting, kEndOfPrintings);
  EXPECT_EQ(s.printing.printingReadPos, start);
  EXPECT_EQ(Type(1), "2") << "the records behind the end record are never applied";

  // Until a new pass begins, every further call reports the end again.
  LoadNextPrinting(s);
  EXPECT_EQ(s.printing.loadedPrinting, kEndOfPrintings);
  EXPECT_EQ(s.printing.printingReadPos, start);
}

TEST_F(PrintingLoaderTest, LowerCaseEndRecordAlsoEndsTheData) {
  OpenA2s({"T1", Pos(" 1", "2"), "^f", "T2", Pos(" 1", "7")});
  EXPECT_EQ(LoadAll(), (std::vector<int>{1, kEndOfPrintings}));
  EXPECT_EQ(Type(1), "2");
}

TEST_F(PrintingLoaderTest, CommentsBlankLinesAndUnknownKindsAreNotApplied) {
  // Each ignored line would leave a trace if it were applied. The comment made from a position
  // record has its leading blank replaced by "^" and would fill row 2, and the lower case code
  // "a3" would fill row 3 if it were taken for A3.
  OpenA2s({"^ note", "T1", "", "\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500", Pos(" 1", "2"),
           "^" + Pos(" 2", "5").substr(1), Pos("a3", "5"), "Q3", "T2", "^F"});
  LoadNextPrinting(s);
  EXPECT_EQ(s.printing.loadedPrinting, 1);
  EXPECT_EQ(Type(1), "2");
  EXPECT_EQ(Type(2), "");
  EXPECT_EQ(Type(3), "");
  // LoadAll goes on from where the single call stopped, so its list starts with printing 2.
  EXPECT_EQ(LoadAll(), (std::vector<int>{2, kEndOfPrintings}));
}

TEST_F(PrintingLoaderTest, OHeadersAndLabelsWithLettersCountByTheirLeadingNumber) {
  // The labels 4 and 4b share the number 4 but are two separate steps of the pass. Code that tells
  // printings apart by number alone would see no change here; the text is what differs.
  OpenA2s({"T4", Pos(" 1", "2"), "O4b", Pos(" 1", "3"), "T5", "^F"});
  LoadNextPrinting(s);
  EXPECT_EQ(s.printing.loadedPrintingText, "4");
  LoadNextPrinting(s);
  EXPECT_EQ(s.printing.loadedPrintingText, "4b");
  EXPECT_EQ(s.printing.loadedPrinting, 4);
  EXPECT_EQ(Type(1), "3");
  EXPECT_EQ(LoadAll(), (std::vector<int>{5, kEndOfPrintings}));
}

// A damaged or hand-made file may lack the end record: the section then ends
// where its extent ends, and the section stored behind it is never read.
TEST_F(PrintingLoaderTest, SectionWithoutEndRecordEndsAtItsExtent) {
  // The second section carries values that the first one lacks: printing 3, types 99 and 98 and
  // the cliché 9.99. Reading even one record past the extent would change the list of printings or
  // the rows checked below.
  Open({{"A2sDAT", {"T1", Pos(" 1", "2"), "T2", Pos(" 1", "3")}},
        {"A2sDAU", {"T3", Pos(" 1", "99", "9.99"), Pos(" 2", "98"), "^F"}}},
       "A", "2s");
  const int32_t start = s.data.printingSectionStart;

  EXPECT_EQ(LoadAll(), (std::vector<int>{1, 2, kEndOfPrintings}));
  EXPECT_EQ(Type(1), "3");
  // The record of printing 2 has no cliché, so an empty text is the right result here, and 9.99
  // would betray the neighbouring section.
  EXPECT_EQ(Cliche(1), "");
  EXPECT_EQ(Type(2), "");
  EXPECT_EQ(s.printing.printingReadPos, start);
  EXPECT_EQ(s.statusCode, 0);
}

TEST_F(PrintingLoaderTest, TrailingPartialRecordIsNotRead) {
  // The section is encoded by hand and listed as "bytes" instead of "records", because its length
  // must not be a multiple of the record length. Each line is padded to the full 24 characters
  // before it is encoded.
  std::string bytes;
  for (const std::string& line : {std::string("T1"), Pos(" 1", "2"), std::string("T2")}) {
    std::string padded = line;
    padded.resize(24, ' ');
    bytes += compiler::EncodeRecordLine(padded);
  }
  bytes += std::string(7, '\x01');  // seven stray bytes: no whole record
  Build({{"a2s.bin", bytes}}, "A2sDAT bytes a2s.bin\n", "A", "2s");

  // Printing 2 has no records of its own and is closed by the stray bytes at the end, so row 1
  // still shows the type from printing 1.
  EXPECT_EQ(LoadAll(), (std::vector<int>{1, 2, kEndOfPrintings}));
  EXPECT_EQ(Type(1), "2");
}

TEST_F(PrintingLoaderTest, MissingSectionGivesAnEmptyPass) {
  OpenA2s({"T1", Pos(" 1", "2"), "T2", "^F"});
  // The fixture has already found 2s and prepared a pass over it. The failed lookup must leave
  // nothing of that section to read, or LoadAll would return the printings of 2s.
  s.selection.currentValue = "3s";
  LookUpPrintingSection(s);
  EXPECT_EQ(s.statusCode, 91);
  BeginPrintingPass(s);
  EXPECT_EQ(LoadAll(), (std::vector<int>{kEndOfPrintings}));
}

// The end of one pass must not leak into the next: each begins at the first
// record with no label pending and no end mark.
TEST_F(PrintingLoaderTest, NewPassAfterTheEndReturnsTheSamePrintings) {
  // Each printing writes a different type to the same position, so the type in row 1 shows which
  // printing was applied last.
  OpenA2s({"T1", Pos(" 1", "2"), "T2", Pos(" 1", "3"), "T3", Pos(" 1", "4"), "^F"});
  const std::vector<int> first = LoadAll();
  ASSERT_EQ(first, (std::vector<int>{1, 2, 3, kEndOfPrintings}));

  BeginPrintingPass(s);
  EXPECT_EQ(LoadAll(), first);

  // A pass broken off in the middle leaves a pending label; the next pass
  // still starts with printing 1.
  BeginPrintingPass(s);
  LoadNextPrinting(s);
  LoadNextPrinting(s);
  // At this point the label 3 is pending. If the new pass kept it, the next call would start from
  // the wrong printing.
  ASSERT_EQ(s.printing.loadedPrinting, 2);
  BeginPrintingPass(s);
  LoadNextPrinting(s);
  EXPECT_EQ(s.printing.loadedPrinting, 1);
  EXPECT_EQ(s.printing.loadedPrintingText, "1");
  EXPECT_EQ(Type(1), "2");
}

TEST_F(PrintingLoaderTest, EnsurePrintingSectionLooksUpOnlyWhenIssueOrValueChange) {
  Open({{"A2sDAT", {"T1", Pos(" 1", "2"), "^F"}}, {"P2sDAT", {"T1", Pos(" 1", "7"), "^F"}}}, "A",
       "2s");
  const int32_t a2sStart = s.data.printingSectionStart;
  // The value -1 serves as a marker: the first EnsurePrintingSection finds issue and value
  // unchanged and must leave it alone.
  s.data.sectionStart = -1;  // any lookup overwrites this
  EnsurePrintingSection(s);
  EXPECT_EQ(s.data.sectionStart, -1);

  // A changed issue alone is enough to force a new lookup, even though the value is still 2s.
  s.selection.issueLetter = "P";
  EnsurePrintingSection(s);
  EXPECT_NE(s.data.printingSectionStart, a2sStart);
  EXPECT_EQ(s.printing.loadedIssue, "P");
  // The new lookup only finds the section; a pass over it has to be begun before loading. Type 7
  // occurs only in the section of issue P.
  BeginPrintingPass(s);
  LoadNextPrinting(s);
  EXPECT_EQ(Type(1), "7");
}

// ---------------------------------------------------------------------------
// Position records

struct MergeCase {
  // The name becomes part of the test's name, so it must consist of letters, digits or underscores
  // and be unique within the list.
  const char* name;
  std::vector<std::string> records;  // all for position 1 of a printing
  std::string issue;
  std::string value;
  std::string type;  // expected after the printing
  std::string cliche;
};

// The class adds a parameter to the loader fixture, so each case runs with its own session and its
// own compiled section.
class MergeTest : public PrintingLoaderTest, public testing::WithParamInterface<MergeCase> {};

TEST_P(MergeTest, AlternativeReadings) {
  const MergeCase& c = GetParam();
  // The header T1 opens the printing and T2 closes it, so all the records of the case fall within
  // the first call.
  std::vector<std::string> lines{"T1"};
  lines.insert(lines.end(), c.records.begin(), c.records.end());
  lines.push_back("T2");
  lines.push_back("^F");
  // The section name is put together from the case, e.g. "A", "4s" and "DAT" give A4sDAT. Issue
  // and value count here because the dot rule applies to A4s only.
  Open({{c.issue + c.value + "DAT", lines}}, c.issue, c.value);
  LoadNextPrinting(s);
  ASSERT_EQ(s.printing.loadedPrinting, 1);
  EXPECT_EQ(Type(1), c.type);
  EXPECT_EQ(Cliche(1), c.cliche);
}

// With '<' the new reading goes before the stored one, with '>' behind it, and type and cliché are
// joined separately: 2 then 3 gives 3/2 or 2/3. Joining 2, an empty reading and 3 would give 2//3,
// which is reduced to 2/3, and a separator with nothing on either side leaves an empty text. Equal
// types are not folded into one, as 2/2 shows. For A4s the incoming cliché 12.5 is shortened to 15
// before it is joined; a plain record stores it unchanged.
INSTANTIATE_TEST_SUITE_P(
    PrintingLoader, MergeTest,
    testing::Values(
        MergeCase{"BeforeTheStoredReading",
                  {Pos(" 1", "2", "10"), Pos(" 1", "3", "11", '<')},
                  "A",
                  "2s",
                  "3/2",
                  "11/10"},
        MergeCase{"AfterTheStoredReading",
                  {Pos(" 1", "2", "10"), Pos(" 1", "3", "11", '>')},
                  "A",
                  "2s",
                  "2/3",
                  "10/11"},
        MergeCase{"PlainRecordReplacesBoth",
                  {Pos(" 1", "2", "10"), Pos(" 1", "3", "11", '<'), Pos(" 1", "4", "12")},
                  "A",
                  "2s",
                  "4",
                  "12"},
        MergeCase{"DoubledSeparatorIsJoined",
                  {Pos(" 1", "2", "10"), Pos(" 1", "", "", '>'), Pos(" 1", "3", "11", '>')},
                  "A",
                  "2s",
                  "2/3",
                  "10/11"},
        MergeCase{"LoneSeparatorBecomesEmpty", {Pos(" 1", "", "", '<')}, "A", "2s", "", ""},
        MergeCase{"A4sClicheLosesTheDotAndTheDigitBefore",
                  {Pos(" 1", "2", "3"), Pos(" 1", "2", "12.5", '<')},
                  "A",
                  "4s",
                  "2/2",
                  "15/3"},
        MergeCase{"A4sClicheAfterTheStoredOne",
                  {Pos(" 1", "2", "3"), Pos(" 1", "2", "12.5", '>')},
                  "A",
                  "4s",
                  "2/2",
                  "3/15"},
        MergeCase{"A4sPlainRecordKeepsItsDot", {Pos(" 1", "2", "12.5")}, "A", "4s", "2", "12.5"},
        MergeCase{"OtherValuesKeepTheDot",
                  {Pos(" 1", "2", "3"), Pos(" 1", "2", "12.5", '<')},
                  "A",
                  "2s",
                  "2/2",
                  "12.5/3"}),
    [](const testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

// The rule removes the first dot together with the one character before it: 12.5 loses "2." and
// becomes 15. With nothing before the dot only the dot goes, and a text without a dot comes back
// unchanged.
TEST(PrintingLoaderRules, A4sDotRule) {
  EXPECT_EQ(StripA4sClicheDot("12.5"), "15");
  EXPECT_EQ(StripA4sClicheDot("3.17"), "17");
  EXPECT_EQ(StripA4sClicheDot(".5"), "5");
  EXPECT_EQ(StripA4sClicheDot("125"), "125");
  EXPECT_EQ(StripA4sClicheDot("1.2.3"), "2.3") << "only the first dot";
}

struct CodeCase {
  const char* name;
  // The format record stands before the position record, because the number of sheets decides how
  // a position code is read.
  const char* sheetFormat;  // "F" record of the printing
  const char* code;
  int row;  // -1: the record is ignored
};

class PositionCodeTest : public PrintingLoaderTest, public testing::WithParamInterface<CodeCase> {};

// Type 7 is written once, and then every row is searched for it. This finds a record that landed
// on the wrong row as well as one written twice, which a look at the expected row alone would
// miss.
TEST_P(PositionCodeTest, CodeGivesTheRow) {
  const CodeCase& c = GetParam();
  OpenA2s({"T1", c.sheetFormat, Pos(c.code, "7", "77"), "T2", "^F"});
  LoadNextPrinting(s);
  ASSERT_EQ(s.printing.loadedPrinting, 1);
  // The starting value -1 is also the expected result for an ignored record, so such cases need no
  // branch of their own.
  int found = -1;
  // The search starts at row 0, because codes that do not suit the sheet format end up there.
  for (int row = 0; row <= kLastPosition; ++row) {
    if (Type(row) == "7") {
      EXPECT_EQ(found, -1) << "written to rows " << found << " and " << row;
      found = row;
    }
  }
  EXPECT_EQ(found, c.row);
}

// The sheet letter adds 100 for each sheet after A: B12 is 100 + 12 = 112, C7 is 200 + 7 = 207 and
// D100 is 300 + 100 = 400. A code that starts with a digit counts as a position on one sheet, but
// on two sheets it goes to row 0. D999 would give 1299, which is beyond the table, so nothing is
// written.
INSTANTIATE_TEST_SUITE_P(
    PrintingLoader, PositionCodeTest,
    testing::Values(
        CodeCase{"OneSheetBlank", "F1", " 12", 12}, CodeCase{"OneSheetDigitFirst", "F1", "12", 12},
        CodeCase{"OneSheetHundred", "F1", "100", 100}, CodeCase{"TwoSheetsA", "F2", "A12", 12},
        CodeCase{"TwoSheetsBlank", "F2", " 12", 12}, CodeCase{"TwoSheetsB", "F2", "B12", 112},
        CodeCase{"FourSheetsC", "F4", "C7", 207}, CodeCase{"FourSheetsD100", "F4", "D100", 400},
        CodeCase{"DigitFirstOnTwoSheetsGoesToRow0", "F2", "12", 0},
        CodeCase{"LetterOnOneSheetGoesToRow0", "F1", "B12", 0},
        CodeCase{"BeyondTheSupplementIsIgnored", "F4", "D999", -1}),
    [](const testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

struct FlagCase {
  const char* name;
  // The screen is never put into the session. It only decides whether the pass below asks for raw
  // flags.
  int16_t screen;
  char flag;
  std::string type;  // of the record
  std::string cliche;
  std::string storedFlag;
  std::string storedType;
};

class FlagTest : public PrintingLoaderTest, public testing::WithParamInterface<FlagCase> {};

TEST_P(FlagTest, FlagAndUnknownType) {
  const FlagCase& c = GetParam();
  // OpenA2s has already begun a pass with the default options. Nothing has been loaded from it
  // yet, so beginning again with other options loses no record.
  OpenA2s({"T1", Pos(" 5", c.type, c.cliche, ' ', c.flag), "T2", "^F"});
  // The sheet view asks for the flags as recorded.
  PrintingPassOptions options;
  if (c.screen == ScreenCode(ScreenId::kSheetView)) options.flags = FlagRecording::kRaw;
  BeginPrintingPass(s, options);
  LoadNextPrinting(s);
  EXPECT_EQ(Flag(5), c.storedFlag);
  EXPECT_EQ(Type(5), c.storedType);
}

// The flag is reduced to its class first, unless the pass asks for raw flags, and the unknown type
// is decided on the result. A record with neither type nor cliché gets type "?" if its stored flag
// is "o" or "?". So 'Q' is stored as "o" and gives "?", while a raw 'q' stays "q" and leaves the
// type empty. A type or a cliché in the record prevents the "?", and 'n' never causes it.
INSTANTIATE_TEST_SUITE_P(
    PrintingLoader, FlagTest,
    testing::Values(FlagCase{"ColumnOnlyWithoutTextsIsUnknownType", 1, 'o', "", "", "o", "?"},
                    FlagCase{"UncertainWithoutTextsIsUnknownType", 1, '?', "", "", "?", "?"},
                    FlagCase{"ColumnClassWithoutTexts", 1, 'Q', "", "", "o", "?"},
                    FlagCase{"ColumnOnlyWithClicheKeepsEmptyType", 1, 'o', "", "5", "o", ""},
                    FlagCase{"ColumnOnlyWithTypeKeepsIt", 1, 'o', "2", "", "o", "2"},
                    FlagCase{"NewClicheStays", 1, 'n', "", "", "n", ""},
                    FlagCase{"UncertainClassP", 3, 'p', "2", "", "?", "2"},
                    FlagCase{"UncertainClassBang", 1, '!', "2", "", "?", "2"},
                    FlagCase{"OtherFlagIsEmpty", 1, '*', "2", "", "", "2"},
                    FlagCase{"SheetViewKeepsTheRawFlag", 5, 'p', "2", "", "p", "2"},
                    FlagCase{"SheetViewKeepsAStar", 5, '*', "2", "", "*", "2"},
                    FlagCase{"SheetViewRawQIsNoUnknownType", 5, 'q', "", "", "q", ""},
                    FlagCase{"SheetViewRawO", 5, 'o', "", "", "o", "?"}),
    [](const testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

// Upper and lower case count alike for o, q, p and z but not for n: 'n' is a class of its own,
// while 'N' gives an empty flag.
TEST(PrintingLoaderRules, FlagClasses) {
  for (char c : std::string("?pzPZ!")) EXPECT_EQ(FlagClass(c), "?") << c;
  for (char c : std::string("oqOQ")) EXPECT_EQ(FlagClass(c), "o") << c;
  EXPECT_EQ(FlagClass('n'), "n");
  for (char c : std::string(" *NFXa")) EXPECT_EQ(FlagClass(c), "") << c;
}

TEST_F(PrintingLoaderTest, SupplementPositionsTakeMarkAndLabel) {
  // The codes starting with "+" and "." take the rows 401 and 402 in the order of the records,
  // whatever number they carry. The first record also has the marker '<', to show that the marker
  // has no effect on these rows.
  OpenA2s({"T1", "F4", Pos("+12a", "3", "4.5", '<', '?', 'x'), Pos(".x`7", "4", "6", ' ', ' ', 'y'),
           "T2", "^F"});
  LoadNextPrinting(s);
  EXPECT_EQ(s.printing.extraPositionCount, 2);
  EXPECT_EQ(Type(401), "3") << "no merging on supplement positions";
  EXPECT_EQ(Cliche(401), "4.5");
  EXPECT_EQ(Flag(401), "?");
  // Mark and label lie in a second table under the same row number as the type and cliché. The
  // label is the code without its lead-in: "+12a" leaves 12a, and ".x`7" leaves only 7.
  EXPECT_EQ(s.printing.auxPositionTable.Get(401, aux_column::kExtraMark), "x");
  EXPECT_EQ(s.printing.auxPositionTable.Get(401, aux_column::kExtraLabel), "12a");
  EXPECT_EQ(Type(402), "4");
  EXPECT_EQ(s.printing.auxPositionTable.Get(402, aux_column::kExtraMark), "y");
  EXPECT_EQ(s.printing.auxPositionTable.Get(402, aux_column::kExtraLabel), "7");
}

TEST_F(PrintingLoaderTest, FortyFirstSupplementPositionReusesTheLast) {
  std::vector<std::string> lines{"T1", "F4"};
  // Each record's type repeats its number, so the type in a row tells which record filled it. Rows
  // 401 to 440 hold 40 positions; record 41 overwrites row 440, and row 439 keeps record 39.
  for (int i = 1; i <= 41; ++i) lines.push_back(Pos("+" + std::to_string(i), std::to_string(i)));
  lines.push_back("T2");
  lines.push_back("^F");
  OpenA2s(lines);
  LoadNextPrinting(s);
  EXPECT_EQ(s.printing.extraPositionCount, 40);
  EXPECT_EQ(Type(401), "1");
  EXPECT_EQ(Type(439), "39");
  EXPECT_EQ(Type(440), "41");
  EXPECT_EQ(s.printing.auxPositionTable.Get(440, aux_column::kExtraLabel), "41");
}

// ---------------------------------------------------------------------------
// Information, sheet format and reset records

TEST_F(PrintingLoaderTest, InformationLinesMarkWholeSheetsFromTheThirdOn) {
  // The first two information lines only count. The third, "I? A", marks rows 1 to 100, the fourth
  // lacks the question mark and leaves sheet B alone, and the fifth, "I? C", marks rows 201 to
  // 300.
  OpenA2s({"T1", "F4", Pos("A1", "2", "1"), Pos("B1", "2", "1"), "I?", "I?", "I? A", "I B", "I? C",
           "T2", "^F"});
  LoadNextPrinting(s);
  // The rows are taken from the start, middle and end of the marked sheets; rows 101, 200 and 301
  // below check that the marking stops at their edges.
  for (int row : {1, 50, 100, 201, 300}) {
    EXPECT_EQ(Type(row), "?") << row;
    EXPECT_EQ(Flag(row), "?") << row;
  }
  EXPECT_EQ(Cliche(1), "1") << "the cliché text stays";
  EXPECT_EQ(Type(101), "2");
  EXPECT_EQ(Type(200), "");
  EXPECT_EQ(Type(301), "");
}

TEST_F(PrintingLoaderTest, InformationCountStartsAgainAtEveryHeader) {
  // Two lines in printing 1 and one in printing 2 make three in all, so a count carried across the
  // header would make the "I?" line mark the sheet.
  OpenA2s({"T1", "I", "I", "T2", "I?", "T3", "^F"});
  LoadNextPrinting(s);
  LoadNextPrinting(s);
  EXPECT_EQ(Type(1), "") << "the I? line is only the first of printing 2";
}

TEST_F(PrintingLoaderTest, SheetFormatRecords) {
  struct FormatCase {
    const char* record;
    int sheets;
    int layout;
  };
  // A digit sets the number of sheets, kept between 1 and 4, so F0 gives 1 and F9 gives 4. A
  // letter gives one sheet and a repeat layout. F0 follows FK here, which shows that the layout
  // does not carry over to the next printing.
  const FormatCase cases[] = {{"F1", 1, 0}, {"F2", 2, 0}, {"F4", 4, 0}, {"FH", 1, 2},
                              {"FV", 1, 1}, {"FK", 1, 4}, {"F0", 1, 0}, {"F9", 4, 0}};
  std::vector<std::string> lines;
  for (size_t i = 0; i < std::size(cases); ++i) {
    lines.push_back("T" + std::to_string(i + 1));
    lines.push_back(cases[i].record);
  }
  // The extra header closes the printing of the last case. One call per case then follows the
  // order of the table, so the loop below depends on both having the same order.
  lines.push_back("T99");
  lines.push_back("^F");
  OpenA2s(lines);
  for (const FormatCase& c : cases) {
    LoadNextPrinting(s);
    EXPECT_EQ(s.printing.sheetCount, c.sheets) << c.record;
    EXPECT_EQ(s.printing.repeatLayout, c.layout) << c.record;
  }
}

TEST_F(PrintingLoaderTest, ResetZeroClearsEveryRowAndResetThreeChangesNothing) {
  // Printing 1 fills an ordinary row of sheet B, row 0 and a supplement row, so that the two
  // resets are tested on each kind of row.
  OpenA2s({"T1", "F2", Pos("B7", "5", "2.7", ' ', 'o'), Pos("12", "6", "1.1"),
           Pos("+1", "9", "9"),  // 12 goes to row 0
           "T2", "X3",           //
           "T3", "X0", "T4", "^F"});
  LoadNextPrinting(s);
  ASSERT_EQ(Type(107), "5");
  ASSERT_EQ(Type(0), "6");
  ASSERT_EQ(s.printing.extraPositionCount, 1);

  // Printing 2 holds nothing but X3, so any difference from printing 1 would come from that
  // record.
  LoadNextPrinting(s);  // X3
  EXPECT_EQ(s.printing.loadedPrinting, 2);
  EXPECT_EQ(Type(107), "5");
  EXPECT_EQ(Flag(107), "o");
  EXPECT_EQ(Type(0), "6");
  EXPECT_EQ(Type(401), "9");
  EXPECT_EQ(s.printing.extraPositionCount, 1);

  LoadNextPrinting(s);  // X0
  EXPECT_EQ(s.printing.loadedPrinting, 3);
  EXPECT_EQ(s.printing.extraPositionCount, 0);
  // Row 0 and the supplement rows are included, and both bounds are inclusive. ASSERT stops at the
  // first cell left over instead of reporting a long list of them.
  for (int row = 0; row <= kLastPosition; ++row) {
    for (int c = 0; c <= PositionTable::ColBound(); ++c) {
      ASSERT_EQ(Cell(row, c), "") << "row " << row << " column " << c;
    }
  }
}

TEST_F(PrintingLoaderTest, UnmentionedPositionsKeepThePreviousPrinting) {
  // The table is not emptied at a header. Printing 2 names only position 2, so position 1 still
  // holds type 2 from printing 1, and printings record only what changes.
  OpenA2s({"T1", Pos(" 1", "2", "1.1"), Pos(" 2", "3", "1.2"), "T2", Pos(" 2", "4", "2.2"), "T3",
           "^F"});
  LoadNextPrinting(s);
  LoadNextPrinting(s);
  EXPECT_EQ(Type(1), "2");
  EXPECT_EQ(Type(2), "4");
}

// ---------------------------------------------------------------------------
// Repeat layouts

// Writes a distinct type, cliché and flag to the listed positions of sheet A
// and returns the records.
std::vector<std::string> SheetA(const std::vector<int>& positions, const std::string& tag) {
  // The flag 'n' is used because it is stored as it is and never turns an empty type into "?". The
  // tag and the number together must fit into the four characters of the type field.
  std::vector<std::string> records;
  for (int p : positions)
    records.push_back(
        Pos(" " + std::to_string(p), tag + std::to_string(p), "c" + std::to_string(p), ' ', 'n'));
  return records;
}

// Both ends are included, and a last number below the first gives an empty list.
std::vector<int> Range(int first, int last) {
  std::vector<int> v;
  for (int i = first; i <= last; ++i) v.push_back(i);
  return v;
}

TEST_F(PrintingLoaderTest, HorizontalRepeatCopiesTheUpperHalf) {
  std::vector<std::string> lines{"T1", "FH"};
  for (auto& r : SheetA(Range(1, 100), "")) lines.push_back(r);  // the lower half is overwritten
  lines.push_back("T2");
  lines.push_back("^F");
  OpenA2s(lines);
  LoadNextPrinting(s);
  // Every column is compared, so a copy that leaves out the flag or any other column fails. The
  // first copied position is 51, taken from 1, and the last is 100, taken from 50.
  for (int p = 51; p <= 100; ++p) {
    for (int c = 0; c <= PositionTable::ColBound(); ++c)
      ASSERT_EQ(Cell(p, c), Cell(p - 50, c)) << p;
  }
  // These fixed values are needed as well: the records gave type 51 to position 51, and the
  // comparison above would also hold if the lower half had been copied upwards.
  EXPECT_EQ(Type(51), "1");
  EXPECT_EQ(Cliche(100), "c50");
}

TEST_F(PrintingLoaderTest, VerticalRepeatCopiesTheLeftHalfOfEveryRow) {
  std::vector<std::string> lines{"T1", "FV"};
  for (auto& r : SheetA(Range(1, 100), "")) lines.push_back(r);
  lines.push_back("T2");
  lines.push_back("^F");
  OpenA2s(lines);
  LoadNextPrinting(s);
  // A row of the sheet has ten positions, starting at 1, 11 and so on up to 91. Positions 6 to 10
  // of a row repeat its positions 1 to 5, so 96 takes the type of 91.
  for (int rowStart = 1; rowStart <= 91; rowStart += 10) {
    for (int offset = 0; offset < 5; ++offset) {
      EXPECT_EQ(Type(rowStart + offset), std::to_string(rowStart + offset));
      EXPECT_EQ(Type(rowStart + offset + 5), std::to_string(rowStart + offset));
      EXPECT_EQ(Flag(rowStart + offset + 5), "n");
    }
  }
  EXPECT_EQ(Type(101), "") << "sheet A only";
}

TEST_F(PrintingLoaderTest, CombinedRepeatFillsTheSheetFromOneQuarter) {
  std::vector<std::string> lines{"T1", "FK"};
  // Only 25 positions are given: the first five of each of the upper five rows. The other 75 must
  // come from the two copies together.
  for (int rowStart = 1; rowStart <= 41; rowStart += 10) {
    for (auto& r : SheetA(Range(rowStart, rowStart + 4), "")) lines.push_back(r);
  }
  lines.push_back("T2");
  lines.push_back("^F");
  OpenA2s(lines);
  LoadNextPrinting(s);
  EXPECT_EQ(Type(1), "1");
  EXPECT_EQ(Type(6), "1");
  EXPECT_EQ(Type(51), "1");
  EXPECT_EQ(Type(56), "1");
  // Position 100 goes back by 50 to 50 and by 5 to 45. In the same way 60 leads through 10 to 5,
  // and 97 through 47 to 42.
  EXPECT_EQ(Type(100), "45");
  EXPECT_EQ(Cliche(60), "c5");
  EXPECT_EQ(Type(97), "42");
}

// ---------------------------------------------------------------------------
// Which printing is loaded first, and the correction table

struct FirstCase {
  const char* issue;
  const char* value;  // UTF-8
  const char* printing;
  int searchFrom;
  // The expected number can lie before the printing asked for, when the loader has to start
  // earlier to have the sheet complete.
  int expected;
};

class FirstLoadedTest : public testing::TestWithParam<FirstCase> {};

// No data file is opened: the result follows from the selection and searchFrom alone.
TEST_P(FirstLoadedTest, Table) {
  const FirstCase& c = GetParam();
  SessionState s;
  s.selection.issueLetter = c.issue;
  s.selection.currentValue = cp850::FromUtf8(c.value);
  s.selection.currentPrinting = c.printing;
  s.printing.searchFrom = c.searchFrom;
  FirstLoadedPrinting(s);
  EXPECT_EQ(s.printing.firstLoadedPrinting, c.expected) << c.issue << c.value << c.printing;
}

// The listed cases begin at an earlier printing within a range and at the printing itself outside
// it: for M 5ø, printings 5 and 16 start at 4, but 17 starts at 17. The last case shows that the
// text of the printing counts too, since "5b" starts at 5 where "5" starts at 4.
INSTANTIATE_TEST_SUITE_P(
    PrintingLoader, FirstLoadedTest,
    testing::Values(FirstCase{"C", "3c", "3", 3, 1}, FirstCase{"P", "4s", "6", 6, 4},
                    FirstCase{"C", "3c", "2", 2, 1}, FirstCase{"L", "4s", "4", 4, 3},
                    FirstCase{"A", "4s", "12", 12, 11}, FirstCase{"A", "4s", "11", 11, 11},
                    FirstCase{"M", "1ø", "4", 4, 3}, FirstCase{"M", "1ø", "6", 6, 3},
                    FirstCase{"M", "1ø", "7", 7, 7}, FirstCase{"M", "4ø", "21", 21, 20},
                    FirstCase{"M", "5ø", "5", 5, 4}, FirstCase{"M", "5ø", "16", 16, 4},
                    FirstCase{"M", "5ø", "17", 17, 17}, FirstCase{"M", "10ø", "13", 13, 4},
                    FirstCase{"M", "10ø", "14", 14, 14}, FirstCase{"M", "15ø", "2", 2, 1},
                    FirstCase{"M", "20ø", "5", 5, 3}, FirstCase{"V", "1ø", "6", 6, 4},
                    FirstCase{"V", "2ø", "6", 6, 6}, FirstCase{"M", "5ø", "5b", 5, 5}));

TEST_F(PrintingLoaderTest, RecordsBeforeTheFirstLoadedPrintingAreNotApplied) {
  // Each printing writes to a row that tells it apart, so the rows show afterwards which blocks
  // were applied. O5 has a number above 3 and stands before T3, to check that only a T header can
  // end the passing over.
  OpenA2s({"T1", Pos(" 1", "1"), "T2", Pos(" 2", "2"), "O5", Pos(" 4", "5"), "T3", Pos(" 3", "3"),
           "T4", Pos(" 3", "4"), "^F"});
  // This replaces the number that Open worked out, so it has to come after OpenA2s.
  s.printing.firstLoadedPrinting = 3;
  // If O5 were reported as loaded, its number 5 would end this loop, and the check for printing 3
  // below would fail.
  do LoadNextPrinting(s);
  while (s.printing.loadedPrinting < 3);
  EXPECT_EQ(s.printing.loadedPrinting, 3);
  EXPECT_EQ(s.printing.loadedPrintingText, "3");
  EXPECT_EQ(Type(3), "3");
  EXPECT_EQ(Type(1), "") << "printing 1 passed over";
  EXPECT_EQ(Type(2), "") << "printing 2 passed over";
  EXPECT_EQ(Type(4), "") << "an O header does not end the passing over";
  LoadNextPrinting(s);
  EXPECT_EQ(s.printing.loadedPrinting, 4);
  EXPECT_EQ(Type(3), "4");
}

TEST_F(PrintingLoaderTest, PassingOverToTheEndReportsTheEnd) {
  OpenA2s({"T1", Pos(" 1", "1"), "T2", Pos(" 1", "2"), "^F"});
  // Printing 5 lies beyond the last one in the section, so both blocks are passed over within the
  // first call, which reports the end at once.
  s.printing.firstLoadedPrinting = 5;
  EXPECT_EQ(LoadAll(), (std::vector<int>{kEndOfPrintings}));
  EXPECT_EQ(Type(1), "");
}

struct CorrectionCase {
  const char* value;
  const char* printing;
  int position;
  // The cliché expected afterwards: empty where the correction clears it, a new text where it
  // replaces it, and "1." with the position where it does not apply.
  const char* cliche;
};

class CorrectionTest : public PrintingLoaderTest,
                       public testing::WithParamInterface<CorrectionCase> {};

TEST_P(CorrectionTest, ClicheOfListedPositions) {
  const CorrectionCase& c = GetParam();
  std::vector<std::string> lines{"T1"};
  // Each position gets a cliché with its own number, e.g. 1.43, so an untouched text can be told
  // from a replaced one and from that of another position.
  for (int p : {2, 7, 20, 31, 35, 43, 48, 71, 86, 93, 100})
    lines.push_back(Pos(std::to_string(p), "1", "1." + std::to_string(p)));
  lines.push_back("T2");
  lines.push_back("^F");
  Open({{std::string("I") + c.value + "DAT", lines}}, "I", c.value);
  // Open sets the chosen printing to 1, so the case's printing is put in afterwards. The section
  // holds only printing 1; with the default options the correction goes by the chosen printing and
  // not by the loaded one.
  s.selection.currentPrinting = c.printing;
  LoadNextPrinting(s);
  EXPECT_EQ(Cliche(c.position), c.cliche);
  EXPECT_EQ(Type(c.position), "1");
}

// Both kinds of correction occur: for 3a, printing 1 clears position 43, and printing 3 gives
// position 100 the cliché 24. The cases that keep their text, such as position 35 of 3a, guard
// against a correction that reaches too far.
INSTANTIATE_TEST_SUITE_P(
    PrintingLoader, CorrectionTest,
    testing::Values(CorrectionCase{"3a", "1", 43, ""}, CorrectionCase{"3a", "1", 93, ""},
                    CorrectionCase{"3a", "1", 35, "1.35"}, CorrectionCase{"3a", "2", 43, "1.43"},
                    CorrectionCase{"3a", "3", 100, "24"}, CorrectionCase{"10a", "5", 31, ""},
                    CorrectionCase{"10a", "5", 86, "22"}, CorrectionCase{"10a", "4", 20, ""},
                    CorrectionCase{"16a", "1", 7, ""}, CorrectionCase{"20a", "6", 71, "5"},
                    CorrectionCase{"20a", "6", 86, "1.86"}),
    [](const testing::TestParamInfo<CorrectionCase>& info) {
      // Value, printing and position together keep the names unique, e.g. I3a1_43.
      return std::string("I") + info.param.value + info.param.printing + "_" +
             std::to_string(info.param.position);
    });

// During a search every printing gets its own corrections: a search from
// printing 1 must not clear the cliches of printing 3 that only printing 1's
// correction names, and printing 3 gets its own replacement.
TEST_F(PrintingLoaderTest, SearchAppliesTheCorrectionsOfEachLoadedPrinting) {
  std::vector<std::string> lines;
  // All three printings write the same positions again. Otherwise a cliché cleared in printing 1
  // would stay empty in printing 2 because unmentioned positions carry over, and the test could
  // not tell the two causes apart.
  for (const char* printing : {"T1", "T2", "T3"}) {
    lines.push_back(printing);
    for (int p : {43, 48, 100})
      lines.push_back(Pos(std::to_string(p), "1", "1." + std::to_string(p)));
  }
  lines.push_back("^F");
  Open({{"I3aDAT", lines}}, "I", "3a");
  // The chosen printing stays 1 throughout the pass, so the later results can only come from
  // corrections that follow the loaded printing.
  s.selection.currentPrinting = "1";
  PrintingPassOptions options;
  options.corrections = CorrectionsOf::kEachPrinting;  // as a search asks
  // The options belong to a pass, so the one begun by Open is replaced before anything is loaded.
  BeginPrintingPass(s, options);
  LoadNextPrinting(s);
  EXPECT_EQ(s.printing.loadedPrinting, 1);
  EXPECT_EQ(Cliche(43), "");
  LoadNextPrinting(s);
  EXPECT_EQ(s.printing.loadedPrinting, 2);
  EXPECT_EQ(Cliche(43), "1.43");
  EXPECT_EQ(Cliche(100), "1.100");
  LoadNextPrinting(s);
  EXPECT_EQ(s.printing.loadedPrinting, 3);
  EXPECT_EQ(Cliche(43), "1.43");
  EXPECT_EQ(Cliche(100), "24");
}

// ---------------------------------------------------------------------------
// Progress during a search (the search's progress line, search/search_run.h)

using test::RecordingLog;
using test::TextEvent;

TEST_F(PrintingLoaderTest, SearchShowsProgressAndRedrawsTheListAtEveryHeader) {
  // Three headers and the end record make four calls of the progress function, each drawing two
  // texts.
  OpenA2s({"T1", Pos(" 1", "2"), "T2", "T3", "^F"});
  HeadlessPlatform platform;
  RecordingLog log;
  s.screen.platform = &platform;
  platform.SetEventLog(&log);
  FillColourTable(s.screen);
  // This is the last printing of the search. A loaded printing beyond it leaves the progress text
  // blank.
  s.selection.previousPrinting = "2";
  // The search's progress; the result list stands in as one text.
  PrintingPassOptions options;
  options.progress = [](SessionState& state) {
    DrawSearchProgress(state);
    WriteAtCell(state.screen, 2, 27, "list");
  };
  BeginPrintingPass(s, options);

  EXPECT_EQ(LoadAll(), (std::vector<int>{1, 2, 3, kEndOfPrintings}));
  // The byte 9B is the letter ø in code page 850. The escape ends before the "g", since that is
  // not a hexadecimal digit.
  const std::string head = "> S\x9bger ";
  // At each header the text names the printing just completed, not the one that begins: at T2 it
  // shows 2s1. The part after the head is always 12 characters wide, so a shorter text overwrites
  // a longer one completely.
  const std::vector<std::string> expected{
      head + "2s <        ",       "list",  // nothing loaded yet: printing 0
      head + "2s1 <       ",       "list", head + "2s2 <       ", "list",
      head + std::string(12, ' '), "list",  // the end record; printing 3 lies beyond the
                                            // to-printing 2
  };
  // The sizes must agree before the loops below index both lists.
  ASSERT_EQ(log.texts.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(log.texts[i].text, expected[i]) << i;
  // The even entries are the progress line; the odd ones are the list text, which has a place of
  // its own.
  for (size_t i = 0; i < expected.size(); i += 2) {
    EXPECT_EQ(log.texts[i].x, 16);
    EXPECT_EQ(log.texts[i].y, 208);
    EXPECT_EQ(log.texts[i].colour, MakeColour(112, 38, 0));
  }

  // Outside a search the loader draws nothing.
  log.texts.clear();
  // Beginning the pass without options drops the progress function of the pass before.
  BeginPrintingPass(s);
  LoadAll();
  EXPECT_TRUE(log.texts.empty());
}

// ---------------------------------------------------------------------------
// The pass engine with a variant of its own: what a twin of the loader
// plugs in and what the engine does around it.

std::vector<std::string> engineSaw;  // what the test variant's handlers and rules saw

// The code is noted before the outcome is chosen, so the record that ends the printing also
// appears in the list. Trimming is needed because codes such as " 1" begin with a blank.
RecordOutcome SeePosition(SessionState&, const RecordLine& line) {
  const std::string_view code = TrimBlanks(line.TextOf(1, 5));
  engineSaw.push_back("position " + std::string(code));
  // A record coded "99" ends the printing it belongs to.
  return code == "99" ? RecordOutcome::kEndPrinting : RecordOutcome::kGoOn;
}
RecordOutcome SeeFormat(SessionState&, const RecordLine& line) {
  // The text starts at the second character and so leaves out the kind letter: F2 is noted as
  // "format 2".
  engineSaw.push_back("format " + std::string(line.TextOf(2, 24)));
  return RecordOutcome::kGoOn;
}
// Noting the label shows which printing counts as loaded at the moment the rules run.
void FirstRule(SessionState& s) { engineSaw.push_back("finish " + s.printing.loadedPrintingText); }
void SecondRule(SessionState&) { engineSaw.push_back("then"); }
// LoadChosenPrinting calls this to find the first printing whose records are applied.
void FromTwo(SessionState& s) { s.printing.firstLoadedPrinting = 2; }

// Only two kinds have a handler, so information and reset records can show that the engine passes
// over the rest.
constexpr std::array<RecordKindHandler, 2> kTestHandlers{{
    {PrintingRecordKind::kPosition, SeePosition},
    {PrintingRecordKind::kFormat, SeeFormat},
}};
constexpr std::array<FinishingRule, 2> kTestFinishing{FirstRule, SecondRule};
// This key is value and printing without the issue: 2s and 2.
constexpr std::array<std::string_view, 1> kTestContinued{"2s2"};
constexpr PrintingVariant kTestVariant{
    PrintingData::kSingleColoured, kTestHandlers, kTestFinishing, FromTwo, kTestContinued, false};

TEST_F(PrintingLoaderTest, TheEngineRunsAVariantsHandlersAndRulesInOrder) {
  OpenA2s({"T1", "F1", Pos(" 1", "1"), "T2", "I", "F2", Pos(" 2", "2"), "X0", "T3", Pos(" 3", "3"),
           Pos("99", "9"), Pos(" 4", "4"), "^F"});
  engineSaw.clear();
  // The number is set by hand, since these calls go straight to LoadNextPrinting and do not run
  // the variant's own start rule.
  s.printing.firstLoadedPrinting = 1;
  LoadNextPrinting(s, kTestVariant);
  LoadNextPrinting(s, kTestVariant);
  EXPECT_EQ(s.printing.loadedPrinting, 2);
  // Kinds without a handler (I, X) are passed over; the rules follow in
  // their order once a printing is complete.
  EXPECT_EQ(engineSaw, (std::vector<std::string>{"format 1", "position 1", "finish 1", "then",
                                                 "format 2", "position 2", "finish 2", "then"}));

  // A handler that ends the printing: the rules run and the call returns,
  // and the next call goes on with the record after it.
  engineSaw.clear();
  LoadNextPrinting(s, kTestVariant);
  EXPECT_EQ(s.printing.loadedPrinting, 2) << "printing 3 is not complete yet";
  // The rules see printing 2 here, although the positions belong to printing 3: the loaded
  // printing changes only when the next header or the end record is reached.
  EXPECT_EQ(engineSaw, (std::vector<std::string>{"position 3", "position 99", "finish 2", "then"}));
  engineSaw.clear();
  LoadNextPrinting(s, kTestVariant);
  EXPECT_EQ(s.printing.loadedPrinting, 3);
  // The third printing is now closed by the end record. Position 3 is not seen again, so the read
  // position was kept between the two calls.
  EXPECT_EQ(engineSaw, (std::vector<std::string>{"position 4", "finish 3", "then"}));
  LoadNextPrinting(s, kTestVariant);
  EXPECT_EQ(s.printing.loadedPrinting, kEndOfPrintings);
}

TEST_F(PrintingLoaderTest, APassToTheChosenPrintingReadsOneMoreWhereItGoesOn) {
  OpenA2s({"T1", Pos(" 1", "1"), "T2", Pos(" 1", "2"), "O2b", Pos(" 2", "2"), "T3", Pos(" 1", "3"),
           "^F"});
  engineSaw.clear();
  // The test variant applies from printing 2 and knows 2s2 as continued.
  s.selection.currentPrinting = "2";
  // The chosen printing 2 matches the key 2s2, so after reaching it the pass loads one block more,
  // O2b.
  LoadChosenPrinting(s, kTestVariant, {});
  EXPECT_EQ(s.printing.loadedPrintingText, "2b") << "printing 2 and the block behind it";
  // Printing 1 is reported as passed over, none of its records applied.
  EXPECT_EQ(engineSaw, (std::vector<std::string>{"finish 1", "then", "position 1", "finish 2",
                                                 "then", "position 2", "finish 2b", "then"}));
  EXPECT_TRUE(ContinuesInNextBlock(s, kTestVariant)) << "keyed by value and printing";
  // The key would now be 2s3, which is not in the variant's list, so the next pass ends at
  // printing 3 itself.
  s.selection.currentPrinting = "3";
  EXPECT_FALSE(ContinuesInNextBlock(s, kTestVariant));
  LoadChosenPrinting(s, kTestVariant, {});
  EXPECT_EQ(s.printing.loadedPrinting, 3);

  // The single-coloured list is keyed by issue, value and printing.
  s.selection.issueLetter = "A";
  // ContinuesInNextBlock looks only at the selection. The open section is still that of A2s, and
  // no lookup is made for these checks.
  s.selection.currentValue = "4s";
  s.selection.currentPrinting = "12";
  EXPECT_TRUE(ContinuesInNextBlock(s, kSingleColouredPrintings));
  s.selection.currentPrinting = "11";
  EXPECT_FALSE(ContinuesInNextBlock(s, kSingleColouredPrintings));
  // Only the issue differs from the first case, which shows that it is part of the key.
  s.selection.issueLetter = "V";
  s.selection.currentValue = "4s";
  s.selection.currentPrinting = "12";
  EXPECT_FALSE(ContinuesInNextBlock(s, kSingleColouredPrintings));
  // A printing beyond the data ends the pass at the end.
  s.selection.issueLetter = "A";
  // The selection goes back to the section that the file really holds before the next pass. Its
  // last printing is 3, so 9 is never met.
  s.selection.currentValue = "2s";
  s.selection.currentPrinting = "9";
  LoadChosenPrinting(s, kSingleColouredPrintings, {});
  EXPECT_EQ(s.printing.loadedPrinting, kEndOfPrintings);
}

// The composite clichés of the bicoloured issue want no more of a printing
// than its first records: the call ends at the first position record,
// which is not applied.
TEST_F(PrintingLoaderTest, APassCanEndAtEveryPrintingsFirstPosition) {
  OpenA2s({"T1", "F1", Pos(" 1", "1"), Pos(" 2", "2"), "T2", "^F"});
  PrintingPassOptions options;
  // The option has to be set before the pass begins, and it holds for all calls of that pass.
  options.endAtFirstPosition = true;
  BeginPrintingPass(s, options);
  LoadNextPrinting(s);
  // The first call has read T1 and applied F1, then stopped at position 1. The label is still
  // pending, because no following header has completed the printing.
  EXPECT_EQ(s.printing.pendingPrintingText, "1");
  EXPECT_EQ(Type(1), "") << "the position record ended the call unread";
  EXPECT_EQ(s.printing.sheetCount, 1) << "the records before it were applied";
  // The second call goes on behind the first position record and stops again at the next one. Only
  // the third call reaches T2 and makes printing 1 the loaded one.
  LoadNextPrinting(s);
  EXPECT_EQ(Type(2), "");
  LoadNextPrinting(s);
  EXPECT_EQ(s.printing.loadedPrinting, 1);
}

TEST(PrintingLoaderRules, ProgressTextIsCutToTwelveCharacters) {
  SessionState s;
  s.selection.currentValue = "100a";
  // The last printing is set to 20 so that the label, which counts as 12, lies within the search
  // and the text is not blanked.
  s.selection.previousPrinting = "20";
  s.printing.loadedPrintingText = "12b-13";
  // The value, the label and " <" take 4 + 6 + 2 = 12 characters, which just fits. With a label of
  // 7 characters the text would be 13 long, so the cut takes off the "<" and leaves the blank
  // before it.
  EXPECT_EQ(SearchProgressText(s), "100a12b-13 <");
  s.printing.loadedPrintingText = "12b-13c";
  EXPECT_EQ(SearchProgressText(s), "100a12b-13c ");
}

}  // namespace
}  // namespace skv
