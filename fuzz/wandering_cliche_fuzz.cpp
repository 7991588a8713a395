// A frame or oval flaw record of the bicoloured issue as the flaw screen
// reads it: the fields of its first 680 bytes, the description one byte
// behind its tag, the wandering-cliché text ("v") split into its items; the
// same bytes as a setting's printing order (320-byte records) and as a
// wandering-cliché text of their own.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "flaws/bicoloured_flaws.h"
#include "flaws/flaw_record.h"
#include "fuzz/fuzz_support.h"

namespace {

void CheckWandering(const skv::WanderingCliche& c) {
  for (const std::string& number : c.frameNumbers)
    SKV_FUZZ_CHECK(!number.empty() && number.size() <= 6);
  for (const std::string& item : c.sItems) SKV_FUZZ_CHECK(!item.empty() && item.size() <= 6);
  SKV_FUZZ_CHECK(c.firstLine.find('$') == std::string::npos);
  SKV_FUZZ_CHECK(c.secondLine.find('$') == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const int setting = input.ConsumeIntegralInRange<int>(-1, 80);
  const std::string period = input.PickValueInArray({"", "1", "2"});
  const std::string bytes = input.ConsumeRemainingBytesAsString();

  const skv::FlawRecord record = skv::ParseFlawRecord(bytes, skv::kFrameAndOvalFlawRecords);
  if (record.present) {
    SKV_FUZZ_CHECK(bytes.size() >= 10);
    SKV_FUZZ_CHECK(record.description.size() <= skv::format::kBicolouredTaggedRecordWindow);
    SKV_FUZZ_CHECK(record.wanderText.size() <= skv::format::kBicolouredTaggedRecordWindow);
    SKV_FUZZ_CHECK(record.picture.size() <= bytes.size());
    CheckWandering(skv::ParseWanderingCliche(record.wanderText));
  }
  CheckWandering(skv::ParseWanderingCliche(bytes));

  const skv::PrintingOrderRecord order = skv::ReadPrintingOrder(bytes, setting);
  // Only a record the bytes hold whole is read.
  SKV_FUZZ_CHECK(order.found ==
                 (setting >= 1 && static_cast<size_t>(setting) * 320 <= bytes.size()));
  for (const std::string& item : order.items) {
    SKV_FUZZ_CHECK(item.find(',') == std::string::npos);
    SKV_FUZZ_CHECK(item.size() < 320);
  }
  for (const char* p : {"", "1", "2"}) {
    SKV_FUZZ_CHECK(skv::PrintingOrderOfPeriod(order, p).size() <= order.items.size());
  }

  // The bytes as an RF. number: a name of its own setting or none.
  const std::string name = skv::FrameFlawRecordName(bytes.substr(0, 12), period);
  SKV_FUZZ_CHECK(name.empty() || name[0] == 'T');
  return 0;
}
