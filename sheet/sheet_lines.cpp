/*
 * Finds a printing's block in a section of fixed-size records and shortens its sheet lines to the
 * text and palette entry a view shows. LoadSheetLines names the section and passes its bytes to
 * ReadSheetLines, which works from its arguments alone; the two classifiers then take one line at
 * a time.
 */
#include "sheet/sheet_lines.h"

#include <algorithm>

#include "data/cp850.h"
#include "data/text.h"
#include "session/data_access.h"
#include "session/section_view.h"
#include "session/session_state.h"

namespace skv {
namespace {

constexpr int kKnownEntry = 1;
constexpr int kUnknownEntry = 8;
// Behind the header: one record passed over and one not used.
constexpr size_t kRecordsBeforeTheLines = 2;
// The bicoloured lines about blocks end in a count of three characters.
constexpr size_t kBlockCountSize = 3;

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

}  // namespace

SheetLines ReadSheetLines(std::string_view section, std::string_view printing) {
  SheetLines result;
  // The division drops an incomplete record at the end, so header[0] and line[0] exist for each
  // index below this count.
  const size_t records = section.size() / kSheetLineRecordSize;
  auto record = [&](size_t i) {
    return section.substr(i * kSheetLineRecordSize, kSheetLineRecordSize);
  };
  for (size_t i = 0; i < records; ++i) {
    const std::string_view header = record(i);
    if (header[0] != 'T' || TrimRight(header.substr(1)) != printing) continue;
    result.found = true;
    for (size_t sheet = 0; sheet < result.lines.size(); ++sheet) {
      // With the header at record 5, sheets A to D are read from records 8 to 11.
      const size_t at = i + 1 + kRecordsBeforeTheLines + sheet;
      if (at >= records) break;
      const std::string_view line = record(at);
      if (line[0] == 'I') result.lines[sheet] = TrimRight(line.substr(1));
    }
    break;
  }
  return result;
}

SheetLines LoadSheetLines(SessionState& s, std::string_view printing) {
  // This overwrites the session's status, so a caller that still needs the old one saves it first,
  // as ReadSheetInfo does.
  s.statusCode = 0;
  FindSection(s, s.selection.issueLetter + cp850::ToUpper(s.selection.currentValue) + "DAU");
  return ReadSheetLines(FoundSectionBytes(s), printing);
}

SheetInfo ClassifySheetLine(std::string_view line) {
  if (StartsWith(line, "?")) line.remove_prefix(1);
  // Tested first, so a line that mentions blocks counts as one even when it starts with "Helark:".
  if (line.find("Blok") != std::string_view::npos || line.find("blok") != std::string_view::npos)
    return {"Blokke kendes", kKnownEntry};
  if (StartsWith(line, "Halvark")) return {"Halvark kendes", kKnownEntry};
  if (StartsWith(line, "Helark:")) return {"Helark kendes", kKnownEntry};
  if (line.find("som tryk") != std::string_view::npos) return {std::string(line), kUnknownEntry};
  return {"(Helark kendes ikke)", kUnknownEntry};
}

SheetInfo ClassifyBicolouredSheetLine(std::string_view line) {
  if (StartsWith(line, "?")) line.remove_prefix(1);
  if (line.find("Blok") != std::string_view::npos || line.find("blok") != std::string_view::npos) {
    std::string blocks = TrimRight(line);
    blocks.resize(blocks.size() - std::min<size_t>(blocks.size(), kBlockCountSize));
    // "4-blokke: 12" loses " 12" and still ends in the colon, removed here; "4-blokke: 5" has
    // already lost its colon with the three characters.
    if (!blocks.empty() && blocks.back() == ':') blocks.pop_back();
    return {blocks + " kendes", kKnownEntry};
  }
  if (StartsWith(line, "Helark:")) return {"Helark kendes", kKnownEntry};
  if (line.find("som tryk") != std::string_view::npos) return {std::string(line), kUnknownEntry};
  return {"(Helark kendes ikke)", kUnknownEntry};
}

}  // namespace skv
