/*
 * Builds the table of ovals and frames for one printing and turns its entries into the texts the
 * session keeps. LoadBicolouredTable fetches the sections; ApplyBicolouredSections reads the ovals
 * first, since that pass yields the label of the frame setting which ApplyFrameSettings then
 * builds in the second layer. DecodeBicolouredEntry combines both layers of one position, so the
 * table must have been loaded before it. The remaining functions work apart from the table: they
 * find series, printing orders and flaw records, and parse the text of a wandering cliché.
 */
#include "flaws/bicoloured_flaws.h"

#include <algorithm>
#include <span>

#include "catalogue/frame_settings.h"
#include "catalogue/positions.h"
#include "data/cp850.h"
#include "data/data_file.h"
#include "data/data_format.h"
#include "data/frame_rearrangements.h"
#include "data/record_line.h"
#include "data/text.h"
#include "flaws/cliche_table.h"
#include "flaws/flaw_record.h"
#include "session/data_access.h"
#include "session/section_view.h"
#include "session/session_state.h"

namespace skv {
namespace {

constexpr int kOvalLayer = 0;
constexpr int kFrameLayer = 1;
constexpr int kSheetEntries = 100;
constexpr int kTwoSheets = 200;
constexpr int kLastTablePosition = 400;
constexpr size_t kEntryAt = 6;  // the entry is the record's characters 7-18
// Offsets within an entry, counted from 0: the frame kind at 0, the flag at 1, the type at 2-5 and
// the number at 6-11.
constexpr size_t kFlagAt = 1;
constexpr size_t kTypeAt = 2;
constexpr size_t kTypeSize = 4;
constexpr size_t kNumberAt = 6;
constexpr size_t kNumberSize = 6;
constexpr size_t kWanderItemSize = 6;
constexpr std::string_view kIcelandSettingLabel = "53";

const std::string kBlankEntry(kClicheEntrySize, ' ');

std::string& Entry(ClicheTable& table, int position, int layer) {
  int16_t ignored = 0;  // positions are checked by the callers
  return table.At(position, layer, ignored);
}

// Cuts as well as pads, so the result has exactly the given width and can be compared with a
// fixed-width field.
std::string Padded(std::string_view text, size_t width) {
  std::string padded(text.substr(0, std::min(text.size(), width)));
  padded.resize(width, ' ');
  return padded;
}

// The frame layer's "X" records: the entries moved from the layer as it was,
// and the kinds (the entry's first character) turned by the frame flaw
// data's own rule.
void RearrangeFrameLayer(ClicheTable& table, int number) {
  if (number == 0) {
    for (int p = 1; p <= kTwoSheets; ++p) Entry(table, p, kFrameLayer) = kBlankEntry;
    return;
  }
  // Works on a copy with entry 0 included: RearrangeFrames uses the position itself as index and
  // leaves a table of fewer than 201 entries alone.
  std::vector<std::string> entries(kTwoSheets + 1);
  for (int p = 0; p <= kTwoSheets; ++p) entries[static_cast<size_t>(p)] = table.Get(p, kFrameLayer);
  RearrangeFrames(
      std::span<std::string>(entries), number, kFlawFrameKinds,
      [](const std::string& entry) {
        return entry.empty() ? std::string_view() : std::string_view(entry).substr(0, 1);
      },
      [](std::string& entry, std::string_view kind) {
        // A kind can only be written into an entry that has a first character, so an empty one is
        // made blank first.
        if (entry.empty()) entry = kBlankEntry;
        entry[0] = kind.empty() ? ' ' : kind[0];
      });
  for (int p = 1; p <= kTwoSheets; ++p)
    Entry(table, p, kFrameLayer) = std::move(entries[static_cast<size_t>(p)]);
}

// The entry of a frame record, or 0 for a position outside the two sheets.
int FramePosition(std::string_view record) {
  // The number is read from up to three characters: "45" gives 45, "A45" also 45 and "B45" 145. A
  // record that starts with something else keeps 0 and is passed over by the caller, as is "B101",
  // which would be 201.
  int position = 0;
  const char first = record[0];
  if (first >= '1' && first <= '9') position = NumericValue(record.substr(0, 3));
  if (first == 'A') position = NumericValue(record.substr(1, 3));
  if (first == 'B') position = kSheetEntries + NumericValue(record.substr(1, 3));
  return position >= 1 && position <= kTwoSheets ? position : 0;
}

// Brings the selected position into the form the sheet count asks for, so sheetCount must already
// be that of the new printing. On a single sheet "B45" with position 145 becomes "45" with 45;
// with two sheets "45" becomes "A45" and the number stays.
void FitPositionToSheets(SessionState& s) {
  SelectionState& sel = s.selection;
  std::string& text = sel.currentPositionText;
  const bool lettered = !text.empty() && (text[0] == 'A' || text[0] == 'B');
  const int16_t sheets = s.printing.sheetCount;
  if (sheets == 1 || sheets == kBHalfSheets) {
    if (lettered) text.erase(0, 1);
    if (sel.currentPosition > kSheetEntries) sel.currentPosition -= kSheetEntries;
  } else if (!lettered) {
    text.insert(0, "A");
  }
}

// Looks the section up without changing the session, and gives an empty view when it is not found.
std::string_view SectionBytes(const SessionState& s, std::string_view name) {
  const SectionLookup found = FindSection(s.data.file, name);
  return found.Found() ? s.data.file.View(found.range) : std::string_view();
}

// A wandering-cliché item of six-character texts: each of them, trimmed.
void AddSixCharacterTexts(std::string_view item, std::vector<std::string>& texts) {
  // The last piece may be shorter than six characters and still counts: 14 characters are read as
  // 6, 6 and 2. Blank pieces are dropped, so the list can hold fewer texts than the item has
  // places.
  for (size_t at = 0; at < item.size(); at += kWanderItemSize) {
    std::string text = TrimRight(item.substr(at, kWanderItemSize));
    if (!text.empty()) texts.push_back(std::move(text));
  }
}

}  // namespace

// Replays the section from its start to the end of the wanted block. The blocks build on each
// other: position records and rearrangements ahead of the wanted "E" record are applied too, and a
// setting's own block holds just what changes from the one before. Starting at the wanted block
// would lose the frames it inherits.
void ApplyFrameSettings(std::string_view section, std::string_view settingName, bool bHalf,
                        ClicheTable& table) {
  // What the previous printing's setting left would show through wherever
  // this setting's blocks are silent.
  for (int p = 0; p <= kLastTablePosition; ++p) Entry(table, p, kFrameLayer) = kBlankEntry;
  // The name field of an "E" record has a fixed width with blanks behind a short name, so the
  // wanted name must be padded alike to match.
  const std::string wanted = Padded(settingName, kFrameSettingNameWidth);
  bool inWanted = false;
  bool found = false;
  DecodedRecord decoded;
  // Takes whole records only; leftover bytes at the end that do not fill one are ignored.
  for (size_t at = 0; at + format::kStoredRecordSize <= section.size();
       at += format::kStoredRecordSize) {
    DecodeStoredRecord(section.substr(at, format::kStoredRecordSize), decoded);
    const std::string_view record(decoded.data(), decoded.size());
    const char first = record[0];
    if (first == 'E') {
      // The next "E" record closes the wanted block; reading on would apply the changes of later
      // settings.
      if (inWanted) break;
      inWanted = record.substr(1, kFrameSettingNameWidth) == wanted;
      found = found || inWanted;
    } else if (first == 'X') {
      // "X10" gives 10. An "X" without digits gives 0, which empties both sheets.
      RearrangeFrameLayer(table, NumericValue(record.substr(1)));
    } else if (first == '^') {
      // "^F" ends the reading even if the wanted setting has not come yet; other "^" records are
      // passed over.
      if (record[1] == 'F' || record[1] == 'f') break;
    } else if (const int position = FramePosition(record); position != 0) {
      Entry(table, position, kFrameLayer) = std::string(record.substr(kEntryAt));
    }
  }
  // A setting the frame settings do not hold shows no frames rather than
  // those of the last setting applied.
  if (!found) {
    for (int p = 1; p <= kTwoSheets; ++p) Entry(table, p, kFrameLayer) = kBlankEntry;
    return;
  }
  // The B half of a setting is read as its sheet B and shown as the sheet.
  if (bHalf) {
    // Entries 101-200 are copied down to 1-100 and also stay where they are, so this has to wait
    // until the replay is finished.
    for (int p = 1; p <= kSheetEntries; ++p)
      Entry(table, p, kFrameLayer) = table.Get(p + kSheetEntries, kFrameLayer);
  }
}

// The frame setting's label is known only after the oval pass, which fixes the order of the two
// calls. A B half takes precedence over the sheet count of the oval data; otherwise a count of 1
// stays 1 and other values become 2.
BicolouredSheetFormat ApplyBicolouredSections(std::string_view printingData,
                                              std::string_view frameSettings,
                                              std::string_view printing, ClicheTable& table) {
  const ClicheSheetFormat ovals =
      ApplyClicheSection(printingData, printing, {}, table, kOvalCliches);
  const FrameSettingOfLabel setting = SplitFrameSettingLabel(ovals.frameSetting);
  ApplyFrameSettings(frameSettings, setting.name, setting.bHalf, table);
  BicolouredSheetFormat format;
  format.sheetCount = setting.bHalf ? kBHalfSheets : (ovals.sheetCount == 1 ? 1 : 2);
  format.frameSetting = Padded(setting.name, kFrameSettingNameWidth);
  return format;
}

// Value "4s" leads to section "T4SDAT". The sheet count is stored before the position is fitted,
// because FitPositionToSheets reads it.
void LoadBicolouredTable(SessionState& s) {
  const SelectionState& sel = s.selection;
  s.statusCode = 0;
  FindSection(s, "T" + cp850::ToUpper(sel.currentValue) + "DAT");
  const std::string_view printingData = FoundSectionBytes(s);
  const BicolouredSheetFormat format =
      ApplyBicolouredSections(printingData, SectionBytes(s, kFrameSettingsSection),
                              sel.currentPrinting, s.flaws.clicheTable);
  s.printing.sheetCount = format.sheetCount;
  s.printing.repeatLayout = 0;
  s.flaws.tableFrameSetting = format.frameSetting;
  FitPositionToSheets(s);
}

// Both entries are widened to full size first, so that the fixed offsets hold for a short or empty
// entry too, which then decodes to empty types and numbers.
BicolouredEntry DecodeBicolouredEntry(const ClicheTable& table, int position) {
  std::string oval = table.Get(position, kOvalLayer);
  std::string frame = table.Get(position, kFrameLayer);
  oval.resize(kClicheEntrySize, ' ');
  frame.resize(kClicheEntrySize, ' ');
  BicolouredEntry entry;
  entry.ovalType = TrimRight(oval.substr(kTypeAt, kTypeSize));
  entry.ovalNumber = TrimRight(oval.substr(kNumberAt, kNumberSize));
  entry.ovalFlag = ClicheFlagText(oval[kFlagAt]);
  entry.frameType = TrimRight(frame.substr(kTypeAt, kTypeSize));
  if (entry.frameType == "3`1") entry.frameType = "3h";
  entry.frameNumber = TrimRight(frame.substr(kNumberAt, kNumberSize));
  entry.frameKind = FrameKindOf(frame[0]);
  entry.frameFlag = ClicheFlagText(frame[kFlagAt]);
  // A frame of uncertain place makes the oval's place uncertain too.
  if (entry.frameFlag == "?") entry.ovalFlag = "?";
  return entry;
}

void DecodeBicolouredEntry(SessionState& s) {
  BicolouredEntry entry = DecodeBicolouredEntry(s.flaws.clicheTable, s.selection.currentPosition);
  FlawState& f = s.flaws;
  f.currentTypeText = std::move(entry.ovalType);
  f.currentClicheText = std::move(entry.ovalNumber);
  f.currentStatusFlag = std::move(entry.ovalFlag);
  f.currentFrameTypeText = std::move(entry.frameType);
  f.currentFrameNumber = std::move(entry.frameNumber);
  f.currentFrameKind = entry.frameKind;
  f.currentFrameFlag = std::move(entry.frameFlag);
}

// Upright shares the final return with values outside the enumeration, so the caller gets a text
// in either case.
std::string_view FrameKindText(FrameKind kind) {
  switch (kind) {
    case FrameKind::kInverted:
      return "Omvendt ramme";
    case FrameKind::kThickUpright:
      return "Tyk ret ramme";
    case FrameKind::kThickInverted:
      return "Tyk omvendt ramme";
    case FrameKind::kUpright:
      break;
  }
  return "Ret ramme";
}

// For the Iceland group the count is a constant, and setting and period play no part.
int FrameFlawCount(const SessionState& s, int setting, std::string_view period) {
  if (s.selection.icelandGroup == 1) return kIcelandFrameCount;
  return s.info.frameFlawCounts.Get(FrameFlawCountEntry(setting, period));
}

PrintingSeries FindOvalSeries(const std::vector<SeriesRecord>& table, std::string_view value,
                              std::string_view printing) {
  // 2 skilling 3a and 3b share printing 3; 3b was printed with the ovals of
  // series 2.
  if (value == "2s" && printing == "3b") return {2, 3, 5, true};
  // Only the leading digits choose the printing, so "3a" is looked up as 3; "3b" of 2 skilling
  // must be caught before this, or it would be looked up as 3 too.
  return FindPrintingSeries(table, value, NumericValue(printing), SeriesRecords::kEvery);
}

PrintingSeries FindOvalSeries(SessionState& s, std::string_view value, std::string_view printing) {
  return FindOvalSeries(LoadSeriesTable(s), value, printing);
}

void LoadOvalSeriesLimits(SessionState& s) { LoadSeriesLimits(s, LimitOverrides::kNone); }

PrintingOrderRecord LoadPrintingOrder(SessionState& s, int setting) {
  return ReadPrintingOrder(SectionBytes(s, PrintingOrderSectionName(s.selection.issueLetter)),
                           setting);
}

std::string PrintingOrderLabel(std::string_view label) {
  return label == kIcelandSettingLabel ? "for rammer" : std::string(label);
}

// Splits the list at the first kSecondPeriodItem, which itself opens the second part. Without that
// item the first period gets the whole list and the second an empty one; a period that is neither
// gets the list undivided.
std::vector<std::string> PrintingOrderOfPeriod(const PrintingOrderRecord& record,
                                               std::string_view period) {
  const auto second = std::find(record.items.begin(), record.items.end(), kSecondPeriodItem);
  if (period == kFirstPeriod) return {record.items.begin(), second};
  if (period == kSecondPeriod) return {second, record.items.end()};
  return record.items;
}

std::string OvalFlawSectionName(std::string_view value, std::string_view ovalNumber) {
  return FlawSectionName(MakeFlawKey("T" + std::string(value), ovalNumber));
}

// "12.34" is taken as setting 12 and flaw 34, and the period then decides under which setting the
// record is stored. A number without a dot, or with nothing after it, gives an empty name.
std::string FrameFlawRecordName(std::string_view frameNumber, std::string_view period) {
  const size_t dot = frameNumber.find('.');
  if (dot == std::string_view::npos || dot + 1 >= frameNumber.size()) return {};
  const int setting = NumericValue(frameNumber.substr(0, dot));
  return FrameFlawSectionName(StoredFrameSetting(setting, period),
                              NumericValue(frameNumber.substr(dot + 1)));
}

FlawRecord ReadOvalFlawRecord(SessionState& s, std::string_view ovalNumber) {
  return ReadFlawRecordSection(s, OvalFlawSectionName(s.selection.currentValue, ovalNumber),
                               kFrameAndOvalFlawRecords);
}

FlawRecord ReadFrameFlawRecord(SessionState& s, std::string_view frameNumber,
                               std::string_view period) {
  return ReadFlawRecordSection(s, FrameFlawRecordName(frameNumber, period),
                               kFrameAndOvalFlawRecords);
}

// The first character of an item picks the field it fills. Repeated "R" or "S" items add to their
// lists, while a later "Q" or "N" replaces the line read before; items with other letters are
// skipped.
WanderingCliche ParseWanderingCliche(std::string_view text) {
  WanderingCliche cliche;
  for (const std::string_view item : DollarItems(text)) {
    const std::string_view rest = item.substr(1);
    switch (item[0]) {
      case 'R':
        AddSixCharacterTexts(rest, cliche.frameNumbers);
        break;
      case 'S':
        AddSixCharacterTexts(rest, cliche.sItems);
        break;
      case 'Q':
        cliche.firstLine = TrimRight(rest);
        break;
      case 'N':
        cliche.secondLine = TrimRight(rest);
        break;
      default:
        break;
    }
  }
  return cliche;
}

}  // namespace skv
