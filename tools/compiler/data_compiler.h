// The data compiler: turns a source tree (docs/data-sources.md) into the data
// file, and reads a data file back for listing, extracting and rendering.
#pragma once

#include <filesystem>
#include <string>

namespace skv::compiler {

struct Result {
  bool ok = true;
  std::string message;  // "file:line: what is wrong" on failure
};

// Builds OUT from SRC_DIR/manifest; nothing is left at OUT on failure.
Result BuildDataFile(const std::filesystem::path& srcDir, const std::filesystem::path& out);

}  // namespace skv::compiler
