// The print canvas: the picture of a page while it is made, one bit a pixel
// in memory. It is known to the collector, the messages and the event log by
// its name BMPFILE.TMP, which is only a name: no file is made for it.
// Writes outside the canvas are dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/fs/file_system.h"

namespace skv {

class RasterCanvas {
 public:
  // A white canvas of size_pixels pixels under the given name. False (with
  // Problem() saying why) when the memory for it cannot be had.
  bool Create(const std::filesystem::path& name, size_t size_pixels);
  // The same with black pixels from the start: rows marks the "1" bytes of
  // row y (width bytes, white when given) of the fresh canvas. What a page
  // always has, such as the sheet grid, is made with the canvas.
  using Rows = std::function<void(int64_t y, char* row)>;
  bool Create(const std::filesystem::path& name, size_t size_pixels, int width, const Rows& rows);
  // Lets the canvas go; Remove is the same (there is nothing on the disk).
  void Close();
  void Remove() { Close(); }
  bool IsOpen() const { return bits_ != nullptr; }
  size_t Size() const { return size_; }  // in pixels

  // Writes a run of pixels from position pos, a "1" black and anything else
  // white; the part outside the canvas is dropped.
  void Write(int64_t pos, std::string_view pixels);
  // count pixels from pos all black (or all white), the part outside dropped.
  void Fill(int64_t pos, int64_t count, bool black);
  void Put(int64_t pos, char value);
  char At(int64_t pos) const;  // '1' black, '0' white and outside
  // The pixels [pos, pos + count) as "1" and "0" (outside: "0").
  std::string Pixels(int64_t pos, size_t count) const;
  size_t BlackPixels() const;

  // The pixel at position pos is bit 7 - pos % 8 of byte pos / 8, set for
  // black; Size() / 8 bytes, rounded up. nullptr when not open.
  const uint8_t* Bits() const { return bits_.get(); }

  // The name of the canvas, and why the last Create failed.
  std::filesystem::path File() const { return name_; }
  const files::WriteProblem& Problem() const { return problem_; }

 private:
  void Set(int64_t pos, bool black);

  std::unique_ptr<uint8_t[]> bits_;
  size_t size_ = 0;
  std::filesystem::path name_;
  files::WriteProblem problem_;
};

}  // namespace skv
