// The start screen: the picture area with the stamp of the current value
// (and the frame of a bicoloured stamp), the logo and the menu of issues and
// keys. The stamp pictures themselves are catalogue/stamp_pictures.h.
#pragma once

namespace skv {

struct SessionState;

// Clears and redraws the picture area; when startScreenDrawn is 0 also the
// frame, the logo and the menu. A value whose picture is missing puts that
// issue's remembered state back to its defaults (ResetIssueSettings) and
// draws them; the other issues' records are kept.
void DrawStartScreen(SessionState& s);

}  // namespace skv
