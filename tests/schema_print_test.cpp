// The schema prints as the collector starts them: F9 and F10 on the sheet
// view, F12 on the cliché-flaw screen. The pages written (read back by
// SDL's own BMP loader and compared with golden images reduced 1 in 8), the
// file names, the window's lines and percentages, the key after a print,
// and every way a page can fail to be written: the older file stays, and
// nothing half-made is left behind. Every test runs in a working directory
// of its own.
#include "sheet/schema_print.h"

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/issue_catalogue.h"
#include "data/cp850.h"
#include "data/frame_kinds.h"
#include "data/text.h"
#include "flaws/bicoloured_flaws.h"
#include "flaws/flaw_drawing.h"
#include "flaws/flaw_record.h"
#include "flaws/flaw_screen.h"
#include "flaws/frame_setting_records.h"
#include "platform/fs/file_system.h"
#include "platform/headless/headless_platform.h"
#include "screen/primitives.h"
#include "search/printing_state.h"
#include "session/screen_setup.h"
#include "session/session_state.h"
#include "sheet/bicoloured_cells.h"
#include "sheet/bicoloured_descriptions.h"
#include "sheet/bicoloured_schema.h"
#include "sheet/bicoloured_sheet_view.h"
#include "sheet/bmp_writer.h"
#include "sheet/schema_drawing.h"
#include "sheet/sheet_cells.h"
#include "sheet/sheet_view.h"
#include "tests/test_support.h"
#include "tools/compiler/glyph_sets.h"

namespace skv {
namespace {

namespace fs = std::filesystem;
namespace col = position_column;

const std::string kPressAKey =
    "Tryk en tast for at forts\x91"
    "tte";

// A headless window whose progress steps a test can act on: the close
// button pressed, or the disk made to fill up.
class PrintPlatform : public HeadlessPlatform {
 public:
  void ShowProgress() override {
    ++steps;
    if (onStep) onStep(steps);
  }
  bool QuitRequested() const override { return closed || HeadlessPlatform::QuitRequested(); }
  int steps = 0;
  bool closed = false;
  std::function<void(int)> onStep;
};

// The superuser passes every permission check of the file system, so a
// read-only directory would not stop it. For such a case the capabilities
// that override the checks are taken out of the effective set (they stay
// permitted and come back with Restore); an ordinary user has none to lose.
class PermissionChecks {
 public:
  void Enforce() {
    if (lowered_) return;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    if (syscall(SYS_capget, &header, saved_) != 0) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
    lowered_ = syscall(SYS_capset, &header, lowered) == 0;
  }
  void Restore() {
    if (!lowered_) return;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    syscall(SYS_capset, &header, saved_);
    lowered_ = false;
  }
  ~PermissionChecks() { Restore(); }

 private:
  bool lowered_ = false;
  __user_cap_data_struct saved_[2]{};
};

// A picture read back by SDL.
struct LoadedBmp {
  SDL_Surface* surface = nullptr;
  ~LoadedBmp() {
    if (surface != nullptr) SDL_FreeSurface(surface);
  }
  bool Black(int x, int y) const {
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
    const uint8_t index = pixels[static_cast<size_t>(y) * surface->pitch + x];
    const SDL_Color c = surface->format->palette->colors[index];
    return c.r == 0 && c.g == 0 && c.b == 0;
  }
  // The canvas pixel (x, y) is picture pixel (x + 48, y - 1).
  bool CanvasBlack(int x, int y) const { return Black(x + 48, y - 1); }
  int CanvasInk(int x1, int y1, int x2, int y2) const {
    int count = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) count += CanvasBlack(x, y) ? 1 : 0;
    }
    return count;
  }
  // 1 in 8 in each direction, grey by the share of black pixels.
  Image Reduced() const {
    Image image;
    image.width_px = surface->w / 8;
    image.height_px = surface->h / 8;
    image.pixels.resize(static_cast<size_t>(image.width_px) * image.height_px);
    for (int y = 0; y < image.height_px; ++y) {
      for (int x = 0; x < image.width_px; ++x) {
        int black = 0;
        for (int dy = 0; dy < 8; ++dy) {
          for (int dx = 0; dx < 8; ++dx) black += Black(8 * x + dx, 8 * y + dy) ? 1 : 0;
        }
        const uint32_t grey = static_cast<uint32_t>(255 - std::min(255, black * 16));
        image.pixels[static_cast<size_t>(y) * image.width_px + x] = grey << 16 | grey << 8 | grey;
      }
    }
    return image;
  }
};

class SchemaPrintTest : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(dir_.Path());
    platform.SetToday({2024, 3, 5});
    platform.SetEventLog(&log);
    s.screen.platform = &platform;
    FillColourTable(s.screen);
    s.screen.scaleFactor = 2;
    CreateProgramWindow(s);
    s.shell.versionLine = "SKIVORA Version 7.01";
    s.shell.ownerNotice = std::string(1, '\0') + " Demonstration";
  }
  void TearDown() override {
    fs::permissions(dir_.Path(), fs::perms::owner_all);
    fs::current_path(previous_);
  }
  void OpenBundledData() {
    ASSERT_FALSE(test::BundledDataFile().empty());
    ASSERT_TRUE(test::OpenDataFile(s, test::BundledDataFile()));
    RenewFonts(s);
  }

  void EnterSheet(const std::string& issue, const std::string& valueUtf8,
                  const std::string& printing) {
    s.selection.issueLetter = issue;
    s.selection.currentValue = cp850::FromUtf8(valueUtf8);
    s.selection.currentPrinting = printing;
    s.selection.previousPrinting = printing;
    EnterSheetView(s);
    DrawSheetViewPass(s);
  }
  // A key of the sheet view with the key that answers "Tryk en tast".
  std::optional<ScreenId> PressSheetKey(const std::string& key, const std::string& after = "x") {
    platform.SetScript({{ScriptStep::Kind::kKey, after, ""}});
    log.texts.clear();
    log.files.clear();
    return HandleSheetViewKey(s, key);
  }

  std::vector<int> Percentages() const {
    std::vector<int> shown;
    for (const test::TextEvent& e : log.texts) {
      if (e.x == 426 && e.y == 372) shown.push_back(std::stoi(e.text));
    }
    return shown;
  }
  bool Drew(int x, int y, const std::string& text) const {
    return std::any_of(log.texts.begin(), log.texts.end(), [&](const test::TextEvent& e) {
      return e.x == x && e.y == y && e.text == text;
    });
  }
  std::vector<std::string> Written() const {
    std::vector<std::string> files;
    for (const std::string& f : log.files) {
      if (f.starts_with("written ") && !f.ends_with(".CFG")) files.push_back(f);
    }
    return files;
  }
  // Nothing of a page is left but its finished file.
  void ExpectNoScratchFiles() const {
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_.Path())) {
      const std::string name = entry.path().filename().string();
      EXPECT_FALSE(name.ends_with(".TMP")) << name << " was left behind";
    }
  }
  std::string WorkingDirectory() const { return cp850::FromUtf8(fs::current_path().string()); }

  test::TempDir dir_;
  fs::path previous_;
  SessionState s;
  PrintPlatform platform;
  test::RecordingLog log;
};

std::vector<int> SheetPercentages() {
  std::vector<int> expected;
  for (int p = 0; p <= 13; ++p) expected.push_back(p);
  for (int step = 1; step <= 6610 / 76; ++step) expected.push_back(13 + step);
  expected.push_back(100);
  return expected;
}

// ---------------------------------------------------------------------------
// Sheet schemas

// F9 on printing 1 of 4 skilling 1864 (two sheets) writes the left sheet.
TEST_F(SchemaPrintTest, ASheetSchemaAsAnIndependentReaderSeesIt) {
  OpenBundledData();
  EnterSheet("A", "4s", "1");
  EXPECT_FALSE(PressSheetKey(keys::kF9).has_value());
  EXPECT_EQ(Written(), (std::vector<std::string>{"written BMPFILE.TMP", "written #A4s1A.BMP"}));
  EXPECT_NE(std::find(log.files.begin(), log.files.end(), "deleted BMPFILE.TMP"), log.files.end());
  ExpectNoScratchFiles();
  EXPECT_TRUE(Drew(382, 372, "Filen    #A4s1A . BMP    dannes"));
  EXPECT_TRUE(
      Drew(320, 385,
           "Filen placeres i:  " + WorkingDirectory() + ".  Kan udskrives med et billedprogram"));
  EXPECT_EQ(Percentages(), SheetPercentages());
  EXPECT_TRUE(Drew(320, 398, kPressAKey));

  const std::vector<uint8_t> bytes = test::ReadBytes("#A4s1A.BMP");
  ASSERT_EQ(bytes.size(), 3886742u);
  const std::array<uint8_t, kBmpHeaderSize> header = BmpHeader(4704, 6610);
  EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));

  LoadedBmp bmp;
  bmp.surface = SDL_LoadBMP("#A4s1A.BMP");
  ASSERT_NE(bmp.surface, nullptr) << SDL_GetError();
  EXPECT_EQ(bmp.surface->w, 4704);
  EXPECT_EQ(bmp.surface->h, 6610);
  ASSERT_NE(bmp.surface->format->palette, nullptr);
  EXPECT_EQ(bmp.surface->format->palette->ncolors, 2) << "one bit a pixel";
  ASSERT_EQ(bmp.surface->format->BytesPerPixel, 1);
  // 600 dpi in both directions (the loader does not report it).
  EXPECT_EQ(bytes[38] | bytes[39] << 8, 23622);
  EXPECT_EQ(bytes[42] | bytes[43] << 8, 23622);

  // The 48 white columns at the left of every row.
  for (int y = 0; y < 6610; y += 37) {
    for (int x = 0; x < 48; ++x) ASSERT_FALSE(bmp.Black(x, y)) << x << "," << y;
  }
  // The grid: the corner of the first cell, the outer lines 5 pixels wide.
  EXPECT_TRUE(bmp.CanvasBlack(2, 131) && bmp.CanvasBlack(6, 131) && bmp.CanvasBlack(3, 128));
  EXPECT_FALSE(bmp.CanvasBlack(7, 500) || bmp.CanvasBlack(1, 500));
  EXPECT_TRUE(bmp.CanvasBlack(2291, 3000) && bmp.CanvasBlack(2297, 3000));
  // A shaded cell, a framed cell and a label, wherever the printing has them.
  int shaded = 0, framed = 0;
  for (int p = 100; p >= 1; --p) {
    const CellMarks marks =
        MarksOfCode(s.printing.positionTable.Get(p, col::kFlag), MarkMedium::kPrint);
    if (marks.shade) shaded = p;
    if (marks.heavyFrame) framed = p;
  }
  ASSERT_NE(shaded, 0);
  ASSERT_NE(framed, 0);
  const int sx = SchemaCellX(shaded), sy = SchemaCellY(shaded);
  EXPECT_TRUE(bmp.CanvasBlack(sx + 2, sy + 4) && !bmp.CanvasBlack(sx + 5, sy + 4));
  const int fx = SchemaCellX(framed), fy = SchemaCellY(framed);
  EXPECT_TRUE(bmp.CanvasBlack(fx - 4, fy - 5) && bmp.CanvasBlack(fx + 464, fy + 614));
  EXPECT_GT(bmp.CanvasInk(SchemaCellX(1) + 19, SchemaCellY(1) + 20, SchemaCellX(1) + 120,
                          SchemaCellY(1) + 61),
            50);
  // The heading at the top and the date at the foot.
  EXPECT_GT(bmp.CanvasInk(13, 20, 600, 80), 500);
  EXPECT_GT(bmp.CanvasInk(4100, 6260, 4579, 6298), 300);

  const test::GoldenComparison golden =
      test::CompareWithGolden(bmp.Reduced(), "schema_A4s1A_1in8.png");
  EXPECT_TRUE(golden.same) << golden.message;
}

// A page of another kind goes the same way with drawings of its own: the
// bicoloured schemas compose their oval, frame and frame+oval pages so.
TEST_F(SchemaPrintTest, APageOfAnotherKindDrawsItsOwnPartsOnTheGrid) {
  OpenBundledData();
  SheetPageDrawing drawing;
  drawing.headingAndFooter = [](SessionState& session) {
    for (int y = 40; y < 80; ++y) RasterLine(session.screen, 100, 900, y);
  };
  drawing.cells = [](SessionState& session, const PrintProgress& progress) {
    for (int row = 0; row < 10; ++row) {
      RasterLine(session.screen, SchemaCellX(1) + 100, SchemaCellX(1) + 300,
                 SchemaCellY(1) + 100 + row);
      progress();
    }
    return true;
  };
  drawing.progressRows = 86;
  platform.SetScript({{ScriptStep::Kind::kKey, "x", ""}});
  EXPECT_EQ(PrintSheetPage(s, "#Tof4s12A", drawing), "x");
  EXPECT_EQ(Written(), (std::vector<std::string>{"written BMPFILE.TMP", "written #Tof4s12A.BMP"}));
  EXPECT_TRUE(Drew(382, 372, "Filen    #Tof4s12A . BMP    dannes"));
  // The steps of the drawing, then one every 86 rows of the picture.
  std::vector<int> expected;
  for (int p = 0; p <= 13 + 6610 / 86; ++p) expected.push_back(p);
  expected.push_back(14 + 6610 / 86);
  EXPECT_EQ(Percentages(), expected);
  ExpectNoScratchFiles();

  LoadedBmp bmp;
  bmp.surface = SDL_LoadBMP("#Tof4s12A.BMP");
  ASSERT_NE(bmp.surface, nullptr) << SDL_GetError();
  EXPECT_TRUE(bmp.CanvasBlack(2, 131) && bmp.CanvasBlack(2291, 3000)) << "the grid";
  EXPECT_EQ(bmp.CanvasInk(100, 40, 900, 79), 801 * 40) << "the heading";
  EXPECT_EQ(bmp.CanvasInk(SchemaCellX(1) + 100, SchemaCellY(1) + 100, SchemaCellX(1) + 300,
                          SchemaCellY(1) + 109),
            201 * 10)
      << "the cells";
}

// A one-sheet printing: F9 and F10 both print the one sheet, "#" + code.
TEST_F(SchemaPrintTest, AOneSheetPrintingPrintsTheSameFileWithF9AndF10) {
  OpenBundledData();
  EnterSheet("A", "16s", "1");
  ASSERT_EQ(s.printing.sheetCount, 1);
  PressSheetKey(keys::kF9);
  EXPECT_EQ(Written(), (std::vector<std::string>{"written BMPFILE.TMP", "written #A16s1.BMP"}));
  const auto first = fs::last_write_time("#A16s1.BMP");
  PressSheetKey(keys::kF10);
  EXPECT_EQ(Written(), (std::vector<std::string>{"written BMPFILE.TMP", "written #A16s1.BMP"}));
  EXPECT_GE(fs::last_write_time("#A16s1.BMP"), first);
  EXPECT_EQ(fs::file_size("#A16s1.BMP"), 3886742u);
  ExpectNoScratchFiles();
}

// In a long working directory the placement line keeps both ends of the
// directory's name, with "..." for its middle, and stays inside the window
// (it was centred and cut at both edges, the directory's start and end
// lost). The glyphs drawn stay off the window's outer columns.
TEST_F(SchemaPrintTest, ALongWorkingDirectoryKeepsBothItsEndsInTheMessage) {
  OpenBundledData();
  const fs::path deep = dir_.Path() / "Samlinger af danske frimaerker" /
                        "Skilling-udgaverne 1851-1870" / "Pladefejl og klicheer" / "udskrifter";
  fs::create_directories(deep);
  fs::current_path(deep);
  EnterSheet("A", "16s", "1");
  PressSheetKey(keys::kF9);
  EXPECT_EQ(Written(), (std::vector<std::string>{"written BMPFILE.TMP", "written #A16s1.BMP"}));
  const std::string directory = WorkingDirectory();
  ASSERT_GT(directory.size(), 90u);
  const auto line = std::find_if(log.texts.begin(), log.texts.end(),
                                 [](const test::TextEvent& e) { return e.x == 320 && e.y == 385; });
  ASSERT_NE(line, log.texts.end());
  const std::string head = "Filen placeres i:  " + directory.substr(0, 12);
  const std::string tail = "klicheer/udskrifter.  Kan udskrives med et billedprogram";
  EXPECT_TRUE(line->text.starts_with(head)) << line->text;
  EXPECT_TRUE(line->text.ends_with(tail)) << line->text;
  EXPECT_NE(line->text.find("..."), std::string::npos) << line->text;
  // The message band of the window: nothing drawn in the outer columns.
  const Image& image = platform.GetSurface().GetImage();
  const uint32_t background = ToXrgb(PaletteColour(s.screen, Palette::kBackground));
  for (int y = 375 * image.height_px / 480; y < 390 * image.height_px / 480; ++y) {
    for (const int x : {0, 1, 2, image.width_px - 3, image.width_px - 2, image.width_px - 1})
      EXPECT_EQ(image.pixels[static_cast<size_t>(y) * image.width_px + x], background)
          << x << "," << y;
  }
  fs::current_path(dir_.Path());
}

TEST(SchemaFileBase, OnlySafeCharactersMakeAName) {
  EXPECT_EQ(SchemaFileBase("#M4\x9b"
                           "21"),
            "#M4o21");
  EXPECT_EQ(SchemaFileBase("#A4s12A"), "#A4s12A");
  EXPECT_EQ(SchemaFileBase("%A4sC2-1"), "%A4sC2-1");
  // The frame schema of a setting with a sub-number.
  EXPECT_EQ(SchemaFileBase("#Set44B`10"), "#Set44B`10");
  EXPECT_EQ(SchemaFileBase("#V20\x9b"
                           "14a"),
            "#V20o14a");
  for (const char* refused : {"", "#A4s/../x", "../#A", "#A 1", "#A4s1.BMP",
                              "#M4\x9b\x9b"
                              "1",
                              "#A\\1", "#A~1", "#A4s\n"})
    EXPECT_EQ(SchemaFileBase(refused), "") << refused;
  EXPECT_EQ(SeriesPageName(kClicheSeriesLabels, "A", "4s", 2, 1), "%A4sC2-1");
  EXPECT_EQ(SeriesPageName(kOvalSeriesLabels, "T", "4\x9b", 1, 3), "%T4\x9bOF1-3");
}

// A name that does not pass is refused before anything is made; the print
// waits for its key as ever.
TEST_F(SchemaPrintTest, ARefusedNameMakesNoFile) {
  OpenBundledData();
  s.sheet.schemaFileName = "../#A4s1";
  platform.SetScript({{ScriptStep::Kind::kKey, "x", ""}});
  EXPECT_EQ(PrintSheetSchema(s), "x");
  EXPECT_TRUE(log.files.empty());
  EXPECT_TRUE(Drew(320, 398, kPressAKey));
  EXPECT_TRUE(Drew(320, 372, "Der kan ikke dannes en fil med navnet ../#A4s1"));
  EXPECT_FALSE(fs::exists(dir_.Path().parent_path() / "#A4s1.BMP"));
}

// After the print: F6, F7 and F8 open their screens, any other key comes
// back to the view with its menu. (A write-protected file makes each print
// end at once.)
TEST_F(SchemaPrintTest, TheKeyAfterThePrint) {
  OpenBundledData();
  test::WriteBytes("#A16s1.BMP", {'o', 'l', 'd'});
  fs::permissions("#A16s1.BMP", fs::perms::owner_read);
  EnterSheet("A", "16s", "1");
  struct Case {
    std::string key;
    std::optional<ScreenId> next;
  };
  const std::vector<Case> cases = {
      {keys::kF6, ScreenId::kClicheFlaws}, {keys::kF7, ScreenId::kComposite},
      {keys::kF8, ScreenId::kTypes},       {"x", std::nullopt},
      {keys::kF9, std::nullopt},
  };
  for (const Case& c : cases) {
    s.shell.exitTarget = 0;
    EXPECT_EQ(PressSheetKey(keys::kF10, c.key), c.next) << c.key;
    EXPECT_TRUE(Drew(320, 372, "Filen #A16s1.BMP kunne ikke skrives"));
    EXPECT_TRUE(Drew(320, 385, "Filen er skrivebeskyttet. Den tidligere fil er bevaret."));
    if (!c.next) {
      EXPECT_TRUE(Drew(525, 370, "Print skema")) << "the menu is drawn again";
    }
  }
  EXPECT_EQ(s.shell.exitTarget, 0);
  fs::permissions("#A16s1.BMP", fs::perms::owner_all);
  EXPECT_EQ(test::ReadBytes("#A16s1.BMP"), (std::vector<uint8_t>{'o', 'l', 'd'}));
  ExpectNoScratchFiles();
}

// A page that cannot be written says why in the window; the older file of
// its name is kept, and neither the canvas nor the half-written page stays.
TEST_F(SchemaPrintTest, APageThatCannotBeWrittenKeepsTheOlderFile) {
  OpenBundledData();
  EnterSheet("A", "16s", "1");
  const std::vector<uint8_t> old = {'o', 'l', 'd'};
  struct Case {
    const char* what;
    std::function<bool()> arrange;  // false: the case cannot be made here
    std::string reason;
    bool superuserOnly = false;  // only the superuser can make it: skipped elsewhere
  };
  test::FileSizeLimit limit;
  test::SmallDisk smallDisk;
  PermissionChecks checks;
  const std::vector<Case> cases = {
      {"write-protected file",
       [&] {
         test::WriteBytes("#A16s1.BMP", old);
         fs::permissions("#A16s1.BMP", fs::perms::owner_read);
         return true;
       },
       "Filen er skrivebeskyttet. Den tidligere fil er bevaret."},
      {"directory of that name",
       [&] {
         fs::create_directory("#A16s1.BMP");
         return true;
       },
       "Et katalog har samme navn."},
      {"disk full while writing",
       [&] {
         test::WriteBytes("#A16s1.BMP", old);
         // Twenty percent into the page: the canvas is made, the picture
         // has its first rows.
         platform.onStep = [&](int step) {
           if (step == 20) limit.Set(64 * 1024);
         };
         return true;
       },
       "Filen bliver for stor til systemet. Den tidligere fil er bevaret."},
      {"the size limit set before the page's files are made",
       [&] {
         test::WriteBytes("#A16s1.BMP", old);
         // At the first percentage: the canvas, in memory, is no file the
         // limit concerns; the picture meets it.
         platform.onStep = [&, first = platform.steps + 1](int step) {
           if (step == first) limit.Set(1 << 20);
         };
         return true;
       },
       "Filen bliver for stor til systemet. Den tidligere fil er bevaret."},
      {"a disk without room for the page",
       [&] {
         if (!smallDisk.Mount(dir_.Path(), 1 << 20)) return false;
         test::WriteBytes("#A16s1.BMP", old);
         return true;
       },
       "Der er ikke plads p\x86 disken. Den tidligere fil er bevaret.", true},
      {"a locked older file (chattr +i) in a directory that can be written",
       [&] {
         test::WriteBytes("#A16s1.BMP", old);
         return test::SetImmutable("#A16s1.BMP", true);
       },
       "Filen er l\x86st mod \x91ndringer. Den tidligere fil er bevaret.", true},
      {"read-only directory",
       [&] {
         test::WriteBytes("#A16s1.BMP", old);
         fs::permissions(dir_.Path(), fs::perms::owner_read | fs::perms::owner_exec);
         checks.Enforce();
         // Checked as the print will be: by the effective rights.
         return ::faccessat(AT_FDCWD, dir_.Path().c_str(), W_OK, AT_EACCESS) != 0;
       },
       "Der er ikke skriveadgang til kataloget. Den tidligere fil er bevaret."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.arrange()) {
      checks.Restore();
      if (c.superuserOnly && ::geteuid() != 0) {
        std::printf("skipped here (needs the superuser): %s\n", c.what);
      } else {
        ADD_FAILURE() << "cannot be arranged here";
      }
      fs::permissions(dir_.Path(), fs::perms::owner_all);
      fs::remove_all("#A16s1.BMP");
      continue;
    }
    PressSheetKey(keys::kF9);
    platform.onStep = nullptr;
    limit.Restore();
    checks.Restore();
    fs::permissions(dir_.Path(), fs::perms::owner_all);
    EXPECT_TRUE(Drew(320, 372, "Filen #A16s1.BMP kunne ikke skrives"));
    EXPECT_TRUE(Drew(320, 385, c.reason));
    EXPECT_TRUE(Drew(320, 398, kPressAKey));
    const std::vector<int> shown = Percentages();
    EXPECT_TRUE(shown.empty() || shown.back() < 100);
    EXPECT_TRUE(Written().size() <= 1u) << "at most the canvas";
    ExpectNoScratchFiles();
    if (fs::is_regular_file("#A16s1.BMP")) {
      test::SetImmutable("#A16s1.BMP", false);
      fs::permissions("#A16s1.BMP", fs::perms::owner_all);
      EXPECT_EQ(test::ReadBytes("#A16s1.BMP"), old);
    }
    fs::remove_all("#A16s1.BMP");
    smallDisk.Unmount();
  }
}

// What was once in a page's way and is no more: a directory or another
// process's file under the page's scratch name. The page is written beside
// it under a scratch name of its own, and what had the name stays as it was.
TEST_F(SchemaPrintTest, ANameInTheWayOfTheScratchFileIsPassedBy) {
  OpenBundledData();
  EnterSheet("A", "16s", "1");
  fs::create_directory("#A16s1.TMP");
  PressSheetKey(keys::kF9);
  EXPECT_EQ(Written(), (std::vector<std::string>{"written BMPFILE.TMP", "written #A16s1.BMP"}));
  EXPECT_EQ(Percentages().back(), 100);
  EXPECT_EQ(fs::file_size("#A16s1.BMP"), 3886742u);
  EXPECT_TRUE(fs::is_directory("#A16s1.TMP"));

  fs::remove("#A16s1.TMP");
  test::WriteBytes("#A16s1.TMP", {'b', 'u', 's', 'y'});
  // A file named as the canvas is no concern of the canvas, which is no file.
  test::WriteBytes("BMPFILE.TMP", {'b', 'u', 's', 'y'});
  PressSheetKey(keys::kF10);
  EXPECT_EQ(Written(), (std::vector<std::string>{"written BMPFILE.TMP", "written #A16s1.BMP"}));
  EXPECT_EQ(fs::file_size("#A16s1.BMP"), 3886742u);
  EXPECT_EQ(test::ReadBytes("#A16s1.TMP"), (std::vector<uint8_t>{'b', 'u', 's', 'y'}));
  EXPECT_EQ(test::ReadBytes("BMPFILE.TMP"), (std::vector<uint8_t>{'b', 'u', 's', 'y'}));
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_.Path())) ++entries;
  EXPECT_EQ(entries, 3u) << "the page and the two files that were in the way";
}

// The close button during a print ends the program at once: the canvas and
// the half-written page go, the older file stays.
TEST_F(SchemaPrintTest, TheCloseButtonEndsThePrintCleanly) {
  OpenBundledData();
  EnterSheet("A", "16s", "1");
  test::WriteBytes("#A16s1.BMP", {'o', 'l', 'd'});
  platform.onStep = [&](int step) {
    if (step == 40) platform.closed = true;
  };
  PressSheetKey(keys::kF9);
  EXPECT_TRUE(s.screen.quit);
  EXPECT_EQ(Percentages().back(), 39);
  EXPECT_FALSE(Drew(320, 398, kPressAKey));
  EXPECT_EQ(test::ReadBytes("#A16s1.BMP"), (std::vector<uint8_t>{'o', 'l', 'd'}));
  EXPECT_NE(std::find(log.files.begin(), log.files.end(), "deleted BMPFILE.TMP"), log.files.end());
  ExpectNoScratchFiles();
}

// ---------------------------------------------------------------------------
// Series schemas

class SeriesPrintTest : public SchemaPrintTest {
 protected:
  void EnterFlaws(const std::string& issue, const std::string& valueUtf8,
                  const std::string& printing) {
    s.selection.issueLetter = issue;
    s.selection.currentValue = cp850::FromUtf8(valueUtf8);
    s.selection.currentPrinting = printing;
    s.selection.previousPrinting = printing;
    s.selection.currentPositionText = "A1";
    EnterFlawScreen(s);
    DrawFlawStatic(s);
    DrawFlawScreen(s);
  }
  std::optional<ScreenId> PressFlawKey(const std::string& key) {
    platform.SetScript({{ScriptStep::Kind::kKey, "x", ""}});
    log.texts.clear();
    log.files.clear();
    return HandleFlawKey(s, key);
  }
};

// F12 prints the series in the series box; the screen goes on after the key.
TEST_F(SeriesPrintTest, F12PrintsTheSeriesOfTheFlawScreen) {
  OpenBundledData();
  EnterFlaws("A", "16s", "1");
  ASSERT_FALSE(s.info.numberOrderBlocked);
  EXPECT_FALSE(PressFlawKey(keys::kF12).has_value());
  EXPECT_EQ(Written(), (std::vector<std::string>{"written BMPFILE.TMP", "written %A16sC1-1.BMP"}));
  ExpectNoScratchFiles();
  EXPECT_TRUE(Drew(382, 372, "Filen    %A16sC1-1 . BMP    dannes"));
  EXPECT_EQ(Percentages().back(), 100);
  EXPECT_TRUE(Drew(320, 398, kPressAKey));
  EXPECT_TRUE(Drew(410, 395, "Print aktuel klich\x82-serie")) << "the menu after the key";

  LoadedBmp bmp;
  bmp.surface = SDL_LoadBMP("%A16sC1-1.BMP");
  ASSERT_NE(bmp.surface, nullptr) << SDL_GetError();
  EXPECT_EQ(bmp.surface->w, 4704);
  EXPECT_EQ(bmp.surface->h, 6610);
  const test::GoldenComparison golden =
      test::CompareWithGolden(bmp.Reduced(), "schema_A16s_series1_1in8.png");
  EXPECT_TRUE(golden.same) << golden.message;
}

// Where number order is blocked F12 beeps and prints nothing.
TEST_F(SeriesPrintTest, F12BeepsWhereNumberOrderIsBlocked) {
  OpenBundledData();
  EnterFlaws("P", "4s", "1");
  ASSERT_TRUE(s.info.numberOrderBlocked);
  const int beeps = platform.Beeps();
  EXPECT_FALSE(PressFlawKey(keys::kF12).has_value());
  EXPECT_EQ(platform.Beeps(), beeps + 1);
  EXPECT_TRUE(log.files.empty());
  EXPECT_TRUE(fs::is_empty(dir_.Path()));
}

// A series of 25 numbers whose records at 1, 11 and 21 each stood in 24
// places: bands of 10, 10 and 5, the third on a second page.
class SeriesPagesTest : public SeriesPrintTest {
 protected:
  void SetUp() override {
    SeriesPrintTest::SetUp();
    std::map<std::string, std::string> files;
    std::string manifest;
    auto add = [&](const std::string& name, const std::string& kind, const std::string& content,
                   const std::string& options = "") {
      const std::string file = "f" + std::to_string(files.size()) + ".bin";
      files[file] = content;
      manifest += name + " " + kind + " " + file + (options.empty() ? "" : " " + options) + "\n";
    };
    add("M4\xc3\xb8"
        "0",
        "int16", "2 25 40\n");
    for (int n : {1, 11, 21}) {
      std::string occurrences;
      for (int i = 1; i <= 24; ++i) {
        std::string entry = "-4o" + std::to_string(i);
        entry.resize(7, ' ');
        entry += "A" + std::to_string(n);
        entry.resize(15, ' ');
        occurrences += entry;
      }
      std::string picture;
      for (int line = 0; line < 40; ++line) picture += std::string("\x02\x0a\x40", 3);
      picture += std::string(400, '\0');
      const std::string record = "N\x1b*d$1Nummer " + std::to_string(n) + "\x1b*m1a\x1b*t" +
                                 occurrences + "\x1b*b" + picture;
      // Series 1 of 4 øre is written without its number: "M4ø-21".
      add(cp850::ToUtf8(FlawSectionName("M4\x9b-" + std::to_string(n))), "bytes", record);
    }
    for (const compiler::GlyphSetInfo& set : compiler::kGlyphSets) {
      const std::string name = set.name;
      if (set.recordSize == 48 || name >= "0a090")
        manifest += compiler::GlyphSetManifestLine(set) + "\n";
    }
    fixture_ = std::make_unique<test::DataFixture>(test::BuildFixture(files, manifest));
    ASSERT_TRUE(fixture_->result.ok) << fixture_->result.message;
    ASSERT_TRUE(test::OpenDataFile(s, fixture_->dataFile));
    RenewFonts(s);
  }
  std::unique_ptr<test::DataFixture> fixture_;
};

TEST_F(SeriesPagesTest, BandsOfTenAndAPageBreak) {
  s.selection.issueLetter = "M";
  s.selection.currentValue = "4\x9b";
  s.selection.issueTitle = " Tjeneste";
  s.info.seriesNumber = 1;
  s.flaws.currentStatusFlag = "n";
  platform.SetScript({{ScriptStep::Kind::kKey, "x", ""}});
  PrintSeriesSchema(s);
  EXPECT_EQ(Written(), (std::vector<std::string>{"written BMPFILE.TMP", "written %M4oC1-1.BMP",
                                                 "written BMPFILE.TMP", "written %M4oC1-2.BMP"}));
  ExpectNoScratchFiles();
  EXPECT_TRUE(Drew(320, 385,
                   " 2 filer placeres i:  " + WorkingDirectory() +
                       ".  Kan udskrives enkeltvis med et billedprogram"));
  EXPECT_EQ(Percentages().back(), 100);

  // Page 1: bands of numbers 1-10 and 11-20; page 2: 21-25 at the top.
  LoadedBmp first, second;
  first.surface = SDL_LoadBMP("%M4oC1-1.BMP");
  second.surface = SDL_LoadBMP("%M4oC1-2.BMP");
  ASSERT_NE(first.surface, nullptr);
  ASSERT_NE(second.surface, nullptr);
  const int tall = 760 + 60 * 24;
  for (const LoadedBmp* page : {&first, &second}) {
    EXPECT_TRUE(page->CanvasBlack(3, 180 - 50)) << "a band at the top";
    EXPECT_GT(page->CanvasInk(100, 180 + 510, 400, 180 + 548), 50) << "its first number";
    EXPECT_GT(page->CanvasInk(23, 180 + 647 + 60 * 24 - 35, 200, 180 + 647 + 60 * 24), 50)
        << "its 24th entry";
  }
  EXPECT_TRUE(first.CanvasBlack(3, 180 + tall - 50)) << "the second band";
  EXPECT_FALSE(second.CanvasBlack(3, 180 + tall - 50)) << "the third band alone on page 2";
  // The number labels of the band: "C.1.21" only in the first column.
  EXPECT_EQ(second.CanvasInk(470, 180 + 510, 4590, 180 + 548), 8 * 2 * 39);
  // "ny kliché" is never added to a series record: line 1 of the records
  // is their own "Nummer 21".
  EXPECT_GT(second.CanvasInk(30, 180 - 45, 440, 180), 50);
}

// Series 2 of the fixture (40 numbers) has no record at all: F12 would write
// a page with a heading and nothing else. The window says so and nothing is
// written; the key after it goes back as after a print.
TEST_F(SeriesPagesTest, ASeriesWithoutRecordsSaysSoAndWritesNothing) {
  s.selection.issueLetter = "M";
  s.selection.currentValue = "4\x9b";
  s.selection.issueTitle = " Tjeneste";
  s.flaws.currentStatusFlag = "n";
  struct Case {
    const SeriesSchemaLabels* labels;
    std::string records;
  };
  for (const Case& c : {Case{&kClicheSeriesLabels,
                             "klich\x82"
                             "fejl"},
                        Case{&kOvalSeriesLabels, "ovalfejl"}}) {
    SCOPED_TRACE(c.records);
    s.info.seriesNumber = 2;
    platform.SetScript({{ScriptStep::Kind::kKey, "x", ""}});
    log.texts.clear();
    log.files.clear();
    const int keys = platform.KeysRead();
    PrintSeriesSchema(s, *c.labels);
    EXPECT_TRUE(Written().empty());
    EXPECT_TRUE(Drew(320, 372, "Serie 2: ingen " + c.records + " registreret"));
    EXPECT_TRUE(Drew(320, 385, "Der dannes ingen fil"));
    EXPECT_TRUE(Drew(320, 398, kPressAKey));
    EXPECT_TRUE(Percentages().empty()) << "no page was begun";
    EXPECT_EQ(platform.KeysRead(), keys + 1);
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_.Path()))
      EXPECT_NE(entry.path().extension(), ".BMP") << entry.path();
  }
  // Series 1 has its records and prints as before.
  s.info.seriesNumber = 1;
  platform.SetScript({{ScriptStep::Kind::kKey, "x", ""}});
  log.files.clear();
  PrintSeriesSchema(s);
  EXPECT_EQ(Written().size(), 4u);
}

// ---------------------------------------------------------------------------
// The bicoloured schemas: F9 the ovals, F10 the frames, F11 both, of the
// sheet the bicoloured sheet view shows.

class BicolouredSchemaTest : public SchemaPrintTest {
 protected:
  void EnterBicoloured(const std::string& valueUtf8, const std::string& printing) {
    s.selection.issueLetter = "T";
    s.selection.currentValue = cp850::FromUtf8(valueUtf8);
    s.selection.currentPrinting = printing;
    s.selection.previousPrinting = printing;
    s.sheet.currentSheet = 0;
    EnterBicolouredSheetView(s);
    DrawBicolouredSheetViewPass(s);
  }
  std::optional<ScreenId> PressKey(const std::string& key, const std::string& after = "x") {
    platform.SetScript({{ScriptStep::Kind::kKey, after, ""}});
    log.texts.clear();
    log.files.clear();
    return HandleBicolouredSheetViewKey(s, key);
  }
  // The frame-flaw record of position p of the sheet shown, with a picture.
  FlawRecord FrameRecord(int p) {
    const std::string number = TrimRight(s.printing.auxPositionTable.Get(
        BicolouredEntry(s.sheet.currentSheet, p), frame_column::kNumber));
    const size_t dot = number.find('.');
    if (dot == std::string::npos) return {};
    return ReadFlawRecordSection(s,
                                 FrameFlawSectionName(NumericValue(number.substr(0, dot)),
                                                      NumericValue(number.substr(dot + 1))),
                                 kFrameAndOvalFlawRecords);
  }
};

// The three schemas of 4 skilling printing 12, sheet A, each a whole page
// read back by SDL's loader and compared with its golden image.
TEST_F(BicolouredSchemaTest, TheThreeSchemasOfASheet) {
  OpenBundledData();
  EnterBicoloured("4s", "12");
  struct Case {
    std::string key;
    const char* file;
    const char* golden;
    int progressRows;
  };
  const Case cases[] = {
      {keys::kF9, "#T4s12A.BMP", "schema_T4s12A_ovals_1in8.png", 76},
      {keys::kF10, "#Set13A.BMP", "schema_Set13A_frames_1in8.png", 76},
      {keys::kF11, "#Tof4s12A.BMP", "schema_Tof4s12A_1in8.png", 86},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_FALSE(PressKey(c.key).has_value());
    EXPECT_EQ(Written(),
              (std::vector<std::string>{"written BMPFILE.TMP", std::string("written ") + c.file}));
    ExpectNoScratchFiles();
    EXPECT_TRUE(Drew(320, 398, kPressAKey));
    EXPECT_TRUE(Drew(525, 370, "Print ovalskema")) << "the menu is drawn again";
    // The percentage runs on through the picture rows, a step per
    // progressRows, and ends at the last step.
    const std::vector<int> shown = Percentages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 0);
    const int cellSteps = c.progressRows == 86 ? 20 : 10;
    EXPECT_EQ(static_cast<int>(shown.size()), 3 + cellSteps + 1 + 6610 / c.progressRows + 1);
    EXPECT_EQ(s.screen.combinedPrint, 0);

    const std::vector<uint8_t> bytes = test::ReadBytes(c.file);
    ASSERT_EQ(bytes.size(), 3886742u);
    LoadedBmp bmp;
    bmp.surface = SDL_LoadBMP(c.file);
    ASSERT_NE(bmp.surface, nullptr) << SDL_GetError();
    EXPECT_EQ(bmp.surface->w, 4704);
    EXPECT_EQ(bmp.surface->h, 6610);
    EXPECT_EQ(bmp.surface->format->palette->ncolors, 2);
    EXPECT_EQ(bytes[38] | bytes[39] << 8, 23622);
    EXPECT_TRUE(bmp.CanvasBlack(2, 131) && bmp.CanvasBlack(2291, 3000)) << "the grid";
    EXPECT_GT(bmp.CanvasInk(13, 20, 900, 80), 500) << "the left heading";
    EXPECT_GT(bmp.CanvasInk(3600, 20, 4580, 80), 300) << "the right heading";
    const test::GoldenComparison golden = test::CompareWithGolden(bmp.Reduced(), c.golden);
    EXPECT_TRUE(golden.same) << golden.message;
  }
}

// An inverted frame's picture is printed turned half round: its first row
// at the bottom of the picture area, every run mirrored. The page holds
// every run the turned drawing gives.
TEST_F(BicolouredSchemaTest, AnInvertedFramesPictureIsPrintedTurned) {
  OpenBundledData();
  const std::string inverted(1, kInvertedFrameCode);
  // A printing whose sheet shows an inverted frame with a drawn record that
  // belongs to the printing.
  // 4 øre 44, sheet A (setting 28A`1), has drawn flaws of inverted frames.
  EnterBicoloured("4ø", "44");
  int cell = 0;
  FlawRecord record;
  for (int p = 1; p <= 100 && cell == 0; ++p) {
    const std::string& kind = s.printing.auxPositionTable.Get(p, frame_column::kKind);
    if (kind != inverted && kind != "U") continue;
    record = FrameRecord(p);
    std::vector<std::string> order;
    for (int i = 1; i <= s.flaws.frameSettingListCount; ++i)
      order.push_back(s.flaws.frameSettingList.Get(i));
    if (record.present && record.pictureDrawable &&
        PrintingOrderShows(record.description, order, s.flaws.printingOrderIndex))
      cell = p;
  }
  ASSERT_NE(cell, 0) << "the demonstration data have a drawn flaw of an inverted frame";
  PressKey(keys::kF10);
  LoadedBmp bmp;
  bmp.surface = SDL_LoadBMP((BicolouredSchemaName(s, BicolouredSchema::kFrame) + ".BMP").c_str());
  ASSERT_NE(bmp.surface, nullptr) << SDL_GetError();

  ClichePicturePlace place;
  place.target = PictureTarget::kPrintCanvas;
  place.left = SchemaCellX(cell);
  place.top = kSchemaCellHeight * ((cell - 1) / 10) + 210;
  place.lineCount = 382;
  place.turned = true;
  const std::vector<PixelRun> turned = ClichePictureRuns(record.picture, place);
  ASSERT_FALSE(turned.empty());
  // The first picture row is the lowest: it stands just above y0 + 524.
  int lowest = 0;
  for (const PixelRun& run : turned) lowest = std::max(lowest, run.y);
  EXPECT_LE(lowest, static_cast<int>(place.top) + 523);
  int missing = 0;
  for (const PixelRun& run : turned) {
    for (int x = run.x1; x <= run.x2; ++x) missing += bmp.CanvasBlack(x, run.y) ? 0 : 1;
  }
  EXPECT_EQ(missing, 0);
  // Upright, the same picture would have put ink where the turned one left
  // paper: the page is not the upright drawing.
  place.turned = false;
  int uprightOnly = 0;
  for (const PixelRun& run : ClichePictureRuns(record.picture, place)) {
    for (int x = run.x1; x <= run.x2; ++x) uprightOnly += bmp.CanvasBlack(x, run.y) ? 0 : 1;
  }
  EXPECT_GT(uprightOnly, 0);
}

// The frame+oval schema draws the ovals' pictures dashed: a long run of an
// oval picture has paper in it, while the oval schema draws it solid.
TEST_F(BicolouredSchemaTest, TheOvalsUnderTheFramesAreDashed) {
  OpenBundledData();
  EnterBicoloured("4s", "12");
  int cell = 0;
  FlawRecord record;
  for (int p = 1; p <= 100 && cell == 0; ++p) {
    const std::string number(
        TrimBlanks(s.printing.positionTable.Get(BicolouredEntry(1, p), col::kCliche)));
    if (number.empty() || number.find('/') != std::string::npos) continue;
    record = ReadOvalFlawRecord(s, number);
    if (record.present && record.pictureDrawable) cell = p;
  }
  ASSERT_NE(cell, 0) << "the demonstration data have an oval flaw on 4s 12 A";
  ClichePicturePlace place;
  place.target = PictureTarget::kPrintCanvas;
  place.left = SchemaCellX(cell);
  place.lineCount = 382;
  const int row = (cell - 1) / 10;

  // The runs of 12 pixels or more, at a place.
  auto paperInRuns = [&](const char* file, int top) {
    LoadedBmp bmp;
    bmp.surface = SDL_LoadBMP(file);
    EXPECT_NE(bmp.surface, nullptr) << SDL_GetError();
    if (bmp.surface == nullptr) return -1;
    place.top = top;
    int paper = 0, runs = 0;
    for (const PixelRun& run : ClichePictureRuns(record.picture, place)) {
      if (run.x2 - run.x1 < 12) continue;
      ++runs;
      for (int x = run.x1; x <= run.x2; ++x) paper += bmp.CanvasBlack(x, run.y) ? 0 : 1;
    }
    EXPECT_GT(runs, 0);
    return paper;
  };
  PressKey(keys::kF9);
  EXPECT_EQ(paperInRuns("#T4s12A.BMP", kSchemaCellHeight * row + 210), 0) << "solid";
  PressKey(keys::kF11);
  EXPECT_GT(paperInRuns("#Tof4s12A.BMP", kSchemaCellHeight * row + 210 - 36), 0) << "dashed";
}

// The frame schema's footer carries the setting's printing order; a
// setting the printing-order section does not hold prints no such lines.
TEST_F(BicolouredSchemaTest, TheFrameSchemaPrintsTheSettingsPrintingOrder) {
  OpenBundledData();
  EnterBicoloured("4s", "12");
  const PrintingOrderRecord order = LoadPrintingOrder(s, 13);
  ASSERT_TRUE(order.found);
  // The heading line of the printing order stands at 6380, under the one
  // line of the description (at 6312) the frame schema has.
  const int orderRows[] = {6380 - 25, 6380};
  PressKey(keys::kF10);
  {
    LoadedBmp bmp;
    bmp.surface = SDL_LoadBMP("#Set13A.BMP");
    ASSERT_NE(bmp.surface, nullptr);
    EXPECT_GT(bmp.CanvasInk(1200, orderRows[0], 3500, orderRows[1]), 300);
  }
  // A setting number beyond the section.
  s.printing.frameSettingLabel = "99A";
  PressKey(keys::kF10);
  {
    LoadedBmp bmp;
    bmp.surface = SDL_LoadBMP("#Set99A.BMP");
    ASSERT_NE(bmp.surface, nullptr);
    EXPECT_EQ(bmp.CanvasInk(1200, orderRows[0], 3500, orderRows[1]), 0);
  }
}

// The key after a bicoloured print hands over as the sheet schema's does.
TEST_F(BicolouredSchemaTest, TheKeyAfterThePrint) {
  OpenBundledData();
  EnterBicoloured("3s", "5");
  EXPECT_EQ(PressKey(keys::kF9, keys::kF6), ScreenId::kClicheFlaws);
  EXPECT_EQ(Written(), (std::vector<std::string>{"written BMPFILE.TMP", "written #T3s5.BMP"}));
  s.shell.exitTarget = 0;
  EXPECT_EQ(PressKey(keys::kF11, keys::kF7), ScreenId::kComposite);
  EXPECT_EQ(Written(), (std::vector<std::string>{"written BMPFILE.TMP", "written #Tof3s5.BMP"}));
  s.shell.exitTarget = 0;
  EXPECT_EQ(PressKey(keys::kF10, keys::kF8), ScreenId::kTypes);
  EXPECT_EQ(Written(), (std::vector<std::string>{"written BMPFILE.TMP", "written #Set14B.BMP"}));
  ExpectNoScratchFiles();
}

}  // namespace
}  // namespace skv
