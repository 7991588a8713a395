#include "shell/program.h"

#include <array>
#include <cstdio>
#include <string>

#include "data/data_file.h"
#include "screen/primitives.h"
#include "shell/session_state.h"
#include "shell/settings.h"
#include "shell/test_card.h"

namespace skv {
namespace {

// The notice text behind the code-0 glyph of the owner notice.
constexpr const char* kNoticeText = " Skivora demonstration";

struct ScreenRoute {
  ScreenTarget target;
  std::string_view name;  // as the event log records it
  ScreenTarget (*enter)(SessionState&);
};

// Every screen the dispatcher can enter. The start screen and the screens it
// hands over to join this table as they are written.
constexpr std::array<ScreenRoute, 1> kScreenRoutes = {{
    {ScreenTarget::kTestCard, "testcard", TestCardScreen},
}};

const ScreenRoute* FindRoute(ScreenTarget target) {
  for (const ScreenRoute& route : kScreenRoutes) {
    if (route.target == target) return &route;
  }
  return nullptr;
}

void WaitKeyOnPlatform(SessionState& s) { WaitKey(s); }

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

std::string_view ScreenName(ScreenTarget target) {
  const ScreenRoute* route = FindRoute(target);
  return route ? route->name : std::string_view("end");
}

void RunScreens(SessionState& s, ScreenTarget first) {
  ScreenTarget target = first;
  while (target != ScreenTarget::kEnd && !s.quit) {
    const ScreenRoute* route = FindRoute(target);
    if (route == nullptr) break;
    if (s.screen.platform != nullptr) {
      if (EventLog* log = s.screen.platform->Log()) log->Screen(route->name);
    }
    target = route->enter(s);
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
  // A scale the file should not hold would otherwise size the window one
  // way and the design space another; the main loop's save repairs the file.
  if (s.scaleFactor < 2 || s.scaleFactor > 4) s.scaleFactor = 3;

  s.statusCode = 0;
  if (!s.data.file.Open(s.shell.baseName + ".dat")) {
    s.statusCode = 1;
    Beep(s);
    platform.ConsoleLine(MissingDataFileMessage(s));
    if (waitWithoutWindow) waitWithoutWindow(s);
    return 1;
  }

  FillColourTable(s);
  s.statusCode = 0;
  CreateProgramWindow(s);
  if (s.statusCode != 0 || !platform.HasWindow()) {
    std::fprintf(stderr, "Skivora: the graphic window could not be opened\n");
    return 1;
  }
  RenewFonts(s);
  // A glyph set missing from the data file shows as a gap on the screens;
  // the program goes on, as it does for every failed step.
  s.statusCode = 0;

  RunScreens(s, ScreenTarget::kTestCard);
  platform.CloseWindow();
  return 0;
}

}  // namespace skv
