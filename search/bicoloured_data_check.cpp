/*
 * Walks the fixed-size records of a section, decoding each one and sorting it by its first
 * character, and gathers the result in an index held in memory. Both readers share one walk, which
 * hands them each record with its 0-based number, so a finding can be traced back to its place in
 * the section. They keep no state between calls and compare nothing themselves.
 */
#include "search/bicoloured_data_check.h"

#include "data/data_file.h"
#include "data/data_format.h"
#include "data/text.h"

namespace skv {
namespace {

std::string Rest(std::string_view line) {
  return line.size() < 2 ? std::string() : TrimRight(line.substr(1));
}

bool IsEnd(std::string_view line) {
  return line.size() >= 2 && line[0] == '^' && (line[1] == 'F' || line[1] == 'f');
}

// Calls visit(index, line) for every record up to the end record.
template <typename Visit>
void EachRecord(std::string_view section, Visit visit) {
  // The division drops an incomplete record at the end, so every substr below covers a full
  // record.
  const size_t records = section.size() / format::kStoredRecordSize;
  for (size_t i = 0; i < records; ++i) {
    const std::string line =
        DecodeRecordBytes(section.substr(i * format::kStoredRecordSize, format::kStoredRecordSize));
    if (IsEnd(line)) return;
    visit(i, line);
  }
}

}  // namespace

BicolouredPrintings ReadBicolouredPrintings(std::string_view section) {
  BicolouredPrintings found;
  EachRecord(section, [&](size_t index, const std::string& line) {
    if (line.empty()) return;
    if (line[0] == 'R') {
      SettingReference reference{index, Rest(line), Rest(line)};
      // Only one letter goes: "12B" gives the name "12", while the label stays "12B".
      if (!reference.name.empty() && (reference.name.back() == 'A' || reference.name.back() == 'B'))
        reference.name.pop_back();
      found.references.push_back(std::move(reference));
      return;
    }
    if (line[0] != 'T' && line[0] != 'O') return;
    const std::string label = Rest(line);
    if (label.empty() || label[0] < '1' || label[0] > '9') return;
    const int number = NumericValue(label);
    // On a tie the later record wins, so an "O" header repeating the number of a "T" header before
    // it moves the record on.
    if (number >= found.highestPrinting) {
      found.highestPrinting = number;
      found.highestPrintingRecord = index;
    }
    if (line[0] == 'T') ++found.printingHeaders;
  });
  return found;
}

FrameSettingsIndex ReadFrameSettingsIndex(std::string_view section) {
  FrameSettingsIndex index;
  EachRecord(section, [&](size_t record, const std::string& line) {
    if (line.empty()) return;
    const char first = line[0];
    if (first == 'E') {
      const std::string name = Rest(line);
      index.names.insert(name);
      // emplace leaves an existing entry alone: a repeated name keeps its first header record.
      index.headerRecords.emplace(name, record);
      return;
    }
    const bool frame =
        first == ' ' || first == 'A' || first == 'B' || (first >= '0' && first <= '9');
    if (!frame) return;
    // The RF. number: the stored setting, "." and the number.
    const std::string number(TrimBlanks(
        std::string_view(line).substr(format::kClicheField.Offset(), format::kClicheField.Size())));
    const size_t dot = number.find('.');
    if (dot == std::string::npos || dot == 0) return;
    const int stored = NumericValue(number);
    const int n = NumericValue(number.substr(dot + 1));
    FrameNumbers& numbers = index.numbers[stored];
    // "12.7" files 7 under setting 12. A tie keeps the earlier record, and a setting whose numbers
    // all read as 0 still has an entry.
    if (n > numbers.highest) numbers = {n, record};
  });
  return index;
}

}  // namespace skv
