// The print canvas: the scratch file BMPFILE.TMP in the working directory
// (with a unique part in its name when another file has that name), one
// byte a pixel ('1' black, '0' white), mapped into memory while a page is
// made. Writes outside the canvas are dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/fs/file_system.h"

namespace skv {

class RasterCanvas {
 public:
  // Creates the file with size bytes of '0' and maps it. It is a scratch
  // file of its own (platform/fs/file_system.h): created exclusively, never
  // through a link, and what has the name already is left alone.
  bool Create(const std::filesystem::path& file, size_t size_bytes);
  // The same with black pixels from the start: rows marks the "1" bytes of
  // row y (width bytes, white when given) of the fresh canvas. What a
  // page always has, such as the sheet grid, goes into the file as it is
  // made, instead of being stored afterwards all over the mapping.
  using Rows = std::function<void(int64_t y, char* row)>;
  bool Create(const std::filesystem::path& file, size_t size_bytes, int width, const Rows& rows);
  // Unmaps and closes; Remove also deletes the file.
  void Close() { file_.Close(); }
  void Remove() { file_.Remove(); }
  bool IsOpen() const { return file_.IsOpen(); }
  size_t Size() const { return file_.Size(); }

  // Writes text at byte position pos; the part outside the canvas is dropped.
  void Write(int64_t pos, std::string_view bytes);
  void Put(int64_t pos, char value);
  char At(int64_t pos) const;  // '0' outside
  const char* Data() const { return file_.Data(); }
  // The name the file got, and why the last Create failed.
  std::filesystem::path File() const { return file_.Name(); }
  const files::WriteProblem& Problem() const { return file_.Problem(); }

 private:
  files::MappedScratchFile file_;
};

}  // namespace skv
