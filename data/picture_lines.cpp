/*
 * Decodes pictures line by line: PictureBytes cuts the view, and each NextLine call moves the
 * reader's position behind one line, so lines come only in stored order.
 */
#include "data/picture_lines.h"

#include <algorithm>

#include "data/data_format.h"

namespace skv {

bool PictureLineReader::NextLine(PictureLine& runs) {
  runs.clear();
  if (at_ >= bytes_.size()) return false;
  const size_t count = static_cast<uint8_t>(bytes_[at_++]);
  const size_t end = std::min(bytes_.size(), at_ + count);
  int offset = 0;
  int pending = -1;
  for (; at_ < end; ++at_) {
    const auto byte = static_cast<uint8_t>(bytes_[at_]);
    if (byte == format::kPictureEscape) {
      // With count 3, the bytes 255, 10, 20 give the run 265 to 275.
      offset += format::kPictureEscape;  // the next byte lies 255 units further right
      continue;
    }
    if (pending < 0) {
      pending = offset + byte;
    } else {
      runs.push_back({pending, offset + byte});
      pending = -1;
    }
  }
  return true;
}

std::string_view PictureBytes(const DataFile& file, SectionRange section, int64_t offset) {
  const int64_t start =
      std::clamp<int64_t>(section.start + std::max<int64_t>(offset, 0), 0, file.Size());
  // Using start as the lower bound makes a reversed section empty rather than negative.
  const int64_t end = std::clamp<int64_t>(section.end, start, file.Size());
  if (start >= end) return {};
  return file.View({start, end});
}

}  // namespace skv
