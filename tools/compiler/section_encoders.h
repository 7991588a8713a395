// The section kinds of the data compiler, one encoder each. Every encoder takes
// the source file's bytes and the name to put in messages, so the tests can
// feed them directly; the manifest reader in data_compiler.cpp chooses the
// encoder and fills in the options.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/compiler/data_compiler.h"

namespace skv::compiler {

struct Source {
  std::string displayName;  // the path as the manifest gives it
  std::string content;      // the file's bytes
};

// Makes the "file:line: text" form of every compiler message.
Result Failure(const std::string& file, int line, const std::string& text);
Result Failure(const std::string& file, const std::string& text);

// Splits a source into lines; the newline that ends the last line does not
// start another one, and a carriage return before a newline is dropped.
std::vector<std::string_view> SplitLines(std::string_view content);

// A UTF-8 text of a source line as code page 850. A character without a
// code page 850 form (or a byte that is not UTF-8) is an error that names the
// character and its column; firstColumn is the column of utf8's first
// character in the line.
Result ToCp850(const Source& source, int lineNumber, std::string_view utf8, std::string& out,
               int firstColumn = 1);

// One fixed-length code page 850 record per source line: indent blanks, the
// text, blanks up to recordSize.
// recordLines, when given, receives the source line of every record.
Result EncodeText(const Source& source, int recordSize, int indent, std::string& out,
                  std::vector<int>* recordLines = nullptr);

// 24-character record lines to 18-byte scrambled records; "#" lines are
// source comments. recordLines, when given, receives the source line of
// every stored record.
Result EncodeRecordLines(const Source& source, std::string& out,
                         std::vector<int>* recordLines = nullptr);
// One line of exactly 24 code page 850 characters whose characters 9-10 and
// 15-18 are blank; the inverse of DecodeRecordBytes.
std::string EncodeRecordLine(std::string_view line24);

// Scrambles a text the way the printing-information records are stored: last
// character first, each byte d stored as K - d.
std::string Scramble(std::string_view text);
// Up to maxRecords records of recordSize bytes, one per line, followed by a
// terminator record when there are fewer.
Result EncodeScrambled(const Source& source, int recordSize, int maxRecords, std::string& out);

// Whitespace-separated decimal integers as 16-bit little-endian values.
// recordLines, when given, receives the source line of every number.
Result EncodeInt16(const Source& source, std::string& out, std::vector<int>* recordLines = nullptr);

// A one-bit picture: ink[y * width + x] is 1 for an ink pixel.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> ink;
  bool At(int x, int y) const { return ink[static_cast<size_t>(y) * width + x] != 0; }
};

// The most pixels a picture may have, far above any stamp picture: a header
// that claims more is refused before anything is allocated for it.
inline constexpr size_t kMaxPicturePixels = size_t{64} << 20;

// PNG (by its signature) or PBM (P1 or P4); dark pixels are ink. An image
// larger than kMaxPicturePixels, or whose data are shorter than its header
// says, is refused.
Result LoadBitmap(const Source& source, Bitmap& bitmap);
// Picture lines: one unused byte, then per row the count byte and the runs.
Result EncodePicture(const Bitmap& bitmap, const std::string& displayName, std::string& out);
// The inverse, for rendering a section back; width = largest run end + 1.
Result DecodePicture(std::string_view section, Bitmap& bitmap);

// Reads the image a tagged record names (a path relative to the source
// tree); line is the source line that names it, for the messages.
using BitmapLoader = std::function<Result(const std::string& relative, int line, Bitmap& bitmap)>;
// A tagged record: "orientation X", then one field a line, "LETTER text";
// "t CODE PRINTING POSITION [REST]" lines make the 15-character occurrence
// entries; "b FILE" is the picture, pictureLines rows, and comes last.
// recordLines, when given, receives the source line of every occurrence
// entry.
Result EncodeTagged(const Source& source, int pictureLines, const BitmapLoader& loadBitmap,
                    std::string& out, std::vector<int>* recordLines = nullptr);

struct GlyphOptions {
  std::filesystem::path face;   // a TrueType/OpenType file
  double pixelSize = 0;         // pixels per em
  int recordSize = 0;           // 48 or 512
  bool shrinkOversize = false;  // draw a glyph smaller when it exceeds its record
};
// 256 glyph records, code c at c x recordSize.
Result EncodeGlyphs(const GlyphOptions& options, const std::string& displayName, std::string& out);
// The face that "system" stands for in the manifest.
std::filesystem::path SystemFace();

}  // namespace skv::compiler
