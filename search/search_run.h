// The search run of the single-coloured issues: every printing of the value
// from the from-printing to the to-printing is loaded, and each sheet
// position (or the pair or strip of three starting there) is tested against
// the criteria of the form. Each hit becomes one line of the result list.
#pragma once

#include <string>
#include <string_view>

namespace skv {

struct SessionState;

// Runs the search with the criteria of s.criteria over the range
// currentPrinting..previousPrinting of issueLetter + currentValue and fills
// s.search.resultLines (hits, then the closing "***" line), foundCount and
// resultLineCount. While it runs, the loader shows its progress and redraws
// the result list at every printing header. When the list is full the
// search stops there and s.search.capacityReached is set.
void RunSearch(SessionState& s);

// The result line of the hit starting at position p of the printing last
// loaded, for the strip length of the form and the current search pass:
// printing, sheet letter and position, types and shortened cliché texts
// (44 characters).
std::string ResultLine(const SessionState& s, int position);

// A cliché text as the result list shows it: at most its last four
// characters, three unless they start with "."; issues P and L show the
// last three.
std::string ShortClicheText(std::string_view issueLetter, std::string_view cliche);

// The closing line of every result list.
std::string ClosingResultLine();

// The progress text that follows "> Søger " while a search runs: value +
// loaded printing + " <" in 12 characters, or 12 blanks once the loaded
// printing lies beyond the to-printing.
std::string SearchProgressText(const SessionState& s);
// Writes "> Søger " and the progress text where the legend's "<Enter> Søg"
// stands; the search does so at every printing header it reads.
void DrawSearchProgress(SessionState& s);

}  // namespace skv
