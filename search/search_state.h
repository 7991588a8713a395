// Fields of the session owned by the search screen of the single-coloured
// issues: the form's cursor and what the user is typing, the working fields
// of a search run and the result list it leaves.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "session/bounded_array.h"

namespace skv {

// The result list holds lines 1..kResultLineCapacity (hits and the closing
// "***" line); element 0 is not used.
inline constexpr int kResultLineCapacity = 26000;
// Every line lives in a slot of this many characters; an empty slot is blank.
inline constexpr size_t kResultLineSlot = 55;
// Rows of the list shown at a time.
inline constexpr int kListRows = 23;

// The field number of the list; the form's rows are the screen's layout
// (search/search_screen.cpp).
inline constexpr int kListField = 4;

// A position's readings as the loader left them, kept while a search reads
// the position with its alternatives split off.
struct LoadedReading {
  int position = 0;
  std::string type;
  std::string cliche;
};

// The live count of the form: how many lines Enter would list for the
// criteria as they stand. A visit shows it once one of them has changed;
// it is counted again whenever the form has changed since.
struct LiveCountState {
  bool shown = false;
  // The form changed since the count (or the count gave way to a key).
  bool pending = false;
  std::string countedFor;  // the form as the count saw it, as FormKey writes it
  // The hits; nothing for a value that does not exist, or while pending.
  std::optional<int32_t> hits;
};

// Which form the search screen shows: the single-coloured issues' or the
// bicoloured issue's.
enum class SearchForm : int8_t { kSingleColoured, kBicoloured };

struct SearchResultState {
  SearchForm form = SearchForm::kSingleColoured;

  int32_t foundCount = -1;       // hits of the last search; -1 before any
  int32_t resultLineCount = -1;  // hits plus the closing line; -1 before any
  BoundedArray<std::string, kResultLineCapacity + 1> resultLines;
  BoundedArray<int16_t, kResultLineCapacity + 1> resultLineActive;  // 1 normal, 0 toned down
  int32_t listScroll = 0;  // lines above the first one shown
  // The strip length of the search that filled the list: the bicoloured
  // list shows the stamps of that strip, whatever F1-F3 chose since.
  int16_t listStripLength = 1;
  // Characters 1-7 of the bicoloured lines of the printing being searched,
  // for the first reading and the alternative pass, and the value and
  // printing they were made for: made once a printing, not once a hit.
  std::array<std::string, 2> linePrintingText;
  std::string linePrintingFor;
  // The list could not take every hit: it stopped at its capacity.
  bool capacityReached = false;
  // Lines 0..linesInUse may hold text; every line above is blank and marked
  // normal, so a new search clears only these.
  int32_t linesInUse = kResultLineCapacity;

  // The cursor: a form row with field 1-3, or field 4 with list row 1-23.
  int16_t cursorRow = 1;
  int16_t cursorField = 1;
  // Where Left returns to from the list.
  int16_t savedFormRow = 1;
  int16_t savedFormField = 2;
  // Text cells of the cursor mark and of the mark drawn before it.
  int16_t markRow = 2, markColumn = 13;
  int16_t previousMarkRow = 2, previousMarkColumn = 13;

  // What the user has typed into the field under the cursor since the
  // cursor came there. Only keys reach it; the printing loader has a record
  // buffer of its own.
  std::string editText;

  // Issue, value and from-printing when the screen was last entered: the
  // list is kept while they stay the same.
  std::string lastSearchIssue;
  std::string lastSearchValue;
  std::string lastSearchFrom;
  // Value and printing range the screen was entered with: leaving with a
  // value that does not exist puts them back.
  std::string enteredValue;
  std::string enteredFrom;
  std::string enteredTo;
  // The last accepted triple of sheet columns (1-10; 0 before any).
  std::array<int16_t, 4> lastColumnTriple{};

  // Working fields of a search run. searchFrom and searchInProgress are the
  // loader's (PrintingState), since it reads them too.
  int32_t searchTo = 0;
  int16_t stopAfterFive = 0;  // issue P, printings 1-5: printing 6 is read, not listed
  int16_t searchPass = 0;     // 1 first reading, 2 no alternatives, 3 alternative readings
  BoundedArray<int16_t, 441> candidateFlags;
  std::vector<LoadedReading> loadedReadings;  // of the printing being searched

  LiveCountState liveCount;
};

}  // namespace skv
