/*
 * Holds the drawing and key handling that sheet views share. HandleSheetKey takes a key press
 * through its steps: it clears what the previous key left, runs the view's binding, then returns
 * the next screen, requests a reload through reloadPending, or redraws just the menu bar. The
 * hintShown flag carries from one key to the next, so a hint stands until the following key
 * removes it.
 */
#include "sheet/sheet_view_parts.h"

#include <array>

#include "data/cp850.h"
#include "info/information_pages.h"
#include "platform/key_codes.h"
#include "screen/primitives.h"
#include "session/session_state.h"

namespace skv {
namespace {

// The hints stand at (14, 415); the longest the views show, "Værdi findes
// ikke", ends before x 140 at every window size.
constexpr double kHintLineEnd = 140;

constexpr TextStyle kMenuText{GlyphSet::kDefault, Palette::kNearBlack, 1, 3, TextAlign::kLeft};
constexpr TextStyle kPageKeys{GlyphSet::kSmall, Palette::kNearBlack, 0, 1, TextAlign::kLeft};

// The letter spacings a title and a heading are tried with, the heading
// giving up a unit first.
struct HeadingSpacing {
  double left, right;
};
constexpr std::array<HeadingSpacing, 5> kHeadingSpacings{{{2, 2}, {2, 1}, {1, 1}, {1, 0}, {0, 0}}};
constexpr double kHeadingGap = 6;

}  // namespace

void ShowSheetFootLines(SessionState& s, ScreenId screen) {
  if (s.remembered.printingInfoShown == 1) {
    ShowPrintingInfo(s);
  } else {
    ShowIssueLines(s, IssueLinesFirst(screen));
  }
}

void ClearAfterSheetKey(SessionState& s, ScreenId screen) {
  ClearBox(s.screen, 97, 357, 204, 390);
  ClearBox(s.screen, 10, 405, 110, 418);
  if (s.sheet.hintShown) {
    // A hint may run past x 110, so the box is wider here, and the foot lines are drawn again
    // after it.
    ClearBox(s.screen, 10, 405, kHintLineEnd, 418);
    ShowSheetFootLines(s, screen);
    s.sheet.hintShown = false;
  }
}

std::string UpperKey(std::string_view key) {
  // Letters match in either case, while longer key codes pass unchanged because bindings compare
  // them whole.
  return key.size() == 1 ? cp850::ToUpper(key) : std::string(key);
}

void SheetMenuEntry(SessionState& s, std::string_view key, double x, double y,
                    std::string_view text, double end) {
  DrawKeyCap(s.screen, key, x, y, 1);
  DrawText(s.screen, FittedStyle(s.screen, kMenuText, x + 35, end, text), x + 35, y, text);
}

void DrawPageKeys(SessionState& s, double x, double y, double textX, double end) {
  constexpr std::string_view kText = "Forrige / N\x91ste tryk";
  DrawText(s.screen, kPageKeys, x, y, "Pg Up    Pg Dn");
  DrawText(s.screen, FittedStyle(s.screen, kMenuText, textX, end, kText), textX, y, kText);
}

HeadingStyles FitHeadings(ScreenState& sc, TextStyle left, double leftX, std::string_view leftText,
                          TextStyle right, double rightX, std::string_view rightText) {
  // Spacings run from widest to none and the first that fits wins; if none does, the loop ends
  // with both at 0 and the texts may still meet.
  for (const HeadingSpacing& spacing : kHeadingSpacings) {
    left.spacing = spacing.left;
    right.spacing = spacing.right;
    // With leftX 15, a title 150 wide and rightX 304, the heading may be at most 133 wide: 15 +
    // 150 + 6 = 171.
    if (leftX + TextWidth(sc, left, leftText) + kHeadingGap <=
        rightX - TextWidth(sc, right, rightText))
      break;
  }
  return {left, right};
}

void OpenSheetHelpPage(SessionState& s, int16_t page) {
  s.info.helpPage = page;
  ShowInformationPage(s);
}

std::optional<ScreenId> ScreenAfterPrint(std::string_view key) {
  if (key == keys::kF6) return ScreenId::kClicheFlaws;
  if (key == keys::kF7) return ScreenId::kComposite;
  if (key == keys::kF8) return ScreenId::kTypes;
  return std::nullopt;
}

std::optional<ScreenId> HandleSheetKey(SessionState& s, const SheetViewKeys& view,
                                       std::string_view key) {
  SheetState& v = s.sheet;
  ClearAfterSheetKey(s, view.screen);
  // Reset before the binding runs, so a code found afterwards comes from this key.
  s.info.messageCode = 0;
  const std::string upper = UpperKey(key);
  const bool bound = ApplyKeyBinding(view.bindings, s, upper);
  if (s.info.messageCode != 0) v.hintShown = true;
  // Leaving takes precedence: no reload is requested for a screen about to be left.
  if (s.shell.exitTarget != 0) return ScreenOfExitTarget(s.shell.exitTarget);
  // Every other key draws the printing again, which puts back what the
  // cleared areas held.
  const bool inKeyLoop = bound && view.endsInKeyLoop(upper);
  // A key without a binding lands here too. The other branch leaves reloadPending alone, so a
  // reload requested by the binding itself, as NewValue does, still happens.
  if (!inKeyLoop) {
    v.reloadPending = true;
  } else {
    ClearBox(s.screen, 97, 357, 204, 390);
    view.menuBar(s);
  }
  return std::nullopt;
}

}  // namespace skv
