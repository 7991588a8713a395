// The cliche table of a printing on small printing sections compiled by our
// own compiler: which blocks are applied, the reset, the repeat layouts, the
// uncertain sheets, the Iceland corrections, the bounds of the section, the
// entry decoding and the plate numbers of P4s and L4s.
#include "flaws/cliche_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "editor/line_editor.h"
#include "platform/headless/headless_platform.h"
#include "screen/primitives.h"
#include "session/session_state.h"
#include "tests/headless_session.h"
#include "tests/search_fixture.h"
#include "tests/test_support.h"

namespace skv {
namespace {

using test::Append;
using test::Pos;

// The entry a position record leaves: extra mark, flag, type (4), cliché (6).
std::string EntryOf(const std::string& type, const std::string& cliche, char flag = ' ',
                    char mark = ' ') {
  std::string t = type, c = cliche;
  t.resize(4, ' ');
  c.resize(6, ' ');
  return std::string(1, mark) + flag + t + c;
}

const std::string kBlank(12, ' ');

class ClicheTableTest : public testing::Test {
 protected:
  void Open(const std::vector<test::PrintingSection>& sections) {
    fixture_ = test::OpenSections(s, sections);
  }
  void Load(const std::string& issue, const std::string& value, const std::string& printing) {
    s.selection.issueLetter = issue;
    s.selection.currentValue = value;
    s.selection.currentPrinting = printing;
    LoadClicheTable(s);
  }
  std::string At(int position) const { return s.flaws.clicheTable.Get(position, 0); }

  SessionState s;

 private:
  std::unique_ptr<test::DataFixture> fixture_;
};

// Three one-sheet printings; the middle one replaces position 2 and adds 3.
std::vector<std::string> ThreePrintings() {
  return {"^ demo",
          "T1",
          "F1",
          Pos("1", "1", "11"),
          Pos("2", "2", "12"),
          "T2",
          Pos("2", "3", "22", ' ', 'n'),
          Pos("3", "2a", "23"),
          "T3",
          Pos("1", "4", "31"),
          "^F"};
}

TEST_F(ClicheTableTest, BlocksUpToTheWantedPrintingAreAppliedInOrder) {
  Open({{"A3sDAT", ThreePrintings()}});
  Load("A", "3s", "2");
  EXPECT_EQ(s.statusCode, 0);
  EXPECT_EQ(At(1), EntryOf("1", "11"));
  EXPECT_EQ(At(2), EntryOf("3", "22", 'n'));
  EXPECT_EQ(At(3), EntryOf("2a", "23"));
  EXPECT_EQ(At(4), kBlank);
  EXPECT_EQ(s.printing.sheetCount, 1);
  EXPECT_EQ(s.printing.repeatLayout, 0);

  Load("A", "3s", "1");
  EXPECT_EQ(At(2), EntryOf("2", "12"));
  EXPECT_EQ(At(3), kBlank) << "the block after the wanted one is not read";
}

TEST_F(ClicheTableTest, APrintingNotInTheSectionLeavesTheTableOfTheLastBlock) {
  Open({{"A3sDAT", ThreePrintings()}});
  Load("A", "3s", "7");
  EXPECT_EQ(At(1), EntryOf("4", "31"));
  EXPECT_EQ(At(2), EntryOf("3", "22", 'n'));
  EXPECT_EQ(At(3), EntryOf("2a", "23"));
}

// A header compares eight characters of the label: printing 1 is not the
// block "T10", and a joined label is found as written.
TEST_F(ClicheTableTest, HeadersMatchTheWholeLabel) {
  Open({{"A4sDAT",
         {"T10", "F2", Pos("A1", "1", "1.10"), "T1", Pos("A1", "2", "1.1"), "T2-3",
          Pos("A1", "3", "1.23"), "T4", Pos("A1", "4", "1.4"), "^F"}}});
  Load("A", "4s", "1");
  EXPECT_EQ(At(1), EntryOf("2", "1.1"));
  Load("A", "4s", "2-3");
  EXPECT_EQ(At(1), EntryOf("3", "1.23"));
  EXPECT_EQ(s.printing.sheetCount, 2);
}

// "X0" empties sheets A and B, so only what follows it counts; "X3" and the
// like change nothing.
TEST_F(ClicheTableTest, AResetInALaterBlockClearsEverythingBeforeIt) {
  Open({{"A2sDAT",
         {"T1", "F2", Pos("A1", "1", "11"), Pos("B7", "2", "107"), "T2", "X0", Pos("A5", "3", "5"),
          "T3", "X3", Pos("A6", "4", "6"), "^F"}}});
  Load("A", "2s", "2");
  EXPECT_EQ(At(1), kBlank);
  EXPECT_EQ(At(107), kBlank);
  EXPECT_EQ(At(5), EntryOf("3", "5"));
  Load("A", "2s", "3");
  EXPECT_EQ(At(5), EntryOf("3", "5"));
  EXPECT_EQ(At(6), EntryOf("4", "6"));
}

struct LayoutCase {
  const char* name;
  const char* format;
  int16_t layout;
  // For every position: the position whose entry it shows.
  int (*source)(int position);
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

int SourceNone(int p) { return p; }
int SourceRows(int p) { return p > 50 ? p - 50 : p; }
int SourceColumns(int p) { return (p - 1) % 10 >= 5 ? p - 5 : p; }
int SourceQuarter(int p) { return SourceColumns(SourceRows(p)); }

class ClicheLayoutTest : public ClicheTableTest, public testing::WithParamInterface<LayoutCase> {};

// Every position gets a record of its own; the layout then decides which of
// them the sheet shows. "K" copies the rows first and then the columns, so
// all four quarters equal the first.
TEST_P(ClicheLayoutTest, RepeatLayoutsCopyTheirHalves) {
  const LayoutCase& c = GetParam();
  std::vector<std::string> lines = {"T1", c.format};
  for (int p = 1; p <= 100; ++p) lines.push_back(Pos(std::to_string(p), "1", std::to_string(p)));
  lines.push_back("^F");
  Open({{"I6aDAT", lines}});
  Load("I", "6a", "1");
  EXPECT_EQ(s.printing.repeatLayout, c.layout);
  EXPECT_EQ(s.printing.sheetCount, 1) << "a layout letter reads as one sheet";
  for (int p = 1; p <= 100; ++p) {
    EXPECT_EQ(At(p), EntryOf("1", std::to_string(c.source(p)))) << "position " << p;
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ClicheLayoutTest,
                         testing::Values(LayoutCase{"None", "F1", 0, SourceNone},
                                         LayoutCase{"H", "FH", 2, SourceRows},
                                         LayoutCase{"V", "FV", 1, SourceColumns},
                                         LayoutCase{"K", "FK", 4, SourceQuarter}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the third and the fourth "I" line after a header mark a sheet, and
// only when it starts with "I?"; the count starts again at every header.
TEST_F(ClicheTableTest, UncertainSheetsComeFromTheThirdAndFourthInformationLine) {
  Open({{"A2sDAT",
         {"T1", "I?first", "I?second", "F2", Pos("A1", "1", "1"), Pos("B1", "1", "101"), "T2",
          "Itryk", "I2 ark", "I?ark A", "I ark B", "T3", "Itryk", "I2 ark", "I ark A", "I?ark B",
          "I?fifth", Pos("A1", "1", "1"), "^F"}}});
  Load("A", "2s", "1");
  EXPECT_EQ(At(1), EntryOf("1", "1"));
  EXPECT_EQ(At(101), EntryOf("1", "101"));
  Load("A", "2s", "2");
  EXPECT_EQ(At(1), EntryOf("1", "1", '?'));
  EXPECT_EQ(At(100)[1], '?');
  EXPECT_EQ(At(101), EntryOf("1", "101"));
  Load("A", "2s", "3");
  EXPECT_EQ(At(1), EntryOf("1", "1")) << "recorded afresh";
  EXPECT_EQ(At(2)[1], '?') << "the mark of printing 2 stays where nothing replaced it";
  EXPECT_EQ(At(101), EntryOf("1", "101", '?'));
  EXPECT_EQ(At(200)[1], '?');
  EXPECT_EQ(At(201), kBlank) << "a fifth line marks nothing";
}

// Positions: the number alone (one sheet), or a sheet letter A to D; what
// lies outside its sheet goes to slot 0.
TEST_F(ClicheTableTest, PositionsOutsideTheirSheetGoToSlotZero) {
  Open(
      {{"V5\xc3\xb8"
        "DAT",
        {"T1", "F4", Pos("A100", "1", "100"), Pos("A101", "2", "x"), Pos("B100", "3", "200"),
         Pos("B101", "4", "y"), Pos("C5", "5", "205"), Pos("D5", "6", "305"), Pos("+S1", "7", "9"),
         "^F"}}});
  Load("V", "5\x9b", "1");
  EXPECT_EQ(s.statusCode, 0);
  EXPECT_EQ(s.printing.sheetCount, 4);
  EXPECT_EQ(At(100), EntryOf("1", "100"));
  EXPECT_EQ(At(200), EntryOf("3", "200"));
  EXPECT_EQ(At(0), EntryOf("4", "y")) << "the last out-of-range record is in slot 0";
  EXPECT_EQ(At(205), EntryOf("5", "205"));
  EXPECT_EQ(At(305), EntryOf("6", "305"));
}

// Each load starts with an empty table of one sheet without repeats: the B
// sheet of a two-sheet value must not stay behind in a one-sheet value,
// where a search over positions 1-200 would find it.
TEST_F(ClicheTableTest, EveryLoadStartsFromAnEmptyTable) {
  std::vector<std::string> twoSheets = {"T1", "FH"};
  for (int p = 1; p <= 50; ++p) twoSheets.push_back(Pos("A" + std::to_string(p), "1", "5"));
  for (int p = 1; p <= 100; ++p) twoSheets.push_back(Pos("B" + std::to_string(p), "2", "9"));
  twoSheets.push_back("^F");
  Open({{"A2sDAT", twoSheets}, {"A3sDAT", {"T1", Pos("1", "1", "1"), "^F"}}});
  Load("A", "2s", "1");
  ASSERT_EQ(At(150), EntryOf("2", "9"));
  ASSERT_EQ(s.printing.repeatLayout, 2);
  s.printing.sheetCount = 2;

  Load("A", "3s", "1");
  EXPECT_EQ(At(1), EntryOf("1", "1"));
  for (int p = 2; p <= 400; ++p) ASSERT_EQ(At(p), kBlank) << "position " << p;
  EXPECT_EQ(s.printing.sheetCount, 1);
  EXPECT_EQ(s.printing.repeatLayout, 0);
}

TEST_F(ClicheTableTest, AMissingSectionGivesAnEmptyOneSheetTable) {
  Open({{"A2sDAT", {"T1", "FK", Pos("1", "1", "1"), "^F"}}});
  Load("A", "2s", "1");
  ASSERT_EQ(s.printing.repeatLayout, 4);
  Load("A", "8s", "1");
  EXPECT_EQ(s.statusCode, 91);
  for (int p = 0; p <= 400; ++p) ASSERT_EQ(At(p), kBlank) << "position " << p;
  EXPECT_EQ(s.printing.sheetCount, 1);
  EXPECT_EQ(s.printing.repeatLayout, 0);
}

// A section that lacks its end record ends where the section ends: the
// records of the next section of the group are not read as its own.
TEST_F(ClicheTableTest, ASectionWithoutItsEndRecordEndsAtTheSectionEnd) {
  Open({{"A2sDAT", {"T1", "F2", Pos("A1", "1", "1")}},
        {"A2sZZZ", {Pos("A2", "2", "2"), "FH", Pos("B9", "3", "3"), "^F"}}});
  Load("A", "2s", "1");
  EXPECT_EQ(At(1), EntryOf("1", "1"));
  EXPECT_EQ(At(2), kBlank);
  EXPECT_EQ(At(109), kBlank);
  EXPECT_EQ(s.printing.sheetCount, 2);
  EXPECT_EQ(s.printing.repeatLayout, 0);
}

// The end record and comments: "^F" (either case) ends the load, other
// "^" records and unknown kinds are passed over.
TEST_F(ClicheTableTest, TheEndRecordStopsAndCommentsArePassedOver) {
  Open({{"A3sDAT", {"T1", "^ note", "Zunknown", Pos("1", "1", "1"), "^f", Pos("2", "2", "2")}}});
  Load("A", "3s", "1");
  EXPECT_EQ(At(1), EntryOf("1", "1"));
  EXPECT_EQ(At(2), kBlank);
}

// The Iceland printings whose repeats are irregular: after the copies the
// listed positions lose the cliché the copy gave them, or get the right one.
// Only the number field changes; type and flag stay as the copy left them.
TEST_F(ClicheTableTest, IcelandCorrectionsWriteOnlyTheClicheNumber) {
  std::vector<std::string> lines = {"T1", "FK"};
  for (int p = 1; p <= 45; ++p) {
    if ((p - 1) % 10 < 5)
      lines.push_back(Pos(std::to_string(p), "2a", std::to_string(p), ' ', 'F'));
  }
  lines.push_back("T2");
  lines.push_back("^F");
  Open({{"I3aDAT", lines}});
  Load("I", "3a", "1");
  EXPECT_EQ(At(43), EntryOf("2a", "", 'F'));
  EXPECT_EQ(At(48), EntryOf("2a", "", 'F'));
  EXPECT_EQ(At(93), EntryOf("2a", "", 'F'));
  EXPECT_EQ(At(98), EntryOf("2a", "26", 'F'));
  EXPECT_EQ(At(99), EntryOf("2a", "44", 'F')) << "a quarter copy of 44";
  s.selection.currentPosition = 98;
  DecodeClicheEntry(s);
  EXPECT_EQ(s.flaws.currentTypeText, "2a");
  EXPECT_EQ(s.flaws.currentClicheText, "26");

  Load("I", "3a", "2");
  EXPECT_EQ(At(98), EntryOf("2a", "43", 'F')) << "printing 2 has no corrections";
}

struct DecodeCase {
  const char* name;
  std::string entry;
  std::string type, cliche, flag;
};
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class DecodeClicheEntryTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeClicheEntryTest, SplitsTheEntry) {
  const DecodeCase& c = GetParam();
  SessionState s;
  int16_t status = 0;
  s.flaws.clicheTable.At(37, 0, status) = c.entry;
  s.selection.currentPosition = 37;
  DecodeClicheEntry(s);
  EXPECT_EQ(s.flaws.currentTypeText, c.type);
  EXPECT_EQ(s.flaws.currentClicheText, c.cliche);
  EXPECT_EQ(s.flaws.currentStatusFlag, c.flag);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, DecodeClicheEntryTest,
    testing::Values(DecodeCase{"Plain", EntryOf("2a", "2.45"), "2a", "2.45", ""},
                    DecodeCase{"UncertainQuestion", EntryOf("3", "7", '?'), "3", "7", "?"},
                    DecodeCase{"UncertainO", EntryOf("3", "7", 'o'), "3", "7", "?"},
                    DecodeCase{"UncertainP", EntryOf("3", "7", 'p'), "3", "7", "?"},
                    DecodeCase{"UncertainQ", EntryOf("3", "7", 'q'), "3", "7", "?"},
                    DecodeCase{"UncertainCapitalO", EntryOf("3", "7", 'O'), "3", "7", "?"},
                    DecodeCase{"UncertainBang", EntryOf("3", "7", '!'), "3", "7", "?"},
                    DecodeCase{"NewClichePasses", EntryOf("3", "7", 'n'), "3", "7", "n"},
                    DecodeCase{"FramePasses", EntryOf("3", "7", 'F'), "3", "7", "F"},
                    DecodeCase{"StarPasses", EntryOf("1", "", '*'), "1", "", "*"},
                    DecodeCase{"Empty", "", "", "", ""}, DecodeCase{"Short", " ?1", "1", "", "?"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeClicheEntry, APositionOutsideTheTableIsEmpty) {
  SessionState s;
  s.flaws.currentClicheText = "9.99";
  s.selection.currentPosition = 441;
  DecodeClicheEntry(s);
  EXPECT_EQ(s.flaws.currentClicheText, "");
  EXPECT_EQ(s.flaws.currentTypeText, "");
}

struct PlateCase {
  const char* name;
  const char* valueCode;
  const char* printing;
  const char* stored;
  const char* series;
  const char* number;
  const char* clicheNumber;
};
void PrintTo(const PlateCase& c, std::ostream* os) { *os << c.name; }

class PlateClicheTest : public testing::TestWithParam<PlateCase> {};

TEST_P(PlateClicheTest, FoldsAndRebasesThePlateDigit) {
  const PlateCase& c = GetParam();
  const PlateCliche plate = RebasePlateCliche(c.valueCode, c.printing, c.stored);
  EXPECT_EQ(plate.series, c.series);
  EXPECT_EQ(plate.number, c.number);
  EXPECT_EQ(plate.clicheNumber, c.clicheNumber);
}

INSTANTIATE_TEST_SUITE_P(
    Plates, PlateClicheTest,
    testing::Values(PlateCase{"P4sFirstPlate", "P4s", "1", "1.145", "1", "145", "1.145"},
                    PlateCase{"P4sSecondPlate", "P4s", "3", "1.200", "1", "200", "1.200"},
                    PlateCase{"P4sThirdPlate", "P4s", "4", "2.345", "2", "345", "2.345"},
                    PlateCase{"P4sFourthPlate", "P4s", "6", "2.412", "2", "412", "2.412"},
                    PlateCase{"P4sFifthPlate", "P4s", "5", "3.507", "3", "507", "3.507"},
                    PlateCase{"P4sSixthPlate", "P4s", "5", "3.699", "3", "699", "3.699"},
                    // A number written on the first plates is read on the
                    // plates of the printing's own series.
                    PlateCase{"P4sRebased", "P4s", "4", "1.145", "2", "345", "2.345"},
                    PlateCase{"P4sOutside", "P4s", "7", "2.345", "", "145", ".145"},
                    PlateCase{"L4sSeventhPlate", "L4s", "7", "4.745", "4", "745", "4.745"},
                    PlateCase{"L4sEighthPlate", "L4s", "7", "4.800", "4", "800", "4.800"},
                    PlateCase{"L4sThirdSeries", "L4s", "6", "3.612", "3", "612", "3.612"},
                    PlateCase{"Empty", "P4s", "1", "", "1", "", "1."}),
    [](const auto& info) { return std::string(info.param.name); });

// The position prompt of P4s printing 1: plate IV belongs to printings 4 and
// 6, so the editor switches to printing 4 and the table of printing 4 is read.
TEST(ClicheTableForPlate, APlateNumeralOfAnotherPrintingReloadsTheTable) {
  test::HeadlessSession h(2);
  SessionState& s = h.s;
  HeadlessPlatform& platform = h.platform;
  std::vector<std::string> lines = {"T1", "F2"};
  Append(lines, {Pos("B12", "1", "1.212")});
  Append(lines, {"T4", "F2", Pos("B12", "2", "2.412"), "^F"});
  auto fixture = test::OpenSections(s, {{"P4sDAT", lines}});
  s.selection.issueLetter = "P";
  s.selection.currentValue = "4s";
  s.selection.currentPrinting = "1";
  LoadClicheTable(s);
  ASSERT_EQ(s.flaws.clicheTable.Get(112, 0), EntryOf("1", "1.212"));

  std::vector<ScriptStep> steps;
  for (const std::string& key : {std::string("I"), std::string("V"), std::string("1"),
                                 std::string("2"), std::string(keys::kEnter)})
    steps.push_back({ScriptStep::Kind::kKey, key, ""});
  platform.SetScript(std::move(steps));
  s.editor.promptKey = "P";
  s.editor.inputText = "A1";
  s.editor.inputX = 120;
  s.screen.drawY = 335;
  EditLine(s);
  EXPECT_EQ(s.editor.lastPositionInput, "IV-12");
  EXPECT_EQ(s.editor.inputText, "B12");
  EXPECT_EQ(s.selection.currentPrinting, "4");
  EXPECT_EQ(s.flaws.clicheTable.Get(112, 0), EntryOf("2", "2.412"));
}

}  // namespace
}  // namespace skv
