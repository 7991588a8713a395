// The sheet view of the single-coloured issues: one printing of a value as
// one grid of 10 x 10 positions per sheet (one sheet, A and B, or A and B or
// C and D of four), with the marks, the type and cliché-number labels of
// every position, a line under each grid about how much of that sheet is
// known, the printing description or the issue's lines, and the menu. It is
// the screen the others return to. The bicoloured issue has its own form,
// the twin in the route table.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "session/screen_id.h"

namespace skv {

struct SessionState;

// The screen's entry: runs it and returns where control goes next.
ScreenId SheetView(SessionState& s);

// The steps of the screen, for the entry above, the tests and the benchmarks.

// The state the view starts from: the value's last printing, the printing in
// its canonical form, the printing section of the value, and the printing
// description or the issue's lines at the foot. Clears the window.
void EnterSheetView(SessionState& s);
// Loads and draws the printing when a key (or the entry) asked for it.
void DrawSheetViewPass(SessionState& s);
// Acts on one key; returns the screen to go to when the key leaves this one.
std::optional<ScreenId> HandleSheetViewKey(SessionState& s, std::string_view key);
// What goes with a hand-over: the sheet pair is reset, and the type pages'
// Esc comes back here.
void LeaveSheetView(SessionState& s, ScreenId next);

// One pass of the printing loop: the printing's positions loaded up to the
// chosen printing (and its continuation), the cliché table, the menu and
// the grids of the sheets shown.
void LoadSheetPrinting(SessionState& s);
// Headings, grid, marks, labels and the sheet line of sheet 1-4.
void DrawSheet(SessionState& s, int sheet);
void DrawSheetMenuBar(SessionState& s);

// "Tryk " + printing as the heading over sheet 1-4 writes it: " (nytryk)"
// for a new printing, then the plate or the sheet name ("  A-ark"); a
// printing of one sheet names its plate but no sheet letter.
std::string PrintingHeading(const SessionState& s, int sheet);

// The file name and sheet of a schema print (F9 the left sheet, F10 the
// right one): "#" + printing code, + the sheet letter when the printing has
// more than one sheet; and the sheet line of that sheet.
void PrepareSheetPrint(SessionState& s, bool rightSheet);

}  // namespace skv
