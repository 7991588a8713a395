// The test card: every drawing primitive on one screen — the four screen
// glyph sets, DrawText in its six modes, key caps, the colour table and the
// three plain-text fonts. It stands where the start screen will be and is
// left with Esc.
#pragma once

#include "shell/program.h"

namespace skv {

struct SessionState;

void DrawTestCard(SessionState& s);
// Draws the card and waits for Esc; other keys beep.
ScreenTarget TestCardScreen(SessionState& s);

}  // namespace skv
