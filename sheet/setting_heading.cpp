#include "sheet/setting_heading.h"

#include <algorithm>

#include "catalogue/frame_settings.h"
#include "data/data_format.h"
#include "data/text.h"

namespace skv {
namespace {

constexpr char kGraveAccent = '`';
// Stands for "no half" behind a label while its sub-number is moved, so
// that the sub-number's own last figure stays where it is.
constexpr char kNoHalf = '\xfe';  // ■

// Labels as the data write them and as the collectors know them: a
// sub-number of a half ("11B`a") that names nothing of its own, and the
// sub-numbers 1`0 and 1`1 of setting 44 that are read as 10 and 11.
struct LabelCorrection {
  std::string_view from, to;
};
constexpr LabelCorrection kLabelCorrections[] = {
    {"11B`a", "11B"},      {"16B`a", "16B"},      {"34A`a", "34A"},      {"44A`1`0", "44A`10"},
    {"44B`1`0", "44B`10"}, {"44A`1`1", "44A`11"}, {"44B`1`1", "44B`11"},
};

// The settings from 51 on (the Iceland values' 53 among them) are not
// numbered on the sheet.
constexpr int kFirstUnnumberedSetting = 51;

// The number of a store as a frame number begins with it: "5." for the
// one-figure store, "18" for the others.
std::string StoreKey(int stored) {
  std::string key = std::to_string(stored);
  if (key.size() == 1) key += '.';
  return key;
}

bool EndsInHalf(std::string_view label) {
  return !label.empty() && (label.back() == 'A' || label.back() == 'B');
}

}  // namespace

std::string SettingPeriodOfFrameNumber(std::string_view frameNumber) {
  const std::string_view start = frameNumber.substr(0, std::min<size_t>(frameNumber.size(), 2));
  for (const FramePeriods& periods : kFramePeriods) {
    if (start == StoreKey(periods.firstPeriod)) return std::string(kFirstPeriod);
    if (start == StoreKey(periods.secondPeriod)) return std::string(kSecondPeriod);
  }
  return {};
}

SettingHeading MakeSettingHeading(std::string_view label, int sheet,
                                  std::string_view entryOneNumber) {
  SettingHeading heading;
  heading.period = SettingPeriodOfFrameNumber(entryOneNumber);

  // 5's second period has the label 18, under which its frames are stored.
  std::string text = TrimRight(label);
  const std::string eighteen = std::to_string(kSecondPeriodOfFive);
  if (text.starts_with(eighteen) && (text.size() == eighteen.size() ||
                                     (text.size() == eighteen.size() + 1 && EndsInHalf(text)))) {
    text.replace(0, eighteen.size(), "5");
  }

  // The half the sheet shows. A sheet of a two-sheet printing shows the half
  // of its letter, except that a printing of the B half shows it on both
  // sheets; the letter is that half's whatever the label ends in (a label
  // that names its half already, "12B" on sheet A, is not given a second
  // letter: the sheet shows the B half).
  if (sheet == 1 || sheet == 2) {
    const FrameSettingOfLabel split = SplitFrameSettingLabel(text);
    text = split.name + ((sheet == 2 || split.bHalf) ? "B" : "A");
  } else if (!EndsInHalf(text)) {
    text += kNoHalf;
  }
  // The half goes in front of the sub-number: 44`1`0 on sheet A is 44A`1`0.
  const size_t accent = text.find(kGraveAccent);
  if (accent != std::string::npos && accent >= 1 && accent + 1 < text.size()) {
    const char half = text.back();
    text.pop_back();
    text.insert(accent, 1, half);
  }
  // The mark goes wherever it stands: a printing without a setting label
  // has an empty heading, not the mark alone.
  const size_t noHalf = text.find(kNoHalf);
  if (noHalf != std::string::npos) text.erase(noHalf, 1);

  heading.number = NumericValue(text);
  for (const LabelCorrection& correction : kLabelCorrections) {
    if (text == correction.from) {
      text = std::string(correction.to);
      break;
    }
  }
  heading.label = text;
  heading.title = SettingTitle(heading.label, heading.period);
  return heading;
}

std::string SettingTitle(std::string_view label, std::string_view period) {
  if (NumericValue(label) >= kFirstUnnumberedSetting) return "Rammesetting";
  std::string title = "Setting " + std::string(label);
  if (label.starts_with('5') && !period.empty()) title += " (" + std::string(period) + ". periode)";
  return title;
}

std::string PrintedSettingTitle(std::string_view label) {
  if (NumericValue(label) >= kFirstUnnumberedSetting) return "Rammesetting";
  return "Setting " + std::string(label);
}

std::string FrameSchemaName(std::string_view label, std::string_view period) {
  std::string name = "#Set" + std::string(label);
  if (label.starts_with('5') && !period.empty()) name += "-" + std::string(period);
  return name;
}

std::string ShownFrameNumber(std::string_view frameNumber) {
  for (const FramePeriods& periods : kFramePeriods) {
    for (int stored : {periods.firstPeriod, periods.secondPeriod}) {
      if (stored == periods.setting) continue;
      const std::string key = std::to_string(stored) + ".";
      if (frameNumber.starts_with(key)) {
        return std::to_string(periods.setting) + std::string(frameNumber.substr(key.size() - 1));
      }
    }
  }
  return std::string(frameNumber);
}

std::string FullSheetKey(std::string_view title) {
  std::string key(title.size() > 8 ? title.substr(8) : std::string_view());
  key.resize(format::kFullSheetKeySize, ' ');
  return key;
}

FullSheetLine FindFullSheetLine(std::string_view section, std::string_view title) {
  constexpr size_t kSize = format::kFullSheetRecordSize;
  constexpr size_t kKey = format::kFullSheetKeySize;
  const std::string key = FullSheetKey(title);
  FullSheetLine line;
  const size_t records =
      std::min<size_t>(section.size() / kSize, static_cast<size_t>(format::kFullSheetRecordsRead));
  for (size_t i = 0; i < records; ++i) {
    const std::string_view record = section.substr(kSize * i, kSize);
    if (record.substr(0, kKey) != key) continue;
    line.found = true;
    line.text = TrimRight(record.substr(kKey));
    return line;
  }
  return line;
}

}  // namespace skv
