// The picture-line reader of the data layer: escapes, empty and cut lines,
// and the end of the bytes as a hard limit.
#include "data/picture_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skv {
namespace {

// Runs the picture-line reader over small byte strings and compares the lines, the bytes consumed
// and the behaviour at the end. A line is a count byte followed by that many bytes, read as start
// and end pairs, where 255 adds 255 to the positions after it in that line.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

struct ReaderCase {
  const char* name;
  // A std::string, because the cases contain zero bytes.
  std::string bytes;
  std::vector<PictureLine> lines;
  size_t consumed;
};

// Lets a failing case print its name instead of its raw bytes.
void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

class PictureLineReaderTest : public testing::TestWithParam<ReaderCase> {};

TEST_P(PictureLineReaderTest, ReadsTheLinesThereAre) {
  const ReaderCase& c = GetParam();
  PictureLineReader reader(c.bytes);
  std::vector<PictureLine> lines;
  // Reused for all calls, so NextLine has to empty it itself, even when it returns false.
  PictureLine line;
  while (reader.NextLine(line)) lines.push_back(line);
  EXPECT_EQ(lines, c.lines);
  EXPECT_EQ(reader.Consumed(), c.consumed);
  EXPECT_FALSE(reader.NextLine(line)) << "the end stays the end";
  EXPECT_TRUE(line.empty());
}

// In "TwoEscapes" 0 and 2 become 510 and 512; in "LineCutByTheEnd" the count 6 meets three bytes,
// giving {7, 8} and a consumed but unpaired 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureLineReaderTest,
    testing::Values(
        ReaderCase{"Nothing", "", {}, 0},
        ReaderCase{"EmptyLines", Bytes({0, 0, 0}), {{}, {}, {}}, 3},
        ReaderCase{"Runs", Bytes({4, 1, 5, 9, 9, 2, 0, 3}), {{{1, 5}, {9, 9}}, {{0, 3}}}, 8},
        ReaderCase{"EscapeMovesTheRestOfTheLine",
                   Bytes({3, 255, 1, 5, 2, 1, 5}),
                   {{{256, 260}}, {{1, 5}}},
                   7},
        ReaderCase{"TwoEscapes", Bytes({6, 3, 4, 255, 255, 0, 2}), {{{3, 4}, {510, 512}}}, 7},
        ReaderCase{"EscapeBetweenStartAndEnd", Bytes({3, 200, 255, 10}), {{{200, 265}}}, 4},
        ReaderCase{"StartWithoutEnd", Bytes({3, 1, 5, 9}), {{{1, 5}}}, 4},
        ReaderCase{"LineCutByTheEnd", Bytes({2, 1, 5, 6, 7, 8, 9}), {{{1, 5}}, {{7, 8}}}, 7},
        ReaderCase{"EscapeAtTheEnd", Bytes({2, 255}), {{}}, 2},
        ReaderCase{"CountWithoutItsBytes", Bytes({0, 200}), {{}, {}}, 2}),
    [](const testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skv
