// Fields of the session owned by the type pages.
#pragma once

#include <cstdint>

namespace skv {

struct TypesState {
  int16_t typesEntry = 0;  // how the type pages were entered (1 from the start screen)
};

}  // namespace skv
