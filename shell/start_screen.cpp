#include "shell/start_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string_view>

#include "catalogue/issue_catalogue.h"
#include "catalogue/stamp_pictures.h"
#include "data/data_format.h"
#include "screen/picture_drawing.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "session/data_access.h"
#include "session/session_state.h"
#include "shell/settings.h"

namespace skv {
namespace {

constexpr int kLogoLines = 121;
// The first byte of a picture section is not part of the drawing.
constexpr int64_t kPictureOffset = format::kPictureLead;

long RoundPixel(double v) { return RoundHalfEven(v); }

// The anchor of an issue's stamp picture, or, for an issue the catalogue
// does not know and for the frames of the bicoloured stamps, the common one.
void SetAnchor(SessionState& s, const IssueInfo* issue) {
  const PictureAnchor anchor = issue != nullptr ? issue->anchor : PictureAnchor{};
  const int k = s.screen.scaleFactor;
  s.picture.pictureRowY = static_cast<int32_t>(RoundPixel(k * anchor.rowQuarters / 4.0));
  s.picture.pictureOriginX = k * anchor.originHalves / 2;
}

// Finds a picture section and draws it; a missing section leaves it out.
void DrawPictureSection(SessionState& s, std::string_view name, std::string issueText) {
  s.statusCode = 0;
  FindSection(s, name);
  if (s.statusCode != 0) {
    s.statusCode = 0;
    return;
  }
  DrawStampPicture(s, {s.data.sectionStart, s.data.sectionEnd}, issueText);
}

void DrawLogo(SessionState& s) {
  s.statusCode = 0;
  FindSection(s, "SKIVORA");
  if (s.statusCode != 0) {
    s.statusCode = 0;
    return;
  }
  const int k = s.screen.scaleFactor;
  const Colour white = PaletteColour(s.screen, Palette::kWhite);
  s.picture.pictureRowY = static_cast<int32_t>(RoundPixel(k * 18 / 4.0));
  const SectionRange logo{s.data.sectionStart, s.data.sectionEnd};
  DrawPictureLines(s.screen, logo, kPictureOffset, kLogoLines, s.picture.pictureRowY,
                   [&](int y, PictureRun run) {
                     const int x1 = static_cast<int>(RoundPixel(k * (880.0 + run.start) / 4));
                     const int x2 = static_cast<int>(RoundPixel(k * (880.0 + run.end) / 4 + 1));
                     DrawPixelRun(s.screen, x1, x2, y, white);
                   });
}

// One line of the menu: a key cap and the text to its right.
struct MenuLine {
  std::string_view key;
  int keyX, keyY, keySpacing;
  KeyCapWidth keyWidth;
  std::string_view text;
  int textX;
};

// The issues of the menu, top to bottom, one row every 17 units from y 110,
// in the rows the issue table gives them. L's row stays empty, as L is known
// to the catalogue but not offered.
constexpr int kMenuFirstY = 110;
constexpr int kMenuRowHeight = 17;

// The keys below the issues.
constexpr std::array<MenuLine, 5> kMenuLines = {{
    {"\x19", 484, 272, 1, KeyCapWidth::kNormal, "Skift v\x91rdi", 520},
    {"Enter", 454, 298, 1, KeyCapWidth::kWide, "Start Skivora", 504},
    {"F1", 436, 324, 2, KeyCapWidth::kNormal, "Information om Skivora", 475},
    {"F2", 436, 341, 2, KeyCapWidth::kNormal, "Om den aktuelle udgave", 475},
    {"Esc", 482, 367, 1, KeyCapWidth::kNormal, "Afslut", 518},
}};

struct WindowSizeLine {
  std::string_view key;
  int keyY;
  std::string_view text;
  int textY;
};
constexpr std::array<WindowSizeLine, 3> kWindowSizeLines = {{
    {"1", 393, "640 x 480", 392},
    {"2", 409, "960 x 720", 408},
    {"3", 425, "1280 x 960", 424},
}};

// The menu texts: white on the grey frame, left of them the key caps.
constexpr TextStyle kMenuText{GlyphSet::kDefault, Palette::kWhite, 1, 3, TextAlign::kLeft};
constexpr TextStyle kWindowSizeText{GlyphSet::kSmall, Palette::kWhite, 1, 3, TextAlign::kRight};
constexpr TextStyle kVersionText{GlyphSet::kSmall, Palette::kWhite, 1, 3, TextAlign::kCentred};

void DrawMenu(SessionState& s) {
  for (const IssueInfo& issue : Issues()) {
    if (issue.menuRow < 1 || !issue.offered) continue;
    const int y = kMenuFirstY + kMenuRowHeight * (issue.menuRow - 1);
    DrawKeyCap(s.screen, issue.letter, 436, y, 2);
    DrawText(s.screen, kMenuText, 475, y, issue.menuText);
  }
  // Up stands left of Down on the "Skift værdi" line.
  DrawKeyCap(s.screen, "\x18", 454, 272, 1);
  for (const MenuLine& line : kMenuLines) {
    DrawKeyCap(s.screen, line.key, line.keyX, line.keyY, line.keySpacing, line.keyWidth);
    DrawText(s.screen, kMenuText, line.textX, line.keyY, line.text);
  }
  for (const WindowSizeLine& line : kWindowSizeLines) {
    DrawKeyCap(s.screen, line.key, 472, line.keyY, 1);
    DrawText(s.screen, kWindowSizeText, 560, line.textY, line.text);
  }
  // "Version 7.01", five blanks and the notice.
  const std::string& version = s.shell.versionLine;
  const std::string last =
      (version.size() > 8 ? version.substr(8) : std::string()) + "     " + s.shell.ownerNotice;
  DrawText(s.screen, kVersionText, 516, 448, last);
}

// The remembered state pointed at a value without a picture: that issue
// starts again from its defaults. The other issues' records and the window
// size stay, so one bad record never costs the others.
void ResetRememberedState(SessionState& s) { ResetIssueSettings(s); }

}  // namespace

namespace {

// The pictures of the current value: the frame of a bicoloured stamp, then
// the stamp itself. False when the value has no stamp picture.
bool DrawValuePictures(SessionState& s) {
  SelectionState& sel = s.selection;
  const IssueInfo* issue = FindIssue(sel.issueLetter);
  if (issue != nullptr && issue->bicoloured) {
    // The frame first, at the common anchor; the centre goes over it.
    SetAnchor(s, nullptr);
    s.picture.pictureColour = s.picture.frameColour;
    DrawPictureSection(s, FramePictureName(sel.currentValue), sel.issueLetter);
  }
  SetAnchor(s, issue);
  s.picture.pictureColour = s.picture.stampColour;
  s.statusCode = 0;
  FindSection(s, sel.issueLetter + sel.currentValue);
  if (s.statusCode != 0) {
    s.statusCode = 0;
    return false;
  }
  std::string issueText = sel.issueLetter;
  DrawStampPicture(s, {s.data.sectionStart, s.data.sectionEnd}, issueText);
  return true;
}

}  // namespace

void DrawStartScreen(SessionState& s) {
  const Colour background = PaletteColour(s.screen, Palette::kBackground);
  const Colour grey = PaletteColour(s.screen, Palette::kGrey);
  FillBox(s.screen, 31, 31, 389, 449, background);
  if (s.shell.startScreenDrawn == 0) {
    ClearScreen(s.screen);
    FillBox(s.screen, 0, 0, 30, 480, grey);
    FillBox(s.screen, 390, 0, 640, 480, grey);
    FillBox(s.screen, 30, 0, 390, 30, grey);
    FillBox(s.screen, 30, 450, 390, 480, grey);
  }

  if (!DrawValuePictures(s)) {
    ResetRememberedState(s);
    FillBox(s.screen, 31, 31, 389, 449, background);
    // When the defaults have no picture either, the picture is left out.
    DrawValuePictures(s);
  }
  s.statusCode = 0;

  if (s.shell.startScreenDrawn == 1) return;
  s.shell.startScreenDrawn = 1;
  DrawLogo(s);
  DrawMenu(s);
}

}  // namespace skv
