// The result list on the right of the search screen: 23 lines of the last
// search at a time, a stamp of unknown type picked out in green, toned-down
// lines in light grey, and the status line with the count and the paging
// hints under them.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "screen/text_style.h"

namespace skv {

struct SessionState;

// One coloured piece of a list line as it is drawn: a stretch of the line
// (or a text standing in for it), the text column and the colour.
struct ListPiece {
  std::string_view text;
  int column = 0;
  Palette colour = Palette::kGrey;
};
inline constexpr size_t kMaxListPieces = 16;
// Cuts a list line (kResultLineSlot characters) into the pieces it is drawn
// in and returns how many it wrote; the texts are views of the line. Each
// search variant has its own: the single-coloured list colours the stamps
// of unknown type, the bicoloured one the frame kinds.
using LinePieces = size_t (*)(const SessionState& s, std::string_view line, bool active,
                              std::span<ListPiece, kMaxListPieces> pieces);

// Draws list rows 2-24 from column 27, each line in the pieces the caller's
// function cuts it into, and the status line in row 25. The search screen
// calls it after every key; the search at every printing header.
void DrawResultList(SessionState& s, LinePieces pieces);
// The same with the single-coloured list's pieces.
void DrawResultList(SessionState& s);
// The single-coloured list's pieces: printing and position, the three
// types, the cliché texts.
size_t SingleColouredLinePieces(const SessionState& s, std::string_view line, bool active,
                                std::span<ListPiece, kMaxListPieces> pieces);

// One coloured piece of a list line: the characters it takes from the line,
// the text column it is written at and its colour.
struct ResultPiece {
  std::string text;
  int column = 0;
  Palette colour = Palette::kGrey;
};
// The five pieces of a line: printing and position, the three types, the
// cliché texts.
std::array<ResultPiece, 5> ResultLinePieces(std::string_view line, bool active);

// The 54 characters written from column 26 of row 25: the count (or the
// running count of a search), the paging hints and the "Nedton" hint.
std::string ResultStatusLine(const SessionState& s);

}  // namespace skv
