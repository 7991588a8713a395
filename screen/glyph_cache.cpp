/*
 * Reads glyph records from the data file on first use, decodes their bits into ink pixels and
 * horizontal runs, and keeps the result for later draws. Glyphs are keyed by set start, record
 * size and character code, and belong to one file image: a different image id empties the cache
 * before the lookup.
 */
#include "screen/glyph_cache.h"

#include <string>

#include "data/data_file.h"
#include "data/data_format.h"

namespace skv {

namespace {

// Ink comes row by row, columns rising within a row.
void GatherRuns(Glyph& g) {
  g.runs.clear();
  for (const Glyph::Ink& ink : g.ink) {
    if (!g.runs.empty()) {
      Glyph::Run& last = g.runs.back();
      // Ink at columns 2, 3, 4 and 7 of a row becomes two runs, of lengths 3 and 1.
      if (last.row == ink.row && last.column + last.length == ink.column) {
        ++last.length;
        continue;
      }
    }
    g.runs.push_back({ink.column, ink.row, 1});
  }
}

void DecodeInk(Glyph& g, const uint8_t* record, int recordSize) {
  g.ascent = record[3];
  g.width16 = record[4] * 256 + record[5];
  g.width = record[5];
  g.rows = record[7];
  // Rows are padded to whole bytes, high bit leftmost: width 10 takes 2 bytes, and 0x40 in the
  // second is column 9.
  const int bytesPerRow = (g.width + 7) / 8;
  // A record whose rows do not fit keeps only the rows and bytes it holds;
  // the bytes behind it belong to the next glyph.
  for (int row = 0; row < g.rows; ++row) {
    for (int b = 0; b < bytesPerRow; ++b) {
      const int at = static_cast<int>(format::kGlyphHeaderSize) + row * bytesPerRow + b;
      if (at >= recordSize) return;
      const uint8_t bits = record[at];
      for (int bit = 0; bit < 8; ++bit) {
        if (bits & (0x80 >> bit)) {
          g.ink.push_back({static_cast<int16_t>(8 * b + bit), static_cast<int16_t>(row)});
        }
      }
    }
  }
}

}  // namespace

Glyph DecodeGlyphRecord(const uint8_t* record, int recordSize) {
  Glyph g;
  g.readable = true;
  // Too short for a header: the glyph still counts as readable but has no ink.
  if (recordSize < static_cast<int>(format::kGlyphHeaderSize)) return g;
  DecodeInk(g, record, recordSize);
  GatherRuns(g);
  return g;
}

void GlyphCache::Clear() {
  sets_.clear();
  imageId_ = 0;
}

const Glyph& GlyphCache::Get(DataFile& file, int32_t setStart, int recordSize, uint8_t code) {
  if (imageId_ != file.ImageId()) {
    sets_.clear();
    imageId_ = file.ImageId();
  }
  std::unique_ptr<Glyph>& slot = sets_[{setStart, recordSize}][code];
  if (!slot) {
    // The slot is filled before the read, so a failed read is remembered and not retried until the
    // cache is emptied.
    slot = std::make_unique<Glyph>();
    const int64_t position = int64_t{setStart} + int64_t{code} * recordSize;
    std::string record;
    if (file.IsOpen() && position >= 0 && file.Seek(position) &&
        file.Read(static_cast<size_t>(recordSize), record)) {
      *slot = DecodeGlyphRecord(reinterpret_cast<const uint8_t*>(record.data()), recordSize);
    }
  }
  return *slot;
}

}  // namespace skv
