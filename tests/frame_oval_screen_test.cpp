// The frame and oval flaw screen on the bundled demonstration data: what the
// redraw cycle shows by position (4 øre printing 43, A47: a thick inverted
// frame of setting 28's second period that wandered between settings), the
// three orders and their menus, the keys and prompts of each order accepted
// and refused, the frame stores of the two periods, the Iceland group both
// ways, the hand-overs, and the faults the screen mends.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "flaws/flaw_screen.h"
#include "flaws/flaw_screen_parts.h"
#include "platform/headless/headless_platform.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "session/screen_routes.h"
#include "session/session_state.h"
#include "shell/main_loop.h"
#include "tests/headless_session.h"
#include "tests/test_support.h"

namespace skv {
namespace {

using test::TextEvent;

const std::string kOe = "\x9b";  // ø

class FrameOvalScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.UseBundledData());
    Enter("4" + kOe, "43", "A47");
  }

  void Enter(const std::string& value, const std::string& printing, const std::string& position,
             int icelandGroup = 0) {
    SelectionState& sel = s.selection;
    sel.issueLetter = "T";
    sel.icelandGroup = icelandGroup;
    LookUpIssueSections(s);
    sel.currentValue = value;
    sel.currentPrinting = printing;
    sel.previousPrinting = printing;
    sel.currentPositionText = position;
    sel.framePeriod.clear();
    log.texts.clear();
    EnterBicolouredFlawScreen(s);
    DrawBicolouredFlawStatic(s);
    DrawBicolouredFlawScreen(s);
  }

  // One key as the key loop takes it, then the redraw unless it leaves;
  // the keys a prompt reads come from `typed`.
  std::optional<ScreenId> Press(const std::string& key,
                                const std::vector<std::string>& typed = {}) {
    std::vector<ScriptStep> steps;
    for (const std::string& k : typed) steps.push_back({ScriptStep::Kind::kKey, k, ""});
    platform.SetScript(std::move(steps));
    log.texts.clear();
    const int beepsBefore = platform.Beeps();
    const std::optional<ScreenId> next = BicolouredFlawKeyLoop(s, key);
    beeps = platform.Beeps() - beepsBefore;
    if (!next) DrawBicolouredFlawScreen(s);
    return next;
  }
  static std::vector<std::string> Typed(const std::string& text) {
    std::vector<std::string> keys;
    for (char c : text) keys.emplace_back(1, c);
    keys.push_back(keys::kEnter);
    return keys;
  }

  const TextEvent* TextAt(int x, int y) const {
    for (auto it = log.texts.rbegin(); it != log.texts.rend(); ++it) {
      if (it->x == x && it->y == y) return &*it;
    }
    return nullptr;
  }
  std::string TextOf(int x, int y) const {
    const TextEvent* t = TextAt(x, y);
    return t == nullptr ? "<none>" : t->text;
  }
  bool Drew(const std::string& text) const {
    return std::any_of(log.texts.begin(), log.texts.end(),
                       [&](const TextEvent& t) { return t.text == text; });
  }
  // The texts of a column at x from y on, 11 units apart, as drawn last.
  std::vector<std::string> ColumnAt(int x, int y, int lines) const {
    std::vector<std::string> out;
    for (int i = 0; i < lines; ++i) out.push_back(TextOf(x, y + 11 * i));
    return out;
  }
  Colour Ink(Palette entry) const { return PaletteColour(s.screen, entry); }
  // Pixels of a box (design units; at scale 2 a unit is a pixel) in a colour.
  int Count(int x1, int y1, int x2, int y2, Colour colour) {
    const Surface& surface = platform.GetSurface();
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) n += surface.PixelAt(x, y) == ToXrgb(colour) ? 1 : 0;
    }
    return n;
  }
  int FramePictureInk() { return Count(348, 61, 544, 271, s.picture.frameColour); }
  int OvalPictureInk() { return Count(95, 61, 291, 271, s.picture.stampColour); }

  test::HeadlessSession h{2};
  SessionState& s = h.s;
  HeadlessPlatform& platform = h.platform;
  test::RecordingLog& log = h.log;
  int beeps = 0;
};

// ---------------------------------------------------------------------------
// By position

TEST_F(FrameOvalScreenTest, ShowsTheOvalAndTheFrameOfThePosition) {
  EXPECT_EQ(TextOf(319, 10),
            "Klich\x82"
            "fejl p\x86 de enkelte positioner i arket");
  EXPECT_EQ(TextOf(193, 35), "4 " + std::string("\x9b") + "re Tofarvet");
  EXPECT_EQ(TextOf(193, 51), "OF. 6.47");
  EXPECT_EQ(TextOf(319, 31), "Tryk 43");
  EXPECT_EQ(TextOf(319, 51), "A47");
  // The frame stored under 58 is setting 28's in its second period.
  EXPECT_EQ(TextOf(446, 51), "RF. 28.3    2. periode");
  EXPECT_EQ(TextOf(446, 35), "Tyk omvendt ramme");
  EXPECT_EQ(TextOf(446, 286), "RM. 4A");
  EXPECT_EQ(TextOf(193, 286), "OM. 2");
  EXPECT_EQ(TextOf(47, 24), "Ovalserie 6:");
  EXPECT_GT(FramePictureInk(), 500);

  // The wandering cliché: the other RF. numbers, then this one in green.
  EXPECT_EQ(TextOf(592, 7), "Vandreklich\x82:");
  EXPECT_EQ(ColumnAt(592, 18, 4), (std::vector<std::string>{"25.2", "26.4", "27.4", "28.3"}));
  EXPECT_EQ(TextAt(592, 51)->colour, Ink(Palette::kGreen));
  EXPECT_EQ(TextOf(592, 62), "Flyttet mellem settinger");
  // The printing order of setting 28 in period 2, the printing shown green.
  EXPECT_EQ(TextOf(592, 82), "Tryk-r\x91kkef\x9blge");
  EXPECT_EQ(
      ColumnAt(592, 93, 4),
      (std::vector<std::string>{"Setting 28:", "2. periode:", "4" + kOe + "43", "3" + kOe + "10"}));
  EXPECT_EQ(TextAt(592, 115)->colour, Ink(Palette::kGreen));
  EXPECT_EQ(TextAt(592, 126)->colour, Ink(Palette::kNearBlack));
}

// The picture of an inverted frame is drawn half round: its ink lies in the
// frame's turned half where the upright drawing has none, and the other way.
TEST_F(FrameOvalScreenTest, AnInvertedFrameIsTurnedAndItsLegendMirrored) {
  // "Hak i rammens kant" is line 1: under the turned drawing it is line 8.
  EXPECT_TRUE(Drew("Hak i rammens kant"));
  const TextEvent* legend = nullptr;
  for (const TextEvent& t : log.texts) {
    if (t.text == "Hak i rammens kant") legend = &t;
  }
  ASSERT_NE(legend, nullptr);
  EXPECT_GT(legend->y, 200) << "the first legend line stands at the foot of a turned frame";
}

TEST_F(FrameOvalScreenTest, ArrowsMoveOverTheSheetsAndTheFrameGoesWithThePosition) {
  Press(keys::kRight);
  EXPECT_EQ(s.selection.currentPositionText, "A48");
  EXPECT_NE(TextOf(446, 51), "RF. 28.3    2. periode");
  Press(keys::kLeft);
  EXPECT_EQ(TextOf(446, 51), "RF. 28.3    2. periode");
  Press(keys::kDown);
  EXPECT_EQ(s.selection.currentPositionText, "A57");
  Press(keys::kHome);
  EXPECT_EQ(s.selection.currentPositionText, "A1");
  Press(keys::kLeft);
  EXPECT_EQ(beeps, 1);
  Press(keys::kEnd);
  EXPECT_EQ(s.selection.currentPositionText, "B100");
  EXPECT_EQ(s.selection.currentPosition, 200);
}

TEST_F(FrameOvalScreenTest, PgUpAndPgDnStepThePrintingAndFollowTheOval) {
  Press(keys::kPgDn);
  EXPECT_EQ(s.selection.currentPrinting, "44");
  EXPECT_EQ(TextOf(319, 31), "Tryk 44");
  Press(keys::kPgUp);
  EXPECT_EQ(s.selection.currentPrinting, "43");
  // A chosen oval is followed to where it stands in the next printing.
  Press("O", Typed("6.47"));
  ASSERT_EQ(s.flaws.flawOrder, FlawOrder::kByNumber);
  Press("T", Typed("44"));
  EXPECT_EQ(s.flaws.flawOrder, FlawOrder::kByPosition);
  EXPECT_EQ(s.flaws.currentClicheText, "6.47");
  // In number order PgUp and PgDn change nothing.
  Press("O", Typed("6.3"));
  Press(keys::kPgDn);
  EXPECT_EQ(s.selection.currentPrinting, "44");
  EXPECT_EQ(s.flaws.currentClicheText, "6.3");
}

// The parts of the screen stay where they are drawn again: the labels of
// P, O and R are longer than the prompt area that every key clears, the
// menu's right column runs into the printing-order panel, and the texts of
// a wandering cliché are wider than their panel.
TEST_F(FrameOvalScreenTest, TheMenuAndThePanelsKeepToTheirPlaces) {
  Press(keys::kPgDn);  // the printing-order panel is drawn again
  EXPECT_EQ(TextOf(130, 350), "Skift til ovaler");
  EXPECT_EQ(TextOf(130, 365), "Skift til rammer");
  const Colour background = Ink(Palette::kBackground);
  EXPECT_LT(Count(549, 300, 638, 325, background), 90 * 26) << "the menu's right column";
  Press(keys::kPgUp);
  ASSERT_EQ(TextOf(592, 7), "Vandreklich\x82:");
  // Between the frame kind and the panel ("Tyk omvendt ramme" ends at 520).
  EXPECT_EQ(Count(525, 0, 548, 40, background), 24 * 41) << "nothing left of the panel";
  // Between the frame's border and the panel, beside the widest lines.
  EXPECT_EQ(Count(547, 0, 548, 74, background), 2 * 75);
  Press(keys::kRight);
  EXPECT_EQ(Count(549, 0, 638, 74, background), 90 * 75) << "a frame that did not wander";
}

// ---------------------------------------------------------------------------
// The ovals in number order

TEST_F(FrameOvalScreenTest, OvalOrderWalksTheNumbersAndTheSeries) {
  Press("O", Typed("6.1"));
  EXPECT_EQ(TextOf(319, 10),
            "Ovalfejl i nummerr\x91kkef\x9b"
            "lge");
  EXPECT_EQ(TextOf(193, 51), "OF. 6.1");
  // The frame part and the right panel are gone, the menu is the order's.
  EXPECT_EQ(FramePictureInk(), 0);
  EXPECT_EQ(Count(549, 0, 638, 292, Ink(Palette::kBackground)), 90 * 293);
  EXPECT_EQ(TextOf(130, 350), "Indl\x91s ny OF.");
  EXPECT_EQ(TextOf(410, 320), "Forrige / N\x91ste OF-serie");

  Press(keys::kLeft);
  EXPECT_EQ(s.flaws.currentClicheText, "6.1") << "no number before 1";
  Press(keys::kRight);
  EXPECT_EQ(s.flaws.currentClicheText, "6.2");
  Press(keys::kDown);
  EXPECT_EQ(s.flaws.currentClicheText, "7.1");
  Press(keys::kUp);
  Press(keys::kUp);
  EXPECT_EQ(s.flaws.currentClicheText, "5.1");
  // A number beyond the series: hint 3, nothing changes.
  Press("O", Typed("5.999"));
  EXPECT_EQ(s.flaws.currentClicheText, "5.1");
  EXPECT_TRUE(
      Drew("L\x9b"
           "be nr. fra 1 til " +
           std::to_string(s.info.seriesLastNumber.Get(5))));
}

// A number without record says so in the oval's box and draws nothing of
// the oval shown before.
TEST_F(FrameOvalScreenTest, AMissingOvalRecordIsNamedInOvalOrder) {
  Enter("2s", "1", "A1");
  ASSERT_GT(OvalPictureInk(), 100) << "OF. 1.1 of 2 skilling has a drawing";
  Press("O", Typed("1.40"));
  EXPECT_EQ(s.flaws.currentClicheText, "1.40");
  EXPECT_EQ(TextOf(193, 140), "( OF-nummer ikke anvendt )");
  EXPECT_EQ(TextAt(193, 140)->colour, Ink(Palette::kGrey));
  EXPECT_EQ(OvalPictureInk(), 0);
}

TEST_F(FrameOvalScreenTest, FortyEightSkillingHasNoOvalOrder) {
  Enter("48s", "1", "1");
  Press("O");
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(s.flaws.flawOrder, FlawOrder::kByPosition);
}

// ---------------------------------------------------------------------------
// The frames in number order

TEST_F(FrameOvalScreenTest, FrameOrderStartsAtThePositionsFrameInItsPeriod) {
  Press("R", Typed(""));
  EXPECT_EQ(s.flaws.flawOrder, FlawOrder::kFramesByNumber);
  EXPECT_EQ(s.flaws.chosenFrame, "28.3");
  EXPECT_EQ(s.selection.framePeriod, "2");
  EXPECT_EQ(TextOf(319, 10),
            "Rammefejl i nummerr\x91kkef\x9b"
            "lge");
  EXPECT_EQ(TextOf(446, 51), "RF. 28.3    2. periode");
  EXPECT_GT(FramePictureInk(), 500);
  EXPECT_EQ(OvalPictureInk(), 0) << "the oval is erased in frame order";
  EXPECT_EQ(TextOf(130, 335), "Skift periode");
  EXPECT_EQ(TextOf(130, 365), "Indl\x91s ny RF.");
  EXPECT_EQ(TextOf(410, 320), "Forrige / N\x91ste setting");
  // The record turns its picture: "U" in its first byte.
  EXPECT_EQ(TextOf(446, 35), "Tyk omvendt ramme");
}

// The RF. prompt's answers: taken, refused for a setting out of range, for
// setting 18 and for a number beyond the setting's count in its period.
TEST_F(FrameOvalScreenTest, TheRfPrompt) {
  Press("R", Typed("24.2"));
  EXPECT_EQ(s.flaws.chosenFrame, "24.2");
  Press("R", Typed("4"));
  EXPECT_EQ(s.flaws.chosenFrame, "24.4") << "a number alone keeps the setting";
  Press("R", Typed("24.0"));
  EXPECT_EQ(s.flaws.chosenFrame, "24.1");

  Press("R", Typed("52.1"));
  EXPECT_EQ(s.flaws.chosenFrame, "24.1");
  EXPECT_TRUE(Drew("Setting nr. fra 1 til 17 og fra 19 til 51"));

  Press("R", Typed("18.2"));
  EXPECT_EQ(s.flaws.chosenFrame, "24.1");
  EXPECT_EQ(TextOf(95, 410), "Setting 18 ikke anvendt");
  EXPECT_EQ(TextAt(95, 410)->colour, Ink(Palette::kRed));

  const int count = s.info.frameFlawCounts.Get(24);
  ASSERT_GT(count, 0);
  Press("R", Typed("24." + std::to_string(count + 1)));
  EXPECT_EQ(s.flaws.chosenFrame, "24.1");
  EXPECT_TRUE(
      Drew("L\x9b"
           "be nr. fra 1 til " +
           std::to_string(count)));
  Press("R", Typed("24." + std::to_string(count)));
  EXPECT_EQ(s.flaws.chosenFrame, "24." + std::to_string(count));
  // Esc stays in frame order at the frame it started from.
  Press("R", {keys::kEsc});
  EXPECT_EQ(s.flaws.flawOrder, FlawOrder::kFramesByNumber);
  EXPECT_EQ(s.flaws.chosenFrame, "24." + std::to_string(count));
}

TEST_F(FrameOvalScreenTest, FrameOrderWalksNumbersAndSettingsPassingEighteen) {
  Press("R", Typed("17.5"));
  Press(keys::kDown);
  EXPECT_EQ(s.flaws.chosenFrame, "19.1");
  Press(keys::kUp);
  EXPECT_EQ(s.flaws.chosenFrame, "17.1");
  Press(keys::kLeft);
  EXPECT_EQ(s.flaws.chosenFrame, "17.1");
  Press(keys::kRight);
  EXPECT_EQ(s.flaws.chosenFrame, "17.2");

  // Past the setting's count: hint 4. Past the last setting: hint 2, the
  // period emptied all the same.
  const int count = s.info.frameFlawCounts.Get(24);
  Press("R", Typed("24." + std::to_string(count)));
  Press(keys::kRight);
  EXPECT_EQ(s.flaws.chosenFrame, "24." + std::to_string(count));
  EXPECT_TRUE(
      Drew("L\x9b"
           "be nr. fra 1 til " +
           std::to_string(count)));
  Press("R", Typed("51.1"));
  s.selection.framePeriod = "2";
  Press(keys::kDown);
  EXPECT_EQ(s.flaws.chosenFrame, "51.1");
  EXPECT_EQ(s.selection.framePeriod, "");
  EXPECT_TRUE(Drew("Setting nr. fra 1 til 17 og fra 19 til 51"));
}

// P switches the period, and with it the store the frames are read from:
// setting 5's second period is kept under 18, 31's first under 61.
TEST_F(FrameOvalScreenTest, ThePeriodChoosesTheStoreOfTheFrames) {
  struct Case {
    const char* frame;
    const char* period;
    bool recorded;  // the bundled data have the record of that store
    const char* heading;
  };
  const Case cases[] = {
      {"5.1", "1", false, "RF. 5.1    1. periode"},
      {"5.1", "2", true, "RF. 5.1    2. periode"},
      {"31.3", "1", true, "RF. 31.3    1. periode"},
      {"31.3", "2", false, "RF. 31.3    2. periode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.frame) + " period " + c.period);
    Press("R", Typed(c.frame));
    if (s.selection.framePeriod != c.period) Press("P");
    EXPECT_EQ(s.selection.framePeriod, c.period);
    EXPECT_EQ(TextOf(446, 51), c.heading);
    // A frame without record draws no picture and no markup, never the
    // frame shown before.
    EXPECT_EQ(FramePictureInk() > 100, c.recorded);
  }
  // A setting of one period shows none.
  Press("R", Typed("24.2"));
  EXPECT_EQ(TextOf(446, 51), "RF. 24.2");
}

// ---------------------------------------------------------------------------
// Values, the Iceland group and the hand-overs

TEST_F(FrameOvalScreenTest, ValuePrompt) {
  Press("V", Typed("2s"));
  EXPECT_EQ(s.selection.currentValue, "2s");
  EXPECT_EQ(s.selection.currentPrinting, "1");
  EXPECT_EQ(s.selection.currentPositionText, "A1");
  EXPECT_EQ(TextOf(193, 51), "OF. 1.1");
  // A refused value keeps value and printing.
  Press("V", Typed("7s"));
  EXPECT_EQ(s.selection.currentValue, "2s");
  EXPECT_EQ(s.selection.currentPrinting, "1");
  EXPECT_TRUE(Drew("V\x91rdi findes ikke"));
  Press("V", Typed("4" + kOe));
  Press("T", Typed("43"));
  Press("V", Typed("7s"));
  EXPECT_EQ(s.selection.currentPrinting, "43");
}

TEST_F(FrameOvalScreenTest, TheIcelandGroup) {
  Enter("25a", "1", "1", 1);
  // One setting, 53: Up and Down do nothing, the RF. prompt takes setting
  // 53 whatever is typed, with its 100 frames.
  const std::string position = s.selection.currentPositionText;
  Press(keys::kDown);
  EXPECT_EQ(s.selection.currentPositionText, position);
  EXPECT_EQ(beeps, 0);
  Press("R", Typed("12.7"));
  EXPECT_EQ(s.flaws.chosenFrame, "53.7");
  Press(keys::kDown);
  EXPECT_EQ(s.flaws.chosenFrame, "53.7");
  Press("R", Typed("100"));
  EXPECT_EQ(s.flaws.chosenFrame, "53.100");
  Press(keys::kRight);
  EXPECT_EQ(s.flaws.chosenFrame, "53.100");

  // An Iceland oval value goes to the Iceland issue's cliché flaws.
  EXPECT_EQ(Press("V", Typed("3s")), ScreenId::kClicheFlaws);
  EXPECT_EQ(s.selection.issueLetter, "I");
  EXPECT_EQ(s.selection.currentValue, "3s");
}

TEST_F(FrameOvalScreenTest, HandOversTakeTheOvalAndTheStoredSetting) {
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
    s.shell.exitTarget = 0;
    EXPECT_EQ(Press(c.key), c.next);
  }
  // RF. 28.3 of the second period is stored under 58.
  LeaveBicolouredFlawScreen(s, ScreenId::kComposite);
  EXPECT_EQ(s.composite.returnCliche, "6.47");
  EXPECT_EQ(s.composite.returnFrameSetting, 58);
  EXPECT_EQ(s.selection.framePeriod, "2");
  LeaveBicolouredFlawScreen(s, ScreenId::kTypes);
  EXPECT_EQ(s.types.typesEntry, 6);
}

// The screens not written yet beep and the screen goes on with its state.
TEST_F(FrameOvalScreenTest, ThroughTheKeyLoopAMissingTwinBeepsAndTheScreenStays) {
  std::vector<ScriptStep> steps;
  for (const std::string& key : {keys::kRight, keys::kF5, keys::kF7, keys::kEsc})
    steps.push_back({ScriptStep::Kind::kKey, key, ""});
  platform.SetScript(std::move(steps));
  static constexpr ScreenRoute kRoutes[] = {
      {ScreenId::kStartScreen, [](SessionState&) { return ScreenId::kEnd; }, ScreenId::kStartScreen,
       nullptr, TwinChoice::kNone},
      {ScreenId::kClicheFlaws, nullptr, ScreenId::kFrameOvalFlaws, BicolouredFlawScreen,
       TwinChoice::kBicolouredIssue},
      {ScreenId::kSheetView, nullptr, ScreenId::kSheetViewBicoloured, nullptr,
       TwinChoice::kBicolouredIssue},
  };
  s.shell.routes = kRoutes;
  const int beepsBefore = platform.Beeps();
  EXPECT_EQ(BicolouredFlawScreen(s), ScreenId::kStartScreen);
  EXPECT_EQ(platform.Beeps() - beepsBefore, 2);
  EXPECT_EQ(s.selection.currentPositionText, "A48");
}

TEST_F(FrameOvalScreenTest, EveryKeyLoopLeavesWhenTheWindowIsClosed) {
  platform.SetScript({});  // no keys: the window closes
  EXPECT_EQ(BicolouredFlawScreen(s), ScreenId::kEnd);
  s.screen.quit = false;
  // A prompt sees it too.
  std::vector<ScriptStep> steps{{ScriptStep::Kind::kKey, "R", ""}};
  platform.SetScript(std::move(steps));
  EXPECT_EQ(BicolouredFlawScreen(s), ScreenId::kEnd);
}

}  // namespace
}  // namespace skv

namespace skv {
namespace {

// ---------------------------------------------------------------------------
// Golden images of the screen on the bundled data, drawn by the whole
// program from the start screen (which starts on the bicoloured issue).
// After an intended change of the screen, the sample drawings or the glyph
// sets, run
//   SKV_UPDATE_GOLDEN=1 build/tests/skivora_tests --gtest_filter='*FrameOvalGolden*'
// and look at the new images before committing them.

using test::ScreenGoldenCase;

class FrameOvalGolden : public testing::TestWithParam<ScreenGoldenCase> {};

TEST_P(FrameOvalGolden, MatchesTheImage) { test::ExpectScreenMatchesGolden(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Screens, FrameOvalGolden,
    testing::Values(
        // By position: 4 øre printing 43, A47, a thick inverted frame of
        // setting 28's second period that wandered, with the printing order
        // of that period.
        ScreenGoldenCase{"frame_oval_T4oe43_A47_640x480.png", " 2",
                         "F6 V type:4\xc3\xb8 Enter T type:43 Enter P type:A47 Enter"},
        // The ovals by number: 2 skilling, OF. 1.1 with its occurrences.
        ScreenGoldenCase{"frame_oval_T2s_ovals_960x720.png", " 3", "F6 O type:1.1 Enter"},
        // The frames by number: RF. 28.3 of the second period, turned by its
        // record.
        ScreenGoldenCase{"frame_oval_T4oe_frames_1280x960.png", " 4",
                         "F6 V type:4\xc3\xb8 Enter T type:43 Enter P type:A47 Enter R Enter"}),
    [](const auto& info) {
      const std::string name = info.param.file;
      return name.substr(0, name.find('.'));
    });

}  // namespace
}  // namespace skv
