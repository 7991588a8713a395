// DrawText: the program's own bitmap glyph sets, drawn on the screen or into
// the print raster.
//
// Every rounding here is to the nearest integer with halves to even: the
// scaled inputs, the centring, the 0.2 and 0.6 widths of the digit "1" and
// the measured width. Glyph widths are whole pixels, so 0.2 w and 0.6 w never
// fall on a half; the centring (W / 2) and the scaled inputs at scale 3 do.
#include <algorithm>
#include <string_view>

#include "data/data_file.h"
#include "data/data_format.h"
#include "screen/primitives.h"

namespace skv {
namespace {

enum class Direction { kRight, kLeft, kUp, kDown };

struct ModeRule {
  Direction pen;  // where the pen moves after a glyph or blank
  bool fromEnd;   // characters placed from the last to the first
  bool centred;   // the text is measured and centred on the anchor
  bool rotated;   // bottom to top, a quarter turn anticlockwise
};

// drawMode 0..5.
constexpr ModeRule kModes[6] = {
    {Direction::kRight, false, true, false},   // 0 centred on drawX
    {Direction::kRight, false, false, false},  // 1 starts at drawX
    {Direction::kLeft, true, false, false},    // 2 ends at drawX
    {Direction::kUp, false, true, true},       // 3 centred on drawY
    {Direction::kUp, false, false, true},      // 4 starts at drawY
    {Direction::kDown, true, false, true},     // 5 ends at drawY
};

// Where the pixels of one DrawText call go.
class Plotter {
 public:
  explicit Plotter(ScreenState& sc) : sc_(sc) {
    toScreen_ = sc.drawColour >= 1;
    if (toScreen_) {
      surface_ = sc.platform != nullptr ? &sc.platform->GetSurface() : nullptr;
      pixel_ = ToXrgb(sc.drawColour);
    } else {
      // Grey text of a combined print is half the pixels of a checker.
      checker_ = sc.combinedPrint == -1 && sc.frameGrid == 0;
      if (!sc.raster.IsOpen()) ReportFailure(sc);
    }
  }

  void Plot(long x, long y) {
    const ScreenState& sc = sc_;
    if (toScreen_) {
      if (surface_ != nullptr)
        surface_->SetPixel(static_cast<int>(x), static_cast<int>(y), sc.drawColour);
      return;
    }
    if (checker_ && ((x ^ y) & 1) != 0) return;
    // A pixel left or right of the canvas would land in the neighbouring row.
    if (x < 0 || x >= sc.rasterWidth) return;
    sc_.raster.Put(int64_t{sc.rasterWidth} * y + x, '1');
  }

  // length pixels of row y from x on, as Plot would set them one by one.
  void PlotRun(long x, long y, int length) {
    const ScreenState& sc = sc_;
    if (toScreen_) {
      if (surface_ != nullptr) {
        surface_->FillSpan(static_cast<int>(y), static_cast<int>(x),
                           static_cast<int>(x + length - 1), pixel_);
      }
      return;
    }
    if (checker_) {
      for (int i = 0; i < length; ++i) Plot(x + i, y);
      return;
    }
    // The part of the run inside the canvas's row; the rest is dropped.
    const long from = std::max(x, 0L);
    const long to = std::min(x + length, static_cast<long>(sc.rasterWidth));
    if (from >= to) return;
    sc_.raster.Fill(int64_t{sc.rasterWidth} * y + from, to - from, true);
  }

 private:
  ScreenState& sc_;
  bool toScreen_ = false;
  bool checker_ = false;
  Surface* surface_ = nullptr;
  uint32_t pixel_ = 0;  // the colour on the screen
};

const Glyph* GlyphOf(ScreenState& sc, int recordSize, char c) {
  if (sc.dataFile == nullptr) {
    ReportFailure(sc);  // no data file, no glyphs
    return nullptr;
  }
  const Glyph& g =
      sc.glyphCache.Get(*sc.dataFile, sc.drawFont, recordSize, static_cast<uint8_t>(c));
  if (!g.readable) {
    ReportFailure(sc);  // this glyph is left out
    return nullptr;
  }
  return &g;
}

void Advance(ScreenState& sc, Direction d, double by) {
  switch (d) {
    case Direction::kRight:
      sc.drawX += by;
      break;
    case Direction::kLeft:
      sc.drawX -= by;
      break;
    case Direction::kUp:
      sc.drawY -= by;
      break;
    case Direction::kDown:
      sc.drawY += by;
      break;
  }
}

// Blanks between two words on the window advance together at least this
// many design units: with a blank width of 2 and our glyphs cut to their
// ink, a word space was hardly wider than the gaps inside the words ("Brud
// i indre ramme" read "Brudiindreramme"). Groups of narrow blanks already
// as wide, blanks at a text's ends and blanks of width 0 (which hide the
// blank in front of a formatted number) are left as they are, and so is
// the print canvas.
constexpr double kWordSpace = 3;

// What the run of blanks that starts at text[i] adds to its blanks' own
// advance: the rest of the word space where the run stands between glyphs.
double WordSpaceExtra(const ScreenState& sc, const std::string& text, size_t i) {
  if (sc.drawColour < 1 || sc.drawSpaceWidth <= 0 || i == 0 || text[i - 1] == ' ') return 0;
  size_t end = i;
  while (end < text.size() && text[end] == ' ') ++end;
  if (end == text.size()) return 0;
  const double least = static_cast<double>(RoundHalfEven(kWordSpace * sc.scaleFactor / 2.0));
  const double run = static_cast<double>(end - i) * sc.drawSpaceWidth;
  return run < least ? least - run : 0;
}

// The width the text occupies, for centring. A "1" takes 1.6 of its width.
double MeasureText(ScreenState& sc, int recordSize) {
  double width = -sc.drawSpacing;
  const std::string& text = sc.drawText;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ') {
      width += sc.drawSpaceWidth + WordSpaceExtra(sc, text, i);
      continue;
    }
    const Glyph* g = GlyphOf(sc, recordSize, c);
    if (g == nullptr) continue;
    width += g->width16 + sc.drawSpacing;
    if (c == '1') width = static_cast<double>(RoundHalfEven(width + 0.6 * g->width16));
  }
  return width;
}

void DrawGlyph(const ScreenState& sc, const ModeRule& mode, const Glyph& g, bool isOne,
               Plotter& plotter) {
  const long oneShift = isOne ? RoundHalfEven(0.2 * g.width) : 0;
  if (!mode.rotated) {
    const long top = RoundHalfEven(sc.drawY - g.ascent + 1);
    const double start =
        mode.pen == Direction::kLeft ? sc.drawX - g.width + 1 - oneShift : sc.drawX + oneShift;
    const long left = RoundHalfEven(start);
    for (const Glyph::Run& run : g.runs)
      plotter.PlotRun(left + run.column, top + run.row, run.length);
  } else {
    const long leftRow = RoundHalfEven(sc.drawX - g.ascent + 1);
    const double start =
        mode.pen == Direction::kDown ? sc.drawY + g.width - 1 + oneShift : sc.drawY - oneShift;
    const long bottom = RoundHalfEven(start);
    for (const Glyph::Ink& ink : g.ink) plotter.Plot(leftRow + ink.row, bottom - ink.column);
  }
}

}  // namespace

double MeasureDrawText(ScreenState& sc) {
  const int recordSize = (sc.scaleFactor > 2 || sc.drawColour == -2)
                             ? static_cast<int>(format::kLargeGlyphRecordSize)
                             : static_cast<int>(format::kSmallGlyphRecordSize);
  const double savedSpacing = sc.drawSpacing, savedSpaceWidth = sc.drawSpaceWidth;
  if (sc.drawColour >= 0) {
    const double k = sc.scaleFactor / 2.0;
    sc.drawSpacing = static_cast<double>(RoundHalfEven(sc.drawSpacing * k));
    sc.drawSpaceWidth = static_cast<double>(RoundHalfEven(sc.drawSpaceWidth * k));
  }
  const double width = MeasureText(sc, recordSize);
  sc.drawSpacing = savedSpacing;
  sc.drawSpaceWidth = savedSpaceWidth;
  return width;
}

void DrawText(ScreenState& sc) {
  const int recordSize = (sc.scaleFactor > 2 || sc.drawColour == kPrintCanvasColour)
                             ? static_cast<int>(format::kLargeGlyphRecordSize)
                             : static_cast<int>(format::kSmallGlyphRecordSize);
  const double savedX = sc.drawX, savedY = sc.drawY;
  const double savedSpacing = sc.drawSpacing, savedSpaceWidth = sc.drawSpaceWidth;

  if (sc.drawColour >= 1 && sc.platform != nullptr) {
    if (EventLog* log = sc.platform->Log()) {
      log->Text(static_cast<int>(RoundHalfEven(sc.drawX)),
                static_cast<int>(RoundHalfEven(sc.drawY)), sc.drawColour, sc.drawText);
    }
  }

  // Colour 0 goes to the raster but its inputs are still scaled, as for any
  // colour that is not negative; the schemas use -2.
  if (sc.drawColour >= 0) {
    const double k = sc.scaleFactor / 2.0;
    sc.drawX = static_cast<double>(RoundHalfEven(sc.drawX * k));
    sc.drawY = static_cast<double>(RoundHalfEven(sc.drawY * k));
    sc.drawSpacing = static_cast<double>(RoundHalfEven(sc.drawSpacing * k));
    sc.drawSpaceWidth = static_cast<double>(RoundHalfEven(sc.drawSpaceWidth * k));
  }

  // An unknown mode is drawn as plain left-to-right text from drawX.
  const ModeRule& mode = kModes[(sc.drawMode >= 0 && sc.drawMode <= 5) ? sc.drawMode : 1];
  if (mode.centred) {
    const double width = MeasureText(sc, recordSize);
    if (mode.rotated) {
      sc.drawY = static_cast<double>(RoundHalfEven(sc.drawY + width / 2));
    } else {
      sc.drawX = static_cast<double>(RoundHalfEven(sc.drawX - width / 2));
    }
  }

  Plotter plotter(sc);
  const std::string& text = sc.drawText;
  const size_t length = text.size();
  for (size_t i = 0; i < length; ++i) {
    const size_t at = mode.fromEnd ? length - 1 - i : i;
    const char c = text[at];
    if (c == ' ') {
      // A run drawn from its end gets its extra at its last blank, which
      // is the first one met.
      size_t runStart = at;
      if (mode.fromEnd) {
        while (runStart > 0 && text[runStart - 1] == ' ') --runStart;
        if (at + 1 < length && text[at + 1] == ' ') runStart = length;  // not the run's last
      }
      const double extra = runStart < length ? WordSpaceExtra(sc, text, runStart) : 0;
      Advance(sc, mode.pen, sc.drawSpaceWidth + extra);
      continue;
    }
    const Glyph* g = GlyphOf(sc, recordSize, c);
    if (g == nullptr) continue;
    const bool isOne = c == '1';
    DrawGlyph(sc, mode, *g, isOne, plotter);
    Advance(sc, mode.pen, g->width + sc.drawSpacing);
    if (isOne) Advance(sc, mode.pen, static_cast<double>(RoundHalfEven(0.6 * g->width)));
  }

  sc.drawX = savedX;
  sc.drawY = savedY;
  sc.drawSpacing = savedSpacing;
  sc.drawSpaceWidth = savedSpaceWidth;
}

}  // namespace skv
