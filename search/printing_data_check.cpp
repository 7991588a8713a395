/*
 * Checks one data section of printings or frame settings record by record and gathers the errors
 * and warnings in a report. CheckPrintingData cuts the section into stored records, decodes them
 * and hands them to a Checker, which asks ClassifyPrintingRecord for the record's kind and then
 * tests its text. The checker carries state from record to record, such as the last printing
 * number, the sheets in force and whether the end record was met, so records must come in section
 * order and Finish after the last. The frame setting loader uses the same classification, so a
 * change to it alters what is loaded as well as what is reported.
 */
#include "search/printing_data_check.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "catalogue/positions.h"
#include "data/cp850.h"
#include "data/data_file.h"
#include "data/data_format.h"
#include "data/record_line.h"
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
  // A start behind the text gives an empty view instead of letting substr throw. Callers rely on
  // this for a code of one letter: for "A" they ask for characters 2 to 1 and get nothing. The
  // start must be at least 1, as the next line subtracts 1 from it.
  if (first > line.size()) return {};
  return line.substr(first - 1, std::min(last, line.size()) - (first - 1));
}

// Only trailing blanks go; a leading one stays and counts as part of the text. "T 12" therefore
// gives the label " 12", which the header test rejects. A text of blanks gives an empty string.
std::string Trimmed(std::string_view text) {
  const size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

// An empty text is not a number here, so a record that has its letter but no number behind it
// fails the same test as one with stray characters.
bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A record as the messages quote it: its text without trailing blanks.
std::string Quoted(std::string_view line) { return "'" + cp850::ToUtf8(Trimmed(line)) + "'"; }

std::string Shown(char c) { return cp850::ToUtf8(std::string(1, c)); }

// A sheet format that could not be read: the positions behind it are not
// judged by a count nobody meant.
constexpr int kUnknownSheets = 0;

// What a record may start with, for the message about an unknown kind.
std::string_view KindsOf(PrintingData data) {
  switch (data) {
    case PrintingData::kSingleColoured:
      return "T, O, I, F, X, ^, a position code or a blank";
    case PrintingData::kBicoloured:
      return "T, O, I, F, R, X, ^, a position code or a blank";
    case PrintingData::kFrameSettings:
      return "E, F, M, Q, X, ^, a frame's position code or a blank";
  }
  return "";
}

// A bicoloured printing the data keep behind a later one: 4 skilling 12 was
// printed from the first oval series again after 13, and the search (which
// searches every printing behind 13 when asked for 1-12) and the sheet view
// (which reads one printing further for 12) read it there.
struct PrintingBehind {
  std::string_view value;
  int printing;
  int after;
};
// Both numbers must match: for "4s" a header T12 is accepted while the highest number so far is
// 13, but would be out of order after 14. The highest number stays 13 afterwards, so T14 can
// follow.
constexpr PrintingBehind kPrintingsBehindLaterOnes[] = {{"4s", 12, 13}};

// A frame setting's name: its number, perhaps with sub-numbers or letters
// behind grave accents ("12", "28`1", "44`1`0", "11`a").
bool IsSettingName(std::string_view name) {
  // Counts the leading digits, then decides by what follows them. For "28`1" the count is 2 and
  // the rest "`1" passes; "12A" fails because no grave accent follows the digits, and "`1" fails
  // because there are none. "0" fails on its value.
  size_t at = 0;
  while (at < name.size() && name[at] >= '0' && name[at] <= '9') ++at;
  if (at == 0 || NumericValue(name) < 1) return false;
  if (at == name.size()) return true;
  if (name[at] != '`') return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(at), name.end(), [](char c) {
    return c == '`' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
  });
}

// Holds the running state for one section of one kind, so a new section needs a new Checker. It
// writes into the caller's report by reference and keeps the value as a view, so both must outlive
// it.
class Checker {
 public:
  Checker(PrintingDataReport& report, PrintingData data, std::string_view value)
      : report_(report), data_(data), value_(value) {}

  // The line must reach at least the flag column, since Position reads the marker and flag columns
  // without a length test. The index is stored first because Error and Warn attach it to their
  // messages.
  void Record(size_t index, std::string_view line) {
    index_ = index;
    const PrintingRecordKind kind = ClassifyPrintingRecord(line, data_);
    // Nothing behind the end record is tested for content, and one warning stands for the whole
    // remainder. Comments and blank records do not set it off, so padding behind ^F passes
    // unreported.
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
        if (data_ == PrintingData::kFrameSettings) {
          BeforeSetting(line);
        } else {
          BeforeHeader(line);
        }
        Format(line);
        // Must follow Format, which sets the count noted here. For frame settings it does nothing,
        // since only a printing header gives printing_ a label.
        NoteSheets();
        return;
      case PrintingRecordKind::kReset:
        BeforeHeader(line);
        Reset(line);
        return;
      case PrintingRecordKind::kPosition:
        BeforeHeader(line);
        Position(line);
        return;
      case PrintingRecordKind::kFrameSetting:
        BeforeHeader(line);
        FrameSetting(line);
        return;
      case PrintingRecordKind::kSettingHeader:
        SettingHeader(line);
        return;
      case PrintingRecordKind::kWatermark:
        BeforeSetting(line);
        Number(line, "watermark", "M and the number of the watermark's side");
        return;
      case PrintingRecordKind::kPrintingOrder:
        BeforeSetting(line);
        if (Trimmed(Chars(line, 2, format::kRecordLineSize)).empty())
          Error("printing order " + Quoted(line) + ": Q and a value and printing (Q4s2)");
        return;
      case PrintingRecordKind::kRearrangement:
        BeforeSetting(line);
        Rearrangement(line);
        return;
      case PrintingRecordKind::kFrame:
        BeforeSetting(line);
        Frame(line);
        return;
      case PrintingRecordKind::kUnknown:
        Error("unknown record kind '" + Shown(line[0]) + "' in " + Quoted(line) +
              ": a record starts with " + std::string(KindsOf(data_)));
        return;
    }
  }

  // Call once, after the last record: these findings depend on what never turned up. They concern
  // no single record, so the index is set to the whole-section mark first. A header with an
  // unusable label was not counted, so a section with only such headers is reported as having
  // none.
  void Finish() {
    index_ = PrintingDataProblem::kWholeSection;
    if (data_ == PrintingData::kFrameSettings) {
      if (settings_.empty()) Error("no setting header (E1, E2, ...): no frame setting can be read");
    } else if (report_.printingHeaders == 0) {
      Error("no printing header (T1, T2, ...): no printing can be shown");
    }
    if (!ended_) Warn("no end record ^F: the printings end where the section ends");
  }

 private:
  // The second value tells the two kinds apart: true for an error, false for a warning. Problems
  // stay in the order they were found.
  void Error(std::string text) { report_.problems.push_back({index_, true, std::move(text)}); }
  void Warn(std::string text) { report_.problems.push_back({index_, false, std::move(text)}); }

  bool Bicoloured() const { return data_ == PrintingData::kBicoloured; }

  void BeforeHeader(std::string_view line) {
    // The count rises only with a usable "T" header, so records behind a rejected first header
    // still come here. The flag limits the warning to one per section; BeforeSetting shares it, as
    // a section is either printings or frame settings.
    if (report_.printingHeaders == 0 && !reportedBeforeHeader_) {
      Warn(Quoted(line) +
           " comes before the first printing header; it counts to the first printing");
      reportedBeforeHeader_ = true;
    }
  }

  // The frame settings are read a setting at a time: what stands before
  // the first header belongs to none.
  void BeforeSetting(std::string_view line) {
    if (settings_.empty() && !reportedBeforeHeader_) {
      Warn(Quoted(line) + " comes before the first setting header; it belongs to no setting");
      reportedBeforeHeader_ = true;
    }
  }

  void Number(std::string_view line, const std::string& what, const std::string& form) {
    const std::string rest = Trimmed(Chars(line, 2, format::kRecordLineSize));
    if (!AllDigits(rest)) Error(what + " " + Quoted(line) + ": " + form);
  }

  void Header(std::string_view line) {
    const std::string label = Trimmed(Chars(line, 2, format::kRecordLineSize));
    const bool continued = line[0] == 'O';
    // The label must start with 1 to 9, so "T", "T012" and "T 12" are rejected. The return leaves
    // the numbers, labels and current printing as they were, and the records that follow are
    // judged as part of the block before.
    if (label.empty() || label[0] < '1' || label[0] > '9') {
      Error("printing header " + Quoted(line) +
            ": the printing is its number, perhaps with letters (T12, T8a, T2-3)");
      return;
    }
    const int number = NumericValue(label);
    const bool behindItsLaterOne =
        Bicoloured() &&
        std::any_of(std::begin(kPrintingsBehindLaterOnes), std::end(kPrintingsBehindLaterOnes),
                    [&](const PrintingBehind& b) {
                      return b.value == value_ && b.printing == number && b.after == lastNumber_;
                    });
    // Only a lower number is an error; an equal one passes, so that a continuation or a lettered
    // label such as 8a can follow 8.
    if (number < lastNumber_ && !behindItsLaterOne) {
      Error("printing " + cp850::ToUtf8(label) + " after printing " + std::to_string(lastNumber_) +
            ": the printings must follow in rising order");
    }
    // Keeps the highest number rather than the latest. After 5, 3, 4 both 3 and 4 are reported,
    // because each is compared with 5.
    lastNumber_ = std::max(lastNumber_, number);
    // With >= an equal number moves the record on, so the report points to the last header that
    // has the highest number. "O" headers take part too, since they leave the method only below.
    if (number >= report_.highestPrinting) {
      report_.highestPrinting = number;
      report_.highestPrintingRecord = index_;
    }
    if (continued) return;  // "O" goes on with a printing already begun
    // Counted before the test for a repeated label, so a printing given twice counts twice here.
    // Labels are compared as text, which keeps 8 and 8a apart.
    ++report_.printingHeaders;
    if (!labels_.insert(label).second)
      Error("printing " + cp850::ToUtf8(label) + " is given twice; only the first is shown");
    // A new printing starts from one sheet until its "F" record says more.
    printing_ = label;
    report_.printingSheets.emplace(label, sheetCount_);
  }

  void Format(std::string_view line) {
    const std::string rest = Trimmed(Chars(line, 2, format::kRecordLineSize));
    if (data_ == PrintingData::kFrameSettings) {
      // The frames of a setting: one sheet, or two for anything else.
      if (rest != "1" && rest != "2")
        Warn("frame sheets " + Quoted(line) + ": F1 or F2; anything but F1 is read as two sheets");
      frameSheets_ = rest == "1" ? 1 : 2;
      return;
    }
    if (Bicoloured()) {
      // The ovals and frames of a bicoloured printing are one or two sheets
      // and never repeat; any other count is read as two.
      if (rest != "1" && rest != "2") {
        // An error rather than a guess: the count becomes unknown, and position codes go unchecked
        // until a later "F" record gives a usable one. Otherwise one bad format would bring a
        // message for each position behind it.
        Error("sheet format " + Quoted(line) +
              ": F1 or F2; a bicoloured printing has one or two sheets and no repeat layouts");
        sheetCount_ = kUnknownSheets;
        return;
      }
      sheetCount_ = NumericValue(rest);
      return;
    }
    // The three repeat layouts are one sheet, so positions under them are written without a sheet
    // letter, as under F1.
    if (rest == "H" || rest == "V" || rest == "K") {
      sheetCount_ = 1;
      return;
    }
    if (!AllDigits(rest) || NumericValue(rest) < 1 || NumericValue(rest) > kSheetCount) {
      Error(
          "sheet format " + Quoted(line) +
          ": F and the number of sheets (1-4), or FH, FV or FK for one sheet whose halves repeat");
      sheetCount_ = kUnknownSheets;
      return;
    }
    sheetCount_ = NumericValue(rest);
  }

  // The sheets the printing's block has come to.
  void NoteSheets() {
    // Overwrites the count noted before, so the last "F" record of a block decides. An unreadable
    // format is noted as 0, which readers of the report must expect. An "O" header leaves
    // printing_ alone, so an "F" behind it counts to the "T" label before.
    if (!printing_.empty()) report_.printingSheets[printing_] = sheetCount_;
  }

  void Reset(std::string_view line) {
    const std::string rest = Trimmed(Chars(line, 2, format::kRecordLineSize));
    if (!rest.empty() && !AllDigits(rest)) {
      Error("reset " + Quoted(line) + ": X and a number (X0 clears every position)");
      return;
    }
    // Extra positions are counted from one clearing to the next, not per printing. A reset with
    // another number leaves the count running.
    if (NumericValue(rest) == 0) extraPositions_ = 0;
  }

  void FrameSetting(std::string_view line) {
    std::string label = Trimmed(Chars(line, 2, format::kRecordLineSize));
    // At most one half letter is taken off: "12B" is tested as "12", while "12AB" becomes "12A"
    // and fails. A small letter stays, since it can belong to the name, as in "11`a". Whether the
    // setting exists is not checked here.
    if (!label.empty() && (label.back() == 'A' || label.back() == 'B')) label.pop_back();
    if (!IsSettingName(label)) {
      Error("frame setting " + Quoted(line) +
            ": R and the number of the setting, perhaps with a sub-number behind a grave accent "
            "and its half A or B (R12, R28`1, R12B)");
    }
  }

  void SettingHeader(std::string_view line) {
    const std::string label = Trimmed(Chars(line, 2, format::kRecordLineSize));
    if (!IsSettingName(label)) {
      Error("setting header " + Quoted(line) +
            ": E and the number of the setting, perhaps with a sub-number behind a grave accent "
            "(E1, E12, E28`1)");
      return;
    }
    const int number = NumericValue(label);
    // A setting is found by reading on from the one loaded before, and a
    // lower one from the start again: the headers must rise; a setting's
    // variants with sub-numbers follow it ("E28", "E28`1").
    if (!settings_.empty() && (number < *settings_.rbegin() || !names_.insert(label).second)) {
      Error("setting " + cp850::ToUtf8(label) + " after setting " +
            std::to_string(*settings_.rbegin()) +
            ": the settings must follow in rising order, each once");
    }
    names_.insert(label);
    settings_.insert(number);
  }

  void Rearrangement(std::string_view line) {
    const std::string rest = Trimmed(Chars(line, 2, format::kRecordLineSize));
    if (!AllDigits(rest)) {
      Error("rearrangement " + Quoted(line) + ": X and the number of a rearrangement (0-10)");
      return;
    }
    if (NumericValue(rest) > 10)
      Warn("rearrangement " + Quoted(line) + " changes nothing: the rearrangements are X0-X10");
  }

  void Frame(std::string_view line) {
    // Character 5 is the frame's own (a "z" greys its number label); the
    // position is what stands before it.
    const std::string code =
        Trimmed(Chars(line, format::kPositionCodeField.first, format::kPositionCodeField.last - 1));
    // Until an "F" record has been read, neither way of writing the position can be called wrong,
    // so the frame is left unjudged.
    if (frameSheets_ == kUnknownSheets) return;
    const char first = line[0];
    const bool lettered = first == 'A' || first == 'B';
    // On one sheet the code is the number alone and the loader puts "A" in
    // front; on two the sheet letter stands before the number.
    const bool oneSheet = frameSheets_ == 1;
    // The two are equal exactly when the form is wrong: "A5" on one sheet (both true) and "5" on
    // two sheets (both false). "5" on one sheet and "B5" on two go on to the number test.
    if (oneSheet == lettered) {
      Error("frame " + Quoted(code) +
            (oneSheet ? " on one sheet: the number alone, without A or B"
                      : " on two sheets: A or B before the number"));
      return;
    }
    const std::string digits = lettered ? Trimmed(Chars(code, 2, code.size())) : Trimmed(code);
    const int number = NumericValue(digits);
    if (!AllDigits(TrimBlanks(digits)) || number < 1 || number > kSheetSize) {
      Error("frame " + Quoted(code) + ": the number on a sheet runs from 1 to 100");
    }
  }

  void Position(std::string_view line) {
    const char marker = line[format::kMarkerColumn - 1];
    const char flag = line[format::kFlagColumn - 1];
    if (marker != ' ' && marker != '<' && marker != '>') {
      Warn("column 6 of " + Quoted(line) + " is '" + Shown(marker) +
           "': only < and > mark another reading, anything else replaces the stored one");
    }
    // Flags are tested only for printings in one colour; a bicoloured position may hold any flag
    // without a warning.
    if (!Bicoloured() && !IsKnownPrintingFlag(flag)) {
      Warn("flag '" + Shown(flag) + "' (column 8) of " + Quoted(line) +
           " shows nothing on any screen");
    }
    if (line[0] == '+' || line[0] == '.') {
      // Equality, not "greater than", gives one warning at the first position over the limit and
      // silence for the rest, until an X0 starts the count again. Extra positions have no sheet or
      // number, so the method ends here before the code tests.
      if (++extraPositions_ == kMaxExtraPositions + 1) {
        Warn("more than " + std::to_string(kMaxExtraPositions) +
             " extra positions since the last X0: the later ones share the last extra position");
      }
      return;
    }
    if (Bicoloured()) {
      BicolouredPositionCode(line);
    } else {
      PositionCode(line);
    }
  }

  // The position code in columns 1-5, read as the loader reads it.
  void PositionCode(std::string_view line) {
    if (sheetCount_ == kUnknownSheets) return;
    const std::string code =
        Trimmed(Chars(line, format::kPositionCodeField.first, format::kPositionCodeField.last));
    const char first = line[0];
    const bool lettered = first >= 'A' && first <= 'D';
    // With a letter or a blank in column 1 the number starts in column 2: "B12" and " 12" both
    // give "12". Otherwise the whole code is the number.
    const std::string digits =
        lettered || first == ' ' ? Trimmed(Chars(code, 2, code.size())) : code;
    // Used only in the messages' advice. A code without a number, such as "A", gets 12 as a sample
    // so that the advice still shows a complete form.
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
    // Unlike the frame and bicoloured tests, this one does not strip blanks inside the code, so "A
    // 5" is an error. More than three digits are refused whatever their value: "A0005" fails too.
    if (!AllDigits(digits) || digits.size() > 3) {
      Error("position " + Quoted(code) + ": a sheet letter and a number from 1 to 100");
      return;
    }
    const int number = NumericValue(digits);
    if (number < 1 || number > kSheetSize) {
      Error("position " + Quoted(code) + ": the number on a sheet runs from 1 to 100");
      return;
    }
    // Only a warning, as the code itself is well formed: C12 on a printing of two sheets, for
    // example. One-sheet printings with a letter have already left above.
    if (lettered && SheetOfLetter(first) > sheetCount_) {
      Warn("position " + Quoted(code) + " lies on sheet " + Shown(first) +
           ", but the printing has " + std::to_string(sheetCount_) +
           (sheetCount_ == 1 ? " sheet" : " sheets"));
    }
  }

  // The bicoloured loader puts "A" in front of the code of a one-sheet
  // printing and knows sheets A and B only.
  void BicolouredPositionCode(std::string_view line) {
    if (sheetCount_ == kUnknownSheets) return;
    const std::string code =
        Trimmed(Chars(line, format::kPositionCodeField.first, format::kPositionCodeField.last));
    const char first = line[0];
    const bool lettered = first >= 'A' && first <= 'D';
    if (sheetCount_ == 1 && lettered) {
      Error("position " + Quoted(code) +
            " on a printing of one sheet: write the number alone, without a sheet letter");
      return;
    }
    if (sheetCount_ > 1 && !(first == 'A' || first == 'B')) {
      Error("position " + Quoted(code) +
            " on a printing of two sheets: A or B before the number; a bicoloured printing has "
            "no sheets C and D");
      return;
    }
    // C and D never get this far: the one-sheet test rejects any letter and the two-sheet test any
    // but A and B. A letter dropped here is therefore A or B on a printing of two sheets.
    const std::string digits = Trimmed(lettered ? Chars(code, 2, code.size()) : code);
    const int number = NumericValue(digits);
    if (!AllDigits(TrimBlanks(digits)) || number < 1 || number > kSheetSize)
      Error("position " + Quoted(code) + ": the number on a sheet runs from 1 to 100");
  }

  PrintingDataReport& report_;
  PrintingData data_;
  size_t index_ = 0;
  bool ended_ = false;
  bool reportedAfterEnd_ = false;
  bool reportedBeforeHeader_ = false;
  // The highest printing number met so far, 0 before the first usable header.
  int lastNumber_ = 0;
  std::string_view value_;
  // Full setting names, sub-numbers included, to find repeats; settings_ holds only their numbers,
  // to check the order.
  std::set<std::string> names_;
  int sheetCount_ = 1;
  int frameSheets_ = kUnknownSheets;  // until the setting's "F" record
  int extraPositions_ = 0;
  std::set<std::string> labels_;
  std::string printing_;  // the label of the printing whose block is read
  std::set<int> settings_;
};

}  // namespace

// Decides by the first character, so the same letter can mean different things: "X" is a reset in
// a printing and a rearrangement in a frame setting. Only the kind is decided here; whether the
// rest of the record is well formed is left to the caller.
PrintingRecordKind ClassifyPrintingRecord(std::string_view line, PrintingData data) {
  using Kind = PrintingRecordKind;
  if (line.empty()) return Kind::kComment;
  const char first = line[0];
  // Must come before the tests by letter: a record starting with a blank but holding text is a
  // position or a frame, and only a wholly blank one is a comment.
  if (first == ' ' && line.find_first_not_of(' ') == std::string_view::npos) return Kind::kComment;
  if (first == '^') {
    // Either case of F ends the section; "^" followed by anything else, or alone, is a comment.
    const bool end = line.size() >= 2 && (line[1] == 'F' || line[1] == 'f');
    return end ? Kind::kEnd : Kind::kComment;
  }
  const bool digit = first >= '0' && first <= '9';
  if (data == PrintingData::kFrameSettings) {
    switch (first) {
      case 'E':
        return Kind::kSettingHeader;
      case 'F':
        return Kind::kFormat;
      case 'M':
        return Kind::kWatermark;
      case 'Q':
        return Kind::kPrintingOrder;
      case 'X':
        return Kind::kRearrangement;
      case ' ':
      case 'A':
      case 'B':
        return Kind::kFrame;
      default:
        // A digit in front is a position on one sheet, where no sheet letter is written. A box
        // line falls through to unknown here, though it is a comment in the printing data.
        return digit ? Kind::kFrame : Kind::kUnknown;
    }
  }
  switch (first) {
    case kBoxLine:
      return Kind::kComment;
    case 'T':
    case 'O':
      return Kind::kHeader;
    case 'I':
      return Kind::kInfo;
    case 'F':
      return Kind::kFormat;
    case 'X':
      return Kind::kReset;
    case 'R':
      return data == PrintingData::kBicoloured ? Kind::kFrameSetting : Kind::kUnknown;
    case ' ':
    case '+':
    case '.':
    case 'A':
    case 'B':
    case 'C':
    case 'D':
      return Kind::kPosition;
    default:
      return digit ? Kind::kPosition : Kind::kUnknown;
  }
}

// Case matters: "F" is known and "f" is not. The blank is in the list, so a position without a
// flag passes.
bool IsKnownPrintingFlag(char flag) { return kKnownFlags.find(flag) != std::string_view::npos; }

PrintingDataReport CheckPrintingData(std::string_view section, PrintingData data,
                                     std::string_view value) {
  PrintingDataReport report;
  Checker checker(report, data, value);
  // Whole records only; the division drops an incomplete one at the end, which keeps each substr
  // below inside the section. An empty section runs no loop, and Finish then reports the missing
  // header and end record.
  const size_t records = section.size() / format::kStoredRecordSize;
  RecordLine line;
  for (size_t i = 0; i < records; ++i) {
    DecodeRecordInto(section.substr(i * format::kStoredRecordSize, format::kStoredRecordSize),
                     line);
    checker.Record(i, line.Text());
  }
  checker.Finish();
  // Comes after Finish, so this warning stands last in the report.
  if (section.size() % format::kStoredRecordSize != 0) {
    report.problems.push_back({PrintingDataProblem::kWholeSection, false,
                               "the section ends in the middle of a record; the part is not read"});
  }
  return report;
}

}  // namespace skv
