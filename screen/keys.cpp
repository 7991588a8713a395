// Key reading and the beep.
#include "screen/primitives.h"

namespace skv {
namespace {

constexpr int kKeyPoll_ms = 50;

}  // namespace

std::string ReadKey(ScreenState& sc) {
  if (sc.platform == nullptr) return "";
  return sc.platform->ReadKey();
}

bool KeyWaiting(ScreenState& sc) {
  if (sc.platform == nullptr) return false;
  return sc.platform->KeyWaiting() || sc.platform->QuitRequested();
}

std::string WaitKey(ScreenState& sc) {
  Platform* platform = sc.platform;
  for (;;) {
    if (platform == nullptr) {
      sc.quit = true;
      return "";
    }
    std::string key = platform->ReadKey();
    if (!key.empty()) return key;
    // A closed window ends every key loop of the program.
    if (platform->QuitRequested()) {
      sc.quit = true;
      return "";
    }
    platform->WaitForInput(kKeyPoll_ms);
  }
}

void Beep(ScreenState& sc) {
  Platform* platform = sc.platform;
  if (platform == nullptr) return;
  // The backend reports the beep to the event log itself.
  platform->Beep();
}

}  // namespace skv
