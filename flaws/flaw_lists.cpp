#include "flaws/flaw_lists.h"

#include <array>
#include <span>

#include "catalogue/catalogue_tables.h"
#include "catalogue/positions.h"
#include "catalogue/printing_names.h"
#include "data/text.h"
#include "flaws/cliche_numbers.h"
#include "flaws/flaw_record.h"

namespace skv {
namespace {

constexpr char kMiddleDot = '\xfa';  // "·"
constexpr char kOe = '\x9b';         // "ø"
// Width to which the value and printing shown are padded, so that they can equal an entry's
// blank-filled field.
constexpr size_t kPrintingField = 6;

// Series whose printings the series table cannot say in one range: the
// series box shows them as written here.
struct FixedSeriesText {
  std::string_view valueCode;
  int series;
  std::string_view line1, line2, line3;
};
// clang-format off
constexpr std::array<FixedSeriesText, 6> kFixedSeriesTexts{{
    {"P4s", 1, "4s1-4s3",   "",          ""},
    {"P4s", 2, "4s4",       "4s6",       ""},
    {"A4s", 2, "4s5-4s6",   "4s8a-4s8b", ""},
    {"A4s", 3, "4s7-4s8b",  "",          ""},
    {"A4s", 4, "4s9-4s10a", "",          ""},
    {"A4s", 5, "4s10b",     "",          ""},
}};
// The oval series of the bicoloured values, a table of their own: the
// ovals of 4 skilling went back to series 1 for printing 12, and 8 øre's
// series 3 and 4 took turns.
constexpr std::array<FixedSeriesText, 4> kFixedOvalSeriesTexts{{
    {"T4s",    1, "4s1-4s9",        "4s12",           ""},
    {"T4s",    2, "4s10-4s11",      "4s13",           ""},
    {"T8\x9b", 3, "8\x9b" "13-8\x9b" "14", "8\x9b" "16-8\x9b" "20", "8\x9b" "24-8\x9b" "30"},
    {"T8\x9b", 4, "8\x9b" "15",     "8\x9b" "21-23",   ""},
}};
// The printings a range of oval printings begins or ends with that are
// parts of a printing: the range says which part. 2 skilling 3a ended the
// first series and 3b began the second; 20 øre began with 1a.
struct RangeRewrite {
  std::string_view from, to;
};
constexpr RangeRewrite kOvalRangeStarts[] = {{"2s3", "2s3b"}, {"20\x9b" "1", "20\x9b" "1a"}};
constexpr RangeRewrite kOvalRangeEnds[] = {
    {"2s3", "2s3a"}, {"4\x9b" "11", "4\x9b" "11b"}, {"4\x9b" "21", "4\x9b" "21b"}};
// clang-format on

// The range of a series: value + first printing, and "-" + value + last
// printing when it ends elsewhere.
std::string PrintingRange(std::string_view value, int first, int last) {
  std::string range = std::string(value) + std::to_string(first);
  if (last != first) range += "-" + std::string(value) + std::to_string(last);
  return range;
}

bool FixedText(std::span<const FixedSeriesText> table, std::string_view valueCode, int series,
               SeriesBox& box) {
  for (const FixedSeriesText& fixed : table) {
    if (fixed.valueCode != valueCode || fixed.series != series) continue;
    box.line1 = std::string(fixed.line1);
    box.line2 = std::string(fixed.line2);
    box.line3 = std::string(fixed.line3);
    return true;
  }
  return false;
}

std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

}  // namespace

SeriesBox SeriesBoxText(const SeriesBoxInput& input) {
  SeriesBox box;
  if (ShowsSeries(input.valueCode)) {
    int series = input.series < 1 ? 1 : input.series;
    // The lettered part 10b of A4s was printed from a series of its own.
    if (input.valueCode == "A4s" && series == 4 && input.printing == "10b") series = 5;
    box.series = series;
    box.label = "Serie " + std::to_string(series) + ":";
  } else {
    box.series = 1;
    box.label = "Kun \x82n serie:";
  }
  if (FixedText(kFixedSeriesTexts, input.valueCode, box.series, box)) return box;
  box.line1 = PrintingRange(input.value, input.firstPrinting, input.lastPrinting);
  return box;
}

SeriesBox OvalSeriesBoxText(const SeriesBoxInput& input) {
  SeriesBox box;
  box.series = input.series < 1 ? 1 : input.series;
  box.label =
      input.series < 1 ? "Kun \x82n ovalserie:" : "Ovalserie " + std::to_string(input.series) + ":";
  if (FixedText(kFixedOvalSeriesTexts, input.valueCode, box.series, box)) return box;
  std::string range = PrintingRange(input.value, input.firstPrinting, input.lastPrinting);
  for (const RangeRewrite& start : kOvalRangeStarts) {
    if (range.starts_with(start.from)) {
      range.replace(0, start.from.size(), start.to);
      break;
    }
  }
  for (const RangeRewrite& end : kOvalRangeEnds) {
    if (range.ends_with(end.from)) {
      range.replace(range.size() - end.from.size(), end.from.size(), end.to);
      break;
    }
  }
  box.line1 = std::move(range);
  return box;
}

std::vector<OccurrenceLine> OccurrenceLines(std::string_view issueLetter, std::string_view value,
                                            std::string_view printing, std::string_view occurrences,
                                            int runningNumber) {
  std::vector<OccurrenceLine> lines;
  const std::string issue(issueLetter);
  const std::string valueCode = issue + std::string(value);
  const std::string shown = Padded(std::string(value) + std::string(printing), kPrintingField);
  const bool platePairs = valueCode == "P4s" || valueCode == "L4s";
  for (const OccurrenceEntry& entry : SplitOccurrences(occurrences)) {
    // The stored field is lower case with "o" for "ø".
    std::string field = cp850::ToLower(entry.printingCode);
    for (char& c : field) {
      if (c == 'o') c = kOe;
    }
    OccurrenceLine line;
    // Compared before trimming, since both sides carry their trailing blanks, and after the "ø"
    // has been restored.
    line.current = field == shown;
    line.printing = TrimRight(field);

    std::string sheetColumn;
    std::string position = entry.position;
    if (entry.sheetLetter != ' ') sheetColumn = std::string(1, entry.sheetLetter);
    // Only the last three characters of a longer position are kept, so "2345" reads "345".
    if (platePairs && position.size() > 3) position = position.substr(position.size() - 3);

    SheetPlates plates;
    if (FindSheetPlates(issue + line.printing, plates)) {
      // Any sheet letter other than "B", a blank included, takes the numeral of sheet A.
      const std::string_view numeral = entry.sheetLetter == 'B' ? plates.sheetB : plates.sheetA;
      std::string number = position;
      number.erase(0, number.find_first_not_of(' '));
      sheetColumn = std::string(numeral) + kMiddleDot + TrimRight(number);
      // The number now stands in the sheet column behind the numeral, as in "II·45"; left here it
      // would be listed twice.
      position.clear();
    }

    // A few places held the same cliché twice; the list names both.
    std::string text = position;
    // Both lookups take the padded field, unlike FindSheetPlates above, which gets the trimmed
    // one. The cross reference comes first because the expansion works on the text it leaves.
    CrossReference(issue + field, sheetColumn + position, text);
    text = ExpandPosition(issue, field, std::string(1, entry.repeatCode), text, runningNumber);

    line.sheetColumn = sheetColumn;
    line.positionText = TrimRight(text);
    lines.push_back(std::move(line));
  }
  return lines;
}

namespace {

constexpr char kInvertedMark = '\x19';  // the arrow an inverted frame is shown with

// The columns of an oval's occurrence line.
constexpr double kFieldX = 10;
constexpr double kSheetX = 44;
constexpr double kPositionX = 52;
constexpr double kLongPositionX = 51;  // "100"
constexpr double kColumnX[] = {69, 75, 80, 87};

// The joined printings the six characters of a field cut short are shown
// whole (CompletedPrintingCode), further left, the longest furthest.
constexpr double kCompletedFieldX = 2;
constexpr std::string_view kLongestCompleted =
    "8\x9b"
    "9b-10";
constexpr double kLongestCompletedX = 1;

// 8 øre's wandering ovals: where the oval stood in the printings named, as
// the collector reads it, and the frames it was printed in. Keyed by the
// field, the sheet letter and the position as stored.
struct WanderingOval {
  std::string_view key;
  std::string_view position;
  std::string_view column13;
  std::string_view column12;  // "" keeps the stored column
};
// clang-format off
constexpr WanderingOval kWanderingOvals[] = {
    {"8\x9b" "51  A54 ", "48/A54", "-/G",           ""},
    {"8\x9b" "52  B6  ", "2/B6",   "S/B",           ""},
    {"8\x9b" "53  B43 ", "28/B43", "J/L",           ""},
    {"8\x9b" "54  B28 ", "28/A2",  "-/C",           "\x19"},
    {"8\x9b" "55  A89 ", "48/A89", "E/-",           "\x19"},
    {"8\x9b" "119 B32 ", "91/B32", "\x18/\x19",     ""},
    {"8\x9b" "120 A9  ", "4/A9",   "/D1",           ""},
    {"8\x9b" "121 A9  ", "4/A9",   "/D1",           ""},
};
// clang-format on
constexpr double kWanderingFieldX = 4;
constexpr double kWanderingSheetX = 35;
constexpr double kWanderingPositionX = 41;

// A one-character column; in the first an inverted frame "O" is the arrow.
std::string ColumnText(char c, size_t column) {
  if (column == 0 && c == 'O') c = kInvertedMark;
  return c == ' ' ? std::string() : std::string(1, c);
}

}  // namespace

std::vector<ListLine> OvalOccurrenceLines(std::string_view value, std::string_view printing,
                                          std::string_view occurrences) {
  std::vector<ListLine> lines;
  const std::string shown = cp850::ToLower(std::string(value) + std::string(printing));
  for (const OccurrenceEntry& entry : SplitOccurrences(occurrences)) {
    std::string field = cp850::ToLower(entry.printingCode);
    for (char& c : field) {
      if (c == 'o') c = kOe;
    }
    const std::string completed = CompletedPrintingCode(TrimRight(field));
    ListLine line;
    line.current = completed == shown;
    // Characters 8-11: a sheet letter and the position, or the position.
    const std::string place =
        entry.sheetLetter == ' ' ? entry.position : entry.sheetLetter + entry.position;
    const char sheet = entry.sheetLetter;
    const bool lettered = sheet == 'A' || sheet == 'B';
    const std::string position = TrimRight(lettered ? entry.position : place);
    const std::string columns = entry.rest + std::string(4, ' ');

    const std::string key = field + place;
    const WanderingOval* wandering = nullptr;
    for (const WanderingOval& w : kWanderingOvals) {
      if (w.key == key) wandering = &w;
    }
    if (wandering != nullptr) {
      line.pieces.push_back({kWanderingFieldX, field, GlyphSet::kSmall, 0});
      line.pieces.push_back({kWanderingSheetX, std::string(1, sheet), GlyphSet::kSmall, 0});
      line.pieces.push_back(
          {kWanderingPositionX, std::string(wandering->position), GlyphSet::kSmall, 0});
      const std::string column12 = wandering->column12.empty() ? ColumnText(columns[0], 0)
                                                               : std::string(wandering->column12);
      line.pieces.push_back({kColumnX[0], column12, GlyphSet::kSmall, 0});
      line.pieces.push_back({kColumnX[1], std::string(wandering->column13), GlyphSet::kSmall, 0});
    } else {
      if (completed != TrimRight(field)) {
        line.pieces.push_back(
            {completed == kLongestCompleted ? kLongestCompletedX : kCompletedFieldX, completed});
      } else {
        line.pieces.push_back({kFieldX, field});
      }
      if (lettered) line.pieces.push_back({kSheetX, std::string(1, sheet)});
      line.pieces.push_back({position.size() >= 3 ? kLongPositionX : kPositionX, position});
      for (size_t i = 0; i < 4; ++i) {
        line.pieces.push_back(
            {kColumnX[i], ColumnText(columns[i], i), i == 3 ? GlyphSet::kTiny : GlyphSet::kSmall});
      }
    }
    std::erase_if(line.pieces, [](const ListPiece& piece) { return piece.text.empty(); });
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string OvalOccurrenceLabel(std::string_view ovalNumber) {
  return "OF. " + std::string(ovalNumber) + ":";
}

double OvalOccurrenceLabelY(std::string_view value, std::string_view ovalNumber) {
  return value == "8\x9b" && ovalNumber.starts_with("10.") ? 60 : 82;
}

std::vector<PanelLine> PrintingOrderPanelLines(const std::vector<std::string>& items,
                                               std::string_view value, std::string_view printing) {
  const std::string shown = cp850::ToLower(std::string(value) + std::string(printing));
  std::vector<PanelLine> lines;
  for (const std::string& item : items) {
    PanelLine line;
    line.text = TrimRight(item.substr(0, item.find('(')));
    line.current = cp850::ToLower(TrimBlanks(line.text)) == shown;
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace skv
