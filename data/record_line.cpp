#include "data/record_line.h"

#include <algorithm>
#include <cstdint>

namespace skv {

void RecordLine::Assign(std::string_view text) {
  chars_.fill(' ');
  std::copy_n(text.begin(), std::min(text.size(), kSize), chars_.begin());
}

namespace {

char Unscrambled(uint8_t stored) { return static_cast<char>(format::kRecordKey - stored); }

}  // namespace

bool DecodeRecordInto(std::string_view stored, RecordLine& line) {
  if (stored.size() != format::kStoredRecordSize) return false;
  // The stretches of the line take the decoded bytes in their order; the
  // decoded bytes are the stored ones from the last to the first.
  const auto* in = reinterpret_cast<const uint8_t*>(stored.data()) + stored.size();
  char* out = line.chars_.data();
  for (const format::Field& stretch : format::kStoredStretches) {
    for (size_t i = stretch.Offset(); i < stretch.Offset() + stretch.Size(); ++i)
      out[i] = Unscrambled(*--in);
  }
  for (const format::Field& blank : format::kBlankStretches) {
    for (size_t i = blank.Offset(); i < blank.Offset() + blank.Size(); ++i) out[i] = ' ';
  }
  return true;
}

bool DecodeStoredRecord(std::string_view stored, DecodedRecord& decoded) {
  if (stored.size() != format::kStoredRecordSize) return false;
  const auto* in = reinterpret_cast<const uint8_t*>(stored.data()) + stored.size();
  for (char& c : decoded) c = Unscrambled(*--in);
  return true;
}

}  // namespace skv
