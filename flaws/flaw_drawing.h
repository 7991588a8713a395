// Drawing a cliché picture and its flaw markup. The cliché-flaw screen draws
// them in its picture box; the type pages draw the same records at other
// anchors, and the series print draws the pictures into the 600-dpi print
// canvas, so the place, the lines and the target are parameters.
#pragma once

#include <string_view>
#include <vector>

#include "flaws/flaw_markup.h"
#include "platform/platform.h"

namespace skv {

struct SessionState;

enum class PictureTarget {
  kWindow,       // the window at its scale: k = 2 draws every second line, 3 three of four
  kPrintCanvas,  // the print canvas: stretched by 19/14 both ways
};

struct ClichePicturePlace {
  PictureTarget target = PictureTarget::kWindow;
  // Window: the picture's left edge and top in design units (its first
  // line is drawn on pixel row round(k x top / 2) + 1). Print canvas: the
  // origin in canvas pixels (first line on row top + 1).
  double left = 235;
  double top = 70;
  int firstLine = 0;    // the first picture line drawn (0-based)
  int lineCount = 383;  // how many lines from there
  int scale = 2;        // window scale factor k
  Colour colour = 0;    // window colour
  // Window only: runs are cut at this box (design units, inclusive).
  double clipLeft = 221, clipTop = 61, clipRight = 417, clipBottom = 271;
  // Turned half round, as the picture of an inverted frame is shown: drawn
  // from the bottom up with every run mirrored. On the window the picture
  // turns about the middle of its frame, 84 units right of left and 96 below
  // top (the frame of the flaw screen's box); the line skipping of the
  // scales stays as it is. On the print canvas it turns about (left + 230,
  // top + 262), the middle of a cell's picture area.
  bool turned = false;
  // Print canvas only: the runs drawn dashed (RasterDashedLine, its phase
  // running on from run to run), as the frame+oval schema draws the ovals
  // under the frames.
  bool dashed = false;
};

// One horizontal run in target pixels, both ends included.
struct PixelRun {
  int y = 0, x1 = 0, x2 = 0;
  bool operator==(const PixelRun&) const = default;
};
// The runs a picture (the bytes behind the picture tag) gives at a place.
// A run whose end lies before its start is damaged and left out. On the
// window a run is x0 + floor(k x start / 4) to x0 + floor(k x end / 4), a
// run of less than three units floor(k x length / 3) wide from its start
// (so thin strokes stay visible); turned, a run's start is at x0 + floor(k
// x (336 - start) / 4) and it goes left from there, and the rows go up from
// round(k x (top + 192) / 2) - 1.
std::vector<PixelRun> ClichePictureRuns(std::string_view picture, const ClichePicturePlace& place);

// Draws the picture at the place: on the window in place.colour, on the
// print canvas in black.
void DrawClichePicture(SessionState& s, std::string_view picture, const ClichePicturePlace& place);

// How a description is laid out on its drawing. The single-coloured
// records follow LayOutFlawMarkup; the pictures of the bicoloured issue
// follow rules of their own (no edge markers, the legend of a turned frame
// mirrored), which a layout of this shape gives.
using FlawMarkupLayout = FlawMarkupElements (*)(std::string_view description, bool newCliche,
                                                const MarkupPlace& place);

// Draws the markup of a description at the place on the window: the edge
// markers in the key-cap colour, legend lines and labels in near-black.
void DrawFlawMarkup(SessionState& s, std::string_view description, bool newCliche,
                    const MarkupPlace& place, FlawMarkupLayout layout = LayOutFlawMarkup);

}  // namespace skv
