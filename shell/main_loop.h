// The program's spine after start-up: the start screen's passes (save the
// settings, look up the issue's sections, re-create the window after a size
// change, draw, wait for one key and act on it).
#pragma once

#include "session/screen_id.h"

namespace skv {

struct SessionState;

// Looks up the sections of the current issue and stores their positions; a
// missing section leaves its field as it was.
void LookUpIssueSections(SessionState& s);

// The start screen: marks it for a full redraw and runs passes until a key
// hands over to another screen or ends the program.
ScreenId StartScreen(SessionState& s);

// One pass. Returns kStartScreen when the next pass should follow, any other
// screen when control leaves the start screen.
ScreenId MainLoopPass(SessionState& s);

}  // namespace skv
