// The file-system module on POSIX systems.
#include <fcntl.h>
#include <limits.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/fs/file_system.h"

namespace skv::files {
namespace {

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  // Closes now and reports whether the close (the last chance for a write
  // error to show) succeeded.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// Files the program makes: never through a link, never an existing file.
constexpr int kCreateNew = O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
constexpr mode_t kFileMode = 0644;

bool WriteAll(int fd, std::string_view content) {
  size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string DirectoryOf(const std::string& name) {
  const size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

// The directory entry of a rename is only safe on the disk once the
// directory itself is flushed. Best effort: some file systems refuse it.
void FlushDirectoryOf(const std::string& name) {
  FileDescriptor fd(::open(DirectoryOf(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Valid()) ::fsync(fd.Get());
}

ReadResult Refused(ReadStatus status, int error = 0) {
  ReadResult r;
  r.status = status;
  if (error != 0) r.error = std::strerror(error);
  return r;
}

ReadStatus KindOf(mode_t mode) {
  if (S_ISREG(mode)) return ReadStatus::kOk;
  if (S_ISDIR(mode)) return ReadStatus::kDirectory;
  if (S_ISFIFO(mode)) return ReadStatus::kFifo;
  return ReadStatus::kNotRegular;
}

template <typename Buffer>
ReadResult ReadInto(const std::string& name, size_t maxBytes, Buffer& out) {
  out.clear();
  // The kind first: a named pipe is not even opened, so no writer at its
  // other end can stall the program.
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return Refused(ReadStatus::kMissing);
    return Refused(ReadStatus::kUnreadable, error);
  }
  if (KindOf(info.st_mode) != ReadStatus::kOk) return Refused(KindOf(info.st_mode));
  // Non-blocking, in case the name was changed into something else meanwhile.
  FileDescriptor fd(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.Valid()) {
    const int error = errno;
    return Refused(error == ENOENT ? ReadStatus::kMissing : ReadStatus::kUnreadable, error);
  }
  if (::fstat(fd.Get(), &info) != 0) return Refused(ReadStatus::kUnreadable, errno);
  if (KindOf(info.st_mode) != ReadStatus::kOk) return Refused(KindOf(info.st_mode));
  const auto expected = static_cast<size_t>(std::max<off_t>(info.st_size, 0));
  out.reserve(std::min(expected, maxBytes));
  char buffer[65536];
  while (out.size() < maxBytes) {
    const size_t want = std::min(sizeof buffer, maxBytes - out.size());
    const ssize_t n = ::read(fd.Get(), buffer, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      out.clear();
      return Refused(ReadStatus::kUnreadable, error);
    }
    if (n == 0) return {};
    out.insert(out.end(), buffer, buffer + n);
  }
  ReadResult result;
  char probe = 0;
  ssize_t n = 0;
  do {
    n = ::read(fd.Get(), &probe, 1);
  } while (n < 0 && errno == EINTR);
  result.truncated = n > 0;
  return result;
}

// The file a chain of symbolic links ends at (the name itself when it is no
// link). False for a chain that loops or cannot be read.
bool ResolveLinks(const std::string& name, std::string& resolved) {
  resolved = name;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info {};
    if (::lstat(resolved.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(resolved.c_str(), buffer, sizeof buffer);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof buffer) return false;
    std::string next(buffer, static_cast<size_t>(n));
    // A relative link is relative to the directory that holds it.
    if (next[0] != '/' && resolved.find('/') != std::string::npos) {
      next = DirectoryOf(resolved) + "/" + next;
    }
    resolved = std::move(next);
  }
  return false;
}

// The replacement across file systems (a settings file linked to another
// disk): a scratch copy beside the target, renamed over it.
bool CopyOver(const std::string& source, const std::string& target) {
  std::string content;
  constexpr size_t kLimit_bytes = size_t{1} << 30;
  const ReadResult read = ReadRegularFile(source, kLimit_bytes, content);
  if (!read.ok() || read.truncated) return false;
  std::string scratch = target + ".XXXXXX";
  FileDescriptor fd(::mkstemp(scratch.data()));  // created exclusively
  if (!fd.Valid()) return false;
  const bool written =
      ::fchmod(fd.Get(), kFileMode) == 0 && WriteAll(fd.Get(), content) && ::fsync(fd.Get()) == 0;
  if (!fd.Close() || !written || std::rename(scratch.c_str(), target.c_str()) != 0) {
    ::unlink(scratch.c_str());
    return false;
  }
  FlushDirectoryOf(target);
  ::unlink(source.c_str());
  return true;
}

bool CreateAfresh(const std::string& name, std::string_view content, bool flush) {
  if (name.empty()) return false;
  ::unlink(name.c_str());  // a stale file or a planted link; the link's target stays untouched
  FileDescriptor fd(::open(name.c_str(), O_WRONLY | kCreateNew, kFileMode));
  if (!fd.Valid()) return false;
  const bool written = WriteAll(fd.Get(), content) && (!flush || ::fsync(fd.Get()) == 0);
  if (!fd.Close() || !written) {
    ::unlink(name.c_str());
    return false;
  }
  return true;
}

}  // namespace

ReadResult ReadRegularFile(const std::string& name, size_t maxBytes, std::string& out) {
  return ReadInto(name, maxBytes, out);
}

ReadResult ReadRegularFile(const std::string& name, size_t maxBytes, std::vector<uint8_t>& out) {
  return ReadInto(name, maxBytes, out);
}

bool CreateFileDurably(const std::string& name, std::string_view content) {
  return CreateAfresh(name, content, true);
}

bool CreateNewFile(const std::string& name, std::string_view content) {
  return CreateAfresh(name, content, false);
}

bool ReplaceFile(const std::string& source, const std::string& target) {
  if (source.empty() || target.empty()) return false;
  std::string resolved;
  if (!ResolveLinks(target, resolved)) return false;
  if (std::rename(source.c_str(), resolved.c_str()) == 0) {
    FlushDirectoryOf(resolved);
    return true;
  }
  if (errno == EXDEV) return CopyOver(source, resolved);
  return false;
}

bool RemoveFile(const std::string& name) {
  // unlink is synchronous: when it returns the name is gone.
  return !name.empty() && ::unlink(name.c_str()) == 0;
}

bool Exists(const std::string& name) {
  struct stat info {};
  return !name.empty() && ::lstat(name.c_str(), &info) == 0;
}

bool IsDirectory(const std::string& name) {
  struct stat info {};
  return !name.empty() && ::stat(name.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string CurrentDirectory() {
  char buffer[PATH_MAX];
  if (::getcwd(buffer, sizeof buffer) == nullptr) return {};
  return buffer;
}

bool ChangeDirectory(const std::string& name, std::string& error) {
  if (!name.empty() && ::chdir(name.c_str()) == 0) return true;
  error = name.empty() ? "no name" : std::strerror(errno);
  return false;
}

bool MakeDirectories(const std::string& name, std::string& error) {
  if (name.empty()) {
    error = "no name";
    return false;
  }
  // Each prefix that ends at a "/" and then the whole name, top down.
  for (size_t at = name.find('/', 1);; at = name.find('/', at + 1)) {
    const std::string part = at == std::string::npos ? name : name.substr(0, at);
    if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error = part + ": " + std::strerror(errno);
      return false;
    }
    if (at == std::string::npos) break;
  }
  if (IsDirectory(name)) return true;
  error = name + ": not a directory";
  return false;
}

std::string ExecutablePath() {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  if (n <= 0 || static_cast<size_t>(n) >= sizeof buffer) return {};
  return std::string(buffer, static_cast<size_t>(n));
}

// ---------------------------------------------------------------------------
// FileReplacement

namespace {

constexpr size_t kReplacementBuffer_bytes = size_t{1} << 16;
// How much is written before the disk is asked to start on it.
constexpr size_t kReplacementSendAt_bytes = size_t{1} << 20;

WriteFault FaultOf(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return WriteFault::kNoPermission;
    case EROFS:
      return WriteFault::kReadOnlyDisk;
    case ENOSPC:
    case EDQUOT:
      return WriteFault::kDiskFull;
    case EFBIG:
      return WriteFault::kTooLarge;
    case EISDIR:
      return WriteFault::kDirectoryInTheWay;
    default:
      return WriteFault::kOther;
  }
}

}  // namespace

FileReplacement::~FileReplacement() { Abandon(); }

bool FileReplacement::Fail(int error) {
  problem_.fault = FaultOf(error);
  problem_.systemText = std::strerror(error);
  return false;
}

bool FileReplacement::Begin(const std::string& target, const std::string& scratch) {
  Abandon();
  problem_ = {};
  target_ = target;
  scratch_ = scratch;
  buffer_.clear();
  written_ = sent_ = 0;
  targetExisted_ = false;
  if (target.empty() || scratch.empty() || target == scratch) return Fail(EINVAL);
  // What the name holds now. A file without any write permission was made
  // so on purpose (the superuser could replace it all the same); a
  // directory cannot be replaced by a file.
  struct stat info {};
  if (::lstat(target.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return Fail(EISDIR);
    targetExisted_ = true;
    if (S_ISREG(info.st_mode) && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
      Fail(EACCES);
      problem_.fault = WriteFault::kWriteProtected;
      return false;
    }
  }
  ::unlink(scratch.c_str());  // a stale file or a planted link; a link's target stays untouched
  const int fd = ::open(scratch.c_str(), O_WRONLY | kCreateNew, kFileMode);
  if (fd < 0) return Fail(errno);
  fd_ = fd;
  buffer_.reserve(kReplacementBuffer_bytes);
  return true;
}

bool FileReplacement::Flush() {
  if (fd_ < 0) return false;
  if (buffer_.empty()) return true;
  const bool written = WriteAll(fd_, buffer_);
  const int error = errno;
  const size_t count = buffer_.size();
  buffer_.clear();
  if (!written) return Fail(error);
  Written(count);
  return true;
}

void FileReplacement::Written(size_t count) {
  written_ += count;
#ifdef SYNC_FILE_RANGE_WRITE
  // The disk starts on what is written while the rest is still being made,
  // so that Commit waits only for the last piece. Only a hint: Commit's
  // fsync is what makes the file safe, and reports any failure.
  if (written_ - sent_ >= kReplacementSendAt_bytes) {
    ::sync_file_range(fd_, static_cast<off_t>(sent_), static_cast<off_t>(written_ - sent_),
                      SYNC_FILE_RANGE_WRITE);
    sent_ = written_;
  }
#endif
}

bool FileReplacement::Append(std::string_view bytes) {
  if (fd_ < 0 || problem_.fault != WriteFault::kNone) return false;
  if (buffer_.size() + bytes.size() > kReplacementBuffer_bytes && !Flush()) return false;
  if (bytes.size() >= kReplacementBuffer_bytes) {
    if (!WriteAll(fd_, bytes)) return Fail(errno);
    Written(bytes.size());
    return true;
  }
  buffer_.append(bytes);
  return true;
}

bool FileReplacement::Commit() {
  if (fd_ < 0) return false;
  bool ok = problem_.fault == WriteFault::kNone && Flush();
  if (ok && ::fsync(fd_) != 0) ok = Fail(errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && ok) ok = Fail(errno);
  // rename replaces the name itself: a link of the target's name is
  // replaced by the new file, never followed.
  if (ok && std::rename(scratch_.c_str(), target_.c_str()) != 0) ok = Fail(errno);
  if (!ok) {
    ::unlink(scratch_.c_str());
    return false;
  }
  FlushDirectoryOf(target_);
  return true;
}

void FileReplacement::Abandon() {
  buffer_.clear();
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlink(scratch_.c_str());
}

// ---------------------------------------------------------------------------
// MappedScratchFile

namespace {

// The first size_bytes of the empty file fd, as content makes them, in
// pieces of 1 MiB.
bool WriteContent(int fd, size_t size_bytes, const MappedScratchFile::Content& content) {
  std::string piece(std::min<size_t>(size_bytes, size_t{1} << 20), '\0');
  for (size_t done = 0; done < size_bytes; done += piece.size()) {
    const size_t count = std::min(piece.size(), size_bytes - done);
    content(done, piece.data(), count);
    if (!WriteAll(fd, std::string_view(piece).substr(0, count))) return false;
  }
  return true;
}

}  // namespace

MappedScratchFile::~MappedScratchFile() { Close(); }

bool MappedScratchFile::Create(const std::string& name, size_t size_bytes, char fill) {
  return Create(name, size_bytes,
                [fill](size_t, char* bytes, size_t count) { std::memset(bytes, fill, count); });
}

bool MappedScratchFile::Create(const std::string& name, size_t size_bytes, const Content& content) {
  Close();
  name_.clear();
  if (name.empty() || size_bytes == 0) return false;
  ::unlink(name.c_str());
  FileDescriptor fd(::open(name.c_str(), O_RDWR | kCreateNew, kFileMode));
  if (!fd.Valid()) return false;
  // The content is written, not stored through the mapping: the write
  // fills the page cache in large pieces, where a fresh mapping would fault
  // it in one page at a time at twice the cost. It also claims the disk
  // space now, so a full disk is a failure here instead of a fault in
  // mid-drawing.
  void* mapped = MAP_FAILED;
  if (WriteContent(fd.Get(), size_bytes, content)) {
    mapped = ::mmap(nullptr, size_bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd.Get(), 0);
  }
  if (mapped == MAP_FAILED) {
    // The file we just made is of no use to anybody.
    fd.Close();
    ::unlink(name.c_str());
    return false;
  }
  name_ = name;
  fd_ = fd.Release();
  data_ = static_cast<char*>(mapped);
  size_ = size_bytes;
  return true;
}

void MappedScratchFile::Close() {
  if (data_ != nullptr) ::munmap(data_, size_);
  data_ = nullptr;
  size_ = 0;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void MappedScratchFile::Remove() {
  Close();
  if (!name_.empty()) ::unlink(name_.c_str());
}

// ---------------------------------------------------------------------------
// QuietStandardError

QuietStandardError::QuietStandardError() {
  std::fflush(stderr);
  saved_ = ::dup(STDERR_FILENO);
  if (saved_ < 0) return;
  const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nowhere < 0 || ::dup2(nowhere, STDERR_FILENO) < 0) {
    ::close(saved_);
    saved_ = -1;
  }
  if (nowhere >= 0) ::close(nowhere);
}

QuietStandardError::~QuietStandardError() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
}

}  // namespace skv::files
