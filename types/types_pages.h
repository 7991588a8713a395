// The type pages ("Typer"): drawings of the types a value was printed with,
// six to a page in three columns and two rows, each with its description
// and its label (M.; OM. and RM. for the oval and frame types of the
// bicoloured issue), the notes of page 1 in the right-hand column, and the
// menu. The user pages through the section (the pages of every value of the
// issue, one after the other), asks for another value, switches to the
// frame types (R), opens the watermark drawings (W) or goes to another
// screen. F8 opens them from the start screen, the search, the sheet view,
// the cliché flaws and the composite clichés; Esc goes back there. The
// bicoloured issue has its own form, the twin in the route table; the
// Iceland group uses the single-coloured pages with the "ITYPER" section.
#pragma once

#include <optional>
#include <string_view>

#include "session/screen_id.h"
#include "types/types_records.h"

namespace skv {

struct SessionState;

// The entries: the pages run until a key hands over to a screen that exists
// (returned) or the window is closed (kEnd). A value without pages beeps
// and goes back to the screen that opened them.
ScreenId TypesPages(SessionState& s);
ScreenId BicolouredTypesPages(SessionState& s);

// The steps of the pages, for the entries above, the tests and the
// benchmark.

// The entry: the section of the pages read (issue letter + "TYPER",
// "ITYPER" for the Iceland group, which runs with issue "I"), the window
// kept for the way back, and the current value's first page searched from
// the page shown last, then from the first. False, after a beep and with
// everything put back, when the value has no page.
bool OpenTypesPages(SessionState& s, TypesLayout layout);
// What every pass shows: the page, and on page 1 of a value whose first
// page leaves room for them, its notes.
void DrawTypesPass(SessionState& s);
// The page of typesPage: grid, menu, title, page number, the drawings with
// their descriptions and labels.
void DrawTypesPage(SessionState& s);
// The note lines of the page's value.
void DrawTypesNotes(SessionState& s);
// One key as WaitKey delivers it; the screen to go to when it leaves.
std::optional<ScreenId> HandleTypesKey(SessionState& s, std::string_view key);
// What goes with leaving: the issue letter, the picture colours and the
// window image of the screen that opened the pages come back.
void LeaveTypesPages(SessionState& s, ScreenId next);

}  // namespace skv
