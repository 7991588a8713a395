// Drawing picture lines from the data file: the section's end is a hard
// limit, and the scale decides which lines are drawn.
#include "screen/picture_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/picture_lines.h"
#include "session/data_access.h"
#include "session/session_state.h"
#include "tests/test_support.h"

namespace skv {
namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

// A data file of two sections laid out one after the other: the pictures'
// bytes go in as they stand.
class PictureSectionsTest : public testing::Test {
 protected:
  void SetUp() override {
    // SHORT: the unused byte, then three lines of one run each.
    // NEXT: forty lines with a long run, right behind SHORT in the file.
    std::string next(1, '\0');
    for (int i = 0; i < 40; ++i) next += Bytes({2, 0, 30});
    fixture_ = test::BuildFixture(
        {{"short.bin", Bytes({0, 2, 0, 3, 2, 0, 3, 2, 0, 3})}, {"next.bin", next}},
        "PSHORT bytes short.bin\nPNEXT bytes next.bin\n");
    ASSERT_TRUE(fixture_.result.ok) << fixture_.result.message;
    ASSERT_TRUE(test::OpenDataFile(s, fixture_.dataFile));
    s.statusCode = 0;
    FindSection(s, "PSHORT");
    ASSERT_EQ(s.statusCode, 0);
    shortPicture = {s.data.sectionStart, s.data.sectionEnd};
    FindSection(s, "PNEXT");
    ASSERT_EQ(s.statusCode, 0);
    ASSERT_EQ(s.data.sectionStart, shortPicture.end) << "the pictures lie back to back";
  }
  test::DataFixture fixture_;
  SessionState s;
  SectionRange shortPicture;
};

TEST_F(PictureSectionsTest, PictureBytesStayInsideTheSectionAndTheFile) {
  const DataFile& file = s.data.file;
  EXPECT_EQ(PictureBytes(file, shortPicture, 1).size(), 9u);
  EXPECT_EQ(PictureBytes(file, shortPicture, 0).size(), 10u);
  EXPECT_EQ(PictureBytes(file, shortPicture, -5).size(), 10u) << "no read before the section";
  EXPECT_TRUE(PictureBytes(file, shortPicture, 10).empty());
  EXPECT_TRUE(PictureBytes(file, shortPicture, 1000).empty());
  const SectionRange beyond{file.Size() - 4, file.Size() + 100};
  EXPECT_EQ(PictureBytes(file, beyond, 0).size(), 4u) << "cut at the end of the file";
  EXPECT_TRUE(PictureBytes(file, {file.Size() + 1, file.Size() + 9}, 0).empty());
}

// A drawing asks for more lines than its picture has (as a stamp picture
// asks for the line count): it ends with the section and never
// takes the next section's lines for its own.
TEST_F(PictureSectionsTest, DrawingEndsWithTheSection) {
  s.screen.scaleFactor = 4;
  s.picture.pictureRowY = 10;
  std::vector<int> rows;
  DrawPictureLines(s.screen, shortPicture, 1, 50, s.picture.pictureRowY,
                   [&](int y, PictureRun run) {
                     EXPECT_EQ(run.start, 0);
                     EXPECT_EQ(run.end, 3) << "a run of the next section";
                     rows.push_back(y);
                   });
  EXPECT_EQ(rows, (std::vector<int>{11, 12, 13}));
  EXPECT_EQ(s.data.file.Position(), shortPicture.end)
      << "the file stands where the reading stopped";
}

TEST_F(PictureSectionsTest, ScaleDecidesWhichLinesAreDrawn) {
  // Three of four lines at scale 3, every second at scale 2, of 40 lines.
  FindSection(s, "PNEXT");
  const SectionRange next{s.data.sectionStart, s.data.sectionEnd};
  for (const auto& [scale, drawn] : {std::pair{2, 20}, std::pair{3, 30}, std::pair{4, 40}}) {
    s.screen.scaleFactor = static_cast<int16_t>(scale);
    s.picture.pictureRowY = 0;
    int runs = 0;
    DrawPictureLines(s.screen, next, 1, 40, s.picture.pictureRowY,
                     [&](int, PictureRun) { ++runs; });
    EXPECT_EQ(runs, drawn) << "scale " << scale;
    EXPECT_EQ(s.picture.pictureRowY, drawn) << "scale " << scale;
  }
}

}  // namespace
}  // namespace skv
