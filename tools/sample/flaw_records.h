// The cliché-flaw records of the demonstration data set: for a first set of
// clichés of every value with printing data a tagged record (docs/data-
// sources.md) with its description, type, the printings and places where the
// cliché stood, and a drawing of the cliché with its flaw. The drawings are
// our own simple line pictures, not pictures of real stamps.
#pragma once

#include <string>
#include <vector>

#include "tools/sample/ink_canvas.h"
#include "tools/sample/lettering.h"
#include "tools/sample/sample_catalogue.h"

namespace skv::sample {

// Picture lines of a cliché drawing and its width in picture units.
inline constexpr int kClicheWidth = 345;
inline constexpr int kClicheHeight = 383;

struct FlawRecordSource {
  std::string cliche;                    // the C-number as the printing data give it (UTF-8)
  std::string sectionName;               // flaw key with the number in base 32 (UTF-8): "A4s2-1D"
  std::string source;                    // the "tagged" source; its picture line names picturePath
  std::string picturePath;               // relative to the source tree
  std::vector<std::string> occurrences;  // the 15-character entries, in order
};

// The records of a value, without their pictures.
std::vector<FlawRecordSource> FlawRecordsOf(const SampleValue& value);

// The drawing of one record's cliché: the value's cliché with the flaw of
// its C-number.
InkCanvas DrawClichePicture(Lettering& lettering, const SampleValue& value,
                            const FlawRecordSource& record);
// Its two parts, for drawings that show several clichés: the value's cliché
// without a flaw, and the flaw of a C-number (or any seed text) drawn on a
// canvas with the cliché's top left corner at (dx, dy).
InkCanvas DrawPlainCliche(Lettering& lettering, const SampleValue& value);
void DrawClicheFlaw(InkCanvas& canvas, const SampleValue& value, const std::string& cliche, int dx,
                    int dy);

}  // namespace skv::sample
