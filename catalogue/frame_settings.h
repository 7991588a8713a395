// The frame settings of the bicoloured issue and their periods, written
// once for every screen that names a setting: the loaders of the printing
// data and of the frame and oval flaws, the flaw screen, the sheet view, the
// schema print and the composite clichés.
//
// A frame setting was a plate of frame clichés, numbered 1-51 in the order
// they were set up. Eight of them (5, 28, 29, 31, 39, 41, 42, 43) were used
// in two periods, and the frames of one period are kept under another
// number: their RF. numbers, flaw records and composite sets are stored
// under it. 5's second period is kept under 18, which is therefore no
// setting of its own; 31 is the one whose first period is kept apart (under
// 61). The Iceland aur values were printed from one setting, 53, of 100
// frames.
#pragma once

#include <string>
#include <string_view>

namespace skv {

// The highest setting the prompts and hints offer (frameSettingCount).
inline constexpr int kHighestFrameSetting = 51;
// The number under which setting 5 keeps its second period's frames.
inline constexpr int kSecondPeriodOfFive = 18;
// The one setting of the Iceland values, and its frames.
inline constexpr int kIcelandFrameSetting = 53;
inline constexpr int kIcelandFrameCount = 100;

// A setting used in two periods: where each period's frames are stored, and
// which entry of the frame-flaw counts (issue + "RFANTAL", entries 1-73)
// says how far its frame-flaw numbers run. The counts follow the stored
// number only for 31's first period and the second periods of 39, 41, 42
// and 43; the second periods of 5, 28 and 29 are counted with their first.
struct FramePeriods {
  int setting;
  int firstPeriod;   // stored under
  int secondPeriod;  // stored under
  int firstCount;    // count entry
  int secondCount;   // count entry
};
// clang-format off
inline constexpr FramePeriods kFramePeriods[] = {
    // setting  stored 1  stored 2  count 1  count 2
    {5,         5,        18,       5,       5},
    {28,        28,       58,       28,      28},
    {29,        29,       59,       29,      29},
    {31,        61,       31,       61,      31},
    {39,        39,       69,       39,      69},
    {41,        41,       71,       41,      71},
    {42,        42,       72,       42,      72},
    {43,        43,       73,       43,      73},
};
// clang-format on

// The period texts the settings of two periods are shown with.
inline constexpr std::string_view kFirstPeriod = "1";
inline constexpr std::string_view kSecondPeriod = "2";

bool HasFramePeriods(int setting);
// A setting a collector can choose: 1-51 without 18.
bool IsChoosableFrameSetting(int setting);

// The number the frames of setting in period ("1", "2"; "" for a setting of
// one period, or none chosen, which is the first) are stored under.
int StoredFrameSetting(int setting, std::string_view period);
// The other way: the setting a stored number belongs to and its period (""
// for a setting of one period): 18 is 5 in period "2", 61 is 31 in "1".
struct ShownFrameSetting {
  int setting = 0;
  std::string period;
};
ShownFrameSetting ShownFrameSettingOf(int storedSetting);
// The stored number of the other period of the same setting (5 <-> 18,
// 31 <-> 61, ...); a setting of one period is its own.
int OtherPeriodFrameSetting(int storedSetting);

// The entry of the frame-flaw counts that limits the numbers of setting in
// period.
int FrameFlawCountEntry(int setting, std::string_view period);

// The period a printing's setting label names and where its frames are
// stored: setting is the number before the label's grave accent, subNumber
// the number behind it (0 without one). A sub-number marks a rearrangement
// within the setting's use; from the one named here on the printings fall
// in the second period (28, 39 and 42 from 1 on, 29 from 2, 41 from 3, 43
// from 7), and 31 is in its first period only without one. 5 and 61 are
// "1", 18 and the stored numbers above 61 "2"; the other settings have no
// period.
struct LabelPeriod {
  std::string period;
  int stored = 0;
};
LabelPeriod FramePeriodOfLabel(int setting, int subNumber);

// The setting a printing's "R" label names and which half of it the
// printing used: a final "A" goes, then a final "B" goes and names the B
// half ("12B" -> 12, B; "12A" and "12" -> 12, A; "44`1`0" stays as it is).
struct FrameSettingOfLabel {
  std::string name;
  bool bHalf = false;
};
FrameSettingOfLabel SplitFrameSettingLabel(std::string_view label);
// The setting number of a label (the number before its first grave accent)
// and the sub-number behind the accent (0 without one): "28`1" -> 28, 1.
int FrameLabelSetting(std::string_view label);
int FrameLabelSubNumber(std::string_view label);

}  // namespace skv
