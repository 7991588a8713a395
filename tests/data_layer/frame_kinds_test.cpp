// What a frame's kind code means, in every form the tables hold it.
#include "data/frame_kinds.h"

#include <gtest/gtest.h>

#include <string>

namespace skv {
namespace {

// Checks how kind codes map to frame kinds, through both the string and the single-character
// overload, and then which codes are rewritten into the data's form.
TEST(FrameKindTest, EveryFormMeansTheSameKind) {
  struct Case {
    std::string code;
    FrameKind kind;
  };
  // Upright is also the result for an empty code and for "x", so an unfamiliar code here gives a
  // kind, not an error.
  const Case cases[] = {
      {"", FrameKind::kUpright},       {" ", FrameKind::kUpright},
      {"R", FrameKind::kUpright},      {"x", FrameKind::kUpright},
      {"\x19", FrameKind::kInverted},  {"O", FrameKind::kInverted},
      {"T", FrameKind::kThickUpright}, {"U", FrameKind::kThickInverted},
      {"\x18", FrameKind::kUpright},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FrameKindOf(c.code), c.kind) << "'" << c.code << "'";
    // An empty code has no first character to pass on.
    if (!c.code.empty()) {
      EXPECT_EQ(FrameKindOf(c.code[0]), c.kind) << "'" << c.code << "'";
    }
  }
  EXPECT_TRUE(IsInverted(FrameKind::kInverted));
  EXPECT_TRUE(IsInverted(FrameKind::kThickInverted));
  EXPECT_FALSE(IsInverted(FrameKind::kUpright));
  EXPECT_FALSE(IsInverted(FrameKind::kThickUpright));
}

// "x" and the empty code read as upright, yet come back unchanged, not as a blank.
TEST(FrameKindTest, TheSearchsFormsTurnIntoTheDatas) {
  EXPECT_EQ(FrameKindInDataForm("R"), " ");
  EXPECT_EQ(FrameKindInDataForm("O"), "\x19");
  for (const char* code : {"", " ", "\x19", "T", "U", "x"})
    EXPECT_EQ(FrameKindInDataForm(code), code) << "'" << code << "'";
}

}  // namespace
}  // namespace skv
