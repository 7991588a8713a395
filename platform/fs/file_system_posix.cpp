// The file-system module on POSIX systems.
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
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

WriteProblem ProblemOf(int error, const std::string& file) {
  return {FaultOf(error), std::strerror(error), file};
}

// Whether the regular file name is locked against every change (immutable
// or append-only): it can be neither replaced nor removed, whatever the
// permissions say. False where the flags cannot be read.
bool IsLocked(const std::string& name) {
  FileDescriptor fd(::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  int flags = 0;
  if (!fd.Valid() || ::ioctl(fd.Get(), FS_IOC_GETFLAGS, &flags) != 0) return false;
  return (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
}

// ---------------------------------------------------------------------------
// Scratch names

constexpr size_t kUniqueLength = 6;
// How often a scratch file is tried under another unique name before the
// name counts as taken: a clash of 62^6 names is left to chance, a
// directory that refuses every name is not.
constexpr int kScratchAttempts = 64;

bool IsUniqueCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Six characters that another process is most unlikely to pick as well.
std::string UniquePart() {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::atomic<uint64_t> counter{0};
  uint64_t bits = 0;
  if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
    // No randomness to be had yet: the clock, the process and a counter.
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    bits = static_cast<uint64_t>(now) ^ (static_cast<uint64_t>(::getpid()) << 40) ^
           (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
  }
  std::string unique(kUniqueLength, 'A');
  for (char& c : unique) {
    c = kAlphabet[bits % 62];
    bits /= 62;
  }
  return unique;
}

// Where the unique part goes: before the last extension of the last
// component, or at its end when it has none.
size_t UniqueInsertionPoint(std::string_view name) {
  const size_t slash = name.rfind('/');
  const size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  const size_t dot = name.rfind('.');
  return dot == std::string_view::npos || dot <= start ? name.size() : dot;
}

std::string WithUniquePart(const std::string& name) {
  std::string variant = name;
  variant.insert(UniqueInsertionPoint(name), "." + UniquePart());
  return variant;
}

// Creates a scratch file asked for under wanted, exclusively and never
// through a link: wanted itself when it is free, else a variant with a
// unique part. made gets the name; -1 with errno when none could be made.
int CreateScratch(const std::string& wanted, int access, std::string& made) {
  made = wanted;
  if (wanted.empty()) {
    errno = EINVAL;
    return -1;
  }
  for (int attempt = 0; attempt < kScratchAttempts; ++attempt) {
    if (attempt > 0) made = WithUniquePart(wanted);
    const int fd = ::open(made.c_str(), access | kCreateNew, kFileMode);
    if (fd >= 0) return fd;
    // Anything but a name already taken (by a file, a link, a directory)
    // is a real refusal that another name would meet as well.
    if (errno != EEXIST) return -1;
  }
  made = wanted;
  errno = EEXIST;
  return -1;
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

}  // namespace

ReadResult ReadRegularFile(const std::string& name, size_t maxBytes, std::string& out) {
  return ReadInto(name, maxBytes, out);
}

ReadResult ReadRegularFile(const std::string& name, size_t maxBytes, std::vector<uint8_t>& out) {
  return ReadInto(name, maxBytes, out);
}

std::string PlainScratchName(std::string_view name) {
  const size_t slash = name.rfind('/');
  const size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  size_t end = UniqueInsertionPoint(name);
  // A name without an extension has its unique part at its end.
  if (end < name.size() && UniqueInsertionPoint(name.substr(0, end)) == end) end = name.size();
  if (end < start + kUniqueLength + 2) return std::string(name);
  const size_t dot = end - kUniqueLength - 1;
  const std::string_view unique = name.substr(dot + 1, kUniqueLength);
  if (name[dot] != '.' || !std::all_of(unique.begin(), unique.end(), IsUniqueCharacter))
    return std::string(name);
  std::string plain(name.substr(0, dot));
  plain += name.substr(end);
  return plain;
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

bool ReplaceFileContent(const std::string& target, const std::string& scratch,
                        std::string_view content, bool durable, WriteProblem* problem) {
  WriteProblem ignored;
  WriteProblem& said = problem != nullptr ? *problem : ignored;
  said = {};
  std::string made;
  FileDescriptor fd(CreateScratch(scratch, O_WRONLY, made));
  if (!fd.Valid()) {
    said = ProblemOf(errno, made);
    return false;
  }
  bool ok = WriteAll(fd.Get(), content) && (!durable || ::fsync(fd.Get()) == 0);
  int error = errno;
  if (!fd.Close() && ok) {
    ok = false;
    error = errno;
  }
  if (ok && !ReplaceFile(made, target)) {
    ok = false;
    error = errno != 0 ? errno : EIO;
    said = ProblemOf(error, target);
  } else if (!ok) {
    said = ProblemOf(error, made);
  }
  if (!ok) ::unlink(made.c_str());
  return ok;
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

}  // namespace

FileReplacement::~FileReplacement() { Abandon(); }

bool FileReplacement::Fail(int error) { return Fail(error, scratch_); }

bool FileReplacement::Fail(int error, const std::string& file) {
  problem_ = ProblemOf(error, file);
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
  if (target.empty() || scratch.empty() || target == scratch) return Fail(EINVAL, target);
  // What the name holds now. A file without any write permission was made
  // so on purpose (the superuser could replace it all the same), and so was
  // one locked against every change; a directory cannot be replaced by a
  // file.
  struct stat info {};
  if (::lstat(target.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return Fail(EISDIR, target);
    targetExisted_ = true;
    if (S_ISREG(info.st_mode) && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
      Fail(EACCES, target);
      problem_.fault = WriteFault::kWriteProtected;
      return false;
    }
    if (S_ISREG(info.st_mode) && IsLocked(target)) {
      Fail(EPERM, target);
      problem_.fault = WriteFault::kLocked;
      return false;
    }
  }
  const int fd = CreateScratch(scratch, O_WRONLY, scratch_);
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
  // replaced by the new file, never followed. The scratch file was made in
  // the same directory, so a refusal here is the older file's own: locked
  // since Begin, or, in a directory with the sticky bit, another user's.
  if (ok && std::rename(scratch_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    ok = Fail(error, target_);
    if (error == EPERM || error == EACCES) problem_.fault = WriteFault::kLocked;
  }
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
  problem_ = {};
  if (name.empty() || size_bytes == 0) {
    problem_ = ProblemOf(EINVAL, name);
    return false;
  }
  std::string made;
  FileDescriptor fd(CreateScratch(name, O_RDWR, made));
  if (!fd.Valid()) {
    problem_ = ProblemOf(errno, made);
    return false;
  }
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
    problem_ = ProblemOf(errno, made);
    // The file we just made is of no use to anybody.
    fd.Close();
    ::unlink(made.c_str());
    return false;
  }
  name_ = made;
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
// Directories of our own

std::vector<std::string> OwnRegularFiles(const std::string& directory) {
  std::vector<std::string> names;
  DIR* listing = ::opendir(directory.empty() ? "." : directory.c_str());
  if (listing == nullptr) return names;
  const uid_t us = ::geteuid();
  while (const dirent* entry = ::readdir(listing)) {
    struct stat info {};
    if (::fstatat(::dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(info.st_mode) && info.st_uid == us) names.emplace_back(entry->d_name);
  }
  ::closedir(listing);
  return names;
}

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

DirectoryLock::Outcome DirectoryLock::Take(const std::string& directory) {
  Release();
  const int fd =
      ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Outcome::kUnsupported;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? Outcome::kHeld : Outcome::kUnsupported;
  }
  fd_ = fd;
  return Outcome::kLocked;
}

void DirectoryLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // the lock goes with the last descriptor of the open directory
  fd_ = -1;
}

void IgnoreFileSizeSignal() { ::signal(SIGXFSZ, SIG_IGN); }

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
