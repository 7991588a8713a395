// The monochrome .BMP files of the printed schemas: the file header, every
// byte of it as the program has always written it, and the canvas rows
// turned into picture rows.
#pragma once

#include <array>
#include <cstdint>

#include "sheet/print_progress.h"

namespace skv {

class RasterCanvas;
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

// The picture row of canvas row y of a canvas width pixels wide: 6 bytes of
// white, then the canvas pixels from column 0 at one bit each, most
// significant bit first, bit 0 for black; width / 8 bytes are written to
// out. A row the canvas does not hold (whole) is white where it has none.
void PackCanvasRow(const RasterCanvas& canvas, int64_t y, int width, uint8_t* out);

// Writes the header and the canvas rows rasterHeight down to 1 to the open
// file, with a progress step after every progressRows rows. False when a
// write failed or the window was closed; the file's Problem() tells which.
bool WriteBmp(ScreenState& sc, files::FileReplacement& file, int progressRows,
              const PrintProgress& progress);

}  // namespace skv
