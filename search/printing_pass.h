// The pass engine of the printing data. A value's printing data section
// describes its printings one after the other; a pass reads it from its
// first record and keeps in s.printing's position tables the state of every
// sheet position as of the printing it completed last. The search runs a
// pass over a range of printings, the sheet view up to the printing the user
// chose.
//
// The engine does what every kind of printing data shares: it decodes each
// record in place from the data file's image into the pass's own line
// (nothing is allocated for a record), passes over comments, ends at the end
// record or the section's end, reads the printing headers, passes over the
// printings below the first one to apply, and finishes a printing when the
// next header comes. What a record of each kind does to the tables, and how
// a finished printing is post-processed, is a PrintingVariant: the
// single-coloured loader (search/printing_loader.h) is one, and the
// bicoloured loader is a second one, with handlers and rules of its own
// where its records differ. What differs by the screen that asks (raw flags
// on the sheet view, the progress of a search, ...) comes with the pass as
// PrintingPassOptions; the engine never asks which screen runs.
//
// A pass over a section:
//   EnsurePrintingSection(s);   // looks the section up when issue or value changed
//   s.printing.searchFrom = n;  // the numeric from-printing
//   variant.firstLoaded(s);     // which printing's records are applied first
//   BeginPrintingPass(s, options);
//   do LoadNextPrinting(s, variant); while (s.printing.loadedPrinting < wanted);
// or, up to the printing the user chose, LoadChosenPrinting(s, variant, options).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "data/record_line.h"
#include "search/printing_data_check.h"

namespace skv {

struct SessionState;

// How a position record's flag character is kept in the flag column.
enum class FlagRecording : int8_t {
  kClass,  // reduced to what it means to the lists: "?", "o", "n" or nothing
  kRaw,    // as recorded: the sheet view draws its marks from it
};

// Which printing's corrections a finished printing gets.
enum class CorrectionsOf : int8_t {
  kChosenPrinting,  // the printing the user chose: the pass ends there
  kEachPrinting,    // the printing just completed: a search lists every one
};

// Called at every printing header the pass reads, once the header is read.
using PrintingProgress = void (*)(SessionState& s);

// The few rules of a pass that depend on who asks for it.
struct PrintingPassOptions {
  FlagRecording flags = FlagRecording::kClass;
  CorrectionsOf corrections = CorrectionsOf::kChosenPrinting;
  // Only the frame setting a bicoloured printing was printed with is wanted
  // (the bicoloured composite clichés): a call ends at the printing's first
  // position record, which is not applied. The bicoloured variant's "R"
  // handler ends the call there too.
  bool endAtFirstPosition = false;
  // The search shows its progress and redraws its list at every header.
  PrintingProgress progress = nullptr;
};

// What a record handler tells the engine.
enum class RecordOutcome : int8_t {
  kGoOn,         // read the next record
  kEndPrinting,  // finish the printing here and return
};
using RecordHandler = RecordOutcome (*)(SessionState& s, const RecordLine& line);
// A post-processing step of a finished printing.
using FinishingRule = void (*)(SessionState& s);

struct RecordKindHandler {
  PrintingRecordKind kind;
  RecordHandler handle;
};

// One kind of printing data: how its records are told apart, what each
// kind does, how a printing is finished, which printing a pass applies
// first, and which printings go on in the block behind them.
struct PrintingVariant {
  PrintingData data;
  // Headers, comments and the end record are the engine's; a kind without
  // a handler is passed over.
  std::span<const RecordKindHandler> handlers;
  // Applied in this order whenever a printing is complete.
  std::span<const FinishingRule> finishing;
  // Sets s.printing.firstLoadedPrinting from the from-printing.
  void (*firstLoaded)(SessionState& s);
  // The printings whose records go on in the block after their own: a load
  // up to one of them reads one printing more. Keyed by issue letter, value
  // and printing when keyedByIssue, by value and printing otherwise (the
  // bicoloured issue has one letter).
  std::span<const std::string_view> continuedPrintings;
  bool keyedByIssue;
};

// Looks up the section issueLetter + upper-case currentValue + "DAT" and
// remembers its end as the pass's bound and the issue and value it was
// looked up for. A missing section leaves an empty bound: a pass over it
// returns kEndOfPrintings at once. statusCode is FindSection's.
void LookUpPrintingSection(SessionState& s);
// The same, only when issue or value differ from the ones looked up last.
void EnsurePrintingSection(SessionState& s);

// Starts a pass at the first record of the section: read position, pending
// label, end mark and the pass's options. The position tables are kept;
// positions a printing does not mention keep what the previous one left.
void BeginPrintingPass(SessionState& s, const PrintingPassOptions& options = {});

// Reads records until the printing whose records were being read is
// complete (or a handler or the options end it early), then applies the
// variant's finishing rules. On return loadedPrinting and
// loadedPrintingText name that printing. Once the data are exhausted the
// next call reports kEndOfPrintings, sets the read position back to the
// section start and reads nothing; so does every further call until the next
// BeginPrintingPass.
void LoadNextPrinting(SessionState& s, const PrintingVariant& variant);

// Brings the tables to the printing the user chose (currentPrinting, at
// least 1): a pass from the first printing to apply up to it, never beyond
// the end of the data, and one printing more where the chosen one goes on
// in the block behind it.
void LoadChosenPrinting(SessionState& s, const PrintingVariant& variant,
                        const PrintingPassOptions& options);

// Whether the chosen printing (issue letter, value, currentPrinting) is one
// of the variant's printings that go on in the block behind them.
bool ContinuesInNextBlock(const SessionState& s, const PrintingVariant& variant);

}  // namespace skv
