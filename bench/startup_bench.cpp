// The program's start-up in the headless backend: settings, the data file
// read into memory, colours, window, fonts and glyph sets, the first screen
// drawn, then Esc. This is what every skivora-play run pays before its
// first key; the whole process adds its own start and the PNG writing.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/headless/headless_platform.h"
#include "platform/headless/key_script.h"
#include "shell/program.h"
#include "shell/session_state.h"

namespace {

namespace fs = std::filesystem;

// The console notice would fill the benchmark's output.
class QuietPlatform : public skv::HeadlessPlatform {
 public:
  void ConsoleLine(std::string_view) override {}
};

// A working directory with the data file the build compiled into run/.
class StartupDir {
 public:
  StartupDir() {
    const fs::path data = fs::path(SKV_SOURCE_DIR) / "run" / "SKV701.dat";
    if (!fs::exists(data)) {
      error_ = "run/SKV701.dat is missing; build the sample_data target first";
      return;
    }
    std::string pattern = (fs::temp_directory_path() / "skivora-startup-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      error_ = "cannot make a scratch directory";
      return;
    }
    dir_ = pattern;
    std::error_code failed;
    fs::copy_file(data, dir_ / "SKV701.dat", failed);
    if (failed) error_ = failed.message();
  }
  ~StartupDir() {
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
  }
  const fs::path& Path() const { return dir_; }
  const std::string& Error() const { return error_; }

 private:
  fs::path dir_;
  std::string error_;
};

void BM_StartUpToFirstKeyAndEsc(benchmark::State& state) {
  static StartupDir dir;
  if (!dir.Error().empty()) {
    state.SkipWithError(dir.Error().c_str());
    return;
  }
  const fs::path here = fs::current_path();
  fs::current_path(dir.Path());
  const std::string settings = " " + std::to_string(state.range(0)) + "\r\n";
  if (FILE* cfg = std::fopen("SKV701.CFG", "wb")) {
    std::fputs(settings.c_str(), cfg);
    std::fclose(cfg);
  }
  for (auto _ : state) {
    QuietPlatform platform;
    platform.SetScript(skv::ParseKeyScript("Esc").steps);
    auto session = std::make_unique<skv::SessionState>();
    benchmark::DoNotOptimize(skv::RunProgram(platform, *session));
  }
  fs::current_path(here);
}
BENCHMARK(BM_StartUpToFirstKeyAndEsc)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
