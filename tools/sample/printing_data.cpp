#include "tools/sample/printing_data.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string_view>

#include "catalogue/catalogue_tables.h"
#include "catalogue/positions.h"
#include "catalogue/printing_steps.h"
#include "data/cp850.h"
#include "data/data_format.h"
#include "data/text.h"
#include "tools/sample/dice.h"
#include "tools/sample/frame_settings.h"

namespace skv::sample {
namespace {

// Record lines are put together in code page 850, where a character is a
// byte, and turned into UTF-8 once, when the source text is written.
constexpr char kBoxLine = '\xc4';  // "─"
constexpr int kSpareCliches = 18;  // A4s's series 0

// ---------------------------------------------------------------------------
// What the catalogue says about a value's printings

// How the cliché numbers of a value are written.
enum class ClicheForm {
  kPlain,           // one series: the running number alone ("45")
  kSeries,          // series "." running number ("2.45")
  kSeriesOneBare,   // series 1 as the bare number, the others with their series
  kSeriesZeroBare,  // A4s: the spare clichés of series 0 bare, the others with their series
  kPlate,           // plate digit + position on the plate ("145", plate I position 100 is "100")
  kPlateSeries,     // series "." plate digit + position ("2.345")
};

struct SeriesSpan {
  int16_t series;
  int16_t first;
  int16_t last;
};

struct ValueProfile {
  const char* code;  // issue letter + value, UTF-8
  int16_t sheets;    // sheets of an ordinary printing
  char layout;       // repeat layout of the one-sheet printings: ' ', 'H', 'V' or 'K'
  ClicheForm form;
  std::array<SeriesSpan, 18> spans;  // empty spans: one series for every printing
};

// clang-format off
constexpr ValueProfile kProfiles[] = {
    {"C3c", 2, ' ', ClicheForm::kPlate, {}},
    {"C4c", 1, ' ', ClicheForm::kPlain, {}},
    {"P2s", 2, ' ', ClicheForm::kPlate, {}},
    {"P4s", 2, ' ', ClicheForm::kPlateSeries, {{{1, 1, 3}, {2, 4, 4}, {3, 5, 5}, {2, 6, 6}}}},
    {"P8s", 1, ' ', ClicheForm::kPlain, {}},
    {"P16s", 1, ' ', ClicheForm::kPlain, {}},
    {"A2s", 2, ' ', ClicheForm::kPlain, {}},
    {"A3s", 1, ' ', ClicheForm::kPlain, {}},
    {"A4s", 2, ' ', ClicheForm::kSeriesZeroBare, {{{1, 1, 4}, {2, 5, 6}, {3, 7, 8}, {4, 9, 10}, {6, 11, 12}}}},
    {"A8s", 1, ' ', ClicheForm::kPlain, {}},
    {"A16s", 1, ' ', ClicheForm::kPlain, {}},
    {"V1ø", 1, ' ', ClicheForm::kPlain, {}},
    {"V5ø", 2, ' ', ClicheForm::kSeries, {{{1, 1, 20}, {2, 21, 40}, {3, 41, 61}}}},
    {"V10ø", 2, ' ', ClicheForm::kSeries, {{{1, 1, 15}, {2, 16, 30}, {3, 31, 45}, {4, 46, 57}}}},
    {"V15ø", 1, ' ', ClicheForm::kPlain, {}},
    {"V20ø", 2, ' ', ClicheForm::kSeries, {{{1, 1, 14}, {2, 15, 39}}}},
    {"V24ø", 1, ' ', ClicheForm::kPlain, {}},
    {"V1c", 1, ' ', ClicheForm::kPlain, {}},
    {"V2c", 1, 'H', ClicheForm::kPlain, {}},
    {"V5c", 1, 'V', ClicheForm::kPlain, {}},
    {"V8c", 1, ' ', ClicheForm::kPlain, {}},
    {"M2s", 1, ' ', ClicheForm::kPlain, {}},
    {"M4s", 1, ' ', ClicheForm::kPlain, {}},
    {"M16s", 1, 'H', ClicheForm::kPlain, {}},
    {"M1ø", 1, ' ', ClicheForm::kPlain, {}},
    {"M3ø", 1, ' ', ClicheForm::kPlain, {}},
    {"M4ø", 2, ' ', ClicheForm::kSeriesOneBare, {{{1, 1, 9}, {2, 10, 21}}}},
    {"M5ø", 1, ' ', ClicheForm::kPlain, {}},
    {"M8ø", 1, ' ', ClicheForm::kPlain, {}},
    {"M10ø", 1, ' ', ClicheForm::kPlain, {}},
    {"M15ø", 1, 'V', ClicheForm::kPlain, {}},
    {"M20ø", 1, ' ', ClicheForm::kPlain, {}},
    {"M32ø", 1, 'V', ClicheForm::kPlain, {}},
    {"I2s", 1, 'H', ClicheForm::kPlain, {}},
    {"I3s", 1, 'H', ClicheForm::kPlain, {}},
    {"I4s", 1, 'H', ClicheForm::kPlain, {}},
    {"I8s", 1, 'H', ClicheForm::kPlain, {}},
    {"I16s", 1, 'H', ClicheForm::kPlain, {}},
    {"I3a", 1, 'K', ClicheForm::kSeriesOneBare, {{{1, 1, 4}, {2, 5, 8}}}},
    {"I5a", 1, 'K', ClicheForm::kSeriesOneBare, {{{1, 1, 5}, {2, 6, 9}}}},
    {"I6a", 1, 'K', ClicheForm::kPlain, {}},
    {"I10a", 1, 'K', ClicheForm::kPlain, {}},
    {"I16a", 1, 'K', ClicheForm::kPlain, {}},
    {"I20a", 1, 'K', ClicheForm::kPlain, {}},
    {"I40a", 1, 'V', ClicheForm::kPlain, {}},
    {"J4s", 1, 'H', ClicheForm::kPlain, {}},
    {"J8s", 1, 'H', ClicheForm::kPlain, {}},
    {"J3a", 1, 'V', ClicheForm::kPlain, {}},
    {"J4a", 1, 'V', ClicheForm::kPlain, {}},
    {"J5a", 1, 'V', ClicheForm::kPlain, {}},
    {"J10a", 1, 'H', ClicheForm::kPlain, {}},
    {"J16a", 1, 'K', ClicheForm::kPlain, {}},
    {"J20a", 1, 'H', ClicheForm::kPlain, {}},
    {"J50a", 1, 'V', ClicheForm::kPlain, {}},
    // The ovals of the bicoloured issue. Which of its printings have one
    // sheet and which two is the program's own rule (the sheet count
    // column does not apply); the ovals have no repeat layouts. The values
    // numbered in series show an oval series box: 4 øre has no series 4,
    // and 4 skilling and 8 øre come back to an earlier series.
    {"T2s", 2, ' ', ClicheForm::kSeries, {{{1, 1, 3}, {2, 4, 5}, {3, 6, 9}}}},
    {"T3s", 2, ' ', ClicheForm::kPlain, {}},
    {"T4s", 2, ' ', ClicheForm::kSeries, {{{1, 1, 9}, {2, 10, 11}, {2, 13, 13}, {1, 12, 12}}}},
    {"T8s", 1, ' ', ClicheForm::kPlain, {}},
    {"T16s", 1, ' ', ClicheForm::kPlain, {}},
    {"T48s", 1, ' ', ClicheForm::kPlain, {}},
    {"T3ø", 1, ' ', ClicheForm::kSeries, {{{1, 1, 14}, {2, 15, 28}}}},
    {"T4ø", 2, ' ', ClicheForm::kSeries, {{{1, 1, 11}, {2, 12, 21}, {3, 22, 30}, {5, 31, 37},
                                           {6, 38, 44}, {7, 45, 51}, {8, 52, 58}, {9, 59, 65},
                                           {10, 66, 72}, {11, 73, 79}, {12, 80, 86}, {13, 87, 93},
                                           {14, 94, 100}, {15, 101, 107}, {16, 108, 114},
                                           {17, 115, 121}, {18, 122, 125}, {19, 126, 130}}}},
    {"T5ø", 2, ' ', ClicheForm::kPlain, {}},
    {"T8ø", 2, ' ', ClicheForm::kSeries, {{{1, 1, 8}, {2, 9, 12}, {3, 13, 14}, {4, 15, 15},
                                           {3, 16, 20}, {4, 21, 23}, {3, 24, 30}, {5, 31, 45},
                                           {6, 46, 60}, {7, 61, 75}, {8, 76, 90}, {9, 91, 105},
                                           {10, 106, 121}}}},
    {"T12ø", 1, ' ', ClicheForm::kSeries, {{{1, 1, 16}, {2, 17, 32}}}},
    {"T16ø", 1, ' ', ClicheForm::kSeries, {{{1, 1, 20}, {2, 21, 33}}}},
    {"T20ø", 2, ' ', ClicheForm::kPlain, {}},
    {"T25ø", 1, ' ', ClicheForm::kPlain, {}},
    {"T50ø", 1, ' ', ClicheForm::kPlain, {}},
    {"T100ø", 1, ' ', ClicheForm::kPlain, {}},
    {"T1c", 1, ' ', ClicheForm::kPlain, {}},
    {"T3c", 1, ' ', ClicheForm::kPlain, {}},
    {"T4c", 1, ' ', ClicheForm::kPlain, {}},
    {"T5c", 1, ' ', ClicheForm::kPlain, {}},
    {"T7c", 1, ' ', ClicheForm::kPlain, {}},
    {"T10c", 1, ' ', ClicheForm::kPlain, {}},
    {"T12c", 1, ' ', ClicheForm::kPlain, {}},
    {"T14c", 1, ' ', ClicheForm::kPlain, {}},
    {"T50c", 1, ' ', ClicheForm::kPlain, {}},
    {"T4a", 1, ' ', ClicheForm::kPlain, {}},
    {"T25a", 1, ' ', ClicheForm::kPlain, {}},
    {"T50a", 1, ' ', ClicheForm::kPlain, {}},
    {"T100a", 1, ' ', ClicheForm::kPlain, {}},
};
// clang-format on

// A lettered part of its own series: A4s 10b was printed from the fresh
// clichés of series 5, while 10a still came from series 4.
struct LabelSeries {
  const char* code;
  const char* label;
  int16_t series;
};
// Bicoloured 2 skilling 3b came from the ovals of series 2.
constexpr LabelSeries kLabelSeries[] = {{"A4s", "10b", 5}, {"T2s", "3b", 2}};

// A sheet printed from the clichés of another series than the rest of its
// printing: for A4s 8a and 8b the plate of series 2 came back as sheet B.
struct SheetSeries {
  const char* code;
  int16_t printing;
  int16_t sheet;  // 0-based
  int16_t series;
};
constexpr SheetSeries kSheetSeries[] = {{"A4s", 8, 1, 2}};

// Printings with another number of sheets than the value's ordinary ones:
// the two printings of A4s with supplement sheets, and the later printings of
// 5 and 10 øre, printed four sheets at a time.
struct SheetRange {
  const char* code;
  int16_t first;
  int16_t last;
  int16_t sheets;
};
constexpr SheetRange kSheetRanges[] = {
    {"A4s", 4, 4, 4},
    {"A4s", 6, 6, 4},
    {"V5ø", 41, 61, 4},
    {"V10ø", 46, 57, 4},
};

// Printings the program knows by a lettered or joined label: a printing in
// two parts "a" and "b" (the "b" part recorded as its changes to "a"), and
// A4s 2 and 3, which cannot be told apart and share one block "2-3".
struct LetteredPrinting {
  const char* code;
  int16_t printing;
  const char* labels[2];
};
constexpr LetteredPrinting kLetteredPrintings[] = {
    {"A2s", 4, {"4a", "4b"}},
    {"A3s", 3, {"3a", "3b"}},
    {"A4s", 2, {"2-3", nullptr}},
    {"A4s", 3, {nullptr, nullptr}},
    {"A4s", 8, {"8a", "8b"}},
    {"A4s", 10, {"10a", "10b"}},
    {"V20ø", 14, {"14a", "14b"}},
    // The bicoloured printings the program's printing steps name.
    {"T2s", 3, {"3a", "3b"}},
    {"T4s", 2, {"2-3", nullptr}},
    {"T4s", 3, {nullptr, nullptr}},
    {"T4ø", 4, {"4-5", nullptr}},
    {"T4ø", 5, {nullptr, nullptr}},
    {"T4ø", 11, {"11a", "11b"}},
    {"T4ø", 21, {"21a", "21b"}},
    {"T4ø", 96, {"96-97", nullptr}},
    {"T4ø", 97, {nullptr, nullptr}},
    {"T4ø", 101, {"101-102", nullptr}},
    {"T4ø", 102, {nullptr, nullptr}},
    {"T4ø", 112, {"112-113", nullptr}},
    {"T4ø", 113, {nullptr, nullptr}},
    {"T8ø", 9, {"9a", "9b-10"}},
    {"T8ø", 10, {nullptr, nullptr}},
    {"T8ø", 33, {"33a", "33b"}},
    {"T8ø", 103, {"103-104", nullptr}},
    {"T8ø", 104, {nullptr, nullptr}},
    {"T16ø", 33, {"33A", "33B"}},
    {"T20ø", 1, {"1a", "1b"}},
    {"T50ø", 12, {"12-13", nullptr}},
    {"T50ø", 13, {nullptr, nullptr}},
    {"T3c", 6, {"6a", "6b"}},
    {"T10c", 6, {"6a", "6b"}},
};

// Printings that stand behind a later one in their section: bicoloured 4
// skilling 12 was printed from the ovals of series 1 again after 13 (of
// series 2), and the data keep the printings in the order they were made.
struct MovedPrinting {
  const char* code;
  int16_t printing;
  int16_t after;
};
constexpr MovedPrinting kMovedPrintings[] = {{"T4s", 12, 13}};

// Printings recorded as the changes to the printing before them; the
// program's first-printing table starts a pass early enough for them to come
// out complete. Every other printing is complete in its own block.
struct ChangedRange {
  const char* code;
  int16_t first;
  int16_t last;
};
constexpr ChangedRange kRecordedAsChanges[] = {
    {"C3c", 2, 3},
    {"P4s", 2, 3},
    {"A4s", 12, 12},
    {"M1ø", 4, 6},
    {"M4ø", 21, 21},
    {"M5ø", 5, 16},
    {"M10ø", 5, 13},
    {"M15ø", 2, 2},
    {"M20ø", 2, 2},
    {"M20ø", 4, 5},
    {"V1ø", 5, 6},
    // The bicoloured ones (the b parts of the lettered printings besides).
    {"T2s", 4, 4},
    {"T2s", 8, 8},
    {"T4s", 5, 5},
    {"T4s", 7, 9},
    {"T4s", 13, 13},
    {"T3ø", 27, 28},
    {"T4ø", 7, 7},
    {"T4ø", 23, 23},
    {"T4ø", 42, 42},
    {"T4ø", 95, 95},
    {"T4ø", 124, 124},
    {"T4ø", 127, 127},
    {"T4ø", 129, 130},
    {"T8ø", 2, 2},
    {"T8ø", 6, 6},
    {"T8ø", 29, 29},
    {"T8ø", 48, 48},
    {"T8ø", 121, 121},
    {"T12ø", 2, 2},
    {"T16ø", 33, 33},
    {"T25ø", 13, 13},
};

// Printings whose records continue in an "O" block behind them; the sheet
// view reads that block too when it shows the printing.
struct Continuation {
  const char* code;
  int16_t printing;
};
constexpr Continuation kContinuations[] = {{"P4s", 5}, {"A4s", 12}};

// Some Iceland printings have irregular repeats that the program corrects.
// The quarter positions the clichés named there stand on, so that the
// corrections meet what they are meant to mend.
struct QuarterCliche {
  const char* code;  // issue letter + value + printing
  int16_t position;
  int16_t number;
};
constexpr QuarterCliche kQuarterCliches[] = {
    {"I3a1", 43, 26},
    {"I3a3", 45, 23},
    {"I3a4", 35, 20},
    {"I5a2", 2, 27},
    {"I5a2", 31, 34},
    {"I10a4", 32, 8},
    {"I10a4", 15, 11},
    {"I10a4", 43, 13},
    {"I16a1", 2, 1},
    {"I16a1", 42, 3},
    {"I16a2", 24, 8},
    {"I20a6", 21, 17},
    // Bicoloured 16 øre 8 has oval 106 at position 94, which the sheet view
    // shows with the 87 the search reads there. Two wandering ovals of 8
    // øre: 6.48 went from A48 to A54, B6, B43, B28 and A89 in printings
    // 51-55, and 10.91 and 10.4 stood at B32 and A9 in the last printings.
    {"T16ø8", 94, 106},
    {"T8ø51", 54, 48},
    {"T8ø52", 106, 48},
    {"T8ø53", 143, 48},
    {"T8ø54", 128, 48},
    {"T8ø55", 89, 48},
    {"T8ø119", 132, 91},
    {"T8ø120", 9, 4},
    {"T8ø121", 9, 4},  // recorded as its changes: kept at A9, not placed again
};

// The positions the corrections of those printings touch; they keep a plain
// reading so that each correction has something to change.
struct CorrectedPositions {
  const char* code;
  std::array<int16_t, 6> positions;
};
constexpr CorrectedPositions kCorrectedPositions[] = {
    {"I3a1", {43, 48, 93}},
    {"I3a3", {100}},
    {"I3a4", {35, 40}},
    {"I5a2", {31, 81, 86, 2, 52, 57}},
    {"I10a4", {32, 37, 82, 20, 48}},
    {"I10a5", {31, 36, 86}},
    {"I16a1", {2, 7, 42, 47}},
    {"I16a2", {24, 29}},
    {"I20a6", {71, 76}},
};

// Types a value's clichés are drawn from, commoner ones weighted higher; the
// more printings a value has, the more types the collectors have told apart.
struct TypeWeight {
  const char* type;
  int weight;
};
constexpr TypeWeight kFewTypes[] = {{"1", 5}, {"2", 4}, {"3", 2}};
constexpr TypeWeight kSomeTypes[] = {{"1", 5}, {"2", 4}, {"2a", 2}, {"3", 3}, {"4", 1}};
constexpr TypeWeight kManyTypes[] = {{"1", 5}, {"2", 4}, {"2a", 2}, {"3", 3}, {"3b", 1}, {"12", 1}};
constexpr TypeWeight kMostTypes[] = {{"1", 5},  {"1a", 1}, {"2", 4},  {"2a", 2}, {"3", 3},
                                     {"3b", 1}, {"4", 2},  {"12", 1}, {"14", 1}};

// Status flags of uncertain positions, with their weights. "?" to "!" make a
// position uncertain, "o" to "Q" say only its column is known, "*" and the
// letters from "F" on are marks the sheet view draws.
constexpr TypeWeight kFlags[] = {{"?", 6}, {"o", 4}, {"p", 2}, {"z", 2}, {"q", 2}, {"P", 1},
                                 {"Z", 1}, {"!", 1}, {"O", 1}, {"Q", 1}, {"*", 2}, {"n", 1},
                                 {"F", 1}, {"N", 1}, {"U", 1}, {"V", 1}, {"W", 1}, {"X", 1}};
// The bicoloured screens tell an oval only uncertain ("?", "o", "O", "!")
// or new ("n"); the sheet view's other marks belong to the frames there.
constexpr TypeWeight kBicolouredFlags[] = {{"?", 6}, {"o", 3}, {"O", 1}, {"!", 1}, {"n", 2}};

// The oval types of the bicoloured values: numbers with a letter now and
// then, a few of them two figures and a letter ("12a").
constexpr TypeWeight kOvalTypes[] = {{"1", 5}, {"1a", 1}, {"1b", 1}, {"2", 4},  {"2a", 2},
                                     {"3", 3}, {"4", 2},  {"12", 1}, {"12a", 1}};

// ---------------------------------------------------------------------------
// The state of a printing's positions

struct Reading {
  std::string type;    // code page 850, at most 4 characters
  std::string cliche;  // at most 6 characters
  bool operator==(const Reading&) const = default;
};

struct Cell {
  bool recorded = false;  // the printing has a record for the position
  Reading reading;
  char flag = ' ';
  char alternativeOrder = ' ';  // '<' or '>' when a second reading is recorded
  Reading alternative;
  bool operator==(const Cell&) const = default;
};

struct ExtraPosition {
  std::string code;  // characters 1-5: "+S1", "+`R2", ".7K1"
  char mark = ' ';
  char flag = ' ';
  Reading reading;
};

struct PositionState {
  std::array<Cell, kLastSheetPosition + 1> cells{};
  std::vector<ExtraPosition> extras;
};

// A cliché of a series: its number as written and its type.
struct Cliche {
  std::string text;
  std::string type;
};

struct SeriesPool {
  std::vector<Cliche> cliches;
  std::array<int, kLastSheetPosition + 1> placed{};  // position -> cliché index + 1, 0 none
  int lastNumber = 0;
};

struct Block {
  PrintingBlock info;
  std::string label;  // code page 850
  int printing = 0;   // numeric value of the label
  int sheets = 1;
  char layout = ' ';
  int series = 1;
  std::array<int, 4> sheetSeries{};  // the series of each sheet's clichés
  std::vector<bool> unknownSheets;   // sheets not known position by position
  std::vector<std::string> records;
  PositionState state;
};

// The series of the cliché at a position of a block.
int SeriesAt(const Block& block, int position) {
  const int sheet = std::clamp((position - 1) / 100, 0, 3);
  return block.sheetSeries[static_cast<size_t>(sheet)];
}

struct ValuePlan {
  std::vector<Block> blocks;
  std::map<int, SeriesPool> pools;
  std::vector<ClicheSeries> series;
};

// ---------------------------------------------------------------------------
// Record lines

std::string Padded(std::string text, size_t width) {
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

// The three stored stretches of a record line: characters 1-8, 11-14 and
// 19-24; the blanks between them are not stored.
std::string Fields(const std::string& first, const std::string& second = "",
                   const std::string& third = "") {
  const std::string texts[] = {first, second, third};
  std::string line(format::kRecordLineSize, ' ');
  for (size_t i = 0; i < std::size(format::kStoredStretches); ++i) {
    const format::Field& stretch = format::kStoredStretches[i];
    line.replace(stretch.Offset(), stretch.Size(),
                 Padded(texts[i].substr(0, stretch.Size()), stretch.Size()));
  }
  return TrimRight(line);
}

std::string PositionRecord(const std::string& code, char marker, char mark, char flag,
                           const Reading& r) {
  return Fields(Padded(code, 5) + marker + mark + flag, r.type, r.cliche);
}

std::string Comment(const std::string& first, const std::string& second = "",
                    const std::string& third = "") {
  return Fields("^ " + first, second, third);
}

std::string Ruler() {
  return Fields(std::string(8, kBoxLine), std::string(4, kBoxLine), std::string(6, kBoxLine));
}

// The positions a printing records; the repeat layouts copy the rest.
std::vector<int> RecordedPositions(int sheets, char layout) {
  std::vector<int> positions;
  for (int p = 1; p <= sheets * kSheetSize; ++p) {
    const int row = (p - 1) % kSheetSize / 10;
    const int column = (p - 1) % 10 + 1;
    if ((layout == 'H' || layout == 'K') && row >= 5) continue;
    if ((layout == 'V' || layout == 'K') && column > 5) continue;
    positions.push_back(p);
  }
  return positions;
}

// The quarter position a position of a "K" sheet repeats.
int QuarterSource(int position) {
  int row = (position - 1) / 10;
  int column = (position - 1) % 10 + 1;
  if (row >= 5) row -= 5;
  if (column > 5) column -= 5;
  return row * 10 + column;
}

// ---------------------------------------------------------------------------
// The plan of one value

class PlanBuilder {
 public:
  PlanBuilder(const SampleValue& value, const ValueProfile& profile)
      : value_(value),
        profile_(profile),
        code_(std::string(1, value.issueLetter) + value.value),
        dice_(code_) {}

  // The blocks in section order, without their records.
  std::vector<PrintingBlock> List() {
    ListBlocks();
    std::vector<PrintingBlock> blocks;
    for (const Block& block : plan_.blocks) blocks.push_back(block.info);
    return blocks;
  }

  ValuePlan Build() {
    ListBlocks();
    for (size_t i = 0; i < plan_.blocks.size(); ++i) BuildBlock(i);
    CollectSeries();
    return std::move(plan_);
  }

 private:
  // -- the blocks and their formats

  template <typename Entry>
  bool Covers(const Entry& e, int printing) const {
    return code_ == e.code && printing >= e.first && printing <= e.last;
  }

  int SheetsOf(int printing, const std::string& labelUtf8) const {
    if (Bicoloured())
      return IsOneSheetBicolouredPrinting(cp850::FromUtf8(value_.value), cp850::FromUtf8(labelUtf8))
                 ? 1
                 : 2;
    for (const SheetRange& r : kSheetRanges) {
      if (Covers(r, printing)) return r.sheets;
    }
    return profile_.sheets;
  }

  bool Bicoloured() const { return value_.issueLetter == 'T'; }

  int SeriesOf(int printing, const std::string& labelUtf8) const {
    for (const LabelSeries& l : kLabelSeries) {
      if (code_ == l.code && labelUtf8 == l.label) return l.series;
    }
    for (const SeriesSpan& span : profile_.spans) {
      if (span.series != 0 && printing >= span.first && printing <= span.last) return span.series;
    }
    return 1;
  }

  bool IsRecordedAsChanges(int printing) const {
    return std::any_of(std::begin(kRecordedAsChanges), std::end(kRecordedAsChanges),
                       [&](const ChangedRange& r) { return Covers(r, printing); });
  }

  void AddBlock(char header, const std::string& labelUtf8, int printing, bool changes) {
    Block block;
    block.info = {header, labelUtf8, changes, SheetsOf(printing, labelUtf8)};
    block.label = cp850::FromUtf8(labelUtf8);
    block.printing = printing;
    block.sheets = SheetsOf(printing, labelUtf8);
    block.layout = block.sheets == 1 ? profile_.layout : ' ';
    block.series = SeriesOf(printing, labelUtf8);
    block.sheetSeries.fill(block.series);
    for (const SheetSeries& sheet : kSheetSeries) {
      if (code_ == sheet.code && printing == sheet.printing)
        block.sheetSeries[static_cast<size_t>(sheet.sheet)] = sheet.series;
    }
    // A part of another series than the part before it is complete.
    if (changes && !plan_.blocks.empty() && plan_.blocks.back().series != block.series)
      block.info.recordedAsChanges = false;
    plan_.blocks.push_back(std::move(block));
  }

  const MovedPrinting* MovedBehind(int printing) const {
    for (const MovedPrinting& m : kMovedPrintings) {
      if (code_ == m.code && printing == m.printing) return &m;
    }
    return nullptr;
  }

  void ListBlocks() {
    for (int printing = 1; printing <= value_.printings; ++printing) {
      if (MovedBehind(printing) == nullptr) ListBlocksOf(printing);
      for (const MovedPrinting& m : kMovedPrintings) {
        if (code_ == m.code && printing == m.after) ListBlocksOf(m.printing);
      }
    }
  }

  void ListBlocksOf(int printing) {
    const LetteredPrinting* lettered = nullptr;
    for (const LetteredPrinting& l : kLetteredPrintings) {
      if (code_ == l.code && printing == l.printing) lettered = &l;
    }
    if (lettered != nullptr) {
      for (int part = 0; part < 2; ++part) {
        if (lettered->labels[part] != nullptr)
          AddBlock('T', lettered->labels[part], printing,
                   part == 1 || IsRecordedAsChanges(printing));
      }
    } else {
      AddBlock('T', std::to_string(printing), printing, IsRecordedAsChanges(printing));
    }
    for (const Continuation& c : kContinuations) {
      if (code_ == c.code && printing == c.printing)
        AddBlock('O', std::to_string(printing), printing, true);
    }
  }

  std::string PrintingCode(const Block& block) const {
    return std::string(1, value_.issueLetter) + cp850::FromUtf8(value_.value) + block.label;
  }

  // -- clichés

  const std::vector<std::string>& Types() {
    if (types_.empty()) {
      auto take = [&](const auto& table) {
        for (const TypeWeight& t : table) {
          types_.emplace_back(t.type);
          weights_.push_back(t.weight);
        }
      };
      if (Bicoloured()) {
        take(kOvalTypes);
      } else if (value_.printings >= 20) {
        take(kMostTypes);
      } else if (value_.printings >= 6) {
        take(kManyTypes);
      } else if (value_.printings >= 2) {
        take(kSomeTypes);
      } else {
        take(kFewTypes);
      }
    }
    return types_;
  }

  std::string PickType() {
    const std::vector<std::string>& types = Types();
    int total = 0;
    for (int w : weights_) total += w;
    int pick = dice_.Below(total);
    for (size_t i = 0; i < types.size(); ++i) {
      if (pick < weights_[i]) return types[i];
      pick -= weights_[i];
    }
    return types[0];
  }

  std::string NumberText(int series, int number) const {
    const std::string n = std::to_string(number);
    switch (profile_.form) {
      case ClicheForm::kPlain:
      case ClicheForm::kPlate:
        return n;
      case ClicheForm::kSeriesOneBare:
        return series == 1 ? n : std::to_string(series) + "." + n;
      case ClicheForm::kSeriesZeroBare:
        return series == 0 ? n : std::to_string(series) + "." + n;
      case ClicheForm::kSeries:
      case ClicheForm::kPlateSeries:
        return std::to_string(series) + "." + n;
    }
    return n;
  }

  bool PlateNumbered() const {
    return profile_.form == ClicheForm::kPlate || profile_.form == ClicheForm::kPlateSeries;
  }

  // The plate a sheet of a printing was printed from: I and II for the first
  // series, III and IV for the second, V and VI for the third.
  int PlateOf(int series, int position) const {
    const int sheet = (position - 1) / kSheetSize;
    return 2 * (series - 1) + 1 + sheet;
  }

  // Position 100 of a plate is written with "00" behind the plate digit, so
  // that the first digit always names the plate.
  int PlateCode(int series, int position) const {
    const int onPlate = (position - 1) % kSheetSize + 1;
    return PlateOf(series, position) * 100 + onPlate % kSheetSize;
  }

  // A new cliché of the series for a position: the next running number, or
  // on plate-numbered values the plate code of the position it was made for.
  int NewCliche(int series, int position) {
    SeriesPool& pool = plan_.pools[series];
    int number = 0;
    if (PlateNumbered()) {
      number = PlateCode(series, position);
    } else {
      number = ++pool.lastNumber;
    }
    pool.lastNumber = std::max(pool.lastNumber, number);
    pool.cliches.push_back({NumberText(series, number), PickType()});
    return static_cast<int>(pool.cliches.size());
  }

  // A4s keeps eighteen spare clichés, bare-numbered, that replace worn ones
  // in the later series.
  int SpareCliche() {
    SeriesPool& spares = plan_.pools[0];
    if (spares.lastNumber >= kSpareCliches) return 0;
    const int number = ++spares.lastNumber;
    spares.cliches.push_back({NumberText(0, number), PickType()});
    return -static_cast<int>(spares.cliches.size());
  }

  const Cliche& ClicheAt(int series, int index) {
    if (index < 0) return plan_.pools[0].cliches[static_cast<size_t>(-index - 1)];
    return plan_.pools[series].cliches[static_cast<size_t>(index - 1)];
  }

  Reading ReadingOf(int series, int index) {
    const Cliche& c = ClicheAt(series, index);
    return {c.type, c.text};
  }

  // -- building the blocks

  void BuildBlock(size_t i) {
    Block& block = plan_.blocks[i];
    if (block.info.recordedAsChanges && i > 0) {
      BuildChanges(i);
    } else {
      BuildComplete(i);
    }
  }

  bool NextIsChanges(size_t i) const {
    return i + 1 < plan_.blocks.size() && plan_.blocks[i + 1].info.recordedAsChanges;
  }

  std::vector<int> ProtectedPositions(const Block& block) const {
    std::vector<int> positions;
    const std::string code = PrintingCode(block);
    // The bicoloured ovals placed for the screens keep their reading.
    for (const QuarterCliche& q : kQuarterCliches) {
      if (Bicoloured() && code == cp850::FromUtf8(q.code)) positions.push_back(q.position);
    }
    for (const CorrectedPositions& c : kCorrectedPositions) {
      if (code != c.code) continue;
      for (int16_t p : c.positions) {
        if (p == 0) continue;
        positions.push_back(p);
        positions.push_back(block.layout == 'K' ? QuarterSource(p) : p);
      }
    }
    return positions;
  }

  void PlaceClichesOfCorrections(const Block& block, SeriesPool& pool) {
    const std::string code = PrintingCode(block);
    for (const QuarterCliche& q : kQuarterCliches) {
      if (code != cp850::FromUtf8(q.code)) continue;
      while (pool.lastNumber < q.number) NewCliche(block.series, q.position);
      const std::string text = NumberText(block.series, q.number);
      int index = 0;
      for (size_t k = 0; k < pool.cliches.size(); ++k) {
        if (pool.cliches[k].text == text) index = static_cast<int>(k) + 1;
      }
      if (index == 0) continue;
      for (int& placed : pool.placed) {
        if (placed == index) placed = pool.placed[static_cast<size_t>(q.position)];
      }
      pool.placed[static_cast<size_t>(q.position)] = index;
    }
  }

  // Arranges the clichés on the positions the block records, each sheet
  // from the clichés of its series; returns their indexes in the order of
  // the positions.
  std::vector<int> ArrangeCliches(Block& block, const std::vector<int>& positions,
                                  std::vector<int>& replaced) {
    std::vector<int> seriesInOrder;
    for (int p : positions) {
      const int series = SeriesAt(block, p);
      if (std::find(seriesInOrder.begin(), seriesInOrder.end(), series) == seriesInOrder.end())
        seriesInOrder.push_back(series);
    }
    std::map<int, int> indexOf;  // position -> cliché index
    for (int series : seriesInOrder) {
      std::vector<int> group;
      for (int p : positions) {
        if (SeriesAt(block, p) == series) group.push_back(p);
      }
      const std::vector<int> indexes = ArrangeSeries(block, series, group, replaced);
      for (size_t k = 0; k < group.size(); ++k) indexOf[group[k]] = indexes[k];
    }
    std::vector<int> indexes;
    for (int p : positions) indexes.push_back(indexOf[p]);
    return indexes;
  }

  // The clichés of one series on its positions of the block: the arrangement
  // the series had last time, with a cliché or two replaced and now and then
  // two that changed places; a series met for the first time is laid out in
  // order with a few clichés out of place.
  std::vector<int> ArrangeSeries(Block& block, int series, const std::vector<int>& positions,
                                 std::vector<int>& replaced) {
    SeriesPool& pool = plan_.pools[series];
    const bool seenBefore = std::any_of(positions.begin(), positions.end(), [&](int p) {
      return pool.placed[static_cast<size_t>(p)] != 0;
    });
    for (int p : positions) {
      if (pool.placed[static_cast<size_t>(p)] == 0)
        pool.placed[static_cast<size_t>(p)] = NewCliche(series, p);
    }
    const int n = static_cast<int>(positions.size());
    if (!seenBefore) {
      for (int k = 0; k < 1 + n / 60; ++k) SwapTwo(pool, positions);
    } else {
      const int replacements = dice_.Below(2 + n / 80);
      for (int k = 0; k < replacements; ++k) {
        const int p = positions[static_cast<size_t>(dice_.Below(n))];
        int index = 0;
        if (profile_.form == ClicheForm::kSeriesZeroBare && series >= 2 && dice_.Chance(2))
          index = SpareCliche();
        if (index == 0) index = NewCliche(series, p);
        pool.placed[static_cast<size_t>(p)] = index;
        replaced.push_back(p);
      }
      if (dice_.Chance(3)) SwapTwo(pool, positions);
    }
    if (series == block.series) PlaceClichesOfCorrections(block, pool);
    std::vector<int> indexes;
    for (int p : positions) indexes.push_back(pool.placed[static_cast<size_t>(p)]);
    return indexes;
  }

  void SwapTwo(SeriesPool& pool, const std::vector<int>& positions) {
    const int n = static_cast<int>(positions.size());
    if (n < 2) return;
    // Clichés change places on their own sheet (their own plate).
    const int a = positions[static_cast<size_t>(dice_.Below(n))];
    std::vector<int> sameSheet;
    for (int p : positions) {
      if ((p - 1) / kSheetSize == (a - 1) / kSheetSize && p != a) sameSheet.push_back(p);
    }
    if (sameSheet.empty()) return;
    const int b = sameSheet[static_cast<size_t>(dice_.Below(static_cast<int>(sameSheet.size())))];
    std::swap(pool.placed[static_cast<size_t>(a)], pool.placed[static_cast<size_t>(b)]);
  }

  // Another reading of a position: a neighbouring type and the cliché of a
  // position nearby, as a collector torn between two plates would note.
  Reading AlternativeFor(const Block& block, const Reading& reading, int position) {
    const std::vector<std::string>& types = Types();
    Reading alt;
    const auto at = std::find(types.begin(), types.end(), reading.type);
    size_t k = at == types.end() ? 0 : static_cast<size_t>(at - types.begin());
    alt.type =
        types[(k + 1 + static_cast<size_t>(dice_.Below(static_cast<int>(types.size()) - 1))) %
              types.size()];
    const SeriesPool& pool = plan_.pools[SeriesAt(block, position)];
    const int neighbour = position % kSheetSize == 0 ? position - 1 : position + 1;
    const int index = pool.placed[static_cast<size_t>(neighbour)];
    if (index > 0 && !dice_.Chance(6))
      alt.cliche = pool.cliches[static_cast<size_t>(index - 1)].text;
    return alt;
  }

  void AddFlags(Block& block, const std::vector<int>& candidates, int count) {
    for (int k = 0; k < count && !candidates.empty(); ++k) {
      Cell& cell = block.state.cells[static_cast<size_t>(
          candidates[static_cast<size_t>(dice_.Below(static_cast<int>(candidates.size())))])];
      if (!cell.recorded || cell.alternativeOrder != ' ' || cell.flag != ' ') continue;
      cell.flag =
          (Bicoloured() ? dice_.Weighted(kBicolouredFlags) : dice_.Weighted(kFlags)).type[0];
      // Some uncertain stamps are known only as such: no type, no cliché.
      if ((cell.flag == '?' || cell.flag == 'o') && dice_.Chance(3)) cell.reading = {};
    }
  }

  // A stamp whose type is known but not its cliché.
  void ForgetCliche(Block& block, const std::vector<int>& candidates) {
    if (candidates.empty()) return;
    Cell& cell = block.state.cells[static_cast<size_t>(
        candidates[static_cast<size_t>(dice_.Below(static_cast<int>(candidates.size())))])];
    if (!cell.recorded || cell.alternativeOrder != ' ' || cell.reading.type.empty()) return;
    cell.reading.cliche.clear();
  }

  void AddAlternatives(Block& block, const std::vector<int>& candidates, int count) {
    for (int k = 0; k < count && !candidates.empty(); ++k) {
      const int p =
          candidates[static_cast<size_t>(dice_.Below(static_cast<int>(candidates.size())))];
      Cell& cell = block.state.cells[static_cast<size_t>(p)];
      if (!cell.recorded || cell.flag != ' ' || p > 200 || cell.reading.type.empty()) continue;
      cell.alternativeOrder = dice_.Chance(2) ? '<' : '>';
      cell.alternative = AlternativeFor(block, cell.reading, p);
    }
  }

  // Stamps of a printing known only as loose copies: they have no place on
  // the sheets and are listed as supplement positions.
  void AddExtraPosition(Block& block) {
    PositionState& state = block.state;
    const int k = static_cast<int>(state.extras.size()) + 1;
    ExtraPosition extra;
    switch (dice_.Below(4)) {
      case 0:
        extra.code = "+`R" + std::to_string(k);  // the accent is not part of the label
        break;
      case 1:
        extra.code = "." + std::to_string(1 + dice_.Below(9)) + "K" + std::to_string(k);
        break;
      default:
        extra.code = "+S" + std::to_string(k);
        break;
    }
    constexpr char kMarks[] = {'*', '+', ' ', '1'};
    extra.mark = kMarks[dice_.Below(4)];
    extra.flag = dice_.Chance(4) ? '?' : ' ';
    extra.reading.type = PickType();
    // A loose stamp whose cliché is known carries a cliché of the series.
    const SeriesPool& pool = plan_.pools[block.series];
    if (!pool.cliches.empty() && !dice_.Chance(3)) {
      extra.reading.cliche =
          pool.cliches[static_cast<size_t>(dice_.Below(static_cast<int>(pool.cliches.size())))]
              .text;
    }
    state.extras.push_back(std::move(extra));
  }

  std::vector<int> Candidates(const Block& block, const std::vector<int>& positions) const {
    const std::vector<int> protectedPositions = ProtectedPositions(block);
    std::vector<int> candidates;
    for (int p : positions) {
      if (std::find(protectedPositions.begin(), protectedPositions.end(), p) ==
          protectedPositions.end())
        candidates.push_back(p);
    }
    return candidates;
  }

  // Which sheets of a printing are not known position by position: now and
  // then the last sheet of a printing of several sheets, and once the only
  // sheet of a one-sheet value with many printings.
  std::vector<bool> UnknownSheets(size_t i, const Block& block) const {
    std::vector<bool> unknown(static_cast<size_t>(block.sheets), false);
    if (block.printing == 1 || NextIsChanges(i) || block.layout != ' ' ||
        !ProtectedPositions(block).empty())
      return unknown;
    if (block.sheets >= 2 && i % 9 == 4) unknown.back() = true;
    if (block.sheets == 1 && value_.printings >= 6 && i == 5) unknown[0] = true;
    return unknown;
  }

  void BuildComplete(size_t i) {
    Block& block = plan_.blocks[i];
    const std::vector<int> positions = RecordedPositions(block.sheets, block.layout);
    std::vector<int> replaced;
    const std::vector<int> indexes = ArrangeCliches(block, positions, replaced);
    const std::vector<bool> unknown = UnknownSheets(i, block);
    block.unknownSheets = unknown;

    PositionState& state = block.state;
    for (size_t k = 0; k < positions.size(); ++k) {
      Cell& cell = state.cells[static_cast<size_t>(positions[k])];
      cell.recorded = true;
      cell.reading = ReadingOf(SeriesAt(block, positions[k]), indexes[k]);
    }
    for (int p : replaced) state.cells[static_cast<size_t>(p)].flag = 'n';  // a new cliché
    const std::vector<int> candidates = Candidates(block, positions);
    const int n = static_cast<int>(positions.size());
    AddFlags(block, candidates, 1 + n / 35 + dice_.Below(3));
    if (value_.printings > 1 || block.sheets > 1)
      AddAlternatives(block, candidates, dice_.Below(2 + n / 50));
    if (dice_.Chance(2)) ForgetCliche(block, candidates);
    if (i % 5 == 2 || (value_.printings == 1 && block.sheets == 1 && block.layout == ' ')) {
      const int extras = 1 + dice_.Below(3);
      for (int k = 0; k < extras; ++k) AddExtraPosition(block);
    }
    // An unknown sheet keeps a few stamps whose column alone is known.
    for (size_t s = 0; s < unknown.size(); ++s) {
      if (!unknown[s]) continue;
      for (int p = static_cast<int>(s) * kSheetSize + 1; p <= static_cast<int>(s + 1) * kSheetSize;
           ++p) {
        Cell& cell = state.cells[static_cast<size_t>(p)];
        const bool keep = dice_.Chance(20);
        cell.recorded = keep;
        cell.flag = keep ? 'o' : ' ';
        cell.alternativeOrder = ' ';
        if (!keep) cell.reading = {};
      }
    }
    WriteComplete(block, unknown);
  }

  // A printing recorded as its changes: a cliché or two replaced, a flag set
  // or lifted, now and then a second reading or a loose stamp more.
  void BuildChanges(size_t i) {
    Block& block = plan_.blocks[i];
    const Block& before = plan_.blocks[i - 1];
    block.sheets = before.sheets;
    block.layout = before.layout;
    block.state = before.state;
    block.unknownSheets = before.unknownSheets;
    if (block.info.header == 'T') {
      for (Cell& cell : block.state.cells) {
        if (cell.flag == 'n') cell.flag = ' ';  // new in the printing before, no longer
      }
    }
    const std::vector<int> positions = RecordedPositions(block.sheets, block.layout);
    const std::vector<int> candidates = Candidates(block, positions);
    const int replacements = 1 + dice_.Below(3);
    for (int k = 0; k < replacements && !candidates.empty(); ++k) {
      const int p =
          candidates[static_cast<size_t>(dice_.Below(static_cast<int>(candidates.size())))];
      Cell& cell = block.state.cells[static_cast<size_t>(p)];
      if (!cell.recorded) continue;
      const int series = SeriesAt(block, p);
      const int index = NewCliche(series, p);
      plan_.pools[series].placed[static_cast<size_t>(p)] = index;
      cell.reading = ReadingOf(series, index);
      cell.flag = 'n';
      cell.alternativeOrder = ' ';
      cell.alternative = {};
    }
    AddFlags(block, candidates, 1 + dice_.Below(2));
    // A position that was uncertain is settled.
    for (int p : candidates) {
      Cell& cell = block.state.cells[static_cast<size_t>(p)];
      if (cell.recorded && cell.flag != ' ' && cell.flag != 'n' && !cell.reading.type.empty() &&
          dice_.Chance(4)) {
        cell.flag = ' ';
        break;
      }
    }
    if (dice_.Chance(2)) AddAlternatives(block, candidates, 1);
    if (dice_.Chance(4)) AddExtraPosition(block);
    WriteChanges(block, before);
  }

  // -- writing the records

  void WriteHeader(Block& block) {
    std::vector<std::string>& r = block.records;
    r.push_back(Fields(std::string(1, block.info.header) + block.label));
    const std::string what = block.info.header == 'O'       ? "forts."
                             : block.info.recordedAsChanges ? "rettet"
                                                            : "";
    r.push_back(Comment("tryk", block.label, what));
  }

  // A bicoloured printing names the frame setting its frames were printed
  // from, a changed one too: its setting may be another.
  void WriteFrameSetting(Block& block) {
    if (!Bicoloured()) return;
    block.records.push_back("R" +
                            cp850::FromUtf8(PrintingFrameSettingLabel(value_, block.info.label)));
  }

  void WriteCell(std::vector<std::string>& r, const Block& block, int position, const Cell& cell) {
    const std::string code = PositionText(position, block.sheets);
    r.push_back(PositionRecord(code, ' ', ' ', cell.flag, cell.reading));
    if (cell.alternativeOrder != ' ')
      r.push_back(PositionRecord(code, cell.alternativeOrder, ' ', ' ', cell.alternative));
  }

  void WriteExtra(std::vector<std::string>& r, const ExtraPosition& extra) {
    r.push_back(PositionRecord(extra.code, ' ', extra.mark, extra.flag, extra.reading));
  }

  void WriteComplete(Block& block, const std::vector<bool>& unknown) {
    WriteHeader(block);
    std::vector<std::string>& r = block.records;
    // Every complete printing starts afresh, so that no position or loose
    // stamp of another printing (or value) shows through.
    r.push_back("X0");
    r.push_back(Fields("ITryk", block.label));
    r.push_back(Fields("I" + std::to_string(block.sheets) + " ark"));
    for (size_t s = 0; s < unknown.size(); ++s) {
      const std::string sheet = "ark " + std::string(1, static_cast<char>('A' + s));
      r.push_back(unknown[s] ? Fields("I?" + sheet, "", "ukendt") : Fields("I " + sheet));
    }
    r.push_back(block.layout == ' ' ? "F" + std::to_string(block.sheets)
                                    : std::string("F") + block.layout);
    WriteFrameSetting(block);
    for (int p : RecordedPositions(block.sheets, block.layout)) {
      const Cell& cell = block.state.cells[static_cast<size_t>(p)];
      if (cell.recorded) WriteCell(r, block, p, cell);
    }
    for (const ExtraPosition& extra : block.state.extras) WriteExtra(r, extra);
    r.push_back(Ruler());
  }

  void WriteChanges(Block& block, const Block& before) {
    WriteHeader(block);
    std::vector<std::string>& r = block.records;
    r.push_back(Fields("ITryk", block.label));
    WriteFrameSetting(block);
    for (int p : RecordedPositions(block.sheets, block.layout)) {
      const Cell& cell = block.state.cells[static_cast<size_t>(p)];
      const Cell& old = before.state.cells[static_cast<size_t>(p)];
      // Second readings are written again: a search leaves only one of the
      // two readings in the table it hands on.
      if (cell.recorded && (!(cell == old) || cell.alternativeOrder != ' '))
        WriteCell(r, block, p, cell);
    }
    for (size_t k = before.state.extras.size(); k < block.state.extras.size(); ++k)
      WriteExtra(r, block.state.extras[k]);
    r.push_back(Ruler());
  }

  // The last printing a block's label covers: 3 of "2-3", 10 of "9b-10".
  static int LastCovered(const Block& block) {
    const size_t dash = block.label.find('-');
    if (dash == std::string::npos) return block.printing;
    return std::max(block.printing, static_cast<int>(NumericValue(block.label.substr(dash + 1))));
  }

  void CollectSeries() {
    std::vector<ClicheSeries> sheetSpans;
    int lastCovered = 0;
    for (const Block& block : plan_.blocks) {
      // A printing that does not follow on the one before (4 skilling 13
      // after 11, and 12 after 13) starts a record of its own.
      const bool follows = block.printing >= lastCovered && block.printing <= lastCovered + 1;
      if (!plan_.series.empty() && plan_.series.back().series == block.series &&
          plan_.series.back().sheet < 0 && follows) {
        plan_.series.back().lastPrinting = block.printing;
      } else {
        plan_.series.push_back({block.series, block.printing, block.printing, 0});
      }
      lastCovered = LastCovered(block);
      for (int sheet = 0; sheet < block.sheets; ++sheet) {
        const int series = block.sheetSeries[static_cast<size_t>(sheet)];
        if (series == block.series) continue;
        if (!sheetSpans.empty() && sheetSpans.back().series == series &&
            sheetSpans.back().sheet == sheet) {
          sheetSpans.back().lastPrinting = block.printing;
        } else {
          sheetSpans.push_back({series, block.printing, block.printing, 0, sheet});
        }
      }
    }
    // A sheet of another series is listed behind the printing's own series,
    // so that the printing is still found as the printing's series.
    for (const ClicheSeries& span : sheetSpans) {
      auto at = std::find_if(plan_.series.begin(), plan_.series.end(), [&](const ClicheSeries& s) {
        return s.sheet < 0 && s.firstPrinting <= span.firstPrinting &&
               span.firstPrinting <= s.lastPrinting;
      });
      plan_.series.insert(at == plan_.series.end() ? at : at + 1, span);
    }
    for (ClicheSeries& s : plan_.series) s.lastNumber = plan_.pools[s.series].lastNumber;
    if (plan_.pools.count(0) != 0)
      plan_.series.insert(plan_.series.begin(), {0, 0, 0, plan_.pools[0].lastNumber});
  }

  const SampleValue& value_;
  const ValueProfile& profile_;
  std::string code_;  // UTF-8
  Dice dice_;
  ValuePlan plan_;
  std::vector<std::string> types_;
  std::vector<int> weights_;
};

const ValueProfile* ProfileOf(const SampleValue& value) {
  const std::string code = std::string(1, value.issueLetter) + value.value;
  for (const ValueProfile& p : kProfiles) {
    if (code == p.code) return &p;
  }
  return nullptr;
}

// The plans and the printing lists below are made once a value and kept;
// the parts of the data set are written on threads of their own, so the
// keeping is guarded. A plan is made outside the guard (making it asks for
// other kept things): two threads may make the same one, and the first
// kept is the one used, the same as the other.
std::mutex& KeptPlansGuard() {
  static std::mutex guard;
  return guard;
}

// A value's plan is made once: the sections, the tables beside them, the
// flaw records and the composite clichés all read it.
const ValuePlan& PlanOf(const SampleValue& value) {
  static std::map<std::string, ValuePlan> plans;
  const std::string code = std::string(1, value.issueLetter) + value.value;
  {
    const std::lock_guard<std::mutex> kept(KeptPlansGuard());
    auto found = plans.find(code);
    if (found != plans.end()) return found->second;
  }
  const ValueProfile* profile = ProfileOf(value);
  ValuePlan plan;
  if (profile != nullptr && value.printings >= 1) plan = PlanBuilder(value, *profile).Build();
  const std::lock_guard<std::mutex> kept(KeptPlansGuard());
  return plans.emplace(code, std::move(plan)).first->second;
}

}  // namespace

bool HasPrintingData(const SampleValue& value) {
  return ProfileOf(value) != nullptr && value.printings > 0;
}

std::string PrintingDataSectionName(const SampleValue& value) {
  return std::string(1, value.issueLetter) + value.value + "DAT";
}

std::vector<PrintingBlock> PrintingBlocks(const SampleValue& value) {
  // Listed once a value: the frame settings ask for every printing's.
  static std::map<std::string, std::vector<PrintingBlock>> listed;
  const std::string code = std::string(1, value.issueLetter) + value.value;
  {
    const std::lock_guard<std::mutex> kept(KeptPlansGuard());
    auto found = listed.find(code);
    if (found != listed.end()) return found->second;
  }
  const ValueProfile* profile = ProfileOf(value);
  std::vector<PrintingBlock> blocks;
  if (profile != nullptr && value.printings >= 1) blocks = PlanBuilder(value, *profile).List();
  const std::lock_guard<std::mutex> kept(KeptPlansGuard());
  return listed.emplace(code, std::move(blocks)).first->second;
}

std::vector<ClicheSeries> ClicheSeriesOf(const SampleValue& value) { return PlanOf(value).series; }

bool IsCorrectedPosition(const SampleValue& value, const std::string& label, int position) {
  const std::string code = std::string(1, value.issueLetter) + value.value + label;
  for (const CorrectedPositions& c : kCorrectedPositions) {
    if (code != c.code) continue;
    if (std::find(c.positions.begin(), c.positions.end(), position) != c.positions.end())
      return true;
  }
  return false;
}

std::vector<BlockView> BlockViews(const SampleValue& value) {
  std::vector<BlockView> views;
  for (const Block& block : PlanOf(value).blocks) {
    BlockView view;
    view.info = block.info;
    view.printing = block.printing;
    view.sheets = block.sheets;
    view.layout = block.layout;
    view.unknownSheets = block.unknownSheets;
    view.unknownSheets.resize(static_cast<size_t>(block.sheets), false);
    for (int p : RecordedPositions(block.sheets, block.layout)) {
      const Cell& cell = block.state.cells[static_cast<size_t>(p)];
      if (!cell.recorded) continue;
      view.positions.push_back({p, cp850::ToUtf8(cell.reading.type),
                                cp850::ToUtf8(cell.reading.cliche), cell.flag,
                                cell.alternativeOrder != ' '});
    }
    views.push_back(std::move(view));
  }
  return views;
}

std::string PrintingDataSource(const SampleValue& value) {
  const ValuePlan& plan = PlanOf(value);
  const std::string code = std::string(1, value.issueLetter) + value.value;
  std::string text =
      "# " + code +
      ": printing data of the Skivora demonstration data set, written by \"skvdata sample\".\n"
      "# Made up to show the program's functions; not philatelic reference material.\n"
      "# One record a line: position code 1-5, marker 6, extra mark 7, flag 8,\n"
      "# type 11-14, cliché 19-24 (see docs/data-sources.md).\n";
  std::vector<std::string> lines = {
      Comment(cp850::FromUtf8(code), "tryk", std::to_string(value.printings)),
      Comment("DEMO", "data"), ""};
  for (const Block& block : plan.blocks)
    lines.insert(lines.end(), block.records.begin(), block.records.end());
  lines.emplace_back("^F");
  // Converted line by line: code page 850 has graphic characters where
  // UTF-8 has the line end.
  for (const std::string& line : lines) text += cp850::ToUtf8(line) + "\n";
  return text;
}

}  // namespace skv::sample
