// RF. numbers as the frame and oval flaw screen walks and asks for them: a
// frame cliché is named by its setting and its number in the setting
// ("RF. 28.45"), and by the period when the setting was used in two
// (catalogue/frame_settings.h). The frame table and the records keep the
// frames of a period under the number they are stored under ("58.45" is
// RF. 28.45 of the second period); the screen names them as the collector
// does. Pure rules on numbers and texts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace skv {

// An RF. number: setting and number within it, 0 where the text has none.
struct FrameNumber {
  int setting = 0;
  int number = 0;
  bool operator==(const FrameNumber&) const = default;
};
// "28.45" -> {28, 45}; a text without "." is a number alone: "45" -> {0, 45}.
FrameNumber SplitFrameNumber(std::string_view text);
// "28.45"; "" for a frame without setting or number.
std::string FrameNumberText(const FrameNumber& frame);

// A frame as the screen names it: the setting the collector knows, the
// number, and the period ("1", "2"; "" for a setting of one period).
struct ShownFrame {
  FrameNumber frame;
  std::string period;
  bool operator==(const ShownFrame&) const = default;
};
// The frame of an RF. number as the frame table holds it, under the number
// its frames are stored under: "58.3" is 28.3 in period "2", "61.2" 31.2
// in period "1", "31.2" 31.2 in period "2", "12.5" 12.5 without a period.
ShownFrame ShownFrameOfStored(std::string_view storedNumber);
// The number the frames of the shown frame's setting are stored under in
// its period: what its flaw record and the composite clichés are named by
// (RF. 5.7 in period "2" is 18, 31.2 in period "1" is 61).
int StoredSettingOf(const ShownFrame& shown);
// The period a setting of two periods is shown with when none is chosen:
// the first; "" for a setting of one period.
std::string ShownPeriod(int setting, std::string_view period);

// One step of frame order: Left and Right walk the numbers of the setting,
// Up and Down the settings (18, the store of 5's second period, is no
// setting of its own and is passed over), the number starting again at 1.
enum class FrameStep { kPrevious, kNext, kPreviousSetting, kNextSetting };
struct FrameMove {
  bool moved = false;
  int16_t hint = 0;  // 2 setting beyond the last, 4 number beyond the setting's count
  FrameNumber frame;
  // Up and Down leave the period to be chosen again, even when Down finds
  // no setting behind the last.
  bool periodEmptied = false;
};
// frameCount: how many frames the setting has in its period;
// settingCount: the last setting (51).
FrameMove StepFrameNumber(const FrameNumber& from, FrameStep step, int settingCount,
                          int frameCount);

// What a typed RF. number becomes: setting "." number, or a number alone
// for the setting shown. The Iceland values have one setting, 53, whatever
// is typed. frameCount gives how many frames a setting has in the period.
enum class FrameAnswerResult {
  kTaken,
  kSettingOutOfRange,  // hint 2
  kSettingNotUsed,     // "Setting 18 ikke anvendt"
  kNumberBeyondCount,  // hint 4
};
struct FrameAnswer {
  FrameAnswerResult result = FrameAnswerResult::kTaken;
  FrameNumber frame;  // the frame taken; with kNumberBeyondCount the setting asked for
};
FrameAnswer ReadFrameAnswer(std::string_view typed, int shownSetting, int settingCount,
                            bool iceland, const std::function<int(int setting)>& frameCount);

// The text shown for setting 18 at the RF. prompt.
inline constexpr std::string_view kSettingNotUsedText = "Setting 18 ikke anvendt";

}  // namespace skv
