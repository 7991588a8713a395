// The cliché-flaw screen of the single-coloured issues ("Klichéfejl"). For
// one cliché it shows the C-number, the series and the printings it served,
// a drawing of the cliché with the flaw marked on it, the type, and in the
// left column the printings and sheet places where the cliché stood. By
// position (the cliché at a sheet position of a printing; the arrows move
// over the sheets, PgUp/PgDn step the printing) or in number order (C: a
// chosen C-number; the arrows walk the numbers and the series). The
// bicoloured issue has its own frame-and-oval flaw screen, the twin in the
// route table.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "session/screen_id.h"

namespace skv {

struct SessionState;

// The screen's entry: runs it until a key hands over to a screen that exists
// (returned), or the window is closed (kEnd).
ScreenId ClicheFlawScreen(SessionState& s);

// The steps of the screen, for the entry above, the tests and the benchmark.

// The state the screen starts from: by position, at the current position of
// the printing (fitted to its sheets), the cliché table read, the window
// cleared.
void EnterFlawScreen(SessionState& s);
// The menu and the information lines at the foot.
void DrawFlawStatic(SessionState& s);
// One redraw: title, headings, the picture box, the series box, the left
// column, the type line and the printing and position box, each part drawn
// again when what it shows changed.
void DrawFlawScreen(SessionState& s);
// One key as WaitKey delivers it; the screen to go to when the key leaves.
std::optional<ScreenId> HandleFlawKey(SessionState& s, std::string_view key);
// What goes with a hand-over: the C-number for the composite clichés, the
// way back for the type pages.
void LeaveFlawScreen(SessionState& s, ScreenId next);

// The menu bar; its order-dependent parts as the current order wants them.
void DrawFlawMenu(SessionState& s);

// The frame and oval flaw screen of the bicoloured issue, the route table's
// twin of the cliché-flaw screen: the oval and the frame of a position side
// by side, by position (flawOrder 0), the ovals by OF. number (1) or the
// frames by RF. number (2).
ScreenId BicolouredFlawScreen(SessionState& s);
// Its steps, as above: the state it starts from (by position, the
// printing's table of ovals and frames read), the menu and the foot, one
// redraw, one key, and what goes with a hand-over.
void EnterBicolouredFlawScreen(SessionState& s);
void DrawBicolouredFlawStatic(SessionState& s);
void DrawBicolouredFlawScreen(SessionState& s);
std::optional<ScreenId> BicolouredFlawKeyLoop(SessionState& s, std::string_view key);
void LeaveBicolouredFlawScreen(SessionState& s, ScreenId next);
// The menu bar of the order shown.
void DrawBicolouredFlawMenu(SessionState& s);

// The C-number the screen shows: in number order the chosen one; by
// position the cliché's at the position, with the plate digits of P4s and
// L4s re-based on the printing's series.
std::string ShownCliche(const SessionState& s);

}  // namespace skv
