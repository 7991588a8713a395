// The type pages step by step: on the bundled data (the two pages of
// 4 skilling 1864, the notes of page 1, the Iceland pages with their
// bicoloured aur values, the frame types, the bicoloured pages with their
// oval and frame types), and on a small data file of their own for what
// damaged or missing sections must not do. The watermark page, the keys
// and where they lead, and the faults the pages mend. A visit through
// skivora-play is in play_test.cpp.
#include "types/types_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue_tables.h"
#include "catalogue/issue_catalogue.h"
#include "data/cp850.h"
#include "platform/headless/key_script.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "session/session_state.h"
#include "tests/headless_session.h"
#include "tests/test_support.h"
#include "tools/compiler/glyph_sets.h"
#include "types/watermarks.h"

namespace skv {
namespace {

using test::TextEvent;

constexpr char kAe = '\x91';  // æ
constexpr char kAa = '\x86';  // å

// The pages of issue A in the bundled data: 2s, 3s, 8s and 16s, then the
// two pages of 4s close the section.
constexpr int16_t kA3sPage1 = 4;
constexpr int16_t kA8sPage1 = 7;
constexpr int16_t kA4sPage1 = 14;
constexpr int16_t kA4sPage2 = 15;

class TypesPagesHarness {
 public:
  explicit TypesPagesHarness(int scale = 2) : h(scale) {}

  // Opens the pages on issue + value (UTF-8) from the screen of `entry`;
  // the Iceland group is the Iceland issue and its bicoloured aur values.
  bool Open(const std::string& issue, const std::string& valueUtf8, int16_t entry = 1,
            TypesLayout layout = TypesLayout::kClassic) {
    SelectionState& sel = s.selection;
    sel.issueLetter = issue;
    sel.currentValue = cp850::FromUtf8(valueUtf8);
    sel.currentPrinting = "1";
    sel.icelandGroup =
        issue == "I" || (issue == "T" && IsIcelandBicolouredValue(sel.currentValue)) ? 1 : 0;
    IssueName(s);
    RefreshCatalogueData(s);
    s.types.typesEntry = entry;
    const int before = h.platform.Beeps();
    const bool opened = OpenTypesPages(s, layout);
    beeps = h.platform.Beeps() - before;
    if (opened) Pass();
    return opened;
  }
  void Pass() {
    h.log.texts.clear();
    DrawTypesPass(s);
  }
  // A key as the page loop takes it: handled, then the page drawn again
  // unless the key leaves. Keys the prompts and pages read come from typed.
  std::optional<ScreenId> Press(const std::string& key,
                                const std::vector<std::string>& typed = {}) {
    std::vector<ScriptStep> steps;
    for (const std::string& k : typed) steps.push_back({ScriptStep::Kind::kKey, k, ""});
    h.platform.SetScript(std::move(steps));
    h.log.texts.clear();
    const int before = h.platform.Beeps();
    const std::optional<ScreenId> next = HandleTypesKey(s, key);
    beeps = h.platform.Beeps() - before;
    if (!next) DrawTypesPass(s);
    return next;
  }
  static std::vector<std::string> Typed(const std::string& text) {
    std::vector<std::string> keys;
    for (char c : text) keys.emplace_back(1, c);
    keys.push_back(keys::kEnter);
    return keys;
  }

  bool Drawn(const std::string& text) const { return Count(text) > 0; }
  int Count(const std::string& text) const {
    return static_cast<int>(std::count_if(h.log.texts.begin(), h.log.texts.end(),
                                          [&](const TextEvent& e) { return e.text == text; }));
  }
  std::vector<std::string> TextsAt(int x) const {
    std::vector<std::string> texts;
    for (const TextEvent& e : h.log.texts) {
      if (e.x == x) texts.push_back(e.text);
    }
    return texts;
  }
  // Pixels of a box (design units at scale 2, where they are pixels) that
  // are not the background.
  int InkIn(int x1, int y1, int x2, int y2) {
    const Surface& surface = h.platform.GetSurface();
    const uint32_t background = surface.PixelAt(0, 0);
    int ink = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) ink += surface.PixelAt(x, y) != background ? 1 : 0;
    }
    return ink;
  }
  int16_t Page() const { return s.shell.typesPage; }

  test::HeadlessSession h;
  SessionState& s = h.s;
  int beeps = 0;
};

class TypesPagesTest : public testing::Test, public TypesPagesHarness {
 protected:
  void SetUp() override { ASSERT_TRUE(h.UseBundledData()); }
};

// ---------------------------------------------------------------------------
// Entering and paging

TEST_F(TypesPagesTest, FourSkillingHasTwoPagesAndDownStaysOnTheLast) {
  ASSERT_TRUE(Open("A", "4s"));
  EXPECT_EQ(beeps, 0);
  EXPECT_EQ(Page(), kA4sPage1);
  EXPECT_EQ(s.info.currentScreen, 8);
  EXPECT_TRUE(Drawn("Typer p\x86 4 skilling 1864 Udgaven"));
  EXPECT_TRUE(Drawn("Side 1 af 2"));
  EXPECT_TRUE(Drawn("\x19  PgDn"));

  Press(keys::kDown);
  EXPECT_EQ(Page(), kA4sPage2);
  EXPECT_TRUE(Drawn("Side 2 af 2"));
  EXPECT_FALSE(Drawn("\x19  PgDn")) << "nothing behind the last page";
  EXPECT_TRUE(Drawn("\x18  PgUp"));

  for (const std::string& key : {keys::kDown, keys::kRight, keys::kPgDn}) {
    Press(key);
    EXPECT_EQ(Page(), kA4sPage2) << "the notes behind the last page are no pages";
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(Drawn("Side 2 af 2"));
  }
  Press(keys::kHome);
  EXPECT_EQ(Page(), 0);
  EXPECT_TRUE(Drawn("Typer p\x86 2 skilling 1864 Udgaven"));
  Press(keys::kUp);
  EXPECT_EQ(Page(), 0);
  EXPECT_EQ(beeps, 0);
  Press(keys::kEnd);
  EXPECT_EQ(Page(), kA4sPage2);
  EXPECT_TRUE(Drawn("Side 2 af 2"));
  for (const std::string& key : {keys::kUp, keys::kLeft, keys::kPgUp}) {
    Press(key);
    EXPECT_EQ(Page(), kA4sPage2 - 1);
    Press(keys::kDown);
  }
  // Paging runs on into the pages of the other values.
  Press(keys::kPgUp);
  Press(keys::kPgUp);
  EXPECT_TRUE(Drawn("Typer p\x86 16 skilling 1864 Udgaven"));
  EXPECT_TRUE(Drawn("Side 4 af 4"));
}

TEST_F(TypesPagesTest, TheEntrySearchesFromThePageShownThenFromTheFirst) {
  // The pages were left on the second page of 4 skilling; the value is
  // 2 skilling now, whose pages come before it.
  s.shell.typesPage = kA4sPage2;
  ASSERT_TRUE(Open("A", "2s"));
  EXPECT_EQ(beeps, 0);
  EXPECT_EQ(Page(), 0);
  // Coming back with the value of the page shown shows that page again.
  s.shell.typesPage = kA4sPage2;
  ASSERT_TRUE(Open("A", "4s"));
  EXPECT_EQ(Page(), kA4sPage2);
  // A page beyond the section (left by another issue) starts from the first.
  s.shell.typesPage = 40;
  ASSERT_TRUE(Open("A", "8s"));
  EXPECT_EQ(Page(), kA8sPage1);
}

TEST_F(TypesPagesTest, AValueWithoutPagesBeepsAndGoesBack) {
  // The Iceland section has no page of 100 aur.
  s.shell.typesPage = 3;
  EXPECT_FALSE(Open("I", "100a", 5));
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(Page(), 0);
  EXPECT_EQ(s.selection.issueLetter, "I");
  // The entry hands back to the screen that opened the pages.
  for (const auto& [entry, screen] : {std::pair<int16_t, ScreenId>{5, ScreenId::kSheetView},
                                      {6, ScreenId::kClicheFlaws},
                                      {3, ScreenId::kSearch},
                                      {1, ScreenId::kStartScreen}}) {
    s.types.typesEntry = entry;
    EXPECT_EQ(TypesPages(s), screen);
    EXPECT_EQ(s.selection.issueLetter, "I");
  }
}

TEST_F(TypesPagesTest, TheDrawingsTheirDescriptionsAndLabels) {
  ASSERT_TRUE(Open("A", "4s"));
  // Six types, each labelled under its drawing; the type between 1 and 2
  // is written with "`".
  for (const char* label : {"M.1", "M.1`2", "M.2", "M.2a", "M.3", "M.3b"}) {
    SCOPED_TRACE(label);
    EXPECT_EQ(Count(label), 1);
  }
  const std::vector<std::string> column0 = TextsAt(122);
  EXPECT_NE(std::find(column0.begin(), column0.end(), "M.1"), column0.end());
  EXPECT_NE(std::find(column0.begin(), column0.end(), "M.2a"), column0.end());
  EXPECT_TRUE(Drawn("Overgangstype 1/2")) << "the legend of M.1`2";
  // Every cell holds its drawing, in the colour of 4 skilling.
  const Colour stamp = PaletteColour(s.screen, ClassicColourEntry("A", "4s", "1"));
  EXPECT_EQ(s.picture.pictureColour, stamp);
  for (int cell = 0; cell < 6; ++cell) {
    const int x = 23 + 198 * (cell % 3), y = 23 + 212 * (cell / 3);
    EXPECT_GT(InkIn(x + 20, y + 40, x + 190, y + 190), 1000) << "cell " << cell;
  }
  // The outer frame of the first drawing; the surface holds XRGB.
  const auto xrgb =
      static_cast<uint32_t>(((stamp & 0xff) << 16) | (stamp & 0xff00) | ((stamp >> 16) & 0xff));
  EXPECT_EQ(h.platform.GetSurface().PixelAt(40 + 8, 27 + 40), xrgb);
}

TEST_F(TypesPagesTest, NotesStandBesidePageOneOfTheValuesWithRoomForThem) {
  ASSERT_TRUE(Open("A", "3s"));
  EXPECT_EQ(Page(), kA3sPage1);
  const std::vector<std::string> notes = TextsAt(432);
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes.front(), "Typernes kendetegn:");
  Press(keys::kDown);
  EXPECT_TRUE(TextsAt(432).empty()) << "page 2 has no notes";

  // 4 skilling fills all six cells of its first page: its notes are never drawn.
  ASSERT_TRUE(Open("A", "4s"));
  EXPECT_TRUE(TextsAt(432).empty());
  // Whether notes are drawn goes by the value of the page, not by the
  // value the pages were opened with.
  Press(keys::kHome);
  for (int i = 0; i < kA3sPage1; ++i) Press(keys::kDown);
  EXPECT_EQ(Page(), kA3sPage1);
  EXPECT_FALSE(TextsAt(432).empty());
}

TEST_F(TypesPagesTest, ATypeIsNeverANewCliche) {
  // The flaw screen's last position was a new cliché.
  s.flaws.currentStatusFlag = "n";
  ASSERT_TRUE(Open("A", "4s", 6));
  EXPECT_FALSE(Drawn("ny klich\x82"));
}

// ---------------------------------------------------------------------------
// The value prompt and the frame types

TEST_F(TypesPagesTest, ANewValueAndEscKeepingTheValueAndPage) {
  ASSERT_TRUE(Open("A", "4s"));
  Press(keys::kDown);
  Press("v", {keys::kEsc});
  EXPECT_EQ(Page(), kA4sPage2);
  EXPECT_EQ(beeps, 0);
  EXPECT_EQ(s.types.typesValueKey, "4s  ");
  EXPECT_FALSE(Drawn("Vandm\x91rker")) << "the key just handled was V";

  Press("V", Typed("8s"));
  EXPECT_EQ(Page(), kA8sPage1);
  EXPECT_EQ(s.types.typesValueKey, "8s  ");
  EXPECT_EQ(s.selection.currentValue, "4s") << "the current value itself stays";
  EXPECT_TRUE(Drawn("Typer p\x86 8 skilling 1864 Udgaven"));

  Press("V", Typed("7s"));
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(Page(), kA8sPage1);
  // An empty answer is the current value.
  Press("V", {keys::kEnter});
  EXPECT_EQ(Page(), kA4sPage1);
  Press("x");
  EXPECT_TRUE(Drawn("Vandm\x91rker"));
}

TEST_F(TypesPagesTest, FrameTypesOfTheIcelandPages) {
  ASSERT_TRUE(Open("A", "4s"));
  Press("R");
  EXPECT_EQ(beeps, 1) << "issue A has no frame types";
  EXPECT_EQ(Page(), kA4sPage1);

  ASSERT_TRUE(Open("I", "3a"));
  Press("r");
  EXPECT_EQ(beeps, 0);
  EXPECT_TRUE(Drawn("Typer p\x86 Rammer p\x86 tofarvede Island Ovaltype"));
  // IRR and IOR have no label; the two types read M.1 and M.2 in both places.
  EXPECT_EQ(Count("M.1"), 2);
  EXPECT_EQ(Count("M.2"), 2);
  EXPECT_EQ(Count("Ramme, retvendt"), 1);
  // The hint of the Iceland prompt, and R typed there.
  ASSERT_TRUE(Open("I", "3a"));
  h.platform.SetScript(
      {{ScriptStep::Kind::kKey, "R", ""}, {ScriptStep::Kind::kKey, keys::kEnter, ""}});
  h.log.texts.clear();
  HandleTypesKey(s, "V");
  EXPECT_TRUE(Drawn("(For RM: Skriv R)"));
  DrawTypesPass(s);
  EXPECT_TRUE(Drawn("Typer p\x86 Rammer p\x86 tofarvede Island Ovaltype"));
}

// ---------------------------------------------------------------------------
// The Iceland group

TEST_F(TypesPagesTest, IcelandAurValueUsesTheIcelandPagesWithItsBicolouredColours) {
  ASSERT_TRUE(Open("T", "25a", 5));
  EXPECT_EQ(s.selection.icelandGroup, 1);
  EXPECT_TRUE(std::any_of(s.types.section.pages.begin(), s.types.section.pages.end(),
                          [](const TypesPageRecord& p) { return p.valueKey == "R   "; }))
      << "the pages come from ITYPER";
  EXPECT_TRUE(Drawn("Typer p\x86 25 aur Island Ovaltype"));
  // Drawn as a stamp of the bicoloured issue: its drawings and its colours.
  EXPECT_EQ(s.selection.issueLetter, "T");
  const Colour centre = PaletteColour(s.screen, BicolouredColours("25a").centre);
  EXPECT_EQ(s.picture.pictureColour, centre);
  EXPECT_NE(centre, PaletteColour(s.screen, ClassicColourEntry("I", "25a", "1")));
  EXPECT_GT(InkIn(43, 63, 213, 213), 1000);

  // Paging to an Iceland value: issue I and the classic colours.
  Press(keys::kHome);
  EXPECT_EQ(s.selection.issueLetter, "I");
  EXPECT_TRUE(Drawn("Typer p\x86 2 skilling Island Ovaltype"));

  EXPECT_EQ(Press(keys::kEsc), ScreenId::kSheetView);
  LeaveTypesPages(s, ScreenId::kSheetView);
  EXPECT_EQ(s.selection.issueLetter, "T") << "the issue is T again after leaving";
  EXPECT_EQ(s.selection.currentValue, "25a");

  // From issue I the pages of a bicoloured value leave issue I behind.
  ASSERT_TRUE(Open("I", "3a"));
  for (int i = 0; i < 7; ++i) Press(keys::kDown);
  EXPECT_TRUE(Drawn("Typer p\x86 25 aur Island Ovaltype"));
  EXPECT_EQ(s.selection.issueLetter, "T");
  EXPECT_EQ(Press(keys::kF5), ScreenId::kSheetView);
  LeaveTypesPages(s, ScreenId::kSheetView);
  EXPECT_EQ(s.selection.issueLetter, "I");
}

// ---------------------------------------------------------------------------
// Keys and leaving

TEST_F(TypesPagesTest, EveryKeyLeadsWhereItShould) {
  struct Case {
    const std::string* key;
    int16_t entry;
    std::optional<ScreenId> next;
  };
  const std::string letterX = "x";
  const std::string letterQ = "Q";
  for (const Case& c : {
           Case{&keys::kF3, 1, ScreenId::kSearch},
           Case{&keys::kF5, 1, ScreenId::kSheetView},
           Case{&keys::kF6, 1, ScreenId::kClicheFlaws},
           Case{&keys::kF7, 1, ScreenId::kComposite},
           Case{&keys::kEnter, 5, ScreenId::kStartScreen},
           Case{&keys::kEsc, 1, ScreenId::kStartScreen},
           Case{&keys::kEsc, 3, ScreenId::kSearch},
           Case{&keys::kEsc, 5, ScreenId::kSheetView},
           Case{&keys::kEsc, 6, ScreenId::kClicheFlaws},
           Case{&keys::kEsc, 7, ScreenId::kComposite},
           Case{&keys::kEsc, 8, ScreenId::kStartScreen},
           Case{&letterX, 1, std::nullopt},
           Case{&letterQ, 1, std::nullopt},
           Case{&keys::kF4, 1, std::nullopt},
           Case{&keys::kF9, 1, std::nullopt},
           Case{&keys::kIns, 1, std::nullopt},
           Case{&keys::kTab, 1, std::nullopt},
       }) {
    SCOPED_TRACE(cp850::ToUtf8(*c.key) + " from " + std::to_string(c.entry));
    ASSERT_TRUE(Open("A", "4s", c.entry));
    EXPECT_EQ(Press(*c.key), c.next);
    EXPECT_EQ(beeps, c.next ? 0 : 1);
    if (c.next) {
      EXPECT_EQ(s.shell.exitTarget, ExitTargetCode(*c.next));
    } else {
      EXPECT_EQ(Page(), kA4sPage1);
    }
  }
}

TEST_F(TypesPagesTest, InformationPagesKeepTheirOwnCopyOfTheWindow) {
  // What the screen that opens the pages left in the window.
  FillBox(s.screen, 100, 100, 300, 200, PaletteColour(s.screen, Palette::kRed));
  const Image before = h.platform.SaveImage();
  ASSERT_TRUE(Open("A", "4s", 5));
  const Image pages = h.platform.SaveImage();
  Press(keys::kF1, {keys::kEsc});
  EXPECT_EQ(h.platform.SaveImage().pixels, pages.pixels) << "back on the page";
  Press(keys::kF2, {keys::kEsc});
  ASSERT_EQ(Press(keys::kEsc), ScreenId::kSheetView);
  LeaveTypesPages(s, ScreenId::kSheetView);
  EXPECT_EQ(h.platform.SaveImage().pixels, before.pixels)
      << "leaving puts back the window of the screen that opened the pages";
}

TEST_F(TypesPagesTest, WatermarksIgnoreEveryKeyButEscAndLeaveThePages) {
  ASSERT_TRUE(Open("A", "4s", 6));
  std::vector<Image> shots;
  h.platform.SetShotHandler(
      [&](const std::string&, const Image& image) { shots.push_back(image); });
  std::vector<ScriptStep> steps = {{ScriptStep::Kind::kShot, "", "first"}};
  for (const std::string& key :
       {std::string("x"), keys::kDown, keys::kEnter, keys::kF1, keys::kF8, std::string("W")})
    steps.push_back({ScriptStep::Kind::kKey, key, ""});
  steps.push_back({ScriptStep::Kind::kShot, "", "second"});
  steps.push_back({ScriptStep::Kind::kKey, keys::kEsc, ""});
  h.platform.SetScript(std::move(steps));
  h.log.texts.clear();
  EXPECT_EQ(HandleTypesKey(s, "W"), ScreenId::kClicheFlaws)
      << "the watermark page goes back to the screen the pages were opened from";
  EXPECT_FALSE(s.screen.quit);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].pixels, shots[1].pixels) << "other keys leave the page as it is";
  EXPECT_EQ(h.platform.Beeps(), 0);
  for (const std::string& text :
       {std::string("Retvendt vandm") + kAe + "rke", std::string("Spejlvendt vandm") + kAe + "rke",
        std::string("V") + kAe + "r opm" + kAe + "rksom p" + kAa + ", at vandm" + kAe +
            "rkerne ofte er spejlvendte."}) {
    EXPECT_TRUE(Drawn(text)) << cp850::ToUtf8(text);
  }
  EXPECT_EQ(s.selection.issueLetter, "A");
}

// The NB! note under the watermarks is longer than the window is wide in
// our glyph sets; it was drawn without letter spacing, squeezed until its
// glyphs touched, and still ran off the edges at 640 x 480. Where it does
// not fit it is wrapped: every line keeps the note's letter spacing, ends
// inside the window, and together they are the whole note.
TEST_F(TypesPagesTest, TheLongWatermarkNoteIsWrappedNotSqueezed) {
  const std::string note = std::string("NB!  F\x9br 1881 (f\x9br Holmvigs 27. fabrikation) er ") +
                           "bogstavvandm" + kAe + "rkerne placeret meget uregelm" + kAe +
                           "ssigt, se Bind I side 136-139.";
  const TextStyle style{GlyphSet::kSmall, Palette::kSlate, 1, 2, TextAlign::kCentred};
  for (const int scale : {2, 3, 4}) {
    SCOPED_TRACE(scale);
    h.Rescale(scale);
    h.log.texts.clear();
    DrawWatermarks(s);
    std::string joined;
    int lines = 0;
    double y = 432;
    for (const test::TextEvent& e : h.log.texts) {
      if (e.x != 320 || e.y < 432) continue;
      EXPECT_EQ(e.y, y) << "the lines follow each other 15 units apart";
      EXPECT_LE(TextWidth(s.screen, style, e.text), 632) << cp850::ToUtf8(e.text);
      joined += (joined.empty() ? "" : " ") + e.text;
      y += 15;
      ++lines;
    }
    EXPECT_EQ(joined, note);
    if (scale == 2) {
      EXPECT_EQ(lines, 2) << "at 640 x 480 the note takes two lines";
    }
  }
}

TEST_F(TypesPagesTest, ClosingTheWindowEndsEveryLoopOfThePages) {
  // With no keys left the window is closed.
  for (const std::string& key : {std::string("W"), std::string("V"), keys::kF1}) {
    SCOPED_TRACE(cp850::ToUtf8(key));
    s.screen.quit = false;
    ASSERT_TRUE(Open("A", "4s"));
    EXPECT_EQ(Press(key), ScreenId::kEnd);
    EXPECT_TRUE(s.screen.quit);
  }
  s.screen.quit = false;
  s.types.typesEntry = 1;
  h.platform.SetScript({{ScriptStep::Kind::kKey, keys::kDown, ""}});
  EXPECT_EQ(TypesPages(s), ScreenId::kEnd);
}

// ---------------------------------------------------------------------------
// The bicoloured pages

TEST_F(TypesPagesTest, BicolouredPagesShowOvalAndFrameTypes) {
  ASSERT_TRUE(Open("T", "4s", 1, TypesLayout::kBicoloured));
  EXPECT_TRUE(Drawn("Ovaltyper p\x86 4 skilling Tofarvet"));
  EXPECT_TRUE(Drawn("Side 1 af 2"));
  EXPECT_TRUE(Drawn("OM.1"));
  EXPECT_EQ(s.picture.pictureColour, PaletteColour(s.screen, BicolouredColours("4s").centre));
  EXPECT_TRUE(TextsAt(432).empty()) << "no notes";

  // The prompt's hint, and a value without oval types.
  h.platform.SetScript({{ScriptStep::Kind::kKey, "1", ""},
                        {ScriptStep::Kind::kKey, "c", ""},
                        {ScriptStep::Kind::kKey, keys::kEnter, ""}});
  h.log.texts.clear();
  HandleTypesKey(s, "V");
  EXPECT_TRUE(Drawn("(For RM: Skriv R2, R4 eller R5)"));
  DrawTypesPass(s);
  EXPECT_TRUE(Drawn("( Ingen ovaltyper er registreret )"));
  EXPECT_TRUE(Drawn("Ovaltyper p\x86 1 cent Tofarvet"));

  // R asks for the main group.
  Press("R", Typed("4"));
  EXPECT_EQ(beeps, 0);
  EXPECT_TRUE(Drawn("Rammetyper i hovedgruppe R4"));
  EXPECT_TRUE(Drawn("RM.4A"));
  Press("V", Typed("r5"));
  EXPECT_TRUE(Drawn("Rammetyper i hovedgruppe R5"));
  // One frame type of R5 has no drawing: the cell says so and keeps its label.
  EXPECT_EQ(Count("( Type ikke fundet )"), 1);
  EXPECT_TRUE(Drawn("RM.5D"));
  Press("R", Typed("9"));
  EXPECT_EQ(beeps, 1) << "no main group 9";
  EXPECT_TRUE(Drawn("Rammetyper i hovedgruppe R5"));
  EXPECT_EQ(Press(keys::kEsc), ScreenId::kStartScreen);
}

// ---------------------------------------------------------------------------
// A data file of the pages' own: three pages of 2 and 3 skilling, an end
// record with more behind it, drawings that are missing, damaged or cut off.

std::string Line(const std::vector<int>& bytes) {
  std::string line(1, static_cast<char>(bytes.size()));
  for (int b : bytes) line += static_cast<char>(b);
  return line;
}
std::string Picture(int lines) {
  std::string picture;
  for (int i = 0; i < lines; ++i) picture += Line({20, 300});
  return picture;
}
std::string Drawing(const std::string& description, const std::string& picture) {
  return "N\x1b*d" + description + "\x1b*b" + picture;
}

std::unique_ptr<test::DataFixture> BuildTypesData() {
  const std::string pages =
      "2s    1  2  1   2   3\n"
      "2s    2  2  4\n"
      "3s    1  1  1\n"
      "*\n"
      "4s    1  1  1\n";
  std::map<std::string, std::string> files = {
      {"atyper.txt", pages},
      {"m1.bin", Drawing("$1Eins$", Picture(383))},
      // Three lines of picture; the section behind it is all picture lines.
      {"m3.bin", Drawing("$1Drei$", Picture(3))},
      {"after.bin", Picture(400)},
      {"m4.bin", "N\x1b*d$1Vier$"},  // no picture tag: no drawing at all
      {"m3s.bin", Drawing("$1Drei skilling$", Picture(383))},
  };
  std::string manifest =
      "ATYPER text atyper.txt record=64\n"
      "A2sM1 bytes m1.bin\n"
      "A2sM3 bytes m3.bin\n"
      "A2sZZZ bytes after.bin\n"
      "A2sM4 bytes m4.bin\n"
      "A3sM1 bytes m3s.bin\n"
      "A4sM1 bytes m1.bin\n";
  for (const compiler::GlyphSetInfo& set : compiler::kGlyphSets) {
    if (set.recordSize == 48) manifest += compiler::GlyphSetManifestLine(set) + "\n";
  }
  auto fixture = std::make_unique<test::DataFixture>(test::BuildFixture(files, manifest));
  EXPECT_TRUE(fixture->result.ok) << fixture->result.message;
  return fixture;
}

class TypesPagesDataTest : public testing::Test, public TypesPagesHarness {
 protected:
  void SetUp() override {
    fixture_ = BuildTypesData();
    ASSERT_TRUE(fixture_->result.ok);
    ASSERT_TRUE(h.UseData(fixture_->dataFile));
  }
  std::unique_ptr<test::DataFixture> fixture_;
};

TEST_F(TypesPagesDataTest, AMissingDrawingShowsNothingOfAnother) {
  ASSERT_TRUE(Open("A", "2s"));
  // Cell 0 has its drawing and description; cell 1 (M.2) has no section,
  // so it shows neither a picture nor the description of cell 0.
  EXPECT_EQ(Count("Eins"), 1);
  EXPECT_GT(InkIn(43, 40, 213, 215), 1000);
  EXPECT_EQ(InkIn(222, 24, 418, 220), 0) << "cell 1 stays empty above its label";
  EXPECT_TRUE(Drawn("M.2"));
  // Page 2: M.4 has no picture tag, so no description either.
  Press(keys::kDown);
  EXPECT_FALSE(Drawn("Vier"));
  EXPECT_FALSE(Drawn("Eins"));
  EXPECT_EQ(InkIn(24, 24, 220, 220), 0);
}

TEST_F(TypesPagesDataTest, APictureEndsWithItsSection) {
  ASSERT_TRUE(Open("A", "2s"));
  EXPECT_TRUE(Drawn("Drei"));
  // M.3 has three picture lines; at scale 2 the second of them is drawn, on
  // row 28. Nothing of the section behind it shows further down (its legend
  // line stands at y 37).
  EXPECT_GT(InkIn(420, 27, 616, 29), 0);
  EXPECT_EQ(InkIn(420, 40, 616, 220), 0);
}

TEST_F(TypesPagesDataTest, PagingEndsAtTheEndRecord) {
  ASSERT_TRUE(Open("A", "2s"));
  EXPECT_EQ(s.types.typesPageCount, 2);
  Press(keys::kEnd);
  EXPECT_EQ(Page(), 2);
  EXPECT_TRUE(Drawn("Typer p\x86 3 skilling 1864 Udgaven"));
  Press(keys::kDown);
  EXPECT_EQ(Page(), 2);
  EXPECT_EQ(beeps, 1);
  // The page behind the end record is not one.
  Press("V", Typed("4s"));
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(Page(), 2);
  EXPECT_FALSE(Open("A", "4s"));
}

// Where a drawing lands at each window scale: a page of 3 skilling with a
// drawing in the top left cell (column 0, row 0) and one in the middle of
// the bottom row (column 1, row 1). Every picture line is the same, a wide
// run over units 8-100 and a thin one over 120-121, so the ink shows the
// first and last rows drawn, the left edge and the two run rules.
struct ScaleCase {
  int k;
  int row0Top, row1Top;    // first pixel row: round(k 27/2) + 1, round(k 212/2 + round(k 27/2)) + 1
  int rows;                // lines the line counter draws of 383
  int column0X, column1X;  // x0 = round(k (198c + 40) / 2)
  int wideLeft, wideRight;  // x0 + floor(k s / 4), x0 + floor(k e / 4)
  int thinLeft, thinRight;  // x0 + floor(k s / 4), that + floor(k (e - s) / 3)
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << "k=" << c.k; }

class TypesScaleTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(TypesScaleTest, DrawingsStandInTheirCellsAtEveryScale) {
  const ScaleCase& c = GetParam();
  std::string picture;
  for (int i = 0; i < 383; ++i) picture += Line({8, 100, 120, 121});
  const std::map<std::string, std::string> files = {
      {"atyper.txt", "3s    1  1  1               2\n*\n"},
      {"m.bin", Drawing("", picture)},
  };
  std::string manifest =
      "ATYPER text atyper.txt record=64\n"
      "A3sM1 bytes m.bin\n"
      "A3sM2 bytes m.bin\n";
  for (const compiler::GlyphSetInfo& set : compiler::kGlyphSets) {
    if (set.recordSize == 48) manifest += compiler::GlyphSetManifestLine(set) + "\n";
  }
  const test::DataFixture fixture = test::BuildFixture(files, manifest);
  ASSERT_TRUE(fixture.result.ok) << fixture.result.message;
  TypesPagesHarness pages(c.k);
  ASSERT_TRUE(pages.h.UseData(fixture.dataFile));
  ASSERT_TRUE(pages.Open("A", "3s"));
  ASSERT_EQ(pages.s.screen.scaleFactor, c.k);

  const Colour stamp = pages.s.picture.pictureColour;
  ASSERT_EQ(stamp, PaletteColour(pages.s.screen, ClassicColourEntry("A", "3s", "1")));
  ASSERT_NE(stamp, PaletteColour(pages.s.screen, Palette::kNearBlack))
      << "the grid and labels differ";
  const auto xrgb =
      static_cast<uint32_t>(((stamp & 0xff) << 16) | (stamp & 0xff00) | ((stamp >> 16) & 0xff));
  const Surface& surface = pages.h.platform.GetSurface();

  struct Cell {
    int column, row, top, x0;
  };
  for (const Cell& cell : {Cell{0, 0, c.row0Top, c.column0X}, Cell{1, 1, c.row1Top, c.column1X}}) {
    SCOPED_TRACE("column " + std::to_string(cell.column) + " row " + std::to_string(cell.row));
    // The ink of the picture colour inside the cell's pixels.
    const int left = c.k * (23 + 198 * cell.column) / 2,
              right = c.k * (221 + 198 * cell.column) / 2;
    const int top = c.k * (23 + 212 * cell.row) / 2, bottom = c.k * (235 + 212 * cell.row) / 2;
    int first = -1, last = -1, rows = 0;
    for (int y = top; y <= bottom; ++y) {
      std::vector<int> ink;
      for (int x = left; x <= right; ++x) {
        if (surface.PixelAt(x, y) == xrgb) ink.push_back(x);
      }
      if (ink.empty()) continue;
      if (first < 0) first = y;
      last = y;
      ++rows;
      // One wide run and one thin one, the same on every row.
      std::vector<int> expected;
      for (int x = c.wideLeft; x <= c.wideRight; ++x) expected.push_back(cell.x0 + x);
      for (int x = c.thinLeft; x <= c.thinRight; ++x) expected.push_back(cell.x0 + x);
      ASSERT_EQ(ink, expected) << "row " << y;
    }
    EXPECT_EQ(first, cell.top);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(last, cell.top + c.rows - 1) << "one pixel row for each line drawn, none skipped";
  }
  // The cells without a type stay empty.
  for (int cell : {1, 2, 3, 5}) {
    const int column = cell % 3, row = cell / 3;
    int ink = 0;
    for (int y = c.k * (24 + 212 * row) / 2; y < c.k * (234 + 212 * row) / 2; ++y) {
      for (int x = c.k * (24 + 198 * column) / 2; x < c.k * (220 + 198 * column) / 2; ++x)
        ink += surface.PixelAt(x, y) == xrgb ? 1 : 0;
    }
    EXPECT_EQ(ink, 0) << "cell " << cell;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Scales, TypesScaleTest, testing::Values(
    //        k  row0 row1 rows  x0c0 x0c1  wide     thin
    ScaleCase{2, 28,  240, 191,  40,  238,  4, 50,   60, 60},
    ScaleCase{3, 41,  359, 287,  60,  357,  6, 75,   90, 91},
    ScaleCase{4, 55,  479, 383,  80,  476,  8, 100, 120, 121}));
// clang-format on

// ---------------------------------------------------------------------------
// Golden images of a page with notes and of the watermark page, drawn by the
// whole program from the start screen. After an intended change of the
// pages, the sample data or the glyph sets, run
//   SKV_UPDATE_GOLDEN=1 build/tests/skivora_tests --gtest_filter='*TypesGolden*'
// and look at the new images before committing them.

using test::ScreenGoldenCase;

class TypesGolden : public testing::TestWithParam<ScreenGoldenCase> {};

TEST_P(TypesGolden, MatchesTheImage) { test::ExpectScreenMatchesGolden(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Pages, TypesGolden,
                         testing::Values(
                             // A starts at 2 skilling; page 1 of 3 skilling, with its notes.
                             ScreenGoldenCase{"types_A3s1_1280x960.png", " 4", "A Down F8"},
                             ScreenGoldenCase{"watermarks_640x480.png", " 2", "A F8 W"}));

}  // namespace
}  // namespace skv
