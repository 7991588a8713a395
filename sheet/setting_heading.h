// How the bicoloured screens name a printing's frame setting: the heading
// above the frame grid of the sheet view (the setting's label with the
// sheet's half, its title and period), the label the prints and the other
// bicoloured screens take from it, the RF. numbers as the collector knows
// them, and the full-sheet line of the setting. Pure
// functions over texts and the bytes of the sections, so that the frame and
// oval flaws and the composite clichés name a setting exactly as the sheet
// view does.
#pragma once

#include <string>
#include <string_view>

namespace skv {

// The period of the frames shown, from the RF. number of a sheet's first
// frame: a frame numbered under the first period's store of a setting of
// two periods ("5.3", "28.1", "61.7") is period "1", under the second's
// ("18.2", "58.1", "31.4") period "2"; any other frame "".
std::string SettingPeriodOfFrameNumber(std::string_view frameNumber);

// The heading of the frame grid of a sheet. sheet is 0 for a printing of one
// sheet, 1 for sheet A and 2 for sheet B; label is the printing's setting
// label as its "R" record gives it ("12", "12B", "18A", "44`1`0").
struct SettingHeading {
  // The label as the sheet shows it, which the prints name their files by:
  // 18 (the store of 5's second period) written 5, the half of the setting
  // the sheet shows behind the number and in front of a sub-number ("12A",
  // "44B`10", "28A`1"), the known misreadings corrected ("11B`a" is 11B).
  std::string label;
  int number = 0;      // the setting number (settingNumber)
  std::string period;  // "1", "2", or "" for a setting of one period
  std::string title;   // "Setting 12A", "Setting 5A (2. periode)", "Rammesetting"
};
// A label ending in "B" names a printing of the B half of its setting, which
// its sheet A shows too. entryOneNumber: the RF. number of the sheet's first
// frame.
SettingHeading MakeSettingHeading(std::string_view label, int sheet,
                                  std::string_view entryOneNumber);

// The title of a setting by its shown label and period: "Rammesetting" for
// 51 and above (the Iceland values' 53 among them), otherwise "Setting " +
// label, with the period ("Setting 5A (2. periode)") for setting 5, whose
// two periods share one label.
std::string SettingTitle(std::string_view label, std::string_view period);
// The heading of the frame schema's page: the same without the period.
std::string PrintedSettingTitle(std::string_view label);
// The frame schema's file: "#Set" + the shown label, + "-" + the period for
// setting 5 ("#Set5A-2", "#Set11B").
std::string FrameSchemaName(std::string_view label, std::string_view period);

// An RF. number as the collector reads it: a frame stored under the number
// of another period ("18.7", "58.3", "61.2") is named by its setting ("5.7",
// "28.3", "31.2"); any other number stays.
std::string ShownFrameNumber(std::string_view frameNumber);

// The full-sheet line of a setting (issue + "HELARK"): its key is the title
// from its ninth character, blank padded to 8 ("Setting 12A" -> "12A",
// "Rammesetting" -> "ting"); the first of at most 110 records of 36 bytes
// whose first 8 characters are the key gives the line in its characters
// 9-36. Records beyond the section are not read.
std::string FullSheetKey(std::string_view title);
struct FullSheetLine {
  bool found = false;
  std::string text;  // trailing blanks removed
};
FullSheetLine FindFullSheetLine(std::string_view section, std::string_view title);

}  // namespace skv
