/*
 * Turns RF. number texts into setting and number pairs and back, translates between stored and
 * shown settings, and applies the limits for arrow steps and typed answers. Nothing here touches
 * the session: callers pass in the counts and act on the returned hint or result. The setting that
 * stores the second period of 5 is kept out of both stepping and typed answers.
 */
#include "flaws/frame_numbers.h"

#include "catalogue/frame_settings.h"
#include "data/text.h"

namespace skv {

FrameNumber SplitFrameNumber(std::string_view text) {
  const size_t dot = text.find('.');
  if (dot == std::string_view::npos) return {0, NumericValue(text)};
  return {NumericValue(text.substr(0, dot)), NumericValue(text.substr(dot + 1))};
}

std::string FrameNumberText(const FrameNumber& frame) {
  if (frame.setting < 1 || frame.number < 1) return {};
  return std::to_string(frame.setting) + "." + std::to_string(frame.number);
}

ShownFrame ShownFrameOfStored(std::string_view storedNumber) {
  const FrameNumber stored = SplitFrameNumber(storedNumber);
  const ShownFrameSetting shown = ShownFrameSettingOf(stored.setting);
  return {{shown.setting, stored.number}, shown.period};
}

int StoredSettingOf(const ShownFrame& shown) {
  return StoredFrameSetting(shown.frame.setting, shown.period);
}

std::string ShownPeriod(int setting, std::string_view period) {
  // With two periods, anything other than the second, including an empty text, gives the first.
  if (!HasFramePeriods(setting)) return {};
  return period == kSecondPeriod ? std::string(kSecondPeriod) : std::string(kFirstPeriod);
}

FrameMove StepFrameNumber(const FrameNumber& from, FrameStep step, int settingCount,
                          int frameCount) {
  FrameMove move;
  // A step that finds no target returns the starting frame with moved false.
  move.frame = from;
  switch (step) {
    case FrameStep::kPrevious:
      if (from.number > 1) {
        move.frame.number = from.number - 1;
        move.moved = true;
      }
      break;
    case FrameStep::kNext:
      if (from.number < frameCount) {
        move.frame.number = from.number + 1;
        move.moved = true;
      } else {
        move.hint = 4;
      }
      break;
    case FrameStep::kPreviousSetting: {
      int setting = from.setting - 1;
      // Up from 19 lands on 17, not 18.
      if (setting == kSecondPeriodOfFive) --setting;
      // Leaving before periodEmptied is set keeps the chosen period when Up is pressed at setting
      // 1.
      if (setting < 1) break;
      move.frame = {setting, 1};
      move.moved = true;
      move.periodEmptied = true;
      break;
    }
    case FrameStep::kNextSetting: {
      move.periodEmptied = true;
      if (from.setting >= settingCount) {
        move.hint = 2;
        break;
      }
      int setting = std::max(from.setting, 0) + 1;
      if (setting == kSecondPeriodOfFive) ++setting;
      move.frame = {setting, 1};
      move.moved = true;
      break;
    }
  }
  return move;
}

FrameAnswer ReadFrameAnswer(std::string_view typed, int shownSetting, int settingCount,
                            bool iceland, const std::function<int(int setting)>& frameCount) {
  FrameAnswer answer;
  FrameNumber frame = SplitFrameNumber(typed);
  // With setting 28 shown, "45" becomes 28.45.
  if (typed.find('.') == std::string_view::npos) frame.setting = shownSetting;
  if (iceland) frame.setting = kIcelandFrameSetting;
  // Filled in before the checks, so a refusal still tells the caller which setting its hint
  // concerns.
  answer.frame = frame;
  // The Iceland setting lies beyond the settings the others can choose.
  if (!iceland && (frame.setting < 1 || frame.setting > settingCount)) {
    answer.result = FrameAnswerResult::kSettingOutOfRange;
    return answer;
  }
  // 18 can pass the range check above, so it needs its own refusal.
  if (frame.setting == kSecondPeriodOfFive) {
    answer.result = FrameAnswerResult::kSettingNotUsed;
    return answer;
  }
  if (frame.number > frameCount(frame.setting)) {
    answer.result = FrameAnswerResult::kNumberBeyondCount;
    return answer;
  }
  // "28.0" is taken as 28.1.
  if (frame.number < 1) frame.number = 1;
  answer.frame = frame;
  return answer;
}

}  // namespace skv
