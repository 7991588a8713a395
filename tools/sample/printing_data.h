// The printing data sections of the demonstration data set: for every value
// of the single-coloured issues the start screen offers (C, P, A, V, M, I, J)
// one section, issue letter + value + "DAT", that describes the sheet
// positions of all its printings in the "records" source kind of
// docs/data-sources.md. The plates are made up but behave like real ones:
// clichés keep their places from printing to printing within a series, now
// and then one is replaced or two change places, some positions are uncertain
// or read two ways, and a few printings are recorded as the changes to an
// earlier one. Deterministic: the same program writes the same text.
#pragma once

#include <string>
#include <vector>

#include "tools/sample/sample_catalogue.h"

namespace skv::sample {

// True for the values whose printing data the data set holds.
bool HasPrintingData(const SampleValue& value);

// The manifest name of the section, issue letter + value + "DAT" (UTF-8).
std::string PrintingDataSectionName(const SampleValue& value);

// One block of a section: a printing header "T" and its records, or an "O"
// block that continues the printing before it.
struct PrintingBlock {
  char header = 'T';
  std::string label;               // UTF-8: "12", "2-3", "8a"
  bool recordedAsChanges = false;  // holds only what differs from the block before it
};

// The blocks in section order. The labels are those the program steps
// through: "1" up to the catalogue's count, with the lettered and joined
// printings ("4a"/"4b", "2-3", "14a"/"14b") of the values that have them.
std::vector<PrintingBlock> PrintingBlocks(const SampleValue& value);

// A numbering series of the value's clichés: the printings it serves and its
// highest running number. Values written with plate numbers (C3c, P2s, P4s)
// give the plate code (plate digit and position) as their highest number.
struct ClicheSeries {
  int series = 1;
  int firstPrinting = 1;
  int lastPrinting = 1;
  int lastNumber = 0;
};
std::vector<ClicheSeries> ClicheSeriesOf(const SampleValue& value);

// The record source of the value's section (UTF-8, one record a line).
std::string PrintingDataSource(const SampleValue& value);

}  // namespace skv::sample
