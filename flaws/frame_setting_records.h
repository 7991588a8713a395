// The sections the bicoloured screens read about the frame settings (the
// settings and their periods themselves are catalogue/frame_settings.h):
// the frames of every setting, the printing order, the series subtitles and
// the full-sheet lines of the settings, the overlay of the Iceland ovals,
// and the names of the frame-flaw records. The loaders, the screens and the
// data check take the names from here, and the printing-order and subtitle
// records as they read them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace skv {

// The frames of every setting, one block after the other ("E" + name, then
// its records): shared by every bicoloured value.
inline constexpr std::string_view kFrameSettingsSection = "TRAMDAT";
// Drawn over the oval composite clichés of the Iceland values.
inline constexpr std::string_view kIcelandOvalOverlaySection = "TOVALIN";

// issue letter + "TRYK": the printing order, record n for setting n.
std::string PrintingOrderSectionName(std::string_view issueLetter);
// issue letter + "SERIER": the series subtitle, record n for setting n.
std::string SettingSeriesSectionName(std::string_view issueLetter);
// issue letter + "HELARK": the full-sheet lines of the settings.
std::string FullSheetSectionName(std::string_view issueLetter);

// The frame-flaw record of number n of a stored setting: "T" + setting +
// "-" + n, the number as it stands ("T28-45", "T58-3").
std::string FrameFlawSectionName(int storedSetting, int number);

// Record n of the printing order: its items, each ended by ",", the first
// the setting's label; text behind the last "," is not part of it. found is
// false when the section is too short for the whole record.
struct PrintingOrderRecord {
  bool found = false;
  std::string label;               // "12", "53"; trailing blanks removed
  std::vector<std::string> items;  // the printings and the period headings, as stored
};
PrintingOrderRecord ReadPrintingOrder(std::string_view section, int setting);
// The items that head the printings of a period.
inline constexpr std::string_view kFirstPeriodItem = "1. periode:";
inline constexpr std::string_view kSecondPeriodItem = "2. periode:";

// Record n of the setting subtitles without its trailing blanks; "" when the
// section is too short for it.
std::string SettingSubtitleRecord(std::string_view section, int setting);

}  // namespace skv
