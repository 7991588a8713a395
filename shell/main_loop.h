// The program's spine after start-up: the start screen's passes (save the
// settings, look up the issue's sections, re-create the window after a size
// change, draw, wait for one key and act on it) and the targets that screens
// hand control to.
#pragma once

#include <string_view>

namespace skv {

struct SessionState;

// Where control goes next. Screens return one of these to the dispatcher;
// no screen calls another.
enum class ScreenTarget {
  kEnd,          // the program ends
  kStartScreen,  // 1
  kSearch,       // 3, F3
  kSheetView,    // 5, Enter and F5
  kClicheFlaws,  // 6, F6
  kComposite,    // 7, F7
  kTypes,        // 8, F8
};

// The target of an exitTarget number (1, 3, 5, 6, 7, 8); other numbers lead
// back to the start screen.
ScreenTarget TargetOfExitCode(int exitTarget);

// Looks up the sections of the current issue and stores their positions; a
// missing section leaves its field as it was.
void LookUpIssueSections(SessionState& s);

// The start screen: marks it for a full redraw and runs passes until a key
// hands over to another screen or ends the program.
ScreenTarget StartScreen(SessionState& s);

// One pass. Returns kStartScreen when the next pass should follow, any other
// target when control leaves the start screen.
ScreenTarget MainLoopPass(SessionState& s);

}  // namespace skv
