// The start screen's drawing: the picture line counts and the run formula of
// stamp pictures on small pictures of our own, and on the demonstration data
// set the pictures inside the picture area, the logo, the menu and its
// layout at all three window sizes, and two golden images.
//
// Golden images: tests/files/golden/*.png hold the start screen of T 2s at
// 640 x 480 and of V 5 øre at 1280 x 960. After an intended change of the
// start screen, the sample pictures or the glyph sets, run
//   SKV_UPDATE_GOLDEN=1 build/tests/skivora_tests --gtest_filter='*StartScreenGolden*'
// to rewrite them, and look at the new images before committing them. A
// mismatch leaves the image drawn by the test next to the golden name in the
// system's temporary directory.
#include "shell/start_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/issue_catalogue.h"
#include "catalogue/stamp_pictures.h"
#include "data/cp850.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/key_script.h"
#include "screen/primitives.h"
#include "session/data_access.h"
#include "session/session_state.h"
#include "shell/program.h"
#include "tests/headless_session.h"
#include "tests/test_support.h"
#include "tools/compiler/data_compiler.h"
#include "tools/sample/sample_data.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

std::string Cp(const char* utf8) { return cp850::FromUtf8(utf8); }

// ---------------------------------------------------------------------------
// Small pictures built by the data compiler from PBM images.

// One ink run of a picture row, both ends inclusive, in picture units.
struct InkRun {
  int start, end;
};
using PictureRows = std::vector<std::vector<InkRun>>;

// A plain PBM (P1) of the rows; width just wide enough for the runs.
std::string Pbm(const PictureRows& rows) {
  int width = 1;
  for (const auto& row : rows)
    for (const InkRun& run : row) width = std::max(width, run.end + 1);
  std::string out = "P1\n" + std::to_string(width) + " " + std::to_string(rows.size()) + "\n";
  for (const auto& row : rows) {
    std::string bits(static_cast<size_t>(width), '0');
    for (const InkRun& run : row)
      for (int x = run.start; x <= run.end; ++x) bits[static_cast<size_t>(x)] = '1';
    for (char bit : bits) {
      out += bit;
      out += ' ';
    }
    out += '\n';
  }
  return out;
}

PictureRows SameRows(int count, std::vector<InkRun> runs) {
  return PictureRows(static_cast<size_t>(count), runs);
}

const Colour kInk = MakeColour(200, 10, 20);
const Colour kPaper = MakeColour(255, 255, 255);

// A session on a data file of picture sections, drawing on a headless
// window of its own size (not one of the program's sizes).
class PictureHarness {
 public:
  // pictures: section name -> rows. The sections are stored in map order.
  void Build(const std::map<std::string, PictureRows>& pictures) {
    std::map<std::string, std::string> files;
    std::string manifest;
    for (const auto& [name, rows] : pictures) {
      files[name + ".pbm"] = Pbm(rows);
      manifest += name + " picture " + name + ".pbm\n";
    }
    fixture_ = test::BuildFixture(files, manifest);
    ASSERT_TRUE(fixture_.result.ok) << fixture_.result.message;
    ASSERT_TRUE(test::OpenDataFile(s, fixture_.dataFile));
    s.screen.platform = &platform;
  }

  void Window(int width_px, int height_px) {
    platform.OpenWindow(width_px, height_px, 0, 0, "pictures");
    platform.GetSurface().Clear(kPaper);
  }

  int32_t Find(const std::string& name) {
    s.statusCode = 0;
    FindSection(s, name);
    EXPECT_EQ(s.statusCode, 0) << name;
    return s.data.sectionStart;
  }

  // Draws a section at (originX, rowY) and returns how far pictureRowY moved.
  int Draw(const std::string& name, std::string issueText, int scale, int originX = 0,
           int rowY = 0) {
    s.screen.scaleFactor = static_cast<int16_t>(scale);
    s.picture.pictureOriginX = originX;
    s.picture.pictureRowY = rowY;
    s.picture.pictureColour = kInk;
    platform.GetSurface().Clear(kPaper);
    DrawStampPicture(s, Find(name), issueText);
    return s.picture.pictureRowY - rowY;
  }

  // The ink of one pixel row as inclusive ranges.
  std::vector<InkRun> InkRuns(int y) {
    std::vector<InkRun> runs;
    const Surface& surface = platform.GetSurface();
    for (int x = 0; x < surface.Width(); ++x) {
      if (surface.PixelAt(x, y) != ToXrgb(kInk)) continue;
      if (!runs.empty() && runs.back().end == x - 1) {
        runs.back().end = x;
      } else {
        runs.push_back({x, x});
      }
    }
    return runs;
  }

  // The pixel rows that hold any ink.
  std::vector<int> InkRows() {
    std::vector<int> rows;
    const Surface& surface = platform.GetSurface();
    for (int y = 0; y < surface.Height(); ++y)
      if (!InkRuns(y).empty()) rows.push_back(y);
    return rows;
  }

  SessionState s;
  HeadlessPlatform platform;
  test::DataFixture fixture_;
};

bool operator==(const InkRun& a, const InkRun& b) { return a.start == b.start && a.end == b.end; }
void PrintTo(const InkRun& r, std::ostream* os) { *os << "[" << r.start << "," << r.end << "]"; }

TEST(StampPictureLineCount, ByTheFirstCharacterOfTheIssueText) {
  struct Case {
    const char* issueText;
    int lines;
    const char* textAfter;
  };
  const Case cases[] = {
      {"R", 688, "R"},
      {"C", 688, "C"},
      {"P", 679, "P"},
      {"L", 687, "L"},
      {"A", 786, "A"},
      {"T", 733, "T"},
      {"V", 733, "V"},
      {"M", 733, "M"},
      {"I", 733, "I"},
      {"J", 733, "J"},
      {"", 733, ""},
      // The type pages pass "v" or "o" and a letter; only the letter stays.
      {"vA", 749, "A"},
      {"v", 749, "v"},
      {"oT", 853, "T"},
      {"oCP", 853, "P"},
      {"Ax", 786, "Ax"},
  };
  for (const Case& c : cases) {
    std::string text = c.issueText;
    EXPECT_EQ(StampPictureLineCount(text), c.lines) << "'" << c.issueText << "'";
    EXPECT_EQ(text, c.textAfter) << "'" << c.issueText << "'";
  }
}

TEST(DrawStampPicture, LinesDrawnByScale) {
  PictureHarness h;
  // Longer than any issue's line count, so that the count decides.
  h.Build({{"X900", SameRows(900, {{0, 7}})}});
  h.Window(40, 1000);
  struct Case {
    const char* issueText;
    int scale;
    int rows;  // pixel rows drawn
  };
  const Case cases[] = {
      {"C", 2, 344}, {"C", 3, 516}, {"C", 4, 688},  {"R", 3, 516},  {"P", 2, 339},  {"P", 3, 509},
      {"P", 4, 679}, {"L", 4, 687}, {"A", 2, 393},  {"A", 3, 590},  {"A", 4, 786},  {"T", 2, 366},
      {"T", 3, 550}, {"T", 4, 733}, {"vV", 2, 374}, {"vV", 3, 562}, {"oT", 4, 853},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.issueText) + " at scale " + std::to_string(c.scale));
    const int advanced = h.Draw("X900", c.issueText, c.scale, 0, 20);
    EXPECT_EQ(advanced, c.rows);
    // A drawn line moves down one pixel first: rows 21 .. 20 + rows, no gaps.
    const std::vector<int> rows = h.InkRows();
    ASSERT_EQ(rows.size(), static_cast<size_t>(c.rows));
    EXPECT_EQ(rows.front(), 21);
    EXPECT_EQ(rows.back(), 20 + c.rows);
  }
}

TEST(DrawStampPicture, WhichLinesAreDrawn) {
  // Line i (from 1) carries a run whose length tells i modulo 4.
  PictureRows rows;
  for (int i = 1; i <= 733; ++i) rows.push_back({{0, 4 * (i % 4) + 3}});
  PictureHarness h;
  h.Build({{"MOD4", rows}});
  h.Window(40, 800);
  struct Case {
    int scale;
    std::vector<int> widths;  // pixel widths of the first drawn rows
  };
  const Case cases[] = {
      // every second line: 2, 4, 6, ...
      {2, {6, 2, 6, 2, 6, 2}},
      // three of four: 1, 2, 4, 5, 6, 8, ...
      {3, {6, 9, 3, 6, 9, 3}},
      // every line
      {4, {8, 12, 16, 4, 8, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale));
    h.Draw("MOD4", "T", c.scale, 0, 0);
    for (size_t i = 0; i < c.widths.size(); ++i) {
      const std::vector<InkRun> runs = h.InkRuns(static_cast<int>(i) + 1);
      ASSERT_EQ(runs.size(), 1u) << "row " << i + 1;
      EXPECT_EQ(runs[0], (InkRun{0, c.widths[i] - 1})) << "row " << i + 1;
    }
  }
}

TEST(DrawStampPicture, RunsByTheirLength) {
  struct Case {
    std::vector<InkRun> runs;  // the picture line, in picture units
    int scale;
    std::vector<InkRun> drawn;  // pixels, picture origin at x 10
  };
  const Case cases[] = {
      // Runs of three units or more end at origin + floor(k e / 4) + 1 ...
      {{{1, 4}}, 3, {{10, 13}}},
      {{{2, 9}}, 3, {{11, 16}}},
      {{{1, 4}}, 2, {{10, 12}}},
      // ... shorter ones add the scaled length to the scaled start.
      {{{1, 2}}, 3, {{10, 10}}},
      {{{5, 7}}, 3, {{13, 14}}},
      {{{6, 6}}, 3, {{14, 14}}},
      {{{1, 2}}, 2, {{10, 10}}},
      {{{3, 5}}, 2, {{11, 12}}},
      {{{0, 0}}, 2, {{10, 10}}},
      // At scale 4 both give the run itself.
      {{{1, 2}}, 4, {{11, 12}}},
      // Coordinates from 255 on are stored with escapes.
      {{{255, 258}}, 4, {{265, 268}}},
      {{{254, 256}}, 4, {{264, 266}}},
      {{{600, 603}}, 4, {{610, 613}}},
      {{{3, 5}, {300, 310}, {520, 521}}, 4, {{13, 15}, {310, 320}, {530, 531}}},
  };
  std::map<std::string, PictureRows> pictures;
  for (size_t i = 0; i < std::size(cases); ++i)
    pictures["RUN" + std::to_string(i)] = SameRows(8, cases[i].runs);
  PictureHarness h;
  h.Build(pictures);
  h.Window(700, 20);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i) + " at scale " + std::to_string(c.scale));
    // Issue T pictures are long: the 8 rows are followed by empty lines.
    h.Draw("RUN" + std::to_string(i), "T", c.scale, 10, 0);
    EXPECT_EQ(h.InkRuns(1), c.drawn);
  }
}

TEST(DrawStampPicture, StartZeroDrawsNothing) {
  PictureHarness h;
  h.Build({{"X900", SameRows(900, {{0, 7}})}});
  h.Window(40, 1000);
  h.Find("X900");  // the file stands at a picture, yet start 0 means none
  h.s.screen.scaleFactor = 4;
  h.s.picture.pictureRowY = 33;
  h.s.picture.pictureColour = kInk;
  std::string text = "vT";
  DrawStampPicture(h.s, 0, text);
  EXPECT_TRUE(h.InkRows().empty());
  EXPECT_EQ(h.s.picture.pictureRowY, 33);
  EXPECT_EQ(text, "vT");
}

TEST(DrawStampPicture, PictureCutOffByTheEndOfTheFile) {
  // 30 lines of one run, a line of two runs, and 9 more lines; the file is
  // cut in the middle of the two-run line, without the zero bytes that
  // normally follow the last section.
  PictureRows rows = SameRows(30, {{0, 3}});
  rows.push_back({{0, 3}, {10, 13}});
  for (int i = 0; i < 9; ++i) rows.push_back({{20, 23}});
  PictureHarness h;
  h.Build({{"CUT", rows}});
  const int32_t start = h.Find("CUT");
  // Byte 1 unused, 30 lines of 3 bytes, then the count and the first pair.
  const std::span<const uint8_t> image = h.s.data.file.Bytes();
  std::vector<uint8_t> bytes(image.begin(), image.end());
  ASSERT_EQ(bytes[static_cast<size_t>(start) + 1 + 90], 4) << "the fifth line's count byte";
  bytes.resize(static_cast<size_t>(start) + 1 + 90 + 3);
  h.s.data.file.OpenImage(bytes);
  h.Window(40, 800);

  h.s.screen.scaleFactor = 4;
  h.s.picture.pictureRowY = 0;
  h.s.picture.pictureColour = kInk;
  std::string text = "C";  // 688 lines wanted, 31 there
  DrawStampPicture(h.s, start, text);

  const std::vector<int> inkRows = h.InkRows();
  ASSERT_EQ(inkRows.size(), 31u);
  EXPECT_EQ(inkRows.back(), 31);
  EXPECT_EQ(h.InkRuns(30), (std::vector<InkRun>{{0, 3}}));
  EXPECT_EQ(h.InkRuns(31), (std::vector<InkRun>{{0, 3}})) << "what there is of the cut line";
  EXPECT_LE(h.s.data.file.Position(), h.s.data.file.Size());
}

// ---------------------------------------------------------------------------
// The start screen on the demonstration data set.

using test::BundledDataFile;

using TextLog = test::RecordingLog;
using test::TextEvent;

// Picture colours no palette entry has, so that their pixels are the
// picture's and nothing else's.
const Colour kStampInk = MakeColour(1, 2, 3);
const Colour kFrameInk = MakeColour(4, 5, 6);

// A session on the demonstration data set in a scratch working directory
// (a missing picture would delete the settings file there).
class StartScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(BundledDataFile().empty()) << "no demonstration data file";
    previous_ = fs::current_path();
    fs::current_path(work_.Path());
    ASSERT_TRUE(h_.UseBundledData());
  }
  void TearDown() override { fs::current_path(previous_); }

  void OpenWindow(int scale) { h_.Rescale(scale); }

  void Choose(const std::string& issue, const std::string& value) {
    s_->selection.issueLetter = issue;
    s_->selection.currentValue = value;
    s_->picture.stampColour = kStampInk;
    s_->picture.frameColour = kFrameInk;
  }

  Surface& Screen() { return platform_.GetSurface(); }
  int Px(double design) const { return static_cast<int>(DesignToPixel(s_->screen, design)); }
  // The last pixel of a box whose far corner is the design unit v.
  int FarPx(double design) const { return Px(design + 1) - 1; }
  uint32_t Palette(int entry) const { return ToXrgb(PaletteColour(s_->screen, entry)); }

  test::TempDir work_;
  fs::path previous_;
  test::HeadlessSession h_;
  SessionState* s_ = &h_.s;
  HeadlessPlatform& platform_ = h_.platform;
  TextLog& log_ = h_.log;
};

// Pixel rectangle, inclusive.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  long count = 0;
  void Add(int x, int y) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
    ++count;
  }
};

TEST_F(StartScreenTest, EveryStampPictureSitsInThePictureArea) {
  const char* issues = "CPLATVMIJ";
  for (int scale = 2; scale <= 4; ++scale) {
    OpenWindow(scale);
    // The picture area in pixels.
    const int left = Px(31), top = Px(31), right = FarPx(389), bottom = FarPx(449);
    for (const char* letter = issues; *letter != '\0'; ++letter) {
      for (const IssueValue& entry : IssueValues(std::string(1, *letter))) {
        const std::string name = entry.issueLetter + cp850::ToUtf8(entry.value);
        SCOPED_TRACE(name + " at scale " + std::to_string(scale));
        Choose(entry.issueLetter, entry.value);
        s_->shell.startScreenDrawn = 1;  // the picture area alone
        Screen().Clear(PaletteColour(s_->screen, 8));
        DrawStartScreen(*s_);
        ASSERT_EQ(s_->selection.issueLetter, entry.issueLetter) << "the picture is missing";
        ASSERT_EQ(s_->selection.currentValue, entry.value) << "the picture is missing";

        Box stamp, frame;
        for (int y = 0; y < Screen().Height(); ++y) {
          for (int x = 0; x < Screen().Width(); ++x) {
            const uint32_t p = Screen().PixelAt(x, y);
            if (p == ToXrgb(kStampInk)) stamp.Add(x, y);
            if (p == ToXrgb(kFrameInk)) frame.Add(x, y);
          }
        }
        // A stamp fills a good part of the area; a third of its width and
        // height at the least.
        ASSERT_GT(stamp.count, 0);
        EXPECT_GE(stamp.left, left);
        EXPECT_LE(stamp.right, right);
        EXPECT_GE(stamp.top, top);
        EXPECT_LE(stamp.bottom, bottom);
        EXPECT_GT(stamp.right - stamp.left, (right - left) / 3);
        EXPECT_GT(stamp.bottom - stamp.top, (bottom - top) / 3);
        if (entry.issueLetter == "T") {
          ASSERT_GT(frame.count, 0) << "the frame of a bicoloured stamp";
          EXPECT_GE(frame.left, left);
          EXPECT_LE(frame.right, right);
          EXPECT_GE(frame.top, top);
          EXPECT_LE(frame.bottom, bottom);
        } else {
          EXPECT_EQ(frame.count, 0);
        }
      }
    }
  }
}

// The menu of the start screen, where each line's key caps stand (design
// units, cap widths 24 or 36) and the baseline of its text.
struct MenuRow {
  int y;
  std::vector<std::pair<int, int>> caps;  // left edge, width
  const char* text;                       // UTF-8
};
const MenuRow kMenuRows[] = {
    {110, {{436, 24}}, "Kvadrater. 3 & 4 cents"},
    {127, {{436, 24}}, "1854 udgaven (punkter)"},
    {161, {{436, 24}}, "1864 udgaven"},
    {178, {{436, 24}}, "Tofarvet udgave"},
    {195, {{436, 24}}, "Våbentypen"},
    {212, {{436, 24}}, "Tjenestefrimærker"},
    {229, {{436, 24}}, "Island. Ovaltypen"},
    {246, {{436, 24}}, "Island. Tjenestemærker"},
    {272, {{454, 24}, {484, 24}}, "Skift værdi"},
    {298, {{454, 36}}, "Start Skivora"},
    {324, {{436, 24}}, "Information om Skivora"},
    {341, {{436, 24}}, "Om den aktuelle udgave"},
    {367, {{482, 24}}, "Afslut"},
    {393, {{472, 24}}, "640 x 480"},
    {409, {{472, 24}}, "960 x 720"},
    {425, {{472, 24}}, "1280 x 960"},
};

TEST_F(StartScreenTest, MenuTextsAndKeyNames) {
  OpenWindow(3);
  Choose("T", "2s");
  DrawStartScreen(*s_);
  struct Expected {
    const char* text;  // UTF-8
    int x, y;
  };
  const Expected expected[] = {
      // Key names centred on their caps (24 wide, "Enter" 36).
      {"C", 448, 110},
      {"P", 448, 127},
      {"A", 448, 161},
      {"T", 448, 178},
      {"V", 448, 195},
      {"M", 448, 212},
      {"I", 448, 229},
      {"J", 448, 246},
      {"↑", 466, 272},
      {"↓", 496, 272},
      {"Enter", 472, 298},
      {"F1", 448, 324},
      {"F2", 448, 341},
      {"Esc", 494, 367},
      {"1", 484, 393},
      {"2", 484, 409},
      {"3", 484, 425},
      // The texts.
      {"Kvadrater. 3 & 4 cents", 475, 110},
      {"1854 udgaven (punkter)", 475, 127},
      {"1864 udgaven", 475, 161},
      {"Tofarvet udgave", 475, 178},
      {"Våbentypen", 475, 195},
      {"Tjenestefrimærker", 475, 212},
      {"Island. Ovaltypen", 475, 229},
      {"Island. Tjenestemærker", 475, 246},
      {"Skift værdi", 520, 272},
      {"Start Skivora", 504, 298},
      {"Information om Skivora", 475, 324},
      {"Om den aktuelle udgave", 475, 341},
      {"Afslut", 518, 367},
      {"640 x 480", 560, 392},
      {"960 x 720", 560, 408},
      {"1280 x 960", 560, 424},
  };
  const Colour white = PaletteColour(s_->screen, 15);
  for (const Expected& e : expected) {
    const std::string text = Cp(e.text);
    const auto found = std::find_if(log_.texts.begin(), log_.texts.end(),
                                    [&](const TextEvent& t) { return t.text == text; });
    ASSERT_NE(found, log_.texts.end()) << e.text;
    EXPECT_EQ(found->x, e.x) << e.text;
    EXPECT_EQ(found->y, e.y) << e.text;
    EXPECT_EQ(found->colour, white) << e.text;
    EXPECT_EQ(std::count_if(log_.texts.begin(), log_.texts.end(),
                            [&](const TextEvent& t) { return t.text == text; }),
              1)
        << e.text << " drawn once";
  }
  // "Version 7.01", five blanks, the notice behind its code-0 sign.
  const auto last = std::find_if(log_.texts.begin(), log_.texts.end(), [](const TextEvent& t) {
    return t.text.starts_with("Version 7.01     ");
  });
  ASSERT_NE(last, log_.texts.end());
  EXPECT_EQ(last->x, 516);
  EXPECT_EQ(last->y, 448);
  EXPECT_EQ(last->text, "Version 7.01     " + s_->shell.ownerNotice);
  EXPECT_EQ(log_.texts.size(), std::size(expected) + 1) << "nothing else is written";
  // Issue L's row stays empty.
  for (const TextEvent& t : log_.texts) EXPECT_NE(t.y, 144) << cp850::ToUtf8(t.text);
}

TEST_F(StartScreenTest, LaterPassesRedrawOnlyThePictureArea) {
  OpenWindow(2);
  Choose("T", "2s");
  DrawStartScreen(*s_);
  EXPECT_EQ(s_->shell.startScreenDrawn, 1);
  const Image first = Screen().GetImage();
  const size_t textsOfFirstPass = log_.texts.size();

  // Paint over the panel: a later pass must leave it alone.
  Screen().FillRect(Px(400), Px(100), Px(630), Px(440), MakeColour(9, 9, 9));
  Screen().FillRect(Px(40), Px(40), Px(380), Px(440), MakeColour(9, 9, 9));
  Choose("T", "3s");
  DrawStartScreen(*s_);
  EXPECT_EQ(log_.texts.size(), textsOfFirstPass) << "no menu text in a later pass";
  EXPECT_EQ(Screen().PixelAt(Px(500), Px(150)), ToXrgb(MakeColour(9, 9, 9)));
  // The picture area is cleared and shows the new value.
  for (int y = Px(40); y <= Px(440); ++y)
    for (int x = Px(40); x <= Px(380); ++x)
      ASSERT_NE(Screen().PixelAt(x, y), ToXrgb(MakeColour(9, 9, 9))) << x << "," << y;
  Choose("T", "2s");
  s_->shell.startScreenDrawn = 0;
  DrawStartScreen(*s_);
  EXPECT_TRUE(Screen().GetImage().pixels == first.pixels) << "a full redraw gives the same screen";
}

TEST_F(StartScreenTest, PanelFitsTheWindowAtEveryScale) {
  for (int scale = 2; scale <= 4; ++scale) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    log_.texts.clear();
    OpenWindow(scale);
    const int width = Screen().Width(), height = Screen().Height();
    // A surface wider than the window on a black background: whatever the
    // screen draws right of the window's edge shows there.
    constexpr int kMargin_px = 300;
    Screen().Resize(width + kMargin_px, height);
    s_->screen.background = MakeColour(0, 0, 0);
    Choose("V", "5\x9b");
    s_->shell.startScreenDrawn = 0;
    DrawStartScreen(*s_);

    const uint32_t white = Palette(15), grey = Palette(8);
    // The grey panel box reaches design unit 640 inclusive, which the window
    // clips; anything else there would be cut off.
    long beyond = 0;
    for (int y = 0; y < height; ++y)
      for (int x = width; x < width + kMargin_px; ++x) {
        const uint32_t p = Screen().PixelAt(x, y);
        beyond += p != 0 && !(p == grey && x <= FarPx(640));
      }
    EXPECT_EQ(beyond, 0) << "pixels drawn right of the window";
    // The logo: white on the grey panel above the menu.
    Box logo;
    for (int y = 0; y < Px(100); ++y)
      for (int x = Px(390); x < width; ++x)
        if (Screen().PixelAt(x, y) == white) logo.Add(x, y);
    EXPECT_GT(logo.count, 500);
    EXPECT_GE(logo.left, Px(430));
    EXPECT_GE(logo.top, Px(4));
    EXPECT_LE(logo.bottom, Px(72));
    EXPECT_GT(logo.right - logo.left, Px(100)) << "the word, not a speck";

    // Issue L's row between P and A: panel grey only.
    long inEmptyRow = 0;
    for (int y = Px(132); y <= Px(148); ++y)
      for (int x = Px(392); x < width; ++x) inEmptyRow += Screen().PixelAt(x, y) != grey;
    EXPECT_EQ(inEmptyRow, 0);

    // Each menu line in its band of rows: the key names inside their caps,
    // the text right of the last cap with a gap, nothing left of the caps.
    for (const MenuRow& row : kMenuRows) {
      SCOPED_TRACE(row.text);
      const int bandTop = Px(row.y - 12), bandBottom = Px(row.y + 4);
      const int capTop = Px(row.y - 9), capBottom = FarPx(row.y + 2);
      const int lastCapRight = FarPx(row.caps.back().first + row.caps.back().second);
      Box text;
      for (int y = bandTop; y <= bandBottom; ++y) {
        for (int x = Px(390); x < width; ++x) {
          if (Screen().PixelAt(x, y) != white) continue;
          bool inCap = false;
          for (const auto& [capX, capWidth] : row.caps) {
            // the name keeps off the cap's edge columns
            if (x > Px(capX) && x < FarPx(capX + capWidth)) inCap = true;
          }
          if (inCap) {
            EXPECT_TRUE(y >= capTop && y <= capBottom)
                << "key name off its cap at " << x << "," << y;
            continue;
          }
          text.Add(x, y);
        }
      }
      ASSERT_GT(text.count, 0) << "the text is drawn";
      EXPECT_GE(text.left, lastCapRight + 2) << "the text keeps clear of the key cap";
      EXPECT_LT(text.right, width - 1) << "the text ends inside the window";
    }

    // The last line, centred under the menu.
    Box version;
    for (int y = Px(436); y <= Px(452); ++y)
      for (int x = Px(392); x < width; ++x)
        if (Screen().PixelAt(x, y) == white) version.Add(x, y);
    EXPECT_GT(version.count, 0);
    EXPECT_GE(version.left, Px(392));
    EXPECT_LT(version.right, width - 1);
  }
}

// ---------------------------------------------------------------------------
// Golden images of the whole window.

struct GoldenCase {
  const char* file;      // below tests/files/golden/
  const char* settings;  // line 1 of the settings file
  const char* keys;      // up to the shot
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.file; }

class StartScreenGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(StartScreenGolden, MatchesTheImage) {
  const GoldenCase& c = GetParam();
  Image shot;
  std::string message;
  ASSERT_TRUE(
      test::ShotOfProgramRun(c.settings, std::string(c.keys) + " shot:golden Esc", shot, message))
      << message;
  const test::GoldenComparison compared = test::CompareWithGolden(shot, c.file);
  EXPECT_TRUE(compared.same) << compared.message;
}

INSTANTIATE_TEST_SUITE_P(Screens, StartScreenGolden,
                         testing::Values(GoldenCase{"start_T2s_640x480.png", " 2", ""},
                                         // V starts at 1 øre; Down gives 5 øre.
                                         GoldenCase{"start_V5o_1280x960.png", " 4", "V Down"}));

}  // namespace
}  // namespace skv
