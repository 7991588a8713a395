// What the screen primitives draw on: the window and its scale, the colour
// table, the glyph sets, the drawing arguments and the print raster. The
// session holds it as s.screen, and every primitive takes it alone, never
// the whole session.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "screen/glyph_cache.h"
#include "screen/raster_canvas.h"

namespace skv {

class DataFile;

struct ScreenState {
  Platform* platform = nullptr;  // the window, keys and beep
  int16_t scaleFactor = 3;       // 2, 3 or 4: a design unit is scaleFactor / 2 pixels
  int16_t windowScale = 0;       // scale of the window that exists; 0 = none
  bool quit = false;             // the window was closed: every key loop leaves

  // The data file the glyph records and pictures are read from, and the
  // status register a primitive that fails sets to 1 (a primitive never
  // clears it). Both are the session's: SessionState connects them.
  DataFile* dataFile = nullptr;
  int16_t* status = nullptr;

  std::array<Colour, 30> colourTable{};  // entries 1-27 set at start-up
  Colour foreground = 0;                 // plain text and lines
  Colour background = 0;                 // window background (entry 15)
  PlainFont selectedFont = PlainFont::kText;
  double penX = 0, penY = 0;  // MoveTo position, design units

  // Glyph-set start positions for the current scale.
  int32_t tinyFont = 0, smallFont = 0, defaultFont = 0, largeFont = 0;
  int32_t printNoteFont = 0, printTextFont = 0, printLabelFont = 0, printLargeFont = 0,
          printHeadingFont = 0;

  // DrawText arguments.
  std::string drawText;
  int32_t drawFont = 0;
  Colour drawColour = 0;  // below 1 selects the print raster
  double drawX = 0, drawY = 0;
  double drawSpacing = 0, drawSpaceWidth = 0;
  int16_t drawMode = 1;
  GlyphCache glyphCache;  // glyph records already decoded, per glyph set

  // The print raster.
  RasterCanvas raster;
  int32_t rasterWidth = 4704;
  int32_t rasterHeight = 6610;
  int16_t frameGrid = 0;
  int16_t combinedPrint = 0;
};

// A primitive that failed: the status register it reports to becomes 1.
inline void ReportFailure(ScreenState& sc) {
  if (sc.status != nullptr) *sc.status = 1;
}

}  // namespace skv
