// The bicoloured printing loader with its frame settings, on a made-up
// printing section and frame-settings section: the input chooses the value,
// the printings loaded one after the other as the sheet view loads them (or
// a pass over every printing, as the search makes one), the composite
// clichés' way of ending at the "R" record, and the record lines of both
// sections. Behind the frame settings lies a section of frames that no read
// may reach. After every load the frames of the printing are loaded once
// more by a session that loaded nothing before; they must be the same.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "data/cp850.h"
#include "fuzz/fuzz_support.h"
#include "search/bicoloured_printing_loader.h"
#include "search/frame_setting_loader.h"

namespace {

// The values with rules of their own: the printings built on earlier ones,
// the ones read once more, 8 øre 10, the settings read again.
constexpr std::array<const char*, 9> kValues = {"2s",    "3s",     "4s",     "8s",    "4\x9b",
                                                "8\x9b", "16\x9b", "20\x9b", "25\x9b"};

constexpr int kCallLimit = 2000;
constexpr std::string_view kDecoy = "DECOY";

std::string DecoySection() {
  std::string lines = "E1\n";
  for (int p = 1; p <= 20; ++p)
    lines += "A" + std::to_string(p) + "        2A        " + std::string(kDecoy) + "\n";
  return skv::fuzz::StoredRecords(lines + "^F\n");
}

// What a load leaves of the frames: rows 1-200 of the frame half, the
// watermark side and the printing order.
std::vector<std::string> FrameShot(const skv::SessionState& s) {
  std::vector<std::string> cells;
  for (int row = 1; row <= 200; ++row) {
    for (int c = 0; c <= 6; ++c) cells.push_back(s.printing.auxPositionTable.Get(row, c));
  }
  cells.push_back(std::to_string(s.shell.watermarkSide));
  for (int i = 1; i <= s.flaws.frameSettingListCount; ++i)
    cells.push_back(s.flaws.frameSettingList.Get(i));
  return cells;
}

// Nothing was read yet: the frame reading of a new session.
void ForgetFrames(skv::SessionState& s) {
  skv::PrintingState& p = s.printing;
  p.loadedFrameSetting.clear();
  p.appliedFrameSettings.clear();
  p.frameReadPos = 0;
  p.pendingFrameRecord = 0;
}

void CheckTables(const skv::SessionState& s, bool decoyInInput) {
  SKV_FUZZ_CHECK(s.flaws.frameSettingListCount >= 0 && s.flaws.frameSettingListCount <= 200);
  for (int row = 0; row <= skv::kLastPosition; ++row) {
    SKV_FUZZ_CHECK(s.printing.positionTable.Get(row, skv::position_column::kFlag).size() <= 1);
    SKV_FUZZ_CHECK(s.printing.auxPositionTable.Get(row, skv::frame_column::kKind).size() <= 1);
    if (!decoyInInput) {
      SKV_FUZZ_CHECK(
          s.printing.auxPositionTable.Get(row, skv::frame_column::kNumber).find(kDecoy) ==
          std::string::npos);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string value = kValues[input.ConsumeIntegralInRange<size_t>(0, kValues.size() - 1)];
  const bool wholePass = input.ConsumeBool();
  const bool composite = input.ConsumeBool();
  std::vector<int> printings(input.ConsumeIntegralInRange<size_t>(1, 6));
  for (int& printing : printings) printing = input.ConsumeIntegralInRange<int>(1, 14);
  const std::string printingLines = input.ConsumeRandomLengthString(input.remaining_bytes());
  const std::string frameLines = input.ConsumeRemainingBytesAsString();
  const bool decoyInInput = printingLines.find(kDecoy) != std::string::npos ||
                            frameLines.find(kDecoy) != std::string::npos;
  const int64_t frameRecords =
      static_cast<int64_t>(std::count(frameLines.begin(), frameLines.end(), '\n')) + 1;

  skv::SessionState& s = skv::fuzz::PrintingSession(skv::fuzz::DataImage(
      {{"T" + skv::cp850::ToUpper(value) + "DAT", skv::fuzz::StoredRecords(printingLines)},
       {"TRAMDAT", skv::fuzz::StoredRecords(frameLines)},
       {"TRAMDAU", DecoySection()}}));
  s.flaws.frameSettingListCount = 0;
  s.flaws.printingOrderIndex = 0;
  s.shell.watermarkSide = 0;
  s.selection.issueLetter = "T";
  s.selection.currentValue = value;
  skv::LookUpPrintingSection(s);
  SKV_FUZZ_CHECK(s.statusCode == 0);  // the section is in the index

  skv::PrintingPassOptions options;
  options.endAtFirstPosition = composite;
  if (wholePass) {
    s.selection.currentPrinting = std::to_string(printings.front());
    s.printing.searchFrom = printings.front();
    skv::BicolouredFirstLoadedPrinting(s);
    options.corrections = skv::CorrectionsOf::kEachPrinting;
    skv::BeginPrintingPass(s, options);
    for (int calls = 0;; ++calls) {
      SKV_FUZZ_CHECK(calls < kCallLimit * (composite ? 20 : 1));
      skv::LoadNextPrinting(s, skv::kBicolouredPrintings);
      if (s.printing.loadedPrinting == skv::kEndOfPrintings) break;
    }
    CheckTables(s, decoyInInput);
    return 0;
  }
  for (const int printing : printings) {
    s.selection.currentPrinting = std::to_string(printing);
    const int64_t before = s.printing.frameRecordsRead;
    skv::LoadChosenPrinting(s, skv::kBicolouredPrintings, options);
    // A load reads the frame settings at most once for each "R" record.
    const int64_t settings =
        static_cast<int64_t>(std::count(printingLines.begin(), printingLines.end(), 'R')) + 1;
    SKV_FUZZ_CHECK(s.printing.frameRecordsRead - before <= settings * frameRecords);
    CheckTables(s, decoyInInput);
    if (composite) continue;
    const std::vector<std::string> shot = FrameShot(s);
    ForgetFrames(s);
    s.selection.currentPrinting = std::to_string(printing);
    skv::LoadChosenPrinting(s, skv::kBicolouredPrintings, options);
    SKV_FUZZ_CHECK(FrameShot(s) == shot);
  }
  return 0;
}
