// Fields of the session owned by the cliche-flaw screens: the cliche table of
// the loaded printing, the legend of a flaw drawing and the list of the
// bicoloured flaw screen. The screens that fill them come with the cliche-flaw
// work; the arrays exist from the start with their fixed bounds.
#pragma once

#include <string>

#include "shell/bounded_array.h"

namespace skv {

struct FlawState {
  BoundedTable<std::string, 401, 2> clicheTable;    // positions 0-400, two entries each
  BoundedArray<std::string, 10> legendLines;        // legend lines of a flaw drawing
  BoundedArray<std::string, 401> frameFlawList;     // list of the bicoloured flaw screen
  BoundedArray<std::string, 201> frameSettingList;  // frame settings of the bicoloured loader
};

}  // namespace skv
