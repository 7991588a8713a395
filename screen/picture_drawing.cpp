/*
 * Walks a picture's lines from the data file and passes the runs of those the scale shows to a
 * callback, leaving the file position where the reading stopped.
 */
#include "screen/picture_drawing.h"

#include <algorithm>
#include <vector>

#include "data/picture_lines.h"
#include "screen/screen_state.h"

namespace skv {

void DrawPictureLines(ScreenState& sc, SectionRange section, int64_t offset, int lineCount,
                      int32_t& rowY, const std::function<void(int y, PictureRun run)>& drawRun) {
  const std::string_view bytes =
      sc.dataFile != nullptr ? PictureBytes(*sc.dataFile, section, offset) : std::string_view{};
  PictureLineReader reader(bytes);
  PictureLineCounter counter(sc.scaleFactor);
  PictureLine runs;
  for (int line = 0; line < lineCount; ++line) {
    const bool drawn = counter.NextLineDrawn();
    // The row moves before the line is read, so a picture that ends at a drawn line still leaves
    // rowY one further down.
    if (drawn) rowY += 1;

    // Skipped lines are read too, since the reader has to pass over their bytes to reach the next
    // line.
    if (!reader.NextLine(runs)) break;  // the picture ends early
    if (!drawn) continue;
    for (const PictureRun& run : runs) drawRun(rowY, run);
  }
  // Leave the file where the picture reading stopped, as a sequential reader would.
  if (!bytes.empty()) {
    // Bytes can only be non-empty when a data file is set, so the pointer holds here.
    DataFile& file = *sc.dataFile;
    const int64_t first = std::clamp<int64_t>(section.start + offset, 0, file.Size());
    file.Seek(first + static_cast<int64_t>(reader.Consumed()));
  }
}

void DrawPixelRun(ScreenState& sc, int x1, int x2, int y, Colour colour) {
  if (sc.platform == nullptr) return;
  sc.platform->GetSurface().Line(x1, y, x2, y, colour);
}

}  // namespace skv
