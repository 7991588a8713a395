// The information pages (scrolling, the "OPDATE" columns, the window put
// back exactly), the issue lines of the three screens and the printing
// information lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "data/data_format.h"
#include "info/information_pages.h"
#include "platform/headless/headless_platform.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "session/data_access.h"
#include "session/session_state.h"
#include "tests/headless_session.h"
#include "tests/test_support.h"
#include "tools/compiler/glyph_sets.h"

namespace skv {
namespace {

using test::RecordingLog;
using test::TextEvent;

// Runs the information pages with scripted keys, and checks the issue lines and printing
// information by the texts and pixels they leave. PageHarness builds a small data file and notes
// the log length, top line and image at each scripted shot; Pass then cuts the shared log into
// single drawing passes and PageLines keeps the rows of the page. A page test calls Open, FindPage
// and Keys in that order before ShowInformationPage, because each fills session or platform state
// that the page reads. The issue line and printing tests need only Open: they clear the log and
// call their drawing function directly.
std::string Lines(int count, const char* prefix) {
  std::string out;
  char line[32];
  for (int i = 0; i < count; ++i) {
    std::snprintf(line, sizeof line, "%s %03d\n", prefix, i);
    out += line;
  }
  return out;
}

// A session at 640 x 480 on a small data file, with a key script whose shot
// steps mark the end of each drawing pass of the page.
class PageHarness : public test::HeadlessSession {
 public:
  // Two glyph set lines are appended to the manifest, so the caller's text must end with a line
  // break. The assertions need a function returning void, and leave only this function when they
  // fail.
  void Open(const std::map<std::string, std::string>& files, const std::string& manifest) {
    fixture_ = test::BuildFixture(files, manifest + "0a028 glyphs system height=14 record=48\n" +
                                             "0a025 glyphs system height=12.5 record=48\n");
    ASSERT_TRUE(fixture_.result.ok) << fixture_.result.message;
    ASSERT_TRUE(UseData(fixture_.dataFile));
    s.shell.versionLine = "SKIVORA Version 7.01";
    // The notice starts with a zero byte. It is built from a count and a character because a plain
    // literal would be read as ending there.
    s.shell.ownerNotice = std::string(1, '\0') + "Demonstration";
    // Called at each shot step of the script. The handler keeps a pointer to this harness, which
    // therefore has to stay where it is; the base class forbids copying. All three vectors grow
    // together, so one index names the same pass in each.
    platform.SetShotHandler([this](const std::string&, const Image& image) {
      passEnds.push_back(log.texts.size());
      topLines.push_back(s.info.infoTopLine);
      shots.push_back(image);
    });
  }

  void FindPage(int page, const char* section) {
    // FindSection reports through statusCode, so an older code must be gone before the check
    // below.
    s.statusCode = 0;
    FindSection(s, section);
    ASSERT_EQ(s.statusCode, 0) << section;
    // Page 1 and the other page have separate limits in the session. The limits found are copied
    // there, and helpPage tells ShowInformationPage which pair to use.
    int32_t& start = page == 1 ? s.info.info1Start : s.info.info2Start;
    int32_t& end = page == 1 ? s.info.info1End : s.info.info2End;
    start = s.data.sectionStart;
    end = s.data.sectionEnd;
    s.info.helpPage = static_cast<int16_t>(page);
  }

  // Every key is followed by a shot, and the first pass gets one too.
  void Keys(const std::vector<std::string>& keys) {
    // With n keys there are n + 1 shots in the script, but the one behind the key that leaves the
    // page is never reached. Three scrolling keys and Esc thus give four passes: one before the
    // first key and three after keys.
    std::vector<ScriptStep> steps{{ScriptStep::Kind::kShot, "", "start"}};
    for (const std::string& key : keys) {
      steps.push_back({ScriptStep::Kind::kKey, key, ""});
      steps.push_back({ScriptStep::Kind::kShot, "", "after"});
    }
    platform.SetScript(std::move(steps));
  }

  // The texts of drawing pass i (0: before the first key).
  std::vector<TextEvent> Pass(size_t i) const {
    // Each entry of passEnds is the end of one pass and the start of the next: with ends 40 and
    // 85, pass 0 is texts 0 to 39 and pass 1 is 40 to 84. A pass that was not drawn makes at()
    // throw instead of reading past the vector.
    const size_t from = i == 0 ? 0 : passEnds.at(i - 1);
    return {log.texts.begin() + static_cast<long>(from),
            log.texts.begin() + static_cast<long>(passEnds.at(i))};
  }

  // These vectors and the log are not emptied between visits, so a second ShowInformationPage on
  // the same harness appends its passes behind those of the first.
  std::vector<size_t> passEnds;
  std::vector<int32_t> topLines;
  std::vector<Image> shots;

 private:
  // Kept as long as the session, which has the fixture's data file open.
  test::DataFixture fixture_;
};

// The whole text must be equal; a part of a longer line does not count.
bool HasText(const std::vector<TextEvent>& texts, const std::string& text) {
  return std::any_of(texts.begin(), texts.end(),
                     [&](const TextEvent& t) { return t.text == text; });
}

// The page lines of a pass (drawn at x 5 or x 75), by their y.
std::vector<TextEvent> PageLines(const std::vector<TextEvent>& texts) {
  std::vector<TextEvent> out;
  for (const TextEvent& t : texts) {
    // The last of the 38 rows lies at 11 + 12 * 37 = 455, and the key bar at 473, so 460 separates
    // them. Texts at later tab stops, such as x 145, are left out too.
    if ((t.x == 5 || t.x == 75) && t.y < 460) out.push_back(t);
  }
  return out;
}

// Bytes 0x18 and 0x19 are the up and down arrows of the code page. The blank behind them also ends
// the hex escape.
const std::string kPgUpMark = "\x18  PgUp";
const std::string kPgDnMark = "\x19  PgDn";

// The highest top line is the line count less 36, so 36 lines give exactly 0, the largest page
// that cannot scroll.
TEST(InformationPageTest, PageOfThirtySixLinesDoesNotScroll) {
  PageHarness h;
  h.Open({{"f1.txt", Lines(36, "Linje")}}, "AINFOF1 text f1.txt record=160\n");
  h.FindPage(1, "AINFOF1");
  h.Keys({keys::kDown, keys::kPgDn, keys::kEnd, keys::kEsc});

  ShowInformationPage(h.s);

  EXPECT_EQ(h.s.info.infoMaxTop, 0);
  // One pass before the first key and one after each key but the last.
  ASSERT_EQ(h.passEnds.size(), 4u);
  // A key that cannot move the page still has it drawn again in full, so every pass holds all 36
  // lines.
  for (size_t pass = 0; pass < 4; ++pass) {
    EXPECT_EQ(h.topLines[pass], 0);
    const auto lines = PageLines(h.Pass(pass));
    ASSERT_EQ(lines.size(), 36u);
    EXPECT_EQ(lines.front().text, "Linje 000");
    EXPECT_EQ(lines.front().y, 11);
    EXPECT_EQ(lines.back().text, "Linje 035");
    EXPECT_EQ(lines.back().y, 11 + 12 * 35);
    EXPECT_FALSE(HasText(h.Pass(pass), kPgUpMark));
    EXPECT_FALSE(HasText(h.Pass(pass), kPgDnMark));
  }
  // Scrolling keys at a limit are still valid keys and stay silent.
  EXPECT_EQ(h.platform.Beeps(), 0);
}

// Moving by a page means 36 lines while 38 rows are drawn, so two lines remain in view from one
// page to the next. The marks show where there is more: only PgDn at the top, only PgUp at the
// end, both in between.
TEST(InformationPageTest, PageOfHundredLinesEndsAtSixtyFour) {
  PageHarness h;
  h.Open({{"f1.txt", Lines(100, "Linje")}}, "AINFOF1 text f1.txt record=160\n");
  h.FindPage(1, "AINFOF1");
  h.Keys({keys::kEnd, keys::kPgUp, keys::kEsc});

  ShowInformationPage(h.s);

  EXPECT_EQ(h.s.info.infoMaxTop, 64);
  const auto bar = h.Pass(0);
  const auto retur =
      std::find_if(bar.begin(), bar.end(), [](const TextEvent& t) { return t.text == "Retur"; });
  // Must stop the test here, since the iterator is read next.
  ASSERT_NE(retur, bar.end());
  EXPECT_EQ(retur->x, 44);
  EXPECT_EQ(retur->y, 473);
  EXPECT_EQ(retur->colour, PaletteColour(h.s.screen, 15));
  EXPECT_FALSE(HasText(h.Pass(0), kPgUpMark));
  EXPECT_TRUE(HasText(h.Pass(0), kPgDnMark));

  // After End: lines 64-99 in rows 0-35; rows 36 and 37 lie past the end.
  EXPECT_EQ(h.topLines[1], 64);
  const auto atEnd = PageLines(h.Pass(1));
  ASSERT_EQ(atEnd.size(), 36u);
  EXPECT_EQ(atEnd.front().text, "Linje 064");
  EXPECT_EQ(atEnd.back().text, "Linje 099");
  EXPECT_EQ(atEnd.back().y, 11 + 12 * 35);
  EXPECT_TRUE(HasText(h.Pass(1), kPgUpMark));
  EXPECT_FALSE(HasText(h.Pass(1), kPgDnMark));

  // PgUp from there: 28, and all 38 rows are filled.
  EXPECT_EQ(h.topLines[2], 28);
  const auto afterPgUp = PageLines(h.Pass(2));
  ASSERT_EQ(afterPgUp.size(), 38u);
  EXPECT_EQ(afterPgUp.front().text, "Linje 028");
  EXPECT_EQ(afterPgUp.back().text, "Linje 065");
  EXPECT_EQ(afterPgUp.back().y, 11 + 12 * 37);
  EXPECT_TRUE(HasText(h.Pass(2), kPgUpMark));
  EXPECT_TRUE(HasText(h.Pass(2), kPgDnMark));
}

TEST(InformationPageTest, KeysMoveTheTopLineWithinItsLimits) {
  struct Step {
    std::string key;
    int32_t top;
  };
  // Steps are limited at both ends: PgDn goes from 1 to 37, then to 64 instead of 73, and PgUp
  // goes from 28 to 0 instead of -8. An unknown key leaves the top line alone.
  const std::vector<Step> steps = {
      {keys::kUp, 0},    {keys::kDown, 1},  {keys::kPgDn, 37}, {keys::kPgDn, 64},
      {keys::kDown, 64}, {keys::kUp, 63},   {keys::kHome, 0},  {keys::kPgUp, 0},
      {keys::kEnd, 64},  {keys::kPgUp, 28}, {keys::kPgUp, 0},  {"x", 0},
  };
  PageHarness h;
  h.Open({{"f1.txt", Lines(100, "Linje")}}, "AINFOF1 text f1.txt record=160\n");
  h.FindPage(1, "AINFOF1");
  std::vector<std::string> keys;
  for (const Step& step : steps) keys.push_back(step.key);
  // Enter leaves the page and gets no shot, so it is added here and not as a step with an expected
  // top line.
  keys.push_back(keys::kEnter);
  h.Keys(keys);

  ShowInformationPage(h.s);

  ASSERT_EQ(h.topLines.size(), steps.size() + 1);
  // Entry 0 of topLines belongs to the pass before the first key, hence the shift by one.
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(h.topLines[i + 1], steps[i].top) << "step " << i;
  }
  EXPECT_EQ(h.platform.Beeps(), 1);  // only the "x"
}

// In two columns a line is cut by character position, not by words: the first ten characters go to
// x 5 and the text from the twelfth on to x 75. "01.03.2026 Ny udgave af data" gives two texts and
// "Slut" one, which makes five with the two lines drawn before the switch.
TEST(InformationPageTest, OpdateSwitchesTheIssuePageToTwoColumns) {
  const std::string text =
      "Se nyheder nedenfor\n"
      "OPDATE\n"
      "01.03.2026 Ny udgave af data\n"
      "Slut\n";
  PageHarness h;
  h.Open({{"f2.txt", text}}, "AINFOF2 text f2.txt record=160\n");
  h.FindPage(2, "AINFOF2");
  // The "x" does not scroll; it only brings a second pass over the same lines, now with the switch
  // already made.
  h.Keys({"x", keys::kEsc});

  ShowInformationPage(h.s);

  const auto first = PageLines(h.Pass(0));
  ASSERT_EQ(first.size(), 5u);
  EXPECT_EQ(first[0].text, "Se nyheder nedenfor");
  EXPECT_EQ(first[1].text, "OPDATE");
  EXPECT_EQ(first[2].text, "01.03.2026");
  EXPECT_EQ(first[2].x, 5);
  EXPECT_EQ(first[3].text, "Ny udgave af data");
  EXPECT_EQ(first[3].x, 75);
  EXPECT_EQ(first[3].y, first[2].y);
  EXPECT_EQ(first[4].text, "Slut");
  EXPECT_EQ(first[4].x, 5);

  // The switch holds for the rest of the visit, also for the lines above it.
  const auto second = PageLines(h.Pass(1));
  ASSERT_GE(second.size(), 2u);
  EXPECT_EQ(second[0].text, "Se nyheder");
  EXPECT_EQ(second[1].text, "nedenfor");
  EXPECT_EQ(second[1].x, 75);
  EXPECT_EQ(h.s.info.infoColumns, 2);
}

// The word has a meaning only on page 2. Here the dated line must stay one text, and infoColumns
// 1.
TEST(InformationPageTest, OpdateOnTheGeneralPageChangesNothing) {
  PageHarness h;
  h.Open({{"f1.txt", "OPDATE\n01.03.2026 Ny udgave\n"}}, "AINFOF1 text f1.txt record=160\n");
  h.FindPage(1, "AINFOF1");
  h.Keys({keys::kEsc});

  ShowInformationPage(h.s);

  const auto lines = PageLines(h.Pass(0));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].text, "01.03.2026 Ny udgave");
  EXPECT_EQ(h.s.info.infoColumns, 1);
}

// A tab moves what follows it to the next tab stop, so the rows of a table
// written with tabs begin their second column at one x, whatever the widths
// of the glyphs before it; the tab itself is never drawn. Also in the
// columns behind "OPDATE".
TEST(InformationPageTest, TabsAlignTheColumnsOfATable) {
  // The source is UTF-8 and the data file holds code page bytes, so the two bytes \xc3\xa6 come
  // back as the single byte \x91 in the drawn text.
  const std::string text =
      "   C\tKvadrater\n"
      "   I\tIsland\n"
      "   M\tTjenestefrim\xc3\xa6rker\n"
      "\tindrykket\n"
      "OPDATE\n"
      "4a         1 tryk\tA\n"
      "100a       12 tryk\tB\n";
  PageHarness h;
  h.Open({{"f2.txt", text}}, "AINFOF2 text f2.txt record=160\n");
  h.FindPage(2, "AINFOF2");
  h.Keys({keys::kEsc});

  ShowInformationPage(h.s);

  std::vector<TextEvent> lines;
  // Filters by height alone, because PageLines would drop the texts at the tab stop at 145.
  for (const TextEvent& t : h.Pass(0))
    if (t.y < 460) lines.push_back(t);
  // Three table rows give two texts each, the indented row one and "OPDATE" one, which is eight;
  // the two rows behind it give three each, together 14. The indexes below follow from this count.
  ASSERT_EQ(lines.size(), 14u);
  for (const auto& line : lines) EXPECT_EQ(line.text.find('\t'), std::string::npos) << line.text;
  EXPECT_EQ(lines[0].text, "   C");
  EXPECT_EQ(lines[1].text, "Kvadrater");
  EXPECT_EQ(lines[3].text, "Island");
  EXPECT_EQ(lines[5].text, "Tjenestefrim\x91rker");
  EXPECT_EQ(lines[1].x, lines[3].x) << "C and I are not as wide";
  EXPECT_EQ(lines[1].x, lines[5].x);
  EXPECT_EQ(lines[1].y, lines[0].y);
  EXPECT_EQ(lines[6].text, "indrykket");
  EXPECT_EQ(lines[6].x, 75) << "a line that starts with a tab starts at the first stop";
  // Behind OPDATE: the second column at 75, and a tab in it to a stop of its own.
  EXPECT_EQ(lines[8].text, "4a");
  EXPECT_EQ(lines[9].text, "1 tryk");
  EXPECT_EQ(lines[9].x, 75);
  EXPECT_EQ(lines[10].text, "A");
  EXPECT_EQ(lines[13].text, "B");
  EXPECT_EQ(lines[10].x, lines[13].x);
  // The stops are 70 units apart: 5, 75, 145.
  EXPECT_EQ(lines[13].x, 145);
}

// The page's rows are 12 units apart: at every window size a row of pixels
// without ink stays between two lines of capitals, ascenders, brackets and
// descenders (the default glyph set filled the rows, so that at 640 x 480
// the lines touched and at 960 and 1280 the descenders met the next line).
TEST(InformationPageLines, KeepAGapBetweenLinesAtEverySize) {
  // More lines than the rows measured below, each with capitals, accented letters, brackets and
  // descenders, so that every gap has tall ink below it and deep ink above it.
  std::string text;
  for (int i = 0; i < 40; ++i) text += "Hbdfhkl gjpqy \xc3\x86\xc3\x98\xc3\xa5 Wgy (M.) [12]\n";
  std::string manifest = "AINFOF1 text f1.txt record=160\n";
  // The sessions below run at three scales and look up glyph sets for each, so the one data file
  // carries them all. PageHarness would not do here: it adds only two sets and keeps the default
  // scale.
  for (const compiler::GlyphSetInfo& set : compiler::kGlyphSets)
    manifest += compiler::GlyphSetManifestLine(set) + "\n";
  const test::DataFixture fixture = test::BuildFixture({{"f1.txt", text}}, manifest);
  ASSERT_TRUE(fixture.result.ok) << fixture.result.message;
  for (const int scale : {2, 3, 4}) {
    SCOPED_TRACE(scale);
    test::HeadlessSession h(scale);
    ASSERT_TRUE(h.UseData(fixture.dataFile));
    FindSection(h.s, "AINFOF1");
    ASSERT_EQ(h.s.statusCode, 0);
    h.s.info.info1Start = h.s.data.sectionStart;
    h.s.info.info1End = h.s.data.sectionEnd;
    h.s.info.helpPage = 1;
    // Filled by reference from the shot handler while the page is open, so it must outlive the
    // call of ShowInformationPage.
    Image page;
    h.platform.SetShotHandler([&](const std::string&, const Image& image) { page = image; });
    h.platform.SetScript(
        {{ScriptStep::Kind::kShot, "", "page"}, {ScriptStep::Kind::kKey, keys::kEsc, ""}});
    ShowInformationPage(h.s);
    ASSERT_EQ(page.width_px, 320 * scale);
    const uint32_t ink = ToXrgb(PaletteColour(h.s.screen, Palette::kSlate));
    // Looks across the full width for the exact ink colour; one such pixel is enough to make the
    // row count as inked.
    auto rowHasInk = [&](int y) {
      for (int x = 0; x < page.width_px; ++x)
        if (page.pixels[static_cast<size_t>(y) * page.width_px + x] == ink) return true;
      return false;
    };
    for (int r = 0; r + 1 < 37; ++r) {
      // Measures from one line's y to the next line's y, turned into pixels. At scale 3 the first
      // pair gives 11 * 3 / 2 = 16 and 23 * 3 / 2 = 34 in whole numbers, so 18 pixel rows are
      // looked at and one of them must be empty.
      const int from = (11 + 12 * r) * scale / 2, to = (11 + 12 * (r + 1)) * scale / 2;
      int gap = 0;
      for (int y = from; y < to; ++y) gap += rowHasInk(y) ? 0 : 1;
      EXPECT_GE(gap, 1) << "between line " << r << " and " << r + 1;
    }
  }
}

TEST(InformationPageTest, LeavingPutsTheWindowBackPixelForPixel) {
  // The three ways out differ in what they leave behind: Esc an empty keyText, Enter its own key
  // for the caller, and a closed window the quit flag.
  struct LeaveCase {
    std::vector<std::string> keys;
    std::string keyText;
    bool quit;
  };
  const std::vector<LeaveCase> cases = {
      {{keys::kPgDn, keys::kEsc}, "", false},
      {{keys::kDown, keys::kEnter}, keys::kEnter, false},
      {{keys::kDown}, "", true},  // the script runs out: the window was closed
  };
  for (const LeaveCase& c : cases) {
    // A new session for each case, as a quit flag from one would carry over into the next.
    PageHarness h;
    h.Open({{"f1.txt", Lines(100, "Linje")}}, "AINFOF1 text f1.txt record=160\n");
    h.FindPage(1, "AINFOF1");
    // Something to put back: stripes in several colours and a few pixels.
    for (int i = 0; i < 12; ++i)
      FillBox(h.s.screen, 50.0 * i, 0, 50.0 * i + 30, 479, PaletteColour(h.s.screen, i + 1));
    // Lies inside the first stripe in another colour, so a restore that only gets large areas
    // right is noticed.
    SetPixel(h.s.screen, 3, 3, PaletteColour(h.s.screen, 12));
    const Image before = h.platform.SaveImage();
    // Set to 1 so that the 0 expected afterwards must come from the visit to the page.
    h.s.shell.startScreenDrawn = 1;
    h.Keys(c.keys);

    ShowInformationPage(h.s);

    const Image after = h.platform.SaveImage();
    EXPECT_EQ(after.width_px, before.width_px);
    // Compared as a plain truth value; an equality assertion would print both pixel arrays on
    // failure.
    EXPECT_TRUE(after.pixels == before.pixels) << "window not restored";
    // While it was open the page was really on the screen, text and all.
    ASSERT_FALSE(h.shots.empty());
    // Without this check a page that never drew anything would pass the comparison above.
    EXPECT_FALSE(h.shots[0].pixels == before.pixels);
    const uint32_t textColour = ToXrgb(PaletteColour(h.s.screen, 10));
    EXPECT_GT(std::count(h.shots[0].pixels.begin(), h.shots[0].pixels.end(), textColour), 100);
    EXPECT_EQ(h.s.shell.startScreenDrawn, 0);
    EXPECT_EQ(h.s.shell.keyText, c.keyText);
    EXPECT_EQ(h.s.screen.quit, c.quit);
  }
}

TEST(InformationPageTest, TruncatedOrDamagedSectionsStayInsideTheFile) {
  // Two whole lines and a third of 50 bytes.
  std::string bytes(160, ' ');
  // Five characters replace five, so the line keeps its 160 bytes. The data comes to 160 + 160 +
  // 50 = 370 bytes.
  bytes.replace(0, 5, "Forst");
  std::string second(160, ' ');
  second.replace(0, 5, "Andet");
  bytes += second + "Tredje" + std::string(44, ' ');
  PageHarness h;
  h.Open({{"odd.bin", bytes}}, "AINFOF1 bytes odd.bin\n");
  h.FindPage(1, "AINFOF1");
  h.Keys({keys::kEnd, keys::kEsc});

  ShowInformationPage(h.s);

  const auto lines = PageLines(h.Pass(0));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].text, "Tredje");
  // Three lines are fewer than a page, so End has nowhere to go.
  EXPECT_EQ(h.topLines[1], 0);

  // An end beyond the file, and a start behind the end.
  const int32_t size = static_cast<int32_t>(h.s.data.file.Size());
  // In the third range both limits lie beyond the file. Only the bounds of the top line are
  // checked for these ranges, as the lines drawn from them have no fixed text.
  const std::vector<std::pair<int32_t, int32_t>> ranges = {
      {size - 100, size + 100000}, {size - 10, size - 400}, {size + 500, size + 900}};
  for (const auto& [start, end] : ranges) {
    h.s.info.info1Start = start;
    h.s.info.info1End = end;
    // The earlier script is used up, so each visit needs its own. helpPage is still 1 from
    // FindPage, which is why changing the limits of page 1 is enough.
    h.Keys({keys::kEnd, keys::kPgDn, keys::kEsc});
    ShowInformationPage(h.s);
    EXPECT_GE(h.s.info.infoTopLine, 0);
    // With a short section the highest top line can count as 0 at the least, hence the max.
    EXPECT_LE(h.s.info.infoTopLine, std::max(h.s.info.infoMaxTop, 0));
  }
}

// ---------------------------------------------------------------------------
// Issue lines

class IssueLinesTest : public testing::Test {
 protected:
  // Every line carries its own number, so a drawn text tells which line of the section was read.
  // The section name begins with the issue letter.
  void SetUp() override {
    std::string lines;
    for (int i = 1; i <= 32; ++i) lines += "Linje " + std::to_string(i) + "\n";
    h.Open({{"f0.txt", lines}}, "AINFOF0 text f0.txt record=160 indent=4\n");
    h.s.selection.issueLetter = "A";
  }

  std::vector<TextEvent> Draw(int firstLine) {
    // Emptied first, so the copy returned holds the texts of this one call.
    h.log.texts.clear();
    ShowIssueLines(h.s, firstLine);
    return h.log.texts;
  }

  PageHarness h;
};

struct Expected {
  int y;
  std::string text;
};

void ExpectTexts(const std::vector<TextEvent>& texts, int x, const std::vector<Expected>& expected,
                 Colour colour) {
  // Ends the helper on a wrong count, before the loop uses one index for both lists.
  ASSERT_EQ(texts.size(), expected.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i].x, x) << i;
    EXPECT_EQ(texts[i].y, expected[i].y) << i;
    EXPECT_EQ(texts[i].text, expected[i].text) << i;
    EXPECT_EQ(texts[i].colour, colour) << i;
  }
}

TEST_F(IssueLinesTest, SheetViewShowsLinesNineToFifteenAndTheVersion) {
  // Version and notice share one text here, with four blanks between them. The notice's leading
  // zero byte takes part in the comparison, because both sides are std::string.
  const std::string notice = "SKIVORA Version 7.01    " + h.s.shell.ownerNotice;
  ExpectTexts(Draw(9), 320,
              {{406, "Linje 9"},
               {416, "Linje 10"},
               {426, "Linje 11"},
               {436, "Linje 12"},
               {446, "Linje 13"},
               {456, "Linje 14"},
               {466, "Linje 15"},
               {476, notice}},
              PaletteColour(h.s.screen, 10));
  EXPECT_EQ(h.s.screen.drawMode, 0);
  EXPECT_EQ(h.s.screen.drawFont, h.s.screen.smallFont);
  EXPECT_EQ(h.s.screen.drawSpaceWidth, 2);
}

TEST_F(IssueLinesTest, ClicheScreenShowsLinesSeventeenToTwentyThree) {
  const std::string notice = "SKIVORA Version 7.01    " + h.s.shell.ownerNotice;
  ExpectTexts(Draw(17), 320,
              {{406, "Linje 17"},
               {416, "Linje 18"},
               {426, "Linje 19"},
               {436, "Linje 20"},
               {446, "Linje 21"},
               {456, "Linje 22"},
               {466, "Linje 23"},
               {476, notice}},
              PaletteColour(h.s.screen, 10));
}

TEST_F(IssueLinesTest, BlockedNumberOrderDropsTheFirstFourLinesAndMovesTheRestUp) {
  h.s.info.numberOrderBlocked = true;
  const std::string notice = "SKIVORA Version 7.01    " + h.s.shell.ownerNotice;
  ExpectTexts(Draw(17), 320,
              {{426, "Linje 21"}, {436, "Linje 22"}, {446, "Linje 23"}, {476, notice}},
              PaletteColour(h.s.screen, 10));
}

TEST_F(IssueLinesTest, CompositeScreenShowsFrameLinesOnlyForASingleSheetSet) {
  struct Case {
    int16_t mode;
    std::string compositeText;
    bool frameLines;
  };
  // Two conditions must hold together: mode 2 and a composite text that is more than blanks. Each
  // of the other rows fails one of them.
  const std::vector<Case> cases = {
      {1, " (kun A-ark)", false}, {2, " (kun A-ark)", true}, {2, "  ", false}, {2, "", false}};
  for (const Case& c : cases) {
    h.s.remembered.compositeMode = c.mode;
    h.s.info.compositeText = c.compositeText;
    std::vector<Expected> expected;
    if (c.frameLines) expected = {{436, "Linje 28"}, {446, "Linje 29"}, {456, "Linje 30"}};
    expected.push_back({466, "SKIVORA Version 7.01"});
    expected.push_back({476, h.s.shell.ownerNotice});
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " text '" + c.compositeText + "'");
    ExpectTexts(Draw(25), 534, expected, PaletteColour(h.s.screen, 10));
  }
}

TEST_F(IssueLinesTest, MissingSectionStillShowsTheVersionLine) {
  // No section belongs to this letter; the version line comes from the session and does not depend
  // on one.
  h.s.selection.issueLetter = "Z";
  const auto texts = Draw(9);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].y, 476);
}

TEST_F(IssueLinesTest, OtherFirstLinesDrawNothing) { EXPECT_TRUE(Draw(1).empty()); }

TEST_F(IssueLinesTest, ClearsTheScreensArea) {
  // A colour other than the cleared one covers the window first, so a pixel shows whether it was
  // cleared. At this scale a design unit is one pixel, and the points can be used directly. The
  // cleared area is no plain rectangle: at y 410 it includes x 110 but not x 50.
  FillBox(h.s.screen, 0, 0, 639, 479, PaletteColour(h.s.screen, 4));
  ShowIssueLines(h.s, 9);
  const Surface& surface = h.platform.GetSurface();
  EXPECT_EQ(surface.PixelAt(5, 470),
            ToXrgb(PaletteColour(h.s.screen, 15)));  // below the sheet view
  EXPECT_EQ(surface.PixelAt(110, 410),
            ToXrgb(PaletteColour(h.s.screen, 15)));  // above it, in the middle
  EXPECT_EQ(surface.PixelAt(50, 410), ToXrgb(PaletteColour(h.s.screen, 4)));  // left of that strip
}

// ---------------------------------------------------------------------------
// Printing information

struct NameCase {
  const char* issue;
  const char* value;
  const char* printing;
  const char* name;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.issue << c.value << c.printing; }

class PrintingInfoNameTest : public testing::TestWithParam<NameCase> {};

// The name is built from the selection alone, so a bare state without a data file is enough.
TEST_P(PrintingInfoNameTest, IsIssueDValueAndPrintingCutToEight) {
  SessionState s;
  s.selection.issueLetter = GetParam().issue;
  s.selection.currentValue = GetParam().value;
  s.selection.currentPrinting = GetParam().printing;
  EXPECT_EQ(PrintingInfoSectionName(s), GetParam().name);
}

// The byte \x9b becomes the letter O, as names go: "V", "D", "20O" and "14" give VD20O14. The cut
// to eight characters makes printings 14a and 14ab share the name VD20O14a.
INSTANTIATE_TEST_SUITE_P(Names, PrintingInfoNameTest,
                         testing::Values(NameCase{"V", "20\x9b", "14", "VD20O14"},
                                         NameCase{"V", "20\x9b", "14a", "VD20O14a"},
                                         NameCase{"V", "20\x9b", "14ab", "VD20O14a"},
                                         NameCase{"A", "4s", "12", "AD4s12"},
                                         NameCase{"M", "100\x9b", "12", "MD100O12"},
                                         NameCase{"I", "16a", "6", "ID16a6"}));

// The stored form of a 120-byte printing record: the text from last to
// first, each byte as K - byte.
std::string Scramble(std::string text) {
  // Pads with blanks, or cuts, to exactly one record.
  text.resize(format::kPrintingInfoRecordSize, ' ');
  std::string out;
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    // The step is its own inverse: K - (K - b) is b again, and reversing twice restores the order.
    // The cast keeps the low eight bits when the difference is negative.
    out += static_cast<char>(format::kRecordKey - static_cast<uint8_t>(*it));
  }
  return out;
}

class PrintingInfoTest : public testing::Test {
 protected:
  void SetUp() override {
    // short.bin holds one whole record and the first 60 bytes of a second. As records are stored
    // from last to first, those 60 bytes are the blanks from the end of the text.
    h.Open({{"v20.txt", "Trykt 1890\nPlade B\nSidste linje\n"},
            {"a4s4.txt", Lines(7, "Linje")},
            {"a4s5.txt", Lines(7, "Linje")},
            {"short.bin", Scramble("Hel linje") + Scramble("Halv").substr(0, 60)}},
           "VD20O14 scrambled v20.txt\n"
           "AD4s4 scrambled a4s4.txt\n"
           "AD4s5 scrambled a4s5.txt\n"
           "AD8s1 bytes short.bin\n");
  }

  std::vector<TextEvent> Show(const char* issue, const char* value, const char* printing,
                              int16_t screen) {
    // These three fields form the section name; the screen number decides the cleared area and can
    // change how many lines are drawn.
    h.s.selection.issueLetter = issue;
    h.s.selection.currentValue = value;
    h.s.selection.currentPrinting = printing;
    h.s.info.currentScreen = screen;
    h.log.texts.clear();
    ShowPrintingInfo(h.s);
    return h.log.texts;
  }

  PageHarness h;
};

TEST_F(PrintingInfoTest, DrawsTheDescrambledRecordsUpToTheEndRecord) {
  // The file has three lines and the list stops after them, short of the seven lines it can reach
  // in the next test.
  ExpectTexts(Show("V", "20\x9b", "14", 5), 321,
              {{416, "Trykt 1890"}, {426, "Plade B"}, {436, "Sidste linje"}},
              PaletteColour(h.s.screen, 18));
  EXPECT_EQ(h.s.screen.drawMode, 0);
  EXPECT_EQ(h.s.screen.drawFont, h.s.screen.smallFont);
}

TEST_F(PrintingInfoTest, SevenRecordsWithoutEndRecordAndTheTwoShortenedPrintings) {
  struct Case {
    const char* printing;
    int16_t screen;
    size_t lines;
  };
  // Only printing 4 on screen 6 loses its last line; the same printing on screens 5 and 1, and
  // printing 5 on screen 6, show all seven.
  const std::vector<Case> cases = {{"4", 5, 7}, {"4", 6, 6}, {"5", 6, 7}, {"4", 1, 7}};
  for (const Case& c : cases) {
    const auto texts = Show("A", "4s", c.printing, c.screen);
    EXPECT_EQ(texts.size(), c.lines) << c.printing << " on screen " << c.screen;
    if (!texts.empty()) {
      // Lines counts from 0, so the last text bears the count less one: six texts end with "Linje
      // 005".
      EXPECT_EQ(texts.back().text, "Linje 00" + std::to_string(texts.size() - 1));
    }
  }
}

TEST_F(PrintingInfoTest, TruncatedRecordEndsTheList) {
  const auto texts = Show("A", "8s", "1", 5);
  // The half record is dropped whole, without a partial or empty text.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "Hel linje");
}

TEST_F(PrintingInfoTest, MissingSectionDrawsNothing) {
  EXPECT_TRUE(Show("A", "8s", "2", 5).empty());
}

TEST_F(PrintingInfoTest, ClearsTheAreaOfTheSheetViewAndTheClicheScreenOnly) {
  struct Case {
    int16_t screen;
    int x, y;  // a design point in the area of that screen
    bool cleared;
  };
  // Screen 6 clears a narrower area than screen 5: x 20 at y 450 is cleared on 5 and kept on 6.
  const std::vector<Case> cases = {{5, 20, 450, true},
                                   {5, 150, 405, true},
                                   {6, 100, 450, true},
                                   {6, 20, 450, false},
                                   {7, 150, 450, false}};
  for (const Case& c : cases) {
    // Painted anew for each case, or the area cleared by the one before would still show.
    FillBox(h.s.screen, 0, 0, 639, 479, PaletteColour(h.s.screen, 4));
    // This printing has no section, so no text can cover the point; it also shows that the area is
    // cleared when there is nothing to draw.
    Show("A", "8s", "2", c.screen);
    const uint32_t pixel = h.platform.GetSurface().PixelAt(c.x, c.y);
    EXPECT_EQ(pixel == ToXrgb(PaletteColour(h.s.screen, 15)), c.cleared) << "screen " << c.screen;
  }
}

// The pages as a collector sees them, with their tables: the Iceland page
// (its values and the four bicoloured aur values) at 640 x 480, the general page with its tabbed
// list of issues at 960 x 720 and the bicoloured page's table at 1280 x 960.
//   SKV_UPDATE_GOLDEN=1 build/tests/skivora_tests --gtest_filter='*InformationPageGolden*'
// rewrites them; look at each new image before committing it.
class InformationPageGolden : public testing::TestWithParam<test::ScreenGoldenCase> {};

TEST_P(InformationPageGolden, MatchesTheImage) { test::ExpectScreenMatchesGolden(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Pages, InformationPageGolden,
    testing::Values(test::ScreenGoldenCase{"info_I_F2_end_640x480.png", " 2", "I F2 End"},
                    test::ScreenGoldenCase{"info_F1_960x720.png", " 3", "F1"},
                    test::ScreenGoldenCase{"info_T_F2_1280x960.png", " 4", "T F2 End"}),
    [](const auto& info) {
      const std::string name = info.param.file;
      // Test names may not contain a dot, so the extension is cut off: info_F1_960x720.png gives
      // info_F1_960x720.
      return name.substr(0, name.find('.'));
    });

}  // namespace
}  // namespace skv
