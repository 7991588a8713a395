#include "search/search_run.h"

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/catalogue_tables.h"
#include "catalogue/positions.h"
#include "data/cp850.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "search/printing_loader.h"
#include "search/result_list.h"
#include "session/session_state.h"

namespace skv {

namespace {

namespace col = position_column;

// Criterion markers of the form.
constexpr std::string_view kNoCriterion = "\xfa";   // "·"
constexpr std::string_view kMustBeAbsent = "\xf6";  // "÷"
constexpr std::string_view kMustBePresent = "*";
constexpr std::string_view kTopRow = "\x9b";  // "ø"
constexpr std::string_view kBottomRow = "n";

// Column 3 of a position without an alternative reading.
constexpr std::string_view kNoAlternative = " ";

constexpr int kLastSheetA = kSheetSize;
constexpr int kLastSheetB = 2 * kSheetSize;
constexpr int kFirstExtraPosition = kLastSheetPosition + 1;

// Search passes over one printing.
constexpr int16_t kFirstReading = 1;     // alternatives split off, first readings tested
constexpr int16_t kOnlyReading = 2;      // the printing has no alternatives
constexpr int16_t kAlternativePass = 3;  // positions 1-200 read with their alternatives

constexpr size_t kResultLineWidth = 44;

constexpr int kLegendRow = 14;
constexpr int kLegendColumn = 3;
// The progress line of a search stands where the legend's "<Enter> Søg" is.
constexpr int kProgressRow = kLegendRow;
constexpr int kProgressColumn = kLegendColumn;
constexpr Palette kProgressColour = Palette::kBrown;
constexpr size_t kProgressWidth = 12;

// The printing up to which the results of issue P's range 1-5 are listed:
// printing 6 is recorded on top of printing 5 and has to be read with it.
constexpr int32_t kLastListedOfFive = 5;
// A range that ends at 999 means every printing except 13, which the
// catalogue keeps apart.
constexpr int32_t kAllPrintings = 999;
constexpr int32_t kKeptApartPrinting = 13;

bool IsNone(const std::string& criterion) { return criterion.empty() || criterion == kNoCriterion; }

const std::string& TypeOf(const SessionState& s, int position) {
  return s.printing.positionTable.Get(position, col::kType);
}
const std::string& ClicheOf(const SessionState& s, int position) {
  return s.printing.positionTable.Get(position, col::kCliche);
}
const std::string& FlagOf(const SessionState& s, int position) {
  return s.printing.positionTable.Get(position, col::kFlag);
}
bool HasAlternative(const SessionState& s, int position) {
  return s.printing.positionTable.Get(position, col::kAltType) != kNoAlternative;
}

std::string Fit(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

void BuildResultLine(const SessionState& s, int position, std::string& line);

// ---------------------------------------------------------------------------
// Position ranges

enum class Loop { kMatching, kCollecting };

// Calls visit(p) for the positions a loop goes through; visit returns false
// to end the loop early.
template <typename Visit>
bool ForEachPosition(const SessionState& s, Loop loop, Visit visit) {
  const PrintingState& p = s.printing;
  const int strip = s.criteria.stripLength;
  const int last = kLastSheetPosition + p.extraPositionCount;
  const bool alternativePass = s.search.searchPass == kAlternativePass;
  for (int position = 1; position <= last; ++position) {
    // Sheets that the printing does not have are passed over; its supplement
    // positions follow the last sheet it has.
    if ((p.sheetCount == 1 && position == kLastSheetA + 1) ||
        (p.sheetCount == 2 && position == kLastSheetB + 1)) {
      if (p.extraPositionCount == 0) break;
      position = kFirstExtraPosition;
    }
    if (loop == Loop::kMatching && strip > 1 && p.sheetCount < 4 && position > kLastSheetB) break;
    // Supplement positions stand alone: they have no neighbours.
    if (strip > 1 && position > kLastSheetPosition) break;
    if (loop == Loop::kCollecting && alternativePass &&
        (position > kLastSheetPosition || (p.sheetCount == 1 && position > kLastSheetA))) {
      break;
    }
    if (!visit(position)) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Matching

bool ColumnKeeps(const std::string& criterion, int position) {
  if (IsNone(criterion)) return true;
  if (criterion == kTopRow) {
    return (position >= 1 && position <= 10) || (position >= 101 && position <= 110);
  }
  if (criterion == kBottomRow) return (position >= 91 && position <= 100) || position >= 191;
  const char digit = criterion[0];
  if (digit >= '0' && digit <= '9') return position % 10 == digit - '0';
  return true;  // not a column the form offers: no criterion
}

// "*" asks for an entry; on sheets C and D it cannot be combined with a
// column, whose numbering those sheets do not share.
bool PresentPasses(const std::string& text, int position, const std::string& columnCriterion) {
  if (text.empty()) return false;
  return !(position > kLastSheetB && !IsNone(columnCriterion));
}

bool ClichePasses(const std::string& criterion, const std::string& cliche, int position,
                  const std::string& columnCriterion) {
  if (IsNone(criterion)) return true;
  if (criterion == kMustBeAbsent) return cliche.empty();
  if (criterion == kMustBePresent) return PresentPasses(cliche, position, columnCriterion);
  return cliche == criterion;
}

// The first two characters of a type text in upper case, a one-character
// text followed by a blank: "2a" -> "2A", "2" -> "2 ".
std::string TypeHead(const std::string& type) {
  std::string head = cp850::ToUpper(type.substr(0, 2));
  head.resize(2, ' ');
  return head;
}

bool TypePasses(const SessionState& s, const std::string& criterion, const std::string& type,
                int position, const std::string& columnCriterion) {
  if (IsNone(criterion)) return true;
  // A position of unknown type is let through or kept out as a whole.
  if (type == "?") return s.criteria.includeUnknownTypes == 1;
  if (criterion == kMustBeAbsent) return type.empty();
  if (criterion == kMustBePresent) return PresentPasses(type, position, columnCriterion);
  // A type code: "2" matches 2 and 2a but not 12; "2A" only 2a; "2 " only 2.
  if (NumericValue(type) != NumericValue(criterion)) return false;
  if (criterion.size() == 1) return !type.empty() && type[0] == criterion[0];
  return TypeHead(type) == criterion.substr(0, 2);
}

bool Matches(const SessionState& s, int position) {
  const SearchCriteriaState& c = s.criteria;
  const int strip = c.stripLength;
  if (!ColumnKeeps(c.columnCriterion[1], position)) return false;
  // A pair cannot start in column 10, a strip of three not in column 9.
  const int column = position % 10;
  if (strip > 1 && column == 0) return false;
  if (strip > 2 && column == 9) return false;
  if (s.search.searchPass == kAlternativePass) {
    bool any = false;
    for (int k = 0; k < strip; ++k) any = any || HasAlternative(s, position + k);
    if (!any) return false;
  }
  for (int k = 1; k <= strip; ++k) {
    const int stamp = position + k - 1;
    const std::string& columnCriterion = c.columnCriterion[static_cast<size_t>(k)];
    if (!ClichePasses(c.clicheCriterion[static_cast<size_t>(k)], ClicheOf(s, stamp), position,
                      columnCriterion)) {
      return false;
    }
    if (!TypePasses(s, c.typeCriterion[static_cast<size_t>(k)], TypeOf(s, stamp), position,
                    columnCriterion)) {
      return false;
    }
  }
  return true;
}

void MatchPositions(SessionState& s) {
  SearchResultState& r = s.search;
  // Flags a loop does not reach must not survive from an earlier printing.
  r.candidateFlags.Fill(0);
  ForEachPosition(s, Loop::kMatching, [&](int position) {
    r.candidateFlags.At(position, s.statusCode) = Matches(s, position) ? 1 : 0;
    return true;
  });
}

// ---------------------------------------------------------------------------
// Collecting

bool IsListed(const SessionState& s, int position) {
  const int strip = s.criteria.stripLength;
  // A strip whose first stamps are not placed with certainty is not a strip.
  if (strip >= 2 && FlagOf(s, position) == "?") return false;
  if (strip == 3 && FlagOf(s, position + 1) == "?") return false;
  return !(s.search.stopAfterFive == 1 && s.printing.loadedPrinting > kLastListedOfFive);
}

// Returns false when the list is full.
bool CollectHits(SessionState& s) {
  SearchResultState& r = s.search;
  return ForEachPosition(s, Loop::kCollecting, [&](int position) {
    if (r.candidateFlags.Get(position) != 1 || !IsListed(s, position)) return true;
    // One slot stays free for the closing line.
    if (r.resultLineCount >= kResultLineCapacity - 1) {
      r.capacityReached = true;
      return false;
    }
    ++r.resultLineCount;
    ++r.foundCount;
    BuildResultLine(s, position, r.resultLineText);
    r.resultLines.At(r.resultLineCount, s.statusCode) = r.resultLineText;
    r.resultLineActive.At(r.resultLineCount, s.statusCode) = 1;
    return true;
  });
}

// ---------------------------------------------------------------------------
// Passes over one printing

struct LoadedReading {
  int position;
  std::string type;
  std::string cliche;
};

// Splits "3/4" into the first reading (column 1) and the alternative
// (column 3), the cliché text likewise when the type has an alternative.
// Returns the readings as loaded for the positions it split.
std::vector<LoadedReading> SplitAlternatives(SessionState& s) {
  PositionTable& t = s.printing.positionTable;
  std::vector<LoadedReading> split;
  for (int position = 1; position <= kLastSheetPosition; ++position) {
    std::string& type = t.At(position, col::kType, s.statusCode);
    std::string& cliche = t.At(position, col::kCliche, s.statusCode);
    std::string& altType = t.At(position, col::kAltType, s.statusCode);
    std::string& altCliche = t.At(position, col::kAltCliche, s.statusCode);
    altType.assign(kNoAlternative);
    altCliche.clear();
    const size_t typeSlash = type.find('/');
    if (typeSlash == std::string::npos) continue;
    split.push_back({position, type, cliche});
    altType = type.substr(typeSlash + 1);
    type.erase(typeSlash);
    const size_t clicheSlash = cliche.find('/');
    if (clicheSlash != std::string::npos) {
      altCliche = cliche.substr(clicheSlash + 1);
      cliche.erase(clicheSlash);
    }
  }
  return split;
}

// Sheets A and B are read with their alternatives; the other sheets keep
// their first reading.
void TakeAlternatives(SessionState& s) {
  PositionTable& t = s.printing.positionTable;
  for (int position = 1; position <= kLastSheetB; ++position) {
    if (!HasAlternative(s, position)) continue;
    t.At(position, col::kType, s.statusCode) = t.Get(position, col::kAltType);
    t.At(position, col::kCliche, s.statusCode) = t.Get(position, col::kAltCliche);
  }
}

// A printing without alternatives gets one pass; with alternatives a second
// pass follows in which only positions that have one can match. Returns
// false when the list is full.
bool SearchPrinting(SessionState& s) {
  SearchResultState& r = s.search;
  const std::vector<LoadedReading> loaded = SplitAlternatives(s);
  r.searchPass = loaded.empty() ? kOnlyReading : kFirstReading;
  bool room = true;
  for (;;) {
    MatchPositions(s);
    room = CollectHits(s);
    if (!room || r.searchPass != kFirstReading) break;
    TakeAlternatives(s);
    r.searchPass = kAlternativePass;
  }
  // The loader carries unmentioned positions over to the next printing, so
  // it must find them as they were loaded, not as this search read them.
  PositionTable& t = s.printing.positionTable;
  for (const LoadedReading& reading : loaded) {
    t.At(reading.position, col::kType, s.statusCode) = reading.type;
    t.At(reading.position, col::kCliche, s.statusCode) = reading.cliche;
  }
  return room;
}

void RestoreLegend(SessionState& s) {
  SelectFont(s.screen, PlainFont::kText);
  WriteAtCell(s.screen, kLegendRow, kLegendColumn, Palette::kGreen, "<Enter> ");
  WriteAtCell(s.screen, kLegendRow, kLegendColumn + 8, Palette::kGrey, "S\x9bg       ");
}

// ---------------------------------------------------------------------------
// Result lines

char LastDigit(int number) { return static_cast<char>('0' + number % 10); }

// Characters 8-15: the sheet letter and the position, pair or strip.
std::string PositionPart(const SessionState& s, int position) {
  const PrintingState& p = s.printing;
  const int strip = s.criteria.stripLength;
  const std::string& firstFlag = FlagOf(s, position);
  const bool placedByColumn = firstFlag == "?" || firstFlag == "o";
  const bool extra = position > kLastSheetPosition;

  std::string part;
  if (extra) {
    part = (p.sheetCount == 1 || placedByColumn) ? " +  " : "+  ";
  } else if (placedByColumn || p.sheetCount == 1) {
    part = " ";
  } else if (p.sheetCount == 2) {
    part = position <= kLastSheetA ? "A" : "B";
  } else {
    part = std::string(1, SheetLetter(SheetOfPosition(position)));
    // The supplement sheets of 4 skilling 1864 carry no sheet letter.
    if (s.selection.issueLetter == "A" && s.selection.currentValue == "4s" &&
        (part == "C" || part == "D")) {
      part = " ";
    }
  }
  if (extra) return Fit(part, 8);

  const int first = NumberOnSheet(position);
  if (strip <= 1) {
    part += placedByColumn ? std::string(".") + LastDigit(first) : std::to_string(first);
  } else {
    const int lastStamp = position + strip - 1;
    const int last = NumberOnSheet(lastStamp);
    const bool byColumn =
        strip == 2 ? firstFlag == "o" : firstFlag == "o" && FlagOf(s, position + 1) == "o";
    if (byColumn) {
      part += std::string(".") + LastDigit(first) + "-." + LastDigit(last);
    } else {
      part += std::to_string(first) + "-" + std::to_string(last);
    }
  }
  return Fit(part, 8);
}

// Writes text into line from place at, within width places: cut when
// longer, padded on the right or (right-aligned) on the left when shorter.
void PutLeft(std::string& line, size_t at, std::string_view text, size_t width) {
  std::copy_n(text.data(), std::min(text.size(), width), line.begin() + static_cast<long>(at));
}
void PutRight(std::string& line, size_t at, std::string_view text, size_t width) {
  const size_t shift = text.size() < width ? width - text.size() : 0;
  PutLeft(line, at + shift, text, width - shift);
}

// Builds the line of the hit at position into a slot of the list, reusing
// the slot's storage: a search writes thousands of them.
void BuildResultLine(const SessionState& s, int position, std::string& line) {
  const int strip = std::clamp<int>(s.criteria.stripLength, 1, 3);
  line.assign(kResultLineSlot, ' ');
  std::string head = s.selection.currentValue + s.printing.loadedPrintingText;
  if (s.search.searchPass == kAlternativePass) head += ">";
  PutLeft(line, 0, head, 7);
  PutLeft(line, 7, PositionPart(s, position), 8);

  // Types from place 16, cliché texts from place 28 (1-based).
  PutRight(line, 15, TypeOf(s, position), 3);
  const std::string& issue = s.selection.issueLetter;
  PutRight(line, 27, ShortClicheText(issue, ClicheOf(s, position)), 4);
  for (int k = 2; k <= strip; ++k) {
    const size_t type = 15 + 4 * static_cast<size_t>(k - 1);
    line[type - 1] = '-';
    PutLeft(line, type, TypeOf(s, position + k - 1), 3);
    const size_t cliche = 27 + 5 * static_cast<size_t>(k - 1);
    line[cliche - 1] = '-';
    PutLeft(line, cliche, ShortClicheText(issue, ClicheOf(s, position + k - 1)), 4);
  }
}

}  // namespace

std::string ShortClicheText(std::string_view issueLetter, std::string_view cliche) {
  std::string text(cliche);
  if (text.size() > 4) {
    text.erase(0, text.size() - 4);
    if (text[0] != '.') text.erase(0, 1);
  }
  if ((issueLetter == "P" || issueLetter == "L") && text.size() > 3) text.erase(0, text.size() - 3);
  return text;
}

std::string ClosingResultLine() { return Fit("***", kResultLineSlot); }

std::string SearchProgressText(const SessionState& s) {
  const PrintingState& p = s.printing;
  if (NumericValue(p.loadedPrintingText) > NumericValue(s.selection.previousPrinting)) {
    return std::string(kProgressWidth, ' ');
  }
  std::string text = s.selection.currentValue + p.loadedPrintingText + " <";
  text.resize(kProgressWidth, ' ');
  return text;
}

void DrawSearchProgress(SessionState& s) {
  const Colour saved = s.screen.foreground;
  WriteAtCell(s.screen, kProgressRow, kProgressColumn, kProgressColour,
              "> S\x9bger " + SearchProgressText(s));
  SetColours(s.screen, saved);
}

std::string ResultLine(const SessionState& s, int position) {
  std::string line;
  BuildResultLine(s, position, line);
  line.resize(kResultLineWidth);
  return line;
}

void RunSearch(SessionState& s) {
  PrintingState& p = s.printing;
  SearchResultState& r = s.search;
  const SelectionState& sel = s.selection;

  s.statusCode = 0;
  EnsurePrintingSection(s);
  // A value the catalogue knows has its section; without one the pass is
  // empty and the list shows that nothing was found.
  s.statusCode = 0;
  p.searchFrom = std::max<int32_t>(1, NumericValue(sel.currentPrinting));
  r.searchTo = std::max<int32_t>(NumericValue(sel.previousPrinting), p.searchFrom);
  FirstLoadedPrinting(s);
  PrintingPassOptions options;
  options.corrections = CorrectionsOf::kEachPrinting;
  options.progress = [](SessionState& state) {
    DrawSearchProgress(state);
    DrawResultList(state);
  };
  BeginPrintingPass(s, options);

  r.foundCount = 0;
  r.resultLineCount = 0;
  r.listScroll = 0;
  r.capacityReached = false;
  r.resultLines.Fill(std::string(kResultLineSlot, ' '));
  r.resultLineActive.Fill(1);
  r.stopAfterFive = 0;

  for (;;) {
    p.searchInProgress = 1;
    if (sel.issueLetter == "P" && r.searchTo == kLastListedOfFive) {
      r.searchTo = kLastListedOfFive + 1;
      r.stopAfterFive = 1;
    }
    LoadNextPrinting(s);
    // The end of the data ends the range whatever its upper bound.
    if (p.loadedPrinting > r.searchTo || p.loadedPrinting == kEndOfPrintings) break;
    if (p.loadedPrinting < p.searchFrom) continue;
    if (r.searchTo == kAllPrintings && p.loadedPrinting == kKeptApartPrinting) continue;
    if (!SearchPrinting(s)) break;
  }

  ++r.resultLineCount;
  r.resultLines.At(r.resultLineCount, s.statusCode) = ClosingResultLine();
  r.resultLineActive.At(r.resultLineCount, s.statusCode) = 1;
  RestoreLegend(s);
  p.searchInProgress = 0;
  // The search's pass ends with it: a later pass begins with its own options.
  p.passOptions = {};
}

}  // namespace skv
