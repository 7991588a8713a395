// The data compiler: each section kind round-trips through the reader, bad
// sources are refused with file and line, and a failed build writes nothing.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>

#include "data/data_format.h"
#include "flaws/flaw_record.h"
#include "platform/png_writer.h"
#include "session/data_access.h"
#include "session/session_state.h"
#include "tests/test_support.h"
#include "tools/compiler/data_compiler.h"
#include "tools/compiler/glyph_sets.h"
#include "tools/compiler/section_encoders.h"

namespace skv {
namespace {

namespace fs = std::filesystem;
namespace fmt = format;
using compiler::Bitmap;

// Copies byte for byte, zeros included, so binary files can go through the string-based helpers
// and fixtures unchanged.
std::string ToString(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// The bytes of one section of a built fixture.
std::string Section(const test::DataFixture& fx, const char* name) {
  std::string bytes;
  // Reads the section through the compiler's own extractor, so a test sees the bytes as found by
  // way of the finished file's index.
  const compiler::Result r = compiler::ExtractSection(fx.dataFile, name, bytes);
  // EXPECT rather than ASSERT, because a fatal assertion can only return from a void function.
  // After a failure the caller goes on with whatever is in bytes, so tests that index into the
  // result check that it is not empty or rely on this message.
  EXPECT_TRUE(r.ok) << r.message;
  return bytes;
}

// A P1 picture from rows of '#' (ink) and '.'.
std::string Pbm(const std::vector<std::string>& rows) {
  // The width is taken from rows[0], so rows must not be empty and all rows must be equally long.
  // The comment line in the header makes each picture built here also check that the loader skips
  // PBM comments.
  std::string text = "P1\n# test picture\n" + std::to_string(rows[0].size()) + " " +
                     std::to_string(rows.size()) + "\n";
  for (const std::string& row : rows) {
    for (char c : row) text += c == '#' ? "1 " : "0 ";
    text += "\n";
  }
  return text;
}

// The expected side of the comparisons, built without the compiler's loader: one entry a pixel,
// row after row, 1 for ink. It needs the same as Pbm, at least one row and equal lengths.
Bitmap FromRows(const std::vector<std::string>& rows) {
  Bitmap b;
  b.width = static_cast<int>(rows[0].size());
  b.height = static_cast<int>(rows.size());
  for (const std::string& row : rows) {
    for (char c : row) b.ink.push_back(c == '#' ? 1 : 0);
  }
  return b;
}

// Rows 700 pixels wide with runs before 255, between 255 and 510, above 510
// and across both boundaries; the last column carries ink so that the
// rendered width equals the source width.
std::vector<std::string> WidePictureRows() {
  std::vector<std::string> rows(5, std::string(700, '.'));
  // Both ends are inclusive, as in the encoded runs: ink(0, 250, 260) sets 11 pixels.
  auto ink = [&rows](int row, int from, int to) {
    for (int x = from; x <= to; ++x) rows[row][x] = '#';
  };
  ink(0, 0, 3);
  ink(0, 250, 260);  // across 255
  ink(0, 699, 699);
  ink(1, 300, 300);
  ink(1, 508, 512);  // across 510
  ink(3, 255, 255);  // exactly on the escape value
  ink(3, 510, 600);
  ink(4, 0, 699);  // one run over the whole row
  return rows;     // row 2 stays empty
}

// Loads a rendered PNG back through the compiler's loader, so the round trip relies on LoadBitmap
// telling ink from paper in what RenderPicture wrote.
Bitmap ReadPng(const fs::path& file) {
  compiler::Source source{file.string(), ToString(test::ReadBytes(file))};
  Bitmap b;
  const compiler::Result r = compiler::LoadBitmap(source, b);
  EXPECT_TRUE(r.ok) << r.message;
  return b;
}

// The sizes are compared first and fatally, so that At is not asked for a pixel the other bitmap
// lacks. The assertions leave only this helper; the calling test goes on, which is why the calls
// stand last in their tests.
void ExpectSameBitmap(const Bitmap& a, const Bitmap& b) {
  ASSERT_EQ(a.width, b.width);
  ASSERT_EQ(a.height, b.height);
  // Stops at the first pixel that differs; a shifted picture would otherwise print thousands of
  // failures.
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x)
      ASSERT_EQ(a.At(x, y), b.At(x, y)) << "pixel " << x << "," << y;
  }
}

// The full circle: rows to PBM, to a section in a data file, to a PNG, and back to a bitmap.
// Encoder and decoder could still agree on a wrong format, which is why the next test pins the
// bytes themselves.
TEST(PictureCompilerTest, CompiledPictureRendersBackToTheSource) {
  const std::vector<std::string> rows = WidePictureRows();
  auto fx = test::BuildFixture({{"stamp.pbm", Pbm(rows)}}, "A4S picture stamp.pbm\n");
  ASSERT_TRUE(fx.result.ok) << fx.result.message;
  const fs::path png = fx.dir / "back.png";
  // The section was written as "A4S" and is asked for as "a4s": names are found whatever their
  // case.
  const compiler::Result r = compiler::RenderPicture(fx.dataFile, "a4s", png);
  ASSERT_TRUE(r.ok) << r.message;
  ExpectSameBitmap(ReadPng(png), FromRows(rows));
}

TEST(PictureCompilerTest, LinesCarryCountsRunsAndEscapes) {
  std::vector<std::string> rows(3, std::string(700, '.'));
  rows[0][600] = '#';  // 600 = 255 + 255 + 90
  for (int x = 2; x <= 4; ++x) rows[2][x] = '#';
  std::string out;
  ASSERT_TRUE(compiler::EncodePicture(FromRows(rows), "p", out).ok);
  // Each line is a count N and then N bytes of run starts and ends. An FF adds 255 to what
  // follows, so 600 is FF FF 5A, and the end needs only another 5A because the 510 already reached
  // still holds. The zeros are built with an explicit length, as a plain literal would stop at
  // them.
  const std::string expected = std::string("\0", 1) +    // unused first byte
                               "\x04\xFF\xFF\x5A\x5A" +  // escapes count towards N
                               std::string("\0", 1) +    // empty line
                               "\x02\x02\x04";
  EXPECT_EQ(out, expected);
}

TEST(PictureCompilerTest, PngAndPackedPbmSourcesGiveTheSamePicture) {
  const std::vector<std::string> rows = {"#..#########", "............", ".##.......##"};
  Image image;
  image.width_px = 12;
  image.height_px = 3;
  for (const std::string& row : rows) {
    // Neither pure black nor pure white: the loader has to decide by darkness, and a test for
    // exactly 0 would lose the ink.
    for (char c : row) image.pixels.push_back(c == '#' ? 0x202020u : 0xF0F0F0u);
  }
  test::TempDir dir;
  ASSERT_TRUE(WritePng(dir / "p.png", image));
  std::string p4 = "P4\n12 3\n";
  for (const std::string& row : rows) {
    uint16_t bits = 0;
    // P4 packs the leftmost pixel into the highest bit and fills each row up to whole bytes.
    // Twelve pixels take two bytes with the low four bits unused: "#..#########" becomes 9F F0.
    for (int x = 0; x < 12; ++x) bits |= static_cast<uint16_t>((row[x] == '#') << (15 - x));
    p4 += static_cast<char>(bits >> 8);
    p4 += static_cast<char>(bits & 0xFF);
  }
  auto fx = test::BuildFixture({{"p.png", ToString(test::ReadBytes(dir / "p.png"))}, {"p.pbm", p4}},
                               "XPNG picture p.png\nXPBM picture p.pbm\n");
  ASSERT_TRUE(fx.result.ok) << fx.result.message;
  const std::string fromPng = Section(fx, "XPNG");
  // Equality of the two sections alone would also hold if both loaders made the same mistake, so
  // the section is decoded below and compared with the rows.
  EXPECT_EQ(fromPng, Section(fx, "XPBM"));
  Bitmap decoded;
  ASSERT_TRUE(compiler::DecodePicture(fromPng, decoded).ok);
  ExpectSameBitmap(decoded, FromRows(rows));
}

TEST(PictureCompilerTest, RowThatNeedsMoreThan255BytesIsRefusedByNumber) {
  std::vector<std::string> rows = {std::string(400, '.'), std::string(400, '.')};
  // Every run costs at least a start and an end byte, and the count in front of a line is a single
  // byte, so 400 cannot be expressed.
  for (int x = 0; x < 400; x += 2) rows[1][x] = '#';  // 200 runs, 400 bytes
  auto fx = test::BuildFixture({{"busy.pbm", Pbm(rows)}}, "XBUSY picture busy.pbm\n");
  ASSERT_FALSE(fx.result.ok);
  // Rows are numbered from 0 in the message: the busy row is the second. The blank after the
  // number keeps "row 1" from matching "row 10" or higher.
  EXPECT_NE(fx.result.message.find("busy.pbm: row 1 "), std::string::npos) << fx.result.message;
}

// A header that claims a huge image is refused before memory is taken for
// it, and so is one whose data are shorter than it says: a source of a few
// bytes never makes the compiler allocate gigabytes (which used to end it).
TEST(PictureCompilerTest, ImagesLargerThanTheirDataOrThanAnyPictureAreRefused) {
  Image tiny;
  tiny.width_px = 2;
  tiny.height_px = 2;
  tiny.pixels.assign(4, 0x000000u);
  test::TempDir dir;
  ASSERT_TRUE(WritePng(dir / "tiny.png", tiny));
  // Starts from a sound PNG and changes only the claimed size, so that nothing else in the file
  // can be the reason for the refusal.
  std::string hugePng = ToString(test::ReadBytes(dir / "tiny.png"));
  // The IHDR chunk: width and height (big-endian) behind its length and type,
  // then its CRC over type and data.
  ASSERT_EQ(hugePng.substr(12, 4), "IHDR");
  // A PNG opens with 8 signature bytes and a 4-byte length, which puts the type at 12, the width
  // at 16 and the height at 20. 100000 is written as 00 01 86 A0.
  for (size_t at : {16u, 20u}) {
    const uint32_t claimed = 100000;
    for (int i = 0; i < 4; ++i) hugePng[at + i] = static_cast<char>(claimed >> (24 - 8 * i));
  }
  // The checksum covers the 4 type bytes and the 13 data bytes, 17 in all, and is stored right
  // behind them at 29. With the old value the file could be refused as damaged before its size is
  // looked at.
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(hugePng.data() + 12), 17);
  for (int i = 0; i < 4; ++i) hugePng[29 + i] = static_cast<char>(crc >> (24 - 8 * i));

  struct Case {
    const char* what;
    std::string content;
    const char* message;
  };
  // The size limit lies between 4000 and 9000 squared for these sources: 4000 squared passes it
  // and is refused for its data instead. Packed, that picture needs 500 bytes a row, 2,000,000 in
  // all, and has 10.
  const Case cases[] = {
      {"packed, a million squared", "P4 999999 999999\n", "more than a picture may have"},
      {"plain, 9000 squared", "P1\n9000 9000\n0 1 1 0\n", "more than a picture may have"},
      {"PNG, 100000 squared", hugePng, "more than a picture may have"},
      {"packed, data cut short", "P4\n4000 4000\n" + std::string(10, '\xff'), "shorter"},
      {"plain, data cut short", "P1\n4000 4000\n0 1 0 1\n", "shorter"},
  };
  for (const Case& c : cases) {
    Bitmap bitmap;
    // Each case goes in under a .pbm name, the PNG too, and that one must still report its size:
    // the loader goes by the content, not by the extension.
    const compiler::Result r = compiler::LoadBitmap({"big.pbm", c.content}, bitmap);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_NE(r.message.find(c.message), std::string::npos) << c.what << ": " << r.message;
    // The bitmap must stay untouched on failure; ink sized before the check would show up here.
    EXPECT_TRUE(bitmap.ink.empty()) << c.what;
  }
}

TEST(PictureCompilerTest, DamagedPictureSectionsAreRefusedNotOverrun) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // All start with the unused first byte. Then, in order: a count of 5 with two bytes left, a
  // start of 3 whose end is missing, a run from 9 back to 3, and nothing at all. The explicit
  // lengths keep the leading zero from ending the string.
  const Case cases[] = {
      {"count behind the end", std::string("\0\x05\x01\x02", 4)},
      {"run without an end", std::string("\0\x03\x01\x02\x03", 5)},
      {"run that ends before it starts", std::string("\0\x02\x09\x03", 4)},
      {"no lines at all", std::string("\0", 1)},
  };
  for (const Case& c : cases) {
    Bitmap b;
    EXPECT_FALSE(compiler::DecodePicture(c.bytes, b).ok) << c.what;
  }
  // The fixed seed gives the same 500 inputs on every run, so a failing round can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 500; ++round) {
    // Lengths run from 0 to 299, so the empty section is among the possible inputs.
    std::string bytes(random() % 300, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    Bitmap b;
    // Random bytes may happen to form a valid picture, so success is allowed. What must then hold
    // is one ink entry for each pixel, because At and its callers index by width and height.
    if (compiler::DecodePicture(bytes, b).ok) {
      ASSERT_EQ(b.ink.size(), static_cast<size_t>(b.width) * b.height);
    }
  }
}

// The first drawing of a composite-cliché set carries the set's count in
// its first byte; the other drawings keep the unused 0.
TEST(PictureCompilerTest, CountOfACompositeSetIsItsFirstByte) {
  const std::string pbm = Pbm({"#..", ".#."});
  auto fx = test::BuildFixture({{"d.pbm", pbm}},
                               "AF4s2-1 picture d.pbm count=12\nAF4s2-2 picture d.pbm\n"
                               "MF32ø1-1 picture d.pbm count=39\n");
  ASSERT_TRUE(fx.result.ok) << fx.result.message;
  // Both sections come from the same source file and differ only in the count option, so any
  // difference behind the first byte would come from the option.
  const std::string first = Section(fx, "AF4s2-1");
  const std::string second = Section(fx, "AF4s2-2");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(static_cast<uint8_t>(first[0]), 12);
  EXPECT_EQ(second[0], '\0');
  // Skips the first byte, the one place where the two may differ.
  EXPECT_EQ(first.substr(1), second.substr(1)) << "the drawing itself is the same";
  EXPECT_EQ(static_cast<uint8_t>(Section(fx, "MF32ø1-1")[0]), 39);
}

// Sets whose numbers would share sections, or could not be named in the
// manifest, are refused with the line that gives the count.
TEST(PictureCompilerTest, CompositeSetsWhoseNamesCollideAreRefused) {
  struct Case {
    const char* what;
    const char* line;
    const char* message;
  };
  // The oval limit follows from the character codes: number n ends in the character 48 + n, so 48
  // gives 96, the backquote, and 49 gives 97, "a". Since case does not matter in names, that is
  // "A", 65, which is 48 + 17.
  const Case cases[] = {
      {"numbers beyond 49", "AF4s2-1 picture d.pbm count=50", "at most 49 numbers"},
      {"the number cut off", "MF32ø12-1 picture d.pbm count=2", "cut to 8 characters"},
      {"number 40 ends in #", "AF4s2-1 picture d.pbm count=40", "at most 39 numbers"},
      {"not the first number", "AF4s2-2 picture d.pbm count=3", "ends in 1"},
      {"a count of none", "AF4s2-1 picture d.pbm count=0", "count=0 is not a number from 1"},
      {"a count beyond a byte", "AF4s2-1 picture d.pbm count=256", "from 1 to 255"},
      // The ovals of 100 øre count by character code: 49 would be "a",
      // which names the section of 17.
      {"100 øre's ovals beyond 48", "TF100O-1 picture d.pbm count=49", "at most 48 numbers"},
      {"an oval series cut off", "TF16ø10-1 picture d.pbm count=2", "cut to 8 characters"},
      {"frames beyond 39", "TF58-1 picture d.pbm count=40", "at most 39 numbers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The comment line pushes the line under test to 2, so the expected location also shows that
    // comment lines are counted.
    auto fx = test::BuildFixture({{"d.pbm", Pbm({"#"})}}, std::string("# set\n") + c.line + "\n");
    EXPECT_FALSE(fx.result.ok);
    // The fault is in the manifest line and not in the picture, so the message has to point at the
    // manifest.
    EXPECT_NE(fx.result.message.find("manifest.txt:2: "), std::string::npos) << fx.result.message;
    EXPECT_NE(fx.result.message.find(c.message), std::string::npos) << fx.result.message;
  }
  // A single drawing under a long name has nothing to collide with.
  auto single = test::BuildFixture({{"d.pbm", Pbm({"#"})}}, "MF32ø12-1 picture d.pbm count=1\n");
  // Guards against a check that refuses long names outright: count=1 is accepted where count=2 is
  // refused above.
  EXPECT_TRUE(single.result.ok) << single.result.message;
  // 100 øre's 48 numbers all have names of their own, through "`" (96).
  auto hundred = test::BuildFixture({{"d.pbm", Pbm({"#"})}},
                                    "TF100O-1 picture d.pbm count=48\nTF100O-` picture d.pbm\n");
  EXPECT_TRUE(hundred.result.ok) << hundred.result.message;
}

TEST(RecordCompilerTest, RecordLinesRoundTripThroughTheDecoder) {
  const char* source =
      "# printing 1\n"
      "T1\n"
      "A17<x?    2/3     C12.34\n"
      "\xE2\x94\x80\xE2\x94\x80 note\n"  // "──" box-drawing comment record
      "^F\n";
  auto fx = test::BuildFixture({{"a4s.txt", source}}, "A4sDAT records a4s.txt\n");
  ASSERT_TRUE(fx.result.ok) << fx.result.message;
  SessionState s;
  ASSERT_TRUE(test::OpenDataFile(s, fx.dataFile));
  // Positions the session at the section; each DecodeRecord below then takes the next record from
  // there. Another lookup in between would break the sequence.
  FindSection(s, "A4SDAT");
  ASSERT_EQ(s.statusCode, 0);
  // Five source lines give four records of 18 bytes, because the "#" line is left out.
  ASSERT_EQ(s.data.sectionEnd - s.data.sectionStart, 4 * 18);
  // Records come back as 24 characters, filled up with blanks, and the UTF-8 box-drawing
  // characters, three bytes each, as the single code page 850 byte C4.
  const char* expected[] = {"T1                      ", "A17<x?    2/3     C12.34",
                            "\xC4\xC4 note                 ", "^F                      "};
  for (const char* line : expected) EXPECT_EQ(DecodeRecord(s), line);
  // Checked after the last record, so that reading exactly as many records as the section holds
  // raises no error.
  EXPECT_EQ(s.statusCode, 0);
}

TEST(TextCompilerTest, TextRecordsAreBlankPaddedCodePage850) {
  auto fx = test::BuildFixture({{"info.txt", "V\xC3\xA6rdi\n\nS\xC3\xB8g\n"}},
                               "TINFOF0 text info.txt record=12 indent=4\n");
  ASSERT_TRUE(fx.result.ok) << fx.result.message;
  // Every record is 12 bytes: 4 of indent, 5 of text and 3 blanks for the first line. The length
  // counts converted characters, so the two UTF-8 bytes of "æ" take one place. An empty line is
  // kept as a blank record, not dropped.
  EXPECT_EQ(Section(fx, "TINFOF0"),
            std::string("    V\x91rdi   ") + "            " + "    S\x9bg     ");
}

TEST(TextCompilerTest, Int16ValuesAreLittleEndian) {
  auto fx = test::BuildFixture({{"n.txt", "0 1 -2 # counts\n\t32767 -32768\n"}},
                               "TRFANTAL int16 n.txt\n");
  ASSERT_TRUE(fx.result.ok) << fx.result.message;
  // Five values, two bytes each, low byte first: -2 is FE FF and -32768 is 00 80. The length of 10
  // is spelled out because the string begins with zeros.
  EXPECT_EQ(Section(fx, "TRFANTAL"), std::string("\x00\x00\x01\x00\xFE\xFF\xFF\x7F\x00\x80", 10));
}

TEST(TextCompilerTest, PrintingInformationIsScrambledWithATerminator) {
  auto fx = test::BuildFixture(
      {{"two.txt", "Trykt 1870\nPlade II\n"}, {"seven.txt", "1\n2\n3\n4\n5\n6\n7\n"}},
      "AD4s8 scrambled two.txt\nAD4s9 scrambled seven.txt\n");
  ASSERT_TRUE(fx.result.ok) << fx.result.message;
  const std::string two = Section(fx, "AD4S8");
  // Two lines of text give three records, the third being the terminator.
  ASSERT_EQ(two.size(), 3 * fmt::kPrintingInfoRecordSize);
  std::string first = "Trykt 1870";
  first.resize(fmt::kPrintingInfoRecordSize, ' ');
  EXPECT_EQ(DescrambleText(two.substr(0, 120)), first);
  // Byte 120 opens the second record. Were it equal to the key, a reader would take that record
  // for the end of the list and lose "Plade II".
  EXPECT_NE(static_cast<uint8_t>(two[120]), fmt::kRecordKey);
  EXPECT_EQ(static_cast<uint8_t>(two[240]), fmt::kRecordKey) << "the third record ends the list";
  const std::string seven = Section(fx, "AD4S9");
  // With seven lines there is no room for an eighth record, so a reader has to stop after seven by
  // itself as well as at the terminator.
  EXPECT_EQ(seven.size(), 7 * fmt::kPrintingInfoRecordSize) << "a full list has no terminator";
}

TEST(ManifestTest, GroupsKeepTheirSectionsTogetherInManifestOrder) {
  auto fx = test::BuildFixture({{"1", "one"}, {"2", "two"}, {"3", "three"}, {"4", "four"}},
                               "# comment line\n"
                               "\n"
                               "AXONE bytes 1\n"
                               "BXTWO bytes 2   # trailing comment\n"
                               "AXTHREE bytes 3\n"
                               "AYFOUR bytes 4\r\n");
  ASSERT_TRUE(fx.result.ok) << fx.result.message;
  std::vector<compiler::IndexEntry> entries;
  ASSERT_TRUE(compiler::ReadIndex(test::ReadBytes(fx.dataFile), entries).ok);
  ASSERT_EQ(entries.size(), 4u);
  // The first two characters form the group. AXTHREE moves up beside AXONE although BXTWO stands
  // between them in the manifest, and the groups follow their first appearance: AX, BX, AY, not
  // the alphabet.
  const char* order[] = {"AXONE  ", "AXTHREE", "BXTWO  ", "AYFOUR "};
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ((entries[i].group + entries[i].name).substr(0, 7), order[i]);
  // Sections of a group lie next to each other in the file without a gap; the end of one is the
  // start of the next.
  EXPECT_EQ(entries[0].end, entries[1].start);
  EXPECT_EQ(Section(fx, "axthree"), "three");
  // The source line ends in CR LF; a CR left on it would become part of the file name "4" and the
  // build would fail.
  EXPECT_EQ(Section(fx, "AYFOUR"), "four");
  std::string listing;
  ASSERT_TRUE(compiler::ListDataFile(fx.dataFile, listing).ok);
  EXPECT_NE(listing.find("group AX\n  AXONE"), std::string::npos) << listing;
}

TEST(ManifestTest, BadSourcesAreRefusedWithFileAndLine) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;
    const char* manifest;
    const char* where;  // expected "file:line:" ending of the message's location
  };
  // The location names the file to be corrected. Faults in a source's content give that source and
  // its line, counted with comment lines; an unknown kind, a bad option or a missing file gives
  // the manifest line. A picture has no useful line, so "p.txt:" is enough there. In the indent
  // case 4 + 5 = 9 characters do not fit into 8.
  const Case cases[] = {
      {"record line with a character in column 9",
       {{"r.txt", "T1\nA1      X\n"}},
       "XDAT records r.txt\n",
       "r.txt:2:"},
      {"record line with a character in column 16",
       {{"r.txt", "A1             Z\n"}},
       "XDAT records r.txt\n",
       "r.txt:1:"},
      {"record line of 25 characters",
       {{"r.txt", "#\n#\nA1                      12\n"}},
       "XDAT records r.txt\n",
       "r.txt:3:"},
      {"text line longer than its record",
       {{"t.txt", "ok\nmuch too long\n"}},
       "XTXT text t.txt record=8\n",
       "t.txt:2:"},
      {"text line that does not fit beside the indent",
       {{"t.txt", "12345\n"}},
       "XTXT text t.txt record=8 indent=4\n",
       "t.txt:1:"},
      {"character without a code page 850 form",
       {{"t.txt", "5 \xE2\x82\xAC\n"}},
       "XTXT text t.txt record=8\n",
       "t.txt:1:"},
      {"unknown kind", {{"a", "x"}}, "XONE bytes a\nXTWO blob a\n", "manifest.txt:2:"},
      {"unknown option", {{"a", "x"}}, "XONE text a record=5 width=3\n", "manifest.txt:1:"},
      {"text without record size", {{"a", "x"}}, "XONE text a\n", "manifest.txt:1:"},
      {"missing file", {}, "XONE bytes nothing-here.bin\n", "manifest.txt:1:"},
      {"line without a file", {}, "XONE bytes\n", "manifest.txt:1:"},
      {"duplicate name", {{"a", "x"}}, "XONE bytes a\nxone bytes a\n", "manifest.txt:2:"},
      {"name of two characters", {{"a", "x"}}, "XO bytes a\n", "manifest.txt:1:"},
      {"bad integer", {{"n.txt", "1 2\n3\n4 five\n"}}, "XNUM int16 n.txt\n", "n.txt:3:"},
      {"integer out of range", {{"n.txt", "40000\n"}}, "XNUM int16 n.txt\n", "n.txt:1:"},
      {"too many printing-information lines",
       {{"p.txt", "1\n2\n3\n"}},
       "XD4s1 scrambled p.txt max=2\n",
       "p.txt:3:"},
      {"glyph set of an odd record size",
       {},
       "0a028 glyphs system height=14 record=100\n",
       "manifest.txt:1:"},
      {"not a picture", {{"p.txt", "hello"}}, "XPIC picture p.txt\n", "p.txt:"},
      {"tagged record with an unknown field",
       {{"f.txt", "orientation O\nd $1hak\nbad text\n"}},
       "A4s-01 tagged f.txt\n",
       "f.txt:3:"},
      {"tagged record with a field given twice",
       {{"f.txt", "d one\nm 2\nd two\n"}},
       "A4s-01 tagged f.txt\n",
       "f.txt:3:"},
      {"tagged record with occurrences split by another field",
       {{"f.txt", "t H 4s1 A5\nm 2\nt H 4s2 A5\n"}},
       "A4s-01 tagged f.txt\n",
       "f.txt:3:"},
      {"occurrence without a position",
       {{"f.txt", "# one\nt H 4s12\n"}},
       "A4s-01 tagged f.txt\n",
       "f.txt:2:"},
      {"occurrence with a long printing",
       {{"f.txt", "t H 4s12345 A5\n"}},
       "A4s-01 tagged f.txt\n",
       "f.txt:1:"},
      {"occurrence with a bad sheet position",
       {{"f.txt", "t H 4s1 A1000\n"}},
       "A4s-01 tagged f.txt\n",
       "f.txt:1:"},
      {"orientation after a field",
       {{"f.txt", "m 2\norientation O\n"}},
       "A4s-01 tagged f.txt\n",
       "f.txt:2:"},
      {"field behind the picture",
       {{"f.txt", "m 2\nb p.pbm\nd late\n"}, {"p.pbm", Pbm({"#.", ".#"})}},
       "A4s-01 tagged f.txt lines=2\n",
       "f.txt:3:"},
      {"picture of the wrong height",
       {{"f.txt", "m 2\nb p.pbm\n"}, {"p.pbm", Pbm({"#.", ".#"})}},
       "A4s-01 tagged f.txt lines=3\n",
       "f.txt:2:"},
      {"missing picture file",
       {{"f.txt", "m 2\nb nothing.png\n"}},
       "A4s-01 tagged f.txt\n",
       "f.txt:2:"},
      {"record without its picture",
       {{"f.txt", "d $1hak\nm 2\n"}},
       "A4s-01 tagged f.txt\n",
       "f.txt:2:"},
      {"fields too long for the picture tag to be found",
       {{"f.txt", "d " + std::string(600, 'x') + "\nb p.pbm\n"}, {"p.pbm", Pbm({"#.", ".#"})}},
       "A4s-01 tagged f.txt lines=2\n",
       "f.txt:2:"},
  };
  for (const Case& c : cases) {
    auto fx = test::BuildFixture(c.files, c.manifest);
    // Non-fatal checks, so one run reports every case that fails and not just the first.
    EXPECT_FALSE(fx.result.ok) << c.what;
    EXPECT_NE(fx.result.message.find(c.where), std::string::npos)
        << c.what << ": " << fx.result.message;
    // The output must not appear even in part, as a caller could take an incomplete file for a
    // finished one.
    EXPECT_FALSE(fs::exists(fx.dataFile)) << c.what;
  }
}

// Sections are made side by side: with several broken sources among many
// sound ones, the build reports the first broken one in the manifest's
// order, as a build one section after the other would, every time.
TEST(ManifestTest, TheFirstBrokenSectionInTheManifestIsTheOneReported) {
  std::map<std::string, std::string> files;
  std::string manifest;
  for (int i = 0; i < 200; ++i) {
    const std::string name = "t" + std::to_string(i) + ".txt";
    // Sections 57, 58, 120 and 199 have a line too long for their record.
    const bool broken = i == 57 || i == 58 || i == 120 || i == 199;
    files[name] = broken ? "line " + std::to_string(i) + " that is too long\n" : "ok\n";
    // Sections are listed in numeric order, while the map of files sorts t10 before t2. Only the
    // manifest's order makes 57 the first broken one.
    manifest += "XS" + std::to_string(i) + " text " + name + " record=8\n";
  }
  // Repeated because the order in which parallel work finishes varies: a build that reported
  // whichever error came first could pass a single round by luck.
  for (int round = 0; round < 5; ++round) {
    auto fx = test::BuildFixture(files, manifest);
    ASSERT_FALSE(fx.result.ok);
    EXPECT_NE(fx.result.message.find("t57.txt:1:"), std::string::npos)
        << round << ": " << fx.result.message;
    EXPECT_FALSE(fs::exists(fx.dataFile));
  }
  // Without them the sections are all there, in their order.
  for (int i : {57, 58, 120, 199}) files["t" + std::to_string(i) + ".txt"] = "ok\n";
  // The same 200 sections with the four repaired, which shows that the refusals above came from
  // those lines and not from the number of sections.
  auto fx = test::BuildFixture(files, manifest);
  ASSERT_TRUE(fx.result.ok) << fx.result.message;
  std::vector<compiler::IndexEntry> entries;
  ASSERT_TRUE(compiler::ReadIndex(test::ReadBytes(fx.dataFile), entries).ok);
  EXPECT_EQ(entries.size(), 200u);
}

// A tagged record read back by the program's reader: the orientation byte,
// every field, one occurrence entry a line, and the picture rows.
TEST(TaggedCompilerTest, RecordsReadBackThroughTheFlawReader) {
  const std::vector<std::string> rows = {"#...##", "......", ".####.", "#....#"};
  // The literal is split behind \xb8 because a hex escape takes in all hex digits that follow, and
  // "14b" consists of nothing else. The picture path is given relative to the source tree.
  auto fx = test::BuildFixture({{"f.txt",
                                 "# demonstration record\n"
                                 "orientation U\n"
                                 "d $1Hak i \xc3\xb8vre ramme$POV03\n"
                                 "m 2\n"
                                 "t H 4s1 A45\n"
                                 "t - 20\xc3\xb8"
                                 "14b 7 n2a\n"
                                 "v vandrer\n"
                                 "b pictures/p.pbm\n"},
                                {"pictures/p.pbm", Pbm(rows)}},
                               "A4s2-1D tagged f.txt lines=4\n");
  ASSERT_TRUE(fx.result.ok) << fx.result.message;
  const FlawRecord r = ParseFlawRecord(Section(fx, "A4s2-1D"));
  ASSERT_TRUE(r.present);
  EXPECT_EQ(r.orientation, 'U');
  // In a description "ø" is kept as its code page 850 byte 9B; in an occurrence it is stored as a
  // plain "o", as the next but one check shows.
  EXPECT_EQ(r.description, "$1Hak i \x9bvre ramme$POV03");
  EXPECT_EQ(r.typeText, "2") << "a one-character text is stored so that it reads back";
  // Entries follow each other without a separator, 15 characters each in columns of 1, 6, 4 and 4:
  // "H", "4s1   ", "A45 " and four blanks where no note is given. The column widths are why
  // "4s12345" and "A1000" are refused elsewhere in these tests.
  EXPECT_EQ(r.occurrences, "H4s1   A45     -20o14b7   n2a ");
  EXPECT_EQ(r.wanderText, "vandrer");
  const std::vector<PictureLine> lines = DecodeFlawPicture(r.picture, 4);
  // Runs are pairs of first and last column, both inclusive: "#...##" has ink at 0 and from 4 to
  // 5.
  EXPECT_EQ(lines[0], (PictureLine{{0, 0}, {4, 5}}));
  EXPECT_TRUE(lines[1].empty());
  EXPECT_EQ(lines[2], (PictureLine{{1, 4}}));
  EXPECT_EQ(lines[3], (PictureLine{{0, 0}, {5, 5}}));
  // Asks for one row more than the record has: the decoder must hand out an empty line instead of
  // reading past the data.
  EXPECT_EQ(DecodeFlawPicture(r.picture, 5)[4], PictureLine{}) << "nothing behind the last row";
}

// A bicoloured frame-flaw record may have no picture: it ends in a field
// without text, whose tag ends the text before it.
TEST(TaggedCompilerTest, ARecordWithoutPictureEndsInAnEmptyField) {
  auto fx = test::BuildFixture({{"f.txt", "orientation O\nd $1hak$2lille\nm 2A\nz\n"}},
                               "T24-3 tagged f.txt\n");
  ASSERT_TRUE(fx.result.ok) << fx.result.message;
  // The orientation byte comes first, then for each field ESC, "*", a letter and the text. No
  // length is stored, so a text ends only where the next tag begins; the closing "z" is what ends
  // "2A".
  EXPECT_EQ(Section(fx, "T24-3"), "O\x1b*d$1hak$2lille\x1b*m2A\x1b*z");
  // Without the empty field the last text could not be read.
  auto without = test::BuildFixture({{"f.txt", "d $1hak\nm 2A\n"}}, "T24-3 tagged f.txt\n");
  EXPECT_FALSE(without.result.ok);
}

TEST(ManifestTest, FailedBuildKeepsThePreviousFileAndLeavesNoTemporary) {
  test::TempDir dir;
  dir.Write("src/a", "first");
  dir.Write("src/manifest.txt", "XONE bytes a\n");
  const fs::path out = dir / "SKV701.dat";
  ASSERT_TRUE(compiler::BuildDataFile(dir / "src", out).ok);
  // The bytes of the good build are kept for comparison, since checking only that the file exists
  // would not notice a rewritten one.
  const std::vector<uint8_t> before = test::ReadBytes(out);
  // The first section is still sound and the second has no source, so the build fails with part of
  // its work already possible.
  dir.Write("src/manifest.txt", "XONE bytes a\nXTWO bytes missing\n");
  EXPECT_FALSE(compiler::BuildDataFile(dir / "src", out).ok);
  EXPECT_EQ(test::ReadBytes(out), before);
  EXPECT_FALSE(fs::exists(dir / "SKV701.dat.tmp"));
}

// ---------------------------------------------------------------------------
// Glyph sets

bool SystemFaceAvailable() { return fs::exists(compiler::SystemFace()); }

// Checks every record of a compiled glyph set; returns the records.
void ExpectSoundGlyphRecords(const std::string& set, size_t recordSize, const std::string& label) {
  // Fatal, because every offset below is code * recordSize plus something and would run past the
  // end of a shorter set.
  ASSERT_EQ(set.size(), recordSize * fmt::kGlyphCount) << label;
  for (int code = 0; code < fmt::kGlyphCount; ++code) {
    const std::string_view r = std::string_view(set).substr(code * recordSize, recordSize);
    const auto byte = [&r](size_t i) { return static_cast<uint8_t>(r[i]); };
    const int width = byte(4) * 256 + byte(5);
    const int rows = byte(7);
    // Rows are filled up to whole bytes: a width of 10 takes 2.
    const size_t rowBytes = (static_cast<size_t>(width) + 7) / 8;
    SCOPED_TRACE(label + " code " + std::to_string(code));
    // The width is stored high byte first in bytes 4 and 5. With the high byte always 0, widthOf
    // below may read byte 5 alone.
    EXPECT_EQ(byte(4), 0) << "widths stay below 256";
    EXPECT_EQ(byte(0) | byte(1) | byte(2) | byte(6) | byte(8) | byte(9), 0) << "unused bytes are 0";
    // Has to come before the row loop, which would otherwise read into the next glyph or past the
    // view.
    ASSERT_LE(fmt::kGlyphHeaderSize + rows * rowBytes, recordSize);
    // The blank and code 255, the no-break space of code page 850, are the two characters that may
    // have no rows.
    if (code != ' ' && code != 255) {
      EXPECT_GT(rows, 0) << "a visible character has ink";
    }
    for (int y = 0; y < rows; ++y) {
      const uint8_t last = byte(fmt::kGlyphHeaderSize + y * rowBytes + rowBytes - 1);
      const int usedBits = width - 8 * static_cast<int>(rowBytes - 1);
      // Checks the padding of the row's last byte. For a width of 10, 2 bits are used and the mask
      // is 0x3F; for a width of 8 all bits are used and the mask is 0.
      EXPECT_EQ(last & (0xFF >> usedBits), 0) << "bits beyond the width, row " << y;
    }
  }
  // The renderer widens a "1" by 0.6 of its width; its advance then matches
  // the other digits to within a pixel.
  const auto widthOf = [&](char c) { return static_cast<uint8_t>(set[c * recordSize + 5]); };
  const int one = widthOf('1');
  for (char d = '2'; d <= '9'; ++d) EXPECT_EQ(widthOf(d), widthOf('0')) << label;
  // For example a "1" of width 5 grows by 3 to 8, matching digits 8 wide. Changing the widening in
  // the renderer means changing the 0.6 here too.
  EXPECT_LE(std::abs(one + static_cast<int>(std::lround(0.6 * one)) - widthOf('0')), 1) << label;
}

TEST(GlyphCompilerTest, EverySetOfTheTableCompilesAndFitsItsRecords) {
  // The glyphs are drawn from a font installed on the machine; without it the test is skipped,
  // since its absence says nothing about the compiler.
  if (!SystemFaceAvailable()) GTEST_SKIP() << "no " << compiler::SystemFace();
  for (const compiler::GlyphSetInfo& info : compiler::kGlyphSets) {
    compiler::GlyphOptions options{compiler::SystemFace(), info.pixelSize, info.recordSize,
                                   info.shrinkOversize};
    std::string set;
    const compiler::Result r = compiler::EncodeGlyphs(options, info.name, set);
    ASSERT_TRUE(r.ok) << r.message;
    ExpectSoundGlyphRecords(set, static_cast<size_t>(info.recordSize), info.name);
  }
}

TEST(GlyphCompilerTest, ManifestLineOfTheTableBuildsAndKeyCapsHoldTheCapitals) {
  if (!SystemFaceAvailable()) GTEST_SKIP() << "no " << compiler::SystemFace();
  const compiler::GlyphSetInfo& info = compiler::kGlyphSets[2];
  // The checks below rely on this set's record size of 48 and its 10 rows, so a reordered table
  // must stop the test here.
  ASSERT_STREQ(info.name, "0a028");
  auto fx = test::BuildFixture({}, compiler::GlyphSetManifestLine(info) + "\n");
  ASSERT_TRUE(fx.result.ok) << fx.result.message;
  const std::string set = Section(fx, "0a028");
  // Besides checking the records, this establishes the size of the set, on which the offsets c *
  // 48 + 3 below depend.
  ExpectSoundGlyphRecords(set, 48, "0a028");
  // A key cap leaves 10 rows above and including the baseline.
  for (char c : std::string("ABEFHMZ0123456789"))
    EXPECT_LE(static_cast<uint8_t>(set[c * 48 + 3]), 10) << c;
}

TEST(GlyphCompilerTest, OversizedGlyphsAreAnErrorUnlessShrinkingIsAsked) {
  if (!SystemFaceAvailable()) GTEST_SKIP() << "no " << compiler::SystemFace();
  // Height and record size are the same in both builds; only fit=shrink differs, so the outcome
  // depends on that option alone.
  auto refused = test::BuildFixture({}, "0a030 glyphs system height=30 record=48\n");
  EXPECT_FALSE(refused.result.ok);
  EXPECT_NE(refused.result.message.find("manifest.txt:1:"), std::string::npos)
      << refused.result.message;
  auto shrunk = test::BuildFixture({}, "0a030 glyphs system height=30 record=48 fit=shrink\n");
  ASSERT_TRUE(shrunk.result.ok) << shrunk.result.message;
  // Shrunken glyphs have to meet all the rules of ordinary ones, including equal digit widths and
  // clean row padding.
  ExpectSoundGlyphRecords(Section(shrunk, "0a030"), 48, "shrunk");
}

// ---------------------------------------------------------------------------
// The command-line tool

int RunTool(const std::string& command) {
  // Output is thrown away because only success counts. The value from std::system is a
  // platform-dependent status, so callers compare it with 0 and nothing else.
  return std::system((command + " >/dev/null 2>&1").c_str());
}

TEST(SkvdataToolTest, BuildsListsAndExtractsAndFailsOnBadInput) {
  const std::string tool = std::string(SKV_BINARY_DIR) + "/skvdata";
  // The tool is a separate build target, so its absence skips the test instead of failing it.
  if (!fs::exists(tool)) GTEST_SKIP() << "skvdata not built";
  test::TempDir dir;
  dir.Write("src/a", "ABC");
  dir.Write("src/manifest.txt", "XONE bytes a\n");
  const std::string data = (dir / "out.dat").string();
  // One section is not a data file the program can use: the build refuses
  // it unless the tree says it holds a part on purpose.
  EXPECT_NE(RunTool(tool + " build " + (dir / "src").string() + " -o " + data), 0);
  // A refused build leaves no file, so the file listed and extracted below can only come from the
  // --partial build.
  EXPECT_FALSE(fs::exists(data));
  EXPECT_EQ(RunTool(tool + " build --partial " + (dir / "src").string() + " -o " + data), 0);
  EXPECT_EQ(RunTool(tool + " list " + data), 0);
  EXPECT_EQ(RunTool(tool + " extract " + data + " xone -o " + (dir / "x.bin").string()), 0);
  // Exit status 0 alone would not show that the right section was written, so the content is
  // compared as well.
  EXPECT_EQ(ToString(test::ReadBytes(dir / "x.bin")), "ABC");
  EXPECT_NE(RunTool(tool + " extract " + data + " XTWO"), 0);
  EXPECT_NE(RunTool(tool), 0);
  EXPECT_NE(RunTool(tool + " frobnicate"), 0);
  dir.Write("src/manifest.txt", "XONE bytes b\n");
  // --partial is given here too, so that the failure comes from the missing source "b" and not
  // from the refusal of a one-section file.
  EXPECT_NE(RunTool(tool + " build --partial " + (dir / "src").string() + " -o " +
                    (dir / "bad.dat").string()),
            0);
  EXPECT_FALSE(fs::exists(dir / "bad.dat"));
}

}  // namespace
}  // namespace skv
