// The printing loader on a made-up printing section: the input chooses the
// issue and value, the printing a pass goes up to (or the end of the data),
// the pass's options (raw flags, whose corrections, ending at the first
// position record, a progress callback) and whether a second pass then
// starts afresh and reads to the end, as the sheet view does when the user
// steps back, or the sheet view's load of the chosen printing follows; the
// rest is the section's record lines.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/printing_values.h"
#include "search/printing_loader.h"

namespace {

// More calls than a section of this size can have printings: a loader that
// is still reporting printings after them is stuck.
constexpr int kCallLimit = 2000;

int progressCalls = 0;

void LoadPass(skv::SessionState& s, int32_t upTo, const skv::PrintingPassOptions& options) {
  skv::BeginPrintingPass(s, options);
  for (int calls = 0;; ++calls) {
    // A pass that ends at every first position record needs a call for
    // each of them.
    SKV_FUZZ_CHECK(calls < kCallLimit * (options.endAtFirstPosition ? 20 : 1));
    skv::LoadNextPrinting(s);
    const int32_t loaded = s.printing.loadedPrinting;
    if (loaded == skv::kEndOfPrintings || (upTo > 0 && loaded >= upTo)) return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const auto& choice = skv::fuzz::kPrintingValues[input.ConsumeIntegralInRange<size_t>(
      0, skv::fuzz::kPrintingValues.size() - 1)];
  const int32_t from = input.ConsumeIntegralInRange<int32_t>(1, 30);
  const int32_t upTo = input.ConsumeIntegralInRange<int32_t>(0, 30);
  const bool again = input.ConsumeBool();
  const bool chosen = input.ConsumeBool();
  skv::PrintingPassOptions options;
  options.flags = input.ConsumeBool() ? skv::FlagRecording::kRaw : skv::FlagRecording::kClass;
  options.corrections =
      input.ConsumeBool() ? skv::CorrectionsOf::kEachPrinting : skv::CorrectionsOf::kChosenPrinting;
  options.endAtFirstPosition = input.ConsumeBool();
  if (input.ConsumeBool()) options.progress = [](skv::SessionState&) { ++progressCalls; };
  const std::string lines = input.ConsumeRemainingBytesAsString();

  skv::SessionState& s = skv::fuzz::PrintingSession(skv::fuzz::DataImage(
      {{std::string(choice.issueLetter) + choice.value + "DAT", skv::fuzz::StoredRecords(lines)}}));
  s.selection.issueLetter = choice.issueLetter;
  s.selection.currentValue = choice.value;
  s.selection.currentPrinting = std::to_string(from);
  skv::LookUpPrintingSection(s);
  SKV_FUZZ_CHECK(s.statusCode == 0);  // the section is in the index
  s.printing.searchFrom = from;
  skv::FirstLoadedPrinting(s);
  progressCalls = 0;
  LoadPass(s, upTo, options);
  if (again) LoadPass(s, 0, options);
  if (options.progress == nullptr) SKV_FUZZ_CHECK(progressCalls == 0);
  for (int row = 0; row <= skv::kLastPosition; ++row) {
    // A flag cell holds one character or none: a class, or the raw flag.
    SKV_FUZZ_CHECK(s.printing.positionTable.Get(row, skv::position_column::kFlag).size() <= 1);
  }
  if (chosen) {
    skv::LoadChosenPrinting(s, skv::kSingleColouredPrintings, options);
    SKV_FUZZ_CHECK(s.printing.loadedPrinting >= std::max(from, 1) ||
                   s.printing.loadedPrinting == skv::kEndOfPrintings || options.endAtFirstPosition);
  }
  return 0;
}
