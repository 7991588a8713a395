// Decoded glyph records of the data file's glyph sets. Screens redraw the
// same menus and texts over and over; a glyph is read and decoded once per
// glyph set and record size, and after that DrawText only plots its ink.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace skv {

class DataFile;

struct Glyph {
  bool readable = false;  // false when the record lies (partly) outside the file
  int ascent = 0;         // rows from the top row down to the baseline, inclusive
  int width16 = 0;        // bytes 5-6 big-endian, used when a text is measured
  int width = 0;          // byte 6 alone, used when the glyph is drawn
  int rows = 0;
  // Ink pixels as (column, row) within the glyph, row by row, MSB first; a
  // set bit beyond the width is ink as well.
  struct Ink {
    int16_t column;
    int16_t row;
  };
  std::vector<Ink> ink;
  // The same ink as runs of neighbouring pixels of a row, left to right:
  // what an upright text is drawn with, a row fill a run instead of a
  // plot a pixel.
  struct Run {
    int16_t column;
    int16_t row;
    int16_t length;
  };
  std::vector<Run> runs;
};

class GlyphCache {
 public:
  // The glyph of code in the set starting at setStart with recordSize-byte
  // records. The record is read through the data file's bounded reads, so
  // the file position moves when a glyph is met for the first time.
  const Glyph& Get(DataFile& file, int32_t setStart, int recordSize, uint8_t code);
  // Forgets everything (the cache also starts afresh by itself when the
  // file holds another image).
  void Clear();

 private:
  using GlyphTable = std::array<std::unique_ptr<Glyph>, 256>;
  std::map<std::pair<int32_t, int>, GlyphTable> sets_;
  uint64_t imageId_ = 0;  // the image the glyphs came from (DataFile::ImageId)
};

// Decodes one glyph record (exactly recordSize bytes).
Glyph DecodeGlyphRecord(const uint8_t* record, int recordSize);

}  // namespace skv
