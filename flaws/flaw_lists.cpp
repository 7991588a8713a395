#include "flaws/flaw_lists.h"

#include <array>

#include "catalogue/catalogue_tables.h"
#include "catalogue/positions.h"
#include "data/text.h"
#include "flaws/cliche_numbers.h"
#include "flaws/flaw_record.h"

namespace skv {
namespace {

constexpr char kMiddleDot = '\xfa';  // "·"
constexpr char kOe = '\x9b';         // "ø"
constexpr size_t kPrintingField = 6;

// Series whose printings the series table cannot say in one range: the
// series box shows them as written here.
struct FixedSeriesText {
  std::string_view valueCode;
  int series;
  std::string_view line1, line2;
};
// clang-format off
constexpr std::array<FixedSeriesText, 6> kFixedSeriesTexts{{
    {"P4s", 1, "4s1-4s3",   ""},
    {"P4s", 2, "4s4",       "4s6"},
    {"A4s", 2, "4s5-4s6",   "4s8a-4s8b"},
    {"A4s", 3, "4s7-4s8b",  ""},
    {"A4s", 4, "4s9-4s10a", ""},
    {"A4s", 5, "4s10b",     ""},
}};
// clang-format on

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
  for (const FixedSeriesText& fixed : kFixedSeriesTexts) {
    if (fixed.valueCode == input.valueCode && fixed.series == box.series) {
      box.line1 = std::string(fixed.line1);
      box.line2 = std::string(fixed.line2);
      return box;
    }
  }
  const std::string value(input.value);
  box.line1 = value + std::to_string(input.firstPrinting);
  if (input.lastPrinting != input.firstPrinting)
    box.line1 += "-" + value + std::to_string(input.lastPrinting);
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
    line.current = field == shown;
    line.printing = TrimRight(field);

    std::string sheetColumn;
    std::string position = entry.position;
    if (entry.sheetLetter != ' ') sheetColumn = std::string(1, entry.sheetLetter);
    if (platePairs && position.size() > 3) position = position.substr(position.size() - 3);

    SheetPlates plates;
    if (FindSheetPlates(issue + line.printing, plates)) {
      const std::string_view numeral = entry.sheetLetter == 'B' ? plates.sheetB : plates.sheetA;
      std::string number = position;
      number.erase(0, number.find_first_not_of(' '));
      sheetColumn = std::string(numeral) + kMiddleDot + TrimRight(number);
      position.clear();
    }

    // A few places held the same cliché twice; the list names both.
    std::string text = position;
    CrossReference(issue + field, sheetColumn + position, text);
    text = ExpandPosition(issue, field, std::string(1, entry.repeatCode), text, runningNumber);

    line.sheetColumn = sheetColumn;
    line.positionText = TrimRight(text);
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace skv
