#include "screen/picture_drawing.h"

#include <algorithm>
#include <vector>

#include "data/picture_lines.h"
#include "session/session_state.h"

namespace skv {

void DrawPictureLines(SessionState& s, SectionRange section, int64_t offset, int lineCount,
                      const std::function<void(int y, PictureRun run)>& drawRun) {
  const std::string_view bytes = PictureBytes(s.data.file, section, offset);
  PictureLineReader reader(bytes);
  PictureLineCounter counter(s.scaleFactor);
  PictureLine runs;
  for (int line = 0; line < lineCount; ++line) {
    const bool drawn = counter.NextLineDrawn();
    if (drawn) s.picture.pictureRowY += 1;

    if (!reader.NextLine(runs)) break;  // the picture ends early
    if (!drawn) continue;
    for (const PictureRun& run : runs) drawRun(s.picture.pictureRowY, run);
  }
  // Leave the file where the picture reading stopped, as a sequential reader would.
  if (!bytes.empty()) {
    const int64_t first = std::clamp<int64_t>(section.start + offset, 0, s.data.file.Size());
    s.data.file.Seek(first + static_cast<int64_t>(reader.Consumed()));
  }
}

void DrawPixelRun(SessionState& s, int x1, int x2, int y, Colour colour) {
  if (s.screen.platform == nullptr) return;
  s.screen.platform->GetSurface().Line(x1, y, x2, y, colour);
}

}  // namespace skv
