#include "info/information_pages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "data/data_format.h"
#include "data/text.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "session/data_access.h"
#include "session/screen_id.h"
#include "session/session_state.h"

namespace skv {
namespace {

// The pages' rows are 12 units apart; the default glyph set fills them to
// the last pixel (descenders on the capitals of the next line), so the
// pages are written in the small set, which leaves a gap between lines.
constexpr TextStyle kPageText{GlyphSet::kSmall, Palette::kSlate, 1, 3, TextAlign::kLeft};
constexpr TextStyle kBarText{GlyphSet::kDefault, Palette::kWhite, 1, 3, TextAlign::kLeft};
constexpr TextStyle kIssueLine{GlyphSet::kSmall, Palette::kSlate, 1, 2, TextAlign::kCentred};
constexpr TextStyle kPrintingInfo{GlyphSet::kSmall, Palette::kIndigo, 1, 2, TextAlign::kCentred};

constexpr int kPageRows = 38;        // rows drawn, two more than a page scrolls
constexpr int kPageScrollRows = 36;  // PgUp / PgDn

// Reads up to n bytes at pos, but never past limit nor past the end of the
// file: a truncated section gives a short line, not a read outside the data.
std::string ReadClipped(SessionState& s, int64_t pos, size_t n, int64_t limit) {
  DataFile& file = s.data.file;
  const int64_t stop = std::min<int64_t>({pos + static_cast<int64_t>(n), limit, file.Size()});
  std::string out;
  if (pos < 0 || stop <= pos || !file.Seek(pos)) return out;
  if (!file.Read(static_cast<size_t>(stop - pos), out)) out.clear();
  return out;
}

// The far corner of the page's boxes lies one window pixel further out.
double OnePixel(const SessionState& s) {
  return 2.0 / (s.screen.scaleFactor > 0 ? s.screen.scaleFactor : 3);
}

// ---------------------------------------------------------------------------
// Information pages

struct PageMove {
  const std::string* key;
  bool absolute;  // true: go to `lines` (-1 the last top line); false: move by it
  int32_t lines;
};

const std::array<PageMove, 6> kPageMoves{{
    {&keys::kHome, true, 0},
    {&keys::kEnd, true, -1},
    {&keys::kUp, false, -1},
    {&keys::kDown, false, 1},
    {&keys::kPgUp, false, -kPageScrollRows},
    {&keys::kPgDn, false, kPageScrollRows},
}};

// A page's text from x on. A tab character moves what follows it to the
// next tab stop (every 70 units from the left margin, the first at the
// second column of the "OPDATE" form, x 75; at least a blank beyond the
// text before it), so that a table written with tabs aligns although the
// glyphs are of different widths.
constexpr double kTabStep = 70;
constexpr char kTab = '\t';

void DrawPageText(SessionState& s, double x, double y, std::string_view text) {
  for (;;) {
    const size_t tab = text.find(kTab);
    const std::string piece = TrimRight(std::string(text.substr(0, tab)));
    if (!piece.empty()) DrawText(s.screen, kPageText, x, y, piece);
    if (tab == std::string_view::npos) return;
    const double end =
        x + (piece.empty() ? 0 : TextWidth(s.screen, kPageText, piece)) + kPageText.spaceWidth;
    x = 5 + kTabStep * std::ceil((end - 5) / kTabStep);
    text.remove_prefix(tab + 1);
  }
}

void DrawPageLine(SessionState& s, double y, const std::string& line) {
  InformationState& info = s.info;
  if (info.infoColumns == 2) {
    // The list after "OPDATE" is a table: dates in a column of their own.
    DrawPageText(s, 5, y, line.substr(0, 11));
    if (line.size() > 11) DrawPageText(s, 75, y, line.substr(11));
  } else {
    DrawPageText(s, 5, y, line);
  }
  if (s.info.helpPage == 2 && line.compare(0, 6, "OPDATE") == 0) info.infoColumns = 2;
}

void DrawInformationPage(SessionState& s, int32_t start, int32_t end) {
  InformationState& info = s.info;
  const double px = OnePixel(s);
  const Colour background = PaletteColour(s.screen, Palette::kBackground);
  FillBox(s.screen, 0, 0, 639 + px, 5 + px, background);
  for (int r = 0; r < kPageRows; ++r) {
    const double y = 11 + 12 * r;
    FillBox(s.screen, 0, y - 7, 639 + px, y + 5 + px, background);
    const int64_t pos =
        start + static_cast<int64_t>(format::kInfoLineSize) * (info.infoTopLine + r);
    if (pos >= end) continue;
    const std::string line = ReadClipped(s, pos, format::kInfoLineSize, end);
    if (line.empty()) continue;
    DrawPageLine(s, y, line);
  }

  FillBox(s.screen, 0, 460, 639 + px, 479 + px, PaletteColour(s.screen, Palette::kGrey));
  DrawKeyCap(s.screen, "Esc", 10, 473, 1);
  DrawText(s.screen, kBarText, 44, 473, "Retur");
  if (info.infoTopLine > 0) DrawText(s.screen, kBarText, 540, 473, "\x18  PgUp");
  if (info.infoTopLine < info.infoMaxTop) DrawText(s.screen, kBarText, 590, 473, "\x19  PgDn");
}

// ---------------------------------------------------------------------------
// Issue lines

struct IssueLinesVariant {
  int firstLine;
  std::array<Box, 2> cleared;
  int clearedCount;
  double x, firstY;
};

// The screens' blocks of eight lines in the issue's INFOF0 section.
constexpr int kSheetViewLines = IssueLinesFirst(ScreenId::kSheetView);
constexpr int kFlawScreenLines = IssueLinesFirst(ScreenId::kClicheFlaws);
constexpr int kCompositeLines = IssueLinesFirst(ScreenId::kComposite);

constexpr std::array<IssueLinesVariant, 3> kIssueLineVariants{{
    {kSheetViewLines, {{{100, 408, 540, 419}, {0, 418, 640, 480}}}, 2, 320, 396},
    {kFlawScreenLines, {{{90, 408, 549, 480}, {0, 0, 0, 0}}}, 1, 320, 396},
    {kCompositeLines, {{{440, 418, 639, 450}, {0, 0, 0, 0}}}, 1, 534, 396},
}};

// The issue's INFOF0 section; found is false when the data file lacks it.
struct IssueSection {
  bool found;
  int64_t start, end;
};

// Line i of the issue's INFOF0 section, or "" when the section is missing.
std::string ReadIssueLine(SessionState& s, const IssueSection& section, int line) {
  if (!section.found) return "";
  const int64_t pos = section.start + format::IssueLineOffset(line);
  return TrimRight(ReadClipped(s, pos, format::kIssueLineTextSize, section.end));
}

std::string IssueLineText(SessionState& s, const IssueSection& section, int firstLine, int line) {
  const std::string notice = s.shell.versionLine + "    " + s.shell.ownerNotice;
  switch (firstLine) {
    case kSheetViewLines:
      return line == 16 ? notice : ReadIssueLine(s, section, line);
    case kFlawScreenLines:
      if (s.info.numberOrderBlocked && line <= 20) return "";
      return line == 24 ? notice : ReadIssueLine(s, section, line);
    case kCompositeLines: {
      if (line <= 27) return "";
      if (line == 31) return s.shell.versionLine;
      if (line == 32) return s.shell.ownerNotice;
      // Lines 28-30 describe the frames of a bicoloured set limited to one sheet.
      const std::string& text = s.info.compositeText;
      const bool framesNoted = s.remembered.compositeMode == 2 && !text.empty() && text != "  ";
      return framesNoted ? ReadIssueLine(s, section, line) : "";
    }
    default:
      return "";
  }
}

}  // namespace

void ShowInformationPage(SessionState& s) {
  InformationState& info = s.info;
  Platform* platform = s.screen.platform;
  if (platform != nullptr) info.savedScreen = platform->SaveImage();
  s.shell.keyText = "";
  ClearScreen(s.screen);
  info.infoTopLine = 0;
  info.infoColumns = 1;

  const int32_t start = info.helpPage == 2 ? info.info2Start : info.info1Start;
  const int32_t end = info.helpPage == 2 ? info.info2End : info.info1End;
  info.infoMaxTop = static_cast<int32_t>(
      RoundHalfEven(static_cast<double>(end - start) / format::kInfoLineSize - kPageScrollRows));

  for (;;) {
    DrawInformationPage(s, start, end);
    const std::string key = WaitKey(s.screen);
    s.shell.keyText = key;
    if (key.empty() || s.screen.quit || key == keys::kEnter) break;
    if (key == keys::kEsc) {
      s.shell.keyText = "";
      break;
    }
    const auto move = std::find_if(kPageMoves.begin(), kPageMoves.end(),
                                   [&](const PageMove& m) { return *m.key == key; });
    if (move == kPageMoves.end()) {
      Beep(s.screen);
    } else {
      int32_t top = info.infoTopLine + move->lines;
      if (move->absolute) top = move->lines < 0 ? info.infoMaxTop : move->lines;
      info.infoTopLine = std::max(std::min(top, info.infoMaxTop), 0);
    }
    s.shell.keyText = "";
  }

  s.shell.startScreenDrawn = 0;
  if (platform != nullptr) platform->RestoreImage(info.savedScreen);
}

void ShowIssueLines(SessionState& s, int firstLine) {
  const auto variant =
      std::find_if(kIssueLineVariants.begin(), kIssueLineVariants.end(),
                   [&](const IssueLinesVariant& v) { return v.firstLine == firstLine; });
  if (variant == kIssueLineVariants.end()) return;
  for (int i = 0; i < variant->clearedCount; ++i) {
    ClearBox(s.screen, variant->cleared[static_cast<size_t>(i)]);
  }

  FindSection(s, s.selection.issueLetter + "INFOF0");
  const IssueSection section{s.statusCode == 0, s.data.sectionStart, s.data.sectionEnd};
  const bool blocked = firstLine == kFlawScreenLines && s.info.numberOrderBlocked;
  double y = variant->firstY;
  for (int line = firstLine; line < firstLine + 8; ++line) {
    y += 10;
    // Without the number-order lines the rest moves up into their place.
    if (blocked && line == 21) y -= 20;
    if (blocked && line == 24) y += 20;
    const std::string text = IssueLineText(s, section, firstLine, line);
    if (!text.empty()) DrawText(s.screen, kIssueLine, variant->x, y, text);
  }
}

std::string PrintingInfoSectionName(const SessionState& s) {
  std::string value = s.selection.currentValue;
  if (!value.empty() && value.back() == '\x9b') value.back() = 'O';
  std::string name = s.selection.issueLetter + "D" + value + s.selection.currentPrinting;
  if (name.size() > 8) name.resize(8);
  return name;
}

std::vector<std::string> PrintingInfoLines(SessionState& s, int maxLines) {
  std::vector<std::string> lines;
  FindSection(s, PrintingInfoSectionName(s));
  if (s.statusCode != 0) return lines;
  const int64_t start = s.data.sectionStart;
  const int64_t end = s.data.sectionEnd;
  constexpr auto kSize = format::kPrintingInfoRecordSize;
  const int records = std::min(maxLines, format::kPrintingInfoMaxRecords);
  for (int m = 0; m < records; ++m) {
    const std::string stored = ReadClipped(s, start + static_cast<int64_t>(kSize) * m, kSize, end);
    if (stored.size() < kSize) break;  // the section ends without its end record
    if (static_cast<uint8_t>(stored[0]) == format::kRecordKey) break;
    lines.push_back(TrimRight(DescrambleText(stored)));
  }
  return lines;
}

void ShowPrintingInfo(SessionState& s) {
  const Colour background = PaletteColour(s.screen, Palette::kBackground);
  const int16_t screen = s.info.currentScreen;
  const bool sheetView = screen == ScreenCode(ScreenId::kSheetView);
  const bool flawScreen = screen == ScreenCode(ScreenId::kClicheFlaws);
  if (sheetView) {
    FillBox(s.screen, 100, 402, 540, 419, background);
    FillBox(s.screen, 0, 418, 640, 480, background);
  } else if (flawScreen) {
    FillBox(s.screen, 200, 402, 540, 419, background);
    FillBox(s.screen, 90, 418, 549, 480, background);
  }

  // The last line of these two printings is covered by the flaw screen's menu.
  const std::string code =
      s.selection.issueLetter + s.selection.currentValue + s.selection.currentPrinting;
  const int records =
      (flawScreen && (code == "A4s6" || code == "A4s4")) ? 6 : format::kPrintingInfoMaxRecords;
  double y = 406;
  for (const std::string& line : PrintingInfoLines(s, records)) {
    y += 10;
    DrawText(s.screen, kPrintingInfo, 321, y, line);
  }
}

}  // namespace skv
