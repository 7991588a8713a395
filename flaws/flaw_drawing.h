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
};

// One horizontal run in target pixels, both ends included.
struct PixelRun {
  int y = 0, x1 = 0, x2 = 0;
  bool operator==(const PixelRun&) const = default;
};
// The runs a picture (the bytes behind the picture tag) gives at a place.
// A run whose end lies before its start is damaged and left out.
std::vector<PixelRun> ClichePictureRuns(std::string_view picture, const ClichePicturePlace& place);

// Draws the picture at the place: on the window in place.colour, on the
// print canvas in black.
void DrawClichePicture(SessionState& s, std::string_view picture, const ClichePicturePlace& place);

// Draws the markup of a description at the place on the window: the edge
// markers in the key-cap colour, legend lines and labels in near-black.
void DrawFlawMarkup(SessionState& s, std::string_view description, bool newCliche,
                    const MarkupPlace& place);

}  // namespace skv
