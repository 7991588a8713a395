// The names of printings: the joined printings, their completion in
// occurrence lists, and a naming record other than the single-coloured one
// going through the same operations.
#include "catalogue/printing_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "catalogue/printing_steps.h"
#include "session/session_state.h"

namespace skv {
namespace {

TEST(JoinedPrintings, AreFoundByTheirLabelAndByEitherPrinting) {
  for (const char* printing : {"96", "97", "96-97"}) {
    const JoinedPrinting* joined = FindJoinedPrinting("T4\x9b", printing);
    ASSERT_NE(joined, nullptr) << printing;
    EXPECT_EQ(joined->label, "96-97");
  }
  // "9b" and "10" share a block; the number 9 is the lettered part 9a.
  ASSERT_NE(FindJoinedPrinting("T8\x9b", "10"), nullptr);
  EXPECT_EQ(FindJoinedPrinting("T8\x9b", "10")->label, "9b-10");
  EXPECT_EQ(FindJoinedPrinting("T8\x9b", "9"), nullptr);
  EXPECT_EQ(FindJoinedPrinting("T4\x9b", "98"), nullptr);
  // The pair belongs to its value and issue.
  EXPECT_EQ(FindJoinedPrinting("A4s", "3")->label, "2-3");
  EXPECT_EQ(FindJoinedPrinting("A2s", "3"), nullptr);
  EXPECT_EQ(FindJoinedPrinting("T8\x9b", "4"), nullptr);
}

TEST(JoinedPrintings, EveryLabelJoinsItsTwoPrintings) {
  for (const JoinedPrinting& joined : JoinedPrintings()) {
    SCOPED_TRACE(std::string(joined.valueCode) + std::string(joined.label));
    EXPECT_EQ(joined.label, std::string(joined.first) + "-" + std::string(joined.second))
        << "the label";
    EXPECT_TRUE(joined.label.ends_with(joined.listed.substr(joined.listed.find('-') + 1)));
    EXPECT_EQ(joined.listed.substr(0, joined.listed.find('-')), joined.first);
  }
}

struct CompletionCase {
  const char* stored;
  const char* shown;
};
void PrintTo(const CompletionCase& c, std::ostream* os) { *os << c.stored; }

class CompletedPrintingCodeTest : public testing::TestWithParam<CompletionCase> {};

TEST_P(CompletedPrintingCodeTest, GivesTheCodeWhole) {
  EXPECT_EQ(CompletedPrintingCode(GetParam().stored), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Codes, CompletedPrintingCodeTest,
                         testing::Values(CompletionCase{"4\x9b"
                                                        "96-9",
                                                        "4\x9b"
                                                        "96-97"},
                                         CompletionCase{"4\x9b"
                                                        "101-",
                                                        "4\x9b"
                                                        "101-2"},
                                         CompletionCase{"4\x9b"
                                                        "112-",
                                                        "4\x9b"
                                                        "112-3"},
                                         CompletionCase{"8\x9b"
                                                        "9b-1",
                                                        "8\x9b"
                                                        "9b-10"},
                                         CompletionCase{"8\x9b"
                                                        "103-",
                                                        "8\x9b"
                                                        "103-4"},
                                         CompletionCase{"50\x9b"
                                                        "12-",
                                                        "50\x9b"
                                                        "12-13"},
                                         // Codes that fit in six characters are stored whole.
                                         CompletionCase{"4s2-3", "4s2-3"},
                                         CompletionCase{"4\x9b"
                                                        "4-5",
                                                        "4\x9b"
                                                        "4-5"},
                                         CompletionCase{"4s12", "4s12"}, CompletionCase{"", ""}));

// A naming of the shape the bicoloured issue needs, written in the test: a
// rule on the typed text, lettered parts, a pair whose first printing is a
// lettered one, PgUp into the joined printings and nothing rewritten at the
// limits.
// clang-format off
constexpr PrintingRename kRetyped[] = {{"T16\x9b" "33a", "33A"}, {"T16\x9b" "33b", "33B"}};
constexpr std::string_view kLettered[] = {"T8\x9b" "9a", "T8\x9b" "9b-10", "T16\x9b" "33A",
                                          "T16\x9b" "33B"};
constexpr PrintingRename kCanonical[] = {{"T8\x9b" "9", "9a"}, {"T16\x9b" "33", "33A"}};
constexpr PrintingRename kBack[] = {{"T8\x9b" "9b-10", "9a"}};
constexpr PrintingRename kForward[] = {{"T8\x9b" "9a", "9b-10"}};
// clang-format on
constexpr PrintingNaming kTwinNaming{kRetyped, kLettered, kCanonical, kBack, kForward, true, false};

struct NameCase {
  const char* value;
  const char* printing;
  const char* name;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.value << " " << c.printing; }

class TwinPrintingNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(TwinPrintingNameTest, GoesByItsOwnRecordAndTheJoinedPrintings) {
  const NameCase& c = GetParam();
  EXPECT_EQ(PrintingName(kTwinNaming, "T", c.value, c.printing), c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Names, TwinPrintingNameTest,
    testing::Values(NameCase{"8\x9b", "10", "9b-10"}, NameCase{"8\x9b", "9b-10", "9b-10"},
                    NameCase{"8\x9b", "9", "9a"}, NameCase{"8\x9b", "9b", "9a"},
                    NameCase{"8\x9b", " 07", "7"}, NameCase{"4\x9b", "97", "96-97"},
                    NameCase{"4\x9b", "96-97", "96-97"}, NameCase{"4\x9b", "96 - 97", "96-97"},
                    NameCase{"4s", "3", "2-3"}, NameCase{"16\x9b", "33a", "33A"},
                    NameCase{"16\x9b", "33b", "33B"}, NameCase{"16\x9b", "33", "33A"},
                    // The single-coloured A4s 8a is no part of this naming.
                    NameCase{"4s", "8a", "8"}));

// The selection a step starts from.
SelectionState& Choose(SessionState& s, const char* issue, const char* value, const char* last,
                       const char* printing, const char* previous = "") {
  SelectionState& sel = s.selection;
  sel.issueLetter = issue;
  sel.currentValue = value;
  sel.lastPrinting = last;
  sel.currentPrinting = printing;
  sel.previousPrinting = previous;
  return sel;
}

TEST(TwinPrintingSteps, StepIntoAndOverJoinedPrintings) {
  SessionState s;
  SelectionState& sel = Choose(s, "T", "4\x9b", "130", "98", "90");
  // PgUp from the printing behind a pair names the pair at once.
  EXPECT_TRUE(StepPrintingBack(s, kTwinNaming));
  EXPECT_EQ(sel.currentPrinting, "96-97");
  EXPECT_EQ(sel.previousPrinting, "90") << "a step to a named printing is not remembered";
  EXPECT_TRUE(StepPrintingForward(s, kTwinNaming));
  EXPECT_EQ(sel.currentPrinting, "98");
  // PgUp from the pair steps by number, below it.
  sel.currentPrinting = "96-97";
  EXPECT_TRUE(StepPrintingBack(s, kTwinNaming));
  EXPECT_EQ(sel.currentPrinting, "95");
  EXPECT_EQ(sel.previousPrinting, "95");

  // The pair whose first printing is lettered: the tables lead into it and
  // out of it backwards, the pair itself forwards.
  sel.currentValue = "8\x9b";
  sel.currentPrinting = "9a";
  EXPECT_TRUE(StepPrintingForward(s, kTwinNaming));
  EXPECT_EQ(sel.currentPrinting, "9b-10");
  EXPECT_TRUE(StepPrintingForward(s, kTwinNaming));
  EXPECT_EQ(sel.currentPrinting, "11");
  EXPECT_TRUE(StepPrintingBack(s, kTwinNaming));
  EXPECT_EQ(sel.currentPrinting, "9b-10");
  EXPECT_TRUE(StepPrintingBack(s, kTwinNaming));
  EXPECT_EQ(sel.currentPrinting, "9a");
}

TEST(TwinPrintingSteps, ARefusedStepLeavesThePrintingAsItIs) {
  SessionState s;
  SelectionState& sel = Choose(s, "T", "8\x9b", "12", "12 ");
  EXPECT_FALSE(StepPrintingForward(s, kTwinNaming));
  EXPECT_EQ(sel.currentPrinting, "12 ");
  EXPECT_EQ(s.info.messageCode, 7);
  // The single-coloured naming writes it as the data know it.
  sel.issueLetter = "A";
  sel.currentValue = "4s";
  EXPECT_FALSE(StepPrintingForward(s));
  EXPECT_EQ(sel.currentPrinting, "12");
}

// The single-coloured PgUp from A4s 4 steps by number and is remembered.
TEST(SingleColouredPrintingSteps, BackIntoTheJoinedPrintingGoesByNumber) {
  SessionState s;
  SelectionState& sel = Choose(s, "A", "4s", "12", "4", "9");
  EXPECT_TRUE(StepPrintingBack(s));
  EXPECT_EQ(sel.currentPrinting, "2-3");
  EXPECT_EQ(sel.previousPrinting, "3");
}

}  // namespace
}  // namespace skv
