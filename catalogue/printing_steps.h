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

// The bicoloured issue's printings, under its naming (kBicolouredNaming).

// Rewrites currentPrinting as the data know it ("16ø33a" -> "33A", " 07"
// -> "7", 2s "3" -> "3a", 8ø "10" -> "9b-10", 4ø "97" -> "96-97"), then
// chooses the sheet shown.
void NormaliseBicolouredPrinting(SessionState& s);
// s.sheet.currentSheet: sheet B stays shown when it was (2); otherwise
// sheet A (1); a printing of one sheet has none (0).
void ChooseBicolouredSheet(SessionState& s);
// Takes s.editor.inputText as the new bicoloured value: currentValue becomes
// it (lower case), currentClicheText its first OF. number ("1.1" for the
// values numbered in series, "1" for the others) and the printing its first
// ("1", "1a" for 20 øre). The four aur values are taken in the Iceland group
// only. A value refused shows hint 6 and puts inputText back to
// inputPrevious; value, printing and C-number stay. Either way the flaw
// screen's redraw markers are cleared. True when the value was taken.
bool AcceptBicolouredValue(SessionState& s);
// PgUp / PgDn through the bicoloured printings: the lettered parts, the
// joined printings (PgUp from 4s 4 gives 2-3 at once), else by number; at
// the first or the last printing hint 7 and nothing changes. After a step
// the printing is normalised and the sheet chosen. True when it changed.
bool StepBicolouredPrintingBack(SessionState& s);
bool StepBicolouredPrintingForward(SessionState& s);
// The bicoloured search's printing range (from currentPrinting, to
// previousPrinting) over a joined printing: a range from its second
// printing starts at its first ("4s3" -> from 2), one from its first goes to
// its second at least ("4s2" -> to 3). A wider range is kept.
void WidenToJoinedPrinting(SessionState& s);

// The printings of the bicoloured issue that were printed one sheet at a
// time (value and printing in code page 850): 2 skilling 3a, 3 skilling 5,
// 5 øre 2 and 4, 20 øre 1a, 1b, 5 and 7, and every printing of the values
// printed so throughout (8s, 16s, 48s, 3ø, 12ø, 16ø, 25ø, 50ø, 100ø, the
// cents values and the four aur values). The others have sheets A and B.
bool IsOneSheetBicolouredPrinting(std::string_view value, std::string_view printing);

}  // namespace skv
