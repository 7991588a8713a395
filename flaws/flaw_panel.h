// The picture panel of a flaw screen: a frame two pixels wide around the
// picture of one flaw record with its markup. The panel is drawn from its
// place, the record (a value, not the session's fields), the picture's
// colour and whether the picture is turned, so that panels can stand side by
// side: the cliché-flaw screen draws one with its picture anchored at 230;
// the frame and oval flaw screen draws the same panel twice, the oval at 104
// and the frame at 357, the frame's picture turned half round where the
// frame is inverted.
#pragma once

#include <string_view>

#include "flaws/flaw_drawing.h"
#include "flaws/flaw_record.h"
#include "platform/platform.h"
#include "screen/primitives.h"
#include "screen/text_style.h"

namespace skv {

struct SessionState;

struct FlawPanel {
  // Where, in design units: the picture's anchor (the picture itself starts
  // 5 units to its right) and the top of the legend. The frame runs from
  // (pictureLeft - 10, pictureTop - 10) to (pictureLeft + 188, pictureTop +
  // 202): (220, 60)-(418, 272) for the cliché-flaw screen.
  double pictureLeft = 230;
  double pictureTop = 70;
  double legendTop = 61;
  // The picture's colour (the value's; the background colour erases it) and
  // whether it is turned half round.
  Colour colour = 0;
  bool turned = false;
  // The inside of the frame: the background, or silver for a cliché whose
  // place on the sheet is uncertain.
  Palette background = Palette::kBackground;
  // The markup: its layout (nullptr draws none, as when the picture is
  // erased), and whether "ny kliché" goes in front of the description.
  FlawMarkupLayout markup = LayOutFlawMarkup;
  bool newCliche = false;
  // Drawn in the middle of the box when there is no record ("( C-nummer
  // ikke anvendt )"); "" draws nothing.
  std::string_view missingText;
};

// The frame's inside, which the panel clears and draws in: (221, 61)-(417,
// 271) for the cliché-flaw screen.
Box FlawPanelInside(const FlawPanel& panel);

// Draws the panel: the frame, the inside cleared, and then, when the record
// is present, its picture (when it has one to draw) and its markup; when it
// is not, the missing text.
void DrawFlawPanel(SessionState& s, const FlawPanel& panel, const FlawRecord& record);

}  // namespace skv
