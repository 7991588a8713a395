// One pass of the start screen's main loop in the headless backend: the
// settings file saved, the issue's sections looked up, the catalogue data
// and fonts renewed, the picture area cleared and the stamp picture drawn,
// then one key ("x", which leaves the start screen where it is). The user
// feels this after every key on the start screen, so it must stay far
// below one frame (16 ms). The parts are measured on their own as well.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "bench/bench_support.h"
#include "data/cp850.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/key_script.h"
#include "screen/primitives.h"
#include "session/session_state.h"
#include "shell/main_loop.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "shell/start_screen.h"

namespace {

namespace fs = std::filesystem;

using skv::bench::QuietPlatform;

// The scratch directory with the data file, entered for the benchmarks'
// lifetime.
class PassDir {
 public:
  PassDir() : previous_(fs::current_path()) {
    if (dir_.Error().empty()) fs::current_path(dir_.Path());
  }
  ~PassDir() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
  }
  const std::string& Error() const { return dir_.Error(); }

 private:
  skv::bench::ScratchWorkDir dir_;
  fs::path previous_;
};

// One directory for every benchmark of this file.
const PassDir& WorkDir() {
  static const PassDir dir;
  return dir;
}

const std::vector<skv::ScriptStep>& OneKey() {
  static const std::vector<skv::ScriptStep> steps = skv::ParseKeyScript("x").steps;
  return steps;
}

// The program as start-up leaves it, with the first pass done (the window
// made, the whole start screen drawn) at the given scale.
struct StartedProgram {
  QuietPlatform platform;
  std::unique_ptr<skv::SessionState> s = std::make_unique<skv::SessionState>();
  bool ok = false;

  StartedProgram(int scale, const char* issue, const char* value) {
    skv::SessionState& session = *s;
    session.screen.platform = &platform;
    skv::SetIdentity(session);
    skv::LoadSettings(session);
    session.selection.issueLetter = issue;
    session.selection.currentValue = skv::cp850::FromUtf8(value);
    session.screen.scaleFactor = static_cast<int16_t>(scale);
    if (!session.data.file.Open(session.shell.baseName + ".dat")) return;
    skv::FillColourTable(session.screen);
    session.shell.startScreenDrawn = 0;
    platform.SetScript(OneKey());
    ok = skv::MainLoopPass(session) == skv::ScreenId::kStartScreen && platform.HasWindow() &&
         session.selection.currentValue == skv::cp850::FromUtf8(value);
  }
};

struct PassCase {
  const char* issue;
  const char* value;  // UTF-8
};
// T 2s draws a frame and a centre picture, V 5 øre one picture.
constexpr PassCase kCases[] = {{"T", "2s"}, {"V", "5ø"}};

void Label(benchmark::State& state, int scale, const PassCase& c) {
  state.SetLabel(std::string(c.issue) + " " + c.value + " at " +
                 std::to_string(skv::WindowWidth_px(scale)) + " x " +
                 std::to_string(skv::WindowHeight_px(scale)));
}

void BM_MainLoopPass(benchmark::State& state) {
  if (!WorkDir().Error().empty()) {
    state.SkipWithError(WorkDir().Error().c_str());
    return;
  }
  const int scale = static_cast<int>(state.range(0));
  const PassCase& c = kCases[state.range(1)];
  StartedProgram program(scale, c.issue, c.value);
  if (!program.ok) {
    state.SkipWithError("the first pass did not come back to the start screen");
    return;
  }
  for (auto _ : state) {
    program.platform.SetScript(OneKey());
    benchmark::DoNotOptimize(skv::MainLoopPass(*program.s));
  }
  Label(state, scale, c);
}
BENCHMARK(BM_MainLoopPass)
    ->ArgsProduct({{4}, {0, 1}})
    ->Args({2, 0})
    ->Args({3, 0})
    ->Unit(benchmark::kMicrosecond);

// The parts of a pass at 1280 x 960, T 2s.
void BM_PassPart(benchmark::State& state) {
  if (!WorkDir().Error().empty()) {
    state.SkipWithError(WorkDir().Error().c_str());
    return;
  }
  StartedProgram program(4, "T", "2s");
  if (!program.ok) {
    state.SkipWithError("the first pass did not come back to the start screen");
    return;
  }
  skv::SessionState& s = *program.s;
  switch (state.range(0)) {
    case 0:
      for (auto _ : state) skv::SaveSettings(s);
      state.SetLabel("settings file saved");
      break;
    case 1:
      for (auto _ : state) skv::LookUpIssueSections(s);
      state.SetLabel("issue sections looked up");
      break;
    case 2:
      for (auto _ : state) {
        s.shell.startScreenDrawn = 1;
        skv::DrawStartScreen(s);
      }
      state.SetLabel("picture area redrawn");
      break;
    default:
      for (auto _ : state) {
        s.shell.startScreenDrawn = 0;
        skv::DrawStartScreen(s);
      }
      state.SetLabel("whole start screen drawn");
      break;
  }
}
BENCHMARK(BM_PassPart)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
