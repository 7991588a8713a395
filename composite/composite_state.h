// Fields of the session owned by the composite-cliché screens. The screens
// that open them leave here what goes with the hand-over; what outlives the
// screen (the set and number shown last, the mode) is in
// RememberedScreenState, and the first and last number the hints name are in
// InformationState.
#pragma once

#include <cstdint>
#include <string>

namespace skv {

struct CompositeState {
  // The cliche-flaw screen's C-number when it opened the composite cliches;
  // the composite screen hands it back on its way to the flaw screen.
  std::string returnCliche;
  // The frame and oval flaw screen's frame setting when it opened the
  // bicoloured composite clichés, as its frames are stored in the period
  // shown (setting 5 in period 2 is 18); 0 for none.
  int16_t returnFrameSetting = 0;
  // The first non-blank start (3 characters) of a C-number among positions
  // 1-200 of the printing the flaw screen showed: the series prefix the
  // printing's cliches carry.
  std::string clicheFieldStart;

  // The bicoloured screen runs (the ovals by oval series or the frames by
  // frame setting, remembered.compositeMode 1 or 2), not the single-coloured one.
  bool bicolouredScreen = false;

  // 0: the composite clichés of a series ("F" sets); 1: the cliché types of
  // A 2 and 4 skilling ("Q" sets, "KLICHÉTYPER").
  int16_t compositeTypesMode = 0;
  // The series shown; on the bicoloured screen the oval series, or the frame
  // setting under its stored number (58 for 28 in its second period).
  int16_t compositeSeries = 1;
  int16_t compositeStartSeries = 1;  // series of the printing the screen was opened on
  int16_t compositeNumber = 1;       // running number shown
  int16_t compositeSeriesCount = 1;  // series of the value (3 for V 10 øre)
  std::string compositeSetName;      // name of the set's first section, "AF4s2-1"

  // The frames of the bicoloured screen. The printing's frame setting and
  // the sub-number behind its label's grave accent ("28`1": 28, 1).
  int16_t compositeStartSetting = 2;
  int16_t settingSubNumber = 0;
  int16_t settingNumber = 0;    // the series or setting as shown: 28 for a stored 58
  std::string compositePeriod;  // "1", "2" or "": the period of the setting shown
  std::string savedPeriod;      // the period kept while the ovals are shown
  std::string drawnPeriod;      // the period text drawn last
  // The next pass takes the period (and the stored setting) from the
  // printing's label and sub-number.
  bool periodPending = false;

  // What the screen found on its last pass: whether the set and the number's
  // drawing are in the data file.
  bool setFound = false;
  bool drawingFound = false;
  // A key of this pass drew a hint of its own (the missing-set hint waits).
  bool keyHintShown = false;

  // What the header drew last; a part whose input differs is drawn again.
  std::string headerValue;
  int16_t headerSeries = 0;
  int16_t headerSeriesCount = 0;
  int16_t headerSetting = 0;  // the setting the frame header drew

  // The selection as it was when the screen was opened: browsing other
  // values' drawings does not change the printing of the other screens.
  std::string savedValue;
  std::string savedPrinting;
  std::string savedFramePeriod;
  std::string savedPositionText;

  std::string typeLabelText;  // "A", "1A", "?" or "" beside "TYPE"
};

}  // namespace skv
