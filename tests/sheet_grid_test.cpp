// The sheet grid on the window at any offset: two grids side by side (the
// bicoloured view's oval and frame grids at 0 and 320) are one grid drawn
// twice, and the cell painter puts a cell's marks and labels in the grid it
// was made for.
#include "sheet/sheet_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "tests/headless_session.h"

namespace skv {
namespace {

class SheetGridTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.UseBundledData());
    Clear();
  }
  void Clear() {
    h.platform.GetSurface().Clear(PaletteColour(h.s.screen, Palette::kBackground));
    h.log.texts.clear();
  }
  Image Shot() { return h.platform.GetSurface().GetImage(); }
  bool Drawn(int x, int y, const std::string& text) const {
    return std::any_of(h.log.texts.begin(), h.log.texts.end(), [&](const test::TextEvent& e) {
      return e.x == x && e.y == y && e.text == text;
    });
  }

  test::HeadlessSession h{2};
};

TEST_F(SheetGridTest, TwoGridsSideBySideAreOneGridDrawnTwice) {
  DrawSheetGrid(h.s.screen, 0);
  const Image left = Shot();
  ASSERT_TRUE(Drawn(29, 35, "1") && Drawn(307, 317, "100")) << "the numbers around the grid";
  Clear();
  DrawSheetGrid(h.s.screen, 320);
  const Image right = Shot();
  EXPECT_TRUE(Drawn(349, 35, "1") && Drawn(627, 317, "100"));
  DrawSheetGrid(h.s.screen, 0);
  const Image both = Shot();

  const uint32_t background = ToXrgb(PaletteColour(h.s.screen, Palette::kBackground));
  int inked = 0;
  for (int y = 0; y < left.height_px; ++y) {
    for (int x = 0; x + 320 < left.width_px; ++x) {
      const uint32_t a = left.pixels[static_cast<size_t>(y * left.width_px + x)];
      ASSERT_EQ(a, right.pixels[static_cast<size_t>(y * right.width_px + x + 320)])
          << x << "," << y;
      inked += a != background ? 1 : 0;
    }
  }
  EXPECT_GT(inked, 11 * 2 * 291) << "the lines of the grid";
  // Neither grid reaches into the other: together they are both.
  for (size_t i = 0; i < both.pixels.size(); ++i) {
    const uint32_t expected = left.pixels[i] != background ? left.pixels[i] : right.pixels[i];
    ASSERT_EQ(both.pixels[i], expected) << i;
  }
}

TEST_F(SheetGridTest, ThePainterDrawsInTheGridItWasMadeFor) {
  ScreenCellPainter right(h.s.screen, 320);
  right.TypeLabel(1, "12", Palette::kNearBlack);
  right.ClicheLabel(100, "4.56", Palette::kTurquoise);
  // The cells beyond the middle lie a unit further on.
  right.Star(56);
  right.RightEdgeMark(45);
  EXPECT_TRUE(Drawn(349, 53, "12"));
  EXPECT_TRUE(Drawn(610, 326, "4.56"));
  EXPECT_TRUE(Drawn(482, 196, "*"));
  EXPECT_TRUE(Drawn(477, 174, "o"));
  // A shade fills the inside of its cell only: cell 1 of the grid at 320
  // runs from x 334 to 363.
  ScreenCellPainter(h.s.screen, 320).Shade(1);
  const Surface& surface = h.platform.GetSurface();
  const uint32_t silver = ToXrgb(PaletteColour(h.s.screen, Palette::kSilver));
  EXPECT_EQ(surface.PixelAt(340, 50), silver);
  EXPECT_NE(surface.PixelAt(334, 50), silver);
  EXPECT_NE(surface.PixelAt(20, 50), silver) << "nothing in the grid at 0";
}

}  // namespace
}  // namespace skv
