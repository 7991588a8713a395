// Fields of the session owned by the sheet view and the schema printing. The
// per-column texts of the cliche-series print exist from the start with their
// fixed bounds; the printing fills them.
#pragma once

#include <cstdint>
#include <string>

#include "shell/bounded_array.h"

namespace skv {

struct SheetState {
  BoundedArray<std::string, 11> seriesColumnType;
  BoundedArray<std::string, 11> seriesColumnText;
  BoundedArray<int16_t, 11> seriesColumnFlag;
};

}  // namespace skv
