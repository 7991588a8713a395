// The character set of the symbol fonts: the classic symbol-font encoding
// (Greek letters, mathematical signs, arrows) and its Unicode equivalents.
#pragma once

#include <cstdint>

namespace skv::symbol_encoding {

// Unicode code point of a symbol-font code; 0 where the encoding has no
// character (codes 0-31, 127-159 and 255).
char32_t ToUnicode(uint8_t code);

}  // namespace skv::symbol_encoding
