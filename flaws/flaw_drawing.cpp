#include "flaws/flaw_drawing.h"

#include <algorithm>
#include <cmath>

#include "flaws/flaw_record.h"
#include "screen/picture_drawing.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "session/session_state.h"

namespace skv {
namespace {

constexpr TextStyle kMarkupText{GlyphSet::kDefault, Palette::kNearBlack, 1, 2, TextAlign::kLeft};
constexpr Palette kMarkerColour = Palette::kKeyCap;

// The print canvas stretches 14 picture lines to 19 rows: every third line
// (on a cycle of 3, 3, 3, 2) is drawn twice.
class RowStretch {
 public:
  int RowsFor() {
    ++phase_;
    if (phase_ != 3) return 1;
    ++doubled_;
    // After five doublings the next group starts at phase 1 and is two lines long instead of
    // three; without this the height would grow by 4/3, not 19/14.
    if (doubled_ == 5) {
      phase_ = 1;
      doubled_ = 0;
    } else {
      phase_ = 0;
    }
    return 2;
  }

 private:
  int phase_ = 0;
  int doubled_ = 2;
};

// Rounds down on both sides of zero, where integer division would cut towards it: -3 over 4 gives
// -1, not 0.
int FloorDiv(int a, int b) { return static_cast<int>(std::floor(static_cast<double>(a) / b)); }

// A picture turned on the window: twice the distance from its left edge to
// the middle of the frame (84 units), in picture units, and twice the
// distance from its top to that middle (96 units), in design units.
constexpr int kTurnedWidthUnits = 336;
constexpr double kTurnedHeight = 192;
// A picture turned on the print canvas, in canvas pixels.
constexpr int kTurnedCanvasWidth = 460;
constexpr int kTurnedCanvasHeight = 524;

void WindowRuns(const std::vector<PictureLine>& lines, const ClichePicturePlace& place,
                std::vector<PixelRun>& runs) {
  const int k = std::clamp(place.scale, 2, 4);
  const int x0 = static_cast<int>(RoundHalfEven(k * place.left / 2));
  const bool turned = place.turned;
  int y = static_cast<int>(RoundHalfEven(k * (turned ? place.top + kTurnedHeight : place.top) / 2));
  const int rowStep = turned ? -1 : 1;
  const int clipLeft = static_cast<int>(RoundHalfEven(k * place.clipLeft / 2));
  const int clipTop = static_cast<int>(RoundHalfEven(k * place.clipTop / 2));
  const int clipRight = static_cast<int>(RoundHalfEven(k * (place.clipRight + 1) / 2)) - 1;
  const int clipBottom = static_cast<int>(RoundHalfEven(k * (place.clipBottom + 1) / 2)) - 1;
  PictureLineCounter counter(k);
  for (size_t i = static_cast<size_t>(place.firstLine); i < lines.size(); ++i) {
    if (!counter.NextLineDrawn()) continue;
    y += rowStep;
    if (y < clipTop || y > clipBottom) continue;
    for (const PictureRun& run : lines[i]) {
      if (run.end < run.start) continue;
      // Thin strokes stay visible: a run of less than three units is at
      // least a third of k wide.
      const bool thin = run.end - run.start < 3;
      const int thinWidth = FloorDiv(k * (run.end - run.start), 3);
      int x1 = 0, x2 = 0;
      if (turned) {
        x2 = x0 + FloorDiv(k * (kTurnedWidthUnits - run.start), 4);
        x1 = thin ? x2 - thinWidth : x0 + FloorDiv(k * (kTurnedWidthUnits - run.end), 4);
      } else {
        x1 = x0 + FloorDiv(k * run.start, 4);
        x2 = thin ? x1 + thinWidth : x0 + FloorDiv(k * run.end, 4);
      }
      const int from = std::max(x1, clipLeft);
      const int to = std::min(x2, clipRight);
      if (from <= to) runs.push_back({y, from, to});
    }
  }
}

void CanvasRuns(const std::vector<PictureLine>& lines, const ClichePicturePlace& place,
                std::vector<PixelRun>& runs) {
  const int x0 = static_cast<int>(std::lround(place.left));
  const bool turned = place.turned;
  int y = static_cast<int>(std::lround(place.top)) + (turned ? kTurnedCanvasHeight : 0);
  const int rowStep = turned ? -1 : 1;
  auto stretch = [](int units) { return static_cast<int>(std::lround(units * 19.0 / 14.0)); };
  RowStretch rows;
  for (size_t i = static_cast<size_t>(place.firstLine); i < lines.size(); ++i) {
    const int count = rows.RowsFor();
    for (int r = 0; r < count; ++r) {
      y += rowStep;
      for (const PictureRun& run : lines[i]) {
        if (run.end < run.start) continue;
        if (turned) {
          runs.push_back({y, x0 + kTurnedCanvasWidth - stretch(run.end),
                          x0 + kTurnedCanvasWidth - stretch(run.start)});
        } else {
          runs.push_back({y, x0 + stretch(run.start), x0 + stretch(run.end)});
        }
      }
    }
  }
}

}  // namespace

std::vector<PixelRun> ClichePictureRuns(std::string_view picture, const ClichePicturePlace& place) {
  std::vector<PixelRun> runs;
  // A negative firstLine would turn into a huge index when the converters cast it to size_t.
  if (place.firstLine < 0 || place.lineCount <= 0) return runs;
  // The lines are read from the start of the picture; those before the
  // range are passed over.
  const std::vector<PictureLine> lines =
      DecodeFlawPicture(picture, place.firstLine + place.lineCount);
  if (place.target == PictureTarget::kPrintCanvas) {
    CanvasRuns(lines, place, runs);
  } else {
    WindowRuns(lines, place, runs);
  }
  return runs;
}

void DrawClichePicture(SessionState& s, std::string_view picture, const ClichePicturePlace& place) {
  const std::vector<PixelRun> runs = ClichePictureRuns(picture, place);
  if (place.target == PictureTarget::kPrintCanvas) {
    int phase = 0;
    for (const PixelRun& run : runs) {
      if (place.dashed) {
        RasterDashedLine(s.screen, run.x1, run.x2, run.y, phase);
      } else {
        RasterLine(s.screen, run.x1, run.x2, run.y);
      }
    }
    return;
  }
  if (s.screen.platform == nullptr) return;
  Surface& surface = s.screen.platform->GetSurface();
  for (const PixelRun& run : runs) surface.Line(run.x1, run.y, run.x2 + 1, run.y, place.colour);
}

void DrawFlawMarkup(SessionState& s, std::string_view description, bool newCliche,
                    const MarkupPlace& place, FlawMarkupLayout layout) {
  const FlawMarkupElements elements = layout(description, newCliche, place);
  if (s.screen.platform == nullptr) return;
  Surface& surface = s.screen.platform->GetSurface();
  const Colour colour = PaletteColour(s.screen, kMarkerColour);
  for (const MarkupStroke& stroke : elements.strokes) {
    surface.Line(stroke.x1, stroke.y1, stroke.x2, stroke.y2, colour);
    surface.SetPixel(stroke.x2, stroke.y2, colour);
  }
  // A text whose anchor lies inside the frame may still run out of it (a
  // legend line of 45 characters is twice the frame's width): it is cut at
  // the frame, where the next record's drawing clears it, instead of being
  // left standing beside the frame.
  const int k = std::max(place.scale, 1);
  surface.SetClip(static_cast<int>(RoundHalfEven(k * place.clipLeft / 2)),
                  static_cast<int>(RoundHalfEven(k * place.clipTop / 2)),
                  static_cast<int>(RoundHalfEven(k * (place.clipRight + 1) / 2)) - 1,
                  static_cast<int>(RoundHalfEven(k * (place.clipBottom + 1) / 2)) - 1);
  for (const MarkupText& text : elements.texts)
    DrawText(s.screen, kMarkupText.Aligned(text.align), text.x, text.y, text.text);
  surface.ClearClip();
}

}  // namespace skv
