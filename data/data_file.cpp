#include "data/data_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "data/cp850.h"
#include "data/data_format.h"
#include "shell/session_state.h"

namespace skv {

// ---------------------------------------------------------------------------
// DataFile

bool DataFile::Open(const std::filesystem::path& path) {
  Close();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  OpenImage(std::move(bytes));
  return true;
}

void DataFile::OpenImage(std::vector<uint8_t> bytes) {
  bytes_ = std::move(bytes);
  position_ = 0;
  open_ = true;
}

void DataFile::Close() {
  bytes_.clear();
  bytes_.shrink_to_fit();
  position_ = 0;
  open_ = false;
}

bool DataFile::Seek(int64_t position) {
  if (!open_ || position < 0 || position > Size()) return false;
  position_ = position;
  return true;
}

bool DataFile::Read(size_t n, std::string& out) {
  if (!open_ || n > static_cast<uint64_t>(Size() - position_)) return false;
  out.assign(reinterpret_cast<const char*>(bytes_.data()) + position_, n);
  position_ += static_cast<int64_t>(n);
  return true;
}

bool DataFile::ReadInt16(int16_t& out) {
  if (!open_ || Size() - position_ < 2) return false;
  const auto lo = static_cast<uint16_t>(bytes_[position_]);
  const auto hi = static_cast<uint16_t>(bytes_[position_ + 1]);
  out = static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
  position_ += 2;
  return true;
}

bool DataFile::ReadInt32(int32_t& out) {
  if (!open_ || Size() - position_ < 4) return false;
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | bytes_[position_ + i];
  out = static_cast<int32_t>(value);
  position_ += 4;
  return true;
}

// ---------------------------------------------------------------------------
// Section names

namespace {

constexpr char kSmallOSlash = '\x9b';    // "ø"
constexpr char kCapitalOSlash = '\x9d';  // "Ø"

void ReplaceFirst(std::string& text, char from, char to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text[at] = to;
}

int32_t LittleEndianInt32(std::string_view bytes) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i)
    value = (value << 8) | static_cast<uint8_t>(bytes[static_cast<size_t>(i)]);
  return static_cast<int32_t>(value);
}

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// A stored index position is kept in 64 bits so that a hostile value cannot
// overflow the subtraction.
int64_t Unbias(int32_t bias, int32_t stored) {
  return static_cast<int64_t>(bias) - static_cast<int64_t>(stored);
}

}  // namespace

SectionKey SectionName(std::string_view text) {
  std::string key(text);
  // Section names of the øre values are stored with "O" ("T5ODAT"), so a
  // caller can pass the value text as the user sees it.
  ReplaceFirst(key, kSmallOSlash, 'O');
  ReplaceFirst(key, kCapitalOSlash, 'O');
  key = cp850::ToUpper(key);
  key.append(8, ' ');
  return SectionKey{key.substr(0, format::kGroupKeySize),
                    key.substr(format::kGroupKeySize, format::kNameKeySize)};
}

// ---------------------------------------------------------------------------
// Lookup

// A damaged index (no end record, a position outside the file, a section
// whose end lies before its start) is reported as "not found": the callers
// already know how to do without a missing section, and nothing outside the
// file is ever read. Every scan moves forward by whole records, so it ends at
// the end of the file at the latest.
void FindSection(SessionState& s, std::string_view sectionName) {
  DataState& d = s.data;
  s.statusCode = 0;
  d.sectionName = std::string(sectionName);
  const SectionKey key = SectionName(sectionName);
  d.groupKey = key.group;
  d.nameKey = key.name;
  if (IsBlank(d.nameKey)) {
    s.statusCode = 90;
    return;
  }
  DataFile& file = d.file;
  if (!file.IsOpen()) {
    s.statusCode = 1;
    return;
  }
  constexpr int16_t kNotFound = 91;

  // Top index: group records up to the all-blank end record.
  file.Seek(0);
  std::string record;
  for (;;) {
    if (!file.Read(format::kTopRecordSize, record)) {
      s.statusCode = kNotFound;
      return;
    }
    d.recordBuffer = record;
    if (record.compare(0, format::kGroupKeySize, d.groupKey) == 0) break;
    if (IsBlank(record)) {
      s.statusCode = kNotFound;
      return;
    }
  }
  const int64_t subIndex =
      Unbias(format::kTopIndexBias,
             LittleEndianInt32(std::string_view(record).substr(format::kGroupKeySize)));
  if (!file.Seek(subIndex)) {
    s.statusCode = kNotFound;
    return;
  }

  // Sub-index of the group: name records up to the end record, whose
  // position closes the group's last section.
  for (;;) {
    if (!file.Read(format::kSubRecordSize, record)) {
      s.statusCode = kNotFound;
      return;
    }
    d.recordBuffer = record;
    const std::string_view name = std::string_view(record).substr(0, format::kNameKeySize);
    if (name == d.nameKey) break;
    if (IsBlank(name)) {
      s.statusCode = kNotFound;
      return;
    }
  }
  const int64_t start =
      Unbias(format::kSubIndexBias,
             LittleEndianInt32(std::string_view(record).substr(format::kNameKeySize)));
  if (!file.Read(format::kSubRecordSize, record)) {
    s.statusCode = kNotFound;
    return;
  }
  d.recordBuffer = record;
  const int64_t end =
      Unbias(format::kSubIndexBias,
             LittleEndianInt32(std::string_view(record).substr(format::kNameKeySize)));
  if (start < 0 || start > end || end > file.Size() || !file.Seek(start)) {
    s.statusCode = kNotFound;
    return;
  }
  d.sectionStart = static_cast<int32_t>(start);
  d.sectionEnd = static_cast<int32_t>(end);
}

// ---------------------------------------------------------------------------
// Reads on the session's file

std::string ReadBytes(SessionState& s, size_t n) {
  std::string out;
  if (!s.data.file.Read(n, out)) {
    s.statusCode = 1;
    return {};
  }
  return out;
}

int16_t ReadInt16(SessionState& s) {
  int16_t value = 0;
  if (!s.data.file.ReadInt16(value)) {
    s.statusCode = 1;
    return 0;
  }
  return value;
}

int32_t ReadInt32(SessionState& s) {
  int32_t value = 0;
  if (!s.data.file.ReadInt32(value)) {
    s.statusCode = 1;
    return 0;
  }
  return value;
}

std::string ReadText(SessionState& s, size_t n) { return ReadBytes(s, n); }

// ---------------------------------------------------------------------------
// Scrambled records

namespace {

char Unscramble(char stored) {
  return static_cast<char>(format::kRecordKey - static_cast<uint8_t>(stored));
}

}  // namespace

std::string DecodeRecordBytes(std::string_view stored18) {
  if (stored18.size() != format::kStoredRecordSize) return {};
  std::string d(format::kStoredRecordSize, ' ');
  for (size_t i = 0; i < format::kStoredRecordSize; ++i) {
    d[i] = Unscramble(stored18[format::kStoredRecordSize - 1 - i]);
  }
  std::string line;
  line.reserve(format::kRecordLineSize);
  line.append(d, 0, 8);
  line.append(2, ' ');
  line.append(d, 8, 4);
  line.append(4, ' ');
  line.append(d, 12, 6);
  return line;
}

// A short read gives the empty text rather than a line of blanks: a blank
// line is a comment to the printing loader and would be skipped silently,
// while the empty text together with statusCode 1 shows the failure.
std::string DecodeRecord(SessionState& s) {
  std::string stored;
  if (!s.data.file.Read(format::kStoredRecordSize, stored)) {
    s.statusCode = 1;
    return {};
  }
  return DecodeRecordBytes(stored);
}

std::string DescrambleText(std::string_view stored) {
  std::string text(stored.size(), ' ');
  for (size_t i = 0; i < stored.size(); ++i) text[i] = Unscramble(stored[stored.size() - 1 - i]);
  return text;
}

void FindPrintingSection(SessionState& s) {
  FindSection(s, s.selection.issueLetter + cp850::ToUpper(s.selection.currentValue) + "DAT");
  if (s.statusCode == 0) s.data.printingSectionStart = s.data.sectionStart;
}

void FindFrameSection(SessionState& s) {
  FindSection(s, "TRAMDAT");
  if (s.statusCode == 0) s.data.frameDataStart = s.data.sectionStart;
}

}  // namespace skv
