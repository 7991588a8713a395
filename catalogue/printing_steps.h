// The small operations the cliche-flaw screens share with the sheet view and
// the composite cliches: taking a newly typed value, stepping the printing
// with PgUp/PgDn, writing a printing in the form the data know it by, and
// telling how many sheets a bicoloured printing has.
// The printing operations take the naming of the printings
// (catalogue/printing_names.h); the single-coloured one is the default, and
// the bicoloured screens pass theirs.
#pragma once

#include <string>
#include <string_view>

#include "catalogue/printing_names.h"

namespace skv {

struct SessionState;

// The C-number a newly chosen value starts with: "1.1" for values numbered
// in series or by plates, "1" for the others; "" for a value without cliche
// flaws.
std::string InitialClicheNumber(std::string_view valueCode);

// Takes s.editor.inputText as the new value of the current issue when the
// issue + value has cliche flaws: currentValue becomes it (lower case) and
// currentClicheText its first C-number. Otherwise hint 6 ("Værdi findes
// ikke") is shown, inputText falls back to inputPrevious and value and
// C-number stay. Either way currentPrinting becomes "1" and the flaw
// screen's redraw markers are cleared. True when the value was taken.
bool AcceptFlawValue(SessionState& s);

// PgUp / PgDn: the previous / next printing under a naming, lettered parts
// included ("8a" -> "8b" -> "9") and joined printings stepped over ("2-3"
// -> "4"). At the first or the last printing hint 7 is shown and the
// printing stays. previousPrinting follows a numeric step. The printing is
// normalised after a step, and where the naming says so also at the limit.
// True when the printing changed.
bool StepPrintingBack(SessionState& s, const PrintingNaming& naming = kSingleColouredNaming);
bool StepPrintingForward(SessionState& s, const PrintingNaming& naming = kSingleColouredNaming);

// Rewrites currentPrinting as the data know it (PrintingName): for the
// single-coloured issues blanks removed, the number alone (" 07" -> "7",
// "12x" -> "12") except for the lettered printings, and A2s 4 -> 4a, A3s 3 ->
// 3a, A4s 8 -> 8a, A4s 10 -> 10a, A4s 2 and 3 -> 2-3, V20ø 14 -> 14a.
void NormalisePrinting(SessionState& s, const PrintingNaming& naming = kSingleColouredNaming);

// The printings of the bicoloured issue that were printed one sheet at a
// time (value and printing in code page 850): 2 skilling 3a, 3 skilling 5,
// 5 øre 2 and 4, 20 øre 1a, 1b, 5 and 7, and every printing of the values
// printed so throughout (8s, 16s, 48s, 3ø, 12ø, 16ø, 25ø, 50ø, 100ø, the
// cents values and the four aur values). The others have sheets A and B.
bool IsOneSheetBicolouredPrinting(std::string_view value, std::string_view printing);

}  // namespace skv
