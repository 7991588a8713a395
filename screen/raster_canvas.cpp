#include "screen/raster_canvas.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace skv {

bool RasterCanvas::Create(const std::filesystem::path& file, size_t size_bytes) {
  return file_.Create(file.string(), size_bytes, '0');
}

bool RasterCanvas::Create(const std::filesystem::path& file, size_t size_bytes, int width,
                          const Rows& rows) {
  if (width <= 0 || !rows) return Create(file, size_bytes);
  const auto rowBytes = static_cast<size_t>(width);
  // For a row that a piece of the file holds only in part.
  std::string partial(rowBytes, '0');
  auto content = [&](size_t offset, char* bytes, size_t count) {
    for (size_t done = 0; done < count;) {
      const size_t at = offset + done;
      const size_t y = at / rowBytes, into = at % rowBytes;
      const size_t length = std::min(rowBytes - into, count - done);
      if (into == 0 && length == rowBytes) {
        std::memset(bytes + done, '0', rowBytes);
        rows(static_cast<int64_t>(y), bytes + done);
      } else {
        partial.assign(rowBytes, '0');
        rows(static_cast<int64_t>(y), partial.data());
        std::memcpy(bytes + done, partial.data() + into, length);
      }
      done += length;
    }
  };
  return file_.Create(file.string(), size_bytes, content);
}

void RasterCanvas::Write(int64_t pos, std::string_view bytes) {
  if (!IsOpen()) return;
  // The part of [pos, pos + length) inside [0, size), worked out on offsets
  // before any pointer is formed: a run that starts left of the canvas must
  // not give a pointer before the mapping.
  const auto size = static_cast<int64_t>(Size());
  const auto length = static_cast<int64_t>(bytes.size());
  if (pos >= size || pos <= -length) return;
  const int64_t skip = pos < 0 ? -pos : 0;  // bytes of the run left of the canvas
  const int64_t first = pos + skip;         // canvas offset of the first byte written
  const int64_t count = std::min(length - skip, size - first);
  if (count <= 0) return;
  std::memcpy(file_.Data() + first, bytes.data() + skip, static_cast<size_t>(count));
}

void RasterCanvas::Put(int64_t pos, char value) {
  if (!IsOpen() || pos < 0 || pos >= static_cast<int64_t>(Size())) return;
  file_.Data()[pos] = value;
}

char RasterCanvas::At(int64_t pos) const {
  if (!IsOpen() || pos < 0 || pos >= static_cast<int64_t>(Size())) return '0';
  return file_.Data()[pos];
}

}  // namespace skv
