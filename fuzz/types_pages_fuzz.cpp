// The type pages on made-up sections: the input is the types section and,
// at the same time, every type drawing the pages may look up ("A4sM1",
// "TM1"); behind the drawings lies a section of picture lines that a
// drawing read on would take up. The records split without reading
// outside the section, a value's page is one of its own, a drawing's
// picture ends where its section ends, and the pages, opened and paged
// through with every paging key, never show a page that is not a page
// record.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "data/data_format.h"
#include "fuzz/fuzz_support.h"
#include "screen/primitives.h"
#include "session/screen_setup.h"
#include "types/types_pages.h"
#include "types/types_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const bool bicoloured = input.ConsumeBool();
  const int16_t shownBefore = input.ConsumeIntegralInRange<int16_t>(-2, 40);
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  const skv::TypesLayout layout =
      bicoloured ? skv::TypesLayout::kBicoloured : skv::TypesLayout::kClassic;

  const skv::TypesSection section = skv::ReadTypesSection(bytes, layout);
  const size_t recordSize =
      bicoloured ? skv::format::kBicolouredTypesRecordSize : skv::format::kTypesRecordSize;
  SKV_FUZZ_CHECK((section.pages.size() + section.notes.size()) * recordSize <= bytes.size());
  if (bicoloured) {
    SKV_FUZZ_CHECK(section.notes.empty());
  } else {
    SKV_FUZZ_CHECK(section.pages.size() <= static_cast<size_t>(skv::format::kTypesPageRecords));
    SKV_FUZZ_CHECK(section.notes.empty() ||
                   section.pages.size() == static_cast<size_t>(skv::format::kTypesPageRecords));
  }
  for (const skv::TypesPageRecord& page : section.pages) {
    SKV_FUZZ_CHECK(page.valueKey.size() == 4 && page.valueKey[0] != '*');
    for (const std::string& key : page.typeKeys) SKV_FUZZ_CHECK(key.size() <= 4);
    const int found = skv::FindValuePage(section, page.valueKey, shownBefore);
    SKV_FUZZ_CHECK(found >= 0 && static_cast<size_t>(found) < section.pages.size());
    SKV_FUZZ_CHECK(section.pages[static_cast<size_t>(found)].valueKey == page.valueKey);
  }

  const skv::TypeDrawing drawing = skv::ParseTypeDrawing(bytes);
  if (drawing.present) {
    SKV_FUZZ_CHECK(drawing.picture.size() < bytes.size());
    SKV_FUZZ_CHECK(bytes.compare(bytes.size() - drawing.picture.size(), std::string::npos,
                                 drawing.picture) == 0);
    SKV_FUZZ_CHECK(drawing.description.size() < skv::format::kTypeDrawingWindow);
  } else {
    SKV_FUZZ_CHECK(drawing.picture.empty() && drawing.description.empty());
  }

  const std::string glyphs = skv::fuzz::DotGlyphSet(skv::format::kSmallGlyphRecordSize);
  skv::fuzz::FuzzSession session(skv::fuzz::DataImage({{"0a020", glyphs},
                                                       {"0a025", glyphs},
                                                       {"0a028", glyphs},
                                                       {"0a038", glyphs},
                                                       {bicoloured ? "TTYPER" : "ATYPER", bytes},
                                                       {"A4sM1", bytes},
                                                       {"T4sM1", bytes},
                                                       {"TM1", bytes},
                                                       {"TMZZZ", std::string(4000, '\x02')}}),
                                 2);
  skv::SessionState& s = session.s;
  s.selection.issueLetter = bicoloured ? "T" : "A";
  s.selection.currentValue = "4s";
  s.selection.currentPrinting = "1";
  s.selection.icelandGroup = 0;
  s.shell.typesPage = shownBefore;
  s.types.typesEntry = 1;
  skv::RenewFonts(s);
  if (!skv::OpenTypesPages(s, layout)) {
    SKV_FUZZ_CHECK(s.shell.typesPage == 0);
    return 0;
  }
  SKV_FUZZ_CHECK(static_cast<size_t>(s.types.typesPageCount) + 1 == section.pages.size());
  skv::DrawTypesPass(s);
  for (const std::string* key : {&skv::keys::kEnd, &skv::keys::kDown, &skv::keys::kPgUp,
                                 &skv::keys::kHome, &skv::keys::kUp, &skv::keys::kRight}) {
    SKV_FUZZ_CHECK(!skv::HandleTypesKey(s, *key));
    SKV_FUZZ_CHECK(s.shell.typesPage >= 0 && s.shell.typesPage <= s.types.typesPageCount);
    skv::DrawTypesPass(s);
  }
  SKV_FUZZ_CHECK(skv::HandleTypesKey(s, skv::keys::kEsc) == skv::ScreenId::kStartScreen);
  skv::LeaveTypesPages(s, skv::ScreenId::kStartScreen);
  SKV_FUZZ_CHECK(s.selection.issueLetter == (bicoloured ? "T" : "A"));
  return 0;
}
