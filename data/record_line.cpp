#include "data/record_line.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace skv {

void RecordLine::Assign(std::string_view text) {
  chars_.fill(' ');
  std::copy_n(text.begin(), std::min(text.size(), kSize), chars_.begin());
}

namespace {

char Unscrambled(uint8_t stored) { return static_cast<char>(format::kRecordKey - stored); }

// The key is 255, so a decoded byte is the complement of its stored one: a
// whole record is decoded eight bytes at a time, each word's bytes turned
// round (the stored bytes are the decoded ones last first) and inverted.
static_assert(format::kRecordKey == 255 && format::kStoredRecordSize == 18);

uint64_t Word(const uint8_t* bytes) {
  uint64_t word = 0;
  std::memcpy(&word, bytes, 8);
  return word;
}

void DecodeEighteen(const uint8_t* stored, char* decoded) {
  if constexpr (std::endian::native == std::endian::little) {
    const uint64_t first = ~__builtin_bswap64(Word(stored + 10));  // decoded 0-7
    const uint64_t second = ~__builtin_bswap64(Word(stored + 2));  // decoded 8-15
    std::memcpy(decoded, &first, 8);
    std::memcpy(decoded + 8, &second, 8);
    decoded[16] = Unscrambled(stored[1]);
    decoded[17] = Unscrambled(stored[0]);
  } else {
    for (size_t i = 0; i < format::kStoredRecordSize; ++i)
      decoded[i] = Unscrambled(stored[format::kStoredRecordSize - 1 - i]);
  }
}

// The line's stretches, which the copies below are written for.
static_assert(format::kStoredStretches[0].first == 1 && format::kStoredStretches[0].last == 8 &&
              format::kStoredStretches[1].first == 11 && format::kStoredStretches[1].last == 14 &&
              format::kStoredStretches[2].first == 19 && format::kStoredStretches[2].last == 24);

}  // namespace

bool DecodeRecordInto(std::string_view stored, RecordLine& line) {
  if (stored.size() != format::kStoredRecordSize) return false;
  // The stretches of the line take the decoded bytes in their order.
  char decoded[format::kStoredRecordSize];
  DecodeEighteen(reinterpret_cast<const uint8_t*>(stored.data()), decoded);
  char* out = line.chars_.data();
  std::memcpy(out, decoded, 8);
  std::memcpy(out + 8, "  ", 2);
  std::memcpy(out + 10, decoded + 8, 4);
  std::memcpy(out + 14, "    ", 4);
  std::memcpy(out + 18, decoded + 12, 6);
  return true;
}

bool DecodeStoredRecord(std::string_view stored, DecodedRecord& decoded) {
  if (stored.size() != format::kStoredRecordSize) return false;
  DecodeEighteen(reinterpret_cast<const uint8_t*>(stored.data()), decoded.data());
  return true;
}

}  // namespace skv
