#include "search/printing_pass.h"

#include <algorithm>
#include <string_view>

#include "data/data_format.h"
#include "data/text.h"
#include "search/printing_state.h"
#include "session/data_access.h"
#include "session/session_state.h"

namespace skv {
namespace {

// The end record stands in for a header of this printing, so the printing
// before it is completed like any other.
const RecordLine kEndHeader("T9999");

void MarkEndOfData(PrintingState& p) {
  p.endOfDataReached = true;
  p.recordLine = kEndHeader;
}

// Reads the next record that is not a comment into recordLine, decoded in
// place from the data file's image, and returns its kind. The end record,
// the end of the section and a record outside the file all leave the
// replacement header there and set the end mark; the caller then handles it
// as a header.
PrintingRecordKind ReadPrintingRecord(SessionState& s, PrintingData data) {
  PrintingState& p = s.printing;
  constexpr int64_t kRecord = static_cast<int64_t>(format::kStoredRecordSize);
  for (;;) {
    const int64_t at = p.printingReadPos;
    if (at < s.data.printingSectionStart || at + kRecord > p.printingSectionEnd) {
      MarkEndOfData(p);
      return PrintingRecordKind::kHeader;
    }
    if (!DecodeRecordInto(s.data.file.View({at, at + kRecord}), p.recordLine)) {
      s.statusCode = 1;  // the section's bound lies outside the file
      MarkEndOfData(p);
      return PrintingRecordKind::kHeader;
    }
    p.printingReadPos += static_cast<int32_t>(kRecord);
    const PrintingRecordKind kind = ClassifyPrintingRecord(p.recordLine.Text(), data);
    if (kind == PrintingRecordKind::kEnd) {
      MarkEndOfData(p);
      return PrintingRecordKind::kHeader;
    }
    if (kind != PrintingRecordKind::kComment) return kind;
  }
}

void HandleHeader(SessionState& s) {
  PrintingState& p = s.printing;
  p.infoRecordCount = 0;
  p.loadedPrintingText = p.pendingPrintingText;
  p.loadedPrinting = NumericValue(p.loadedPrintingText);
  p.pendingPrintingText.assign(p.recordLine.TextOf(2, format::kRecordLineSize));
  p.pendingPrinting = NumericValue(p.pendingPrintingText);
  if (p.passOptions.progress != nullptr) p.passOptions.progress(s);
}

// Passes over the records of printings below firstLoadedPrinting. Only a
// "T" header ends the passing; "O" headers in between belong to the
// printings passed over.
void SkipToFirstLoadedPrinting(SessionState& s, PrintingData data) {
  PrintingState& p = s.printing;
  for (;;) {
    const PrintingRecordKind kind = ReadPrintingRecord(s, data);
    if (p.endOfDataReached) return;
    if (kind == PrintingRecordKind::kHeader && p.recordLine.First() == 'T' &&
        NumericValue(p.recordLine.TextOf(2, format::kRecordLineSize)) >= p.firstLoadedPrinting) {
      HandleHeader(s);
      return;
    }
  }
}

RecordHandler HandlerOf(const PrintingVariant& variant, PrintingRecordKind kind) {
  for (const RecordKindHandler& h : variant.handlers) {
    if (h.kind == kind) return h.handle;
  }
  return nullptr;
}

void FinishPrinting(SessionState& s, const PrintingVariant& variant) {
  for (const FinishingRule rule : variant.finishing) rule(s);
}

}  // namespace

void LookUpPrintingSection(SessionState& s) {
  PrintingState& p = s.printing;
  FindPrintingSection(s);
  // Without a section the bound closes on the start, so a pass reads nothing.
  p.printingSectionEnd = s.statusCode == 0 ? s.data.sectionEnd : s.data.printingSectionStart;
  p.loadedIssue = s.selection.issueLetter;
  p.loadedValue = s.selection.currentValue;
}

void EnsurePrintingSection(SessionState& s) {
  if (s.printing.loadedIssue == s.selection.issueLetter &&
      s.printing.loadedValue == s.selection.currentValue && !s.printing.loadedValue.empty()) {
    return;
  }
  LookUpPrintingSection(s);
}

void BeginPrintingPass(SessionState& s, const PrintingPassOptions& options) {
  PrintingState& p = s.printing;
  p.printingReadPos = s.data.printingSectionStart;
  p.pendingPrintingText.clear();
  p.pendingPrinting = 0;
  p.loadedPrintingText.clear();
  p.loadedPrinting = 0;
  p.recordLine = RecordLine();
  p.endOfDataReached = false;
  p.passOptions = options;
}

void LoadNextPrinting(SessionState& s, const PrintingVariant& variant) {
  PrintingState& p = s.printing;
  for (;;) {
    if (p.endOfDataReached) {
      p.loadedPrinting = kEndOfPrintings;
      p.printingReadPos = s.data.printingSectionStart;
      return;
    }
    const PrintingRecordKind kind = ReadPrintingRecord(s, variant.data);
    if (kind == PrintingRecordKind::kHeader) {
      HandleHeader(s);
      if (p.pendingPrinting < p.firstLoadedPrinting) SkipToFirstLoadedPrinting(s, variant.data);
      if (p.loadedPrintingText.empty()) continue;  // no printing was being read yet
      FinishPrinting(s, variant);
      return;
    }
    if (kind == PrintingRecordKind::kPosition && p.passOptions.endAtFirstPosition) {
      FinishPrinting(s, variant);
      return;
    }
    const RecordHandler handle = HandlerOf(variant, kind);
    if (handle != nullptr && handle(s, p.recordLine) == RecordOutcome::kEndPrinting) {
      FinishPrinting(s, variant);
      return;
    }
  }
}

bool ContinuesInNextBlock(const SessionState& s, const PrintingVariant& variant) {
  const SelectionState& sel = s.selection;
  for (std::string_view code : variant.continuedPrintings) {
    if (variant.keyedByIssue) {
      if (!code.starts_with(sel.issueLetter)) continue;
      code.remove_prefix(sel.issueLetter.size());
    }
    if (code.size() == sel.currentValue.size() + sel.currentPrinting.size() &&
        code.starts_with(sel.currentValue) && code.ends_with(sel.currentPrinting))
      return true;
  }
  return false;
}

void LoadChosenPrinting(SessionState& s, const PrintingVariant& variant,
                        const PrintingPassOptions& options) {
  PrintingState& p = s.printing;
  p.searchFrom = std::max<int32_t>(1, NumericValue(s.selection.currentPrinting));
  variant.firstLoaded(s);
  // The table may name the chosen printing anew (8 øre 10 is 9b-10, whose
  // block is printing 9's).
  const int32_t wanted = std::max<int32_t>(1, NumericValue(s.selection.currentPrinting));
  BeginPrintingPass(s, options);
  // Up to the printing, and no further than the end of the data.
  do {
    LoadNextPrinting(s, variant);
  } while (p.loadedPrinting < wanted && p.loadedPrinting != kEndOfPrintings);
  if (ContinuesInNextBlock(s, variant)) LoadNextPrinting(s, variant);
}

}  // namespace skv
