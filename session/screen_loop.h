// The shape every screen has, and the one key loop that runs it.
//
// A screen is five steps over the session: enter (the state the screen
// starts from, the window cleared), draw the parts that do not change while
// it runs, draw what every pass shows (before each key wait), handle one
// key, and leave. Handling a key returns the screen to hand over to when
// the key leaves this one. The loop asks the route table before it lets the
// screen go: a screen that is not written yet beeps and this screen goes on
// exactly as it was, with its leaving steps not taken. Closing the window
// ends every screen.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "session/screen_id.h"

namespace skv {

struct SessionState;

struct ScreenShape {
  ScreenId id;
  void (*enter)(SessionState&);
  void (*drawStatic)(SessionState&);  // may be nullptr
  void (*drawPass)(SessionState&);    // may be nullptr
  std::optional<ScreenId> (*handleKey)(SessionState&, std::string_view key);
  // Only when the next screen is really entered: what the screen hands over
  // with it (a printing exchanged, the entry code of the type pages, ...).
  // May be nullptr.
  void (*leave)(SessionState&, ScreenId next);
};

// Runs the screen from its entry until a key hands over to a screen that
// exists (returned) or the window is closed (kEnd).
ScreenId RunScreen(SessionState& s, const ScreenShape& screen);

// A screen's keys as a table: the key text as WaitKey delivers it and what
// it does.
using KeyAction = void (*)(SessionState&);
struct KeyBinding {
  const std::string* key;
  KeyAction action;
};

// Runs the action bound to key; false when the table has none.
bool ApplyKeyBinding(std::span<const KeyBinding> table, SessionState& s, std::string_view key);

}  // namespace skv
