// Positions on the sheets, and the plate numerals that name the sheets of
// the early printings.
//
// A printing has up to four sheets, A to D, of 100 positions each, ten rows
// of ten numbered row by row; the program numbers them 1-400 (A 1-100, B
// 101-200, C 201-300, D 301-400), and the supplement positions follow from
// 401. A position is shown as the sheet letter and its number on the sheet
// ("B37") when the printing has more than one sheet, as the number alone
// otherwise.
#pragma once

#include <string>
#include <string_view>

namespace skv {

inline constexpr int kSheetSize = 100;  // positions on a sheet
inline constexpr int kSheetColumns = 10;
inline constexpr int kSheetCount = 4;  // sheets A-D
inline constexpr int kLastSheetPosition = kSheetSize * kSheetCount;

// 'A'-'D' for sheets 1-4; ' ' for any other sheet.
char SheetLetter(int sheet);
// 1-4 for the letters A-D; 0 for any other character.
int SheetOfLetter(char letter);
// The sheet (1-4) of a position 1-400; 0 outside.
int SheetOfPosition(int position);
// The number of a position within its sheet, 1-100. Positions beyond the
// last sheet count on in the same way.
int NumberOnSheet(int position);
// The position of a number on sheet 1-4.
int PositionOnSheet(int sheet, int number);

// The position a text names: "A12" 12, "B12" 112, "C12" 212, "D12" 312, "12"
// 12. A text that starts with neither a sheet letter nor a digit gives 0.
int PositionOfText(std::string_view text);
// The text of a position 1-400: "B37" on a printing of more than one sheet,
// "37" (the number alone) on a printing of one sheet.
std::string PositionText(int position, int sheetCount);

// The plates of the two sheets of a plate-numbered printing, by issue letter
// + value + printing ("P4s4" -> III and IV). False for other printings.
struct SheetPlates {
  std::string_view sheetA;
  std::string_view sheetB;
};
bool FindSheetPlates(std::string_view printingCode, SheetPlates& plates);

// The sheet a plate numeral stands for: the first plate of a pair (I, III,
// V, VII) is sheet A, the second (II, IV, VI, VIII) sheet B. ' ' for a text
// that is no plate numeral.
char SheetOfPlateNumeral(std::string_view numeral);

}  // namespace skv
