// The search of the single-coloured issues on the largest value of the
// bundled demonstration data, 5 øre of the arms type (61 printings, of one to
// four sheets, with second readings, uncertain and supplement positions): a
// search without criteria, one printing alone, a strip of three with type
// criteria, and, as the floor they are measured against, every record of the
// value's section read from the data file's image and decoded in place
// (what any search over all printings has to do at the least), and a
// loader pass over it. The last two benchmarks are the search as the
// collector sees it at 1280 x 960 and one pass of the screen's key loop
// with a full list. scripts/search_bench.sh runs the floor and the search in
// turns and prints their ratio. The live count of the form is measured as
// the count of a strip of three over every printing (against the 16.7 ms of
// a frame) and as one key typed into a criterion with its count and the
// screen's redraw.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "bench/bench_support.h"
#include "data/cp850.h"
#include "data/data_format.h"
#include "platform/headless/headless_platform.h"
#include "screen/primitives.h"
#include "search/printing_loader.h"
#include "search/result_list.h"
#include "search/search_criteria.h"
#include "search/search_run.h"
#include "search/search_screen.h"
#include "session/data_access.h"
#include "session/session_state.h"

namespace skv {
namespace {

constexpr int kPrintings = 61;  // printings of 5 øre in the catalogue

// A session on the bundled data with the form set for all printings of
// 5 øre and no criteria; with a window of 1280 x 960 when asked for.
std::unique_ptr<bench::WindowSession> OpenSearch(benchmark::State& state, bool window) {
  const std::filesystem::path data = std::filesystem::path(SKV_SOURCE_DIR) / "run" / "SKV701.dat";
  auto w = std::make_unique<bench::WindowSession>();
  SessionState& s = *w->s;
  if (!s.data.file.Open(data)) {
    state.SkipWithError("run/SKV701.dat is missing; build the sample_data target first");
    return nullptr;
  }
  if (window) bench::StartWindow(s, w->platform, 4, "V", "5\xc3\xb8", "1");
  s.selection.issueLetter = "V";
  s.selection.currentValue = "5\x9b";
  s.selection.currentPrinting = "1";
  s.selection.previousPrinting = std::to_string(kPrintings);
  s.selection.valueKnown = 1;
  ResetCriteria(s);
  s.criteria.stripLength = 1;
  s.screen.scaleFactor = 4;
  s.shell.versionLine = "SKIVORA Version 7.01";
  s.statusCode = 0;
  return w;
}

// The floor: every record of the section read from the file image and
// decoded in place into one record line, nothing allocated.
void BM_SearchFloor(benchmark::State& state) {
  auto w = OpenSearch(state, false);
  if (!w) return;
  SessionState& s = *w->s;
  FindSection(s,
              "V5\x9b"
              "DAT");
  const SectionRange section{s.data.sectionStart, s.data.sectionEnd};
  int64_t records = 0;
  for (auto _ : state) records = bench::DecodeEveryRecordInPlace(s.data.file, section);
  state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_SearchFloor)->Unit(benchmark::kMicrosecond);

// The loader brought through every printing, without a search.
void BM_SearchBaselineLoadEveryPrinting(benchmark::State& state) {
  auto w = OpenSearch(state, false);
  if (!w) return;
  SessionState& s = *w->s;
  EnsurePrintingSection(s);
  s.printing.searchFrom = 1;
  FirstLoadedPrinting(s);
  for (auto _ : state) {
    BeginPrintingPass(s);
    do LoadNextPrinting(s);
    while (s.printing.loadedPrinting != kEndOfPrintings);
  }
}
BENCHMARK(BM_SearchBaselineLoadEveryPrinting)->Unit(benchmark::kMicrosecond);

void RunSearches(benchmark::State& state, SessionState& s) {
  for (auto _ : state) {
    RunSearch(s);
    benchmark::DoNotOptimize(s.search.foundCount);
  }
  state.counters["hits"] = s.search.foundCount;
}

void BM_SearchWithoutCriteria(benchmark::State& state) {
  auto w = OpenSearch(state, false);
  if (w) RunSearches(state, *w->s);
}
BENCHMARK(BM_SearchWithoutCriteria)->Unit(benchmark::kMicrosecond);

// One printing only: what a search costs besides the printings it reads.
void BM_SearchOnePrinting(benchmark::State& state) {
  auto w = OpenSearch(state, false);
  if (!w) return;
  w->s->selection.previousPrinting = "1";
  RunSearches(state, *w->s);
}
BENCHMARK(BM_SearchOnePrinting)->Unit(benchmark::kMicrosecond);

void BM_SearchStripOfThreeWithTypes(benchmark::State& state) {
  auto w = OpenSearch(state, false);
  if (!w) return;
  SearchCriteriaState& c = w->s->criteria;
  c.stripLength = 3;
  c.typeCriterion[1] = "2";
  c.typeCriterion[2] = "*";
  c.typeCriterion[3] = "3";
  RunSearches(state, *w->s);
}
BENCHMARK(BM_SearchStripOfThreeWithTypes)->Unit(benchmark::kMicrosecond);

// As the user sees it: the progress line and the list are drawn at every
// printing header, at 1280 x 960.
void BM_SearchWithoutCriteriaOnScreen(benchmark::State& state) {
  auto w = OpenSearch(state, true);
  if (w) RunSearches(state, *w->s);
}
BENCHMARK(BM_SearchWithoutCriteriaOnScreen)->Unit(benchmark::kMicrosecond);

// One pass of the key loop while the list is shown: Down (or Up) handled,
// then the swatch, the strip keys, the form, 23 list lines, the status
// line and the cursor mark drawn again.
void BM_KeyLoopPassWithFullList(benchmark::State& state) {
  auto w = OpenSearch(state, true);
  if (!w) return;
  SessionState& s = *w->s;
  s.shell.fromStartScreen = 1;  // the range of all printings stays
  EnterSearchScreen(s);
  DrawSearchScreen(s);
  HandleSearchKey(s, "\r");  // search, cursor into the list
  bool down = true;
  for (auto _ : state) {
    HandleSearchKey(s, down ? keys::kDown : keys::kUp);
    DrawSearchPass(s);
    down = !down;
    benchmark::DoNotOptimize(w->platform.GetSurface().PixelAt(0, 0));
  }
  state.counters["hits"] = s.search.foundCount;
}
BENCHMARK(BM_KeyLoopPassWithFullList)->Unit(benchmark::kMicrosecond);

void SetStripOfThree(SearchCriteriaState& c) {
  c.stripLength = 3;
  c.typeCriterion[1] = "2";
  c.typeCriterion[2] = "*";
  c.typeCriterion[3] = "3";
}

// The live count of the form: every printing of 5 øre searched for a strip
// of three without a line written, the session put back as it was.
void BM_LiveCountStripOfThree(benchmark::State& state) {
  auto w = OpenSearch(state, false);
  if (!w) return;
  SessionState& s = *w->s;
  SetStripOfThree(s.criteria);
  std::optional<int32_t> hits;
  for (auto _ : state) {
    hits = CountSearchHits(s, kSingleColouredSearch);
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits"] = hits.value_or(-1);
}
BENCHMARK(BM_LiveCountStripOfThree)->Unit(benchmark::kMicrosecond);

// One key typed into the type criterion of the third stamp, as the key loop
// takes it at 1280 x 960: the key handled, the form changed ("3" and "1" in
// turn), the count taken again and the screen's pass drawn, count included.
void BM_KeyTypedWithLiveCount(benchmark::State& state) {
  auto w = OpenSearch(state, true);
  if (!w) return;
  SessionState& s = *w->s;
  s.shell.fromStartScreen = 1;  // the range of all printings stays
  EnterSearchScreen(s);
  DrawSearchScreen(s);
  SetStripOfThree(s.criteria);
  bool three = true;
  for (auto _ : state) {
    s.search.cursorRow = 6;  // the M. row, third stamp
    s.search.cursorField = 3;
    s.search.editText.clear();
    HandleSearchKey(s, three ? "1" : "3");
    DrawSearchPass(s);
    three = !three;
    benchmark::DoNotOptimize(w->platform.GetSurface().PixelAt(0, 0));
  }
  state.counters["hits"] = s.search.liveCount.hits.value_or(-1);
}
BENCHMARK(BM_KeyTypedWithLiveCount)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skv
