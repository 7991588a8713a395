// What the bicoloured screens and the data check share about the frame
// settings' sections: the names of the frame-flaw records and the composite
// sets, the records of the printing order and the subtitles, and which
// printings have one sheet.
#include "flaws/frame_setting_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/printing_steps.h"
#include "composite/composite_sets.h"
#include "data/data_format.h"

namespace skv {
namespace {

TEST(FrameSettingRecordsTest, SectionNames) {
  EXPECT_EQ(FrameFlawSectionName(28, 45), "T28-45");
  EXPECT_EQ(FrameFlawSectionName(58, 3), "T58-3");
  EXPECT_EQ(PrintingOrderSectionName("T"), "TTRYK");
  EXPECT_EQ(SettingSeriesSectionName("T"), "TSERIER");
  EXPECT_EQ(FullSheetSectionName("T"), "THELARK");
  // The composite sets: ovals by value and series, 100 øre and 100 aur by
  // the character codes from "1" on, frames by stored setting.
  EXPECT_EQ(BicolouredOvalSectionName("4\x9b", 12, 1),
            "TF4\x9b"
            "12-1");
  EXPECT_EQ(BicolouredOvalSectionName("2s", 3, 10), "TF2s3-A");
  EXPECT_EQ(BicolouredOvalSectionName("100\x9b", 1, 1), "TF100O-1");
  EXPECT_EQ(BicolouredOvalSectionName("100\x9b", 1, 2), "TF100O-2");
  EXPECT_EQ(BicolouredOvalSectionName("100\x9b", 1, 10), "TF100O-:");
  EXPECT_EQ(BicolouredOvalSectionName("100a", 1, 17), "TF100A-A");
  EXPECT_EQ(BicolouredOvalSectionName("4s", 1, 0), "");
  EXPECT_EQ(FrameSetSectionName(28, 1), "TF28-1");
  EXPECT_EQ(FrameSetSectionName(58, 10), "TF58-A");
}

TEST(FrameSettingRecordsTest, PrintingOrderAndSubtitleRecords) {
  constexpr size_t kSize = format::kPrintingOrderRecordSize;
  std::string section;
  for (const std::string& text :
       {std::string("1,2s1,4s1 (A-ark),"), std::string("2,1. periode:,4s2,2. periode:,4s3,rest"),
        std::string("53,4a1,")}) {
    section += text + std::string(kSize - text.size(), ' ');
  }
  const PrintingOrderRecord second = ReadPrintingOrder(section, 2);
  ASSERT_TRUE(second.found);
  EXPECT_EQ(second.label, "2");
  // Text behind the last "," is not an item.
  EXPECT_EQ(second.items, (std::vector<std::string>{"1. periode:", "4s2", "2. periode:", "4s3"}));
  EXPECT_EQ(ReadPrintingOrder(section, 1).items[1], "4s1 (A-ark)");
  EXPECT_EQ(ReadPrintingOrder(section, 3).label, "53");
  // Records the section does not hold, whole, are not read.
  EXPECT_FALSE(ReadPrintingOrder(section, 4).found);
  EXPECT_FALSE(ReadPrintingOrder(section.substr(0, 2 * kSize + 10), 3).found);
  EXPECT_FALSE(ReadPrintingOrder(section, 0).found);

  const std::string subtitles = std::string("Rammeserie I") + std::string(12, ' ') +
                                std::string("(se setting 5)") + std::string(10, ' ');
  EXPECT_EQ(SettingSubtitleRecord(subtitles, 1), "Rammeserie I");
  EXPECT_EQ(SettingSubtitleRecord(subtitles, 2), "(se setting 5)");
  EXPECT_EQ(SettingSubtitleRecord(subtitles, 3), "");
}

TEST(FrameSettingRecordsTest, PrintingsOfOneSheet) {
  const struct {
    const char* value;
    const char* printing;
    bool oneSheet;
  } cases[] = {
      {"2s", "3a", true},      {"2s", "3b", false},       {"2s", "4", false},
      {"3s", "5", true},       {"3s", "4", false},        {"5\x9b", "2", true},
      {"5\x9b", "3", false},   {"20\x9b", "1b", true},    {"20\x9b", "6", false},
      {"16\x9b", "33A", true}, {"4\x9b", "11a", false},   {"4a", "1", true},
      {"3c", "6b", true},      {"8\x9b", "9b-10", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsOneSheetBicolouredPrinting(c.value, c.printing), c.oneSheet)
        << c.value << c.printing;
}

}  // namespace
}  // namespace skv
