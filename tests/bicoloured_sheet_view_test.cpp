// The bicoloured sheet view on the bundled data, step by step: the two
// grids of a sheet and their headings, the setting's title, series and
// full-sheet line, the watermark marker, the marks of the frames, the sheet
// keys, the prompts and the hand-overs. The marks' rules and the count of
// inverted frames are tested on tables of codes first. A visit through
// skivora-play is in play_test.cpp; the golden images are at the end.
#include "sheet/bicoloured_sheet_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/cp850.h"
#include "data/frame_kinds.h"
#include "data/text.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/key_script.h"
#include "platform/key_codes.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "search/printing_state.h"
#include "session/screen_routes.h"
#include "session/screen_setup.h"
#include "session/session_state.h"
#include "sheet/bicoloured_cells.h"
#include "sheet/bicoloured_schema.h"
#include "shell/program_routes.h"
#include "tests/test_support.h"

namespace skv {
namespace {

using test::RecordingLog;
using test::TextEvent;
namespace frame = frame_column;

const std::string kInverted(1, kInvertedFrameCode);
const std::string kUpright = "";

// ---------------------------------------------------------------------------
// The marks of a cell

struct MarksCase {
  const char* what;
  BicolouredCodes codes;
  BicolouredGrid grid;
  bool majority;
  BicolouredMarks marks;
};
void PrintTo(const MarksCase& c, std::ostream* os) { *os << c.what; }

class BicolouredMarksTest : public testing::TestWithParam<MarksCase> {};

TEST_P(BicolouredMarksTest, CodesGiveTheirMarks) {
  const MarksCase& c = GetParam();
  EXPECT_EQ(BicolouredMarksOf(c.codes, c.grid, c.majority), c.marks);
}

using G = BicolouredGrid;
// clang-format off
INSTANTIATE_TEST_SUITE_P(Codes, BicolouredMarksTest, testing::Values(
    //        what                                 kind       flag star oval   grid       majority
    MarksCase{"an upright frame without flags",   {kUpright,  "",  "",  ""},  G::kFrame, false, {}},
    MarksCase{"an inverted frame is marked",      {kInverted, "",  "",  ""},  G::kFrame, false,
              {false, false, false, false, false, true, kInverted, true}},
    MarksCase{"a thick inverted one too",         {"U",       "",  "",  ""},  G::kFrame, false,
              {false, false, false, false, false, true, "U", true}},
    MarksCase{"a thick upright one shows its T",  {"T",       "",  "",  ""},  G::kFrame, false,
              {false, false, false, false, false, false, "T", false}},
    MarksCase{"a flagged thick one is heavy",     {"T",       "*", "",  ""},  G::kFrame, false,
              {false, false, false, false, true, true, "T", false}},
    // Most frames of the sheet inverted: the upright ones are marked, the
    // blank one with the arrow of code 24.
    MarksCase{"the minority upright frame",       {kUpright,  "",  "",  ""},  G::kFrame, true,
              {false, false, false, false, false, true, "\x18", true}},
    MarksCase{"the majority inverted frame",      {kInverted, "",  "",  ""},  G::kFrame, true,
              {false, false, false, false, false, false, kInverted, false}},
    MarksCase{"q: both edges in the frame grid",  {kUpright,  "q", "",  ""},  G::kFrame, false,
              {true, true, true, false, false, false, "", false}},
    MarksCase{"q: the shade only in the oval grid", {kUpright, "q", "", ""},  G::kOval,  false,
              {true, false, false, false, false, false, "", false}},
    MarksCase{"O: shade, edge and the second star", {kUpright, "O", "", ""},  G::kFrame, false,
              {true, true, false, false, true, false, "", false}},
    MarksCase{"the frame's new cliché",           {kUpright,  "",  "n", "n"}, G::kFrame, false,
              {false, false, false, true, false, false, "", false}},
    MarksCase{"the oval's new cliché and shade",  {kUpright,  "",  "n", "?"}, G::kOval,  false,
              {true, false, false, false, false, false, "", false}},
    MarksCase{"the oval's star",                  {kUpright,  "",  "",  "n"}, G::kOval,  false,
              {false, false, false, true, false, false, "", false}}));
// clang-format on

// A session whose frame table holds `inverted` inverted frames on sheet A,
// the others upright, in setting `setting`.
void FillFrames(SessionState& s, int inverted, const std::string& setting) {
  s.printing.frameSettingName = setting;
  for (int entry = 1; entry <= 200; ++entry) {
    s.printing.auxPositionTable.At(entry, frame::kKind, s.statusCode) =
        entry <= inverted ? kInverted : "";
  }
}

TEST(InvertedMajorityTest, MoreThanFiftyInvertedFramesOutsideSetting44) {
  struct Case {
    int inverted;
    const char* setting;
    int sheet;
    bool majority;
  };
  const Case cases[] = {
      {51, "12", 1, true},   {50, "12", 1, false},      {51, "12", 0, true},
      {51, "12", 2, false},  // sheet B's frames are the entries behind 100
      {100, "44", 1, false}, {100, "44`1`0", 1, false}, {60, "4", 1, true},
  };
  for (const Case& c : cases) {
    SessionState s;
    FillFrames(s, c.inverted, c.setting);
    EXPECT_EQ(InvertedMajority(s, c.sheet), c.majority)
        << c.inverted << " of setting " << c.setting << " on sheet " << c.sheet;
  }
  // A thick inverted frame counts as well.
  SessionState s;
  FillFrames(s, 50, "12");
  s.printing.auxPositionTable.At(100, frame::kKind, s.statusCode) = "U";
  EXPECT_TRUE(InvertedMajority(s, 1));
}

// ---------------------------------------------------------------------------
// The view on the bundled data

class BicolouredSheetViewTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(test::BundledDataFile().empty());
    ASSERT_TRUE(test::OpenDataFile(s, test::BundledDataFile()));
    s.screen.platform = &platform;
    platform.SetEventLog(&log);
    FillColourTable(s.screen);
    s.screen.scaleFactor = 2;
    CreateProgramWindow(s);
    RenewFonts(s);
    s.shell.routes = ProgramRoutes();
  }

  void Enter(const std::string& valueUtf8, const std::string& printing, int group = 0) {
    s.selection.issueLetter = "T";
    s.selection.currentValue = cp850::FromUtf8(valueUtf8);
    s.selection.currentPrinting = printing;
    s.selection.previousPrinting = printing;
    s.selection.icelandGroup = static_cast<int16_t>(group);
    s.sheet.currentSheet = 0;  // as a new session starts: sheet A of two
    EnterBicolouredSheetView(s);
    Pass();
  }
  void Pass() {
    log.texts.clear();
    DrawBicolouredSheetViewPass(s);
  }
  std::optional<ScreenId> Press(const std::string& key) {
    log.texts.clear();
    const std::optional<ScreenId> next = HandleBicolouredSheetViewKey(s, key);
    if (!next) DrawBicolouredSheetViewPass(s);
    return next;
  }
  void Prompt(const std::string& key, const std::string& typed) {
    std::vector<ScriptStep> steps;
    for (char c : typed) steps.push_back({ScriptStep::Kind::kKey, std::string(1, c), ""});
    steps.push_back({ScriptStep::Kind::kKey, keys::kEnter, ""});
    platform.SetScript(std::move(steps));
    Press(key);
  }
  const TextEvent* Find(double x, double y, const std::string& text) const {
    for (const TextEvent& e : log.texts) {
      if (e.x == static_cast<int>(x) && e.y == static_cast<int>(y) && e.text == text) return &e;
    }
    return nullptr;
  }
  bool Drawn(double x, double y, const std::string& text) const {
    return Find(x, y, text) != nullptr;
  }
  bool DrawnAnywhere(const std::string& text) const {
    return std::any_of(log.texts.begin(), log.texts.end(),
                       [&](const TextEvent& e) { return e.text == text; });
  }
  Colour Entry(Palette p) const { return PaletteColour(s.screen, p); }

  SessionState s;
  HeadlessPlatform platform;
  RecordingLog log;
};

TEST_F(BicolouredSheetViewTest, TheDispatcherEntersThisViewForTheBicolouredIssue) {
  const ResolvedRoute route = ResolveRoute(ProgramRoutes(), ScreenId::kSheetView, "T", 0);
  EXPECT_EQ(route.screen, ScreenId::kSheetViewBicoloured);
  EXPECT_EQ(route.entry, &BicolouredSheetView);
}

// A two-sheet printing: sheet A first, the oval grid at 0 and the frame
// grid at 320 with their headings; B turns the sheet and A turns back.
TEST_F(BicolouredSheetViewTest, ASheetIsShownAsItsOvalAndFrameGrids) {
  Enter("4s", "12");
  ASSERT_EQ(s.sheet.currentSheet, 1);
  EXPECT_EQ(s.sheet.sheetLetter, "A");
  EXPECT_TRUE(Drawn(15, 23, "4 skilling" + s.selection.issueTitle));
  EXPECT_TRUE(Drawn(302, 23, "Tryk 12  A-ark"));
  EXPECT_TRUE(Drawn(163, 23, "A"));
  EXPECT_TRUE(Drawn(624, 23, "Setting 13A"));
  EXPECT_TRUE(DrawnAnywhere("Rammeserie II (demo)"));
  // Both grids' numbers; the oval's and the frame's labels of position 1.
  EXPECT_TRUE(Drawn(29, 35, "1"));
  EXPECT_TRUE(Drawn(349, 35, "1"));
  EXPECT_TRUE(Drawn(241, 370, "Skift til B-ark"));
  EXPECT_TRUE(Drawn(525, 370, "Print ovalskema"));
  EXPECT_TRUE(Drawn(525, 385, "Print rammeskema"));
  EXPECT_TRUE(Drawn(525, 400, "Print ramme+oval"));
  EXPECT_TRUE(Drawn(590, 415, "Retur"));

  for (const std::string& key : {std::string("B"), keys::kRight, std::string("b")}) {
    s.sheet.currentSheet = 1;
    Press(key);
    EXPECT_EQ(s.sheet.currentSheet, 2) << key;
    EXPECT_TRUE(Drawn(302, 23, "Tryk 12  B-ark")) << key;
    EXPECT_TRUE(Drawn(624, 23, "Setting 13B")) << key;
    EXPECT_TRUE(Drawn(241, 370, "Skift til A-ark")) << key;
  }
  Press("B");
  EXPECT_EQ(s.sheet.currentSheet, 2) << "sheet B has no sheet behind it";
  Press(keys::kLeft);
  EXPECT_EQ(s.sheet.currentSheet, 1);
  // The sheet stays across a step of the printing.
  Press("B");
  Press(keys::kPgDn);
  EXPECT_EQ(s.sheet.currentSheet, 2);
}

// One sheet (3 skilling 5): no sheet letter, no sheet key, and the title
// names the setting's half as the label gives it, without the marker.
TEST_F(BicolouredSheetViewTest, AOneSheetPrintingHasNoSheetLetterAndNoSheetKeys) {
  Enter("3s", "5");
  ASSERT_EQ(s.sheet.currentSheet, 0);
  EXPECT_EQ(s.sheet.sheetLetter, "");
  EXPECT_TRUE(Drawn(302, 23, "Tryk 5"));
  EXPECT_FALSE(DrawnAnywhere("Tryk 5  A-ark"));
  EXPECT_FALSE(DrawnAnywhere("Skift til B-ark"));
  EXPECT_FALSE(DrawnAnywhere("Skift til A-ark"));
  EXPECT_EQ(s.printing.frameSettingLabel, "14B");
  EXPECT_TRUE(Drawn(624, 23, "Setting 14B"));
  for (const std::string& key : {std::string("A"), std::string("B"), keys::kLeft, keys::kRight}) {
    Press(key);
    EXPECT_EQ(s.sheet.currentSheet, 0) << key;
    EXPECT_TRUE(Drawn(624, 23, "Setting 14B")) << key;
  }
  EXPECT_EQ(BicolouredSchemaName(s, BicolouredSchema::kOval), "#T3s5");
  EXPECT_EQ(BicolouredSchemaName(s, BicolouredSchema::kFrame), "#Set14B");
}

// The setting's heading as the Parts of the data make it: the second
// period of setting 5 (stored as 18), a sub-number of 44 with the half in
// front of it, and the Iceland setting's "Rammesetting" with its full-sheet
// line found by "ting".
TEST_F(BicolouredSheetViewTest, TheSettingIsHeadedAsTheCollectorNamesIt) {
  struct Case {
    const char* value;
    const char* printing;
    bool sheetB;
    const char* label;
    const char* title;
    const char* frameSchema;
    const char* fullSheet;  // the line under the frame grid
    Palette lineColour;
  };
  const Case cases[] = {
      {"4ø", "17", false, "5A", "Setting 5A (2. periode)", "#Set5A-2", "Kun halvark kendes (demo)",
       Palette::kGrey},
      {"4ø", "109", true, "44B`10", "Setting 44B`10", "#Set44B`10", "Helark kendes",
       Palette::kNearBlack},
      {"4ø", "129", false, "51A", "Rammesetting", "#Set51A", "Helark kendes ikke (demo)",
       Palette::kGrey},
      {"2s", "8", true, "11B", "Setting 11B", "#Set11B", "Kun par og striber (demo)",
       Palette::kGrey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " " + c.printing);
    Enter(c.value, c.printing);
    if (c.sheetB) Press("B");
    EXPECT_EQ(s.printing.frameSettingLabel, cp850::FromUtf8(c.label));
    EXPECT_EQ(s.sheet.settingTitle, cp850::FromUtf8(c.title));
    EXPECT_TRUE(Drawn(624, 23, cp850::FromUtf8(c.title)));
    EXPECT_EQ(BicolouredSchemaName(s, BicolouredSchema::kFrame), cp850::FromUtf8(c.frameSchema));
    const TextEvent* line = Find(335, 352, cp850::FromUtf8(c.fullSheet));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->colour, Entry(c.lineColour));
  }
}

// The three schemas' files: the oval and frame+oval schemas by value,
// printing and sheet.
TEST_F(BicolouredSheetViewTest, ThePrintsAreNamedByPrintingAndSheet) {
  Enter("4s", "12");
  EXPECT_EQ(BicolouredSchemaName(s, BicolouredSchema::kOval), "#T4s12A");
  EXPECT_EQ(BicolouredSchemaName(s, BicolouredSchema::kFrameAndOval), "#Tof4s12A");
  Press("B");
  EXPECT_EQ(BicolouredSchemaName(s, BicolouredSchema::kFrameAndOval), "#Tof4s12B");
}

// 16 øre printing 8: position 94's oval is read "106/87" on the window.
TEST_F(BicolouredSheetViewTest, SixteenOrePrintingEightReadsItsPosition94) {
  Enter("16ø", "8");
  EXPECT_TRUE(Drawn(29 * 4, 29 * 9 + 65, "106/87"));
  EXPECT_EQ(LabelsOfBicolouredCell(s, BicolouredGrid::kOval, 94, LabelMedium::kScreen).number,
            "106/87");
  EXPECT_NE(LabelsOfBicolouredCell(s, BicolouredGrid::kOval, 94, LabelMedium::kPrint).number,
            "106/87");
  Enter("16ø", "7");
  EXPECT_FALSE(DrawnAnywhere("106/87"));
}

// The watermark of setting 12 runs to the left of sheet A and the right of
// sheet B. It is the setting's: a printing of the same setting typed with
// T, or the view entered again from the start screen (which clears the
// side), shows it as well. Literally T cleared it and the setting, loaded
// already, was not read again, so the marker went.
TEST_F(BicolouredSheetViewTest, ThePrintingsOfASettingShowItsWatermark) {
  Enter("8ø", "1");
  ASSERT_EQ(s.printing.frameSettingName, "12");
  EXPECT_TRUE(Drawn(625, 352, "\x1b vm"));
  Press("B");
  EXPECT_TRUE(Drawn(625, 352, "vm \x1a"));
  Press("A");

  Prompt("T", "2");
  ASSERT_EQ(s.selection.currentPrinting, "2");
  ASSERT_EQ(s.printing.frameSettingName, "12");
  EXPECT_TRUE(Drawn(625, 352, "\x1b vm")) << "the same setting, typed with T";

  s.shell.watermarkSide = 0;  // as the start screen leaves it
  Enter("8ø", "2");
  EXPECT_TRUE(Drawn(625, 352, "\x1b vm")) << "the same setting, entered again";

  // A printing of one sheet shows none.
  Enter("3s", "5");
  EXPECT_FALSE(DrawnAnywhere("\x1b vm"));
  EXPECT_FALSE(DrawnAnywhere("vm \x1a"));
}

// The frames of the sheet's minority kind carry the frame-kind character in
// red and the heavy frame; the character of an inverted frame is the arrow
// of code 25.
TEST_F(BicolouredSheetViewTest, InvertedFramesAreMarkedWithTheirArrow) {
  Enter("4s", "12");
  const int sheet = s.sheet.currentSheet;
  int inverted = 0;
  for (int p = 1; p <= 100 && inverted == 0; ++p) {
    if (s.printing.auxPositionTable.Get(BicolouredEntry(sheet, p), frame::kKind) == kInverted)
      inverted = p;
  }
  ASSERT_NE(inverted, 0) << "the demonstration data show an inverted frame on 4s 12 A";
  ASSERT_FALSE(s.sheet.invertedMajority);
  const int r = (inverted - 1) / 10, c = inverted - 10 * r;
  for (double gx : {0.0, 320.0}) {
    const TextEvent* kind = Find(29 * c - 12 + gx, 29 * r + 53, kInverted);
    ASSERT_NE(kind, nullptr) << gx;
    EXPECT_EQ(kind->colour, Entry(Palette::kRed));
  }
}

// Where most frames of a sheet are inverted, the upright ones are marked:
// the frame-kind character (an upright arrow for a thin frame) in red.
TEST_F(BicolouredSheetViewTest, TheUprightFramesOfAMostlyInvertedSheetAreMarked) {
  // Sheet B of 4 øre 31 (setting 24): 99 inverted frames and one upright.
  Enter("4ø", "31");
  Press("B");
  ASSERT_TRUE(s.sheet.invertedMajority);
  int upright = 0, marked = 0;
  for (int p = 1; p <= 100; ++p) {
    const int r = (p - 1) / 10, c = p - 10 * r;
    const std::string& kind = s.printing.auxPositionTable.Get(100 + p, frame::kKind);
    if (!IsInverted(FrameKindOf(kind))) {
      // A thin upright frame with the upright arrow, a thick one with its T.
      upright = p;
      const TextEvent* arrow =
          Find(29 * c - 12 + 320, 29 * r + 53, TrimRight(kind).empty() ? "\x18" : kind);
      ASSERT_NE(arrow, nullptr) << p;
      EXPECT_EQ(arrow->colour, Entry(Palette::kRed));
    } else if (kind == kInverted) {
      // The inverted frames are the many: drawn, but not in red.
      const TextEvent* arrow = Find(29 * c - 12 + 320, 29 * r + 53, kInverted);
      ASSERT_NE(arrow, nullptr) << p;
      if (arrow->colour == Entry(Palette::kRed)) ++marked;
    }
  }
  EXPECT_NE(upright, 0);
  EXPECT_EQ(marked, 0);
  // Setting 44's sheets were set up with their frames turned: its inverted
  // frames are marked however many there are.
  Enter("4ø", "106");
  Press("B");
  EXPECT_FALSE(s.sheet.invertedMajority);
}

TEST_F(BicolouredSheetViewTest, KeysHandOverToTheOtherScreens) {
  struct Case {
    std::string key;
    ScreenId next;
  };
  const Case cases[] = {
      {keys::kF3, ScreenId::kSearch},      {keys::kF5, ScreenId::kSheetView},
      {keys::kF6, ScreenId::kClicheFlaws}, {keys::kF7, ScreenId::kComposite},
      {keys::kF8, ScreenId::kTypes},       {keys::kEsc, ScreenId::kStartScreen},
  };
  for (const Case& c : cases) {
    Enter("4s", "12");
    const std::optional<ScreenId> next = HandleBicolouredSheetViewKey(s, c.key);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(*next, c.next);
  }
  // The type pages' Esc comes back to the sheet view.
  LeaveBicolouredSheetView(s, ScreenId::kTypes);
  EXPECT_EQ(s.types.typesEntry, 5);
}

// A printing outside the value's printings is refused with hint 7; a
// refused value and Esc change neither value nor printing.
TEST_F(BicolouredSheetViewTest, PromptsRefuseWhatTheValueDoesNotHave) {
  Enter("4s", "12");
  Prompt("T", "99");
  EXPECT_EQ(s.selection.currentPrinting, "12");
  EXPECT_EQ(s.info.messageCode, 7);
  Prompt("T", "4");
  EXPECT_EQ(s.selection.currentPrinting, "4");

  Prompt("V", "7s");
  EXPECT_EQ(s.selection.currentValue, "4s");
  EXPECT_EQ(s.selection.currentPrinting, "4") << "a refused value keeps the printing";
  platform.SetScript({{ScriptStep::Kind::kKey, keys::kEsc, ""}});
  Press("V");
  EXPECT_EQ(s.selection.currentPrinting, "4") << "Esc keeps the printing";

  Prompt("V", "8s");
  EXPECT_EQ(s.selection.currentValue, "8s");
  EXPECT_EQ(s.selection.currentPrinting, "1");
  EXPECT_TRUE(Drawn(15, 23, "8 skilling" + s.selection.issueTitle));
}

// In the Iceland group an Iceland value typed here goes to the Iceland
// issue's own sheet view.
TEST_F(BicolouredSheetViewTest, AnIcelandValueGoesToTheIcelandSheetView) {
  Enter("25a", "1", 1);
  Prompt("V", "3a");
  EXPECT_EQ(s.selection.issueLetter, "I");
  EXPECT_EQ(s.selection.currentValue, "3a");
  EXPECT_EQ(s.shell.exitTarget, 5);
}

// ---------------------------------------------------------------------------
// Golden images: a two-sheet printing with inverted frames and a one-sheet
// printing, drawn by the whole program from the start screen. After an
// intended change run
//   SKV_UPDATE_GOLDEN=1 build/tests/skivora_tests --gtest_filter='*BicolouredSheetGolden*'
// and look at the new images before committing them.

using test::ScreenGoldenCase;

class BicolouredSheetGolden : public testing::TestWithParam<ScreenGoldenCase> {};

TEST_P(BicolouredSheetGolden, MatchesTheImage) { test::ExpectScreenMatchesGolden(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Printings, BicolouredSheetGolden,
    testing::Values(ScreenGoldenCase{"bicoloured_sheet_T4s12_640x480.png", " 2",
                                     "T Down Down Enter T type:12 Enter"},
                    ScreenGoldenCase{"bicoloured_sheet_T4s12B_960x720.png", " 3",
                                     "T Down Down Enter T type:12 Enter B"},
                    ScreenGoldenCase{"bicoloured_sheet_T3s5_1280x960.png", " 4",
                                     "T Down Enter T type:5 Enter"}),
    [](const auto& info) {
      const std::string name = info.param.file;
      return name.substr(0, name.find('.'));
    });

}  // namespace
}  // namespace skv
