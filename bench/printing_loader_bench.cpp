// The printing loader on a section the size of the largest single-coloured
// value: 61 printings of four sheets of 100 positions each, with alternative
// readings, uncertain positions and supplement positions. Two figures: the
// floor (every record read from the file image and decoded in place, as
// BM_SearchFloor does on the bundled data), and a whole pass of
// LoadNextPrinting, which the search and the sheet view pay for.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_support.h"
#include "data/cp850.h"
#include "data/data_format.h"
#include "search/printing_loader.h"
#include "session/data_access.h"
#include "session/session_state.h"
#include "tools/compiler/data_compiler.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

// With 400 sheet positions and 12 supplement positions to a printing, the section has 61 x 412 =
// 25,132 position lines besides the headings.
constexpr int kPrintings = 61;
constexpr int kExtras = 12;

// Builds one fixed-column line: code in columns 0 to 4, marker in 5, flag in 7, type in 10 to 13,
// cliche from 18. The resize calls pad with blanks but would also cut a longer code or type, so
// "A100" and "7a" fit and a six-character code would lose its end.
std::string Pos(std::string code, char marker, char flag, std::string type,
                const std::string& cliche) {
  code.resize(5, ' ');
  type.resize(4, ' ');
  return code + marker + ' ' + flag + "  " + type + "    " + cliche;
}

// One line per record, UTF-8, as the data compiler reads them.
std::string SectionSource() {
  std::string text;
  const char sheets[] = {'A', 'B', 'C', 'D'};
  for (int printing = 1; printing <= kPrintings; ++printing) {
    text += "T" + std::to_string(printing) + "\n";
    text += "\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\n";
    text += "F4\nI\nI\n";
    if (printing % 10 == 1) text += "X0\n";
    for (int sheet = 0; sheet < 4; ++sheet) {
      for (int p = 1; p <= 100; ++p) {
        // Numbers the positions 1 to 400 across the four sheets, so B1 is 101 and D100 is 400.
        const int n = 100 * sheet + p;
        // The first test wins where two divisors meet: 77 gets '<', not '>', and below 221 gets
        // 'o', not '?'.
        const char marker = n % 7 == 0 ? '<' : (n % 11 == 0 ? '>' : ' ');
        const char flag = n % 13 == 0 ? 'o' : (n % 17 == 0 ? '?' : ' ');
        // Adding the printing number shifts the types from one printing to the next. For n = 5 in
        // printing 1 the type is 1 + 6 % 9 = 7 with an "a", and the cliche is "2.7".
        const std::string type = std::to_string(1 + (n + printing) % 9) + (n % 5 == 0 ? "a" : "");
        const std::string cliche =
            std::to_string(1 + n % 4) + "." + std::to_string((n + printing) % 60 + 1);
        text += Pos(std::string(1, sheets[sheet]) + std::to_string(p), marker, flag, type, cliche) +
                "\n";
      }
    }
    for (int e = 1; e <= kExtras; ++e)
      text += Pos("+" + std::to_string(e), ' ', ' ', "3", "1." + std::to_string(e)) + "\n";
  }
  text += "^F\n";
  return text;
}

struct Fixture {
  Fixture() {
    dir = fs::temp_directory_path() / ("skv_loader_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before BuildDataFile reads it.
    std::ofstream(dir / "v5.txt", std::ios::binary) << SectionSource();
    std::ofstream(dir / "manifest.txt", std::ios::binary) << "V5\u00f8DAT records v5.txt\n";
    dataFile = dir / "SKV701.dat";
    built = compiler::BuildDataFile(dir, dataFile).ok;
  }
  ~Fixture() {
    // With an error code remove_all reports a failed removal there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  fs::path dir, dataFile;
  bool built = false;
};

Fixture& SharedFixture() {
  // Built on the first call and shared by both benchmarks; the directory goes when the program
  // exits.
  static Fixture fixture;
  return fixture;
}

// On false the benchmark is already marked as skipped, so the caller just returns.
bool OpenSection(SessionState& s, benchmark::State& state) {
  if (!SharedFixture().built || !s.data.file.Open(SharedFixture().dataFile)) {
    state.SkipWithError("the benchmark section could not be built");
    return false;
  }
  // These fields name the same section as the manifest line, V5ø, and must be set before the
  // lookup.
  s.selection.issueLetter = "V";
  s.selection.currentValue = cp850::FromUtf8("5\u00f8");
  s.selection.currentPrinting = "1";
  LookUpPrintingSection(s);
  if (s.statusCode != 0) {
    state.SkipWithError("the benchmark section was not found");
    return false;
  }
  return true;
}

void BM_ReadAndDecodeEverySectionRecord(benchmark::State& state) {
  SessionState s;
  if (!OpenSection(s, state)) return;
  const SectionRange section{s.data.printingSectionStart, s.printing.printingSectionEnd};
  int64_t records = 0;
  // Sums over all iterations for the item rate, while the counter below gives the records of a
  // single pass.
  for (auto _ : state) records += bench::DecodeEveryRecordInPlace(s.data.file, section);
  state.SetItemsProcessed(records);
  state.counters["records"] = static_cast<double>(section.Size() / format::kStoredRecordSize);
}
BENCHMARK(BM_ReadAndDecodeEverySectionRecord)->Unit(benchmark::kMicrosecond);

void BM_LoadEveryPrinting(benchmark::State& state) {
  SessionState s;
  if (!OpenSection(s, state)) return;
  s.printing.searchFrom = 1;
  FirstLoadedPrinting(s);
  int64_t printings = 0;
  for (auto _ : state) {
    // The loop below runs to kEndOfPrintings, so the pass has to be begun anew in each iteration.
    BeginPrintingPass(s);
    do {
      LoadNextPrinting(s);
      // Counts loader calls, including the one that reports the end.
      ++printings;
    } while (s.printing.loadedPrinting != kEndOfPrintings);
    // Position 400 is the last of the fourth sheet.
    benchmark::DoNotOptimize(s.printing.positionTable.Get(400, 1).data());
  }
  state.SetItemsProcessed(printings);
  state.counters["records"] =
      static_cast<double>((s.printing.printingSectionEnd - s.data.printingSectionStart) /
                          static_cast<int32_t>(format::kStoredRecordSize));
}
BENCHMARK(BM_LoadEveryPrinting)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skv
