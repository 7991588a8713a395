/*
 * Maps a letter to its layout code by searching a small table; the match is case-sensitive, so 'h'
 * gives kNone just as an unlisted letter does.
 */
#include "data/repeat_layouts.h"

#include <array>

namespace skv {
namespace {

struct RepeatLetter {
  char letter;
  int16_t layout;
};
constexpr std::array<RepeatLetter, 3> kRepeatLetters{{
    {'H', repeat_layout::kSheetHalves},
    {'V', repeat_layout::kRowHalves},
    {'K', repeat_layout::kQuarters},
}};

}  // namespace

int16_t RepeatLayoutOfLetter(char letter) {
  for (const RepeatLetter& r : kRepeatLetters) {
    if (r.letter == letter) return r.layout;
  }
  return repeat_layout::kNone;
}

}  // namespace skv
