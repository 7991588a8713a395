// Fields of the session owned by the printing-data loaders: where a pass
// over a value's printing section stands, the printing it completed last,
// the position tables that hold the state of every sheet position as of that
// printing, and for the bicoloured issue the frame setting the printing was
// printed with and where the reading of the frame settings stands.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/positions.h"
#include "data/record_line.h"
#include "search/printing_pass.h"
#include "session/bounded_array.h"

namespace skv {

struct SessionState;

// Rows of the position tables: 0 for records whose position cannot be read,
// 1-400 the four sheets A-D, 401-440 the supplement positions.
inline constexpr int kPositionRows = 441;
inline constexpr int kLastPosition = 440;
inline constexpr int kMaxExtraPositions = 40;

// The printing number the loader reports once the data are exhausted.
inline constexpr int32_t kEndOfPrintings = 9999;

// Columns of positionTable.
namespace position_column {
inline constexpr int kUnused = 0;     // carried along by copies only
inline constexpr int kType = 1;       // "M." text, alternatives separated by "/"
inline constexpr int kCliche = 2;     // "C." text, alternatives separated by "/"
inline constexpr int kAltType = 3;    // filled by the search
inline constexpr int kAltCliche = 4;  // filled by the search
inline constexpr int kFlag = 5;       // status flag (class, or raw on the sheet view)
}  // namespace position_column

// Columns of auxPositionTable for the supplement positions.
namespace aux_column {
inline constexpr int kExtraMark = 0;
inline constexpr int kExtraLabel = 1;
}  // namespace aux_column

// Columns of auxPositionTable for the frames of a bicoloured printing
// (rows 1-200: sheet A 1-100, sheet B 101-200).
namespace frame_column {
inline constexpr int kKind = 0;       // blank, code 25, "T", "U" (data/frame_kinds.h)
inline constexpr int kType = 1;       // "RM." text, alternatives separated by "/"
inline constexpr int kNumber = 2;     // the RF. number: stored setting "." number
inline constexpr int kRawFlag = 3;    // the flag character as recorded
inline constexpr int kFlag = 5;       // its class: "?", "n" or nothing
inline constexpr int kLabelMark = 6;  // character 5 of the record ("z": the number label in grey)
}  // namespace frame_column

using PositionTable = BoundedTable<std::string, kPositionRows, 6>;
using AuxPositionTable = BoundedTable<std::string, kPositionRows, 7>;

// The frames of a frame setting as its blocks leave them: entries 1-200 of
// seven columns, as in auxPositionTable (entry 0 is not used).
inline constexpr int kFrameTableEntries = 200;
using FrameRow = std::array<std::string, 7>;
using FrameTable = std::vector<FrameRow>;

struct PrintingState {
  // The section being read. Its start is s.data.printingSectionStart; the
  // loader never reads at or beyond printingSectionEnd, so a section that
  // lacks its end record still ends where the section does.
  int32_t printingSectionEnd = 0;
  int32_t printingReadPos = 0;
  std::string loadedIssue;  // issue and value the section was looked up for
  std::string loadedValue;

  // The printing whose records are being read, and the one completed by the
  // last call (kEndOfPrintings once the data are exhausted).
  std::string pendingPrintingText;
  int32_t pendingPrinting = 0;
  std::string loadedPrintingText;
  int32_t loadedPrinting = 0;
  // Records of printings below this one are passed over (see
  // FirstLoadedPrinting).
  int32_t firstLoadedPrinting = 0;

  // The sheet format of the printing being read.
  int16_t sheetCount = 1;          // 1-4
  int16_t repeatLayout = 0;        // 0 none, 1 "V", 2 "H", 4 "K"
  int16_t extraPositionCount = 0;  // 0-40
  int16_t infoRecordCount = 0;     // "I" lines since the last header

  // The pass's own record line, decoded in place, and its end mark. They
  // are not shared with any input field, so what the user types never meets
  // a decoded record and a new pass never inherits the end of the previous
  // one. The options are those the pass began with.
  RecordLine recordLine;
  bool endOfDataReached = false;
  PrintingPassOptions passOptions;

  PositionTable positionTable;
  AuxPositionTable auxPositionTable;

  // The frame setting of the bicoloured printing being read, from its "R"
  // record (search/frame_setting_loader.h).
  std::string frameSettingLabel;     // the label, trailing blanks removed ("12B", "44`1`0")
  std::string frameSettingName;      // the setting to load: the label without its half
  int16_t frameHalf = 0;             // 1: the printing used the B half of its setting
  std::string printingSettingLabel;  // the label as the composite clichés take it
  // Where the reading of the frame settings ("TRAMDAT") stands: the setting
  // whose frames settingFrames holds ("" none), the position of the next
  // record to read, and the header the last load stopped at, which the next
  // load takes first (pendingFrameRecord 1) instead of reading it again.
  // They outlive passes: a new pass reads on from where the last one left.
  std::string loadedFrameSetting;
  int16_t loadedWatermarkSide = 0;  // that setting's watermark side (s.shell.watermarkSide)
  std::vector<std::string> appliedFrameSettings;  // the blocks settingFrames holds, in order
  int32_t frameReadPos = 0;
  int16_t pendingFrameRecord = 0;
  RecordLine savedFrameRecord;
  int16_t frameSheetCount = 2;  // 1 or 2, from the setting's "F" record
  FrameTable settingFrames = FrameTable(kFrameTableEntries + 1);
  // Each load that may change settingFrames counts on; the frame half of
  // auxPositionTable shows the frames of this count and this half.
  int64_t settingFramesVersion = 0;
  int64_t shownFramesVersion = -1;
  int16_t shownFrameHalf = 0;
  // The frame reader's own record line, and the records it has read in
  // all: the tests and benchmarks measure the incremental reading by it.
  RecordLine frameRecordLine;
  int64_t frameRecordsRead = 0;

  int32_t searchFrom = 0;  // numeric from-printing: where FirstLoadedPrinting starts
  // 1 while a search runs: the result list's status line counts the hits.
  int16_t searchInProgress = 0;
};

}  // namespace skv
