// The command line of the skivora program: an optional working directory,
// --help and --version. Anything else starting with "-" is refused.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace skv {

struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kRefused };
  Action action = Action::kRun;
  std::optional<std::string> directory;  // the DIR argument
  std::string problem;                   // why it was refused
};

// The arguments after the program name. "--" ends the options, so a
// directory whose name starts with "-" can be given after it.
CommandLine ParseCommandLine(std::span<const std::string_view> arguments);

// The short usage text (several lines, each ending in a newline).
std::string UsageText();
// The version line, "SKIVORA Version 7.01".
std::string VersionLine();

// Exit statuses of the program besides 0 (ended by the user) and 1 (could
// not run: no data file, no window).
inline constexpr int kCommandLineStatus = 2;

}  // namespace skv
