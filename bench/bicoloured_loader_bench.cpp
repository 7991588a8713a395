// The bicoloured printing loader with its frame settings and the frame and
// oval flaw table, on the bundled data's value with the most printings (4
// øre). The floor: every record of its printing section and of the frame
// settings decoded once in place, as the search's floor is taken. Against
// it: a whole pass of LoadNextPrinting over every printing from a session
// that loaded no frame setting before, as a search makes it (its counters
// give the frame records read against the records the frame settings hold),
// and LoadBicolouredTable for one printing, as the flaw screen loads it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "data/cp850.h"
#include "data/data_format.h"
#include "data/record_line.h"
#include "flaws/bicoloured_flaws.h"
#include "flaws/frame_setting_records.h"
#include "search/bicoloured_printing_loader.h"
#include "search/frame_setting_loader.h"
#include "session/session_state.h"

namespace skv {
namespace {

bool OpenFourOre(SessionState& s, benchmark::State& state) {
  const std::filesystem::path data = std::filesystem::path(SKV_SOURCE_DIR) / "run" / "SKV701.dat";
  if (!s.data.file.Open(data)) {
    state.SkipWithError("run/SKV701.dat is missing; build the sample_data target first");
    return false;
  }
  s.selection.issueLetter = "T";
  s.selection.currentValue = cp850::FromUtf8("4\u00f8");
  s.selection.currentPrinting = "1";
  LookUpPrintingSection(s);
  if (s.statusCode != 0 || !FindSection(s.data.file, kFrameSettingsSection).Found()) {
    state.SkipWithError("the bundled data have no 4 øre printing data or frame settings");
    return false;
  }
  return true;
}

void BM_DecodeFourOreAndFrameSettingsOnce(benchmark::State& state) {
  SessionState s;
  if (!OpenFourOre(s, state)) return;
  const SectionRange ranges[] = {{s.data.printingSectionStart, s.printing.printingSectionEnd},
                                 FindSection(s.data.file, kFrameSettingsSection).range};
  constexpr int64_t kRecord = static_cast<int64_t>(format::kStoredRecordSize);
  RecordLine line;
  int64_t records = 0;
  for (auto _ : state) {
    for (const SectionRange& range : ranges) {
      for (int64_t at = range.start; at + kRecord <= range.end; at += kRecord) {
        DecodeRecordInto(s.data.file.View({at, at + kRecord}), line);
        benchmark::DoNotOptimize(line);
        ++records;
      }
    }
  }
  state.SetItemsProcessed(records);
}
BENCHMARK(BM_DecodeFourOreAndFrameSettingsOnce)->Unit(benchmark::kMicrosecond);

void BM_PassOverEveryFourOrePrinting(benchmark::State& state) {
  SessionState s;
  if (!OpenFourOre(s, state)) return;
  int64_t frameRecords = 0;
  int64_t passes = 0;
  for (auto _ : state) {
    // A session that loaded no frame setting before.
    PrintingState& p = s.printing;
    p.loadedFrameSetting.clear();
    p.appliedFrameSettings.clear();
    p.pendingFrameRecord = 0;
    const int64_t before = p.frameRecordsRead;
    p.searchFrom = 1;
    BicolouredFirstLoadedPrinting(s);
    BeginPrintingPass(s);
    do LoadNextPrinting(s, kBicolouredPrintings);
    while (p.loadedPrinting != kEndOfPrintings);
    benchmark::DoNotOptimize(p.auxPositionTable.Get(200, 1).data());
    frameRecords += p.frameRecordsRead - before;
    ++passes;
  }
  state.counters["frame_records_read"] =
      static_cast<double>(frameRecords) / static_cast<double>(std::max<int64_t>(passes, 1));
  state.counters["frame_records"] =
      static_cast<double>(FindSection(s.data.file, kFrameSettingsSection).range.Size() /
                          static_cast<int64_t>(format::kStoredRecordSize));
}
BENCHMARK(BM_PassOverEveryFourOrePrinting)->Unit(benchmark::kMicrosecond);

// One printing's table as the flaw screen loads it: the ovals of the
// printing data up to its block and the frames of every block of the frame
// settings up to its setting's. A late printing reads most of both.
void BM_LoadBicolouredTable(benchmark::State& state) {
  SessionState s;
  if (!OpenFourOre(s, state)) return;
  s.selection.currentPrinting = std::to_string(state.range(0));
  s.selection.currentPositionText = "A1";
  s.selection.currentPosition = 1;
  for (auto _ : state) {
    LoadBicolouredTable(s);
    benchmark::DoNotOptimize(s.flaws.clicheTable.Get(200, 1).data());
  }
}
BENCHMARK(BM_LoadBicolouredTable)->Arg(1)->Arg(60)->Arg(130)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skv
