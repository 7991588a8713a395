#include "search/search_run.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "catalogue/catalogue_tables.h"
#include "catalogue/positions.h"
#include "data/cp850.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "search/printing_loader.h"
#include "search/result_line_fields.h"
#include "search/result_list.h"
#include "session/session_state.h"

namespace skv {

namespace {

namespace col = position_column;
using line_fields::BlankSlot;
using line_fields::LastDigit;
using line_fields::PutLeft;
using line_fields::PutNumber;
using line_fields::PutRight;

// Criterion markers of the form.
constexpr std::string_view kTopRow = "\x9b";  // "ø"
constexpr std::string_view kBottomRow = "n";

// Column 3 of a position without an alternative reading.
constexpr std::string_view kNoAlternative = " ";

constexpr int kLastSheetA = kSheetSize;
constexpr int kLastSheetB = 2 * kSheetSize;
// Alternatives are read on sheets A and B in the second pass.
constexpr int kLastAlternativePosition = kLastSheetB;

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

bool IsNone(const std::string& criterion) { return IsNoCriterion(criterion); }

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

bool Contains(const std::string& text, char c) {
  for (const char t : text) {
    if (t == c) return true;
  }
  return false;
}

std::string Fit(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// ---------------------------------------------------------------------------
// The criteria of one search, read once before the printings

// The column criterion of the strip's first stamp, the one the positions
// are chosen by.
struct ColumnRule {
  enum class Kind { kAny, kTopRow, kBottomRow, kColumn } kind = Kind::kAny;
  int column = 0;  // 0-9, 0 meaning column 10
};

ColumnRule ColumnRuleOf(const std::string& criterion) {
  if (IsNone(criterion)) return {};
  if (criterion == kTopRow) return {ColumnRule::Kind::kTopRow, 0};
  if (criterion == kBottomRow) return {ColumnRule::Kind::kBottomRow, 0};
  const char digit = criterion[0];
  if (digit >= '0' && digit <= '9') return {ColumnRule::Kind::kColumn, digit - '0'};
  return {};  // not a column the form offers: no criterion
}

bool ColumnKeeps(const ColumnRule& rule, int position) {
  switch (rule.kind) {
    case ColumnRule::Kind::kAny:
      return true;
    case ColumnRule::Kind::kTopRow:
      return (position >= 1 && position <= 10) || (position >= 101 && position <= 110);
    case ColumnRule::Kind::kBottomRow:
      return (position >= 91 && position <= 100) || position >= 191;
    case ColumnRule::Kind::kColumn:
      return position % 10 == rule.column;
  }
  return true;
}

// The tests each stamp of the strip has to pass: those of the variant
// whose criterion for the stamp is not "·".
struct ActiveTest {
  const std::string* criterion;
  const std::string* columnCriterion;
  StampTestFn passes;
};
struct SearchPlan {
  int strip = 1;
  int lastSheetPosition = kLastSheetPosition;
  ColumnRule column;
  std::array<std::array<ActiveTest, 8>, 4> tests{};  // stamps 1-3
  std::array<size_t, 4> testCount{};
};

SearchPlan PlanOf(const SessionState& s, const SearchVariant& variant) {
  const SearchCriteriaState& c = s.criteria;
  SearchPlan plan;
  plan.strip = c.stripLength;
  plan.lastSheetPosition = variant.geometry.sheets * kSheetSize;
  plan.column = ColumnRuleOf(c.columnCriterion[1]);
  for (size_t k = 1; k <= 3; ++k) {
    for (const StampTest& test : variant.stampTests) {
      const std::string& criterion = (c.*test.criterion)[k];
      if (IsNone(criterion) || plan.testCount[k] == plan.tests[k].size()) continue;
      plan.tests[k][plan.testCount[k]++] = {&criterion, &c.columnCriterion[k], test.passes};
    }
  }
  return plan;
}

// ---------------------------------------------------------------------------
// The single-coloured stamp tests

bool ClichePasses(const SessionState& s, const std::string& criterion, int stamp, int position,
                  const std::string& columnCriterion) {
  return TextCriterionPasses(ClicheOf(s, stamp), criterion, position, columnCriterion);
}

// A type code: "2" matches 2 and 2a but not 12; "2A" only 2a; "2 " only 2
// (the first two characters of the type in upper case, a one-character type
// followed by a blank).
bool TypeCodeMatches(std::string_view type, std::string_view code) {
  if (NumericValue(type) != NumericValue(code)) return false;
  if (code.size() == 1) return !type.empty() && type[0] == code[0];
  std::string head = cp850::ToUpper(type.substr(0, 2));
  head.resize(2, ' ');
  return head == code.substr(0, 2);
}

bool TypePasses(const SessionState& s, const std::string& criterion, int stamp, int position,
                const std::string& columnCriterion) {
  return TypeCriterionPasses(s, TypeOf(s, stamp), criterion, position, columnCriterion,
                             TypeCodeMatches);
}

// ---------------------------------------------------------------------------
// Matching and collecting

// Where the hits of a run go: into the list (Enter), or only counted (the
// live count of the form). Both stop where the list would be full.
struct RunOutput {
  bool writesList = true;
  int32_t hits = 0;
  bool full = false;
};

bool Matches(const SessionState& s, const SearchPlan& plan, int position) {
  const int strip = plan.strip;
  if (!ColumnKeeps(plan.column, position)) return false;
  // A pair cannot start in column 10, a strip of three not in column 9.
  const int column = position % 10;
  if (strip > 1 && column == 0) return false;
  if (strip > 2 && column == 9) return false;
  if (s.search.searchPass == kAlternativePass) {
    bool any = false;
    for (int k = 0; k < strip; ++k) any = any || HasAlternative(s, position + k);
    if (!any) return false;
  }
  for (int k = 1; k <= strip && k <= 3; ++k) {
    const size_t stamp = static_cast<size_t>(k);
    for (size_t t = 0; t < plan.testCount[stamp]; ++t) {
      const ActiveTest& test = plan.tests[stamp][t];
      if (!test.passes(s, *test.criterion, position + k - 1, position, *test.columnCriterion))
        return false;
    }
  }
  return true;
}

// Goes through the positions of the printing, tests each and lists the
// hits, in position order. Sheets that the printing does not have are
// passed over; its supplement positions follow the last sheet it has.
// Strips stop where the sheets end (supplement positions have no
// neighbours), and on fewer than all sheets after sheet B; the alternative
// pass lists the first two sheets only. Returns false when the list is full.
bool MatchAndCollect(SessionState& s, const SearchVariant& variant, const SearchPlan& plan,
                     RunOutput& out) {
  SearchResultState& r = s.search;
  const PrintingState& p = s.printing;
  const int strip = plan.strip;
  const int lastSheet = plan.lastSheetPosition;
  const int last = lastSheet + p.extraPositionCount;
  const bool alternativePass = r.searchPass == kAlternativePass;
  // Flags the loop does not reach must not survive from an earlier printing.
  r.candidateFlags.Fill(0);
  for (int position = 1; position <= last; ++position) {
    if ((p.sheetCount == 1 && position == kLastSheetA + 1) ||
        (p.sheetCount == 2 && position == kLastSheetB + 1)) {
      if (p.extraPositionCount == 0) break;
      position = lastSheet + 1;
    }
    if (strip > 1 && position > lastSheet) break;
    if (alternativePass && (position > lastSheet || (p.sheetCount == 1 && position > kLastSheetA)))
      break;
    const bool tested =
        !(strip > 1 && p.sheetCount < variant.geometry.sheets && position > kLastSheetB);
    if (!tested || !Matches(s, plan, position)) continue;
    r.candidateFlags.At(position, s.statusCode) = 1;
    if (variant.listed != nullptr && !variant.listed(s, position)) continue;
    // One slot stays free for the closing line.
    if (out.hits >= kResultLineCapacity - 1) {
      out.full = true;
      return false;
    }
    ++out.hits;
    if (!out.writesList) continue;
    ++r.resultLineCount;
    ++r.foundCount;
    variant.buildLine(s, position, r.resultLines.At(r.resultLineCount, s.statusCode));
    r.resultLineActive.At(r.resultLineCount, s.statusCode) = 1;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Passes over one printing

// Splits "3/4" into the first reading (column 1) and the alternative
// (column 3), the cliché text likewise when the type has an alternative,
// on every sheet the variant searches. Keeps the readings as loaded of the
// positions it split in r.loadedReadings and returns their number.
size_t SplitAlternatives(SessionState& s, int lastSheet) {
  PositionTable& t = s.printing.positionTable;
  SearchResultState& r = s.search;
  size_t split = 0;
  for (int position = 1; position <= lastSheet; ++position) {
    std::string& altType = t.At(position, col::kAltType, s.statusCode);
    std::string& altCliche = t.At(position, col::kAltCliche, s.statusCode);
    if (altType != kNoAlternative) altType.assign(kNoAlternative);
    if (!altCliche.empty()) altCliche.clear();
    std::string& type = t.At(position, col::kType, s.statusCode);
    if (!Contains(type, '/')) continue;
    std::string& cliche = t.At(position, col::kCliche, s.statusCode);
    if (split == r.loadedReadings.size()) r.loadedReadings.emplace_back();
    LoadedReading& kept = r.loadedReadings[split++];
    kept.position = position;
    kept.type = type;
    kept.cliche = cliche;
    const size_t typeSlash = type.find('/');
    altType.assign(type, typeSlash + 1);
    type.erase(typeSlash);
    const size_t clicheSlash = cliche.find('/');
    if (clicheSlash != std::string::npos) {
      altCliche.assign(cliche, clicheSlash + 1);
      cliche.erase(clicheSlash);
    }
  }
  return split;
}

// Sheets A and B are read with their alternatives; the other sheets keep
// their first reading.
void TakeAlternatives(SessionState& s, size_t split) {
  PositionTable& t = s.printing.positionTable;
  for (size_t i = 0; i < split; ++i) {
    const int position = s.search.loadedReadings[i].position;
    if (position > kLastAlternativePosition) break;
    t.At(position, col::kType, s.statusCode) = t.Get(position, col::kAltType);
    t.At(position, col::kCliche, s.statusCode) = t.Get(position, col::kAltCliche);
  }
}

// A printing without alternatives gets one pass; with alternatives a second
// pass follows in which only positions that have one can match. Returns
// false when the list is full.
bool SearchPrinting(SessionState& s, const SearchVariant& variant, const SearchPlan& plan,
                    RunOutput& out) {
  SearchResultState& r = s.search;
  const size_t split = SplitAlternatives(s, plan.lastSheetPosition);
  r.searchPass = split == 0 ? kOnlyReading : kFirstReading;
  bool room = true;
  for (;;) {
    room = MatchAndCollect(s, variant, plan, out);
    if (!room || r.searchPass != kFirstReading) break;
    TakeAlternatives(s, split);
    r.searchPass = kAlternativePass;
  }
  // The loader carries unmentioned positions over to the next printing, so
  // it must find them as they were loaded, not as this search read them.
  PositionTable& t = s.printing.positionTable;
  for (size_t i = 0; i < split; ++i) {
    const LoadedReading& kept = r.loadedReadings[i];
    t.At(kept.position, col::kType, s.statusCode) = kept.type;
    t.At(kept.position, col::kCliche, s.statusCode) = kept.cliche;
  }
  return room;
}

// Every line of the list blank and marked normal. Lines above linesInUse
// are so already: only those a search or a caller may have written are
// cleared again.
void ClearResultList(SearchResultState& r) {
  const int32_t used = std::clamp<int32_t>(r.linesInUse, 0, kResultLineCapacity);
  for (int32_t i = 0; i <= used; ++i) {
    int16_t ignored = 0;
    std::string& line = r.resultLines.At(i, ignored);
    if (line.size() == kResultLineSlot) {
      std::fill(line.begin(), line.end(), ' ');
    } else {
      line.assign(kResultLineSlot, ' ');
    }
    r.resultLineActive.At(i, ignored) = 1;
  }
  r.linesInUse = 0;
}

// ---------------------------------------------------------------------------
// The single-coloured search's own rules

// Issue P's range 1-5 reads printing 6, which is recorded on top of
// printing 5, and does not list it.
void ReadPrintingSixWithFive(SessionState& s) {
  SearchResultState& r = s.search;
  if (s.selection.issueLetter == "P" && r.searchTo == kLastListedOfFive) {
    r.searchTo = kLastListedOfFive + 1;
    r.stopAfterFive = 1;
  }
}

bool IsListed(const SessionState& s, int position) {
  const int strip = s.criteria.stripLength;
  // A strip whose first stamps are not placed with certainty is not a strip.
  if (strip >= 2 && FlagOf(s, position) == "?") return false;
  if (strip == 3 && FlagOf(s, position + 1) == "?") return false;
  return !(s.search.stopAfterFive == 1 && s.printing.loadedPrinting > kLastListedOfFive);
}

void ShowProgress(SessionState& s) {
  DrawSearchProgress(s);
  DrawResultList(s);
}

void RestoreLegend(SessionState& s) { WriteSearchLegend(s, kLegendRow); }

// ---------------------------------------------------------------------------
// Result lines

// Characters 8-15: the sheet letter and the position, pair or strip, into
// the eight places from line[7] (already blank).
void PutPositionPart(const SessionState& s, int position, std::string& line) {
  const PrintingState& p = s.printing;
  const int strip = s.criteria.stripLength;
  const std::string& firstFlag = FlagOf(s, position);
  const bool placedByColumn = firstFlag == "?" || firstFlag == "o";
  // Up to "A100-100" and a little room: cut to 8 places at the end.
  std::array<char, 16> part;
  part.fill(' ');
  size_t at = 0;
  if (position > kLastSheetPosition) {
    // A supplement position has no number, only its mark.
    const std::string_view mark = (p.sheetCount == 1 || placedByColumn) ? " +  " : "+  ";
    PutLeft(line, 7, mark, 8);
    return;
  }
  if (placedByColumn || p.sheetCount == 1) {
    part[at++] = ' ';
  } else if (p.sheetCount == 2) {
    part[at++] = position <= kLastSheetA ? 'A' : 'B';
  } else {
    char letter = SheetLetter(SheetOfPosition(position));
    // The supplement sheets of 4 skilling 1864 carry no sheet letter.
    if (s.selection.issueLetter == "A" && s.selection.currentValue == "4s" &&
        (letter == 'C' || letter == 'D')) {
      letter = ' ';
    }
    part[at++] = letter;
  }
  const int first = NumberOnSheet(position);
  if (strip <= 1) {
    if (placedByColumn) {
      part[at++] = '.';
      part[at++] = LastDigit(first);
    } else {
      at += PutNumber(part.data() + at, first);
    }
  } else {
    const int last = NumberOnSheet(position + strip - 1);
    const bool byColumn =
        strip == 2 ? firstFlag == "o" : firstFlag == "o" && FlagOf(s, position + 1) == "o";
    if (byColumn) {
      part[at++] = '.';
      part[at++] = LastDigit(first);
      part[at++] = '-';
      part[at++] = '.';
      part[at++] = LastDigit(last);
    } else {
      at += PutNumber(part.data() + at, first);
      part[at++] = '-';
      at += PutNumber(part.data() + at, last);
    }
  }
  PutLeft(line, 7, std::string_view(part.data(), at), 8);
}

// A cliché text as the list shows it, as the end of the text itself.
std::string_view ShortCliche(std::string_view issueLetter, std::string_view cliche) {
  if (cliche.size() > 4) {
    cliche.remove_prefix(cliche.size() - 4);
    if (cliche[0] != '.') cliche.remove_prefix(1);
  }
  if ((issueLetter == "P" || issueLetter == "L") && cliche.size() > 3)
    cliche.remove_prefix(cliche.size() - 3);
  return cliche;
}

// Builds the line of the hit at position into its slot of the list,
// reusing the slot's storage: a search writes thousands of them.
void BuildResultLine(const SessionState& s, int position, std::string& line) {
  const int strip = std::clamp<int>(s.criteria.stripLength, 1, 3);
  BlankSlot(line);
  // Value, printing and ">" in the alternative pass, within 7 places.
  const std::string& value = s.selection.currentValue;
  const std::string& printing = s.printing.loadedPrintingText;
  PutLeft(line, 0, value, 7);
  if (value.size() < 7) {
    PutLeft(line, value.size(), printing, 7 - value.size());
    if (s.search.searchPass == kAlternativePass && value.size() + printing.size() < 7)
      line[value.size() + printing.size()] = '>';
  }
  PutPositionPart(s, position, line);

  // Types from place 16, cliché texts from place 28 (1-based).
  PutRight(line, 15, TypeOf(s, position), 3);
  const std::string& issue = s.selection.issueLetter;
  PutRight(line, 27, ShortCliche(issue, ClicheOf(s, position)), 4);
  for (int k = 2; k <= strip; ++k) {
    const size_t type = 15 + 4 * static_cast<size_t>(k - 1);
    line[type - 1] = '-';
    PutLeft(line, type, TypeOf(s, position + k - 1), 3);
    const size_t cliche = 27 + 5 * static_cast<size_t>(k - 1);
    line[cliche - 1] = '-';
    PutLeft(line, cliche, ShortCliche(issue, ClicheOf(s, position + k - 1)), 4);
  }
}

// Everything a run changes in the session besides the list, so that the
// live count can leave the session exactly as Enter finds it: the loader's
// tables and where its passes stand (a later pass carries over what a
// printing does not mention), the section found last and the file position,
// the printing range (Enter's exchange of printings, the printings the
// first-loaded table names anew), the run's working fields and the status
// register.
struct RunTraces {
  PrintingState printing;
  std::string currentPrinting, previousPrinting;
  std::string sectionName, groupKey, nameKey, recordBuffer;
  int32_t sectionStart = 0, sectionEnd = 0, printingSectionStart = 0, frameDataStart = 0;
  int64_t filePosition = 0;
  int32_t searchTo = 0;
  int16_t stopAfterFive = 0, searchPass = 0;
  BoundedArray<int16_t, 441> candidateFlags;
  int16_t status = 0;

  static RunTraces Of(const SessionState& s) {
    const DataState& d = s.data;
    const SearchResultState& r = s.search;
    return {s.printing,
            s.selection.currentPrinting,
            s.selection.previousPrinting,
            d.sectionName,
            d.groupKey,
            d.nameKey,
            d.recordBuffer,
            d.sectionStart,
            d.sectionEnd,
            d.printingSectionStart,
            d.frameDataStart,
            d.file.Position(),
            r.searchTo,
            r.stopAfterFive,
            r.searchPass,
            r.candidateFlags,
            s.statusCode};
  }

  void PutBack(SessionState& s) const {
    DataState& d = s.data;
    SearchResultState& r = s.search;
    s.printing = printing;
    s.selection.currentPrinting = currentPrinting;
    s.selection.previousPrinting = previousPrinting;
    d.sectionName = sectionName;
    d.groupKey = groupKey;
    d.nameKey = nameKey;
    d.recordBuffer = recordBuffer;
    d.sectionStart = sectionStart;
    d.sectionEnd = sectionEnd;
    d.printingSectionStart = printingSectionStart;
    d.frameDataStart = frameDataStart;
    d.file.Seek(filePosition);
    r.searchTo = searchTo;
    r.stopAfterFive = stopAfterFive;
    r.searchPass = searchPass;
    r.candidateFlags = candidateFlags;
    s.statusCode = status;
  }
};

// The run over the range that Enter's search and the live count share:
// the section, the range of printings, the first printing to apply, a pass
// with the options of a search (every printing gets its own corrections;
// the progress only where the list is written), and every printing of the
// range searched, alternatives and all. stop is asked after every printing
// loaded; returns false when it said so.
bool RunRange(SessionState& s, const SearchVariant& variant, RunOutput& out,
              bool (*stop)(SessionState&)) {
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
  if (variant.widenRange != nullptr) variant.widenRange(s);
  variant.printings->firstLoaded(s);
  PrintingPassOptions options;
  options.corrections = CorrectionsOf::kEachPrinting;
  if (out.writesList) options.progress = variant.progress;
  BeginPrintingPass(s, options);

  r.stopAfterFive = 0;
  const SearchPlan plan = PlanOf(s, variant);
  for (;;) {
    if (out.writesList) p.searchInProgress = 1;
    if (variant.beforeLoad != nullptr) variant.beforeLoad(s);
    LoadNextPrinting(s, *variant.printings);
    if (stop != nullptr && stop(s)) return false;
    // The end of the data ends the range whatever its upper bound.
    if (p.loadedPrinting > r.searchTo || p.loadedPrinting == kEndOfPrintings) break;
    if (variant.afterLoad != nullptr) variant.afterLoad(s);
    if (p.loadedPrinting < p.searchFrom) continue;
    if (r.searchTo == kAllPrintings && p.loadedPrinting == kKeptApartPrinting) continue;
    if (!SearchPrinting(s, variant, plan, out)) break;
  }
  return true;
}

// Cliché first, then type, for every stamp of the strip.
constexpr std::array<StampTest, 2> kSingleColouredTests{{
    {&SearchCriteriaState::clicheCriterion, ClichePasses},
    {&SearchCriteriaState::typeCriterion, TypePasses},
}};

}  // namespace

const SearchVariant kSingleColouredSearch{
    .printings = &kSingleColouredPrintings,
    .geometry = SearchGeometry{4},
    .stampTests = kSingleColouredTests,
    .buildLine = BuildResultLine,
    .adjustRange = ApplyA4sAdjustment,
    .beforeLoad = ReadPrintingSixWithFive,
    .listed = IsListed,
    .progress = ShowProgress,
    .restoreLegend = RestoreLegend,
};

void ApplyA4sAdjustment(SessionState& s) {
  SelectionState& sel = s.selection;
  const std::string code = sel.issueLetter + sel.currentValue + sel.currentPrinting;
  if (code == "A4s3") {
    sel.currentPrinting = "2";
  } else if (code == "A4s2") {
    sel.currentPrinting = "3";
  }
}

std::string ShortClicheText(std::string_view issueLetter, std::string_view cliche) {
  return std::string(ShortCliche(issueLetter, cliche));
}

std::string_view ShortClichePart(std::string_view issueLetter, std::string_view cliche) {
  return ShortCliche(issueLetter, cliche);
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

void DrawSearchProgress(SessionState& s) { DrawSearchProgress(s, kProgressRow); }

void DrawSearchProgress(SessionState& s, int row) {
  const Colour saved = s.screen.foreground;
  WriteAtCell(s.screen, row, kProgressColumn, kProgressColour,
              "> S\x9bger " + SearchProgressText(s));
  SetColours(s.screen, saved);
}

void WriteSearchLegend(SessionState& s, int row) {
  SelectFont(s.screen, PlainFont::kText);
  WriteAtCell(s.screen, row, kLegendColumn, Palette::kGreen, "<Enter> ");
  WriteAtCell(s.screen, row, kLegendColumn + 8, Palette::kGrey, "S\x9bg       ");
}

std::string ResultLine(const SessionState& s, int position) {
  std::string line;
  BuildResultLine(s, position, line);
  line.resize(kResultLineWidth);
  return line;
}

void RunSearch(SessionState& s, const SearchVariant& variant) {
  PrintingState& p = s.printing;
  SearchResultState& r = s.search;
  r.foundCount = 0;
  r.resultLineCount = 0;
  r.listScroll = 0;
  r.capacityReached = false;
  ClearResultList(r);

  RunOutput out;
  RunRange(s, variant, out, nullptr);
  r.capacityReached = out.full;

  ++r.resultLineCount;
  r.resultLines.At(r.resultLineCount, s.statusCode) = ClosingResultLine();
  r.resultLineActive.At(r.resultLineCount, s.statusCode) = 1;
  r.linesInUse = r.resultLineCount;
  if (variant.finishList != nullptr) variant.finishList(s);
  variant.restoreLegend(s);
  p.searchInProgress = 0;
  // The search's pass ends with it: a later pass begins with its own options.
  p.passOptions = {};
}

std::optional<int32_t> CountSearchHits(SessionState& s, const SearchVariant& variant,
                                       bool (*stop)(SessionState&)) {
  const RunTraces before = RunTraces::Of(s);
  if (variant.adjustRange != nullptr) variant.adjustRange(s);
  RunOutput out;
  out.writesList = false;
  const bool complete = RunRange(s, variant, out, stop);
  before.PutBack(s);
  if (!complete) return std::nullopt;
  return out.hits;
}

void RunSearch(SessionState& s) { RunSearch(s, kSingleColouredSearch); }

}  // namespace skv
