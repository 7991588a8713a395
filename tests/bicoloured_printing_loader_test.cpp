// The printing loader of the bicoloured issue and its frame settings, on
// small sections compiled by skvdata's compiler: the ovals, the "R" record
// and the halves of a setting, the frame records and the rearrangements,
// the incremental reading of the frame settings, and the frames of a
// setting the same whichever printing was loaded before.
#include "search/bicoloured_printing_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/frame_kinds.h"
#include "search/frame_setting_loader.h"
#include "search/printing_loader.h"
#include "session/session_state.h"
#include "tests/bicoloured_fixture.h"

namespace skv {
namespace {

using test::Frame;
using test::kInverted;
using test::Oval;
namespace col = position_column;
namespace fcol = frame_column;

class BicolouredLoaderTest : public testing::Test {
 protected:
  // The printing section of value (code page 850), the frame settings, and
  // any further sections behind them.
  void Open(const std::vector<std::string>& printings, const std::vector<std::string>& frames,
            const std::string& value = "8s", std::vector<test::CodePageSection> more = {}) {
    std::vector<test::CodePageSection> sections{{"T" + cp850::ToUpper(value) + "DAT", printings},
                                                {"TRAMDAT", frames}};
    for (test::CodePageSection& section : more) sections.push_back(std::move(section));
    // A session of its own for every data file: the frame settings' reading
    // belongs to the file it was made in.
    s.printing = PrintingState();
    s.flaws.frameSettingListCount = 0;
    s.flaws.printingOrderIndex = 0;
    s.shell.watermarkSide = 0;
    fixture_ = test::OpenCodePageSections(s, sections);
    ASSERT_TRUE(fixture_->result.ok);
    s.selection.issueLetter = "T";
    s.selection.currentValue = value;
    s.selection.currentPrinting = "1";
    LookUpPrintingSection(s);
    ASSERT_EQ(s.statusCode, 0);
    s.printing.searchFrom = 1;
    BicolouredFirstLoadedPrinting(s);
    BeginPrintingPass(s);
  }

  void Next() { LoadNextPrinting(s, kBicolouredPrintings); }

  // The sheet view's load of one printing.
  void Choose(const std::string& printing) {
    s.selection.currentPrinting = printing;
    LoadChosenPrinting(s, kBicolouredPrintings, {});
  }

  const std::string& Aux(int row, int column) const {
    return s.printing.auxPositionTable.Get(row, column);
  }
  const std::string& Kind(int row) const { return Aux(row, fcol::kKind); }
  const std::string& FrameNumber(int row) const { return Aux(row, fcol::kNumber); }
  const std::string& FrameType(int row) const { return Aux(row, fcol::kType); }
  const std::string& OvalCell(int row, int column) const {
    return s.printing.positionTable.Get(row, column);
  }

  std::vector<std::string> PrintingOrder() const {
    std::vector<std::string> items;
    for (int i = 1; i <= s.flaws.frameSettingListCount; ++i)
      items.push_back(s.flaws.frameSettingList.Get(i));
    return items;
  }

  SessionState s;
  std::unique_ptr<test::DataFixture> fixture_;
};

// Three settings of two sheets: 1 sets up A1, A37, A91, B1, B37; 2 replaces
// A37; 3 exchanges rows 1 and 10.
std::vector<std::string> ThreeSettings() {
  return {"E1",
          "F2",
          "M1",
          "Q8s1",
          Frame("A1", "2A", "1.1"),
          Frame("A37", "2B", "1.37"),
          Frame("A91", "2C", "1.91", kInverted),
          Frame("B1", "4A", "1.101"),
          Frame("B37", "4B", "1.137", 'T'),
          "E2",
          "Q8s2",
          Frame("A37", "2D", "2.37"),
          "E3",
          "M2",
          "Q8s3",
          "X3",
          "^F"};
}

// ---------------------------------------------------------------------------
// The ovals

TEST_F(BicolouredLoaderTest, OvalsOfBothSheetsAndTheExtraPositions) {
  Open({"T1", "F2", Oval("A1", "1", "1.1"), Oval("B100", "2a", "1.200"),
        Oval("+1", "3", "1.5", ' ', ' ', 'x'), Oval(".12`b", "4", "1.6", ' ', ' ', 'y'),
        Oval("C5", "9", "9.9"), "T2", "F1", Oval("37", "5", "2.37"), "^F"},
       ThreeSettings());
  Next();
  EXPECT_EQ(s.printing.loadedPrinting, 1);
  EXPECT_EQ(OvalCell(1, col::kType), "1");
  EXPECT_EQ(OvalCell(1, col::kCliche), "1.1");
  EXPECT_EQ(OvalCell(200, col::kType), "2a");
  EXPECT_EQ(OvalCell(201, col::kCliche), "1.5");
  EXPECT_EQ(Aux(201, aux_column::kExtraMark), "x");
  EXPECT_EQ(Aux(201, aux_column::kExtraLabel), "1");
  EXPECT_EQ(OvalCell(202, col::kType), "4");
  EXPECT_EQ(Aux(202, aux_column::kExtraLabel), "2b") << "behind a '.', without its accent";
  EXPECT_EQ(OvalCell(0, col::kType), "") << "sheet C is no sheet of a bicoloured printing";
  Next();
  EXPECT_EQ(OvalCell(37, col::kType), "5") << "one sheet: the number alone is sheet A";
  EXPECT_EQ(s.printing.sheetCount, 1);
}

TEST_F(BicolouredLoaderTest, SheetCountsAreOneOrTwo) {
  struct Case {
    const char* record;
    int sheets;
  };
  for (const Case& c :
       {Case{"F1", 1}, Case{"F2", 2}, Case{"F3", 2}, Case{"F0", 2}, Case{"FH", 2}}) {
    Open({"T1", c.record, "T2", "^F"}, ThreeSettings());
    Next();
    EXPECT_EQ(s.printing.sheetCount, c.sheets) << c.record;
  }
}

TEST_F(BicolouredLoaderTest, OvalFlagsAreUncertainOrNew) {
  struct Case {
    char flag;
    const char* type;
    const char* shownType;
    const char* shownFlag;
  };
  const Case cases[] = {
      {'?', "", "?", "?"}, {'o', "", "?", "?"}, {'O', "3", "3", "?"}, {'!', "", "?", "?"},
      {'n', "", "", "n"},  {'p', "", "", ""},   {'z', "2", "2", ""},  {'q', "", "", ""},
  };
  for (const Case& c : cases) {
    Open({"T1", "F2", Oval("A5", c.type, "", ' ', c.flag), "T2", "^F"}, ThreeSettings());
    // The sheet view's raw flags are not the bicoloured printings' way.
    PrintingPassOptions options;
    options.flags = FlagRecording::kRaw;
    BeginPrintingPass(s, options);
    Next();
    EXPECT_EQ(OvalCell(5, col::kType), c.shownType) << c.flag;
    EXPECT_EQ(OvalCell(5, col::kFlag), c.shownFlag) << c.flag;
  }
}

TEST_F(BicolouredLoaderTest, SecondReadingsMergeOnTheSheetsOnly) {
  Open({"T1", "F2", Oval("A5", "2", "1.5"), Oval("A5", "3", "1.6", '<'), Oval("B5", "2", "1.7"),
        Oval("B5", "4", "", '>'), "T2", "^F"},
       ThreeSettings());
  Next();
  EXPECT_EQ(OvalCell(5, col::kType), "3/2");
  EXPECT_EQ(OvalCell(5, col::kCliche), "1.6/1.5");
  EXPECT_EQ(OvalCell(105, col::kType), "2/4");
  EXPECT_EQ(OvalCell(105, col::kCliche), "1.7/") << "a reading merged with none";
}

// A record whose row lies beyond the tables leaves nothing behind, not even
// its flag (it was written before the row was tested).
TEST_F(BicolouredLoaderTest, ARowBeyondTheTablesWritesNothing) {
  Open(
      {"T1", "F2", Oval("A999", "7", "1.1", ' ', '?'), Oval("B990", "7", "", ' ', 'n'), "T2", "^F"},
      ThreeSettings());
  s.statusCode = 0;
  Next();
  EXPECT_EQ(s.statusCode, 0) << "nothing was written outside the tables";
  for (int row = 0; row <= kLastPosition; ++row) EXPECT_EQ(OvalCell(row, col::kFlag), "") << row;
}

// ---------------------------------------------------------------------------
// The frame setting of a printing

TEST_F(BicolouredLoaderTest, TheRRecordBringsTheFramesOfItsSetting) {
  Open({"T1", "R1", "F2", Oval("A1", "1"), "T2", "R2", "T3", "R3", "^F"}, ThreeSettings());
  Next();
  EXPECT_EQ(s.printing.frameSettingLabel, "1");
  EXPECT_EQ(s.printing.loadedFrameSetting, "1");
  EXPECT_EQ(FrameType(1), "2A");
  EXPECT_EQ(FrameNumber(37), "1.37");
  EXPECT_EQ(Kind(91), std::string(1, kInverted));
  EXPECT_EQ(FrameType(137), "4B");
  EXPECT_EQ(Kind(137), "T");
  EXPECT_EQ(s.shell.watermarkSide, 1);
  EXPECT_EQ(PrintingOrder(), (std::vector<std::string>{"8s1"}));

  Next();
  EXPECT_EQ(FrameType(37), "2D") << "setting 2 is setting 1 with A37 replaced";
  EXPECT_EQ(FrameNumber(1), "1.1");
  EXPECT_EQ(s.shell.watermarkSide, 0) << "setting 2 names no watermark side";
  EXPECT_EQ(PrintingOrder(), (std::vector<std::string>{"8s1", "8s2"}));

  Next();
  EXPECT_EQ(FrameNumber(91), "1.1") << "X3: row 1 and row 10 exchanged";
  EXPECT_EQ(FrameNumber(1), "1.91");
  EXPECT_EQ(FrameNumber(191), "1.101");
  EXPECT_EQ(s.shell.watermarkSide, 2);
}

TEST_F(BicolouredLoaderTest, TheBHalfIsCopiedOverSheetAForItsPrintingOnly) {
  struct Case {
    const char* label;
    int16_t half;
    const char* frameAt37;
  };
  for (const Case& c : {Case{"1B", 1, "1.137"}, Case{"1A", 0, "1.37"}, Case{"1", 0, "1.37"}}) {
    Open({"T1", std::string("R") + c.label, "T2", "^F"}, ThreeSettings());
    Next();
    EXPECT_EQ(s.printing.frameSettingName, "1") << c.label;
    EXPECT_EQ(s.printing.frameHalf, c.half) << c.label;
    EXPECT_EQ(FrameNumber(37), c.frameAt37) << c.label;
    EXPECT_EQ(FrameNumber(137), "1.137") << c.label;
  }

  // A printing of the A half after one of the B half of the same setting
  // shows the A half, although the setting is not read again.
  Open({"T1", "R1B", "T2", "R1A", "T3", "^F"}, ThreeSettings());
  Next();
  EXPECT_EQ(FrameNumber(37), "1.137");
  const int64_t read = s.printing.frameRecordsRead;
  Next();
  EXPECT_EQ(s.printing.frameRecordsRead, read) << "the same setting reads nothing";
  EXPECT_EQ(FrameNumber(37), "1.37");
  EXPECT_EQ(Kind(37), " ");
}

TEST_F(BicolouredLoaderTest, TheSameSettingAgainReadsNothingButFindsThePrintingAgain) {
  Open({"T1", "R2", "T2", "R2", "T3", "^F"}, ThreeSettings());
  s.selection.currentPrinting = "2";
  Next();
  EXPECT_EQ(s.flaws.printingOrderIndex, 2) << "8s2 is the second item of the order";
  const int64_t read = s.printing.frameRecordsRead;
  s.flaws.printingOrderIndex = 0;
  Next();
  EXPECT_EQ(s.printing.frameRecordsRead, read);
  EXPECT_EQ(s.flaws.printingOrderIndex, 2) << "looked up again";
}

// A few printings read their setting again although the printing before
// named the same one: 3 skilling 4, 16 and 25 �re 1, and the printing behind
// 2 skilling 3a. Each printing is the one chosen when it is loaded; a second
// pass loads the first printing once more. The frames read again are the
// same frames.
TEST_F(BicolouredLoaderTest, SomePrintingsReadTheirSettingAgain) {
  struct Case {
    const char* value;  // code page 850
    std::vector<std::string> printings;
    std::vector<bool> reads;  // each printing in one pass, then the first in a second
  };
  const Case cases[] = {
      {"3s", {"3", "4", "5"}, {true, true, false, false}},
      {"16\x9b", {"1", "2"}, {true, false, true}},
      {"25\x9b", {"1", "2"}, {true, false, true}},
      {"2s", {"2", "3a", "3b", "4"}, {true, false, true, false, false}},
      {"8s", {"1", "2"}, {true, false, false}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> printings;
    for (const std::string& printing : c.printings) {
      printings.push_back("T" + printing);
      printings.push_back("R1");
    }
    printings.push_back("^F");
    Open(printings, ThreeSettings(), c.value);
    std::vector<bool> reads;
    auto load = [&](const std::string& printing) {
      s.selection.currentPrinting = printing;
      const int64_t before = s.printing.frameRecordsRead;
      Next();
      reads.push_back(s.printing.frameRecordsRead > before);
      EXPECT_EQ(FrameNumber(37), "1.37") << cp850::ToUtf8(c.value) << printing;
    };
    for (const std::string& printing : c.printings) load(printing);
    BeginPrintingPass(s);
    load(c.printings.front());
    EXPECT_EQ(reads, c.reads) << cp850::ToUtf8(c.value);
  }
}

TEST_F(BicolouredLoaderTest, AJoinedPrintingIsFoundByEitherOfItsPrintings) {
  Open({"T1", "R1", "T2-3", "R1", "T4", "^F"}, {"E1", "F2", "Q4s1", "Q4s3", "QA4s4*", "^F"}, "4s");
  s.selection.currentPrinting = "2-3";
  Next();
  EXPECT_EQ(s.flaws.printingOrderIndex, 2) << "4s3 names the printing 2-3";
  s.selection.currentPrinting = "4";
  Next();
  EXPECT_EQ(s.flaws.printingOrderIndex, 3) << "the item's 'A' and '*' are not part of it";
  s.flaws.printingOrderIndex = 7;
  s.selection.currentPrinting = "9";
  Open({"T1", "R1", "T2", "^F"}, {"E1", "Q4s1", "^F"}, "4s");
  s.flaws.printingOrderIndex = 7;
  s.selection.currentPrinting = "9";
  Next();
  EXPECT_EQ(s.flaws.printingOrderIndex, 7) << "no item names it: the index stays";

  EXPECT_EQ(PairedPrintingItem("8\x9b"
                               "10"),
            "8\x9b"
            "9b-10");
  EXPECT_EQ(PairedPrintingItem("4\x9b"
                               "101"),
            "4\x9b"
            "101-102");
  EXPECT_EQ(PairedPrintingItem("50\x9b"
                               "13"),
            "50\x9b"
            "12-13");
  EXPECT_EQ(PairedPrintingItem("4\x9b"
                               "98"),
            "4\x9b"
            "98");
}

TEST(PrintingOrderItemTest, MarksAroundTheItemGo) {
  struct Case {
    const char* record;
    const char* item;
  };
  const Case cases[] = {
      {"Q4s2", "4s2"},
      {"QA4s2", "4s2"},
      {"QB4s2", "4s2"},
      {"QAB4s2", "4s2"},
      {"QBA4s2", "A4s2"},
      {"Q4s2*", "4s2"},
      {"Q4s2\xf8", "4s2"},
      {"Q4s2\"", "4s2"},
      // in this order: a "*" behind a degree sign stays
      {"Q4s2\xf8*", "4s2"},
      {"Q4s2\"*", "4s2"},
      {"Q4s2*\xf8", "4s2*"},
      {"Q+8\x9b"
       "40",
       "+8\x9b"
       "40"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PrintingOrderItem(RecordLine(c.record)), c.item) << cp850::ToUtf8(c.record);
}

// The composite clichés want the label of the printing's setting only: the
// call ends at the "R" record, and at every first position record.
TEST_F(BicolouredLoaderTest, TheCompositeClichesTakeTheLabelAndReadNoFrames) {
  Open({"T1", "F2", "R2B", Oval("A1", "1", "1.1"), "T2", "R3", "^F"}, ThreeSettings());
  PrintingPassOptions options;
  options.endAtFirstPosition = true;
  BeginPrintingPass(s, options);
  Next();
  EXPECT_EQ(s.printing.printingSettingLabel, "2B");
  EXPECT_EQ(s.printing.frameSettingName, "2");
  EXPECT_EQ(s.printing.frameRecordsRead, 0) << "no frame setting was read";
  EXPECT_EQ(s.printing.loadedFrameSetting, "");
  EXPECT_EQ(FrameNumber(1), "");
  Next();
  EXPECT_EQ(OvalCell(1, col::kType), "") << "the first position record ended the call unread";
  Next();
  EXPECT_EQ(s.printing.loadedPrinting, 1);
  EXPECT_EQ(s.printing.printingSettingLabel, "2B");
  Next();
  EXPECT_EQ(s.printing.printingSettingLabel, "3");
}

// ---------------------------------------------------------------------------
// Frame records and rearrangements

TEST_F(BicolouredLoaderTest, FrameRecordsFillTheirColumns) {
  Open({"T1", "R1", "T2", "R2", "T3", "^F"},
       {"E1", "F2", Frame("A5", "3`1", "1.5", 'T', 'o', ' ', 'z'), Frame("A6", "2`a", "1.6"),
        Frame("A7", "4`", "1.7", ' ', '+'), Frame("A8", "2A", "1.8", ' ', '!'),
        Frame("B8", "5C", "1.108", kInverted, 'x'), Frame("A9", "2B", "1.9"),
        Frame("A9", "2C", "", ' ', ' ', '>'), Frame("C1", "9", "9.9"), Frame("B150", "9", "9.9"),
        Frame("A0", "9", "9.9"), Frame(" 4", "9", "9.9"), "E2", "F1", Frame("12", "2E", "2.12"),
        "^F"});
  s.statusCode = 0;
  Next();
  EXPECT_EQ(FrameType(5), "3h");
  EXPECT_EQ(Kind(5), "T");
  EXPECT_EQ(Aux(5, fcol::kRawFlag), "o");
  EXPECT_EQ(Aux(5, fcol::kFlag), "?");
  EXPECT_EQ(Aux(5, fcol::kLabelMark), "z");
  EXPECT_EQ(FrameType(6), "2a") << "a grave accent inside the type goes";
  EXPECT_EQ(FrameType(7), "4`") << "one at its end stays";
  EXPECT_EQ(Aux(7, fcol::kFlag), "n") << "'+' marks a new frame cliché";
  EXPECT_EQ(Aux(8, fcol::kFlag), "?");
  EXPECT_EQ(Aux(108, fcol::kFlag), "");
  EXPECT_EQ(Aux(108, fcol::kRawFlag), "x");
  EXPECT_EQ(Kind(108), std::string(1, kInverted));
  EXPECT_EQ(FrameType(9), "2B/2C");
  EXPECT_EQ(FrameNumber(9), "") << "the number is replaced, not merged";
  EXPECT_EQ(s.statusCode, 0) << "frames outside the two sheets are ignored";
  EXPECT_EQ(FrameNumber(4), "");
  EXPECT_EQ(FrameNumber(1), "");
  Next();
  EXPECT_EQ(FrameType(12), "2E") << "one sheet: the number alone is sheet A";
}

TEST(RearrangeSettingFramesTest, ThePlateTurnedTwiceMakesAnEmptyKindInvertedThenUpright) {
  FrameTable frames(kFrameTableEntries + 1);
  frames[3][fcol::kNumber] = "1.3";
  RearrangeSettingFrames(frames, 2);
  EXPECT_EQ(frames[98][fcol::kNumber], "1.3");
  EXPECT_EQ(frames[98][fcol::kKind], std::string(1, kInverted));
  EXPECT_EQ(frames[150][fcol::kKind], std::string(1, kInverted));
  RearrangeSettingFrames(frames, 2);
  EXPECT_EQ(frames[3][fcol::kNumber], "1.3");
  EXPECT_EQ(frames[3][fcol::kKind], " ");
}

TEST(RearrangeSettingFramesTest, EightMovesRowFourOfSheetAAndRowThreeOfSheetB) {
  FrameTable frames(kFrameTableEntries + 1);
  for (int entry = 1; entry <= kFrameTableEntries; ++entry)
    frames[static_cast<size_t>(entry)][fcol::kNumber] = std::to_string(entry);
  RearrangeSettingFrames(frames, 8);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(frames[static_cast<size_t>(90 + k)][fcol::kNumber], std::to_string(30 + k));
    EXPECT_EQ(frames[static_cast<size_t>(190 + k)][fcol::kNumber], std::to_string(120 + k));
  }
  EXPECT_EQ(frames[31][fcol::kNumber], "41") << "sheet A's rows 5-10 moved up one";
  EXPECT_EQ(frames[21][fcol::kNumber], "21") << "rows 1-3 of sheet A stay";
  EXPECT_EQ(frames[121][fcol::kNumber], "131") << "sheet B's rows 4-10 moved up one";
}

// The search rewrites the kinds of the frames it lists as "R" and "O"; a
// turn counts them as upright and inverted like the data's own forms.
TEST(RearrangeSettingFramesTest, TheSearchsFormsTurnLikeTheDatas) {
  struct Case {
    const char* before;
    int number;
    int entry;  // of the kind after the turn
    const char* after;
  };
  const Case cases[] = {
      {"O", 2, 98, " "}, {"R", 2, 98, "\x19"}, {"\x19", 2, 98, " "}, {" ", 2, 98, "\x19"},
      {"T", 2, 98, "U"}, {"x", 2, 98, "x"},    {"O", 10, 93, " "},   {"R", 10, 93, "\x19"},
      {"O", 10, 3, "O"}, {"O", 3, 93, "O"},
  };
  for (const Case& c : cases) {
    FrameTable frames(kFrameTableEntries + 1);
    frames[3][fcol::kKind] = c.before;
    frames[93][fcol::kKind] = c.before;
    RearrangeSettingFrames(frames, c.number);
    EXPECT_EQ(frames[static_cast<size_t>(c.entry)][fcol::kKind], c.after)
        << "'" << c.before << "' X" << c.number << " entry " << c.entry;
  }
}

TEST_F(BicolouredLoaderTest, ResetZeroEmptiesEveryFrameOfTheSetting) {
  Open({"T1", "R1", "T2", "R2", "T3", "^F"},
       {"E1", Frame("A1", "2A", "1.1"), Frame("B1", "2A", "1.101"), "E2", "X0",
        Frame("A2", "2B", "2.2"), "^F"});
  Next();
  Next();
  EXPECT_EQ(FrameNumber(1), "");
  EXPECT_EQ(FrameNumber(101), "");
  EXPECT_EQ(Kind(1), "");
  EXPECT_EQ(FrameNumber(2), "2.2");
}

// ---------------------------------------------------------------------------
// The first printing to apply

TEST(BicolouredFirstLoadedTest, Table) {
  struct Case {
    const char* value;  // code page 850
    const char* printing;
    int from;
    int first;
  };
  const Case cases[] = {
      {"2s", "4", 4, 3},         {"2s", "5", 5, 5},          {"4s", "5", 5, 4},
      {"4s", "8", 8, 6},         {"4s", "9", 9, 6},          {"4s", "12", 12, 10},
      {"4s", "13", 13, 11},      {"3\x9b", "28", 28, 26},    {"4\x9b", "11b", 11, 10},
      {"4\x9b", "11a", 11, 11},  {"4\x9b", "130", 130, 128}, {"8\x9b", "9b-10", 9, 8},
      {"16\x9b", "33A", 33, 32}, {"16\x9b", "33B", 33, 32},  {"25\x9b", "13", 13, 12},
      {"12\x9b", "2", 2, 1},     {"8s", "4", 4, 4},
  };
  for (const Case& c : cases) {
    SessionState s;
    s.selection.currentValue = c.value;
    s.selection.currentPrinting = c.printing;
    s.printing.searchFrom = c.from;
    BicolouredFirstLoadedPrinting(s);
    EXPECT_EQ(s.printing.firstLoadedPrinting, c.first) << cp850::ToUtf8(c.value) << c.printing;
    EXPECT_EQ(s.selection.currentPrinting, c.printing);
  }
}

TEST_F(BicolouredLoaderTest, EightOrePrintingTenIsNineBTenAndStopsAtNine) {
  SessionState fresh;
  fresh.selection.currentValue = "8\x9b";
  fresh.selection.currentPrinting = "10";
  fresh.printing.searchFrom = 10;
  BicolouredFirstLoadedPrinting(fresh);
  EXPECT_EQ(fresh.selection.currentPrinting, "9b-10");
  EXPECT_EQ(fresh.printing.firstLoadedPrinting, 9);
  EXPECT_EQ(fresh.printing.searchFrom, 9);
  EXPECT_EQ(fresh.search.searchTo, 9);

  Open({"T8", "F2", "R1", Oval("A1", "8"), "T9a", "F2", "R1", Oval("A1", "9"), "O9b-10", "R2",
        Oval("A2", "x"), "T11", "R3", Oval("A1", "11"), "^F"},
       ThreeSettings(), "8\x9b");
  Choose("10");
  EXPECT_EQ(s.selection.currentPrinting, "9b-10");
  EXPECT_EQ(s.printing.loadedPrintingText, "9b-10") << "printing 9 and once more";
  EXPECT_EQ(OvalCell(1, col::kType), "9");
  EXPECT_EQ(FrameType(37), "2D") << "the setting of 9b-10";
}

// ---------------------------------------------------------------------------
// The frame settings read on from where the last load stopped

TEST_F(BicolouredLoaderTest, InOrderEveryBlockIsReadOnce) {
  Open({"T1", "R1", "T2", "R2", "T3", "R3", "T4", "R3", "^F"}, ThreeSettings());
  std::vector<int64_t> read;
  for (int i = 0; i < 4; ++i) {
    Next();
    read.push_back(s.printing.frameRecordsRead);
  }
  // Setting 1: its five frames, F, M, Q and the header of 2 behind them;
  // setting 2: Q, its frame and the header of 3 (its own was read before);
  // setting 3: M, Q, X3 and the end record; then nothing.
  EXPECT_EQ(read, (std::vector<int64_t>{10, 13, 17, 17}));
  EXPECT_EQ(static_cast<size_t>(read.back()), ThreeSettings().size());
}

// Taken literally, a lower setting whose header is the section's first
// record was never found again: after the rewind that record was passed
// over.
TEST_F(BicolouredLoaderTest, ALowerSettingIsBuiltFromTheStartWithItsFirstBlock) {
  Open({"T1", "R3", "T2", "R1", "T3", "R2", "^F"}, ThreeSettings());
  Next();
  EXPECT_EQ(FrameNumber(1), "1.91");
  Next();
  EXPECT_EQ(s.printing.loadedFrameSetting, "1");
  EXPECT_EQ(FrameNumber(1), "1.1") << "setting 1 has no X3 behind it";
  EXPECT_EQ(FrameNumber(37), "1.37");
  EXPECT_EQ(s.shell.watermarkSide, 1);
  EXPECT_EQ(PrintingOrder(), (std::vector<std::string>{"8s1"}));
  Next();
  EXPECT_EQ(FrameType(37), "2D");
  EXPECT_EQ(PrintingOrder(), (std::vector<std::string>{"8s1", "8s2"}));
}

// Taken literally, a setting the section does not hold sent the reading
// round and round the section: the forward scan met "^F", rewound, and
// scanned again.
TEST_F(BicolouredLoaderTest, AMissingSettingEndsAfterOneReadingAndShowsNoFrames) {
  Open({"T1", "R2", "T2", "R9", "T3", "R9", "T4", "R2", "T5", "R2`5", "T6", "^F"}, ThreeSettings());
  const int64_t records = static_cast<int64_t>(ThreeSettings().size());
  Next();
  const int64_t before = s.printing.frameRecordsRead;
  Next();
  EXPECT_LE(s.printing.frameRecordsRead - before, records) << "at most one reading";
  EXPECT_EQ(s.printing.loadedFrameSetting, "9");
  for (int row = 1; row <= 200; ++row) EXPECT_EQ(FrameNumber(row), "") << row;
  EXPECT_EQ(s.flaws.frameSettingListCount, 0);
  EXPECT_EQ(s.shell.watermarkSide, 0);
  const int64_t missing = s.printing.frameRecordsRead;
  Next();
  EXPECT_EQ(s.printing.frameRecordsRead, missing) << "not looked for again";
  Next();
  EXPECT_EQ(FrameType(37), "2D") << "a setting it holds is found as before";
  const int64_t found = s.printing.frameRecordsRead;
  Next();
  EXPECT_LE(s.printing.frameRecordsRead - found, records) << "2`5 lies between 2 and 3: missing";
  EXPECT_EQ(FrameNumber(1), "");
}

// Every read stays inside the frame settings, also when they are empty or
// hold the end record alone: the section behind them holds frames that
// must never show.
TEST_F(BicolouredLoaderTest, EmptyFrameSettingsReadNothingBehindThem) {
  const std::vector<std::string> behind = {"E1", Frame("A1", "9Z", "9.1"), "^F"};
  for (const std::vector<std::string>& frames :
       {std::vector<std::string>{}, std::vector<std::string>{"^F"},
        std::vector<std::string>{"E1", Frame("A2", "2A", "1.2")}}) {
    Open({"T1", "R1", "T2", "R3", "T3", "^F"}, frames, "8s", {{"TRAMDAU", behind}});
    Next();
    EXPECT_NE(FrameType(1), "9Z") << frames.size() << " records";
    Next();
    EXPECT_NE(FrameType(1), "9Z") << frames.size() << " records";
    EXPECT_LE(s.printing.frameRecordsRead, static_cast<int64_t>(2 * frames.size()));
    EXPECT_EQ(s.printing.loadedPrinting, 2);
  }
}

// The frame settings' own end record ends a load, never the printings.
TEST_F(BicolouredLoaderTest, TheEndOfTheFrameSettingsIsNotTheEndOfThePrintings) {
  Open({"T1", "F2", "R3", Oval("A1", "1"), "T2", "R3", Oval("A1", "2"), "T3", "^F"},
       ThreeSettings());
  Next();
  EXPECT_EQ(s.printing.loadedPrinting, 1);
  EXPECT_EQ(OvalCell(1, col::kType), "1");
  Next();
  EXPECT_EQ(s.printing.loadedPrinting, 2);
  EXPECT_EQ(OvalCell(1, col::kType), "2");
  EXPECT_EQ(PrintingOrder(), (std::vector<std::string>{"8s1", "8s2", "8s3"}))
      << "the last setting keeps its printing order at the end of the data";
  Next();
  EXPECT_EQ(s.printing.loadedPrinting, 3);
  Next();
  EXPECT_EQ(s.printing.loadedPrinting, kEndOfPrintings);
  // The end of one pass belongs to it: the next pass reads the printings
  // again.
  BeginPrintingPass(s);
  Next();
  EXPECT_EQ(s.printing.loadedPrinting, 1);
}

TEST_F(BicolouredLoaderTest, ThePrintingOrderHoldsTwoHundredItems) {
  std::vector<std::string> frames{"E1"};
  for (int i = 1; i <= 205; ++i) frames.push_back("Q8s" + std::to_string(i));
  frames.push_back("E2");
  frames.push_back("Q8sLAST");
  frames.push_back("^F");
  Open({"T1", "R2", "T2", "^F"}, frames);
  s.statusCode = 0;
  Next();
  EXPECT_EQ(s.statusCode, 0) << "nothing written past the list";
  EXPECT_EQ(s.flaws.frameSettingListCount, 200);
  EXPECT_EQ(s.flaws.frameSettingList.Get(200), "8s200");
}

// The frames of a setting are the same whichever way it was reached: in
// order, in reverse, at random, or by a session of its own.
TEST_F(BicolouredLoaderTest, TheFramesOfAPrintingDoNotDependOnTheOneBefore) {
  std::vector<std::string> frames;
  const char* rearrangements[] = {"X0", "X2", "X5", "X8", "X10", "X9", "X3", "X6"};
  for (int setting = 1; setting <= 8; ++setting) {
    const std::string n = std::to_string(setting);
    frames.push_back("E" + n);
    frames.push_back(setting % 3 == 0 ? "F1" : "F2");
    if (setting % 2 == 0) frames.push_back("M" + std::to_string(setting % 3));
    frames.push_back(rearrangements[setting - 1]);
    frames.push_back("Q8s" + n);
    for (int k = 0; k < 6; ++k) {
      const int p = (setting * 17 + k * 23) % 100 + 1;
      const std::string code = setting % 3 == 0 ? std::to_string(p) : "B" + std::to_string(p);
      frames.push_back(Frame(code, std::to_string(setting) + "X", n + "." + std::to_string(p),
                             k % 2 == 0 ? kInverted : ' '));
    }
    frames.push_back(Frame(setting % 3 == 0 ? "37" : "A37", n, n + ".37", ' ', ' ', '>'));
  }
  frames.push_back("^F");
  // Printings whose settings go forward, back and to the B half.
  const char* labels[] = {"1", "3", "2", "5B", "5", "8", "4A", "6", "7B", "2", "8"};
  std::vector<std::string> printings;
  const int count = static_cast<int>(std::size(labels));
  for (int i = 1; i <= count; ++i) {
    printings.push_back("T" + std::to_string(i));
    printings.push_back("F2");
    printings.push_back(std::string("R") + labels[i - 1]);
    printings.push_back(Oval("A" + std::to_string(i), std::to_string(i)));
  }
  printings.push_back("^F");
  Open(printings, frames);

  struct Shot {
    std::vector<std::string> cells;
    bool operator==(const Shot&) const = default;
  };
  auto shot = [&](SessionState& session) {
    Shot result;
    for (int row = 1; row <= 200; ++row) {
      for (int c = 0; c <= 6; ++c)
        result.cells.push_back(session.printing.auxPositionTable.Get(row, c));
    }
    result.cells.push_back(std::to_string(session.shell.watermarkSide));
    for (int i = 1; i <= session.flaws.frameSettingListCount; ++i)
      result.cells.push_back(session.flaws.frameSettingList.Get(i));
    return result;
  };
  // Each printing loaded by a session that loaded nothing before.
  std::map<int, Shot> alone;
  for (int i = 1; i <= count; ++i) {
    SessionState fresh;
    ASSERT_TRUE(test::OpenDataFile(fresh, fixture_->dataFile));
    fresh.selection.issueLetter = "T";
    fresh.selection.currentValue = "8s";
    LookUpPrintingSection(fresh);
    fresh.selection.currentPrinting = std::to_string(i);
    LoadChosenPrinting(fresh, kBicolouredPrintings, {});
    alone[i] = shot(fresh);
  }
  std::vector<int> order(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i + 1;
  std::vector<std::vector<int>> orders{order, std::vector<int>(order.rbegin(), order.rend())};
  std::mt19937 shuffle(19);
  for (int round = 0; round < 3; ++round) {
    std::shuffle(order.begin(), order.end(), shuffle);
    orders.push_back(order);
  }
  for (const std::vector<int>& o : orders) {
    for (int printing : o) {
      Choose(std::to_string(printing));
      const Shot now = shot(s);
      for (size_t i = 0; i < now.cells.size() && i < alone[printing].cells.size(); ++i)
        EXPECT_EQ(now.cells[i], alone[printing].cells[i])
            << "printing " << printing << " cell " << i;
      EXPECT_EQ(now.cells.size(), alone[printing].cells.size());
    }
  }
  // A search-like pass over every printing in one go meets the same frames.
  s.printing.firstLoadedPrinting = 1;
  BeginPrintingPass(s);
  for (int i = 1; i <= count; ++i) {
    Next();
    EXPECT_EQ(shot(s), alone[i]) << "printing " << i << " in one pass";
  }
}

// ---------------------------------------------------------------------------
// Corrections and the search's forms

// Taken literally the correction looked at the printing whose records come
// next, and landed on printing 7.
TEST_F(BicolouredLoaderTest, TheSearchsCorrectionOfSixteenOreLandsOnPrintingEight) {
  Open({"T7", Oval("94", "1", "1.94"), "T8", Oval("94", "1", "1.94"), "T9", Oval("94", "1", "1.95"),
        "^F"},
       ThreeSettings(), "16\x9b");
  PrintingPassOptions search;
  search.corrections = CorrectionsOf::kEachPrinting;
  s.printing.firstLoadedPrinting = 7;
  BeginPrintingPass(s, search);
  Next();
  EXPECT_EQ(s.printing.loadedPrinting, 7);
  EXPECT_EQ(OvalCell(94, col::kCliche), "1.94");
  Next();
  EXPECT_EQ(s.printing.loadedPrinting, 8);
  EXPECT_EQ(OvalCell(94, col::kCliche), "1.87");
  Next();
  EXPECT_EQ(OvalCell(94, col::kCliche), "1.95");
  // The sheet view draws its own label for it and keeps the data's number.
  Choose("8");
  EXPECT_EQ(OvalCell(94, col::kCliche), "1.94");
}

// The search rewrites the frames' kinds in the position tables; the
// settings' own frames keep the data's forms, so the next printing's frames
// come out as the data give them.
TEST_F(BicolouredLoaderTest, TheSearchsRewrittenKindsDoNotReachTheSettings) {
  Open({"T1", "R1", "T2", "R4", "T3", "^F"},
       {"E1", Frame("A1", "2A", "1.1"), Frame("A2", "2A", "1.2", kInverted), "E4", "X2", "^F"});
  Next();
  int16_t status = 0;
  s.printing.auxPositionTable.At(1, fcol::kKind, status) = "R";
  s.printing.auxPositionTable.At(2, fcol::kKind, status) = "O";
  Next();
  EXPECT_EQ(Kind(100), std::string(1, kInverted)) << "A1 turned: inverted";
  EXPECT_EQ(Kind(99), " ") << "A2 turned: upright";
  EXPECT_EQ(FrameKindOf(Kind(99)), FrameKind::kUpright);
}

}  // namespace
}  // namespace skv
