#include "types/watermarks.h"

#include <string>

#include "catalogue/stamp_pictures.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "session/data_access.h"
#include "session/session_state.h"

namespace skv {
namespace {

constexpr TextStyle kMenuText{GlyphSet::kDefault, Palette::kNearBlack, 1, 3, TextAlign::kLeft};
constexpr TextStyle kNote{GlyphSet::kSmall, Palette::kSlate, 1, 2, TextAlign::kCentred};
// The NB! line without letter spacing: with our glyph sets it would run off
// both edges of the window.
constexpr TextStyle kLongNote{GlyphSet::kSmall, Palette::kSlate, 0, 2, TextAlign::kCentred};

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
    {&kLongNote, 320, 432, "NB!  F\x9br 1881 (f\x9br Holmvigs 27. fabrikation) er bogstavvandm\x91rkerne "
               "placeret meget uregelm\x91ssigt, se Bind I side 136-139."},
};
// clang-format on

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
}

void ShowWatermarks(SessionState& s) {
  DrawWatermarks(s);
  for (;;) {
    const std::string key = WaitKey(s.screen);
    if (s.screen.quit || key == keys::kEsc) return;
  }
}

}  // namespace skv
