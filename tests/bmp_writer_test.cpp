// The .BMP files of the printed schemas: the header byte for byte, the
// packing of canvas rows into one bit a pixel, the rows written bottom-up
// with the progress after every so many rows, and the file replaced only
// when it is complete.
#include "sheet/bmp_writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fs/file_system.h"
#include "screen/primitives.h"
#include "screen/raster_canvas.h"
#include "session/session_state.h"
#include "sheet/schema_print.h"
#include "tests/test_support.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 4704;
constexpr int kHeight = 6610;
constexpr int kRowBytes = 588;

uint32_t Le32(const uint8_t* at) {
  return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<uint32_t>(at[3]) << 24);
}

// Every field of the header of a page, at its offset.
TEST(BmpHeader, IsTheTableByteForByte) {
  const std::array<uint8_t, kBmpHeaderSize> h = BmpHeader(kWidth, kHeight);
  // clang-format off
  const std::vector<uint8_t> expected = {
      'B', 'M',
      0x96, 0x4E, 0x3B, 0x00,  // file size 3886742
      0, 0, 0, 0,              // reserved
      62, 0, 0, 0,             // pixel data offset
      40, 0, 0, 0,             // header size
      0x60, 0x12, 0, 0,        // width 4704
      0xD2, 0x19, 0, 0,        // height 6610, positive: bottom-up
      1, 0,                    // planes
      1, 0,                    // bits per pixel
      0, 0, 0, 0,              // no compression
      0x58, 0x4E, 0x3B, 0x00,  // image size 3886680
      0x46, 0x5C, 0, 0,        // 23622 pixels per metre
      0x46, 0x5C, 0, 0,
      2, 0, 0, 0,              // colours used
      0, 0, 0, 0,              // important colours
      0, 0, 0, 0,              // palette entry 0: black
      255, 255, 255, 0,        // palette entry 1: white
  };
  // clang-format on
  ASSERT_EQ(expected.size(), kBmpHeaderSize);
  EXPECT_EQ(std::vector<uint8_t>(h.begin(), h.end()), expected);
  EXPECT_EQ(Le32(&h[2]), 3886742u);
  EXPECT_EQ(Le32(&h[34]), static_cast<uint32_t>(kHeight * kRowBytes));
}

// The picture row of a canvas row given as text, written as the second row
// of a canvas (so that the row's place is taken into account).
std::vector<uint8_t> Packed(const std::string& canvasRow) {
  RasterCanvas canvas;
  EXPECT_TRUE(canvas.Create("BMPFILE.TMP", 3 * kWidth));
  canvas.Write(kWidth, canvasRow);
  std::vector<uint8_t> out(kRowBytes, 0xAA);
  PackCanvasRow(canvas, 1, kWidth, out.data());
  return out;
}

std::string WhiteRow() { return std::string(kWidth, '0'); }

TEST(PackCanvasRow, WhiteRowGivesBytesOf255) {
  EXPECT_EQ(Packed(WhiteRow()), std::vector<uint8_t>(kRowBytes, 255));
}

// The picture starts with 48 white pixels, so canvas column x is picture
// column x + 48 and the canvas's last 48 columns are not shown.
TEST(PackCanvasRow, BlackPixelsLandBehindTheWhiteColumns) {
  struct Case {
    std::vector<int> black;  // canvas columns of "1"
    size_t byte;             // the picture byte that changes
    uint8_t value;
  };
  const std::vector<Case> cases = {
      {{0}, 6, 127}, {{7}, 6, 254},      {{0, 1, 2, 3, 4, 5, 6, 7}, 6, 0},
      {{8}, 7, 127}, {{4655}, 587, 254}, {{3, 5}, 6, 0xEB},
  };
  for (const Case& c : cases) {
    std::string row = WhiteRow();
    for (int x : c.black) row[static_cast<size_t>(x)] = '1';
    std::vector<uint8_t> expected(kRowBytes, 255);
    expected[c.byte] = c.value;
    EXPECT_EQ(Packed(row), expected) << "black at " << c.black.front();
  }
  // The last 48 canvas columns are cut off.
  std::string row = WhiteRow();
  for (int x = 4656; x < kWidth; ++x) row[static_cast<size_t>(x)] = '1';
  EXPECT_EQ(Packed(row), std::vector<uint8_t>(kRowBytes, 255));
}

// Only the byte "1" is ink; anything else in the canvas is white.
TEST(PackCanvasRow, OnlyTheByteOneIsBlack) {
  std::string row = WhiteRow();
  row[0] = '\0';
  row[1] = 'x';
  row[2] = '2';
  row[3] = '1';
  // Bytes that differ from "1" in one bit only, or in the high bit, are
  // white too, between black ones.
  const char kNearOnes[] = {'\xb1', '1', '\x01', '1', '\x30', '1', '\xff', '1'};
  for (size_t i = 0; i < 8; ++i) row[8 + i] = kNearOnes[i];
  std::vector<uint8_t> expected(kRowBytes, 255);
  expected[6] = 0xEF;
  expected[7] = 0xAA;
  EXPECT_EQ(Packed(row), expected);
}

// Runs in a directory of its own: the canvas and the picture are files of
// the working directory.
class WriteBmpTest : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(dir_.Path());
  }
  void TearDown() override { fs::current_path(previous_); }
  // Writes the open canvas as NAME.BMP through its NAME.TMP, a progress step
  // every progressRows rows, and closes the canvas.
  void WriteCanvas(const std::string& name, int progressRows) {
    s.sheet.progressPercent = 0;
    files::FileReplacement file;
    ASSERT_TRUE(file.Begin(name + ".BMP", name + ".TMP"));
    ASSERT_TRUE(WriteBmp(s.screen, file, progressRows, [this] { ReportProgress(s); }));
    ASSERT_TRUE(file.Commit());
    ClosePrintCanvas(s.screen);
  }
  test::TempDir dir_;
  fs::path previous_;
  SessionState s;
};

// A small canvas of 64 x 3 picture rows: its rows go out from the last
// (canvas row 3) to the first (row 1), row 0 never; a progress step after
// every second row.
TEST_F(WriteBmpTest, RowsGoOutBottomUpWithProgressEverySoManyRows) {
  s.screen.rasterWidth = 64;
  s.screen.rasterHeight = 3;
  ASSERT_TRUE(OpenPrintCanvas(s.screen));
  RasterLine(s.screen, 0, 63, 0);  // row 0 is never written
  RasterLine(s.screen, 0, 0, 1);   // canvas x 0 -> picture byte 6
  RasterLine(s.screen, 8, 15, 3);  // canvas x 8..15 -> picture byte 7
  ASSERT_NO_FATAL_FAILURE(WriteCanvas("small", 2));
  EXPECT_EQ(s.sheet.progressPercent, 1) << "one step after two of the three rows";

  const std::vector<uint8_t> bytes = test::ReadBytes("small.BMP");
  ASSERT_EQ(bytes.size(), kBmpHeaderSize + 3 * 8);
  const std::array<uint8_t, kBmpHeaderSize> header = BmpHeader(64, 3);
  EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
  auto row = [&](int i) {
    return std::vector<uint8_t>(bytes.begin() + kBmpHeaderSize + 8 * i,
                                bytes.begin() + kBmpHeaderSize + 8 * (i + 1));
  };
  const std::vector<uint8_t> white(8, 255);
  std::vector<uint8_t> bottom = white, top = white;
  bottom[7] = 0;  // canvas row 3, first in the file
  top[6] = 127;   // canvas row 1, last
  EXPECT_EQ(row(0), bottom);
  EXPECT_EQ(row(1), white);
  EXPECT_EQ(row(2), top);
  EXPECT_FALSE(fs::exists("small.TMP"));
}

// A canvas of 128 x 300 rows, each marked with its own row number (bit k of
// y black at canvas x 8 + k), written in bands of three rows: many more
// bands than are packed ahead at a time, and every one must land in its
// place, bottom-up, with one step after each band.
TEST_F(WriteBmpTest, ManyBandsGoOutInTheirOrder) {
  constexpr int kRows = 300;
  s.screen.rasterWidth = 128;
  s.screen.rasterHeight = kRows;
  ASSERT_TRUE(OpenPrintCanvas(s.screen));
  for (int y = 1; y <= kRows; ++y) {
    for (int bit = 0; bit < 16; ++bit) {
      if ((y >> bit) & 1) RasterLine(s.screen, 8 + bit, 8 + bit, y);
    }
  }
  ASSERT_NO_FATAL_FAILURE(WriteCanvas("many", 3));
  EXPECT_EQ(s.sheet.progressPercent, kRows / 3);

  const std::vector<uint8_t> bytes = test::ReadBytes("many.BMP");
  ASSERT_EQ(bytes.size(), kBmpHeaderSize + kRows * 16);
  for (int i = 0; i < kRows; ++i) {
    const int y = kRows - i;  // the file's first row is the canvas's last
    // Canvas x 8..23 are picture bytes 7 and 8, most significant bit first,
    // black (0) where y has its bit.
    uint16_t expected = 0xffff;
    for (int bit = 0; bit < 16; ++bit) {
      if ((y >> bit) & 1) expected &= static_cast<uint16_t>(~(0x8000u >> bit));
    }
    const uint8_t* row = bytes.data() + kBmpHeaderSize + 16 * i;
    EXPECT_EQ(row[7], expected >> 8) << "canvas row " << y;
    EXPECT_EQ(row[8], expected & 0xff) << "canvas row " << y;
  }
}

// ---------------------------------------------------------------------------
// The file replaced when complete

// The file-size limit of the process stands in for a full disk: writes
// beyond it fail (EFBIG) while the test runs, as root or not.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  sighandler_t previousHandler_ = SIG_DFL;
};

TEST_F(WriteBmpTest, AFileIsReplacedOnlyWhenComplete) {
  test::WriteBytes("page.BMP", {'o', 'l', 'd'});
  {
    files::FileReplacement file;
    ASSERT_TRUE(file.Begin("page.BMP", "page.TMP"));
    EXPECT_TRUE(file.TargetExisted());
    ASSERT_TRUE(file.Append(std::string(100000, 'x')));
    EXPECT_EQ(test::ReadBytes("page.BMP"), (std::vector<uint8_t>{'o', 'l', 'd'}));
    // Never committed: the scratch file goes with the object.
  }
  EXPECT_FALSE(fs::exists("page.TMP"));
  EXPECT_EQ(test::ReadBytes("page.BMP"), (std::vector<uint8_t>{'o', 'l', 'd'}));

  files::FileReplacement file;
  ASSERT_TRUE(file.Begin("page.BMP", "page.TMP"));
  ASSERT_TRUE(file.Append("new"));
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(test::ReadBytes("page.BMP"), (std::vector<uint8_t>{'n', 'e', 'w'}));
  EXPECT_FALSE(fs::exists("page.TMP"));
}

TEST_F(WriteBmpTest, AWriteThatFailsKeepsTheOldFileAndLeavesNoScratchFile) {
  test::WriteBytes("page.BMP", {'o', 'l', 'd'});
  files::FileReplacement file;
  ASSERT_TRUE(file.Begin("page.BMP", "page.TMP"));
  bool appended = true;
  {
    const FileSizeLimit limit(200000);
    for (int i = 0; i < 10 && appended; ++i) appended = file.Append(std::string(65536, 'x'));
  }
  EXPECT_FALSE(appended);
  EXPECT_FALSE(file.Commit());
  EXPECT_EQ(file.Problem().fault, files::WriteFault::kTooLarge);
  EXPECT_FALSE(file.Problem().systemText.empty());
  EXPECT_FALSE(fs::exists("page.TMP"));
  EXPECT_EQ(test::ReadBytes("page.BMP"), (std::vector<uint8_t>{'o', 'l', 'd'}));
}

// What the name holds decides before anything is written: a write-protected
// file and a directory stay; a link of that name is replaced itself, and
// what it pointed at is never touched.
TEST_F(WriteBmpTest, TheTargetsNameIsCheckedAndNeverFollowed) {
  test::WriteBytes("guarded.BMP", {'k', 'e', 'e', 'p'});
  fs::permissions("guarded.BMP", fs::perms::owner_read | fs::perms::group_read);
  fs::create_directory("folder.BMP");
  fs::create_directory("elsewhere");
  test::WriteBytes("elsewhere/victim", {'v'});
  fs::create_symlink("elsewhere/victim", "linked.BMP");
  struct Case {
    const char* target;
    files::WriteFault fault;
  };
  for (const Case& c : {Case{"guarded.BMP", files::WriteFault::kWriteProtected},
                        Case{"folder.BMP", files::WriteFault::kDirectoryInTheWay}}) {
    files::FileReplacement file;
    EXPECT_FALSE(file.Begin(c.target, "scratch.TMP")) << c.target;
    EXPECT_EQ(file.Problem().fault, c.fault) << c.target;
    EXPECT_FALSE(fs::exists("scratch.TMP"));
  }
  EXPECT_EQ(test::ReadBytes("guarded.BMP"), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
  EXPECT_TRUE(fs::is_directory("folder.BMP"));

  files::FileReplacement file;
  ASSERT_TRUE(file.Begin("linked.BMP", "scratch.TMP"));
  ASSERT_TRUE(file.Append("page"));
  ASSERT_TRUE(file.Commit());
  EXPECT_FALSE(fs::is_symlink("linked.BMP"));
  EXPECT_EQ(test::ReadBytes("linked.BMP"), (std::vector<uint8_t>{'p', 'a', 'g', 'e'}));
  EXPECT_EQ(test::ReadBytes("elsewhere/victim"), (std::vector<uint8_t>{'v'}));
  fs::permissions("guarded.BMP", fs::perms::owner_all);
}

// A scratch file or link left under the scratch name (by an earlier run, or
// another process's page in progress) is passed by: the page is written
// under a scratch name of its own, never through the link, and the link
// stays.
TEST_F(WriteBmpTest, AStaleScratchLinkIsPassedByNotFollowed) {
  fs::create_directory("elsewhere");
  test::WriteBytes("elsewhere/victim", {'v'});
  fs::create_symlink("elsewhere/victim", "page.TMP");
  files::FileReplacement file;
  ASSERT_TRUE(file.Begin("page.BMP", "page.TMP"));
  EXPECT_NE(file.Scratch(), "page.TMP");
  ASSERT_TRUE(file.Append("page"));
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(test::ReadBytes("elsewhere/victim"), (std::vector<uint8_t>{'v'}));
  EXPECT_EQ(test::ReadBytes("page.BMP"), (std::vector<uint8_t>{'p', 'a', 'g', 'e'}));
  EXPECT_EQ(fs::read_symlink("page.TMP"), "elsewhere/victim");
  EXPECT_FALSE(fs::exists(file.Scratch()));
}

}  // namespace
}  // namespace skv
