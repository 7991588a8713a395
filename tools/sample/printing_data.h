// The printing data sections of the demonstration data set: for every value
// of the issues the start screen offers one section, issue letter + value +
// "DAT", that describes the sheet positions of all its printings in the
// "records" source kind of docs/data-sources.md; a bicoloured printing's
// positions are its ovals, and an "R" record names its frame setting
// (frame_settings.h). The plates are made up but behave like real ones:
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
  int sheets = 1;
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
  int sheet = -1;  // -1: every sheet of the printings; else the one sheet (0 = A)
};
std::vector<ClicheSeries> ClicheSeriesOf(const SampleValue& value);

// A block as the later tables see it: the printing it belongs to, its sheet
// format and what its recorded positions hold once it is read (UTF-8).
struct BlockPosition {
  int position = 0;  // 1-400; with a repeat layout only the positions recorded
  std::string type;
  std::string cliche;
  char flag = ' ';
  bool secondReading = false;  // a second record gives another reading
};
struct BlockView {
  PrintingBlock info;
  int printing = 0;  // numeric value of the label
  int sheets = 1;
  char layout = ' ';                // ' ', 'H', 'V' or 'K'
  std::vector<bool> unknownSheets;  // one per sheet
  std::vector<BlockPosition> positions;
};
std::vector<BlockView> BlockViews(const SampleValue& value);

// True for the positions of the Iceland printings whose cliché the program
// corrects (label UTF-8): their recorded cliché is not the one shown there.
bool IsCorrectedPosition(const SampleValue& value, const std::string& label, int position);

// The record source of the value's section (UTF-8, one record a line).
std::string PrintingDataSource(const SampleValue& value);

}  // namespace skv::sample
