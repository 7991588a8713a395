// Fields of the session owned by the printing-data loader of the
// single-coloured issues: where a pass over a value's printing section
// stands, the printing it completed last, and the position tables that hold
// the state of every sheet position as of that printing.
#pragma once

#include <cstdint>
#include <string>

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

using PositionTable = BoundedTable<std::string, kPositionRows, 6>;
using AuxPositionTable = BoundedTable<std::string, kPositionRows, 7>;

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
  AuxPositionTable auxPositionTableCopy;  // scratch space of the frame rearrangements

  int32_t searchFrom = 0;  // numeric from-printing: where FirstLoadedPrinting starts
  // 1 while a search runs: the result list's status line counts the hits.
  int16_t searchInProgress = 0;
};

}  // namespace skv
