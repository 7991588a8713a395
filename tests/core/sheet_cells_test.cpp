// What a cell of the sheet shows: the marks of every mark code on screen and
// in print and the order the print draws them in, the repeat colour of the
// labels, the shortened cliché label and the plate labels of the
// plate-numbered issues.
#include "sheet/sheet_cells.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "search/printing_state.h"
#include "session/session_state.h"

namespace skv {
namespace {

namespace col = position_column;

// Checks how a mark code and the stored labels of a position turn into drawing calls. The mark
// table is tested directly through MarksOfCode, while DrawCellMarks and DrawCellLabels are run
// against NotingPainter, which writes each call as text into one vector, so that comparing vectors
// checks content and order together. Input goes through the position table of the session, where
// the second sheet follows the first after 100 positions: cell 7 of sheet 2 is position 107. Plate
// labels need no session and are tested as a plain function of their arguments.
struct MarkCase {
  char code;
  CellMarks screen;  // shade, right edge, bottom edge, heavy frame, star
  // Shade is the only mark that may differ between the media, so print needs no second CellMarks;
  // in the table only 'X' makes use of it.
  bool printShade;
};
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.code; }

class MarkTableTest : public testing::TestWithParam<MarkCase> {};

TEST_P(MarkTableTest, GivesTheMarksOfTheCode) {
  const MarkCase& c = GetParam();
  const std::string code(1, c.code);
  EXPECT_EQ(MarksOfCode(code, MarkMedium::kScreen), c.screen);
  // Copying the screen marks and replacing the shade alone makes the test fail if any other mark
  // differs in print.
  CellMarks print = c.screen;
  print.shade = c.printShade;
  EXPECT_EQ(MarksOfCode(code, MarkMedium::kPrint), print);
  // A code counts as a new cliché exactly when it has the star on screen, as 'n', 'F' and 'X' do;
  // shade plays no part.
  EXPECT_EQ(IsNewClicheCode(code), c.screen.star);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Codes, MarkTableTest,
    testing::Values(
        MarkCase{'?', {true,  false, false, false, false}, true},
        MarkCase{'z', {true,  false, false, false, false}, true},
        MarkCase{'o', {true,  true,  false, false, false}, true},
        MarkCase{'p', {true,  false, true,  false, false}, true},
        MarkCase{'q', {true,  true,  true,  false, false}, true},
        MarkCase{'*', {false, false, false, true,  false}, false},
        MarkCase{'!', {true,  false, false, true,  false}, true},
        MarkCase{'Z', {true,  false, false, true,  false}, true},
        MarkCase{'O', {true,  true,  false, true,  false}, true},
        MarkCase{'P', {true,  false, true,  true,  false}, true},
        MarkCase{'Q', {true,  true,  true,  true,  false}, true},
        MarkCase{'n', {false, false, false, false, true},  false},
        MarkCase{'F', {false, false, false, true,  true},  false},
        MarkCase{'N', {true,  false, false, false, true},  true},
        // "X": the star without shade on screen, with shade in print.
        MarkCase{'X', {false, false, false, false, true},  true},
        MarkCase{'U', {true,  true,  false, false, true},  true},
        MarkCase{'V', {true,  false, true,  false, true},  true},
        MarkCase{'W', {true,  true,  true,  false, true},  true},
        MarkCase{' ', {false, false, false, false, false}, false},
        MarkCase{'x', {false, false, false, false, false}, false}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so other codes are
      // written as their number: '?' becomes "Code63" and the blank "Code32".
      const char c = info.param.code;
      if (c >= 'a' && c <= 'z') return std::string("Small") + c;
      if (c >= 'A' && c <= 'Z') return std::string(1, c);
      return std::string("Code") + std::to_string(static_cast<int>(c));
    });
// clang-format on

TEST(MarkTable, CodesOfMoreOrLessThanOneCharacterDrawNothing) {
  EXPECT_EQ(MarksOfCode("", MarkMedium::kScreen), CellMarks{});
  // The code is matched whole: "oo" doesn't fall back to the shade and right edge of 'o'.
  EXPECT_EQ(MarksOfCode("oo", MarkMedium::kPrint), CellMarks{});
}

// A painter that notes what it is asked to draw.
class NotingPainter : public CellPainter {
 public:
  explicit NotingPainter(MarkMedium medium) : medium_(medium) {}
  // The drawing functions are given no medium of their own, so the answer here decides between the
  // print and the screen behaviour.
  MarkMedium Medium() const override { return medium_; }
  void Shade(int p) override { Note("shade", p); }
  void RightEdgeMark(int p) override { Note("right", p); }
  void BottomEdgeMark(int p) override { Note("bottom", p); }
  void HeavyFrame(int p) override { Note("frame", p); }
  void Star(int p) override { Note("star", p); }
  // None of the expected lists holds this call or the medium frame, so an unwanted one would
  // lengthen the vector and fail the comparison.
  void SecondStar(int p) override { Note("second star", p); }
  void MediumFrame(int p) override { Note("medium frame", p); }
  void FrameKind(int p, const std::string& text, Palette colour) override {
    // The colour is noted as the number of its enum value, so renumbering Palette changes the
    // expected texts.
    Note("kind " + text + " " + std::to_string(static_cast<int>(colour)), p);
  }
  void TypeLabel(int p, const std::string& text, Palette colour) override {
    Note("type " + text + " " + std::to_string(static_cast<int>(colour)), p);
  }
  void ClicheLabel(int p, const std::string& text, Palette colour) override {
    Note("cliche " + text + " " + std::to_string(static_cast<int>(colour)), p);
  }
  // Grows in call order and is never cleared, so each check needs a painter of its own.
  std::vector<std::string> calls;

 private:
  // The number after "@" is the cell within the sheet: position 107 is noted as "shade@7".
  void Note(const std::string& what, int p) { calls.push_back(what + "@" + std::to_string(p)); }
  MarkMedium medium_;
};

// The words must be those NotingPainter writes, such as "right" or "frame", because the test only
// adds "@7" to them.
struct OrderCase {
  char code;
  std::vector<std::string> print;  // the order the schema draws the marks in
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.code; }

class PrintOrderTest : public testing::TestWithParam<OrderCase> {};

TEST_P(PrintOrderTest, DrawsTheMarksInThePrintOrder) {
  const OrderCase& c = GetParam();
  SessionState s;
  int16_t status = 0;
  // Sheet 2 is used so that the test also covers the step from sheet and cell to position: 100 +
  // 7.
  s.printing.positionTable.At(107, col::kFlag, status) = std::string(1, c.code);
  NotingPainter print(MarkMedium::kPrint);
  DrawCellMarks(s, print, 2, 7, MarkPass::kAll);
  std::vector<std::string> expected;
  for (const std::string& mark : c.print) expected.push_back(mark + "@7");
  EXPECT_EQ(print.calls, expected);

  // The screen shades in one pass and draws the rest in the next.
  NotingPainter screen(MarkMedium::kScreen);
  // Shade has to be drawn first, since both passes add to the same vector and the expected list
  // starts with it.
  DrawCellMarks(s, screen, 2, 7, MarkPass::kShade);
  DrawCellMarks(s, screen, 2, 7, MarkPass::kOthers);
  // The screen list is built from the mark table and not from the case, because the order differs:
  // 'O' is frame, shade, right in print but shade, right, frame on screen. 'X' has no shade at all
  // on screen.
  const CellMarks m = MarksOfCode(std::string(1, c.code), MarkMedium::kScreen);
  std::vector<std::string> onScreen;
  if (m.shade) onScreen.push_back("shade@7");
  if (m.rightEdge) onScreen.push_back("right@7");
  if (m.bottomEdge) onScreen.push_back("bottom@7");
  if (m.heavyFrame) onScreen.push_back("frame@7");
  if (m.star) onScreen.push_back("star@7");
  EXPECT_EQ(screen.calls, onScreen);
}

// No single ranking of the marks gives these lists: '!' puts the frame before the shade, 'X' the
// shade before the star, and 'F' the star before the frame. The order therefore depends on the
// code. The edges come last wherever they occur, right before bottom.
INSTANTIATE_TEST_SUITE_P(
    Codes, PrintOrderTest,
    testing::Values(OrderCase{'?', {"shade"}}, OrderCase{'o', {"shade", "right"}},
                    OrderCase{'p', {"shade", "bottom"}},
                    OrderCase{'q', {"shade", "right", "bottom"}}, OrderCase{'*', {"frame"}},
                    OrderCase{'!', {"frame", "shade"}}, OrderCase{'O', {"frame", "shade", "right"}},
                    OrderCase{'Q', {"frame", "shade", "right", "bottom"}}, OrderCase{'n', {"star"}},
                    OrderCase{'F', {"star", "frame"}}, OrderCase{'X', {"shade", "star"}},
                    OrderCase{'U', {"shade", "star", "right"}},
                    OrderCase{'W', {"shade", "star", "right", "bottom"}}),
    [](const auto& info) {
      const char c = info.param.code;
      if (c >= 'a' && c <= 'z') return std::string("Small") + c;
      if (c >= 'A' && c <= 'Z') return std::string(1, c);
      return std::string("Code") + std::to_string(static_cast<int>(c));
    });

// ---------------------------------------------------------------------------
// Labels

class CellLabelsTest : public testing::Test {
 protected:
  // Starts every test from a value printed on one sheet; a test that needs sheet 2 changes issue,
  // value and sheet count itself.
  CellLabelsTest() {
    s.selection.issueLetter = "I";
    s.selection.currentValue = "10a";
    s.printing.sheetCount = 1;
  }
  // Takes the position in the table, not the cell: 105 is cell 5 of sheet 2.
  void Set(int position, const std::string& type, const std::string& cliche) {
    int16_t status = 0;
    s.printing.positionTable.At(position, col::kType, status) = type;
    s.printing.positionTable.At(position, col::kCliche, status) = cliche;
  }
  // Asks for sheet 1 only, so it fits positions 1 to 100.
  Palette ColourOf(int p) { return LabelsOfCell(s, 1, p, LabelMedium::kScreen).colour; }
  SessionState s;
};

// Rows 6-10 repeat rows 1-5 with layout 2 (and 4), columns 6-10 repeat
// columns 1-5 with layouts 1 and 4. A repeated cell whose cliché equals the
// one it repeats is drawn in the repeat colour, a differing one is not.
TEST_F(CellLabelsTest, RepeatedCellsTakeTheRepeatColourUnlessTheyDiffer) {
  // With all cells alike, every cell in a repeating half would take the repeat colour; the two
  // exceptions set next show that the comparison is really made.
  for (int p = 1; p <= 100; ++p) Set(p, "1", "7");
  Set(57, "1", "26");  // differs from 7 (and from 52)
  Set(9, "1", "26");   // differs from 4

  // Layout 0 repeats nothing: 99 lies in both the lower and the right half and equals its
  // counterparts, yet keeps the normal colour.
  s.printing.repeatLayout = 0;
  EXPECT_EQ(ColourOf(57), Palette::kNearBlack);
  EXPECT_EQ(ColourOf(99), Palette::kNearBlack);

  s.printing.repeatLayout = 2;
  // Cell 58 is compared with 8, fifty positions earlier, and both hold 7; cell 57 holds 26 against
  // the 7 of cell 7.
  EXPECT_EQ(ColourOf(58), Palette::kTurquoise);
  EXPECT_EQ(ColourOf(57), Palette::kNearBlack);
  EXPECT_EQ(ColourOf(8), Palette::kNearBlack) << "the upper half is what repeats";
  EXPECT_EQ(ColourOf(9), Palette::kNearBlack) << "columns do not repeat with layout 2";

  s.printing.repeatLayout = 1;
  // Cell 8 is compared with 3, five columns to the left, and matches; cell 9 holds 26 against the
  // 7 of cell 4.
  EXPECT_EQ(ColourOf(8), Palette::kTurquoise);
  EXPECT_EQ(ColourOf(9), Palette::kNearBlack);
  EXPECT_EQ(ColourOf(53), Palette::kNearBlack) << "rows do not repeat with layout 1";

  // Layout 4: the column rule decides where both apply.
  s.printing.repeatLayout = 4;
  // Cell 53 is in column 3, where no column repeats, so the row rule applies and compares it with
  // 3.
  EXPECT_EQ(ColourOf(53), Palette::kTurquoise);
  EXPECT_EQ(ColourOf(57), Palette::kNearBlack);
  EXPECT_EQ(ColourOf(58), Palette::kTurquoise);
  Set(62, "1", "26");  // differs from 12, equals nothing in its row
  Set(67, "1", "26");  // equals 62 five columns on, differs from 17 above
  // The column rule finds 26 in both 62 and 67 and settles it, although the row rule would have
  // found 7 in cell 17. Cell 62 itself is in column 2, so it's compared with 12 and differs.
  EXPECT_EQ(ColourOf(67), Palette::kTurquoise);
  EXPECT_EQ(ColourOf(62), Palette::kNearBlack);
}

TEST_F(CellLabelsTest, LabelsLoseTheirUncertainMarkAndLongNumbersTheirSeries) {
  s.selection.issueLetter = "A";
  s.selection.currentValue = "4s";
  s.printing.sheetCount = 2;
  // The type carries both a question mark in front and a blank behind, and both must go. The
  // cliché text is longer than five characters, so on screen it loses its first character and
  // nothing more: "1.123/1.124" becomes ".123/1.124", with the second series still there.
  Set(105, "?2a ", "1.123/1.124");
  const CellLabels screen = LabelsOfCell(s, 2, 5, LabelMedium::kScreen);
  EXPECT_EQ(screen.type, "2a");
  EXPECT_EQ(screen.cliche, ".123/1.124");
  EXPECT_EQ(LabelsOfCell(s, 2, 5, LabelMedium::kPrint).cliche, "1.123/1.124")
      << "the print writes the whole text";
  Set(106, "3", "12.45");
  EXPECT_EQ(LabelsOfCell(s, 2, 6, LabelMedium::kScreen).cliche, "12.45") << "five characters stay";
}

TEST_F(CellLabelsTest, TheCellAsThePainterGetsIt) {
  s.printing.repeatLayout = 2;
  Set(7, "?1", "7");
  Set(57, "?1", "7");
  NotingPainter painter(MarkMedium::kScreen);
  DrawCellLabels(s, painter, 1, 57);
  // The type comes before the cliché and both share one colour; 26 is the number of the repeat
  // colour here, as cell 57 matches cell 7 under layout 2.
  EXPECT_EQ(painter.calls, (std::vector<std::string>{"type 1 26@57", "cliche 7 26@57"}));
}

struct PlateCase {
  const char* name;
  const char* issue;
  const char* value;
  // With a single sheet the number isn't split into plate and position: "123" only gets a blank on
  // each side.
  int sheets;
  const char* text;
  const char* shown;
};
void PrintTo(const PlateCase& c, std::ostream* os) { *os << c.name; }

class PlateLabelTest : public testing::TestWithParam<PlateCase> {};

TEST_P(PlateLabelTest, WritesThePlateNumeral) {
  const PlateCase& c = GetParam();
  EXPECT_EQ(ReformatPlateLabel(c.issue, c.value, c.sheets, c.text), c.shown);
}

// The first digit of the three gives the plate and the other two the position, without a leading
// zero: "205" is plate II, 5. Position 00 stands for 100, so "200" is II with 100. For P and L 4s
// the series before the point is dropped first: "2.345" gives III and 45. A digit without a
// numeral is kept, as in "945". The literals are split after \xfa because a hex escape swallows
// every hex digit that follows, so the digits of the position would become part of it.
INSTANTIATE_TEST_SUITE_P(Labels, PlateLabelTest,
                         testing::Values(PlateCase{"SquarePlateOne", "R", "4r", 2, "123",
                                                   " I\xfa"
                                                   "23 "},
                                         PlateCase{"SquareZeroDropped", "R", "4r", 2, "205",
                                                   " II\xfa"
                                                   "5 "},
                                         PlateCase{"SquareHundred", "R", "4r", 2, "200",
                                                   " II\xfa"
                                                   "100 "},
                                         PlateCase{"SquareOneSheet", "R", "4r", 1, "123", " 123 "},
                                         PlateCase{"SquareEmpty", "R", "4r", 2, "", "  "},
                                         PlateCase{"OtherIssueUnchanged", "A", "4s", 2, "123",
                                                   "123"},
                                         PlateCase{"CentsPlateTwo", "C", "3c", 2, "245",
                                                   " II\xfa"
                                                   "45 "},
                                         PlateCase{"P4sFirstSeries", "P", "4s", 2, "1.145",
                                                   " I\xfa"
                                                   "45 "},
                                         PlateCase{"P4sSecondPlate", "P", "4s", 2, "1.200",
                                                   " II\xfa"
                                                   "100 "},
                                         PlateCase{"P4sThirdPlate", "P", "4s", 2, "2.345",
                                                   " III\xfa"
                                                   "45 "},
                                         PlateCase{"P4sFourthPlate", "P", "4s", 2, "2.407",
                                                   " IV\xfa"
                                                   "7 "},
                                         PlateCase{"P4sFifthPlate", "P", "4s", 2, "3.512",
                                                   " V\xfa"
                                                   "12 "},
                                         PlateCase{"P4sSixthPlate", "P", "4s", 2, "3.699",
                                                   " VI\xfa"
                                                   "99 "},
                                         PlateCase{"L4sSeventhPlate", "L", "4s", 2, "4.745",
                                                   " VII\xfa"
                                                   "45 "},
                                         PlateCase{"L4sEighthPlate", "L", "4s", 2, "4.800",
                                                   " VIII\xfa"
                                                   "100 "},
                                         PlateCase{"UnknownPlateKeepsTheDigit", "P", "2s", 2, "945",
                                                   " 9\xfa"
                                                   "45 "}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skv
