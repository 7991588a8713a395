/*
 * Applies value and printing choices to the session state that several screens share. A typed
 * value is lowercased and looked up in fixed tables, and the starting C-number or OF. number found
 * there doubles as the sign that the value exists. Printing steps try the naming's special
 * successors first and fall back to plain arithmetic, after which the result is rewritten in its
 * normalised form. For bicoloured printings the sheet is chosen last, because its table is keyed
 * by normalised printings. Functions that can refuse return false and have already shown the hint.
 */
#include "catalogue/printing_steps.h"

#include <algorithm>
#include <optional>

#include "catalogue/catalogue_tables.h"
#include "data/cp850.h"
#include "info/hints.h"
#include "session/session_state.h"

namespace skv {
namespace {

constexpr int16_t kHintNoSuchValue = 6;
constexpr int16_t kHintPrintingRange = 7;
// A newly chosen value opens at its first printing.
const std::string kFirstPrinting = "1";

// The values with cliche flaws, by the C-number a newly chosen one starts
// with: "1.1" or "1".
// clang-format off
constexpr std::string_view kStartAtSeriesOne[] = {
    "C3c", "P2s", "P4s", "L4s", "L8s", "A2s", "A4s", "M4\x9b", "I3a", "I5a"};
constexpr std::string_view kStartAtOne[] = {
    "C4c", "P8s", "P16s", "A3s", "A8s", "A16s",
    "V1\x9b", "V5\x9b", "V10\x9b", "V15\x9b", "V20\x9b", "V24\x9b", "V1c", "V2c", "V5c", "V8c",
    "M2s", "M4s", "M16s", "M1\x9b", "M3\x9b", "M5\x9b", "M8\x9b", "M10\x9b", "M15\x9b", "M20\x9b", "M32\x9b",
    "I2s", "I3s", "I4s", "I8s", "I16s", "I4a", "I6a", "I10a", "I16a", "I20a", "I40a",
    "J4s", "J8s", "J3a", "J4a", "J5a", "J10a", "J16a", "J20a", "J50a"};
// clang-format on

// The bicoloured printings of one sheet: whole values, and single printings
// of values whose other printings have two sheets.
// clang-format off
constexpr std::string_view kOneSheetBicolouredValues[] = {
    "8s", "16s", "48s", "3\x9b", "12\x9b", "16\x9b", "25\x9b", "50\x9b", "100\x9b",
    "1c", "3c", "4c", "5c", "7c", "10c", "12c", "14c", "50c", "4a", "25a", "50a", "100a"};
// Keys are value and printing run together. The octal escape \233 is the same byte as \x9b, but it
// ends after three digits, whereas a hex escape would swallow the printing digit that follows.
constexpr std::string_view kOneSheetBicolouredPrintings[] = {
    "2s3a", "3s5", "5\2332", "5\2334", "20\2331a", "20\2331b", "20\2335", "20\2337"};
// clang-format on

// The bicoloured values by the OF. number a newly chosen one starts with;
// the Iceland aur values only while the Iceland group is chosen.
// clang-format off
constexpr std::string_view kOvalsAtSeriesOne[] = {
    "2s", "4s", "3\x9b", "4\x9b", "8\x9b", "12\x9b", "16\x9b"};
constexpr std::string_view kOvalsAtOne[] = {
    "3s", "8s", "16s", "48s", "5\x9b", "20\x9b", "25\x9b", "50\x9b", "100\x9b",
    "1c", "3c", "4c", "5c", "7c", "10c", "12c", "14c", "50c"};
constexpr std::string_view kIcelandOvals[] = {"4a", "25a", "50a", "100a"};
// clang-format on
// 20 øre's first printing is its part 1a.
constexpr std::string_view kTwentyOre = "20\x9b";
const std::string kTwentyOreFirstPrinting = "1a";
constexpr int16_t kSheetNone = 0;
constexpr int16_t kSheetA = 1;
constexpr int16_t kSheetB = 2;

// Exact byte comparison, so the caller must pass the value part in lower case; an empty code
// matches nothing in these tables.
template <size_t N>
bool Contains(const std::string_view (&table)[N], std::string_view code) {
  return std::find(std::begin(table), std::end(table), code) != std::end(table);
}

// Shared by both directions and both namings. A named step wins over arithmetic and leaves
// previousPrinting alone.
bool StepPrinting(SessionState& s, const PrintingNaming& naming, bool forward) {
  SelectionState& sel = s.selection;
  const std::optional<std::string> named =
      NamedPrintingStep(naming, sel.issueLetter, sel.currentValue, sel.currentPrinting, forward);
  bool changed = false;
  if (named) {
    sel.currentPrinting = *named;
    changed = true;
  } else {
    const int n = NumericValue(sel.currentPrinting);
    // Going back needs at least 2, so the result never drops below 1. With lastPrinting "5", a
    // forward step from 4 gives 5, and one from 5 shows the hint.
    const bool possible = forward ? n < NumericValue(sel.lastPrinting) : n >= 2;
    if (possible) {
      sel.currentPrinting = std::to_string(forward ? n + 1 : n - 1);
      // Copied before normalisation, so previousPrinting holds the bare number even when
      // currentPrinting then becomes a lettered or joined name.
      sel.previousPrinting = sel.currentPrinting;
      changed = true;
    } else {
      s.info.messageCode = kHintPrintingRange;
      ShowHint(s);
    }
  }
  if (changed || naming.normaliseAtLimit) NormalisePrinting(s, naming);
  return changed;
}

}  // namespace

std::string InitialClicheNumber(std::string_view valueCode) {
  if (Contains(kStartAtSeriesOne, valueCode)) return "1.1";
  if (Contains(kStartAtOne, valueCode)) return "1";
  return {};
}

bool AcceptFlawValue(SessionState& s) {
  SelectionState& sel = s.selection;
  const std::string typed = cp850::ToLower(s.editor.inputText);
  // Only the typed part is lowercased; the issue letter keeps its case, as the table keys need:
  // "A" and "4S" give "A4s", hence "1.1".
  const std::string initial = InitialClicheNumber(sel.issueLetter + typed);
  const bool accepted = !initial.empty();
  if (accepted) {
    sel.currentValue = typed;
    s.flaws.currentClicheText = initial;
  } else {
    s.info.messageCode = kHintNoSuchValue;
    ShowHint(s);
    s.editor.inputText = s.editor.inputPrevious;
  }
  // Runs on refusal too, so a caller that wants the old printing back must save it first, as the
  // composite screen's value prompt does.
  sel.currentPrinting = kFirstPrinting;
  s.flaws.redrawMarkers.Clear();
  return accepted;
}

bool StepPrintingBack(SessionState& s, const PrintingNaming& naming) {
  return StepPrinting(s, naming, false);
}

bool StepPrintingForward(SessionState& s, const PrintingNaming& naming) {
  return StepPrinting(s, naming, true);
}

void NormalisePrinting(SessionState& s, const PrintingNaming& naming) {
  SelectionState& sel = s.selection;
  sel.currentPrinting =
      PrintingName(naming, sel.issueLetter, sel.currentValue, sel.currentPrinting);
}

void NormaliseBicolouredPrinting(SessionState& s) {
  NormalisePrinting(s, kBicolouredNaming);
  ChooseBicolouredSheet(s);
}

void ChooseBicolouredSheet(SessionState& s) {
  int16_t& sheet = s.sheet.currentSheet;
  // Anything but sheet B becomes A, including the 0 left by a one-sheet printing. The one-sheet
  // test comes second so that it overrides B as well; B is then forgotten, and stepping on to a
  // two-sheet printing opens A.
  if (sheet != kSheetB) sheet = kSheetA;
  if (IsOneSheetBicolouredPrinting(s.selection.currentValue, s.selection.currentPrinting))
    sheet = kSheetNone;
}

bool AcceptBicolouredValue(SessionState& s) {
  SelectionState& sel = s.selection;
  const std::string typed = cp850::ToLower(s.editor.inputText);
  std::string initial;
  if (Contains(kOvalsAtSeriesOne, typed)) initial = "1.1";
  if (Contains(kOvalsAtOne, typed)) initial = "1";
  // The three tables share no value, so at most one of these tests sets the number. Outside the
  // Iceland group an aur value leaves it empty and is refused below.
  if (Contains(kIcelandOvals, typed) && sel.icelandGroup == 1) initial = "1";
  s.flaws.redrawMarkers.Clear();
  if (initial.empty()) {
    // Value and printing stay as they were: the screen goes on showing them.
    s.info.messageCode = kHintNoSuchValue;
    ShowHint(s);
    s.editor.inputText = s.editor.inputPrevious;
    return false;
  }
  sel.currentValue = typed;
  s.flaws.currentClicheText = initial;
  sel.currentPrinting = typed == kTwentyOre ? kTwentyOreFirstPrinting : kFirstPrinting;
  return true;
}

bool StepBicolouredPrintingBack(SessionState& s) {
  const bool changed = StepPrintingBack(s, kBicolouredNaming);
  // The step has already normalised the printing, which the sheet lookup relies on. At a limit the
  // sheet stays as it was.
  if (changed) ChooseBicolouredSheet(s);
  return changed;
}

bool StepBicolouredPrintingForward(SessionState& s) {
  const bool changed = StepPrintingForward(s, kBicolouredNaming);
  if (changed) ChooseBicolouredSheet(s);
  return changed;
}

void WidenToJoinedPrinting(SessionState& s) {
  SelectionState& sel = s.selection;
  const std::string valueCode = "T" + sel.currentValue;
  for (const JoinedPrinting& joined : JoinedPrintings()) {
    // A value may have several joined printings, so the search goes on until one contains
    // currentPrinting; if none does, the range is unchanged.
    if (joined.valueCode != valueCode) continue;
    // The range is typed in numbers: 8 øre's 9b is printing 9.
    const std::string first = std::to_string(NumericValue(joined.first));
    // For a joined 2-3, a range from 3 now starts at 2 and its end is untouched.
    if (sel.currentPrinting == joined.second) {
      sel.currentPrinting = first;
      return;
    }
    if (sel.currentPrinting == first) {
      // Only raises the end: for 2-3, a range 2 to 2 becomes 2 to 3, while 2 to 7 stays.
      if (NumericValue(sel.previousPrinting) < NumericValue(joined.second))
        sel.previousPrinting = std::string(joined.second);
      return;
    }
  }
}

// The value alone decides first; otherwise the joined key must match, so 5 øre printing 2 is found
// but printing 3 is not.
bool IsOneSheetBicolouredPrinting(std::string_view value, std::string_view printing) {
  return Contains(kOneSheetBicolouredValues, value) ||
         Contains(kOneSheetBicolouredPrintings, std::string(value) + std::string(printing));
}

}  // namespace skv
