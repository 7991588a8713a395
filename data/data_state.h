// Fields of the session owned by the data file container.
#pragma once

#include <cstdint>
#include <string>

#include "data/data_file.h"

namespace skv {

struct DataState {
  DataFile file;             // opened once at start-up
  std::string sectionName;   // the name looked up last
  int32_t sectionStart = 0;  // first byte of the section found last
  int32_t sectionEnd = 0;    // just behind it
  std::string groupKey;      // 2 characters
  std::string nameKey;       // 6 characters
  std::string recordBuffer;  // the last index record read
  int32_t printingSectionStart = 0;
  int32_t frameDataStart = 0;
};

}  // namespace skv
