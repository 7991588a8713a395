// Drawing pictures of the picture-line format (data/picture_lines.h) into
// the window, line by line as the scale asks: every line at scale 4, three
// of four at scale 3, every second at scale 2. The stamp pictures, the logo
// and every later drawing of the program go through here with their own
// line counts, offsets and run formulas.
#pragma once

#include <cstdint>
#include <functional>

#include "data/data_file.h"
#include "data/picture_lines.h"
#include "platform/platform.h"

namespace skv {

struct ScreenState;

// Which lines of a picture the window shows at its scale: a counter runs 1,
// 2, 3, 4 and advances before each line; lines that meet 4 are left out. At
// scale 2 the 2 counts as 4 (every second line, from the second), at scale 4
// the 4 counts as 1 (every line), at scale 3 three lines of four are drawn.
class PictureLineCounter {
 public:
  explicit PictureLineCounter(int scale) : scale_(scale) {}
  bool NextLineDrawn() {
    counter_ = counter_ >= 4 ? 1 : counter_ + 1;
    if (scale_ == 2 && counter_ == 2) counter_ = 4;
    if (scale_ >= 4) counter_ = 1;
    return counter_ != 4;
  }

 private:
  int scale_;
  int counter_ = 1;
};

// Reads lineCount lines of the picture that begins offset bytes into the
// section of the screen's data file and calls drawRun for every run of a
// drawn line, with the pixel row it falls on: a drawn line first moves rowY
// (the caller's pen, such as s.picture.pictureRowY) down one pixel. A
// picture that ends before lineCount lines (or a damaged one) ends there;
// nothing past the section's end is read. The data file is left where the
// reading stopped.
void DrawPictureLines(ScreenState& sc, SectionRange section, int64_t offset, int lineCount,
                      int32_t& rowY, const std::function<void(int y, PictureRun run)>& drawRun);

// A run of window pixels from x1 up to (not including) x2 on row y.
void DrawPixelRun(ScreenState& sc, int x1, int x2, int y, Colour colour);

}  // namespace skv
