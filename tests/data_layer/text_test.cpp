// The text module: trimming, the numeric value of a text, and upper and
// lower case in code page 850.
#include "data/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace skv {
namespace {

TEST(NumericValue, ReadsTheLeadingDigits) {
  struct Case {
    const char* text;
    int32_t expected;
  };
  const Case cases[] = {
      {"9b-10", 9}, {"12", 12}, {"4a", 4}, {"2-3", 2}, {"abc", 0},
      {"", 0},      {"B37", 0}, {" 7", 7}, {"007", 7}, {"99999999999", INT32_MAX},
      {"  ", 0},    {"1 2", 1}, {"-5", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(NumericValue(c.text), c.expected) << c.text;
}

TEST(Trim, BlanksOnlyAtTheEnds) {
  struct Case {
    const char* text;
    const char* right;  // TrimRight
    const char* both;   // TrimBlanks
  };
  const Case cases[] = {
      {"", "", ""},
      {"   ", "", ""},
      {"A4s", "A4s", "A4s"},
      {"  A4s  ", "  A4s", "A4s"},
      {"Linje 1   ", "Linje 1", "Linje 1"},
      {" 1 2 ", " 1 2", "1 2"},
      {"tab\t", "tab\t", "tab\t"},  // only blanks are trimmed
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrimRight(c.text), c.right) << "'" << c.text << "'";
    EXPECT_EQ(TrimBlanks(c.text), c.both) << "'" << c.text << "'";
  }
}

// The letters a collector types: Danish ones included, in code page 850.
TEST(CodePageCase, DanishLettersBothWays) {
  struct Case {
    const char* lower;
    const char* upper;
  };
  const Case cases[] = {
      {"abc xyz", "ABC XYZ"}, {"\x91\x9b\x86", "\x92\x9d\x8f"},  // æ ø å, Æ Ø Å
      {"5\x9b", "5\x9d"},    // 5 øre as typed and as a section name wants it
      {"\x82", "\x90"},      // é, É
      {"12.3-/", "12.3-/"},  // no letters: unchanged
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp850::ToUpper(c.lower), c.upper) << c.lower;
    EXPECT_EQ(cp850::ToLower(c.upper), c.lower) << c.upper;
  }
  // Characters without a case stay as they are.
  EXPECT_EQ(cp850::ToLower("\xfa\xf6*"), "\xfa\xf6*");
  EXPECT_EQ(cp850::ToUpper("\xfa\xf6*"), "\xfa\xf6*");
}

}  // namespace
}  // namespace skv
