// The read-only data file SKV701.dat: one image of the file (mapped, see
// platform/fs/mapped_file.h), its two-level section index read and checked
// once when the file is opened, and bounded reads. This is the bottom layer of the program: it
// knows nothing of the session, the screens or the platform beyond the file-system module.
//
// Every read is bounded by the image; a read that would run past the end
// reads nothing and reports failure. A file whose index is damaged is
// reported as such by Open and answers no lookups.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/record_line.h"
#include "platform/fs/mapped_file.h"

namespace skv {

// How opening a data file went; anything but kOk means it cannot be used.
enum class DataFileStatus {
  kOk,
  kMissing,     // no file of that name
  kDirectory,   // a directory of that name
  kFifo,        // a named pipe of that name
  kNotRegular,  // a device, socket or other special file
  kUnreadable,  // there, but it cannot be read (detail: the system's reason)
  kTooLarge,    // more than a data file's 32-bit positions can address
  kEmpty,       // a file of no bytes
  kDamaged,     // the index is not sound (detail: what is wrong)
};

struct DataFileCheck {
  DataFileStatus status = DataFileStatus::kOk;
  std::string detail;
  bool ok() const { return status == DataFileStatus::kOk; }
  explicit operator bool() const { return ok(); }
};

// The 8-character section key: the first "ø" and the first "Ø" become "O",
// the text is upper-cased (code page 850) and cut or padded to 8 characters.
struct SectionKey {
  std::string group;  // 2 characters
  std::string name;   // 6 characters
};
SectionKey SectionName(std::string_view text);

// A section's bytes are the file positions start .. end - 1.
struct SectionRange {
  int64_t start = 0;
  int64_t end = 0;
  int64_t Size() const { return end - start; }
};

// One section as the index describes it.
struct IndexEntry {
  std::string group;  // 2 characters, code page 850
  std::string name;   // 6 characters
  int64_t start = 0;
  int64_t end = 0;
  int64_t nextRecordAt = 0;  // the sub-index record behind this one, which gives the end
  SectionRange Range() const { return {start, end}; }
};

// Walks the whole two-level index of an image and checks it: the top index
// and every sub-index end with their end records inside the file, each
// sub-index lies behind the top index and apart from the others, every
// section lies inside the file, behind the index, and ends where the next
// one of its group begins, never before its own start, and no group or
// section is named twice. On success entries holds every section in index
// order; otherwise the check says what is wrong. The walk reads each index
// record at most once.
DataFileCheck ReadIndex(std::span<const uint8_t> image, std::vector<IndexEntry>& entries);

// Checks the record at the end of a data file: its mark and the CRC-32 of
// every byte before it (data/checksum.h). The bytes are summed a piece at a
// time; summed, when given, is told of each piece once it is done with.
using SummedPiece = std::function<void(size_t offset, size_t count)>;
DataFileCheck VerifyCheckRecord(std::span<const uint8_t> image, const SummedPiece& summed = {});

// The outcome of a lookup; the numbers are the program's status codes.
enum class LookupStatus : int16_t {
  kFound = 0,
  kFailed = 1,      // no data file is open
  kBlankName = 90,  // the name key is blank: nothing is looked up
  kNotFound = 91,   // no such group or name (or the index is damaged)
};

class DataFile;

struct SectionLookup {
  LookupStatus status = LookupStatus::kNotFound;
  SectionKey key;
  SectionRange range;                 // when found
  const IndexEntry* entry = nullptr;  // when found; valid while the file stays open
  bool Found() const { return status == LookupStatus::kFound; }
};

// Looks a section up in the index read at open; reads nothing from the file
// and leaves its position alone.
SectionLookup FindSection(const DataFile& file, std::string_view sectionName);

class DataFile {
 public:
  DataFile() = default;
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  // Maps the file and checks its index and its check record. The image
  // stays open for reads when the file could be mapped or read; it answers
  // lookups only when both checks passed. Only the pages that are read
  // take memory: the check sum gives back each piece it has summed.
  DataFileCheck Open(const std::filesystem::path& path);
  // For tests, fuzzing and tools: bytes already in memory, whose index is
  // checked (their check record is not). The image is open for reads
  // whatever the check says.
  DataFileCheck OpenImage(std::vector<uint8_t> bytes);
  void Close();
  bool IsOpen() const { return open_; }
  bool IndexSound() const { return indexSound_; }
  // Every section of a sound index, in index order; empty otherwise.
  const std::vector<IndexEntry>& Index() const { return index_; }
  // The section of a key, nullptr when the index has none.
  const IndexEntry* Find(const SectionKey& key) const;
  // The same for the eight characters of group and name key together.
  const IndexEntry* Find(std::string_view key8) const;

  int64_t Size() const { return static_cast<int64_t>(bytes_.size()); }
  // A number of its own for every image opened in this process, so that
  // what was read from one image is never taken for another's.
  uint64_t ImageId() const { return imageId_; }
  int64_t Position() const { return position_; }
  // Positions outside 0..Size() are refused and leave the position unchanged.
  bool Seek(int64_t position);
  // Reads exactly n bytes or nothing.
  bool Read(size_t n, std::string& out);
  bool ReadInt16(int16_t& out);
  bool ReadInt32(int32_t& out);
  std::span<const uint8_t> Bytes() const { return bytes_; }
  // The bytes of a range; empty when the range does not lie inside the file.
  std::string_view View(SectionRange range) const;

 private:
  struct KeyedEntry {
    uint64_t key;
    uint32_t entry;
  };
  DataFileCheck CheckImage();
  void BuildLookup();

  files::MappedFile mapped_;    // the file Open maps
  std::vector<uint8_t> owned_;  // the bytes OpenImage was given
  std::span<const uint8_t> bytes_;
  uint64_t imageId_ = 0;
  std::vector<IndexEntry> index_;
  std::vector<KeyedEntry> lookup_;  // sorted by key, one per reachable key
  int64_t position_ = 0;
  bool open_ = false;
  bool indexSound_ = false;
};

// Sequential reads inside one section, from its start, never past its end.
class SectionReader {
 public:
  // The range is clipped to the file.
  SectionReader(const DataFile& file, SectionRange range);
  SectionRange Range() const { return range_; }
  int64_t Position() const { return position_; }
  int64_t Remaining() const { return range_.end - position_; }
  // Positions outside the range are refused and leave the position unchanged.
  bool Seek(int64_t position);
  // Each reads exactly what it asks for or nothing.
  bool Read(size_t n, std::string& out);
  bool Skip(size_t n);
  bool ReadInt16(int16_t& out);
  bool ReadInt32(int32_t& out);
  // One 18-byte stored record as its 24-character line.
  bool DecodeRecord(std::string& line);
  // The same, decoded in place into the reader's own line.
  bool DecodeRecord(RecordLine& line);

 private:
  std::string_view bytes_;  // the file's bytes
  SectionRange range_;
  int64_t position_ = 0;
};

// A scrambled 18-byte stored record as its 24-character record line; the
// empty text when the input is not 18 bytes.
std::string DecodeRecordBytes(std::string_view stored18);
// Descrambles a 120-byte printing-information record (trailing blanks kept).
std::string DescrambleText(std::string_view stored);
// The signed little-endian integers of the stored form.
int16_t LittleEndianInt16(std::string_view two);
int32_t LittleEndianInt32(std::string_view four);

}  // namespace skv
