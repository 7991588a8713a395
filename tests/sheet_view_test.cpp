// The sheet view on the bundled data, step by step: one, two and four
// sheets, the sheet pairs and their keys, the headings, the sheet lines,
// the printing steps, the value and printing prompts with their Esc and
// refusals, the printing description, the hand-overs and the schema names.
// A visit through skivora-play is in play_test.cpp; the golden images are
// at the end of this file.
#include "sheet/sheet_view.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/catalogue_tables.h"
#include "data/cp850.h"
#include "info/hints.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/key_script.h"
#include "platform/png_writer.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "search/printing_loader.h"
#include "session/screen_routes.h"
#include "session/screen_setup.h"
#include "session/session_state.h"
#include "sheet/sheet_headings.h"
#include "shell/program.h"
#include "shell/program_routes.h"
#include "tests/search_fixture.h"
#include "tests/test_support.h"

namespace skv {
namespace {

namespace fs = std::filesystem;
using test::RecordingLog;
using test::TextEvent;

class SheetViewTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(test::BundledDataFile().empty());
    ASSERT_TRUE(test::OpenDataFile(s, test::BundledDataFile()));
    Window(2);
    s.shell.routes = ProgramRoutes();  // as the dispatcher sets them
    s.shell.versionLine = "SKIVORA Version 7.01";
    s.shell.ownerNotice = std::string(1, '\0') + " Demonstration";
  }
  void Window(int16_t scale) {
    s.screen.platform = &platform;
    platform.SetEventLog(&log);
    FillColourTable(s.screen);
    s.screen.scaleFactor = scale;
    CreateProgramWindow(s);
    RenewFonts(s);
  }

  // Enters the view on issue + value (UTF-8) + printing and draws it.
  void Enter(const std::string& issue, const std::string& valueUtf8, const std::string& printing) {
    s.selection.issueLetter = issue;
    s.selection.currentValue = cp850::FromUtf8(valueUtf8);
    s.selection.currentPrinting = printing;
    s.selection.previousPrinting = printing;
    s.selection.icelandGroup = 0;
    EnterSheetView(s);
    Pass();
  }
  void Pass() {
    log.texts.clear();
    DrawSheetViewPass(s);
  }
  // A key as the key loop takes it: handled, then the next pass drawn.
  std::optional<ScreenId> Press(const std::string& key) {
    log.texts.clear();
    const std::optional<ScreenId> next = HandleSheetViewKey(s, key);
    if (!next) DrawSheetViewPass(s);
    return next;
  }
  // A prompt key with the keys typed into the line editor.
  void Prompt(const std::string& key, const std::vector<std::string>& typed) {
    std::vector<ScriptStep> steps;
    for (const std::string& k : typed) steps.push_back({ScriptStep::Kind::kKey, k, ""});
    platform.SetScript(std::move(steps));
    Press(key);
  }

  bool Drawn(double x, double y, const std::string& text) const {
    return std::any_of(log.texts.begin(), log.texts.end(), [&](const TextEvent& e) {
      return e.x == static_cast<int>(x) && e.y == static_cast<int>(y) && e.text == text;
    });
  }
  bool DrawnAnywhere(const std::string& text) const {
    return std::any_of(log.texts.begin(), log.texts.end(),
                       [&](const TextEvent& e) { return e.text == text; });
  }
  std::vector<std::string> TextsAt(int x, int y) const {
    std::vector<std::string> texts;
    for (const TextEvent& e : log.texts) {
      if (e.x == x && e.y == y) texts.push_back(e.text);
    }
    return texts;
  }
  Colour ColourAt(double x, double y, const std::string& text) const {
    for (const TextEvent& e : log.texts) {
      if (e.x == static_cast<int>(x) && e.y == static_cast<int>(y) && e.text == text)
        return e.colour;
    }
    return 0;
  }
  Colour Entry(Palette p) const { return PaletteColour(s.screen, p); }

  SessionState s;
  HeadlessPlatform platform;
  RecordingLog log;
};

// One sheet: one grid in the middle, no sheet letter, one print key.
TEST_F(SheetViewTest, AOneSheetPrintingShowsOneGridInTheMiddle) {
  Enter("A", "16s", "1");
  EXPECT_EQ(s.printing.sheetCount, 1);
  EXPECT_EQ(s.sheet.gridOffsetX, 160);
  EXPECT_EQ(s.sheet.sheetLetter, "");
  EXPECT_TRUE(Drawn(175, 23, "16 skilling" + s.selection.issueTitle));
  EXPECT_FALSE(Drawn(15, 23, "16 skilling" + s.selection.issueTitle));
  // No sheet letter in the heading either: there is no other sheet.
  EXPECT_TRUE(Drawn(464, 23, "Tryk 1"));
  EXPECT_FALSE(DrawnAnywhere("Tryk 1  A-ark"));
  // Column numbers above the grid, starting at X0 + 29 - 14.
  EXPECT_TRUE(Drawn(189, 35, "1"));
  EXPECT_TRUE(Drawn(525, 370, "Print skema"));
  EXPECT_FALSE(DrawnAnywhere("Print h\x9bjre skema"));
  EXPECT_FALSE(DrawnAnywhere("Print venstre skema"));
}

// Two sheets: A and B side by side; C, D and S change nothing.
TEST_F(SheetViewTest, ATwoSheetPrintingIgnoresTheKeysOfFourSheets) {
  Enter("A", "4s", "1");
  ASSERT_EQ(s.printing.sheetCount, 2);
  EXPECT_TRUE(Drawn(304, 23, "Tryk 1  A-ark"));
  EXPECT_TRUE(Drawn(624, 23, "Tryk 1  B-ark"));
  EXPECT_TRUE(Drawn(525, 370, "Print venstre skema"));
  EXPECT_TRUE(Drawn(525, 385, "Print h\x9bjre skema"));
  EXPECT_FALSE(DrawnAnywhere("Supplement"));
  EXPECT_FALSE(DrawnAnywhere("Skift til C&D-ark"));
  for (const char* key : {"C", "D", "S", "c", "s"}) {
    Press(key);
    EXPECT_EQ(s.sheet.sheetPair, SheetPair::kAB) << key;
    EXPECT_TRUE(Drawn(624, 23, "Tryk 1  B-ark")) << key;
  }
}

// A4s calls its sheets C and D the supplement: "S Supplement" while A and B
// are shown, "A Skift til A&B-ark" while C and D are.
TEST_F(SheetViewTest, FourSheetsOfA4sShowTheSupplement) {
  Enter("A", "4s", "4");
  ASSERT_EQ(s.printing.sheetCount, 4);
  EXPECT_TRUE(Drawn(241, 370, "Supplement"));
  EXPECT_TRUE(Drawn(304, 23, "Tryk 4")) << "sheets A and B of A4s 4 have no names";
  Press("S");
  EXPECT_EQ(s.sheet.sheetPair, SheetPair::kCD);
  EXPECT_TRUE(Drawn(304, 23, "Tryk 4  Supplement 1"));
  EXPECT_TRUE(Drawn(624, 23, "Tryk 4  Supplement 2"));
  EXPECT_TRUE(Drawn(241, 370, "Skift til A&B-ark"));
  Press("S");
  EXPECT_EQ(s.sheet.sheetPair, SheetPair::kAB);
  Press("D");
  EXPECT_EQ(s.sheet.sheetPair, SheetPair::kCD);
  Press("B");
  EXPECT_EQ(s.sheet.sheetPair, SheetPair::kAB);
  EXPECT_TRUE(Drawn(624, 23, "Tryk 4"));
}

TEST_F(SheetViewTest, FourSheetsOfOtherValuesSwitchToCAndD) {
  Enter("V", "5ø", "45");
  ASSERT_EQ(s.printing.sheetCount, 4);
  EXPECT_TRUE(Drawn(241, 370, "Skift til C&D-ark"));
  Press("C");
  EXPECT_EQ(s.sheet.sheetPair, SheetPair::kCD);
  EXPECT_TRUE(Drawn(304, 23, "Tryk 45  C-ark"));
  EXPECT_TRUE(Drawn(624, 23, "Tryk 45  D-ark"));
  Press("A");
  EXPECT_EQ(s.sheet.sheetPair, SheetPair::kAB);
  // A step of the printing shows A and B again.
  Press("C");
  Press(keys::kPgDn);
  EXPECT_EQ(s.sheet.sheetPair, SheetPair::kAB);
  EXPECT_TRUE(Drawn(304, 23, "Tryk 46  A-ark"));
}

// The cells show the position table of the printing as the loader leaves it
// for the sheet view: raw flags, plate labels, the cliché table beside it.
TEST_F(SheetViewTest, TheGridShowsThePrintingsPositions) {
  Enter("C", "3c", "1");
  EXPECT_EQ(s.printing.loadedPrinting, 1);
  EXPECT_TRUE(Drawn(304, 23, "Tryk 1 plade I"));
  EXPECT_TRUE(Drawn(624, 23, "Tryk 1 plade II"));
  // Every plain cliché of sheet B is a cliché of plate II, shown with its
  // numeral under the type, at its cell of the right grid.
  int shown = 0;
  for (int p = 1; p <= 100; ++p) {
    const std::string cliche = s.printing.positionTable.Get(100 + p, position_column::kCliche);
    if (cliche.size() != 3 || cliche == "200") continue;
    ASSERT_EQ(cliche[0], '2') << "B" << p;
    const std::string label = " II\xfa" + cliche.substr(cliche[1] == '0' ? 2 : 1) + " ";
    const int r = (p - 1) / 10, c = p - 10 * r;
    EXPECT_TRUE(Drawn(29 * c + 320, 29 * r + 65, label)) << "B" << p << " " << label;
    const std::string type = s.printing.positionTable.Get(100 + p, position_column::kType);
    if (!type.empty() && type[0] != '?') {
      EXPECT_TRUE(Drawn(29 * c + 320, 29 * r + 53, type)) << "B" << p;
    }
    ++shown;
  }
  EXPECT_GT(shown, 80);
}

// The line under each grid comes from the sheet lines; a printing without
// a block has none.
TEST_F(SheetViewTest, SheetLinesStandUnderTheGrids) {
  Enter("A", "4s", "1");
  for (int sheet = 0; sheet < 2; ++sheet) {
    const std::string& line = s.sheet.sheetInfo[static_cast<size_t>(sheet)];
    ASSERT_FALSE(line.empty());
    const double x = 14 + 320 * sheet;
    EXPECT_TRUE(Drawn(x, 352, line));
    const Palette entry = static_cast<Palette>(s.sheet.sheetInfoEntry[static_cast<size_t>(sheet)]);
    EXPECT_TRUE(entry == Palette::kNearBlack || entry == Palette::kGrey);
    EXPECT_EQ(ColourAt(x, 352, line), Entry(entry));
  }
  Enter("M", "8ø", "1");
  EXPECT_EQ(s.sheet.sheetInfo[0], "") << "printing 1 has no block; the block of 10 is not it";
  EXPECT_TRUE(TextsAt(174, 352).empty());
  Press(keys::kPgDn);
  EXPECT_FALSE(s.sheet.sheetInfo[0].empty());
}

struct HeadingCase {
  const char* value;  // code page 850
  const char* heading;
};
// The heading over each grid: plates where the printing was printed from
// them, supplements, sheet letters only where there is more than one sheet.
TEST(PrintingHeading, NamesPlatesAndSheetsButNoLetterOfASingleSheet) {
  struct Case {
    int sheetCount;
    const char* code;
    int sheet;
    const char* expected;
  };
  const Case cases[] = {
      {2, "A4s1", 1, "Tryk 1  A-ark"},
      {2, "A4s1", 2, "Tryk 1  B-ark"},
      {4,
       "V5\x9b"
       "1",
       3, "Tryk 1  C-ark"},
      {1, "A16s1", 1, "Tryk 1"},
      {1, "P2s1", 1, "Tryk 1 plade I"},
      {2, "P4s1", 2, "Tryk 1 plade II"},
  };
  for (const Case& c : cases) {
    SessionState s;
    s.selection.issueLetter = "A";
    s.selection.currentValue = "4s";
    s.selection.currentPrinting = "1";
    s.printing.sheetCount = static_cast<int16_t>(c.sheetCount);
    s.sheet.printingCode = c.code;
    EXPECT_EQ(PrintingHeading(s, c.sheet), c.expected) << c.code << " sheet " << c.sheet;
  }
}

TEST(SheetValueHeading, GivesTheCurrencyWord) {
  for (const HeadingCase& c :
       {HeadingCase{"4s", "4 skilling"}, HeadingCase{"8\x9b", "8 \x9bre"},
        HeadingCase{"1c", "1 cent"}, HeadingCase{"3c", "3 cents"}, HeadingCase{"16a", "16 aur"},
        HeadingCase{"4r", ""}, HeadingCase{"", ""}}) {
    EXPECT_EQ(SheetValueHeading(c.value), c.heading) << c.value;
  }
}

TEST_F(SheetViewTest, CentValuesAreHeadedInTheSingularForOneCent) {
  Enter("V", "1c", "1");
  EXPECT_TRUE(DrawnAnywhere("1 cent" + s.selection.issueTitle));
  Enter("C", "3c", "1");
  EXPECT_TRUE(DrawnAnywhere("3 cents" + s.selection.issueTitle));
}

// PgDn and PgUp step through the printings, lettered ones included, and
// stop with hint 7 at either end.
TEST_F(SheetViewTest, PageKeysStepThroughEveryPrinting) {
  Enter("A", "4s", "1");
  std::vector<std::string> forward = {s.selection.currentPrinting};
  for (int i = 0; i < 20 && s.selection.currentPrinting != "12"; ++i) {
    Press(keys::kPgDn);
    forward.push_back(s.selection.currentPrinting);
    EXPECT_TRUE(Drawn(
        304, 23,
        "Tryk " + s.selection.currentPrinting + (s.printing.sheetCount == 4 ? "" : "  A-ark")))
        << s.selection.currentPrinting;
  }
  EXPECT_EQ(forward, (std::vector<std::string>{"1", "2-3", "4", "5", "6", "7", "8a", "8b", "9",
                                               "10a", "10b", "11", "12"}));
  Press(keys::kPgDn);
  EXPECT_EQ(s.selection.currentPrinting, "12");
  EXPECT_EQ(s.info.messageCode, 7);
  EXPECT_TRUE(Drawn(14, 415, "Tryk fra 1 til 12"));
  std::vector<std::string> back = {s.selection.currentPrinting};
  for (int i = 0; i < 20 && s.selection.currentPrinting != "1"; ++i) {
    Press(keys::kPgUp);
    back.push_back(s.selection.currentPrinting);
  }
  std::reverse(back.begin(), back.end());
  EXPECT_EQ(back, forward);
  // 12 continues in the block behind it, which the view reads as well.
  Enter("A", "4s", "12");
  EXPECT_EQ(s.printing.loadedPrintingText, "12");
}

// The printing loop ends at the end of the data even when the printing
// asked for is not there.
TEST(SheetViewLoop, APrintingBeyondTheDataEndsTheLoop) {
  SessionState s;
  auto fixture = test::OpenSections(
      s,
      {{"A2sDAT", {"T1", "F2", test::Pos("A1", "1", "1"), "T2", test::Pos("A1", "2", "2"), "^F"}}});
  s.selection.issueLetter = "A";
  s.selection.currentValue = "2s";
  s.selection.currentPrinting = "5";
  s.selection.previousPrinting = "5";
  EnterSheetView(s);
  ASSERT_EQ(s.selection.lastPrinting, "7");
  LoadSheetPrinting(s);
  EXPECT_EQ(s.printing.loadedPrinting, kEndOfPrintings);
  EXPECT_EQ(s.printing.printingReadPos, s.data.printingSectionStart) << "the pass is over";
}

// "T": a printing within the value's range is shown; one outside gives
// hint 7 and the printing stays; Esc changes nothing.
TEST_F(SheetViewTest, NewPrintingIsCheckedAgainstTheRange) {
  Enter("A", "4s", "5");
  Prompt("T", {"3", keys::kEnter});
  EXPECT_EQ(s.selection.currentPrinting, "2-3") << "3 is the joined printing";
  EXPECT_EQ(s.selection.previousPrinting, "2-3");
  EXPECT_TRUE(Drawn(304, 23, "Tryk 2-3  A-ark"));
  Prompt("T", {"8", keys::kEnter});
  EXPECT_EQ(s.selection.currentPrinting, "8a");
  Prompt("T", {"0", "7", keys::kEnter});
  EXPECT_EQ(s.selection.currentPrinting, "7");
  Prompt("T", {"1", "3", keys::kEnter});
  EXPECT_EQ(s.selection.currentPrinting, "7");
  EXPECT_EQ(s.info.messageCode, 7);
  EXPECT_TRUE(Drawn(14, 415, "Tryk fra 1 til 12"));
  EXPECT_FALSE(s.sheet.reloadPending);
  Prompt("T", {"9", keys::kEsc});
  EXPECT_EQ(s.selection.currentPrinting, "7");
  EXPECT_EQ(s.selection.previousPrinting, "7");
}

// "V": an accepted value shows its first printing; a refused one keeps the
// value but, as the printing is "1" then, the view shows printing 1; Esc
// changes nothing, the printing included.
TEST_F(SheetViewTest, NewValueIsCheckedAndEscChangesNothing) {
  Enter("A", "4s", "5");
  Prompt("V", {"2", keys::kEsc});
  EXPECT_EQ(s.selection.currentValue, "4s");
  EXPECT_EQ(s.selection.currentPrinting, "5");
  EXPECT_EQ(s.selection.previousPrinting, "5");
  EXPECT_FALSE(s.sheet.reloadPending);

  Prompt("V", {"7", "s", keys::kEnter});
  EXPECT_EQ(s.selection.currentValue, "4s");
  EXPECT_EQ(s.info.messageCode, 6);
  EXPECT_EQ(s.selection.currentPrinting, "1");
  EXPECT_EQ(s.printing.loadedPrinting, 1) << "the view shows the printing the state holds";
  EXPECT_TRUE(Drawn(304, 23, "Tryk 1  A-ark"));

  Press(keys::kPgDn);
  Prompt("V", {"1", "6", "s", keys::kEnter});
  EXPECT_EQ(s.selection.currentValue, "16s");
  EXPECT_EQ(s.selection.currentPrinting, "1");
  EXPECT_EQ(s.selection.lastPrinting, "4");
  EXPECT_EQ(s.selection.currentPositionText, "1");
  EXPECT_TRUE(Drawn(464, 23, "Tryk 1"));
}

// An aur value that the Iceland ring owes to the bicoloured issue opens that
// issue's view once it exists; until then it beeps and nothing changes. The
// same value in another ring (4 aur of the Iceland service issue) stays a
// value of its issue.
TEST_F(SheetViewTest, AurValuesOfTheBicolouredIssueGoToItsOwnView) {
  static constexpr ScreenRoute kWithTwin[] = {
      {ScreenId::kSheetView, SheetView, ScreenId::kSheetViewBicoloured,
       [](SessionState&) { return ScreenId::kEnd; }, TwinChoice::kBicolouredIssue},
  };
  static constexpr ScreenRoute kWithoutTwin[] = {
      {ScreenId::kSheetView, SheetView, ScreenId::kSheetViewBicoloured, nullptr,
       TwinChoice::kBicolouredIssue},
  };
  struct Case {
    const char* issue;
    int16_t icelandGroup;
    bool twinWritten;
    const char* typed;
    const char* issueAfter;
    const char* valueAfter;
    int16_t exitTarget;
    int beeps;
  };
  const Case cases[] = {
      {"I", 1, false, "4a", "I", "3a", 0, 1},     // refused: the view is not written
      {"I", 1, true, "25a", "T", "25a", 5, 0},    // handed over to the bicoloured view
      {"I", 1, true, "100A", "T", "100a", 5, 0},  // typed letters count in lower case
      {"J", 0, true, "4a", "J", "4a", 0, 0},      // the service issue's own 4 aur
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.issue) + " " + c.typed);
    s.shell.routes = c.twinWritten ? RouteTable(kWithTwin) : RouteTable(kWithoutTwin);
    Enter(c.issue, "3a", "3");
    s.selection.icelandGroup = c.icelandGroup;
    const int beeps = platform.Beeps();
    std::vector<std::string> typed;
    for (const char* ch = c.typed; *ch != '\0'; ++ch) typed.emplace_back(1, *ch);
    typed.push_back(keys::kEnter);
    Prompt("V", typed);
    EXPECT_EQ(s.selection.issueLetter, c.issueAfter);
    EXPECT_EQ(s.selection.currentValue, c.valueAfter);
    EXPECT_EQ(s.shell.exitTarget, c.exitTarget);
    EXPECT_EQ(platform.Beeps() - beeps, c.beeps);
    if (c.beeps != 0) {
      EXPECT_EQ(s.selection.currentPrinting, "3") << "a refused switch gives the printing back";
    }
  }
}

// F4 switches between the printing description and the issue's lines
// without drawing the sheets again.
TEST_F(SheetViewTest, F4TogglesThePrintingDescription) {
  Enter("A", "4s", "1");
  ASSERT_EQ(s.remembered.printingInfoShown, 0);
  Press(keys::kF4);
  EXPECT_EQ(s.remembered.printingInfoShown, 1);
  EXPECT_FALSE(s.sheet.reloadPending);
  EXPECT_FALSE(DrawnAnywhere("Tryk 1  A-ark")) << "the sheets are not drawn again";
  bool description = false;
  for (const TextEvent& e : log.texts) description |= e.x == 321 && e.y > 400;
  EXPECT_TRUE(description) << "the description lines at x 321";
  Press(keys::kF4);
  EXPECT_EQ(s.remembered.printingInfoShown, 0);
  Press(keys::kPgDn);
  EXPECT_TRUE(DrawnAnywhere("Tryk 2-3  A-ark"));
}

// Hand-overs by key; the sheet pair goes back to A and B, and the type
// pages know to come back here.
TEST_F(SheetViewTest, KeysHandOverToTheOtherScreens) {
  struct Route {
    std::string key;
    ScreenId next;
  };
  for (const Route& r :
       {Route{keys::kF3, ScreenId::kSearch}, Route{keys::kF5, ScreenId::kSheetView},
        Route{keys::kF6, ScreenId::kClicheFlaws}, Route{keys::kF7, ScreenId::kComposite},
        Route{keys::kF8, ScreenId::kTypes}, Route{keys::kEsc, ScreenId::kStartScreen}}) {
    Enter("A", "4s", "4");
    Press("S");
    ASSERT_EQ(s.sheet.sheetPair, SheetPair::kCD);
    const std::optional<ScreenId> next = Press(r.key);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(*next, r.next);
    LeaveSheetView(s, *next);
    EXPECT_EQ(s.sheet.sheetPair, SheetPair::kAB);
    if (r.next == ScreenId::kTypes) {
      EXPECT_EQ(s.types.typesEntry, 5);
    }
  }
}

// The file names and sheets of the schema prints of F9 and F10 (the prints
// themselves are in schema_print_test.cpp).
TEST_F(SheetViewTest, PrintKeysNameTheSchemaAndItsSheet) {
  Enter("A", "4s", "4");
  PrepareSheetPrint(s, false);
  EXPECT_EQ(s.sheet.schemaFileName, "#A4s4A");
  EXPECT_EQ(s.sheet.currentSheet, 1);
  EXPECT_EQ(s.sheet.sheetInfoText, s.sheet.sheetInfo[0]);
  PrepareSheetPrint(s, true);
  EXPECT_EQ(s.sheet.schemaFileName, "#A4s4B");
  Press("S");
  PrepareSheetPrint(s, true);
  EXPECT_EQ(s.sheet.schemaFileName, "#A4s4D");
  EXPECT_EQ(s.sheet.currentSheet, 4);
  PrepareSheetPrint(s, false);
  EXPECT_EQ(s.sheet.schemaFileName, "#A4s4C");
  EXPECT_EQ(s.sheet.currentSheet, 3);
  Enter("A", "16s", "2");
  PrepareSheetPrint(s, true);
  EXPECT_EQ(s.sheet.schemaFileName, "#A16s2");
  EXPECT_EQ(s.sheet.currentSheet, 0);
}

// The help pages give the window back, and the view is drawn again.
TEST_F(SheetViewTest, HelpPagesComeBackToTheView) {
  Enter("A", "4s", "1");
  platform.SetScript({{ScriptStep::Kind::kKey, keys::kEsc, ""}});
  Press(keys::kF1);
  EXPECT_FALSE(s.screen.quit);
  EXPECT_TRUE(DrawnAnywhere("Tryk 1  A-ark"));
}

// The menu at the three window sizes: the same texts at the same design
// positions.
TEST_F(SheetViewTest, TheMenuIsLaidOutAlikeAtEverySize) {
  for (int16_t scale : {2, 3, 4}) {
    Window(scale);
    Enter("A", "4s", "4");
    SCOPED_TRACE(scale);
    EXPECT_TRUE(Drawn(49, 370, "Ny v\x91rdi"));
    EXPECT_TRUE(Drawn(49, 385, "Nyt tryk"));
    EXPECT_TRUE(Drawn(14, 400, "Pg Up    Pg Dn"));
    EXPECT_TRUE(Drawn(78, 400, "Forrige / N\x91ste tryk"));
    EXPECT_TRUE(Drawn(241, 385, "S\x9bgefunktion"));
    EXPECT_TRUE(Drawn(241, 400, "Tryk-info on/off"));
    EXPECT_TRUE(Drawn(383, 370,
                      "Klich\x82"
                      "fejl"));
    EXPECT_TRUE(Drawn(383, 385, "Samleklicheer"));
    EXPECT_TRUE(Drawn(383, 400, "Typer (M.)"));
    EXPECT_TRUE(Drawn(525, 400, "Retur"));
  }
}

// The menu's entries end before the key caps of the next column at every
// window size, whether the printing has two sheets (F10 in the last column)
// or four (the entry of the sheet pair, in either pair): the design columns
// just left of the caps' shadows stay background over the whole menu.
TEST_F(SheetViewTest, MenuEntriesEndBeforeTheNextColumn) {
  struct Case {
    const char* printing;
    const char* key;  // pressed after entering, "" for none
  };
  const Case cases[] = {{"1", ""}, {"4", ""}, {"4", "S"}};
  for (int16_t scale : {2, 3, 4}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(scale) + " printing " + c.printing + " " + c.key);
      Window(scale);
      Enter("A", "4s", c.printing);
      if (*c.key != '\0') Press(c.key);
      const Surface& surface = platform.GetSurface();
      const uint32_t background = ToXrgb(Entry(Palette::kBackground));
      for (int column : {204, 346, 488}) {
        int inked = 0;
        for (int y = 358 * scale / 2; y < 408 * scale / 2; ++y) {
          for (int x = column * scale / 2; x < (column + 1) * scale / 2; ++x)
            inked += surface.PixelAt(x, y) != background ? 1 : 0;
        }
        EXPECT_EQ(inked, 0) << "design column " << column;
      }
    }
  }
}

// A hint goes whole with the next key, also where our glyph sets draw it
// beyond the box every key clears, and the foot lines under it are whole
// again: the bottom of the window is as the view drawn without a hint.
TEST_F(SheetViewTest, TheNextKeyTakesTheHintAway) {
  const auto bottom = [&] {
    const Surface& surface = platform.GetSurface();
    std::vector<uint32_t> pixels;
    for (int y = 400 * s.screen.scaleFactor / 2; y < surface.Height(); ++y) {
      for (int x = 0; x < surface.Width(); ++x) pixels.push_back(surface.PixelAt(x, y));
    }
    return pixels;
  };
  struct Case {
    const char* printing;
    std::vector<std::string> keys;  // the last one shows the hint
    int16_t hint;
  };
  const Case cases[] = {
      {"12", {keys::kPgDn}, 7},
      {"1", {keys::kPgUp}, 7},
      {"1", {"V", "7", "s", keys::kEnter}, 6},  // a value the issue does not have
  };
  for (int16_t scale : {2, 3, 4}) {
    Window(scale);
    for (int16_t info : {0, 1}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(scale) + " " + std::to_string(info) + " hint " +
                     std::to_string(c.hint));
        s.remembered.printingInfoShown = info;
        Enter("A", "4s", c.printing);
        const std::vector<uint32_t> without = bottom();
        Prompt(c.keys.front(), {c.keys.begin() + 1, c.keys.end()});
        ASSERT_EQ(s.info.messageCode, c.hint);
        EXPECT_NE(bottom(), without);
        Press("A");
        EXPECT_EQ(bottom(), without);
      }
    }
  }
}

// The print entries of the menu after a printing with another number of
// sheets: the label that was there is cleared with the area it was drawn
// in ("Print venstre skema" under "Print skema" read "Priintt skema", and
// back again "Printlvenstre skema"). The menu rows are as a fresh view of
// the new printing draws them, at every size.
TEST_F(SheetViewTest, ThePrintEntriesLeaveNothingOfTheOnesBefore) {
  const auto menu = [&] {
    const Surface& surface = platform.GetSurface();
    const int k = s.screen.scaleFactor;
    std::vector<uint32_t> pixels;
    for (int y = 358 * k / 2; y < 392 * k / 2; ++y) {
      for (int x = 480 * k / 2; x < surface.Width(); ++x) pixels.push_back(surface.PixelAt(x, y));
    }
    return pixels;
  };
  struct Case {
    const char* from;  // value (UTF-8) the view shows first
    const char* to;    // typed at V
  };
  for (const Case& c : {Case{"4s", "16s"}, Case{"16s", "4s"}}) {
    for (int16_t scale : {2, 3, 4}) {
      SCOPED_TRACE(std::string(c.from) + " to " + c.to + " at " + std::to_string(scale));
      Window(scale);
      Enter("A", c.to, "1");
      const std::vector<uint32_t> fresh = menu();
      Enter("A", c.from, "1");
      ASSERT_NE(menu(), fresh);
      std::vector<std::string> typed;
      for (const char* t = c.to; *t; ++t) typed.emplace_back(1, *t);
      typed.push_back(keys::kEnter);
      Prompt("V", typed);
      ASSERT_EQ(s.selection.currentValue, cp850::FromUtf8(c.to));
      EXPECT_EQ(menu(), fresh);
    }
  }
}

// ---------------------------------------------------------------------------
// Golden images of a two-sheet and a four-sheet printing, drawn by the whole
// program from the start screen. After an intended change of the view, the
// sample data or the glyph sets, run
//   SKV_UPDATE_GOLDEN=1 build/tests/skivora_tests --gtest_filter='*SheetViewGolden*'
// and look at the new images before committing them.

using test::ScreenGoldenCase;

class SheetViewGolden : public testing::TestWithParam<ScreenGoldenCase> {};

TEST_P(SheetViewGolden, MatchesTheImage) { test::ExpectScreenMatchesGolden(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Printings, SheetViewGolden,
                         testing::Values(
                             // A starts at 2 skilling; 4 skilling, printing 1: two sheets.
                             ScreenGoldenCase{"sheet_A4s1_960x720.png", " 3", "A Down Down Enter"},
                             // Printing 4 of 4 skilling has four sheets; S shows the supplement.
                             ScreenGoldenCase{"sheet_A4s4_supplement_1280x960.png", " 4",
                                              "A Down Down Enter PgDn PgDn S"}),
                         [](const auto& info) {
                           const std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace skv
