// The printing data of the bicoloured issue: its variant of the pass engine
// (search/printing_pass.h). A bicoloured stamp has two clichés at every
// position, an oval from the value plate and a frame from a frame setting.
// A value's printing section ("T" + value + "DAT") describes the ovals of
// its printings and names in an "R" record the frame setting each printing
// was printed with; the frames come from the frame settings
// (search/frame_setting_loader.h). A pass keeps the ovals in
// s.printing.positionTable (rows 1-200 sheets A and B, 201-240 the extra
// positions) and the frames in rows 1-200 of s.printing.auxPositionTable.
//
// A pass over a section, as for the single-coloured printings:
//   EnsurePrintingSection(s);
//   s.printing.searchFrom = n;
//   BicolouredFirstLoadedPrinting(s);
//   BeginPrintingPass(s, options);
//   do LoadNextPrinting(s, kBicolouredPrintings); while (...);
// or LoadChosenPrinting(s, kBicolouredPrintings, options) up to the chosen
// printing. The frame settings' reading outlives the passes: a pass over the
// printings in order reads on where the one before left.
#pragma once

#include <string>
#include <string_view>

#include "search/printing_pass.h"

namespace skv {

struct SessionState;

// Record kinds, handlers ("R", "F", the position records, the shared "I"
// and "X"), the finishing rules, the first printing to apply and the
// printings that go on in the block behind them.
extern const PrintingVariant kBicolouredPrintings;

// Sets firstLoadedPrinting for currentValue + currentPrinting: a few
// printings are recorded as changes to the one or two before them. 8 øre
// printing 10 is the second part of 9b-10: currentPrinting becomes "9b-10"
// and the pass runs from and to printing 9 (searchFrom, searchTo).
void BicolouredFirstLoadedPrinting(SessionState& s);

// The printing-order label an item of a setting's printing order stands
// for: the two printings of a joined printing are listed one by one ("4s2",
// "4s3") and looked up as the pair ("4s2-3"); any other item as it is.
std::string PairedPrintingItem(std::string_view item);

}  // namespace skv
