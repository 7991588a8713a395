// What the data tool reads of the bicoloured printing data and the frame
// settings ("TRAMDAT") to check them against each other: the frame setting
// every printing names, the settings the frame data hold and how far the
// frame-flaw numbers of each stored setting run. A printing whose setting
// the frame data lack shows the frames of the setting loaded before, and a
// frame numbered beyond its setting's count can never be asked for.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace skv {

// An "R" record of a bicoloured value's printing data.
struct SettingReference {
  size_t record = 0;  // 0-based record of the section
  std::string label;  // characters 2-24 without trailing blanks ("12B", "28`1")
  std::string name;   // the setting it loads: the label without a final "A" or "B"
};

// The printings of a bicoloured value's printing data as the check needs
// them.
struct BicolouredPrintings {
  std::vector<SettingReference> references;
  int highestPrinting = 0;  // the largest number of a printing header; 0 without one
  size_t highestPrintingRecord = 0;
  int printingHeaders = 0;  // "T" headers
};
BicolouredPrintings ReadBicolouredPrintings(std::string_view section);

// The settings of the frame data and the frame-flaw numbers of their frames.
struct FrameNumbers {
  int highest = 0;    // the highest number "s.n" of stored setting s
  size_t record = 0;  // a record that gives it
};
struct FrameSettingsIndex {
  std::set<std::string> names;                  // the names of the "E" headers ("12", "28`1")
  std::map<std::string, size_t> headerRecords;  // name -> its header record
  std::map<int, FrameNumbers> numbers;          // stored setting -> its frame-flaw numbers
};
FrameSettingsIndex ReadFrameSettingsIndex(std::string_view section);

}  // namespace skv
