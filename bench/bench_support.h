// Pieces the benchmarks share: a headless platform that keeps the console
// notice out of the benchmark's output, a session drawing a 1280 x 960
// window on the data file the build compiled into run/, and a scratch
// working directory holding a copy of that data file.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "data/cp850.h"
#include "data/data_file.h"
#include "data/data_format.h"
#include "data/record_line.h"
#include "platform/headless/headless_platform.h"
#include "screen/primitives.h"
#include "session/screen_setup.h"
#include "session/session_state.h"
#include "shell/program_routes.h"

namespace skv::bench {

class QuietPlatform : public HeadlessPlatform {
 public:
  void ConsoleLine(std::string_view) override {}
};

// A session on the bundled data file with its window at 1280 x 960, on the
// issue, value (UTF-8) and printing given. The benchmark is skipped, and
// nothing returned, when the data file is missing.
struct WindowSession {
  QuietPlatform platform;
  std::unique_ptr<SessionState> s = std::make_unique<SessionState>();
};

// Opens the window at the scale on a session whose data file is open, and
// selects the issue, value (UTF-8) and printing.
inline void StartWindow(SessionState& s, Platform& platform, int scaleFactor, const char* issue,
                        const char* value, const char* printing) {
  s.screen.platform = &platform;
  s.shell.routes = ProgramRoutes();  // as the dispatcher sets them
  FillColourTable(s.screen);
  s.screen.scaleFactor = static_cast<int16_t>(scaleFactor);
  CreateProgramWindow(s);
  RenewFonts(s);
  s.selection.issueLetter = issue;
  s.selection.currentValue = cp850::FromUtf8(value);
  s.selection.currentPrinting = printing;
  s.selection.previousPrinting = printing;
}

inline std::unique_ptr<WindowSession> OpenWindowSession(benchmark::State& state, const char* issue,
                                                        const char* value, const char* printing) {
  const std::filesystem::path data = std::filesystem::path(SKV_SOURCE_DIR) / "run" / "SKV701.dat";
  auto w = std::make_unique<WindowSession>();
  SessionState& s = *w->s;
  if (!s.data.file.Open(data)) {
    state.SkipWithError("run/SKV701.dat is missing; build the sample_data target first");
    return nullptr;
  }
  StartWindow(s, w->platform, 4, issue, value, printing);
  return w;
}

// The floor of every pass over printing data, the figure the search and the
// loaders are measured against: every record of the section read from the
// data file's image and decoded in place into one record line, nothing
// allocated, nothing else done. Returns how many records were read.
inline int64_t DecodeEveryRecordInPlace(const DataFile& file, SectionRange range) {
  const std::string_view section = file.View(range);
  RecordLine line;
  int64_t records = 0;
  for (size_t at = 0; at + format::kStoredRecordSize <= section.size();
       at += format::kStoredRecordSize) {
    DecodeRecordInto(section.substr(at, format::kStoredRecordSize), line);
    benchmark::DoNotOptimize(line);
    ++records;
  }
  return records;
}

class ScratchWorkDir {
 public:
  ScratchWorkDir() {
    namespace fs = std::filesystem;
    const fs::path data = fs::path(SKV_SOURCE_DIR) / "run" / "SKV701.dat";
    if (!fs::exists(data)) {
      error_ = "run/SKV701.dat is missing; build the sample_data target first";
      return;
    }
    std::string pattern = (fs::temp_directory_path() / "skivora-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      error_ = "cannot make a scratch directory";
      return;
    }
    dir_ = pattern;
    std::error_code failed;
    fs::copy_file(data, dir_ / "SKV701.dat", failed);
    if (failed) error_ = failed.message();
  }
  ~ScratchWorkDir() {
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  ScratchWorkDir(const ScratchWorkDir&) = delete;
  ScratchWorkDir& operator=(const ScratchWorkDir&) = delete;

  const std::filesystem::path& Path() const { return dir_; }
  const std::string& Error() const { return error_; }

 private:
  std::filesystem::path dir_;
  std::string error_;
};

}  // namespace skv::bench
