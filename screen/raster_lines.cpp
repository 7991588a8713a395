// The line primitives of the print raster and the canvas of a page.
#include <algorithm>
#include <string>

#include "screen/primitives.h"

namespace skv {
namespace {

// The pixels x1..x2 of a run that lie inside the row; false when none do or
// the canvas is not open (a failed step).
bool VisiblePart(ScreenState& sc, int x1, int x2, int64_t& first, int64_t& last) {
  if (!sc.raster.IsOpen()) {
    ReportFailure(sc);
    return false;
  }
  first = std::max<int64_t>(x1, 0);
  last = std::min<int64_t>(x2, int64_t{sc.rasterWidth} - 1);
  return first <= last;
}

void WriteRow(ScreenState& sc, int64_t x, int y, std::string_view run) {
  sc.raster.Write(int64_t{sc.rasterWidth} * y + x, run);
}

}  // namespace

void RasterLine(ScreenState& sc, int x1, int x2, int y) {
  int64_t first = 0, last = 0;
  if (!VisiblePart(sc, x1, x2, first, last)) return;
  sc.raster.Fill(int64_t{sc.rasterWidth} * y + first, last - first + 1, true);
}

// The dash pattern starts two pixels later on every third and fourth line of
// a series, so that stacked dashed lines do not form solid columns. Its "0"
// pixels are written as well: a dashed line clears what lies under its gaps.
void RasterDashedLine(ScreenState& sc, int x1, int x2, int y, int& phase) {
  const int64_t length = int64_t{x2} - x1 + 1;
  const long repeats = std::max(0L, RoundHalfEven(static_cast<double>(length) / 4 + 4));
  ++phase;
  const bool prefixed = phase > 2;
  if (phase > 3) phase = 0;
  int64_t first = 0, last = 0;
  if (length <= 0 || !VisiblePart(sc, x1, x2, first, last)) return;
  const int64_t patternLength = (prefixed ? 2 : 0) + 4 * int64_t{repeats};
  last = std::min(last, x1 + patternLength - 1);
  std::string run;
  run.reserve(static_cast<size_t>(std::max<int64_t>(0, last - first + 1)));
  for (int64_t x = first; x <= last; ++x) {
    int64_t i = x - x1;
    if (prefixed) {
      if (i < 2) {
        run += '1';
        continue;
      }
      i -= 2;
    }
    run += "0011"[i % 4];
  }
  WriteRow(sc, first, y, run);
}

void RasterVerticalLine(ScreenState& sc, int x, int y1, int y2) {
  if (!sc.raster.IsOpen()) {
    ReportFailure(sc);
    return;
  }
  if (x < 0 || x >= sc.rasterWidth || sc.rasterWidth <= 0) return;
  // Only whole rows of the canvas: the line stops at its last row.
  const int64_t rows = static_cast<int64_t>(sc.raster.Size()) / sc.rasterWidth;
  const int64_t from = std::max<int64_t>(y1, 0);
  const int64_t to = std::min<int64_t>(y2, rows - 1);
  for (int64_t y = from; y <= to; ++y) sc.raster.Put(int64_t{sc.rasterWidth} * y + x, '1');
}

bool OpenPrintCanvas(ScreenState& sc) { return OpenPrintCanvas(sc, {}); }

bool OpenPrintCanvas(ScreenState& sc, const RasterCanvas::Rows& rows) {
  const int64_t size = int64_t{sc.rasterWidth} * (int64_t{sc.rasterHeight} + 1);
  if (size <= 0 ||
      !sc.raster.Create(kPrintCanvasFile, static_cast<size_t>(size), sc.rasterWidth, rows)) {
    ReportFailure(sc);
    return false;
  }
  if (sc.platform != nullptr) {
    if (EventLog* log = sc.platform->Log()) log->File("written", sc.raster.File().string());
  }
  return true;
}

namespace {

void ReportCanvasDeleted(ScreenState& sc, const std::string& name) {
  if (sc.platform != nullptr) {
    if (EventLog* log = sc.platform->Log()) log->File("deleted", name);
  }
}

}  // namespace

void ClosePrintCanvas(ScreenState& sc) {
  const bool existed = sc.raster.IsOpen();
  const std::string name = sc.raster.File().string();
  sc.raster.Remove();
  if (existed) ReportCanvasDeleted(sc, name);
}

PrintCanvasRemoval::PrintCanvasRemoval(ScreenState& sc)
    : sc_(sc), existed_(sc.raster.IsOpen()), name_(sc.raster.File().string()) {
  sc.raster.Remove();
}

void PrintCanvasRemoval::Join() {
  if (joined_) return;
  joined_ = true;
  if (existed_) ReportCanvasDeleted(sc_, name_);
}

}  // namespace skv
