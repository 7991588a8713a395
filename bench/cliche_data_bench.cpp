// The cliché-flaw data on the bundled data set, at its largest value (5 øre
// of the arms type: 61 printings, the later ones of four sheets). The floor
// of the search (BM_SearchFloor, every record of the value's printing
// section read and decoded in place once) is the yardstick for one load of
// the cliché table, which reads the section up to the chosen printing; the
// series lookups and a flaw record with its picture are what the flaw
// screen adds on every key.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "data/cp850.h"
#include "data/data_format.h"
#include "flaws/cliche_series.h"
#include "flaws/cliche_table.h"
#include "flaws/flaw_record.h"
#include "session/data_access.h"
#include "session/session_state.h"
#include "tools/sample/flaw_records.h"

namespace skv {
namespace {

constexpr const char* kValue = "5\x9b";

std::unique_ptr<SessionState> OpenSession(benchmark::State& state) {
  const std::filesystem::path data = std::filesystem::path(SKV_SOURCE_DIR) / "run" / "SKV701.dat";
  auto s = std::make_unique<SessionState>();
  if (!s->data.file.Open(data)) {
    state.SkipWithError("run/SKV701.dat is missing; build the sample_data target first");
    return nullptr;
  }
  s->selection.issueLetter = "V";
  s->selection.currentValue = kValue;
  return s;
}

// One load of the cliché table: printing 1 stops at the second block,
// printing 61 reads the whole section.
void BM_LoadClicheTable(benchmark::State& state) {
  auto s = OpenSession(state);
  if (!s) return;
  s->selection.currentPrinting = std::to_string(state.range(0));
  for (auto _ : state) {
    LoadClicheTable(*s);
    benchmark::DoNotOptimize(s->flaws.clicheTable.Get(1, 0));
  }
}
BENCHMARK(BM_LoadClicheTable)->Arg(1)->Arg(61);

// The series of a printing and the limits of the value.
void BM_SeriesLookups(benchmark::State& state) {
  auto s = OpenSession(state);
  if (!s) return;
  for (auto _ : state) {
    const PrintingSeries series = FindPrintingSeries(*s, kValue, 45);
    LoadSeriesLimits(*s);
    benchmark::DoNotOptimize(series);
  }
}
BENCHMARK(BM_SeriesLookups);

// A flaw record found, read and its picture decoded to its 383 lines.
void BM_LoadFlawRecordWithPicture(benchmark::State& state) {
  auto s = OpenSession(state);
  if (!s) return;
  const std::vector<sample::FlawRecordSource> records =
      sample::FlawRecordsOf({'V', "5\xc3\xb8", 61});
  if (records.empty()) {
    state.SkipWithError("no flaw record of V 5 øre");
    return;
  }
  const std::string key = MakeFlawKey("V5\x9b", cp850::FromUtf8(records.front().cliche));
  for (auto _ : state) {
    LoadFlawRecord(*s, key);
    const std::vector<PictureLine> lines = DecodeFlawPicture(s->flaws.record.picture);
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(BM_LoadFlawRecordWithPicture);

}  // namespace
}  // namespace skv
