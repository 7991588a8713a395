// The watermark drawings ("Vandmærker"), opened with W from the type pages:
// one drawing of the letter watermarks of the paper, upright and mirrored,
// and the notes on placing a stamp by the part of a letter watermark it
// shows. Esc leaves it; every other key is passed over.
#pragma once

namespace skv {

struct SessionState;

// Draws the page over the whole window and waits for Esc (or the window to
// be closed). The type pages, which opened it, are left afterwards.
void ShowWatermarks(SessionState& s);

// The page without the wait: the key cap, the drawing and the texts.
void DrawWatermarks(SessionState& s);

}  // namespace skv
