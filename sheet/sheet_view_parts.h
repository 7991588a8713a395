// What the two sheet views share on the window: the single-coloured view
// and its bicoloured twin have the same foot lines, hint line, menu entries
// and headings above their grids, and hand over after a print by the same
// keys. Each view lays its own screen out with them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "screen/text_style.h"
#include "session/screen_id.h"
#include "session/screen_loop.h"

namespace skv {

struct ScreenState;
struct SessionState;

// The foot lines: the printing description when it is shown (F4), else the
// issue's lines of the view (screen names the view).
void ShowSheetFootLines(SessionState& s, ScreenId screen);

// What every key clears first: the prompt's field and the hint line. Our
// glyph sets draw the hints beyond the hint line's box: the last key's
// hint goes whole, and the foot lines it reached into are drawn again.
void ClearAfterSheetKey(SessionState& s, ScreenId screen);

// Letters are compared upper-cased; extended keys keep their scan code.
std::string UpperKey(std::string_view key);

// The menu. An entry is its key cap at (x, y) and its text 35 units right
// of it, set with one unit of letter spacing where it ends by `end`: a unit
// before the shadow of the next column's key caps (or the window's edge).
// With our glyph sets the longest entries need less.
inline constexpr double kFirstColumnEnd = 203, kSecondColumnEnd = 345, kThirdColumnEnd = 487,
                        kLastColumnEnd = 639;
void SheetMenuEntry(SessionState& s, std::string_view key, double x, double y,
                    std::string_view text, double end);
// The page keys "Pg Up    Pg Dn" as plain text at (x, y), in the small set so
// that they keep clear of "Forrige / Næste tryk" at textX.
void DrawPageKeys(SessionState& s, double x, double y, double textX, double end);

// A title from leftX and a heading ending at rightX on one line: where the
// two would come closer than six units, the heading gives up a unit of its
// letter spacing first, then the title, down to none (our glyph sets are
// wider than the ones the layout was made for).
struct HeadingStyles {
  TextStyle left, right;
};
HeadingStyles FitHeadings(ScreenState& sc, TextStyle left, double leftX, std::string_view leftText,
                          TextStyle right, double rightX, std::string_view rightText);

// F1 or F2 over the view.
void OpenSheetHelpPage(SessionState& s, int16_t page);

// The key after a print: F6 the flaws, F7 the composite clichés, F8 the
// types; any other key stays on the view.
std::optional<ScreenId> ScreenAfterPrint(std::string_view key);

// What a sheet view passes into the key handling both share: its screen,
// its keys, the keys that end in the key loop without drawing the printing
// again (a prompt, F4, a print: the menu is drawn again instead), and its
// menu bar.
struct SheetViewKeys {
  ScreenId screen;
  std::span<const KeyBinding> bindings;
  bool (*endsInKeyLoop)(std::string_view upperKey);
  void (*menuBar)(SessionState&);
};
// One key of a sheet view: the prompt's field and the hint line cleared,
// the key's action (letters upper-cased), the hand-over it asked for, or
// the printing drawn again (or, for the keys that end in the key loop, the
// prompt's field cleared and the menu drawn again: with our glyph sets its
// first entries reach into that field).
std::optional<ScreenId> HandleSheetKey(SessionState& s, const SheetViewKeys& view,
                                       std::string_view key);

}  // namespace skv
