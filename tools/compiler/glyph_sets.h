// The glyph sets of the data file: one entry per "0a" section. The compiler's
// sample tree writes one manifest line per entry, so the sizes live here only.
//
// Screen sets: the name's number N is the scale factor times the height in
// design units, and the set is rendered at N/2 pixels per em, so a text has the
// same size in design units at every scale (0a028, 0a042 and 0a056 all give a
// 14-unit em). At 14 px the capitals of the default font are 10 rows high and
// sit inside a key cap (y-9 .. y with the baseline at y).
//
// Print sets are drawn on the 600-dpi canvas; they are rendered at N/3 pixels
// per em, the largest size at which every glyph, line graphics included, fits
// a 512-byte record.
//
// Sets used at scale 2 have 48-byte records (38 bitmap bytes), all others
// 512-byte records. Only 0a038, the scale-2 title font, has glyphs (the line
// graphics and shades) that exceed its record at full size; those are drawn
// smaller (fit=shrink), the letters keep the size of the other scales.
#pragma once

#include <array>
#include <string>

namespace skv::compiler {

struct GlyphSetInfo {
  const char* name;         // section name, "0a028"
  double pixelSize;         // pixels per em for the renderer
  int recordSize;           // 48 or 512 bytes per glyph
  bool shrinkOversize;      // draw a glyph smaller when it exceeds its record
};

inline constexpr std::array<GlyphSetInfo, 17> kGlyphSets = {{
    // scale factor 2 (640 x 480)
    {"0a020", 10.0, 48, false},
    {"0a025", 12.5, 48, false},
    {"0a028", 14.0, 48, false},
    {"0a038", 19.0, 48, true},
    // scale factor 3 (960 x 720)
    {"0a030", 15.0, 512, false},
    {"0a036", 18.0, 512, false},
    {"0a042", 21.0, 512, false},
    {"0a057", 28.5, 512, false},
    // scale factor 4 (1280 x 960)
    {"0a040", 20.0, 512, false},
    {"0a048", 24.0, 512, false},
    {"0a056", 28.0, 512, false},
    {"0a076", 38.0, 512, false},
    // print canvas (600 dpi)
    {"0a090", 30.0, 512, false},
    {"0a120", 40.0, 512, false},
    {"0a150", 50.0, 512, false},
    {"0a180", 60.0, 512, false},
    {"0a200", 66.0, 512, false},
}};

// The manifest line of a set drawn from the built-in face, e.g.
// "0a028 glyphs system height=14 record=48".
inline std::string GlyphSetManifestLine(const GlyphSetInfo& set) {
  std::string height = std::to_string(set.pixelSize);
  // std::to_string gives "12.500000": keep the digits that matter.
  while (!height.empty() && height.back() == '0') height.pop_back();
  if (!height.empty() && height.back() == '.') height.pop_back();
  std::string line = std::string(set.name) + " glyphs system height=" + height +
                     " record=" + std::to_string(set.recordSize);
  if (set.shrinkOversize) line += " fit=shrink";
  return line;
}

}  // namespace skv::compiler
