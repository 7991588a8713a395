// The printings of the bicoloured issue: their names, the sheet shown, a
// newly typed value, PgUp and PgDn, and the search's range over a joined
// printing.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/printing_names.h"
#include "catalogue/printing_steps.h"
#include "data/cp850.h"
#include "session/session_state.h"

namespace skv {
namespace {

// Sets the three fields the bicoloured functions work from and leaves the rest of the session
// alone. A test that needs a last printing, a remembered printing or a sheet sets it separately,
// and those values survive a second Choose on the same session.
void Choose(SessionState& s, const std::string& value, const std::string& printing) {
  s.selection.issueLetter = "T";
  s.selection.currentValue = value;
  s.selection.currentPrinting = printing;
}

TEST(BicolouredPrintingNamesTest, TypedPrintingsAsTheDataKnowThem) {
  struct Case {
    // In code page 850 the byte 9b is the letter ø, so "4\x9b" is the value 4ø. Messages pass it
    // through cp850::ToUtf8 to stay readable.
    const char* value;  // code page 850
    const char* typed;
    const char* named;
  };
  // The rows cover four kinds of correction. Blanks and leading zeros go ("07" and " 7 " give 7),
  // and a suffix the printing does not have is dropped ("12x" of 4s gives 12, "6b" of 5c gives 6).
  // A bare or unknown part falls to the first part ("3" and "3c" of 2s give 3a). A number inside a
  // joined printing takes the joint name ("97" of 4ø gives 96-97). The letter's case follows the
  // value: 16ø has 33A and 33B, where 4ø has 11a and 11b.
  const Case cases[] = {
      {"8s", "07", "7"},           {"8s", " 7 ", "7"},       {"2s", "3", "3a"},
      {"2s", "3a", "3a"},          {"2s", "3b", "3b"},       {"2s", "3c", "3a"},
      {"4s", "2", "2-3"},          {"4s", "3", "2-3"},       {"4s", "2-3", "2-3"},
      {"4\x9b", "4", "4-5"},       {"4\x9b", "97", "96-97"}, {"4\x9b", "101", "101-102"},
      {"4\x9b", "113", "112-113"}, {"4\x9b", "11", "11a"},   {"4\x9b", "11b", "11b"},
      {"4\x9b", "21", "21a"},      {"8\x9b", "9", "9a"},     {"8\x9b", "10", "9b-10"},
      {"8\x9b", "9b-10", "9b-10"}, {"8\x9b", "33", "33a"},   {"8\x9b", "104", "103-104"},
      {"16\x9b", "33", "33A"},     {"16\x9b", "33a", "33A"}, {"16\x9b", "33b", "33B"},
      {"16\x9b", "33B", "33B"},    {"20\x9b", "1", "1a"},    {"20\x9b", "1b", "1b"},
      {"50\x9b", "13", "12-13"},   {"3c", "6", "6a"},        {"10c", "6", "6a"},
      {"10c", "6b", "6b"},         {"5c", "6b", "6"},        {"4s", "12x", "12"},
  };
  for (const Case& c : cases) {
    SessionState s;
    Choose(s, c.value, c.typed);
    NormaliseBicolouredPrinting(s);
    EXPECT_EQ(s.selection.currentPrinting, c.named) << cp850::ToUtf8(c.value) << " " << c.typed;
  }
}

TEST(BicolouredPrintingNamesTest, TheSheetShown) {
  struct Case {
    const char* value;
    const char* printing;
    int16_t before;
    int16_t after;
  };
  // A printing with two sheets keeps sheet 1 or 2 and turns 0 into 1, as 2s printing 1 does in its
  // three rows. A printing without that choice goes to 0 whatever was shown before. Parts of one
  // printing can differ: from sheet 2, 2s 3a gives 0 but 3b stays at 2.
  const Case cases[] = {
      {"2s", "1", 2, 2},      {"2s", "1", 1, 1},     {"2s", "1", 0, 1},    {"2s", "3a", 2, 0},
      {"2s", "3b", 2, 2},     {"3s", "5", 1, 0},     {"5\x9b", "2", 1, 0}, {"5\x9b", "3", 0, 1},
      {"20\x9b", "1a", 2, 0}, {"20\x9b", "2", 0, 1}, {"8s", "1", 2, 0},    {"4a", "1", 1, 0},
      {"4\x9b", "50", 2, 2},
  };
  for (const Case& c : cases) {
    SessionState s;
    Choose(s, c.value, c.printing);
    // The function reads and rewrites this same field, so the starting sheet has to be in place
    // before the call.
    s.sheet.currentSheet = c.before;
    ChooseBicolouredSheet(s);
    EXPECT_EQ(s.sheet.currentSheet, c.after)
        << cp850::ToUtf8(c.value) << c.printing << " from " << c.before;
  }
  // Normalising chooses the sheet too: a one-sheet printing shows none.
  SessionState s;
  // The typed "3" is first named 3a, and 3a takes sheet 2 to 0 in the table above.
  Choose(s, "2s", "3");
  s.sheet.currentSheet = 2;
  NormaliseBicolouredPrinting(s);
  EXPECT_EQ(s.sheet.currentSheet, 0);
}

TEST(BicolouredValueTest, TakenOrRefused) {
  struct Case {
    const char* typed;
    int16_t icelandGroup;
    bool taken;
    const char* cliche;
    const char* printing;
  };
  // The aur values depend on icelandGroup: "4a" is taken with 1 and refused with 0, while "3a" is
  // refused even with 1. A taken value starts at its first printing, which is 1a for 20ø because
  // its printing 1 is divided. "3S" shows that capitals are accepted and stored in lower case.
  const Case cases[] = {
      {"2s", 0, true, "1.1", "1"},    {"16\x9b", 0, true, "1.1", "1"}, {"3S", 0, true, "1", "1"},
      {"20\x9b", 0, true, "1", "1a"}, {"50c", 0, true, "1", "1"},      {"4a", 1, true, "1", "1"},
      {"100a", 1, true, "1", "1"},    {"4a", 0, false, "", ""},        {"25a", 0, false, "", ""},
      {"3a", 1, false, "", ""},       {"2c", 0, false, "", ""},        {"", 0, false, "", ""},
  };
  for (const Case& c : cases) {
    SessionState s;
    // Printing 3 and cliché 2.7 differ from every result a taken value gives, so a reset and an
    // untouched selection cannot be confused.
    Choose(s, "8s", "3");
    s.selection.icelandGroup = c.icelandGroup;
    s.flaws.currentClicheText = "2.7";
    s.flaws.redrawMarkers.value = "8s";
    s.editor.inputText = c.typed;
    s.editor.inputPrevious = "8s";
    EXPECT_EQ(AcceptBicolouredValue(s), c.taken) << c.typed;
    EXPECT_EQ(s.flaws.redrawMarkers.value, "") << "cleared either way";
    if (c.taken) {
      EXPECT_EQ(s.selection.currentValue, cp850::ToLower(c.typed));
      EXPECT_EQ(s.flaws.currentClicheText, c.cliche) << c.typed;
      EXPECT_EQ(s.selection.currentPrinting, c.printing) << c.typed;
    } else {
      // The screen goes on with the value and printing it shows; taken
      // literally the printing became "1" of a value that stayed.
      EXPECT_EQ(s.info.messageCode, 6) << c.typed;
      EXPECT_EQ(s.editor.inputText, "8s");
      EXPECT_EQ(s.selection.currentValue, "8s");
      EXPECT_EQ(s.selection.currentPrinting, "3");
      EXPECT_EQ(s.flaws.currentClicheText, "2.7");
    }
  }
}

TEST(BicolouredStepsTest, PgUpAndPgDn) {
  struct Case {
    const char* value;
    const char* from;
    bool forward;
    const char* to;
  };
  // Steps follow the named printings, not plain numbers. Forward from 8 of 8ø the order is 9a,
  // 9b-10, 11, so the joined printing counts as one step. Going back enters a divided printing at
  // its last part: 4 of 2s goes to 3b, then 3a, then 2.
  const Case cases[] = {
      {"2s", "3a", true, "3b"},        {"2s", "4", false, "3b"},
      {"2s", "3b", false, "3a"},       {"2s", "2", true, "3a"},
      {"2s", "3b", true, "4"},         {"2s", "3a", false, "2"},
      {"4s", "4", false, "2-3"},       {"4s", "2-3", true, "4"},
      {"4s", "2-3", false, "1"},       {"4\x9b", "6", false, "4-5"},
      {"4\x9b", "4-5", true, "6"},     {"4\x9b", "10", true, "11a"},
      {"4\x9b", "11a", true, "11b"},   {"4\x9b", "11b", true, "12"},
      {"4\x9b", "12", false, "11b"},   {"4\x9b", "98", false, "96-97"},
      {"4\x9b", "96-97", true, "98"},  {"4\x9b", "114", false, "112-113"},
      {"8\x9b", "8", true, "9a"},      {"8\x9b", "9a", true, "9b-10"},
      {"8\x9b", "9b-10", true, "11"},  {"8\x9b", "11", false, "9b-10"},
      {"8\x9b", "9b-10", false, "9a"}, {"8\x9b", "9a", false, "8"},
      {"8\x9b", "34", false, "33b"},   {"8\x9b", "105", false, "103-104"},
      {"16\x9b", "32", true, "33A"},   {"16\x9b", "33A", true, "33B"},
      {"16\x9b", "33B", false, "33A"}, {"20\x9b", "1a", true, "1b"},
      {"20\x9b", "2", false, "1b"},    {"50\x9b", "14", false, "12-13"},
      {"50\x9b", "12-13", true, "14"}, {"3c", "5", true, "6a"},
      {"3c", "6b", false, "6a"},       {"10c", "7", false, "6b"},
      {"8s", "2", true, "3"},          {"8s", "3", false, "2"},
  };
  for (const Case& c : cases) {
    SessionState s;
    Choose(s, c.value, c.from);
    // Lies above every printing in the table, so the upper limit never stops a forward step here.
    s.selection.lastPrinting = "200";
    const bool changed =
        c.forward ? StepBicolouredPrintingForward(s) : StepBicolouredPrintingBack(s);
    EXPECT_TRUE(changed) << cp850::ToUtf8(c.value) << c.from << (c.forward ? " PgDn" : " PgUp");
    EXPECT_EQ(s.selection.currentPrinting, c.to)
        << cp850::ToUtf8(c.value) << c.from << (c.forward ? " PgDn" : " PgUp");
  }
}

TEST(BicolouredStepsTest, ANumericStepIsRememberedANamedOneNot) {
  SessionState s;
  Choose(s, "8s", "2");
  s.selection.lastPrinting = "4";
  s.selection.previousPrinting = "2";
  StepBicolouredPrintingForward(s);
  EXPECT_EQ(s.selection.previousPrinting, "3");
  Choose(s, "4s", "4");
  // The first step left "3" here. Starting again from "4" makes any write by the named step
  // visible.
  s.selection.previousPrinting = "4";
  StepBicolouredPrintingBack(s);
  EXPECT_EQ(s.selection.currentPrinting, "2-3");
  EXPECT_EQ(s.selection.previousPrinting, "4") << "the step into 2-3 is a named one";
}

TEST(BicolouredStepsTest, AtTheLimitsHintSevenAndNothingChanges) {
  struct Case {
    const char* value;
    const char* printing;
    bool forward;
    int16_t sheet;
  };
  // The lower limit is printing 1 and the upper one is lastPrinting. "04" must count as 4 here, so
  // the limit is compared by number and not by text.
  for (const Case& c : {Case{"8s", "1", false, 2}, Case{"2s", "1", false, 2},
                        Case{"8s", "4", true, 2}, Case{"8s", "04", true, 1}}) {
    SessionState s;
    Choose(s, c.value, c.printing);
    s.selection.lastPrinting = "4";
    s.sheet.currentSheet = c.sheet;
    const bool changed =
        c.forward ? StepBicolouredPrintingForward(s) : StepBicolouredPrintingBack(s);
    EXPECT_FALSE(changed) << c.value << c.printing;
    EXPECT_EQ(s.info.messageCode, 7);
    EXPECT_EQ(s.selection.currentPrinting, c.printing) << "not even normalised";
    // The row 8s printing 1 carries this check: choosing its sheet would turn 2 into 0, as
    // TheSheetShown has it.
    EXPECT_EQ(s.sheet.currentSheet, c.sheet) << "nor the sheet chosen";
  }
}

// Taken literally the adjustment set the range's end to the pair's second
// printing, which cut a wider range the user had typed.
TEST(BicolouredSearchRangeTest, AJoinedPrintingOnlyWidensTheRange) {
  struct Case {
    const char* value;
    const char* from;
    const char* to;
    const char* newFrom;
    const char* newTo;
  };
  // Starting at the second half of a pair moves the start back: 3 to 9 of 4s becomes 2 to 9. An
  // end that falls short of the pair is raised: 2 to 2 becomes 2 to 3. The ends stay plain
  // numbers, so 9 of 8ø gives 9 to 10 although the printings are named 9a and 9b-10.
  const Case cases[] = {
      {"4s", "3", "3", "2", "3"},
      {"4s", "2", "2", "2", "3"},
      {"4s", "2", "9", "2", "9"},
      {"4s", "3", "9", "2", "9"},
      {"4\x9b", "97", "97", "96", "97"},
      {"4\x9b", "96", "96", "96", "97"},
      {"4\x9b", "101", "130", "101", "130"},
      {"4\x9b", "113", "120", "112", "120"},
      {"8\x9b", "10", "10", "9", "10"},
      {"8\x9b", "9", "9", "9", "10"},
      {"50\x9b", "12", "12", "12", "13"},
      {"8s", "2", "2", "2", "2"},
      {"4\x9b", "5", "5", "4", "5"},
      {"4\x9b", "6", "6", "6", "6"},
  };
  for (const Case& c : cases) {
    SessionState s;
    Choose(s, c.value, c.from);
    // For a search this field holds the end of the range and currentPrinting its start; in the
    // step tests it holds the remembered printing.
    s.selection.previousPrinting = c.to;
    WidenToJoinedPrinting(s);
    EXPECT_EQ(s.selection.currentPrinting, c.newFrom) << cp850::ToUtf8(c.value) << c.from;
    EXPECT_EQ(s.selection.previousPrinting, c.newTo) << cp850::ToUtf8(c.value) << c.from;
  }
}

TEST(BicolouredPrintingNamesTest, TheSingleColouredNamingIsUnchanged) {
  SessionState s;
  s.selection.issueLetter = "A";
  s.selection.currentValue = "4s";
  s.selection.currentPrinting = "8";
  NormalisePrinting(s);
  EXPECT_EQ(s.selection.currentPrinting, "8a");
  s.selection.issueLetter = "T";
  s.selection.currentValue = "2s";
  // NormaliseBicolouredPrinting turns this same input into 3a, so the two namings must not be
  // swapped for issue T.
  s.selection.currentPrinting = "3";
  NormalisePrinting(s);
  EXPECT_EQ(s.selection.currentPrinting, "3") << "the bicoloured parts are the bicoloured naming's";
}

}  // namespace
}  // namespace skv
