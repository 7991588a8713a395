// The issues and values the printing-data targets load their made-up
// sections as: every issue of the single-coloured loader, and the values with
// rules of their own (corrected positions, printings that build on earlier
// ones, the A 4s exchange of printings 2 and 3).
#pragma once

#include <array>

namespace skv::fuzz {

struct PrintingValue {
  const char* issueLetter;
  const char* value;  // code page 850
};

inline constexpr std::array<PrintingValue, 14> kPrintingValues = {{
    {"A", "2s"},
    {"A", "4s"},
    {"C", "3c"},
    {"P", "2s"},
    {"P", "4s"},
    {"L", "4s"},
    {"R", "4r"},
    {"M", "1\x9b"},
    {"M", "20\x9b"},
    {"V", "1\x9b"},
    {"I", "3a"},
    {"I", "10a"},
    {"J", "4s"},
    {"K", "2s"},
}};

}  // namespace skv::fuzz
