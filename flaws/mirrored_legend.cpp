#include "flaws/mirrored_legend.h"

namespace skv {
namespace {

// Where line k of an upright drawing goes. An outer line of a group goes to
// the other end of the opposite group unless its neighbours move with it:
// m = base + step x (S(a) + (S(a) and S(b))). The middle line of a group
// goes to the opposite group's middle, pushed by the lines around it:
// m = base + S(a) - S(b).
enum class Move { kOuter, kMiddle };
struct LineMove {
  Move move;
  int base;
  int a, b;
  int step;  // outer lines only
};
// clang-format off
constexpr LineMove kLineMoves[10] = {
    {Move::kOuter,  0, 0, 0,  0},  // not used
    {Move::kOuter,  9, 2, 3, -1},  // 1: 9; 8 with 2; 7 with 2 and 3
    {Move::kMiddle, 8, 1, 3,  0},  // 2: 8, + 1 with 1, - 1 with 3
    {Move::kOuter,  7, 2, 1, +1},  // 3: 7; 8 with 2; 9 with 2 and 1
    {Move::kOuter,  6, 5, 6, -1},  // 4: 6; 5 with 5; 4 with 5 and 6
    {Move::kMiddle, 5, 4, 6,  0},  // 5: 5, + 1 with 4, - 1 with 6
    {Move::kOuter,  4, 5, 4, +1},  // 6: 4; 5 with 5; 6 with 5 and 4
    {Move::kOuter,  3, 8, 9, -1},  // 7: 3; 2 with 8; 1 with 8 and 9
    {Move::kMiddle, 2, 7, 9,  0},  // 8: 2, + 1 with 7, - 1 with 9
    {Move::kOuter,  1, 8, 7, +1},  // 9: 1; 2 with 8; 3 with 8 and 7
};
// clang-format on

// The first of two words becomes the other; without it, the first of the
// other becomes the one.
void SwapFirst(std::string& text, std::string_view one, std::string_view other) {
  size_t at = text.find(one);
  if (at != std::string::npos) {
    text.replace(at, one.size(), other);
    return;
  }
  at = text.find(other);
  if (at != std::string::npos) text.replace(at, other.size(), one);
}

}  // namespace

std::string MirrorLegendWording(std::string_view text) {
  std::string mirrored(text);
  SwapFirst(mirrored, "\x9bvre", "nedre");     // øvre, nedre
  SwapFirst(mirrored, "venstre", "h\x9bjre");  // venstre, højre
  return mirrored;
}

MirroredLine MirrorDescriptionLine(int k, const std::array<std::string, 10>& slots) {
  MirroredLine line;
  if (k < 1 || k > 9) {
    line.slot = k;
    return line;
  }
  line.text = MirrorLegendWording(slots[static_cast<size_t>(k)]);
  const LineMove& move = kLineMoves[k];
  auto set = [&slots](int slot) { return slots[static_cast<size_t>(slot)].empty() ? 0 : 1; };
  if (move.move == Move::kMiddle) {
    line.slot = move.base + set(move.a) - set(move.b);
  } else {
    line.slot = move.base + move.step * (set(move.a) + set(move.a) * set(move.b));
  }
  return line;
}

}  // namespace skv
