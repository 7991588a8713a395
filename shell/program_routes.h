// The program's route table: the row of every screen a hand-over can name,
// with the entry of its single-coloured form and of its bicoloured twin.
// It names every screen, so it stands at the top of the program; the route
// types and the questions asked of a table are session/screen_routes.h.
#pragma once

#include "session/screen_routes.h"

namespace skv {

// The program's routes.
RouteTable ProgramRoutes();

}  // namespace skv
