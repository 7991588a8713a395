#include "catalogue/printing_steps.h"

#include <algorithm>

#include "catalogue/catalogue_tables.h"
#include "data/cp850.h"
#include "info/hints.h"
#include "session/session_state.h"

namespace skv {
namespace {

constexpr int16_t kHintNoSuchValue = 6;
constexpr int16_t kHintPrintingRange = 7;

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

// Printings with lettered parts and the joined A4s 2-3: PgUp and PgDn step
// through the parts instead of by number. ("\233" is ø.)
struct LetteredStep {
  std::string_view from;  // value code + printing
  std::string_view to;
};
// clang-format off
constexpr LetteredStep kBackSteps[] = {
    {"A2s4b", "4a"}, {"A2s5", "4b"}, {"A3s3b", "3a"}, {"A3s4", "3b"}, {"A4s8b", "8a"},
    {"A4s9", "8b"}, {"A4s10b", "10a"}, {"A4s11", "10b"}, {"V20\23314b", "14a"},
};
constexpr LetteredStep kForwardSteps[] = {
    {"A2s3", "4a"}, {"A2s4a", "4b"}, {"A3s2", "3a"}, {"A3s3a", "3b"}, {"A4s2-3", "4"},
    {"A4s7", "8a"}, {"A4s8a", "8b"}, {"A4s9", "10a"}, {"A4s10a", "10b"}, {"V20\23314a", "14b"},
};

// The lettered printings keep their letter; every other printing is its number.
constexpr std::string_view kLetteredPrintings[] = {
    "A2s4a", "A2s4b", "A3s3a", "A3s3b", "A4s8a", "A4s8b", "A4s10a", "A4s10b", "V20\23314a", "V20\23314b"};

// A printing number that stands for a lettered or joined printing.
constexpr LetteredStep kCanonicalPrintings[] = {
    {"A2s4", "4a"}, {"A3s3", "3a"}, {"A4s8", "8a"}, {"A4s10", "10a"},
    {"A4s2", "2-3"}, {"A4s3", "2-3"}, {"V20\23314", "14a"},
};
// clang-format on

template <size_t N>
bool Contains(const std::string_view (&table)[N], std::string_view code) {
  return std::find(std::begin(table), std::end(table), code) != std::end(table);
}

template <size_t N>
const LetteredStep* FindStep(const LetteredStep (&table)[N], std::string_view code) {
  for (const LetteredStep& step : table) {
    if (step.from == code) return &step;
  }
  return nullptr;
}

bool StepPrinting(SessionState& s, bool forward) {
  SelectionState& sel = s.selection;
  const std::string code = sel.issueLetter + sel.currentValue + sel.currentPrinting;
  const LetteredStep* lettered =
      forward ? FindStep(kForwardSteps, code) : FindStep(kBackSteps, code);
  bool changed = false;
  if (lettered != nullptr) {
    sel.currentPrinting = std::string(lettered->to);
    changed = true;
  } else {
    const int n = NumericValue(sel.currentPrinting);
    const bool possible = forward ? n < NumericValue(sel.lastPrinting) : n >= 2;
    if (possible) {
      sel.currentPrinting = std::to_string(forward ? n + 1 : n - 1);
      sel.previousPrinting = sel.currentPrinting;
      changed = true;
    } else {
      s.info.messageCode = kHintPrintingRange;
      ShowHint(s);
    }
  }
  NormalisePrinting(s);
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
  sel.currentPrinting = "1";
  s.flaws.redrawMarkers.Clear();
  return accepted;
}

bool StepPrintingBack(SessionState& s) { return StepPrinting(s, false); }

bool StepPrintingForward(SessionState& s) { return StepPrinting(s, true); }

std::string NormalisedPrinting(std::string_view issueLetter, std::string_view value,
                               std::string_view printing) {
  std::string text;
  for (char c : printing) {
    if (c != ' ') text += c;
  }
  const std::string valueCode = std::string(issueLetter) + std::string(value);
  if (!Contains(kLetteredPrintings, valueCode + text)) text = std::to_string(NumericValue(text));
  if (const LetteredStep* canonical = FindStep(kCanonicalPrintings, valueCode + text))
    text = std::string(canonical->to);
  return text;
}

void NormalisePrinting(SessionState& s) {
  SelectionState& sel = s.selection;
  sel.currentPrinting = NormalisedPrinting(sel.issueLetter, sel.currentValue, sel.currentPrinting);
}

}  // namespace skv
