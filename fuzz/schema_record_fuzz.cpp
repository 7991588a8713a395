// A cliché-flaw record as the printed schemas read and draw it: the key of
// a cell's cliché text, the record read from its own section (with a
// neighbour full of picture lines behind it), its description's arrows and
// line slots, its occurrence entries as the series schema writes them, and
// the record, a sheet cell and a series band drawn on a canvas of a few
// hundred rows, where everything outside is dropped. Nothing of the
// neighbour section is taken, and every laid-out element stays within the
// bounds the description's numbers allow. The same section read as a frame
// or oval record of the bicoloured issue: its description cut into legend
// lines and positioned labels, laid out upright and turned (every line in
// a slot of its own), and the printing-order test of its "+" and "-"
// segments against a printing order that holds them or not.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "flaws/flaw_record.h"
#include "flaws/mirrored_legend.h"
#include "fuzz/fuzz_support.h"
#include "screen/primitives.h"
#include "sheet/bicoloured_descriptions.h"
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

  // As a frame or oval record of the bicoloured issue.
  const skv::FlawRecord bicoloured = skv::ParseFlawRecord(section, skv::kFrameAndOvalFlawRecords);
  const skv::BicolouredDescription legend =
      skv::ParseBicolouredDescription(std::string(skv::kNewOvalLegend) + bicoloured.description);
  // "ny kliché" stays in slot 1 unless a segment of the description replaces it.
  SKV_FUZZ_CHECK(!legend.slots[1].empty() || bicoloured.description.find('1') != std::string::npos);
  for (const skv::PositionedText& text : legend.texts) {
    SKV_FUZZ_CHECK(text.a != 0 && text.text.size() <= bicoloured.description.size());
    (void)skv::PlacePositionedText(text, column, 0, 0);
  }
  for (bool turned : {false, true}) {
    std::array<bool, 10> used{};
    for (const skv::LegendLine& line : skv::BicolouredLegendLines(legend, column, 0, 0, turned)) {
      SKV_FUZZ_CHECK(line.slot >= 1 && line.slot <= 9);
      SKV_FUZZ_CHECK(!used[static_cast<size_t>(line.slot)]);  // the groups change places whole
      used[static_cast<size_t>(line.slot)] = true;
    }
  }
  for (int k = 1; k <= 9; ++k) {
    const skv::MirroredLine mirrored = skv::MirrorDescriptionLine(k, legend.slots);
    SKV_FUZZ_CHECK(mirrored.slot >= 1 && mirrored.slot <= 9);
  }
  // The printing order: the description's own segments as entries, and an
  // order without them.
  std::vector<std::string> order{"4s1", "4s2"};
  for (char sign : {'+', '-'}) {
    const size_t at = bicoloured.description.find(std::string{'$', sign});
    if (at == std::string::npos) continue;
    const std::string_view rest = std::string_view(bicoloured.description).substr(at + 1);
    order.emplace_back(rest.substr(0, rest.find('$')));
  }
  const bool plain = bicoloured.description.find("$+") == std::string::npos &&
                     bicoloured.description.find("$-") == std::string::npos;
  for (int index : {0, 1, 2, 3, 4, 250}) {
    const bool shown = skv::PrintingOrderShows(bicoloured.description, order, index);
    SKV_FUZZ_CHECK(!plain || shown);
    SKV_FUZZ_CHECK(plain || !skv::PrintingOrderShows(bicoloured.description, {}, index) ||
                   bicoloured.description.starts_with("+z"));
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
