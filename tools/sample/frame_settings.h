// The frame settings of the demonstration data set: which setting every
// bicoloured printing was printed from (its "R" record), and the sections
// the bicoloured screens read beside the printing data: the frames of every
// setting ("TRAMDAT"), the printing order of each setting ("TTRYK"), the
// series subtitles ("TSERIER"), the full-sheet lines ("THELARK") and the
// frame-flaw counts ("TRFANTAL").
//
// The settings are a made-up history that behaves like the real one: a
// setting is the one before it rearranged (an "X" record) with a few frame
// clichés replaced and flaws found, now and then a plate set up afresh.
// Settings 1-51 (18 holds 5's second period) follow each other in time and
// every value's printings go through them in order, so that loading the
// printings of a value in order reads the frames forward. The settings of
// two periods keep their second (31: its first) period under 58, 59, 61,
// 69, 71-73, in blocks named by the setting and a sub-number ("28`1");
// the Iceland values have setting 53 of 100 frames. docs/data-sources.md
// says which setting shows which feature.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/sample/sample_catalogue.h"

namespace skv::sample {

// The label a bicoloured printing's "R" record gives (UTF-8): a setting,
// perhaps with a sub-number behind a grave accent, and for a printing of
// one sheet from a setting of two the half it used ("12", "14A", "28`1",
// "44`1`0B", "53").
std::string PrintingFrameSettingLabel(const SampleValue& value, const std::string& printing);

// One frame of a setting as its block leaves it.
struct SampleFrame {
  int cliche = 0;    // which frame cliché stands there; 0 none
  char kind = ' ';   // ' ' upright, '\x19' (code 25) inverted, 'T', 'U' thick
  char flag = ' ';   // status flag (record column 8)
  char mark = ' ';   // record column 5 ('z': the number label in grey)
  std::string type;  // frame type as the record writes it (UTF-8): "2B", "3`1"
  int number = 0;    // frame-flaw number within the stored setting; 0 none
};

// A printing that used a block.
struct SettingPrinting {
  SampleValue value;
  std::string printing;  // UTF-8 label of the printing
  std::string label;     // its "R" label
  char half = ' ';       // 'A' or 'B' for one half of the setting, ' ' for the whole
};

// A block of "TRAMDAT": a setting, or a variant of one named with a
// sub-number.
struct SettingBlock {
  std::string name;    // "12", "28`1" (what the "E" record and the "R" labels say)
  int setting = 0;     // its number: 28 for "28`1"
  int stored = 0;      // the number its RF. numbers, flaw records and sets are kept under
  std::string period;  // "1", "2" or "" for a setting of one period
  int sheets = 2;
  int watermark = 0;                       // "M" record; 0 none
  int rearrangement = -1;                  // "X" record: 0 starts afresh, 1-10 rearranges; -1 none
  std::vector<std::string> printingOrder;  // its "Q" items as written (UTF-8)
  // The printings (value + label) from which on and up to which its frame
  // flaws with a history were seen; the printing order holds them signed
  // ("+4ø37", "-8ø40"). Empty for a setting without.
  std::string flawFrom;
  std::string flawUntil;
  std::vector<SettingPrinting> printings;
  std::array<SampleFrame, 201> frames{};  // entries 1-200 after the block
};
const std::vector<SettingBlock>& SettingBlocks();

// The block a bicoloured printing was printed from and how it used it;
// nullptr for a printing the plan does not know.
const SettingPrinting* FindSettingPrinting(const SampleValue& value, const std::string& printing,
                                           const SettingBlock** block = nullptr);
// The position a frame entry (1-200) of the block has on the printing's
// sheets ("A12", "B7"; "12" on one sheet), or "" when the printing's half
// does not hold it.
std::string PositionOfFrame(const SettingPrinting& printing, int entry);
// The frame at a position of a printing (1-100 on one sheet, 1-200 on
// two); nullptr when there is none.
const SampleFrame* FrameAtPosition(const SampleValue& value, const std::string& printing,
                                   int position);

// True for the stored settings that printings of one sheet took half of
// and whose frame-flaw numbers the composite clichés' single-sheet limits
// divide between the sheets.
bool HasSheetLimit(int storedSetting);
// The first frame-flaw number of a stored setting on sheet B.
int FirstNumberOnSheetB(int storedSetting);

// The counts of frame-flaw numbers of stored settings 1-73 (index 0 unused).
const std::array<int, 74>& SampleFrameFlawCounts();

// The sources of the sections (UTF-8): "records" for TRAMDAT, "text
// record=320" for TTRYK, "text record=24" for TSERIER, "text record=36"
// for THELARK, "int16" for TRFANTAL.
std::string FrameSettingsSource();
std::string PrintingOrderSource();
std::string SettingSubtitlesSource();
std::string FullSheetLinesSource();
std::string FrameFlawCountsSource();

// The printing-order record of a setting as written (UTF-8, without the
// blank padding): its label and items, each ended by ",".
std::string PrintingOrderText(int setting);

}  // namespace skv::sample
