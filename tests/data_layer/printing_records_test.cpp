// The data layer's pieces of the printing records: a record decoded in
// place into its line, the repeat layouts of the "F" record, and the
// rearrangements of the frame settings' "X" records with both readers'
// rules for the frame kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "data/data_file.h"
#include "data/data_format.h"
#include "data/frame_rearrangements.h"
#include "data/record_line.h"
#include "data/repeat_layouts.h"

namespace skv {
namespace {

// The stored form of decoded bytes: last first, each the key minus the byte.
std::string Stored(const std::string& decoded18) {
  std::string stored(decoded18.rbegin(), decoded18.rend());
  for (char& c : stored) c = static_cast<char>(format::kRecordKey - static_cast<uint8_t>(c));
  return stored;
}

// ---------------------------------------------------------------------------
// Record lines

TEST(RecordLineTest, DecodesInPlaceAsTheStringDecoderDoes) {
  RecordLine line;
  const std::vector<std::string> records = {"A12  <o?2a  1.12  ", "T12               ",
                                            std::string(18, '\xff'), std::string(18, '\0')};
  for (const std::string& decoded : records) {
    SCOPED_TRACE(decoded);
    ASSERT_TRUE(DecodeRecordInto(Stored(decoded), line));
    EXPECT_EQ(line.Text(), DecodeRecordBytes(Stored(decoded)));
    // Characters 9-10 and 15-18 are not stored.
    EXPECT_EQ(line.Chars(9, 10), "  ");
    EXPECT_EQ(line.Chars(15, 18), "    ");
    DecodedRecord bytes;
    ASSERT_TRUE(DecodeStoredRecord(Stored(decoded), bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), decoded);
  }
  // The buffer is reused: a decode overwrites every character.
  ASSERT_TRUE(DecodeRecordInto(Stored("A12  <o?2a  1.12  "), line));
  EXPECT_EQ(line.Text(), "A12  <o?  2a      1.12  ");
  ASSERT_TRUE(DecodeRecordInto(Stored("X0                "), line));
  EXPECT_EQ(line.Text(), "X0" + std::string(22, ' '));
}

TEST(RecordLineTest, AnythingButEighteenBytesLeavesTheLine) {
  RecordLine line("T5");
  for (const std::string& stored : {std::string(), std::string(17, 'a'), std::string(19, 'a')}) {
    EXPECT_FALSE(DecodeRecordInto(stored, line)) << stored.size();
    EXPECT_EQ(line.Text(), "T5" + std::string(22, ' '));
  }
  DecodedRecord bytes{};
  EXPECT_FALSE(DecodeStoredRecord("short", bytes));
}

TEST(RecordLineTest, FieldsAreCountedFromOne) {
  const RecordLine line("B37  >x?  2a      1.12");
  EXPECT_EQ(line.First(), 'B');
  EXPECT_EQ(line.At(6), '>');
  EXPECT_EQ(line.At(25), ' ') << "beyond the line";
  EXPECT_EQ(line.At(0), ' ');
  EXPECT_EQ(line.Chars(1, 6), "B37  >");
  EXPECT_EQ(line.Chars(19, 99), "1.12  ") << "cut at the end";
  EXPECT_EQ(line.Chars(30, 31), "");
  EXPECT_EQ(line.TextOf(format::kTypeField), "2a");
  EXPECT_EQ(line.TextOf(format::kClicheField), "1.12");
  EXPECT_EQ(line.TextOf(9, 10), "");
  EXPECT_FALSE(line.IsBlank());
  EXPECT_TRUE(RecordLine().IsBlank());
  EXPECT_EQ(RecordLine(std::string(30, 'x')).Text(), std::string(24, 'x'));
}

// ---------------------------------------------------------------------------
// Repeat layouts

TEST(RepeatLayoutTest, LettersOfTheFormatRecord) {
  EXPECT_EQ(RepeatLayoutOfLetter('H'), repeat_layout::kSheetHalves);
  EXPECT_EQ(RepeatLayoutOfLetter('V'), repeat_layout::kRowHalves);
  EXPECT_EQ(RepeatLayoutOfLetter('K'), repeat_layout::kQuarters);
  for (char c : std::string("hvk12 F")) EXPECT_EQ(RepeatLayoutOfLetter(c), 0) << c;
}

// A sheet of 100 positions filled by the layout from what was recorded.
std::array<int, 101> Filled(int16_t layout) {
  std::array<int, 101> sheet{};
  for (int p = 1; p <= 100; ++p) sheet[static_cast<size_t>(p)] = p;
  ForEachRepeatCopy(layout, [&](int from, int to) {
    sheet[static_cast<size_t>(to)] = sheet[static_cast<size_t>(from)];
  });
  return sheet;
}

TEST(RepeatLayoutTest, CopiesFillTheSheetFromWhatWasRecorded) {
  const std::array<int, 101> none = Filled(repeat_layout::kNone);
  for (int p = 1; p <= 100; ++p) EXPECT_EQ(none[static_cast<size_t>(p)], p);

  const std::array<int, 101> halves = Filled(repeat_layout::kSheetHalves);
  EXPECT_EQ(halves[51], 1);
  EXPECT_EQ(halves[100], 50);
  EXPECT_EQ(halves[50], 50);

  const std::array<int, 101> rows = Filled(repeat_layout::kRowHalves);
  EXPECT_EQ(rows[6], 1);
  EXPECT_EQ(rows[100], 95);
  EXPECT_EQ(rows[55], 55);

  // The lower half first, then the rows: the first quarter reaches all four.
  const std::array<int, 101> quarters = Filled(repeat_layout::kQuarters);
  for (int p : {1, 6, 51, 56}) EXPECT_EQ(quarters[static_cast<size_t>(p)], 1) << p;
  EXPECT_EQ(quarters[100], 45);
  EXPECT_EQ(quarters[97], 42);
}

// ---------------------------------------------------------------------------
// Frame rearrangements

// An entry of a test table: the frame kind and where the entry came from.
struct Frame {
  std::string kind;
  int from = 0;
};
using Table = std::array<Frame, kFrameEntries + 1>;

Table Numbered(const std::string& kind = "") {
  Table table;
  for (int i = 0; i <= kFrameEntries; ++i) table[static_cast<size_t>(i)] = {kind, i};
  return table;
}

void Rearrange(Table& table, int number, const FrameKindRules& rules) {
  RearrangeFrames(
      std::span<Frame>(table), number, rules,
      [](const Frame& f) -> std::string_view { return f.kind; },
      [](Frame& f, std::string_view kind) { f.kind = std::string(kind); });
}

TEST(FrameRearrangementTest, EveryMoveIsAPermutationOfTheTwoSheets) {
  for (int number = -2; number <= 14; ++number) {
    const FrameMoves moves = FrameRearrangementMoves(number);
    std::vector<int> sources(moves.begin() + 1, moves.end());
    std::sort(sources.begin(), sources.end());
    for (int i = 1; i <= kFrameEntries; ++i) {
      ASSERT_EQ(sources[static_cast<size_t>(i - 1)], i) << "X" << number;
      // No entry leaves its sheet.
      EXPECT_EQ((moves[static_cast<size_t>(i)] - 1) / 100, (i - 1) / 100) << "X" << number;
    }
  }
}

TEST(FrameRearrangementTest, RowsAndPositionsMoveAsTheRecordsSay) {
  struct Case {
    int number;
    std::vector<std::pair<int, int>> takes;  // entry, the entry whose content it takes
  };
  const Case cases[] = {
      {2, {{1, 100}, {100, 1}, {37, 64}, {101, 200}, {200, 101}, {137, 164}}},  // half turn
      {3, {{1, 91}, {91, 1}, {15, 15}, {191, 101}}},                            // rows 1 and 10
      {4, {{11, 91}, {91, 11}, {1, 1}, {195, 115}}},                            // rows 2 and 10
      {5, {{1, 91}, {11, 1}, {100, 90}, {101, 191}}},                           // one down
      {6, {{1, 11}, {91, 1}, {90, 100}, {200, 110}}},                           // one up
      {7, {{1, 1}, {11, 11}, {21, 31}, {91, 21}, {121, 131}, {191, 121}}},      // rows 3-10 up
      // Sheet A from row 4, sheet B from row 3.
      {8, {{21, 21}, {31, 41}, {91, 31}, {100, 40}, {121, 131}, {191, 121}, {200, 130}}},
      {9, {{91, 100}, {100, 91}, {95, 96}, {90, 90}, {191, 200}, {200, 191}}},  // row 10 round
      {10, {{91, 91}, {200, 200}}},
      {0, {{1, 1}, {200, 200}}},
      {1, {{1, 1}, {91, 91}}},
      {11, {{1, 1}, {91, 91}}},
  };
  for (const Case& c : cases) {
    Table table = Numbered();
    Rearrange(table, c.number, kPrintingFrameKinds);
    for (const auto& [entry, from] : c.takes)
      EXPECT_EQ(table[static_cast<size_t>(entry)].from, from)
          << "X" << c.number << " entry " << entry;
    EXPECT_EQ(table[0].from, 0) << "entry 0 is not part of the sheets";
  }
}

TEST(FrameRearrangementTest, ThePlateTurnTurnsEveryKindByTheLoadersRule) {
  // An empty kind is upright: a turn makes it inverted (code 25), a second
  // turn upright again, now written as a blank.
  Table table = Numbered();
  Rearrange(table, 2, kPrintingFrameKinds);
  EXPECT_EQ(table[1].kind, "\x19");
  EXPECT_EQ(table[200].kind, "\x19");
  Rearrange(table, 2, kPrintingFrameKinds);
  EXPECT_EQ(table[1].kind, " ");
  EXPECT_EQ(table[1].from, 1) << "two half turns bring every entry back";

  // The search's "R" and "O" are upright and inverted frames like the
  // data's forms: taken literally an "O" stayed inverted through the turn.
  const std::vector<std::pair<std::string, std::string>> kinds = {
      {"R", "\x19"}, {"T", "U"}, {"U", "T"}, {"O", " "}, {"x", "x"}};
  for (const auto& [before, after] : kinds) {
    Table one = Numbered(before);
    Rearrange(one, 2, kPrintingFrameKinds);
    EXPECT_EQ(one[57].kind, after) << before;
  }
}

TEST(FrameRearrangementTest, TheFlawDataTurnNamesInvertedFramesO) {
  const std::vector<std::pair<std::string, std::string>> kinds = {
      {"", "O"}, {" ", "O"}, {"O", " "}, {"T", "U"}, {"U", "T"}, {"\x19", "\x19"}};
  for (const auto& [before, after] : kinds) {
    Table table = Numbered(before);
    Rearrange(table, 2, kFlawFrameKinds);
    EXPECT_EQ(table[3].kind, after) << "kind '" << before << "'";
    EXPECT_EQ(table[3].from, 98);
  }
}

TEST(FrameRearrangementTest, TheLastRowTurnChangesRowTenOnly) {
  struct Case {
    const FrameKindRules* rules;
    std::string before;
    std::string after;  // in row 10
  };
  const Case cases[] = {
      {&kPrintingFrameKinds, "", "\x19"}, {&kPrintingFrameKinds, "\x19", " "},
      {&kPrintingFrameKinds, "O", " "},   {&kPrintingFrameKinds, "R", "\x19"},
      {&kPrintingFrameKinds, "T", "U"},   {&kFlawFrameKinds, " ", "\x19"},
      {&kFlawFrameKinds, "\x19", " "},    {&kFlawFrameKinds, "O", "O"},
      {&kFlawFrameKinds, "U", "T"},
  };
  for (const Case& c : cases) {
    Table table = Numbered(c.before);
    Rearrange(table, 10, *c.rules);
    for (int entry : {91, 95, 100, 191, 200})
      EXPECT_EQ(table[static_cast<size_t>(entry)].kind, c.after)
          << entry << " '" << c.before << "'";
    for (int entry : {1, 90, 101, 190})
      EXPECT_EQ(table[static_cast<size_t>(entry)].kind, c.before) << entry;
  }
}

TEST(FrameRearrangementTest, OtherRearrangementsLeaveTheKinds) {
  for (int number : {0, 1, 3, 5, 8, 9, 11}) {
    Table table = Numbered("T");
    Rearrange(table, number, kPrintingFrameKinds);
    EXPECT_EQ(table[91].kind, "T") << "X" << number;
    EXPECT_TRUE(FrameKindTurnsOf(kFlawFrameKinds, number, 91).empty()) << "X" << number;
  }
  EXPECT_TRUE(FrameKindTurnsOf(kFlawFrameKinds, 2, 0).empty()) << "entry 0";
  EXPECT_TRUE(FrameKindTurnsOf(kFlawFrameKinds, 2, 201).empty());
}

TEST(FrameRearrangementTest, AShortTableIsLeftAlone) {
  std::vector<Frame> table(100, Frame{"", 7});
  RearrangeFrames(
      std::span<Frame>(table), 2, kPrintingFrameKinds,
      [](const Frame& f) -> std::string_view { return f.kind; },
      [](Frame& f, std::string_view kind) { f.kind = std::string(kind); });
  EXPECT_EQ(table[1].kind, "");
}

}  // namespace
}  // namespace skv
