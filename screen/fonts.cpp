// The plain-text fonts and the glyph sets that suit the window's scale.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "screen/primitives.h"
#include "screen/text_style.h"
#include "session/data_access.h"
#include "session/session_state.h"

namespace skv {
namespace {

struct GlyphSetChoice {
  GlyphSet set;
  int32_t ScreenState::*field;
  std::array<const char*, 3> sectionAtScale;  // scale 2, 3, 4
};

// The screen sets grow with the window; the print sets are the same at every
// scale because the print raster has a fixed resolution.
constexpr std::array<GlyphSetChoice, 9> kGlyphSets = {{
    {GlyphSet::kTiny, &ScreenState::tinyFont, {"0a020", "0a030", "0a040"}},
    {GlyphSet::kSmall, &ScreenState::smallFont, {"0a025", "0a036", "0a048"}},
    {GlyphSet::kDefault, &ScreenState::defaultFont, {"0a028", "0a042", "0a056"}},
    {GlyphSet::kLarge, &ScreenState::largeFont, {"0a038", "0a057", "0a076"}},
    {GlyphSet::kPrintNote, &ScreenState::printNoteFont, {"0a090", "0a090", "0a090"}},
    {GlyphSet::kPrintText, &ScreenState::printTextFont, {"0a120", "0a120", "0a120"}},
    {GlyphSet::kPrintLabel, &ScreenState::printLabelFont, {"0a150", "0a150", "0a150"}},
    {GlyphSet::kPrintLarge, &ScreenState::printLargeFont, {"0a180", "0a180", "0a180"}},
    {GlyphSet::kPrintHeading, &ScreenState::printHeadingFont, {"0a200", "0a200", "0a200"}},
}};

size_t ScaleColumn(int scaleFactor) {
  switch (scaleFactor) {
    case 2:
      return 0;
    case 4:
      return 2;
    default:
      return 1;
  }
}

}  // namespace

std::vector<std::string> GlyphSetSectionNames() {
  std::vector<std::string> names;
  for (const GlyphSetChoice& choice : kGlyphSets) {
    for (const char* name : choice.sectionAtScale) {
      if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
    }
  }
  return names;
}

void ClearGlyphCache(SessionState& s) { s.screen.glyphCache.Clear(); }

int32_t GlyphSetStart(const SessionState& s, GlyphSet set) {
  for (const GlyphSetChoice& choice : kGlyphSets) {
    if (choice.set == set) return s.screen.*choice.field;
  }
  return s.screen.defaultFont;
}

// Leaves statusCode 0 when every glyph set was found, otherwise the code of
// the last lookup that failed; a missing set keeps its previous position.
void RenewFonts(SessionState& s) {
  if (s.screen.platform != nullptr) s.screen.platform->Fonts().Renew(s.scaleFactor);
  const size_t column = ScaleColumn(s.scaleFactor);
  int16_t failure = 0;
  for (const GlyphSetChoice& choice : kGlyphSets) {
    s.statusCode = 0;
    FindSection(s, choice.sectionAtScale[column]);
    if (s.statusCode == 0) {
      s.screen.*choice.field = s.data.sectionStart;
    } else {
      failure = s.statusCode;
    }
  }
  s.statusCode = failure;
}

}  // namespace skv
