// The bicoloured composite clichés on a small data file of their own: the
// oval series and the frame setting of the printing the screen opens on
// (one printing further for the printings whose records go on behind them),
// the period of a setting used in two periods, the single-sheet limits of
// the frames, the headers of ovals and frames, O, R and P, Up and Down
// passing over the series and settings that are not there, the prompts,
// 100 øre's names by character code, the Iceland group (its overlay, the
// keys that do nothing, the values of the Iceland issue), the hand-overs,
// and the faults the screen mends. Visits through skivora-play are in
// play_test.cpp; the golden images in golden_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/frame_settings.h"
#include "composite/composite_screen.h"
#include "composite/composite_sets.h"
#include "data/composite_names.h"
#include "data/cp850.h"
#include "platform/key_codes.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "session/screen_routes.h"
#include "session/session_state.h"
#include "tests/bicoloured_fixture.h"
#include "tests/headless_session.h"
#include "tests/test_support.h"

namespace skv {
namespace {

using test::Oval;
using test::TextEvent;

const std::string kOe = "\x9b";  // ø

// ---------------------------------------------------------------------------
// The data file

// Drawing n of a set: 40 lines, each one run from 40 + 4n to 43 + 4n, so
// that the column it lands on tells which number was drawn.
std::string Drawing(int n) {
  std::string drawing;
  for (int i = 0; i < 40; ++i) {
    drawing += '\x02';
    drawing += static_cast<char>(40 + 4 * n);
    drawing += static_cast<char>(43 + 4 * n);
  }
  return drawing;
}

struct SetPlan {
  std::string prefix;  // code page 850
  int count;           // the count byte; as many sections
};

// A printing: its header, an "R" record with the setting's label (none
// when empty) and one oval.
std::vector<std::string> Printing(const std::string& label, const std::string& setting,
                                  int sheets = 2) {
  std::vector<std::string> lines = {"T" + label, "F" + std::to_string(sheets)};
  if (!setting.empty()) lines.push_back("R" + setting);
  lines.push_back(Oval(sheets == 1 ? "1" : "A1", "1", "1.1"));
  return lines;
}

std::vector<std::string> Printings(const std::vector<std::pair<std::string, std::string>>& labels,
                                   int sheets = 2) {
  std::vector<std::string> lines;
  for (const auto& [label, setting] : labels) test::Append(lines, Printing(label, setting, sheets));
  return lines;
}

std::unique_ptr<test::DataFixture> BuildBicolouredCompositeData() {
  std::map<std::string, std::string> files;
  std::string manifest;
  auto add = [&](const std::string& name850, const std::string& kind, const std::string& content,
                 const std::string& options = "") {
    const std::string file = "f" + std::to_string(files.size()) + ".bin";
    files[file] = content;
    manifest += cp850::ToUtf8(name850) + " " + kind + " " + file +
                (options.empty() ? "" : " " + options) + "\n";
  };
  auto addPrintings = [&](const std::string& name850, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += cp850::ToUtf8(line) + "\n";
    add(name850, "records", text);
  };

  // The oval series: 4 øre has no series 4, 48 skilling's limits say two
  // series, 2 skilling 3b lies in series 2.
  add("TCSERIER", "text",
      "4s     1   1   2\n4s     2   3  13\n"
      "4\xc3\xb8     1   1   1\n4\xc3\xb8     3   2   2\n4\xc3\xb8     5   3   3\n"
      "48s    1   1   1\n100\xc3\xb8   1   1   1\n25a    1   1   1\n3\xc3\xb8     1   1   1\n"
      "2s     1   1   2\n2s     2   3   5\n*\n",
      "record=16");
  add("T4s0", "int16", "2 6 12\n");
  add("T4" + kOe + "0", "int16", "6 1 1 1 1 1 1\n");
  add("T48s0", "int16", "2 3 3\n");
  add("T100" + kOe + "0", "int16", "1 20\n");
  add("T25a0", "int16", "1 5\n");
  add("T3" + kOe + "0", "int16", "1 5\n");
  add("T2s0", "int16", "2 5 5\n");

  addPrintings("T4SDAT", Printings({{"1", "5"},
                                    {"2", "28`1"},
                                    {"3", "28"},
                                    {"4", "31"},
                                    {"5", ""},
                                    {"10", "40"},
                                    {"11", "41"},
                                    {"12", "42"},
                                    {"13", "43`7"}}));
  addPrintings("T2SDAT",
               Printings({{"1", "1"}, {"2", "3"}, {"3a", "4A"}, {"3b", "4B"}, {"4", "6"}}));
  addPrintings("T48SDAT", Printings({{"1", "17"}}, 1));
  addPrintings("T8SDAT", Printings({{"1", ""}}, 1));
  addPrintings("T5CDAT", Printings({{"1", "44"}}, 1));
  addPrintings("T4" + std::string("\x9d") + "DAT", Printings({{"1", "19"}, {"2", "7"}}));
  addPrintings("T100" + std::string("\x9d") + "DAT", Printings({{"1", "8"}}, 1));
  addPrintings("T3" + std::string("\x9d") + "DAT", Printings({{"1", "9A"}}, 1));
  addPrintings("T25ADAT", Printings({{"1", "53"}}, 1));

  // The subtitles and the printing order's labels of settings 1-60.
  std::string subtitles, order;
  for (int n = 1; n <= 60; ++n) {
    subtitles += "Rammeserie " + std::to_string(n) + "\n";
    order += std::to_string(n) + ",4s1,\n";
  }
  add("TSERIER", "text", subtitles, "record=24");
  add("TTRYK", "text", order, "record=320");

  const std::vector<SetPlan> sets = {
      {"TF4s1-", 3},
      {"TF4s2-", 2},
      {"TF4" + kOe + "1-", 1},
      {"TF4" + kOe + "3-", 1},
      {"TF4" + kOe + "5-", 1},
      {"TF48s1-", 1},
      {"TF100O-", 12},
      {"TF25a1-", 1},
      {"TF2s2-", 1},
      {"TF3" + kOe + "1-", 1},
      // Frames; none of setting 7.
      {"TF5-", 2},
      {"TF18-", 1},
      {"TF28-", 3},
      {"TF58-", 4},
      {"TF31-", 1},
      {"TF61-", 1},
      {"TF4-", 20},
      {"TF6-", 1},
      {"TF9-", 10},
      {"TF17-", 1},
      {"TF19-", 1},
      {"TF2-", 1},
      {"TF3-", 1},
      {"TF53-", 2},
      {"TF43-", 2},
      {"TF73-", 5},
      {"TF44-", 1},
  };
  for (const SetPlan& set : sets) {
    for (int n = 1; n <= set.count; ++n) {
      const std::string first(1, static_cast<char>(n == 1 ? set.count : 0));
      add(CompositeSectionName(set.prefix, n), "bytes", first + Drawing(n));
    }
  }
  // The lettering of the Iceland ovals: one run on each of its lines.
  std::string overlay(1, '\0');
  for (int i = 0; i < 853; ++i) overlay += std::string("\x02\x10\x20", 3);
  add("TOVALIN", "bytes", overlay);

  auto fixture = std::make_unique<test::DataFixture>(test::BuildFixture(files, manifest));
  EXPECT_TRUE(fixture->result.ok) << fixture->result.message;
  return fixture;
}

// ---------------------------------------------------------------------------
// The harness

class BicolouredCompositeTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { fixture_ = BuildBicolouredCompositeData().release(); }
  static void TearDownTestSuite() {
    delete fixture_;
    fixture_ = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(fixture_->result.ok);
    ASSERT_TRUE(h.UseData(fixture_->dataFile));
    s.info.frameSettingCount = kHighestFrameSetting;
    s.remembered.compositePage = 1;
    s.remembered.compositePageBicoloured = 1;
  }

  // Opens the screen on value and printing, showing the ovals (mode 1) or
  // the frames (mode 2).
  void Open(const std::string& value, const std::string& printing, int mode = 1,
            int icelandGroup = 0) {
    SelectionState& sel = s.selection;
    sel.issueLetter = "T";
    sel.icelandGroup = icelandGroup;
    sel.currentValue = value;
    sel.currentPrinting = printing;
    sel.previousPrinting = printing;
    sel.currentPositionText = "A12";
    sel.framePeriod = "1";
    s.remembered.compositeMode = static_cast<int16_t>(mode);
    log.texts.clear();
    OpenBicolouredComposite(s);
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
  bool Drawn(const std::string& text) const {
    return std::any_of(log.texts.begin(), log.texts.end(),
                       [&](const TextEvent& t) { return t.text == text; });
  }
  bool AnyTextAt(int y) const {
    return std::any_of(log.texts.begin(), log.texts.end(),
                       [&](const TextEvent& t) { return t.y == y; });
  }
  std::string Hint() const { return TextOf(421, 415); }
  std::string Number() const { return TextOf(493, 150); }
  bool FramesShown() const { return s.remembered.compositeMode == 2; }

  // The number whose drawing is on the window (k = 2), told by the column
  // its run starts at on row 5; 0 when row 5 holds no ink.
  int DrawnNumber() {
    const Surface& surface = h.platform.GetSurface();
    const uint32_t paper = ToXrgb(PaletteColour(s.screen, Palette::kBackground));
    for (int x = 0; x <= 419; ++x) {
      if (surface.PixelAt(x, 5) == paper) continue;
      const int crop = CompositeGeometryOf("T", 2).cropLeft;
      return (x + crop - 20) / 2;
    }
    return 0;
  }
  // Pixels of the picture area in a colour.
  int PixelsIn(Palette entry) {
    const Surface& surface = h.platform.GetSurface();
    const uint32_t colour = ToXrgb(PaletteColour(s.screen, entry));
    int pixels = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x <= 419; ++x) pixels += surface.PixelAt(x, y) == colour ? 1 : 0;
    }
    return pixels;
  }

  const CompositeState& c = h.s.composite;
  static test::DataFixture* fixture_;
  test::HeadlessSession h{2};
  SessionState& s = h.s;
  test::RecordingLog& log = h.log;
  int beeps = 0;
};

test::DataFixture* BicolouredCompositeTest::fixture_ = nullptr;

// ---------------------------------------------------------------------------
// Entering

TEST_F(BicolouredCompositeTest, OpensAtTheOvalSeriesAndTheSettingOfThePrinting) {
  struct Case {
    const char* value;
    const char* printing;
    int series;
    int setting;
    int subNumber;
    const char* label;
  };
  const Case cases[] = {
      {"4s", "1", 1, 5, 0, "5"},
      {"4s", "3", 2, 28, 0, "28"},
      {"4s", "2", 1, 28, 1, "28`1"},
      // Printing 12's records go on in the block of 13, whose setting it takes.
      {"4s", "12", 2, 43, 7, "43`7"},
      {"4s", "11", 2, 41, 0, "41"},
      {"2s", "3a", 2, 4, 0, "4A"},
      {"2s", "3b", 2, 4, 0, "4B"},
      {"4s", "13", 2, 43, 7, "43`7"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.value) + " " + k.printing);
    Open(k.value, k.printing);
    EXPECT_EQ(c.compositeStartSeries, k.series);
    EXPECT_EQ(c.compositeStartSetting, k.setting);
    EXPECT_EQ(c.settingSubNumber, k.subNumber);
    EXPECT_EQ(s.printing.printingSettingLabel, k.label);
    EXPECT_EQ(s.selection.currentPrinting, k.printing);
    EXPECT_TRUE(c.bicolouredScreen);
    EXPECT_EQ(s.printing.frameRecordsRead, 0) << "no frames are loaded for a label";
  }
}

// A value whose printing has no "R" record names no setting; the screen
// opens at setting 2, not at the setting of the printing read before it,
// another value's.
TEST_F(BicolouredCompositeTest, APrintingWithoutASettingOpensAtSettingTwo) {
  Open("4s", "4");
  ASSERT_EQ(c.compositeStartSetting, 31);
  Open("8s", "1", 2);
  EXPECT_EQ(s.printing.printingSettingLabel, "");
  EXPECT_EQ(c.compositeStartSetting, 2);
  EXPECT_EQ(c.compositeSeries, 2);
  EXPECT_EQ(TextOf(421, 130), "Rammesetting 2");
  // Within a value, a printing without one was printed with the setting
  // before it, as the loader has it.
  Open("4s", "5");
  EXPECT_EQ(c.compositeStartSetting, 31);
}

TEST_F(BicolouredCompositeTest, OvalsShowValueSeriesNumberAndTypeLabel) {
  Open("4s", "3");
  EXPECT_EQ(TextOf(421, 110), "4 skilling" + s.selection.issueTitle);
  EXPECT_EQ(TextOf(421, 130), "Ovalserie 2 af 2");
  EXPECT_EQ(TextOf(421, 150), "Samleklich\x82");
  EXPECT_EQ(Number(), " 1 af 2");
  EXPECT_EQ(TextOf(421, 60), "TYPE 1") << "4 skilling's ovals are labelled by number";
  EXPECT_EQ(c.compositeSetName, "TF4s2-1");
  EXPECT_EQ(DrawnNumber(), 1);
  EXPECT_EQ(s.picture.pictureColour, s.picture.stampColour) << "the centre colour";
  Press(keys::kRight);
  EXPECT_EQ(TextOf(421, 110), "<none>") << "the value line stays";
  EXPECT_EQ(TextOf(421, 130), "<none>");
  EXPECT_EQ(Number(), " 2 af 2");
  EXPECT_EQ(TextOf(421, 60), "TYPE 2");
  EXPECT_EQ(s.remembered.compositePage, 2);
  EXPECT_EQ(TextOf(436, 170), "<none>") << "the ovals have no period";
}

TEST_F(BicolouredCompositeTest, FramesShowSubtitleSettingAndNoTypeLabel) {
  Open("4s", "1", 2);
  EXPECT_EQ(c.compositeSetName, "TF5-1");
  EXPECT_EQ(TextOf(421, 110), "Rammeserie 5");
  EXPECT_EQ(TextOf(421, 130), "Rammesetting 5");
  EXPECT_EQ(TextOf(421, 150), "Samleklich\x82");
  EXPECT_EQ(TextOf(436, 170), "1. periode");
  EXPECT_EQ(Number(), " 1 af 2");
  EXPECT_EQ(TextOf(421, 60), "<none>");
  EXPECT_EQ(c.typeLabelText, "");
  EXPECT_EQ(s.picture.pictureColour, PaletteColour(s.screen, Palette::kGrey));
  EXPECT_EQ(c.compositeSeriesCount, kHighestFrameSetting);
  const std::vector<TextEvent> subtitle = [&] {
    std::vector<TextEvent> found;
    for (const TextEvent& t : log.texts)
      if (t.text == "Rammeserie 5") found.push_back(t);
    return found;
  }();
  ASSERT_EQ(subtitle.size(), 1u);
  EXPECT_EQ(subtitle[0].colour, PaletteColour(s.screen, Palette::kGreen)) << "in green";
  // The header is drawn again only for another setting.
  Press(keys::kRight);
  EXPECT_EQ(TextOf(421, 130), "<none>");
  EXPECT_EQ(TextOf(436, 170), "<none>") << "the period is drawn when it changes";
  EXPECT_EQ(Number(), " 2 af 2");
  EXPECT_EQ(s.remembered.compositePageBicoloured, 2);
  // The Iceland setting and 51 are "Rammesetting" alone.
  Open("25a", "1", 2, 1);
  EXPECT_EQ(TextOf(421, 130), "Rammesetting");
  EXPECT_EQ(TextOf(436, 170), "<none>");
}

// ---------------------------------------------------------------------------
// Periods

TEST_F(BicolouredCompositeTest, ASubNumberShowsTheSecondPeriodAndPSwitchesIt) {
  Open("4s", "2");  // 28`1
  Press("R");
  EXPECT_TRUE(FramesShown());
  EXPECT_EQ(c.compositeSeries, 58) << "stored under 58";
  EXPECT_EQ(c.settingNumber, 28);
  EXPECT_EQ(c.compositeSetName, "TF58-1");
  EXPECT_EQ(TextOf(421, 130), "Rammesetting 28");
  EXPECT_EQ(TextOf(436, 170), "2. periode");
  EXPECT_EQ(Number(), " 1 af 4");
  Press("P");
  EXPECT_EQ(c.compositeSeries, 28);
  EXPECT_EQ(c.compositePeriod, "1");
  EXPECT_EQ(TextOf(436, 170), "1. periode");
  EXPECT_EQ(c.compositeSetName, "TF28-1");
  EXPECT_EQ(Number(), " 1 af 3");
  Press("P");
  EXPECT_EQ(c.compositeSeries, 58);
  EXPECT_EQ(TextOf(436, 170), "2. periode");
}

// Opened on the frames, the printing's period is taken at once (literally
// only after R), so the frames are those the printing was printed with.
TEST_F(BicolouredCompositeTest, FramesOpenInThePeriodOfThePrinting) {
  struct Case {
    const char* printing;
    int stored;
    const char* period;
  };
  for (const Case& k : {Case{"2", 58, "2"}, Case{"3", 28, "1"}, Case{"4", 61, "1"},
                        Case{"12", 73, "2"}, Case{"1", 5, "1"}, Case{"10", 40, ""}}) {
    SCOPED_TRACE(k.printing);
    Open("4s", k.printing, 2);
    EXPECT_EQ(c.compositeSeries, k.stored);
    EXPECT_EQ(c.compositePeriod, k.period);
  }
}

TEST_F(BicolouredCompositeTest, PeriodsOfTheStoredSettingsAfterTheKeys) {
  // Up and Down choose a setting as the collector numbers it; its period is
  // the stored number's.
  struct Case {
    int from;
    std::string key;
    int to;
    const char* period;
  };
  for (const Case& k : {Case{5, keys::kDown, 6, ""}, Case{6, keys::kUp, 5, "1"},
                        Case{32, keys::kUp, 31, "2"}, Case{28, keys::kUp, 27, ""}}) {
    SCOPED_TRACE(std::to_string(k.from) + " " + k.key);
    Open("4s", "1", 2);
    s.composite.compositeSeries = static_cast<int16_t>(k.from);
    s.composite.compositePeriod.clear();
    DrawCompositePass(s);
    Press(k.key);
    EXPECT_EQ(c.compositeSeries, k.to);
    EXPECT_EQ(c.compositePeriod, k.period);
  }
  // P on a setting of one period keeps it.
  Open("4s", "10", 2);
  Press("P");
  EXPECT_EQ(c.compositeSeries, 40);
}

// ---------------------------------------------------------------------------
// Stepping

TEST_F(BicolouredCompositeTest, UpAndDownPassOverTheSeriesAndSettingsThatAreNotThere) {
  struct Case {
    const char* value;
    int mode;
    int from;
    std::string key;
    int to;  // 0: the hint, nothing changes
    const char* hint;
  };
  const Case cases[] = {
      {"4\x9b", 2, 19, keys::kUp, 17, ""},
      {"4\x9b", 2, 17, keys::kDown, 19, ""},
      {"4\x9b", 2, 20, keys::kUp, 19, ""},
      {"4\x9b", 2, 1, keys::kUp, 0, "Setting nr. fra 1 til 17 og fra 19 til 51"},
      {"4\x9b", 2, 51, keys::kDown, 0, "Setting nr. fra 1 til 17 og fra 19 til 51"},
      {"4\x9b", 1, 5, keys::kUp, 3, ""},
      {"4\x9b", 1, 3, keys::kDown, 5, ""},
      {"4\x9b", 1, 1, keys::kUp, 0, "Serie nr. fra 1 til 3 og fra 5 til 19"},
      {"4\x9b", 1, 6, keys::kDown, 0, "Serie nr. fra 1 til 3 og fra 5 til 19"},
      {"4s", 1, 2, keys::kDown, 0, "Serie nr. fra 1 til 2"},
      {"4s", 1, 2, keys::kUp, 1, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(cp850::ToUtf8(k.value) + " mode " + std::to_string(k.mode) + " from " +
                 std::to_string(k.from) + " " + k.key);
    Open(k.value, "1", k.mode);
    s.composite.compositeSeries = static_cast<int16_t>(k.from);
    DrawCompositePass(s);
    s.info.compositeText = " (kun B-ark)";
    Press(k.key);
    EXPECT_EQ(c.compositeSeries, k.to == 0 ? k.from : k.to);
    EXPECT_EQ(Hint() == "<none>" ? "" : Hint(), std::string(k.hint));
    // A step ends a sheet's limit; a refused one changes nothing.
    EXPECT_EQ(s.info.compositeText == "  ", k.to != 0);
  }
  EXPECT_EQ(SteppedCompositeSeries(false, "4s", 3, +1, 9), 4) << "4 is missing for 4 øre only";
  EXPECT_EQ(SteppedCompositeSeries(false, "4s", 17, +1, 30), 18) << "18 is missing for frames only";
}

TEST_F(BicolouredCompositeTest, TheNumbersOfOneHundredOereAreNamedByCharacterCode) {
  EXPECT_EQ(BicolouredOvalSectionName("100\x9b", 1, 1), "TF100O-1");
  EXPECT_EQ(BicolouredOvalSectionName("100\x9b", 1, 2), "TF100O-2");
  EXPECT_EQ(BicolouredOvalSectionName("100\x9b", 1, 10), "TF100O-:");
  Open("100\x9b", "1");
  EXPECT_EQ(c.compositeSetName, "TF100O-1");
  EXPECT_EQ(Number(), " 1 af 12");
  for (int i = 0; i < 9; ++i) Press(keys::kRight);
  EXPECT_EQ(Number(), " 10 af 12");
  EXPECT_TRUE(c.drawingFound);
  EXPECT_EQ(DrawnNumber(), 10) << "number 10's own drawing, from TF100O-:";
  Press(keys::kEnd);
  EXPECT_EQ(DrawnNumber(), 12);
}

// ---------------------------------------------------------------------------
// The single-sheet limits

TEST_F(BicolouredCompositeTest, FramesOfAPrintingOfOneSheetShowThatSheet) {
  Open("2s", "3b", 2);
  EXPECT_EQ(c.compositeSeries, 4);
  EXPECT_EQ(s.info.compositeFirstNumber, 15);
  EXPECT_EQ(s.info.compositeLastNumber, 20);
  EXPECT_EQ(c.compositeNumber, 15);
  EXPECT_EQ(DrawnNumber(), 15);
  EXPECT_EQ(s.info.compositeText, " (kun B-ark)");
  EXPECT_EQ(TextOf(421, 130), "Rammesetting 4 (kun B-ark)");
  Press(keys::kLeft);
  EXPECT_EQ(Hint(),
            "L\x9b"
            "be nr. fra 15 til 20");
  EXPECT_EQ(c.compositeNumber, 15);
  Press(keys::kHome);
  EXPECT_EQ(c.compositeNumber, 15);
  // Down and Up back to the same setting: the limit is gone.
  Press(keys::kDown);
  Press(keys::kUp);
  EXPECT_EQ(c.compositeSeries, 4);
  EXPECT_EQ(s.info.compositeFirstNumber, 1);
  EXPECT_EQ(c.compositeNumber, 1);
  EXPECT_EQ(TextOf(421, 130), "Rammesetting 4");
  EXPECT_EQ(s.info.compositeText, "  ");
  // A sheet-A printing ends at its limit.
  Open("3\x9b", "1", 2);
  EXPECT_EQ(s.info.compositeLastNumber, 6);
  EXPECT_EQ(TextOf(421, 130), "Rammesetting 9 (kun A-ark)");
  Press(keys::kEnd);
  EXPECT_EQ(DrawnNumber(), 6);
  // A set of sheet A alone has no numbers of sheet B: the hint, never
  // "14 af 1".
  Open("5c", "1", 2);
  EXPECT_FALSE(c.setFound);
  EXPECT_EQ(Number(), "<none>");
  EXPECT_EQ(Hint(), "Samleklich\x82 ikke fundet");
  // The ovals of such a printing are not limited, and F keys end the note.
  Open("2s", "3b", 1);
  EXPECT_EQ(s.info.compositeFirstNumber, 1);
  EXPECT_EQ(Press(keys::kF5), ScreenId::kSheetView);
  EXPECT_EQ(s.info.compositeText, "");
}

TEST(FrameSheetLimitTest, TheTableOfThePrintingsOfOneSheet) {
  struct Case {
    const char* value;
    const char* printing;
    int lowest, highest;
    const char* note;
  };
  const Case cases[] = {
      {"2s", "3b", 15, 255, " (kun B-ark)"},
      {"3s", "5", 7, 255, " (kun B-ark)"},
      {"10c", "1", 14, 255, " (kun B-ark)"},
      {"12\x9b", "5", 13, 255, " (kun B-ark)"},
      {"1c", "7", 9, 255, " (kun B-ark)"},
      {"14c", "1", 1, 6, " (kun A-ark)"},
      {"16\x9b", "4", 1, 13, " (kun A-ark)"},
      {"12\x9b", "4", 1, 12, " (kun A-ark)"},
      {"3\x9b", "5", 1, 10, " (kun A-ark)"},
      {"7c", "2", 1, 11, " (kun A-ark)"},
      {"3\x9b", "6", 1, 8, " (kun A-ark)"},
      {"2s", "3a", 1, 255, ""},
      {"3\x9b", "3", 1, 255, ""},
      {"16\x9b", "3", 1, 255, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(cp850::ToUtf8(std::string(k.value) + k.printing));
    const FrameSheetLimit limit = FrameSheetLimitOf(k.value, k.printing);
    EXPECT_EQ(limit.lowest, k.lowest);
    EXPECT_EQ(limit.highest, k.highest);
    EXPECT_EQ(FrameSheetNote(limit), k.note);
  }
}

// ---------------------------------------------------------------------------
// Switching and remembering

TEST_F(BicolouredCompositeTest, OAndRSwitchAndEachKeepsItsNumber) {
  Open("4s", "1");
  Press(keys::kRight);
  Press(keys::kRight);  // oval 3
  s.flaws.flawOrder = FlawOrder::kByNumber;
  Press("R");
  EXPECT_EQ(s.remembered.compositeMode, 2);
  EXPECT_EQ(s.flaws.flawOrder, FlawOrder::kFramesByNumber);
  EXPECT_EQ(s.remembered.compositePage, 3);
  Press(keys::kRight);  // frame 2
  EXPECT_EQ(Press("R"), std::nullopt);
  EXPECT_EQ(c.compositeNumber, 2) << "R with the frames shown does nothing";
  Press("O");
  EXPECT_EQ(s.remembered.compositeMode, 1);
  EXPECT_EQ(s.flaws.flawOrder, FlawOrder::kByNumber);
  EXPECT_EQ(c.compositeNumber, 3);
  EXPECT_EQ(TextOf(421, 130), "Ovalserie 1 af 2");
  Press("R");
  EXPECT_EQ(c.compositeNumber, 2);
  // The order by position stays so.
  s.flaws.flawOrder = FlawOrder::kByPosition;
  Press("O");
  EXPECT_EQ(s.flaws.flawOrder, FlawOrder::kByPosition);
}

TEST_F(BicolouredCompositeTest, TheKindShownLastAndTheFrameNumberOfTheSameLabelAreKept) {
  Open("4s", "3", 2);
  Press(keys::kEnd);
  EXPECT_EQ(s.remembered.compositePageBicoloured, 3);
  EXPECT_EQ(s.remembered.compositeKeyBicoloured, "28");
  Open("4s", "3", s.remembered.compositeMode);
  EXPECT_TRUE(FramesShown()) << "the frames again";
  EXPECT_EQ(c.compositeNumber, 3);
  // Another printing of another label opens at the first number.
  Open("4s", "1", 2);
  EXPECT_EQ(c.compositeNumber, 1);
  EXPECT_EQ(s.remembered.compositeKeyBicoloured, "5");
  // A mode a damaged settings file gives is the ovals.
  Open("4s", "1", 7);
  EXPECT_EQ(s.remembered.compositeMode, 1);
  EXPECT_EQ(c.compositeSetName, "TF4s1-1");
}

// ---------------------------------------------------------------------------
// Prompts

TEST_F(BicolouredCompositeTest, TheSettingPromptGoesByWhatIsShown) {
  // Literally the flaw screen's order decided: with it by position, 4 øre's
  // frame setting 4 was refused and 18 taken.
  struct Case {
    int mode;
    std::string typed;
    int series;  // 0: refused
    const char* hint;
  };
  const Case cases[] = {
      {2, "4", 4, ""},
      {2, "18", 0, "Setting nr. fra 1 til 17 og fra 19 til 51"},
      {2, "52", 0, "Setting nr. fra 1 til 17 og fra 19 til 51"},
      {1, "4", 0, "Serie nr. fra 1 til 3 og fra 5 til 19"},
      {1, "5", 5, ""},
      {1, "7", 0, "Serie nr. fra 1 til 3 og fra 5 til 19"},
      {2, "0", 0, "Setting nr. fra 1 til 17 og fra 19 til 51"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("mode " + std::to_string(k.mode) + " " + k.typed);
    s.flaws.flawOrder = FlawOrder::kByPosition;
    Open("4\x9b", "1", k.mode);
    const int before = c.compositeSeries;
    Press("S", Typed(k.typed));
    EXPECT_EQ(c.compositeSeries, k.series == 0 ? before : k.series);
    EXPECT_EQ(Hint() == "<none>" ? "" : Hint(), std::string(k.hint));
    EXPECT_EQ(s.info.compositeText, "  ");
    EXPECT_EQ(c.compositeNumber, 1);
  }
  // The prompt starts from the setting as shown: 58 is offered as 28.
  Open("4s", "2", 2);
  Press("S", {keys::kEsc});
  EXPECT_EQ(c.compositeSeries, 58) << "Esc changes nothing";
}

TEST_F(BicolouredCompositeTest, TheValuePromptTakesABicolouredValueAndRefusesOthers) {
  Open("4s", "3", 2);
  Press("V", Typed("2s"));
  EXPECT_EQ(s.selection.currentValue, "2s");
  EXPECT_EQ(s.selection.currentPrinting, "1");
  EXPECT_EQ(s.remembered.compositeMode, 1) << "a new value shows its ovals";
  EXPECT_EQ(c.compositeSetName, "TF2s1-1");
  // An unknown value, and Esc, change nothing.
  Open("4s", "3", 2);
  Press("V", Typed("9s"));
  EXPECT_EQ(Hint(), "V\x91rdi findes ikke");
  EXPECT_EQ(s.selection.currentValue, "4s");
  EXPECT_EQ(s.selection.currentPrinting, "3");
  EXPECT_TRUE(FramesShown());
  Press("V", {keys::kEsc});
  EXPECT_EQ(s.selection.currentPrinting, "3");
  // The aur values belong to the Iceland group.
  Press("V", Typed("25a"));
  EXPECT_EQ(s.selection.currentValue, "4s");
  // The window closed in the prompt: nothing is taken.
  Press("V", {"2", "s"});
  EXPECT_TRUE(s.screen.quit);
  EXPECT_EQ(s.selection.currentValue, "4s");
  EXPECT_EQ(s.selection.currentPrinting, "3");
}

// ---------------------------------------------------------------------------
// The Iceland group and the two values without oval flaws

TEST_F(BicolouredCompositeTest, IcelandOvalsHaveTheirLetteringAndNoSeriesOrPeriodKeys) {
  Open("25a", "1", 1, 1);
  EXPECT_GT(PixelsIn(Palette::kCapShadow), 0) << "TOVALIN over the ovals";
  EXPECT_FALSE(Drawn("Ny serie/setting"));
  EXPECT_FALSE(Drawn("Skift periode"));
  EXPECT_TRUE(Drawn("Skift til rammer"));
  Press("S", Typed("1"));
  EXPECT_FALSE(AnyTextAt(255)) << "no prompt";
  Press("R");
  EXPECT_EQ(c.compositeSeries, kIcelandFrameSetting);
  EXPECT_EQ(PixelsIn(Palette::kCapShadow), 0) << "no lettering over the frames";
  Press(keys::kRight);
  Press("P");
  EXPECT_EQ(c.compositeNumber, 2) << "P does nothing, not even go back to number 1";
  EXPECT_EQ(s.info.compositeText, "");
  Press("S", Typed("1"));
  EXPECT_FALSE(AnyTextAt(255));
  EXPECT_EQ(c.compositeNumber, 2);
  // The ovals of the other values have none.
  Open("4s", "1");
  EXPECT_EQ(PixelsIn(Palette::kCapShadow), 0);
  EXPECT_TRUE(Drawn("Ny serie/setting"));
}

TEST_F(BicolouredCompositeTest, IcelandValuesOfTheIcelandIssueGoToItsScreen) {
  Open("25a", "1", 1, 1);
  EXPECT_EQ(Press("V", Typed("5a")), ScreenId::kComposite);
  EXPECT_EQ(s.selection.issueLetter, "I");
  EXPECT_EQ(s.selection.currentValue, "5a");
  EXPECT_EQ(ResolveRoute(ActiveRoutes(s), ScreenId::kComposite, "I", 1).screen,
            ScreenId::kComposite);
  // Another aur value of this issue stays here; a Danish value is none of
  // the group's.
  Open("25a", "1", 1, 1);
  EXPECT_EQ(Press("V", Typed("100a")), std::nullopt);
  EXPECT_EQ(s.selection.currentValue, "100a");
  EXPECT_EQ(s.selection.issueLetter, "T");
  Open("25a", "1", 1, 1);
  Press("V", Typed("4s"));
  EXPECT_EQ(s.selection.issueLetter, "I") << "4 skilling is the Iceland issue's";
  Open("25a", "1", 1, 1);
  Press("V", Typed("8" + kOe));
  EXPECT_EQ(Hint(), "V\x91rdi findes ikke");
  EXPECT_EQ(s.selection.currentValue, "25a");
}

TEST_F(BicolouredCompositeTest, FortyEightSkillingHasOneOvalSeriesAndNoOvalFlaws) {
  Open("48s", "1");
  EXPECT_EQ(TextOf(421, 130), "Ovalserie 1 af 1") << "whatever its limits say";
  EXPECT_EQ(TextOf(138, 40), "( Ingen OF. registreret )");
  Press(keys::kDown);
  EXPECT_EQ(Hint(), "Kun \x82n serie");
  Press("R");
  EXPECT_EQ(TextOf(138, 40), "<none>") << "the frames have flaws";
  Open("4s", "1");
  EXPECT_FALSE(Drawn("( Ingen OF. registreret )"));
}

// ---------------------------------------------------------------------------
// Faults

TEST_F(BicolouredCompositeTest, AMissingSetShowsNoDrawingAndSaysSo) {
  Open("4\x9b", "1", 2);  // setting 19
  ASSERT_EQ(DrawnNumber(), 1);
  Press(keys::kDown);  // 20: no set
  EXPECT_FALSE(c.setFound);
  EXPECT_EQ(DrawnNumber(), 0) << "never the drawing before";
  EXPECT_EQ(Hint(), "Samleklich\x82 ikke fundet");
  EXPECT_EQ(Number(), "<none>");
  Press(keys::kRight);
  EXPECT_EQ(c.compositeNumber, 1) << "nothing to step through";
  // Opened on a printing whose setting has no set.
  Open("4\x9b", "2", 2);
  EXPECT_EQ(c.compositeSeries, 7);
  EXPECT_EQ(DrawnNumber(), 0);
  EXPECT_EQ(Hint(), "Samleklich\x82 ikke fundet");
}

// ---------------------------------------------------------------------------
// Leaving

TEST_F(BicolouredCompositeTest, KeysHandOverAndLeavingPutsThePrintingBack) {
  struct Route {
    std::string key;
    ScreenId next;
  };
  for (const Route& r :
       {Route{keys::kF3, ScreenId::kSearch}, Route{keys::kF5, ScreenId::kSheetView},
        Route{keys::kF6, ScreenId::kClicheFlaws}, Route{keys::kF7, ScreenId::kComposite},
        Route{keys::kF8, ScreenId::kTypes}, Route{keys::kEsc, ScreenId::kStartScreen}}) {
    SCOPED_TRACE(r.key);
    Open("8" + kOe, "10");
    EXPECT_EQ(s.selection.currentPrinting, "9b-10") << "8 øre 10 is read as 9b-10";
    EXPECT_EQ(Press(r.key), r.next);
    LeaveCompositeCliches(s, r.next);
    EXPECT_EQ(s.selection.currentPrinting, "10");
    EXPECT_EQ(s.selection.currentPositionText, "A12");
  }
  s.composite.returnCliche = "1.7";
  Open("4s", "1");
  LeaveCompositeCliches(s, ScreenId::kClicheFlaws);
  EXPECT_EQ(s.flaws.currentClicheText, "1.7");
  LeaveCompositeCliches(s, ScreenId::kTypes);
  EXPECT_EQ(s.types.typesEntry, ExitTargetCode(ScreenId::kComposite));
}

// ---------------------------------------------------------------------------
// Golden images on the bundled data, one at each size: the ovals of a value
// with their type label, the frames of a printing in the second period of
// its setting, the frames of a printing of one sheet with the sheet note and
// the issue lines that explain it, and the lettering of an Iceland value's
// ovals. The screen is opened on the printing as the other screens would
// leave it. After an intended change of the screen, the sample drawings or
// the glyph sets, run
//   SKV_UPDATE_GOLDEN=1 build/tests/skivora_tests --gtest_filter='*BicolouredCompositeGolden*'
// and look at the new images before committing them.

struct BicolouredGoldenCase {
  const char* file;
  int scale;
  const char* value;  // code page 850
  const char* printing;
  int mode;
  int icelandGroup;
};

void PrintTo(const BicolouredGoldenCase& c, std::ostream* os) { *os << c.file; }

class BicolouredCompositeGolden : public testing::TestWithParam<BicolouredGoldenCase> {};

TEST_P(BicolouredCompositeGolden, MatchesTheImage) {
  const BicolouredGoldenCase& c = GetParam();
  test::HeadlessSession h(c.scale);
  ASSERT_TRUE(h.UseBundledData());
  SessionState& s = h.s;
  s.info.frameSettingCount = kHighestFrameSetting;
  s.selection.issueLetter = "T";
  s.selection.icelandGroup = c.icelandGroup;
  s.selection.currentValue = c.value;
  s.selection.currentPrinting = c.printing;
  s.selection.currentPositionText = "1";
  s.remembered.compositeMode = static_cast<int16_t>(c.mode);
  OpenBicolouredComposite(s);
  DrawCompositePass(s);
  const test::GoldenComparison compared = test::CompareWithGolden(h.platform.SaveImage(), c.file);
  EXPECT_TRUE(compared.same) << compared.message;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BicolouredCompositeGolden,
    testing::Values(
        BicolouredGoldenCase{"composite_T4s_ovals_640x480.png", 2, "4s", "3", 1, 0},
        // 12 øre 15 was printed from setting 28 in its second period (58).
        BicolouredGoldenCase{"composite_T12oe15_period_960x720.png", 3, "12\x9b", "15", 2, 0},
        // 2 skilling 3b: sheet B of setting 4, from number 15 on.
        BicolouredGoldenCase{"composite_T2s3b_sheet_1280x960.png", 4, "2s", "3b", 2, 0},
        BicolouredGoldenCase{"composite_T25a_iceland_960x720.png", 3, "25a", "1", 1, 1}),
    [](const testing::TestParamInfo<BicolouredGoldenCase>& info) {
      const std::string name = info.param.file;
      return name.substr(0, name.find('.'));
    });

}  // namespace
}  // namespace skv
