// What a frame's kind code means. A bicoloured stamp's frame was printed
// upright or inverted, from a thin or a thick frame cliché, and the tables
// hold that as one character in several forms: the data write an upright
// frame as a blank (or nothing) and an inverted one as the character of
// code 25, "T" and "U" for the thick frames; the bicoloured search rewrites
// upright and inverted as "R" and "O" in the position tables, which later
// loads and the sheet view then meet; and the frame flaw data name an
// inverted frame "O". Every reader that tests a frame's kind asks here, so
// that each form means the same everywhere (an "O" left by the search is
// an inverted frame to the sheet view's count as much as code 25 is).
#pragma once

#include <cstdint>
#include <string_view>

namespace skv {

inline constexpr char kInvertedFrameCode = '\x19';  // code 25, the data's inverted frame

enum class FrameKind : int8_t {
  kUpright,        // blank, nothing, "R", or any character not named below
  kInverted,       // code 25 or "O"
  kThickUpright,   // "T"
  kThickInverted,  // "U"
};
FrameKind FrameKindOf(char code);
// The first character of the text; an empty text is an upright frame.
FrameKind FrameKindOf(std::string_view code);
// Inverted, thin or thick.
bool IsInverted(FrameKind kind);

// The code in the data's own form, for the rules that turn frame kinds:
// "R" becomes a blank and "O" code 25, every other code stays as it is.
std::string_view FrameKindInDataForm(std::string_view code);

}  // namespace skv
