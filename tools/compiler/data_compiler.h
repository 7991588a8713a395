// The data compiler: turns a source tree (docs/data-sources.md) into the data
// file, and reads a data file back for listing, extracting and rendering.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace skv::compiler {

struct Result {
  bool ok = true;
  std::string message;  // "file:line: what is wrong" on failure
};

// Builds OUT from SRC_DIR/manifest; nothing is left at OUT on failure.
Result BuildDataFile(const std::filesystem::path& srcDir, const std::filesystem::path& out);

// One section as the index of a data file describes it.
struct IndexEntry {
  std::string group;  // 2-character key, code page 850
  std::string name;   // 6-character key
  int64_t start = 0;
  int64_t end = 0;
};
// Walks the whole two-level index; a damaged index is an error, not a crash.
Result ReadIndex(const std::vector<uint8_t>& file, std::vector<IndexEntry>& entries);

// "skvdata list": one line per group and per section (start, end, size).
Result ListDataFile(const std::filesystem::path& file, std::string& listing);
// "skvdata extract": the raw bytes of one section, looked up as the program does.
Result ExtractSection(const std::filesystem::path& file, std::string_view name, std::string& bytes);
// "skvdata render": a picture section drawn back as a black-on-white PNG.
Result RenderPicture(const std::filesystem::path& file, std::string_view name,
                     const std::filesystem::path& png);

}  // namespace skv::compiler
