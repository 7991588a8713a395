#include "search/frame_setting_loader.h"

#include <algorithm>
#include <span>
#include <string>

#include "data/data_file.h"
#include "data/data_format.h"
#include "data/frame_kinds.h"
#include "data/frame_rearrangements.h"
#include "data/text.h"
#include "search/printing_data_check.h"
#include "search/printing_loader.h"
#include "session/session_state.h"

namespace skv {
namespace {

namespace col = frame_column;

constexpr int64_t kRecord = static_cast<int64_t>(format::kStoredRecordSize);
constexpr char kGraveAccent = '`';
constexpr char kDegreeSign = '\xf8';
constexpr int kSheetEntries = 100;

struct FrameSection {
  int64_t start = 0;
  int64_t end = 0;  // no section: start == end, nothing to read
};

FrameSection FindFrameSettings(SessionState& s) {
  const SectionLookup found = FindSection(s.data.file, kFrameSettingsSection);
  if (!found.Found()) return {};
  s.data.frameDataStart = static_cast<int32_t>(found.range.start);
  return {found.range.start, found.range.end};
}

void ClearFrames(FrameTable& frames) {
  for (FrameRow& row : frames) row.fill(std::string());
}

// Reads the record at frameReadPos into the reader's own line. False at the
// section's end (nothing is read past it) and for a record the file does
// not hold.
bool ReadFrameRecord(SessionState& s, const FrameSection& section) {
  PrintingState& p = s.printing;
  const int64_t at = p.frameReadPos;
  if (at < section.start || at + kRecord > section.end) return false;
  if (!DecodeRecordInto(s.data.file.View({at, at + kRecord}), p.frameRecordLine)) return false;
  p.frameReadPos += static_cast<int32_t>(kRecord);
  ++p.frameRecordsRead;
  return true;
}

// The header a load stopped at is where the next load starts.
void HandOn(PrintingState& p, const RecordLine& header) {
  p.pendingFrameRecord = 1;
  p.savedFrameRecord = header;
  p.frameReadPos -= static_cast<int32_t>(kRecord);
}

void AddPrintingOrderItem(SessionState& s, const RecordLine& line) {
  FlawState& f = s.flaws;
  // The list holds 200 items; the printing order of the settings behind
  // them is not kept rather than written past it.
  if (f.frameSettingListCount >= f.frameSettingList.UpperBound()) return;
  ++f.frameSettingListCount;
  f.frameSettingList.At(f.frameSettingListCount, s.statusCode) = PrintingOrderItem(line);
}

// Applies the blocks from the reading position on, each on top of the frames
// before it, until the block of `wanted` is complete: at the next header
// (handed on to the next load) or at the end of the data. True when the
// block was found.
bool ApplyBlocks(SessionState& s, const FrameSection& section, std::string_view wanted) {
  PrintingState& p = s.printing;
  for (;;) {
    if (p.pendingFrameRecord == 1) {
      p.pendingFrameRecord = 0;
      p.frameRecordLine = p.savedFrameRecord;
      p.frameReadPos += static_cast<int32_t>(kRecord);
    } else if (!ReadFrameRecord(s, section)) {
      return p.loadedFrameSetting == wanted;
    }
    const RecordLine& line = p.frameRecordLine;
    const PrintingRecordKind kind =
        ClassifyPrintingRecord(line.Text(), PrintingData::kFrameSettings);
    if (kind == PrintingRecordKind::kEnd) {
      // The end record stays where it is, so a later load that reads on
      // meets it first.
      HandOn(p, line);
      return p.loadedFrameSetting == wanted;
    }
    if (kind == PrintingRecordKind::kSettingHeader) {
      if (p.loadedFrameSetting == wanted && !p.appliedFrameSettings.empty()) {
        HandOn(p, line);
        return true;
      }
      // Every block says its own watermark side, or none; one given before
      // the first header counts to the first block.
      if (!p.appliedFrameSettings.empty()) s.shell.watermarkSide = 0;
      p.loadedFrameSetting.assign(line.TextOf(2, format::kRecordLineSize));
      p.appliedFrameSettings.push_back(p.loadedFrameSetting);
      continue;
    }
    // What stands before the first header belongs to no setting; only a
    // watermark side is taken from there.
    if (p.appliedFrameSettings.empty() && kind != PrintingRecordKind::kWatermark) continue;
    switch (kind) {
      case PrintingRecordKind::kFormat:
        p.frameSheetCount = NumericValue(line.Chars(2, format::kRecordLineSize)) == 1 ? 1 : 2;
        break;
      case PrintingRecordKind::kWatermark:
        s.shell.watermarkSide =
            static_cast<int16_t>(NumericValue(line.Chars(2, format::kRecordLineSize)));
        break;
      case PrintingRecordKind::kPrintingOrder:
        AddPrintingOrderItem(s, line);
        break;
      case PrintingRecordKind::kRearrangement:
        RearrangeSettingFrames(p.settingFrames,
                               NumericValue(line.Chars(2, format::kRecordLineSize)));
        break;
      case PrintingRecordKind::kFrame:
        ApplyFrameRecord(p.settingFrames, p.frameSheetCount, line);
        break;
      default:
        break;  // comments and unknown kinds
    }
  }
}

// Back to an empty table at the start of the section.
void StartAfresh(SessionState& s, const FrameSection& section) {
  PrintingState& p = s.printing;
  ClearFrames(p.settingFrames);
  p.loadedFrameSetting.clear();
  p.appliedFrameSettings.clear();
  p.frameSheetCount = 2;
  p.frameReadPos = static_cast<int32_t>(section.start);
  p.pendingFrameRecord = 0;
  s.flaws.frameSettingListCount = 0;
  s.shell.watermarkSide = 0;
}

std::string FrameType(std::string_view type) {
  // "3`1" is the half type the collectors write "3h".
  if (type == "3`1") return "3h";
  std::string text(type);
  const size_t accent = text.find(kGraveAccent);
  if (accent != std::string::npos && accent + 1 < text.size()) text.erase(accent, 1);
  return text;
}

}  // namespace

void ApplyFrameRecord(FrameTable& frames, int frameSheetCount, const RecordLine& line) {
  // On one sheet the position is the number alone and reads as if "A"
  // stood before it.
  const bool oneSheet = frameSheetCount == 1;
  const char letter = oneSheet ? 'A' : line.First();
  const int number = oneSheet ? NumericValue(line.Chars(1, 3)) : NumericValue(line.Chars(2, 4));
  int entry = 0;
  if (letter == 'A') entry = number;
  if (letter == 'B') entry = kSheetEntries + number;
  // Frames outside the two sheets have no place in the table.
  if (entry < 1 || entry > kFrameTableEntries) return;
  FrameRow& row = frames[static_cast<size_t>(entry)];
  const char flag = line.At(format::kFlagColumn);
  row[col::kFlag].assign(FlagClass(flag, FlagClasses::kFrames));
  MergeReading(row[col::kType], line.At(format::kMarkerColumn),
               FrameType(line.TextOf(format::kTypeField)));
  row[col::kKind].assign(line.Chars(format::kExtraMarkColumn, format::kExtraMarkColumn));
  row[col::kNumber].assign(line.TextOf(format::kClicheField));
  row[col::kRawFlag].assign(1, flag);
  row[col::kLabelMark].assign(line.Chars(5, 5));
}

void RearrangeSettingFrames(FrameTable& frames, int number) {
  if (number == 0) {
    ClearFrames(frames);
    return;
  }
  RearrangeFrames(
      std::span<FrameRow>(frames), number, kPrintingFrameKinds,
      [](const FrameRow& row) { return FrameKindInDataForm(row[col::kKind]); },
      [](FrameRow& row, std::string_view kind) { row[col::kKind].assign(kind); });
}

std::string PrintingOrderItem(const RecordLine& line) {
  std::string text(line.TextOf(2, format::kRecordLineSize));
  if (text.starts_with('A')) text.erase(0, 1);
  if (text.starts_with('B')) text.erase(0, 1);
  for (const char end : {'*', kDegreeSign, '"'}) {
    if (text.ends_with(end)) text.pop_back();
  }
  return text;
}

void LoadFrameSetting(SessionState& s) {
  PrintingState& p = s.printing;
  // The setting loaded last: its watermark side again, which a screen may
  // have cleared since (the start screen does on every pass).
  if (p.frameSettingName == p.loadedFrameSetting) {
    s.shell.watermarkSide = p.loadedWatermarkSide;
    return;
  }
  ++p.settingFramesVersion;
  const int32_t knownStart = s.data.frameDataStart;
  const FrameSection section = FindFrameSettings(s);
  const std::string wanted = p.frameSettingName;
  s.shell.watermarkSide = 0;

  // A setting whose block the frames passed already lies behind; so does
  // every setting when nothing was loaded yet in this section.
  const bool readingInside = section.start == knownStart && p.frameReadPos >= section.start &&
                             p.frameReadPos <= section.end;
  const bool behind =
      !readingInside || std::find(p.appliedFrameSettings.begin(), p.appliedFrameSettings.end(),
                                  wanted) != p.appliedFrameSettings.end();
  // A setting behind: the frames are built again from the section's start,
  // as the cliché table builds them, so that a setting shows the same frames
  // whichever printing was loaded before. Otherwise the blocks behind the
  // one loaded are applied on top of its frames. Either way the section is
  // read at most once.
  if (behind) StartAfresh(s, section);
  if (ApplyBlocks(s, section, wanted)) {
    p.loadedWatermarkSide = s.shell.watermarkSide;
    return;
  }

  // A setting the frame data do not hold shows no frames rather than those
  // of another setting; it is remembered as loaded, so the printings of the
  // same setting that follow read nothing.
  StartAfresh(s, section);
  p.loadedFrameSetting = wanted;
  p.loadedWatermarkSide = 0;
}

void ShowSettingFrames(SessionState& s) {
  PrintingState& p = s.printing;
  // Printing after printing of one setting: the rows show it already.
  if (p.shownFramesVersion == p.settingFramesVersion && p.shownFrameHalf == p.frameHalf) return;
  p.shownFramesVersion = p.settingFramesVersion;
  p.shownFrameHalf = p.frameHalf;
  for (int entry = 1; entry <= kFrameTableEntries; ++entry) {
    const int from = p.frameHalf == 1 && entry <= kSheetEntries ? entry + kSheetEntries : entry;
    const FrameRow& row = p.settingFrames[static_cast<size_t>(from)];
    for (int c = 0; c <= AuxPositionTable::ColBound(); ++c)
      p.auxPositionTable.At(entry, c, s.statusCode) = row[static_cast<size_t>(c)];
  }
}

}  // namespace skv
