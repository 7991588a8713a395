// The monochrome .BMP files of the printed schemas: the file header, every
// byte of it as the program has always written it, and the canvas rows
// turned into picture rows of one bit a pixel.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "sheet/print_progress.h"

namespace skv {

struct ScreenState;
namespace files {
class FileReplacement;
}

inline constexpr size_t kBmpHeaderSize = 62;
// The picture starts with 48 white pixels; the canvas columns of its last 48
// pixels are not shown.
inline constexpr int kBmpWhiteColumns = 48;
inline constexpr int kBmpPixelsPerMetre = 23622;  // 600 dpi

// The bytes in front of the pixel rows of a width x height picture: the file
// header, the 40-byte information header (bottom-up rows, no compression,
// 600 dpi, two colours) and the palette, black first.
std::array<uint8_t, kBmpHeaderSize> BmpHeader(int width, int height);

// One picture row of a canvas row (one byte a pixel, "1" black): 6 bytes of
// white, then one byte for every eight canvas bytes, most significant bit
// first, a "1" giving bit 0 (black) and anything else bit 1. width / 8
// bytes are written to out.
void PackCanvasRow(std::string_view canvasRow, int width, uint8_t* out);

// Writes the header and the canvas rows rasterHeight down to 1 to the open
// file, with a progress step after every progressRows rows. False when a
// write failed or the window was closed; the file's Problem() tells which.
bool WriteBmp(ScreenState& sc, files::FileReplacement& file, int progressRows,
              const PrintProgress& progress);

}  // namespace skv
