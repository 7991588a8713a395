// Code page 850, the program's text encoding, and its mapping to Unicode.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace skv::cp850 {

// Unicode code point of a code page 850 byte. Codes 1-31 and 127 map to the
// graphic characters of the OEM font (smileys, arrows 24-27, the house).
char32_t ToUnicode(uint8_t code);
// Code page 850 byte of a code point; returns false when there is none.
bool FromUnicode(char32_t cp, uint8_t& code);
// Whole texts. Characters without a code page 850 form become '?'.
std::string ToUtf8(std::string_view cp850);
std::string FromUtf8(std::string_view utf8, bool* lossless = nullptr);
// Upper case within code page 850 (æ -> Æ, ø -> Ø, å -> Å, ...).
uint8_t ToUpper(uint8_t code);
std::string ToUpper(std::string_view cp850);
// Lower case within code page 850 (Æ -> æ, Ø -> ø, Å -> å, ...).
uint8_t ToLower(uint8_t code);
std::string ToLower(std::string_view cp850);

}  // namespace skv::cp850
