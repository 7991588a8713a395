// The search of the bicoloured issue on the bundled data's value with the
// most printings, 4 øre (130 printings of two sheets, their frame settings
// read from the frame-settings section on the way). Its floor is
// BM_DecodeFourOreAndFrameSettingsOnce (bicoloured_loader_bench.cpp): every
// record of the value's section and of the frame settings decoded once in
// place. Against it: a strip of three without criteria over every printing
// (every strip of every printing listed), a strip of three with frame and
// oval criteria, the live count of that form, and the search as the
// collector sees it at 1280 x 960, the progress line and the list drawn at
// every printing header. scripts/search_bench.sh --bicoloured runs the floor
// and these in turns and prints their ratios.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "bench/bench_support.h"
#include "data/cp850.h"
#include "search/bicoloured_search.h"
#include "search/search_criteria.h"
#include "search/search_run.h"
#include "search/search_screen.h"
#include "session/session_state.h"

namespace skv {
namespace {

constexpr int kPrintings = 130;  // printings of 4 øre in the catalogue

// A session on the bundled data with the form set for every printing of
// 4 øre, a strip of three and no criteria; with a window of 1280 x 960 when
// asked for.
std::unique_ptr<bench::WindowSession> OpenFourOreSearch(benchmark::State& state, bool window) {
  const std::filesystem::path data = std::filesystem::path(SKV_SOURCE_DIR) / "run" / "SKV701.dat";
  auto w = std::make_unique<bench::WindowSession>();
  SessionState& s = *w->s;
  if (!s.data.file.Open(data)) {
    state.SkipWithError("run/SKV701.dat is missing; build the sample_data target first");
    return nullptr;
  }
  if (window) bench::StartWindow(s, w->platform, 4, "T", "4\xc3\xb8", "1");
  s.selection.issueLetter = "T";
  s.selection.currentValue = cp850::FromUtf8("4\u00f8");
  s.selection.currentPrinting = "1";
  s.selection.previousPrinting = std::to_string(kPrintings);
  s.selection.valueKnown = 1;
  s.selection.icelandGroup = 0;
  ResetCriteria(s);
  s.criteria.stripLength = 3;
  s.criteria.includeUnknownTypes = 0;
  s.screen.scaleFactor = 4;
  s.shell.versionLine = "SKIVORA Version 7.01";
  s.statusCode = 0;
  return w;
}

void SetFrameAndOvalCriteria(SearchCriteriaState& c) {
  c.frameCriterion[1] = "R";
  c.frameTypeCriterion[2] = "B";
  c.typeCriterion[2] = "1";
  c.clicheCriterion[3] = "*";
}

void RunBicolouredSearches(benchmark::State& state, SessionState& s) {
  for (auto _ : state) {
    RunSearch(s, kBicolouredSearch);
    benchmark::DoNotOptimize(s.search.foundCount);
  }
  state.counters["hits"] = s.search.foundCount;
}

void BM_BicolouredSearchStripOfThree(benchmark::State& state) {
  auto w = OpenFourOreSearch(state, false);
  if (w) RunBicolouredSearches(state, *w->s);
}
BENCHMARK(BM_BicolouredSearchStripOfThree)->Unit(benchmark::kMicrosecond);

void BM_BicolouredSearchFrameAndOvalCriteria(benchmark::State& state) {
  auto w = OpenFourOreSearch(state, false);
  if (!w) return;
  SetFrameAndOvalCriteria(w->s->criteria);
  RunBicolouredSearches(state, *w->s);
}
BENCHMARK(BM_BicolouredSearchFrameAndOvalCriteria)->Unit(benchmark::kMicrosecond);

// The live count of the form with frame and oval criteria: the same run
// without a line written, the session put back as it was.
void BM_BicolouredLiveCount(benchmark::State& state) {
  auto w = OpenFourOreSearch(state, false);
  if (!w) return;
  SessionState& s = *w->s;
  SetFrameAndOvalCriteria(s.criteria);
  std::optional<int32_t> hits;
  for (auto _ : state) {
    hits = CountSearchHits(s, kBicolouredSearch);
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits"] = hits.value_or(-1);
}
BENCHMARK(BM_BicolouredLiveCount)->Unit(benchmark::kMicrosecond);

// As the user sees it: Enter on the screen at 1280 x 960, the progress line
// and the list drawn at every printing header, the screen's pass after it.
void BM_BicolouredSearchOnScreen(benchmark::State& state) {
  auto w = OpenFourOreSearch(state, true);
  if (!w) return;
  SessionState& s = *w->s;
  s.shell.fromStartScreen = 1;  // the range of all printings stays
  EnterBicolouredSearchScreen(s);
  s.criteria.stripLength = 3;
  DrawSearchScreen(s);
  for (auto _ : state) {
    s.search.cursorRow = 1;
    s.search.cursorField = 2;
    HandleSearchKey(s, "\r");
    DrawSearchPass(s);
    benchmark::DoNotOptimize(w->platform.GetSurface().PixelAt(0, 0));
  }
  state.counters["hits"] = s.search.foundCount;
}
BENCHMARK(BM_BicolouredSearchOnScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skv
