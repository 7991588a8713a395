// Fields of the session read and written by the hint line, the information
// pages, the issue lines and the printing-information lines.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "session/bounded_array.h"

namespace skv {

struct InformationState {
  int16_t messageCode = 0;    // number of the hint ShowHint draws (1-9)
  int16_t currentScreen = 0;  // 1 search, 5 sheet view, 6 cliche flaws, 7 composite cliches
  int16_t helpPage = 0;       // 1 the F1 page, 2 the F2 page of the issue

  // The information page that is open.
  int32_t infoTopLine = 0;  // first line shown
  int32_t infoMaxTop = 0;   // largest first line that still fills the page
  int16_t infoColumns = 1;  // 2 once the F2 page reached its "OPDATE" list
  Image savedScreen;        // the window as it was before the page opened

  // Section positions of the two pages, refreshed by every pass of the main
  // loop ("AINFOF1" and the INFOF2 section).
  int32_t info1Start = 0, info1End = 0;
  int32_t info2Start = 0, info2End = 0;

  // What the hints report: the limits of the series and numbers the user may
  // type on the flaw and composite screens.
  int16_t seriesCount = 0;                     // series of the current value
  int16_t seriesNumber = 0;                    // series shown
  BoundedArray<int16_t, 21> seriesLastNumber;  // highest running number per series 0-20
  int16_t frameFlawSeries = 0;                 // frame setting shown (bicoloured issue)
  BoundedArray<int16_t, 74> frameFlawCounts;   // "RFANTAL": frames per setting, 1-73 used
  int16_t frameSettingCount = 0;               // highest frame setting (51, or 53 for Iceland)
  int16_t compositeFirstNumber = 0;
  int16_t compositeLastNumber = 0;

  // The cliche-flaw screen hides the number-order lines of issues whose
  // cliches cannot be browsed by number.
  bool numberOrderBlocked = false;
  // The single-sheet note of a bicoloured frame set: "", two blanks, or
  // " (kun A-ark)"; the composite screen's issue lines show it.
  std::string compositeText;
};

}  // namespace skv
