// One record line of the printing data and the frame settings, decoded in
// place: the 24 characters of the line in a fixed buffer that a reader keeps
// and fills again for every record, so that reading a whole section takes no
// memory of its own. The stored form is 18 bytes (data/data_format.h); the
// line spreads them over 24 characters, with blanks where nothing is stored.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "data/data_format.h"

namespace skv {

class RecordLine {
 public:
  static constexpr size_t kSize = format::kRecordLineSize;

  // A line of blanks.
  RecordLine() { chars_.fill(' '); }
  // The text, cut or padded with blanks to 24 characters.
  explicit RecordLine(std::string_view text) { Assign(text); }
  void Assign(std::string_view text);

  std::string_view Text() const { return {chars_.data(), kSize}; }
  char First() const { return chars_[0]; }
  // Character n of the line, counted from 1 as the layouts are written; a
  // blank beyond the end.
  char At(size_t n) const { return n >= 1 && n <= kSize ? chars_[n - 1] : ' '; }
  // Characters first..last (counted from 1, both included), cut at the end.
  std::string_view Chars(size_t first, size_t last) const {
    if (first < 1 || first > kSize || last < first) return {};
    return Text().substr(first - 1, (last < kSize ? last : kSize) - (first - 1));
  }
  // The same stretch without its trailing blanks: "the text of characters
  // first..last" of the layouts.
  std::string_view TextOf(size_t first, size_t last) const;
  std::string_view TextOf(format::Field field) const { return TextOf(field.first, field.last); }
  // All 24 characters blank: a comment of every section kind.
  bool IsBlank() const { return Text().find_first_not_of(' ') == std::string_view::npos; }

  friend bool operator==(const RecordLine& a, const RecordLine& b) { return a.chars_ == b.chars_; }

 private:
  friend bool DecodeRecordInto(std::string_view stored, RecordLine& line);
  std::array<char, kSize> chars_;
};

// Decodes one stored record (exactly 18 bytes: the decoded bytes last
// first, each the record key minus the byte) into line. Any other length
// decodes nothing, returns false and leaves the line as it was.
bool DecodeRecordInto(std::string_view stored, RecordLine& line);

// The 18 decoded bytes of a stored record before the line spreads them over
// its 24 characters; the cliché table takes its entries from them.
using DecodedRecord = std::array<char, format::kStoredRecordSize>;
bool DecodeStoredRecord(std::string_view stored, DecodedRecord& decoded);

// The text without its trailing blanks, as a view of the same characters.
inline std::string_view WithoutTrailingBlanks(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
}

inline std::string_view RecordLine::TextOf(size_t first, size_t last) const {
  return WithoutTrailingBlanks(Chars(first, last));
}

}  // namespace skv
