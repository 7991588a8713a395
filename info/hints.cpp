/*
 * Turns the message code in the session into a Danish hint and draws it in red on the current
 * screen. The code picks the sentence, and the limits in it are read from the session state at
 * that moment, so counts, series number and value must be set before the hint is shown. The text
 * is in code page 850, like the value names it is compared with.
 */
#include "info/hints.h"

#include <array>
#include <string_view>

#include "catalogue/frame_settings.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "session/screen_id.h"
#include "session/session_state.h"

namespace skv {
namespace {

constexpr TextStyle kHint{GlyphSet::kDefault, Palette::kRed, 1, 3, TextAlign::kLeft};

struct HintPlace {
  ScreenId screen;
  double x, y;
};

// Where each screen keeps its hint line; other screens place it themselves
// through drawX/drawY.
constexpr std::array<HintPlace, 4> kHintPlaces{{
    {ScreenId::kSearch, 41, 59},
    {ScreenId::kSheetView, 14, 415},
    {ScreenId::kClicheFlaws, 95, 410},
    {ScreenId::kComposite, 421, 415},
}};

// The frame-flaw count of the setting shown, in its period.
int16_t FrameFlawCount(const SessionState& s) {
  return s.info.frameFlawCounts.Get(
      FrameFlawCountEntry(s.info.frameFlawSeries, s.selection.framePeriod));
}

}  // namespace

// The sign place comes with the number, so callers end their text without a space: 6 after "til"
// gives "til 6", but -1 gives "til-1".
std::string HintNumber(long value) { return (value >= 0 ? " " : "") + std::to_string(value); }

std::string HintText(const SessionState& s) {
  const std::string valueCode = s.selection.issueLetter + s.selection.currentValue;
  switch (s.info.messageCode) {
    case 1:
      // These two values have fixed ranges and return before seriesCount is looked at; for others
      // a count of 5 gives "fra 1 til 5".
      if (valueCode == "T4\x9b") return "Serie nr. fra 1 til 3 og fra 5 til 19";
      if (valueCode == "A4s") return "Serie nr. fra 0 til 6";
      if (s.info.seriesCount == 1) return "Kun \x82n serie";
      return "Serie nr. fra 1 til" + HintNumber(s.info.seriesCount);
    case 2:
      return "Setting nr. fra 1 til 17 og fra 19 til" + HintNumber(s.info.frameSettingCount);
    case 3:
      // A4s has a series 0 of its own, numbered 1-18.
      if (valueCode == "A4s" && s.info.seriesNumber == 0)
        return "L\x9b"
               "be nr. fra 1 til 18";
      // The literal is split because a hex escape takes every hex digit after it: unsplit, the
      // "be" would be read as part of \x9b.
      return "L\x9b"
             "be nr. fra 1 til" +
             HintNumber(s.info.seriesLastNumber.Get(s.info.seriesNumber));
    case 4:
      return "L\x9b"
             "be nr. fra 1 til" +
             HintNumber(FrameFlawCount(s));
    case 5:
      return "L\x9b"
             "be nr. fra" +
             HintNumber(s.info.compositeFirstNumber) + " til" +
             HintNumber(s.info.compositeLastNumber);
    case 6:
      return "V\x91rdi findes ikke";
    case 7:
      return "Tryk fra 1 til " + s.selection.lastPrinting;
    case 8:
      return "Pos. (A/B)1 til (A/B)100";
    case 9:
      return "Samleklich\x82 ikke fundet";
    default:
      return "";
  }
}

void ShowHint(SessionState& s) {
  // The draw position stands only for screens without an entry in kHintPlaces; a match below
  // replaces both coordinates.
  double x = s.screen.drawX;
  double y = s.screen.drawY;
  for (const HintPlace& place : kHintPlaces) {
    if (ScreenCode(place.screen) == s.info.currentScreen) {
      x = place.x;
      y = place.y;
    }
  }
  DrawText(s.screen, kHint, x, y, HintText(s));
}

}  // namespace skv
