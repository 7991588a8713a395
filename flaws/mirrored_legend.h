// The legend of the drawing of an inverted frame. A frame printed upside
// down is drawn turned half round, with its flaw where the stamp shows it;
// its legend lines follow the drawing: the three groups of lines (1-3 at
// the top, 4-6 in the middle, 7-9 at the foot) change places top for
// bottom, the lines of a group keep their order, and a line that names a
// corner or side names the one the turned drawing shows it in. The frame
// and oval flaw screen and the printed frame schemas mirror their legends
// alike.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace skv {

// A legend line moved and reworded for the turned drawing.
struct MirroredLine {
  int slot = 0;      // 1-9
  std::string text;  // shift characters kept in front; they move the line the other way
  bool operator==(const MirroredLine&) const = default;
};

// Line k (1-9) of the legend slots (1-9, "" where the description sets no
// line; index 0 is not used): where it stands under the turned drawing, and
// its text with the first "øvre" written "nedre" (or, without one, the first
// "nedre" written "øvre") and then the first "venstre" written "højre" (or
// the first "højre" written "venstre"). k outside 1-9 keeps its slot.
MirroredLine MirrorDescriptionLine(int k, const std::array<std::string, 10>& slots);

// The wording alone.
std::string MirrorLegendWording(std::string_view text);

}  // namespace skv
