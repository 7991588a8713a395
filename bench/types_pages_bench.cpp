// The type pages at 1280 x 960 on the bundled data set. Drawing a page is
// the window cleared, the grid and menu, six type drawings looked up,
// decoded and drawn with their descriptions, and on page 1 of a value with
// room for them the notes; a paging key is that pass and the key. Both must
// stay well within a frame (16.7 ms at 60 Hz). The watermark page is one
// picture of 749 lines and five texts.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/bench_support.h"
#include "catalogue/catalogue_tables.h"
#include "catalogue/issue_catalogue.h"
#include "data/cp850.h"
#include "screen/primitives.h"
#include "session/session_state.h"
#include "types/types_pages.h"
#include "types/watermarks.h"

namespace skv {
namespace {

using Pages = bench::WindowSession;

std::unique_ptr<Pages> OpenPages(benchmark::State& state, const char* issue, const char* value) {
  auto p = bench::OpenWindowSession(state, issue, value, "1");
  if (!p) return nullptr;
  SessionState& s = *p->s;
  IssueName(s);
  RefreshCatalogueData(s);
  s.types.typesEntry = 1;
  if (!OpenTypesPages(s, TypesLayout::kClassic)) {
    state.SkipWithError("the value has no type pages");
    return nullptr;
  }
  return p;
}

// Page 1 of 4 skilling 1864 (six drawings) and of 3 skilling (four drawings
// and the notes).
void BM_DrawTypesPage(benchmark::State& state, const char* value) {
  auto p = OpenPages(state, "A", value);
  if (!p) return;
  for (auto _ : state) DrawTypesPass(*p->s);
}
BENCHMARK_CAPTURE(BM_DrawTypesPage, A4sSixDrawings, "4s")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawTypesPage, A3sWithNotes, "3s")->Unit(benchmark::kMillisecond);

// Down and Up in turn between the two pages of 4 skilling, each with the
// pass that draws the page.
void BM_TypesPageKey(benchmark::State& state) {
  auto p = OpenPages(state, "A", "4s");
  if (!p) return;
  SessionState& s = *p->s;
  bool down = true;
  for (auto _ : state) {
    HandleTypesKey(s, down ? keys::kDown : keys::kUp);
    DrawTypesPass(s);
    down = !down;
  }
}
BENCHMARK(BM_TypesPageKey)->Unit(benchmark::kMillisecond);

void BM_DrawWatermarks(benchmark::State& state) {
  auto p = OpenPages(state, "A", "4s");
  if (!p) return;
  for (auto _ : state) DrawWatermarks(*p->s);
}
BENCHMARK(BM_DrawWatermarks)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skv
