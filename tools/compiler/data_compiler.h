// The data compiler: turns a source tree (docs/data-sources.md) into the data
// file, and reads a data file back for listing, extracting and rendering.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_file.h"

namespace skv::compiler {

struct Result {
  bool ok = true;
  std::string message;  // "file:line: what is wrong" on failure
};

// What a build wrote.
struct BuildSummary {
  size_t sections = 0;
  size_t bytes = 0;
};

// One section of a compiled source tree.
struct CompiledSection {
  std::string name;  // as the manifest writes it (UTF-8)
  SectionKey key;    // as the program looks it up
  std::string kind;
  int manifestLine = 0;
  std::string source;  // the source file as messages name it; "" for glyph faces
  // The source line of each record: of a text or records section its
  // records, of an int16 section its numbers, of a tagged record its
  // occurrence entries.
  std::vector<int> recordLines;
  std::string bytes;  // what the section holds in the data file
};

struct CompiledTree {
  std::string manifestName;               // as messages name it
  std::vector<CompiledSection> sections;  // in manifest order
};

// Compiles every section of SRC_DIR/manifest.txt; the first error stops it.
Result CompileTree(const std::filesystem::path& srcDir, CompiledTree& tree);
// Lays out the index and writes the data file; nothing is left at OUT on
// failure.
Result WriteDataFile(const CompiledTree& tree, const std::filesystem::path& out,
                     BuildSummary* summary = nullptr);

// Builds OUT from SRC_DIR/manifest (CompileTree, then WriteDataFile) without
// the checks of the data tool; nothing is left at OUT on failure.
Result BuildDataFile(const std::filesystem::path& srcDir, const std::filesystem::path& out,
                     BuildSummary* summary = nullptr);
// Reads a manifest's text as BuildDataFile does, without reading any source:
// the number of sections it names, or its first error.
Result CheckManifest(const std::string& manifestName, std::string_view text, size_t& sections);

// One section as the index of a data file describes it.
using IndexEntry = skv::IndexEntry;
// Walks and checks the whole two-level index as the program does when it
// opens the file; a damaged index is an error, not a crash.
Result ReadIndex(const std::vector<uint8_t>& file, std::vector<IndexEntry>& entries);

// "skvdata list": one line per group and per section (start, end, size).
Result ListDataFile(const std::filesystem::path& file, std::string& listing);
// "skvdata extract": the raw bytes of one section, looked up as the program does.
Result ExtractSection(const std::filesystem::path& file, std::string_view name, std::string& bytes);
// "skvdata render": a picture section drawn back as a black-on-white PNG.
Result RenderPicture(const std::filesystem::path& file, std::string_view name,
                     const std::filesystem::path& png);

// The logo picture the start screen draws, and the desktop icon drawn from it.
inline constexpr const char* kLogoSection = "SKIVORA";
// "skvdata icon": the logo on a card, size x size pixels with transparency.
Result RenderIcon(const std::filesystem::path& file, int size, const std::filesystem::path& png);

}  // namespace skv::compiler
