/*
 * Converts between positions counted across the sheets and texts such as B37, and finds the sheets
 * that plate numerals stand for. Positions count from 1, so the sheet arithmetic takes one off
 * before dividing and adds it back. PositionText and PositionOfText build on the small conversions
 * above them; nothing keeps state between calls.
 */
#include "catalogue/positions.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

#include "data/text.h"

namespace skv {
namespace {

constexpr std::string_view kSheetLetters = "ABCD";

// Plate-numbered printings: which plates stood as sheets A and B.
struct SheetPlatesRow {
  std::string_view code;
  std::string_view sheetA, sheetB;
};
// clang-format off
constexpr std::array<SheetPlatesRow, 18> kSheetPlates{{
    {"C3c1", "I", "II"},     {"C3c2", "I", "II"},   {"C3c3", "I", "II"},
    {"P2s1", "I", "II"},     {"P4s1", "I", "II"},   {"P4s2", "I", "II"},
    {"P4s3", "I", "II"},     {"L4s1", "I", "II"},   {"L4s2", "I", "II"},
    {"L8s1", "I", "II"},
    {"P4s4", "III", "IV"},   {"P4s6", "III", "IV"}, {"L4s3", "III", "IV"},
    {"L4s4", "III", "IV"},
    {"P4s5", "V", "VI"},     {"L4s5", "V", "VI"},   {"L4s6", "V", "VI"},
    {"L4s7", "VII", "VIII"},
}};
// clang-format on

// The plates were made in pairs; the first of a pair printed sheet A.
constexpr std::array<std::string_view, 4> kFirstPlates = {"I", "III", "V", "VII"};
constexpr std::array<std::string_view, 4> kSecondPlates = {"II", "IV", "VI", "VIII"};

}  // namespace

char SheetLetter(int sheet) {
  // The range is tested first, since sheet 0 would turn into a huge unsigned index.
  return sheet >= 1 && sheet <= kSheetCount ? kSheetLetters[static_cast<size_t>(sheet - 1)] : ' ';
}

int SheetOfLetter(char letter) {
  for (size_t at = 0; at < kSheetLetters.size(); ++at) {
    if (kSheetLetters[at] == letter) return static_cast<int>(at) + 1;
  }
  return 0;
}

int SheetOfPosition(int position) {
  if (position < 1 || position > kLastSheetPosition) return 0;
  // 100 gives 99 / 100 + 1 = 1, and 101 gives 2.
  return (position - 1) / kSheetSize + 1;
}

// 200 gives 100 and 201 gives 1; position has to be at least 1.
int NumberOnSheet(int position) { return (position - 1) % kSheetSize + 1; }

int PositionOnSheet(int sheet, int number) { return (sheet - 1) * kSheetSize + number; }

int PositionOfText(std::string_view text) {
  if (!text.empty()) {
    const int sheet = SheetOfLetter(text.front());
    if (sheet != 0) {
      // The sum is made in 64 bits and capped, so a very large number cannot overflow int. The
      // number is not held to the sheet: A150 is 150, the same as B50.
      const int64_t n = int64_t{NumericValue(text.substr(1))} + (sheet - 1) * kSheetSize;
      return static_cast<int>(std::min<int64_t>(n, INT32_MAX));
    }
  }
  return NumericValue(text);
}

std::string PositionText(int position, int sheetCount) {
  if (sheetCount <= 1) return std::to_string(position);
  const int sheet = SheetOfPosition(position);
  // A position beyond 400 has no sheet letter and is shown as its number even when there are
  // several sheets.
  if (sheet == 0) return std::to_string(position);
  return SheetLetter(sheet) + std::to_string(NumberOnSheet(position));
}

// Leaves plates untouched when it returns false.
bool FindSheetPlates(std::string_view printingCode, SheetPlates& plates) {
  for (const SheetPlatesRow& row : kSheetPlates) {
    if (row.code == printingCode) {
      plates = {row.sheetA, row.sheetB};
      return true;
    }
  }
  return false;
}

char SheetOfPlateNumeral(std::string_view numeral) {
  for (std::string_view first : kFirstPlates)
    if (numeral == first) return 'A';
  for (std::string_view second : kSecondPlates)
    if (numeral == second) return 'B';
  return ' ';
}

}  // namespace skv
