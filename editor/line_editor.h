// The one-line input editor every screen asks with: a small field at a row,
// only the characters that make sense in a stamp designation, currency
// letters and the Roman plate numerals of a position converted as they are
// typed.
#pragma once

#include <string>
#include <string_view>

#include "catalogue/positions.h"

namespace skv {

struct SessionState;

// Asks with s.editor.inputText (the fallback), s.editor.promptKey,
// s.editor.inputX and s.screen.drawY set. Returns with inputText (the answer;
// "" after Esc), inputAborted and inputEscape set. A position prompt of a
// plate-numbered printing turns a plate numeral into the sheet letter and
// may switch s.selection.currentPrinting. Closing the window ends it like Esc.
void EditLine(SessionState& s);
// The editor of the bicoloured screens: no plate numerals, separators only
// in the OF. and RF. prompts, sheet letters A and B only.
void EditLineBicoloured(SessionState& s);

// A screen's prompt: the editor asks for promptKey ("V" value, "T"
// printing, ...) at (x, y) design units, starting from current, and leaves
// the answer as EditLine does. The bicoloured screens pass their editor.
using LineEditor = void (*)(SessionState&);
void Ask(SessionState& s, std::string_view promptKey, std::string_view current, double x, double y,
         LineEditor editLine = EditLine);

// The plates of a plate-numbered printing's sheets: FindSheetPlates in
// catalogue/positions.h.

// A plate numeral typed for P4s or L4s names the printings that plate was
// used in; when the current printing is not one of them it becomes the
// first of them and the cliche table of the new printing is read.
void AdjustPrintingForPlate(SessionState& s, std::string_view numeral);
// Reads the cliche table of the printing a plate numeral switched to.
void ReloadClicheTableForPlate(SessionState& s);

}  // namespace skv
