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
#include "sheet/bicoloured_sheet_view.h"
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

// The bicoloured sheet view: one pass (the printing loaded with its frame
// setting, the setting's heading and both grids of the sheet drawn) on 4
// øre printing 129, far into the value with the most printings, and on 4
// skilling 12; and PgDn and PgUp between 4 øre 128 and 129 with their
// passes.
std::unique_ptr<View> OpenBicolouredView(benchmark::State& state, const char* value,
                                         const char* printing) {
  auto v = bench::OpenWindowSession(state, "T", value, printing);
  if (!v) return nullptr;
  SessionState& s = *v->s;
  EnterBicolouredSheetView(s);
  DrawBicolouredSheetViewPass(s);
  return v;
}

void BM_BicolouredSheetPass(benchmark::State& state, const char* value, const char* printing) {
  auto v = OpenBicolouredView(state, value, printing);
  if (!v) return;
  for (auto _ : state) LoadBicolouredSheetPrinting(*v->s);
}
BENCHMARK_CAPTURE(BM_BicolouredSheetPass, T4oPrinting129, "4ø", "129")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BicolouredSheetPass, T4sPrinting12, "4s", "12")->Unit(benchmark::kMillisecond);

void BM_BicolouredPageKey(benchmark::State& state) {
  auto v = OpenBicolouredView(state, "4ø", "128");
  if (!v) return;
  SessionState& s = *v->s;
  bool down = true;
  for (auto _ : state) {
    HandleBicolouredSheetViewKey(s, down ? keys::kPgDn : keys::kPgUp);
    DrawBicolouredSheetViewPass(s);
    down = !down;
  }
}
BENCHMARK(BM_BicolouredPageKey)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skv
