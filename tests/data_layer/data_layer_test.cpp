// The data layer on its own: this test program links the data library and
// nothing above it. Images are built byte by byte here, not by the data
// compiler, which lives in a layer above.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "data/checksum.h"
#include "data/data_file.h"
#include "data/data_format.h"

namespace skv {
namespace {

namespace fs = std::filesystem;
namespace fmt = format;

// Tests the reading side of a data file: the index and what makes it refused, section lookup by
// name, bounded reads, record decoding, opening by path and the check sum. An image is a top index
// of 6-byte group records, a sub-index of 10-byte section records per group, then the section
// bytes; positions are stored as a bias minus the position, low byte first. Image builds such
// bytes for OpenImage, which takes them without a check record, while Sealed adds the padding and
// check record that Open wants on disk. The damage cases join the same record builders by hand, so
// their numbers hang on the record sizes.
std::string Int32Bytes(int64_t value) {
  std::string r;
  const auto bits = static_cast<uint32_t>(static_cast<int32_t>(value));
  for (int i = 0; i < 4; ++i) r += static_cast<char>(bits >> (8 * i));
  return r;
}
// The position is 64 bits wide so that the damage cases can pass negative and extreme values; the
// difference is cut to 32 bits only when it is stored.
std::string TopRecord(std::string_view group, int64_t at) {
  return std::string(group) + Int32Bytes(fmt::kTopIndexBias - at);
}
std::string SubRecord(std::string_view name6, int64_t at) {
  return std::string(name6) + Int32Bytes(fmt::kSubIndexBias - at);
}
// A whole blank top record, position bytes included. kBlankName is equally long but is only the
// name part of a sub-index record, and a position must still follow it.
const std::string kTopEnd(6, ' ');
const std::string kBlankName(6, ' ');

// A sound image laid out as the data compiler lays it out: the top index,
// the sub-indexes in group order, then the sections in the same order.
struct Section {
  // Must be exactly six characters, padded with blanks, or the records behind it shift.
  std::string name6;
  std::string bytes;
};
struct Group {
  std::string key;
  std::vector<Section> sections;
};
// Makes two passes over the groups with one running position. For kGroups the top index takes 4 *
// 6 = 24 bytes, so the sub-indexes start at 24, 64 and 84 and the first section at 114. The
// trailer is bytes that no index record covers.
std::vector<uint8_t> Image(const std::vector<Group>& groups, const std::string& trailer = "") {
  int64_t at = static_cast<int64_t>((groups.size() + 1) * fmt::kTopRecordSize);
  std::string top, subs, data;
  for (const Group& g : groups) {
    top += TopRecord(g.key, at);
    at += static_cast<int64_t>((g.sections.size() + 1) * fmt::kSubRecordSize);
  }
  // Here the position has moved past the last sub-index and stands on the first section byte. Both
  // passes must take the groups in the same order, or the top records point at the wrong
  // sub-indexes.
  for (const Group& g : groups) {
    for (const Section& s : g.sections) {
      subs += SubRecord(s.name6, at);
      at += static_cast<int64_t>(s.bytes.size());
      data += s.bytes;
    }
    // The end record carries the position behind the group's last section, which is where that
    // section ends; without it the last section would have no length.
    subs += SubRecord(kBlankName, at);
  }
  const std::string all = top + kTopEnd + subs + data + trailer;
  return std::vector<uint8_t>(all.begin(), all.end());
}
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// An image as the data compiler finishes it: the padding and the check record.
std::vector<uint8_t> Sealed(std::vector<uint8_t> image) {
  image.resize(image.size() + fmt::kPaddingSize, 0);
  // Taken after the padding is added and before the record is, so a changed padding byte is
  // noticed and the sum does not cover itself.
  const uint32_t check = Crc32(image);
  const std::string record =
      std::string(fmt::kCheckMark, fmt::kCheckMarkSize) + Int32Bytes(static_cast<int32_t>(check));
  image.insert(image.end(), record.begin(), record.end());
  return image;
}

// Holds an empty section between two filled ones, a group with a single section, and two names
// that differ only in O against Ø (\x9d), so that a lookup mixing them up shows.
const std::vector<Group> kGroups = {
    {"0A", {{"028   ", "GLYPHS"}, {"042   ", ""}, {"056   ", "LARGE"}}},
    {"T5", {{"ODAT  ", "0123456789"}}},
    {"VO", {{"O     ", "plain"}, {"\x9d     ", "slashed"}}},
};

class DataLayerLookup : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(file.OpenImage(Image(kGroups)).ok()); }
  // Turns a lookup into one comparable text: the section's bytes, or "status N" when nothing was
  // found, so a failed expectation shows the reason.
  std::string Found(std::string_view name) {
    const SectionLookup found = FindSection(file, name);
    if (!found.Found()) return "status " + std::to_string(static_cast<int>(found.status));
    return std::string(file.View(found.range));
  }
  DataFile file;
};

TEST_F(DataLayerLookup, FindsEverySectionByItsNameInAnyCase) {
  EXPECT_TRUE(file.IndexSound());
  EXPECT_EQ(file.Index().size(), 6u);
  EXPECT_EQ(Found("0a028"), "GLYPHS");
  EXPECT_EQ(Found("0A056"), "LARGE");
  EXPECT_EQ(Found("0a042"), "") << "an empty section is found and empty";
  // The literal is split because a hex escape takes in all hex digits that follow: "\x9bda" would
  // be read as one oversized character.
  EXPECT_EQ(Found("t5\x9b"
                  "dat"),
            "0123456789")
      << "ø becomes O";
  // The first ø gives the O of group "VO"; the second becomes \x9d and picks the slashed section,
  // not the one named "O".
  EXPECT_EQ(Found("V\x9b\x9b"), "slashed") << "the second ø is upper-cased to Ø";
  EXPECT_EQ(Found("VOO"), "plain");
  // The name left after the cut is "OXYZAB", which must not match the section "O" merely because
  // it begins like it.
  EXPECT_EQ(Found("VOOXYZABC"), "status 91") << "cut to eight characters: VOOXYZAB";
}

TEST_F(DataLayerLookup, BlankMissingAndClosedGiveTheirStatusesAndReadNothing) {
  // Any position other than the start would do; it lets the loop notice a lookup that moves or
  // rewinds the reader.
  ASSERT_TRUE(file.Seek(3));
  const struct {
    const char* name;
    LookupStatus status;
  } cases[] = {
      {"", LookupStatus::kBlankName},     {"0A", LookupStatus::kBlankName},
      {"0a099", LookupStatus::kNotFound}, {"XX028", LookupStatus::kNotFound},
      {"T5ODA", LookupStatus::kNotFound}, {"0a028", LookupStatus::kFound},
  };
  // "0A" is blank because nothing is left for the section name after the two group characters, and
  // "T5ODA" shows that a shortened name does not match "ODAT".
  for (const auto& c : cases) {
    EXPECT_EQ(FindSection(file, c.name).status, c.status) << c.name;
    EXPECT_EQ(file.Position(), 3) << "a lookup leaves the read position alone: " << c.name;
  }
  const SectionLookup key = FindSection(file, "t5odat");
  EXPECT_EQ(key.key.group, "T5");
  EXPECT_EQ(key.key.name, "ODAT  ");

  DataFile closed;
  EXPECT_EQ(FindSection(closed, "0a028").status, LookupStatus::kFailed);
  // A blank name is reported even on a closed file, so the name is judged before the file is.
  EXPECT_EQ(FindSection(closed, "0a").status, LookupStatus::kBlankName);
}

TEST_F(DataLayerLookup, TheIndexHoldsEverySectionInOrderWithTheRecordThatGivesItsEnd) {
  const std::vector<IndexEntry>& index = file.Index();
  ASSERT_EQ(index.size(), 6u);
  // Holds across group borders too: "0A056" ends at 125, taken from its group's end record, and
  // "T5ODAT" starts at 125.
  for (size_t i = 0; i + 1 < index.size(); ++i) EXPECT_EQ(index[i].end, index[i + 1].start) << i;
  // The record behind the last section of a group is the group's end record.
  const IndexEntry* last = FindSection(file, "0a056").entry;
  ASSERT_NE(last, nullptr);
  // Group 0A has its records at 24, 34 and 44, so the one behind "056" is at 54 and its first six
  // bytes are the blank name.
  EXPECT_EQ(file.View({last->nextRecordAt, last->nextRecordAt + 6}), kBlankName);
  EXPECT_EQ(last->end, FindSection(file, "T5ODAT").range.start);
}

// ---------------------------------------------------------------------------
// Damaged indexes

TEST(DataLayerIndex, DamagedIndexesAreRefusedWithWhatIsWrong) {
  // One group "AB" with one section "CDEF" of 4 bytes, and the ways of
  // damaging it.
  const std::string sound =
      TopRecord("AB", 12) + kTopEnd + SubRecord("CDEF  ", 32) + SubRecord(kBlankName, 36) + "DATA";
  struct Case {
    const char* what;
    std::string bytes;
    // Matched as a substring, so a case can leave out the changing parts of the message.
    const char* detail;  // part of the message
  };
  // Each case should be wrong in the one way its message names. With three sub-index records the
  // data starts at 12 + 30 = 42, so in the swapped case "CDEF" starts at 44 but ends at 42, where
  // "GHIJ" starts. The group named twice has separate sub-indexes at 18 and 28, so that they do
  // not overlap and only the name is at fault.
  const Case cases[] = {
      {"top index without end record", TopRecord("XY", 0) + TopRecord("ZZ", 0),
       "the top index has no end record"},
      {"top index cut inside a record", TopRecord("XY", 0) + "  ", "no end record"},
      {"group behind the file", TopRecord("AB", 100000) + kTopEnd, "points outside the file"},
      {"group before the file", TopRecord("AB", -5) + kTopEnd, "points outside the file"},
      {"group at the top index", TopRecord("AB", 0) + kTopEnd, "points into the top index"},
      {"group at the integer limit", TopRecord("AB", -int64_t{0x7FFFFFFF}) + kTopEnd,
       "points outside"},
      {"sub-index without end record",
       TopRecord("AB", 12) + kTopEnd + SubRecord("OTHER ", 32) + SubRecord("MORE  ", 32),
       "the sub-index of group 'AB' has no end record"},
      {"sub-index cut inside its end record",
       TopRecord("AB", 12) + kTopEnd + SubRecord("CDEF  ", 32) + "     ", "has no end record"},
      {"section end behind the file",
       TopRecord("AB", 12) + kTopEnd + SubRecord("CDEF  ", 32) + SubRecord(kBlankName, 9999) +
           "DATA",
       "section 'ABCDEF' lies outside the file"},
      {"section start before the file",
       TopRecord("AB", 12) + kTopEnd + SubRecord("CDEF  ", -1) + SubRecord(kBlankName, 36) + "DATA",
       "lies outside the file"},
      {"sections of a group swapped",
       TopRecord("AB", 12) + kTopEnd + SubRecord("CDEF  ", 44) + SubRecord("GHIJ  ", 42) +
           SubRecord(kBlankName, 46) + "DATA",
       "section 'ABCDEF' ends before it starts"},
      {"section inside the index",
       TopRecord("AB", 12) + kTopEnd + SubRecord("CDEF  ", 0) + SubRecord(kBlankName, 36) + "DATA",
       "lies inside the index"},
      {"two groups sharing a sub-index",
       TopRecord("AB", 18) + TopRecord("CD", 18) + kTopEnd + SubRecord("CDEF  ", 38) +
           SubRecord(kBlankName, 42) + "DATA",
       "overlap"},
      {"a group named twice",
       TopRecord("AB", 18) + TopRecord("AB", 28) + kTopEnd + SubRecord(kBlankName, 38) +
           SubRecord(kBlankName, 38),
       "group 'AB' is named twice"},
      {"a section named twice",
       TopRecord("AB", 12) + kTopEnd + SubRecord("CDEF  ", 42) + SubRecord("CDEF  ", 42) +
           SubRecord(kBlankName, 46) + "DATA",
       "section 'ABCDEF' is named twice"},
  };
  for (const Case& c : cases) {
    // A new object per case, so that nothing from an earlier image can satisfy the expectations.
    DataFile file;
    const DataFileCheck check = file.OpenImage(Bytes(c.bytes));
    EXPECT_EQ(check.status, DataFileStatus::kDamaged) << c.what;
    EXPECT_NE(check.detail.find(c.detail), std::string::npos) << c.what << ": " << check.detail;
    EXPECT_FALSE(file.IndexSound()) << c.what;
    EXPECT_TRUE(file.Index().empty()) << c.what;
    // The status is kNotFound and not the kFailed of a closed file: the image is open, only its
    // index is empty.
    EXPECT_EQ(FindSection(file, "ABCDEF").status, LookupStatus::kNotFound) << c.what;
    // The image is still there for the reads of a test or a tool.
    EXPECT_EQ(file.Size(), static_cast<int64_t>(c.bytes.size())) << c.what;
  }
  // The undamaged image must open, or the refusals above would prove nothing about the damage.
  DataFile file;
  EXPECT_TRUE(file.OpenImage(Bytes(sound)).ok());
  EXPECT_EQ(std::string(file.View(FindSection(file, "ABCDEF").range)), "DATA");
  EXPECT_EQ(file.OpenImage({}).status, DataFileStatus::kEmpty);
}

// A top index of a hundred thousand groups that all point at one long
// sub-index: the index is refused after about one walk of it, not after a
// walk per group.
TEST(DataLayerIndex, GroupsSharingOneLongSubIndexAreRefusedAfterOneWalk) {
  // Hides the kGroups of the namespace inside this test.
  constexpr int kGroups = 100000;
  // The top index with its end record takes 100001 * 6 = 600006 bytes, and the shared sub-index
  // starts right behind it.
  const int64_t subIndex = (kGroups + 1) * 6;
  std::string image;
  for (int g = 0; g < kGroups; ++g) {
    // The two letters repeat after 26 * 26 = 676 groups, so names occur twice as well; the test
    // expects the overlap to be what is reported.
    image += std::string{static_cast<char>('A' + g % 26), static_cast<char>('A' + g / 26 % 26)};
    image += Int32Bytes(fmt::kTopIndexBias - subIndex);
  }
  image += kTopEnd;
  // Together with the end record this makes 200001 records. Walking them once per group would mean
  // about twenty billion record reads.
  for (int r = 0; r < 200000; ++r) image += SubRecord("NAME  ", subIndex);
  image += SubRecord(kBlankName, subIndex);
  DataFile file;
  const DataFileCheck check = file.OpenImage(Bytes(image));
  EXPECT_EQ(check.status, DataFileStatus::kDamaged);
  EXPECT_NE(check.detail.find("overlap"), std::string::npos) << check.detail;
}

// ---------------------------------------------------------------------------
// Bounded reads

TEST(DataLayerReads, TheSectionReaderNeverLeavesItsSection) {
  DataFile file;
  ASSERT_TRUE(file.OpenImage(Image(kGroups, "TRAILER")).ok());
  // This section lies at 125 to 135 with the VO sections and the trailer behind it, so a read that
  // ran over would find real bytes instead of the end of the file.
  const SectionLookup found = FindSection(file, "T5ODAT");
  ASSERT_TRUE(found.Found());
  SectionReader reader(file, found.range);
  std::string out;
  int16_t i16 = 0;
  int32_t i32 = 0;
  ASSERT_TRUE(reader.Read(4, out));
  EXPECT_EQ(out, "0123");
  ASSERT_TRUE(reader.ReadInt16(i16));
  // Low byte first: '4' is 52 and '5' is 53, which gives 52 + 256 * 53 = 13620.
  EXPECT_EQ(i16, '4' + 256 * '5');
  ASSERT_TRUE(reader.ReadInt32(i32));
  EXPECT_EQ(reader.Remaining(), 0);
  EXPECT_FALSE(reader.Read(1, out)) << "the next section's bytes are not this section's";
  EXPECT_FALSE(reader.ReadInt16(i16));
  EXPECT_FALSE(reader.Skip(1));
  // Positions given to Seek count from the start of the file, not of the section.
  EXPECT_FALSE(reader.Seek(found.range.end + 1));
  EXPECT_FALSE(reader.Seek(found.range.start - 1));
  ASSERT_TRUE(reader.Seek(found.range.start + 8));
  EXPECT_FALSE(reader.ReadInt32(i32)) << "two bytes left";
  // Gets "89", so the refused four-byte read before it used up nothing.
  EXPECT_TRUE(reader.Read(2, out));
  EXPECT_EQ(out, "89");

  // A range reaching past the file is cut at its end.
  SectionReader wide(file, {file.Size() - 3, file.Size() + 1000});
  EXPECT_EQ(wide.Remaining(), 3);
  EXPECT_TRUE(wide.Read(3, out));
  EXPECT_EQ(out, "LER");
  SectionReader backwards(file, {10, 5});
  EXPECT_EQ(backwards.Remaining(), 0);
  EXPECT_EQ(file.View({-1, 3}), "");
  EXPECT_EQ(file.View({5, 4}), "");
  EXPECT_EQ(file.View({file.Size(), file.Size() + 1}), "");
}

TEST(DataLayerReads, StoredRecordsDecodeToTheirLines) {
  std::string stored;
  // Stores 'a' to 'r' as the key minus the letter, 18 bytes in all, which is one record.
  for (int i = 0; i < 18; ++i) stored += static_cast<char>(fmt::kRecordKey - ('a' + i));
  // Stored last byte first: the line begins with the last stored byte.
  std::string image = stored + "xyz";
  DataFile file;
  // The result is not looked at: these bytes are no index, and the reader works on the image
  // whether or not its index is sound.
  file.OpenImage(Bytes(image));
  SectionReader reader(file, {0, file.Size()});
  std::string line;
  ASSERT_TRUE(reader.DecodeRecord(line));
  // The 18 characters come out in reverse as groups of 8, 4 and 6, with two and then four blanks
  // put between them, giving a line of 24.
  EXPECT_EQ(line, "rqponmlk  jihg    fedcba");
  EXPECT_FALSE(reader.DecodeRecord(line)) << "three bytes are no record";
  EXPECT_EQ(DecodeRecordBytes("short"), "");
}

// ---------------------------------------------------------------------------
// Opening a file

class DataLayerOpen : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "skivora-data-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs the string's own buffer, and dir_
    // may be set only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    // Gives access back in case a test stopped while the file had no permissions. The error code
    // keeps a missing file from throwing here.
    fs::permissions(dir_ / "SKV701.dat", fs::perms::owner_all, ignored);
    fs::remove_all(dir_, ignored);
  }
  fs::path Name() const { return dir_ / "SKV701.dat"; }
  // Replaces any earlier contents. The stream is a temporary, so the file is flushed and closed
  // before the caller opens it.
  void Write(const std::vector<uint8_t>& bytes) {
    std::ofstream(Name(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  fs::path dir_;
};

TEST_F(DataLayerOpen, EachKindOfNameIsReportedAsWhatItIs) {
  DataFile file;
  EXPECT_EQ(file.Open(Name()).status, DataFileStatus::kMissing);
  EXPECT_FALSE(file.IsOpen());

  fs::create_directory(Name());
  EXPECT_EQ(file.Open(Name()).status, DataFileStatus::kDirectory);
  // The name must be free before the next kind of entry can be made under it; for the links below,
  // remove takes away the link and not its target.
  fs::remove(Name());

  ASSERT_EQ(mkfifo(Name().c_str(), 0644), 0);
  // Opening a pipe for reading would wait for a writer; it is not opened.
  EXPECT_EQ(file.Open(Name()).status, DataFileStatus::kFifo);
  fs::remove(Name());

  fs::create_symlink(dir_ / "nowhere", Name());
  EXPECT_EQ(file.Open(Name()).status, DataFileStatus::kMissing) << "a link to nothing";
  fs::remove(Name());

  fs::create_symlink("/dev/null", Name());
  EXPECT_EQ(file.Open(Name()).status, DataFileStatus::kNotRegular);
  fs::remove(Name());

  // Unlike OpenImage, Open needs the check record, hence the sealed image.
  Write(Sealed(Image(kGroups)));
  EXPECT_TRUE(file.Open(Name()).ok());
  EXPECT_EQ(std::string(file.View(FindSection(file, "0a028").range)), "GLYPHS");
}

TEST_F(DataLayerOpen, EmptyCutAndChangedFilesAreRefused) {
  const std::vector<uint8_t> sound = Sealed(Image(kGroups));
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    DataFileStatus status;
    const char* detail;
  };
  auto cut = [&](size_t size) {
    std::vector<uint8_t> b = sound;
    b.resize(size);
    return b;
  };
  auto flipped = [&](size_t at) {
    std::vector<uint8_t> b = sound;
    // Flipping one bit always changes the byte, whatever its value.
    b[at] ^= 0x20;
    return b;
  };
  // Four top records, then the sub-indexes: 3 + 1, 1 + 1 and 2 + 1 records.
  const size_t indexSize = 4 * 6 + (4 + 2 + 3) * 10;
  // The index is judged before the check sum: cut to 9 bytes, the first group's position 24 is
  // outside the file, and cut to 117, "GLYPHS" would end at 120. Cuts in the padding or the record
  // leave the index whole, so the missing record is reported. The flipped bytes leave all
  // positions readable, and only the sum shows them.
  const Case cases[] = {
      {"empty", {}, DataFileStatus::kEmpty, "empty"},
      {"cut inside the top index", cut(9), DataFileStatus::kDamaged, "outside the file"},
      {"cut inside a section", cut(indexSize + 3), DataFileStatus::kDamaged, "outside the file"},
      {"cut inside the padding", cut(sound.size() - 100), DataFileStatus::kDamaged,
       "no check record"},
      {"cut inside the check record", cut(sound.size() - 3), DataFileStatus::kDamaged,
       "no check record"},
      {"a byte of a section changed", flipped(indexSize + 2), DataFileStatus::kDamaged,
       "check sum does not match"},
      {"a byte of the padding changed", flipped(sound.size() - 200), DataFileStatus::kDamaged,
       "check sum does not match"},
      {"a section name changed", flipped(4 * 6 + 1), DataFileStatus::kDamaged,
       "check sum does not match"},
      {"the check sum changed", flipped(sound.size() - 1), DataFileStatus::kDamaged,
       "check sum does not match"},
  };
  for (const Case& c : cases) {
    Write(c.bytes);
    DataFile file;
    const DataFileCheck check = file.Open(Name());
    EXPECT_EQ(check.status, c.status) << c.what;
    EXPECT_NE(check.detail.find(c.detail), std::string::npos) << c.what << ": " << check.detail;
    EXPECT_FALSE(file.IndexSound()) << c.what;
    EXPECT_EQ(FindSection(file, "0a028").status, LookupStatus::kNotFound) << c.what;
  }
}

TEST(DataLayerChecksum, Crc32IsTheZipAndPngCheckSum) {
  const std::string check = "123456789";
  EXPECT_EQ(Crc32(Bytes(check)), 0xCBF43926u);
  EXPECT_EQ(Crc32({}), 0u);
  // Every length up to past the wide steps of the folding gives what a byte
  // at a time gives, and so does the sum of a file taken in two pieces.
  std::vector<uint8_t> bytes;
  uint32_t simple = 0;
  for (int n = 0; n < 300; ++n) {
    uint32_t c = 0xFFFFFFFFu;
    for (uint8_t b : bytes) {
      c ^= b;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    simple = c ^ 0xFFFFFFFFu;
    EXPECT_EQ(Crc32(bytes), simple) << n << " bytes";
    const std::span<const uint8_t> all(bytes);
    const size_t cut = bytes.size() / 3;
    EXPECT_EQ(Crc32(all.subspan(cut), Crc32(all.first(cut))), simple)
        << n << " bytes in two pieces";
    bytes.push_back(static_cast<uint8_t>(n * 37 + 11));
  }
}

// The file is mapped, so another process can cut it short under an open
// data file (a copy over it truncates it first). Reading a page that left
// the file would end the program with SIGBUS; instead it reads as zero
// bytes, the index read at open still answers, and the file as it is now is
// refused when it is opened again.
TEST_F(DataLayerOpen, AFileCutShortWhileOpenReadsAsZeroBytes) {
  const std::string large(64 * 1024, 'x');
  Write(Sealed(Image({{"0A", {{"028   ", "GLYPHS"}, {"BIG   ", large}, {"END   ", "LAST"}}}})));
  DataFile file;
  ASSERT_TRUE(file.Open(Name()).ok());
  const int64_t size = file.Size();
  fs::resize_file(Name(), 100);

  const std::string_view all = file.View({0, size});
  ASSERT_EQ(static_cast<int64_t>(all.size()), size);
  size_t ink = 0;
  for (char c : all) ink += c != 0 ? 1 : 0;
  EXPECT_LT(ink, 4096u) << "only what stays of the first page is not zero";
  EXPECT_EQ(std::string(file.View(FindSection(file, "0aEND").range)), std::string(4, '\0'));
  EXPECT_TRUE(file.IndexSound());

  DataFile again;
  EXPECT_FALSE(again.Open(Name()).ok());
  // And a file that is whole again opens as ever, while the cut one is open.
  Write(Sealed(Image(kGroups)));
  EXPECT_TRUE(again.Open(Name()).ok());
  EXPECT_EQ(std::string(again.View(FindSection(again, "0a028").range)), "GLYPHS");
}

TEST_F(DataLayerOpen, AFileThatCannotBeReadSaysWhy) {
  DataFile file;
  // A permission the owner lacks does not stop the superuser, so where the
  // tests run as root the other way of failing a read stands in: the memory
  // file of a process is a regular file whose first bytes give an I/O error.
  if (geteuid() != 0) {
    // The image needs no check record, since the open is expected to fail before any contents are
    // read.
    Write(Image(kGroups));
    fs::permissions(Name(), fs::perms::none);
    const DataFileCheck check = file.Open(Name());
    EXPECT_EQ(check.status, DataFileStatus::kUnreadable);
    EXPECT_FALSE(check.detail.empty());
    fs::permissions(Name(), fs::perms::owner_all);
    // Frees the name for the link below, which could not be created over an existing file.
    fs::remove(Name());
  }
  // Runs for ordinary users as well, wherever the system has this file.
  if (fs::exists("/proc/self/mem")) {
    fs::create_symlink("/proc/self/mem", Name());
    const DataFileCheck check = file.Open(Name());
    EXPECT_EQ(check.status, DataFileStatus::kUnreadable);
    EXPECT_FALSE(check.detail.empty());
  }
}

}  // namespace
}  // namespace skv
