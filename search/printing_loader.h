// The printing-data loader of the single-coloured issues. A value's printing
// section describes its printings one after the other; the loader reads it
// sequentially and keeps in s.printing.positionTable the state of every sheet
// position as of the printing it completed last. The search runs it over a
// range of printings, the sheet view up to the printing the user chose.
//
// A pass over a section:
//   EnsurePrintingSection(s);      // looks the section up when issue or value changed
//   FirstLoadedPrinting(s);        // needs s.printing.searchFrom and currentPrinting
//   BeginPrintingPass(s);
//   do LoadNextPrinting(s); while (s.printing.loadedPrinting < wanted);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "search/printing_state.h"

namespace skv {

struct SessionState;

// Looks up the section issueLetter + upper-case currentValue + "DAT" and
// remembers its end as the loader's bound and the issue and value it was
// looked up for. A missing section leaves an empty bound: a pass over it
// returns kEndOfPrintings at once. statusCode is FindSection's.
void LookUpPrintingSection(SessionState& s);
// The same, only when issue or value differ from the ones looked up last.
void EnsurePrintingSection(SessionState& s);

// Starts a pass at the first record of the section: read position, pending
// label and end mark. The position table is kept; positions a printing does
// not mention keep the values the previous printing left.
void BeginPrintingPass(SessionState& s);

// Reads records until the printing whose records were being read is
// complete, then post-processes the table. On return loadedPrinting and
// loadedPrintingText name that printing. Once the data are exhausted the next
// call reports kEndOfPrintings, sets the read position back to the section
// start and reads nothing; so does every further call until the next
// BeginPrintingPass.
void LoadNextPrinting(SessionState& s);

// Sets firstLoadedPrinting for issueLetter + currentValue + currentPrinting:
// some printings are recorded as changes to an earlier one, whose records
// must be applied too. The default is searchFrom.
void FirstLoadedPrinting(SessionState& s);

// The progress text that follows "> Søger " while a search runs: value +
// loaded printing + " <" in 12 characters, or 12 blanks once the loaded
// printing lies beyond the to-printing.
std::string SearchProgressText(const SessionState& s);

// The class a status flag character is shown as outside the sheet view:
// "?" position uncertain, "o" only its column known, "n", or "".
std::string FlagClass(char flag);

// For issue A 4s only: a cliché text with "." at place p loses the
// characters at places p - 1 and p before it is merged ("12.5" -> "15").
std::string StripA4sClicheDot(std::string_view cliche);

}  // namespace skv
