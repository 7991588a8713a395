// Cliché-flaw records that complete the demonstration data set beside the
// first records of flaw_records.h: every cliché of one whole series of a few
// values of different issues (so number order, series stepping and the
// series print have something to show), the clichés the cross references of
// the occurrence list name (A3s printing 4 position 91, M4ø printing 19),
// a record with a description but no drawing, and one too short to be a
// record. Their descriptions use every kind of markup; their drawings are our
// own line pictures with one clear flaw, large enough to be seen at every
// window size. Deterministic, like the rest of the set.
#pragma once

#include <string>
#include <vector>

#include "tools/sample/flaw_records.h"
#include "tools/sample/ink_canvas.h"
#include "tools/sample/lettering.h"
#include "tools/sample/sample_catalogue.h"

namespace skv::sample {

struct CompletingRecord {
  FlawRecordSource record;
  // The rows of its picture: 383 for a drawing, 1 for the records whose
  // picture is a single empty line (no drawing to show).
  int pictureLines = kClicheHeight;
};

// The value's completing records; a record that flaw_records.h already
// writes for the same cliché is not among them.
std::vector<CompletingRecord> CompletingRecordsOf(const SampleValue& value);

// The picture of a completing record (a blank line for those without one).
InkCanvas DrawCompletingPicture(Lettering& lettering, const SampleValue& value,
                                const CompletingRecord& record);

}  // namespace skv::sample
