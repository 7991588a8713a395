/*
 * Titles the program window and points the screen at the glyph sets for its scale.
 */
#include "session/screen_setup.h"

#include <string>

#include "screen/primitives.h"
#include "screen/text_style.h"
#include "session/data_access.h"
#include "session/session_state.h"

namespace skv {

void CreateProgramWindow(SessionState& s) {
  CreateWindow(s.screen, "Skivora " + s.shell.versionText);
}

void RenewFonts(SessionState& s) {
  RenewPlainFonts(s.screen);
  int16_t failure = 0;
  for (const GlyphSet set : GlyphSets()) {
    s.statusCode = 0;
    FindSection(s, GlyphSetSection(set, s.screen.scaleFactor));
    if (s.statusCode == 0) {
      SetGlyphSetStart(s.screen, set, s.data.sectionStart);
    } else {
      failure = s.statusCode;
    }
  }
  // FindSection resets statusCode, so failures are gathered separately: a 91 followed by a
  // successful lookup still ends as 91.
  s.statusCode = failure;
}

}  // namespace skv
