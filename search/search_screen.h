// The search screen of the single-coloured issues. On the left a small form:
// the value, the range of printings and, for a single stamp, a pair or a
// strip of three, criteria on each stamp's sheet column ("Pos"), type ("M.")
// and cliché ("C."); under it the key legend and the menu to the other
// screens. On the right the result list of the last search.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "session/screen_id.h"

namespace skv {

struct SessionState;

// The screen's entry: draws it, runs its key loop and returns where control
// goes next (the start screen for Esc, the screen of F5-F8, kEnd when the
// window was closed). The bicoloured issue has a search screen of its own,
// its twin in the route table.
ScreenId SearchScreen(SessionState& s);
// The search screen of the bicoloured issue: the same screen with its own
// form (frame position, RM., OM. and OF. besides Pos), its own search and
// list lines.
ScreenId BicolouredSearchScreen(SessionState& s);

// The steps of the screen, for the entry above, the tests and the benchmark.

// Prepares the session for the screen: cursor on the value field, the
// printing range checked against the value, and a fresh list when value or
// from-printing differ from the previous visit. Clears the window.
void EnterSearchScreen(SessionState& s);
void EnterBicolouredSearchScreen(SessionState& s);
// The parts of the screen that do not change while it runs.
void DrawSearchScreen(SessionState& s);
// What every pass of the key loop redraws: the swatch, the strip keys, the
// form, the result list and the cursor mark.
void DrawSearchPass(SessionState& s);
// Acts on one key as WaitKey delivers it. Returns the screen to go to when
// the key leaves this one.
std::optional<ScreenId> HandleSearchKey(SessionState& s, std::string_view key);
// What goes with a hand-over to the next screen: an unknown value is never
// handed on (value and range go back to what they were on entering); the
// printing exchange of A4s for the sheet view, the cliché flaws, the
// composite clichés and the type pages; and the type pages' way back here.
void LeaveSearchScreen(SessionState& s, ScreenId next);

// Typed characters as the form reads them: ".:,;<>" become ".", "÷-_+?/"
// become "÷", "*'\|øØ(", the double quote and codes 216 and 248 become "*".
// Other keys are returned unchanged.
std::string NormaliseSearchKey(std::string_view key);

// Stores s.search.editText into the form field under the cursor by that
// row's rules.
void CommitField(SessionState& s);

// The live count as the screen shows it: "1.444 mulige positioner",
// "1 mulig position", "Ingen mulige positioner".
std::string LiveCountText(int32_t hits);

// The value, the printing range and the criteria of the form.
void DrawCriteriaForm(SessionState& s);

}  // namespace skv
