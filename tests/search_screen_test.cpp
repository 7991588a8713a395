// The search screen: typed keys and their normalisation, the rules by which
// each form row stores what was typed, the column triples, the cursor keys,
// entering and leaving the screen, and a whole visit driven by a key script
// on the headless platform.
#include "search/search_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/catalogue_tables.h"
#include "data/cp850.h"
#include "platform/headless/headless_platform.h"
#include "screen/primitives.h"
#include "search/result_list.h"
#include "search/search_run.h"
#include "session/screen_routes.h"
#include "session/screen_setup.h"
#include "session/session_state.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "tests/headless_session.h"
#include "tests/search_fixture.h"
#include "tests/test_support.h"

namespace skv {
namespace {

// Stored text is in code page 850, one byte a character, so expected values are written as
// escapes. A UTF-8 "ø" in the source would be two bytes and compare unequal.
constexpr const char* kNone = "\xfa";    // "·"
constexpr const char* kAbsent = "\xf6";  // "÷"
constexpr const char* kTopRow = "\x9b";  // "ø"

using test::RecordingLog;
using test::TextEvent;

// Joins the three column criteria without a separator; index 0 is skipped because stamps count
// from 1. Column ten is the digit 0, so "890" reads as columns 8, 9 and 10.
std::string Columns(const SessionState& s) {
  const auto& c = s.criteria.columnCriterion;
  return c[1] + c[2] + c[3];
}

// A session at 640 x 480 on the headless platform, on the search screen of
// issue A, value 2s, printings 1-3 (of 7).
class SearchScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    RenewFonts(s);
    s.statusCode = 0;
    s.shell.versionLine = "SKIVORA Version 7.01";
    // The leading zero byte is built as a one-character string, because a literal starting with \0
    // would end at once when converted from const char*.
    s.shell.ownerNotice = std::string(1, '\0') + " Demonstration";
    Enter("A", "2s", "1", "3");
  }

  // Goes through the real entry step and can be called again within a test to come in afresh. The
  // value is given in UTF-8, unlike the code page 850 text that the session holds afterwards.
  void Enter(const std::string& issue, const std::string& valueUtf8, const std::string& from,
             const std::string& to) {
    test::ChooseRange(s, issue, valueUtf8, from, to);
    s.selection.icelandGroup = issue == "I" ? 1 : 0;
    // Must be set before entering: from the start screen the chosen range stays, while from
    // another screen a changed from-printing is searched alone.
    s.shell.fromStartScreen = 1;
    EnterSearchScreen(s);
  }

  // Hands one key straight to the handler, without the key loop. The result is the screen the key
  // asks for, or nullopt if the user stays; the leaving steps have not run at that point.
  std::optional<ScreenId> Press(const std::string& key) { return HandleSearchKey(s, key); }
  // A key that leaves, as the key loop takes it when the next screen exists:
  // the screen's leaving steps follow.
  std::optional<ScreenId> PressAndLeave(const std::string& key) {
    const std::optional<ScreenId> next = Press(key);
    if (next) LeaveSearchScreen(s, *next);
    return next;
  }
  void Type(const std::string& text) {
    // One byte is one key, so an escape such as \x9b arrives as a single typed character. The
    // handler's answers are dropped, so a test that expects to leave uses Press or PressAndLeave.
    for (char c : text) Press(std::string(1, c));
  }
  // Puts the cursor on a form field as if the user had moved there.
  void Field(int row, int field) {
    s.search.cursorRow = static_cast<int16_t>(row);
    s.search.cursorField = static_cast<int16_t>(field);
    // An empty edit text makes the next typed character begin a new entry. Otherwise it would be
    // joined to what was typed in the field before.
    s.search.editText.clear();
  }

  // The session has to be declared before the three references below, since members are
  // initialised in the order of declaration and the references point into it.
  test::HeadlessSession h{2};
  SessionState& s = h.s;
  HeadlessPlatform& platform = h.platform;
  RecordingLog& log = h.log;
  // Stays empty here; the derived fixtures that open data sections fill it. Being declared last it
  // is destroyed first, while the session still exists.
  std::unique_ptr<test::DataFixture> fixture_;
};

// ---------------------------------------------------------------------------
// Typed characters

TEST(SearchKeys, Normalisation) {
  struct Case {
    std::string typed;
    std::string read;
  };
  // Punctuation folds into three marks: dot, absent and "*". Note that "+" means absent, not
  // present, and that "(" becomes "*" while ")" stays as it is. Letters, digits and named keys
  // pass through unchanged.
  const std::vector<Case> cases{
      {".", "."},
      {":", "."},
      {",", "."},
      {";", "."},
      {"<", "."},
      {">", "."},
      {"\xf6", kAbsent},
      {"-", kAbsent},
      {"_", kAbsent},
      {"+", kAbsent},
      {"?", kAbsent},
      {"/", kAbsent},
      {"*", "*"},
      {"'", "*"},
      {"\\", "*"},
      {"|", "*"},
      {"\x9b", "*"},
      {"\x9d", "*"},
      {"(", "*"},
      {"\"", "*"},
      {"\xd8", "*"},
      {"\xf8", "*"},
      {"a", "a"},
      {"7", "7"},
      {")", ")"},
      {keys::kF1, keys::kF1},
      {keys::kLeft, keys::kLeft},
  };
  // The typed key is converted to UTF-8 for the message, so that a failing byte such as \x9b can
  // be read in the test output.
  for (const Case& c : cases)
    EXPECT_EQ(NormaliseSearchKey(c.typed), c.read) << cp850::ToUtf8(c.typed);
}

// ---------------------------------------------------------------------------
// What each row stores

struct CommitCase {
  // One typed entry and the text it should leave behind. The name becomes the test's name, so it
  // may hold only letters and digits and must be unique in the table.
  const char* name;
  // Row and field are cursor positions on the form. Row 1 field 2 is the value, row 2 fields 2 and
  // 3 are the from- and to-printing, and rows 5, 6 and 7 hold columns, types and clichés with one
  // field for each stamp of the strip.
  int row, field, strip;
  const char* typed;  // key by key
  // Reads the result from the session after typing, so that one test body can check criteria and
  // printing ranges alike.
  std::function<std::string(const SessionState&)> field_text;
  const char* expected;
};

// Here k is the stamp's place in the strip, counted from 1, the same number as the form field in
// rows 5 to 7.
std::string TypeOf(const SessionState& s, int k) {
  return s.criteria.typeCriterion[static_cast<size_t>(k)];
}
std::string ClicheOf(const SessionState& s, int k) {
  return s.criteria.clicheCriterion[static_cast<size_t>(k)];
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CommitCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const CommitCase& c, std::ostream* os) { *os << c.name; }

class CommitFieldTest : public SearchScreenTest, public testing::WithParamInterface<CommitCase> {};

TEST_P(CommitFieldTest, StoredText) {
  const CommitCase& c = GetParam();
  // The strip is set before the cursor is placed, because a field beyond the strip's length is not
  // kept: field 2 needs a strip of at least two stamps.
  s.criteria.stripLength = static_cast<int16_t>(c.strip);
  Field(c.row, c.field);
  // No Enter or cursor key follows. The field is stored as the keys come in, which is why the
  // check can stand directly after the typing.
  Type(c.typed);
  EXPECT_EQ(c.field_text(s), c.expected);
}

auto Cliche1 = [](const SessionState& s) { return ClicheOf(s, 1); };
auto Type1 = [](const SessionState& s) { return TypeOf(s, 1); };
auto Type2 = [](const SessionState& s) { return TypeOf(s, 2); };
// The member names do not show it, but currentPrinting is the from end and previousPrinting the to
// end of the range.
auto Range = [](const SessionState& s) {
  return s.selection.currentPrinting + "-" + s.selection.previousPrinting;
};

// The table starts from issue A 2s with range 1-3 of 7. Typing "12A5" gives 12, then 1 when the A
// arrives, then 15. In the from field "2x" loses its letter and the 2 is written to both ends. In
// the to field 99 is cut to 7, and "0004" is cut to "000", whose zero is raised to the
// from-printing 1; uncut, it would have given 1-4.
INSTANTIATE_TEST_SUITE_P(
    SearchScreen, CommitFieldTest,
    testing::Values(CommitCase{"ClicheWithDot", 7, 1, 1, "12.3", Cliche1, "12.3"},
                    CommitCase{"ClicheLetterLeavesTheFirstCharacter", 7, 1, 1, "12A", Cliche1, "1"},
                    CommitCase{"ClicheTypingGoesOnFromWhatWasKept", 7, 1, 1, "12A5", Cliche1, "15"},
                    CommitCase{"ClicheSeventhCharacterCutsToFive", 7, 1, 1, "1234567", Cliche1,
                               "12345"},
                    CommitCase{"ClicheEndingInDot", 7, 1, 1, "12.", Cliche1, "12."},
                    CommitCase{"ClicheCommaIsADot", 7, 1, 1, "12,5", Cliche1, "12.5"},
                    // A letter is kept only as the first character: "iv12" becomes I12.
                    CommitCase{"ClicheUpperCaseAndOneLetter", 7, 1, 1, "iv12", Cliche1, "I12"},
                    CommitCase{"ClicheMustBeAbsent", 7, 1, 1, "-", Cliche1, kAbsent},
                    CommitCase{"ClicheMustBePresent", 7, 1, 1, "\x9b", Cliche1, "*"},
                    CommitCase{"TypeUpperCaseAndTwoCharacters", 6, 1, 1, "2ab", Type1, "2A"},
                    CommitCase{"TypeClosedByBlank", 6, 1, 1, "2 ", Type1, "2 "},
                    CommitCase{"TypeBlankOnlyAfterOneCharacter", 6, 1, 1, "12 ", Type1, "12"},
                    CommitCase{"TypeDotClears", 6, 1, 1, "2.", Type1, kNone},
                    CommitCase{"TypeQuestionMarkMeansAbsent", 6, 1, 1, "?", Type1, kAbsent},
                    CommitCase{"TypeAfterAbsentStartsAfresh", 6, 1, 1, "-3", Type1, "3"},
                    CommitCase{"TypeLettersVAndTAreTypedHere", 6, 2, 2, "t", Type2, "T"},
                    CommitCase{"FromTakesBothEnds", 2, 2, 1, "2", Range, "2-2"},
                    CommitCase{"FromDropsALastLetter", 2, 2, 1, "2x", Range, "2-2"},
                    CommitCase{"FromZeroIsOne", 2, 2, 1, "0", Range, "1-1"},
                    CommitCase{"ToWithinThePrintings", 2, 3, 1, "99", Range, "1-7"},
                    CommitCase{"ToCutToThreeCharacters", 2, 3, 1, "0004", Range, "1-1"}),
    [](const testing::TestParamInfo<CommitCase>& info) { return std::string(info.param.name); });

TEST_F(SearchScreenTest, ToNeverBelowFrom) {
  Field(2, 2);
  Type("4");
  Field(2, 3);
  // Typing 4 as from-printing has already made the range 4-4. The 2 typed here lies below it and
  // is raised to 4, instead of pulling the from end down.
  Type("2");
  EXPECT_EQ(s.selection.currentPrinting, "4");
  EXPECT_EQ(s.selection.previousPrinting, "4");
}

TEST_F(SearchScreenTest, FromResetsThePositionOfTheOtherScreens) {
  // Any text other than "1" would do: it shows that a new from-printing overwrites a position left
  // by another screen.
  s.selection.currentPositionText = "B37";
  Field(2, 2);
  Type("2");
  EXPECT_EQ(s.selection.currentPositionText, "1");
}

TEST_F(SearchScreenTest, ValueChangeLooksTheValueUp) {
  Field(1, 2);
  Type("4S");
  EXPECT_EQ(s.selection.currentValue, "4s");
  EXPECT_EQ(s.selection.valueKnown, 1);
  EXPECT_EQ(s.selection.lastPrinting, "12");
  EXPECT_EQ(Range(s), "1-12");
  EXPECT_EQ(s.picture.stampColour, PaletteColour(s.screen, 12));

  Enter("V", "5\u00f8", "1", "1");
  Field(1, 2);
  Type("10o");  // "o" for øre
  EXPECT_EQ(s.selection.currentValue, "10\x9b");
  EXPECT_EQ(s.selection.lastPrinting, "57");
}

TEST_F(SearchScreenTest, BackspaceShortensTheFieldAndLeavesNoCriterionAtLast) {
  Field(1, 2);
  // Backspace works on the stored text even though nothing has been typed yet. "2s" becomes "2",
  // which is no value of the issue, and the next press leaves the no-criterion mark and not an
  // empty string.
  Press(keys::kBackspace);
  EXPECT_EQ(s.selection.currentValue, "2");
  EXPECT_EQ(s.selection.valueKnown, 0);
  Press(keys::kBackspace);
  EXPECT_EQ(s.selection.currentValue, kNone);

  // The three columns stand or fall together: one Backspace in the first field clears the whole
  // triple.
  s.criteria.columnCriterion = {"", "4", "5", "6"};
  Field(5, 1);
  Press(keys::kBackspace);
  EXPECT_EQ(Columns(s), std::string(kNone) + kNone + kNone);

  // The four presses go 1.23, 1.2, "1.", 1 and then the no-criterion mark.
  s.criteria.clicheCriterion[1] = "1.23";
  Field(7, 1);
  Press(keys::kBackspace);
  EXPECT_EQ(ClicheOf(s, 1), "1.2");
  Press(keys::kBackspace);
  Press(keys::kBackspace);
  Press(keys::kBackspace);
  EXPECT_EQ(ClicheOf(s, 1), kNone);
}

// ---------------------------------------------------------------------------
// Column triples

struct TripleCase {
  const char* name;
  // The strip's length and the field of the typed stamp together decide which columns are allowed.
  int strip, field;
  const char* typed;
  const char* columns;  // the three column criteria
  int beeps;
};

void PrintTo(const TripleCase& c, std::ostream* os) { *os << c.name; }

class ColumnTripleTest : public SearchScreenTest, public testing::WithParamInterface<TripleCase> {};

TEST_P(ColumnTripleTest, Columns) {
  const TripleCase& c = GetParam();
  s.criteria.stripLength = static_cast<int16_t>(c.strip);
  // An accepted triple to fall back on: columns 2, 3, 4.
  Field(5, 1);
  // This triple is what a refused key must leave standing. If it were not accepted, the later
  // expectations of "234" would mean nothing, hence the ASSERT that follows.
  Type("2");
  ASSERT_EQ(Columns(s), "234");
  Field(5, c.field);
  // Beeps are counted from here, so that only the case's own typing is measured.
  const int before = platform.Beeps();
  Type(c.typed);
  EXPECT_EQ(Columns(s), c.columns);
  EXPECT_EQ(platform.Beeps() - before, c.beeps);
}

// The typed column belongs to the stamp of the cursor's field, and the triple is counted back from
// there. In field 3, "0" is column 10, so the strip starts in 8 and gives "890". A pair with its
// second stamp in column 10 starts in 9 and gives "901", where the third column runs round to 1
// but is not used. A strip that would begin before column 1 or end after 10 is refused with one
// beep: 9 as the start of three would need column 11.
INSTANTIATE_TEST_SUITE_P(
    SearchScreen, ColumnTripleTest,
    testing::Values(TripleCase{"NineStartsNoStripOfThree", 3, 1, "9", "234", 1},
                    TripleCase{"EightStartsTheLastStripOfThree", 3, 1, "8", "890", 0},
                    TripleCase{"TenAsTheThirdStamp", 3, 3, "0", "890", 0},
                    TripleCase{"TenForASingleStamp", 1, 1, "0", "012", 0},
                    TripleCase{"SecondStampOfAPairNotInColumnOne", 2, 2, "1", "234", 1},
                    TripleCase{"SecondStampOfAPair", 2, 2, "0", "901", 0},
                    TripleCase{"MiddleOfAStrip", 3, 2, "9", "890", 0},
                    TripleCase{"MiddleOfAStripNotInColumnTen", 3, 2, "0", "234", 1},
                    TripleCase{"ThirdStampNotInColumnTwo", 3, 3, "2", "234", 1},
                    TripleCase{"OnlyTheFirstCharacterCounts", 1, 1, "7x", "789", 0},
                    TripleCase{"TopRow", 1, 1, "o", "\x9b\x9b\x9b", 0},
                    TripleCase{"TopRowTypedAsOe", 1, 1, "\x9b", "\x9b\x9b\x9b", 0},
                    TripleCase{"BottomRow", 1, 1, "N", "nnn", 0},
                    TripleCase{"DotClears", 1, 1, ".", "\xfa\xfa\xfa", 0},
                    TripleCase{"OtherLetterChangesNothing", 1, 1, "x", "234", 1}),
    [](const testing::TestParamInfo<TripleCase>& info) { return std::string(info.param.name); });

TEST_F(SearchScreenTest, UnusableDigitBeforeAnyTripleLeavesNoColumn) {
  s.criteria.stripLength = 3;
  Field(5, 1);
  // With no accepted triple to fall back on, the refused 9 leaves the no-criterion marks, and it
  // still beeps once.
  Type("9");
  EXPECT_EQ(Columns(s), std::string(kNone) + kNone + kNone);
  EXPECT_EQ(platform.Beeps(), 1);
}

TEST_F(SearchScreenTest, LongerStripsClearColumnsTheyCannotStartIn) {
  s.criteria.stripLength = 1;
  Field(5, 1);
  // A single stamp may stand in column 10, but a pair cannot start there, so F2 must clear the
  // columns as it lengthens the strip.
  Type("0");
  Press(keys::kF2);
  EXPECT_EQ(Columns(s), std::string(kNone) + kNone + kNone);
  EXPECT_EQ(s.criteria.stripLength, 2);

  Field(5, 1);
  Type("9");
  EXPECT_EQ(Columns(s), "901");  // a pair in columns 9 and 10
  // Three stamps starting in column 9 would reach column 11, so the triple that was valid for a
  // pair is dropped.
  Press(keys::kF3);
  EXPECT_EQ(Columns(s), std::string(kNone) + kNone + kNone);
  EXPECT_EQ(s.criteria.stripLength, 3);

  Field(5, 1);
  Type("3");
  // Going from three stamps to two cannot make a valid start invalid, and column 3 suits both
  // lengths, so the triple stays.
  Press(keys::kF2);
  EXPECT_EQ(Columns(s), "345");
}

// ---------------------------------------------------------------------------
// The cursor

TEST_F(SearchScreenTest, UpAndDownStepOverTheRowsWithoutFields) {
  std::vector<int> rows;
  for (int i = 0; i < 6; ++i) {
    Press(keys::kDown);
    rows.push_back(s.search.cursorRow);
  }
  for (int i = 0; i < 6; ++i) {
    Press(keys::kUp);
    rows.push_back(s.search.cursorRow);
  }
  // Rows 3 and 4 are stepped over in both directions. The repeated 7s and 1s show that the cursor
  // stops at the ends and does not wrap round.
  EXPECT_EQ(rows, (std::vector<int>{2, 5, 6, 7, 7, 7, 6, 5, 2, 1, 1, 1}));
  EXPECT_EQ(s.search.cursorField, 2);
}

TEST_F(SearchScreenTest, RightFromTheValueEntersTheListAndLeftComesBack) {
  Press(keys::kRight);
  // In the list, cursorRow counts the lines of the list and no longer the rows of the form. The
  // form position is remembered apart, which is how Left can return to it.
  EXPECT_EQ(s.search.cursorField, kListField);
  EXPECT_EQ(s.search.cursorRow, 1);  // no search yet: the list has no other row
  Press(keys::kDown);
  EXPECT_EQ(s.search.cursorRow, 1);
  Press(keys::kLeft);
  EXPECT_EQ(s.search.cursorRow, 1);
  EXPECT_EQ(s.search.cursorField, 2);
}

TEST_F(SearchScreenTest, RightInTheCriteriaRowsStopsAtTheStrip) {
  s.criteria.stripLength = 2;
  Field(6, 1);
  Press(keys::kRight);
  EXPECT_EQ(s.search.cursorField, 2);
  // Field 2 is the last stamp of a pair, so this second Right goes on into the list and not to
  // field 3.
  Press(keys::kRight);
  EXPECT_EQ(s.search.cursorField, kListField);
  Press(keys::kLeft);
  EXPECT_EQ(s.search.cursorRow, 6);
  EXPECT_EQ(s.search.cursorField, 2);
  // A field beyond the strip is never kept.
  s.criteria.stripLength = 3;
  Field(7, 3);
  // F1 shortens the strip to one stamp while the cursor stands on the third, so the cursor has to
  // fall back to field 1.
  Press(keys::kF1);
  EXPECT_EQ(s.search.cursorField, 1);
}

TEST_F(SearchScreenTest, HomeEndTabAndTheStripKeysInTheList) {
  Field(7, 1);
  Press(keys::kHome);
  EXPECT_EQ(s.search.cursorRow, 1);
  EXPECT_EQ(s.search.cursorField, 2);
  Press(keys::kEnd);
  EXPECT_EQ(s.search.cursorRow, 5);
  EXPECT_EQ(s.search.cursorField, 1);

  s.criteria.typeCriterion[2] = "4";
  s.criteria.columnCriterion = {"", "3", "4", "5"};
  // One "#" clears both the columns and the types, including the type of a stamp other than the
  // first, and puts the cursor on the type row.
  Press("#");
  EXPECT_EQ(Columns(s), std::string(kNone) + kNone + kNone);
  EXPECT_EQ(TypeOf(s, 2), kNone);
  EXPECT_EQ(s.search.cursorRow, 6);
  s.criteria.typeCriterion[1] = "4";
  Field(1, 2);
  // Tab goes to the first type field from anywhere on the form, here from the value, and clears
  // the type on the way, so the next key starts a new one.
  Press(keys::kTab);
  EXPECT_EQ(TypeOf(s, 1), kNone);
  EXPECT_EQ(s.search.cursorRow, 6);
  EXPECT_EQ(s.search.cursorField, 1);

  Press(keys::kRight);
  Press(keys::kF2);
  // F2 puts the cursor on row 4, a row that Up and Down step over, so it can be reached this way
  // but not with the arrows.
  EXPECT_EQ(s.search.cursorRow, 4);
  EXPECT_EQ(s.search.cursorField, 1);
}

TEST_F(SearchScreenTest, LettersVAndTJumpToValueAndPrinting) {
  // Set to something other than 0, so that the check below shows that the jump to the value resets
  // it.
  s.remembered.compositeMode = 2;
  Field(2, 3);
  Press("v");
  EXPECT_EQ(s.search.cursorRow, 1);
  EXPECT_EQ(s.search.cursorField, 2);
  EXPECT_EQ(s.remembered.compositeMode, 0);
  EXPECT_EQ(s.selection.currentValue, "2s");
  Press(keys::kRight);
  // Pressed in the list, T is a jump; in a type field the same letter is typed text. The unchanged
  // range shows that it was not taken as a printing.
  Press("T");
  EXPECT_EQ(s.search.cursorRow, 2);
  EXPECT_EQ(s.search.cursorField, 2);
  EXPECT_EQ(Range(s), "1-3");
}

TEST_F(SearchScreenTest, AmpersandTogglesUnknownTypes) {
  Press("&");
  EXPECT_EQ(s.criteria.includeUnknownTypes, 1);
  Press("&");
  EXPECT_EQ(s.criteria.includeUnknownTypes, 0);
}

TEST_F(SearchScreenTest, WhatWasTypedStaysInItsField) {
  s.criteria.stripLength = 2;
  Field(6, 1);
  Type("4");
  // Moving on must close the entry. If the typed "4" went along with the cursor, the next key
  // could store it in field 2 as well.
  Press(keys::kRight);
  Press("&");
  EXPECT_EQ(TypeOf(s, 1), "4");
  EXPECT_EQ(TypeOf(s, 2), kNone);
  // Typing a value and going down does not make it a printing.
  Field(1, 2);
  // 3s has four printings, hence 1-4 below. Had the text "3s" been stored again in the from field,
  // its letter would have been dropped and the range would be 3-3.
  Type("3s");
  Press(keys::kDown);
  EXPECT_EQ(s.selection.currentValue, "3s");
  EXPECT_EQ(Range(s), "1-4");
}

// ---------------------------------------------------------------------------
// Enter, Esc and the other screens

TEST_F(SearchScreenTest, UnknownValueRefusesTheSearch) {
  Field(1, 2);
  // No such value exists in issue A. The lookup leaves valueKnown 0 and the range 0-0, and that
  // state is what makes Enter refuse.
  Type("9s");
  ASSERT_EQ(s.selection.valueKnown, 0);
  EXPECT_EQ(Range(s), "0-0");
  const int beeps = platform.Beeps();
  // Emptied so that a hint found below must have been drawn by Enter, not by the typing before it.
  log.texts.clear();
  Field(6, 1);
  Press(keys::kEnter);
  EXPECT_EQ(platform.Beeps(), beeps + 1);
  bool hinted = false;
  for (const TextEvent& e : log.texts)
    hinted = hinted || (e.text == "V\x91rdi findes ikke" && e.x == 41 && e.y == 59);
  EXPECT_TRUE(hinted);
  // The cursor was on the type row. The refusal sends it to the value field, where the mistake can
  // be put right, and foundCount stays at -1, the mark for no search made.
  EXPECT_EQ(s.search.cursorRow, 1);
  EXPECT_EQ(s.search.cursorField, 2);
  EXPECT_EQ(s.search.foundCount, -1);

  // Esc does not carry the unknown value back.
  EXPECT_EQ(PressAndLeave(keys::kEsc), ScreenId::kStartScreen);
  EXPECT_EQ(s.selection.currentValue, "2s");
}

// The bicoloured search exists: an aur value typed on an Iceland search
// leaves for it with issue T, without a beep.
TEST_F(SearchScreenTest, IcelandValueOfTheBicolouredIssueLeavesForItsSearch) {
  Enter("I", "3a", "1", "1");
  Field(1, 2);
  const int beeps = platform.Beeps();
  Type("25");
  EXPECT_EQ(Press("a"), ScreenId::kSearch);
  EXPECT_EQ(platform.Beeps(), beeps);
  EXPECT_EQ(s.selection.issueLetter, "T");
  EXPECT_EQ(s.selection.currentValue, "25a");
  EXPECT_EQ(s.search.editText, "25a");
}

TEST_F(SearchScreenTest, FunctionKeysLeaveForTheOtherScreens) {
  struct Case {
    const std::string* key;
    ScreenId target;
  };
  for (const Case& c :
       {Case{&keys::kF5, ScreenId::kSheetView}, Case{&keys::kF6, ScreenId::kClicheFlaws},
        Case{&keys::kF7, ScreenId::kComposite}, Case{&keys::kF8, ScreenId::kTypes}}) {
    // Entered anew for each key, because leaving changes the session and would carry over into the
    // next round.
    Enter("A", "2s", "1", "3");
    EXPECT_EQ(PressAndLeave(*c.key), c.target);
  }
  // F8 is the last key of the loop, so these two values are the ones left by going to the type
  // pages.
  EXPECT_EQ(s.types.typesEntry, 3);
  EXPECT_EQ(s.shell.exitTarget, 8);
  Enter("A", "2s", "1", "3");
  EXPECT_EQ(Press(keys::kF4), std::nullopt);
  EXPECT_EQ(Press(keys::kF10), std::nullopt);
}

// Whichever way the user leaves with a value that does not exist, the value
// and the printing range go back to what the screen was entered with.
TEST_F(SearchScreenTest, UnknownValueIsNeverHandedOn) {
  struct Case {
    const std::string* key;
    ScreenId target;
  };
  for (const Case& c :
       {Case{&keys::kEsc, ScreenId::kStartScreen}, Case{&keys::kF5, ScreenId::kSheetView},
        Case{&keys::kF6, ScreenId::kClicheFlaws}, Case{&keys::kF7, ScreenId::kComposite},
        Case{&keys::kF8, ScreenId::kTypes}}) {
    SCOPED_TRACE(*c.key);
    // The range 2-4 is chosen because it differs from 1-4, which a fresh lookup of 3s would give.
    // Only putting back the range of entry passes the check.
    Enter("A", "3s", "2", "4");
    Field(1, 2);
    Type("i");
    ASSERT_EQ(s.selection.valueKnown, 0);
    EXPECT_EQ(PressAndLeave(*c.key), c.target);
    EXPECT_EQ(s.selection.currentValue, "3s");
    EXPECT_EQ(Range(s), "2-4");
    EXPECT_EQ(s.selection.valueKnown, 1);
    EXPECT_EQ(s.selection.lastPrinting, "4");
  }
  // A value that exists is handed on as it was typed.
  Enter("A", "3s", "2", "4");
  Field(1, 2);
  Type("4s");
  EXPECT_EQ(PressAndLeave(keys::kEsc), ScreenId::kStartScreen);
  EXPECT_EQ(s.selection.currentValue, "4s");
}

TEST_F(SearchScreenTest, PrintingsTwoAndThreeOfA4sAreExchanged) {
  // Issue A 4s is the one case here with an exchange: a from-printing of 3 is handed on as 2, and
  // 2 as 3. Printing 4 and the value 2s are passed on as they are, and so is 3 when Esc leads back
  // to the start screen.
  Enter("A", "4s", "3", "5");
  EXPECT_EQ(PressAndLeave(keys::kF5), ScreenId::kSheetView);
  EXPECT_EQ(s.selection.currentPrinting, "2");
  Enter("A", "4s", "2", "5");
  PressAndLeave(keys::kF6);
  EXPECT_EQ(s.selection.currentPrinting, "3");
  Enter("A", "4s", "4", "5");
  PressAndLeave(keys::kF6);
  EXPECT_EQ(s.selection.currentPrinting, "4");
  Enter("A", "2s", "3", "5");
  PressAndLeave(keys::kF6);
  EXPECT_EQ(s.selection.currentPrinting, "3");
  // Back to the start screen nothing is exchanged.
  Enter("A", "4s", "3", "5");
  PressAndLeave(keys::kEsc);
  EXPECT_EQ(s.selection.currentPrinting, "3");
}

// The start screen stands in for the screen that sent the user here; it
// only counts how often it is entered.
int startScreenEntries = 0;
// Returning kEnd stops RunScreens after this entry; any other screen would keep the run going.
ScreenId CountedStartScreen(SessionState&) {
  ++startScreenEntries;
  return ScreenId::kEnd;
}

TEST_F(SearchScreenTest, BicolouredIssueHasNoSearchScreenYet) {
  // The search route has a bicoloured twin with no function. Issue T selects that twin, so the run
  // finds nothing to open.
  static constexpr ScreenRoute kRoutes[] = {
      {ScreenId::kStartScreen, CountedStartScreen, ScreenId::kStartScreen, CountedStartScreen,
       TwinChoice::kNone},
      {ScreenId::kSearch, SearchScreen, ScreenId::kSearchBicoloured, nullptr,
       TwinChoice::kBicolouredIssue},
  };
  startScreenEntries = 0;
  s.selection.issueLetter = "T";
  platform.SetScript({});
  RunScreens(s, ScreenId::kSearch, kRoutes);
  EXPECT_EQ(platform.Beeps(), 1);
  // No key was asked for, so the ordinary search screen was not opened in place of its twin.
  EXPECT_EQ(platform.KeysRead(), 0);
  EXPECT_EQ(startScreenEntries, 1) << "back to the screen that asked";
}

TEST_F(SearchScreenTest, ClosedWindowEndsTheScreen) {
  platform.SetScript({{ScriptStep::Kind::kKey, "2", ""}});
  EXPECT_EQ(SearchScreen(s), ScreenId::kEnd);
  EXPECT_TRUE(s.screen.quit);
}

// ---------------------------------------------------------------------------
// Entering the screen

TEST_F(SearchScreenTest, ListIsKeptWhileValueAndFromStayTheSame) {
  s.search.foundCount = 5;
  s.search.resultLineCount = 6;
  // A made-up line that no search would produce, so finding it again proves that the list was kept
  // and not built anew. Only the to-printing changes in the entry that follows.
  s.search.resultLines.At(1, s.statusCode) = "kept";
  Enter("A", "2s", "1", "4");
  EXPECT_EQ(s.search.foundCount, 5);
  EXPECT_EQ(s.search.resultLines.Get(1), "kept");

  // The changed from-printing makes the old list invalid: both counts go to -1 and the line slots
  // are filled with blanks, not left with old text.
  Enter("A", "2s", "2", "4");
  EXPECT_EQ(s.search.foundCount, -1);
  EXPECT_EQ(s.search.resultLineCount, -1);
  EXPECT_EQ(s.search.resultLines.Get(1), std::string(kResultLineSlot, ' '));
  EXPECT_EQ(Range(s), "2-4") << "from the start screen the range stays";

  // From another screen a changed from-printing is searched alone.
  test::ChooseRange(s, "A", "2s", "3", "6");
  // Enter() cannot be used for this part, since it sets the flag to 1. With 0 the chosen 3-6
  // shrinks to 3-3.
  s.shell.fromStartScreen = 0;
  EnterSearchScreen(s);
  EXPECT_EQ(Range(s), "3-3");
  EXPECT_EQ(s.shell.fromStartScreen, 0);
}

TEST_F(SearchScreenTest, EntryChecksTheRangeAgainstTheValue) {
  // A to-printing below the from end is raised to it, giving 5-5; one above the last printing, as
  // in the next entry, is cut to 7.
  Enter("A", "2s", "5", "3");
  EXPECT_EQ(Range(s), "5-5");
  Enter("A", "2s", "5", "30");
  EXPECT_EQ(Range(s), "5-7");
  EXPECT_EQ(s.search.cursorRow, 1);
  EXPECT_EQ(s.info.currentScreen, 1);
}

// ---------------------------------------------------------------------------
// Drawing the form

TEST_F(SearchScreenTest, FormShowsCriteriaAsTheFieldsHoldThem) {
  s.criteria.stripLength = 2;
  s.criteria.typeCriterion = {"", "2 ", "12", "4"};
  s.criteria.clicheCriterion = {"", "II.123", "1234", "5"};
  s.criteria.columnCriterion = {"", "3", "4", "5"};
  log.texts.clear();
  DrawCriteriaForm(s);
  auto textAt = [&](int row, int column) -> const TextEvent* {
    for (const TextEvent& e : log.texts) {
      if (e.x == 8 * (column - 1) && e.y == 16 * (row - 1)) return &e;
    }
    return nullptr;
  };
  const Colour grey = PaletteColour(s.screen, 8), white = PaletteColour(s.screen, 15);
  ASSERT_NE(textAt(7, 9), nullptr);
  EXPECT_EQ(textAt(7, 9)->text, "2\xb1 ");
  EXPECT_EQ(textAt(7, 14)->text, "12   ");
  EXPECT_EQ(textAt(8, 9)->text, ".123     ");
  EXPECT_EQ(textAt(8, 14)->text, "1234     ");
  EXPECT_EQ(textAt(6, 9)->text, ".3");
  EXPECT_EQ(textAt(6, 14)->colour, grey);
  // The third stamp is outside the strip: drawn in the background colour.
  EXPECT_EQ(textAt(6, 19)->colour, white);
  EXPECT_EQ(textAt(7, 19)->colour, white);
  EXPECT_EQ(textAt(2, 14)->text, "2s    ");
  EXPECT_EQ(textAt(3, 14)->text, "1   ");
  EXPECT_EQ(textAt(3, 19)->text, "3   ");
  EXPECT_EQ(textAt(13, 5)->text, "Excl.");
  EXPECT_EQ(textAt(13, 5)->colour, PaletteColour(s.screen, 12));
}

// ---------------------------------------------------------------------------
// Searching from the screen

class SearchFromScreenTest : public SearchScreenTest {
 protected:
  void SetUp() override {
    SearchScreenTest::SetUp();
    std::vector<std::string> lines{"F1"};
    for (int p = 1; p <= 3; ++p) {
      // Three printings with 100 positions each, all of type 1, so that a search for type 1 over
      // printings 1-3 finds 300.
      lines.push_back("T" + std::to_string(p));
      test::Append(lines, test::Positions(1, 100, "1"));
    }
    lines.push_back("^F");
    std::string info;
    for (int i = 1; i <= 8; ++i) info += "Linje " + std::to_string(i) + "\n";
    fixture_ = test::OpenSections(s, {{"A2sDAT", lines}}, {{"info.txt", info}},
                                  "AINFOF0 text info.txt record=160 indent=4\n"
                                  "0a020 glyphs system height=10 record=48\n"
                                  "0a025 glyphs system height=12.5 record=48\n"
                                  "0a028 glyphs system height=14 record=48\n");
    // The base class made its fonts before these glyph sections were opened, so they have to be
    // made again.
    RenewFonts(s);
    s.statusCode = 0;
    // The entry in the base class came before the data was there; this second one starts the tests
    // with the sections open.
    Enter("A", "2s", "1", "3");
  }
};

// The search must not leave anything behind that the next key could take
// for typed text.
TEST_F(SearchFromScreenTest, NextKeyAfterASearchCommitsNothing) {
  Field(6, 1);
  Type("1");
  Press(keys::kEnter);
  ASSERT_EQ(s.search.foundCount, 300);
  EXPECT_EQ(s.search.cursorField, kListField);
  EXPECT_EQ(s.search.cursorRow, 1);
  // The "1" typed as type must be gone by now. Left in the edit text, it could be stored again by
  // the next key, in whichever field the cursor then stands.
  EXPECT_TRUE(s.search.editText.empty());
  // The keys lead through the list, back to the form and over a toggle, so a leftover would have
  // several chances to be stored.
  for (const std::string& key :
       {keys::kDown, keys::kLeft, keys::kRight, std::string("&"), keys::kUp}) {
    Press(key);
    EXPECT_EQ(s.selection.currentValue, "2s");
    EXPECT_EQ(Range(s), "1-3");
    EXPECT_EQ(TypeOf(s, 1), "1");
    EXPECT_EQ(ClicheOf(s, 1), kNone);
  }
  // Typing in the list changes nothing either.
  Press(keys::kRight);
  // Digits typed in the list have no field to go to, so they must not reach the value or the
  // range.
  Type("47");
  EXPECT_EQ(s.selection.currentValue, "2s");
  EXPECT_EQ(Range(s), "1-3");

  // A second search finds the same.
  const std::string first = s.search.resultLines.Get(300);
  // The "&" above has switched unknown types on. The count is still 300, because each position in
  // the data has a known type.
  Press(keys::kEnter);
  EXPECT_EQ(s.search.foundCount, 300);
  EXPECT_EQ(s.search.resultLines.Get(300), first);
}

TEST_F(SearchFromScreenTest, EnterInTheListSearchesAgainAndKeepsTheFormPosition) {
  Field(6, 1);
  Type("1");
  Press(keys::kEnter);
  // Moves off the first line, so that row 1 after the second search shows a real reset of the
  // cursor.
  Press(keys::kDown);
  Press(keys::kEnter);
  EXPECT_EQ(s.search.cursorRow, 1);
  // The second Enter was pressed in the list and must not overwrite the remembered form position,
  // so Left still leads to the type field where the first search began.
  Press(keys::kLeft);
  EXPECT_EQ(s.search.cursorRow, 6);
  EXPECT_EQ(s.search.cursorField, 1);
}

TEST_F(SearchFromScreenTest, SearchShowsItsProgressAndRestoresTheLegend) {
  log.texts.clear();
  Press(keys::kEnter);
  std::vector<std::string> legend;
  for (const TextEvent& e : log.texts) {
    // Progress and legend are drawn at the same spot, so the texts collected here, in drawing
    // order, tell what stood there first and last.
    if (e.y == 16 * 13 && e.x == 16) legend.push_back(e.text);
  }
  ASSERT_GE(legend.size(), 2u);
  EXPECT_EQ(legend.front().substr(0, 8), "> S\x9bger ");
  EXPECT_EQ(legend.back(), "<Enter> ");
  EXPECT_EQ(s.printing.searchInProgress, 0);
}

// Lines of the result list drawn by the last DrawResultList in texts[0, end):
// the 115 pieces before its status line.
std::vector<TextEvent> LastListDrawing(const std::vector<TextEvent>& texts, size_t end) {
  // Searches backwards for the status line. The decrement inside the condition lets the unsigned
  // index reach 0 without wrapping round.
  for (size_t i = end; i-- > 0;) {
    // Requiring at least 115 earlier texts keeps the start of the copied range inside the log. If
    // no status line qualifies, the result is empty and the size check in the caller fails.
    if (texts[i].x == 8 * 25 && texts[i].y == 16 * 24 && i >= 115) {
      // A list line is drawn in five pieces, so 115 pieces are 23 lines; with the status line the
      // result has 116 entries. They are copies and outlast a clearing of the log.
      return std::vector<TextEvent>(texts.begin() + static_cast<long>(i - 115),
                                    texts.begin() + static_cast<long>(i + 1));
    }
  }
  return {};
}

// A whole visit: type a value, a range and a type, search, page on, tone a
// line down, leave with Esc; coming back shows the same list.
TEST_F(SearchFromScreenTest, VisitWithAKeyScriptAndComingBack) {
  std::vector<ScriptStep> script;
  auto key = [&](const std::string& k) { script.push_back({ScriptStep::Kind::kKey, k, ""}); };
  for (const std::string& k : {std::string("2"), std::string("s"), keys::kDown, std::string("1"),
                               keys::kRight, std::string("3"), keys::kDown, keys::kDown,
                               std::string("1"), keys::kEnter, keys::kPgDn, keys::kDel}) {
    key(k);
  }
  script.push_back({ScriptStep::Kind::kShot, "", "before"});
  key(keys::kEsc);
  size_t beforeEnd = 0;
  platform.SetShotHandler([&](const std::string&, const Image&) { beforeEnd = log.texts.size(); });
  platform.SetScript(script);

  s.selection.currentValue = "3s";  // the visit types 2s
  EXPECT_EQ(SearchScreen(s), ScreenId::kStartScreen);
  EXPECT_EQ(s.selection.currentValue, "2s");
  EXPECT_EQ(s.criteria.typeCriterion[1], "1");
  EXPECT_EQ(s.search.foundCount, 300);
  EXPECT_EQ(s.search.listScroll, 20);
  EXPECT_EQ(s.search.resultLineActive.Get(21), 0);
  const std::vector<TextEvent> before = LastListDrawing(log.texts, beforeEnd);
  ASSERT_EQ(before.size(), 116u);
  EXPECT_EQ(before[0].text, "2s1     21     ");
  EXPECT_EQ(before[0].colour, PaletteColour(s.screen, 3)) << "line 21 is toned down";
  EXPECT_EQ(before[5].colour, PaletteColour(s.screen, 8));
  EXPECT_EQ(before.back().text.substr(0, 11), " 300 fundet");

  // Back on the screen with the same value and from-printing.
  log.texts.clear();
  size_t afterEnd = 0;
  platform.SetShotHandler([&](const std::string&, const Image&) { afterEnd = log.texts.size(); });
  platform.SetScript(
      {{ScriptStep::Kind::kShot, "", "after"}, {ScriptStep::Kind::kKey, keys::kEsc, ""}});
  s.shell.fromStartScreen = 1;
  EXPECT_EQ(SearchScreen(s), ScreenId::kStartScreen);
  const std::vector<TextEvent> after = LastListDrawing(log.texts, afterEnd);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].text, before[i].text) << i;
    EXPECT_EQ(after[i].colour, before[i].colour) << i;
  }
  // The information lines of the issue stand under the bar.
  bool infoLine = false;
  for (const TextEvent& e : log.texts)
    infoLine = infoLine || (e.text == "Linje 8" && e.x == 320 && e.y == 476);
  EXPECT_TRUE(infoLine);
}

// ---------------------------------------------------------------------------
// Screens that are not written yet, and the search of another issue

// A4s printings 1-3 of one sheet, each position of type 1.
class A4sScreenTest : public SearchScreenTest {
 protected:
  void SetUp() override {
    SearchScreenTest::SetUp();
    std::vector<std::string> lines{"F1"};
    for (int p = 1; p <= 3; ++p) {
      lines.push_back("T" + std::to_string(p));
      test::Append(lines, test::Positions(1, 100, "1"));
    }
    lines.push_back("^F");
    fixture_ = test::OpenSections(s, {{"A4sDAT", lines}}, {},
                                  "0a020 glyphs system height=10 record=48\n"
                                  "0a025 glyphs system height=12.5 record=48\n"
                                  "0a028 glyphs system height=14 record=48\n");
    RenewFonts(s);
    s.statusCode = 0;
    // Only the range is chosen here. The test calls SearchScreen itself, which carries out the
    // entry.
    test::ChooseRange(s, "A", "4s", "3", "3");
    s.shell.fromStartScreen = 1;
  }

  // What the user sees and works with on the screen.
  struct Seen {
    int16_t row, field;
    int32_t scroll, found;
    std::string from, to, firstLine;
    Image image;
  };
  // Takes copies, the whole window image included, so that each shot keeps its own moment.
  // References would all show the final state.
  Seen Look() {
    return {s.search.cursorRow,          s.search.cursorField,
            s.search.listScroll,         s.search.foundCount,
            s.selection.currentPrinting, s.selection.previousPrinting,
            s.search.resultLines.Get(1), platform.GetSurface().GetImage()};
  }
};

// F6-F8 ask for screens the program does not have yet. The screen beeps and
// stays exactly as the user left it: cursor, list and printing range. (A4s
// exchanges printings 2 and 3 only when another screen really opens;
// otherwise the exchanged from-printing would throw the list away.)
TEST_F(A4sScreenTest, ScreenNotWrittenYetLeavesTheSearchScreenAsItWas) {
  std::vector<Seen> seen;
  platform.SetShotHandler([&](const std::string&, const Image&) { seen.push_back(Look()); });
  std::vector<ScriptStep> script;
  auto key = [&](const std::string& k) { script.push_back({ScriptStep::Kind::kKey, k, ""}); };
  auto shot = [&] { script.push_back({ScriptStep::Kind::kShot, "", "seen"}); };
  key(keys::kEnter);  // search printing 3 (stored as 2) to 3
  key(keys::kDown);
  key(keys::kDown);
  shot();
  // F5 opens the sheet view, which is written; the others are not yet.
  for (const std::string* k : {&keys::kF6, &keys::kF7, &keys::kF8}) {
    // Each refused key is followed by its own shot, so a change can be traced to the key that
    // caused it.
    key(*k);
    shot();
  }
  key(keys::kEsc);
  platform.SetScript(script);
  // Only the start screen and this screen are written here, whichever
  // screens the program has by now.
  static constexpr ScreenRoute kRoutes[] = {
      {ScreenId::kStartScreen, [](SessionState&) { return ScreenId::kEnd; }, ScreenId::kStartScreen,
       nullptr, TwinChoice::kNone},
      {ScreenId::kSearch, SearchScreen, ScreenId::kSearchBicoloured, nullptr,
       TwinChoice::kBicolouredIssue},
  };
  // The screen itself asks this table whether a target exists. F6 to F8 have no entry in it, so
  // they are refused before the leaving steps begin.
  s.shell.routes = kRoutes;

  EXPECT_EQ(SearchScreen(s), ScreenId::kStartScreen);
  ASSERT_EQ(seen.size(), 4u);
  const Seen& before = seen[0];
  // Without found positions the comparisons below would hold for an empty list and prove little,
  // so the test stops here.
  ASSERT_GT(before.found, 0) << "the search found the positions";
  EXPECT_EQ(before.from, "2") << "A4s printing 3 is read as 2";
  EXPECT_EQ(before.row, 3);
  EXPECT_EQ(before.field, kListField);
  for (size_t i = 1; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].row, before.row) << i;
    EXPECT_EQ(seen[i].field, before.field) << i;
    EXPECT_EQ(seen[i].scroll, before.scroll) << i;
    EXPECT_EQ(seen[i].found, before.found) << i;
    EXPECT_EQ(seen[i].from, before.from) << i;
    EXPECT_EQ(seen[i].to, before.to) << i;
    EXPECT_EQ(seen[i].firstLine, before.firstLine) << i;
    EXPECT_TRUE(seen[i].image.pixels == before.image.pixels) << "the window is unchanged " << i;
  }
  EXPECT_EQ(platform.Beeps(), 3);
  // A completed F8 would have left exitTarget 8 and typesEntry 3. The values 1 and 0 show that no
  // leaving step ran for the refused keys.
  EXPECT_EQ(s.shell.exitTarget, 1) << "only Esc left the screen";
  EXPECT_EQ(s.types.typesEntry, 0) << "the type pages were not entered";
}

// The fakes a route table can hold: they note that they were entered.
std::vector<std::string> entered;
// Ends the run, and its entry in the list shows that it came last.
ScreenId FakeStart(SessionState&) {
  entered.push_back("start");
  return ScreenId::kEnd;
}
ScreenId FakeBicolouredSearch(SessionState& s) {
  // Packs the issue, value and edit text at the moment of entry into one string, so a single
  // comparison checks both the order of the screens and what was handed over.
  entered.push_back("bicoloured-search " + s.selection.issueLetter + " " +
                    s.selection.currentValue + " " + s.search.editText);
  return ScreenId::kStartScreen;
}

TEST_F(SearchScreenTest, IcelandValueOfTheBicolouredIssueGoesOnOnItsSearchScreen) {
  static constexpr ScreenRoute kRoutes[] = {
      {ScreenId::kStartScreen, FakeStart, ScreenId::kStartScreen, FakeStart, TwinChoice::kNone},
      {ScreenId::kSearch, SearchScreen, ScreenId::kSearchBicoloured, FakeBicolouredSearch,
       TwinChoice::kBicolouredIssue},
  };
  entered.clear();
  test::ChooseRange(s, "I", "3a", "1", "1");
  s.selection.icelandGroup = 1;
  // Filled beforehand, so that the last check can show the criteria being cleared on the change of
  // issue.
  s.criteria.typeCriterion[1] = "2";
  std::vector<ScriptStep> script;
  for (const std::string& k : {std::string("2"), std::string("5"), std::string("a")})
    script.push_back({ScriptStep::Kind::kKey, k, ""});
  platform.SetScript(script);

  // The three characters are enough: the "a" that completes 25a causes the change of screen,
  // without Enter.
  RunScreens(s, ScreenId::kSearch, kRoutes);
  ASSERT_EQ(entered.size(), 2u);
  EXPECT_EQ(entered[0], "bicoloured-search T 25a 25a");
  EXPECT_EQ(entered[1], "start");
  EXPECT_EQ(platform.Beeps(), 0);
  EXPECT_EQ(s.selection.icelandGroup, 1);
  EXPECT_EQ(s.selection.lastPrinting, "2") << "25a has two bicoloured printings";
  EXPECT_EQ(s.selection.previousPrinting, "2");
  EXPECT_EQ(s.criteria.typeCriterion[1], kNone) << "the criteria start afresh";
}

// ---------------------------------------------------------------------------
// The screen with a result list, drawn by the whole program from the start
// screen: a pair searched over the printings of 5 øre, a page on, two lines
// toned down and the cursor in the list, the live count of the form beside
// the list's own count. And the screen before any search, with the live
// count of a strip of three being typed, at the other two window sizes.
// After an intended change of the
// screen, the sample data or the glyph sets, run
//   SKV_UPDATE_GOLDEN=1 build/tests/skivora_tests --gtest_filter='*SearchGolden*'
// and look at the new image before committing it.

using test::ScreenGoldenCase;

class SearchGolden : public testing::TestWithParam<ScreenGoldenCase> {};

TEST_P(SearchGolden, MatchesTheImage) { test::ExpectScreenMatchesGolden(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Lists, SearchGolden,
    testing::Values(ScreenGoldenCase{"search_V5o_end_960x720.png", " 3",
                                     "V F3 type:5o Down type:2 & Enter End Up Up Del Del"},
                    ScreenGoldenCase{"search_V5o_count_640x480.png", " 2",
                                     "V F3 type:5o Down Down Down F3 type:2 Right type:*"},
                    ScreenGoldenCase{"search_V5o_count_1280x960.png", " 4",
                                     "V F3 type:5o Down Down Down F3 type:2 Right type:*"}),
    [](const auto& info) {
      const std::string name = info.param.file;
      return name.substr(0, name.find('.'));
    });

}  // namespace
}  // namespace skv
