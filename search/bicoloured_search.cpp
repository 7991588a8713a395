#include "search/bicoloured_search.h"

#include <algorithm>
#include <array>
#include <string>

#include "catalogue/positions.h"
#include "catalogue/printing_names.h"
#include "data/frame_kinds.h"
#include "data/text.h"
#include "search/bicoloured_printing_loader.h"
#include "search/printing_state.h"
#include "search/result_line_fields.h"
#include "session/session_state.h"

namespace skv {

namespace {

namespace col = position_column;
namespace frame = frame_column;
using line_fields::BlankSlot;
using line_fields::PutLeft;
using line_fields::PutNumber;
using line_fields::PutRight;

constexpr int kLastSheetA = kSheetSize;
constexpr int kLastSheetB = 2 * kSheetSize;

// Where the legend's "<Enter> Søg" stands on the bicoloured form, and with
// it the progress line of a search.
constexpr int kLegendRow = 13;

// The places of a line (0-based): printing 0-6, position 7-14, frame kinds
// 15-17, frame types 19-30, oval types 31-39, oval codes 40-54.
constexpr size_t kPrintingPlaces = 7;
constexpr size_t kPositionAt = 7;
constexpr size_t kPositionPlaces = 8;
constexpr size_t kFrameKindAt = 15;
constexpr size_t kFrameTypeAt = 19;
constexpr size_t kOvalTypeAt = 31;
constexpr size_t kOvalCodeAt = 40;

constexpr char kAlternativeMark = '>';

// A search pass reads positions 1-200 with their alternatives after the
// first reading (search/search_run.cpp); the line only needs to know which.
bool InAlternativePass(const SessionState& s) { return s.search.searchPass == 3; }

const std::string& OvalType(const SessionState& s, int position) {
  return s.printing.positionTable.Get(position, col::kType);
}
const std::string& OvalCode(const SessionState& s, int position) {
  return s.printing.positionTable.Get(position, col::kCliche);
}
// The frames are rows 1-200 of auxPositionTable; the rows of the extra
// positions hold their marks and labels there, and a loose stamp has no
// frame of the setting: its frame reads as nothing (an upright frame to the
// frame position test, no frame type).
const std::string kNoFrame;
const std::string& FrameCell(const SessionState& s, int position, int column) {
  if (position > kLastSheetB) return kNoFrame;
  return s.printing.auxPositionTable.Get(position, column);
}
const std::string& FrameCode(const SessionState& s, int position) {
  return FrameCell(s, position, frame::kKind);
}
const std::string& FrameType(const SessionState& s, int position) {
  return FrameCell(s, position, frame::kType);
}
const std::string& FrameFlag(const SessionState& s, int position) {
  return FrameCell(s, position, frame::kFlag);
}

// ---------------------------------------------------------------------------
// The tests of a stamp

// "RM.": in the Iceland group the frame types are the setting's own ("3",
// "3h") and a criterion names their beginning ("3" is 3 and 3h); elsewhere
// they carry the group letter ("R4", "R4a"): a one-character criterion is
// the second character, a two-character one the first two.
bool FrameTypePasses(const SessionState& s, const std::string& criterion, int stamp, int position,
                     const std::string& columnCriterion) {
  const std::string& type = FrameType(s, stamp);
  if (criterion == "\xf6" || criterion == "*")
    return TextCriterionPasses(type, criterion, position, columnCriterion);
  if (s.selection.icelandGroup == 1) return type.compare(0, criterion.size(), criterion) == 0;
  if (criterion.size() == 1) return type.size() >= 2 && type[1] == criterion[0];
  return type.size() >= 2 && type.compare(0, 2, criterion, 0, 2) == 0;
}

// "OF.": as the single-coloured cliché criterion.
bool OvalCodePasses(const SessionState& s, const std::string& criterion, int stamp, int position,
                    const std::string& columnCriterion) {
  return TextCriterionPasses(OvalCode(s, stamp), criterion, position, columnCriterion);
}

// An oval type code: the same number and the same first character, however
// long the code is ("12" is 12 and 12a, not 1 or 2; "1" is 1, 1a and 1b).
bool OvalCodeMatches(std::string_view type, std::string_view code) {
  return NumericValue(type) == NumericValue(code) && !type.empty() && !code.empty() &&
         type[0] == code[0];
}

// "OM.": the type rules of the single-coloured search ("?" by "&", "÷",
// "*"), a code as above.
bool OvalTypePasses(const SessionState& s, const std::string& criterion, int stamp, int position,
                    const std::string& columnCriterion) {
  return TypeCriterionPasses(s, OvalType(s, stamp), criterion, position, columnCriterion,
                             OvalCodeMatches);
}

// The frame position: the frame kind as the search wrote it ("R", "O",
// "T", "U"); an extra position's missing frame counts as upright, as a
// blank kind does.
bool FramePositionPasses(const SessionState& s, const std::string& criterion, int stamp, int,
                         const std::string&) {
  const std::string& code = FrameCode(s, stamp);
  return code.empty() ? criterion == "R" : code == criterion;
}

constexpr std::array<StampTest, 4> kBicolouredTests{{
    {&SearchCriteriaState::frameTypeCriterion, FrameTypePasses},
    {&SearchCriteriaState::clicheCriterion, OvalCodePasses},
    {&SearchCriteriaState::typeCriterion, OvalTypePasses},
    {&SearchCriteriaState::frameCriterion, FramePositionPasses},
}};

// ---------------------------------------------------------------------------
// The search's own rules

// 4 skilling up to printing 12 means every printing after the from-printing
// but 13, which the catalogue keeps apart (the run leaves it out of a range
// that ends at 999).
void WidenFourSkilling(SessionState& s) {
  if (s.selection.currentValue == "4s" && s.search.searchTo == 12) s.search.searchTo = 999;
}

// A range that begins or ends inside a joined printing (two printings
// recorded as one block) takes the whole block: from its second printing
// the range starts at its first, from its first it goes to its second at
// least. The form holds plain numbers, so the printings are compared by
// their numbers ("9b" of 8 øre is 9).
void WidenToJoinedPrinting(SessionState& s) {
  SelectionState& sel = s.selection;
  const int32_t from = NumericValue(sel.currentPrinting);
  for (const JoinedPrinting& joined : JoinedPrintings()) {
    if (joined.valueCode != "T" + sel.currentValue) continue;
    if (from == NumericValue(joined.second)) {
      sel.currentPrinting = std::to_string(NumericValue(joined.first));
    } else if (from == NumericValue(joined.first) &&
               NumericValue(sel.previousPrinting) < NumericValue(joined.second)) {
      sel.previousPrinting = std::to_string(NumericValue(joined.second));
    }
  }
}

std::string LinePrintingKey(const SessionState& s) {
  return s.selection.currentValue + '\x01' + s.printing.loadedPrintingText;
}

// Whether key is LinePrintingKey(s), without making it.
bool MadeFor(std::string_view key, const SessionState& s) {
  const std::string_view value = s.selection.currentValue;
  const std::string_view printing = s.printing.loadedPrintingText;
  return key.size() == value.size() + 1 + printing.size() && key.starts_with(value) &&
         key[value.size()] == '\x01' && key.ends_with(printing);
}

// Before a printing is searched: the frame kinds as the form names them,
// and the printing as its lines name it.
void PrepareLoadedPrinting(SessionState& s) {
  WriteFrameLetters(s);
  SearchResultState& r = s.search;
  std::string key = LinePrintingKey(s);
  if (key == r.linePrintingFor) return;
  for (const bool alternative : {false, true}) {
    r.linePrintingText[alternative ? 1 : 0] = BicolouredPrintingText(
        s.selection.currentValue, s.printing.loadedPrintingText, alternative);
  }
  r.linePrintingFor = std::move(key);
}

void ShowProgress(SessionState& s) {
  DrawSearchProgress(s, kLegendRow);
  // The list drawn during the search shows the strip being searched.
  s.search.listStripLength = s.criteria.stripLength;
  DrawResultList(s, BicolouredLinePieces);
}

void FinishList(SessionState& s) { s.search.listStripLength = s.criteria.stripLength; }

void RestoreLegend(SessionState& s) { WriteSearchLegend(s, kLegendRow); }

// ---------------------------------------------------------------------------
// The line

// Characters 8-15: the sheet letter (none on one sheet, "+" and two blanks
// for an extra position), the number on the sheet, the last of a pair or
// strip, and "?" when the frame of one of its stamps is uncertain.
void PutPositionPart(const SessionState& s, int position, std::string& line) {
  const int strip = std::clamp<int>(s.criteria.stripLength, 1, 3);
  std::array<char, 16> part;
  part.fill(' ');
  size_t at = 0;
  if (position > kLastSheetB) {
    part[at++] = '+';
    at += 2;
  } else {
    part[at++] = s.printing.sheetCount == 1 ? ' ' : (position <= kLastSheetA ? 'A' : 'B');
    at += PutNumber(part.data() + at, NumberOnSheet(position));
    if (strip > 1) {
      part[at++] = '-';
      at += PutNumber(part.data() + at, NumberOnSheet(position + strip - 1));
    }
  }
  bool uncertain = false;
  for (int k = 0; k < strip; ++k) uncertain = uncertain || FrameFlag(s, position + k) == "?";
  if (uncertain) part[at++] = '?';
  PutLeft(line, kPositionAt, std::string_view(part.data(), at), kPositionPlaces);
}

// An oval type into its two places (stamp 1 right-aligned). A type of three
// characters ("12a") takes the place of the dash behind it instead of losing
// its letter: a type ends with its letter, so the next stamp's type still
// reads apart ("12a1b", "1-12a2").
void PutOvalType(std::string& line, size_t at, std::string_view type, bool rightAligned) {
  if (type.size() >= 3) {
    PutLeft(line, at, type, 3);
  } else if (rightAligned) {
    PutRight(line, at, type, 2);
  } else {
    PutLeft(line, at, type, 2);
  }
}

void BuildBicolouredLine(const SessionState& s, int position, std::string& line) {
  BlankSlot(line);
  const SearchResultState& r = s.search;
  const bool alternative = InAlternativePass(s);
  if (MadeFor(r.linePrintingFor, s)) {
    PutLeft(line, 0, r.linePrintingText[alternative ? 1 : 0], kPrintingPlaces);
  } else {
    PutLeft(line, 0,
            BicolouredPrintingText(s.selection.currentValue, s.printing.loadedPrintingText,
                                   alternative),
            kPrintingPlaces);
  }
  PutPositionPart(s, position, line);
  // All three stamps are written; the list shows those of the strip.
  for (int k = 0; k < 3; ++k) {
    const std::string& code = FrameCode(s, position + k);
    line[kFrameKindAt + static_cast<size_t>(k)] = code.empty() ? ' ' : code[0];
  }
  PutRight(line, kFrameTypeAt, FrameType(s, position), 3);
  line[kFrameTypeAt + 3] = '-';
  PutLeft(line, kFrameTypeAt + 4, FrameType(s, position + 1), 3);
  line[kFrameTypeAt + 7] = '-';
  PutLeft(line, kFrameTypeAt + 8, FrameType(s, position + 2), 3);

  line[kOvalTypeAt + 2] = '-';
  line[kOvalTypeAt + 5] = '-';
  PutOvalType(line, kOvalTypeAt, OvalType(s, position), true);
  PutOvalType(line, kOvalTypeAt + 3, OvalType(s, position + 1), false);
  PutOvalType(line, kOvalTypeAt + 6, OvalType(s, position + 2), false);

  PutRight(line, kOvalCodeAt, ShortClichePart("T", OvalCode(s, position)), 4);
  line[kOvalCodeAt + 4] = '-';
  PutLeft(line, kOvalCodeAt + 5, ShortClichePart("T", OvalCode(s, position + 1)), 4);
  line[kOvalCodeAt + 9] = '-';
  PutLeft(line, kOvalCodeAt + 10, ShortClichePart("T", OvalCode(s, position + 2)), 4);
}

// ---------------------------------------------------------------------------
// The list's pieces

constexpr Palette kNormal = Palette::kGrey;
constexpr Palette kTonedDown = Palette::kLightGrey;
constexpr Palette kHidden = Palette::kBackground;
constexpr Palette kUnknownOval = Palette::kGreen;
constexpr Palette kThickUpright = Palette::kLilac;
constexpr Palette kInvertedFrame = Palette::kRed;
constexpr std::string_view kBlank = " ";

// The text column of a character of the line (1-based): the pieces follow
// each other from column 27, and character 19 is not written.
int ColumnOf(size_t character) {
  return static_cast<int>(character <= 18 ? 26 + character : 25 + character);
}

// The frame letter as the list shows it: a kind the form names, or a blank.
std::string_view FrameLetter(char code) {
  switch (code) {
    case 'R':
      return "R";
    case 'O':
      return "O";
    case 'T':
      return "T";
    case 'U':
      return "U";
    default:
      return kBlank;
  }
}

Palette FrameLetterColour(std::string_view letter) {
  if (letter == "T") return kThickUpright;
  if (letter == "O" || letter == "U") return kInvertedFrame;
  return kNormal;
}

struct PieceCutter {
  std::string_view line;
  bool active;
  int strip;
  std::span<ListPiece, kMaxListPieces> pieces;
  size_t count = 0;

  // Characters first..last (1-based) of stamp's piece.
  void Cut(size_t first, size_t last, int stamp, Palette colour = kNormal) {
    if (count == pieces.size()) return;
    ListPiece& piece = pieces[count++];
    piece.text = line.substr(first - 1, last - first + 1);
    piece.column = ColumnOf(first);
    if (stamp > strip) {
      piece.colour = kHidden;
    } else {
      piece.colour = active ? colour : kTonedDown;
    }
  }
};

}  // namespace

const SearchVariant kBicolouredSearch{
    .printings = &kBicolouredPrintings,
    .geometry = SearchGeometry{2},
    .stampTests = kBicolouredTests,
    .buildLine = BuildBicolouredLine,
    .adjustRange = WidenToJoinedPrinting,
    .widenRange = WidenFourSkilling,
    .afterLoad = PrepareLoadedPrinting,
    .progress = ShowProgress,
    .finishList = FinishList,
    .restoreLegend = RestoreLegend,
};

std::span<const StampTest> BicolouredStampTests() { return kBicolouredTests; }

std::string BicolouredResultLine(const SessionState& s, int position) {
  std::string line;
  BuildBicolouredLine(s, position, line);
  return line;
}

std::string BicolouredPrintingText(std::string_view value, std::string_view printing,
                                   bool alternativePass) {
  std::string label(printing);
  const std::string valueCode = "T" + std::string(value);
  if (const JoinedPrinting* joined = FindJoinedPrinting(valueCode, printing);
      joined != nullptr && joined->label == printing) {
    label = joined->listed;
  }
  std::string text = std::string(value) + label;
  if (text.size() > kPrintingPlaces) {
    // Without its dash ("50ø1213"), as the list has always written it.
    std::string joinedUp = label;
    const size_t dash = joinedUp.find('-');
    if (dash != std::string::npos) joinedUp.erase(dash, 1);
    text = std::string(value) + joinedUp;
  }
  if (alternativePass) {
    if (text.size() < kPrintingPlaces) {
      text += kAlternativeMark;
    } else {
      text = label + kAlternativeMark;
    }
  }
  if (text.size() > kPrintingPlaces) text.resize(kPrintingPlaces);
  return text;
}

size_t BicolouredLinePieces(const SessionState& s, std::string_view line, bool active,
                            std::span<ListPiece, kMaxListPieces> pieces) {
  PieceCutter cut{line, active, std::clamp<int>(s.search.listStripLength, 1, 3), pieces};
  cut.Cut(1, 15, 1);
  for (int k = 1; k <= 3; ++k) {
    const size_t at = 15 + static_cast<size_t>(k);
    if (cut.count == pieces.size()) break;
    const std::string_view letter = k <= cut.strip ? FrameLetter(line[at - 1]) : kBlank;
    ListPiece& piece = pieces[cut.count++];
    piece.text = letter;
    piece.column = ColumnOf(at);
    piece.colour = active ? FrameLetterColour(letter) : kTonedDown;
  }
  cut.Cut(20, 22, 1);
  cut.Cut(23, 26, 2);
  cut.Cut(27, 31, 3);
  // An oval type of three characters has taken the dash behind it.
  const bool firstLong = line[33] != '-';
  const bool secondLong = line[36] != '-';
  auto ovalColour = [&line](size_t mark) { return line[mark - 1] == '?' ? kUnknownOval : kNormal; };
  cut.Cut(32, firstLong ? 34 : 33, 1, ovalColour(33));
  if (!firstLong) cut.Cut(34, 34, 2);
  cut.Cut(35, secondLong ? 37 : 36, 2, ovalColour(35));
  if (!secondLong) cut.Cut(37, 37, 3);
  cut.Cut(38, 40, 3, ovalColour(38));
  cut.Cut(41, 44, 1);
  cut.Cut(45, 49, 2);
  cut.Cut(50, 54, 3);
  return cut.count;
}

void WriteFrameLetters(SessionState& s) {
  AuxPositionTable& frames = s.printing.auxPositionTable;
  // Only the frames: the rows behind them are the extra positions' marks,
  // which the sheet view still shows after a search.
  for (int position = 1; position <= kLastSheetB; ++position) {
    std::string& code = frames.At(position, frame::kKind, s.statusCode);
    const bool upright = code.empty() || code == " ";
    if (!upright && code != std::string_view(&kInvertedFrameCode, 1)) continue;
    code = FrameKindOf(code) == FrameKind::kInverted ? "O" : "R";
  }
}

}  // namespace skv
