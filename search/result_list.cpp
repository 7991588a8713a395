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

// The pieces of a single-coloured line of 55 characters.
size_t CutLine(std::string_view line, bool active, std::span<ListPiece, kMaxListPieces> pieces) {
  for (size_t i = 0; i < kPieces.size(); ++i) {
    const PieceLayout& layout = kPieces[i];
    ListPiece& piece = pieces[i];
    piece.text = line.substr(layout.first - 1, layout.length);
    piece.column = layout.column;
    if (!active) {
      piece.colour = kTonedDownColour;
    } else if (layout.typeMark != 0 && line[layout.typeMark - 1] == '?') {
      piece.colour = kUnknownTypeColour;
    } else {
      piece.colour = kNormalColour;
    }
  }
  return kPieces.size();
}

}  // namespace

size_t SingleColouredLinePieces(const SessionState&, std::string_view line, bool active,
                                std::span<ListPiece, kMaxListPieces> pieces) {
  return CutLine(line, active, pieces);
}

std::array<ResultPiece, 5> ResultLinePieces(std::string_view line, bool active) {
  std::string padded(line.substr(0, std::min(line.size(), kResultLineSlot)));
  padded.resize(kResultLineSlot, ' ');
  std::array<ListPiece, kMaxListPieces> cut;
  CutLine(padded, active, cut);
  std::array<ResultPiece, 5> pieces;
  for (size_t i = 0; i < pieces.size(); ++i)
    pieces[i] = {std::string(cut[i].text), cut[i].column, cut[i].colour};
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

void DrawResultList(SessionState& s, LinePieces cut) {
  const SearchResultState& r = s.search;
  SelectFont(s.screen, PlainFont::kText);
  std::array<ListPiece, kMaxListPieces> pieces;
  std::string padded;
  for (int row = 1; row <= kListRows; ++row) {
    const long index = static_cast<long>(row) + r.listScroll;
    std::string_view line = r.resultLines.Get(index);
    if (line.size() < kResultLineSlot) {
      // An empty slot (or one written short) shows as blanks behind it.
      padded.assign(line);
      padded.resize(kResultLineSlot, ' ');
      line = padded;
    }
    const bool active = r.resultLineActive.Get(index) != 0;
    const size_t count = cut(s, line, active, pieces);
    for (size_t i = 0; i < count && i < pieces.size(); ++i) {
      WriteAtCell(s.screen, row + kFirstListRow - 1, pieces[i].column, pieces[i].colour,
                  pieces[i].text);
    }
  }
  WriteAtCell(s.screen, kStatusRow, kStatusColumn, kNormalColour, ResultStatusLine(s));
}

void DrawResultList(SessionState& s) { DrawResultList(s, SingleColouredLinePieces); }

}  // namespace skv
