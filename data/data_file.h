// The read-only data file SKV701.dat: one in-memory image, one read position.
// Every read is bounded by the image; a read that would run past the end reads
// nothing and reports failure, which callers turn into statusCode 1.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace skv {

struct SessionState;

class DataFile {
 public:
  // Reads the whole file once. Returns false when it cannot be opened.
  bool Open(const std::filesystem::path& path);
  // For tests and tools: use bytes already in memory.
  void OpenImage(std::vector<uint8_t> bytes);
  void Close();
  bool IsOpen() const { return open_; }

  int64_t Size() const { return static_cast<int64_t>(bytes_.size()); }
  int64_t Position() const { return position_; }
  // Positions outside 0..Size() are refused and leave the position unchanged.
  bool Seek(int64_t position);
  // Reads exactly n bytes or nothing.
  bool Read(size_t n, std::string& out);
  bool ReadInt16(int16_t& out);
  bool ReadInt32(int32_t& out);
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  int64_t position_ = 0;
  bool open_ = false;
};

// The 8-character section key: the first "ø" and the first "Ø" become "O",
// the text is upper-cased (code page 850) and cut or padded to 8 characters.
struct SectionKey {
  std::string group;  // 2 characters
  std::string name;   // 6 characters
};
SectionKey SectionName(std::string_view text);

// Section lookup and record reads on the session's data file. They follow the
// program's failure convention: a failed step sets statusCode and leaves its
// outputs as they were.
void FindSection(SessionState& s, std::string_view sectionName);
std::string ReadBytes(SessionState& s, size_t n);
int16_t ReadInt16(SessionState& s);
int32_t ReadInt32(SessionState& s);
std::string ReadText(SessionState& s, size_t n);
// Reads one 18-byte stored record and returns its 24-character line.
std::string DecodeRecord(SessionState& s);
// The decoding step alone, for readers that already hold the bytes.
std::string DecodeRecordBytes(std::string_view stored18);
// Descrambles a 120-byte printing-information record (trailing blanks kept).
std::string DescrambleText(std::string_view stored);
void FindPrintingSection(SessionState& s);
void FindFrameSection(SessionState& s);

}  // namespace skv
