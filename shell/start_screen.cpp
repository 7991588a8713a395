#include "shell/start_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string_view>

#include "screen/primitives.h"
#include "screen/text_style.h"
#include "shell/data_access.h"
#include "shell/issue_catalogue.h"
#include "shell/session_state.h"
#include "shell/settings.h"

namespace skv {
namespace {

constexpr int kPictureChunk = 500;  // the picture is read in pieces of this size
constexpr int kLogoLines = 121;

// Reads the picture lines of a section as one stream, never beyond the end of
// the data file: a damaged picture ends early instead of drawing garbage.
class PictureStream {
 public:
  PictureStream(const DataFile& file, int64_t start) : bytes_(file.Bytes()) {
    // The first byte of a picture section is not part of the drawing.
    pos_ = static_cast<size_t>(std::clamp<int64_t>(start + 1, 0, file.Size()));
  }
  bool Next(uint8_t& byte) {
    if (pos_ >= bytes_.size()) return false;
    byte = bytes_[pos_++];
    return true;
  }
  size_t Position() const { return pos_; }

 private:
  const std::vector<uint8_t>& bytes_;
  size_t pos_ = 0;
};

// One horizontal run of a picture line, in picture units.
struct PictureRun {
  int start = 0;
  int end = 0;
};

// Draws lineCount picture lines. Which lines are shown depends on the scale:
// every line at scale 4, three of four at scale 3, every second at scale 2;
// a drawn line moves pictureRowY down one pixel first.
void DrawPictureLines(SessionState& s, int64_t start, int lineCount,
                      const std::function<void(int y, PictureRun run)>& drawRun) {
  PictureStream stream(s.data.file, start);
  int counter = 1;
  std::vector<int> coordinates;
  for (int line = 0; line < lineCount; ++line) {
    counter = counter + 1;
    if (counter > 4) counter = 1;
    if (s.scaleFactor == 2 && counter == 2) counter = 4;
    if (s.scaleFactor == 4) counter = 1;
    const bool drawn = counter < 4;
    if (drawn) s.picture.pictureRowY += 1;

    uint8_t count = 0;
    if (!stream.Next(count)) break;  // the picture ends early
    coordinates.clear();
    int offset = 0;
    for (int i = 0; i < count; ++i) {
      uint8_t byte = 0;
      if (!stream.Next(byte)) break;
      if (byte == 255) {
        offset += 255;  // the next byte lies 255 units further right
        continue;
      }
      coordinates.push_back(byte + offset);
    }
    if (!drawn) continue;
    for (size_t i = 0; i + 1 < coordinates.size(); i += 2)
      drawRun(s.picture.pictureRowY, PictureRun{coordinates[i], coordinates[i + 1]});
  }
  // Leave the file where the picture reading stopped, as a sequential reader would.
  s.data.file.Seek(std::min<int64_t>(static_cast<int64_t>(stream.Position()), s.data.file.Size()));
}

// Horizontal pixel line from x1 up to (not including) x2 on row y.
void PixelRun(SessionState& s, int x1, int x2, int y, Colour colour) {
  if (s.screen.platform == nullptr) return;
  s.screen.platform->GetSurface().Line(x1, y, x2, y, colour);
}

long RoundPixel(double v) { return RoundHalfEven(v); }

// The picture anchors, in pixels, by issue; k is the scale factor.
struct PictureAnchor {
  char issue;        // 0 = every other issue
  int rowQuarters;   // pictureRowY = round(k * rowQuarters / 4)
  int originHalves;  // pictureOriginX = floor(k * originHalves / 2)
};
constexpr std::array<PictureAnchor, 6> kPictureAnchors = {{
    {'R', 127, 29},
    {'C', 127, 29},
    {'P', 139, 35},
    {'L', 131, 31},
    {'A', 79, 35},
    {0, 103, 47},
}};

void SetAnchor(SessionState& s, char issue) {
  const PictureAnchor* anchor = &kPictureAnchors.back();
  for (const PictureAnchor& a : kPictureAnchors)
    if (a.issue == issue) {
      anchor = &a;
      break;
    }
  const int k = s.scaleFactor;
  s.picture.pictureRowY = static_cast<int32_t>(RoundPixel(k * anchor->rowQuarters / 4.0));
  s.picture.pictureOriginX = k * anchor->originHalves / 2;
}

// The frame picture of a bicoloured value.
std::string FramePictureName(std::string_view value) {
  if (value == "4a" || value == "25a" || value == "50a" || value == "100a") return "TIRAM";
  if (value == "48s") return "THGR1";
  if (value == "5\x9b") return "THGR4";
  return "THGR2";
}

// Finds a picture section and draws it; a missing section leaves it out.
void DrawPictureSection(SessionState& s, std::string_view name, std::string issueText) {
  s.statusCode = 0;
  FindSection(s, name);
  if (s.statusCode != 0) {
    s.statusCode = 0;
    return;
  }
  DrawStampPicture(s, s.data.sectionStart, issueText);
}

void DrawLogo(SessionState& s) {
  s.statusCode = 0;
  FindSection(s, "SKIVORA");
  if (s.statusCode != 0) {
    s.statusCode = 0;
    return;
  }
  const int k = s.scaleFactor;
  const Colour white = PaletteColour(s, Palette::kWhite);
  s.picture.pictureRowY = static_cast<int32_t>(RoundPixel(k * 18 / 4.0));
  DrawPictureLines(s, s.data.sectionStart, kLogoLines, [&](int y, PictureRun run) {
    const int x1 = static_cast<int>(RoundPixel(k * (880.0 + run.start) / 4));
    const int x2 = static_cast<int>(RoundPixel(k * (880.0 + run.end) / 4 + 1));
    PixelRun(s, x1, x2, y, white);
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

// The issues of the menu, top to bottom, one row every 17 units from y 110.
// Their menu texts come from the issue catalogue; L's row stays empty, as L
// is known to the catalogue but not offered.
constexpr std::string_view kMenuIssues = "CPLATVMIJ";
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
  for (size_t row = 0; row < kMenuIssues.size(); ++row) {
    const std::string letter(1, kMenuIssues[row]);
    const std::string text = IssueMenuText(letter);
    if (text.empty()) continue;
    const int y = kMenuFirstY + kMenuRowHeight * static_cast<int>(row);
    DrawKeyCap(s, letter, 436, y, 2);
    DrawText(s, kMenuText, 475, y, text);
  }
  // Up stands left of Down on the "Skift værdi" line.
  DrawKeyCap(s, "\x18", 454, 272, 1);
  for (const MenuLine& line : kMenuLines) {
    DrawKeyCap(s, line.key, line.keyX, line.keyY, line.keySpacing, line.keyWidth);
    DrawText(s, kMenuText, line.textX, line.keyY, line.text);
  }
  for (const WindowSizeLine& line : kWindowSizeLines) {
    DrawKeyCap(s, line.key, 472, line.keyY, 1);
    DrawText(s, kWindowSizeText, 560, line.textY, line.text);
  }
  // "Version 7.01", five blanks and the notice.
  const std::string& version = s.shell.versionLine;
  const std::string last =
      (version.size() > 8 ? version.substr(8) : std::string()) + "     " + s.shell.ownerNotice;
  DrawText(s, kVersionText, 516, 448, last);
}

// The remembered state pointed at a value without a picture: that issue
// starts again from its defaults. The other issues' records and the window
// size stay, so one bad record never costs the others.
void ResetRememberedState(SessionState& s) { ResetIssueSettings(s); }

}  // namespace

int StampPictureLineCount(std::string& issueText) {
  struct LineRange {
    char first;
    int from, to;
  };
  static constexpr std::array<LineRange, 7> kRanges = {{
      {'R', 128, 815},
      {'C', 128, 815},
      {'P', 140, 818},
      {'L', 132, 818},
      {'A', 80, 865},
      {'v', 104, 852},
      {'o', 0, 852},
  }};
  const char first = issueText.empty() ? '\0' : issueText.front();
  for (const LineRange& range : kRanges) {
    if (range.first != first) continue;
    if (first == 'v' || first == 'o') issueText = issueText.substr(issueText.size() - 1);
    return range.to - range.from + 1;
  }
  return 836 - 104 + 1;
}

void DrawStampPicture(SessionState& s, int32_t start, std::string& issueText) {
  if (start == 0) return;
  const int lineCount = StampPictureLineCount(issueText);
  const int k = s.scaleFactor;
  const int originX = s.picture.pictureOriginX;
  const Colour colour = s.picture.pictureColour;
  DrawPictureLines(s, start, lineCount, [&](int y, PictureRun run) {
    const int x1 = originX + k * run.start / 4;
    int x2 = 0;
    if (run.end - run.start >= 3)
      x2 = originX + k * run.end / 4 + 1;
    else
      x2 = k * (run.end - run.start) / 4 + k * run.start / 4 + originX + 1;
    PixelRun(s, x1, x2, y, colour);
  });
}

namespace {

// The pictures of the current value: the frame of a bicoloured stamp, then
// the stamp itself. False when the value has no stamp picture.
bool DrawValuePictures(SessionState& s) {
  SelectionState& sel = s.selection;
  SetAnchor(s, 0);
  if (sel.issueLetter == "T") {
    s.picture.pictureColour = s.picture.frameColour;
    DrawPictureSection(s, FramePictureName(sel.currentValue), sel.issueLetter);
  }
  SetAnchor(s, sel.issueLetter.empty() ? 0 : sel.issueLetter.front());
  s.picture.pictureColour = s.picture.stampColour;
  s.statusCode = 0;
  FindSection(s, sel.issueLetter + sel.currentValue);
  if (s.statusCode != 0) {
    s.statusCode = 0;
    return false;
  }
  std::string issueText = sel.issueLetter;
  DrawStampPicture(s, s.data.sectionStart, issueText);
  return true;
}

}  // namespace

void DrawStartScreen(SessionState& s) {
  const Colour background = PaletteColour(s, Palette::kBackground);
  const Colour grey = PaletteColour(s, Palette::kGrey);
  FillBox(s, 31, 31, 389, 449, background);
  if (s.shell.startScreenDrawn == 0) {
    ClearScreen(s);
    FillBox(s, 0, 0, 30, 480, grey);
    FillBox(s, 390, 0, 640, 480, grey);
    FillBox(s, 30, 0, 390, 30, grey);
    FillBox(s, 30, 450, 390, 480, grey);
  }

  if (!DrawValuePictures(s)) {
    ResetRememberedState(s);
    FillBox(s, 31, 31, 389, 449, background);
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
