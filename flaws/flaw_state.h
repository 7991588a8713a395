// Fields of the session owned by the cliche-flaw functions: the cliche table
// of the loaded printing, the entry of the current position, the flaw record
// of the current C-number, the legend of a flaw drawing and the list of the
// bicoloured flaw screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/frame_kinds.h"
#include "flaws/flaw_record.h"
#include "session/bounded_array.h"

namespace skv {

// Positions 0-400 (0 takes what has no place on the sheets) and two layers:
// 0 the classic issues and the ovals of the bicoloured issue, 1 its frames.
// Every entry is the 12-character tail of a position record: extra mark,
// status flag, type text (4), C-number text (6).
using ClicheTable = BoundedTable<std::string, 401, 2>;

// The order a flaw screen walks the clichés in.
enum class FlawOrder : int16_t {
  kByPosition = 0,      // the cliché at a sheet position of a printing
  kByNumber = 1,        // chosen C-numbers (on the bicoloured screen the ovals' OF. numbers)
  kFramesByNumber = 2,  // the bicoloured screen's frames by RF. number
};

// The two forms of the flaw screen: the cliché flaws of the single-coloured
// issues and the frame and oval flaws of the bicoloured issue.
enum class FlawScreenKind : int8_t { kClicheFlaws, kFrameAndOvalFlaws };

// What the cliche-flaw screen drew last; a part whose inputs differ from its
// marker is drawn again.
struct FlawRedrawMarkers {
  std::string value;
  std::string printing;
  std::string position;
  std::string cliche;
  std::optional<FlawOrder> order;  // none before the first drawing
  // The frame and oval flaw screen's printing-order panel: the setting and
  // period it lists (setting 0 before the first drawing).
  int orderSetting = 0;
  std::string orderPeriod;
  void Clear() { *this = FlawRedrawMarkers{}; }
};

struct FlawState {
  ClicheTable clicheTable;

  // The entry of s.selection.currentPosition, split by DecodeClicheEntry.
  std::string currentTypeText;    // "M." text, trailing blanks removed
  std::string currentClicheText;  // the C-number, trailing blanks removed
  std::string currentStatusFlag;  // "?" for an uncertain assignment, "" for none
  // The frame at the position on the bicoloured issue, split by
  // DecodeBicolouredEntry (its oval goes to the three fields above).
  std::string currentFrameTypeText;  // "RM." text
  std::string currentFrameNumber;    // the RF. number: setting "." number
  FrameKind currentFrameKind = FrameKind::kUpright;
  std::string currentFrameFlag;
  // The RF. number chosen in frame order, as the collector names it ("28.45",
  // its period in s.selection.framePeriod).
  std::string chosenFrame;
  // The frame setting whose frames layer 1 of the table holds, padded to 8.
  std::string tableFrameSetting;

  // The flaw record of flawKey, read by LoadFlawRecord: a value, which the
  // flaw screen's panel draws (the bicoloured screen holds one for the oval
  // and one for the frame of a position).
  std::string flawKey;  // issue + value + C-number with "-": "A4s2-45"
  FlawRecord record;

  FlawRedrawMarkers redrawMarkers;

  // The cliche-flaw screen.
  FlawScreenKind screenKind = FlawScreenKind::kClicheFlaws;
  FlawOrder flawOrder = FlawOrder::kByPosition;
  std::string followedCliche;  // C-number followed through the printings, padded to 6; "" none
  int16_t chosenSeries = 0;    // series of the C-number chosen in number order
  double pictureLeft = 230;    // anchors of the picture box and its texts, design units
  double pictureTop = 70;
  double legendTop = 61;
  // The series of the printing shown, as the last redraw looked it up.
  int16_t printingSeries = 1;
  int16_t seriesFirstPrinting = 0;
  int16_t seriesLastPrinting = 0;
  // A hint was drawn by the last key: the issue lines under it are drawn
  // again when it goes.
  bool hintShown = false;

  BoundedArray<std::string, 10> legendLines;     // legend lines of a flaw drawing
  BoundedArray<std::string, 401> frameFlawList;  // list of the bicoloured flaw screen
  // The printing order of the frame settings loaded (their "Q" records),
  // entries 1..frameSettingListCount, and the entry that names the chosen
  // value and printing (0 none), kept by the bicoloured printing loader.
  BoundedArray<std::string, 201> frameSettingList;
  int16_t frameSettingListCount = 0;
  int16_t printingOrderIndex = 0;
};

}  // namespace skv
