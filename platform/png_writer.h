// Writes a window image (or any XRGB8888 image) as a PNG file.
#pragma once

#include <filesystem>

#include "platform/platform.h"

namespace skv {

// Returns false when the file cannot be written; a partial file is removed.
bool WritePng(const std::filesystem::path& file, const Image& image);
// The same with the top byte of every pixel as its opacity (ARGB8888): for
// pictures that are shown on other backgrounds, such as the desktop icon.
bool WritePngWithAlpha(const std::filesystem::path& file, const Image& image);

}  // namespace skv
