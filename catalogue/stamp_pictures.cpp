#include "catalogue/stamp_pictures.h"

#include <array>

#include "catalogue/issue_catalogue.h"
#include "data/data_format.h"
#include "screen/picture_drawing.h"
#include "session/session_state.h"

namespace skv {
namespace {

// The first byte of a picture section is not part of the drawing.
constexpr int64_t kPictureOffset = format::kPictureLead;

}  // namespace

int StampPictureLineCount(std::string& issueText) {
  // The type pages and the watermark page pass texts that begin with these
  // letters; the drawing cuts the text back to its last character.
  struct PageLines {
    char first;
    PictureLines lines;
  };
  static constexpr std::array<PageLines, 2> kPageLines = {{
      {'v', {104, 852}},
      {'o', {0, 852}},
  }};
  const char first = issueText.empty() ? '\0' : issueText.front();
  for (const PageLines& page : kPageLines) {
    if (page.first != first) continue;
    issueText = issueText.substr(issueText.size() - 1);
    return page.lines.Count();
  }
  const IssueInfo* issue = FindIssue(issueText.substr(0, 1));
  return issue != nullptr ? issue->pictureLines.Count() : PictureLines{}.Count();
}

void DrawStampPicture(SessionState& s, SectionRange section, std::string& issueText) {
  if (section.start == 0) return;
  const int lineCount = StampPictureLineCount(issueText);
  const int k = s.screen.scaleFactor;
  const int originX = s.picture.pictureOriginX;
  const Colour colour = s.picture.pictureColour;
  DrawPictureLines(s.screen, section, kPictureOffset, lineCount, s.picture.pictureRowY,
                   [&](int y, PictureRun run) {
                     const int x1 = originX + k * run.start / 4;
                     int x2 = 0;
                     if (run.end - run.start >= 3)
                       x2 = originX + k * run.end / 4 + 1;
                     else
                       x2 = k * (run.end - run.start) / 4 + k * run.start / 4 + originX + 1;
                     DrawPixelRun(s.screen, x1, x2, y, colour);
                   });
}

void DrawStampPicture(SessionState& s, int32_t start, std::string& issueText) {
  // The section FindSection found last, or from start to the end of the file.
  const int64_t end = start == s.data.sectionStart ? s.data.sectionEnd : s.data.file.Size();
  DrawStampPicture(s, SectionRange{start, end}, issueText);
}

std::string FramePictureName(std::string_view value) {
  if (value == "4a" || value == "25a" || value == "50a" || value == "100a") return "TIRAM";
  if (value == "48s") return "THGR1";
  if (value == "5\x9b") return "THGR4";
  return "THGR2";
}

}  // namespace skv
