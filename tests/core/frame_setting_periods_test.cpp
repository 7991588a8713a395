// The frame settings of the bicoloured issue and their periods: where a
// period's frames are stored, which count limits their numbers, the way
// back from a stored number, the period a printing's label names, and the
// setting and half of a label.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/frame_settings.h"

namespace skv {
namespace {

TEST(FrameSettingPeriodsTest, EachPeriodHasItsStoreAndItsCount) {
  struct Case {
    int setting;
    const char* period;
    int stored;
    int countEntry;
  };
  // The stored number and the count entry can differ. Settings 5, 28 and 29 limit both periods by
  // one count, so 28 in period 2 is stored at 58 but counted under 28. For 31, 39 and 41 to 43 the
  // count goes with the store. An empty period reads as period 1, which for 31 means 61, because
  // its own number holds period 2.
  const Case cases[] = {
      {5, "1", 5, 5},    {5, "2", 18, 5},   {5, "", 5, 5},     {28, "2", 58, 28},
      {29, "2", 59, 29}, {31, "1", 61, 61}, {31, "2", 31, 31}, {31, "", 61, 61},
      {39, "1", 39, 39}, {39, "2", 69, 69}, {41, "2", 71, 71}, {42, "2", 72, 72},
      {43, "2", 73, 73}, {43, "1", 43, 43}, {12, "2", 12, 12}, {53, "", 53, 53},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StoredFrameSetting(c.setting, c.period), c.stored) << c.setting << "/" << c.period;
    EXPECT_EQ(FrameFlawCountEntry(c.setting, c.period), c.countEntry)
        << c.setting << "/" << c.period;
  }
  EXPECT_TRUE(HasFramePeriods(31));
  EXPECT_FALSE(HasFramePeriods(18)) << "18 is a store, not a setting";
  EXPECT_FALSE(HasFramePeriods(30));
}

TEST(FrameSettingPeriodsTest, AStoredNumberNamesItsSettingAndPeriod) {
  struct Case {
    int stored;
    int setting;
    const char* period;
    int other;
  };
  // The last column is again a stored number, not a shown setting: 18 and 5 lead to each other, as
  // do 61 and 31. A setting of one period leads to itself and has an empty period.
  const Case cases[] = {
      {18, 5, "2", 5},   {5, 5, "1", 18},   {58, 28, "2", 28}, {59, 29, "2", 29}, {61, 31, "1", 31},
      {31, 31, "2", 61}, {69, 39, "2", 39}, {73, 43, "2", 43}, {30, 30, "", 30},  {53, 53, "", 53},
  };
  for (const Case& c : cases) {
    const ShownFrameSetting shown = ShownFrameSettingOf(c.stored);
    EXPECT_EQ(shown.setting, c.setting) << c.stored;
    EXPECT_EQ(shown.period, c.period) << c.stored;
    EXPECT_EQ(OtherPeriodFrameSetting(c.stored), c.other) << c.stored;
  }
}

TEST(FrameSettingPeriodsTest, SettingEighteenIsNotChosenOnItsOwn) {
  EXPECT_TRUE(IsChoosableFrameSetting(1));
  EXPECT_TRUE(IsChoosableFrameSetting(17));
  // 18 lies inside the range but holds setting 5's frames of period 2, so 17 is followed by 19.
  EXPECT_FALSE(IsChoosableFrameSetting(18));
  EXPECT_TRUE(IsChoosableFrameSetting(19));
  EXPECT_TRUE(IsChoosableFrameSetting(kHighestFrameSetting));
  EXPECT_FALSE(IsChoosableFrameSetting(52));
  EXPECT_FALSE(IsChoosableFrameSetting(0));
  EXPECT_EQ(kIcelandFrameSetting, 53);
  EXPECT_EQ(kIcelandFrameCount, 100);
}

TEST(FrameSettingPeriodsTest, ThePeriodOfAPrintingsLabel) {
  struct Case {
    int setting;
    int subNumber;
    const char* period;
    int stored;
  };
  // The sub-number where period 2 begins differs by setting: 1 for 28 and 31, 2 for 29, 3 for 41,
  // 7 for 43. A label may also carry a stored number, which settles the period by itself: 61 is
  // period 1, 18 and 69 are period 2.
  const Case cases[] = {
      {5, 0, "1", 5},   {18, 0, "2", 18}, {28, 0, "1", 28}, {28, 1, "2", 58}, {29, 1, "1", 29},
      {29, 2, "2", 59}, {31, 0, "1", 61}, {31, 1, "2", 31}, {39, 1, "2", 69}, {41, 2, "1", 41},
      {41, 3, "2", 71}, {42, 1, "2", 72}, {43, 6, "1", 43}, {43, 7, "2", 73}, {61, 0, "1", 61},
      {69, 0, "2", 69}, {12, 3, "", 12},  {44, 1, "", 44},
  };
  for (const Case& c : cases) {
    const LabelPeriod p = FramePeriodOfLabel(c.setting, c.subNumber);
    EXPECT_EQ(p.period, c.period) << c.setting << "`" << c.subNumber;
    EXPECT_EQ(p.stored, c.stored) << c.setting << "`" << c.subNumber;
  }
}

TEST(FrameSettingPeriodsTest, ALabelNamesASettingAndAHalf) {
  struct Case {
    const char* label;
    const char* name;
    bool bHalf;
    int setting;
    int subNumber;
  };
  // Only a letter at the very end, blanks aside, is the half; "11B`a" keeps its B in the name. "A"
  // is cut off as well but leaves bHalf false.
  const Case cases[] = {
      {"12B", "12", true, 12, 0},
      {"12A", "12", false, 12, 0},
      {"12", "12", false, 12, 0},
      {"12B  ", "12", true, 12, 0},
      {"44`1`0", "44`1`0", false, 44, 1},
      {"44`1`0B", "44`1`0", true, 44, 1},
      {"28`1", "28`1", false, 28, 1},
      {"11B`a", "11B`a", false, 11, 0},
      {"", "", false, 0, 0},
      {"B", "", true, 0, 0},
  };
  for (const Case& c : cases) {
    const FrameSettingOfLabel split = SplitFrameSettingLabel(c.label);
    EXPECT_EQ(split.name, c.name) << c.label;
    EXPECT_EQ(split.bHalf, c.bHalf) << c.label;
    // Both numbers are read from the whole label, not from the split name, so "44`1`0B" must still
    // give 44 and 1.
    EXPECT_EQ(FrameLabelSetting(c.label), c.setting) << c.label;
    EXPECT_EQ(FrameLabelSubNumber(c.label), c.subNumber) << c.label;
  }
}

}  // namespace
}  // namespace skv
