// The session's steps on its screen state: what the screen primitives
// cannot do alone because it needs the program's identity or a lookup in
// the session's data file.
#pragma once

namespace skv {

struct SessionState;

// Creates the window for s.screen.scaleFactor at (5, 5), titled "Skivora "
// + the version. Without a window statusCode becomes 1 and
// s.screen.windowScale 0.
void CreateProgramWindow(SessionState& s);

// Renews the plain-text fonts and looks up the glyph sets for
// s.screen.scaleFactor. Leaves statusCode 0 when every glyph set was found,
// otherwise the code of the last lookup that failed; a missing set keeps
// its previous position.
void RenewFonts(SessionState& s);

}  // namespace skv
