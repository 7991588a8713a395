// The sheet lines of a printing: finding the block by its whole label,
// the lines of the four sheets, the end of the section, and the short forms
// the sheet view shows.
#include "sheet/sheet_lines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "session/session_state.h"
#include "tests/test_support.h"

namespace skv {
namespace {

// Ends each line with a newline, the last one too, so {"T1", "^"} gives "T1\n^\n" and an empty
// list gives an empty text.
std::string Records(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// A test calls Open before it loads anything, since Open both loads the data file into s and
// selects issue A, value 4s, which match the front of the section name A4sDAU. A test may change
// the selection afterwards to look elsewhere.
class SheetLinesTest : public testing::Test {
 protected:
  // The last two arguments belong together: more becomes the contents of more.txt, and
  // moreManifest has to name that file in an entry ending in a newline.
  void Open(const std::vector<std::string>& lines, const std::string& moreManifest = "",
            const std::string& more = "") {
    std::map<std::string, std::string> files = {{"dau.txt", Records(lines)}};
    if (!more.empty()) files["more.txt"] = more;
    // The A4sDAU entry comes first, so a section given in moreManifest follows directly after it.
    // The fixture is kept in fx_ because the session goes on using its data after Open has
    // returned.
    fx_ = std::make_unique<test::DataFixture>(
        test::BuildFixture(files, "A4sDAU text dau.txt record=160\n" + moreManifest));
    // A fatal assertion can only stand in a function returning void. It leaves Open before a data
    // file that was not built is opened.
    ASSERT_TRUE(fx_->result.ok) << fx_->result.message;
    ASSERT_TRUE(test::OpenDataFile(s, fx_->dataFile));
    s.selection.issueLetter = "A";
    s.selection.currentValue = "4s";
  }
  SessionState s;

 private:
  std::unique_ptr<test::DataFixture> fx_;
};

TEST_F(SheetLinesTest, ReadsTheFourLinesBehindTheHeader) {
  Open({"T1", "^ passed over", "Inot used", "IHelark: A", "IHalvark B", "-", "-", "T2", "^", "I",
        "IBlokke", "-", "I?Helark: C", "IArk som tryk 1   "});
  const SheetLines one = LoadSheetLines(s, "1");
  EXPECT_TRUE(one.found);
  EXPECT_EQ(one.lines, (std::array<std::string, 4>{"Helark: A", "Halvark B", "", ""}));
  const SheetLines two = LoadSheetLines(s, "2");
  EXPECT_EQ(two.lines, (std::array<std::string, 4>{"Blokke", "", "?Helark: C", "Ark som tryk 1"}));
}

// Printing 1 has no block; the block of printing 10 begins with the same
// characters, but is not the block of printing 1.
TEST_F(SheetLinesTest, APrintingIsFoundByItsWholeLabel) {
  Open({"T10", "^", "I", "IHelark: ti", "-", "-", "-", "T2-3", "^", "I", "IBlok", "-", "-", "-"});
  const SheetLines one = LoadSheetLines(s, "1");
  EXPECT_FALSE(one.found);
  EXPECT_EQ(one.lines, (std::array<std::string, 4>{}));
  EXPECT_EQ(LoadSheetLines(s, "10").lines[0], "Helark: ti");
  EXPECT_EQ(LoadSheetLines(s, "2-3").lines[0], "Blok");
  // The label 2-3 does not answer for printing 2 alone.
  EXPECT_FALSE(LoadSheetLines(s, "2").found);
}

// A block cut short by the end of the section keeps what it has; the next
// section of the group is not read as its continuation.
TEST_F(SheetLinesTest, ABlockAtTheEndOfTheSectionStopsThere) {
  // Were reading to run on into A4sDAV, "Halvark B", "Blok C" and "Blok D" would fill the three
  // places expected to be empty.
  Open({"T1", "^", "I", "IHelark: A"}, "A4sDAV text more.txt record=160\n",
       Records({"IHalvark B", "IBlok C", "IBlok D"}));
  const SheetLines one = LoadSheetLines(s, "1");
  EXPECT_TRUE(one.found);
  EXPECT_EQ(one.lines, (std::array<std::string, 4>{"Helark: A", "", "", ""}));
}

TEST_F(SheetLinesTest, AMissingSectionHasNoLines) {
  Open({"T1", "^", "I", "IHelark: A", "-", "-", "-"});
  // Printing 1 exists under 4s only, so the load has to go by the selection at the time of the
  // call.
  s.selection.currentValue = "8s";
  const SheetLines lines = LoadSheetLines(s, "1");
  EXPECT_EQ(s.statusCode, 91);
  EXPECT_FALSE(lines.found);
}

// Shared by both tables below. The name becomes part of the test's name, so it may hold only
// letters and digits and must be unique within its table.
struct ClassCase {
  const char* name;
  const char* line;
  const char* shown;
  // The tables expect 1 with the forms ending in "kendes", and 8 with "(Helark kendes ikke)" and
  // the "som tryk" lines.
  int entry;
};
// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of ClassCase;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const ClassCase& c, std::ostream* os) { *os << c.name; }

class ClassifySheetLineTest : public testing::TestWithParam<ClassCase> {};

TEST_P(ClassifySheetLineTest, GivesTheShortForm) {
  const ClassCase& c = GetParam();
  const SheetInfo info = ClassifySheetLine(c.line);
  EXPECT_EQ(info.text, c.shown);
  EXPECT_EQ(info.paletteEntry, c.entry);
}

// Blocks are matched in either case and win over a half sheet in the same line. "Helark" counts
// only with its colon, and a leading "?" is left out of the form shown.
INSTANTIATE_TEST_SUITE_P(
    Lines, ClassifySheetLineTest,
    testing::Values(ClassCase{"Blocks", "Store Blokke kendes", "Blokke kendes", 1},
                    ClassCase{"BlocksLowerCase", "Kun 4-blokke", "Blokke kendes", 1},
                    ClassCase{"BlocksBeforeHalf", "Halvark og blokke", "Blokke kendes", 1},
                    ClassCase{"Half", "Halvark, venstre", "Halvark kendes", 1},
                    ClassCase{"Whole", "Helark: rekonstrueret", "Helark kendes", 1},
                    ClassCase{"WholeWithoutColon", "Helark rekonstrueret", "(Helark kendes ikke)",
                              8},
                    ClassCase{"DoubtfulWhole", "?Helark: rekonstrueret", "Helark kendes", 1},
                    ClassCase{"AsPrinting", "A-ark opsat som tryk 3", "A-ark opsat som tryk 3", 8},
                    ClassCase{"DoubtfulAsPrinting", "?som tryk 2", "som tryk 2", 8},
                    ClassCase{"Other", "Enkeltmærker", "(Helark kendes ikke)", 8},
                    ClassCase{"Empty", "", "(Helark kendes ikke)", 8}),
    [](const auto& info) { return std::string(info.param.name); });

// A fixture of its own keeps the two tables apart, as a table runs against every TEST_P of its
// fixture.
class ClassifyBicolouredSheetLineTest : public testing::TestWithParam<ClassCase> {};

TEST_P(ClassifyBicolouredSheetLineTest, GivesTheShortForm) {
  const ClassCase& c = GetParam();
  const SheetInfo info = ClassifyBicolouredSheetLine(c.line);
  EXPECT_EQ(info.text, c.shown);
  EXPECT_EQ(info.paletteEntry, c.entry);
}

// Here the line's own words are kept and the closing count is cut: "Blokke af 4 12" loses the 12
// but keeps the 4, and "Store Blokke:  3    " loses colon, number and blanks before " kendes" is
// added. A half sheet has no form of its own here, unlike in the table above.
INSTANTIATE_TEST_SUITE_P(
    Lines, ClassifyBicolouredSheetLineTest,
    testing::Values(
        ClassCase{"Blocks", "4-blokke og 6-blokke: 12", "4-blokke og 6-blokke kendes", 1},
        ClassCase{"BlocksWithTrailingBlanks", "Store Blokke:  3    ", "Store Blokke kendes", 1},
        ClassCase{"BlocksWithoutColon", "Blokke af 4 12", "Blokke af 4 kendes", 1},
        ClassCase{"DoubtfulBlocks", "?Kun blokke:  2", "Kun blokke kendes", 1},
        ClassCase{"Half", "Halvark, venstre", "(Helark kendes ikke)", 8},
        ClassCase{"Whole", "Helark: rekonstrueret", "Helark kendes", 1},
        ClassCase{"AsPrinting", "B-ark opsat som tryk 3", "B-ark opsat som tryk 3", 8},
        ClassCase{"Other", "Enkeltm\x91rker", "(Helark kendes ikke)", 8},
        ClassCase{"Empty", "", "(Helark kendes ikke)", 8}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skv
