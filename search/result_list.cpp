#include "search/result_list.h"

#include <algorithm>
#include <string>

#include "screen/primitives.h"
#include "session/session_state.h"

namespace skv {

namespace {

constexpr int kFirstListRow = 2;  // text row of list row 1
constexpr int kStatusRow = 25;
constexpr int kStatusColumn = 26;
constexpr size_t kStatusWidth = 54;

constexpr Palette kNormalColour = Palette::kGrey;
constexpr Palette kTonedDownColour = Palette::kLightGrey;
constexpr Palette kUnknownTypeColour = Palette::kGreen;  // a "?" type stands out

// The hints need a list longer than one page.
constexpr int32_t kHitsForPaging = 24;

struct PieceLayout {
  size_t first;  // first character of the line, 1-based
  size_t length;
  int column;       // text column it is written at
  size_t typeMark;  // character whose "?" colours a type piece; 0 for the others
};
constexpr std::array<PieceLayout, 5> kPieces{{
    {1, 15, 27, 0},   // printing and position
    {16, 4, 42, 18},  // type of stamp 1 and the dash
    {20, 4, 46, 20},  // type of stamp 2 and the dash
    {24, 4, 50, 24},  // type of stamp 3
    {28, 16, 54, 0},  // cliché texts
}};

// Writes text into the status line at a text column, never beyond its end.
void Put(std::string& line, int column, std::string_view text) {
  const size_t at = static_cast<size_t>(column - kStatusColumn);
  if (at >= line.size()) return;
  line.replace(at, std::min(text.size(), line.size() - at), text.substr(0, line.size() - at));
}

}  // namespace

std::array<ResultPiece, 5> ResultLinePieces(std::string_view line, bool active) {
  std::string padded(line.substr(0, std::min(line.size(), kResultLineSlot)));
  padded.resize(kResultLineSlot, ' ');
  std::array<ResultPiece, 5> pieces;
  for (size_t i = 0; i < kPieces.size(); ++i) {
    const PieceLayout& layout = kPieces[i];
    ResultPiece& piece = pieces[i];
    piece.text = padded.substr(layout.first - 1, layout.length);
    piece.column = layout.column;
    if (!active) {
      piece.colour = kTonedDownColour;
    } else if (layout.typeMark != 0 && padded[layout.typeMark - 1] == '?') {
      piece.colour = kUnknownTypeColour;
    } else {
      piece.colour = kNormalColour;
    }
  }
  return pieces;
}

std::string ResultStatusLine(const SessionState& s) {
  const SearchResultState& r = s.search;
  std::string line(kStatusWidth, ' ');
  if (s.printing.searchInProgress == 1) {
    Put(line, kStatusColumn, " S\x9bger");
    Put(line, 33, " " + std::to_string(r.foundCount) + " fundet  ");
    return line;
  }
  if (r.foundCount == 0) {
    Put(line, kStatusColumn, " Ingen fundet    ");
  } else if (r.foundCount > 0) {
    const std::string count = " " + std::to_string(r.foundCount);
    std::string text = count + " fundet";
    if (r.capacityReached) {
      // The hits the list could not take are not shown; say so where the
      // backward hint would stand.
      text += " (listen er fuld)";
    } else {
      text.append(count.size() < 10 ? 10 - count.size() : 0, ' ');
    }
    Put(line, kStatusColumn, text);
  }
  if (r.foundCount < kHitsForPaging) {
    Put(line, 40, std::string(27, ' '));
  } else {
    if (!r.capacityReached)
      Put(line, 40,
          r.listScroll > 0 ? "PgUp Foreg\x86"
                             "ende"
                           : std::string(15, ' '));
    Put(line, 57,
        r.resultLineCount == r.listScroll + kListRows ? std::string(10, ' ') : "PgDn N\x91ste");
  }
  if (r.foundCount > 0) Put(line, 69, "Del Nedton");
  return line;
}

void DrawResultList(SessionState& s) {
  const SearchResultState& r = s.search;
  SelectFont(s.screen, PlainFont::kText);
  for (int row = 1; row <= kListRows; ++row) {
    const long index = static_cast<long>(row) + r.listScroll;
    const std::string& line = r.resultLines.Get(index);
    const bool active = r.resultLineActive.Get(index) != 0;
    for (const ResultPiece& piece : ResultLinePieces(line, active)) {
      WriteAtCell(s.screen, row + kFirstListRow - 1, piece.column, piece.colour, piece.text);
    }
  }
  WriteAtCell(s.screen, kStatusRow, kStatusColumn, kNormalColour, ResultStatusLine(s));
}

}  // namespace skv
