// The small text operations every part of the program needs, written once:
// trimming blanks and the numeric value of a text. Upper and lower case in
// code page 850 are cp850::ToUpper and cp850::ToLower (data/cp850.h), which
// this header brings along.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/cp850.h"

namespace skv {

// The text without its trailing blanks ("" for a text of blanks only).
std::string TrimRight(std::string_view text);
// The text without its leading and trailing blanks.
std::string_view TrimBlanks(std::string_view text);

// The number formed by the leading digits of a text, 0 when it starts with
// none ("9b-10" gives 9). Leading blanks are passed over, so a blank-padded
// field such as " 7" reads as 7. Saturates instead of overflowing.
int32_t NumericValue(std::string_view text);

}  // namespace skv
