// The sheet schema page of schema_print_bench.cpp printed in the real SDL
// window instead of the headless one: F9 on the sheet view until the page is
// in place, with the window shown as the print reports its percentage.
// Against BM_SheetSchemaPage this is what showing the progress costs; the
// two should stay within a factor of two. It needs a display (X or
// Wayland; scripts/perf_bench.sh starts an Xvfb for it) and is skipped
// without one.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "bench/bench_support.h"
#include "platform/key_codes.h"
#include "platform/sdl/sdl_platform.h"
#include "session/session_state.h"
#include "sheet/sheet_view.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

// The key that answers "Tryk en tast" after the page (Enter: the letters
// come as text input), waiting in SDL's queue as a key pressed during the
// print would.
void PressAKey() {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = SDLK_RETURN;
  event.key.keysym.scancode = SDL_SCANCODE_RETURN;
  SDL_PushEvent(&event);
}

void BM_SheetSchemaPageInWindow(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    state.SkipWithError("no display (DISPLAY or WAYLAND_DISPLAY)");
    return;
  }
  bench::ScratchWorkDir dir;
  if (!dir.Error().empty()) {
    state.SkipWithError(dir.Error().c_str());
    return;
  }
  std::error_code error;
  const fs::path previous = fs::current_path(error);
  fs::current_path(dir.Path(), error);
  {
    std::unique_ptr<Platform> platform = CreateSdlPlatform();
    auto s = std::make_unique<SessionState>();
    if (error || !s->data.file.Open(dir.Path() / "SKV701.dat")) {
      state.SkipWithError("the scratch working directory or its data file cannot be used");
    } else {
      bench::StartWindow(*s, *platform, 2, "A", "4s", "1");
      if (!platform->HasWindow()) {
        state.SkipWithError("the window cannot be opened");
      } else {
        EnterSheetView(*s);
        DrawSheetViewPass(*s);
        for (auto _ : state) {
          PressAKey();
          HandleSheetViewKey(*s, keys::kF9);
        }
        if (fs::file_size(dir.Path() / "#A4s1A.BMP", error) != 3886742u || error)
          state.SkipWithError("the page was not written whole");
      }
    }
  }
  fs::current_path(previous, error);
}
BENCHMARK(BM_SheetSchemaPageInWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
}  // namespace skv
