// The pictures of the demonstration tree are written as one-bit greyscale
// PNG files: a tenth of the bytes of a colour image, made in a fraction of
// the time, and read by the data compiler like any other PNG.
#pragma once

#include <filesystem>

#include "tools/sample/ink_canvas.h"

namespace skv::sample {

// Ink is black, paper white. False when the file cannot be written; a partial
// file is removed.
bool WriteBilevelPng(const std::filesystem::path& file, const InkCanvas& canvas);

}  // namespace skv::sample
