// The result list on the right of the search screen: 23 lines of the last
// search at a time, a stamp of unknown type picked out in green, toned-down
// lines in light grey, and the status line with the count and the paging
// hints under them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "screen/text_style.h"

namespace skv {

struct SessionState;

// Draws list rows 2-24 from column 27 and the status line in row 25. The
// search screen calls it after every key; the loader calls it at every
// printing header while a search runs.
void DrawResultList(SessionState& s);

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
