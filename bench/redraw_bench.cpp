// A full redraw of a menu-like screen at 1280 x 960 through the screen
// primitives on the headless platform: clear, boxes, glyph-set text lines and
// key caps. The glyph sets are rendered by the data compiler from the
// built-in face; when that face is missing, a synthetic set of full-size
// glyphs stands in.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/data_format.h"
#include "platform/headless/headless_platform.h"
#include "screen/primitives.h"
#include "session/screen_setup.h"
#include "session/session_state.h"
#include "tools/compiler/data_compiler.h"
#include "tools/compiler/glyph_sets.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

// Truncating lets BuildData write manifest.txt a second time without remains of the first. The
// stream closes on return, so the compiler sees the whole file.
void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// 256 records of a 28 x 40 glyph with every other pixel set.
std::string SyntheticSet() {
  const int recordSize = static_cast<int>(format::kLargeGlyphRecordSize);
  // Zero filling leaves the header bytes not set below, and whatever follows the bitmap, at zero.
  std::string set(256 * static_cast<size_t>(recordSize), '\0');
  for (int code = 0; code < 256; ++code) {
    std::string record(static_cast<size_t>(recordSize), '\0');
    record[3] = 32;  // ascent
    record[5] = 28;  // width
    record[7] = 40;  // rows
    // A row of 28 pixels takes 3.5 bytes, rounded up to 4, so 40 rows fill 160 bytes after the
    // header.
    for (size_t i = format::kGlyphHeaderSize; i < format::kGlyphHeaderSize + 40 * 4; ++i) {
      record[i] = static_cast<char>(0x55);
    }
    // Every code gets the same glyph at code x recordSize; the replacement has the length of what
    // it replaces, so the set keeps its size.
    set.replace(static_cast<size_t>(code) * recordSize, static_cast<size_t>(recordSize), record);
  }
  return set;
}

// Compiles a data file with two glyph sets and returns its path. realFace reports the first build
// only: it stays false when the synthetic set is used, which is what the benchmark labels go by.
fs::path BuildData(const fs::path& dir, bool& realFace) {
  fs::create_directories(dir);
  std::string manifest;
  for (const compiler::GlyphSetInfo& set : compiler::kGlyphSets) {
    const std::string name = set.name;
    if (name == "0a040" || name == "0a056") manifest += compiler::GlyphSetManifestLine(set) + "\n";
  }
  WriteFile(dir / "manifest.txt", manifest);
  const fs::path out = dir / "SKV701.dat";
  realFace = compiler::BuildDataFile(dir, out).ok;
  if (!realFace) {
    WriteFile(dir / "set.bin", SyntheticSet());
    // Both names point at the same bytes, so a lookup of either set finds glyphs.
    WriteFile(dir / "manifest.txt", "0a040 bytes set.bin\n0a056 bytes set.bin\n");
    compiler::BuildDataFile(dir, out);
  }
  return out;
}

class Redraw {
 public:
  explicit Redraw(const fs::path& dataFile) {
    s.screen.scaleFactor = 4;
    s.shell.versionText = "7.01";
    s.screen.platform = &platform;
    FillColourTable(s.screen);
    CreateProgramWindow(s);
    s.data.file.Open(dataFile);
    RenewFonts(s);
  }

  void Draw() {
    ClearScreen(s.screen);
    for (int i = 0; i < 30; ++i) {
      FillBox(s.screen, 10 + 20 * (i % 10), 40 + 120 * (i / 10), 28 + 20 * (i % 10),
              150 + 120 * (i / 10), PaletteColour(s.screen, 2 + i % 20));
    }
    ScreenState& sc = s.screen;
    sc.drawFont = sc.defaultFont;
    sc.drawSpacing = 1;
    sc.drawSpaceWidth = 5;
    for (int line = 0; line < 40; ++line) {
      sc.drawText = line % 3 == 0 ? "Tryk 11 - Klich\x82"
                                    "fejl C.1.21 og C.1.22"
                                  : "F5 Arkvisning  F6 Klich\x82"
                                    "fejl  F7 Samleklicheer";
      sc.drawColour = PaletteColour(s.screen, 8);
      sc.drawMode = static_cast<int16_t>(line % 3);
      sc.drawX = line % 3 == 2 ? 630 : (line % 3 == 1 ? 240 : 320);
      sc.drawY = 20 + 11.5 * line;
      DrawText(s.screen);
    }
    const char* keyNames[] = {"F1", "F2", "F3", "F5", "F6", "F7", "F8", "F9", "F10", "Esc"};
    for (int i = 0; i < 10; ++i) {
      sc.drawText = keyNames[i];
      sc.drawX = 10 + 62 * i;
      sc.drawY = 470;
      sc.drawMode = 1;
      DrawKeyLabel(s.screen);
    }
    sc.drawText = "Enter";
    sc.drawX = 580;
    DrawWideKeyLabel(s.screen);
  }

  SessionState s;
  HeadlessPlatform platform;
};

// The unnamed namespace keeps this type apart from the Fixture of the printing loader benchmark.
struct Fixture {
  Fixture() {
    dir = fs::temp_directory_path() / ("skv_redraw_bench_" + std::to_string(::getpid()));
    dataFile = BuildData(dir, realFace);
  }
  ~Fixture() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  fs::path dir, dataFile;
  bool realFace = false;
};

// Built on the first call and shared by both benchmarks, so the glyph sets are compiled once,
// outside the timed loops.
Fixture& SharedFixture() {
  static Fixture fixture;
  return fixture;
}

void BM_FullRedraw1280(benchmark::State& state) {
  Redraw redraw(SharedFixture().dataFile);
  redraw.Draw();  // glyphs decoded once, as after the first draw of a screen
  for (auto _ : state) {
    redraw.Draw();
    benchmark::DoNotOptimize(redraw.platform.GetSurface().PixelAt(0, 0));
  }
  // The label tells which glyphs were drawn, as timings with different glyphs are not comparable.
  state.SetLabel(SharedFixture().realFace ? "system face 0a056" : "synthetic 28x40 glyphs");
}
BENCHMARK(BM_FullRedraw1280)->Unit(benchmark::kMicrosecond);

// The same redraw with every glyph read and decoded again.
void BM_FullRedraw1280ColdGlyphs(benchmark::State& state) {
  Redraw redraw(SharedFixture().dataFile);
  for (auto _ : state) {
    ClearGlyphCache(redraw.s.screen);
    redraw.Draw();
    benchmark::DoNotOptimize(redraw.platform.GetSurface().PixelAt(0, 0));
  }
  state.SetLabel(SharedFixture().realFace ? "system face 0a056" : "synthetic 28x40 glyphs");
}
BENCHMARK(BM_FullRedraw1280ColdGlyphs)->Unit(benchmark::kMicrosecond);

// The clear of the whole 1280 x 960 window alone, which every screen's entry
// and every size change does.
void BM_ClearWindow1280(benchmark::State& state) {
  Redraw redraw(SharedFixture().dataFile);
  for (auto _ : state) {
    ClearScreen(redraw.s.screen);
    benchmark::DoNotOptimize(redraw.platform.GetSurface().PixelAt(0, 0));
  }
}
BENCHMARK(BM_ClearWindow1280)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skv
