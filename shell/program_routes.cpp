/*
 * Ties the screen ids that key handling returns to the functions that run them, and gives each row
 * a twin with the condition for choosing it. RunScreens resolves a row at every hand-over from the
 * current issue letter and Iceland group, so DispatchKey can return plain kSearch and leave the
 * choice of twin to this table.
 */
#include "shell/program_routes.h"

#include <array>

#include "composite/composite_screen.h"
#include "flaws/flaw_screen.h"
#include "search/search_screen.h"
#include "sheet/bicoloured_sheet_view.h"
#include "sheet/sheet_view.h"
#include "shell/main_loop.h"
#include "types/types_pages.h"

namespace skv {
namespace {

// clang-format off
constexpr std::array<ScreenRoute, 6> kProgramRoutes = {{
    // screen                entry         bicoloured twin                  twin entry   twin when
    {ScreenId::kStartScreen,  StartScreen,  ScreenId::kStartScreen,          StartScreen, TwinChoice::kNone},
    {ScreenId::kSearch,       SearchScreen, ScreenId::kSearchBicoloured,     BicolouredSearchScreen, TwinChoice::kBicolouredIssue},
    {ScreenId::kSheetView,    SheetView,    ScreenId::kSheetViewBicoloured,  BicolouredSheetView, TwinChoice::kBicolouredIssue},
    {ScreenId::kClicheFlaws,  ClicheFlawScreen, ScreenId::kFrameOvalFlaws,   BicolouredFlawScreen, TwinChoice::kBicolouredIssue},
    {ScreenId::kComposite,    CompositeCliches, ScreenId::kCompositeBicoloured, BicolouredCompositeCliches, TwinChoice::kBicolouredIssue},
    {ScreenId::kTypes,        TypesPages,   ScreenId::kTypesBicoloured,      BicolouredTypesPages, TwinChoice::kOutsideIceland},
}};
// clang-format on

}  // namespace

// The array has static storage, so a RouteTable that merely refers to its rows stays valid until
// the program ends.
RouteTable ProgramRoutes() { return kProgramRoutes; }

}  // namespace skv
