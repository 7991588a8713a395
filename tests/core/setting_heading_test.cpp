// How the bicoloured sheet view names a printing's frame setting: the label
// with the sheet's half, the period, the title, the file of the frame
// schema, the RF. numbers as the collector reads them and the full-sheet
// lines.
#include "sheet/setting_heading.h"

#include <gtest/gtest.h>

#include <string>

namespace skv {
namespace {

TEST(SettingHeadingTest, TheLabelNamesTheHalfTheSheetShows) {
  struct Case {
    const char* label;
    int sheet;
    const char* entryOne;
    const char* shown;
    const char* period;
    const char* title;
    const char* schema;
  };
  const Case cases[] = {
      // 5's second period is stored under 18, and named 5 with its period.
      {"18", 1, "18.3", "5A", "2", "Setting 5A (2. periode)", "#Set5A-2"},
      {"18B", 2, "18.1", "5B", "2", "Setting 5B (2. periode)", "#Set5B-2"},
      {"5", 2, "5.1", "5B", "1", "Setting 5B (1. periode)", "#Set5B-1"},
      // The half goes in front of a sub-number; 44's 1`0 and 1`1 read 10, 11.
      {"44`1`0", 2, "44.1", "44B`10", "", "Setting 44B`10", "#Set44B`10"},
      {"44`1`0", 1, "44.1", "44A`10", "", "Setting 44A`10", "#Set44A`10"},
      {"44`1`1", 2, "44.7", "44B`11", "", "Setting 44B`11", "#Set44B`11"},
      {"44`1`0A", 0, "44.1", "44A`10", "", "Setting 44A`10", "#Set44A`10"},
      {"11`a", 2, "11.1", "11B", "", "Setting 11B", "#Set11B"},
      {"16`a", 2, "16.1", "16B", "", "Setting 16B", "#Set16B"},
      {"34`a", 1, "34.1", "34A", "", "Setting 34A", "#Set34A"},
      {"28`1", 1, "58.1", "28A`1", "2", "Setting 28A`1", "#Set28A`1"},
      // Only setting 5 shows its period in the title: 31 and 28 have
      // labels of their own for each.
      {"31", 2, "61.4", "31B", "1", "Setting 31B", "#Set31B"},
      // One sheet: no letter of its own; a half the label names stays.
      {"20", 0, "20.1", "20", "", "Setting 20", "#Set20"},
      {"14B", 0, "14.2", "14B", "", "Setting 14B", "#Set14B"},
      {"14A", 0, "14.1", "14A", "", "Setting 14A", "#Set14A"},
      // A two-sheet printing of the B half shows it on both sheets (taken
      // literally sheet A was "4BA"), and a label of the A half gives
      // sheet B its own half.
      {"4B", 1, "4.15", "4B", "", "Setting 4B", "#Set4B"},
      {"4B", 2, "4.15", "4B", "", "Setting 4B", "#Set4B"},
      {"12A", 2, "12.1", "12B", "", "Setting 12B", "#Set12B"},
      {"12", 1, "12.1", "12A", "", "Setting 12A", "#Set12A"},
      // From 51 on a setting has no number on the sheet.
      {"51B", 2, "51.1", "51B", "", "Rammesetting", "#Set51B"},
      {"53", 0, "53.1", "53", "", "Rammesetting", "#Set53"},
  };
  for (const Case& c : cases) {
    const SettingHeading h = MakeSettingHeading(c.label, c.sheet, c.entryOne);
    EXPECT_EQ(h.label, c.shown) << c.label << " on sheet " << c.sheet;
    EXPECT_EQ(h.period, c.period) << c.label;
    EXPECT_EQ(h.title, c.title) << c.label;
    EXPECT_EQ(FrameSchemaName(h.label, h.period), c.schema) << c.label;
  }
}

TEST(SettingHeadingTest, TheNumberIsReadBeforeTheCorrections) {
  EXPECT_EQ(MakeSettingHeading("11`a", 2, "11.1").number, 11);
  EXPECT_EQ(MakeSettingHeading("18", 1, "18.1").number, 5);
  EXPECT_EQ(MakeSettingHeading("", 0, "").number, 0);
  EXPECT_EQ(MakeSettingHeading("", 0, "").label, "");
  EXPECT_EQ(MakeSettingHeading("`", 1, "").label, "`A") << "an accent first moves nothing";
  // A label ending in its accent keeps it; the half stands in front.
  EXPECT_EQ(MakeSettingHeading("12`", 1, "").label, "12A`");
  EXPECT_EQ(MakeSettingHeading("12`", 0, "").label, "12`");
}

TEST(SettingHeadingTest, ThePeriodComesFromTheFirstFrame) {
  struct Case {
    const char* number;
    const char* period;
  };
  const Case cases[] = {
      {"5.3", "1"},  {"28.1", "1"}, {"29.4", "1"}, {"61.7", "1"}, {"39.2", "1"}, {"41.1", "1"},
      {"42.9", "1"}, {"43.3", "1"}, {"18.2", "2"}, {"58.1", "2"}, {"59.6", "2"}, {"31.4", "2"},
      {"69.1", "2"}, {"71.5", "2"}, {"72.2", "2"}, {"73.8", "2"}, {"51.3", ""},  {"12.1", ""},
      {"5", ""},     {"", ""},      {"50.1", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SettingPeriodOfFrameNumber(c.number), c.period) << c.number;
}

TEST(SettingHeadingTest, FramesStoredUnderAnotherNumberAreNamedByTheirSetting) {
  struct Case {
    const char* stored;
    const char* shown;
  };
  const Case cases[] = {
      {"18.7", "5.7"},    {"58.3", "28.3"}, {"59.12", "29.12"}, {"61.2", "31.2"}, {"69.1", "39.1"},
      {"71.4", "41.4"},   {"72.5", "42.5"}, {"73.10", "43.10"}, {"5.7", "5.7"},   {"31.2", "31.2"},
      {"118.1", "118.1"}, {"18", "18"},     {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownFrameNumber(c.stored), c.shown) << c.stored;
}

TEST(SettingHeadingTest, PrintedTitlesHaveNoPeriod) {
  EXPECT_EQ(PrintedSettingTitle("5A"), "Setting 5A");
  EXPECT_EQ(PrintedSettingTitle("50B"), "Setting 50B");
  EXPECT_EQ(PrintedSettingTitle("51"), "Rammesetting");
  EXPECT_EQ(SettingTitle("50B", "2"), "Setting 50B (2. periode)");
}

std::string Record(const std::string& key, const std::string& text) {
  std::string record = key;
  record.resize(8, ' ');
  record += text;
  record.resize(36, ' ');
  return record;
}

TEST(SettingHeadingTest, TheFullSheetLineIsFoundByTheTitle) {
  EXPECT_EQ(FullSheetKey("Setting 12A"), "12A     ");
  EXPECT_EQ(FullSheetKey("Rammesetting"), "ting    ");
  EXPECT_EQ(FullSheetKey("Setting 5A (2. periode)"), "5A (2. p");
  EXPECT_EQ(FullSheetKey("Setting"), "        ");

  const std::string section = Record("ting", "Helark kendes ikke") + Record("12A", "Kun blokke") +
                              Record("5A (2. p", "Kun halvark");
  FullSheetLine line = FindFullSheetLine(section, "Rammesetting");
  EXPECT_TRUE(line.found);
  EXPECT_EQ(line.text, "Helark kendes ikke");
  line = FindFullSheetLine(section, "Setting 5A (2. periode)");
  EXPECT_EQ(line.text, "Kun halvark");
  EXPECT_FALSE(FindFullSheetLine(section, "Setting 12B").found);
  EXPECT_FALSE(FindFullSheetLine(section, "Setting 12").found) << "keys are compared whole";
}

TEST(SettingHeadingTest, TheFullSheetLinesAreReadInsideTheirSectionAndAtMost110) {
  std::string section;
  for (int i = 0; i < 110; ++i) section += Record("x" + std::to_string(i), "-");
  EXPECT_TRUE(FindFullSheetLine(section + Record("12A", "too far"), "Setting x109").found);
  EXPECT_FALSE(FindFullSheetLine(section + Record("12A", "too far"), "Setting 12A").found);
  // A record cut off by the section's end is not read.
  const std::string cut = Record("12A", "Kun blokke").substr(0, 30);
  EXPECT_FALSE(FindFullSheetLine(cut, "Setting 12A").found);
  EXPECT_FALSE(FindFullSheetLine("", "Setting 12A").found);
}

}  // namespace
}  // namespace skv
