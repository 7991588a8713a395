#include "shell/file_helpers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/platform.h"
#include "shell/session_state.h"

namespace skv {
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

 private:
  int fd_;
};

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

// The directory entry of a rename is only safe on the disk once the
// directory itself is flushed. Best effort: some file systems refuse it.
void FlushDirectoryOf(const std::string& name) {
  const size_t slash = name.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : name.substr(0, slash + 1);
  FileDescriptor fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Valid()) ::fsync(fd.Get());
}

}  // namespace

void DeleteFile(SessionState& s, std::string_view name) {
  const std::string path(name);
  if (path.empty()) return;
  // unlink is synchronous: when it returns the name is gone.
  if (::unlink(path.c_str()) != 0) return;
  if (Platform* platform = s.screen.platform) {
    if (EventLog* log = platform->Log()) log->File("deleted", name);
  }
}

bool ReadFileBounded(const std::string& name, size_t maxBytes, std::string& out, bool* truncated) {
  out.clear();
  if (truncated) *truncated = false;
  // Non-blocking open so that a pipe or device of that name cannot stall the
  // program; only regular files are read.
  FileDescriptor fd(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.Valid()) return false;
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  char buffer[4096];
  while (out.size() < maxBytes) {
    const size_t want = std::min(sizeof buffer, maxBytes - out.size());
    const ssize_t n = ::read(fd.Get(), buffer, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      out.clear();
      return false;
    }
    if (n == 0) return true;
    out.append(buffer, static_cast<size_t>(n));
  }
  if (truncated) {
    char probe = 0;
    ssize_t n = 0;
    do {
      n = ::read(fd.Get(), &probe, 1);
    } while (n < 0 && errno == EINTR);
    *truncated = n > 0;
  }
  return true;
}

bool WriteFileDurably(const std::string& name, std::string_view content) {
  if (name.empty()) return false;
  FileDescriptor fd(::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!fd.Valid()) return false;
  const bool written = WriteAll(fd.Get(), content) && ::fsync(fd.Get()) == 0;
  if (!fd.Close() || !written) {
    ::unlink(name.c_str());
    return false;
  }
  return true;
}

bool ReplaceFileAtomically(const std::string& source, const std::string& target) {
  if (source.empty() || target.empty()) return false;
  if (std::rename(source.c_str(), target.c_str()) != 0) return false;
  FlushDirectoryOf(target);
  return true;
}

}  // namespace skv
