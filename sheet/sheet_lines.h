// The sheet lines of a printing (section issue letter + value + "DAU"): one
// line per sheet saying how much of that sheet the collectors know, and the
// short form the sheet view shows under each grid.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace skv {

struct SessionState;

inline constexpr size_t kSheetLineRecordSize = 160;

// The lines of sheets A-D of a printing, "" for a sheet without one.
struct SheetLines {
  std::array<std::string, 4> lines;
  bool found = false;  // the section has a block for the printing
};

// The block of a printing begins with the record "T" + the printing label,
// compared whole (printing "1" is not the block of "T10"); the record after
// it is passed over, the next one is not used, and the next four are the
// lines of sheets A-D: a record starting with "I" holds the line in its
// characters 2-160 (trailing blanks removed), any other leaves it empty.
// Records and lines beyond the end of the section are not read.
SheetLines ReadSheetLines(std::string_view section, std::string_view printing);
// The same from the session's data file; a missing section has no lines.
SheetLines LoadSheetLines(SessionState& s, std::string_view printing);

// What the sheet view shows for a sheet line, and in which palette entry.
struct SheetInfo {
  std::string text;
  int paletteEntry = 1;
};
// Without a leading "?": "Blok"/"blok" anywhere -> "Blokke kendes";
// "Halvark..." -> "Halvark kendes"; "Helark:..." -> "Helark kendes" (entry
// 1); a line that says "som tryk" is shown as it stands, any other line as
// "(Helark kendes ikke)" (entry 8).
SheetInfo ClassifySheetLine(std::string_view line);
// The bicoloured sheet view reads its lines (of sheets A and B) by rules of
// its own: a line about blocks says which blocks, its last three characters
// (the count behind its ":") and the ":" left out and " kendes" added
// ("4-blokke og 6-blokke: 12" -> "4-blokke og 6-blokke kendes"); half
// sheets have no short form of their own.
SheetInfo ClassifyBicolouredSheetLine(std::string_view line);

}  // namespace skv
