// The route table: for every screen a hand-over can name, the entry of its
// single-coloured form and of its bicoloured twin. The dispatcher enters
// the twin when the bicoloured issue is chosen, so that no screen asks
// which issue it runs for. A screen that is not written yet has no entry:
// asking for it beeps and the screen that asked goes on as it was. The
// program's own table names every screen and stands at the top
// (shell/program_routes.h); the screens ask the session's table here.
#pragma once

#include <span>
#include <string_view>

#include "session/screen_id.h"

namespace skv {

struct SessionState;

// A screen's entry: runs the screen and returns where control goes next.
using ScreenEntry = ScreenId (*)(SessionState&);

// When a route enters its twin.
enum class TwinChoice : int8_t {
  kNone,             // one screen for every issue
  kBicolouredIssue,  // the twin for the bicoloured issue, its Iceland aur values included
  kOutsideIceland,   // the twin for the bicoloured issue except its Iceland aur values,
                     // which keep the single-coloured screen of the Iceland issue
};

struct ScreenRoute {
  ScreenId screen;        // the screen hand-overs name
  ScreenEntry entry;      // nullptr: not written yet
  ScreenId twin;          // the bicoloured form; the same screen when there is none
  ScreenEntry twinEntry;  // nullptr: not written yet
  TwinChoice choice;
};

using RouteTable = std::span<const ScreenRoute>;

// The screen a hand-over to target enters for the issue, and its entry
// (nullptr when that screen is not written yet or no route names target).
struct ResolvedRoute {
  ScreenId screen = ScreenId::kEnd;
  ScreenEntry entry = nullptr;
};
ResolvedRoute ResolveRoute(RouteTable routes, ScreenId target, std::string_view issueLetter,
                           int icelandGroup);

// The routes the dispatcher runs on, which it puts into the session before
// it enters the first screen (empty before that: no screen can be entered).
RouteTable ActiveRoutes(const SessionState& s);

// Whether a hand-over to target would enter a screen, for the session's
// issue or for another one (a typed value may change the issue).
bool CanEnter(const SessionState& s, ScreenId target);
bool CanEnter(const SessionState& s, ScreenId target, std::string_view issueLetter,
              int icelandGroup);

// A value typed at a screen's value prompt that belongs to the other issue
// of the Iceland ring (IcelandSwitchIssue) is shown in that issue's form of
// the screen. When that screen exists, the issue letter and the value
// become the typed ones and the screen is handed over to (kSwitched); the
// caller adds what its screen takes along. When it is not written yet the
// program beeps (kRefused) and the caller refuses the value as it refuses
// an unknown one. Any other value: kStays, and nothing is done.
enum class IcelandSwitch { kStays, kSwitched, kRefused };
IcelandSwitch SwitchIcelandIssue(SessionState& s, ScreenId screen, std::string_view value);

}  // namespace skv
