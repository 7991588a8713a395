// A cliché-flaw record as the printed schemas read and draw it: the key of
// a cell's cliché text, the record read from its own section (with a
// neighbour full of picture lines behind it), its description's arrows and
// line slots, its occurrence entries as the series schema writes them, and
// the record, a sheet cell and a series band drawn on a canvas of a few
// hundred rows, where everything outside is dropped. Nothing of the
// neighbour section is taken, and every laid-out element stays within the
// bounds the description's numbers allow.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <string>

#include "flaws/flaw_record.h"
#include "fuzz/fuzz_support.h"
#include "screen/primitives.h"
#include "sheet/schema_drawing.h"

namespace {

// Picture lines with a run across the whole line, which a record running on
// into this section would draw.
std::string Neighbour() {
  std::string lines;
  for (int i = 0; i < 400; ++i) lines += std::string("\x02\x00\xfe", 3);
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  skv::fuzz::WorkInScratchDirectory();
  FuzzedDataProvider input(data, size);
  const int column = input.ConsumeIntegralInRange(1, 10);
  const std::string cliche = input.ConsumeRandomLengthString(12);
  const std::string section = input.ConsumeRemainingBytesAsString();

  const std::string key = skv::SchemaFlawKey("A4s", cliche);
  SKV_FUZZ_CHECK(key.starts_with("A4s") && key.find('-') != std::string::npos);

  skv::fuzz::FuzzSession session(skv::fuzz::DataImage({{"A4s-01", section},
                                                       {"A4s-02", Neighbour()},
                                                       {"0a090", skv::fuzz::DotGlyphSet(512)},
                                                       {"0a120", skv::fuzz::DotGlyphSet(512)}}),
                                 2);
  skv::SessionState& s = session.s;

  const skv::PrintedFlawRecord record = skv::ReadPrintedFlawRecord(s, "A4s-1");
  const skv::FlawRecord parsed = skv::ParseFlawRecord(section);
  SKV_FUZZ_CHECK(!record.present || parsed.present);
  SKV_FUZZ_CHECK(record.picture.size() <= section.size());
  if (record.present) SKV_FUZZ_CHECK(record.picture == parsed.picture);
  SKV_FUZZ_CHECK(!record.drawPicture || section.size() >= 480);

  const skv::PrintDescription description = skv::ParsePrintDescription(record.description);
  SKV_FUZZ_CHECK(description.arrows.size() <= record.description.size() / 4);
  for (const skv::PrintArrow& arrow : description.arrows) {
    SKV_FUZZ_CHECK(arrow.number >= 0 && arrow.number <= 99);
    // Every run of an arrow is one of the shaft's or the barb's 17 lines.
    SKV_FUZZ_CHECK(skv::ArrowRuns(arrow, 0, 0).size() == 17u);
  }
  for (const skv::PrintLine& line : skv::DescriptionLines(description, column, 0, 300)) {
    SKV_FUZZ_CHECK(line.slot >= 1 && line.slot <= 9);
    SKV_FUZZ_CHECK(line.text.size() <= record.description.size());
    const int shifted = line.x - (458 * column - 223);
    SKV_FUZZ_CHECK(shifted >= -52 * static_cast<int>(record.description.size()) &&
                   shifted <= 52 * static_cast<int>(record.description.size()));
  }
  for (size_t at = 0; at < record.occurrences.size(); at += skv::kOccurrenceSize) {
    const skv::SeriesEntryTexts entry =
        skv::SeriesEntry("M", std::string_view(record.occurrences).substr(at), column);
    SKV_FUZZ_CHECK(entry.printing.size() <= 8 && entry.mark.size() <= 1 && entry.extra.size() <= 3);
  }

  // The drawings on a canvas of 400 rows: whatever falls outside is dropped.
  s.screen.rasterHeight = 399;
  if (!skv::OpenPrintCanvas(s.screen)) return 0;
  skv::DrawFlawRecord(s, record, record.description, column, 0, 0, 300);
  skv::SeriesBand band;
  band.drawn = true;
  band.count = 1;
  band.lines = std::min(static_cast<int>(record.occurrences.size() / skv::kOccurrenceSize),
                        skv::kSeriesMaxBandLines);
  band.y = 200;
  skv::SeriesColumn seriesColumn;
  seriesColumn.number = column;
  seriesColumn.record = record;
  skv::DrawSeriesBand(s, band, {seriesColumn}, 1, skv::kClicheSeriesLabels);
  SKV_FUZZ_CHECK(s.screen.raster.Size() == 4704u * 400u);
  skv::ClosePrintCanvas(s.screen);
  return 0;
}
