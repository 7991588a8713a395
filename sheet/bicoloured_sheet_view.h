// The sheet view of the bicoloured issue, the twin of the single-coloured
// sheet view. A bicoloured stamp was printed twice, its frame from a frame
// setting and its value oval from a value plate, so a printing is shown one
// sheet at a time as two grids side by side: the oval grid of the value
// plate on the left, the frame grid of the setting on the right, headed with
// the setting's name, series and period. The keys are the single-coloured
// view's where they can be (its key handling, foot lines and menu entries
// are shared, sheet/sheet_view_parts.h); A and B turn the sheet, and F9,
// F10 and F11 print the oval, frame and frame+oval schemas.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "session/screen_id.h"

namespace skv {

struct SessionState;

// The screen's entry: runs it and returns where control goes next.
ScreenId BicolouredSheetView(SessionState& s);

// The steps of the screen, for the entry above, the tests and the benchmarks.
void EnterBicolouredSheetView(SessionState& s);
void DrawBicolouredSheetViewPass(SessionState& s);
std::optional<ScreenId> HandleBicolouredSheetViewKey(SessionState& s, std::string_view key);
void LeaveBicolouredSheetView(SessionState& s, ScreenId next);

// One pass of the printing loop: the printing loaded, its setting's heading
// worked out and both grids drawn with their lines.
void LoadBicolouredSheetPrinting(SessionState& s);
void DrawBicolouredMenuBar(SessionState& s);

// "Tryk " + printing (" (nytryk)" for a new printing) + "  A-ark" or
// "  B-ark" for the sheet of a two-sheet printing.
std::string BicolouredPrintingHeading(const SessionState& s);

}  // namespace skv
