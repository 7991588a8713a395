#include "search/printing_loader.h"

#include <algorithm>
#include <array>
#include <string>

#include "catalogue/catalogue_tables.h"
#include "catalogue/positions.h"
#include "data/data_format.h"
#include "data/text.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "search/printing_data_check.h"
#include "session/data_access.h"
#include "session/screen_id.h"
#include "session/session_state.h"

namespace skv {

namespace {

namespace col = position_column;

constexpr char kGraveAccent = '`';
constexpr int kProgressRow = 14;
constexpr int kProgressColumn = 3;
constexpr Palette kProgressColour = Palette::kBrown;
constexpr size_t kProgressWidth = 12;
// The end record stands in for a header of this printing, so the printing
// before it is completed like any other.
constexpr std::string_view kEndHeaderLabel = "9999";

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
// clang-format on

struct RepeatLetter {
  char letter;
  int16_t layout;
};
constexpr int16_t kLayoutV = 1;  // the right half of every row repeats the left
constexpr int16_t kLayoutH = 2;  // the lower half of the sheet repeats the upper
constexpr int16_t kLayoutK = 4;  // both: one quarter of the sheet repeats
constexpr std::array<RepeatLetter, 3> kRepeatLetters{
    {{'H', kLayoutH}, {'K', kLayoutK}, {'V', kLayoutV}}};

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

// ---------------------------------------------------------------------------
// Record lines

// Characters first..last (1-based, inclusive) of a record line.
std::string_view Chars(std::string_view line, size_t first, size_t last) {
  if (first > line.size()) return {};
  return line.substr(first - 1, std::min(last, line.size()) - (first - 1));
}

// The text of characters first..last: the stretch without trailing blanks.
std::string TextOf(std::string_view line, size_t first, size_t last) {
  return TrimRight(Chars(line, first, last));
}
std::string TextOf(std::string_view line, format::Field field) {
  return TextOf(line, field.first, field.last);
}

char CharAt(std::string_view line, size_t n) { return n <= line.size() ? line[n - 1] : ' '; }

// The record kinds are told apart as the data tool's check tells them
// (search/printing_data_check.h).
bool IsEndRecord(std::string_view line) {
  return ClassifyPrintingRecord(line) == PrintingRecordKind::kEnd;
}

bool IsSkipped(std::string_view line) {
  return ClassifyPrintingRecord(line) == PrintingRecordKind::kComment;
}

bool IsPositionRecord(std::string_view line) {
  return ClassifyPrintingRecord(line) == PrintingRecordKind::kPosition;
}

std::string ReplacementHeader() {
  std::string line(format::kRecordLineSize, ' ');
  line[0] = 'T';
  line.replace(1, kEndHeaderLabel.size(), kEndHeaderLabel);
  return line;
}

std::string& Cell(SessionState& s, int row, int column) {
  return s.printing.positionTable.At(row, column, s.statusCode);
}

// ---------------------------------------------------------------------------
// Reading

void MarkEndOfData(PrintingState& p) {
  p.endOfDataReached = true;
  p.recordLine = ReplacementHeader();
}

// Reads the next record that is not a comment into recordLine. The end
// record, the end of the section and a failed read all leave the replacement
// header there and set the end mark; the caller then handles it as a header.
void ReadPrintingRecord(SessionState& s) {
  PrintingState& p = s.printing;
  for (;;) {
    const int64_t at = p.printingReadPos;
    if (at < s.data.printingSectionStart ||
        at + static_cast<int64_t>(format::kStoredRecordSize) > p.printingSectionEnd) {
      MarkEndOfData(p);
      return;
    }
    if (!s.data.file.Seek(at)) {
      s.statusCode = 1;
      MarkEndOfData(p);
      return;
    }
    std::string line = DecodeRecord(s);
    if (line.size() != format::kRecordLineSize) {  // DecodeRecord has set statusCode
      MarkEndOfData(p);
      return;
    }
    p.printingReadPos += static_cast<int32_t>(format::kStoredRecordSize);
    if (IsEndRecord(line)) {
      MarkEndOfData(p);
      return;
    }
    if (IsSkipped(line)) continue;
    p.recordLine = std::move(line);
    return;
  }
}

// ---------------------------------------------------------------------------
// Progress

void DrawSearchProgress(SessionState& s) {
  const Colour saved = s.screen.foreground;
  WriteAtCell(s.screen, kProgressRow, kProgressColumn, kProgressColour,
              "> S\x9bger " + SearchProgressText(s));
  SetColours(s.screen, saved);
}

// ---------------------------------------------------------------------------
// Record kinds

void HandleHeader(SessionState& s, std::string_view line) {
  PrintingState& p = s.printing;
  p.infoRecordCount = 0;
  p.loadedPrintingText = p.pendingPrintingText;
  p.loadedPrinting = NumericValue(p.loadedPrintingText);
  p.pendingPrintingText = TextOf(line, 2, format::kRecordLineSize);
  p.pendingPrinting = NumericValue(p.pendingPrintingText);
  if (p.searchInProgress == 1) {
    DrawSearchProgress(s);
    if (p.searchProgressHook != nullptr) p.searchProgressHook(s);
  }
}

// Passes over the records of printings below firstLoadedPrinting. Only a
// "T" header ends the passing; "O" headers in between belong to the
// printings passed over.
void SkipToFirstLoadedPrinting(SessionState& s) {
  PrintingState& p = s.printing;
  for (;;) {
    ReadPrintingRecord(s);
    if (p.endOfDataReached) return;
    if (p.recordLine[0] == 'T' &&
        NumericValue(TextOf(p.recordLine, 2, format::kRecordLineSize)) >= p.firstLoadedPrinting) {
      HandleHeader(s, p.recordLine);
      return;
    }
  }
}

// From the third "I" line of a printing on, "I?" marks one whole sheet (the
// third line sheet A, the fourth sheet B, ...) as of unknown positions.
void HandleInformationLine(SessionState& s, std::string_view line) {
  PrintingState& p = s.printing;
  if (p.infoRecordCount < INT16_MAX) ++p.infoRecordCount;
  if (p.infoRecordCount <= 2 || CharAt(line, 2) != '?') return;
  const int first = 100 * (p.infoRecordCount - 3) + 1;
  for (int position = first; position < first + 100 && position <= kLastPosition; ++position) {
    Cell(s, position, col::kType) = "?";
    Cell(s, position, col::kFlag) = "?";
  }
}

void HandleSheetFormat(SessionState& s, std::string_view line) {
  PrintingState& p = s.printing;
  // The screens know one, two and four sheets; a larger count is taken as four.
  p.sheetCount = static_cast<int16_t>(std::clamp<int32_t>(NumericValue(Chars(line, 2, 24)), 1, 4));
  p.repeatLayout = 0;
  for (const RepeatLetter& r : kRepeatLetters) {
    if (CharAt(line, 2) == r.letter) p.repeatLayout = r.layout;
  }
}

// "X0" starts the positions afresh; any other number keeps them.
void HandleReset(SessionState& s, std::string_view line) {
  PrintingState& p = s.printing;
  if (NumericValue(Chars(line, 2, 24)) == 0) {
    p.extraPositionCount = 0;
    p.positionTableCopy.Fill(std::string());
    p.positionTable.Fill(std::string());
    return;
  }
  for (int row = 1; row <= kLastPosition; ++row) {
    for (int c = 0; c <= PositionTable::ColBound(); ++c) {
      p.positionTableCopy.At(row, c, s.statusCode) = p.positionTable.Get(row, c);
    }
  }
}

int PositionNumber(SessionState& s, std::string_view line) {
  PrintingState& p = s.printing;
  const char first = line[0];
  if (first == '+' || first == '.') {
    // Supplement positions are numbered in the order of their records; the
    // count stops at the last row, which further records then share.
    p.extraPositionCount =
        static_cast<int16_t>(std::min<int>(p.extraPositionCount + 1, kMaxExtraPositions));
    return kLastSheetPosition + p.extraPositionCount;
  }
  // Data of a single sheet write the position without a sheet letter.
  std::string code(Chars(line, format::kPositionCodeField.first, format::kPositionCodeField.last));
  if (p.sheetCount == 1) code.insert(code.begin(), 'A');
  const int number = NumericValue(Chars(code, 2, 4));
  if (code[0] == ' ') return number;  // a blank for the letter: the number counts from A1
  const int sheet = SheetOfLetter(code[0]);
  if (sheet != 0) return PositionOnSheet(sheet, number);
  return 0;  // no sheet letter: the record is kept out of the sheets
}

void HandlePositionRecord(SessionState& s, const std::string& line) {
  PrintingState& p = s.printing;
  const int position = PositionNumber(s, line);
  const char marker = CharAt(line, format::kMarkerColumn);
  const char extraMark = CharAt(line, format::kExtraMarkColumn);
  const char flagChar = CharAt(line, format::kFlagColumn);
  std::string type = TextOf(line, format::kTypeField);
  std::string cliche = TextOf(line, format::kClicheField);
  // The sheet view draws its marks from the flag as recorded.
  const std::string flag = s.info.currentScreen == ScreenCode(ScreenId::kSheetView)
                               ? std::string(1, flagChar)
                               : FlagClass(flagChar);
  if ((flag == "o" || flag == "?") && type.empty() && cliche.empty()) type = "?";
  if (position < 0 || position > kLastPosition) return;

  Cell(s, position, col::kFlag) = flag;
  if (position <= kLastSheetPosition) {
    std::string& typeCell = Cell(s, position, col::kType);
    std::string& clicheCell = Cell(s, position, col::kCliche);
    if ((marker == '<' || marker == '>') && s.selection.issueLetter == "A" &&
        s.selection.currentValue == "4s") {
      cliche = StripA4sClicheDot(cliche);
    }
    if (marker == '<') {
      typeCell = type + "/" + typeCell;
      clicheCell = cliche + "/" + clicheCell;
    } else if (marker == '>') {
      typeCell += "/" + type;
      clicheCell += "/" + cliche;
    } else {
      typeCell = std::move(type);
      clicheCell = std::move(cliche);
    }
    return;
  }
  Cell(s, position, col::kType) = std::move(type);
  Cell(s, position, col::kCliche) = std::move(cliche);
  p.auxPositionTable.At(position, aux_column::kExtraMark, s.statusCode) = std::string(1, extraMark);
  std::string label(line[0] == '.' ? Chars(line, 3, 6) : Chars(line, 2, 5));
  const size_t grave = label.find(kGraveAccent);
  if (grave != std::string::npos) label.erase(grave, 1);
  p.auxPositionTable.At(position, aux_column::kExtraLabel, s.statusCode) = TrimRight(label);
}

// ---------------------------------------------------------------------------
// Post-processing

void CopyPosition(PrintingState& p, int from, int to, int16_t& statusCode) {
  for (int c = 0; c <= PositionTable::ColBound(); ++c) {
    p.positionTable.At(to, c, statusCode) = p.positionTable.Get(from, c);
  }
}

void PostProcessPrinting(SessionState& s) {
  PrintingState& p = s.printing;
  // A merge with an empty reading leaves a doubled or lone separator.
  for (int position = 1; position <= 200; ++position) {
    for (int c : {col::kType, col::kCliche}) {
      std::string& cell = Cell(s, position, c);
      const size_t at = cell.find("//");
      if (at != std::string::npos) cell.erase(at, 1);
      if (cell == "/") cell.clear();
    }
  }

  if (p.repeatLayout == kLayoutH || p.repeatLayout == kLayoutK) {
    for (int position = 1; position <= 50; ++position)
      CopyPosition(p, position, position + 50, s.statusCode);
  }
  if (p.repeatLayout == kLayoutV || p.repeatLayout == kLayoutK) {
    for (int rowStart = 1; rowStart <= 91; rowStart += 10) {
      for (int offset = 0; offset <= 4; ++offset) {
        CopyPosition(p, rowStart + offset, rowStart + offset + 5, s.statusCode);
      }
    }
  }

  // Each correction belongs to one printing. The sheet view loads up to the
  // printing the user chose, which is currentPrinting; a search passes over
  // many printings, and each of them gets its own corrections, not those of
  // the printing the search started from.
  const std::string& printing =
      p.searchInProgress == 1 ? p.loadedPrintingText : s.selection.currentPrinting;
  const std::string code = s.selection.issueLetter + s.selection.currentValue + printing;
  for (const ClicheCorrection& correction : kClicheCorrections) {
    if (code == correction.code) Cell(s, correction.position, col::kCliche) = correction.clicheText;
  }
}

}  // namespace

// ---------------------------------------------------------------------------

std::string FlagClass(char flag) {
  for (const FlagClassEntry& entry : kFlagClasses) {
    if (entry.flag == flag) return entry.shownAs;
  }
  return {};
}

std::string StripA4sClicheDot(std::string_view cliche) {
  std::string text(cliche);
  const size_t dot = text.find('.');
  if (dot == std::string::npos) return text;
  const size_t from = dot == 0 ? 0 : dot - 1;
  text.erase(from, dot - from + 1);
  return text;
}

std::string SearchProgressText(const SessionState& s) {
  const PrintingState& p = s.printing;
  if (NumericValue(p.loadedPrintingText) > NumericValue(s.selection.previousPrinting)) {
    return std::string(kProgressWidth, ' ');
  }
  std::string text = s.selection.currentValue + p.loadedPrintingText + " <";
  text.resize(kProgressWidth, ' ');
  return text;
}

void LookUpPrintingSection(SessionState& s) {
  PrintingState& p = s.printing;
  FindPrintingSection(s);
  // Without a section the bound closes on the start, so a pass reads nothing.
  p.printingSectionEnd = s.statusCode == 0 ? s.data.sectionEnd : s.data.printingSectionStart;
  p.loadedIssue = s.selection.issueLetter;
  p.loadedValue = s.selection.currentValue;
}

void EnsurePrintingSection(SessionState& s) {
  if (s.printing.loadedIssue == s.selection.issueLetter &&
      s.printing.loadedValue == s.selection.currentValue && !s.printing.loadedValue.empty()) {
    return;
  }
  LookUpPrintingSection(s);
}

void BeginPrintingPass(SessionState& s) {
  PrintingState& p = s.printing;
  p.printingReadPos = s.data.printingSectionStart;
  p.pendingPrintingText.clear();
  p.pendingPrinting = 0;
  p.loadedPrintingText.clear();
  p.loadedPrinting = 0;
  p.recordLine.clear();
  p.endOfDataReached = false;
}

void LoadNextPrinting(SessionState& s) {
  PrintingState& p = s.printing;
  for (;;) {
    if (p.endOfDataReached) {
      p.loadedPrinting = kEndOfPrintings;
      p.printingReadPos = s.data.printingSectionStart;
      return;
    }
    ReadPrintingRecord(s);
    const std::string& line = p.recordLine;
    switch (line[0]) {
      case 'T':
      case 'O':
        HandleHeader(s, line);
        if (p.pendingPrinting < p.firstLoadedPrinting) SkipToFirstLoadedPrinting(s);
        if (p.loadedPrintingText.empty()) continue;  // no printing was being read yet
        PostProcessPrinting(s);
        return;
      case 'I':
        HandleInformationLine(s, line);
        break;
      case 'F':
        HandleSheetFormat(s, line);
        break;
      case 'X':
        HandleReset(s, line);
        break;
      default:
        if (IsPositionRecord(line)) HandlePositionRecord(s, line);
        break;
    }
  }
}

void FirstLoadedPrinting(SessionState& s) {
  PrintingState& p = s.printing;
  const std::string code =
      s.selection.issueLetter + s.selection.currentValue + s.selection.currentPrinting;
  p.firstLoadedPrinting = p.searchFrom;
  for (const FirstPrintingEntry& entry : kFirstPrintings) {
    for (int printing = entry.firstPrinting; printing <= entry.lastPrinting; ++printing) {
      if (code != entry.issueValue + std::to_string(printing)) continue;
      p.firstLoadedPrinting =
          entry.rule == FirstRule::kFixed ? entry.number : p.searchFrom + entry.number;
      return;
    }
  }
}

}  // namespace skv
