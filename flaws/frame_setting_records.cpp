/*
 * Builds section names, and cuts single records out of section bytes the caller passes in. Records
 * are fixed in size, lie back to back and count from 1, so record 3 starts two record sizes in.
 */
#include "flaws/frame_setting_records.h"

#include "data/data_format.h"
#include "data/text.h"

namespace skv {

std::string PrintingOrderSectionName(std::string_view issueLetter) {
  return std::string(issueLetter) + "TRYK";
}

std::string SettingSeriesSectionName(std::string_view issueLetter) {
  return std::string(issueLetter) + "SERIER";
}

std::string FullSheetSectionName(std::string_view issueLetter) {
  return std::string(issueLetter) + "HELARK";
}

std::string FrameFlawSectionName(int storedSetting, int number) {
  return "T" + std::to_string(storedSetting) + "-" + std::to_string(number);
}

PrintingOrderRecord ReadPrintingOrder(std::string_view section, int setting) {
  PrintingOrderRecord record;
  constexpr size_t kSize = format::kPrintingOrderRecordSize;
  // The division rounds down, so a record cut short at the end counts as absent; testing for < 1
  // first keeps a negative setting from wrapping in the cast.
  if (setting < 1 || section.size() / kSize < static_cast<size_t>(setting)) return record;
  record.found = true;
  std::string_view text = section.substr(kSize * static_cast<size_t>(setting - 1), kSize);
  bool first = true;
  // "12 ,a,,b" gives label "12" and items "a" and ""; "b" has no comma and is dropped.
  for (size_t comma = text.find(','); comma != std::string_view::npos; comma = text.find(',')) {
    std::string item(text.substr(0, comma));
    text.remove_prefix(comma + 1);
    if (first) {
      record.label = TrimRight(item);
      first = false;
    } else {
      record.items.push_back(std::move(item));
    }
  }
  return record;
}

std::string SettingSubtitleRecord(std::string_view section, int setting) {
  constexpr size_t kSize = format::kSettingSubtitleRecordSize;
  // An absent record and an all-blank one both come back empty.
  if (setting < 1 || section.size() / kSize < static_cast<size_t>(setting)) return {};
  return TrimRight(section.substr(kSize * static_cast<size_t>(setting - 1), kSize));
}

}  // namespace skv
