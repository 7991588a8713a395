/*
 * Decides which screen a hand-over really enters. Each question goes through ResolveRoute, which
 * picks a route's plain or twin form for an issue; CanEnter only asks whether the result has an
 * entry. SwitchIcelandIssue uses that answer before it touches the selection.
 */
#include "session/screen_routes.h"

#include "catalogue/issue_catalogue.h"
#include "screen/primitives.h"
#include "session/session_state.h"

namespace skv {
namespace {

bool UsesTwin(TwinChoice choice, std::string_view issueLetter, int icelandGroup) {
  switch (choice) {
    case TwinChoice::kBicolouredIssue:
      return IsBicolouredIssue(issueLetter);
    case TwinChoice::kOutsideIceland:
      return IsBicolouredIssue(issueLetter) && icelandGroup != 1;
    case TwinChoice::kNone:
      break;
  }
  return false;
}

}  // namespace

ResolvedRoute ResolveRoute(RouteTable routes, ScreenId target, std::string_view issueLetter,
                           int icelandGroup) {
  for (const ScreenRoute& route : routes) {
    if (route.screen != target) continue;
    // A chosen twin is returned even when its entry is null; there is no fall back to the
    // single-coloured form, so CanEnter then answers false.
    if (UsesTwin(route.choice, issueLetter, icelandGroup)) return {route.twin, route.twinEntry};
    return {route.screen, route.entry};
  }
  return {};
}

RouteTable ActiveRoutes(const SessionState& s) { return s.shell.routes; }

bool CanEnter(const SessionState& s, ScreenId target) {
  return CanEnter(s, target, s.selection.issueLetter, s.selection.icelandGroup);
}

bool CanEnter(const SessionState& s, ScreenId target, std::string_view issueLetter,
              int icelandGroup) {
  // Ending needs no route, so it is allowed even while the route table is empty.
  if (target == ScreenId::kEnd) return true;
  return ResolveRoute(ActiveRoutes(s), target, issueLetter, icelandGroup).entry != nullptr;
}

IcelandSwitch SwitchIcelandIssue(SessionState& s, ScreenId screen, std::string_view value) {
  SelectionState& sel = s.selection;
  const std::string owner = IcelandSwitchIssue(sel.icelandGroup, sel.issueLetter, value);
  if (owner.empty()) return IcelandSwitch::kStays;
  // Asked for the new owner before anything is written, so a refusal leaves issue letter, value
  // and exitTarget untouched.
  if (!CanEnter(s, screen, owner, sel.icelandGroup)) {
    Beep(s.screen);
    return IcelandSwitch::kRefused;
  }
  sel.issueLetter = owner;
  sel.currentValue = std::string(value);
  s.shell.exitTarget = ExitTargetCode(screen);
  return IcelandSwitch::kSwitched;
}

}  // namespace skv
