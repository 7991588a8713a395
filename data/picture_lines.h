// The picture-line format of the data file's drawings: stamp pictures, the
// logo, cliché-flaw drawings, composite clichés, type drawings and the
// watermark page all store their pictures this way.
//
// A picture is a run of lines from top to bottom. Each line is a count byte
// N (0 for an empty line) and N bytes read as pairs (start x, end x) of
// horizontal runs in picture units. A byte 255 is an escape: it adds 255 to
// the line's offset, which every later coordinate of the line gets, and the
// next byte is read instead; escapes count towards N. The number of lines is
// not stored: each drawing knows how many it shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/data_file.h"

namespace skv {

// One horizontal run of a picture line, in picture units (both ends
// included).
struct PictureRun {
  int start = 0;
  int end = 0;
  bool operator==(const PictureRun&) const = default;
};
using PictureLine = std::vector<PictureRun>;

class PictureLineReader {
 public:
  // bytes: the picture from the count byte of its first line to the end of
  // its section. Nothing beyond them is ever read.
  explicit PictureLineReader(std::string_view bytes) : bytes_(bytes) {}

  // The runs of the next line, with the escapes applied. False when no line
  // is left. A line that the end of the bytes cuts short gives the runs it
  // has; a start without its end is left out.
  bool NextLine(PictureLine& runs);

  // Bytes read so far.
  size_t Consumed() const { return at_; }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

// The bytes of a picture that begins offset bytes into a section: up to the
// section's end, never beyond the file. Empty when nothing of it is there.
std::string_view PictureBytes(const DataFile& file, SectionRange section, int64_t offset);

}  // namespace skv
