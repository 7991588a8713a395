#include "flaws/flaw_panel.h"

#include "session/session_state.h"

namespace skv {
namespace {

// The frame around the picture's anchor, in design units.
constexpr double kFrameLeft = -10, kFrameTop = -10, kFrameRight = 188, kFrameBottom = 202;
// The picture starts this far right of its anchor.
constexpr double kPictureInset = 5;
// The missing text stands in the middle of the frame, 70 units below the
// picture's top.
constexpr double kMissingTextX = 89, kMissingTextY = 70;

constexpr TextStyle kMissingRecord{GlyphSet::kDefault, Palette::kGrey, 1, 3, TextAlign::kCentred};

// The frame is two pixels wide: the outer line one pixel outside the
// design rectangle.
void DrawFrame(SessionState& s, const FlawPanel& panel) {
  if (s.screen.platform == nullptr) return;
  Surface& surface = s.screen.platform->GetSurface();
  const Colour colour = PaletteColour(s.screen, Palette::kNearBlack);
  const int x1 = static_cast<int>(DesignToPixel(s.screen, panel.pictureLeft + kFrameLeft));
  const int y1 = static_cast<int>(DesignToPixel(s.screen, panel.pictureTop + kFrameTop));
  const int x2 = static_cast<int>(DesignToPixel(s.screen, panel.pictureLeft + kFrameRight));
  const int y2 = static_cast<int>(DesignToPixel(s.screen, panel.pictureTop + kFrameBottom));
  for (int out = 0; out <= 1; ++out) {
    surface.FillRect(x1 - out, y1 - out, x2 + out, y1 - out, colour);
    surface.FillRect(x1 - out, y2 + out, x2 + out, y2 + out, colour);
    surface.FillRect(x1 - out, y1 - out, x1 - out, y2 + out, colour);
    surface.FillRect(x2 + out, y1 - out, x2 + out, y2 + out, colour);
  }
}

// Nothing of the picture and its markup is drawn outside the frame.
template <typename Place>
void ClipTo(const Box& inside, Place& place) {
  place.clipLeft = inside.x1;
  place.clipTop = inside.y1;
  place.clipRight = inside.x2;
  place.clipBottom = inside.y2;
}

}  // namespace

Box FlawPanelInside(const FlawPanel& panel) {
  return {panel.pictureLeft + kFrameLeft + 1, panel.pictureTop + kFrameTop + 1,
          panel.pictureLeft + kFrameRight - 1, panel.pictureTop + kFrameBottom - 1};
}

void DrawFlawPanel(SessionState& s, const FlawPanel& panel, const FlawRecord& record) {
  DrawFrame(s, panel);
  const Box inside = FlawPanelInside(panel);
  FillBox(s.screen, inside.x1, inside.y1, inside.x2, inside.y2,
          PaletteColour(s.screen, panel.background));
  if (!record.present) {
    if (!panel.missingText.empty()) {
      DrawText(s.screen, kMissingRecord, panel.pictureLeft + kMissingTextX,
               panel.pictureTop + kMissingTextY, panel.missingText);
    }
    return;
  }
  if (record.pictureDrawable) {
    ClichePicturePlace picture;
    picture.left = panel.pictureLeft + kPictureInset;
    picture.top = panel.pictureTop;
    picture.scale = s.screen.scaleFactor;
    picture.colour = panel.colour;
    picture.turned = panel.turned;
    ClipTo(inside, picture);
    DrawClichePicture(s, record.picture, picture);
  }
  if (panel.markup == nullptr) return;
  MarkupPlace markup;
  markup.pictureLeft = panel.pictureLeft;
  markup.pictureTop = panel.pictureTop;
  markup.legendTop = panel.legendTop;
  markup.scale = s.screen.scaleFactor;
  ClipTo(inside, markup);
  markup.turned = panel.turned;
  DrawFlawMarkup(s, record.description, panel.newCliche, markup, panel.markup);
}

}  // namespace skv
