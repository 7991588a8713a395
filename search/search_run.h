// The search run: every printing of the value from the from-printing to the
// to-printing is loaded, and each sheet position (or the pair or strip of
// three starting there) is tested against the criteria of the form. Each
// hit becomes one line of the result list.
//
// The run is written once for both issue kinds. What differs is a
// SearchVariant: the printing data it loads, the sheets it searches, the
// tests each stamp of a strip must pass, the line a hit is listed with, and
// the few rules of its own (issue P's printings 1-5, the strips it does not
// list, where its progress stands). kSingleColouredSearch is the search of
// the single-coloured issues; the bicoloured search is a second variant
// with the bicoloured loader, two sheets, its frame and oval tests and its
// own line.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "search/printing_pass.h"

namespace skv {

struct SessionState;
struct SearchCriteriaState;

// The sheets a variant searches: 4 (A-D, supplement positions from 401)
// or 2 (A and B, supplement positions from 201). Alternatives are read on
// the first two sheets in the second pass of either.
struct SearchGeometry {
  int16_t sheets = 4;
};

// One test every stamp of a strip must pass: its criterion for stamp k is
// (criteria.*criterion)[k], and passes() is asked only where that is not
// "·" (every test lets a position through on "·"). stamp is the position of
// the stamp, position that of the strip's first stamp, columnCriterion the
// stamp's column criterion.
using StampTestFn = bool (*)(const SessionState& s, const std::string& criterion, int stamp,
                             int position, const std::string& columnCriterion);
struct StampTest {
  std::array<std::string, 4> SearchCriteriaState::*criterion;
  StampTestFn passes;
};

// Writes the result line of the hit starting at position into its slot of
// the list (kResultLineSlot characters, blank-padded), reusing the slot.
using LineBuilder = void (*)(const SessionState& s, int position, std::string& slot);

// The hooks a variant may leave out are nullptr.
struct SearchVariant {
  const PrintingVariant* printings = nullptr;
  SearchGeometry geometry;
  std::span<const StampTest> stampTests;  // in the order they are asked
  LineBuilder buildLine = nullptr;
  // The exchange of printings recorded in each other's place that Enter
  // makes in the form before it searches (and a hand-over before another
  // screen opens): A4s 2 and 3, the bicoloured pairs.
  void (*adjustRange)(SessionState& s) = nullptr;
  // Once searchFrom and searchTo are set from the form: a range the variant
  // reads wider (4 skilling 1-12 of the bicoloured issue is every printing
  // but 13).
  void (*widenRange)(SessionState& s) = nullptr;
  // Before every load of a printing (issue P reads printing 6 with 1-5).
  void (*beforeLoad)(SessionState& s) = nullptr;
  // After every load of a printing up to the end of the range, before it is
  // searched: corrections of the tables that only the search makes.
  void (*afterLoad)(SessionState& s) = nullptr;
  // Whether a match starting at position is listed; nullptr: every one.
  bool (*listed)(const SessionState& s, int position) = nullptr;
  // At every printing header of Enter's search: the progress line and the
  // list drawn again. The live count draws nothing.
  PrintingProgress progress = nullptr;
  // When Enter's list is complete, before the legend is written back.
  void (*finishList)(SessionState& s) = nullptr;
  // At the end: the legend the progress line stood on written back.
  void (*restoreLegend)(SessionState& s) = nullptr;
};

extern const SearchVariant kSingleColouredSearch;

// Runs the search of the variant with the criteria of s.criteria over the
// range currentPrinting..previousPrinting of issueLetter + currentValue and
// fills s.search.resultLines (hits, then the closing "***" line),
// foundCount and resultLineCount. While it runs, the progress is shown and
// the result list redrawn at every printing header. When the list is full
// the search stops there and s.search.capacityReached is set.
void RunSearch(SessionState& s, const SearchVariant& variant);
// The search of the single-coloured issues.
void RunSearch(SessionState& s);

// The number of lines Enter's search would list for the form as it stands
// (its hits, the closing line not counted): the same run with the same
// rules, Enter's exchange of printings included, without drawing anything
// and without writing a line. The session is left exactly as it was: the
// list, the form, the loader's tables and where its passes stand. stop, when
// given, is asked after every printing loaded; once it says so the count
// gives up and returns nothing.
std::optional<int32_t> CountSearchHits(SessionState& s, const SearchVariant& variant,
                                       bool (*stop)(SessionState& s) = nullptr);

// Printings 2 and 3 of 4 skilling 1864 are recorded in the other's place:
// the from-printing is exchanged before a search and before another screen
// opens. The single-coloured search's exchange of printings.
void ApplyA4sAdjustment(SessionState& s);

// The result line of the hit starting at position p of the printing last
// loaded, for the strip length of the form and the current search pass:
// printing, sheet letter and position, types and shortened cliché texts
// (44 characters). The single-coloured search's line builder.
std::string ResultLine(const SessionState& s, int position);

// A cliché text as the result list shows it: at most its last four
// characters, three unless they start with "."; issues P and L show the
// last three.
std::string ShortClicheText(std::string_view issueLetter, std::string_view cliche);
// The same as a view of the text itself, for the lines a search writes by
// the thousand.
std::string_view ShortClichePart(std::string_view issueLetter, std::string_view cliche);

// The closing line of every result list.
std::string ClosingResultLine();

// The progress text that follows "> Søger " while a search runs: value +
// loaded printing + " <" in 12 characters, or 12 blanks once the loaded
// printing lies beyond the to-printing.
std::string SearchProgressText(const SessionState& s);
// Writes "> Søger " and the progress text where the legend's "<Enter> Søg"
// stands (row 14 of the single-coloured form, or the row given); the search
// does so at every printing header.
void DrawSearchProgress(SessionState& s);
void DrawSearchProgress(SessionState& s, int row);
// The legend's "<Enter> Søg" at column 3 of the row, over the progress line.
void WriteSearchLegend(SessionState& s, int row);

}  // namespace skv
