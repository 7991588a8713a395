// The frame settings of the bicoloured issue as the printing loader reads
// them. Every bicoloured printing names in its "R" record the frame setting
// it was printed with; the frames of all settings are one section,
// "TRAMDAT", the settings one block after the other in the order they were
// set up (an "E" header and its records). A setting is the setting before it
// with its block applied on top: frames replaced, the plate rearranged ("X"),
// its printing order added ("Q").
//
// The frames of a setting are therefore the blocks from the section's
// start up to its own, applied in order, and they are the same however the
// setting was reached. A load goes on from the setting loaded before when
// the wanted one lies ahead, applying the blocks in between on top; for a
// setting behind it (or the first load) it builds the frames again from the
// section's start. Loading the printings of a value in order reads the
// section about once.
#pragma once

#include <string_view>

#include "flaws/frame_setting_records.h"
#include "search/printing_state.h"

namespace skv {

struct SessionState;

// Brings s.printing.settingFrames to the setting frameSettingName, with its
// printing order in s.flaws.frameSettingList and its watermark side in
// s.shell.watermarkSide; nothing is read when it is the setting loaded
// last, whose watermark side is given again. Every read stays inside the
// section. A setting the section does not hold gives no frames and no
// printing order, after at most one reading of the section, and is not
// looked for again until another setting was loaded.
void LoadFrameSetting(SessionState& s);

// Rows 1-200 of auxPositionTable (all seven columns) become the frames of
// the loaded setting; with frameHalf 1 rows 1-100 show its B half (rows
// 101-200) as well, for a printing of one sheet from the setting's second
// half. Nothing is copied when the rows show that setting and half already
// (the printing before was printed from it).
void ShowSettingFrames(SessionState& s);

// One frame record of a setting applied to a frame table, as the loader
// applies it; frameSheetCount 1 reads the position without a sheet letter.
void ApplyFrameRecord(FrameTable& frames, int frameSheetCount, const RecordLine& line);
// The rearrangement "X" + number applied to a frame table: 0 empties every
// entry, 2-10 move rows and positions and turn the frame kinds by the
// printing data's rule (data/frame_rearrangements.h); others change nothing.
void RearrangeSettingFrames(FrameTable& frames, int number);
// The printing-order item of a "Q" record: a leading "A", then a leading
// "B", a trailing "*", then a trailing degree sign, then a trailing double
// quote go (each at most once).
std::string PrintingOrderItem(const RecordLine& line);

}  // namespace skv
