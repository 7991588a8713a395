// Sheet positions: sheet letters, numbers within a sheet, position texts,
// and the plate numerals of the early printings.
#include "catalogue/positions.h"

#include <gtest/gtest.h>

#include <string>

namespace skv {
namespace {

TEST(Positions, SheetsAndNumbersOnThem) {
  struct Case {
    int position;
    int sheet;
    char letter;
    int number;
  };
  const Case cases[] = {
      {1, 1, 'A', 1},
      {10, 1, 'A', 10},
      {100, 1, 'A', 100},
      {101, 2, 'B', 1},
      {137, 2, 'B', 37},
      {200, 2, 'B', 100},
      {212, 3, 'C', 12},
      {301, 4, 'D', 1},
      {400, 4, 'D', 100},
      // Outside the four sheets there is no sheet; the supplement positions
      // count on as if there were.
      {401, 0, ' ', 1},
      {440, 0, ' ', 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    EXPECT_EQ(SheetOfPosition(c.position), c.sheet);
    EXPECT_EQ(SheetLetter(c.sheet), c.letter);
    EXPECT_EQ(NumberOnSheet(c.position), c.number);
    if (c.sheet != 0) {
      EXPECT_EQ(SheetOfLetter(c.letter), c.sheet);
      EXPECT_EQ(PositionOnSheet(c.sheet, c.number), c.position);
    }
  }
  EXPECT_EQ(SheetOfPosition(0), 0);
  EXPECT_EQ(SheetOfPosition(-5), 0);
  for (char other : {' ', 'E', 'a', 'Z', '1', '\0'}) EXPECT_EQ(SheetOfLetter(other), 0) << other;
  for (int other : {-1, 5, 100}) EXPECT_EQ(SheetLetter(other), ' ') << other;
}

TEST(Positions, TextsBothWays) {
  struct Case {
    const char* text;
    int position;
  };
  // As the settings keep them and the position prompt gives them.
  const Case read[] = {
      {"A12", 12},   {"B12", 112}, {"C12", 212}, {"D12", 312}, {"12", 12},
      {"B100", 200}, {"D1", 301},  {"1", 1},     {"", 0},      {"E5", 0},
      {"a12", 0},    {"B", 100},   {"A0", 0},    {" 7", 7},    {"B37a", 137},
  };
  for (const Case& c : read) EXPECT_EQ(PositionOfText(c.text), c.position) << c.text;

  struct Shown {
    int position;
    int sheetCount;
    const char* text;
  };
  const Shown shown[] = {
      {112, 2, "B12"}, {12, 2, "A12"}, {100, 4, "A100"}, {301, 4, "D1"},
      {112, 1, "112"}, {37, 1, "37"},  {401, 2, "401"},
  };
  for (const Shown& c : shown) {
    EXPECT_EQ(PositionText(c.position, c.sheetCount), c.text) << c.position;
  }
  // Every position of the four sheets survives the round trip.
  for (int position = 1; position <= kLastSheetPosition; ++position) {
    ASSERT_EQ(PositionOfText(PositionText(position, 4)), position);
    ASSERT_EQ(PositionOfText(PositionText(position, 1)), position);
  }
}

TEST(PlateNumerals, PairsOfPlatesAreSheetsAAndB) {
  struct Case {
    const char* numeral;
    char sheet;
  };
  const Case cases[] = {
      {"I", 'A'},   {"II", 'B'},   {"III", 'A'}, {"IV", 'B'}, {"V", 'A'}, {"VI", 'B'},
      {"VII", 'A'}, {"VIII", 'B'}, {"IX", ' '},  {"", ' '},   {"i", ' '}, {"A", ' '},
  };
  for (const Case& c : cases) EXPECT_EQ(SheetOfPlateNumeral(c.numeral), c.sheet) << c.numeral;

  SheetPlates plates;
  ASSERT_TRUE(FindSheetPlates("P4s4", plates));
  EXPECT_EQ(plates.sheetA, "III");
  EXPECT_EQ(plates.sheetB, "IV");
  ASSERT_TRUE(FindSheetPlates("L4s7", plates));
  EXPECT_EQ(plates.sheetA, "VII");
  EXPECT_EQ(plates.sheetB, "VIII");
  // Each printing's plates are a pair, the first on sheet A.
  for (const char* code : {"C3c1", "P2s1", "P4s5", "L4s3", "L8s1"}) {
    ASSERT_TRUE(FindSheetPlates(code, plates)) << code;
    EXPECT_EQ(SheetOfPlateNumeral(plates.sheetA), 'A') << code;
    EXPECT_EQ(SheetOfPlateNumeral(plates.sheetB), 'B') << code;
  }
  EXPECT_FALSE(FindSheetPlates("A4s4", plates));
  EXPECT_FALSE(FindSheetPlates("", plates));
}

}  // namespace
}  // namespace skv
