#include "flaws/cliche_table.h"

#include <algorithm>
#include <array>

#include "catalogue/catalogue_tables.h"
#include "catalogue/positions.h"
#include "data/cp850.h"
#include "data/data_format.h"
#include "data/record_line.h"
#include "data/repeat_layouts.h"
#include "data/text.h"
#include "session/data_access.h"
#include "session/section_view.h"
#include "session/session_state.h"

namespace skv {
namespace {

constexpr int kLayer = 0;
constexpr int kTwoSheets = 2 * kSheetSize;
constexpr int kLastTablePosition = 400;
constexpr size_t kLabelWidth = 8;  // a header compares this much of the printing label

// Places of the fields in an entry.
constexpr size_t kFlagAt = 1;
constexpr size_t kTypeAt = 2;
constexpr size_t kTypeSize = 4;
constexpr size_t kClicheAt = 6;
constexpr size_t kClicheSize = 6;

const std::string kBlankEntry(kClicheEntrySize, ' ');

// The Iceland printings whose clichés did not repeat as the layout says: at
// these positions the copy left a cliché that was not there (the number is
// emptied) or another one (the number given).
struct IcelandCorrection {
  std::string_view code;  // issue letter + value + printing
  int16_t position;
  std::string_view cliche;
};
// clang-format off
constexpr std::array<IcelandCorrection, 30> kIcelandCorrections{{
    {"I3a1", 43, ""}, {"I3a1", 48, ""}, {"I3a1", 93, ""}, {"I3a1", 98, "26"},
    {"I5a2", 2, ""}, {"I5a2", 52, ""}, {"I5a2", 57, ""}, {"I5a2", 31, ""}, {"I5a2", 81, ""}, {"I5a2", 86, ""},
    {"I3a3", 100, "24"},
    {"I3a4", 35, ""}, {"I3a4", 40, ""},
    {"I10a4", 32, ""}, {"I10a4", 37, ""}, {"I10a4", 82, ""}, {"I10a4", 20, ""}, {"I10a4", 48, ""},
    {"I10a5", 31, ""}, {"I10a5", 36, ""}, {"I10a5", 81, ""}, {"I10a5", 86, "22"},
    {"I16a1", 2, ""}, {"I16a1", 7, ""}, {"I16a1", 42, ""}, {"I16a1", 47, ""},
    {"I16a2", 24, ""}, {"I16a2", 29, ""},
    {"I20a6", 71, "5"}, {"I20a6", 76, "5"},
}};
// clang-format on

// The series of the P4s and L4s printings and the plate digits of each.
struct PlateSeriesRow {
  std::string_view valueCode;
  std::array<std::string_view, 3> printings;
  std::string_view series;
  char firstPlate;  // what plate digit 1 becomes; digit 2 becomes the next
};
constexpr std::array<PlateSeriesRow, 7> kPlateSeries{{
    {"P4s", {"1", "2", "3"}, "1", '1'},
    {"P4s", {"4", "6", ""}, "2", '3'},
    {"P4s", {"5", "", ""}, "3", '5'},
    {"L4s", {"1", "2", ""}, "1", '1'},
    {"L4s", {"3", "4", ""}, "2", '3'},
    {"L4s", {"5", "6", ""}, "3", '5'},
    {"L4s", {"7", "", ""}, "4", '7'},
}};

std::string& Entry(ClicheTable& table, int position) {
  int16_t ignored = 0;  // positions are checked by the callers
  return table.At(position, kLayer, ignored);
}

void SetFlag(ClicheTable& table, int first, int last, char flag) {
  for (int p = first; p <= last; ++p) Entry(table, p)[kFlagAt] = flag;
}

void CopyEntry(ClicheTable& table, int from, int to) { Entry(table, to) = table.Get(from, kLayer); }

void SetClicheField(ClicheTable& table, int position, std::string_view cliche) {
  std::string text(cliche);
  text.resize(kClicheSize, ' ');
  Entry(table, position).replace(kClicheAt, kClicheSize, text);
}

void ApplyIcelandCorrections(ClicheTable& table, std::string_view printingCode) {
  for (const IcelandCorrection& c : kIcelandCorrections) {
    if (c.code == printingCode) SetClicheField(table, c.position, c.cliche);
  }
}

int PositionOf(std::string_view digits, int offset, int limit) {
  const int number = NumericValue(digits) + offset;
  return number > limit ? 0 : number;
}

}  // namespace

ClicheSheetFormat ApplyClicheSection(std::string_view section, std::string_view printing,
                                     std::string_view printingCode, ClicheTable& table,
                                     const ClicheSectionRules& rules) {
  // Every load starts from an empty table: what another printing or value
  // left in it would otherwise show through wherever this printing's
  // records are silent.
  for (int p = 0; p <= kLastTablePosition; ++p) Entry(table, p) = kBlankEntry;
  ClicheSheetFormat format;

  std::string wanted(printing.substr(0, std::min(printing.size(), kLabelWidth)));
  wanted.resize(kLabelWidth, ' ');
  bool found = false;
  int infoCount = 0;
  // The entries are characters 7-18 of the decoded bytes, before the record
  // line spreads them over 24 characters.
  DecodedRecord decoded;
  for (size_t at = 0; at + format::kStoredRecordSize <= section.size();
       at += format::kStoredRecordSize) {
    DecodeStoredRecord(section.substr(at, format::kStoredRecordSize), decoded);
    const std::string_view record(decoded.data(), decoded.size());
    const std::string_view entry = record.substr(6);
    const char first = record[0];
    if (first == 'T') {
      if (found) break;
      if (record.substr(1, kLabelWidth) == wanted) found = true;
      infoCount = 0;
    } else if (first == 'I') {
      ++infoCount;
      // "I?" as the third and fourth information line of a printing: the
      // assignments of sheet A and of sheet B are uncertain.
      if (record[1] == '?' && infoCount == 3) SetFlag(table, 1, kSheetSize, '?');
      if (record[1] == '?' && infoCount == 4) SetFlag(table, kSheetSize + 1, kTwoSheets, '?');
    } else if (first == 'F') {
      // Only character 2 counts: a letter names a repeat layout on one sheet.
      format.sheetCount = static_cast<int16_t>(std::clamp(NumericValue(record.substr(1, 1)), 1, 4));
      if (rules.repeatLayouts) format.repeatLayout = RepeatLayoutOfLetter(record[1]);
    } else if (first == 'R') {
      format.frameSetting = std::string(record.substr(1, kLabelWidth));
    } else if (first == 'X') {
      if (NumericValue(record.substr(1, 1)) == 0) {
        // Sheets C and D too, now that the table holds them.
        for (int p = 1; p <= rules.resetEntries; ++p) Entry(table, p) = kBlankEntry;
      }
    } else if (first >= '1' && first <= '9') {
      Entry(table, PositionOf(record.substr(0, 3), 0, kSheetSize)) = entry;
    } else if (first == 'A') {
      Entry(table, PositionOf(record.substr(1, 3), 0, kSheetSize)) = entry;
    } else if (first == 'B') {
      Entry(table, PositionOf(record.substr(1, 3), kSheetSize, kTwoSheets)) = entry;
    } else if (first == 'C' || first == 'D') {
      // The third and fourth sheet of a four-sheet printing: the flaw
      // screen's arrows reach them, so their clichés must be there too.
      const int before = first == 'C' ? kTwoSheets : kTwoSheets + kSheetSize;
      Entry(table, PositionOf(record.substr(1, 3), before, before + kSheetSize)) = entry;
    } else if (first == '^') {
      if (record[1] == 'F' || record[1] == 'f') break;
    }
  }

  ForEachRepeatCopy(format.repeatLayout, [&](int from, int to) { CopyEntry(table, from, to); });
  if (rules.icelandCorrections) ApplyIcelandCorrections(table, printingCode);
  return format;
}

void LoadClicheTable(SessionState& s) {
  const SelectionState& sel = s.selection;
  s.statusCode = 0;
  FindSection(s, sel.issueLetter + cp850::ToUpper(sel.currentValue) + "DAT");
  // A missing section gives the empty table of a plain one-sheet printing.
  const ClicheSheetFormat format = ApplyClicheSection(
      FoundSectionBytes(s), sel.currentPrinting,
      sel.issueLetter + sel.currentValue + sel.currentPrinting, s.flaws.clicheTable);
  s.printing.sheetCount = format.sheetCount;
  s.printing.repeatLayout = format.repeatLayout;
}

void DecodeClicheEntry(SessionState& s) {
  std::string entry = s.flaws.clicheTable.Get(s.selection.currentPosition, kLayer);
  entry.resize(kClicheEntrySize, ' ');
  FlawState& f = s.flaws;
  f.currentTypeText = TrimRight(entry.substr(kTypeAt, kTypeSize));
  f.currentClicheText = TrimRight(entry.substr(kClicheAt, kClicheSize));
  f.currentStatusFlag = ClicheFlagText(entry[kFlagAt]);
}

std::string ClicheFlagText(char flag) {
  constexpr std::string_view kUncertain = "?opqO!";
  if (kUncertain.find(flag) != std::string_view::npos) return "?";
  return flag == ' ' ? std::string() : std::string(1, flag);
}

PlateCliche RebasePlateCliche(std::string_view valueCode, std::string_view printing,
                              std::string_view storedCliche) {
  PlateCliche result;
  std::string number(storedCliche.substr(std::min<size_t>(2, storedCliche.size())));
  if (!number.empty()) {
    const char digit = number[0];
    if (digit >= '3' && digit <= '8') number[0] = (digit - '0') % 2 == 1 ? '1' : '2';
  }
  for (const PlateSeriesRow& row : kPlateSeries) {
    if (row.valueCode != valueCode) continue;
    if (std::find(row.printings.begin(), row.printings.end(), printing) == row.printings.end() ||
        printing.empty())
      continue;
    result.series = std::string(row.series);
    if (!number.empty() && (number[0] == '1' || number[0] == '2'))
      number[0] = static_cast<char>(row.firstPlate + (number[0] - '1'));
    break;
  }
  result.number = number;
  result.clicheNumber = result.series + "." + number;
  return result;
}

}  // namespace skv
