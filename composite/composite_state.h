// Fields of the session owned by the composite-cliche screens. The screens
// that open them leave here what goes with the hand-over.
#pragma once

#include <string>

namespace skv {

struct CompositeState {
  // The cliche-flaw screen's C-number when it opened the composite cliches;
  // the composite screen hands it back on its way to the flaw screen.
  std::string returnCliche;
  // The first non-blank start (3 characters) of a C-number among positions
  // 1-200 of the printing the flaw screen showed: the series prefix the
  // printing's cliches carry.
  std::string clicheFieldStart;
};

}  // namespace skv
