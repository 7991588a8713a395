// The description markup of a flaw record laid out as the flaw screen draws
// it, at every window scale, at the flaw screen's anchors and at those of a
// cell of the type pages; and the same bytes read as a cliché picture on the
// window and on the print canvas. Whatever the text: every stroke lies
// inside the clip box, every text stands inside it and is a piece of the
// description (or the "ny kliché" line), each legend line comes once and in
// order, and no picture run leaves its box or runs backwards, upright or
// turned half round. The markup of the bicoloured ovals and frames is laid
// out at their panels too, the frame's legend mirrored under a turned
// drawing.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "flaws/flaw_drawing.h"
#include "flaws/flaw_markup.h"
#include "fuzz/fuzz_support.h"
#include "screen/primitives.h"

namespace {

struct PixelBox {
  long left, top, right, bottom;
};

PixelBox ClipPixels(const skv::MarkupPlace& place) {
  const int k = place.scale;
  return {skv::RoundHalfEven(k * place.clipLeft / 2), skv::RoundHalfEven(k * place.clipTop / 2),
          skv::RoundHalfEven(k * (place.clipRight + 1) / 2) - 1,
          skv::RoundHalfEven(k * (place.clipBottom + 1) / 2) - 1};
}

bool Inside(const PixelBox& box, long x, long y) {
  return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
}

void CheckMarkup(const std::string& description, bool newCliche, const skv::MarkupPlace& place,
                 skv::FlawMarkupLayout layout = skv::LayOutFlawMarkup) {
  const skv::FlawMarkupElements e = layout(description, newCliche, place);
  const PixelBox clip = ClipPixels(place);
  // Ten strokes at most for every four bytes of the text.
  SKV_FUZZ_CHECK(e.strokes.size() <= 10 * (description.size() / 4));
  for (const skv::MarkupStroke& stroke : e.strokes) {
    SKV_FUZZ_CHECK(Inside(clip, stroke.x1, stroke.y1));
    SKV_FUZZ_CHECK(Inside(clip, stroke.x2, stroke.y2));
  }
  const std::string text =
      newCliche ? std::string(skv::kNewClicheLegend) + description : description;
  int lastLine = 0;
  bool slots[10] = {};
  for (const skv::MarkupText& t : e.texts) {
    SKV_FUZZ_CHECK(!t.text.empty());
    // Under a turned frame a legend line is reworded ("øvre" is "nedre").
    SKV_FUZZ_CHECK(text.find(t.text) != std::string::npos || (place.turned && t.legendLine != 0));
    SKV_FUZZ_CHECK(t.x >= place.clipLeft && t.x <= place.clipRight);
    SKV_FUZZ_CHECK(t.y >= place.clipTop && t.y <= place.clipBottom);
    if (t.legendLine == 0) {
      SKV_FUZZ_CHECK(lastLine == 0);  // labels come before the legend lines
      continue;
    }
    SKV_FUZZ_CHECK(t.legendLine >= 1 && t.legendLine <= 9);
    // Each slot once; upright in order, turned the groups change places.
    SKV_FUZZ_CHECK(!slots[t.legendLine]);
    slots[t.legendLine] = true;
    if (!place.turned) SKV_FUZZ_CHECK(t.legendLine > lastLine);
    lastLine = t.legendLine;
  }
}

// The oval and the frame of the frame and oval flaw screen: their panels at
// 104 and 357, the frame's upright and turned.
skv::MarkupPlace BicolouredPanel(double pictureLeft, int scale, bool turned) {
  skv::MarkupPlace place;
  place.scale = scale;
  place.pictureLeft = pictureLeft;
  place.clipLeft = pictureLeft - 9;
  place.clipRight = pictureLeft + 187;
  place.turned = turned;
  return place;
}

void CheckPicture(const std::string& bytes, int scale, int firstLine, bool turned) {
  skv::ClichePicturePlace window;
  window.scale = scale;
  window.firstLine = firstLine;
  window.turned = turned;
  const long left = skv::RoundHalfEven(scale * window.clipLeft / 2);
  const long right = skv::RoundHalfEven(scale * (window.clipRight + 1) / 2) - 1;
  const long top = skv::RoundHalfEven(scale * window.clipTop / 2);
  const long bottom = skv::RoundHalfEven(scale * (window.clipBottom + 1) / 2) - 1;
  for (const skv::PixelRun& run : skv::ClichePictureRuns(bytes, window)) {
    SKV_FUZZ_CHECK(run.x1 <= run.x2);
    SKV_FUZZ_CHECK(run.x1 >= left && run.x2 <= right);
    SKV_FUZZ_CHECK(run.y >= top && run.y <= bottom);
  }
  skv::ClichePicturePlace canvas;
  canvas.target = skv::PictureTarget::kPrintCanvas;
  canvas.left = 8;
  canvas.top = 140;
  canvas.lineCount = 382;
  canvas.turned = turned;
  // Upright the rows go down from the top; turned they go up from 524 below
  // it, and stay below the top.
  int lastRow = turned ? 140 + 524 : 140;
  for (const skv::PixelRun& run : skv::ClichePictureRuns(bytes, canvas)) {
    SKV_FUZZ_CHECK(run.x1 <= run.x2);
    if (turned) {
      SKV_FUZZ_CHECK(run.y <= lastRow && run.y > 140);
    } else {
      SKV_FUZZ_CHECK(run.y >= lastRow && run.y <= 140 + 382 * 19 / 14 + 2);
    }
    lastRow = run.y;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const bool newCliche = input.ConsumeBool();
  const int scale = input.ConsumeIntegralInRange(2, 4);
  const int firstLine = input.ConsumeIntegralInRange(0, 400);
  const bool turned = input.ConsumeBool();
  const std::string description = input.ConsumeRemainingBytesAsString();

  skv::MarkupPlace screen;
  screen.scale = scale;
  CheckMarkup(description, newCliche, screen);

  // A cell of the type pages: other anchors, another clip box.
  skv::MarkupPlace cell;
  cell.scale = scale;
  cell.pictureLeft = 32 + 198;
  cell.pictureTop = 13.5 + 212;
  cell.legendTop = 232;
  cell.clipLeft = 222;
  cell.clipTop = 236;
  cell.clipRight = 418;
  cell.clipBottom = 446;
  CheckMarkup(description, newCliche, cell);

  CheckMarkup(description, newCliche, BicolouredPanel(104, scale, false),
              skv::LayOutBicolouredMarkup);
  CheckMarkup(description, false, BicolouredPanel(357, scale, turned), skv::LayOutBicolouredMarkup);

  CheckPicture(description, scale, firstLine, turned);
  return 0;
}
