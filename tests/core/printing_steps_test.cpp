// Normalising and stepping printings, and taking a new value for the flaw
// functions.
#include "catalogue/printing_steps.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "info/hints.h"
#include "session/session_state.h"

namespace skv {
namespace {

// Runs tables of cases against the functions that normalise a printing, step it forward or back,
// and take a typed value for the flaw functions. Each parameterised test copies the strings of one
// case into a fresh SessionState, calls the function and then reads the same state back, because
// the functions work on the session in place. Only stepping and accepting also return a bool,
// which tells whether the request was carried out. Case names become part of the GoogleTest names,
// so they must be unique within their table and hold only letters, digits and underscores.
struct NormaliseCase {
  const char* name;
  const char* issue;
  const char* value;
  const char* printing;
  const char* expected;
};
// GoogleTest finds this overload through the namespace of the struct, so it has to stay beside it;
// otherwise a failure would dump the raw bytes of the case.
void PrintTo(const NormaliseCase& c, std::ostream* os) { *os << c.name; }

class NormalisePrintingTest : public testing::TestWithParam<NormaliseCase> {};

TEST_P(NormalisePrintingTest, GivesTheFormTheDataKnow) {
  const NormaliseCase& c = GetParam();
  SessionState s;
  s.selection.issueLetter = c.issue;
  s.selection.currentValue = c.value;
  s.selection.currentPrinting = c.printing;
  // Issue and value must be set before this call, since they decide which lettered or joined form
  // a number takes.
  NormalisePrinting(s);
  EXPECT_EQ(s.selection.currentPrinting, c.expected);
}

// The same number can end differently by value: "14" becomes "14a" for V 20\x9b but stays "14" for
// V 5\x9b. A letter the value doesn't have falls away first, so "8c" is read as 8 and then becomes
// "8a", while "4a" under A 16s is left as "4". An empty printing gives "0", not an empty string.
INSTANTIATE_TEST_SUITE_P(
    Printings, NormalisePrintingTest,
    testing::Values(NormaliseCase{"LeadingBlankAndZero", "A", "4s", " 07", "7"},
                    NormaliseCase{"TrailingLetter", "A", "4s", "12x", "12"},
                    NormaliseCase{"BlanksInside", "V", "5\x9b", "4 1", "41"},
                    NormaliseCase{"JoinedFromTwo", "A", "4s", "2", "2-3"},
                    NormaliseCase{"JoinedFromThree", "A", "4s", "3", "2-3"},
                    NormaliseCase{"JoinedStays", "A", "4s", "2-3", "2-3"},
                    NormaliseCase{"NumberOfALetteredPrinting", "A", "4s", "8", "8a"},
                    NormaliseCase{"LetteredPartStays", "A", "4s", "8b", "8b"},
                    NormaliseCase{"UnknownLetterIsThePrinting", "A", "4s", "8c", "8a"},
                    NormaliseCase{"TenA", "A", "4s", "10", "10a"},
                    NormaliseCase{"TwoSkilling", "A", "2s", "4", "4a"},
                    NormaliseCase{"ThreeSkilling", "A", "3s", "3b", "3b"},
                    NormaliseCase{"TwentyOre", "V", "20\x9b", "14", "14a"},
                    NormaliseCase{"TwentyOreB", "V", "20\x9b", "14b", "14b"},
                    NormaliseCase{"OtherValueKeepsItsNumber", "V", "5\x9b", "14", "14"},
                    NormaliseCase{"LettersOfAnotherValueGo", "A", "16s", "4a", "4"},
                    NormaliseCase{"NoNumber", "A", "4s", "", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

struct StepCase {
  const char* name;
  const char* issue;
  const char* value;
  const char* printing;
  // Upper limit of the step, also quoted in the hint when a step is refused.
  const char* lastPrinting;
  bool forward;
  const char* expected;
  // Expected return value; when false, the expected printing equals the starting one.
  bool changed;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class StepPrintingTest : public testing::TestWithParam<StepCase> {};

TEST_P(StepPrintingTest, StepsThroughLetteredParts) {
  const StepCase& c = GetParam();
  SessionState s;
  s.selection.issueLetter = c.issue;
  s.selection.currentValue = c.value;
  s.selection.currentPrinting = c.printing;
  s.selection.lastPrinting = c.lastPrinting;
  s.selection.previousPrinting = "prev";
  const bool changed = c.forward ? StepPrintingForward(s) : StepPrintingBack(s);
  EXPECT_EQ(changed, c.changed);
  EXPECT_EQ(s.selection.currentPrinting, c.expected);
  // A refused step leaves the printing alone and reports through the session: stepping forward
  // from 61 of 61 gives message 7 and the hint "Tryk fra 1 til 61".
  if (!c.changed) {
    EXPECT_EQ(s.info.messageCode, 7);
    EXPECT_EQ(HintText(s), std::string("Tryk fra 1 til ") + c.lastPrinting);
  }
}

// Lettered parts are stops of their own, entered from the near side: forward 7, 8a, 8b, 9, and
// backward 9 leads to 8b, not 8a. The joined printing is a single stop, so 1 goes to 2-3 and then
// to 4.
INSTANTIATE_TEST_SUITE_P(
    Steps, StepPrintingTest,
    testing::Values(
        // Back from A4s 4 is 3, which is the joined printing 2-3.
        StepCase{"A4sBackFromFour", "A", "4s", "4", "12", false, "2-3", true},
        StepCase{"A4sForwardFromJoined", "A", "4s", "2-3", "12", true, "4", true},
        StepCase{"A4sForwardFromOne", "A", "4s", "1", "12", true, "2-3", true},
        StepCase{"A4sBackFromJoined", "A", "4s", "2-3", "12", false, "1", true},
        StepCase{"A4sIntoLettered", "A", "4s", "7", "12", true, "8a", true},
        StepCase{"A4sLetteredParts", "A", "4s", "8a", "12", true, "8b", true},
        StepCase{"A4sOutOfLettered", "A", "4s", "8b", "12", true, "9", true},
        StepCase{"A4sBackIntoLettered", "A", "4s", "9", "12", false, "8b", true},
        StepCase{"A4sBackThroughParts", "A", "4s", "10b", "12", false, "10a", true},
        StepCase{"A4sBackFromEleven", "A", "4s", "11", "12", false, "10b", true},
        StepCase{"A4sForwardFromNine", "A", "4s", "9", "12", true, "10a", true},
        StepCase{"A2sForward", "A", "2s", "3", "7", true, "4a", true},
        StepCase{"A2sBack", "A", "2s", "5", "7", false, "4b", true},
        StepCase{"A3sForward", "A", "3s", "3a", "4", true, "3b", true},
        StepCase{"A3sBack", "A", "3s", "4", "4", false, "3b", true},
        StepCase{"TwentyOreForward", "V", "20\x9b", "14a", "39", true, "14b", true},
        StepCase{"TwentyOreBack", "V", "20\x9b", "14b", "39", false, "14a", true},
        StepCase{"TwentyOreNumberIntoLettered", "V", "20\x9b", "13", "39", true, "14a", true},
        StepCase{"PlainForward", "V", "5\x9b", "41", "61", true, "42", true},
        StepCase{"LastPrinting", "V", "5\x9b", "61", "61", true, "61", false},
        StepCase{"FirstPrinting", "V", "5\x9b", "1", "61", false, "1", false},
        StepCase{"A4sLast", "A", "4s", "12", "12", true, "12", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A numeric step is remembered; a step through lettered parts is not.
TEST(StepPrinting, ANumericStepIsRemembered) {
  SessionState s;
  s.selection.issueLetter = "A";
  s.selection.currentValue = "4s";
  s.selection.lastPrinting = "12";
  s.selection.currentPrinting = "5";
  s.selection.previousPrinting = "1";
  StepPrintingForward(s);
  // What is remembered is the printing stepped to (6), not the one left (5).
  EXPECT_EQ(s.selection.previousPrinting, "6");
  // Assigned directly, so previousPrinting still holds the 6 of the first step, and the check
  // below shows that 8a to 8b didn't overwrite it.
  s.selection.currentPrinting = "8a";
  StepPrintingForward(s);
  EXPECT_EQ(s.selection.previousPrinting, "6");
}

// For a refused case the two expected fields repeat the starting values "old" and "9.9", which
// proves that nothing was overwritten.
struct ValueCase {
  const char* name;
  const char* issue;
  const char* typed;
  bool accepted;
  const char* value;   // afterwards
  const char* cliche;  // afterwards
};
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class AcceptFlawValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(AcceptFlawValueTest, TakesOnlyValuesWithClicheFlaws) {
  const ValueCase& c = GetParam();
  SessionState s;
  s.selection.issueLetter = c.issue;
  // The starting values differ from what an accepted value writes, so a field that was skipped can
  // be told from one that was set.
  s.selection.currentValue = "old";
  s.selection.currentPrinting = "7";
  s.flaws.currentClicheText = "9.9";
  s.flaws.redrawMarkers.value = "old";
  s.flaws.redrawMarkers.order = FlawOrder::kByNumber;
  s.editor.inputText = c.typed;
  // The text that comes back into the input field when the typed value is refused.
  s.editor.inputPrevious = "prev";
  EXPECT_EQ(AcceptFlawValue(s), c.accepted);
  EXPECT_EQ(s.selection.currentValue, c.value);
  EXPECT_EQ(s.flaws.currentClicheText, c.cliche);
  // The printing goes back to 1 and both redraw markers are emptied even when the value is
  // refused, so these checks stand outside the branch.
  EXPECT_EQ(s.selection.currentPrinting, "1");
  EXPECT_EQ(s.flaws.redrawMarkers.value, "");
  EXPECT_EQ(s.flaws.redrawMarkers.order, std::nullopt);
  if (c.accepted) {
    // The input keeps its typed spelling: "16S" stays there while currentValue becomes "16s".
    EXPECT_EQ(s.editor.inputText, c.typed);
  } else {
    EXPECT_EQ(s.info.messageCode, 6);
    EXPECT_EQ(HintText(s), "V\x91rdi findes ikke");
    EXPECT_EQ(s.editor.inputText, "prev");
  }
}

// The first cliché is "1.1" where the numbers carry a series and "1" otherwise. Issue and value
// are looked up together, so 5\x9b is taken under V and refused under A.
INSTANTIATE_TEST_SUITE_P(
    Values, AcceptFlawValueTest,
    testing::Values(ValueCase{"SeriesValue", "A", "4s", true, "4s", "1.1"},
                    ValueCase{"PlateValue", "P", "4s", true, "4s", "1.1"},
                    ValueCase{"OreWithSeries", "M", "4\x9b", true, "4\x9b", "1.1"},
                    ValueCase{"PlainValue", "V", "5\x9b", true, "5\x9b", "1"},
                    ValueCase{"Cents", "V", "1c", true, "1c", "1"},
                    ValueCase{"UpperCaseTyped", "A", "16S", true, "16s", "1"},
                    ValueCase{"ValueOfAnotherIssue", "A", "5\x9b", false, "old", "9.9"},
                    ValueCase{"UnknownValue", "J", "7a", false, "old", "9.9"},
                    ValueCase{"Empty", "A", "", false, "old", "9.9"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skv
