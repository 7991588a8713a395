// A regular file read through a read-only mapping: how the program holds its
// data file. Nothing is copied at open, the pages come from the system's
// cache as they are read, and the memory they take stays the system's to
// reclaim, so a large data file costs neither a long start nor its size in
// memory.
//
// A mapping has one danger that a copy in memory has not: when another
// process cuts the file short while it is mapped (a `cp` over it truncates
// it first, `truncate`, an editor), reading a page that is no longer in the
// file raises SIGBUS, which would end the program. The mapping is guarded:
// a fault inside a guarded mapping puts a page of zero bytes in place of the
// lost one and the read goes on, so a file that changes under the program
// reads as zero bytes where it was cut and as what it now holds elsewhere,
// and every reader, being bounded by the size the file had at open and
// fuzzed on any bytes, goes on without harm. Faults anywhere else are left
// to whoever handled them before (by default they end the process, as
// they always did).
//
// Where a file cannot be mapped (a file system without mappings, a file of
// the system's that says it is empty), it is read into memory in one piece
// instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/fs/file_system.h"

namespace skv::files {

class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile() { Close(); }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Opens and maps a regular file of at most maxBytes (following links);
  // anything else is reported as ReadRegularFile reports it, and a larger
  // file as truncated, with nothing mapped.
  ReadResult Open(const std::string& name, size_t maxBytes);
  void Close();
  bool IsOpen() const { return open_; }
  std::span<const uint8_t> Bytes() const { return {data_, size_}; }
  // The pages of [offset, offset + count) are not needed for a while: the
  // memory they take is given back (they stay in the system's cache, and a
  // later read brings them back). A one-time walk over the whole file, such
  // as its check sum, then costs the pages it is at, not the whole file.
  void Forget(size_t offset, size_t count) const;
  // Pages a guard put in place since the file was opened: nonzero once the
  // file was cut short under the program.
  size_t LostPages() const;

 private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  bool open_ = false;
  bool mapped_ = false;  // else read into copy_
  int guard_ = -1;       // the guard's slot of this mapping
  std::vector<uint8_t> copy_;
};

}  // namespace skv::files
