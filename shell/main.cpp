// skivora: the program in a real window. The command line names the working
// directory (or asks for the usage text or the version); without one the
// program works in the current directory when it holds a data file, and
// otherwise in the per-user directory of an installed Skivora.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/file_system.h"
#include "platform/sdl/sdl_platform.h"
#include "session/session_state.h"
#include "shell/command_line.h"
#include "shell/program.h"
#include "shell/work_directory.h"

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

int main(int argc, char** argv) {
  skv::files::IgnoreFileSizeSignal();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const skv::CommandLine line = skv::ParseCommandLine(arguments);
  switch (line.action) {
    case skv::CommandLine::Action::kHelp:
      std::cout << skv::UsageText();
      return 0;
    case skv::CommandLine::Action::kVersion:
      std::cout << skv::VersionLine() << "\n";
      return 0;
    case skv::CommandLine::Action::kRefused:
      std::cerr << "skivora: " << line.problem << "\n" << skv::UsageText();
      return skv::kCommandLineStatus;
    case skv::CommandLine::Action::kRun:
      break;
  }
  // A directory that cannot be entered is a mistake on the command line and
  // is refused with the usage text; entering a named one changes nothing
  // there, so it is tried before the display.
  std::optional<skv::WorkDirectory> work;
  if (line.directory) work = skv::EnterWorkDirectory(line.directory);
  if (work && !work->ok()) {
    std::cerr << "skivora: " << work->error << "\n" << skv::UsageText();
    return skv::kCommandLineStatus;
  }
  // Without a display nothing else is said or done: not the console notice,
  // not the per-user directory made and seeded, not the settings saved.
  if (const std::string noDisplay = skv::NoDisplayMessage(); !noDisplay.empty()) {
    std::cerr << noDisplay << "\n";
    return 1;
  }
  if (!work) {
    work = skv::EnterWorkDirectory(std::nullopt);
    if (!work->ok()) {
      std::cerr << "skivora: " << work->error << "\n";
      return 1;
    }
  }
  // Held until the program ends.
  const skv::WorkDirectoryClaim claim = skv::ClaimWorkDirectory();
  if (claim.refused) {
    std::cerr << "skivora: " << skv::AlreadyRunningMessage(work->directory) << "\n";
    return 1;
  }
  if (work->seeded) {
    std::cout << "Skivora works in " << work->directory
              << " (the installed data file was copied there)\n";
  }

  std::unique_ptr<skv::Platform> platform = skv::CreateSdlPlatform();
  // The session record is large; it lives on the heap for the whole run.
  auto session = std::make_unique<skv::SessionState>();
  return skv::RunProgram(*platform, *session, WaitOnTerminal);
}
