/*
 * Opens a data file, checks it and hands out its sections by eight-character key. Opening runs
 * ReadIndex over the two-level index, builds a sorted lookup table and, for a file on disk,
 * compares the check sum. FindSection then folds a name to a key and returns a byte range, which
 * View or a SectionReader reads. Views and entry pointers refer to memory the DataFile holds, so
 * they end with Close or the next opening.
 */
#include "data/data_file.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <limits>

#include "data/checksum.h"
#include "data/cp850.h"
#include "data/data_format.h"
#include "platform/fs/file_system.h"

namespace skv {
namespace {

constexpr uint8_t kSmallOSlash = 0x9B;    // "ø"
constexpr uint8_t kCapitalOSlash = 0x9D;  // "Ø"
constexpr size_t kKeySize = format::kGroupKeySize + format::kNameKeySize;

using PackedKey = std::array<char, kKeySize>;

// The key of a looked-up text without building intermediate texts: only the
// first eight characters can reach the key, and the first "ø" and "Ø" are
// replaced before the upper-casing (so a second "ø" becomes "Ø").
PackedKey KeyOf(std::string_view text) {
  PackedKey key;
  // Shorter texts are padded with blanks, as the index stores them: "T5øDAT" becomes "T5ODAT" and
  // two blanks.
  key.fill(' ');
  bool smallSeen = false, capitalSeen = false;
  for (size_t i = 0; i < kKeySize && i < text.size(); ++i) {
    // Plain char may be signed, and 0x9B would then compare as a negative number and match neither
    // constant.
    const auto c = static_cast<uint8_t>(text[i]);
    if (c == kSmallOSlash && !smallSeen) {
      smallSeen = true;
      key[i] = 'O';
    } else if (c == kCapitalOSlash && !capitalSeen) {
      capitalSeen = true;
      key[i] = 'O';
    } else {
      key[i] = static_cast<char>(cp850::ToUpper(c));
    }
  }
  return key;
}

// Puts the first character in the highest byte, so comparing two numbers orders them as comparing
// the texts byte by byte would. "T5ODAT" with two blanks gives 0x54354F4441542020. The text must
// have at least eight characters.
uint64_t Packed(std::string_view eight) {
  uint64_t value = 0;
  for (size_t i = 0; i < kKeySize; ++i) value = (value << 8) | static_cast<uint8_t>(eight[i]);
  return value;
}

// An empty text counts as blank too.
bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// Does no bounds check of its own: callers compare at + n with the image size first.
std::string_view At(std::span<const uint8_t> image, size_t at, size_t n) {
  return {reinterpret_cast<const char*>(image.data()) + at, n};
}

// A stored index position is kept in 64 bits so that a hostile value cannot
// overflow the subtraction.
int64_t Unbias(int32_t bias, std::string_view stored) {
  // The index stores bias minus position, so a larger stored number means an earlier place: with a
  // bias of 1000, a stored 990 is position 10. A stored number above the bias gives a negative
  // result, which the callers test for.
  return static_cast<int64_t>(bias) - static_cast<int64_t>(LittleEndianInt32(stored));
}

// Index texts as a message shows them: code page 850 in UTF-8, trailing
// blanks dropped.
std::string Shown(std::string_view cp850Text) {
  std::string text = cp850::ToUtf8(cp850Text);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

DataFileCheck Damaged(std::string detail) {
  return DataFileCheck{DataFileStatus::kDamaged, std::move(detail)};
}

DataFileStatus StatusOf(files::ReadStatus status) {
  switch (status) {
    case files::ReadStatus::kOk:
      return DataFileStatus::kOk;
    case files::ReadStatus::kMissing:
      return DataFileStatus::kMissing;
    case files::ReadStatus::kDirectory:
      return DataFileStatus::kDirectory;
    case files::ReadStatus::kFifo:
      return DataFileStatus::kFifo;
    case files::ReadStatus::kNotRegular:
      return DataFileStatus::kNotRegular;
    case files::ReadStatus::kUnreadable:
      return DataFileStatus::kUnreadable;
  }
  // Reached only by a value that is none of the named ones.
  return DataFileStatus::kUnreadable;
}

char Unscramble(char stored) {
  // The subtraction wraps modulo 256 and undoes itself: with a key of 200, 'A' (65) is stored as
  // 135, and 200 - 135 is 65 again.
  return static_cast<char>(format::kRecordKey - static_cast<uint8_t>(stored));
}

}  // namespace

SectionKey SectionName(std::string_view text) {
  // Section names of the øre values are stored with "O" ("T5ODAT"), so a
  // caller can pass the value text as the user sees it.
  const PackedKey key = KeyOf(text);
  return SectionKey{std::string(key.data(), format::kGroupKeySize),
                    std::string(key.data() + format::kGroupKeySize, format::kNameKeySize)};
}

// Needs at least two characters. Going through uint8_t stops a byte above 127 from spreading its
// sign into the high byte: FE FF gives -2.
int16_t LittleEndianInt16(std::string_view two) {
  const auto lo = static_cast<uint16_t>(static_cast<uint8_t>(two[0]));
  const auto hi = static_cast<uint16_t>(static_cast<uint8_t>(two[1]));
  return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

int32_t LittleEndianInt32(std::string_view four) {
  // Built up from the highest byte down in an unsigned number, where the shifts cannot overflow:
  // the bytes 10 27 00 00 (hexadecimal) give 10000.
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i)
    value = (value << 8) | static_cast<uint8_t>(four[static_cast<size_t>(i)]);
  return static_cast<int32_t>(value);
}

// ---------------------------------------------------------------------------
// The index

DataFileCheck ReadIndex(std::span<const uint8_t> image, std::vector<IndexEntry>& entries) {
  // On a damaged index the entries read before the fault stay in the vector, so the caller has to
  // drop them, as CheckImage does.
  entries.clear();
  const size_t size = image.size();
  if (size == 0) return DataFileCheck{DataFileStatus::kEmpty, "the file is empty"};

  struct Group {
    std::string key;
    size_t from = 0;  // the sub-index
    size_t to = 0;    // behind its end record
  };
  std::vector<Group> groups;
  size_t topEnd = 0;
  for (size_t top = 0;; top += format::kTopRecordSize) {
    if (top + format::kTopRecordSize > size) return Damaged("the top index has no end record");
    const std::string_view record = At(image, top, format::kTopRecordSize);
    // The whole record must be blank to end the top index; a blank group key with a position
    // behind it is still a group.
    if (IsBlank(record)) {
      topEnd = top + format::kTopRecordSize;
      break;
    }
    Group group{std::string(record.substr(0, format::kGroupKeySize))};
    const int64_t sub = Unbias(format::kTopIndexBias, record.substr(format::kGroupKeySize));
    // The sign is tested before the cast, which would turn a negative position into a huge one.
    if (sub < 0 || static_cast<uint64_t>(sub) >= size)
      return Damaged("group '" + Shown(group.key) + "' points outside the file");
    group.from = static_cast<size_t>(sub);
    groups.push_back(std::move(group));
  }

  // Sub-indexes that do not overlap hold at most as many records as the
  // file has room for; more reads than that mean they overlap, and the
  // budget keeps a hostile index from making the walks quadratic.
  size_t budget = size / format::kSubRecordSize;
  for (Group& group : groups) {
    // topEnd is known only after the first loop, so this test cannot be made while the groups are
    // being collected.
    if (group.from < topEnd)
      return Damaged("group '" + Shown(group.key) + "' points into the top index");
    size_t at = group.from;
    for (;; at += format::kSubRecordSize) {
      if (at + format::kSubRecordSize > size)
        return Damaged("the sub-index of group '" + Shown(group.key) + "' has no end record");
      // Every record read counts, end records included. The value is compared before it is
      // lowered, so exactly the budgeted number of reads passes, and the wrap at zero does no harm
      // because the function returns.
      if (budget-- == 0) return Damaged("the sub-indexes overlap");
      const std::string_view record = At(image, at, format::kSubRecordSize);
      const std::string_view name = record.substr(0, format::kNameKeySize);
      // Only the name has to be blank here: the position field of the end record is still in use,
      // as the end of the group's last section.
      if (IsBlank(name)) break;
      // A name record needs the record behind it, which gives its end.
      if (at + 2 * format::kSubRecordSize > size)
        return Damaged("the sub-index of group '" + Shown(group.key) + "' has no end record");
      const std::string_view next = At(image, at + format::kSubRecordSize, format::kSubRecordSize);
      IndexEntry entry;
      entry.group = group.key;
      entry.name = std::string(name);
      entry.start = Unbias(format::kSubIndexBias, record.substr(format::kNameKeySize));
      // Positions 100, 150 and, in the end record, 180 give the sections 100-150 and 150-180. Two
      // equal positions give an empty section, which is allowed.
      entry.end = Unbias(format::kSubIndexBias, next.substr(format::kNameKeySize));
      entry.nextRecordAt = static_cast<int64_t>(at + format::kSubRecordSize);
      const std::string shown = "section '" + Shown(group.key + entry.name) + "'";
      // start needs no upper test here: end is at most the file size, and the next check keeps
      // start at or below end.
      if (entry.start < 0 || entry.end < 0 || static_cast<uint64_t>(entry.end) > size)
        return Damaged(shown + " lies outside the file");
      // The end of a section is the start of the next one of its group.
      if (entry.end < entry.start)
        return Damaged(shown + " ends before it starts (its group is out of order)");
      entries.push_back(std::move(entry));
    }
    // The break left at on the end record, so one more record size leads behind it.
    group.to = at + format::kSubRecordSize;
  }

  // Pointers into groups stay valid because nothing is added to it any more.
  std::vector<const Group*> byPosition;
  for (const Group& g : groups) byPosition.push_back(&g);
  // Once sorted by start, comparing each sub-index with the one before it is enough to find an
  // overlap anywhere.
  std::sort(byPosition.begin(), byPosition.end(),
            [](const Group* a, const Group* b) { return a->from < b->from; });
  // Begins at topEnd so that an index without groups still has an end.
  size_t indexEnd = topEnd;
  for (size_t i = 0; i < byPosition.size(); ++i) {
    if (i > 0 && byPosition[i]->from < byPosition[i - 1]->to) {
      return Damaged("the sub-indexes of groups '" + Shown(byPosition[i - 1]->key) + "' and '" +
                     Shown(byPosition[i]->key) + "' overlap");
    }
    indexEnd = std::max(indexEnd, byPosition[i]->to);
  }

  // Keys are unique: the data-file writer never repeats one, and a lookup
  // must not depend on which of two it meets.
  std::vector<uint64_t> keys;
  keys.reserve(entries.size());
  for (const IndexEntry& e : entries) {
    // Can only be tested now, since the index end depends on all the sub-indexes. The start is
    // known to be non-negative, so the cast keeps its value.
    if (static_cast<uint64_t>(e.start) < indexEnd)
      return Damaged("section '" + Shown(e.group + e.name) + "' lies inside the index");
    keys.push_back(Packed(e.group + e.name));
  }
  std::sort(keys.begin(), keys.end());
  if (const auto twice = std::adjacent_find(keys.begin(), keys.end()); twice != keys.end()) {
    std::string key(kKeySize, ' ');
    // Unpacks the number again for the message: the first character comes from the top byte, a
    // shift of 56 bits.
    for (size_t i = 0; i < kKeySize; ++i)
      key[i] = static_cast<char>(*twice >> (8 * (kKeySize - 1 - i)));
    return Damaged("section '" + Shown(key) + "' is named twice");
  }
  // Two groups of the same key but with different section names pass the test above, so the group
  // keys are compared separately.
  std::vector<std::string> groupKeys;
  for (const Group& g : groups) groupKeys.push_back(g.key);
  std::sort(groupKeys.begin(), groupKeys.end());
  if (const auto twice = std::adjacent_find(groupKeys.begin(), groupKeys.end());
      twice != groupKeys.end()) {
    return Damaged("group '" + Shown(*twice) + "' is named twice in the top index");
  }
  return {};
}

DataFileCheck VerifyCheckRecord(std::span<const uint8_t> image, const SummedPiece& summed) {
  const size_t size = image.size();
  // The size comes first: for a shorter image the subtraction behind it would wrap round.
  if (size < format::kCheckRecordSize ||
      At(image, size - format::kCheckRecordSize, format::kCheckMarkSize) !=
          std::string_view(format::kCheckMark, format::kCheckMarkSize)) {
    return Damaged("it has no check record at its end: it was cut short or not made by skvdata");
  }
  // The sum is the last four bytes of the record; the cast back to unsigned keeps its bit pattern.
  const auto stored = static_cast<uint32_t>(LittleEndianInt32(At(image, size - 4, 4)));
  // Pieces of 1 MiB: each is given back as soon as it is summed, so the
  // check of a large file never holds all of it in memory.
  constexpr size_t kPiece_bytes = size_t{1} << 20;
  const std::span<const uint8_t> summedBytes = image.first(size - format::kCheckRecordSize);
  uint32_t crc = 0;
  // With 2.5 MiB to sum, the pieces are 1, 1 and 0.5 MiB, and each passes its sum on to the next,
  // which gives the same result as one call over everything.
  for (size_t at = 0; at < summedBytes.size(); at += kPiece_bytes) {
    const size_t count = std::min(kPiece_bytes, summedBytes.size() - at);
    crc = Crc32(summedBytes.subspan(at, count), crc);
    // Called after the piece has gone into the sum, since the callback may release its memory; an
    // empty callback is skipped.
    if (summed) summed(at, count);
  }
  if (crc != stored) return Damaged("its check sum does not match: bytes of it were changed");
  return {};
}

// ---------------------------------------------------------------------------
// DataFile

namespace {

// Every image opened gets a number no other image of the process had.
uint64_t NextImageId() {
  static std::atomic<uint64_t> last{0};
  // The first image gets 1, which leaves 0 for the closed state that Close sets. The atomic
  // counter keeps numbers unique across threads.
  return ++last;
}

}  // namespace

DataFileCheck DataFile::Open(const std::filesystem::path& path) {
  Close();
  // Positions in the index and in the session are 32-bit.
  constexpr size_t kLargest_bytes = std::numeric_limits<int32_t>::max();
  const files::ReadResult read = mapped_.Open(path.string(), kLargest_bytes);
  // Returning here or below leaves the state Close made: not open, no bytes and an empty index.
  if (!read.ok()) return DataFileCheck{StatusOf(read.status), read.error};
  if (read.truncated) {
    return DataFileCheck{DataFileStatus::kTooLarge, "larger than 2 GiB"};
  }
  bytes_ = mapped_.Bytes();
  DataFileCheck check = CheckImage();
  // The index first, so that a damaged index is named as such; then every
  // byte, which finds what the index cannot show (a changed glyph, a file
  // cut inside its padding).
  if (check.ok()) {
    check = VerifyCheckRecord(
        bytes_, [this](size_t offset, size_t count) { mapped_.Forget(offset, count); });
  }
  // Pages that vanished while they were summed: the file was cut short
  // meanwhile, or the disk could not give them.
  if (mapped_.LostPages() > 0) {
    check = DataFileCheck{DataFileStatus::kUnreadable,
                          "part of it could not be read (it was cut short, or the disk failed)"};
  }
  // CheckImage may already have filled the index before the sum failed, so it is emptied here and
  // no section can be found.
  if (!check.ok()) {
    indexSound_ = false;
    index_.clear();
    lookup_.clear();
  }
  return check;
}

// Takes over the bytes, and bytes_ then points into owned_, which must not change while the image
// is open. Only the index is checked, so an image in memory needs no check record.
DataFileCheck DataFile::OpenImage(std::vector<uint8_t> bytes) {
  Close();
  owned_ = std::move(bytes);
  bytes_ = owned_;
  return CheckImage();
}

// Expects bytes_ to be set already. A damaged index still leaves the image open under a new
// number, but with nothing to look up.
DataFileCheck DataFile::CheckImage() {
  position_ = 0;
  open_ = true;
  imageId_ = NextImageId();
  DataFileCheck check = ReadIndex(bytes_, index_);
  indexSound_ = check.ok();
  if (!indexSound_) index_.clear();
  BuildLookup();
  return check;
}

void DataFile::Close() {
  // The view is dropped before the mapping and the buffer it may point into.
  bytes_ = {};
  imageId_ = 0;
  mapped_.Close();
  owned_.clear();
  // clear alone keeps the buffer's capacity; this asks for the memory to be given back.
  owned_.shrink_to_fit();
  index_.clear();
  lookup_.clear();
  position_ = 0;
  open_ = false;
  indexSound_ = false;
}

void DataFile::BuildLookup() {
  lookup_.clear();
  lookup_.reserve(index_.size());
  for (size_t i = 0; i < index_.size(); ++i) {
    // Each key carries its place in index_, so index_ must not be reordered or refilled without
    // building this table again.
    lookup_.push_back(
        KeyedEntry{Packed(index_[i].group + index_[i].name), static_cast<uint32_t>(i)});
  }
  // ReadIndex made sure every key is there once.
  std::sort(lookup_.begin(), lookup_.end(),
            [](const KeyedEntry& a, const KeyedEntry& b) { return a.key < b.key; });
}

const IndexEntry* DataFile::Find(const SectionKey& key) const {
  if (key.group.size() != format::kGroupKeySize || key.name.size() != format::kNameKeySize)
    return nullptr;
  return Find(key.group + key.name);
}

const IndexEntry* DataFile::Find(std::string_view key8) const {
  if (key8.size() != kKeySize) return nullptr;
  const uint64_t packed = Packed(key8);
  // Finds the first key not below the wanted one, which may be a different key or the end of the
  // table; hence the comparison after it.
  const auto it = std::lower_bound(lookup_.begin(), lookup_.end(), packed,
                                   [](const KeyedEntry& e, uint64_t k) { return e.key < k; });
  if (it == lookup_.end() || it->key != packed) return nullptr;
  return &index_[it->entry];
}

bool DataFile::Seek(int64_t position) {
  // The end of the image is a valid position, from which any read of one byte or more fails.
  if (!open_ || position < 0 || position > Size()) return false;
  position_ = position;
  return true;
}

bool DataFile::Read(size_t n, std::string& out) {
  // Comparing with what is left avoids an overflow in position + n. At position 98 of 100, asking
  // for 3 bytes fails and changes neither out nor the position.
  if (!open_ || n > static_cast<uint64_t>(Size() - position_)) return false;
  out.assign(reinterpret_cast<const char*>(bytes_.data()) + position_, n);
  position_ += static_cast<int64_t>(n);
  return true;
}

bool DataFile::ReadInt16(int16_t& out) {
  if (!open_ || Size() - position_ < 2) return false;
  out = LittleEndianInt16(View({position_, position_ + 2}));
  position_ += 2;
  return true;
}

bool DataFile::ReadInt32(int32_t& out) {
  if (!open_ || Size() - position_ < 4) return false;
  out = LittleEndianInt32(View({position_, position_ + 4}));
  position_ += 4;
  return true;
}

std::string_view DataFile::View(SectionRange range) const {
  // A refused range and a valid but empty one both give an empty view, so the caller cannot tell
  // them apart by the result.
  if (!open_ || range.start < 0 || range.end < range.start || range.end > Size()) return {};
  return {reinterpret_cast<const char*>(bytes_.data()) + range.start,
          static_cast<size_t>(range.end - range.start)};
}

// ---------------------------------------------------------------------------
// Lookup

SectionLookup FindSection(const DataFile& file, std::string_view sectionName) {
  SectionLookup result;
  const PackedKey packed = KeyOf(sectionName);
  result.key.group.assign(packed.data(), format::kGroupKeySize);
  result.key.name.assign(packed.data() + format::kGroupKeySize, format::kNameKeySize);
  // A text that fits in the group part leaves the name blank, and a blank name marks the end of a
  // sub-index, so it can never be found. This is reported even when no file is open.
  if (IsBlank(result.key.name)) {
    result.status = LookupStatus::kBlankName;
    return result;
  }
  if (!file.IsOpen()) {
    result.status = LookupStatus::kFailed;
    return result;
  }
  const IndexEntry* entry = file.Find(std::string_view(packed.data(), packed.size()));
  if (entry == nullptr) {
    result.status = LookupStatus::kNotFound;
    return result;
  }
  result.status = LookupStatus::kFound;
  result.range = entry->Range();
  result.entry = entry;
  return result;
}

// ---------------------------------------------------------------------------
// SectionReader

SectionReader::SectionReader(const DataFile& file, SectionRange range)
    : bytes_(file.View({0, file.Size()})) {
  const auto size = static_cast<int64_t>(bytes_.size());
  // Cuts the range to the image: in 200 bytes, 50-300 becomes 50-200 and 250-300 becomes the empty
  // 200-200. An end before the start gives an empty range too, so the reads below need to test
  // only what remains.
  range_.start = std::clamp<int64_t>(range.start, 0, size);
  range_.end = std::clamp<int64_t>(range.end, range_.start, size);
  position_ = range_.start;
}

bool SectionReader::Seek(int64_t position) {
  // Positions count from the start of the image, not of the section; the section's end is allowed.
  if (position < range_.start || position > range_.end) return false;
  position_ = position;
  return true;
}

bool SectionReader::Read(size_t n, std::string& out) {
  if (n > static_cast<uint64_t>(Remaining())) return false;
  out.assign(bytes_.substr(static_cast<size_t>(position_), n));
  position_ += static_cast<int64_t>(n);
  return true;
}

bool SectionReader::Skip(size_t n) {
  if (n > static_cast<uint64_t>(Remaining())) return false;
  position_ += static_cast<int64_t>(n);
  return true;
}

bool SectionReader::ReadInt16(int16_t& out) {
  if (Remaining() < 2) return false;
  out = LittleEndianInt16(bytes_.substr(static_cast<size_t>(position_), 2));
  position_ += 2;
  return true;
}

bool SectionReader::ReadInt32(int32_t& out) {
  if (Remaining() < 4) return false;
  out = LittleEndianInt32(bytes_.substr(static_cast<size_t>(position_), 4));
  position_ += 4;
  return true;
}

bool SectionReader::DecodeRecord(std::string& line) {
  RecordLine decoded;
  if (!DecodeRecord(decoded)) return false;
  line.assign(decoded.Text());
  return true;
}

bool SectionReader::DecodeRecord(RecordLine& line) {
  // A piece shorter than a whole record is left unread, with the position unchanged, so a loop
  // over the records ends there.
  if (Remaining() < static_cast<int64_t>(format::kStoredRecordSize)) return false;
  DecodeRecordInto(bytes_.substr(static_cast<size_t>(position_), format::kStoredRecordSize), line);
  position_ += static_cast<int64_t>(format::kStoredRecordSize);
  return true;
}

// ---------------------------------------------------------------------------
// Scrambled records

std::string DecodeRecordBytes(std::string_view stored18) {
  RecordLine line;
  if (!DecodeRecordInto(stored18, line)) return {};
  // The text is copied because line ends with this function.
  return std::string(line.Text());
}

std::string DescrambleText(std::string_view stored) {
  std::string text(stored.size(), ' ');
  // Texts are stored back to front as well as scrambled: the scrambled 'b' followed by the
  // scrambled 'a' gives "ab".
  for (size_t i = 0; i < stored.size(); ++i) text[i] = Unscramble(stored[stored.size() - 1 - i]);
  return text;
}

}  // namespace skv
