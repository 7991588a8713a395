// The plain-text fonts and the glyph sets that suit the window's scale.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "screen/primitives.h"
#include "screen/text_style.h"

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

// The sets in the order of the table, which is the order they are looked up.
constexpr std::array<GlyphSet, kGlyphSets.size()> kLookupOrder = [] {
  std::array<GlyphSet, kGlyphSets.size()> order{};
  for (size_t i = 0; i < kGlyphSets.size(); ++i) order[i] = kGlyphSets[i].set;
  return order;
}();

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

void ClearGlyphCache(ScreenState& sc) { sc.glyphCache.Clear(); }

int32_t GlyphSetStart(const ScreenState& sc, GlyphSet set) {
  for (const GlyphSetChoice& choice : kGlyphSets) {
    if (choice.set == set) return sc.*choice.field;
  }
  return sc.defaultFont;
}

void SetGlyphSetStart(ScreenState& sc, GlyphSet set, int32_t start) {
  for (const GlyphSetChoice& choice : kGlyphSets) {
    if (choice.set == set) sc.*choice.field = start;
  }
}

const char* GlyphSetSection(GlyphSet set, int scaleFactor) {
  for (const GlyphSetChoice& choice : kGlyphSets) {
    if (choice.set == set) return choice.sectionAtScale[ScaleColumn(scaleFactor)];
  }
  return "";
}

std::span<const GlyphSet> GlyphSets() { return kLookupOrder; }

void RenewPlainFonts(ScreenState& sc) {
  if (sc.platform != nullptr) sc.platform->Fonts().Renew(sc.scaleFactor);
}

}  // namespace skv
