// What the two forms of the flaw screen share: the cliché flaws of the
// single-coloured issues (flaw_screen.cpp, flaw_keys.cpp) and the frame and
// oval flaws of the bicoloured issue (frame_oval_screen.cpp,
// frame_oval_keys.cpp). A form is a FlawScreenForm record of the steps that
// differ (its loader, entry decoding, printing steps, editor, value
// acceptance, menu and drawing); the prompts, the moves, the following of a
// cliché through the printings, the hint line and the keys that leave are
// written once and take the form of the screen that runs. Only the flaw
// screens' own files include this.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor/line_editor.h"
#include "flaws/cliche_numbers.h"
#include "flaws/flaw_lists.h"
#include "flaws/flaw_positions.h"
#include "flaws/flaw_state.h"
#include "flaws/frame_numbers.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "session/screen_id.h"
#include "session/screen_loop.h"

namespace skv {

struct SessionState;

// What a value prompt changes before it asks, so that Esc, or a refusal
// that changes nothing, can put it back.
struct ValuePromptState {
  std::string followed;
  std::string lastPosition;
  FlawOrder order = FlawOrder::kByPosition;
  std::string printing;
  std::string previous;
};
void RestoreValuePromptState(SessionState& s, const ValuePromptState& saved);

struct FlawScreenForm {
  ScreenId screen;  // the screen as the route table names it
  LineEditor editLine;
  void (*loadTable)(SessionState&);    // the cliché table of the printing
  void (*decodeEntry)(SessionState&);  // the entry of currentPosition
  bool (*stepBack)(SessionState&);     // PgUp, PgDn: true when the printing changed
  bool (*stepForward)(SessionState&);
  void (*normalisePrinting)(SessionState&);
  // A typed value: taken (true), or refused after the hint, saved being
  // what the prompt had changed.
  bool (*acceptValue)(SessionState&);
  void (*valueRefused)(SessionState&, const ValuePromptState& saved);
  void (*valueTaken)(SessionState&);  // the value's data read and the screen's parts drawn
  void (*drawMenu)(SessionState&);
  void (*drawStatic)(SessionState&);  // the menu and the lines at the foot
  void (*drawScreen)(SessionState&);  // one redraw
  // Number order (C, O): whether it is open for the value, the series
  // limits, the series of the printing shown, the prompt's key for the
  // editor, and what is drawn before it asks.
  bool (*numberOrderOpen)(const SessionState&);
  void (*loadLimits)(SessionState&);
  int (*printingSeries)(SessionState&);
  std::string_view numberPromptKey;
  void (*beforeNumberPrompt)(SessionState&);  // may be nullptr
  // F12: the series print in the form's words (true), or a beep where it
  // is closed (false).
  bool (*printSeries)(SessionState&);
};
extern const FlawScreenForm kClicheFlawForm;
extern const FlawScreenForm kFrameOvalFlawForm;
// The form of the screen that runs (s.flaws.screenKind).
const FlawScreenForm& FormOf(const SessionState& s);

// ---------------------------------------------------------------------------
// Keys

inline constexpr int16_t kHintSeries = 1;
inline constexpr int16_t kHintSetting = 2;
inline constexpr int16_t kHintNumber = 3;
inline constexpr int16_t kHintFrameNumber = 4;
inline constexpr int16_t kHintNoSuchValue = 6;
inline constexpr int16_t kHintPrinting = 7;
inline constexpr int16_t kHintPosition = 8;

inline constexpr int kFlawScreenIssueLines = 17;
inline constexpr double kPromptX = 120;
inline constexpr double kValuePromptY = 305;
inline constexpr double kPrintingPromptY = 320;
inline constexpr double kPositionPromptY = 335;
inline constexpr double kNumberPromptY = 350;
inline constexpr double kFramePromptY = 365;
inline constexpr size_t kClicheField = 6;

bool ByPosition(const SessionState& s);
void Hint(SessionState& s, int16_t code);
std::string Padded(std::string text, size_t width);
// The lines at the foot: the printing description or the issue's lines.
void ShowFoot(SessionState& s);
void RefreshPrintingInfo(SessionState& s);
// currentPosition from the position text, and the entry decoded.
void DecodePosition(SessionState& s);
// After the printing changed: its table, the position fitted to its sheets,
// the followed cliché found.
void LoadChangedPrinting(SessionState& s);

void MoveByPosition(SessionState& s, PositionStep step);
void MoveByNumber(SessionState& s, NumberStep step);
// Home and End by position; false in number order, where they do nothing.
bool SheetEnd(SessionState& s, PositionStep step);
// PgUp and PgDn by position; false in number order.
bool StepPrinting(SessionState& s, bool forward);

void ValuePrompt(SessionState& s);
void PrintingPrompt(SessionState& s);
void PositionPrompt(SessionState& s, const std::string& key);
void NumberPrompt(SessionState& s);
// Every page of the series in the series box; after the key that ends it
// the screen goes on as it was.
void PrintSeries(SessionState& s);

// The keys both forms give the same meaning: F1-F8 and Esc.
std::span<const KeyBinding> CommonKeyBindings();
// One key: the hint of the last key cleared, the key looked up in the
// form's bindings, then in the common ones, then passed to its letters;
// then the prompt area cleared and the hint drawn. The screen to go to when
// the key leaves.
std::optional<ScreenId> HandleFlawScreenKey(SessionState& s, std::string_view key,
                                            std::span<const KeyBinding> bindings,
                                            bool (*letter)(SessionState&, const std::string&));

// The frame the bicoloured form shows: by position and in oval order the
// position's (named by its setting and period), in frame order the chosen
// RF. number in the period chosen.
ShownFrame CurrentFrame(const SessionState& s);
// The labels of P, O and R in the bicoloured form's menu.
void DrawBicolouredLetterLabels(SessionState& s);

// ---------------------------------------------------------------------------
// Drawing

// The texts both forms draw alike.
namespace flaw_layout {
// clang-format off
inline constexpr TextStyle kTitle         {GlyphSet::kDefault, Palette::kNearBlack, 1, 3, TextAlign::kCentred};
inline constexpr TextStyle kValueHeading  {GlyphSet::kDefault, Palette::kNearBlack, 2, 4, TextAlign::kCentred};
inline constexpr TextStyle kClicheHeading {GlyphSet::kDefault, Palette::kNearBlack, 2, 3, TextAlign::kCentred};
inline constexpr TextStyle kTypeLine      {GlyphSet::kDefault, Palette::kNearBlack, 1, 2, TextAlign::kCentred};
inline constexpr TextStyle kMenuLabel     {GlyphSet::kDefault, Palette::kNearBlack, 1, 3, TextAlign::kLeft};
inline constexpr TextStyle kPageKeys      {GlyphSet::kDefault, Palette::kKeyCap,    0, 1, TextAlign::kLeft};
// clang-format on
inline constexpr Palette kNumberOrderTitle = Palette::kChocolate;
inline constexpr Palette kNoClicheColour = Palette::kLightGrey;
inline constexpr Palette kUncertainBackground = Palette::kSilver;
inline constexpr Palette kCurrentPrintingColour = Palette::kGreen;
inline constexpr std::string_view kPositionTitle =
    "Klich\x82"
    "fejl p\x86 de enkelte positioner i arket";
// Wider than the titles' own span at x 200-438: our glyph sets draw them wider.
inline constexpr Box kTitleBox{150, 0, 490, 14};
// The status codes of a cliché new in its printing.
inline bool MarksNewCliche(std::string_view flag) {
  return flag.size() == 1 && std::string_view("nFNUVWX").find(flag[0]) != std::string_view::npos;
}
}  // namespace flaw_layout

struct MenuEntry {
  std::string_view key;
  double keyX, keyY;
  std::string_view label;
  double labelX, labelY;
};
void DrawMenuEntries(SessionState& s, std::span<const MenuEntry> entries);
// The arrows' key caps of the menus.
void DrawArrowKeyCaps(SessionState& s);

// The series box: its label at y 24 and up to three lines of printings at
// 35, 46 and 57, centred at x 47; the box is cleared first.
void DrawSeriesBoxText(SessionState& s, const SeriesBox& box);
// The left column: its heading centred at (47, headingY) and the list lines
// at y 82 + 11 i, each piece at its column, in green when it names the
// value and printing shown; what is below the last line is cleared. An
// empty heading clears the column.
void DrawListColumn(SessionState& s, std::string_view heading, double headingY,
                    const std::vector<ListLine>& lines, bool valueOrPrintingChanged);

// "Tryk " + printing (with the mark of a new printing) and the position as
// the position box shows it, centred at their places; the position text of
// the session takes the box's form.
struct PrintingAndPositionPlace {
  Box box;
  double printingX, printingY;
  double positionX, positionY;
};
void DrawPrintingAndPosition(SessionState& s, const PrintingAndPositionPlace& place, bool changed);

}  // namespace skv
