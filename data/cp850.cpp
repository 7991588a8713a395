/*
 * Converts text between code page 850 and UTF-8 and changes the case of code page 850 text, one
 * byte per character. Towards UTF-8, each byte is looked up as a code point and then encoded; the
 * other way, each sequence is decoded and its code point searched for in the same two tables. Case
 * changes above 127 also go through the tables: to the code point, across to the other case, and
 * back to a code. The tables are constant, so calls share no changing state.
 */
#include "data/cp850.h"

#include <array>

namespace skv::cp850 {
namespace {

// Codes 0-31 as the OEM font draws them (the arrows 24-27 among them).
constexpr std::array<char32_t, 32> kLow = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

// Codes 128-255.
constexpr std::array<char32_t, 128> kHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Kept apart from the tables, which cover 0-31 and 128-255, so both directions test for it by
// hand.
constexpr char32_t kHouse = 0x2302;  // code 127

// The leading byte tells the length and each later byte carries six bits: U+00F8 becomes C3 B8.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at text[i]; malformed input gives U+FFFD and
// consumes one byte, so a damaged file never stops the decoding.
char32_t NextCodePoint(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t b0 = byte(i);
  int extra = 0;
  char32_t cp = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    // A sequence cut off by the end of the text counts as malformed. Its remaining bytes are then
    // decoded by themselves, so E2 82 at the end gives U+FFFD twice.
    if (i + k >= text.size() || (byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += extra + 1;
  return cp;
}

}  // namespace

char32_t ToUnicode(uint8_t code) {
  if (code < 32) return kLow[code];
  if (code == 127) return kHouse;
  if (code < 128) return code;
  return kHigh[code - 128];
}

// Leaves code untouched when it returns false. U+007F has no place here, since code 127 stands for
// the house sign.
bool FromUnicode(char32_t cp, uint8_t& code) {
  if (cp >= 32 && cp < 127) {
    code = static_cast<uint8_t>(cp);
    return true;
  }
  if (cp == 0) {
    code = 0;
    return true;
  }
  if (cp == kHouse) {
    code = 127;
    return true;
  }
  // The code page's own places come first: the pilcrow and the section sign
  // are drawn by codes 20 and 21 too, but text holds them as 244 and 245.
  for (int i = 0; i < 128; ++i) {
    if (kHigh[i] == cp) {
      code = static_cast<uint8_t>(128 + i);
      return true;
    }
  }
  // Starts at 1 because zero was answered above. These symbols have to be found for text from
  // ToUtf8 to come back: byte 9 goes out as U+25CB and returns as 9.
  for (int i = 1; i < 32; ++i) {
    if (kLow[i] == cp) {
      code = static_cast<uint8_t>(i);
      return true;
    }
  }
  return false;
}

std::string ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) AppendUtf8(out, ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

// Malformed bytes decode to U+FFFD, which no table holds, so they too become "?" and clear the
// lossless result. Pass null for lossless when that answer isn't needed; empty text counts as
// lossless.
std::string FromUtf8(std::string_view utf8, bool* lossless) {
  std::string out;
  out.reserve(utf8.size());
  bool exact = true;
  for (size_t i = 0; i < utf8.size();) {
    const char32_t cp = NextCodePoint(utf8, i);
    uint8_t code = 0;
    // Control characters pass through unchanged so that tabs and line ends survive.
    if (cp < 32) {
      out += static_cast<char>(cp);
    } else if (FromUnicode(cp, code)) {
      out += static_cast<char>(code);
    } else {
      out += '?';
      exact = false;
    }
  }
  if (lossless) *lossless = exact;
  return out;
}

uint8_t ToUpper(uint8_t code) {
  if (code >= 'a' && code <= 'z') return static_cast<uint8_t>(code - 32);
  // Letters above 127: find the upper-case code point and map it back.
  if (code < 128) return code;
  const char32_t cp = kHigh[code - 128];
  char32_t upper = cp;
  // In Latin-1 the capitals lie 0x20 below the small letters; F7 is the division sign. FF stays
  // out because FF - 20 is DF, the sharp s, not its capital. Code 155 (ø, F8) gives D8 and so 157.
  if ((cp >= 0xE0 && cp <= 0xFE && cp != 0xF7))
    upper = cp - 0x20;
  else if (cp == 0x131)
    upper = 'I';
  uint8_t result = code;
  // A letter whose capital has no code in the page stays as it is.
  if (upper != cp && FromUnicode(upper, result)) return result;
  return code;
}

std::string ToUpper(std::string_view text) {
  // Case changes keep one byte per character, so the copy can be overwritten in place and its
  // length holds.
  std::string out(text);
  for (char& c : out) c = static_cast<char>(ToUpper(static_cast<uint8_t>(c)));
  return out;
}

uint8_t ToLower(uint8_t code) {
  if (code >= 'A' && code <= 'Z') return static_cast<uint8_t>(code + 32);
  if (code < 128) return code;
  const char32_t cp = kHigh[code - 128];
  // Only the Latin-1 capitals C0-DE pass, without the multiplication sign D7. The dotless i is not
  // reached from "I", which becomes a plain "i" above, so raising it and lowering it again does
  // not restore it.
  if (cp < 0xC0 || cp > 0xDE || cp == 0xD7) return code;
  uint8_t result = code;
  if (FromUnicode(cp + 0x20, result)) return result;
  return code;
}

std::string ToLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(ToLower(static_cast<uint8_t>(c)));
  return out;
}

}  // namespace skv::cp850
