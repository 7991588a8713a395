// The printing data of the single-coloured issues: their variant of the
// pass engine (search/printing_pass.h). A value's printing section describes
// its printings one after the other; a pass keeps in s.printing.positionTable
// the state of every sheet position as of the printing it completed last.
// The search runs it over a range of printings, the sheet view up to the
// printing the user chose.
//
// A pass over a section:
//   EnsurePrintingSection(s);      // looks the section up when issue or value changed
//   FirstLoadedPrinting(s);        // needs s.printing.searchFrom and currentPrinting
//   BeginPrintingPass(s, options);
//   do LoadNextPrinting(s); while (s.printing.loadedPrinting < wanted);
//
// The record handlers and finishing rules that the bicoloured printing data
// share with these (information lines, the reset, the merging of second
// readings, the joined separators) are declared here for its variant.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "search/printing_pass.h"
#include "search/printing_state.h"

namespace skv {

struct SessionState;

// The single-coloured printing data: record kinds, handlers, finishing rules
// (separators, repeat layouts, the Iceland corrections), the first printing
// to apply and the printings that go on in the block behind them.
extern const PrintingVariant kSingleColouredPrintings;

// LoadNextPrinting of the pass engine on the single-coloured printing data.
void LoadNextPrinting(SessionState& s);

// Sets firstLoadedPrinting for issueLetter + currentValue + currentPrinting:
// some printings are recorded as changes to an earlier one, whose records
// must be applied too. The default is searchFrom.
void FirstLoadedPrinting(SessionState& s);

// The classes a status flag character is reduced to. The single-coloured
// printings tell an uncertain position ("?") from one whose column alone is
// known ("o"); the ovals and frames of the bicoloured printings know only
// uncertain and new, and their data mark a new frame cliché "+".
enum class FlagClasses : int8_t { kSingleColoured, kOvals, kFrames };
// The class a status flag character is shown as outside the sheet view:
// "?" position uncertain, "o" only its column known, "n" new cliché, or "".
std::string_view FlagClass(char flag, FlagClasses classes = FlagClasses::kSingleColoured);

// For issue A 4s only: a cliché text with "." at place p loses the
// characters at places p - 1 and p before it is merged ("12.5" -> "15").
std::string StripA4sClicheDot(std::string_view cliche);

// Shared with the bicoloured printing data.

// "I" lines: from the third of a printing on, "I?" marks a whole sheet (the
// third line sheet A, the fourth sheet B, ...) as of unknown positions.
RecordOutcome ApplyInformationLine(SessionState& s, const RecordLine& line);
// "X0" starts the positions afresh; an "X" with any other number keeps them.
RecordOutcome ApplyReset(SessionState& s, const RecordLine& line);
// A reading into a cell by the record's marker: "<" puts it before the
// stored reading, ">" after it (separated by "/"), anything else replaces it.
void MergeReading(std::string& cell, char marker, std::string_view reading);
// Writes text into a cell that does not hold it already: most cells of a
// printing are what the printing before left in them, or empty as before.
void SetText(std::string& cell, std::string_view text);
// The number (1-40) of an extra position, whose record begins with "+" or
// ".": they are numbered in the order of their records, and the count stops
// at the last, which further records then share.
int16_t CountExtraPosition(PrintingState& p);
// A supplement position's mark (column 7) and label (characters 2-5, or 3-6
// behind a "."; its first grave accent and its trailing blanks removed) into
// auxPositionTable.
void ApplyExtraPositionLabel(SessionState& s, int row, const RecordLine& line);
// Finishing rule: in the type and cliché columns of sheets A and B the first
// "//" becomes "/" and a lone "/" goes (a merge with an empty reading leaves
// them).
void JoinSeparators(SessionState& s);

}  // namespace skv
