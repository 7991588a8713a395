// The section names of the composite-cliché sets. A set is a run of picture
// sections, one per running number, named by a prefix ("AF4s2-": issue,
// "F", value, series, "-"; "AQ2s1-" for the cliché types; "TF28-" for the
// frames of a frame setting) and one number character. The first byte of
// number 1's section is the count of the set.
// The reader and the data compiler share these rules: the compiler refuses a
// set whose numbers would not all get sections of their own.
#pragma once

#include <string>
#include <string_view>

namespace skv {

// The largest count the count byte can hold.
inline constexpr int kMaxCompositeCount = 255;

// The number character of running number n (1-255): "1".."9", "A".."Z" for
// 10-35, "0" for 36, then codes 94-96 ("^_`") for 37-39, codes 35-41
// ("#".."(") for 40-46, "!" for 47, "-" for 48, and code n - 5 from 49 on,
// which gives 50 the "-" of 48 again. '\0' for a number outside 1-255.
char CompositeNumberCharacter(int n);

// The ovals of 100 øre and 100 aur would have no room for a number
// character behind value and series, so their sets are "TF100O-" and
// "TF100A-" and count on by the character code: number n ends in the
// character of code 48 + n ("1".."9", then ":" for 10).
bool CountsByCharacterCode(std::string_view prefix);

// prefix + the number character of n under that prefix; the prefix alone
// for a number that has no character.
std::string CompositeSectionName(std::string_view prefix, int n);

// How many running numbers from 1 on have section keys of their own under
// the prefix (code page 850): the number before the first one whose key
// (upper-cased, "ø" as "O", cut to 8 characters) repeats an earlier
// number's. 49 for a short prefix (48 for the two that count by character
// code, whose 49 is a small "a", read as the "A" of 17); 1 for a prefix of
// 8 key characters or more, whose number character is cut off.
int DistinctCompositeNumbers(std::string_view prefix);

}  // namespace skv
