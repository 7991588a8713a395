// The file system as the program uses it: every call to the operating
// system's file interface (open, read, fsync, rename, mmap, unlink) lives
// behind this header, so the rest of the program deals in names, contents
// and outcomes. Names are relative to the working directory unless they are
// absolute. Nothing here throws; failures are return values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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

// Scratch files: a file the program writes under a name of its own before it
// puts it in place (or, for the print canvas, uses it and removes it). The
// name is the one asked for when no file has it, and otherwise that name
// with six characters that make it unique before its last extension
// ("SKV701.XXX" becomes "SKV701.k3J9aQ.XXX"). Either way the file is
// created exclusively, in the directory of the name asked for and never
// through a link, so no other process (a second Skivora, a data build) has
// the same scratch file, and what has the name already is left alone.
//
// The name a scratch file asked for, given the name it got: name itself
// when it has no unique part.
std::string PlainScratchName(std::string_view name);

// Why a file could not be written, in the terms a message to the user needs.
enum class WriteFault {
  kNone,
  kNoPermission,       // the directory (or the system) refuses us
  kWriteProtected,     // the file of that name is write-protected
  kLocked,             // the file of that name is locked against every change (immutable)
  kReadOnlyDisk,       // the file system is mounted read-only
  kDiskFull,           // no room left (or the quota is used up)
  kTooLarge,           // the file would exceed what the system lets us write
  kDirectoryInTheWay,  // a directory has the file's name
  kOther,
};
struct WriteProblem {
  WriteFault fault = WriteFault::kNone;
  std::string systemText;  // the system's own words ("No space left on device")
  std::string file;        // the name the fault is about: the target or a scratch file
};

// Writes content as a scratch file beside target (asked for under scratch),
// flushed to the disk when durable is set, and puts it in target's place
// with ReplaceFile. On failure the scratch file is removed, target is as it
// was, and problem (when given) says why.
bool ReplaceFileContent(const std::string& target, const std::string& scratch,
                        std::string_view content, bool durable, WriteProblem* problem = nullptr);

// Puts source in the place of target in one step, so that a reader sees the
// old target or the complete new one. When target is a symbolic link, the
// file it leads to is replaced and the link stays a link. Returns false when
// the replacement failed; target is then as it was.
bool ReplaceFile(const std::string& source, const std::string& target);

// Removes the name (a link itself, not what it points to) and returns once
// it is gone. False when there was nothing to remove or it could not be.
bool RemoveFile(const std::string& name);

// A file written piece by piece under a scratch name beside its target and
// put in the target's place only once it is complete, so that a reader (or
// the user) sees the old file or the whole new one, never a part. A
// write-protected or locked file or a directory of the target's name is
// left alone. The scratch file is made as every scratch file is (above);
// the target's name is replaced itself, so a link of that name is never
// followed out of its directory. An object that goes without Commit takes
// its scratch file with it.
class FileReplacement {
 public:
  FileReplacement() = default;
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Checks the target and creates the scratch file, asked for under
  // scratch. False (with Problem() saying why, and no scratch file left)
  // when it cannot.
  bool Begin(const std::string& target, const std::string& scratch);
  // Buffered; false once a write failed (the scratch file stays until
  // Commit or Abandon). What is written is handed on to the disk as it
  // goes, so that Commit mostly waits for the last part.
  bool Append(std::string_view bytes);
  // Writes what is buffered, waits for the disk, closes and renames the
  // scratch file over the target. On failure the scratch file is removed
  // and the target is as it was.
  bool Commit();
  // Closes and removes the scratch file; the target stays as it was.
  void Abandon();

  bool IsOpen() const { return fd_ >= 0; }
  const WriteProblem& Problem() const { return problem_; }
  const std::string& Target() const { return target_; }
  const std::string& Scratch() const { return scratch_; }  // the name it got
  // Whether a file (or link) of the target's name was there at Begin: the
  // file a failed replacement leaves as it was.
  bool TargetExisted() const { return targetExisted_; }

 private:
  bool Flush();
  void Written(size_t count);
  bool Fail(int error);  // about the scratch file
  bool Fail(int error, const std::string& file);

  std::string target_;
  std::string scratch_;
  std::string buffer_;
  WriteProblem problem_;
  size_t written_ = 0;  // bytes in the scratch file
  size_t sent_ = 0;     // of them, the bytes the disk was asked to start on
  int fd_ = -1;
  bool targetExisted_ = false;
};

// A scratch file of a fixed size mapped into memory for reading and
// writing, made as every scratch file is (above).
class MappedScratchFile {
 public:
  MappedScratchFile() = default;
  ~MappedScratchFile();
  MappedScratchFile(const MappedScratchFile&) = delete;
  MappedScratchFile& operator=(const MappedScratchFile&) = delete;

  // The file, asked for under name, filled with fill bytes and mapped.
  // False (with Problem() saying why, and no file left behind) when it
  // cannot be made.
  bool Create(const std::string& name, size_t size_bytes, char fill);
  // The same with the file's first content made by content: it is asked,
  // piece by piece from the start, for the count bytes at offset.
  using Content = std::function<void(size_t offset, char* bytes, size_t count)>;
  bool Create(const std::string& name, size_t size_bytes, const Content& content);
  // Unmaps and closes; Remove also deletes the file.
  void Close();
  void Remove();
  bool IsOpen() const { return data_ != nullptr; }
  char* Data() { return data_; }
  const char* Data() const { return data_; }
  size_t Size() const { return size_; }
  const std::string& Name() const { return name_; }  // the name it got
  const WriteProblem& Problem() const { return problem_; }

 private:
  std::string name_;
  WriteProblem problem_;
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

// The names in a directory that are regular files of this user's, not
// links or anything else: the only files start-up may take for what a run
// of its own left behind.
std::vector<std::string> OwnRegularFiles(const std::string& directory);

// An advisory lock on a directory, held while the object lives (and by
// nobody once the process ends, however it ends). Taken without waiting.
class DirectoryLock {
 public:
  enum class Outcome {
    kLocked,       // ours now
    kHeld,         // another process holds it
    kUnsupported,  // the file system takes no such lock (or the directory cannot be opened)
  };
  DirectoryLock() = default;
  ~DirectoryLock() { Release(); }
  DirectoryLock(DirectoryLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  DirectoryLock& operator=(DirectoryLock&& other) noexcept;
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  Outcome Take(const std::string& directory);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// A write beyond the file-size limit of the process (ulimit -f) fails with
// its status, as a full disk does, instead of ending the process: the
// program then says what went wrong and leaves no scratch file. Called once
// at the start of each program.
void IgnoreFileSizeSignal();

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
