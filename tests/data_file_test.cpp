// The data file container: section names, FindSection on sound and damaged
// files, the bounded record reads and the record decoder.
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "data/data_format.h"
#include "session/data_access.h"
#include "session/session_state.h"
#include "tests/test_support.h"
#include "tools/compiler/data_compiler.h"
#include "tools/compiler/section_encoders.h"

namespace skv {
namespace {

namespace fmt = format;

// A small data file with two groups, øre names and sections of known bytes.
const test::DataFixture& LookupFixture() {
  // Built on the first call and kept for the whole run, so tests share one file and must not
  // change it. The result is not checked here; a caller asserts result.ok before using the file.
  // The literal is split after \xB8 because D and A are hex digits and would be taken into the
  // escape.
  static const test::DataFixture fixture = test::BuildFixture(
      {
          {"info.bin", "INFO"},
          {"helark.bin", "HELARK-BYTES"},
          {"tdat.bin", "0123456789"},
          {"tram.bin", "TRAM"},
          {"voo.bin", "plain O O"},
          {"vo-slash.bin", "O then slashed O"},
          {"last.bin", "LAST-OF-GROUP-T5"},
      },
      "AINFOF1  bytes info.bin\n"
      "AHELARK  bytes helark.bin\n"
      "T5\xC3\xB8"
      "DAT   bytes tdat.bin   # T5ODAT\n"
      "TRAMDAT  bytes tram.bin\n"
      "VOO      bytes voo.bin\n"
      "V\xC3\xB8\xC3\xB8      bytes vo-slash.bin # key VO + slashed O\n"
      "T5LAST   bytes last.bin     # group T5 again, after other groups\n");
  return fixture;
}

// Gives each test a new session on the shared file, so a status or position left by one test does
// not reach the next. A failed ASSERT in SetUp keeps the test body from running on a file that did
// not open.
class FindSectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const test::DataFixture& fx = LookupFixture();
    ASSERT_TRUE(fx.result.ok) << fx.result.message;
    ASSERT_TRUE(test::OpenDataFile(s, fx.dataFile));
  }
  // The bytes of the section found last, read from the position it leaves.
  std::string SectionBytes() {
    // The length comes from the section bounds but the start comes from the file position, so call
    // this straight after a successful FindSection. The read moves the position, so a second call
    // would not return the same bytes.
    return ReadBytes(s, static_cast<size_t>(s.data.sectionEnd - s.data.sectionStart));
  }
  SessionState s;
};

TEST(SectionNameTest, KeyIsUpperCasedPaddedAndCut) {
  struct Case {
    const char* text;
    const char* group;
    const char* name;
  };
  // The texts are code page 850 bytes: 9B is ø, 9D is Ø. Both O replacements come before the
  // upper-casing, and the V rows pin that order. V9B9D gives VO and O, because ø and Ø each lose
  // their first occurrence. Upper-casing first would make it VØØ and leave one Ø. V9B9B keeps a Ø,
  // since the second ø is raised after Ø was already looked for.
  const Case cases[] = {
      {"ainfof1", "AI", "NFOF1 "},
      {"T2s", "T2", "S     "},
      {"0a028", "0A", "028   "},
      {"VD20O14abc", "VD", "20O14A"},  // cut to 8 characters
      {"\x91x", "\x92X", "      "},    // æ -> Æ
      {"", "  ", "      "},
      // First ø, then first Ø become O; a second ø is upper-cased to Ø.
      {"T5\x9b", "T5", "O     "},
      {"V\x9b\x9b", "VO", "\x9d     "},
      {"V\x9d\x9d", "VO", "\x9d     "},
      {"V\x9b\x9d", "VO", "O     "},
  };
  for (const Case& c : cases) {
    const SectionKey key = SectionName(c.text);
    EXPECT_EQ(key.group, c.group) << c.text;
    EXPECT_EQ(key.name, c.name) << c.text;
  }
}

TEST_F(FindSectionTest, NamesInAnyCaseAndWithOSlashFindTheSameSection) {
  for (const char* name : {"AHELARK", "ahelark", "AhElArK"}) {
    FindSection(s, name);
    ASSERT_EQ(s.statusCode, 0) << name;
    // A lookup leaves the file at the start of the section, which SectionBytes relies on.
    EXPECT_EQ(s.data.file.Position(), s.data.sectionStart) << name;
    EXPECT_EQ(SectionBytes(), "HELARK-BYTES") << name;
  }
  // The literals are split after the escape because d and a are hex digits in either case.
  for (const char* name : {"T5\x9b"
                           "DAT",
                           "t5\x9b"
                           "dat",
                           "T5\x9d"
                           "DAT",
                           "T5ODAT"}) {
    FindSection(s, name);
    ASSERT_EQ(s.statusCode, 0) << name;
    EXPECT_EQ(SectionBytes(), "0123456789") << name;
  }
}

TEST_F(FindSectionTest, OnlyTheFirstOSlashBecomesO) {
  // The key is VO followed by Ø, one letter away from VOO, so the two sections are told apart by
  // the second ø alone.
  FindSection(s, "V\x9b\x9b");  // Vøø
  ASSERT_EQ(s.statusCode, 0);
  EXPECT_EQ(SectionBytes(), "O then slashed O");
  FindSection(s, "VOO");
  ASSERT_EQ(s.statusCode, 0);
  EXPECT_EQ(SectionBytes(), "plain O O");
  FindSection(s, "v\x9bo");  // vøo is VOO
  ASSERT_EQ(s.statusCode, 0);
  EXPECT_EQ(SectionBytes(), "plain O O");
}

TEST_F(FindSectionTest, BlankNameKeyGives90AndReadsNothing) {
  // A successful lookup first gives the bounds known values, so the loop can show that a blank
  // name leaves them alone.
  FindSection(s, "AHELARK");
  ASSERT_EQ(s.statusCode, 0);
  const int32_t start = s.data.sectionStart;
  const int32_t end = s.data.sectionEnd;
  // Moves off the section start that the lookup left, so a later position of 3 proves that nothing
  // was read or sought.
  ASSERT_TRUE(s.data.file.Seek(3));
  for (const char* name : {"AI", "T", ""}) {
    FindSection(s, name);
    EXPECT_EQ(s.statusCode, 90) << name;
    EXPECT_EQ(s.data.file.Position(), 3) << name;
    EXPECT_EQ(s.data.sectionStart, start);
    EXPECT_EQ(s.data.sectionEnd, end);
  }
}

TEST_F(FindSectionTest, MissingGroupOrNameGives91AndKeepsThePreviousSection) {
  FindSection(s, "TRAMDAT");
  ASSERT_EQ(s.statusCode, 0);
  const int32_t start = s.data.sectionStart;
  const int32_t end = s.data.sectionEnd;
  // Three ways to miss: group XI does not exist, group AI exists but lacks NFOF2, and TRAMDA is a
  // mere prefix of a real name. The last shows that names match on all six padded characters, AMDA
  // plus two blanks against AMDAT plus one.
  for (const char* name : {"XINFOF1", "AINFOF2", "TRAMDA"}) {
    FindSection(s, name);
    EXPECT_EQ(s.statusCode, 91) << name;
    EXPECT_EQ(s.data.sectionStart, start) << name;
    EXPECT_EQ(s.data.sectionEnd, end) << name;
  }
  // Unlike the bounds, the key fields follow the latest request even when it fails.
  EXPECT_EQ(s.data.groupKey, "TR");
  EXPECT_EQ(s.data.nameKey, "AMDA  ");
}

TEST_F(FindSectionTest, SectionsOfAGroupFollowEachOtherAndTheLastEndsAtTheEndRecord) {
  // Group T5 holds T5ODAT and T5LAST, although TRAMDAT and group VO come
  // between them in the manifest.
  FindSection(s, "T5ODAT");
  ASSERT_EQ(s.statusCode, 0);
  const int32_t end1 = s.data.sectionEnd;
  FindSection(s, "T5LAST");
  ASSERT_EQ(s.statusCode, 0);
  // A section has no stored length: it ends where the next record of its group says the next one
  // starts.
  EXPECT_EQ(s.data.sectionStart, end1);
  EXPECT_EQ(SectionBytes(), "LAST-OF-GROUP-T5");
  // The record behind the found one is the group's end record.
  EXPECT_EQ(s.data.recordBuffer.substr(0, 6), "      ");
}

TEST_F(FindSectionTest, PrintingAndFrameSections) {
  s.selection.issueLetter = "T";
  // Letter and value join to T5ø, which leads to T5ODAT once ø has become O.
  s.selection.currentValue = "5\x9b";  // 5ø
  FindPrintingSection(s);
  ASSERT_EQ(s.statusCode, 0);
  EXPECT_EQ(s.data.printingSectionStart, s.data.sectionStart);
  const int32_t printing = s.data.printingSectionStart;
  s.selection.currentValue = "7\x9b";
  FindPrintingSection(s);
  EXPECT_EQ(s.statusCode, 91);
  // A failed lookup must leave the remembered start alone, or later reads would use a section that
  // was not found.
  EXPECT_EQ(s.data.printingSectionStart, printing);

  // The status is still 91 from the lookup above, so the 0 below also shows that a new search
  // clears it.
  FindFrameSection(s);
  ASSERT_EQ(s.statusCode, 0);
  EXPECT_EQ(s.data.frameDataStart, s.data.sectionStart);
  EXPECT_EQ(ReadBytes(s, 4), "TRAM");
}

// ---------------------------------------------------------------------------
// Damaged files, built byte by byte.

std::string TopRecord(std::string_view group, int64_t subIndexPosition) {
  // A top record is 6 bytes: two for the group and four for the bias minus the position, low byte
  // first. The reader subtracts from the bias again, so a position of -5 is stored as the bias
  // plus 5.
  std::string r(group);
  const auto stored =
      static_cast<uint32_t>(static_cast<int32_t>(fmt::kTopIndexBias - subIndexPosition));
  for (int i = 0; i < 4; ++i) r += static_cast<char>(stored >> (8 * i));
  return r;
}

std::string SubRecord(std::string_view name6, int64_t position) {
  // A sub-index record is 10 bytes, a six-character name and a position stored as in TopRecord but
  // with its own bias.
  std::string r(name6);
  const auto stored = static_cast<uint32_t>(static_cast<int32_t>(fmt::kSubIndexBias - position));
  for (int i = 0; i < 4; ++i) r += static_cast<char>(stored >> (8 * i));
  return r;
}

std::string RawStored(std::string_view head, int32_t stored) {
  // Takes the stored number as it is, without a bias, so that a record can hold the integer limits
  // and test the arithmetic that undoes the bias.
  std::string r(head);
  for (int i = 0; i < 4; ++i) r += static_cast<char>(static_cast<uint32_t>(stored) >> (8 * i));
  return r;
}

// This is a whole end record, whereas kBlankName is just the name part: the end record of a
// sub-index still needs a position, which gives the end of the group's last section.
const std::string kTopEnd(6, ' ');
const std::string kBlankName(6, ' ');

// "AB" group at 12, one section "CDEF" of 4 bytes at 42 with the end record
// behind it: a sound file the hostile cases below damage one way each.
std::string SoundFile() {
  // Offsets: the top record takes 0 to 5, its end record 6 to 11, CDEF 12 to 21, the sub-index end
  // record 22 to 31 and DATA 32 to 35. Hence the section starts at 32 and ends at 36.
  return TopRecord("AB", 12) + kTopEnd + SubRecord("CDEF  ", 32) + SubRecord(kBlankName, 36) +
         "DATA";
}

TEST(FindSectionHostileTest, SoundHandMadeFileIsRead) {
  SessionState s;
  const std::string file = SoundFile();
  s.data.file.OpenImage(std::vector<uint8_t>(file.begin(), file.end()));
  FindSection(s, "ABCDEF");
  ASSERT_EQ(s.statusCode, 0);
  EXPECT_EQ(s.data.sectionStart, 32);
  EXPECT_EQ(s.data.sectionEnd, 36);
  EXPECT_EQ(ReadBytes(s, 4), "DATA");
}

TEST(FindSectionHostileTest, DamagedIndexesGiveAStatusAndStayInsideTheFile) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const std::string sound = SoundFile();
  // Positions are picked against the record sizes. With one group the sub-index starts at 12, so a
  // file of 12 bytes has a group pointing at its very end. With CDEF as the last record the file
  // stops at 22, and the end of the section cannot be read. Cutting the sound file to 30 leaves
  // its last record two bytes short.
  const Case cases[] = {
      {"empty file", ""},
      {"top index without end record", TopRecord("XY", 0) + TopRecord("ZZ", 0)},
      {"top index cut inside a record", TopRecord("XY", 0) + "  "},
      {"group position behind the file", TopRecord("AB", 100000) + kTopEnd},
      {"group position before the file", TopRecord("AB", -5) + kTopEnd},
      {"group position at the very end", TopRecord("AB", 12) + kTopEnd},
      {"stored position at the integer limits",
       RawStored("AB", std::numeric_limits<int32_t>::min()) + kTopEnd},
      {"sub-index without end record", TopRecord("AB", 12) + kTopEnd + SubRecord("OTHER ", 0)},
      {"sub-index cut inside a record",
       TopRecord("AB", 12) + kTopEnd + SubRecord("OTHER ", 0) + "XYZ"},
      {"found name without a following record",
       TopRecord("AB", 12) + kTopEnd + SubRecord("CDEF  ", 22)},
      {"found name with a cut following record",
       TopRecord("AB", 12) + kTopEnd + SubRecord("CDEF  ", 22) + "     "},
      {"sub-index pointing at the top index", TopRecord("AB", 0) + kTopEnd},
      {"sub-index pointing into itself", TopRecord("AB", 1) + kTopEnd + SubRecord("OTHER ", 0)},
      {"section end before its start", TopRecord("AB", 12) + kTopEnd + SubRecord("CDEF  ", 36) +
                                           SubRecord(kBlankName, 33) + "DATA"},
      {"section end behind the file", TopRecord("AB", 12) + kTopEnd + SubRecord("CDEF  ", 32) +
                                          SubRecord(kBlankName, 9999) + "DATA"},
      {"section start before the file", TopRecord("AB", 12) + kTopEnd + SubRecord("CDEF  ", -1) +
                                            SubRecord(kBlankName, 36) + "DATA"},
      {"section positions at the integer limits",
       TopRecord("AB", 12) + kTopEnd + RawStored("CDEF  ", std::numeric_limits<int32_t>::max()) +
           RawStored(kBlankName, std::numeric_limits<int32_t>::min()) + "DATA"},
      {"sound file cut short", sound.substr(0, 30)},
  };
  for (const Case& c : cases) {
    SessionState s;
    s.data.file.OpenImage(std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()));
    // Marker values that no lookup here should replace, as a failed one must not store
    // half-checked bounds.
    s.data.sectionStart = 7;
    s.data.sectionEnd = 8;
    FindSection(s, "ABCDEF");
    // Either failure status will do; what matters is that damage is never reported as found.
    EXPECT_TRUE(s.statusCode == 91 || s.statusCode == 1) << c.what << ": status " << s.statusCode;
    EXPECT_EQ(s.data.sectionStart, 7) << c.what;
    EXPECT_EQ(s.data.sectionEnd, 8) << c.what;
    EXPECT_GE(s.data.file.Position(), 0) << c.what;
    // A position equal to the size is allowed, since it is where reading the last byte leaves the
    // file.
    EXPECT_LE(s.data.file.Position(), s.data.file.Size()) << c.what;
  }
}

// Bytes of a sound file's index changed at random (with a fixed seed): every
// lookup ends with a status, and a section it reports lies inside the file.
TEST(FindSectionHostileTest, RandomlyDamagedIndexesNeverLeaveTheFile) {
  const test::DataFixture& fx = LookupFixture();
  ASSERT_TRUE(fx.result.ok) << fx.result.message;
  const std::vector<uint8_t> sound = test::ReadBytes(fx.dataFile);
  // The generator's sequence is fixed by the C++ standard, and taking remainders avoids the
  // library distributions, whose results may differ, so a failing round can be repeated.
  std::mt19937 random(20240601);
  const char* names[] = {"AINFOF1", "AHELARK", "T5ODAT", "TRAMDAT", "VOO", "T5LAST", "ZZTOP"};
  for (int round = 0; round < 2000; ++round) {
    std::vector<uint8_t> bytes = sound;
    const int changes = 1 + static_cast<int>(random() % 4);
    // Five groups and seven sections give 6 * 6 + 12 * 10 = 156 index bytes, so offsets below 120
    // hit the index and not section data. Two changes may fall on the same byte.
    for (int i = 0; i < changes; ++i) bytes[random() % 120] = static_cast<uint8_t>(random());
    // Every fifth round also cuts the file, to anything from no bytes to one less than its size.
    if (round % 5 == 0) bytes.resize(random() % bytes.size());
    SessionState s;
    // Opened as an image, because opening by name would refuse the changed bytes on their check
    // sum before a lookup could meet them.
    s.data.file.OpenImage(bytes);
    for (const char* name : names) {
      FindSection(s, name);
      // Status 1 is not accepted here, unlike in the hand-made cases: damage in an open file has
      // to end as not found.
      ASSERT_TRUE(s.statusCode == 0 || s.statusCode == 91) << "round " << round << " " << name;
      if (s.statusCode == 0) {
        ASSERT_LE(0, s.data.sectionStart);
        ASSERT_LE(s.data.sectionStart, s.data.sectionEnd);
        ASSERT_LE(s.data.sectionEnd, s.data.file.Size());
        ASSERT_EQ(s.data.file.Position(), s.data.sectionStart);
      }
    }
    std::vector<compiler::IndexEntry> entries;
    compiler::ReadIndex(bytes, entries);  // must end, whatever it says
    // The return value is ignored, so entries gathered before a fault was met are held to the same
    // bounds.
    for (const compiler::IndexEntry& e : entries) {
      ASSERT_LE(0, e.start);
      ASSERT_LE(e.start, e.end);
      ASSERT_LE(e.end, static_cast<int64_t>(bytes.size()));
    }
  }
}

TEST(FindSectionHostileTest, ClosedFileGivesStatus1) {
  SessionState s;
  // The name has a full key, so the status comes from the closed file and not from a blank name.
  FindSection(s, "AINFOF1");
  EXPECT_EQ(s.statusCode, 1);
}

// ---------------------------------------------------------------------------
// Record reads

TEST(DataFileReadTest, IntegersAreLittleEndianAndSigned) {
  SessionState s;
  s.data.file.OpenImage({0x34, 0x12, 0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0x80});
  EXPECT_EQ(ReadInt16(s), 0x1234);
  EXPECT_EQ(ReadInt16(s), -2);
  EXPECT_EQ(ReadInt32(s), 0x12345678);
  // The last byte, 0x80, carries the sign bit, so the value is negative; the cast is needed
  // because the literal is unsigned.
  EXPECT_EQ(ReadInt32(s), static_cast<int32_t>(0x80FFFFFF));
  EXPECT_EQ(s.statusCode, 0);
}

TEST(DataFileReadTest, ReadsPastTheEndFailWithStatus1AndReadNothing) {
  SessionState s;
  s.data.file.OpenImage({1, 2, 3});
  // Leaves two of the three bytes, too few for the four-byte and three-byte reads below but
  // exactly enough for ReadText.
  ASSERT_TRUE(s.data.file.Seek(1));
  EXPECT_EQ(ReadInt32(s), 0);
  EXPECT_EQ(s.statusCode, 1);
  EXPECT_EQ(s.data.file.Position(), 1);
  // Reset by hand so that the next check sees the status of its own read and not the old one.
  s.statusCode = 0;
  EXPECT_EQ(ReadBytes(s, 3), "");
  EXPECT_EQ(s.statusCode, 1);
  s.statusCode = 0;
  EXPECT_EQ(ReadText(s, 2), "\x02\x03");
  EXPECT_EQ(s.statusCode, 0);
  EXPECT_EQ(ReadInt16(s), 0);
  EXPECT_EQ(s.statusCode, 1);
  // Seeking to 3, the size, would be a valid position; 4 and -1 lie just outside, and a refused
  // seek leaves the position where it was.
  EXPECT_FALSE(s.data.file.Seek(4));
  EXPECT_FALSE(s.data.file.Seek(-1));
  EXPECT_EQ(s.data.file.Position(), 3);
}

TEST(DecodeRecordTest, GivesA24CharacterLineWithTheFixedBlanks) {
  std::string stored;
  // Steps of 14 give 18 different values up to 238, which fit a byte, so a character in the wrong
  // column shows.
  for (int i = 0; i < 18; ++i) stored += static_cast<char>(i * 14);  // no blanks decoded
  const std::string line = DecodeRecordBytes(stored);
  ASSERT_EQ(line.size(), 24u);
  // The 18 stored bytes fill the other columns, and these six make up the 24.
  for (size_t column : {8u, 9u, 14u, 15u, 16u, 17u}) EXPECT_EQ(line[column], ' ') << column + 1;
  // d1 = K - b18 comes first.
  EXPECT_EQ(static_cast<uint8_t>(line[0]), fmt::kRecordKey - 17 * 14);
  EXPECT_EQ(static_cast<uint8_t>(line[23]), fmt::kRecordKey - 0);
}

TEST(DecodeRecordTest, DecodesWhatTheCompilerWrote) {
  // The source has blanks in the six fixed columns, which are not stored; other text there would
  // be lost and the round trip would fail.
  const std::string source = "A17<x?    2/3     C12.34";
  const std::string stored = compiler::EncodeRecordLine(source);
  ASSERT_EQ(stored.size(), 18u);
  SessionState s;
  s.data.file.OpenImage(std::vector<uint8_t>(stored.begin(), stored.end()));
  EXPECT_EQ(DecodeRecord(s), source);
  EXPECT_EQ(s.statusCode, 0);
  // The first record used up all 18 bytes of the image.
  EXPECT_EQ(DecodeRecord(s), "") << "a short read gives the empty text";
  EXPECT_EQ(s.statusCode, 1);
}

TEST(DecodeRecordTest, DescrambleTextReversesAndKeepsTrailingBlanks) {
  std::string text =
      "Trykt 1875, pl\x86"
      "de I";
  // Padding to the record size puts blanks at the end, and because the text is stored reversed,
  // the first stored byte is the key minus a blank.
  text.resize(fmt::kPrintingInfoRecordSize, ' ');
  const std::string stored = compiler::Scramble(text);
  EXPECT_EQ(static_cast<uint8_t>(stored[0]), fmt::kRecordKey - ' ');
  EXPECT_EQ(DescrambleText(stored), text);
}

}  // namespace
}  // namespace skv
