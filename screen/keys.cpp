// Key reading and the beep.
#include "screen/primitives.h"
#include "session/session_state.h"

namespace skv {
namespace {

constexpr int kKeyPoll_ms = 50;

}  // namespace

std::string ReadKey(SessionState& s) {
  if (s.screen.platform == nullptr) return "";
  return s.screen.platform->ReadKey();
}

std::string WaitKey(SessionState& s) {
  Platform* platform = s.screen.platform;
  for (;;) {
    if (platform == nullptr) {
      s.quit = true;
      return "";
    }
    std::string key = platform->ReadKey();
    if (!key.empty()) return key;
    // A closed window ends every key loop of the program.
    if (platform->QuitRequested()) {
      s.quit = true;
      return "";
    }
    platform->WaitForInput(kKeyPoll_ms);
  }
}

void Beep(SessionState& s) {
  Platform* platform = s.screen.platform;
  if (platform == nullptr) return;
  // The backend reports the beep to the event log itself.
  platform->Beep();
}

}  // namespace skv
