// The check sum of the data file: CRC-32 (the polynomial of zip and PNG) over
// every byte before the check record at the end of the file. The data
// compiler writes it and the reader verifies it when the file is opened, so
// a file that was cut short or had bytes changed is refused at start.
#pragma once

#include <cstdint>
#include <span>

namespace skv {

// The CRC-32 of bytes; with the CRC of the bytes before them as previous,
// the CRC of both, so a file can be summed a piece at a time.
uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t previous = 0);

}  // namespace skv
