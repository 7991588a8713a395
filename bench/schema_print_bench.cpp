// One sheet schema page as F9 on the sheet view makes it: the canvas made
// and filled with the grid, the heading, footer and all 100 cells of the
// left sheet of 4 skilling 1864, printing 1, drawn on it, and the 3,886,742
// bytes of the picture written, flushed to the disk and put in place. Wall
// time, since most of a page is waiting for the disk.
//
// The yardstick is the bare write of as many bytes to the same disk, flushed
// the same way (dd ... conv=fsync); scripts/schema_bench.sh runs both in one
// go and gives the ratio and the peak memory of a print.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "bench/bench_support.h"
#include "platform/headless/headless_platform.h"
#include "screen/primitives.h"
#include "session/session_state.h"
#include "sheet/bicoloured_schema.h"
#include "sheet/bicoloured_sheet_view.h"
#include "sheet/bmp_writer.h"
#include "sheet/schema_drawing.h"
#include "sheet/schema_print.h"
#include "sheet/sheet_view.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

// The page is written in a scratch working directory (under TMPDIR), as the
// program writes into the one it was started in.
struct PrintingView {
  bench::ScratchWorkDir dir;
  fs::path previous;
  bench::QuietPlatform platform;
  std::unique_ptr<SessionState> s = std::make_unique<SessionState>();

  ~PrintingView() {
    std::error_code ignored;
    if (!previous.empty()) fs::current_path(previous, ignored);
  }
};

std::unique_ptr<PrintingView> OpenSheetView(benchmark::State& state, bool bicoloured = false) {
  auto v = std::make_unique<PrintingView>();
  if (!v->dir.Error().empty()) {
    state.SkipWithError(v->dir.Error().c_str());
    return nullptr;
  }
  std::error_code error;
  v->previous = fs::current_path(error);
  fs::current_path(v->dir.Path(), error);
  SessionState& s = *v->s;
  if (error || !s.data.file.Open(v->dir.Path() / "SKV701.dat")) {
    state.SkipWithError("the scratch working directory or its data file cannot be used");
    return nullptr;
  }
  if (bicoloured) {
    bench::StartWindow(s, v->platform, 2, "T", "4s", "12");
    EnterBicolouredSheetView(s);
    DrawBicolouredSheetViewPass(s);
  } else {
    bench::StartWindow(s, v->platform, 2, "A", "4s", "1");
    EnterSheetView(s);
    DrawSheetViewPass(s);
  }
  return v;
}

void BM_SheetSchemaPage(benchmark::State& state) {
  auto v = OpenSheetView(state);
  if (!v) return;
  SessionState& s = *v->s;
  const fs::path page = v->dir.Path() / "#A4s1A.BMP";
  for (auto _ : state) {
    // The key that answers "Tryk en tast" after the page.
    v->platform.SetScript({{ScriptStep::Kind::kKey, "x", ""}});
    HandleSheetViewKey(s, keys::kF9);
  }
  std::error_code error;
  if (fs::file_size(page, error) != 3886742u || error) {
    state.SkipWithError("the page was not written whole");
    return;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 3886742);
}
BENCHMARK(BM_SheetSchemaPage)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The three schemas of sheet A of 4 skilling printing 12 of the bicoloured
// issue, each page as F9, F10 or F11 makes it: the oval schema, the frame
// schema with its printing order, and the frame+oval schema with both grids
// on one page.
void BM_BicolouredSchemaPage(benchmark::State& state, const std::string& key, const char* file) {
  auto v = OpenSheetView(state, true);
  if (!v) return;
  SessionState& s = *v->s;
  for (auto _ : state) {
    v->platform.SetScript({{ScriptStep::Kind::kKey, "x", ""}});
    HandleBicolouredSheetViewKey(s, key);
  }
  std::error_code error;
  if (fs::file_size(v->dir.Path() / file, error) != 3886742u || error) {
    state.SkipWithError("the page was not written whole");
    return;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 3886742);
}
BENCHMARK_CAPTURE(BM_BicolouredSchemaPage, Ovals, keys::kF9, "#T4s12A.BMP")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
BENCHMARK_CAPTURE(BM_BicolouredSchemaPage, Frames, keys::kF10, "#Set13A.BMP")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
BENCHMARK_CAPTURE(BM_BicolouredSchemaPage, FramesAndOvals, keys::kF11, "#Tof4s12A.BMP")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// The part of a page that is the canvas's own: the canvas made with its
// white rows and the grid, every row turned into its picture row as the
// picture writer does (on this thread alone), and the canvas let go.
// Nothing is drawn and no picture is written.
void BM_SheetCanvas(benchmark::State& state) {
  auto v = OpenSheetView(state);
  if (!v) return;
  SessionState& s = *v->s;
  s.screen.rasterWidth = 4704;
  s.screen.rasterHeight = 6610;
  std::vector<uint8_t> row(588);
  for (auto _ : state) {
    if (!PrepareSheetCanvas(s.screen)) {
      state.SkipWithError("the canvas cannot be made");
      return;
    }
    for (int y = 6610; y >= 1; --y) {
      PackCanvasRow(s.screen.raster, y, 4704, row.data());
      benchmark::DoNotOptimize(row.data());
    }
    ClosePrintCanvas(s.screen);
  }
}
BENCHMARK(BM_SheetCanvas)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
}  // namespace skv
