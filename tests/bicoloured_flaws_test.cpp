// The frame and oval flaw data of the bicoloured issue: both layers of the
// cliché table with the frame flaw data's own rule for the frame kinds, the
// entry of a position, the settings' counts, the oval series, the printing
// order of a setting, the names and reading of the flaw records and the
// wandering-cliché text.
#include "flaws/bicoloured_flaws.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/data_format.h"
#include "flaws/cliche_table.h"
#include "flaws/flaw_record.h"
#include "session/session_state.h"
#include "tests/bicoloured_fixture.h"
#include "tests/test_support.h"
#include "tools/compiler/section_encoders.h"

namespace skv {
namespace {

using test::Frame;
using test::kInverted;
using test::Oval;

// Record lines (code page 850) in their stored form.
std::string Stored(const std::vector<std::string>& lines) {
  // Pads and encodes the lines one after another with nothing between them, so the sections handed
  // to ApplyFrameSettings are runs of equal-sized records.
  std::string bytes;
  // The loop variable is a copy because the padding below changes it and the caller's lines are
  // const.
  for (std::string line : lines) {
    // A short line such as "E1" is filled with blanks to the record size. A longer one would be
    // cut here without notice, so Frame and Oval arguments must keep to their widths.
    line.resize(format::kRecordLineSize, ' ');
    bytes += compiler::EncodeRecordLine(line);
  }
  return bytes;
}

// Layer 1 of the table holds the frames and layer 0 the ovals; both use the same position numbers,
// with sheet B at 101 to 200.
std::string FrameEntry(const ClicheTable& table, int position) { return table.Get(position, 1); }
// The RF. number of an entry: its characters 7-12, trimmed.
std::string FrameNumber(const ClicheTable& table, int position) {
  // Goes through the decoder rather than cutting the characters out here, so the table tests also
  // depend on DecodeBicolouredEntry.
  return DecodeBicolouredEntry(table, position).frameNumber;
}
// Gives the raw kind character, not the decoded FrameKind, because the turn tests must tell 'O'
// from code 25, which both decode to an inverted frame.
char KindOf(const ClicheTable& table, int position) {
  const std::string entry = FrameEntry(table, position);
  // The test for an empty string keeps a position without an entry from being mistaken for a
  // stored kind; it reads as blank, like an upright frame.
  return entry.empty() ? ' ' : entry[0];
}

// Settings 1-4: 1 sets up A1, A37, A91, B37; 2 turns the plate; 3 starts
// afresh with A5; 4 turns row 10.
std::vector<std::string> FourSettings() {
  // The order of the records matters: a turn such as "X2" acts on what stands before it, and a
  // frame written after it stays where its code puts it. Frame("A37", "2B", "1.37", 'O') puts 'O'
  // in character 7, "2B" from character 11 and "1.37" from character 19.
  return {"E1",
          "F2",
          Frame("A1", "2A", "1.1"),
          Frame("A37", "2B", "1.37", 'O'),
          Frame("A91", "2C", "1.91", kInverted),
          Frame("B37", "3`1", "1.137", 'T', '?'),
          "E2",
          "Q8s2",
          "X2",
          Frame("A2", "4A", "2.2"),
          "E3",
          "X0",
          Frame("A5", "5A", "3.5"),
          "E4",
          Frame("A95", "2A", "4.95"),
          Frame("A96", "2A", "4.96", kInverted),
          Frame("A97", "2A", "4.97", 'O'),
          Frame("A98", "2A", "4.98", 'T'),
          "X10",
          "^F"};
}

// ---------------------------------------------------------------------------
// The frame layer

TEST(BicolouredTableTest, EveryBlockFromTheStartIsAppliedUpToTheSettingsOwn) {
  ClicheTable table;
  // The same table is loaded three times in this test, so the later checks also show that frames
  // of an earlier load do not linger.
  ApplyFrameSettings(Stored(FourSettings()), "1", false, table);
  EXPECT_EQ(FrameNumber(table, 37), "1.37");
  EXPECT_EQ(FrameNumber(table, 2), "") << "setting 2's block ends the load";

  ApplyFrameSettings(Stored(FourSettings()), "2", false, table);
  // A half turn takes position p of a sheet to 101 - p, so A37 lands on 101 - 37 = 64. A2 is
  // written after "X2" and therefore stays at 2 instead of going to 99.
  EXPECT_EQ(FrameNumber(table, 64), "1.37") << "setting 1's frames turned half round";
  EXPECT_EQ(FrameNumber(table, 2), "2.2");

  // A setting stored after an "X0" starts from an empty layer.
  ApplyFrameSettings(Stored(FourSettings()), "3", false, table);
  // Setting 3 is loaded by way of settings 1 and 2 as well, but its "X0" wipes what they left
  // before A5 is written.
  EXPECT_EQ(FrameNumber(table, 64), "");
  EXPECT_EQ(FrameNumber(table, 5), "3.5");
  EXPECT_EQ(FrameEntry(table, 0), std::string(kClicheEntrySize, ' '));
}

TEST(BicolouredTableTest, TheFlawDataTurnFrameKindsByTheirOwnRule) {
  ClicheTable table;
  // Setting 2 gives both cases at once: setting 1's frames pass through the turn, while its own A2
  // does not. On sheet B the mirror works within the sheet, so B37, position 137, goes to 100 +
  // (101 - 37) = 164.
  ApplyFrameSettings(Stored(FourSettings()), "2", false, table);
  // X2: blank and an empty entry become "O", "O" becomes blank, T and U
  // change places; code 25 stays.
  EXPECT_EQ(KindOf(table, 100), 'O') << "A1, upright";
  EXPECT_EQ(KindOf(table, 64), ' ') << "A37, 'O'";
  EXPECT_EQ(KindOf(table, 10), kInverted) << "A91, code 25, stays";
  EXPECT_EQ(KindOf(table, 164), 'U') << "B37, 'T'";
  EXPECT_EQ(KindOf(table, 150), 'O') << "an entry no record wrote";
  EXPECT_EQ(KindOf(table, 2), ' ') << "written after the turn";

  // X10: row 10 only; blank becomes code 25, code 25 blank; "O" stays.
  ApplyFrameSettings(Stored(FourSettings()), "4", false, table);
  EXPECT_EQ(KindOf(table, 95), kInverted);
  EXPECT_EQ(KindOf(table, 96), ' ');
  EXPECT_EQ(KindOf(table, 97), 'O');
  EXPECT_EQ(KindOf(table, 98), 'U');
  // No record writes 195; its blank kind is turned all the same, so the turn covers empty entries
  // too.
  EXPECT_EQ(KindOf(table, 195), kInverted) << "sheet B's row 10 too";
  EXPECT_EQ(KindOf(table, 5), ' ') << "row 1 is not turned";
}

TEST(BicolouredTableTest, EightMovesFourToTenOfSheetAAndThreeToTenOfSheetB) {
  std::vector<std::string> lines{"E1", "F2"};
  // The number after the dot repeats the position in its sheet, and the one before it tells the
  // sheet (1 for A, 2 for B), so a moved frame shows where it came from.
  for (int p = 1; p <= 100; ++p) {
    lines.push_back(Frame("A" + std::to_string(p), "2A", "1." + std::to_string(p)));
    lines.push_back(Frame("B" + std::to_string(p), "2A", "2." + std::to_string(p)));
  }
  lines.push_back("E2");
  // The turn stands in setting 2, so setting 2 must be loaded to see it act on setting 1's frames.
  lines.push_back("X8");
  lines.push_back("^F");
  ClicheTable table;
  ApplyFrameSettings(Stored(lines), "2", false, table);
  // Ten positions make a row, so 31 is the start of row 4 and 91 that of row 10. On sheet A row 4
  // goes to row 10 and row 5 comes to row 4; position 30, in row 3, stays.
  EXPECT_EQ(FrameNumber(table, 91), "1.31");
  EXPECT_EQ(FrameNumber(table, 31), "1.41");
  EXPECT_EQ(FrameNumber(table, 30), "1.30");
  // Sheet B starts one row earlier: 121 opens its row 3, whose frame "2.21" is now at 191, while
  // 120 at the end of row 2 keeps its own.
  EXPECT_EQ(FrameNumber(table, 191), "2.21");
  EXPECT_EQ(FrameNumber(table, 121), "2.31");
  EXPECT_EQ(FrameNumber(table, 120), "2.20");
}

TEST(BicolouredTableTest, PositionsOutsideTheSheetsAndOtherKindsAreIgnored) {
  ClicheTable table;
  int16_t status = 0;
  // A0 and B150 lie outside 1 to 100, 250 is beyond both sheets, and C names neither sheet. A3
  // would be a good position, but it stands after "^F", which ends the reading.
  ApplyFrameSettings(
      Stored({"E1", Frame("A0", "9", "9.1"), Frame("B150", "9", "9.2"), Frame("250", "9", "9.3"),
              Frame("C5", "9", "9.4"), Frame("12", "2A", "1.12"), "Q4s1", "M2", "F1", "^F",
              Frame("A3", "9", "9.5")}),
      "1", false, table);
  EXPECT_EQ(status, 0);
  // The range runs past 200 so that a frame stored by plain addition, such as B150 at 250, would
  // be noticed.
  for (int p = 0; p <= 400; ++p) {
    if (p != 12) {
      EXPECT_EQ(FrameNumber(table, p), "") << p;
    }
  }
  EXPECT_EQ(FrameNumber(table, 12), "1.12") << "a number alone is sheet A";
}

TEST(BicolouredTableTest, AMissingSettingShowsNoFrames) {
  ClicheTable table;
  // The table is filled first; otherwise the loop below could not tell a cleared layer from one
  // that never held anything.
  ApplyFrameSettings(Stored(FourSettings()), "1", false, table);
  ApplyFrameSettings(Stored(FourSettings()), "9", false, table);
  for (int p = 1; p <= 200; ++p) EXPECT_EQ(FrameNumber(table, p), "") << p;
}

// ---------------------------------------------------------------------------
// Both layers of a printing

class BicolouredTableLoadTest : public testing::Test {
 protected:
  // The printing section is named after the value in capitals, "T8SDAT" for "8s", and the frame
  // settings are in "TRAMDAT". The value is set here too, so a test that wants a missing section
  // changes it afterwards.
  void Open(const std::vector<std::string>& printings, const std::vector<std::string>& frames,
            const std::string& value = "8s") {
    fixture_ = test::OpenCodePageSections(
        s, {{"T" + cp850::ToUpper(value) + "DAT", printings}, {"TRAMDAT", frames}});
    ASSERT_TRUE(fixture_->result.ok);
    s.selection.issueLetter = "T";
    s.selection.currentValue = value;
  }
  // Text and number of the position are passed separately and must agree, for example "B37" with
  // 137; the loader may rewrite both to fit the sheets of the printing.
  void Load(const std::string& printing, const std::string& position, int number) {
    s.selection.currentPrinting = printing;
    s.selection.currentPositionText = position;
    s.selection.currentPosition = static_cast<int16_t>(number);
    LoadBicolouredTable(s);
  }

  // Declared before fixture_, so the session still exists when the fixture is destroyed.
  SessionState s;
  // Held as a member so that the fixture outlives Open and is there for the loads that follow.
  std::unique_ptr<test::DataFixture> fixture_;
};

TEST_F(BicolouredTableLoadTest, OvalsAndTheFramesOfThePrintingsSetting) {
  // "F2" gives a printing two sheets and "R1" names its frame setting. The ovals come from these
  // records and the frames from FourSettings, so the two layers can be checked apart.
  Open({"T1", "F2", "R1", Oval("A37", "2", "1.37"), Oval("B5", "3", "1.105"), "T2", "F2", "R2",
        Oval("A37", "4", "2.37"), "T3", "FH", "R3", "X0", Oval("5", "1", "3.5"), "^F"},
       FourSettings());
  Load("1", "A37", 37);
  EXPECT_EQ(s.printing.sheetCount, 2);
  // The setting name is kept with its trailing blanks, so a comparison with plain "1" would fail.
  EXPECT_EQ(s.flaws.tableFrameSetting, "1       ");
  // This form takes the table and the current position from the session and leaves the result in
  // its current fields, so it must follow the load.
  DecodeBicolouredEntry(s);
  EXPECT_EQ(s.flaws.currentTypeText, "2");
  EXPECT_EQ(s.flaws.currentClicheText, "1.37");
  EXPECT_EQ(s.flaws.currentFrameNumber, "1.37");
  EXPECT_EQ(s.flaws.currentFrameKind, FrameKind::kInverted) << "kind 'O'";
  EXPECT_EQ(s.flaws.currentFrameTypeText, "2B");

  Load("2", "A37", 37);
  DecodeBicolouredEntry(s);
  EXPECT_EQ(s.flaws.currentClicheText, "2.37");
  // The turn in setting 2 moves frames alone: the oval "2.37" is at 37 as its record says, while
  // frame "1.37" has gone to 64.
  EXPECT_EQ(s.flaws.currentFrameNumber, "") << "setting 2 turned the plate";
  EXPECT_EQ(FrameNumber(s.flaws.clicheTable, 64), "1.37");

  // No repeat layouts for the ovals; "X0" clears them.
  Load("3", "5", 5);
  EXPECT_EQ(s.printing.sheetCount, 1);
  EXPECT_EQ(s.printing.repeatLayout, 0);
  EXPECT_EQ(DecodeBicolouredEntry(s.flaws.clicheTable, 5).ovalNumber, "3.5");
  EXPECT_EQ(DecodeBicolouredEntry(s.flaws.clicheTable, 55).ovalNumber, "") << "no FH copies";
  EXPECT_EQ(DecodeBicolouredEntry(s.flaws.clicheTable, 37).ovalNumber, "");
}

TEST_F(BicolouredTableLoadTest, ABNameGivesThreeSheetsAndShowsSheetB) {
  // All three printings have "F1"; what differs is the letter after the setting number. "R1B"
  // still loads setting 1, as the name without its B shows below.
  Open({"T1", "F1", "R1B", Oval("37", "2", "1.37"), "T2", "F1", "R1A", "T3", "F1", "R1", "^F"},
       FourSettings());
  Load("1", "B37", 137);
  EXPECT_EQ(s.printing.sheetCount, kBHalfSheets);
  EXPECT_EQ(s.flaws.tableFrameSetting, "1       ");
  EXPECT_EQ(s.selection.currentPositionText, "37") << "the sheet letter goes";
  EXPECT_EQ(s.selection.currentPosition, 37);
  DecodeBicolouredEntry(s);
  // Position 37 now shows the frame that the settings hold for B37, numbered 1.137. Code that
  // reads this table must not add 100 for sheet B again.
  EXPECT_EQ(s.flaws.currentFrameNumber, "1.137") << "the B record's frame at its own number";
  // The stored type "3`1" is shown as "3h", so type texts are not compared in their stored form.
  EXPECT_EQ(s.flaws.currentFrameTypeText, "3h");
  // With "R1A" or no letter there is one sheet and position 37 shows sheet A's frame, 1.37.
  for (const char* printing : {"2", "3"}) {
    Load(printing, "37", 37);
    EXPECT_EQ(s.printing.sheetCount, 1) << printing;
    EXPECT_EQ(FrameNumber(s.flaws.clicheTable, 37), "1.37") << printing;
  }
}

TEST_F(BicolouredTableLoadTest, ThePositionFitsTheSheets) {
  Open({"T1", "F2", "R1", "T2", "F1", "R1", "^F"}, FourSettings());
  // With two sheets a bare number gets the letter A. With one sheet the letter is dropped and the
  // number brought back into 1 to 100, so 112 becomes 12.
  Load("1", "12", 12);
  EXPECT_EQ(s.selection.currentPositionText, "A12");
  Load("1", "B12", 112);
  EXPECT_EQ(s.selection.currentPositionText, "B12");
  EXPECT_EQ(s.selection.currentPosition, 112);
  Load("2", "B12", 112);
  EXPECT_EQ(s.selection.currentPositionText, "12");
  EXPECT_EQ(s.selection.currentPosition, 12);
}

TEST_F(BicolouredTableLoadTest, WithoutTheSectionsBothLayersAreEmpty) {
  // The file holds a printing section for "3s" alone; changing the value to "4s" afterwards makes
  // the loader ask for one that is not there.
  Open({"T1", "F2", "R1", "^F"}, FourSettings(), "3s");
  s.selection.currentValue = "4s";
  int16_t status = 0;
  // A leftover entry is put into the frame layer so that the check below proves the failed load
  // empties it.
  s.flaws.clicheTable.At(5, 1, status) = "xxxxxxxxxxxx";
  Load("1", "A5", 5);
  EXPECT_NE(s.statusCode, 0) << "the printing data section is missing";
  EXPECT_EQ(FrameNumber(s.flaws.clicheTable, 5), "");
  EXPECT_EQ(s.printing.sheetCount, 1) << "the empty table of one sheet";
}

// ---------------------------------------------------------------------------
// The entry of a position

TEST(BicolouredEntryTest, FrameKindsAndFlags) {
  struct Case {
    const char* oval;   // entry, 12 characters
    const char* frame;  // entry, 12 characters
    FrameKind kind;
    const char* kindText;
    const char* ovalFlag;
    const char* frameFlag;
    const char* frameType;
  };
  // An entry has the kind in character 1 (frames), the flag in 2, the type in 3 to 6 and the
  // number in 7 to 12. An unknown kind such as 'x' reads as upright. The flags depend on each
  // other: with oval flag 'n', a frame flag 'o' or '!' turns both into "?", while 'F' leaves both
  // as they are.
  const Case cases[] = {
      {"  2   1.5   ", "  2A  12.5  ", FrameKind::kUpright, "Ret ramme", "", "", "2A"},
      {" n2   1.5   ", "O 2A  12.5  ", FrameKind::kInverted, "Omvendt ramme", "n", "", "2A"},
      {"  2   1.5   ", "\x19 2A  12.5  ", FrameKind::kInverted, "Omvendt ramme", "", "", "2A"},
      {"  2   1.5   ", "T 3`1 12.5  ", FrameKind::kThickUpright, "Tyk ret ramme", "", "", "3h"},
      {"  2   1.5   ", "U 2A  12.5  ", FrameKind::kThickInverted, "Tyk omvendt ramme", "", "",
       "2A"},
      {"  2   1.5   ", "x 2A  12.5  ", FrameKind::kUpright, "Ret ramme", "", "", "2A"},
      {" ?2   1.5   ", "  2A  12.5  ", FrameKind::kUpright, "Ret ramme", "?", "", "2A"},
      {" n2   1.5   ", " o2A  12.5  ", FrameKind::kUpright, "Ret ramme", "?", "?", "2A"},
      {" n2   1.5   ", " !2A  12.5  ", FrameKind::kUpright, "Ret ramme", "?", "?", "2A"},
      {" n2   1.5   ", " F2A  12.5  ", FrameKind::kUpright, "Ret ramme", "n", "F", "2A"},
  };
  for (const Case& c : cases) {
    // A new table for each case keeps the layers of one case out of the next.
    ClicheTable table;
    int16_t status = 0;
    table.At(42, 0, status) = c.oval;
    table.At(42, 1, status) = c.frame;
    const BicolouredEntry entry = DecodeBicolouredEntry(table, 42);
    EXPECT_EQ(entry.ovalType, "2") << c.frame;
    EXPECT_EQ(entry.ovalNumber, "1.5") << c.frame;
    EXPECT_EQ(entry.frameNumber, "12.5") << c.frame;
    EXPECT_EQ(entry.frameType, c.frameType) << c.frame;
    EXPECT_EQ(entry.frameKind, c.kind) << c.frame;
    EXPECT_EQ(FrameKindText(entry.frameKind), c.kindText) << c.frame;
    EXPECT_EQ(entry.ovalFlag, c.ovalFlag) << c.frame;
    EXPECT_EQ(entry.frameFlag, c.frameFlag) << c.frame;
  }
  EXPECT_EQ(DecodeBicolouredEntry(ClicheTable(), 500).frameNumber, "") << "outside the table";
}

// ---------------------------------------------------------------------------
// Counts, series, printing order

TEST(BicolouredCountsTest, TheCountOfASettingInItsPeriod) {
  SessionState s;
  int16_t status = 0;
  // Count i is 2 * i, so half of an expected result is the index that was read: 122 means 61.
  for (int i = 1; i <= 73; ++i) s.info.frameFlawCounts.At(i, status) = static_cast<int16_t>(i * 2);
  EXPECT_EQ(FrameFlawCount(s, 31, "1"), 122) << "31's first period is counted at 61";
  EXPECT_EQ(FrameFlawCount(s, 31, "2"), 62);
  // Here it is the second period that is counted 30 further on, 39 + 30 = 69, whereas for 31 it is
  // the first.
  EXPECT_EQ(FrameFlawCount(s, 39, "2"), 138);
  EXPECT_EQ(FrameFlawCount(s, 5, "2"), 10) << "5's second period is counted with its first";
  EXPECT_EQ(FrameFlawCount(s, 12, ""), 24);
  // Set last because it changes the index: 53 is now read at 50, giving 100.
  s.selection.icelandGroup = 1;
  EXPECT_EQ(FrameFlawCount(s, 53, ""), 100);
}

TEST(OvalSeriesTest, EveryRecordCountsAndTwoSkilling3bIsSeriesTwo) {
  // The values are padded with blanks in the table but asked for without them.
  const std::vector<SeriesRecord> table = {
      {"2s  ", 1, 1, 3}, {"2s  ", 2, 4, 9}, {"8s  ", 1, 0, 2}, {"8s  ", 2, 3, 4}};
  EXPECT_EQ(FindOvalSeries(table, "2s", "3b").series, 2);
  // The range 3 to 5 is not in the table, where series 2 of "2s" runs from 4 to 9; "3b" gets an
  // answer of its own, while "3a" goes by its number, 3, into series 1.
  EXPECT_EQ(FindOvalSeries(table, "2s", "3b").firstPrinting, 3);
  EXPECT_EQ(FindOvalSeries(table, "2s", "3b").lastPrinting, 5);
  EXPECT_EQ(FindOvalSeries(table, "2s", "3a").series, 1);
  EXPECT_EQ(FindOvalSeries(table, "2s", "5").series, 2);
  EXPECT_EQ(FindOvalSeries(table, "8s", "1").series, 1) << "a first printing of 0 counts";
  // Printing 1 lies outside 3 to 4, yet series 2 is the answer, because the record that starts at
  // 0 is not considered here.
  EXPECT_EQ(FindPrintingSeries(table, "8s", 1).series, 2) << "the cliché series pass over it";
}

TEST(BicolouredPrintingOrderTest, RecordsOfThreeHundredAndTwentyBytes) {
  std::string section;
  auto add = [&section](const std::string& text) {
    std::string record = text;
    // Records are found by their size, so each must fill its 320 bytes; record n starts at (n - 1)
    // * 320.
    record.resize(320, ' ');
    section += record;
  };
  add("1,8s1,8s2 (kun A-ark),");
  // The literals are split after "\x9b" because a following digit would be read as part of the
  // hexadecimal escape.
  add("5,1. periode:,4\x9b"
      "1,2. periode:,4\x9b"
      "40,4\x9b"
      "41,rest");
  add("53,4a1,4a2,");
  section += "4,8s9,8s";  // a record the section holds in part: none

  const PrintingOrderRecord one = ReadPrintingOrder(section, 1);
  EXPECT_TRUE(one.found);
  EXPECT_EQ(one.label, "1");
  EXPECT_EQ(one.items, (std::vector<std::string>{"8s1", "8s2 (kun A-ark)"}));
  EXPECT_EQ(PrintingOrderLabel(one.label), "1");
  // Record 3 has the label "53", which is shown as words; other labels, like "1", are shown as
  // they stand.
  EXPECT_EQ(PrintingOrderLabel(ReadPrintingOrder(section, 3).label), "for rammer");

  const PrintingOrderRecord five = ReadPrintingOrder(section, 2);
  EXPECT_EQ(five.items.size(), 5u) << "text after the last ',' is not an item";
  // The heading of the period belongs to the result, and the next heading ends it. Without a
  // period all five items come back.
  EXPECT_EQ(PrintingOrderOfPeriod(five, "1"), (std::vector<std::string>{"1. periode:",
                                                                        "4\x9b"
                                                                        "1"}));
  EXPECT_EQ(PrintingOrderOfPeriod(five, "2"), (std::vector<std::string>{"2. periode:",
                                                                        "4\x9b"
                                                                        "40",
                                                                        "4\x9b"
                                                                        "41"}));
  EXPECT_EQ(PrintingOrderOfPeriod(five, "").size(), 5u);

  // Record 4 starts at byte 960, inside the section, but its 320 bytes are not all there, so it
  // counts as not found.
  EXPECT_FALSE(ReadPrintingOrder(section, 4).found) << "in part only";
  EXPECT_FALSE(ReadPrintingOrder(section, 5).found) << "beyond the section";
  EXPECT_FALSE(ReadPrintingOrder(section, 0).found);
  EXPECT_FALSE(ReadPrintingOrder(section, 70000).found);
}

// ---------------------------------------------------------------------------
// Flaw records

TEST(BicolouredFlawNamesTest, OvalsInBaseThirtyTwoFramesAsTheyStand) {
  // The number after the dot is written in two characters, with letters following 9: 45 = 1 * 32 +
  // 13 gives "1D". The last character goes up to 32, so 32 is "0W" and not "10". Without a dot
  // nothing stands between value and hyphen.
  EXPECT_EQ(OvalFlawSectionName("4s", "1.45"), "T4s1-1D");
  EXPECT_EQ(OvalFlawSectionName("8\x9b", "32"), "T8\x9b-0W");
  struct Case {
    const char* frameNumber;
    const char* period;
    const char* name;
  };
  // Some settings change their number with the period: 28 becomes 58 in the second, 5 becomes 18
  // in the second, and 31 becomes 61 in the first or with none given. The name of 5's second
  // period thus differs from its count, which stays at 5. Without a dot and digits behind it the
  // name is empty, meaning no record.
  const Case cases[] = {
      {"28.45", "2", "T58-45"}, {"28.45", "1", "T28-45"}, {"28.45", "", "T28-45"},
      {"5.7", "2", "T18-7"},    {"31.5", "1", "T61-5"},   {"31.5", "", "T61-5"},
      {"31.5", "2", "T31-5"},   {"12.45", "", "T12-45"},  {"53.100", "", "T53-100"},
      {"12", "", ""},           {"12.", "", ""},          {"", "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FrameFlawRecordName(c.frameNumber, c.period), c.name)
        << c.frameNumber << "/" << c.period;
}

std::string Tag(char letter) { return std::string("\x1b*") + letter; }

TEST(BicolouredFlawRecordTest, FieldsAsTheFrameAndOvalRecordsHoldThem) {
  // The description starts one byte behind its tag.
  const std::string record = "O" + Tag('d') + "$1oben$2unten" + Tag('m') + "2A" + Tag('v') +
                             "$R28.45 " + Tag('b') + std::string(40, '\0');
  // Byte 1 is the orientation. The frame and oval layout skips the byte after the description tag,
  // here the first '$', which the default layout keeps in the check further down.
  const FlawRecord parsed = ParseFlawRecord(record, kFrameAndOvalFlawRecords);
  EXPECT_TRUE(parsed.present);
  EXPECT_EQ(parsed.orientation, 'O');
  EXPECT_EQ(parsed.description, "1oben$2unten");
  EXPECT_EQ(parsed.typeText, "2A");
  EXPECT_EQ(parsed.wanderText, "$R28.45");
  EXPECT_TRUE(parsed.pictureDrawable);
  EXPECT_EQ(ParseFlawRecord(record).description, "$1oben$2unten") << "the cliché flaws' reading";

  // Without a picture it is a record all the same; without a description none.
  const FlawRecord noPicture = ParseFlawRecord(
      " " + Tag('d') + "$1abc" + Tag('m') + "2A" + Tag('t'), kFrameAndOvalFlawRecords);
  EXPECT_TRUE(noPicture.present);
  EXPECT_FALSE(noPicture.pictureDrawable);
  EXPECT_EQ(noPicture.picture, "");
  EXPECT_FALSE(ParseFlawRecord(" " + Tag('m') + "2A" + Tag('b') + std::string(40, '\0'),
                               kFrameAndOvalFlawRecords)
                   .present);

  // The fields are searched in the first 680 bytes, not 560.
  const std::string late =
      " " + std::string(600, 'x') + Tag('d') + "$1late" + Tag('b') + std::string(40, '\0');
  // The description tag is at offset 601, within 680 but past 560, so the two layouts disagree
  // about the same record. In the next record it is at 701, out of reach for both.
  EXPECT_EQ(ParseFlawRecord(late, kFrameAndOvalFlawRecords).description, "1late");
  EXPECT_FALSE(ParseFlawRecord(late).present);
  const std::string beyond = " " + std::string(700, 'x') + Tag('d') + "$1far" + Tag('b');
  EXPECT_FALSE(ParseFlawRecord(beyond, kFrameAndOvalFlawRecords).present);

  // A description tag at the very end of a short record reads nothing
  // beyond it.
  EXPECT_EQ(ParseFlawRecord("          " + Tag('d'), kFrameAndOvalFlawRecords).description, "");
  EXPECT_EQ(ParseFlawRecord("          " + Tag('d') + "$", kFrameAndOvalFlawRecords).description,
            "");
}

TEST(BicolouredFlawRecordTest, FramesAndOvalsAreFoundByTheirNames) {
  const std::string frame =
      "U" + Tag('d') + "$1frame" + Tag('v') + "$R28.46$QA$NB" + Tag('b') + std::string(20, '\x01');
  const std::string oval = " " + Tag('d') + "$1oval" + Tag('b') + std::string(20, '\x01');
  auto fx = test::BuildFixture({{"f.bin", frame}, {"o.bin", oval}},
                               "T58-45   bytes f.bin\nT4S1-1D  bytes o.bin\n");
  ASSERT_TRUE(fx.result.ok) << fx.result.message;
  SessionState s;
  ASSERT_TRUE(test::OpenDataFile(s, fx.dataFile));
  s.selection.currentValue = "4s";
  // Setting 28 in its second period leads to the name "T58-45", the one the fixture stores; the
  // first period asks for "T28-45" and finds nothing.
  const FlawRecord second = ReadFrameFlawRecord(s, "28.45", "2");
  EXPECT_TRUE(second.present);
  EXPECT_EQ(second.orientation, 'U');
  EXPECT_EQ(second.description, "1frame");
  EXPECT_EQ(ParseWanderingCliche(second.wanderText).frameNumbers,
            (std::vector<std::string>{"28.46"}));
  EXPECT_FALSE(ReadFrameFlawRecord(s, "28.45", "1").present) << "T28-45 is not there";
  // Without a dot the name is empty, and the reader answers with an absent record.
  EXPECT_FALSE(ReadFrameFlawRecord(s, "28", "2").present) << "no number";
  // The name comes from the current value and the number, "T4s1-1D", and finds the section stored
  // as "T4S1-1D", so capitals make no difference on this path.
  const FlawRecord ovalRecord = ReadOvalFlawRecord(s, "1.45");
  EXPECT_TRUE(ovalRecord.present);
  EXPECT_EQ(ovalRecord.description, "1oval");
}

TEST(WanderingClicheTest, ItemsOfTheText) {
  // Items start with '$' and a letter and run to the next '$'. Text before the first one and the
  // unknown "$X?" are dropped, trailing blanks are trimmed, and $R and $S items are gathered in
  // the order they appear.
  const WanderingCliche c =
      ParseWanderingCliche("before$R28.45 $R28.46$Qfirst line $Nsecond$S12A   $S12B$X?$R7.1");
  EXPECT_EQ(c.frameNumbers, (std::vector<std::string>{"28.45", "28.46", "7.1"}));
  EXPECT_EQ(c.firstLine, "first line");
  EXPECT_EQ(c.secondLine, "second");
  EXPECT_EQ(c.sItems, (std::vector<std::string>{"12A", "12B"}));
  EXPECT_TRUE(ParseWanderingCliche("").frameNumbers.empty());
  // An $R item with nothing behind it adds no empty number to the list.
  EXPECT_TRUE(ParseWanderingCliche("$R").frameNumbers.empty());
  EXPECT_EQ(ParseWanderingCliche("$R28").frameNumbers, (std::vector<std::string>{"28"}))
      << "a short item as far as it goes";
  // One $R item can hold several frame numbers; each becomes an entry of its own.
  EXPECT_EQ(ParseWanderingCliche("$R28.45 28.47 ").frameNumbers,
            (std::vector<std::string>{"28.45", "28.47"}));
}

}  // namespace
}  // namespace skv
