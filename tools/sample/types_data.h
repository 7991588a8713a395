// The type pages and the watermark drawings of the demonstration data set:
// per single-coloured issue its "TYPER" section (16 page records, then the
// note lines of page 1), the Iceland group's "ITYPER" with its frame-type
// page "R", the bicoloured issue's "TTYPER" with the oval types and the
// frame main groups R2, R4 and R5, a drawing of every type the pages name
// (but one, which the bicoloured pages report as not found), and the
// watermark drawing "SKVVM". The drawings are our own simple line pictures
// in which each type differs visibly from the others (corner ornaments, a
// break in the oval, the lines of the top band, dots under the figure); they
// are not pictures of real stamps.
#pragma once

#include <string>
#include <vector>

#include "tools/sample/ink_canvas.h"
#include "tools/sample/lettering.h"
#include "tools/sample/sample_tree.h"

namespace skv::sample {

// A page of the data set: its value key (UTF-8, "4s", "R", "R2"), its number
// within the value (0: no types), the count, and six type keys ("" empty).
struct SampleTypesPage {
  std::string value;
  int number = 0;
  int total = 0;
  std::vector<std::string> keys;
};

// The pages of a types section ("ATYPER", "ITYPER", "TTYPER"), in order.
std::vector<SampleTypesPage> SampleTypesPages(const std::string& sectionName);

// The section names of every types section of the data set.
std::vector<std::string> SampleTypesSections();

// Writes the types sections, the type drawings and the watermark drawing
// below "types/" and their manifest lines.
bool WriteTypesData(SampleTree& tree, Lettering& lettering, std::string& manifest,
                    std::string& message);

// The watermark drawing: 749 lines, the crown, the wavy line and the letters
// upright on the left and mirrored on the right, all above the page's texts.
inline constexpr int kWatermarkLines = 749;
InkCanvas DrawWatermarks(Lettering& lettering);

}  // namespace skv::sample
