// The search of the bicoloured issue: the one search run (search/search_run.h)
// with the bicoloured printing data passed in (the ovals of each printing,
// the frames of its frame setting), two sheets, the tests of a bicoloured
// stamp (frame type "RM.", oval code "OF.", oval type "OM.", frame
// position) and a line of its own, which names the frame kinds the list
// draws in colour.
//
// Per position the tests read the ovals in positionTable (column 1 the oval
// type, 2 the oval code, 5 its flag) and the frames in auxPositionTable
// (column 0 the frame kind, 1 the frame type, 5 the frame's flag). Before a
// printing is searched its frame kinds are written as the letters the form
// asks for ("R" upright, "O" inverted); data/frame_kinds.h reads both forms
// alike, so every later reader of the tables counts the same frames.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "search/result_list.h"
#include "search/search_run.h"

namespace skv {

struct SessionState;

extern const SearchVariant kBicolouredSearch;

// The tests of a bicoloured stamp in the order they are asked: frame type,
// oval code, oval type, frame position.
std::span<const StampTest> BicolouredStampTests();

// The line of the hit starting at position (55 characters): printing and
// position (1-15), the frame kinds of the three stamps (16-18), their frame
// types (20-31), oval types (32-40) and shortened oval codes (41-55).
std::string BicolouredResultLine(const SessionState& s, int position);

// Characters 1-7 of a line: value and printing, and ">" for a hit of the
// alternative pass. A joined printing is written as the collectors list it
// ("4ø101-2"; "50ø1213", whose listed form would not fit); where the mark
// would not fit behind it, the value (which every line of the list and the
// form show) gives way to it ("101-2>", "12-13>").
std::string BicolouredPrintingText(std::string_view value, std::string_view printing,
                                   bool alternativePass);

// The bicoloured list's pieces: printing and position, the frame letters
// in their colours ("T" lilac, "O" and "U" red), the frame types, the oval
// types (an unknown one green) and the oval codes; the stamps beyond the
// strip that filled the list are not shown, a toned-down line is grey in
// every piece.
size_t BicolouredLinePieces(const SessionState& s, std::string_view line, bool active,
                            std::span<ListPiece, kMaxListPieces> pieces);

// The frame kinds of the printing loaded (positions 1-200) as the form
// names them: an upright frame (blank or nothing in the data) "R", an
// inverted one (code 25) "O"; "T", "U" and anything else stay.
void WriteFrameLetters(SessionState& s);

}  // namespace skv
