// The guarded read-only mapping of platform/fs/mapped_file.h on POSIX
// systems.
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/fs/mapped_file.h"

namespace skv::files {
namespace {

// The guard. A fault is the process's, not an object's, so what the
// handler needs is the one piece of process-wide state of this module: the
// address ranges of the guarded mappings, in a few slots it reads without
// taking a lock (a signal handler may take none).
struct GuardSlot {
  std::atomic<uintptr_t> begin{0};  // 0: free
  std::atomic<uintptr_t> end{0};
  std::atomic<size_t> lost{0};
  std::atomic<bool> taken{false};
};
constexpr size_t kGuardSlots = 8;  // data files open at once: one, two in a few tests
std::array<GuardSlot, kGuardSlots> guardSlots;
struct sigaction faultHandlerBefore {};
uintptr_t pageSize = 4096;

// The previous handler's turn, or the default action: returning from here
// then repeats the fault, which ends the process as an unguarded fault does.
void PassFaultOn(int signal, siginfo_t* info, void* context) {
  if ((faultHandlerBefore.sa_flags & SA_SIGINFO) != 0) {
    if (faultHandlerBefore.sa_sigaction != nullptr) {
      faultHandlerBefore.sa_sigaction(signal, info, context);
      return;
    }
  } else if (faultHandlerBefore.sa_handler != SIG_DFL && faultHandlerBefore.sa_handler != SIG_IGN) {
    faultHandlerBefore.sa_handler(signal);
    return;
  }
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  ::sigaction(SIGBUS, &fallback, nullptr);
}

void OnBusFault(int signal, siginfo_t* info, void* context) {
  const int savedErrno = errno;
  const auto at = reinterpret_cast<uintptr_t>(info->si_addr);
  for (GuardSlot& slot : guardSlots) {
    const uintptr_t begin = slot.begin.load(std::memory_order_acquire);
    if (begin == 0 || at < begin || at >= slot.end.load(std::memory_order_acquire)) continue;
    // A page of the file that is no longer there: zero bytes in its place.
    void* page = reinterpret_cast<void*>(at & ~(pageSize - 1));
    if (::mmap(page, pageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
        MAP_FAILED) {
      slot.lost.fetch_add(1, std::memory_order_relaxed);
      errno = savedErrno;
      return;
    }
    break;
  }
  PassFaultOn(signal, info, context);
  errno = savedErrno;
}

void InstallGuard() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    const long size = ::sysconf(_SC_PAGESIZE);
    if (size > 0) pageSize = static_cast<uintptr_t>(size);
    struct sigaction guard {};
    guard.sa_sigaction = OnBusFault;
    guard.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&guard.sa_mask);
    ::sigaction(SIGBUS, &guard, &faultHandlerBefore);
  });
}

// A free slot for the mapping [begin, end), or -1 when all are taken (the
// file is then read into memory instead).
int TakeGuardSlot(uintptr_t begin, uintptr_t end) {
  for (size_t i = 0; i < guardSlots.size(); ++i) {
    GuardSlot& slot = guardSlots[i];
    bool expected = false;
    if (!slot.taken.compare_exchange_strong(expected, true)) continue;
    slot.lost.store(0, std::memory_order_relaxed);
    slot.end.store(end, std::memory_order_release);
    slot.begin.store(begin, std::memory_order_release);
    return static_cast<int>(i);
  }
  return -1;
}

void FreeGuardSlot(int index) {
  GuardSlot& slot = guardSlots[static_cast<size_t>(index)];
  slot.begin.store(0, std::memory_order_release);
  slot.end.store(0, std::memory_order_release);
  slot.taken.store(false, std::memory_order_release);
}

ReadResult Refusal(ReadStatus status, int error = 0) {
  ReadResult result;
  result.status = status;
  if (error != 0) result.error = std::strerror(error);
  return result;
}

// What a name that is not a regular file is.
ReadStatus NotRegular(mode_t mode) {
  if (S_ISDIR(mode)) return ReadStatus::kDirectory;
  if (S_ISFIFO(mode)) return ReadStatus::kFifo;
  return ReadStatus::kNotRegular;
}

// The file read into memory from its start, in one piece when its size is
// known: a file that cannot be mapped, and the files that say they are
// empty (the system's own files, such as those under /proc, hold more than
// their size says, or cannot be read at all). At most maxBytes; truncated
// when there is more. False with errno on a failed read.
bool ReadWhole(int fd, size_t expected, size_t maxBytes, std::vector<uint8_t>& into,
               bool& truncated) {
  into.resize(std::min(std::max<size_t>(expected, 4096), maxBytes + 1));
  size_t done = 0;
  for (;;) {
    if (done == into.size()) {
      if (done > maxBytes) break;
      into.resize(std::min(2 * done, maxBytes + 1));
    }
    const ssize_t n = ::read(fd, into.data() + done, into.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  truncated = done > maxBytes;
  into.resize(std::min(done, maxBytes));
  return true;
}

}  // namespace

ReadResult MappedFile::Open(const std::string& name, size_t maxBytes) {
  Close();
  // The kind first: a named pipe is not even opened, so no writer at its
  // other end can stall the program.
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return Refusal(ReadStatus::kMissing);
    return Refusal(ReadStatus::kUnreadable, error);
  }
  if (!S_ISREG(info.st_mode)) return Refusal(NotRegular(info.st_mode));
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    return Refusal(error == ENOENT ? ReadStatus::kMissing : ReadStatus::kUnreadable, error);
  }
  ReadResult result;
  // The descriptor is not needed once the file is mapped or read.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  if (::fstat(fd, &info) != 0) return Refusal(ReadStatus::kUnreadable, errno);
  if (!S_ISREG(info.st_mode)) return Refusal(NotRegular(info.st_mode));
  const auto size = static_cast<size_t>(std::max<off_t>(info.st_size, 0));
  if (size > maxBytes) {
    result.truncated = true;
    return result;
  }
  if (size > 0) {
    InstallGuard();
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped != MAP_FAILED) {
      const auto begin = reinterpret_cast<uintptr_t>(mapped);
      guard_ = TakeGuardSlot(begin, begin + size);
      if (guard_ >= 0) {
        data_ = static_cast<const uint8_t*>(mapped);
        size_ = size;
        mapped_ = true;
        open_ = true;
        return result;
      }
      ::munmap(mapped, size);  // no slot to guard it: read it instead
    }
  }
  if (!ReadWhole(fd, size, maxBytes, copy_, result.truncated)) {
    const int error = errno;
    copy_ = {};
    return Refusal(ReadStatus::kUnreadable, error);
  }
  if (result.truncated) {
    copy_ = {};
    return result;
  }
  data_ = copy_.data();
  size_ = copy_.size();
  open_ = true;
  return result;
}

void MappedFile::Close() {
  if (mapped_) {
    // The guard goes first: nothing reads the pages after this.
    if (guard_ >= 0) FreeGuardSlot(guard_);
    ::munmap(const_cast<uint8_t*>(data_), size_);
  }
  guard_ = -1;
  mapped_ = false;
  copy_ = {};
  data_ = nullptr;
  size_ = 0;
  open_ = false;
}

void MappedFile::Forget(size_t offset, size_t count) const {
  if (!mapped_ || offset >= size_) return;
  // Whole pages only, inside the mapping.
  const auto begin = reinterpret_cast<uintptr_t>(data_);
  const uintptr_t from = (begin + offset + pageSize - 1) & ~(pageSize - 1);
  const uintptr_t to = (begin + std::min(size_, offset + count)) & ~(pageSize - 1);
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

size_t MappedFile::LostPages() const {
  if (guard_ < 0) return 0;
  return guardSlots[static_cast<size_t>(guard_)].lost.load(std::memory_order_relaxed);
}

}  // namespace skv::files
