#include "screen/raster_canvas.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <system_error>

namespace skv {

RasterCanvas::~RasterCanvas() { Close(); }

bool RasterCanvas::Create(const std::filesystem::path& file, size_t size_bytes) {
  Close();
  file_.clear();
  if (size_bytes == 0) return false;
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  if (fd_ < 0) return false;
  void* mapped = MAP_FAILED;
  if (::ftruncate(fd_, static_cast<off_t>(size_bytes)) == 0) {
    mapped = ::mmap(nullptr, size_bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  }
  if (mapped == MAP_FAILED) {
    // The file we just made is of no use to anybody.
    Close();
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return false;
  }
  file_ = file;
  data_ = static_cast<char*>(mapped);
  size_ = size_bytes;
  std::memset(data_, '0', size_);
  return true;
}

void RasterCanvas::Close() {
  if (data_ != nullptr) ::munmap(data_, size_);
  data_ = nullptr;
  size_ = 0;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void RasterCanvas::Remove() {
  Close();
  if (!file_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
  }
}

void RasterCanvas::Write(int64_t pos, std::string_view bytes) {
  if (data_ == nullptr) return;
  int64_t from = 0;
  int64_t to = static_cast<int64_t>(bytes.size());
  if (pos < 0) from = -pos;
  const int64_t room = static_cast<int64_t>(size_) - pos;
  if (to > room) to = room;
  if (from >= to) return;
  std::memcpy(data_ + pos + from, bytes.data() + from, static_cast<size_t>(to - from));
}

void RasterCanvas::Put(int64_t pos, char value) {
  if (data_ == nullptr || pos < 0 || pos >= static_cast<int64_t>(size_)) return;
  data_[pos] = value;
}

char RasterCanvas::At(int64_t pos) const {
  if (data_ == nullptr || pos < 0 || pos >= static_cast<int64_t>(size_)) return '0';
  return data_[pos];
}

}  // namespace skv
