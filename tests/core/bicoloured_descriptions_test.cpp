// The descriptions of the bicoloured flaw records as the printed schemas
// read them: legend lines and labels, whether a frame flaw was there at the
// printing shown, the legend of a turned frame, and the printing-order
// lines of the frame schema.
#include "sheet/bicoloured_descriptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flaws/frame_setting_records.h"

namespace skv {
namespace {

TEST(BicolouredDescriptionsTest, SegmentsEndAtADollarBehindTheirFirstCharacter) {
  BicolouredDescription d = ParseBicolouredDescription("1abc$2def");
  EXPECT_EQ(d.slots[1], "abc");
  EXPECT_EQ(d.slots[2], "def");
  // "$$1abc": the description is "$1abc", one segment beginning with "$".
  d = ParseBicolouredDescription("$1abc");
  for (const std::string& slot : d.slots) EXPECT_EQ(slot, "");
  // A new oval's line in front of it still prints.
  d = ParseBicolouredDescription(std::string(kNewOvalLegend) + "$1abc");
  EXPECT_EQ(d.slots[1], "ny klich\x82");
  // A later line of the same slot replaces the earlier one.
  d = ParseBicolouredDescription(std::string(kNewOvalLegend) + "1abc$3<ghi$");
  EXPECT_EQ(d.slots[1], "abc");
  EXPECT_EQ(d.slots[3], "<ghi");
  // Printing-order segments and edge markers print nothing.
  d = ParseBicolouredDescription(
      "1abc$+4\x9b"
      "37$-8\x9b"
      "40$POV03$Zzz$");
  EXPECT_EQ(d.slots[1], "abc");
  EXPECT_TRUE(d.texts.empty());
  EXPECT_TRUE(ParseBicolouredDescription("").texts.empty());
}

TEST(BicolouredDescriptionsTest, LabelsAreReadWithTheirTwoNumbers) {
  const BicolouredDescription d =
      ParseBicolouredDescription("2x$h10,20,abc$v7,3,links$o0,5,nothing$n4,60,ned$o12,9,op");
  const std::vector<PositionedText> expected = {
      {'h', 10, 20, "abc"}, {'v', 7, 3, "links"}, {'n', 4, 60, "ned"}, {'o', 12, 9, "op"}};
  EXPECT_EQ(d.texts, expected);
  EXPECT_EQ(d.slots[2], "x");
  // Short items keep what they have.
  EXPECT_EQ(ParseBicolouredDescription("h5").texts, (std::vector<PositionedText>{{'h', 5, 0, ""}}));
  EXPECT_EQ(ParseBicolouredDescription("h5,6").texts,
            (std::vector<PositionedText>{{'h', 5, 6, ""}}));
}

TEST(BicolouredDescriptionsTest, LabelsStandAtTheirPlaceInTheCell) {
  // "h10,20,abc" at (458c - 426, 610r + 297).
  EXPECT_EQ(PlacePositionedText({'h', 10, 20, "abc"}, 3, 2, 0),
            (PlacedText{458 * 3 - 426, 610 * 2 + 297, TextAlign::kLeft, "abc"}));
  EXPECT_EQ(PlacePositionedText({'v', 10, 20, "abc"}, 1, 0, 0),
            (PlacedText{458 - 426, 297, TextAlign::kRight, "abc"}));
  // Upwards the second number is along the line.
  EXPECT_EQ(PlacePositionedText({'o', 20, 10, "op"}, 1, 0, 0),
            (PlacedText{458 - 426, 297, TextAlign::kRotatedStart, "op"}));
  EXPECT_EQ(PlacePositionedText({'n', 20, 10, "ned"}, 1, 0, -36),
            (PlacedText{458 - 426, 261, TextAlign::kRotatedEnd, "ned"}));
}

TEST(BicolouredDescriptionsTest, LegendLinesOfATurnedFrameAreMirrored) {
  BicolouredDescription d;
  d.slots[1] = "\x9bvre venstre hj\x9brne";
  d.slots[2] = "<flyttet";
  const std::vector<LegendLine> upright = BicolouredLegendLines(d, 2, 1, 0, false);
  ASSERT_EQ(upright.size(), 2u);
  EXPECT_EQ(upright[0],
            (LegendLine{
                1, {916 - 223, 610 + 194 + 41, TextAlign::kCentred, "\x9bvre venstre hj\x9brne"}}));
  EXPECT_EQ(upright[1],
            (LegendLine{2, {916 - 223 - 52, 610 + 194 + 82, TextAlign::kCentred, "flyttet"}}));

  // Lines 1 and 2 of an inverted frame print in 8 and 9, reworded, and "<"
  // moves the line right.
  const std::vector<LegendLine> turned = BicolouredLegendLines(d, 2, 1, 0, true);
  ASSERT_EQ(turned.size(), 2u);
  EXPECT_EQ(turned[0], (LegendLine{8,
                                   {916 - 223, 610 + 194 + 41 * 8 + 158, TextAlign::kCentred,
                                    "nedre h\x9bjre hj\x9brne"}}));
  EXPECT_EQ(
      turned[1],
      (LegendLine{9, {916 - 223 + 52, 610 + 194 + 41 * 9 + 158, TextAlign::kCentred, "flyttet"}}));
  // The frame+oval schema draws them 36 pixels higher.
  EXPECT_EQ(BicolouredLegendLines(d, 2, 1, -36, false)[0].placed.y, 610 + 194 + 41 - 36);
  // Lines 4-6 have one gap above them.
  d.slots[5] = "midt";
  EXPECT_EQ(BicolouredLegendLines(d, 1, 0, 0, false)[2].placed.y, 194 + 41 * 5 + 79);
}

TEST(BicolouredDescriptionsTest, AFrameFlawIsDrawnForThePrintingsItWasSeenIn) {
  const std::vector<std::string> order = {
      "4\x9b"
      "35",
      "+4\x9b"
      "37",
      "4\x9b"
      "37",
      "8\x9b"
      "39",
      "-8\x9b"
      "40",
      "8\x9b"
      "40"};
  struct Case {
    const char* description;
    int index;  // of the printing shown
    bool drawn;
  };
  const Case cases[] = {
      {"1brud$+4\x9b"
       "37$",
       3, true},  // seen from the printing shown on
      {"1brud$+4\x9b"
       "37$",
       6, true},  // and from an earlier one
      {"1brud$+4\x9b"
       "37$",
       1, false},  // a later one: not yet there
      {"1brud$+4\x9b"
       "99$",
       6, false},  // a segment the list does not hold
      {"1brud$-8\x9b"
       "40$",
       4, true},  // seen up to a later printing
      {"1brud$-8\x9b"
       "40$",
       5, true},
      {"1brud$-8\x9b"
       "40$",
       6, false},  // gone before the printing shown
      {"1brud$+4\x9b"
       "37$-8\x9b"
       "40$",
       4, true},
      {"1brud$+4\x9b"
       "37$-8\x9b"
       "40$",
       1, false},
      {"1brud$+4\x9b"
       "37$-8\x9b"
       "40$",
       6, false},
      {"+z$+4\x9b"
       "99$",
       1, true},  // "+z" in front: no "from" test
      {"1brud", 1, true},
      {"1brud$-8\x9b"
       "40$",
       0, true},  // the printing not in the list
      {"1brud$+4\x9b"
       "37$",
       0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PrintingOrderShows(c.description, order, c.index), c.drawn)
        << c.description << " at " << c.index;
  EXPECT_FALSE(
      PrintingOrderShows("1brud$+4\x9b"
                         "37$",
                         {}, 3));

  // Only the first 199 entries are looked at.
  std::vector<std::string> long_order(200, "x");
  long_order[199] =
      "+4\x9b"
      "37";
  EXPECT_FALSE(
      PrintingOrderShows("$+4\x9b"
                         "37$",
                         long_order, 200));
  long_order[198] =
      "+4\x9b"
      "37";
  EXPECT_TRUE(
      PrintingOrderShows("$+4\x9b"
                         "37$",
                         long_order, 200));
}

PrintingOrderRecord Order(std::vector<std::string> items) {
  PrintingOrderRecord record;
  record.found = true;
  record.label = "28";
  record.items = std::move(items);
  return record;
}

std::vector<std::string> Texts(const std::vector<PlacedText>& lines) {
  std::vector<std::string> texts;
  for (const PlacedText& line : lines) texts.push_back(line.text);
  return texts;
}

TEST(BicolouredDescriptionsTest, ThePrintingOrderFollowsThePeriodShown) {
  const PrintingOrderRecord record = Order({"1. periode:", "A", "B", "2. periode:", "C", "D"});
  const std::string heading = "Tryk-r\x91kkef\x9blge for setting 28:";
  EXPECT_EQ(Texts(PrintingOrderLines(record, "2")),
            (std::vector<std::string>{heading, "2. periode:", "C, D"}));
  EXPECT_EQ(Texts(PrintingOrderLines(record, "1")),
            (std::vector<std::string>{heading, "1. periode:", "A, B"}));
  EXPECT_EQ(Texts(PrintingOrderLines(record, "")),
            (std::vector<std::string>{heading, "1. periode:, A, B, 2. periode:, C, D"}));
  const std::vector<PlacedText> lines = PrintingOrderLines(record, "2");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].y, 6380);
  EXPECT_EQ(lines[1].y, 6428);
  EXPECT_EQ(lines[2].y, 6476);
  EXPECT_EQ(lines[2].x, 2366);
  EXPECT_EQ(lines[2].align, TextAlign::kCentred);

  EXPECT_TRUE(PrintingOrderLines(PrintingOrderRecord{}, "").empty())
      << "a record beyond the section draws nothing";
  EXPECT_EQ(Texts(PrintingOrderLines(Order({}), "")), (std::vector<std::string>{heading}));
}

TEST(BicolouredDescriptionsTest, LongPrintingOrdersGoOnOnTheNextLine) {
  std::vector<std::string> items;
  for (int i = 1; i <= 30; ++i) items.push_back("4\x9b" + std::to_string(100 + i));
  const std::vector<std::string> texts = Texts(PrintingOrderLines(Order(items), ""));
  // Each item is 5 characters and its separator 2: a line is drawn once
  // the buffer passes 100 characters, after 15 items.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1].size(), 15u * 7 - 2);
  EXPECT_TRUE(
      texts[1].starts_with("4\x9b"
                           "101, "));
  EXPECT_TRUE(
      texts[2].ends_with("4\x9b"
                         "130"));
  for (const std::string& text : texts) EXPECT_FALSE(text.ends_with(", "));
}

}  // namespace
}  // namespace skv
