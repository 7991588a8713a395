// The three printed schemas of a bicoloured sheet, each one page written by
// the sheet schema's writer (sheet/schema_print.h): the oval schema (the
// value plate with its oval flaws), the frame schema (the frame setting with
// its frame flaws as they stood at the printing shown, and the setting's
// printing order), and the frame+oval schema, the frames over the ovals,
// which are drawn dashed and their legends grey.
#pragma once

#include <string>

#include "sheet/print_progress.h"

namespace skv {

struct SessionState;

enum class BicolouredSchema : int16_t { kOval, kFrame, kFrameAndOval };

// The page's file: "#T" + value + printing + sheet letter for the oval
// schema, "#Tof" + the same for the frame+oval schema, "#Set" + the setting
// as the sheet shows it for the frame schema ("#Set11B", setting 5 with its
// period: "#Set5A-2").
std::string BicolouredSchemaName(const SessionState& s, BicolouredSchema schema);

// Prints the schema of the sheet shown (after a pass of the bicoloured sheet
// view) and waits for a key, which it returns ("" when the window was
// closed). The caller hands over for F6, F7 and F8.
std::string PrintBicolouredSchema(SessionState& s, BicolouredSchema schema);

// The parts of the page, for the print above and the tests: the headings,
// the sheet line, the footer and (frame schema) the printing order; and the
// cells of the grid s.screen.frameGrid (both grids, ovals first, for the
// frame+oval schema), a progress step after every row of ten; false when
// the window was closed meanwhile.
void DrawBicolouredHeadingAndFooter(SessionState& s);
bool DrawBicolouredSheetPage(SessionState& s, const PrintProgress& progress);

}  // namespace skv
