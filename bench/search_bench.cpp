// The search of the single-coloured issues on the largest value of the
// bundled demonstration data, 5 øre of the arms type (61 printings, of one to
// four sheets, with second readings, uncertain and supplement positions): a
// search without criteria, a strip of three with type criteria, and for
// comparison the time to read and decode every record of the section once
// and a loader pass over it. The last benchmark is one pass of the screen's
// key loop with a full list at 1280 x 960: the key handled, form and list
// drawn again.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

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
#include "session/screen_setup.h"
#include "session/session_state.h"
#include "tools/compiler/data_compiler.h"
#include "tools/sample/sample_data.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

constexpr int kPrintings = 61;  // printings of 5 øre in the catalogue

struct Fixture {
  Fixture() {
    dir = fs::temp_directory_path() / ("skv_search_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string message;
    if (!sample::WriteSampleSources(dir / "src", message)) {
      result = {false, message};
      return;
    }
    result = compiler::BuildDataFile(dir / "src", dir / "SKV701.dat");
  }
  ~Fixture() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  fs::path dir;
  compiler::Result result;
};

Fixture& SharedFixture() {
  static Fixture fixture;
  return fixture;
}

// A session on the section, with the form set for all printings and no
// criteria.
class SearchSession {
 public:
  explicit SearchSession(bool window) {
    s.data.file.Open(SharedFixture().dir / "SKV701.dat");
    s.selection.issueLetter = "V";
    s.selection.currentValue = "5\x9b";
    s.selection.currentPrinting = "1";
    s.selection.previousPrinting = std::to_string(kPrintings);
    s.selection.valueKnown = 1;
    ResetCriteria(s);
    s.criteria.stripLength = 1;
    s.screen.scaleFactor = 4;
    s.shell.versionLine = "SKIVORA Version 7.01";
    if (window) {
      s.screen.platform = &platform;
      FillColourTable(s.screen);
      CreateProgramWindow(s);
      RenewFonts(s);
      s.statusCode = 0;
    }
  }
  SessionState s;
  HeadlessPlatform platform;
};

void Check(benchmark::State& state) {
  if (!SharedFixture().result.ok) state.SkipWithError(SharedFixture().result.message.c_str());
}

// Every record of the section read and decoded once: the least any search
// over all printings has to do.
void BM_SearchBaselineDecodeEveryRecord(benchmark::State& state) {
  Check(state);
  SearchSession session(false);
  SessionState& s = session.s;
  s.statusCode = 0;
  FindSection(s,
              "V5\x9b"
              "DAT");
  const int64_t start = s.data.sectionStart, end = s.data.sectionEnd;
  int64_t records = 0;
  for (auto _ : state) {
    records = 0;
    for (int64_t at = start; at + 18 <= end; at += 18) {
      s.data.file.Seek(at);
      std::string line = DecodeRecord(s);
      benchmark::DoNotOptimize(line);
      ++records;
    }
  }
  state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_SearchBaselineDecodeEveryRecord)->Unit(benchmark::kMicrosecond);

// The loader brought through every printing, without a search.
void BM_SearchBaselineLoadEveryPrinting(benchmark::State& state) {
  Check(state);
  SearchSession session(false);
  SessionState& s = session.s;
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

void RunSearches(benchmark::State& state, SearchSession& session) {
  for (auto _ : state) {
    RunSearch(session.s);
    benchmark::DoNotOptimize(session.s.search.foundCount);
  }
  state.counters["hits"] = session.s.search.foundCount;
}

void BM_SearchWithoutCriteria(benchmark::State& state) {
  Check(state);
  SearchSession session(false);
  RunSearches(state, session);
}
BENCHMARK(BM_SearchWithoutCriteria)->Unit(benchmark::kMicrosecond);

// One printing only: what a search costs besides the printings it reads.
void BM_SearchOnePrinting(benchmark::State& state) {
  Check(state);
  SearchSession session(false);
  session.s.selection.previousPrinting = "1";
  RunSearches(state, session);
}
BENCHMARK(BM_SearchOnePrinting)->Unit(benchmark::kMicrosecond);

void BM_SearchStripOfThreeWithTypes(benchmark::State& state) {
  Check(state);
  SearchSession session(false);
  SearchCriteriaState& c = session.s.criteria;
  c.stripLength = 3;
  c.typeCriterion[1] = "2";
  c.typeCriterion[2] = "*";
  c.typeCriterion[3] = "3";
  RunSearches(state, session);
}
BENCHMARK(BM_SearchStripOfThreeWithTypes)->Unit(benchmark::kMicrosecond);

// As the user sees it: the progress line and the list are drawn at every
// printing header, at 1280 x 960.
void BM_SearchWithoutCriteriaOnScreen(benchmark::State& state) {
  Check(state);
  SearchSession session(true);
  RunSearches(state, session);
}
BENCHMARK(BM_SearchWithoutCriteriaOnScreen)->Unit(benchmark::kMicrosecond);

// One pass of the key loop while the list is shown: Down (or Up) handled,
// then the swatch, the strip keys, the form, 23 list lines, the status
// line and the cursor mark drawn again.
void BM_KeyLoopPassWithFullList(benchmark::State& state) {
  Check(state);
  SearchSession session(true);
  SessionState& s = session.s;
  s.shell.fromStartScreen = 1;  // the range of all printings stays
  EnterSearchScreen(s);
  DrawSearchScreen(s);
  HandleSearchKey(s, "\r");  // search, cursor into the list
  bool down = true;
  for (auto _ : state) {
    HandleSearchKey(s, down ? keys::kDown : keys::kUp);
    DrawSearchPass(s);
    down = !down;
    benchmark::DoNotOptimize(session.platform.GetSurface().PixelAt(0, 0));
  }
  state.counters["hits"] = s.search.foundCount;
}
BENCHMARK(BM_KeyLoopPassWithFullList)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skv
