// The composite clichés at 1280 x 960 on the bundled data set. Drawing one
// composite drawing clears and draws the 980 lines of the picture area row
// by row; a pass adds the lookups of the set and the number, the header,
// the menu and the lines; a Right key is a pass plus the key. Each
// must stay well within a frame (16.7 ms at 60 Hz). The yardstick is the
// bare decode of the drawing's picture lines into pixel runs. The
// bicoloured screen's key is measured on the frames of a setting in its
// second period and on the ovals of an Iceland value, whose pass draws the
// lettering over them, and its opening, which reads the printing data up to
// the printing's setting label.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "composite/composite_screen.h"
#include "composite/composite_sets.h"
#include "data/composite_names.h"
#include "data/cp850.h"
#include "data/data_format.h"
#include "data/picture_lines.h"
#include "screen/primitives.h"
#include "session/data_access.h"
#include "session/session_state.h"

namespace skv {
namespace {

using Screen = bench::WindowSession;

// 4 øre official, series 1, number 37: the largest set of the data set.
std::unique_ptr<Screen> OpenScreen(benchmark::State& state) {
  auto v = bench::OpenWindowSession(state, "M", "4ø", "1");
  if (!v) return nullptr;
  SessionState& s = *v->s;
  s.remembered.compositeKey = cp850::FromUtf8("MF4ø1-1");
  s.remembered.compositePage = 37;
  OpenCompositeCliches(s);
  DrawCompositePass(s);
  if (!s.composite.drawingFound || s.composite.compositeNumber != 37) {
    state.SkipWithError("the data set has no drawing 37 of M 4 øre series 1");
    return nullptr;
  }
  return v;
}

// The picture lines of drawing 37, as the pass finds them.
std::string_view Drawing37(SessionState& s) {
  FindSection(s,
              CompositeSectionName(CompositeSetPrefix("M", cp850::FromUtf8("4ø"), false, 1), 37));
  return PictureBytes(s.data.file, {s.data.sectionStart, s.data.sectionEnd}, format::kPictureLead);
}

void BM_CompositeRunsOfOneDrawing(benchmark::State& state) {
  auto v = OpenScreen(state);
  if (!v) return;
  const std::string_view drawing = Drawing37(*v->s);
  for (auto _ : state) benchmark::DoNotOptimize(CompositePictureRuns(drawing, "M", 4));
}
BENCHMARK(BM_CompositeRunsOfOneDrawing)->Unit(benchmark::kMicrosecond);

void BM_DrawOneCompositeDrawing(benchmark::State& state) {
  auto v = OpenScreen(state);
  if (!v) return;
  const std::string_view drawing = Drawing37(*v->s);
  for (auto _ : state) DrawCompositeDrawing(*v->s, drawing);
}
BENCHMARK(BM_DrawOneCompositeDrawing)->Unit(benchmark::kMicrosecond);

void BM_CompositePass(benchmark::State& state) {
  auto v = OpenScreen(state);
  if (!v) return;
  for (auto _ : state) DrawCompositePass(*v->s);
}
BENCHMARK(BM_CompositePass)->Unit(benchmark::kMicrosecond);

// Right and Left in turn between numbers 37 and 38, each with its pass.
void BM_CompositeArrowKey(benchmark::State& state) {
  auto v = OpenScreen(state);
  if (!v) return;
  SessionState& s = *v->s;
  bool right = true;
  for (auto _ : state) {
    HandleCompositeKey(s, right ? keys::kRight : keys::kLeft);
    DrawCompositePass(s);
    right = !right;
  }
}
BENCHMARK(BM_CompositeArrowKey)->Unit(benchmark::kMicrosecond);

// The bicoloured screen at 1280 x 960 on a printing and kind of set.
std::unique_ptr<Screen> OpenBicoloured(benchmark::State& state, const char* value,
                                       const char* printing, int mode, int icelandGroup) {
  auto v = bench::OpenWindowSession(state, "T", value, printing);
  if (!v) return nullptr;
  SessionState& s = *v->s;
  s.info.frameSettingCount = 51;
  s.selection.icelandGroup = icelandGroup;
  s.remembered.compositeMode = static_cast<int16_t>(mode);
  OpenBicolouredComposite(s);
  DrawCompositePass(s);
  if (!s.composite.setFound) {
    state.SkipWithError("the data set has no such bicoloured set");
    return nullptr;
  }
  return v;
}

// Right and Left in turn, each with its pass: the frames of 14 (12 øre 4,
// sheet A, numbers 1-12) and the ovals of 25 aur with their lettering.
void BicolouredArrowKey(benchmark::State& state, std::unique_ptr<Screen> v) {
  if (!v) return;
  SessionState& s = *v->s;
  bool right = true;
  for (auto _ : state) {
    HandleCompositeKey(s, right ? keys::kRight : keys::kLeft);
    DrawCompositePass(s);
    right = !right;
  }
}
void BM_BicolouredCompositeFrameKey(benchmark::State& state) {
  BicolouredArrowKey(state, OpenBicoloured(state, "12\x9b", "4", 2, 0));
}
BENCHMARK(BM_BicolouredCompositeFrameKey)->Unit(benchmark::kMicrosecond);
void BM_BicolouredCompositeIcelandOvalKey(benchmark::State& state) {
  BicolouredArrowKey(state, OpenBicoloured(state, "25a", "1", 1, 1));
}
BENCHMARK(BM_BicolouredCompositeIcelandOvalKey)->Unit(benchmark::kMicrosecond);

// The opening on 4 øre 130, the last printing of the value with the most
// printing data: the pass reads up to its setting label, then the first pass
// of the frames.
void BM_BicolouredCompositeOpening(benchmark::State& state) {
  auto v = OpenBicoloured(state, "4\x9b", "130", 2, 0);
  if (!v) return;
  SessionState& s = *v->s;
  for (auto _ : state) {
    s.selection.currentPrinting = "130";
    OpenBicolouredComposite(s);
    DrawCompositePass(s);
  }
}
BENCHMARK(BM_BicolouredCompositeOpening)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skv
