// The print canvas: the scratch file BMPFILE.TMP in the working directory,
// one byte a pixel ('1' black, '0' white), mapped into memory while a page
// is made. Writes outside the canvas are dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace skv {

class RasterCanvas {
 public:
  RasterCanvas() = default;
  ~RasterCanvas();
  RasterCanvas(const RasterCanvas&) = delete;
  RasterCanvas& operator=(const RasterCanvas&) = delete;

  // Creates (or replaces) the file with size bytes of '0' and maps it.
  bool Create(const std::filesystem::path& file, size_t size_bytes);
  // Unmaps and closes; Remove also deletes the file.
  void Close();
  void Remove();
  bool IsOpen() const { return data_ != nullptr; }
  size_t Size() const { return size_; }

  // Writes text at byte position pos; the part outside the canvas is dropped.
  void Write(int64_t pos, std::string_view bytes);
  void Put(int64_t pos, char value);
  char At(int64_t pos) const;  // '0' outside
  const char* Data() const { return data_; }
  const std::filesystem::path& File() const { return file_; }

 private:
  std::filesystem::path file_;
  char* data_ = nullptr;
  size_t size_ = 0;
  int fd_ = -1;
};

}  // namespace skv
