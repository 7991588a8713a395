// A composite-cliché set as the composite screen reads it: the input
// chooses the scale, the value, the series, the kind of set, the number
// shown last and the count byte, then gives the bytes of numbers 1 to 3
// (each present or missing) and of a neighbour section full of picture
// lines behind them. The screen enters, draws a pass and walks the keys the
// input names (arrows, Home, End, M, C), a pass after each. On every pass
// the number shown lies inside the set, the set shows no more numbers than
// its count and than have section names of their own, a drawing is found
// only where its section is, and the pixel runs of the drawing stay inside
// the picture area and end with the section.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "composite/composite_screen.h"
#include "composite/composite_sets.h"
#include "data/composite_names.h"
#include "data/data_format.h"
#include "data/picture_lines.h"
#include "fuzz/fuzz_support.h"
#include "platform/key_codes.h"

namespace {

struct Value {
  const char* issue;
  const char* value;  // code page 850
};
constexpr std::array<Value, 6> kValues = {{
    {"A", "4s"},
    {"A", "2s"},
    {"V", "10\x9b"},
    {"M", "32\x9b"},
    {"P", "4s"},
    {"C", "3c"},
}};

void CheckPass(skv::SessionState& s, const std::string& prefix) {
  const skv::CompositeState& c = s.composite;
  // The count byte of whatever section number 1's name finds.
  const skv::SectionLookup head =
      skv::FindSection(s.data.file, skv::CompositeSectionName(prefix, 1));
  const int count = head.Found() ? skv::CompositeCount(s.data.file.View(head.range)) : 0;
  const int last = s.info.compositeLastNumber;
  SKV_FUZZ_CHECK(last >= 0 && last <= std::min(count, skv::DistinctCompositeNumbers(prefix)));
  SKV_FUZZ_CHECK(c.setFound == (last > 0));
  SKV_FUZZ_CHECK(c.compositeNumber >= 1);
  if (c.setFound) SKV_FUZZ_CHECK(c.compositeNumber <= last);
  SKV_FUZZ_CHECK(!c.drawingFound || c.setFound);

  const skv::SectionLookup section =
      skv::FindSection(s.data.file, skv::CompositeSectionName(prefix, c.compositeNumber));
  if (c.drawingFound) SKV_FUZZ_CHECK(section.Found());
  if (!section.Found()) return;
  const std::string_view drawing =
      skv::PictureBytes(s.data.file, section.range, skv::format::kPictureLead);
  SKV_FUZZ_CHECK(drawing.size() + skv::format::kPictureLead ==
                 static_cast<size_t>(std::max<int64_t>(section.range.Size(), 1)));
  const skv::CompositePicture picture =
      skv::CompositePictureRuns(drawing, s.selection.issueLetter, s.screen.scaleFactor);
  for (const skv::PixelRun& run : picture.runs) {
    SKV_FUZZ_CHECK(run.y >= 0 && run.x1 >= 0 && run.x1 <= run.x2);
    SKV_FUZZ_CHECK(run.x2 <= picture.areaRight);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const int scale = input.ConsumeIntegralInRange<int>(2, 4);
  const Value& value = kValues[input.ConsumeIntegralInRange<size_t>(0, kValues.size() - 1)];
  const bool types = input.ConsumeBool();
  const int series = input.ConsumeIntegralInRange<int>(0, 14);
  const int remembered = input.ConsumeIntegralInRange<int>(-2, 60);
  const int count = input.ConsumeIntegral<uint8_t>();
  const uint8_t present = input.ConsumeIntegral<uint8_t>();
  const std::string keyCodes = input.ConsumeBytesAsString(input.ConsumeIntegralInRange(0, 5));
  const std::string first = input.ConsumeRandomLengthString(6000);
  const std::string second = input.ConsumeRandomLengthString(6000);
  const std::string third = input.ConsumeRemainingBytesAsString();

  const std::string prefix = skv::CompositeSetPrefix(value.issue, value.value, types, series);
  std::vector<skv::fuzz::Section> sections;
  std::set<std::string> keys;
  auto add = [&](int n, std::string bytes) {
    // Numbers whose names are cut to one key share the first one's section.
    const skv::SectionKey key = skv::SectionName(skv::CompositeSectionName(prefix, n));
    if (keys.insert(key.group + key.name).second)
      sections.push_back({skv::CompositeSectionName(prefix, n), std::move(bytes)});
  };
  if (present & 1) add(1, std::string(1, static_cast<char>(count)) + first);
  if (present & 2) add(2, second);
  if (present & 4) add(3, third);
  // Behind them a neighbour whose lines a drawing that ran on would take up.
  std::string lines;
  for (int i = 0; i < 1000; ++i) lines += std::string("\x02\x10\x40", 3);
  sections.push_back({prefix.substr(0, 2) + "ZZZZZZ", lines});

  skv::fuzz::FuzzSession session(skv::fuzz::DataImage(sections), scale);
  skv::SessionState& s = session.s;
  s.selection.issueLetter = value.issue;
  s.selection.currentValue = value.value;
  s.selection.currentPrinting = "1";
  s.remembered.compositeKey = skv::CompositeSectionName(prefix, 1);
  s.remembered.compositePage = static_cast<int16_t>(remembered);
  skv::OpenCompositeCliches(s);
  // The series the set belongs to, whatever the (missing) series table says.
  s.composite.compositeSeries = static_cast<int16_t>(series);
  s.composite.compositeTypesMode = types ? 1 : 0;
  skv::DrawCompositePass(s);
  CheckPass(s, prefix);

  static const std::array<const std::string*, 8> kKeys = {
      &skv::keys::kLeft, &skv::keys::kRight, &skv::keys::kUp,  &skv::keys::kDown,
      &skv::keys::kHome, &skv::keys::kEnd,   &skv::keys::kEsc, &skv::keys::kF7,
  };
  for (const char code : keyCodes) {
    const auto pick = static_cast<uint8_t>(code);
    // Letters M and C switch the kind of set; the others are keys of the table.
    const std::string key = pick % 10 == 8 ? "M" : pick % 10 == 9 ? "C" : *kKeys[pick % 10];
    if (skv::HandleCompositeKey(s, key)) break;  // the key leaves
    skv::DrawCompositePass(s);
    const std::string shown = skv::CompositeSetPrefix(
        value.issue, value.value, s.composite.compositeTypesMode == 1, s.composite.compositeSeries);
    CheckPass(s, shown);
  }
  return 0;
}
