/*
 * Turns the screen a hand-over names into the function that runs it, choosing between a row's two
 * forms by issue letter and Iceland group. The key loop asks CanEnter before a screen's leaving
 * steps, and the dispatcher resolves the target again on entry. Both rest on ResolveRoute, so they
 * agree as long as table and selection stay the same.
 */
#include "shell/screen_routes.h"

#include <array>

#include "composite/composite_screen.h"
#include "flaws/flaw_screen.h"
#include "search/search_screen.h"
#include "sheet/sheet_view.h"
#include "shell/issue_catalogue.h"
#include "shell/main_loop.h"
#include "shell/session_state.h"
#include "types/types_pages.h"

namespace skv {
namespace {

// clang-format off
constexpr std::array<ScreenRoute, 6> kProgramRoutes = {{
    // screen                entry         bicoloured twin                  twin entry   twin when
    {ScreenId::kStartScreen,  StartScreen,  ScreenId::kStartScreen,          StartScreen, TwinChoice::kNone},
    {ScreenId::kSearch,       SearchScreen, ScreenId::kSearchBicoloured,     nullptr, TwinChoice::kBicolouredIssue},
    {ScreenId::kSheetView,    SheetView,    ScreenId::kSheetViewBicoloured,  nullptr, TwinChoice::kBicolouredIssue},
    {ScreenId::kClicheFlaws,  ClicheFlawScreen, ScreenId::kFrameOvalFlaws,   nullptr, TwinChoice::kBicolouredIssue},
    {ScreenId::kComposite,    CompositeCliches, ScreenId::kCompositeBicoloured, nullptr, TwinChoice::kBicolouredIssue},
    {ScreenId::kTypes,        TypesPages,   ScreenId::kTypesBicoloured,      nullptr, TwinChoice::kOutsideIceland},
}};
// clang-format on

bool UsesTwin(TwinChoice choice, std::string_view issueLetter, int icelandGroup) {
  switch (choice) {
    case TwinChoice::kBicolouredIssue:
      return IsBicolouredIssue(issueLetter);
    case TwinChoice::kOutsideIceland:
      // With the bicoloured letter, group 1 keeps TypesPages for kTypes, while group 0 gives the
      // twin.
      return IsBicolouredIssue(issueLetter) && icelandGroup != 1;
    case TwinChoice::kNone:
      break;
  }
  return false;
}

}  // namespace

// The span points into a constant with static storage, so the session may keep it.
RouteTable ProgramRoutes() { return kProgramRoutes; }

ResolvedRoute ResolveRoute(RouteTable routes, ScreenId target, std::string_view issueLetter,
                           int icelandGroup) {
  for (const ScreenRoute& route : routes) {
    if (route.screen != target) continue;
    // A twin with a null entry is returned as it is; there is no fallback to the single-coloured
    // entry.
    if (UsesTwin(route.choice, issueLetter, icelandGroup)) return {route.twin, route.twinEntry};
    return {route.screen, route.entry};
  }
  return {};
}

RouteTable ActiveRoutes(const SessionState& s) {
  return s.shell.routes.empty() ? ProgramRoutes() : s.shell.routes;
}

bool CanEnter(const SessionState& s, ScreenId target) {
  return CanEnter(s, target, s.selection.issueLetter, s.selection.icelandGroup);
}

bool CanEnter(const SessionState& s, ScreenId target, std::string_view issueLetter,
              int icelandGroup) {
  // kEnd has no row in the program's table, so without this test a request to end would be
  // refused.
  if (target == ScreenId::kEnd) return true;
  return ResolveRoute(ActiveRoutes(s), target, issueLetter, icelandGroup).entry != nullptr;
}

}  // namespace skv
