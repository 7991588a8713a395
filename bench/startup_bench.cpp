// The program's start-up in the headless backend: settings, the data file
// mapped and its check sum taken, colours, window, fonts and glyph sets, the first screen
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

#include "bench/bench_support.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/key_script.h"
#include "session/session_state.h"
#include "shell/program.h"

namespace {

namespace fs = std::filesystem;

using skv::bench::QuietPlatform;

void BM_StartUpToFirstKeyAndEsc(benchmark::State& state) {
  static skv::bench::ScratchWorkDir dir;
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
