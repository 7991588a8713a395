// The catalogue-code tables, the issue value rings and the issue names.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "catalogue/catalogue_tables.h"
#include "catalogue/issue_catalogue.h"
#include "data/cp850.h"
#include "platform/headless/headless_platform.h"
#include "screen/primitives.h"
#include "session/session_state.h"

namespace skv {
namespace {

// Test texts are written in UTF-8 and compared in code page 850.
std::string Cp(const char* utf8) { return cp850::FromUtf8(utf8); }
// Results are turned back to UTF-8 before they are compared or printed, so that the expected texts
// can stay plain literals and a failure message is readable.
std::string Utf8(const std::string& cp) { return cp850::ToUtf8(cp); }

// ChangeValue takes the key as a string, not as a character, so each arrow key code is wrapped in
// a string of length one.
const std::string kUp(1, kValueUpKey);
const std::string kDown(1, kValueDownKey);

// Up undoes Down, and the ends of a list meet: T 50c goes Down to 2s, and 2s goes Up to 50c. The
// value is looked up together with its letter: I 40a is in the Iceland ring, but T 40a is in no
// list, so it stays as it is and gives kNone. R has no values at all and answers an arrow with
// kBeep.
TEST(ValueRing, UpAndDownStepRoundTheIssueList) {
  struct Case {
    const char* issue;
    const char* value;
    // A reference to kUp or kDown, or in the "H" row to a temporary string. Initialising the
    // aggregate with braces keeps that temporary alive as long as the cases array; a Case that
    // outlived the array would hold a dangling reference.
    const std::string& key;
    const char* expectedIssue;
    const char* expectedValue;
    ValueChange expectedChange;
  };
  const Case cases[] = {
      {"C", "4c", kDown, "C", "3c", ValueChange::kMoved},
      {"C", "3c", kUp, "C", "4c", ValueChange::kMoved},
      {"P", "16s", kDown, "P", "2s", ValueChange::kMoved},
      {"T", "2s", kUp, "T", "50c", ValueChange::kMoved},
      {"T", "50c", kDown, "T", "2s", ValueChange::kMoved},
      {"T", "100ø", kDown, "T", "1c", ValueChange::kMoved},
      {"V", "24ø", kDown, "V", "1c", ValueChange::kMoved},
      {"M", "16s", kDown, "M", "1ø", ValueChange::kMoved},
      // The Iceland ring passes through the four bicoloured aur values.
      {"I", "3a", kDown, "T", "4a", ValueChange::kMoved},
      {"T", "4a", kDown, "I", "5a", ValueChange::kMoved},
      {"T", "4a", kUp, "I", "3a", ValueChange::kMoved},
      {"I", "20a", kDown, "T", "25a", ValueChange::kMoved},
      {"T", "25a", kDown, "I", "40a", ValueChange::kMoved},
      {"I", "40a", kDown, "T", "50a", ValueChange::kMoved},
      {"T", "50a", kDown, "T", "100a", ValueChange::kMoved},
      {"I", "2s", kUp, "T", "100a", ValueChange::kMoved},
      {"T", "100a", kDown, "I", "2s", ValueChange::kMoved},
      // The Iceland service issue's aur values are its own.
      {"J", "3a", kDown, "J", "4a", ValueChange::kMoved},
      {"J", "50a", kDown, "J", "4s", ValueChange::kMoved},
      // Not in the list, not an arrow, no values at all.
      {"C", "5c", kDown, "C", "5c", ValueChange::kNone},
      {"T", "40a", kDown, "T", "40a", ValueChange::kNone},
      {"C", "3c", "H", "C", "3c", ValueChange::kNone},
      {"R", "4r", kUp, "R", "4r", ValueChange::kBeep},
      {"R", "4r", kDown, "R", "4r", ValueChange::kBeep},
  };
  for (const Case& c : cases) {
    // ChangeValue rewrites both strings in place. The letter is passed as a variable too, because
    // a step in the Iceland ring can change it: I 3a goes Down to T 4a.
    std::string issue = c.issue;
    std::string value = Cp(c.value);
    const ValueChange change = ChangeValue(c.key, issue, value);
    const std::string label =
        std::string(c.issue) + " " + c.value + (c.key == kUp ? " Up" : " Down");
    EXPECT_EQ(change, c.expectedChange) << label;
    EXPECT_EQ(issue, c.expectedIssue) << label;
    EXPECT_EQ(Utf8(value), c.expectedValue) << label;
  }
}

TEST(ValueRing, EveryListIsARingBothWays) {
  for (const char* issue : {"C", "P", "L", "A", "T", "V", "M", "I", "J"}) {
    const auto& values = IssueValues(issue);
    ASSERT_FALSE(values.empty()) << issue;
    // The letter comes from the entry and not from the loop, because the entries of a ring carry
    // their own letter and ChangeValue needs the matching pair to find its place.
    std::string letter = values.front().issueLetter;
    std::string value = values.front().value;
    for (size_t i = 0; i < values.size(); ++i) ChangeValue(kDown, letter, value);
    EXPECT_EQ(value, values.front().value) << issue;
    for (size_t i = 0; i < values.size(); ++i) ChangeValue(kUp, letter, value);
    EXPECT_EQ(value, values.front().value) << issue;
    EXPECT_EQ(letter, values.front().issueLetter) << issue;
  }
  // The sizes are pinned as well, since the walk above adapts to whatever length a list has and
  // would not notice a lost or added value.
  EXPECT_EQ(IssueValues("T").size(), 25u);
  EXPECT_EQ(IssueValues("I").size(), 16u);
  EXPECT_TRUE(IssueValues("R").empty());
}

// The issue table holds what the start screen, the settings and the
// pictures need of an issue; its rows must agree with each other.
TEST(IssueTable, RowsAgreeWithTheirValuesAndTheMenu) {
  std::vector<int> menuRows;
  int bicoloured = 0;
  for (const IssueInfo& issue : Issues()) {
    SCOPED_TRACE(issue.letter);
    // This compares addresses, not contents: the lookup must return this very row. If two rows had
    // the same letter, the lookup could return only one of them and the other would fail here.
    EXPECT_EQ(FindIssue(issue.letter), &issue);
    EXPECT_EQ(IsOfferedIssue(issue.letter), issue.offered);
    // Offered issues have a menu row with a text; the others none.
    EXPECT_EQ(!issue.menuText.empty(), issue.offered);
    if (issue.offered) {
      EXPECT_GT(issue.menuRow, 0);
    }
    // The rows are gathered in table order and not sorted, so the comparison after the loop finds
    // a gap, a duplicate and a row out of order alike.
    if (issue.menuRow > 0) menuRows.push_back(issue.menuRow);
    if (issue.bicoloured) ++bicoloured;
    // A new issue starts on a value of its own ring, so that Up and Down
    // move from it.
    if (!issue.values.empty()) {
      bool inRing = false;
      for (const IssueValue& entry : issue.values)
        inRing = inRing ||
                 (entry.value == issue.defaults.currentValue && entry.issueLetter == issue.letter);
      EXPECT_TRUE(inRing) << Utf8(issue.defaults.currentValue);
    }
    EXPECT_GT(issue.pictureLines.Count(), 0);
  }
  // One row each, top to bottom in table order (L's row stays empty).
  EXPECT_EQ(menuRows, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(bicoloured, 1);
  EXPECT_TRUE(IsBicolouredIssue("T"));
  // The issues printed from numbered plates, and only they.
  std::string plateIssues;
  // The letters are joined in table order, so the expected "RCPL" fixes the order of these four
  // rows as well as which issues they are.
  for (const IssueInfo& issue : Issues()) {
    EXPECT_EQ(IsPlateNumberedIssue(issue.letter), issue.plateNumbered);
    if (issue.plateNumbered) plateIssues += issue.letter;
  }
  EXPECT_EQ(plateIssues, "RCPL");
  // A letter without a row in the table must give false here and a null pointer from FindIssue, so
  // callers of FindIssue have to check the result when the letter may be unknown.
  EXPECT_FALSE(IsPlateNumberedIssue("K"));
  EXPECT_TRUE(IsIssueLetter(kFirstRunIssue));
  EXPECT_EQ(FindIssue("K"), nullptr) << "the catalogue's K row names no issue";
  EXPECT_EQ(FindIssue("t"), nullptr) << "letters are upper case";
  EXPECT_EQ(Utf8(FindIssue("A")->defaults.currentValue), "2s");
  EXPECT_EQ(FindIssue("A")->defaults.lastPrinting, "7") << "A starts like the K row";
}

// This overload takes the key, the letter and the value from the session and turns kBeep into a
// beep of the platform, which it reaches through the screen state. The platform pointer therefore
// has to be set before the call.
TEST(ValueRing, IssueRBeepsThroughThePlatform) {
  HeadlessPlatform platform;
  SessionState s;
  s.screen.platform = &platform;
  s.selection.issueLetter = "R";
  s.selection.currentValue = "4r";
  // The key is set once for both calls. The second call steps 3c Up to 4c only because the first
  // one leaves the key text in place.
  s.shell.keyText = kUp;
  ChangeValue(s);
  EXPECT_EQ(platform.Beeps(), 1);
  s.selection.issueLetter = "C";
  s.selection.currentValue = "3c";
  ChangeValue(s);
  // The count is still 1: a step that moves makes no sound.
  EXPECT_EQ(platform.Beeps(), 1);
  EXPECT_EQ(s.selection.currentValue, "4c");
}

// Which issue a typed value of the Iceland ring belongs to, seen from the
// issue shown.
TEST(IcelandSwitchIssue, TheOtherIssueOfTheRingOrNone) {
  struct Case {
    int group;
    const char* issue;
    const char* value;
    const char* switchesTo;
  };
  const Case cases[] = {
      {1, "I", "25a", "T"}, {1, "I", "100a", "T"}, {1, "I", "3a", ""}, {1, "I", "2s", ""},
      {1, "T", "3a", "I"},  {1, "T", "2s", "I"},   {1, "T", "4a", ""}, {1, "T", "7a", ""},
      {1, "I", "7a", ""},   {0, "I", "25a", ""},   {0, "T", "3a", ""}, {0, "J", "4a", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IcelandSwitchIssue(c.group, c.issue, c.value), c.switchesTo)
        << c.group << " " << c.issue << " " << c.value;
  }
}

TEST(IssueName, TitlesByLetterAndIcelandGroup) {
  struct Case {
    int icelandGroup;
    const char* issue;
    const char* expected;
  };
  const Case cases[] = {
      {0, "T", " Tofarvet"},        {1, "T", " Island Ovaltype"}, {0, "V", " Våbentype"},
      {0, "R", " Kvadratisk"},      {0, "C", " Kvadratisk"},      {0, "L", " 1858 Udgaven"},
      {1, "I", " Island Ovaltype"}, {0, "J", " Island Tjeneste"}, {0, "X", "unchanged"},
      {0, "", "unchanged"},
  };
  for (const Case& c : cases) {
    std::string title = "unchanged";
    IssueName(c.icelandGroup, c.issue, title);
    EXPECT_EQ(Utf8(title), c.expected) << c.issue << " " << c.icelandGroup;
  }
  EXPECT_EQ(Utf8(IssueMenuText("M")), "Tjenestefrimærker");
  EXPECT_EQ(IssueMenuText("L"), "");
}

// RefreshValueClassic first rewrites the typed value and then looks it up. A final o, O, Ø, * or °
// is stored as ø, even when the value turns out to be unknown: V 4o becomes 4ø with last printing
// "0". The s is not folded, so A 4S is unknown while A 4s has 12 printings. T 2s is unknown here
// as well; the T values are covered by RefreshValueBicoloured.
TEST(PrintingCount, ClassicValues) {
  struct Case {
    const char* issue;
    const char* value;       // as typed
    const char* normalised;  // as stored afterwards
    const char* lastPrinting;
    int valueKnown;
  };
  const Case cases[] = {
      {"A", "4s", "4s", "12", 1},   {"A", "4S", "4S", "0", 0},    {"V", "5ø", "5ø", "61", 1},
      {"V", "4o", "4ø", "0", 0},    {"V", "5o", "5ø", "61", 1},   {"M", "3Ø", "3ø", "6", 1},
      {"M", "10*", "10ø", "13", 1}, {"V", "20°", "20ø", "39", 1}, {"M", "4O", "4ø", "21", 1},
      {"R", "2r", "2r", "3", 1},    {"C", "4c", "4c", "1", 1},    {"J", "50a", "50a", "2", 1},
      {"I", "40a", "40a", "6", 1},  {"T", "2s", "2s", "0", 0},    {"", "", "", "0", 0},
  };
  for (const Case& c : cases) {
    SessionState s;
    s.selection.issueLetter = c.issue;
    s.selection.currentValue = Cp(c.value);
    // Both printings start as something other than "0", so that a reset can be told from a value
    // left alone. They are not limited to the last printing: C 4c ends at printing 1, yet the
    // current printing stays "3".
    s.selection.currentPrinting = "3";
    s.selection.previousPrinting = "4";
    RefreshValueClassic(s);
    const std::string label = std::string(c.issue) + c.value;
    EXPECT_EQ(Utf8(s.selection.currentValue), c.normalised) << label;
    EXPECT_EQ(s.selection.lastPrinting, c.lastPrinting) << label;
    EXPECT_EQ(s.selection.valueKnown, c.valueKnown) << label;
    // An unknown value has no printing to show.
    EXPECT_EQ(s.selection.currentPrinting, c.valueKnown ? "3" : "0") << label;
    EXPECT_EQ(s.selection.previousPrinting, c.valueKnown ? "4" : "0") << label;
  }
}

// The bicoloured lookup also accepts o for ø. One printing is renamed on the way: 20ø has no plain
// first printing, so "1" becomes "1a", while "3" stays. An unknown value such as 2c sets both the
// last and the current printing to "0".
TEST(PrintingCount, BicolouredValues) {
  struct Case {
    const char* value;
    const char* printing;
    const char* lastPrinting;
    const char* printingAfter;
  };
  const Case cases[] = {
      {"4ø", "7", "130", "7"}, {"8ø", "1", "121", "1"}, {"48s", "1", "1", "1"},
      {"100a", "2", "2", "2"}, {"50c", "1", "2", "1"},  {"20ø", "1", "7", "1a"},
      {"20ø", "3", "7", "3"},  {"20o", "1", "7", "1a"}, {"2c", "5", "0", "0"},
  };
  for (const Case& c : cases) {
    SessionState s;
    s.selection.issueLetter = "T";
    s.selection.currentValue = Cp(c.value);
    s.selection.currentPrinting = c.printing;
    RefreshValueBicoloured(s);
    EXPECT_EQ(s.selection.lastPrinting, c.lastPrinting) << c.value;
    EXPECT_EQ(s.selection.currentPrinting, c.printingAfter) << c.value;
  }
}

// The entry changes at certain printings: M 3ø gives 5 up to printing 4 and 25 from printing 5,
// with "4a" counted among the fours. Entry 8 is the fallback, as for the unknown issue X. Ø is not
// folded here: M 3Ø in printing 5 gives 8, not 25, so the value should have gone through
// RefreshValueClassic first.
TEST(StampColour, ClassicEntriesByValueAndPrinting) {
  struct Case {
    const char* issue;
    const char* value;
    const char* printing;
    int entry;
  };
  const Case cases[] = {
      {"M", "3ø", "1", 5},  {"M", "3ø", "4", 5},    {"M", "3ø", "4a", 5},  {"M", "3ø", "5", 25},
      {"M", "3ø", "6", 25}, {"I", "20a", "2", 5},   {"I", "20a", "3", 9},  {"I", "40a", "1", 2},
      {"I", "40a", "2", 5}, {"M", "5ø", "15", 2},   {"M", "5ø", "16", 4},  {"M", "10ø", "6", 12},
      {"M", "10ø", "7", 2}, {"A", "3s", "2-3", 23}, {"P", "16s", "1", 20}, {"J", "4a", "1", 16},
      {"V", "24ø", "1", 6}, {"M", "3Ø", "5", 8},    {"T", "2s", "1", 8},   {"X", "1s", "1", 8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassicColourEntry(c.issue, Cp(c.value), c.printing), c.entry)
        << c.issue << c.value << " printing " << c.printing;
  }
}

TEST(StampColour, RefreshUsesThePaletteColour) {
  SessionState s;
  // The colour table has to be filled before the refresh, because the refresh stores the palette's
  // colour and not the entry number.
  FillColourTable(s.screen);
  s.selection.issueLetter = "M";
  s.selection.currentValue = Cp("3ø");
  s.selection.currentPrinting = "5";
  RefreshColoursClassic(s);
  EXPECT_EQ(s.picture.stampColour, PaletteColour(s.screen, 25));
  EXPECT_EQ(s.picture.pictureColour, PaletteColour(s.screen, 25));
  // Entries 25 and 5 must differ in colour; otherwise the checks before and after the change of
  // printing could not show that the printing made a difference.
  EXPECT_NE(PaletteColour(s.screen, 25), PaletteColour(s.screen, 5));
  s.selection.currentPrinting = "4a";
  RefreshColoursClassic(s);
  EXPECT_EQ(s.picture.stampColour, PaletteColour(s.screen, 5));
}

// Centre and frame are looked up separately but may coincide: 50c gives entry 5 for both, while 4a
// gives 16 and 27.
TEST(StampColour, BicolouredCentreAndFrame) {
  struct Case {
    const char* value;
    int centre;
    int frame;
  };
  const Case cases[] = {{"2s", 9, 8},   {"48s", 5, 6},  {"20ø", 8, 12}, {"4a", 16, 27},
                        {"100a", 5, 6}, {"12c", 2, 13}, {"50c", 5, 5},  {"9s", 8, 8}};
  for (const Case& c : cases) {
    const BicolouredColourEntries entries = BicolouredColours(Cp(c.value));
    EXPECT_EQ(entries.centre, c.centre) << c.value;
    EXPECT_EQ(entries.frame, c.frame) << c.value;
  }
}

// On entry, pictureColour can hold a selector instead of a colour: 1 asks for the centre colour
// and 2 for the frame colour. Any other value is taken as a real colour and kept. For 5ø, 1
// becomes the colour of entry 9 and 2 that of entry 12. The selector is overwritten by the
// refresh, so every case starts with a new session.
TEST(StampColour, BicolouredPictureSelector) {
  struct Case {
    Colour pictureBefore;
    bool becomesCentre;
    bool becomesFrame;
  };
  const Case cases[] = {{1, true, false}, {2, false, true}, {MakeColour(7, 7, 7), false, false}};
  for (const Case& c : cases) {
    SessionState s;
    FillColourTable(s.screen);
    s.selection.currentValue = Cp("5ø");
    s.picture.pictureColour = c.pictureBefore;
    RefreshColoursBicoloured(s);
    EXPECT_EQ(s.picture.stampColour, PaletteColour(s.screen, 9));
    EXPECT_EQ(s.picture.frameColour, PaletteColour(s.screen, 12));
    const Colour expected = c.becomesCentre  ? PaletteColour(s.screen, 9)
                            : c.becomesFrame ? PaletteColour(s.screen, 12)
                                             : c.pictureBefore;
    EXPECT_EQ(s.picture.pictureColour, expected) << c.pictureBefore;
  }
}

// The last letter of the value picks the word. Only the cent has a singular, so 1c is "1 cent" but
// 10c is "10 cents", while øre stays the same for one and for many. The r has no word, and such a
// value comes back unchanged.
TEST(ValueWithCurrency, CurrencyWords) {
  struct Case {
    const char* value;
    const char* expected;
  };
  const Case cases[] = {{"4s", "4 skilling"}, {"10c", "10 cents"}, {"1c", "1 cent"},
                        {"50ø", "50 øre"},    {"1ø", "1 øre"},     {"16a", "16 aur"},
                        {"4r", "4r"}};
  for (const Case& c : cases) EXPECT_EQ(Utf8(ValueWithCurrency(Cp(c.value))), c.expected);
}

TEST(MarkNewPrinting, AppendsNytrykForNewPrintingsOnly) {
  struct Case {
    const char* issue;
    const char* value;
    const char* printing;
    bool isNew;
  };
  const Case cases[] = {{"P", "16s", "3", true},  {"T", "100a", "2", true},
                        {"I", "10a", "10", true}, {"I", "10a", "1", false},
                        {"P", "16s", "2", false}, {"T", "4a", "1", false}};
  for (const Case& c : cases) {
    // The starting text ends in a space and the mark brings one of its own, which is why the
    // expected text has two spaces before the bracket.
    std::string text = "Tryk ";
    MarkNewPrinting(c.issue, c.value, c.printing, text);
    EXPECT_EQ(text, c.isNew ? "Tryk  (nytryk)" : "Tryk ") << c.issue << c.value << c.printing;
  }
}

// The code is letter, value and printing run together, so "P4s5" is the fifth printing of P 4s.
// The plate depends on printing and sheet together: sheet 1 is plade III in printing 4 but plade V
// in printing 5. Elsewhere sheets 1 to 4 are lettered A to D, except where a printing has
// supplements: A4s4 gets nothing for sheet 1 and "Supplement 1" for sheet 3. Sheets 0 and 5 add
// nothing.
TEST(PlateName, PlatesSupplementsAndSheetLetters) {
  struct Case {
    int sheet;
    const char* code;
    const char* appended;
  };
  const Case cases[] = {
      {3, "P4s4", ""},
      {1, "P4s4", " plade III"},
      {2, "P4s6", " plade IV"},
      {1, "C3c1", " plade I"},
      {2, "L8s1", " plade II"},
      {1, "P4s5", " plade V"},
      {2, "L4s7", " plade VIII"},
      {1, "A4s4", ""},
      {3, "A4s4", "  Supplement 1"},
      {4, "A4s6", "  Supplement 2"},
      {1, "A4s5", "  A-ark"},
      {2, "T4ø7", "  B-ark"},
      {4, "V5ø3", "  D-ark"},
      {0, "C3c1", ""},
      {5, "A4s5", ""},
  };
  for (const Case& c : cases) {
    std::string text = "Tryk 4";
    PlateName(c.sheet, Cp(c.code), text);
    EXPECT_EQ(text, std::string("Tryk 4") + c.appended) << c.code << " sheet " << c.sheet;
  }
}

// The layout says how a position repeats. H adds 50, so 12 gives 12/62. K adds 5 and 50, so 3
// gives 3/8/53/58. V adds 5 to each of two positions. Certain positions of the Iceland printings
// do not follow this and have a fixed answer that is looked up first: 11 in I 10a4 gives 15/65/70,
// where K alone would give 11/16/61/66.
TEST(ExpandPosition, RepeatLayoutsAndIrregularIcelandPrintings) {
  struct Case {
    const char* key;
    const char* printingKey;
    const char* layout;
    // In layout V this holds two positions of two characters each: "0312" is 3 and 12, giving
    // 3/8/12/17. A second position that is zero or absent is dropped, so " 3 0" and "03" both give
    // 3/8.
    const char* positionText;
    // The irregular answers are chosen by this number and the regular ones are computed from the
    // text. With the text "23", the number 23 gives 45/50/95, but 22 falls through to 23/73.
    int positionNumber;
    const char* expected;
  };
  const Case cases[] = {
      {"A", "2s1   ", "H", "12", 12, "12/62"},    {"A", "2s1   ", "H", "50", 50, "50/100"},
      {"V", "5o3   ", "K", "3", 3, "3/8/53/58"},  {"V", "5o3   ", "V", "0312", 3, "3/8/12/17"},
      {"V", "5o3   ", "V", " 3 0", 3, "3/8"},     {"V", "5o3   ", "V", "03", 3, "3/8"},
      {"A", "2s1   ", "H", "B12", 12, "B12"},  // no leading number: left alone
      {"A", "2s1   ", " ", "12", 12, "12"},    // no repeat
      {"A", "2s1   ", "", "12", 12, "12"},        {"I", "3a3   ", "H", "23", 23, "45/50/95"},
      {"I", "3a3   ", "H", "23", 22, "23/73"},  // another cliché of the printing
      {"I", "3a3", "H", "24", 24, "100"},       // code padded to 7
      {"I", "10a4  ", "K", "11", 11, "15/65/70"}, {"I", "20a6  ", "H", "17", 17, "21/26"},
      {"J", "3a3   ", "H", "23", 23, "23/73"},  // the same printing of another issue
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExpandPosition(c.key, c.printingKey, c.layout, c.positionText, c.positionNumber),
              c.expected)
        << c.key << c.printingKey << " " << c.layout << " " << c.positionText;
  }
}

// A match replaces the whole text with the pair, the position asked for standing second: 91 gives
// 70/91. Without a match the text is left as the caller had it, which the starting text "kept"
// makes visible.
TEST(CrossReference, TwinPositionsOfTheSeriesPrint) {
  struct Case {
    const char* code;
    const char* position;
    // In these texts a hex escape is followed by a slash or by the end of the string. A hex digit
    // directly after it would be read as part of the escape.
    const char* expected;
  };
  const Case cases[] = {
      {"A3s4   ", "91  ", "70/91"},
      {"A3s4", "91", "70/91"},  // padded here
      {"M4o19  ", "27  ", "17/27"},
      {"M4ø19", "52", "46/52"},  // ø and o are the same letter in the code
      {"T8o51  ", "A54 ", "A48/A54"},
      {"T8o54  ", "B28 ", "A2\x19/B28\x19"},
      {"T8o119 ", "B32 ", "A91\x18/B32\x19"},
      {"T8o121", "A9", "A4/A9"},
      {"T8o121", "A8", "kept"},
      {"A3s5", "91", "kept"},
  };
  for (const Case& c : cases) {
    std::string text = "kept";
    CrossReference(Cp(c.code), c.position, text);
    EXPECT_EQ(text, c.expected) << c.code << "|" << c.position;
  }
}

}  // namespace
}  // namespace skv
