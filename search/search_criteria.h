// The criteria of the search forms as a whole: what a fresh form holds. The
// search screens clear them with Tab, and the settings give a new issue
// such a form.
#pragma once

namespace skv {

struct SessionState;

// Every criterion of both search screens becomes "·" (no criterion).
void ResetCriteria(SessionState& s);

}  // namespace skv
