// The legend of a turned frame drawing: the groups of lines change places
// top for bottom, the lines of a group keep their order, and the corners
// and sides are named as the turned drawing shows them.
#include "flaws/mirrored_legend.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace skv {
namespace {

std::array<std::string, 10> Slots(const std::vector<int>& filled) {
  std::array<std::string, 10> slots;
  for (int k : filled) slots[static_cast<size_t>(k)] = "line " + std::to_string(k);
  return slots;
}

TEST(MirroredLegendTest, LinesMoveToTheOppositeGroup) {
  struct Case {
    std::vector<int> filled;
    std::vector<int> slots;  // where each filled line goes, in the same order
  };
  const Case cases[] = {
      {{1, 2}, {8, 9}},
      {{1}, {9}},
      {{2}, {8}},
      {{3}, {7}},
      {{1, 2, 3}, {7, 8, 9}},
      {{2, 3}, {7, 8}},
      {{4}, {6}},
      {{5}, {5}},
      {{6}, {4}},
      {{4, 5, 6}, {4, 5, 6}},
      {{5, 6}, {4, 5}},
      {{4, 5}, {5, 6}},
      {{7}, {3}},
      {{8}, {2}},
      {{9}, {1}},
      {{7, 8, 9}, {1, 2, 3}},
      {{8, 9}, {1, 2}},
      {{7, 8}, {2, 3}},
      {{1, 5, 9}, {9, 5, 1}},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {7, 8, 9, 4, 5, 6, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    const std::array<std::string, 10> slots = Slots(c.filled);
    for (size_t i = 0; i < c.filled.size(); ++i) {
      EXPECT_EQ(MirrorDescriptionLine(c.filled[i], slots).slot, c.slots[i])
          << "line " << c.filled[i] << " of " << c.filled.size();
    }
  }
}

TEST(MirroredLegendTest, CornersAndSidesAreNamedAsTheTurnedDrawingShowsThem) {
  struct Case {
    const char* text;
    const char* mirrored;
  };
  const Case cases[] = {
      {"\x9bvre venstre hj\x9brne", "nedre h\x9bjre hj\x9brne"},
      {"nedre h\x9bjre hj\x9brne", "\x9bvre venstre hj\x9brne"},
      {"<\x9bvre rand", "<nedre rand"},
      {"venstre side", "h\x9bjre side"},
      {"\x9bvre og nedre", "nedre og nedre"},
      {"h\x9bjre og venstre", "h\x9bjre og h\x9bjre"},
      {"brud i rammen", "brud i rammen"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(MirrorLegendWording(c.text), c.mirrored) << c.text;

  std::array<std::string, 10> slots;
  slots[4] = "\x9bvre venstre hj\x9brne";
  const MirroredLine line = MirrorDescriptionLine(4, slots);
  EXPECT_EQ(line, (MirroredLine{6, "nedre h\x9bjre hj\x9brne"}));
}

TEST(MirroredLegendTest, ALineOutsideTheSlotsStaysWhereItIs) {
  const std::array<std::string, 10> slots = Slots({1, 2});
  EXPECT_EQ(MirrorDescriptionLine(0, slots).slot, 0);
  EXPECT_EQ(MirrorDescriptionLine(10, slots).slot, 10);
  EXPECT_EQ(MirrorDescriptionLine(-3, slots).slot, -3);
}

}  // namespace
}  // namespace skv
