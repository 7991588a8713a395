// The cliché table of a bicoloured printing: a made-up printing section and
// frame-settings section read into both layers, as the frame and oval flaw
// screen loads them, with a section of frames behind the frame settings
// that no read may reach; the input chooses the printing and the position,
// and every entry of both layers is decoded.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "flaws/bicoloured_flaws.h"
#include "flaws/cliche_table.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr std::string_view kDecoy = "DECOY";

std::string DecoySection() {
  std::string lines = "E1\n";
  for (int p = 1; p <= 20; ++p)
    lines += "A" + std::to_string(p) + "        2A        " + std::string(kDecoy) + "\n";
  return skv::fuzz::StoredRecords(lines + "^F\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string printing = std::to_string(input.ConsumeIntegralInRange<int>(1, 14));
  const int position = input.ConsumeIntegralInRange<int>(0, 240);
  const bool lettered = input.ConsumeBool();
  const std::string printingLines = input.ConsumeRandomLengthString(input.remaining_bytes());
  const std::string frameLines = input.ConsumeRemainingBytesAsString();
  const bool decoyInInput = printingLines.find(kDecoy) != std::string::npos ||
                            frameLines.find(kDecoy) != std::string::npos;

  skv::SessionState& s = skv::fuzz::PlainSession(
      skv::fuzz::DataImage({{"T8SDAT", skv::fuzz::StoredRecords(printingLines)},
                            {"TRAMDAT", skv::fuzz::StoredRecords(frameLines)},
                            {"TRAMDAU", DecoySection()}}));
  s.selection.issueLetter = "T";
  s.selection.currentValue = "8s";
  s.selection.currentPrinting = printing;
  s.selection.currentPosition = static_cast<int16_t>(position);
  s.selection.currentPositionText = (lettered ? "B" : "") + std::to_string(position % 100 + 1);
  skv::LoadBicolouredTable(s);

  const int16_t sheets = s.printing.sheetCount;
  SKV_FUZZ_CHECK(sheets >= 1 && sheets <= skv::kBHalfSheets);
  SKV_FUZZ_CHECK(s.flaws.tableFrameSetting.size() == skv::kFrameSettingNameWidth);
  if (sheets != 2) SKV_FUZZ_CHECK(s.selection.currentPosition <= 140);
  for (int p = 0; p <= 400; ++p) {
    for (int layer = 0; layer <= 1; ++layer)
      SKV_FUZZ_CHECK(s.flaws.clicheTable.Get(p, layer).size() == skv::kClicheEntrySize);
    const skv::BicolouredEntry entry = skv::DecodeBicolouredEntry(s.flaws.clicheTable, p);
    SKV_FUZZ_CHECK(entry.frameNumber.size() <= 6 && entry.ovalNumber.size() <= 6);
    SKV_FUZZ_CHECK(entry.frameFlag != "?" || entry.ovalFlag == "?");
    if (!decoyInInput) SKV_FUZZ_CHECK(entry.frameNumber != kDecoy);
  }
  skv::DecodeBicolouredEntry(s);

  // The table depends on the printing alone, not on what was loaded before.
  const skv::ClicheTable first = s.flaws.clicheTable;
  s.selection.currentPrinting = "1";
  skv::LoadBicolouredTable(s);
  s.selection.currentPrinting = printing;
  skv::LoadBicolouredTable(s);
  for (int p = 0; p <= 400; ++p) {
    for (int layer = 0; layer <= 1; ++layer)
      SKV_FUZZ_CHECK(s.flaws.clicheTable.Get(p, layer) == first.Get(p, layer));
  }
  return 0;
}
