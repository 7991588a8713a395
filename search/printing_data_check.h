// What the data tool says about a printing data section: each record read
// the way the loader and the cliché table read it, and every record they
// would ignore, misplace or misread reported, with the highest printing the
// section holds. The checks follow the readers: whoever changes how a record
// is read changes what is reported here too. Three kinds of section share
// the record form: the printing data of a single-coloured value, those of a
// bicoloured value (with the frame setting of each printing) and the frame
// settings of the bicoloured issue ("TRAMDAT").
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace skv {

struct PrintingDataProblem {
  static constexpr size_t kWholeSection = static_cast<size_t>(-1);
  size_t record = kWholeSection;  // 0-based record of the section
  bool error = true;              // false: a warning, something the readers tolerate
  std::string text;               // UTF-8
};

struct PrintingDataReport {
  std::vector<PrintingDataProblem> problems;
  int highestPrinting = 0;  // the largest number of a printing header; 0 without one
  size_t highestPrintingRecord = PrintingDataProblem::kWholeSection;  // its (last) header
  int printingHeaders = 0;                                            // "T" headers
  // Every printing by its label as the header gives it ("12", "8a", "2-3"),
  // with the sheets its block ends with (0 where its sheet format could not
  // be read): what the other sections of a value may name.
  std::map<std::string, int> printingSheets;
};

// The kinds of section whose records are printing data records.
enum class PrintingData {
  kSingleColoured,  // issue letter + value + "DAT" of a single-coloured value
  kBicoloured,      // "T" + value + "DAT"
  kFrameSettings,   // "TRAMDAT"
};

// The record kind a record line's first character gives in a section of a
// kind, as the readers dispatch on it.
enum class PrintingRecordKind {
  kComment,        // all blanks or "^" (not "^F"); in the printing data also "─"
  kEnd,            // "^F" / "^f"
  kHeader,         // printing data: "T" or "O" and the printing label
  kInfo,           // printing data: "I"
  kFormat,         // "F": the number of sheets (single-coloured: or a repeat layout)
  kReset,          // printing data: "X", "X0" clears every position
  kPosition,       // printing data: " ", "A"-"D", "0"-"9", "+", "."
  kFrameSetting,   // bicoloured printing data: "R" and the printing's frame setting
  kSettingHeader,  // frame settings: "E" and the number of the setting that follows
  kWatermark,      // frame settings: "M" and the watermark's side
  kPrintingOrder,  // frame settings: "Q" and a printing of the setting
  kRearrangement,  // frame settings: "X" and the number of a rearrangement
  kFrame,          // frame settings: " ", "A", "B", "0"-"9", the frame of a position
  kUnknown,        // anything else: the readers pass over it
};
PrintingRecordKind ClassifyPrintingRecord(std::string_view line24,
                                          PrintingData data = PrintingData::kSingleColoured);

// The flag characters (record column 8) that mean something on a screen;
// any other character shows nothing.
bool IsKnownPrintingFlag(char flag);

// Checks the stored bytes of a section of the kind: a value's printing data
// or the frame settings. highestPrinting and printingHeaders are 0 for the
// frame settings, which have no printings. value (code page 850) names the
// bicoloured value whose printing data they are, for the one printing that
// stands behind a later one (4 skilling 12 behind 13).
PrintingDataReport CheckPrintingData(std::string_view section,
                                     PrintingData data = PrintingData::kSingleColoured,
                                     std::string_view value = {});

}  // namespace skv
