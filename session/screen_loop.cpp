#include "session/screen_loop.h"

#include "screen/primitives.h"
#include "session/screen_routes.h"
#include "session/session_state.h"

namespace skv {

ScreenId RunScreen(SessionState& s, const ScreenShape& screen) {
  screen.enter(s);
  if (screen.drawStatic != nullptr) screen.drawStatic(s);
  for (;;) {
    if (screen.drawPass != nullptr) screen.drawPass(s);
    const std::string key = WaitKey(s.screen);
    if (s.screen.quit) return ScreenId::kEnd;
    const std::optional<ScreenId> next = screen.handleKey(s, key);
    if (s.screen.quit) return ScreenId::kEnd;  // a page the key opened saw the window closed
    if (!next) continue;
    if (!CanEnter(s, *next)) {
      // Not written yet: the screen stays as the user left it.
      Beep(s.screen);
      s.shell.exitTarget = 0;
      continue;
    }
    if (screen.leave != nullptr) screen.leave(s, *next);
    return *next;
  }
}

bool ApplyKeyBinding(std::span<const KeyBinding> table, SessionState& s, std::string_view key) {
  for (const KeyBinding& binding : table) {
    if (key == *binding.key) {
      binding.action(s);
      return true;
    }
  }
  return false;
}

}  // namespace skv
