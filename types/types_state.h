// Fields of the session owned by the type pages. The page shown
// (typesPage) lives with the start screen's fields, which reset it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "types/types_records.h"

namespace skv {

struct TypesState {
  // How the type pages were entered: the hand-over number of the screen
  // that opened them (1 start screen, 3 search, 5 sheet view, 6 cliché
  // flaws, 7 composite clichés); their Esc goes back there.
  int16_t typesEntry = 0;

  // While the pages run.
  TypesLayout layout = TypesLayout::kClassic;
  TypesSection section;        // the page and note records, read on entry
  int16_t typesPageCount = 0;  // index of the last page record
  std::string typesValueKey;   // four characters: the value searched for
  int16_t typesPageNumber = 0;
  int16_t typesPageTotal = 0;
  // The Iceland pages run with issue "I" (or "T" for the four aur values of
  // the bicoloured issue); the issue the user had comes back on leaving.
  bool icelandPages = false;
  std::string typesSavedIssue;
  std::string typesKey;  // the key handled last, upper case
  // The pages colour their drawings by the value shown; the colours of the
  // current value come back on leaving.
  Colour savedStampColour = 0;
  Colour savedFrameColour = 0;
  Colour savedPictureColour = 0;
  // The window as the screen that opened the pages left it; put back when
  // they are left. The information pages keep their own copy.
  Image savedScreen;
};

}  // namespace skv
