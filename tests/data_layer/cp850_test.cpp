#include "data/cp850.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <locale.h>
#include <wctype.h>

#include <cstring>
#include <optional>

namespace skv {
namespace {

// The code point glibc's own CP850 converter gives a byte, if it gives one.
std::optional<char32_t> IconvCodePoint(iconv_t converter, uint8_t code) {
  char in[1] = {static_cast<char>(code)};
  char32_t out = 0;
  char* inPtr = in;
  char* outPtr = reinterpret_cast<char*>(&out);
  size_t inLeft = 1, outLeft = sizeof out;
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return {};
  if (outLeft != 0) return {};
  return out;
}

TEST(Cp850Table, AgreesWithIconvOutsideTheControlCodes) {
  iconv_t converter = iconv_open("UTF-32LE", "CP850");
  if (converter == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "iconv lacks CP850";
  int compared = 0;
  for (int code = 32; code < 256; ++code) {
    if (code == 127) continue;  // the house of the OEM font, a control code to iconv
    const std::optional<char32_t> expected = IconvCodePoint(converter, static_cast<uint8_t>(code));
    if (!expected) continue;
    ++compared;
    EXPECT_EQ(cp850::ToUnicode(static_cast<uint8_t>(code)), *expected) << "code " << code;
  }
  iconv_close(converter);
  EXPECT_GE(compared, 128 + 95);
}

TEST(Cp850Table, ControlCodesAreTheOemGraphics) {
  struct Case {
    uint8_t code;
    char32_t cp;
  };
  const Case cases[] = {
      {1, U'\u263A'},  {3, U'\u2665'},  {16, U'\u25BA'}, {24, U'\u2191'},
      {25, U'\u2193'}, {26, U'\u2192'}, {27, U'\u2190'}, {127, U'\u2302'},
  };
  for (const Case& c : cases) EXPECT_EQ(cp850::ToUnicode(c.code), c.cp) << int(c.code);
}

TEST(Cp850Table, EveryCodeRoundTrips) {
  for (int code = 0; code < 256; ++code) {
    uint8_t back = 0;
    ASSERT_TRUE(cp850::FromUnicode(cp850::ToUnicode(static_cast<uint8_t>(code)), back)) << code;
    // The OEM font draws the pilcrow and section sign at 20 and 21 as well;
    // as text they belong at 244 and 245.
    const int expected = code == 20 ? 244 : code == 21 ? 245 : code;
    EXPECT_EQ(back, expected) << code;
  }
  uint8_t unused = 0;
  EXPECT_FALSE(cp850::FromUnicode(U'\u20AC', unused));  // the euro sign came after code page 850
  EXPECT_EQ(cp850::FromUtf8("§¶"), "\xF5\xF4");
}

TEST(Cp850Text, DanishLettersRoundTrip) {
  const std::string cp850 = "\x91\x9b\x86\x92\x9d\x8f";
  EXPECT_EQ(cp850::ToUtf8(cp850), "æøåÆØÅ");
  bool lossless = false;
  EXPECT_EQ(cp850::FromUtf8("Værdi æøå ÆØÅ", &lossless), "V\x91rdi \x91\x9b\x86 \x92\x9d\x8f");
  EXPECT_TRUE(lossless);
}

TEST(Cp850Text, UnknownAndMalformedInputBecomesQuestionMarks) {
  struct Case {
    const char* utf8;
    const char* cp850;
  };
  const Case cases[] = {
      {"5€", "5?"},        // no code page 850 form
      {"a\xC3", "a?"},     // cut-off sequence at the end
      {"\xC3(x", "?(x"},   // lead byte without continuation
      {"\xFF\xFE", "??"},  // bytes that never start a sequence
      {"\xE2\x82", "??"},  // three-byte sequence cut short
  };
  for (const Case& c : cases) {
    bool lossless = true;
    EXPECT_EQ(cp850::FromUtf8(c.utf8, &lossless), c.cp850) << c.utf8;
    EXPECT_FALSE(lossless) << c.utf8;
  }
  bool lossless = false;
  EXPECT_EQ(cp850::FromUtf8("a\tb\r\n", &lossless), "a\tb\r\n");
  EXPECT_TRUE(lossless);
}

TEST(Cp850Upper, DanishLetters) {
  struct Case {
    uint8_t lower, upper;
  };
  const Case cases[] = {{0x91, 0x92}, {0x9B, 0x9D}, {0x86, 0x8F}, {'a', 'A'}, {'z', 'Z'}};
  for (const Case& c : cases) {
    EXPECT_EQ(cp850::ToUpper(c.lower), c.upper) << int(c.lower);
    EXPECT_EQ(cp850::ToUpper(c.upper), c.upper) << int(c.upper);
  }
  EXPECT_EQ(cp850::ToUpper(std::string("v\x91rdi 4\x9b")), "V\x92RDI 4\x9d");
}

// Every code against the C library's own upper-casing of its character,
// where the upper-case letter has a place in code page 850.
TEST(Cp850Upper, AgreesWithTheCLibrary) {
  locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  if (utf8 == static_cast<locale_t>(0)) GTEST_SKIP() << "no C.UTF-8 locale";
  for (int code = 0; code < 256; ++code) {
    const char32_t cp = cp850::ToUnicode(static_cast<uint8_t>(code));
    const auto upper = static_cast<char32_t>(towupper_l(static_cast<wint_t>(cp), utf8));
    uint8_t expected = static_cast<uint8_t>(code);
    if (upper == cp || !cp850::FromUnicode(upper, expected)) expected = static_cast<uint8_t>(code);
    EXPECT_EQ(cp850::ToUpper(static_cast<uint8_t>(code)), expected) << "code " << code;
  }
  freelocale(utf8);
}

}  // namespace
}  // namespace skv
