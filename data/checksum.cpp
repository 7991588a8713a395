#include "data/checksum.h"

#include <libdeflate.h>

namespace skv {

// libdeflate's CRC-32 folds the bytes with the processor's carry-less
// multiply where there is one: the whole file is summed at start, and its
// share of the start stays a fraction of a table-driven loop's.
uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t previous) {
  return libdeflate_crc32(previous, bytes.data(), bytes.size());
}

}  // namespace skv
