// The repeat layouts of the printing data. A printing of one sheet whose
// plate repeated itself records only part of the sheet, and its "F" record
// names how the rest repeats it: "H" the lower half (positions 51-100) the
// upper one, "V" the right half of every row (columns 6-10) the left one,
// "K" both, so that one quarter is recorded. The printing loader and the
// cliché table copy the same positions in the same order, each its own kind
// of entry.
#pragma once

#include <cstdint>

namespace skv {

// The codes of the layouts as the printing state keeps them.
namespace repeat_layout {
inline constexpr int16_t kNone = 0;
inline constexpr int16_t kRowHalves = 1;    // "V": the right half of every row repeats the left
inline constexpr int16_t kSheetHalves = 2;  // "H": the lower half of the sheet repeats the upper
inline constexpr int16_t kQuarters = 4;     // "K": both, one quarter repeats
}  // namespace repeat_layout

// The layout an "F" record's second character names; kNone for any other.
int16_t RepeatLayoutOfLetter(char letter);

// Whether a layout repeats the upper half of the sheet in the lower ("H",
// "K"), and the left half of every row in the right ("V", "K").
constexpr bool RepeatsSheetHalves(int16_t layout) {
  return layout == repeat_layout::kSheetHalves || layout == repeat_layout::kQuarters;
}
constexpr bool RepeatsRowHalves(int16_t layout) {
  return layout == repeat_layout::kRowHalves || layout == repeat_layout::kQuarters;
}

// Calls copy(from, to) for every position of sheet A the layout fills, in
// the order the copies are made: first the lower half from the upper, then
// in every row the right half from the left, so that with "K" the quarter
// reaches all four.
template <typename Copy>
void ForEachRepeatCopy(int16_t layout, Copy copy) {
  if (RepeatsSheetHalves(layout)) {
    for (int p = 1; p <= 50; ++p) copy(p, p + 50);
  }
  if (RepeatsRowHalves(layout)) {
    for (int rowStart = 1; rowStart <= 91; rowStart += 10) {
      for (int offset = 0; offset <= 4; ++offset) copy(rowStart + offset, rowStart + offset + 5);
    }
  }
}

}  // namespace skv
