// The one record that holds the program's state. It is created once at
// start-up and every screen works on it; its fields are grouped by the part
// of the program that owns them.
#pragma once

#include <cstdint>
#include <string>

#include "data/data_state.h"
#include "screen/screen_state.h"
#include "shell/bounded_array.h"

namespace skv {

// Identity and the start screen's own fields.
struct ShellState {
  std::string baseName;     // "SKV701"
  std::string versionText;  // "7.01"
  std::string versionLine;  // "SKIVORA Version 7.01"
  std::string ownerNotice;  // code 0 followed by the notice text
  std::string keyText;      // the last key read; "241245" marks a pending Enter
  int16_t startScreenDrawn = 0;
  std::string previousValue;
  int16_t fromStartScreen = 0;
  int16_t typesPage = 0;
  int16_t watermarkSide = 0;
  int16_t exitTarget = 0;
};

// The issue, value and printings the user has chosen; every screen reads them
// and the settings file remembers them per issue.
struct SelectionState {
  std::string issueLetter;        // "T", "C", ...
  std::string currentValue;       // "2s", "5\x9b" (5 øre), ...
  std::string currentPrinting;    // "1"
  std::string previousPrinting;   // "3"
  std::string lastPrinting;       // number of printings of the value
  int16_t valueKnown = 0;
  int16_t icelandGroup = 0;       // 1 for the Iceland aur values of issue T
  std::string issueTitle;
};

struct SessionState {
  int16_t statusCode = 0;   // shared status register
  int16_t scaleFactor = 3;  // 2, 3 or 4
  bool quit = false;        // the window was closed: every key loop leaves

  ShellState shell;
  SelectionState selection;
  DataState data;
  ScreenState screen;
};

}  // namespace skv
