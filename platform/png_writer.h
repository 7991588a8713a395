// Writes a window image (or any XRGB8888 image) as a PNG file.
#pragma once

#include <filesystem>

#include "platform/platform.h"

namespace skv {

// Returns false when the file cannot be written; a partial file is removed.
bool WritePng(const std::filesystem::path& file, const Image& image);

}  // namespace skv
