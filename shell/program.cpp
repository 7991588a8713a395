#include "shell/program.h"

#include <string>

#include "data/cp850.h"
#include "data/data_file.h"
#include "platform/fs/file_system.h"
#include "screen/primitives.h"
#include "session/session_state.h"
#include "shell/settings.h"
#include "shell/work_directory.h"

namespace skv {
namespace {

// The notice text behind the code-0 glyph of the owner notice.
constexpr const char* kNoticeText = " Skivora demonstration";

void WaitKeyOnPlatform(SessionState& s) { WaitKey(s.screen); }

}  // namespace

void WriteConsoleNotice(Platform& platform) {
  const std::string rule(52, '-');
  platform.ConsoleLine(rule);
  // "på", "øvre", "højre"; code 24 is the upward arrow of the console font,
  // pointing at the window's close button.
  platform.ConsoleLine(" Skivora kan afsluttes via klik p\x86 \x9bvre h\x9bjre kryds      \x18");
  platform.ConsoleLine(rule);
}

void SetIdentity(SessionState& s) {
  s.shell.baseName = kBaseName;
  s.shell.versionText = kVersionText;
  s.shell.versionLine = "SKIVORA Version " + s.shell.versionText;
  s.shell.ownerNotice = std::string(1, '\0') + kNoticeText;
}

std::string MissingDataFileMessage(const SessionState& s) {
  return "  Error 1: Data-file " + s.shell.baseName + ".dat not found  ";
}

std::vector<std::string> MissingDataFileAdvice(const std::string& lookedIn,
                                               const std::string& installedData) {
  const auto shown = [](const std::string& utf8) { return cp850::FromUtf8(utf8); };
  std::vector<std::string> lines;
  const std::string here = lookedIn.empty() ? std::string("?") : shown(lookedIn);
  lines.push_back("  Skivora looked for it in " + here);
  lines.push_back("  Start Skivora where one is (skivora DIR), or put one there:");
  if (!installedData.empty())
    lines.push_back("    the installed one:  cp " + shown(installedData) + " " + here);
  lines.push_back(
      "    the bundled one:    ./scripts/run.sh in Skivora's sources makes run/SKV701.dat");
  lines.push_back("    one of your own:    skvdata build SRC_DIR -o SKV701.dat");
  lines.push_back("                        (skvdata sample SRC_DIR writes sources to start from)");
  return lines;
}

std::string DataFileMessage(const SessionState& s, const DataFileCheck& check) {
  const std::string name = "  Error 1: Data-file " + s.shell.baseName + ".dat ";
  switch (check.status) {
    case DataFileStatus::kOk:
      return {};
    case DataFileStatus::kMissing:
      return MissingDataFileMessage(s);
    case DataFileStatus::kDirectory:
      return name + "is a directory, not a file  ";
    case DataFileStatus::kFifo:
      return name + "is a named pipe, not a file  ";
    case DataFileStatus::kNotRegular:
      return name + "is a device or other special file, not a file  ";
    case DataFileStatus::kUnreadable:
      return name + "cannot be read (" + check.detail + ")  ";
    case DataFileStatus::kTooLarge:
      return name + "is too large to be a data file  ";
    case DataFileStatus::kEmpty:
      return name + "is empty  ";
    case DataFileStatus::kDamaged:
      return name + "is damaged (" + check.detail + ")  ";
  }
  return MissingDataFileMessage(s);
}

void RunScreens(SessionState& s, ScreenId first, RouteTable routes) {
  s.shell.routes = routes;
  ScreenId target = first;
  ScreenId asker = ScreenId::kStartScreen;
  while (target != ScreenId::kEnd && !s.screen.quit) {
    const ResolvedRoute route =
        ResolveRoute(routes, target, s.selection.issueLetter, s.selection.icelandGroup);
    if (route.entry == nullptr) {
      // Only the start screen hands over without asking first (its Enter
      // waits for the next pass); the screens of the key loop never do.
      Beep(s.screen);
      if (target == asker) break;  // the screen to go back to has no entry either
      target = asker;
      continue;
    }
    if (s.screen.platform != nullptr) {
      if (EventLog* log = s.screen.platform->Log()) log->Screen(ScreenName(route.screen));
    }
    asker = target;
    target = route.entry(s);
  }
}

int RunProgram(Platform& platform, SessionState& s) {
  return RunProgram(platform, s, WaitKeyOnPlatform);
}

int RunProgram(Platform& platform, SessionState& s, const KeyWaitWithoutWindow& waitWithoutWindow) {
  s.screen.platform = &platform;
  WriteConsoleNotice(platform);
  SetIdentity(s);
  LoadSettings(s);

  s.statusCode = 0;
  // A file that cannot serve as the data file is refused here, whatever is
  // wrong with it: blank screens would follow, and a start screen without
  // pictures would reset the remembered settings.
  const DataFileCheck check = s.data.file.Open(s.shell.baseName + ".dat");
  if (!check.ok()) {
    s.data.file.Close();
    s.statusCode = 1;
    Beep(s.screen);
    platform.ConsoleLine(DataFileMessage(s, check));
    if (check.status == DataFileStatus::kMissing) {
      const std::string lookedIn = files::CurrentDirectory();
      for (const std::string& line :
           MissingDataFileAdvice(lookedIn, InstalledDataFile(files::ExecutablePath())))
        platform.ConsoleLine(line);
    }
    if (waitWithoutWindow) waitWithoutWindow(s);
    return 1;
  }

  FillColourTable(s.screen);
  // The first pass of the start screen creates the window. A session that
  // comes with routes of its own (a test's) runs on them.
  RunScreens(s, ScreenId::kStartScreen, s.shell.routes.empty() ? ProgramRoutes() : s.shell.routes);
  // A window that could not be opened ends the program at once; the
  // backend has said why.
  const bool hadWindow = s.screen.windowScale != 0;
  if (platform.HasWindow()) platform.CloseWindow();
  return hadWindow ? 0 : 1;
}

}  // namespace skv
