// Sheet positions as the cliche-flaw screen moves over them: the position
// text ("A45", "B7", "45" on a single sheet), its number 1-400, the arrow
// steps over sheet edges, the fitting of a position to the printing's
// sheets, a typed position and the text of the position box. Pure rules on
// texts and the sheet count.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace skv {

// The text of table position 1-400 on a printing of sheetCount sheets: the
// number alone on one sheet (and on the odd three-sheet format, which the
// screen treats alike), else sheet letter + number.
std::string FlawPositionText(int position, int sheetCount);

enum class PositionStep { kLeft, kRight, kUp, kDown, kFirst, kLast };
// The position one step away, or nothing at the first or last position of
// the sheets (the screen beeps). Left and Right cross to the neighbouring
// sheet at positions 1 and 100, Up and Down at the top and bottom rows;
// Home and End give the first and last position of the printing.
std::optional<std::string> StepPosition(std::string_view positionText, int sheetCount,
                                        PositionStep step);

// The position as the screen takes it on entry: a position on a sheet the
// printing does not have starts again at its first position.
std::string FitPositionOnEntry(std::string_view positionText, int sheetCount);
// The same after the printing changed (PgUp, PgDn, a typed printing).
std::string FitPositionToPrinting(std::string_view positionText, int sheetCount);

// A typed position: a number 1-100 with or without sheet letter. Refused
// (hint 8) outside 1-100 and on a sheet the printing does not have.
struct PositionAnswer {
  bool accepted = false;
  std::string text;
};
PositionAnswer ReadPositionAnswer(std::string_view typed, int sheetCount);

// The position box: the text shown under the printing ("III·45" on a plate
// printing, "pos. 45" on a single sheet, "B7") and the position text the
// session then holds (a text without letter on several sheets gets "A").
struct PositionBox {
  std::string shown;
  std::string positionText;
};
PositionBox PositionBoxText(std::string_view printingCode, std::string_view positionText,
                            int sheetCount);

}  // namespace skv
