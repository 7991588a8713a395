// The cliché-flaw screen at 1280 x 960 on the bundled data set: one redraw
// cycle after an arrow key (the key handled, the next position's record read,
// its picture and markup drawn, the side boxes and the left column redrawn),
// against the 16.7 ms of a frame at 60 Hz; and its parts: the record read,
// the picture drawn, the markup laid out.
//
// The value is 2 cents of the arms type, whose every cliché has a record:
// each step of the arrow lands on a cliché with a drawing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "flaws/flaw_drawing.h"
#include "flaws/flaw_markup.h"
#include "flaws/flaw_record.h"
#include "flaws/flaw_screen.h"
#include "platform/headless/headless_platform.h"
#include "platform/key_codes.h"
#include "screen/primitives.h"
#include "session/screen_setup.h"
#include "session/session_state.h"

namespace skv {
namespace {

constexpr double kFrameMilliseconds = 1000.0 / 60;

class FlawScreenSession {
 public:
  explicit FlawScreenSession(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::path(SKV_SOURCE_DIR) / "run" / "SKV701.dat";
    s = std::make_unique<SessionState>();
    if (!s->data.file.Open(data)) {
      state.SkipWithError("run/SKV701.dat is missing; build the sample_data target first");
      s.reset();
      return;
    }
    s->screen.platform = &platform;
    s->screen.scaleFactor = 4;
    s->shell.versionText = "7.01";
    s->shell.versionLine = "SKIVORA Version 7.01";
    FillColourTable(s->screen);
    CreateProgramWindow(*s);
    RenewFonts(*s);
    s->statusCode = 0;
    SelectionState& sel = s->selection;
    sel.issueLetter = "V";
    sel.currentValue = "2c";
    sel.currentPrinting = "1";
    sel.previousPrinting = "1";
    sel.currentPositionText = "1";
    EnterFlawScreen(*s);
    DrawFlawStatic(*s);
    DrawFlawScreen(*s);
  }
  explicit operator bool() const { return s != nullptr; }

  bench::QuietPlatform platform;
  std::unique_ptr<SessionState> s;
};

// Right along the first row and back with Left: every key moves, none beeps.
void BM_FlawRedrawAfterArrow(benchmark::State& state) {
  FlawScreenSession session(state);
  if (!session) return;
  SessionState& s = *session.s;
  int step = 0;
  for (auto _ : state) {
    const bool right = (step / 9) % 2 == 0;
    ++step;
    HandleFlawKey(s, right ? keys::kRight : keys::kLeft);
    DrawFlawScreen(s);
  }
  state.counters["drawable"] = s.flaws.record.pictureDrawable ? 1 : 0;
  state.counters["frame_ms"] = kFrameMilliseconds;
}
BENCHMARK(BM_FlawRedrawAfterArrow)->Unit(benchmark::kMillisecond);

// The frame and oval flaw screen at 1280 x 960: one redraw after Right or
// Left on 4 øre printing 31, between A10 and A12. A11's frame is inverted
// and has a record: its picture is drawn turned, the others upright, and
// both panels, the side boxes and the right panel are drawn every pass.
void BM_FrameOvalRedrawAfterArrow(benchmark::State& state) {
  FlawScreenSession session(state);
  if (!session) return;
  SessionState& s = *session.s;
  SelectionState& sel = s.selection;
  sel.issueLetter = "T";
  sel.icelandGroup = 0;
  sel.currentValue = "4\x9b";
  sel.currentPrinting = "31";
  sel.previousPrinting = "31";
  sel.currentPositionText = "A10";
  EnterBicolouredFlawScreen(s);
  DrawBicolouredFlawStatic(s);
  DrawBicolouredFlawScreen(s);
  int step = 0, turned = 0;
  for (auto _ : state) {
    const bool right = step % 4 < 2;
    ++step;
    BicolouredFlawKeyLoop(s, right ? keys::kRight : keys::kLeft);
    DrawBicolouredFlawScreen(s);
    turned += s.selection.currentPositionText == "A11" ? 1 : 0;
  }
  state.counters["turned_share"] = benchmark::Counter(turned, benchmark::Counter::kAvgIterations);
  state.counters["frame_ms"] = kFrameMilliseconds;
}
BENCHMARK(BM_FrameOvalRedrawAfterArrow)->Unit(benchmark::kMillisecond);

// The record of a cliché read from the data file.
void BM_FlawRecordRead(benchmark::State& state) {
  FlawScreenSession session(state);
  if (!session) return;
  for (auto _ : state) {
    LoadFlawRecord(*session.s, "V2c-7");
    benchmark::DoNotOptimize(session.s->flaws.record.picture.data());
  }
}
BENCHMARK(BM_FlawRecordRead)->Unit(benchmark::kMicrosecond);

// Its picture drawn in the picture box.
void BM_ClichePictureDrawn(benchmark::State& state) {
  FlawScreenSession session(state);
  if (!session) return;
  SessionState& s = *session.s;
  LoadFlawRecord(s, "V2c-7");
  ClichePicturePlace place;
  place.scale = 4;
  place.colour = s.picture.pictureColour;
  for (auto _ : state) DrawClichePicture(s, s.flaws.record.picture, place);
}
BENCHMARK(BM_ClichePictureDrawn)->Unit(benchmark::kMicrosecond);

// The markup of a description with every kind of mark, laid out.
void BM_MarkupLaidOut(benchmark::State& state) {
  const std::string description =
      "$1Alle slags m\x91rker$2<venstre$3>h\x9bjre$4\xf3lidt$5\xf2lidt$7syv$9ni"
      "$POV02\x9dH03NV01NH04VO03VN02HO01HN05$h20,40,h$v95,60,v$o30,40,o$n70,90,n$";
  MarkupPlace place;
  place.scale = 4;
  for (auto _ : state) benchmark::DoNotOptimize(LayOutFlawMarkup(description, true, place));
}
BENCHMARK(BM_MarkupLaidOut)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skv
