// The cliché table of a printing on a made-up printing section: the input
// chooses the issue and value, the printing to load and whether the rest is
// record lines (stored as the compiler stores them) or stored bytes as they
// come; a neighbour section of the same group stands behind it, as in the
// data file. Every load gives a whole table of 12-character entries with a
// sheet format the screens know, reads nothing of the neighbour, and comes
// out the same when it is repeated after another printing's load.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <string>

#include "flaws/cliche_table.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/printing_values.h"

namespace {

// Labels the program asks for, lettered and joined ones included.
constexpr std::array<const char*, 10> kPrintings = {"1",  "2",  "2-3", "4",  "5",
                                                    "8a", "8b", "10",  "12", "31"};

std::array<std::string, 401> Entries(const skv::SessionState& s) {
  std::array<std::string, 401> entries;
  for (int p = 0; p <= 400; ++p) entries[static_cast<size_t>(p)] = s.flaws.clicheTable.Get(p, 0);
  return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const auto& choice = skv::fuzz::kPrintingValues[input.ConsumeIntegralInRange<size_t>(
      0, skv::fuzz::kPrintingValues.size() - 1)];
  const std::string printing = kPrintings[input.ConsumeIntegralInRange<size_t>(0, 9)];
  const std::string other = kPrintings[input.ConsumeIntegralInRange<size_t>(0, 9)];
  const bool rawBytes = input.ConsumeBool();
  const std::string rest = input.ConsumeRemainingBytesAsString();
  const std::string section = rawBytes ? rest : skv::fuzz::StoredRecords(rest);

  const std::string valueCode = std::string(choice.issueLetter) + choice.value;
  // Behind the section a neighbour whose records would fill the table if
  // the load read on: position 7 of sheet A, and a repeat layout.
  const std::string neighbour = skv::fuzz::StoredRecords("A7         9    77\nFK\n");
  skv::SessionState& s = skv::fuzz::PlainSession(
      skv::fuzz::DataImage({{valueCode + "DAT", section}, {valueCode + "DAZ", neighbour}}));
  s.selection.issueLetter = choice.issueLetter;
  s.selection.currentValue = choice.value;

  s.selection.currentPrinting = printing;
  skv::LoadClicheTable(s);
  SKV_FUZZ_CHECK(s.statusCode == 0);
  const std::array<std::string, 401> first = Entries(s);
  const int16_t sheets = s.printing.sheetCount;
  const int16_t layout = s.printing.repeatLayout;
  SKV_FUZZ_CHECK(sheets >= 1 && sheets <= 4);
  SKV_FUZZ_CHECK(layout == 0 || layout == 1 || layout == 2 || layout == 4);
  for (const std::string& entry : first) SKV_FUZZ_CHECK(entry.size() == skv::kClicheEntrySize);
  // The same section without its neighbour loads the same table.
  skv::ClicheTable alone;
  const skv::ClicheSheetFormat format =
      skv::ApplyClicheSection(section, printing, valueCode + printing, alone);
  SKV_FUZZ_CHECK(format.sheetCount == sheets && format.repeatLayout == layout);
  for (int p = 0; p <= 400; ++p) SKV_FUZZ_CHECK(alone.Get(p, 0) == first[static_cast<size_t>(p)]);

  for (int p : {1, 7, 57, 100, 101, 200, 201, 400}) {
    s.selection.currentPosition = static_cast<int16_t>(p);
    skv::DecodeClicheEntry(s);
    SKV_FUZZ_CHECK(s.flaws.currentTypeText.size() <= 4);
    SKV_FUZZ_CHECK(s.flaws.currentClicheText.size() <= 6);
    SKV_FUZZ_CHECK(s.flaws.currentStatusFlag.size() <= 1);
  }

  // Another printing in between leaves nothing behind.
  s.selection.currentPrinting = other;
  skv::LoadClicheTable(s);
  s.selection.currentPrinting = printing;
  skv::LoadClicheTable(s);
  SKV_FUZZ_CHECK(Entries(s) == first);
  SKV_FUZZ_CHECK(s.printing.sheetCount == sheets && s.printing.repeatLayout == layout);
  return 0;
}
