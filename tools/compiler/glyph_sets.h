// The glyph sets of the data file: one entry per "0a" section. The compiler's
// sample tree writes one manifest line per entry, so the sizes live here only.
//
// Screen sets: the name's number N grows with the scale factor (0a028, 0a042
// and 0a056 are the default font at scales 2, 3 and 4), and every role keeps
// one size in design units at all three scales: the tiny and small fonts are
// rendered at 0.4 N pixels per em, the default font at 3/7 N (a 12-unit em:
// its capitals sit inside a key cap, y-9 .. y with the baseline at y, and the
// longest menu line of the start screen fits between x 475 and the window's
// right edge), the large font at 0.42 N. The face is DejaVu Sans Bold, a
// proportional face, as the menus' narrow blanks (3 units) expect.
//
// Print sets are drawn on the 600-dpi canvas; they are rendered at N/3 pixels
// per em, the largest size at which every glyph, line graphics included, fits
// a 512-byte record.
//
// Sets used at scale 2 have 48-byte records (38 bitmap bytes), all others
// 512-byte records. In 0a038, the scale-2 title font, and in the large print
// sets a few glyphs (the line graphics and shades) exceed their record at full
// size; those are drawn smaller (fit=shrink), the letters keep their size.
#pragma once

#include <array>
#include <string>

namespace skv::compiler {

struct GlyphSetInfo {
  const char* name;     // section name, "0a028"
  double pixelSize;     // pixels per em for the renderer
  int recordSize;       // 48 or 512 bytes per glyph
  bool shrinkOversize;  // draw a glyph smaller when it exceeds its record
};

inline constexpr std::array<GlyphSetInfo, 17> kGlyphSets = {{
    // scale factor 2 (640 x 480)
    {"0a020", 8.0, 48, false},
    {"0a025", 10.0, 48, false},
    {"0a028", 12.0, 48, false},
    {"0a038", 16.0, 48, true},
    // scale factor 3 (960 x 720)
    {"0a030", 12.0, 512, false},
    {"0a036", 14.4, 512, false},
    {"0a042", 18.0, 512, false},
    {"0a057", 24.0, 512, false},
    // scale factor 4 (1280 x 960)
    {"0a040", 16.0, 512, false},
    {"0a048", 19.2, 512, false},
    {"0a056", 24.0, 512, false},
    {"0a076", 32.0, 512, false},
    // print canvas (600 dpi)
    {"0a090", 30.0, 512, true},
    {"0a120", 40.0, 512, true},
    {"0a150", 50.0, 512, true},
    {"0a180", 60.0, 512, true},
    {"0a200", 66.0, 512, true},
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
