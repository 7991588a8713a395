// FindSection on the demonstration data file, with the names one pass of the
// main loop and a start-screen redraw look up.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "session/data_access.h"
#include "session/session_state.h"
#include "tools/compiler/data_compiler.h"
#include "tools/sample/sample_data.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPassNames[] = {
    "AINFOF1", "TINFOF2", "THELARK", "TRFANTAL", "TTYPER", "TCSERIER", "TRAMDAT",
    "0a020",   "0a025",   "0a028",   "0a038",    "0a090",  "0a120",    "0a150",
    "0a180",   "0a200",   "T2SDAT",  "THGR2",    "T2S",    "SKIVORA",
};

// Builds the sample data set once into a scratch directory.
class SampleDataFile {
 public:
  SampleDataFile() {
    std::string pattern = (fs::temp_directory_path() / "skivora-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      error_ = "cannot make a scratch directory";
      return;
    }
    dir_ = pattern;
    std::string message;
    if (!skv::sample::WriteSampleSources(dir_ / "src", message)) {
      error_ = message;
      return;
    }
    const skv::compiler::Result r = skv::compiler::BuildDataFile(dir_ / "src", dir_ / "SKV701.dat");
    if (!r.ok) error_ = r.message;
  }
  ~SampleDataFile() {
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
  }
  fs::path File() const { return dir_ / "SKV701.dat"; }
  const std::string& Error() const { return error_; }

 private:
  fs::path dir_;
  std::string error_;
};

const SampleDataFile& Sample() {
  static const SampleDataFile sample;
  return sample;
}

void BM_FindSectionMainLoopPass(benchmark::State& state) {
  if (!Sample().Error().empty()) {
    state.SkipWithError(Sample().Error().c_str());
    return;
  }
  skv::SessionState s;
  if (!s.data.file.Open(Sample().File())) {
    state.SkipWithError("cannot open the sample data file");
    return;
  }
  // A name the sample lacks still costs a full scan of its group, as it would
  // in the program; the counter shows how many were found.
  int found = 0;
  for (const char* name : kPassNames) {
    skv::FindSection(s, name);
    if (s.statusCode == 0) ++found;
  }
  int64_t lookups = 0;
  for (auto _ : state) {
    for (const char* name : kPassNames) {
      skv::FindSection(s, name);
      benchmark::DoNotOptimize(s.data.sectionStart);
    }
    lookups += static_cast<int64_t>(std::size(kPassNames));
  }
  state.SetItemsProcessed(lookups);
  state.counters["names_found"] = found;
  state.counters["ns_per_lookup"] = benchmark::Counter(
      static_cast<double>(lookups), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindSectionMainLoopPass);

// Single names at the two ends of the index: a glyph set of the first group,
// the frame counts of a group near the end of the top index, the last
// section of the largest group, and names that are not there.
void BM_FindSectionOneName(benchmark::State& state, const char* name) {
  if (!Sample().Error().empty()) {
    state.SkipWithError(Sample().Error().c_str());
    return;
  }
  skv::SessionState s;
  if (!s.data.file.Open(Sample().File())) {
    state.SkipWithError("cannot open the sample data file");
    return;
  }
  skv::FindSection(s, name);
  state.counters["found"] = s.statusCode == 0 ? 1 : 0;
  for (auto _ : state) {
    skv::FindSection(s, name);
    benchmark::DoNotOptimize(s.data.sectionStart);
  }
}
BENCHMARK_CAPTURE(BM_FindSectionOneName, first_group, "0a028");
BENCHMARK_CAPTURE(BM_FindSectionOneName, late_group, "TRFANTAL");
BENCHMARK_CAPTURE(BM_FindSectionOneName, last_of_largest_group, "TD100A2");
BENCHMARK_CAPTURE(BM_FindSectionOneName, missing_name, "TDZZZZZ");
BENCHMARK_CAPTURE(BM_FindSectionOneName, missing_group, "XQINFO");

// The data layer's lookup alone, without the session's status fields.
void BM_FindSectionInTheDataLayer(benchmark::State& state) {
  if (!Sample().Error().empty()) {
    state.SkipWithError(Sample().Error().c_str());
    return;
  }
  skv::DataFile file;
  if (!file.Open(Sample().File())) {
    state.SkipWithError("cannot open the sample data file");
    return;
  }
  int64_t lookups = 0;
  for (auto _ : state) {
    for (const char* name : kPassNames) {
      const skv::SectionLookup found = skv::FindSection(file, name);
      benchmark::DoNotOptimize(found.range.start);
    }
    lookups += static_cast<int64_t>(std::size(kPassNames));
  }
  state.SetItemsProcessed(lookups);
  state.counters["ns_per_lookup"] = benchmark::Counter(
      static_cast<double>(lookups), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindSectionInTheDataLayer);

// Opening the data file: reading it, walking and checking its index and its
// check sum, once at start.
void BM_OpenDataFile(benchmark::State& state) {
  if (!Sample().Error().empty()) {
    state.SkipWithError(Sample().Error().c_str());
    return;
  }
  for (auto _ : state) {
    skv::DataFile file;
    const skv::DataFileCheck check = file.Open(Sample().File());
    if (!check) state.SkipWithError(check.detail.c_str());
    benchmark::DoNotOptimize(file.Index().size());
  }
}
BENCHMARK(BM_OpenDataFile)->Unit(benchmark::kMillisecond);

}  // namespace
