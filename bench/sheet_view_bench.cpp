// The sheet view at 1280 x 960 on the bundled data set. One pass of the
// printing loop reloads the printing (the loader up to the chosen printing,
// the cliché table, the sheet lines) and draws the menu and both grids; a
// PgDn is that pass plus the key's own steps and must stay well within a
// frame (16.7 ms at 60 Hz). The yardstick of the loading part is the floor
// of a pass over the value's section (BM_SearchFloor in search_bench.cpp).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "data/cp850.h"
#include "screen/primitives.h"
#include "session/session_state.h"
#include "sheet/sheet_view.h"

namespace skv {
namespace {

using View = bench::WindowSession;

std::unique_ptr<View> OpenView(benchmark::State& state, const char* issue, const char* value,
                               const char* printing) {
  auto v = bench::OpenWindowSession(state, issue, value, printing);
  if (!v) return nullptr;
  SessionState& s = *v->s;
  EnterSheetView(s);
  DrawSheetViewPass(s);
  return v;
}

// One pass of the printing loop: the last printing of 5 øre (four sheets,
// the whole section read) and a printing of 4 skilling 1864 that continues
// in a block behind it.
void BM_SheetPrintingLoopPass(benchmark::State& state, const char* issue, const char* value,
                              const char* printing) {
  auto v = OpenView(state, issue, value, printing);
  if (!v) return;
  for (auto _ : state) LoadSheetPrinting(*v->s);
}
BENCHMARK_CAPTURE(BM_SheetPrintingLoopPass, V5oPrinting61, "V", "5ø", "61")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SheetPrintingLoopPass, A4sPrinting12, "A", "4s", "12")
    ->Unit(benchmark::kMillisecond);

// PgDn and PgUp in turn between the last two printings of 5 øre, each with
// the pass that draws the printing.
void BM_PageKey(benchmark::State& state) {
  auto v = OpenView(state, "V", "5ø", "60");
  if (!v) return;
  SessionState& s = *v->s;
  bool down = true;
  for (auto _ : state) {
    HandleSheetViewKey(s, down ? keys::kPgDn : keys::kPgUp);
    DrawSheetViewPass(s);
    down = !down;
  }
}
BENCHMARK(BM_PageKey)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skv
