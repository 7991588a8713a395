// Fields of the session owned by the search screens and their result list.
#pragma once

#include <cstdint>

namespace skv {

struct SearchResultState {
  int32_t foundCount = -1;       // hits of the last search; -1 before any
  int32_t resultLineCount = -1;  // hits plus the closing line; -1 before any
};

}  // namespace skv
