// A composite-cliché set as the composite screens read it: the input
// chooses the scale, the screen (single-coloured, the bicoloured ovals or
// frames), the value and printing, the series or frame setting, the number
// shown last and the count byte, then gives the bytes of numbers 1 to 3
// (each present or missing) and of a neighbour section full of picture
// lines behind them. The screen enters, draws a pass and walks the keys the
// input names (arrows, Home, End, M, C, O, R, P), a pass after each. On
// every pass the number shown lies inside the set and, for the frames of a
// printing of one sheet, inside that sheet's numbers; the set shows no more
// numbers than its count and than have section names of their own (100
// øre's by character code); a drawing is found only where its section is;
// and the pixel runs of the drawing stay inside the picture area and end
// with the section.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "catalogue/frame_settings.h"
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
  const char* value;     // code page 850
  const char* printing;  // the bicoloured ones: printings of one sheet among them
};
constexpr std::array<Value, 6> kValues = {{
    {"A", "4s", "1"},
    {"A", "2s", "1"},
    {"V", "10\x9b", "1"},
    {"M", "32\x9b", "1"},
    {"P", "4s", "1"},
    {"C", "3c", "1"},
}};
constexpr std::array<Value, 7> kBicolouredValues = {{
    {"T", "2s", "3b"},
    {"T", "3\x9b", "1"},
    {"T", "12\x9b", "4"},
    {"T", "100\x9b", "1"},
    {"T", "25a", "1"},
    {"T", "48s", "1"},
    {"T", "4\x9b", "7"},
}};

bool FramesShown(const skv::SessionState& s) {
  return s.composite.bicolouredScreen && s.remembered.compositeMode == 2;
}

// The names of the set the screen shows now.
std::string PrefixShown(const skv::SessionState& s) {
  const skv::CompositeState& c = s.composite;
  const skv::SelectionState& sel = s.selection;
  if (!c.bicolouredScreen)
    return skv::CompositeSetPrefix(sel.issueLetter, sel.currentValue, c.compositeTypesMode == 1,
                                   c.compositeSeries);
  if (FramesShown(s)) return skv::FrameSetPrefix(c.compositeSeries);
  return skv::BicolouredOvalSetPrefix(sel.currentValue, c.compositeSeries);
}

void CheckPass(skv::SessionState& s, const std::string& prefix) {
  const skv::CompositeState& c = s.composite;
  // The count byte of whatever section number 1's name finds.
  const skv::SectionLookup head =
      skv::FindSection(s.data.file, skv::CompositeSectionName(prefix, 1));
  const int count = head.Found() ? skv::CompositeCount(s.data.file.View(head.range)) : 0;
  const int first = s.info.compositeFirstNumber;
  const int last = s.info.compositeLastNumber;
  SKV_FUZZ_CHECK(last >= 0 && last <= std::min(count, skv::DistinctCompositeNumbers(prefix)));
  SKV_FUZZ_CHECK(c.setFound == (last > 0 && last >= first));
  SKV_FUZZ_CHECK(first >= 1 && c.compositeNumber >= first);
  if (c.setFound) SKV_FUZZ_CHECK(c.compositeNumber <= last);
  SKV_FUZZ_CHECK(!c.drawingFound || c.setFound);
  // The frames of a printing of one sheet stay on its sheet while the note
  // names it.
  if (FramesShown(s) && s.info.compositeText != "  ") {
    const skv::FrameSheetLimit limit =
        skv::FrameSheetLimitOf(s.selection.currentValue, s.selection.currentPrinting);
    SKV_FUZZ_CHECK(first == limit.lowest && last <= limit.highest);
    SKV_FUZZ_CHECK(s.info.compositeText == skv::FrameSheetNote(limit));
  }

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
  // 0 the single-coloured screen, 1 the bicoloured ovals, 2 its frames.
  const int screen = input.ConsumeIntegralInRange<int>(0, 2);
  const Value& value = screen == 0
                           ? kValues[input.ConsumeIntegralInRange<size_t>(0, kValues.size() - 1)]
                           : kBicolouredValues[input.ConsumeIntegralInRange<size_t>(
                                 0, kBicolouredValues.size() - 1)];
  const bool types = input.ConsumeBool();
  const int series = input.ConsumeIntegralInRange<int>(0, screen == 2 ? 75 : 14);
  const int remembered = input.ConsumeIntegralInRange<int>(-2, 60);
  const int count = input.ConsumeIntegral<uint8_t>();
  const uint8_t present = input.ConsumeIntegral<uint8_t>();
  const std::string keyCodes = input.ConsumeBytesAsString(input.ConsumeIntegralInRange(0, 5));
  const std::string first = input.ConsumeRandomLengthString(6000);
  const std::string second = input.ConsumeRandomLengthString(6000);
  const std::string third = input.ConsumeRemainingBytesAsString();

  std::string prefix;
  if (screen == 0) prefix = skv::CompositeSetPrefix(value.issue, value.value, types, series);
  if (screen == 1) prefix = skv::BicolouredOvalSetPrefix(value.value, series);
  if (screen == 2) prefix = skv::FrameSetPrefix(series);
  std::vector<skv::fuzz::Section> sections;
  std::set<std::string> keys;
  auto add = [&](int n, std::string bytes) {
    const std::string name = skv::CompositeSectionName(prefix, n);
    // Numbers whose names are cut to one key share the first one's section.
    const skv::SectionKey key = skv::SectionName(name);
    if (keys.insert(key.group + key.name).second) sections.push_back({name, std::move(bytes)});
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
  s.selection.currentPrinting = value.printing;
  s.selection.icelandGroup = std::string(value.value) == "25a" ? 1 : 0;
  s.info.frameSettingCount = skv::kHighestFrameSetting;
  if (screen == 0) {
    s.remembered.compositeKey = skv::CompositeSectionName(prefix, 1);
    s.remembered.compositePage = static_cast<int16_t>(remembered);
    skv::OpenCompositeCliches(s);
    // The series the set belongs to, whatever the (missing) series table says.
    s.composite.compositeSeries = static_cast<int16_t>(series);
    s.composite.compositeTypesMode = types ? 1 : 0;
  } else {
    s.remembered.compositeMode = static_cast<int16_t>(screen);
    s.remembered.compositePage = static_cast<int16_t>(remembered);
    s.remembered.compositePageBicoloured = static_cast<int16_t>(remembered);
    // Without printing data the printing names no setting: the frames are
    // those of the series the input chose, in the period it is stored for.
    skv::OpenBicolouredComposite(s);
    s.composite.compositeSeries = static_cast<int16_t>(series);
    s.composite.periodPending = false;
    // The kind bit says here whether the frame number shown last belongs to
    // the printing's label, so that it is kept.
    if (types) s.remembered.compositeKeyBicoloured = s.printing.printingSettingLabel;
  }
  skv::DrawCompositePass(s);
  CheckPass(s, PrefixShown(s));

  static const std::array<const std::string*, 8> kKeys = {
      &skv::keys::kLeft, &skv::keys::kRight, &skv::keys::kUp,  &skv::keys::kDown,
      &skv::keys::kHome, &skv::keys::kEnd,   &skv::keys::kEsc, &skv::keys::kF7,
  };
  // Letters: M and C switch the kind of set of the single-coloured screen,
  // O, R and P that of the bicoloured one and its period.
  static const std::array<const char*, 5> kLetters = {"M", "C", "O", "R", "P"};
  for (const char code : keyCodes) {
    const auto pick = static_cast<uint8_t>(code) % 13;
    const std::string key = pick < 8 ? *kKeys[pick] : kLetters[pick - 8];
    if (skv::HandleCompositeKey(s, key)) break;  // the key leaves
    skv::DrawCompositePass(s);
    CheckPass(s, PrefixShown(s));
  }
  return 0;
}
