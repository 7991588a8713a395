/*
 * Translates frame settings between the number shown with a period and the number their frames are
 * stored under, and reads both out of printing labels. The lookups scan kFramePeriods, and a
 * number without a row there passes through unchanged. For a label, FrameLabelSetting and
 * FrameLabelSubNumber give the two numbers that FramePeriodOfLabel takes. Nothing here keeps
 * state.
 */
#include "catalogue/frame_settings.h"

#include "data/text.h"

namespace skv {
namespace {

constexpr char kGraveAccent = '`';

const FramePeriods* PeriodsOf(int setting) {
  for (const FramePeriods& p : kFramePeriods) {
    if (p.setting == setting) return &p;
  }
  return nullptr;
}

// The first sub-number of a printing label that falls in the second period.
struct SecondPeriodFrom {
  int setting;
  int subNumber;
};
// Setting 5 needs no row, since FramePeriodOfLabel settles it before this table is searched.
constexpr SecondPeriodFrom kSecondPeriodFrom[] = {{28, 1}, {29, 2}, {31, 1}, {39, 1},
                                                  {41, 3}, {42, 1}, {43, 7}};

}  // namespace

bool HasFramePeriods(int setting) { return PeriodsOf(setting) != nullptr; }

bool IsChoosableFrameSetting(int setting) {
  return setting >= 1 && setting <= kHighestFrameSetting && setting != kSecondPeriodOfFive;
}

// Expects a shown setting, not a stored one: a stored 31 passed in again with period "1" would
// come out as 61.
int StoredFrameSetting(int setting, std::string_view period) {
  const FramePeriods* p = PeriodsOf(setting);
  if (p == nullptr) return setting;
  return period == kSecondPeriod ? p->secondPeriod : p->firstPeriod;
}

ShownFrameSetting ShownFrameSettingOf(int storedSetting) {
  // No stored number occurs twice in the two period columns, so the first match is the only one.
  for (const FramePeriods& p : kFramePeriods) {
    if (p.firstPeriod == storedSetting) return {p.setting, std::string(kFirstPeriod)};
    if (p.secondPeriod == storedSetting) return {p.setting, std::string(kSecondPeriod)};
  }
  return {storedSetting, ""};
}

int OtherPeriodFrameSetting(int storedSetting) {
  for (const FramePeriods& p : kFramePeriods) {
    if (p.firstPeriod == storedSetting) return p.secondPeriod;
    if (p.secondPeriod == storedSetting) return p.firstPeriod;
  }
  return storedSetting;
}

int FrameFlawCountEntry(int setting, std::string_view period) {
  const FramePeriods* p = PeriodsOf(setting);
  if (p == nullptr) return setting;
  return period == kSecondPeriod ? p->secondCount : p->firstCount;
}

LabelPeriod FramePeriodOfLabel(int setting, int subNumber) {
  if (setting == 5 || setting == 61) return {std::string(kFirstPeriod), setting};
  if (setting == kSecondPeriodOfFive || setting > 61) return {std::string(kSecondPeriod), setting};
  for (const SecondPeriodFrom& from : kSecondPeriodFrom) {
    if (from.setting != setting) continue;
    // 29 with sub-number 1 stays in period "1", stored under 29; with 2 it moves to "2", under 59.
    const std::string_view period = subNumber >= from.subNumber ? kSecondPeriod : kFirstPeriod;
    return {std::string(period), StoredFrameSetting(setting, period)};
  }
  return {"", setting};
}

FrameSettingOfLabel SplitFrameSettingLabel(std::string_view label) {
  FrameSettingOfLabel result;
  result.name = TrimRight(label);
  // The A has to go first: "12BA" then still loses its B and sets bHalf.
  if (!result.name.empty() && result.name.back() == 'A') result.name.pop_back();
  if (!result.name.empty() && result.name.back() == 'B') {
    result.name.pop_back();
    result.bHalf = true;
  }
  return result;
}

int FrameLabelSetting(std::string_view label) {
  // Without an accent, find gives npos and substr keeps the whole label.
  return NumericValue(label.substr(0, label.find(kGraveAccent)));
}

int FrameLabelSubNumber(std::string_view label) {
  const size_t accent = label.find(kGraveAccent);
  return accent == std::string_view::npos ? 0 : NumericValue(label.substr(accent + 1));
}

}  // namespace skv
