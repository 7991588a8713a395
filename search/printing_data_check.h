// What the data tool says about a printing data section: each record read
// the way the loader and the cliché table read it, and every record they
// would ignore, misplace or misread reported, with the highest printing the
// section holds. The checks follow the readers: whoever changes how a record
// is read changes what is reported here too.
#pragma once

#include <cstddef>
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
};

// The record kind a record line's first character gives, as the loader
// dispatches on it.
enum class PrintingRecordKind {
  kComment,   // all blanks, "^" (not "^F") or the box-drawing line "─"
  kEnd,       // "^F" / "^f"
  kHeader,    // "T" or "O" and the printing label
  kInfo,      // "I"
  kFormat,    // "F": number of sheets or a repeat layout
  kReset,     // "X"
  kPosition,  // " ", "A"-"D", "0"-"9", "+", "."
  kUnknown,   // anything else: the loader ignores it
};
PrintingRecordKind ClassifyPrintingRecord(std::string_view line24);

// The flag characters (record column 8) that mean something on a screen;
// any other character shows nothing.
bool IsKnownPrintingFlag(char flag);

// Checks the stored bytes of a single-coloured value's printing data section.
PrintingDataReport CheckPrintingData(std::string_view section);

}  // namespace skv
