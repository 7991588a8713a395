// The demonstration data set: writes a complete source tree in the format of
// docs/data-sources.md, drawn and written by the program itself, so that every
// screen of Skivora works out of the box. Not philatelic reference material.
#pragma once

#include <filesystem>
#include <string>

namespace skv::sample {

// Writes the tree below outDir (created if needed). Deterministic: the same
// program writes the same files. Returns false with a message on failure.
bool WriteSampleSources(const std::filesystem::path& outDir, std::string& message);

}  // namespace skv::sample
