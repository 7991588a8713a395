// The composite-cliché screen of the single-coloured issues ("Samlekliché").
// For the current value it shows one drawing at a time of a numbered set:
// the composite clichés of a series of the value, or for A 2 and 4 skilling
// the cliché types ("KLICHÉTYPER"). Beside the drawing: value and issue,
// series, "Samlekliché n af m", a type label where the catalogue has one,
// the menu and the lines. The arrows step the numbers and the
// series, V and S ask for a value or a series, the F keys leave. Leaving
// puts the printing, frame period and position back as they were when the
// screen was opened, unless the value was changed here.
//
// The bicoloured issue has its own form, the twin in the route table: the
// same steps with its own sets, header, menu and keys. It shows the ovals of
// a value by oval series or the frames by frame setting ("Rammesetting",
// with the period of a setting used in two periods), O and R switch between
// the two, P switches the period, and the frames of a printing of one sheet
// show that sheet's numbers only. The Iceland aur values get the lettering
// of their ovals drawn over the drawing.
#pragma once

#include <optional>
#include <string_view>

#include "session/screen_id.h"

namespace skv {

struct SessionState;

// The entries: the screen runs and returns where control goes next.
ScreenId CompositeCliches(SessionState& s);
ScreenId BicolouredCompositeCliches(SessionState& s);

// The steps of the screen, for the entry above, the tests and the benchmark.

// What every opening does: the selection is noted for the way back, the
// composite clichés of a series are shown (not the cliché types), and the
// screen starts (EnterCompositeCliches).
void OpenCompositeCliches(SessionState& s);
// The start of the screen, also after a value was changed on it: the window
// cleared, the series of the current printing, the number shown last.
void EnterCompositeCliches(SessionState& s);
// The bicoloured screen's opening and start: the selection noted for the
// way back as above, then the oval series of the current printing and the
// frame setting its printing data name (read up to the printing's setting
// label, one printing further for those that go on in the block behind
// them), the ovals or the frames as shown last, the number shown last of
// each. Started again by V, O, R and by P while the ovals are shown.
void OpenBicolouredComposite(SessionState& s);
void EnterBicolouredComposite(SessionState& s);
// One pass of either screen: the set and the number's drawing looked up,
// the header, the menu, the type label and the drawing; on the bicoloured
// screen the period of the frames, their single-sheet limits and what is
// drawn over the ovals.
void DrawCompositePass(SessionState& s);
// One key; the screen to go to when the key leaves this one.
std::optional<ScreenId> HandleCompositeKey(SessionState& s, std::string_view key);
// What goes with a hand-over that really happens: the selection put back
// when the value is the one the screen was opened with, the C-number for the
// flaw screen, the way back for the type pages.
void LeaveCompositeCliches(SessionState& s, ScreenId next);

// Draws the drawing whose bytes (the picture lines) are given, for the
// issue at the window's scale; every row of the picture area it covers is
// cleared first.
void DrawCompositeDrawing(SessionState& s, std::string_view drawing);

}  // namespace skv
