// Every screen of the program by name, and the numbers the screens use for
// them among themselves: the exitTarget a screen leaves with, the
// currentScreen code that tells the shared text displays (hints, issue
// lines, printing information) and the loader which screen is running, and
// the first line of the screen's block in the issue's information section.
#pragma once

#include <cstdint>
#include <string_view>

namespace skv {

// The single-coloured screens come first. A bicoloured twin is entered
// in place of its single-coloured screen when the bicoloured issue is
// chosen; screens hand over to the single-coloured name and the dispatcher
// picks the twin. The information pages and the watermark drawings are
// pages that a screen opens and gets back from; they are named here so that
// the codes of every screen stand in one table.
enum class ScreenId : int16_t {
  kEnd,  // the program ends
  kStartScreen,
  kSearch,
  kSheetView,
  kClicheFlaws,
  kComposite,
  kTypes,
  kWatermarks,
  kInformationPage,
  kSearchBicoloured,
  kSheetViewBicoloured,
  kFrameOvalFlaws,
  kCompositeBicoloured,
  kTypesBicoloured,
};

struct ScreenFacts {
  ScreenId id;
  std::string_view name;    // as the event log records the screen being entered
  int16_t exitTarget;       // the hand-over number; 0 for pages that are not handed over to
  int16_t screenCode;       // currentScreen while the screen runs; 0 when it sets none
  int16_t issueLinesFirst;  // first line of its eight lines of the issue's INFOF0 section; 0 none
  ScreenId singleColoured;  // the screen a hand-over names; itself unless it is a twin
};

// clang-format off
inline constexpr ScreenFacts kScreenFacts[] = {
    // screen                        log name                exit code issue lines single-coloured
    {ScreenId::kEnd,                 "end",                   0, 0,  0, ScreenId::kEnd},
    {ScreenId::kStartScreen,         "start",                 1, 0,  0, ScreenId::kStartScreen},
    {ScreenId::kSearch,              "search",                3, 1,  1, ScreenId::kSearch},
    {ScreenId::kSheetView,           "sheet",                 5, 5,  9, ScreenId::kSheetView},
    {ScreenId::kClicheFlaws,         "flaws",                 6, 6, 17, ScreenId::kClicheFlaws},
    {ScreenId::kComposite,           "composite",             7, 7, 25, ScreenId::kComposite},
    {ScreenId::kTypes,               "types",                 8, 8,  0, ScreenId::kTypes},
    {ScreenId::kWatermarks,          "watermarks",            0, 0,  0, ScreenId::kWatermarks},
    {ScreenId::kInformationPage,     "information",           0, 0,  0, ScreenId::kInformationPage},
    {ScreenId::kSearchBicoloured,    "bicoloured-search",     3, 1,  1, ScreenId::kSearch},
    {ScreenId::kSheetViewBicoloured, "bicoloured-sheet",      5, 5,  9, ScreenId::kSheetView},
    {ScreenId::kFrameOvalFlaws,      "frame-oval-flaws",      6, 6, 17, ScreenId::kClicheFlaws},
    {ScreenId::kCompositeBicoloured, "bicoloured-composite",  7, 7, 25, ScreenId::kComposite},
    {ScreenId::kTypesBicoloured,     "bicoloured-types",      8, 8,  0, ScreenId::kTypes},
};
// clang-format on

// The row of a screen.
constexpr const ScreenFacts& FactsOf(ScreenId id) {
  for (const ScreenFacts& facts : kScreenFacts) {
    if (facts.id == id) return facts;
  }
  return kScreenFacts[0];
}

constexpr std::string_view ScreenName(ScreenId id) { return FactsOf(id).name; }
constexpr int16_t ExitTargetCode(ScreenId id) { return FactsOf(id).exitTarget; }
constexpr int16_t ScreenCode(ScreenId id) { return FactsOf(id).screenCode; }
constexpr int16_t IssueLinesFirst(ScreenId id) { return FactsOf(id).issueLinesFirst; }

// The screen a hand-over number names (1, 3, 5, 6, 7, 8): always the
// single-coloured one. Any other number leads back to the start screen.
constexpr ScreenId ScreenOfExitTarget(int exitTarget) {
  for (const ScreenFacts& facts : kScreenFacts) {
    if (facts.exitTarget != 0 && facts.exitTarget == exitTarget && facts.singleColoured == facts.id)
      return facts.id;
  }
  return ScreenId::kStartScreen;
}

}  // namespace skv
