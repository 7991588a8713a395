#include "search/printing_data_check.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "catalogue/positions.h"
#include "data/cp850.h"
#include "data/data_file.h"
#include "data/data_format.h"
#include "data/text.h"
#include "search/printing_state.h"

namespace skv {
namespace {

constexpr char kBoxLine = '\xc4';  // "─"

// The mark codes of the sheet view and the classes the other screens reduce
// them to (docs/data-sources.md lists what each shows).
constexpr std::string_view kKnownFlags = " ?zopq*!ZOPQnFNXUVW";

// Characters first..last (1-based) of a 24-character line.
std::string_view Chars(std::string_view line, size_t first, size_t last) {
  if (first > line.size()) return {};
  return line.substr(first - 1, std::min(last, line.size()) - (first - 1));
}

std::string Trimmed(std::string_view text) {
  const size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A record as the messages quote it: its text without trailing blanks.
std::string Quoted(std::string_view line) { return "'" + cp850::ToUtf8(Trimmed(line)) + "'"; }

std::string Shown(char c) { return cp850::ToUtf8(std::string(1, c)); }

class Checker {
 public:
  explicit Checker(PrintingDataReport& report) : report_(report) {}

  void Record(size_t index, std::string_view line) {
    index_ = index;
    const PrintingRecordKind kind = ClassifyPrintingRecord(line);
    if (ended_) {
      if (kind != PrintingRecordKind::kComment && !reportedAfterEnd_) {
        Warn("records after the end record ^F are never read");
        reportedAfterEnd_ = true;
      }
      return;
    }
    switch (kind) {
      case PrintingRecordKind::kComment:
        return;
      case PrintingRecordKind::kEnd:
        ended_ = true;
        return;
      case PrintingRecordKind::kHeader:
        Header(line);
        return;
      case PrintingRecordKind::kInfo:
        return;  // a text; "I?" marks a sheet as of unknown positions
      case PrintingRecordKind::kFormat:
        BeforeHeader(line);
        Format(line);
        return;
      case PrintingRecordKind::kReset:
        BeforeHeader(line);
        Reset(line);
        return;
      case PrintingRecordKind::kPosition:
        BeforeHeader(line);
        Position(line);
        return;
      case PrintingRecordKind::kUnknown:
        Error("unknown record kind '" + Shown(line[0]) + "' in " + Quoted(line) +
              ": a record starts with T, O, I, F, X, ^, a position code or a blank");
        return;
    }
  }

  void Finish() {
    index_ = PrintingDataProblem::kWholeSection;
    if (report_.printingHeaders == 0)
      Error("no printing header (T1, T2, ...): no printing can be shown");
    if (!ended_) Warn("no end record ^F: the printings end where the section ends");
  }

 private:
  void Error(std::string text) { report_.problems.push_back({index_, true, std::move(text)}); }
  void Warn(std::string text) { report_.problems.push_back({index_, false, std::move(text)}); }

  void BeforeHeader(std::string_view line) {
    if (report_.printingHeaders == 0 && !reportedBeforeHeader_) {
      Warn(Quoted(line) +
           " comes before the first printing header; it counts to the first printing");
      reportedBeforeHeader_ = true;
    }
  }

  void Header(std::string_view line) {
    const std::string label = Trimmed(Chars(line, 2, format::kRecordLineSize));
    const bool continued = line[0] == 'O';
    if (label.empty() || label[0] < '1' || label[0] > '9') {
      Error("printing header " + Quoted(line) +
            ": the printing is its number, perhaps with letters (T12, T8a, T2-3)");
      return;
    }
    const int number = NumericValue(label);
    if (number < lastNumber_) {
      Error("printing " + cp850::ToUtf8(label) + " after printing " + std::to_string(lastNumber_) +
            ": the printings must follow in rising order");
    }
    lastNumber_ = std::max(lastNumber_, number);
    if (number >= report_.highestPrinting) {
      report_.highestPrinting = number;
      report_.highestPrintingRecord = index_;
    }
    if (continued) return;  // "O" goes on with a printing already begun
    ++report_.printingHeaders;
    if (!labels_.insert(label).second)
      Error("printing " + cp850::ToUtf8(label) + " is given twice; only the first is shown");
    // A new printing starts from one sheet until its "F" record says more.
  }

  void Format(std::string_view line) {
    const std::string rest = Trimmed(Chars(line, 2, format::kRecordLineSize));
    if (rest == "H" || rest == "V" || rest == "K") {
      sheetCount_ = 1;
      return;
    }
    if (!AllDigits(rest) || NumericValue(rest) < 1 || NumericValue(rest) > kSheetCount) {
      Error(
          "sheet format " + Quoted(line) +
          ": F and the number of sheets (1-4), or FH, FV or FK for one sheet whose halves repeat");
      // The positions that follow are not judged by a count nobody meant.
      sheetCount_ = kUnknownSheets;
      return;
    }
    sheetCount_ = NumericValue(rest);
  }

  void Reset(std::string_view line) {
    const std::string rest = Trimmed(Chars(line, 2, format::kRecordLineSize));
    if (!rest.empty() && !AllDigits(rest)) {
      Error("reset " + Quoted(line) + ": X and a number (X0 clears every position)");
      return;
    }
    if (NumericValue(rest) == 0) extraPositions_ = 0;
  }

  void Position(std::string_view line) {
    const char marker = line[format::kMarkerColumn - 1];
    const char flag = line[format::kFlagColumn - 1];
    if (marker != ' ' && marker != '<' && marker != '>') {
      Warn("column 6 of " + Quoted(line) + " is '" + Shown(marker) +
           "': only < and > mark another reading, anything else replaces the stored one");
    }
    if (!IsKnownPrintingFlag(flag)) {
      Warn("flag '" + Shown(flag) + "' (column 8) of " + Quoted(line) +
           " shows nothing on any screen");
    }
    if (line[0] == '+' || line[0] == '.') {
      if (++extraPositions_ == kMaxExtraPositions + 1) {
        Warn("more than " + std::to_string(kMaxExtraPositions) +
             " extra positions since the last X0: the later ones share the last extra position");
      }
      return;
    }
    PositionCode(line);
  }

  // The position code in columns 1-5, read as the loader reads it.
  void PositionCode(std::string_view line) {
    if (sheetCount_ == kUnknownSheets) return;
    const std::string code =
        Trimmed(Chars(line, format::kPositionCodeField.first, format::kPositionCodeField.last));
    const char first = line[0];
    const bool lettered = first >= 'A' && first <= 'D';
    const std::string digits =
        lettered || first == ' ' ? Trimmed(Chars(code, 2, code.size())) : code;
    const std::string bare = digits.empty() ? std::string("12") : cp850::ToUtf8(digits);
    if (sheetCount_ == 1 && (lettered || first == ' ')) {
      Error("position " + Quoted(code) +
            " on a printing of one sheet: write the number alone, without a sheet letter (" + bare +
            ")");
      return;
    }
    if (sheetCount_ > 1 && !lettered && first != ' ') {
      Error("position " + Quoted(code) + " on a printing of " + std::to_string(sheetCount_) +
            " sheets: write the sheet letter before the number (A" + bare + ")");
      return;
    }
    if (!AllDigits(digits) || digits.size() > 3) {
      Error("position " + Quoted(code) + ": a sheet letter and a number from 1 to 100");
      return;
    }
    const int number = NumericValue(digits);
    if (number < 1 || number > kSheetSize) {
      Error("position " + Quoted(code) + ": the number on a sheet runs from 1 to 100");
      return;
    }
    if (lettered && SheetOfLetter(first) > sheetCount_) {
      Warn("position " + Quoted(code) + " lies on sheet " + Shown(first) +
           ", but the printing has " + std::to_string(sheetCount_) +
           (sheetCount_ == 1 ? " sheet" : " sheets"));
    }
  }

  static constexpr int kUnknownSheets = 0;  // after a sheet format that cannot be read

  PrintingDataReport& report_;
  size_t index_ = 0;
  bool ended_ = false;
  bool reportedAfterEnd_ = false;
  bool reportedBeforeHeader_ = false;
  int lastNumber_ = 0;
  int sheetCount_ = 1;
  int extraPositions_ = 0;
  std::set<std::string> labels_;
};

}  // namespace

PrintingRecordKind ClassifyPrintingRecord(std::string_view line) {
  if (line.empty() || line.find_first_not_of(' ') == std::string_view::npos)
    return PrintingRecordKind::kComment;
  const char first = line[0];
  if (first == '^') {
    const bool end = line.size() >= 2 && (line[1] == 'F' || line[1] == 'f');
    return end ? PrintingRecordKind::kEnd : PrintingRecordKind::kComment;
  }
  if (first == kBoxLine) return PrintingRecordKind::kComment;
  switch (first) {
    case 'T':
    case 'O':
      return PrintingRecordKind::kHeader;
    case 'I':
      return PrintingRecordKind::kInfo;
    case 'F':
      return PrintingRecordKind::kFormat;
    case 'X':
      return PrintingRecordKind::kReset;
    case ' ':
    case '+':
    case '.':
      return PrintingRecordKind::kPosition;
    default:
      break;
  }
  if ((first >= 'A' && first <= 'D') || (first >= '0' && first <= '9'))
    return PrintingRecordKind::kPosition;
  return PrintingRecordKind::kUnknown;
}

bool IsKnownPrintingFlag(char flag) { return kKnownFlags.find(flag) != std::string_view::npos; }

PrintingDataReport CheckPrintingData(std::string_view section) {
  PrintingDataReport report;
  Checker checker(report);
  const size_t records = section.size() / format::kStoredRecordSize;
  for (size_t i = 0; i < records; ++i) {
    const std::string line =
        DecodeRecordBytes(section.substr(i * format::kStoredRecordSize, format::kStoredRecordSize));
    checker.Record(i, line);
  }
  checker.Finish();
  if (section.size() % format::kStoredRecordSize != 0) {
    report.problems.push_back({PrintingDataProblem::kWholeSection, false,
                               "the section ends in the middle of a record; the part is not read"});
  }
  return report;
}

}  // namespace skv
