// Helpers the fuzz targets share: a data-file image with a sound index
// around the section bytes a target makes up, and a session that draws on
// the headless platform. Each target builds what it needs afresh for every
// input, so that a finding replays exactly from its input file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "session/session_state.h"

// A property every input must keep; a broken one is a finding like a crash.
#define SKV_FUZZ_CHECK(condition)                                                        \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (false)

namespace skv::fuzz {

// A section of a made-up data file: its name as the program looks it up
// ("A2sDAT", "0a028") and its bytes.
struct Section {
  std::string name;
  std::string bytes;
};

// A data-file image laid out as the data compiler lays one out: the top
// index, the sub-indexes in group order, then the sections in the same
// order. There is nothing behind the last section, so a reader that runs
// past a section's end meets the end of the file.
std::vector<uint8_t> DataImage(const std::vector<Section>& sections);

// The input as text.
inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Record lines (24 characters each, one per text line) in their stored form,
// as the compiler stores a "records" source: every line is padded or cut to
// 24 characters, and the places the stored form has no room for are dropped.
std::string StoredRecords(std::string_view lines);

// A glyph set of 256 records in which every glyph is five units wide with a
// single ink pixel, so that a screen that draws texts lays them out as with a
// real set at a fraction of the plotting (the glyph-set target fuzzes the
// glyphs themselves).
const std::string& DotGlyphSet(size_t recordSize);

// Moves the process into a fresh directory of its own, in memory where the
// machine has /dev/shm, for a target whose code makes its scratch files
// (the print canvas) in the working directory: a canvas made and removed for
// every input costs far less there than on a disk's file system. The
// directory is removed when the run ends normally.
void WorkInScratchDirectory();

// The session of the whole run, put back for each input: the parts of the
// state a target works on start from their defaults, the data file holds the
// input's image, the colour table is filled, a headless window at the scale
// is open (its surface only a small corner of it, see fuzz_support.cpp) and
// the plain-text fonts and glyph-set positions are those of that scale. The search results and the
// printing tables are left alone: they are the costliest to build, and a target that uses them
// resets them itself. One session serves the whole run because building a fresh one for every input
// would take longer than most inputs take to run.
class FuzzSession {
 public:
  FuzzSession(std::vector<uint8_t> image, int scaleFactor);
  FuzzSession(const FuzzSession&) = delete;
  FuzzSession& operator=(const FuzzSession&) = delete;
  // The start of a section of the image (0 when it is not there).
  int32_t SectionStart(std::string_view name);

  HeadlessPlatform& platform;
  SessionState& s;
};

// The same state for the targets that do not draw: the small parts of the
// state back at their defaults, no platform, the image (if any) open.
SessionState& PlainSession(std::vector<uint8_t> image = {});
// The same with the printing tables back at their defaults too, for the
// targets of the printing data. The search results are not reset: a search
// sets every one of its fields before it reads it.
SessionState& PrintingSession(std::vector<uint8_t> image);

}  // namespace skv::fuzz
