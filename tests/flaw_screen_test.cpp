// The cliché-flaw screen on a small data file of its own (issue M, 4 øre):
// entering, the redraw cycle and what it shows for a cliché with a record,
// without a record, without a C-number, with an uncertain or new position;
// the keys and prompts, accepted and refused; the hand-overs; and the faults
// the screen mends.
#include "flaws/flaw_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/cp850.h"
#include "flaws/flaw_panel.h"
#include "flaws/flaw_record.h"
#include "platform/headless/headless_platform.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "session/screen_routes.h"
#include "session/session_state.h"
#include "tests/headless_session.h"
#include "tests/search_fixture.h"
#include "tests/test_support.h"
#include "tools/compiler/glyph_sets.h"

namespace skv {
namespace {

using test::Pos;
using test::RecordingLog;
using test::TextEvent;

const std::string kOe = "\x9b";  // ø

// ---------------------------------------------------------------------------
// The data file

// A picture line: count byte, then the run bytes.
std::string Line(const std::vector<int>& bytes) {
  std::string line(1, static_cast<char>(bytes.size()));
  for (int b : bytes) line += static_cast<char>(b);
  return line;
}

// A tagged record: orientation byte, text fields, and the picture tag with
// the picture behind it.
std::string Tagged(const std::vector<std::pair<char, std::string>>& fields,
                   const std::string& picture) {
  std::string record = "N";
  for (const auto& [letter, text] : fields) record += std::string("\x1b*") + letter + text;
  return record + "\x1b*b" + picture;
}

// An occurrence entry: repeat code, value + printing, position, unused.
std::string Entry(std::string printing, std::string position) {
  printing.resize(6, ' ');
  position.resize(4, ' ');
  return "-" + printing + position + "    ";
}

std::string Utf8(const std::string& cp850) { return cp850::ToUtf8(cp850); }

// The section name of a C-number's record of M 4 øre, as the manifest writes it.
std::string RecordName(const std::string& cliche) {
  return Utf8(FlawSectionName(MakeFlawKey("M4" + kOe, cliche)));
}

// Printings of M 4 øre: 1 and 2 on two sheets, 3 on four, 4 on two again.
// Cliché 5 stands at A1, then A10, C45 and A1.
std::vector<std::string> PrintingLines() {
  return {"T1",
          "F2",
          Pos("A1", "1", "5"),
          Pos("A2", "2", ""),
          Pos("A3", "3", "7", ' ', '?'),
          Pos("A4", "4", "2.3", ' ', 'n'),
          Pos("A5", "5", "9"),
          Pos("A6", "6", "6"),
          Pos("A100", "8", "12"),
          Pos("B1", "9", "13"),
          "T2",
          "X0",
          "F2",
          Pos("A1", "1", "14"),
          Pos("A10", "1", "5"),
          "T3",
          "X0",
          "F4",
          Pos("C45", "1", "5"),
          "T4",
          "X0",
          "F2",
          Pos("A1", "1", "5"),
          "^F"};
}

// Texts of a record that are wider than the picture frame.
constexpr const char* kWideLegend = "Stort brud i venstre rammelinje ud for ovalen";
constexpr const char* kWideLabel = "lang etiket ud over rammen";
static_assert(std::string_view(kWideLegend).size() == 45);

// A picture of `lines` lines, each one run from 100 to 200.
std::string Picture(int lines) {
  std::string picture;
  for (int i = 0; i < lines; ++i) picture += Line({100, 200});
  return picture;
}

std::unique_ptr<test::DataFixture> BuildFlawData() {
  std::map<std::string, std::string> files;
  std::string manifest;
  auto add = [&](const std::string& name, const std::string& kind, const std::string& content,
                 const std::string& options = "") {
    const std::string file = "f" + std::to_string(files.size()) + ".bin";
    files[file] = content;
    manifest += name + " " + kind + " " + file + (options.empty() ? "" : " " + options) + "\n";
  };
  std::string printing;
  for (const std::string& line : PrintingLines()) printing += Utf8(line) + "\n";
  add("M4øDAT", "records", printing);
  add("M4ø0", "int16", "3 40 30 20\n");
  add("MCSERIER", "text", "4ø     1   1   2\n4ø     2   3   4\n*\n", "record=16");
  std::string info;
  for (int i = 1; i <= 32; ++i) info += "Linje " + std::to_string(i) + "\n";
  add("MINFOF0", "text", info, "record=160 indent=4");
  add("MD4ø1", "scrambled", "Tryk 1 af 4 øre\n");

  // Cliché 5: every kind of markup, occurrences in every printing.
  add(RecordName("5"), "bytes",
      Tagged({{'d', "$1Plet i ovalen$POV03$h40,12,plet$"},
              {'m', "1 "},
              {'t', Entry("4o1", "A1") + Entry("4o2", "A10") + Entry("4o3", "C45") +
                        Entry("4o19", "18")},
              {'v', ""}},
             Picture(40)));
  // 2.3: a description and a picture too short to draw.
  add(RecordName("2.3"), "bytes",
      Tagged({{'d', "$2Streg$"}, {'m', "4 "}, {'t', Entry("4o1", "A4")}}, Line({5, 9})));
  // 9: shorter than 10 bytes, so no record.
  add(RecordName("9"), "bytes", "N\x1b*b\x01");
  // 6: four picture lines, and behind the section bytes that would draw
  // many more lines if the picture were read on.
  add(RecordName("6"), "bytes", Tagged({{'d', "$1Fire linjer$"}}, Picture(4)));
  add("M4øZZZ", "bytes", Picture(100));
  // 12 (at A100): a legend line of 45 characters, as many as skvdata build
  // takes, twice as wide as the frame, and a label that runs out of it.
  add(RecordName("12"), "bytes",
      Tagged({{'d', std::string("$1") + kWideLegend + "$h100,40," + kWideLabel + "$"},
              {'m', "8 "},
              {'t', Entry("4o1", "A100")}},
             Picture(10)));

  // The glyph sets of the 640 x 480 window.
  for (const compiler::GlyphSetInfo& set : compiler::kGlyphSets) {
    if (set.recordSize == 48) manifest += compiler::GlyphSetManifestLine(set) + "\n";
  }
  auto fixture = std::make_unique<test::DataFixture>(test::BuildFixture(files, manifest));
  EXPECT_TRUE(fixture->result.ok) << fixture->result.message;
  return fixture;
}

// ---------------------------------------------------------------------------
// The harness

class FlawScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    fixture_ = BuildFlawData();
    ASSERT_TRUE(fixture_->result.ok);
    ASSERT_TRUE(h.UseData(fixture_->dataFile));
    Enter("M", "4" + kOe, "1", "A1");
  }

  void Enter(const std::string& issue, const std::string& value, const std::string& printing,
             const std::string& position) {
    SelectionState& sel = s.selection;
    sel.issueLetter = issue;
    sel.icelandGroup = issue == "I" ? 1 : 0;
    sel.currentValue = value;
    sel.currentPrinting = printing;
    sel.previousPrinting = printing;
    sel.currentPositionText = position;
    EnterFlawScreen(s);
    DrawFlawStatic(s);
    DrawFlawScreen(s);
  }

  // One key as the key loop takes it: handled, then the screen redrawn
  // unless the key leaves. Keys the prompts read come from `typed`.
  std::optional<ScreenId> Press(const std::string& key,
                                const std::vector<std::string>& typed = {}) {
    std::vector<ScriptStep> steps;
    for (const std::string& k : typed) steps.push_back({ScriptStep::Kind::kKey, k, ""});
    platform.SetScript(std::move(steps));
    log.texts.clear();
    const int beepsBefore = platform.Beeps();
    const std::optional<ScreenId> next = HandleFlawKey(s, key);
    beeps = platform.Beeps() - beepsBefore;
    if (!next) DrawFlawScreen(s);
    return next;
  }
  // Typed characters, each a key, then Enter.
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
  // The texts drawn in a box of design units.
  std::vector<std::string> TextsIn(int x1, int y1, int x2, int y2) const {
    std::vector<std::string> out;
    for (const TextEvent& t : log.texts) {
      if (t.x >= x1 && t.x <= x2 && t.y >= y1 && t.y <= y2) out.push_back(t.text);
    }
    return out;
  }

  // Pixels of a colour in a box of design units (window at scale 2: a
  // design unit is a pixel).
  int Count(int x1, int y1, int x2, int y2, Colour colour) {
    const Surface& surface = platform.GetSurface();
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) n += surface.PixelAt(x, y) == ToXrgb(colour) ? 1 : 0;
    }
    return n;
  }
  int NotBackground(int x1, int y1, int x2, int y2) {
    return (x2 - x1 + 1) * (y2 - y1 + 1) -
           Count(x1, y1, x2, y2, PaletteColour(s.screen, Palette::kBackground));
  }
  Colour Ink(int entry) const { return PaletteColour(s.screen, entry); }
  // The lowest picture row that holds the stamp colour inside the frame.
  int LowestPictureRow() {
    for (int y = 271; y >= 61; --y) {
      if (Count(221, y, 417, y, s.picture.pictureColour) > 0) return y;
    }
    return -1;
  }

  test::HeadlessSession h{2};  // 640 x 480: a design unit is a pixel
  SessionState& s = h.s;
  HeadlessPlatform& platform = h.platform;
  RecordingLog& log = h.log;
  std::unique_ptr<test::DataFixture> fixture_;
  int beeps = 0;
};

// ---------------------------------------------------------------------------
// Entering and drawing

TEST_F(FlawScreenTest, ShowsTheClicheAtThePositionWithItsRecord) {
  log.texts.clear();
  s.flaws.redrawMarkers.Clear();
  DrawFlawScreen(s);
  EXPECT_EQ(TextOf(319, 10),
            "Klich\x82"
            "fejl p\x86 de enkelte positioner i arket");
  EXPECT_EQ(TextOf(319, 35), "4 \x9bre Tjeneste");
  EXPECT_EQ(TextOf(319, 51), "C.5");
  // Legend line 1 and the label of the record's description.
  EXPECT_EQ(TextOf(320, 78), "Plet i ovalen");
  EXPECT_EQ(TextOf(298, 86), "plet");
  // Series box: series 1 served printings 1-2.
  EXPECT_EQ(TextOf(47, 24), "Serie 1:");
  EXPECT_EQ(TextOf(47, 35),
            "4\x9b"
            "1-4\x9b"
            "2");
  // Left column: the C-number and where the cliché stood; printing 1 (the
  // one shown) in green, and the cross reference of M4ø19 position 18.
  EXPECT_EQ(TextOf(47, 82), "C.5");
  EXPECT_EQ(TextOf(16, 93),
            "4\x9b"
            "1");
  EXPECT_EQ(TextAt(16, 93)->colour, Ink(2));
  EXPECT_EQ(TextOf(53, 93), "A");
  EXPECT_EQ(TextOf(60, 93), "1");
  EXPECT_EQ(TextAt(16, 104)->colour, Ink(1));
  EXPECT_EQ(TextOf(60, 104), "10");
  EXPECT_EQ(TextOf(53, 115), "C");
  EXPECT_EQ(TextOf(16, 126),
            "4\x9b"
            "19");
  EXPECT_EQ(TextOf(60, 126), "4/18");
  // Type, printing and position.
  EXPECT_EQ(TextOf(319, 286), "M. 1");
  EXPECT_EQ(TextOf(510, 158), "Tryk 1");
  EXPECT_EQ(TextOf(510, 178), "A1");

  // The picture in the stamp colour inside the two-pixel frame, the edge
  // marker in the key-cap colour.
  EXPECT_GT(Count(221, 61, 417, 271, s.picture.pictureColour), 500);
  EXPECT_EQ(Count(220, 60, 418, 60, Ink(1)), 199);
  EXPECT_EQ(Count(219, 59, 419, 59, Ink(1)), 201);
  EXPECT_GT(Count(322, 67, 383, 73, Ink(11)), 60);
}

// The menu in both orders: every label and key name at its place and in its
// colour (the names on the caps are centred 12 units right of the cap).
TEST_F(FlawScreenTest, TheMenuOfEachOrder) {
  struct Entry {
    int x, y;
    std::string text;
    int ink;
  };
  const std::vector<Entry> both{
      {107, 305, "V", 15},
      {130, 305, "Ny v\x91rdi", 1},
      {107, 320, "T", 15},
      {130, 320, "Nyt tryk", 1},
      {130, 335, "Ny position", 1},
      {107, 350, "C", 15},
      {130, 350, "Indl\x91s ny C.", 1},
      {107, 380, "F4", 15},
      {130, 380, "Tryk-information on/off", 1},
      {387, 305, "\x1b \x1a", 15},
      {392, 318, "\x18 \x19", 15},
      {387, 335, "F3", 15},
      {410, 335, "S\x9bgefunktion", 1},
      {387, 350, "F5", 15},
      {410, 350, "Skemaer", 1},
      {387, 365, "F7", 15},
      {410, 365, "Samleklicheer", 1},
      {387, 380, "F8", 15},
      {410, 380, "Typer (M.)", 1},
      {387, 395, "F12", 15},
      {410, 395, "Print aktuel klich\x82-serie", 1},
  };
  const std::vector<Entry> byPosition{
      {107, 335, "P", 15},
      {95, 395, "Pg Up    Pg Dn", 11},
      {410, 305, "Forrige / N\x91ste position", 1},
      {410, 320, "Position over / under", 1},
  };
  const std::vector<Entry> byNumber{
      {410, 305, "Forrige / N\x91ste C.", 1},
      {410, 320, "Forrige / N\x91ste serie", 1},
  };
  const auto check = [&](const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
      SCOPED_TRACE(e.text);
      const TextEvent* drawn = TextAt(e.x, e.y);
      ASSERT_NE(drawn, nullptr);
      EXPECT_EQ(drawn->text, e.text);
      EXPECT_EQ(drawn->colour, Ink(e.ink));
    }
  };
  log.texts.clear();
  DrawFlawScreen(s);
  check({{319, 10,
          "Klich\x82"
          "fejl p\x86 de enkelte positioner i arket",
          1}});
  log.texts.clear();
  DrawFlawMenu(s);
  check(both);
  check(byPosition);
  EXPECT_TRUE(Drew("Forrige / N\x91ste tryk"));

  Press("C", Typed("5"));
  ASSERT_EQ(s.flaws.flawOrder, FlawOrder::kByNumber);
  // The title of number order, in its own colour.
  check({{319, 10,
          "Klich\x82"
          "fejl i nummerr\x91kkef\x9blge",
          6}});
  log.texts.clear();
  DrawFlawMenu(s);
  check(both);
  check(byNumber);
  EXPECT_FALSE(Drew("P"));
  EXPECT_FALSE(Drew("Pg Up    Pg Dn"));
  EXPECT_FALSE(Drew("Forrige / N\x91ste tryk"));
}

TEST_F(FlawScreenTest, EnteringFitsThePositionAndSpendsTheHandedOverKey) {
  s.shell.keyText = keys::kF6;  // the key that opened the screen
  Enter("M", "4" + kOe, "3", "12");
  EXPECT_TRUE(s.shell.keyText.empty());
  EXPECT_EQ(s.flaws.flawOrder, FlawOrder::kByPosition);
  EXPECT_EQ(s.info.currentScreen, 6);
  EXPECT_FALSE(s.info.numberOrderBlocked);
  // Four sheets: a position without letter is on sheet A, and the box says so.
  EXPECT_EQ(s.selection.currentPositionText, "A12");
  // Two sheets: a position on sheet C starts again at A1.
  Enter("M", "4" + kOe, "1", "C45");
  EXPECT_EQ(s.selection.currentPositionText, "A1");
  EXPECT_EQ(s.selection.currentPosition, 1);
  EXPECT_EQ(s.flaws.currentClicheText, "5");
}

TEST_F(FlawScreenTest, AnEmptyClicheNumberShowsTheNoteAnEmptyFrameAndNoLeftColumn) {
  Press(keys::kRight);  // A2 has no C-number
  EXPECT_EQ(s.selection.currentPositionText, "A2");
  EXPECT_EQ(TextOf(319, 51), "( Ingen klichefejl registreret )");
  EXPECT_EQ(TextAt(319, 51)->colour, Ink(3));
  EXPECT_EQ(NotBackground(221, 61, 417, 271), 0);
  EXPECT_EQ(Count(220, 60, 418, 60, Ink(1)), 199);
  // Back to a cliché: nothing of the note is left beside its number.
  Press(keys::kLeft);
  EXPECT_EQ(Count(150, 39, 490, 56, Ink(3)), 0);
  Press(keys::kRight);
  // The left column of cliché 5 is gone.
  EXPECT_EQ(NotBackground(0, 50, 92, 400), 0);
  EXPECT_TRUE(TextsIn(0, 50, 92, 479).empty());
  EXPECT_EQ(TextOf(319, 286), "M. 2");
}

// A record's texts are drawn inside the frame, however wide they are (the
// anchors are inside it, the ends would run out over the screen beside
// it), and the next position's drawing clears all of them: a cliché
// without a record leaves nothing of them beside the frame.
TEST_F(FlawScreenTest, ARecordsTextsStayInsideTheFrameAndGoWithIt) {
  log.texts.clear();
  Enter("M", "4" + kOe, "1", "A100");
  ASSERT_EQ(s.flaws.currentClicheText, "12");
  EXPECT_EQ(TextOf(320, 78), kWideLegend);
  EXPECT_TRUE(Drew(kWideLabel));
  EXPECT_GT(Count(221, 66, 417, 84, PaletteColour(s.screen, Palette::kNearBlack)), 100)
      << "the legend is drawn";
  // Beside the frame, in the rows of the legend and the label: nothing.
  EXPECT_EQ(NotBackground(100, 64, 217, 84), 0);
  EXPECT_EQ(NotBackground(421, 64, 600, 84), 0);
  EXPECT_EQ(NotBackground(421, 128, 600, 146), 0);

  Press(keys::kRight);  // B1: cliché 13, no record
  ASSERT_EQ(s.selection.currentPositionText, "B1");
  EXPECT_EQ(NotBackground(221, 61, 417, 271), 0);
  EXPECT_EQ(NotBackground(100, 64, 217, 84), 0);
  EXPECT_EQ(NotBackground(421, 64, 600, 84), 0);
  EXPECT_EQ(NotBackground(421, 128, 600, 146), 0);
}

TEST_F(FlawScreenTest, AnUncertainPositionHasTheGreyBackground) {
  Press(keys::kRight);
  Press(keys::kRight);  // A3: flag "?", cliché 7 without record
  EXPECT_EQ(s.flaws.currentStatusFlag, "?");
  EXPECT_EQ(Count(221, 61, 417, 271, Ink(17)), 197 * 211);
  // By position a cliché without record shows no note and no left column.
  EXPECT_EQ(TextOf(319, 51), "C.7");
  EXPECT_FALSE(Drew("( C-nummer ikke anvendt )"));
  EXPECT_EQ(NotBackground(0, 50, 92, 400), 0);
  // The next position has the white background again.
  Press(keys::kRight);
  EXPECT_EQ(Count(221, 61, 417, 271, Ink(17)), 0);
}

TEST_F(FlawScreenTest, ANewClicheGetsItsLegendLine) {
  s.selection.currentPositionText = "A3";
  Press(keys::kRight);  // A4: flag "n", cliché 2.3
  EXPECT_EQ(s.selection.currentPositionText, "A4");
  EXPECT_EQ(TextOf(319, 51), "C.2.3");
  EXPECT_EQ(TextOf(320, 78), "ny klich\x82");
  EXPECT_EQ(TextOf(320, 91), "Streg");
  // A picture of less than ten bytes is not drawn; the rest of the record is.
  EXPECT_EQ(Count(221, 61, 417, 271, s.picture.pictureColour), 0);
  EXPECT_EQ(TextOf(47, 82), "C.2.3");
  EXPECT_EQ(TextOf(319, 286), "M. 4");
}

TEST_F(FlawScreenTest, APictureEndsWithItsSection) {
  s.selection.currentPositionText = "A5";
  Press(keys::kRight);  // A6: four lines; the next section holds 100 more
  ASSERT_EQ(s.flaws.currentClicheText, "6");
  // Scale 2 draws the second and the fourth line: rows 71 and 72.
  EXPECT_EQ(LowestPictureRow(), 72);
}

TEST_F(FlawScreenTest, NumberOrderNotesForAMissingRecord) {
  // Issue M (as A, V, I, J): the number is not used.
  Press("C", Typed("2.8"));
  EXPECT_EQ(s.flaws.flawOrder, FlawOrder::kByNumber);
  EXPECT_EQ(s.flaws.currentClicheText, "2.8");
  EXPECT_EQ(TextOf(319, 140), "( C-nummer ikke anvendt )");
  EXPECT_EQ(TextAt(319, 140)->colour, Ink(8));
  EXPECT_EQ(TextOf(319, 10),
            "Klich\x82"
            "fejl i nummerr\x91kkef\x9blge");
  EXPECT_EQ(TextAt(319, 10)->colour, Ink(6));

  // Issue P (as R, C, L): no flaws recorded. Of P only 16 skilling has
  // number order; its empty table starts at number 1.
  Enter("P", "16s", "1", "A1");
  Press("C", {keys::kEnter});
  EXPECT_EQ(s.flaws.currentClicheText, "1");
  EXPECT_EQ(TextOf(319, 140), "( Ingen fejl registreret )");
}

// ---------------------------------------------------------------------------
// Moving by position and through the printings

TEST_F(FlawScreenTest, ArrowsMoveOverTheSheetsAndBeepAtTheEnds) {
  Press(keys::kLeft);
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(s.selection.currentPositionText, "A1");
  Press(keys::kUp);
  EXPECT_EQ(beeps, 1);
  Press(keys::kEnd);
  EXPECT_EQ(s.selection.currentPositionText, "B100");
  EXPECT_EQ(s.selection.currentPosition, 200);
  Press(keys::kRight);
  EXPECT_EQ(beeps, 1);
  s.selection.currentPositionText = "A100";
  Press(keys::kRight);
  EXPECT_EQ(s.selection.currentPositionText, "B1");
  EXPECT_EQ(s.flaws.currentClicheText, "13");
  EXPECT_EQ(TextOf(510, 178), "B1");
  Press(keys::kLeft);
  EXPECT_EQ(s.selection.currentPositionText, "A100");
  EXPECT_EQ(s.flaws.currentClicheText, "12");
  Press(keys::kHome);
  EXPECT_EQ(s.selection.currentPositionText, "A1");
}

TEST_F(FlawScreenTest, PgUpAndPgDnStepThePrintingAndKeepThePosition) {
  Press(keys::kPgDn);
  EXPECT_EQ(s.selection.currentPrinting, "2");
  EXPECT_EQ(s.selection.currentPositionText, "A1");
  EXPECT_EQ(s.flaws.currentClicheText, "14");
  EXPECT_EQ(TextOf(510, 158), "Tryk 2");
  Press(keys::kPgUp);
  Press(keys::kPgUp);  // printing 1 is the first: hint 7
  EXPECT_EQ(s.selection.currentPrinting, "1");
  EXPECT_TRUE(Drew("Tryk fra 1 til " + s.selection.lastPrinting));
}

TEST_F(FlawScreenTest, AChosenClicheIsFollowedThroughThePrintings) {
  Press("C", Typed("5"));
  EXPECT_EQ(s.flaws.followedCliche, "5     ");
  // Back to position order with a printing: the position where 5 stood.
  Press("T", Typed("2"));
  EXPECT_EQ(s.flaws.flawOrder, FlawOrder::kByPosition);
  EXPECT_EQ(s.selection.currentPrinting, "2");
  EXPECT_EQ(s.selection.currentPositionText, "A10");
  EXPECT_EQ(s.flaws.currentClicheText, "5");
  Press(keys::kPgDn);  // four sheets
  EXPECT_EQ(s.selection.currentPositionText, "C45");
  EXPECT_EQ(TextOf(510, 178), "C45");
  Press(keys::kPgDn);
  EXPECT_EQ(s.selection.currentPositionText, "A1");
  Press(keys::kPgUp);
  EXPECT_EQ(s.selection.currentPositionText, "C45");
  // Home lets go of the cliché: the position stays through the printings.
  Press(keys::kHome);
  EXPECT_TRUE(s.flaws.followedCliche.empty());
  Press(keys::kPgUp);
  EXPECT_EQ(s.selection.currentPositionText, "A1");
  EXPECT_EQ(s.flaws.currentClicheText, "14");
}

// ---------------------------------------------------------------------------
// Prompts

TEST_F(FlawScreenTest, ValuePrompt) {
  // Refused: hint 6, the value stays; the printing is 1 and its table read.
  s.selection.currentPrinting = "2";
  Press("V", Typed("9o"));
  EXPECT_EQ(s.selection.currentValue, "4" + kOe);
  EXPECT_TRUE(Drew("V\x91rdi findes ikke"));
  EXPECT_EQ(s.selection.currentPrinting, "1");
  EXPECT_EQ(s.flaws.currentClicheText, "5");
  // Esc changes nothing, not even the printing set before asking.
  s.selection.currentPrinting = "2";
  s.flaws.followedCliche = "5     ";
  Press("V", {keys::kEsc});
  EXPECT_EQ(s.selection.currentPrinting, "2");
  EXPECT_EQ(s.flaws.followedCliche, "5     ");
  EXPECT_EQ(s.selection.currentValue, "4" + kOe);
  // Accepted: printing 1, position A1 (this value has no data here).
  Press("V", Typed("3o"));
  EXPECT_EQ(s.selection.currentValue, "3" + kOe);
  EXPECT_EQ(s.selection.currentPrinting, "1");
  EXPECT_EQ(s.selection.currentPositionText, "1");
  EXPECT_TRUE(s.flaws.followedCliche.empty());
  EXPECT_EQ(TextOf(319, 35), "3 \x9bre Tjeneste");
}

TEST_F(FlawScreenTest, NumberOrderIsBlockedByEveryValueThatBlocksIt) {
  Press("V", Typed("10o"));
  EXPECT_TRUE(s.info.numberOrderBlocked);
  EXPECT_FALSE(Drew("Indl\x91s ny C."));
  // The issue lines leave out the number-order lines.
  EXPECT_FALSE(Drew("Linje 17"));
  EXPECT_TRUE(Drew("Linje 21"));
  Press("C");
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(s.flaws.flawOrder, FlawOrder::kByPosition);
  EXPECT_FALSE(Press(keys::kF12).has_value());
  EXPECT_EQ(beeps, 1);
  Press("V", Typed("4o"));
  EXPECT_FALSE(s.info.numberOrderBlocked);
  EXPECT_TRUE(Drew("Indl\x91s ny C."));
  EXPECT_TRUE(Drew("Linje 17"));
  // F12 now prints the series (schema_print_test.cpp).
}

TEST_F(FlawScreenTest, PrintingPrompt) {
  Press("T", Typed("0"));
  EXPECT_EQ(s.selection.currentPrinting, "1");
  EXPECT_TRUE(Drew("Tryk fra 1 til " + s.selection.lastPrinting));
  Press("T", Typed("999"));
  EXPECT_EQ(s.selection.currentPrinting, "1");
  Press("T", {keys::kEsc});
  EXPECT_EQ(s.selection.currentPrinting, "1");
  s.selection.currentPositionText = "B1";
  Press("T", Typed("3"));
  EXPECT_EQ(s.selection.currentPrinting, "3");
  EXPECT_EQ(s.selection.previousPrinting, "3");
  EXPECT_EQ(s.printing.sheetCount, 4);
  EXPECT_EQ(TextOf(510, 158), "Tryk 3");
}

TEST_F(FlawScreenTest, AHintStaysUntilTheNextKeyAndTheFootComesBack) {
  Press("P", Typed("150"));
  EXPECT_GT(Count(95, 400, 300, 412, Ink(12)), 20) << "the hint in red";
  EXPECT_EQ(TextAt(95, 410)->colour, Ink(12));
  Press(keys::kRight);
  EXPECT_EQ(Count(95, 400, 300, 412, Ink(12)), 0) << "no piece of it is left";
  EXPECT_TRUE(Drew("Linje 17")) << "the first line under it is drawn again";
}

// Stale pixels at the foot and beside the prompts, each drawn, changed and
// compared with a fresh drawing of the end state: a hint takes the first
// foot line away whole (its box cut the line in half), the next key gives
// the foot back as it is drawn afresh, and after a prompt the menu's rows
// are as the menu drawn afresh, nothing of the prompt's label left.
TEST_F(FlawScreenTest, HintsAndPromptsLeaveNoPiecesBehind) {
  const auto pixels = [&](int x1, int y1, int x2, int y2) {
    const Surface& surface = platform.GetSurface();
    std::vector<uint32_t> out;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) out.push_back(surface.PixelAt(x, y));
    return out;
  };
  for (const int16_t info : {0, 1}) {
    SCOPED_TRACE(info);
    s.remembered.printingInfoShown = info;
    Enter("M", "4" + kOe, "1", "A1");
    const std::vector<uint32_t> foot = pixels(0, 398, 639, 479);
    Press("P", Typed("150"));
    ASSERT_NE(s.info.messageCode, 0);
    // Only the hint stands where the first foot line was: no piece of it.
    const int slate = Count(90, 399, 549, info == 1 ? 418 : 412, Ink(10));
    EXPECT_EQ(slate, 0) << "a part of the first foot line is left under the hint";
    EXPECT_GT(Count(95, 400, 300, 412, Ink(12)), 20);
    Press(keys::kRight);
    EXPECT_EQ(pixels(0, 398, 639, 479), foot) << "the foot is not as drawn afresh";
  }
  for (const char* key : {"C", "V", "T", "P"}) {
    SCOPED_TRACE(key);
    Press("C", Typed("3.20"));  // number order, a long answer
    Press(key, {keys::kEsc});
    const std::vector<uint32_t> after = pixels(90, 290, 360, 372);
    ClearBox(s.screen, 90, 290, 360, 372);
    DrawFlawMenu(s);
    EXPECT_EQ(pixels(90, 290, 360, 372), after);
  }
}

TEST_F(FlawScreenTest, PositionPrompt) {
  Press("B", Typed("7"));
  EXPECT_EQ(s.selection.currentPositionText, "B7");
  EXPECT_EQ(s.selection.currentPosition, 107);
  Press("P", Typed("150"));
  EXPECT_TRUE(Drew("Pos. (A/B)1 til (A/B)100"));
  EXPECT_EQ(s.selection.currentPositionText, "B7");
  Press("P", Typed("3"));
  EXPECT_EQ(s.selection.currentPositionText, "A3");
  EXPECT_EQ(s.flaws.currentStatusFlag, "?");
  Press("A", {keys::kEsc});
  EXPECT_EQ(s.selection.currentPositionText, "A3");
}

TEST_F(FlawScreenTest, APositionOnASheetThePrintingLacksIsRefused) {
  Press("P", {"C", "4", "5", keys::kEnter});
  EXPECT_TRUE(Drew("Pos. (A/B)1 til (A/B)100"));
  EXPECT_EQ(s.selection.currentPositionText, "A1");
  // On four sheets it is a position like any other.
  Press("T", Typed("3"));
  Press("P", {"C", "4", "5", keys::kEnter});
  EXPECT_EQ(s.selection.currentPositionText, "C45");
  EXPECT_EQ(s.flaws.currentClicheText, "5");
  // To a printing of two sheets: the position starts again at A1.
  Press(keys::kPgDn);
  EXPECT_EQ(s.selection.currentPrinting, "4");
  EXPECT_EQ(s.selection.currentPositionText, "A1");
  EXPECT_EQ(s.selection.currentPosition, 1);
  // What printing 3 had on sheet C is gone with its reset.
  EXPECT_EQ(s.flaws.clicheTable.Get(245, 0), std::string(12, ' '));
}

TEST_F(FlawScreenTest, NumberPrompt) {
  Press("C", Typed("4.1"));  // M 4 øre has three series: hint 1
  EXPECT_TRUE(Drew("Serie nr. fra 1 til 3"));
  EXPECT_EQ(s.flaws.flawOrder, FlawOrder::kByNumber);
  EXPECT_EQ(s.flaws.currentClicheText, "5");  // the starting number stays
  Press("C", Typed("3.25"));                  // series 3 runs to 20: hint 3
  EXPECT_TRUE(
      Drew("L\x9b"
           "be nr. fra 1 til 20"));
  EXPECT_EQ(s.flaws.currentClicheText, "5");
  Press("C", Typed("2.3"));
  EXPECT_EQ(s.flaws.currentClicheText, "2.3");
  EXPECT_EQ(s.flaws.chosenSeries, 2);
  EXPECT_EQ(TextOf(47, 24), "Serie 2:");
  EXPECT_EQ(TextOf(47, 35),
            "4\x9b"
            "3-4\x9b"
            "4");
  // The type of the record, not of the position, in number order.
  EXPECT_EQ(TextOf(319, 286), "M. 4");
  // Esc: number order stays, with the number the prompt started from.
  Press("C", {keys::kEsc});
  EXPECT_EQ(s.flaws.flawOrder, FlawOrder::kByNumber);
  EXPECT_EQ(s.flaws.currentClicheText, "2.3");
}

TEST_F(FlawScreenTest, NumberOrderWalksNumbersAndSeries) {
  Press("C", Typed("1"));
  EXPECT_EQ(s.flaws.currentClicheText, "1");
  Press(keys::kLeft);  // the first number: nothing
  EXPECT_EQ(s.flaws.currentClicheText, "1");
  EXPECT_EQ(beeps, 0);
  Press(keys::kRight);
  EXPECT_EQ(s.flaws.currentClicheText, "2");
  Press(keys::kDown);
  EXPECT_EQ(s.flaws.currentClicheText, "2.1");
  Press(keys::kDown);
  EXPECT_EQ(s.flaws.currentClicheText, "3.1");
  Press(keys::kDown);  // no series 4
  EXPECT_TRUE(Drew("Serie nr. fra 1 til 3"));
  Press(keys::kUp);
  Press(keys::kUp);
  EXPECT_EQ(s.flaws.currentClicheText, "1");
  // PgUp, PgDn, Home and End do nothing in number order; P, A, B and I
  // choose the frame period handed to the composite clichés.
  Press(keys::kPgDn);
  Press(keys::kEnd);
  EXPECT_EQ(s.selection.currentPrinting, "1");
  EXPECT_EQ(s.flaws.currentClicheText, "1");
  s.selection.framePeriod = "1";
  Press("P");
  EXPECT_EQ(s.selection.framePeriod, "2");
  Press("i");
  EXPECT_EQ(s.selection.framePeriod, "1");
}

TEST_F(FlawScreenTest, SwitchingToNumberOrderEmptiesThePrintingBox) {
  EXPECT_GT(NotBackground(450, 145, 570, 185), 0);
  Press("C", Typed("5"));
  EXPECT_EQ(NotBackground(450, 145, 570, 185), 0);
  // The menu of number order: no PgUp line, no position key cap.
  EXPECT_EQ(NotBackground(94, 385, 320, 398), 0);
  EXPECT_EQ(NotBackground(94, 325, 119, 337), 0);
  EXPECT_TRUE(Drew("Forrige / N\x91ste C."));
  EXPECT_TRUE(Drew("Forrige / N\x91ste serie"));
  // Back by position with V or T: box and menu return.
  Press("T", {keys::kEnter});
  EXPECT_EQ(s.flaws.flawOrder, FlawOrder::kByPosition);
  EXPECT_GT(NotBackground(450, 145, 570, 185), 0);
  EXPECT_TRUE(Drew("Forrige / N\x91ste position"));
}

TEST_F(FlawScreenTest, PrintingInformationOnAndOff) {
  Press(keys::kF4);
  EXPECT_EQ(s.remembered.printingInfoShown, 1);
  EXPECT_TRUE(Drew("Tryk 1 af 4 \x9bre"));
  Press(keys::kF4);
  EXPECT_EQ(s.remembered.printingInfoShown, 0);
  EXPECT_TRUE(Drew("Linje 17"));
}

// ---------------------------------------------------------------------------
// Leaving

TEST_F(FlawScreenTest, FKeysAndEscHandOver) {
  struct Case {
    std::string key;
    ScreenId next;
  };
  const std::vector<Case> cases{
      {keys::kF3, ScreenId::kSearch},      {keys::kF5, ScreenId::kSheetView},
      {keys::kF6, ScreenId::kClicheFlaws}, {keys::kF7, ScreenId::kComposite},
      {keys::kF8, ScreenId::kTypes},       {keys::kEsc, ScreenId::kStartScreen},
  };
  for (const Case& c : cases) {
    s.shell.exitTarget = 0;
    EXPECT_EQ(Press(c.key), c.next) << ScreenName(c.next);
  }
  // The information pages open over the screen and give it back as it was.
  s.shell.exitTarget = 0;
  const Image before = platform.SaveImage();
  EXPECT_FALSE(Press(keys::kF1, {keys::kEsc}).has_value());
  EXPECT_EQ(s.info.helpPage, 1);
  EXPECT_FALSE(Press(keys::kF2, {keys::kEsc}).has_value());
  EXPECT_EQ(s.info.helpPage, 2);
  EXPECT_TRUE(platform.SaveImage().pixels == before.pixels);
  // Keys the screen does not use change nothing.
  s.shell.exitTarget = 0;
  EXPECT_FALSE(Press("x").has_value());
  EXPECT_FALSE(Press(keys::kF9).has_value());
  EXPECT_EQ(beeps, 0);
}

TEST_F(FlawScreenTest, EscRightAfterAnAbortedPromptLeaves) {
  Press("T", {keys::kEsc});
  EXPECT_EQ(s.editor.inputEscape, 1);
  EXPECT_EQ(Press(keys::kEsc), ScreenId::kStartScreen);
}

TEST_F(FlawScreenTest, HandOversTakeWhatTheNextScreenNeeds) {
  Press(keys::kF7);
  LeaveFlawScreen(s, ScreenId::kComposite);
  EXPECT_EQ(s.composite.returnCliche, "5");
  EXPECT_EQ(s.composite.clicheFieldStart, "5  ");
  s.shell.fromStartScreen = 1;
  Press("C", Typed("2.3"));
  Press(keys::kF7);
  LeaveFlawScreen(s, ScreenId::kComposite);
  EXPECT_EQ(s.composite.returnCliche, "2.3");
  EXPECT_EQ(s.shell.fromStartScreen, 0);

  Press(keys::kF8);
  LeaveFlawScreen(s, ScreenId::kTypes);
  EXPECT_EQ(s.types.typesEntry, 6);
}

// The aur values of the Iceland group belong to the bicoloured issue: typed
// here they open the frame and oval flaws; a program without that screen
// refuses them as unknown values.
TEST_F(FlawScreenTest, IcelandAurValuesOfTheBicolouredIssueGoToTheirScreen) {
  Enter("I", "3a", "1", "1");
  EXPECT_EQ(Press("V", Typed("25a")), ScreenId::kClicheFlaws);
  EXPECT_EQ(beeps, 0);
  EXPECT_EQ(s.selection.issueLetter, "T");
  EXPECT_EQ(s.selection.currentValue, "25a");

  static constexpr ScreenRoute kWithoutTwin[] = {
      {ScreenId::kClicheFlaws, ClicheFlawScreen, ScreenId::kFrameOvalFlaws, nullptr,
       TwinChoice::kBicolouredIssue},
  };
  s.shell.routes = kWithoutTwin;
  Enter("I", "3a", "1", "1");
  Press("V", Typed("4a"));
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(s.selection.issueLetter, "I");
  EXPECT_EQ(s.selection.currentValue, "3a");
  EXPECT_EQ(s.shell.exitTarget, 0);
  EXPECT_TRUE(Drew("V\x91rdi findes ikke"));
}

// A screen that is not written yet beeps and this screen goes on as it was.
TEST_F(FlawScreenTest, ThroughTheKeyLoopAMissingScreenBeepsAndTheScreenStays) {
  std::vector<ScriptStep> steps;
  for (const std::string& key : {keys::kRight, keys::kF5, keys::kF7, keys::kRight, keys::kEsc})
    steps.push_back({ScriptStep::Kind::kKey, key, ""});
  platform.SetScript(std::move(steps));
  const int beepsBefore = platform.Beeps();
  static constexpr ScreenRoute kRoutes[] = {
      {ScreenId::kStartScreen, [](SessionState&) { return ScreenId::kEnd; }, ScreenId::kStartScreen,
       nullptr, TwinChoice::kNone},
      {ScreenId::kClicheFlaws, ClicheFlawScreen, ScreenId::kFrameOvalFlaws, nullptr,
       TwinChoice::kBicolouredIssue},
  };
  s.shell.routes = kRoutes;
  EXPECT_EQ(ClicheFlawScreen(s), ScreenId::kStartScreen);
  EXPECT_EQ(platform.Beeps() - beepsBefore, 2);
  EXPECT_EQ(s.selection.currentPositionText, "A3");
}

// The flaw screen of 2 cents of the arms type, number 50, whose description
// has every kind of markup, at 960 x 720 (see the start screen's golden
// images for how to rewrite it).
TEST(FlawScreenGolden, EveryKindOfMarkup) {
  Image shot;
  std::string message;
  ASSERT_TRUE(test::ShotOfProgramRun(
      " 3", "V Down Down Down Down Down Down Down F6 C type:50 Enter shot:golden Esc Esc", shot,
      message))
      << message;
  const test::GoldenComparison compared = test::CompareWithGolden(shot, "flaws_V2c50_960x720.png");
  EXPECT_TRUE(compared.same) << compared.message;
}

// ---------------------------------------------------------------------------
// The picture panel on its own: two side by side, one turned

class FlawPanelTest : public testing::Test {
 protected:
  FlawPanelTest() {
    // A picture whose lines differ: a wedge growing to the right, a thin
    // stroke every fifth line.
    for (int i = 0; i < kFlawPictureLines; ++i) {
      record.picture +=
          i % 5 == 0 ? Line({10 + i / 4, 11 + i / 4, 200, 240}) : Line({10 + i / 4, 60 + i / 3});
    }
    record.present = true;
    record.pictureDrawable = true;
    h.s.screen.platform->GetSurface().Clear(Background());
  }
  Colour Background() const { return PaletteColour(h.s.screen, Palette::kBackground); }
  const Surface& Pixels() { return h.platform.GetSurface(); }
  // The pixels of a box (pixels, inclusive) that differ from the background.
  std::vector<std::pair<int, int>> Inked(int x1, int y1, int x2, int y2) {
    std::vector<std::pair<int, int>> inked;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) {
        if (Pixels().PixelAt(x, y) != ToXrgb(Background())) inked.push_back({x, y});
      }
    }
    return inked;
  }
  FlawPanel At(double pictureLeft, bool turned) const {
    FlawPanel panel;
    panel.pictureLeft = pictureLeft;
    panel.colour = kInk;
    panel.turned = turned;
    panel.markup = nullptr;
    return panel;
  }

  static constexpr Colour kInk = MakeColour(200, 0, 0);
  test::HeadlessSession h{4};
  FlawRecord record;
};

TEST_F(FlawPanelTest, TwoPanelsSideBySideEachInItsOwnFrame) {
  // The bicoloured screen's oval at 104 and frame at 357: at scale 4 their
  // frames are the pixels 187-585 and 693-1091 across and 119-545 down, two
  // pixels wide.
  DrawFlawPanel(h.s, At(104, false), record);
  const std::vector<std::pair<int, int>> oval = Inked(0, 0, 639 * 2, 479 * 2);
  DrawFlawPanel(h.s, At(357, true), record);
  const std::vector<std::pair<int, int>> both = Inked(0, 0, 639 * 2, 479 * 2);
  const Colour frame = PaletteColour(h.s.screen, Palette::kNearBlack);
  for (int x : {187, 188, 584, 585, 693, 694, 1090, 1091}) {
    EXPECT_EQ(Pixels().PixelAt(x, 300), ToXrgb(frame)) << x;
  }
  for (int y : {121, 543}) {
    EXPECT_NE(Pixels().PixelAt(300, y), ToXrgb(frame)) << "inside the oval's frame, " << y;
  }
  // The second panel changes nothing of the first, and each picture stays
  // inside its frame.
  for (const auto& [x, y] : both) {
    const bool inOval = x >= 187 && x <= 585, inFrame = x >= 693 && x <= 1091;
    ASSERT_TRUE((inOval || inFrame) && y >= 119 && y <= 545) << x << "," << y;
    if (inOval) {
      ASSERT_TRUE(std::binary_search(oval.begin(), oval.end(), std::make_pair(x, y),
                                     [](auto a, auto b) {
                                       return a.second != b.second ? a.second < b.second
                                                                   : a.first < b.first;
                                     }))
          << x << "," << y;
    }
  }
  EXPECT_EQ(std::count_if(both.begin(), both.end(), [](auto p) { return p.first <= 585; }),
            static_cast<long>(oval.size()));
}

// At scale 4 every line is drawn and a run is its units over two, so the
// turned picture is the upright one turned about the middle of its frame to
// the pixel: (446, 166) design units, pixels (892, 332).
TEST_F(FlawPanelTest, ATurnedPictureIsTheUprightOneHalfRound) {
  DrawFlawPanel(h.s, At(357, false), record);
  const std::vector<std::pair<int, int>> upright = Inked(695, 121, 1089, 543);
  ASSERT_GT(upright.size(), 1000u);
  DrawFlawPanel(h.s, At(357, true), record);
  std::vector<std::pair<int, int>> turned = Inked(695, 121, 1089, 543);
  std::vector<std::pair<int, int>> mirrored;
  for (const auto& [x, y] : upright) mirrored.push_back({2 * 892 - x, 2 * 332 - y});
  std::sort(mirrored.begin(), mirrored.end());
  std::sort(turned.begin(), turned.end());
  EXPECT_EQ(turned, mirrored);
}

// Without a record the box is cleared and shows the missing text alone; the
// uncertain background fills it.
TEST_F(FlawPanelTest, AMissingRecordAndTheUncertainBackground) {
  DrawFlawPanel(h.s, At(230, false), record);
  FlawPanel panel = At(230, false);
  panel.background = Palette::kSilver;
  DrawFlawPanel(h.s, panel, FlawRecord{});
  const Colour silver = PaletteColour(h.s.screen, Palette::kSilver);
  for (const auto& [x, y] : Inked(442, 122, 834, 542)) {
    ASSERT_EQ(Pixels().PixelAt(x, y), ToXrgb(silver)) << x << "," << y;
  }
  EXPECT_EQ(Inked(442, 122, 834, 542).size(), 393u * 421u);
}

// A turned picture whose runs reach beyond the frame on both sides (starts
// past the middle, ends far beyond the picture's width, thin strokes at the
// edges) stays inside the frame at every scale: the runs are cut at it.
TEST(FlawPanelScales, ATurnedPictureNeverLeavesItsFrame) {
  std::string picture;
  for (int i = 0; i < kFlawPictureLines; ++i) {
    picture += i % 3 == 0 ? Line({0, 1, 250, 255, 100}) : Line({0, 200, 340, 344, 255, 90, 91});
  }
  FlawRecord record;
  record.present = true;
  record.pictureDrawable = true;
  record.picture = picture;
  for (int scale : {2, 3, 4}) {
    SCOPED_TRACE(scale);
    test::HeadlessSession h(scale);
    Surface& surface = h.platform.GetSurface();
    const Colour background = PaletteColour(h.s.screen, Palette::kBackground);
    surface.Clear(background);
    constexpr Colour kInk = MakeColour(200, 0, 0);
    for (const double left : {104.0, 357.0}) {
      FlawPanel panel;
      panel.pictureLeft = left;
      panel.colour = kInk;
      panel.turned = true;
      panel.markup = nullptr;
      DrawFlawPanel(h.s, panel, record);
      const Box inside = FlawPanelInside(panel);
      const long x1 = DesignToPixel(h.s.screen, inside.x1);
      const long x2 = DesignToPixel(h.s.screen, inside.x2 + 1) - 1;
      const long y1 = DesignToPixel(h.s.screen, inside.y1);
      const long y2 = DesignToPixel(h.s.screen, inside.y2 + 1) - 1;
      int inked = 0, outside = 0;
      for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
          if (surface.PixelAt(x, y) != ToXrgb(kInk)) continue;
          ++inked;
          if (x < x1 || x > x2 || y < y1 || y > y2) ++outside;
        }
      }
      EXPECT_GT(inked, 1000) << left;
      EXPECT_EQ(outside, 0) << left;
      surface.Clear(background);
    }
  }
}

}  // namespace
}  // namespace skv
