// The cliche table of one printing: which cliche (by its C-number) stood at
// each sheet position, read from the value's printing data section. The
// cliche-flaw screens, the sheet view and the composite cliches share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "flaws/flaw_state.h"

namespace skv {

struct SessionState;

inline constexpr size_t kClicheEntrySize = 12;

// The sheet format the load found in the printing's "F" record, and the
// frame setting its "R" record names (bicoloured printings).
struct ClicheSheetFormat {
  int16_t sheetCount = 1;    // 1-4
  int16_t repeatLayout = 0;  // 0 none, 1 "V", 2 "H", 4 "K"
  std::string frameSetting;  // characters 2-9 of the last "R" record applied
};

// What the cliché tables of the two kinds of printing data differ in. The
// ovals of a bicoloured printing have two sheets at most, never repeat and
// need none of the Iceland corrections.
struct ClicheSectionRules {
  bool repeatLayouts;       // "F" may name a repeat layout, copied after the blocks
  int resetEntries;         // "X0" empties entries 1..resetEntries
  bool icelandCorrections;  // the corrections of the irregular Iceland repeats
};
inline constexpr ClicheSectionRules kSingleColouredCliches{true, 400, true};
inline constexpr ClicheSectionRules kOvalCliches{false, 200, false};

// Applies the blocks of a printing data section (its stored bytes) to layer
// 0 of table, from the first block up to and including the block of
// `printing` (its label, compared on 8 characters); the block after it ends
// the load, and so do the end record and the end of the section. The table is
// cleared first. printingCode (issue + value + printing) selects the
// corrections of the Iceland printings whose repeats are irregular.
ClicheSheetFormat ApplyClicheSection(std::string_view section, std::string_view printing,
                                     std::string_view printingCode, ClicheTable& table,
                                     const ClicheSectionRules& rules = kSingleColouredCliches);

// Fills layer 0 of s.flaws.clicheTable, s.printing.sheetCount and
// s.printing.repeatLayout for issueLetter, currentValue and currentPrinting.
// Without the printing data section the table is empty, with one sheet and
// no repeat layout, and statusCode is FindSection's.
void LoadClicheTable(SessionState& s);

// The flag of an entry (its second character) as the screens show it: "?"
// for an uncertain assignment ("?", "o", "p", "q", "O", "!"), "" for a
// blank, any other letter as it is.
std::string ClicheFlagText(char flag);

// Splits the entry at s.selection.currentPosition into currentTypeText,
// currentClicheText and currentStatusFlag (an uncertain assignment, flagged
// "?", "o", "p", "q", "O" or "!", reads "?").
void DecodeClicheEntry(SessionState& s);

// The C-number of a P4s or L4s cliche. Their stored text starts with two
// characters that are dropped; the plate digit that follows is folded onto
// the first pair of plates (3, 5, 7 -> 1; 4, 6, 8 -> 2) and re-based on the
// series the printing belongs to, so a cliche keeps its number while its
// plate pair is renumbered from printing to printing.
struct PlateCliche {
  std::string series;        // "" for a printing outside the plate series
  std::string number;        // plate-coded number: plate digit + position, "345"
  std::string clicheNumber;  // series + "." + number: "2.345" (".345" without a series)
};
PlateCliche RebasePlateCliche(std::string_view valueCode, std::string_view printing,
                              std::string_view storedCliche);

}  // namespace skv
