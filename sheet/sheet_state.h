// Fields of the session owned by the sheet view and the schema printing. The
// per-column texts of the cliche-series print exist from the start with their
// fixed bounds; the printing fills them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "session/bounded_array.h"

namespace skv {

// The two sheets of a four-sheet printing the view shows side by side.
enum class SheetPair : int16_t { kAB = 0, kCD = 1 };

struct SheetState {
  SheetPair sheetPair = SheetPair::kAB;
  int16_t currentSheet = 0;   // sheet drawn or printed, 1-4; 0 while a one-sheet printing prints
  double gridOffsetX = 0;     // 0 for sheets A and C, 320 for B and D, 160 for a single sheet
  std::string sheetLetter;    // "A".."D", "" when the printing has one sheet
  std::string valueHeading;   // "4 skilling", "1 cent", "16 aur"
  std::string printingCode;   // issue letter + value + printing: "A4s12"
  std::string sheetInfoText;  // the line of the sheet drawn or printed
  std::array<std::string, 4> sheetInfo;     // the lines of sheets A-D as the view shows them
  std::array<int16_t, 4> sheetInfoEntry{};  // their palette entries
  std::string schemaFileName;               // base name of the next print's .BMP file
  // Set by every key that changes what the view shows: the next pass of
  // the key loop loads and draws the printing again.
  bool reloadPending = false;
  // Set while the hint of the last key stands under the menu.
  bool hintShown = false;

  // The bicoloured sheet view: the frame setting's heading over the frame
  // grid (sheet/setting_heading.h), the line under the frame grid, and
  // whether the sheet shown has more inverted frames than upright ones.
  std::string settingPeriod;    // "1", "2", or "" for a setting of one period
  std::string settingTitle;     // "Setting 12A", "Setting 5A (2. periode)", "Rammesetting"
  std::string settingSubtitle;  // the setting's series
  int16_t settingNumber = 0;
  int16_t sheetInfoPalette = 1;  // the palette entry of sheetInfoText
  std::string frameSheetInfoText;
  int16_t frameSheetInfoPalette = 1;
  bool invertedMajority = false;

  // The schema print under way.
  int16_t printedSchema = 0;    // the bicoloured schema (BicolouredSchema) being made
  int16_t progressPercent = 0;  // shown while a page is made
  std::string printDate;        // "dd. mm. yyyy" on the pages
  int16_t seriesPage = 1;       // page of the series print being made
  int32_t seriesY = 180;        // the band being drawn, canvas rows

  BoundedArray<std::string, 11> seriesColumnType;
  BoundedArray<std::string, 11> seriesColumnText;
  BoundedArray<int16_t, 11> seriesColumnFlag;
};

}  // namespace skv
