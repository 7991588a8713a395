// A cliché-flaw record as the flaw screens read it: the input is the record
// section, with a neighbour section behind it. What LoadFlawRecord fills
// agrees with the parse of the section alone: no field reaches beyond the
// part of the record searched for fields, the picture ends where the
// section ends, and the picture lines, the occurrence list and the
// description markup split without reading outside their texts. The flaw
// key of a made-up C-number names a record only with two base-32 digits.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "flaws/flaw_record.h"
#include "fuzz/fuzz_support.h"

namespace {

bool IsBase32Digit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'W'); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string cliche = input.ConsumeRandomLengthString(8);
  const std::string section = input.ConsumeRemainingBytesAsString();

  const std::string name = skv::FlawSectionName(skv::MakeFlawKey("A4s", cliche));
  if (!name.empty()) {
    const size_t dash = name.find('-');
    SKV_FUZZ_CHECK(dash != std::string::npos && name.size() == dash + 3);
    SKV_FUZZ_CHECK(IsBase32Digit(name[dash + 1]) && IsBase32Digit(name[dash + 2]));
  }

  // The record is A4s 1, "A4s-01"; behind it a neighbour full of picture
  // lines that a picture running on would take up.
  skv::SessionState& s = skv::fuzz::PlainSession(
      skv::fuzz::DataImage({{"A4s-01", section}, {"A4s-02", std::string(2000, '\x03')}}));
  skv::LoadFlawRecord(s, "A4s-1");
  const skv::FlawRecord record = skv::ParseFlawRecord(section);
  const skv::FlawState& f = s.flaws;
  SKV_FUZZ_CHECK(f.record.present == record.present);
  SKV_FUZZ_CHECK(f.record.picture == record.picture);
  SKV_FUZZ_CHECK(f.record.description == record.description);
  SKV_FUZZ_CHECK(f.record.occurrences == record.occurrences);
  if (!record.present) {
    SKV_FUZZ_CHECK(f.record.picture.empty() && f.record.description.empty() &&
                   f.record.typeText.empty());
    return 0;
  }
  SKV_FUZZ_CHECK(record.picture.size() < section.size());
  SKV_FUZZ_CHECK(section.compare(section.size() - record.picture.size(), std::string::npos,
                                 record.picture) == 0);
  for (const std::string* text :
       {&record.description, &record.typeText, &record.occurrences, &record.wanderText})
    SKV_FUZZ_CHECK(text->size() < skv::kFlawRecordWindow);

  const std::vector<skv::PictureLine> lines = skv::DecodeFlawPicture(record.picture);
  SKV_FUZZ_CHECK(lines.size() == static_cast<size_t>(skv::kFlawPictureLines));
  for (const skv::PictureLine& line : lines) {
    for (const skv::PictureRun& run : line) {
      // No coordinate is larger than a line of 255 bytes of escapes can make.
      SKV_FUZZ_CHECK(run.start >= 0 && run.start <= 255 * 255);
      SKV_FUZZ_CHECK(run.end >= 0 && run.end <= 255 * 255);
    }
  }

  const std::vector<skv::OccurrenceEntry> entries = skv::SplitOccurrences(record.occurrences);
  SKV_FUZZ_CHECK(entries.size() <= record.occurrences.size() / skv::kOccurrenceSize + 1);
  for (const skv::OccurrenceEntry& entry : entries) {
    SKV_FUZZ_CHECK(entry.printingCode.size() == 6 && entry.rest.size() == 4);
    SKV_FUZZ_CHECK(entry.position.size() == (entry.sheetLetter == ' ' ? 4u : 3u));
  }

  const skv::FlawMarkup markup = skv::ParseFlawMarkup(record.description);
  SKV_FUZZ_CHECK(markup.markers.size() <= record.description.size() / 4);
  for (const skv::FlawLabel& label : markup.labels) SKV_FUZZ_CHECK(label.x != 0);
  for (const skv::EdgeMarker& marker : markup.markers)
    SKV_FUZZ_CHECK(marker.number >= 0 && marker.number <= 99);
  return 0;
}
