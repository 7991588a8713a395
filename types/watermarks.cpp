#include "types/watermarks.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "catalogue/stamp_pictures.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "session/data_access.h"
#include "session/session_state.h"

namespace skv {
namespace {

constexpr TextStyle kMenuText{GlyphSet::kDefault, Palette::kNearBlack, 1, 3, TextAlign::kLeft};
constexpr TextStyle kNote{GlyphSet::kSmall, Palette::kSlate, 1, 2, TextAlign::kCentred};
// The NB! line is longer than the window is wide in our glyph sets; where
// it does not fit it is wrapped at a blank onto a second line 15 units
// below, both centred on its place, rather than squeezed until its glyphs
// touch.
constexpr double kNoteWidth = 632;
constexpr double kWrappedLineGap = 15;
constexpr const char* kLongNote =
    "NB!  F\x9br 1881 (f\x9br Holmvigs 27. fabrikation) er bogstavvandm\x91rkerne "
    "placeret meget uregelm\x91ssigt, se Bind I side 136-139.";

struct PlacedText {
  const TextStyle* style;
  double x, y;
  const char* text;  // code page 850
};
// clang-format off
constexpr PlacedText kNotes[] = {
    {&kNote, 170, 375, "Retvendt vandm\x91rke"},
    {&kNote, 463, 375, "Spejlvendt vandm\x91rke"},
    {&kNote, 320, 402, "Tegninger til brug for positionsbestemmelse af m\x91rker med dele af "
               "bogstavvandm\x91rker."},
    {&kNote, 320, 417, "V\x91r opm\x91rksom p\x86, at vandm\x91rkerne ofte er spejlvendte."},
};
// clang-format on

// Centred at (x, y), on one line where it fits; else broken at the blank
// that makes the first line and the rest the most even, the first line
// fitting, and the rest drawn the same way one line further down.
void DrawWrappedNote(SessionState& s, double x, double y, std::string_view text) {
  auto trimmed = [](std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
  };
  text = trimmed(text);
  while (!text.empty()) {
    size_t best = text.size();
    if (TextWidth(s.screen, kNote, text) > kNoteWidth) {
      double bestWidest = 0;
      for (size_t blank = text.find(' '); blank != std::string_view::npos;
           blank = text.find(' ', blank + 1)) {
        const double first = TextWidth(s.screen, kNote, trimmed(text.substr(0, blank)));
        if (first > kNoteWidth) break;
        const double widest =
            std::max(first, TextWidth(s.screen, kNote, trimmed(text.substr(blank))));
        if (best == text.size() || widest < bestWidest) {
          best = blank;
          bestWidest = widest;
        }
      }
    }
    DrawText(s.screen, kNote, x, y, trimmed(text.substr(0, best)));
    text = trimmed(text.substr(best));
    y += kWrappedLineGap;
  }
}

}  // namespace

void DrawWatermarks(SessionState& s) {
  ClearScreen(s.screen);
  DrawKeyCap(s.screen, "Esc", 23, 468, 1);
  DrawText(s.screen, kMenuText, 58, 468, "Retur");

  s.picture.pictureColour = PaletteColour(s.screen, Palette::kNearBlack);
  s.statusCode = 0;
  FindSection(s, "SKVVM");
  if (s.statusCode == 0) {
    const int k = s.screen.scaleFactor;
    s.picture.pictureRowY = static_cast<int32_t>(RoundHalfEven(k * 75 / 4.0));
    s.picture.pictureOriginX = k * 35 / 2;
    // "v" draws the 749 lines of the watermark drawing; the text is cut back
    // to the issue letter, which stays as it is.
    std::string issueText = "vm" + s.selection.issueLetter;
    DrawStampPicture(s, SectionRange{s.data.sectionStart, s.data.sectionEnd}, issueText);
  }
  s.statusCode = 0;

  for (const PlacedText& note : kNotes) DrawText(s.screen, *note.style, note.x, note.y, note.text);
  DrawWrappedNote(s, 320, 432, kLongNote);
}

void ShowWatermarks(SessionState& s) {
  DrawWatermarks(s);
  for (;;) {
    const std::string key = WaitKey(s.screen);
    if (s.screen.quit || key == keys::kEsc) return;
  }
}

}  // namespace skv
