// The line input editor: its key table as a table of typed cases, the plate
// numerals of the plate-numbered printings, the labels, and the bicoloured
// variant's differences.
#include "editor/line_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "screen/primitives.h"
#include "session/session_state.h"
#include "tests/headless_session.h"
#include "tests/test_support.h"

namespace skv {
namespace {

using test::RecordingLog;
using test::TextEvent;

// The checks below add this to the field's own offsets, so the label lands at x 270 (150 + 120),
// the box's left edge at 274 and the typed text at 281.
constexpr int kInputX = 120;
constexpr int kRowY = 335;

// One line-editor call at a time on a headless session: the constructor sets the stamp selection,
// Ask() plays the keys, and the results are read from s, platform and log. Tests that need other
// state, such as lastPositionInput or typesPageValuePrompt, set it on s between the two, because
// Ask() leaves those fields as they are.
class EditorHarness : public test::HeadlessSession {
 public:
  EditorHarness(const char* issue, const char* value, const char* printing) {
    s.selection.issueLetter = issue;
    s.selection.currentValue = value;
    s.selection.currentPrinting = printing;
  }

  // inputText goes in as the previous answer and is overwritten with the new one. The whole edit
  // runs inside this call, so the script has to be complete before it starts. A key list that ends
  // without Enter or Esc counts as a closed window and is expected to abort like Esc (see
  // WindowClosed).
  void Ask(const char* promptKey, const char* inputText, const std::vector<std::string>& keys,
           bool bicoloured = false) {
    std::vector<ScriptStep> steps;
    for (const std::string& key : keys) steps.push_back({ScriptStep::Kind::kKey, key, ""});
    platform.SetScript(std::move(steps));
    s.editor.promptKey = promptKey;
    s.editor.inputText = inputText;
    s.editor.inputX = kInputX;
    s.screen.drawY = kRowY;
    if (bicoloured) {
      EditLineBicoloured(s);
    } else {
      EditLine(s);
    }
  }

  // The texts drawn at one x of the field, in order.
  std::vector<std::string> TextsAt(int x) const {
    // Only x is compared. That is enough because each part of the field is drawn at its own x: the
    // label at 150, the cursor mark at 157, the eraser at 160 and the typed text at 161, all plus
    // kInputX.
    std::vector<std::string> out;
    for (const TextEvent& t : log.texts) {
      if (t.x == x) out.push_back(t.text);
    }
    return out;
  }
};

const std::string kEnter = keys::kEnter, kEsc = keys::kEsc, kBack = keys::kBackspace;

// One row of the key tables: the selection, the prompt, the keys typed and what must be left
// afterwards. name also becomes part of the test's name, so it has to be unique within its table
// and made of letters, digits or underscores.
struct EditCase {
  const char* name;
  const char* issue;
  const char* value;
  const char* printing;
  const char* promptKey;
  const char* inputText;
  std::vector<std::string> keys;
  std::string result;
  // Differs from printing only where a plate numeral belongs to another printing: IV typed on
  // printing 1 of the P 4s leaves 4 here.
  std::string printingAfter;
  // Rows may leave out both counters, which then demand no beep and a normal end.
  int beeps = 0;
  int aborted = 0;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EditCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

const std::vector<EditCase>& ClassicCases() {
  static const std::vector<EditCase> cases = {
      // Currency letters on the value prompt.
      {"FourSkilling", "A", "2s", "1", "V", "2s", {"4", "s", kEnter}, "4s", "1"},
      {"ThreeCents", "C", "4c", "1", "V", "4c", {"3", "c", kEnter}, "3c", "1"},
      {"FiveOre", "V", "1\x9b", "1", "V", "1\x9b", {"5", "o", kEnter}, "5\x9b", "1"},
      {"UpperCaseKeys", "A", "2s", "1", "V", "2s", {"1", "6", "S", kEnter}, "16s", "1"},
      {"AllOreKeys",
       "V",
       "1\x9b",
       "1",
       "C",
       "",
       {"\x9b", "\x9d", "\xf8", "O", kEnter},
       "\x9b\x9b\x9b\x9b",
       "1"},
      {"AurAfterDigits", "I", "3a", "1", "V", "3a", {"1", "6", "A", kEnter}, "16a", "1"},
      {"LettersOnEmptyValueBeep",
       "A",
       "2s",
       "1",
       "V",
       "2s",
       {"A", "B", "C", "D", kEnter},
       "2s",
       "1",
       4},
      {"RIgnoredOutsideTypesPage", "A", "2s", "1", "V", "2s", {"4", "R", kEnter}, "4", "1"},
      {"OtherKeysBeep", "A", "2s", "1", "V", "2s", {"x", "+", keys::kF1, "4", kEnter}, "4", "1", 3},
      // Printing letters.
      {"PrintingLetters", "A", "4s", "1", "T", "1", {"1", "4", "A", kEnter}, "14a", "1"},
      {"PrintingLetterB", "A", "4s", "1", "T", "1", {"2", "B", kEnter}, "2b", "1"},
      {"PrintingLetterD", "A", "4s", "1", "T", "1", {"3", "D", kEnter}, "3d", "1"},
      {"PrintingLetterCFirst", "A", "4s", "1", "T", "1", {"C", kEnter}, "c", "1"},
      // Backspace, Enter and Esc.
      {"Backspace", "A", "2s", "1", "V", "2s", {"1", "2", kBack, "3", kEnter}, "13", "1"},
      {"BackspaceOnEmpty", "A", "2s", "1", "V", "2s", {kBack, kEnter}, "2s", "1"},
      {"EnterOnEmptyGivesPrevious", "A", "4s", "3", "T", "7", {kEnter}, "7", "3"},
      {"EscGivesEmpty", "A", "4s", "3", "T", "7", {"3", kEsc}, "", "3", 0, 1},
      {"WindowClosed", "A", "4s", "3", "T", "7", {"3"}, "", "3", 0, 1},
      // Separators.
      {"SeparatorsWithoutNumeral",
       "A",
       "4s",
       "1",
       "C",
       "",
       {"2", ",", "4", "5", kEnter},
       "2.45",
       "1"},
      {"EverySeparatorIsADot",
       "A",
       "4s",
       "1",
       "C",
       "",
       {"1", ":", "2", ";", "3", "_", "4", "-", "5", ".", kEnter},
       "1.2.3.4.5.",
       "1"},
      {"SeparatorAfterNumeral",
       "P",
       "4s",
       "1",
       "P",
       "",
       {"I", ".", "4", ".", kEnter},
       "A4",
       "1",
       1},
      // Sheet letters on the position prompt.
      {"PositionOpenedWithA", "A", "4s", "1", "A", "1", {"1", "2", kEnter}, "A12", "1"},
      {"PositionOpenedWithB", "A", "4s", "1", "B", "1", {"7", kEnter}, "B7", "1"},
      {"SheetLetterTyped", "A", "4s", "1", "P", "1", {"D", "1", "0", kEnter}, "D10", "1"},
      {"SecondSheetLetterBeeps", "A", "4s", "1", "P", "1", {"B", "D", "5", kEnter}, "B5", "1", 1},
      {"PositionEnterKeepsPrevious", "A", "4s", "1", "P", "A3", {kEnter}, "A3", "1"},
      // Plate numerals.
      {"PlateNumeralsBeepOutsidePlateIssues",
       "A",
       "4s",
       "1",
       "P",
       "1",
       {"I", "V", "5", kEnter},
       "5",
       "1",
       2},
      {"PlateFourOnFirstPrinting",
       "P",
       "4s",
       "1",
       "P",
       "1",
       {"I", "V", "1", "2", kEnter},
       "B12",
       "4"},
      {"PromptOpenedWithI", "P", "4s", "4", "I", "1", {"I", "4", "5", kEnter}, "B45", "1"},
      {"ThirdPlateWithDash",
       "P",
       "4s",
       "2",
       "P",
       "1",
       {"I", "I", "I", "-", "4", "5", kEnter},
       "A45",
       "4"},
      {"PlateOfPrintingSixKept", "P", "4s", "6", "P", "1", {"I", "V", "7", kEnter}, "B7", "6"},
      {"PlateSixOnPrintingFour", "P", "4s", "4", "P", "1", {"V", "I", "3", kEnter}, "B3", "5"},
      {"PlateFiveKept", "P", "4s", "5", "P", "1", {"V", "2", kEnter}, "A2", "5"},
      {"PlateOneOnPrintingFive", "P", "4s", "5", "P", "1", {"I", "9", kEnter}, "A9", "1"},
      {"L4sPlateEightOnPrintingEightKept",
       "L",
       "4s",
       "8",
       "P",
       "1",
       {"V", "I", "I", "I", "1", kEnter},
       "B1",
       "8"},
      {"L4sPlateSevenOnPrintingTwo",
       "L",
       "4s",
       "2",
       "P",
       "1",
       {"V", "I", "I", "3", kEnter},
       "A3",
       "7"},
      {"L4sPlateThreeOnPrintingTwo",
       "L",
       "4s",
       "2",
       "P",
       "1",
       {"I", "I", "I", "2", kEnter},
       "A2",
       "3"},
      {"L4sPlateTwoOnPrintingThree", "L", "4s", "3", "P", "1", {"I", "I", "6", kEnter}, "B6", "1"},
      {"L4sPlateFiveOnPrintingSix", "L", "4s", "6", "P", "1", {"V", "4", kEnter}, "A4", "6"},
      {"OtherValueConvertsOnly", "C", "3c", "2", "P", "1", {"I", "I", "5", kEnter}, "B5", "2"},
      {"IssueRHasPlateNumerals", "R", "4r", "1", "P", "1", {"I", "1", kEnter}, "A1", "1"},
      {"NumeralAlone", "P", "4s", "1", "P", "1", {"I", "I", "I", kEnter}, "A", "4"},
      {"NoNumeralStaysAsTyped", "P", "4s", "1", "P", "1", {"A", "4", "5", kEnter}, "A45", "1"},
  };
  return cases;
}

const std::vector<EditCase>& BicolouredCases() {
  static const std::vector<EditCase> cases = {
      {"PlateNumeralsBeep", "T", "2s", "1", "P", "1", {"I", "V", "1", kEnter}, "1", "1", 2},
      {"PositionOpenedWithA", "T", "2s", "1", "A", "1", {"1", "2", kEnter}, "A12", "1"},
      {"PromptIStartsEmpty", "T", "2s", "1", "I", "1", {"5", kEnter}, "5", "1"},
      {"OvalFlawSeparator", "T", "2s", "1", "O", "", {"2", ".", "5", kEnter}, "2.5", "1"},
      {"FrameFlawSeparator", "T", "2s", "1", "R", "", {"1", "2", "-", "3", kEnter}, "12.3", "1"},
      {"OtherPromptsRefuseSeparators", "T", "2s", "1", "C", "", {"2", ".", kEnter}, "2", "1", 1},
      {"CAlways", "T", "2s", "1", "V", "2s", {"C", kEnter}, "c", "1"},
      {"SheetLetterB", "T", "2s", "1", "P", "1", {"B", "9", kEnter}, "B9", "1"},
      {"NoSheetLetterD", "T", "2s", "1", "P", "1", {"D", kEnter}, "1", "1", 1},
      {"CurrencyLetters", "T", "2s", "1", "V", "2s", {"4", "s", kEnter}, "4s", "1"},
      {"OreKey", "T", "2s", "1", "V", "2s", {"5", "o", kEnter}, "5\x9b", "1"},
      {"PrintingLetter", "T", "2s", "1", "T", "1", {"3", "B", kEnter}, "3b", "1"},
      {"EnterOnEmptyGivesPrevious", "T", "2s", "1", "T", "4", {kEnter}, "4", "1"},
      {"EscGivesEmpty", "T", "2s", "1", "T", "4", {"2", kEsc}, "", "1", 0, 1},
  };
  return cases;
}

// Each case gets its own harness, so beeps and selection changes cannot carry over to the next
// one. The abort count is checked against two flags, since inputAborted and inputEscape must
// agree. inputPrevious must hold the caller's text however the edit ended.
void RunCase(const EditCase& c, bool bicoloured) {
  EditorHarness h(c.issue, c.value, c.printing);
  h.Ask(c.promptKey, c.inputText, c.keys, bicoloured);
  EXPECT_EQ(h.s.editor.inputText, c.result);
  EXPECT_EQ(h.s.selection.currentPrinting, c.printingAfter);
  EXPECT_EQ(h.platform.Beeps(), c.beeps);
  EXPECT_EQ(h.s.editor.inputAborted, c.aborted);
  EXPECT_EQ(h.s.editor.inputEscape, c.aborted);
  EXPECT_EQ(h.s.editor.inputPrevious, c.inputText);
}

class ClassicEditorTest : public testing::TestWithParam<EditCase> {};
TEST_P(ClassicEditorTest, TypedKeysGiveTheAnswer) { RunCase(GetParam(), false); }
INSTANTIATE_TEST_SUITE_P(Keys, ClassicEditorTest, testing::ValuesIn(ClassicCases()),
                         [](const testing::TestParamInfo<EditCase>& info) {
                           return info.param.name;
                         });

class BicolouredEditorTest : public testing::TestWithParam<EditCase> {};
TEST_P(BicolouredEditorTest, TypedKeysGiveTheAnswer) { RunCase(GetParam(), true); }
// The prefix Keys and several case names, EscGivesEmpty among them, occur in both suites; the
// fixture's name is what keeps the full test names apart.
INSTANTIATE_TEST_SUITE_P(Keys, BicolouredEditorTest, testing::ValuesIn(BicolouredCases()),
                         [](const testing::TestParamInfo<EditCase>& info) {
                           return info.param.name;
                         });

TEST(LineEditorTest, PlateNumeralIsShownAsTypedBeforeItBecomesASheetLetter) {
  EditorHarness h("P", "4s", "1");
  h.Ask("P", "1", {"I", "V", "1", "2", kEnter});
  const auto field = h.TextsAt(161 + kInputX);
  ASSERT_FALSE(field.empty());
  // One text for each of the five keys: the dash appears by itself with the first digit after the
  // numeral, and Enter draws the unchanged text once more.
  EXPECT_EQ(field, (std::vector<std::string>{"I", "IV", "IV-1", "IV-12", "IV-12"}));
  // The remembered input keeps the form that was typed, while inputText carries the converted one.
  EXPECT_EQ(h.s.editor.lastPositionInput, "IV-12");
  EXPECT_EQ(h.s.editor.inputText, "B12");
  EXPECT_EQ(h.s.editor.promptKey, "P");
  // Each key first erases the field in the background colour.
  const auto eraser = std::find_if(h.log.texts.begin(), h.log.texts.end(),
                                   [](const TextEvent& t) { return t.x == 160 + kInputX; });
  // A fatal check, because the lines after it dereference the iterator.
  ASSERT_NE(eraser, h.log.texts.end());
  EXPECT_EQ(eraser->text, "\xdb\xdb\xdb");
  EXPECT_EQ(eraser->colour, PaletteColour(h.s.screen, 15));
}

TEST(LineEditorTest, DrawsTheFieldBoxAndTheCursorMark) {
  EditorHarness h("A", "4s", "1");
  h.Ask("V", "4s", {kEnter});
  const Surface& surface = h.platform.GetSurface();
  // Surface pixels are compared in the converted XRGB form; the colours of logged texts are
  // compared with PaletteColour() directly, as for the cursor below.
  const uint32_t fieldColour = ToXrgb(PaletteColour(h.s.screen, 8));
  // The five probes lie on the outline, which spans x 274 to 320 and y 323 to 340: two on the top
  // edge, then one each on the right, bottom and left edges.
  EXPECT_EQ(surface.PixelAt(154 + kInputX, kRowY - 12), fieldColour);
  EXPECT_EQ(surface.PixelAt(177 + kInputX, kRowY - 12), fieldColour);
  EXPECT_EQ(surface.PixelAt(200 + kInputX, kRowY), fieldColour);
  EXPECT_EQ(surface.PixelAt(170 + kInputX, kRowY + 5), fieldColour);
  EXPECT_EQ(surface.PixelAt(154 + kInputX, kRowY), fieldColour);
  EXPECT_NE(surface.PixelAt(177 + kInputX, kRowY - 4), fieldColour);  // inside stays clear
  const auto cursor = std::find_if(h.log.texts.begin(), h.log.texts.end(),
                                   [](const TextEvent& t) { return t.text == "|"; });
  ASSERT_NE(cursor, h.log.texts.end());
  EXPECT_EQ(cursor->x, 157 + kInputX);
  EXPECT_EQ(cursor->y, kRowY - 1);
  EXPECT_EQ(cursor->colour, PaletteColour(h.s.screen, 8));
}

// Input for the label in front of the field, which shows the answer that Enter would keep. label
// is the complete drawn text, braces and colon included.
struct LabelCase {
  const char* name;
  const char* issue;
  const char* value;
  const char* printing;
  const char* promptKey;
  const char* inputText;
  const char* lastPositionInput;
  bool bicoloured;
  std::string label;
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class LabelTest : public testing::TestWithParam<LabelCase> {};

TEST_P(LabelTest, ShowsTheCurrentAnswer) {
  const LabelCase& c = GetParam();
  EditorHarness h(c.issue, c.value, c.printing);
  h.s.editor.lastPositionInput = c.lastPositionInput;
  // Esc alone ends the edit with nothing typed, so the label is the one drawn for the state set up
  // above.
  h.Ask(c.promptKey, c.inputText, {kEsc}, c.bicoloured);
  const auto labels = h.TextsAt(150 + kInputX);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0], c.label);
  const auto label = std::find_if(h.log.texts.begin(), h.log.texts.end(),
                                  [&](const TextEvent& t) { return t.x == 150 + kInputX; });
  EXPECT_EQ(label->y, kRowY);
  EXPECT_EQ(label->colour, PaletteColour(h.s.screen, 1));
  // Esc leaves the remembered position input alone.
  EXPECT_EQ(h.s.editor.lastPositionInput, c.lastPositionInput);
}

// A classic position prompt prefers the last position input to the caller's text, and a sheet
// letter is shown as its plate: A45 on P 4s printing 4 reads III and 45. IV-12 has no sheet letter
// in front and stays as it is. The bicoloured variant shows the caller's B7 despite a remembered
// A45. The literals are split after \xfa because a hex escape takes in all hex digits that follow,
// so \xfa45 would be read as one character.
INSTANTIATE_TEST_SUITE_P(
    Labels, LabelTest,
    testing::Values(
        LabelCase{"ValuePrompt", "A", "4s", "1", "V", "4s", "B12", false, "{ 4s } :"},
        LabelCase{"LastPositionInput", "A", "4s", "1", "P", "A3", "B12", false, "{ B12 } :"},
        LabelCase{"CallersTextWithoutLastInput", "A", "4s", "1", "P", "A3", "", false, "{ A3 } :"},
        LabelCase{"PlateOfSheetA", "P", "4s", "4", "P", "1", "A45", false,
                  "{ III\xfa"
                  "45 } :"},
        LabelCase{"PlateOfSheetB", "P", "4s", "1", "A", "B7", "", false,
                  "{ II\xfa"
                  "7 } :"},
        LabelCase{"PlatesOfL4sSeven", "L", "4s", "7", "P", "1", "B3", false,
                  "{ VIII\xfa"
                  "3 } :"},
        LabelCase{"PrintingWithoutPlates", "P", "16s", "1", "P", "1", "A45", false, "{ A45 } :"},
        LabelCase{"NumeralLabelKept", "P", "4s", "1", "P", "1", "IV-12", false, "{ IV-12 } :"},
        LabelCase{"BicolouredCallersText", "T", "2s", "1", "P", "B7", "A45", true, "{ B7 } :"}),
    [](const testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

// With the flag set, R replaces what was typed, so 4 and R give R. Without it the same keys give
// 4, as RIgnoredOutsideTypesPage shows; neither way beeps.
TEST(LineEditorTest, RStandsForTheFrameTypesOnTheTypesPage) {
  EditorHarness h("A", "4s", "1");
  h.s.editor.typesPageValuePrompt = 1;
  h.Ask("V", "4s", {"4", "R", kEnter});
  EXPECT_EQ(h.s.editor.inputText, "R");
  EXPECT_EQ(h.platform.Beeps(), 0);
}

// The classic editor overwrites lastPositionInput when a position is entered; here B5 must survive
// the new answer A7.
TEST(LineEditorTest, BicolouredVariantKeepsLastPositionInputAndKind) {
  EditorHarness h("T", "2s", "1");
  h.s.editor.lastPositionInput = "B5";
  h.Ask("A", "1", {"7", kEnter}, true);
  EXPECT_EQ(h.s.editor.inputText, "A7");
  EXPECT_EQ(h.s.editor.lastPositionInput, "B5");
  EXPECT_EQ(h.s.editor.promptKey, "A");
}

// The same numeral confirmed with Enter would move printing 1 to 4, so this pins down that the
// change waits for Enter. The answer is empty, not the previous A5.
TEST(LineEditorTest, EscOnAPositionPromptChangesNeitherPrintingNorLastInput) {
  EditorHarness h("P", "4s", "1");
  h.s.editor.lastPositionInput = "A5";
  h.Ask("P", "A5", {"I", "V", "1", kEsc});
  EXPECT_EQ(h.s.editor.inputText, "");
  EXPECT_EQ(h.s.selection.currentPrinting, "1");
  EXPECT_EQ(h.s.editor.lastPositionInput, "A5");
}

// code joins issue letter, value and printing, so P4s3 is printing 3 of the P 4s; the other two
// are the plate numerals of its sheets.
struct PlatesCase {
  const char* code;
  const char* sheetA;
  const char* sheetB;
};

TEST(SheetPlatesTest, PlateNumberedPrintingsAndOthers) {
  const std::vector<PlatesCase> cases = {
      {"C3c1", "I", "II"},   {"P2s1", "I", "II"},    {"L8s1", "I", "II"},   {"P4s3", "I", "II"},
      {"P4s4", "III", "IV"}, {"P4s6", "III", "IV"},  {"L4s4", "III", "IV"}, {"P4s5", "V", "VI"},
      {"L4s6", "V", "VI"},   {"L4s7", "VII", "VIII"}};
  for (const PlatesCase& c : cases) {
    // Declared afresh for each code, so that a result left by the previous one cannot pass for
    // this one.
    SheetPlates plates;
    ASSERT_TRUE(FindSheetPlates(c.code, plates)) << c.code;
    EXPECT_EQ(plates.sheetA, c.sheetA) << c.code;
    EXPECT_EQ(plates.sheetB, c.sheetB) << c.code;
  }
  SheetPlates plates;
  // Mostly near misses of the codes above, differing in the printing (P4s7, C3c4, L8s2) or the
  // value (P16s1). The empty code must be turned down as well.
  for (const char* other : {"P4s7", "C3c4", "A4s1", "L8s2", "P16s1", ""}) {
    EXPECT_FALSE(FindSheetPlates(other, plates)) << other;
  }
}

}  // namespace
}  // namespace skv
