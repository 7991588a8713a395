/*
 * Builds three text tables about printings from the plan that ClicheSeriesOf and BlockViews
 * supply, so the tables stay in step with the printing data. The series table and the series
 * limits both read the cliché series, while the sheet lines walk the blocks of a value. What is
 * known of a sheet is rolled with dice seeded from value and printing, so repeated runs give the
 * same text. Printings named in a small exception table get no sheet lines.
 */
#include "tools/sample/cliche_tables.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "tools/sample/dice.h"
#include "tools/sample/printing_data.h"

namespace skv::sample {
namespace {

constexpr int kMaxSeries = 20;

// Characters of a UTF-8 text.
size_t Characters(const std::string& utf8) {
  size_t n = 0;
  // Continuation bytes (10xxxxxx) are not counted, so "8ø", three bytes long, gives 2.
  for (char c : utf8) n += (static_cast<uint8_t>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

std::string SeriesRecord(const std::string& value, int series, int first, int last) {
  char numbers[16];
  std::snprintf(numbers, sizeof numbers, "%4d%4d%4d", series, first, last);
  // Padding counts characters, not bytes, to keep the record at 16 characters: "8ø", series 2,
  // printings 5 to 12 gives "8ø     2   5  12". The min keeps the unsigned subtraction from
  // wrapping when a value is longer than 4.
  return value + std::string(4 - std::min<size_t>(4, Characters(value)), ' ') + numbers;
}

std::vector<SampleValue> ValuesOf(char issueLetter) {
  std::vector<SampleValue> values;
  for (const SampleValue& v : SampleValues()) {
    if (v.issueLetter == issueLetter && HasPrintingData(v)) values.push_back(v);
  }
  return values;
}

// The printings without sheet lines: printing 1 of 8 øre of the official
// stamps, whose later printings 10-14 have labels that begin the same way,
// and printing 5 of 15 øre.
struct MissingBlock {
  const char* code;
  const char* label;
};
constexpr MissingBlock kMissingBlocks[] = {{"M8ø", "1"}, {"V15ø", "5"}};

// What the collectors know of a sheet, as the sheet view classifies it.
enum class SheetKnowledge { kWhole, kWholeDoubtful, kHalf, kBlocks, kAsPrinting, kSingles };

// Dice::Weighted reads the member named weight, so that name must stay.
struct KnowledgeWeight {
  SheetKnowledge knowledge;
  int weight;
};
// The weights add up to 17: a roll of 0-4 gives kWhole, 5 kWholeDoubtful, 6-8 kHalf, and so on in
// table order. Reordering the rows changes the generated data.
constexpr KnowledgeWeight kKnowledge[] = {
    {SheetKnowledge::kWhole, 5},      {SheetKnowledge::kWholeDoubtful, 1},
    {SheetKnowledge::kHalf, 3},       {SheetKnowledge::kBlocks, 3},
    {SheetKnowledge::kAsPrinting, 2}, {SheetKnowledge::kSingles, 3},
};

constexpr const char* kWholeSheets[] = {"Helark: rekonstrueret af samlingen (demo)",
                                        "Helark: kendt i ét eksemplar (demo)",
                                        "Helark: rekonstrueret fra par og striber (demo)"};
constexpr const char* kHalfSheets[] = {"Halvark kendes, øverste halvdel (demo)",
                                       "Halvark, venstre halvdel (demo)"};
constexpr const char* kBlocks[] = {"Blokke af 4 og 6 kendes (demo)", "Store blokke kendes (demo)",
                                   "Kun 4-blokke og par (demo)"};
// The bicoloured sheet view names the blocks a line lists, up to the ":"
// in front of their count.
constexpr const char* kBicolouredBlocks[] = {
    "Blokke af 4 og 6 (demo):  3", "Store blokke (demo):  1", "4-blokke og par (demo): 12"};
constexpr const char* kSingles[] = {"Enkeltmærker og par (demo)", "Få mærker kendes (demo)"};

std::string SheetLine(Dice& dice, const BlockView& block, int sheet,
                      const std::string& previousPrinting, bool bicoloured) {
  const char letter = static_cast<char>('A' + sheet);
  // Returns before any roll, so an unknown sheet uses up none of the printing's dice.
  if (block.unknownSheets[static_cast<size_t>(sheet)]) return "Enkeltmærker; pladen ukendt (demo)";
  SheetKnowledge knowledge = dice.Weighted(kKnowledge).knowledge;
  // The first printing written has no earlier one to refer to.
  if (knowledge == SheetKnowledge::kAsPrinting && previousPrinting.empty())
    knowledge = SheetKnowledge::kWhole;
  switch (knowledge) {
    case SheetKnowledge::kWhole:
      return dice.Pick(kWholeSheets);
    case SheetKnowledge::kWholeDoubtful:
      return std::string("?") + dice.Pick(kWholeSheets);
    case SheetKnowledge::kHalf:
      return dice.Pick(kHalfSheets);
    case SheetKnowledge::kBlocks:
      return bicoloured ? dice.Pick(kBicolouredBlocks) : dice.Pick(kBlocks);
    case SheetKnowledge::kAsPrinting:
      return std::string(1, letter) + "-ark opsat som tryk " + previousPrinting + " (demo)";
    case SheetKnowledge::kSingles:
      break;
  }
  return dice.Pick(kSingles);
}

}  // namespace

std::string SeriesTableSource(char issueLetter) {
  std::string text;
  for (const SampleValue& v : ValuesOf(issueLetter)) {
    for (const ClicheSeries& s : ClicheSeriesOf(v))
      text += SeriesRecord(v.value, s.series, s.firstPrinting, s.lastPrinting) + "\n";
  }
  return text + "*\n";
}

std::string SeriesLimitsSource(const SampleValue& value) {
  std::map<int, int> last;
  // Starts at 1, so a value without series still yields a count of 1, followed by twenty zeros.
  int count = 1;
  for (const ClicheSeries& s : ClicheSeriesOf(value)) {
    // Series outside 1-20 have no place in the list, such as the spare series 0 of A 4 skilling.
    if (s.series < 1 || s.series > kMaxSeries) continue;
    // A series can occur in more than one entry; its highest number wins.
    last[s.series] = std::max(last[s.series], s.lastNumber);
    count = std::max(count, s.series);
  }
  std::string text = "# number of series, then the highest running number of series 1-20\n" +
                     std::to_string(count) + "\n";
  for (int series = 1; series <= kMaxSeries; ++series) {
    // Indexing the map creates a 0 for an absent series, so twenty numbers are always written, ten
    // to a line.
    text += std::to_string(last[series]) + (series % 10 == 0 ? "\n" : " ");
  }
  return text;
}

std::vector<std::string> PrintingsWithoutSheetLines(const SampleValue& value) {
  std::vector<std::string> labels;
  const std::string code = std::string(1, value.issueLetter) + value.value;
  for (const MissingBlock& m : kMissingBlocks) {
    // The whole code must match, issue letter included, so 8 øre of another issue keeps its lines.
    if (code == m.code) labels.emplace_back(m.label);
  }
  return labels;
}

std::string SheetLinesSource(const SampleValue& value) {
  const std::string code = std::string(1, value.issueLetter) + value.value;
  const std::vector<std::string> missing = PrintingsWithoutSheetLines(value);
  std::string text;
  std::string previousPrinting;
  for (const BlockView& block : BlockViews(value)) {
    // A continuation block belongs to the printing before it.
    if (block.info.header != 'T') continue;
    const std::string& label = block.info.label;
    // Compares whole labels, so "1" does not drop "10". Skipping also leaves previousPrinting
    // alone, so no later sheet refers to a printing that has no lines.
    if (std::find(missing.begin(), missing.end(), label) != missing.end()) continue;
    // A fresh seed for each printing keeps its rolls independent of the other printings; sheets
    // A-D share it and must be drawn in order.
    Dice dice(code + "/" + label);
    text += "T" + label + "\n";
    text += "^ demonstrationsdata\n";
    text += "ITryk " + label + ", " + std::to_string(block.sheets) + " ark\n";
    // Four lines are written whatever the sheet count: two sheets give two "I" lines, then two
    // "-".
    for (int sheet = 0; sheet < 4; ++sheet) {
      text += sheet < block.sheets
                  ? "I" + SheetLine(dice, block, sheet, previousPrinting, value.issueLetter == 'T')
                  : "-";
      text += "\n";
    }
    previousPrinting = label;
  }
  return text;
}

}  // namespace skv::sample
