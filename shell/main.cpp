// skivora: the program in a real window, in the current working directory.
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "platform/sdl/sdl_platform.h"
#include "shell/program.h"
#include "shell/session_state.h"

namespace {

// Without a window the only keyboard is the terminal's; started without one
// (from a launcher) there is nobody to wait for.
void WaitOnTerminal(skv::SessionState&) {
  if (isatty(STDIN_FILENO) == 0) return;
  int c = 0;
  while ((c = std::getchar()) != EOF && c != '\n') {
  }
}

}  // namespace

int main() {
  std::unique_ptr<skv::Platform> platform = skv::CreateSdlPlatform();
  // The session record is large; it lives on the heap for the whole run.
  auto session = std::make_unique<skv::SessionState>();
  return skv::RunProgram(*platform, *session, WaitOnTerminal);
}
