// The bicoloured printing loader with its frame settings, on sections the
// size of the bicoloured value with the most printings (4 øre, 130
// printings of two sheets) and of frame settings of 60 blocks, whose
// printings go through the settings in order as the real ones do. The
// floors: every record of both sections decoded once in place, and read and
// decoded into a line of its own as the single-coloured loader's benchmark
// counts it; then a whole pass of LoadNextPrinting over every printing from
// a session that loaded nothing before, as a search makes it, whose
// counters give the frame records read against the records the frame
// settings hold.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/cp850.h"
#include "data/data_format.h"
#include "data/record_line.h"
#include "search/bicoloured_printing_loader.h"
#include "search/frame_setting_loader.h"
#include "session/data_access.h"
#include "session/session_state.h"
#include "tools/compiler/data_compiler.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

constexpr int kPrintings = 130;
constexpr int kSettings = 60;

std::string Oval(const std::string& code, char marker, char flag, const std::string& type,
                 const std::string& number) {
  std::string c = code;
  c.resize(5, ' ');
  std::string t = type;
  t.resize(4, ' ');
  return c + marker + ' ' + flag + "  " + t + "    " + number;
}

std::string Frame(const std::string& code, char kind, char flag, const std::string& type,
                  const std::string& number) {
  std::string c = code;
  c.resize(4, ' ');
  std::string t = type;
  t.resize(4, ' ');
  return c + "  " + kind + flag + "  " + t + "    " + number;
}

int SettingOf(int printing) { return 1 + (printing - 1) * (kSettings - 1) / (kPrintings - 1); }

// One line per record, UTF-8, as the data compiler reads them.
std::string PrintingSource() {
  std::string text;
  for (int printing = 1; printing <= kPrintings; ++printing) {
    text += "T" + std::to_string(printing) + "\nI\nI\nF2\n";
    text += "R" + std::to_string(SettingOf(printing)) + "\n";
    for (int n = 1; n <= 200; ++n) {
      const char flag = n % 13 == 0 ? '?' : (n % 29 == 0 ? 'n' : ' ');
      const std::string code = (n <= 100 ? "A" : "B") + std::to_string((n - 1) % 100 + 1);
      text += Oval(code, ' ', flag, std::to_string(1 + (n + printing) % 7),
                   "1." + std::to_string((n + printing) % 90 + 1)) +
              "\n";
      // A second reading of a few positions, behind the first.
      if (n % 31 == 0) text += Oval(code, '>', ' ', "8", "1.99") + "\n";
    }
    for (int e = 1; e <= 4; ++e)
      text += Oval("+" + std::to_string(e), ' ', ' ', "3", "2." + std::to_string(e)) + "\n";
  }
  return text + "^F\n";
}

std::string FrameSource() {
  std::string text;
  for (int setting = 1; setting <= kSettings; ++setting) {
    text += "E" + std::to_string(setting) + "\nF2\n";
    if (setting % 3 == 0) text += "M" + std::to_string(setting % 2 + 1) + "\n";
    for (int printing = 1; printing <= kPrintings; ++printing) {
      if (SettingOf(printing) == setting) text += "Q4\u00f8" + std::to_string(printing) + "\n";
    }
    if (setting > 1 && setting % 4 == 0) text += "X" + std::to_string(2 + setting % 9) + "\n";
    // The first setting sets up every frame; each later one replaces some.
    const int replaced = setting == 1 ? 200 : 40;
    for (int k = 0; k < replaced; ++k) {
      const int n = setting == 1 ? k + 1 : (setting * 37 + k * 5) % 200 + 1;
      const std::string code = (n <= 100 ? "A" : "B") + std::to_string((n - 1) % 100 + 1);
      const char kind = n % 17 == 0 ? 'T' : (n % 11 == 0 ? '\x19' : ' ');
      text += cp850::ToUtf8(Frame(code, kind, n % 19 == 0 ? '?' : ' ', "2A",
                                  std::to_string(setting) + "." + std::to_string(n))) +
              "\n";
    }
  }
  return text + "^F\n";
}

struct Fixture {
  Fixture() {
    dir = fs::temp_directory_path() / ("skv_bicoloured_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "t4.txt", std::ios::binary) << PrintingSource();
    std::ofstream(dir / "tram.txt", std::ios::binary) << FrameSource();
    std::ofstream(dir / "manifest.txt", std::ios::binary)
        << "T4\u00f8DAT records t4.txt\nTRAMDAT records tram.txt\n";
    dataFile = dir / "SKV701.dat";
    built = compiler::BuildDataFile(dir, dataFile).ok;
  }
  ~Fixture() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  fs::path dir, dataFile;
  bool built = false;
};

Fixture& SharedFixture() {
  static Fixture fixture;
  return fixture;
}

bool OpenSections(SessionState& s, benchmark::State& state) {
  if (!SharedFixture().built || !s.data.file.Open(SharedFixture().dataFile)) {
    state.SkipWithError("the benchmark sections could not be built");
    return false;
  }
  s.selection.issueLetter = "T";
  s.selection.currentValue = cp850::FromUtf8("4\u00f8");
  s.selection.currentPrinting = "1";
  LookUpPrintingSection(s);
  if (s.statusCode != 0) {
    state.SkipWithError("the benchmark section was not found");
    return false;
  }
  return true;
}

int64_t FrameSectionRecords(const SessionState& s) {
  const SectionLookup frames = FindSection(s.data.file, kFrameSettingsSection);
  return frames.range.Size() / static_cast<int64_t>(format::kStoredRecordSize);
}

void BM_DecodeBothSectionsOnce(benchmark::State& state) {
  SessionState s;
  if (!OpenSections(s, state)) return;
  const SectionLookup frames = FindSection(s.data.file, kFrameSettingsSection);
  const SectionRange ranges[] = {{s.data.printingSectionStart, s.printing.printingSectionEnd},
                                 frames.range};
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
BENCHMARK(BM_DecodeBothSectionsOnce)->Unit(benchmark::kMicrosecond);

// The same as the single-coloured loader's benchmark counts its floor: every
// record read at its position and decoded into a line of its own.
void BM_ReadAndDecodeBothSectionsOnce(benchmark::State& state) {
  SessionState s;
  if (!OpenSections(s, state)) return;
  const SectionLookup frames = FindSection(s.data.file, kFrameSettingsSection);
  const SectionRange ranges[] = {{s.data.printingSectionStart, s.printing.printingSectionEnd},
                                 frames.range};
  constexpr int64_t kRecord = static_cast<int64_t>(format::kStoredRecordSize);
  int64_t records = 0;
  for (auto _ : state) {
    for (const SectionRange& range : ranges) {
      for (int64_t at = range.start; at + kRecord <= range.end; at += kRecord) {
        s.data.file.Seek(at);
        std::string line = DecodeRecord(s);
        benchmark::DoNotOptimize(line.data());
        ++records;
      }
    }
  }
  state.SetItemsProcessed(records);
}
BENCHMARK(BM_ReadAndDecodeBothSectionsOnce)->Unit(benchmark::kMicrosecond);

void BM_PassOverEveryBicolouredPrinting(benchmark::State& state) {
  SessionState s;
  if (!OpenSections(s, state)) return;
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
  state.counters["frame_records"] = static_cast<double>(FrameSectionRecords(s));
}
BENCHMARK(BM_PassOverEveryBicolouredPrinting)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skv
