// What the printed schemas of the bicoloured issue make of a frame or oval
// flaw record's description and of a setting's printing order: the legend
// lines and the positioned labels of a drawing, whether a frame flaw was
// there at the printing shown (its description may say from which printing
// on and up to which the flaw was seen), and the printing-order lines under
// the frame schema. Pure functions the drawing and the tests read.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/text_style.h"

namespace skv {

struct PrintingOrderRecord;

// A label beside the flaw: "h" starts at its place, "v" ends there, "o"
// reads upwards from it and "n" ends there reading upwards. a and b are the
// two numbers of the item as written ("h10,20,abc").
struct PositionedText {
  char direction = 'h';
  int a = 0, b = 0;
  std::string text;
  bool operator==(const PositionedText&) const = default;
};
struct BicolouredDescription {
  std::array<std::string, 10> slots;  // legend lines 1-9 ("" unset), shift characters kept
  std::vector<PositionedText> texts;  // in the order of the description
};

// The legend line a new oval's records start with.
inline constexpr std::string_view kNewOvalLegend = "1ny klich\x82$";

// The description as the schemas read it: the record's "d" field without
// its first character. It is cut into segments at "$": while text is left,
// a "$" behind its first character ends a segment, and a text without one
// (or whose only "$" is its first character) is the last segment. A
// segment "1".."9" sets that legend line (a later one for the same line
// replaces it), "h", "v", "o", "n" a label (one whose first number is 0 is
// left out), anything else nothing: the printing-order segments ("+4ø37",
// "-8ø40") and edge-marker lists print nothing here.
BicolouredDescription ParseBicolouredDescription(std::string_view description);

// Whether a frame flaw's record belongs on the page of the printing at
// printingOrderIndex of the setting's printing order (entries holds its
// entries 1..n, entry 1 first). A description with a segment "+..." (behind a "$",
// the description not beginning with "+z") names the printing from which on
// the flaw was seen: the record is drawn when that entry stands at or
// before the printing; one with "-..." the printing up to which it was seen:
// drawn when that entry stands at or after it. A segment the list does not
// hold leaves the record out. Entries beyond the 199th are not looked at.
bool PrintingOrderShows(std::string_view description, std::span<const std::string> entries,
                        int printingOrderIndex);

// A text of the page at a canvas place.
struct PlacedText {
  int x = 0, y = 0;
  TextAlign align = TextAlign::kLeft;
  std::string text;
  bool operator==(const PlacedText&) const = default;
};

// A label of the cell in column c (1-10), row r (0-9), from the base point
// (458c - 476, 610r + 182 + dy): "h" from (x + 5a, y + 5.73b), "v" ending
// there, "o" upwards from (x + 5b, y + 5.73a), "n" ending there, rounded.
PlacedText PlacePositionedText(const PositionedText& text, int column, int row, int dy);

// The legend lines of the cell, centred at x = 458c - 223 + shift and y =
// 610r + 194 + 41m + dy (79 more below line 3 and again below line 6), in
// slot order. turned: the drawing is of an inverted frame; each line takes
// its slot and wording from MirrorDescriptionLine and its shift characters
// move it the other way.
struct LegendLine {
  int slot = 0;
  PlacedText placed;
  bool operator==(const LegendLine&) const = default;
};
std::vector<LegendLine> BicolouredLegendLines(const BicolouredDescription& description, int column,
                                              int row, int dy, bool turned);

// The printing-order lines of the frame schema, each centred at x = 2366:
// "Tryk-rækkefølge for setting " + the record's label + ":" at y = 6380,
// then 48 lower a line for every 100 characters of the items ("A, B, "),
// each drawn without its last ", ". In period "1" the items stop at "2.
// periode:" and "1. periode:" starts them on a line of its own; in period
// "2" only "2. periode:", on a line of its own, and the items behind it;
// without a period every item. A record the section does not hold has no
// lines.
std::vector<PlacedText> PrintingOrderLines(const PrintingOrderRecord& record,
                                           std::string_view period);

}  // namespace skv
