// The search run on a made-up printing section with made-up criteria: the
// input chooses the search (single-coloured, or bicoloured with a made-up
// frame-settings section beside its printing section), issue, value,
// printing range, strip length, the include flag and the criteria texts;
// the rest is the sections' record lines.
// Every search ends with its closing line inside the list, every hit fills
// its slot, and a second search with other criteria (one more stamp, a
// criterion dropped) leaves every line beyond its own blank and normal.
// The live count of those criteria, taken before the second search, is the
// number of hits it then lists, and changes neither the list nor the
// tables the second search starts from.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "data/cp850.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/printing_values.h"
#include "search/bicoloured_search.h"
#include "search/printing_loader.h"
#include "search/search_run.h"

namespace {

// Bicoloured values with rules of their own in the search: 4 skilling's
// range to 12, the joined printings of 4, 8 and 50 øre, 16 øre's position
// 94, 20 øre's first printing 1a, an Iceland value.
constexpr std::array<const char*, 7> kBicolouredValues = {"4s",     "4\x9b",  "8\x9b", "16\x9b",
                                                          "20\x9b", "50\x9b", "4a"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const bool bicoloured = input.ConsumeBool();
  const auto& choice = skv::fuzz::kPrintingValues[input.ConsumeIntegralInRange<size_t>(
      0, skv::fuzz::kPrintingValues.size() - 1)];
  const std::string bicolouredValue =
      kBicolouredValues[input.ConsumeIntegralInRange<size_t>(0, kBicolouredValues.size() - 1)];
  const int from = input.ConsumeIntegralInRange<int>(0, 12);
  const int to = input.ConsumeIntegralInRange<int>(0, 14);
  const int16_t strip = input.ConsumeIntegralInRange<int16_t>(1, 3);
  const int16_t includeUnknown = input.ConsumeBool() ? 1 : 0;
  const int icelandGroup = input.ConsumeBool() ? 1 : 0;
  std::array<std::string, 15> criteria;
  for (std::string& criterion : criteria) criterion = input.ConsumeRandomLengthString(7);
  const std::string lines = bicoloured ? input.ConsumeRandomLengthString(input.remaining_bytes())
                                       : input.ConsumeRemainingBytesAsString();
  const std::string frameLines = input.ConsumeRemainingBytesAsString();

  const std::string issue = bicoloured ? "T" : choice.issueLetter;
  const std::string value = bicoloured ? bicolouredValue : choice.value;
  std::vector<skv::fuzz::Section> sections{
      {issue + skv::cp850::ToUpper(value) + "DAT", skv::fuzz::StoredRecords(lines)}};
  if (bicoloured) sections.push_back({"TRAMDAT", skv::fuzz::StoredRecords(frameLines)});
  skv::SessionState& s = skv::fuzz::PrintingSession(skv::fuzz::DataImage(sections));
  const skv::SearchVariant& variant =
      bicoloured ? skv::kBicolouredSearch : skv::kSingleColouredSearch;
  skv::SelectionState& sel = s.selection;
  sel.issueLetter = issue;
  sel.currentValue = value;
  sel.icelandGroup = icelandGroup;
  sel.currentPrinting = std::to_string(from);
  sel.previousPrinting = std::to_string(to);
  skv::SearchCriteriaState& c = s.criteria;  // changed again for the second search
  c.stripLength = strip;
  c.includeUnknownTypes = includeUnknown;
  for (size_t k = 1; k <= 3; ++k) {
    c.columnCriterion[k] = criteria[5 * k - 5].substr(0, 2);
    c.typeCriterion[k] = criteria[5 * k - 4].substr(0, 3);
    c.clicheCriterion[k] = criteria[5 * k - 3];
    c.frameCriterion[k] = criteria[5 * k - 2].substr(0, 1);
    c.frameTypeCriterion[k] = criteria[5 * k - 1].substr(0, 2);
  }

  const skv::SearchResultState& r = s.search;
  const auto check = [&r] {
    SKV_FUZZ_CHECK(r.resultLineCount >= 1 && r.resultLineCount <= skv::kResultLineCapacity);
    SKV_FUZZ_CHECK(r.foundCount >= 0 && r.foundCount < r.resultLineCount);
    SKV_FUZZ_CHECK(r.resultLines.Get(r.resultLineCount) == skv::ClosingResultLine());
    for (int i = 1; i < r.resultLineCount; ++i)
      SKV_FUZZ_CHECK(r.resultLines.Get(i).size() == skv::kResultLineSlot);
  };
  skv::RunSearch(s, variant);
  check();
  const int32_t before = r.resultLineCount;
  s.search.resultLineActive.At(1, s.statusCode) = 0;  // a line toned down in between
  c.stripLength = static_cast<int16_t>(strip % 3 + 1);
  c.typeCriterion[1] = "\xfa";
  std::vector<std::string> listed;
  for (int i = 0; i <= before; ++i) listed.push_back(r.resultLines.Get(i));
  std::vector<std::string> cells;
  for (int row = 0; row < skv::kPositionRows; ++row)
    for (int column = 0; column < 6; ++column)
      cells.push_back(s.printing.positionTable.Get(row, column));
  const int32_t readPos = s.printing.printingReadPos;
  const std::optional<int32_t> counted = skv::CountSearchHits(s, variant);
  SKV_FUZZ_CHECK(counted.has_value());
  for (int i = 0; i <= before; ++i) SKV_FUZZ_CHECK(r.resultLines.Get(i) == listed[size_t(i)]);
  size_t cell = 0;
  for (int row = 0; row < skv::kPositionRows; ++row)
    for (int column = 0; column < 6; ++column)
      SKV_FUZZ_CHECK(s.printing.positionTable.Get(row, column) == cells[cell++]);
  SKV_FUZZ_CHECK(s.printing.printingReadPos == readPos);
  SKV_FUZZ_CHECK(r.resultLineCount == before);
  skv::RunSearch(s, variant);
  check();
  SKV_FUZZ_CHECK(r.foundCount == *counted);
  const std::string blank(skv::kResultLineSlot, ' ');
  for (int i = r.resultLineCount + 1; i <= before; ++i) {
    SKV_FUZZ_CHECK(r.resultLines.Get(i) == blank);
    SKV_FUZZ_CHECK(r.resultLineActive.Get(i) == 1);
  }
  SKV_FUZZ_CHECK(r.resultLineActive.Get(1) == 1);
  return 0;
}
