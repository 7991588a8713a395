#include "session/screen_routes.h"

#include "catalogue/issue_catalogue.h"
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
  if (target == ScreenId::kEnd) return true;
  return ResolveRoute(ActiveRoutes(s), target, issueLetter, icelandGroup).entry != nullptr;
}

}  // namespace skv
