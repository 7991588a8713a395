// Where the description markup of a flaw record puts its marks on a cliché
// drawing: the edge markers (thin wedges pointing at the flaw from an edge
// of the picture), the legend lines 1-9 and the labels beside the flaw.
// LayOutFlawMarkup turns a description into the list of things to draw,
// without drawing; the flaw screen draws that list, and the type pages lay
// the same records out at their own anchors.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screen/text_style.h"

namespace skv {

// The anchors of a drawing. Design units; the defaults are the flaw
// screen's picture box.
struct MarkupPlace {
  double pictureLeft = 230;  // the box's anchor; the picture starts 5 units to its right
  double pictureTop = 70;    // the picture's first row
  double legendTop = 61;     // the legend lines and labels hang from here
  int scale = 2;             // the window's scale factor k (2, 3 or 4)
  // Nothing is drawn outside this box (inclusive): the inside of the frame.
  double clipLeft = 221, clipTop = 61, clipRight = 417, clipBottom = 271;
  // The picture under the markup is turned half round (an inverted frame of
  // the bicoloured issue), for a layout that mirrors its legend to match;
  // the single-coloured pictures are never turned.
  bool turned = false;
};

// A stroke of an edge marker in window pixels, both ends included.
struct MarkupStroke {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const MarkupStroke&) const = default;
};

// A text to draw at (x, y) design units in the markup's style.
struct MarkupText {
  int legendLine = 0;  // 1-9 for a legend line, 0 for a label
  double x = 0, y = 0;
  TextAlign align = TextAlign::kCentred;
  std::string text;  // code page 850, shift characters removed
  bool operator==(const MarkupText&) const = default;
};

struct FlawMarkupElements {
  std::vector<MarkupStroke> strokes;  // edge markers, ten strokes each, in item order
  std::vector<MarkupText> texts;      // labels in item order, then legend lines 1-9
};

// The description of a record as it is drawn. newCliche puts the legend
// line "ny kliché" in front (a later line 1 of the description replaces
// it). Markers, labels and legend lines whose anchor lies outside the clip
// box are left out; strokes are cut at its edges.
FlawMarkupElements LayOutFlawMarkup(std::string_view description, bool newCliche,
                                    const MarkupPlace& place);

// The same for an oval or frame drawing of the bicoloured issue, whose
// description reader has already passed over the "$" in front of its first
// item: edge markers are not drawn there, and under a turned frame drawing
// (place.turned) every legend line goes to the slot MirrorDescriptionLine
// gives it, worded for the turned drawing, its shift characters moving it
// the other way ("<" 20 units right). Labels are never turned.
FlawMarkupElements LayOutBicolouredMarkup(std::string_view description, bool newCliche,
                                          const MarkupPlace& place);

// The legend line that marks a cliché new in its printing.
inline constexpr std::string_view kNewClicheLegend = "$1ny klich\x82$";

}  // namespace skv
