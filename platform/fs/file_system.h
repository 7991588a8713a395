// The file system as the program uses it: every call to the operating
// system's file interface (open, read, fsync, rename, mmap, unlink) lives
// behind this header, so the rest of the program deals in names, contents
// and outcomes. Names are relative to the working directory unless they are
// absolute. Nothing here throws; failures are return values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace skv::files {

// What a name turned out to be when it was read.
enum class ReadStatus {
  kOk,
  kMissing,     // no such file (or a link to nothing)
  kDirectory,   // a directory of that name
  kFifo,        // a named pipe; never opened for reading, so it cannot stall us
  kNotRegular,  // a device, socket or other special file
  kUnreadable,  // there, but permission or the disk refused the read
};

struct ReadResult {
  ReadStatus status = ReadStatus::kOk;
  std::string error;       // the system's words for kUnreadable ("Permission denied")
  bool truncated = false;  // kOk, but the file holds more than maxBytes
  bool ok() const { return status == ReadStatus::kOk; }
};

// Reads at most maxBytes of a regular file (following links). Anything but a
// regular file is reported as what it is and not read.
ReadResult ReadRegularFile(const std::string& name, size_t maxBytes, std::string& out);
ReadResult ReadRegularFile(const std::string& name, size_t maxBytes, std::vector<uint8_t>& out);

// Creates name afresh with content and flushes it to the disk before
// returning. A stale file or link of that name is removed first and the new
// file is created exclusively without following links, so a link planted
// under the name can never redirect the write to another file. Returns
// false, and leaves no file of that name behind, when it cannot.
bool CreateFileDurably(const std::string& name, std::string_view content);
// The same without waiting for the disk, for files that can be made again
// (the data compiler's output).
bool CreateNewFile(const std::string& name, std::string_view content);

// Puts source in the place of target in one step, so that a reader sees the
// old target or the complete new one. When target is a symbolic link, the
// file it leads to is replaced and the link stays a link. Returns false when
// the replacement failed; target is then as it was.
bool ReplaceFile(const std::string& source, const std::string& target);

// Removes the name (a link itself, not what it points to) and returns once
// it is gone. False when there was nothing to remove or it could not be.
bool RemoveFile(const std::string& name);

// A scratch file of a fixed size mapped into memory for reading and
// writing. Create removes a stale file or link of that name and creates the
// file exclusively without following links, like CreateFileDurably.
class MappedScratchFile {
 public:
  MappedScratchFile() = default;
  ~MappedScratchFile();
  MappedScratchFile(const MappedScratchFile&) = delete;
  MappedScratchFile& operator=(const MappedScratchFile&) = delete;

  // The file filled with fill bytes, mapped. False (and no file left
  // behind) when it cannot be made.
  bool Create(const std::string& name, size_t size_bytes, char fill);
  // Unmaps and closes; Remove also deletes the file.
  void Close();
  void Remove();
  bool IsOpen() const { return data_ != nullptr; }
  char* Data() { return data_; }
  const char* Data() const { return data_; }
  size_t Size() const { return size_; }
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
  char* data_ = nullptr;
  size_t size_ = 0;
  int fd_ = -1;
};

// Directories and names, for start-up's choice of the working directory.
// True when the name is there in any form (a dangling link included).
bool Exists(const std::string& name);
// True for a directory (following links).
bool IsDirectory(const std::string& name);
// The absolute name of the working directory; "" when it cannot be told.
std::string CurrentDirectory();
// Makes name the working directory; false with the system's words in error.
bool ChangeDirectory(const std::string& name, std::string& error);
// Makes a directory and the directories above it that are missing (mode
// 0700 for each one made: a user's own files); true when it is there.
bool MakeDirectories(const std::string& name, std::string& error);
// The absolute name of the running program's file; "" when unknown.
std::string ExecutablePath();

// Standard error sent to nowhere while the object lives, for the few
// libraries (the sound system) that print their own complaints on the
// terminal when a device is missing.
class QuietStandardError {
 public:
  QuietStandardError();
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace skv::files
