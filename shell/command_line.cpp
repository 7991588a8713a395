/*
 * Turns the program's arguments into one CommandLine value and builds the usage and version texts.
 * ParseCommandLine makes a single pass from left to right and stops at the first argument it
 * refuses. A help or version request is recorded while the scan goes on, so a bad argument after
 * it still ends in a refusal.
 */
#include "shell/command_line.h"

#include "shell/program.h"

namespace skv {

CommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine line;
  // The result is a copy of line, so a directory accepted earlier stays set beside kRefused.
  auto refuse = [&](std::string problem) {
    line.action = CommandLine::Action::kRefused;
    line.problem = std::move(problem);
    return line;
  };
  bool options = true;
  for (const std::string_view argument : arguments) {
    if (options && argument == "--") {
      // A second "--" is no longer an option and is taken as the directory.
      options = false;
    } else if (options && (argument == "--help" || argument == "-h")) {
      // The first of --help and --version wins; neither starts the program.
      if (line.action == CommandLine::Action::kRun) line.action = CommandLine::Action::kHelp;
    } else if (options && argument == "--version") {
      if (line.action == CommandLine::Action::kRun) line.action = CommandLine::Action::kVersion;
    } else if (options && argument.size() > 1 && argument[0] == '-') {
      // A lone "-" fails the size test and counts as a directory name.
      return refuse("unknown option " + std::string(argument));
    } else if (line.directory) {
      return refuse("only one directory can be given");
    } else if (argument.empty()) {
      return refuse("the directory name is empty");
    } else {
      line.directory = std::string(argument);
    }
  }
  return line;
}

std::string UsageText() {
  return "usage: skivora [DIR]\n"
         "       skivora --help | --version\n"
         "Skivora shows the plate varieties of classic Danish stamps in a window.\n"
         "  DIR        work in DIR: read SKV701.dat there, write the settings\n"
         "             (SKV701.CFG) and the schema pictures (.BMP) there.\n"
         "             Without DIR: the current directory when it holds SKV701.dat,\n"
         "             else the per-user directory $XDG_DATA_HOME/skivora\n"
         "             (~/.local/share/skivora), seeded with the installed data file.\n"
         "  --help     show this text\n"
         "  --version  show the version\n";
}

std::string VersionLine() { return std::string("SKIVORA Version ") + kVersionText; }

}  // namespace skv
