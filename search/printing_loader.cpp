#include "search/printing_loader.h"

#include <algorithm>
#include <array>
#include <string>

#include "catalogue/catalogue_tables.h"
#include "catalogue/positions.h"
#include "data/data_format.h"
#include "data/repeat_layouts.h"
#include "data/text.h"
#include "session/session_state.h"

namespace skv {

namespace {

namespace col = position_column;

constexpr char kGraveAccent = '`';

// ---------------------------------------------------------------------------
// Tables

// Outside the sheet view only the meaning of a flag matters to the screens.
struct FlagClassEntry {
  char flag;
  const char* shownAs;
};
// clang-format off
constexpr std::array<FlagClassEntry, 11> kFlagClasses{{
    {'?', "?"}, {'p', "?"}, {'z', "?"}, {'P', "?"}, {'Z', "?"}, {'!', "?"},  // position uncertain
    {'o', "o"}, {'q', "o"}, {'O', "o"}, {'Q', "o"},                          // only the column known
    {'n', "n"},
}};
// The bicoloured screens show no column-only positions: the ovals' "o" and
// "O" are uncertain like "?", and so are the frames', whose new clichés the
// frame settings mark "+".
constexpr std::array<FlagClassEntry, 5> kOvalFlagClasses{{
    {'?', "?"}, {'o', "?"}, {'O', "?"}, {'!', "?"},
    {'n', "n"},
}};
constexpr std::array<FlagClassEntry, 5> kFrameFlagClasses{{
    {'?', "?"}, {'o', "?"}, {'O', "?"}, {'!', "?"},
    {'+', "n"},
}};
// clang-format on

// The same as tables of every character, looked up for every record.
using FlagClassOf = std::array<std::string_view, 256>;
template <size_t N>
constexpr FlagClassOf EveryCharacter(const std::array<FlagClassEntry, N>& entries) {
  FlagClassOf classes{};
  for (const FlagClassEntry& entry : entries)
    classes[static_cast<uint8_t>(entry.flag)] = entry.shownAs;
  return classes;
}
constexpr FlagClassOf kFlagClassOf = EveryCharacter(kFlagClasses);
constexpr FlagClassOf kOvalFlagClassOf = EveryCharacter(kOvalFlagClasses);
constexpr FlagClassOf kFrameFlagClassOf = EveryCharacter(kFrameFlagClasses);

// A few Iceland printings show, at the listed positions, another cliché
// number than their records give: none at all, or the one named here. The
// key is the printing the user chose.
struct ClicheCorrection {
  const char* code;  // issue letter + value + printing
  int16_t position;
  const char* clicheText;
};
// clang-format off
constexpr std::array<ClicheCorrection, 28> kClicheCorrections{{
    {"I3a1", 43, ""}, {"I3a1", 48, ""}, {"I3a1", 93, ""},
    {"I3a3", 100, "24"},
    {"I3a4", 35, ""}, {"I3a4", 40, ""},
    {"I5a2", 31, ""}, {"I5a2", 81, ""}, {"I5a2", 86, ""}, {"I5a2", 2, ""}, {"I5a2", 52, ""}, {"I5a2", 57, ""},
    {"I10a4", 32, ""}, {"I10a4", 37, ""}, {"I10a4", 82, ""}, {"I10a4", 20, ""}, {"I10a4", 48, ""},
    {"I10a5", 31, ""}, {"I10a5", 36, ""}, {"I10a5", 86, "22"},
    {"I16a1", 2, ""}, {"I16a1", 7, ""}, {"I16a1", 42, ""}, {"I16a1", 47, ""},
    {"I16a2", 24, ""}, {"I16a2", 29, ""},
    {"I20a6", 71, "5"}, {"I20a6", 76, "5"},
}};
// clang-format on

// Printings that are recorded as changes to an earlier printing: to show
// one of them complete, the records from the named printing on are applied.
enum class FirstRule { kFromOffset, kFixed };
struct FirstPrintingEntry {
  const char* issueValue;  // issue letter + value
  int16_t firstPrinting;   // the printings the entry covers
  int16_t lastPrinting;
  FirstRule rule;
  int16_t number;  // offset to the from-printing, or the printing itself
};
constexpr std::array<FirstPrintingEntry, 17> kFirstPrintings{{
    {"C3c", 3, 3, FirstRule::kFromOffset, -2},
    {"P4s", 3, 3, FirstRule::kFromOffset, -2},
    {"P4s", 6, 6, FirstRule::kFromOffset, -2},
    {"C3c", 2, 2, FirstRule::kFromOffset, -1},
    {"P4s", 2, 2, FirstRule::kFromOffset, -1},
    {"L4s", 2, 2, FirstRule::kFromOffset, -1},
    {"L4s", 4, 4, FirstRule::kFromOffset, -1},
    {"L4s", 6, 6, FirstRule::kFromOffset, -1},
    {"A4s", 12, 12, FirstRule::kFromOffset, -1},
    {"M1\x9b", 4, 6, FirstRule::kFixed, 3},
    {"M4\x9b", 21, 21, FirstRule::kFixed, 20},
    {"M5\x9b", 5, 16, FirstRule::kFixed, 4},
    {"M10\x9b", 5, 13, FirstRule::kFixed, 4},
    {"M15\x9b", 2, 2, FirstRule::kFixed, 1},
    {"M20\x9b", 2, 2, FirstRule::kFixed, 1},
    {"M20\x9b", 4, 5, FirstRule::kFixed, 3},
    {"V1\x9b", 5, 6, FirstRule::kFixed, 4},
}};

// The printings whose records go on in a continuation block behind them:
// the sheet view loads one printing more for them.
constexpr std::array<std::string_view, 7> kContinuedPrintings = {"P4s5",
                                                                 "A2s4b",
                                                                 "A3s3b",
                                                                 "A4s8b",
                                                                 "A4s10b",
                                                                 "A4s12",
                                                                 "V20\x9b"
                                                                 "14b"};

std::string& Cell(SessionState& s, int row, int column) {
  return s.printing.positionTable.At(row, column, s.statusCode);
}

// Whether issue letter, value and printing make the code ("I3a1").
bool IsCode(std::string_view code, std::string_view issue, std::string_view value,
            std::string_view printing) {
  return code.size() == issue.size() + value.size() + printing.size() && code.starts_with(issue) &&
         code.substr(issue.size()).starts_with(value) && code.ends_with(printing);
}

// ---------------------------------------------------------------------------
// Record kinds

RecordOutcome ApplySheetFormat(SessionState& s, const RecordLine& line) {
  PrintingState& p = s.printing;
  // The screens know one, two and four sheets; a larger count is taken as four.
  p.sheetCount = static_cast<int16_t>(std::clamp<int32_t>(NumericValue(line.Chars(2, 24)), 1, 4));
  p.repeatLayout = RepeatLayoutOfLetter(line.At(2));
  return RecordOutcome::kGoOn;
}

int PositionNumber(PrintingState& p, const RecordLine& line) {
  const char first = line.First();
  if (first == '+' || first == '.') return kLastSheetPosition + CountExtraPosition(p);
  // Data of a single sheet write the position without a sheet letter: the
  // code reads as if "A" stood before it.
  if (p.sheetCount == 1) return PositionOnSheet(1, NumericValue(line.Chars(1, 3)));
  const int number = NumericValue(line.Chars(2, 4));
  if (first == ' ') return number;  // a blank for the letter: the number counts from A1
  const int sheet = SheetOfLetter(first);
  if (sheet != 0) return PositionOnSheet(sheet, number);
  return 0;  // no sheet letter: the record is kept out of the sheets
}

RecordOutcome ApplyPositionRecord(SessionState& s, const RecordLine& line) {
  PrintingState& p = s.printing;
  const int position = PositionNumber(p, line);
  const char marker = line.At(format::kMarkerColumn);
  const char flagChar = line.At(format::kFlagColumn);
  std::string_view type = line.TextOf(format::kTypeField);
  std::string_view cliche = line.TextOf(format::kClicheField);
  const std::string_view flag = p.passOptions.flags == FlagRecording::kRaw
                                    ? line.Chars(format::kFlagColumn, format::kFlagColumn)
                                    : FlagClass(flagChar);
  if ((flag == "o" || flag == "?") && type.empty() && cliche.empty()) type = "?";
  if (position < 0 || position > kLastPosition) return RecordOutcome::kGoOn;

  SetText(Cell(s, position, col::kFlag), flag);
  if (position <= kLastSheetPosition) {
    std::string stripped;
    if ((marker == '<' || marker == '>') && s.selection.issueLetter == "A" &&
        s.selection.currentValue == "4s") {
      stripped = StripA4sClicheDot(cliche);
      cliche = stripped;
    }
    MergeReading(Cell(s, position, col::kType), marker, type);
    MergeReading(Cell(s, position, col::kCliche), marker, cliche);
    return RecordOutcome::kGoOn;
  }
  SetText(Cell(s, position, col::kType), type);
  SetText(Cell(s, position, col::kCliche), cliche);
  ApplyExtraPositionLabel(s, position, line);
  return RecordOutcome::kGoOn;
}

// ---------------------------------------------------------------------------
// Finishing

void ApplyRepeatLayout(SessionState& s) {
  PrintingState& p = s.printing;
  ForEachRepeatCopy(p.repeatLayout, [&](int from, int to) {
    for (int c = 0; c <= PositionTable::ColBound(); ++c)
      p.positionTable.At(to, c, s.statusCode) = p.positionTable.Get(from, c);
  });
}

// Each correction belongs to one printing. The sheet view loads up to the
// printing the user chose, which is currentPrinting; a search passes over
// many printings, and each of them gets its own corrections, not those of
// the printing the search started from.
void ApplyCorrections(SessionState& s) {
  const PrintingState& p = s.printing;
  const SelectionState& sel = s.selection;
  const std::string& printing = p.passOptions.corrections == CorrectionsOf::kEachPrinting
                                    ? p.loadedPrintingText
                                    : sel.currentPrinting;
  for (const ClicheCorrection& correction : kClicheCorrections) {
    if (IsCode(correction.code, sel.issueLetter, sel.currentValue, printing))
      Cell(s, correction.position, col::kCliche) = correction.clicheText;
  }
}

constexpr std::array<RecordKindHandler, 4> kHandlers{{
    {PrintingRecordKind::kInfo, ApplyInformationLine},
    {PrintingRecordKind::kFormat, ApplySheetFormat},
    {PrintingRecordKind::kReset, ApplyReset},
    {PrintingRecordKind::kPosition, ApplyPositionRecord},
}};
constexpr std::array<FinishingRule, 3> kFinishing{JoinSeparators, ApplyRepeatLayout,
                                                  ApplyCorrections};

}  // namespace

const PrintingVariant kSingleColouredPrintings{
    PrintingData::kSingleColoured, kHandlers,           kFinishing,
    FirstLoadedPrinting,           kContinuedPrintings, true,
};

// ---------------------------------------------------------------------------

std::string_view FlagClass(char flag, FlagClasses classes) {
  const FlagClassOf& table = classes == FlagClasses::kOvals    ? kOvalFlagClassOf
                             : classes == FlagClasses::kFrames ? kFrameFlagClassOf
                                                               : kFlagClassOf;
  return table[static_cast<uint8_t>(flag)];
}

std::string StripA4sClicheDot(std::string_view cliche) {
  std::string text(cliche);
  const size_t dot = text.find('.');
  if (dot == std::string::npos) return text;
  const size_t from = dot == 0 ? 0 : dot - 1;
  text.erase(from, dot - from + 1);
  return text;
}

void SetText(std::string& cell, std::string_view text) {
  if (std::string_view(cell) != text) cell.assign(text);
}

int16_t CountExtraPosition(PrintingState& p) {
  p.extraPositionCount =
      static_cast<int16_t>(std::min<int>(p.extraPositionCount + 1, kMaxExtraPositions));
  return p.extraPositionCount;
}

void ApplyExtraPositionLabel(SessionState& s, int row, const RecordLine& line) {
  PrintingState& p = s.printing;
  SetText(p.auxPositionTable.At(row, aux_column::kExtraMark, s.statusCode),
          line.Chars(format::kExtraMarkColumn, format::kExtraMarkColumn));
  std::string& label = p.auxPositionTable.At(row, aux_column::kExtraLabel, s.statusCode);
  label.assign(line.First() == '.' ? line.Chars(3, 6) : line.Chars(2, 5));
  const size_t grave = label.find(kGraveAccent);
  if (grave != std::string::npos) label.erase(grave, 1);
  label.resize(WithoutTrailingBlanks(label).size());
}

RecordOutcome ApplyInformationLine(SessionState& s, const RecordLine& line) {
  PrintingState& p = s.printing;
  if (p.infoRecordCount < INT16_MAX) ++p.infoRecordCount;
  if (p.infoRecordCount <= 2 || line.At(2) != '?') return RecordOutcome::kGoOn;
  const int first = 100 * (p.infoRecordCount - 3) + 1;
  for (int position = first; position < first + 100 && position <= kLastPosition; ++position) {
    Cell(s, position, col::kType) = "?";
    Cell(s, position, col::kFlag) = "?";
  }
  return RecordOutcome::kGoOn;
}

RecordOutcome ApplyReset(SessionState& s, const RecordLine& line) {
  PrintingState& p = s.printing;
  if (NumericValue(line.Chars(2, 24)) == 0) {
    p.extraPositionCount = 0;
    for (int row = 0; row <= PositionTable::RowBound(); ++row) {
      for (int c = 0; c <= PositionTable::ColBound(); ++c) Cell(s, row, c).clear();
    }
  }
  return RecordOutcome::kGoOn;
}

void MergeReading(std::string& cell, char marker, std::string_view reading) {
  if (marker == '<') {
    cell.insert(0, 1, '/');
    cell.insert(0, reading);
  } else if (marker == '>') {
    cell += '/';
    cell += reading;
  } else {
    SetText(cell, reading);
  }
}

void JoinSeparators(SessionState& s) {
  for (int position = 1; position <= 2 * kSheetSize; ++position) {
    for (int c : {col::kType, col::kCliche}) {
      std::string& cell = Cell(s, position, c);
      if (std::find(cell.begin(), cell.end(), '/') == cell.end()) continue;
      const size_t at = cell.find("//");
      if (at != std::string::npos) cell.erase(at, 1);
      if (cell == "/") cell.clear();
    }
  }
}

void LoadNextPrinting(SessionState& s) { LoadNextPrinting(s, kSingleColouredPrintings); }

void FirstLoadedPrinting(SessionState& s) {
  PrintingState& p = s.printing;
  const SelectionState& sel = s.selection;
  p.firstLoadedPrinting = p.searchFrom;
  for (const FirstPrintingEntry& entry : kFirstPrintings) {
    for (int printing = entry.firstPrinting; printing <= entry.lastPrinting; ++printing) {
      if (!IsCode(entry.issueValue + std::to_string(printing), sel.issueLetter, sel.currentValue,
                  sel.currentPrinting))
        continue;
      p.firstLoadedPrinting =
          entry.rule == FirstRule::kFixed ? entry.number : p.searchFrom + entry.number;
      return;
    }
  }
}

}  // namespace skv
