// The composite-cliché screen on a small data file of its own: entering at
// the series of the printing and the number shown last, the header, the
// type labels, stepping numbers and series (A 4 skilling's series 0, V 10
// øre's three series), the cliché types, the value and series prompts with
// Esc and refusals, the hand-overs and what leaving puts back, and the
// faults the screen mends: missing drawings and sets, counts beyond the
// names, names cut before their number, and reads past a drawing's section.
// A visit through skivora-play is in play_test.cpp.
#include "composite/composite_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "composite/composite_sets.h"
#include "data/composite_names.h"
#include "data/cp850.h"
#include "platform/key_codes.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "session/screen_routes.h"
#include "session/session_state.h"
#include "tests/headless_session.h"
#include "tests/test_support.h"

namespace skv {
namespace {

using test::TextEvent;

const std::string kOe = "\x9b";  // ø

// ---------------------------------------------------------------------------
// The data file

// Drawing n of a set: 40 lines, each one run from 40 + 4n to 43 + 4n, so
// that the column it lands on tells which number was drawn.
std::string Drawing(int n, int lines = 40) {
  std::string drawing;
  for (int i = 0; i < lines; ++i) {
    drawing += '\x02';
    drawing += static_cast<char>(40 + 4 * n);
    drawing += static_cast<char>(43 + 4 * n);
  }
  return drawing;
}

struct SetPlan {
  std::string prefix;  // code page 850
  int count;           // the count byte
  int sections;        // sections 1..sections are written
  std::vector<int> missing = {};
  std::map<int, int> shortDrawings = {};  // number -> lines
};

std::unique_ptr<test::DataFixture> BuildCompositeData() {
  std::map<std::string, std::string> files;
  std::string manifest;
  auto add = [&](const std::string& name850, const std::string& kind, const std::string& content,
                 const std::string& options = "") {
    const std::string file = "f" + std::to_string(files.size()) + ".bin";
    files[file] = content;
    manifest += cp850::ToUtf8(name850) + " " + kind + " " + file +
                (options.empty() ? "" : " " + options) + "\n";
  };
  add("ACSERIER", "text",
      "4s     0   0   0\n4s     1   1   4\n4s     2   5   6\n4s     3   7   8\n"
      "2s     1   1   7\n*\n",
      "record=16");
  add("A4s0", "int16", "3 20 30 40\n");
  add("A2s0", "int16", "1 50\n");
  add("VCSERIER", "text",
      "10ø    1   1  15\n10ø    2  16  30\n10ø    3  31  45\n10ø    4  46  57\n"
      "5ø     1   1  20\n*\n",
      "record=16");
  add("V10" + kOe + "0", "int16", "4 15 30 13 3\n");
  add("V5" + kOe + "0", "int16", "1 20\n");
  add("MCSERIER", "text", "32ø   12   1   5\n*\n", "record=16");
  add("M32" + kOe + "0", "int16", "12 1 1 1 1 1 1 1 1 1 1 1 5\n");

  const std::vector<SetPlan> sets = {
      {"AF4s0-", 2, 2},
      {"AF4s1-", 3, 3},
      // Number 7 is missing; number 2 is three lines short, and the
      // section behind it is full of lines.
      {"AF4s2-", 12, 12, {7}, {{2, 3}}},
      // No series 3 set at all.
      {"AQ4s1-", 2, 2},
      // A count beyond the names: 50 would name the section of 48. (The
      // manifest cannot name number 40, whose character is "#".)
      {"AF2s1-", 60, 49, {40}},
      {"VF10" + kOe + "1-", 2, 2},
      {"VF10" + kOe + "2-", 31, 31},
      {"VF10" + kOe + "3-", 13, 13},
      {"VF5" + kOe + "1-", 1, 1},
      // Eight characters before the number: all numbers name one section.
      {"MF32" + kOe + "12-", 5, 1},
  };
  for (const SetPlan& set : sets) {
    for (int n = 1; n <= set.sections; ++n) {
      if (std::find(set.missing.begin(), set.missing.end(), n) != set.missing.end()) continue;
      const auto shortened = set.shortDrawings.find(n);
      const std::string drawing =
          Drawing(n, shortened == set.shortDrawings.end() ? 40 : shortened->second);
      const std::string first(1, static_cast<char>(n == 1 ? set.count : 0));
      add(CompositeSectionName(set.prefix, n), "bytes", first + drawing);
    }
  }
  auto fixture = std::make_unique<test::DataFixture>(test::BuildFixture(files, manifest));
  EXPECT_TRUE(fixture->result.ok) << fixture->result.message;
  return fixture;
}

// ---------------------------------------------------------------------------
// The harness

class CompositeScreenTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { fixture_ = BuildCompositeData().release(); }
  static void TearDownTestSuite() {
    delete fixture_;
    fixture_ = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(fixture_->result.ok);
    ASSERT_TRUE(h.UseData(fixture_->dataFile));
    s.remembered.compositePage = 1;
  }

  void Open(const std::string& issue, const std::string& value, const std::string& printing,
            const std::string& position = "A12") {
    SelectionState& sel = s.selection;
    sel.issueLetter = issue;
    sel.icelandGroup = issue == "I" ? 1 : 0;
    sel.currentValue = value;
    sel.currentPrinting = printing;
    sel.previousPrinting = printing;
    sel.currentPositionText = position;
    sel.framePeriod = "1";
    log.texts.clear();
    OpenCompositeCliches(s);
    DrawCompositePass(s);
  }

  // One key as the key loop takes it: handled, then the next pass drawn
  // unless the key leaves. Keys a prompt reads come from `typed`.
  std::optional<ScreenId> Press(const std::string& key,
                                const std::vector<std::string>& typed = {}) {
    std::vector<ScriptStep> steps;
    for (const std::string& k : typed) steps.push_back({ScriptStep::Kind::kKey, k, ""});
    h.platform.SetScript(std::move(steps));
    log.texts.clear();
    const int beepsBefore = h.platform.Beeps();
    const std::optional<ScreenId> next = HandleCompositeKey(s, key);
    beeps = h.platform.Beeps() - beepsBefore;
    if (!next) DrawCompositePass(s);
    return next;
  }
  static std::vector<std::string> Typed(const std::string& text) {
    std::vector<std::string> typed;
    for (char c : text) typed.emplace_back(1, c);
    typed.push_back(keys::kEnter);
    return typed;
  }

  std::string TextOf(int x, int y) const {
    for (auto it = log.texts.rbegin(); it != log.texts.rend(); ++it) {
      if (it->x == x && it->y == y) return it->text;
    }
    return "<none>";
  }
  int TimesDrawn(const std::string& text) const {
    return static_cast<int>(std::count_if(log.texts.begin(), log.texts.end(),
                                          [&](const TextEvent& t) { return t.text == text; }));
  }
  std::string Hint() const { return TextOf(421, 415); }

  // The number whose drawing is on the window (k = 2), told by the column
  // its run starts at on row 5: 0 when the picture area holds no ink at all,
  // -1 for ink that is no drawing's.
  int DrawnNumber() {
    const Surface& surface = h.platform.GetSurface();
    const uint32_t paper = ToXrgb(PaletteColour(s.screen, Palette::kBackground));
    bool ink = false;
    int firstX = -1;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x <= 419; ++x) {
        if (surface.PixelAt(x, y) == paper) continue;
        ink = true;
        if (y == 5 && firstX < 0) firstX = x;
      }
    }
    if (!ink) return 0;
    if (firstX < 0) return -1;
    const int crop = CompositeGeometryOf(s.selection.issueLetter, 2).cropLeft;
    return (firstX + crop - 20) / 2;
  }

  static test::DataFixture* fixture_;
  test::HeadlessSession h{2};
  SessionState& s = h.s;
  test::RecordingLog& log = h.log;
  int beeps = 0;
};

test::DataFixture* CompositeScreenTest::fixture_ = nullptr;

// ---------------------------------------------------------------------------
// Entering

TEST_F(CompositeScreenTest, OpensAtTheSeriesOfThePrinting) {
  Open("A", "4s", "5");
  EXPECT_EQ(s.composite.compositeSeries, 2);
  EXPECT_EQ(s.composite.compositeSetName, "AF4s2-1");
  EXPECT_EQ(DrawnNumber(), 1);
  Open("A", "4s", "1");
  EXPECT_EQ(s.composite.compositeSeries, 1) << "the spares' series 0 is passed over";
  // A value the series table does not know has one series.
  Open("A", "8s", "3");
  EXPECT_EQ(s.composite.compositeSeries, 1);
}

TEST_F(CompositeScreenTest, ReopensAtTheNumberShownLastOnlyInTheSameSet) {
  Open("A", "4s", "5");
  Press(keys::kEnd);
  EXPECT_EQ(s.remembered.compositePage, 12);
  EXPECT_EQ(s.remembered.compositeKey, "AF4s2-1");
  Open("A", "4s", "6");  // the same series
  EXPECT_EQ(s.composite.compositeNumber, 12);
  EXPECT_EQ(DrawnNumber(), 12);
  // Another set opens at number 1, whatever was shown last.
  Open("A", "4s", "2");
  EXPECT_EQ(s.composite.compositeNumber, 1);
  EXPECT_EQ(s.remembered.compositeKey, "AF4s1-1");
  // A number beyond the set falls back to 1 as well.
  s.remembered.compositePage = 9;
  Open("A", "4s", "2");
  EXPECT_EQ(s.composite.compositeNumber, 1);
}

TEST_F(CompositeScreenTest, HeaderShowsValueSeriesAndNumber) {
  Open("A", "4s", "5");
  EXPECT_EQ(TextOf(421, 110), "4 skilling" + s.selection.issueTitle);
  EXPECT_EQ(TextOf(421, 130), "Serie 2 af 3");
  EXPECT_EQ(TextOf(421, 150), "Samleklich\x82");
  EXPECT_EQ(TextOf(494, 150), " 1 af 12");
  EXPECT_EQ(TextOf(421, 70), "<none>");
  // The value line is drawn only when the value changed.
  Press(keys::kRight);
  EXPECT_EQ(TextOf(421, 110), "<none>");
  EXPECT_EQ(TextOf(494, 150), " 2 af 12");
  // One series: no series line.
  Open("V", "5" + kOe, "3");
  EXPECT_EQ(TextOf(421, 130), "<none>");
  EXPECT_EQ(TextOf(494, 150), " 1 af 1");
}

TEST_F(CompositeScreenTest, TypeLabelsFollowTheNumber) {
  Open("V", "10" + kOe, "20");  // series 2
  EXPECT_EQ(TextOf(421, 60), "TYPE 1");
  for (int i = 0; i < 3; ++i) Press(keys::kRight);
  EXPECT_EQ(TextOf(421, 60), "TYPE 1A");
  Press(keys::kEnd);
  EXPECT_EQ(s.composite.compositeNumber, 31);
  EXPECT_EQ(TextOf(421, 60), "<none>") << "number 31 has no type";
  EXPECT_EQ(s.composite.typeLabelText, "");
  Press(keys::kDown);
  EXPECT_EQ(TextOf(421, 60), "TYPE 1B");
}

// ---------------------------------------------------------------------------
// Stepping

TEST_F(CompositeScreenTest, NumbersStepWithinTheSet) {
  Open("A", "4s", "2");  // series 1, three numbers
  Press(keys::kLeft);
  EXPECT_EQ(Hint(),
            "L\x9b"
            "be nr. fra 1 til 3");
  EXPECT_EQ(s.composite.compositeNumber, 1);
  Press(keys::kRight);
  Press(keys::kRight);
  EXPECT_EQ(DrawnNumber(), 3);
  Press(keys::kRight);
  EXPECT_EQ(Hint(),
            "L\x9b"
            "be nr. fra 1 til 3")
      << "Right at the end";
  EXPECT_EQ(s.composite.compositeNumber, 3);
  Press(keys::kHome);
  EXPECT_EQ(DrawnNumber(), 1);
  Press(keys::kEnd);
  EXPECT_EQ(DrawnNumber(), 3);
}

TEST_F(CompositeScreenTest, A4sGoesUpFromSeries1ToSeries0) {
  Open("A", "4s", "5");
  Press(keys::kRight);
  Press(keys::kUp);
  EXPECT_EQ(s.composite.compositeSeries, 1);
  EXPECT_EQ(s.composite.compositeNumber, 1) << "a new series starts at its first number";
  Press(keys::kUp);
  EXPECT_EQ(s.composite.compositeSeries, 0);
  EXPECT_EQ(TextOf(421, 130), "Serie 0 af 3");
  EXPECT_EQ(s.composite.compositeSetName, "AF4s0-1");
  EXPECT_EQ(DrawnNumber(), 1);
  Press(keys::kUp);
  EXPECT_EQ(s.composite.compositeSeries, 0);
  EXPECT_EQ(Hint(), "Serie nr. fra 0 til 6");
  Press(keys::kDown);
  EXPECT_EQ(s.composite.compositeSeries, 1);
}

TEST_F(CompositeScreenTest, OtherValuesStopAtSeries1AndTheLast) {
  Open("V", "10" + kOe, "5");
  EXPECT_EQ(s.composite.compositeSeries, 1);
  Press(keys::kUp);
  EXPECT_EQ(s.composite.compositeSeries, 1);
  EXPECT_EQ(Hint(), "Serie nr. fra 1 til 3");
  Press(keys::kDown);
  Press(keys::kDown);
  EXPECT_EQ(s.composite.compositeSeries, 3);
  Press(keys::kDown);
  EXPECT_EQ(s.composite.compositeSeries, 3);
  EXPECT_EQ(Hint(), "Serie nr. fra 1 til 3");
  // One series: the arrows do nothing.
  Open("V", "5" + kOe, "5");
  Press(keys::kDown);
  EXPECT_EQ(s.composite.compositeSeries, 1);
  EXPECT_EQ(Hint(), "<none>");
}

TEST_F(CompositeScreenTest, V10oreAlwaysHasThreeSeriesAndNoSeries2AtThePrompt) {
  Open("V", "10" + kOe, "5");
  EXPECT_EQ(s.info.seriesCount, 4) << "the limits say four";
  EXPECT_EQ(s.composite.compositeSeriesCount, 3);
  EXPECT_EQ(TextOf(421, 130), "Serie 1 af 3");
  Press(keys::kRight);
  Press("s", Typed("2"));
  EXPECT_EQ(s.composite.compositeSeries, 1);
  EXPECT_EQ(s.composite.compositeNumber, 1) << "a refusal also starts at number 1";
  EXPECT_EQ(Hint(), "Serie nr. fra 1 til 3");
  Press("S", Typed("4"));
  EXPECT_EQ(s.composite.compositeSeries, 1);
  Press("S", Typed("3"));
  EXPECT_EQ(s.composite.compositeSeries, 3);
  EXPECT_EQ(s.remembered.compositePage, 1);
  EXPECT_EQ(Hint(), "<none>");
  // Esc leaves the series as it was.
  Press("S", {keys::kEsc});
  EXPECT_EQ(s.composite.compositeSeries, 3);
}

TEST_F(CompositeScreenTest, ClicheTypesOfA4s) {
  Open("A", "4s", "5");
  Press(keys::kRight);
  Press("m");
  EXPECT_EQ(s.composite.compositeTypesMode, 1);
  EXPECT_EQ(s.composite.compositeSetName, "AQ4s1-1");
  EXPECT_EQ(s.composite.compositeNumber, 1) << "another set";
  EXPECT_EQ(TextOf(421, 70), "KLICH\x90TYPER");
  EXPECT_EQ(TextOf(421, 130), "<none>") << "no series line with the types";
  EXPECT_EQ(TextOf(494, 150), " 1 af 2");
  Press(keys::kDown);
  EXPECT_EQ(s.composite.compositeSeries, 2) << "Up and Down do nothing with the types";
  Press("C");
  EXPECT_EQ(s.composite.compositeTypesMode, 0);
  EXPECT_EQ(TextOf(421, 130), "Serie 2 af 3");
  // Values without cliché types ignore M.
  Open("V", "5" + kOe, "5");
  Press("M");
  EXPECT_EQ(s.composite.compositeTypesMode, 0);
}

// ---------------------------------------------------------------------------
// The value prompt

TEST_F(CompositeScreenTest, ValuePromptEscAndRefusalChangeNothing) {
  Open("A", "4s", "5");
  Press("M");
  Press("V", {keys::kEsc});
  EXPECT_EQ(s.selection.currentValue, "4s");
  EXPECT_EQ(s.selection.currentPrinting, "5");
  EXPECT_EQ(s.selection.currentPositionText, "A12");
  EXPECT_EQ(s.composite.compositeTypesMode, 1) << "still the cliché types";
  Press("V", Typed("7s"));
  EXPECT_EQ(s.selection.currentValue, "4s");
  EXPECT_EQ(s.selection.currentPrinting, "5");
  EXPECT_EQ(Hint(), "V\x91rdi findes ikke");
  EXPECT_EQ(s.composite.compositeTypesMode, 1);
}

TEST_F(CompositeScreenTest, ValuePromptStartsTheScreenAgainForTheValue) {
  Open("A", "4s", "5");
  Press("M");
  Press("V", Typed("2s"));
  EXPECT_EQ(s.selection.currentValue, "2s");
  EXPECT_EQ(s.selection.currentPrinting, "1");
  EXPECT_EQ(s.selection.currentPositionText, "1");
  EXPECT_EQ(s.composite.compositeTypesMode, 0);
  EXPECT_EQ(s.composite.compositeSeries, 1);
  EXPECT_EQ(s.composite.compositeSetName, "AF2s1-1");
  EXPECT_EQ(TextOf(421, 110), "2 skilling" + s.selection.issueTitle);
  // What the screen noted for the way back stays that of its opening.
  EXPECT_EQ(s.composite.savedValue, "4s");
  EXPECT_EQ(s.composite.savedPrinting, "5");
}

TEST_F(CompositeScreenTest, IcelandAurValuesOfTheBicolouredIssueGoToTheirScreen) {
  ASSERT_TRUE(CanEnter(s, ScreenId::kComposite, "T", 1));
  Open("I", "3s", "1");
  EXPECT_EQ(Press("V", Typed("25a")), ScreenId::kComposite);
  EXPECT_EQ(beeps, 0);
  EXPECT_EQ(s.selection.issueLetter, "T");
  EXPECT_EQ(s.selection.currentValue, "25a");
  EXPECT_EQ(s.selection.currentPrinting, "1");
  EXPECT_EQ(ResolveRoute(ActiveRoutes(s), ScreenId::kComposite, "T", 1).screen,
            ScreenId::kCompositeBicoloured);
}

// ---------------------------------------------------------------------------
// Leaving

TEST_F(CompositeScreenTest, KeysHandOverToTheOtherScreens) {
  struct Route {
    std::string key;
    ScreenId next;
  };
  for (const Route& r :
       {Route{keys::kF3, ScreenId::kSearch}, Route{keys::kF5, ScreenId::kSheetView},
        Route{keys::kF6, ScreenId::kClicheFlaws}, Route{keys::kF7, ScreenId::kComposite},
        Route{keys::kF8, ScreenId::kTypes}, Route{keys::kEsc, ScreenId::kStartScreen}}) {
    SCOPED_TRACE(r.key);
    Open("A", "4s", "5");
    s.info.compositeText = "x";
    EXPECT_EQ(Press(r.key), r.next);
    EXPECT_EQ(s.info.compositeText, "") << "the bicoloured screen's sheet note goes";
  }
  // Other keys stay.
  Open("A", "4s", "5");
  EXPECT_EQ(Press("Q"), std::nullopt);
  EXPECT_EQ(Press(keys::kF4), std::nullopt);
  EXPECT_EQ(s.shell.exitTarget, 0);
}

TEST_F(CompositeScreenTest, LeavingPutsBackThePrintingWhenTheValueStayed) {
  Open("A", "4s", "5", "B7");
  s.selection.framePeriod = "2";
  s.composite.savedFramePeriod = "2";
  // The value typed again: the screen starts afresh at printing 1.
  Press("V", Typed("4s"));
  EXPECT_EQ(s.selection.currentPrinting, "1");
  s.selection.framePeriod = "1";
  const std::optional<ScreenId> next = Press(keys::kF5);
  ASSERT_EQ(next, ScreenId::kSheetView);
  LeaveCompositeCliches(s, *next);
  EXPECT_EQ(s.selection.currentPrinting, "5");
  EXPECT_EQ(s.selection.currentPositionText, "B7");
  EXPECT_EQ(s.selection.framePeriod, "2");

  // Another value: the other screens show it from printing 1.
  Open("A", "4s", "5", "B7");
  Press("V", Typed("2s"));
  LeaveCompositeCliches(s, *Press(keys::kF5));
  EXPECT_EQ(s.selection.currentValue, "2s");
  EXPECT_EQ(s.selection.currentPrinting, "1");
  EXPECT_EQ(s.selection.currentPositionText, "1");
}

TEST_F(CompositeScreenTest, TheFlawScreenGetsItsCNumberBackAndTheTypePagesTheWayBack) {
  Open("A", "4s", "5");
  s.composite.returnCliche = "2.45";
  s.flaws.currentClicheText = "1.1";
  LeaveCompositeCliches(s, *Press(keys::kF6));
  EXPECT_EQ(s.flaws.currentClicheText, "2.45");
  Open("A", "4s", "5");
  LeaveCompositeCliches(s, *Press(keys::kF8));
  EXPECT_EQ(s.types.typesEntry, ExitTargetCode(ScreenId::kComposite));
}

TEST_F(CompositeScreenTest, InformationPagesOpenOverTheScreenAndGiveItBack) {
  Open("A", "4s", "5");
  Press(keys::kRight);
  const Image before = h.platform.SaveImage();
  struct Page {
    std::string key;
    int16_t page;
  };
  for (const Page& p : {Page{keys::kF1, 1}, Page{keys::kF2, 2}}) {
    SCOPED_TRACE(p.key);
    EXPECT_EQ(Press(p.key, {keys::kEsc}), std::nullopt);
    EXPECT_EQ(s.info.helpPage, p.page);
    EXPECT_FALSE(s.screen.quit) << "the page took the Esc";
    EXPECT_EQ(s.composite.compositeNumber, 2);
    EXPECT_TRUE(h.platform.SaveImage().pixels == before.pixels);
  }
}

TEST_F(CompositeScreenTest, ClosingTheWindowOnAnInformationPageEndsTheScreen) {
  s.selection.issueLetter = "A";
  s.selection.currentValue = "4s";
  s.selection.currentPrinting = "5";
  // The keys run out while page 1 waits for its Esc.
  h.platform.SetScript(
      {{ScriptStep::Kind::kKey, keys::kRight, ""}, {ScriptStep::Kind::kKey, keys::kF1, ""}});
  EXPECT_EQ(CompositeCliches(s), ScreenId::kEnd);
  EXPECT_TRUE(s.screen.quit);
  EXPECT_EQ(s.info.helpPage, 1);
}

TEST_F(CompositeScreenTest, ClosingTheWindowEndsTheScreenAlsoInAPrompt) {
  s.selection.issueLetter = "A";
  s.selection.currentValue = "4s";
  s.selection.currentPrinting = "5";
  // V opens the prompt, and the keys run out inside it.
  h.platform.SetScript({{ScriptStep::Kind::kKey, keys::kRight, ""},
                        {ScriptStep::Kind::kKey, "V", ""},
                        {ScriptStep::Kind::kKey, "2", ""}});
  EXPECT_EQ(CompositeCliches(s), ScreenId::kEnd);
  EXPECT_TRUE(s.screen.quit);
}

// ---------------------------------------------------------------------------
// The faults the screen mends

TEST_F(CompositeScreenTest, AMissingNumberDrawsNothing) {
  Open("A", "4s", "5");
  for (int i = 0; i < 5; ++i) Press(keys::kRight);
  EXPECT_EQ(DrawnNumber(), 6);
  // Literally the drawing of number 6 stayed, or the set's first was read
  // again from where the count was.
  Press(keys::kRight);
  EXPECT_EQ(s.composite.compositeNumber, 7);
  EXPECT_EQ(DrawnNumber(), 0);
  EXPECT_FALSE(s.composite.drawingFound);
  EXPECT_EQ(TextOf(494, 150), " 7 af 12") << "the number exists in the set";
  EXPECT_EQ(Hint(), "Samleklich\x82 ikke fundet");
  Press(keys::kRight);
  EXPECT_EQ(DrawnNumber(), 8);
  EXPECT_EQ(Hint(), "<none>");
}

TEST_F(CompositeScreenTest, AMissingSetDrawsNothingAndSaysSo) {
  Open("A", "4s", "7");  // series 3 has no set
  EXPECT_EQ(s.composite.compositeSeries, 3);
  EXPECT_FALSE(s.composite.setFound);
  EXPECT_EQ(DrawnNumber(), 0);
  EXPECT_EQ(TextOf(494, 150), "<none>");
  EXPECT_EQ(TextOf(421, 150), "Samleklich\x82");
  EXPECT_EQ(Hint(), "Samleklich\x82 ikke fundet");
  // Nothing to step through; the hint stays.
  Press(keys::kRight);
  EXPECT_EQ(s.composite.compositeNumber, 1);
  EXPECT_EQ(Hint(), "Samleklich\x82 ikke fundet");
  // The series keys still work, and say what they say (for A 4 skilling
  // the hint names its series as the catalogue has them).
  Press(keys::kDown);
  EXPECT_EQ(Hint(), "Serie nr. fra 0 til 6");
  Press(keys::kUp);
  EXPECT_EQ(DrawnNumber(), 1);
}

TEST_F(CompositeScreenTest, ACountBeyondTheNamesShowsOnlyNumbersWithSectionsOfTheirOwn) {
  Open("A", "2s", "1");
  EXPECT_EQ(s.info.compositeLastNumber, 49);
  EXPECT_EQ(TextOf(494, 150), " 1 af 49");
  Press(keys::kEnd);
  EXPECT_EQ(DrawnNumber(), 49);
  Press(keys::kRight);
  EXPECT_EQ(Hint(),
            "L\x9b"
            "be nr. fra 1 til 49");
  EXPECT_EQ(s.composite.compositeNumber, 49);
}

TEST_F(CompositeScreenTest, ANameCutBeforeItsNumberShowsOneNumber) {
  Open("M", "32" + kOe, "3");
  EXPECT_EQ(s.composite.compositeSeries, 12);
  EXPECT_EQ(s.info.compositeLastNumber, 1) << "the count says 5, all name one section";
  EXPECT_EQ(DrawnNumber(), 1);
  Press(keys::kRight);
  EXPECT_EQ(Hint(),
            "L\x9b"
            "be nr. fra 1 til 1");
}

TEST_F(CompositeScreenTest, ADrawingEndsWithItsSection) {
  // Number 2 is three lines long and lies above the window of issue A; the
  // lines of number 3 behind it must not be drawn in its place.
  Open("A", "4s", "5");
  Press(keys::kRight);
  EXPECT_EQ(s.composite.compositeNumber, 2);
  EXPECT_TRUE(s.composite.drawingFound);
  EXPECT_EQ(DrawnNumber(), 0);
  Press(keys::kRight);
  EXPECT_EQ(DrawnNumber(), 3);
}

// ---------------------------------------------------------------------------
// Golden images of the screen on the bundled data, drawn by the whole
// program from the start screen. After an intended change of the screen,
// the sample drawings or the glyph sets, run
//   SKV_UPDATE_GOLDEN=1 build/tests/skivora_tests --gtest_filter='*CompositeGolden*'
// and look at the new images before committing them.

using test::ScreenGoldenCase;

class CompositeGolden : public testing::TestWithParam<ScreenGoldenCase> {};

TEST_P(CompositeGolden, MatchesTheImage) { test::ExpectScreenMatchesGolden(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Screens, CompositeGolden,
                         testing::Values(
                             // 4 øre official, series 1: number 37 is of type D.
                             ScreenGoldenCase{"composite_M4oe_37_960x720.png", " 3",
                                              "M Enter F7 V type:4\xc3\xb8 Enter End Left Left"},
                             // The cliché types of 4 skilling 1864, from printing 5 (series 2).
                             ScreenGoldenCase{"composite_A4s_types_640x480.png", " 2",
                                              "A Down Down Enter T type:5 Enter F7 M Right"}),
                         [](const auto& info) {
                           const std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace skv
