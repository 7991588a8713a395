// The frame and oval flaws of the bicoloured issue: what the frame and oval
// flaw screen, the bicoloured sheet view and the bicoloured composite clichés
// read beside the cliché flaws of the single-coloured issues. A bicoloured
// stamp has two clichés at every position, an oval from the value plate
// (its OF. number) and a frame from the frame setting (its RF. number:
// setting "." number).
//
// The cliché table holds both: layer 0 the ovals of the printing, read
// from the value's printing data as the single-coloured table is read;
// layer 1 the frames of the printing's frame setting, every block of the
// frame settings applied from the section's start up to the setting's own.
// The oval series are the series table's, the oval flaw records are named as
// the cliché flaws are; the frame flaw records are named by the setting the
// frames are stored under and the number as it stands.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/frame_kinds.h"
#include "flaws/cliche_series.h"
#include "flaws/flaw_record.h"
#include "flaws/flaw_state.h"
#include "flaws/frame_setting_records.h"

namespace skv {

struct SessionState;

// ---------------------------------------------------------------------------
// The cliché table of a bicoloured printing

// A frame setting name as the frame settings' headers compare it: eight
// characters, blank padded.
inline constexpr size_t kFrameSettingNameWidth = 8;
// The sheet count of a printing of the B half of a setting: one sheet, the
// positions of sheet B numbered 1-100.
inline constexpr int16_t kBHalfSheets = 3;

struct BicolouredSheetFormat {
  int16_t sheetCount = 1;    // 1 or 2, or 3 for a printing of the B half of its setting
  std::string frameSetting;  // the setting whose frames layer 1 holds, padded to 8
};

// The frames of a setting into layer 1 of table, from the frame settings'
// stored bytes: every block from the section's start is applied in order up
// to the setting's own, which the next header or the end record ends. The
// "X" records rearrange with the frame flaw data's rule of the frame kinds.
// With bHalf the entries of sheet A show sheet B's. Frames outside the two
// sheets are ignored; layer 1 is emptied first.
void ApplyFrameSettings(std::string_view frameSettings, std::string_view settingName, bool bHalf,
                        ClicheTable& table);
// Both layers from the bytes of the printing data and the frame settings:
// layer 0 as the single-coloured table (no repeat layouts, no Iceland
// corrections, "X0" empties sheets A and B), then the frames of the setting
// the printing's "R" record names: its final "A" goes, a final "B" goes and
// gives three sheets.
BicolouredSheetFormat ApplyBicolouredSections(std::string_view printingData,
                                              std::string_view frameSettings,
                                              std::string_view printing, ClicheTable& table);

// Fills both layers of s.flaws.clicheTable and s.printing.sheetCount for
// currentValue and currentPrinting, and fits the position to the sheets:
// on one sheet or the B half the position loses its sheet letter (B37
// becomes 37), on two a position without one gets "A".
void LoadBicolouredTable(SessionState& s);

// The two clichés of a position, decoded.
struct BicolouredEntry {
  std::string ovalType;     // "OM." text
  std::string ovalNumber;   // the OF. number
  std::string ovalFlag;     // "?" uncertain, another flag letter, or ""
  std::string frameType;    // "RM." text; "3`1" reads "3h"
  std::string frameNumber;  // the RF. number
  FrameKind frameKind = FrameKind::kUpright;
  std::string frameFlag;
};
// The entries of both layers at position (1-200). An uncertain frame ("?",
// "o", "p", "q", "O", "!") makes both flags "?".
BicolouredEntry DecodeBicolouredEntry(const ClicheTable& table, int position);
// The same at s.selection.currentPosition, into s.flaws.
void DecodeBicolouredEntry(SessionState& s);
// "Ret ramme", "Omvendt ramme", "Tyk ret ramme", "Tyk omvendt ramme".
std::string_view FrameKindText(FrameKind kind);

// ---------------------------------------------------------------------------
// Settings, series and printing order

// How far the frame-flaw numbers of setting in period run (the frame-flaw
// counts of the data, entries 1-73); the Iceland values' one setting has
// 100 frames.
int FrameFlawCount(const SessionState& s, int setting, std::string_view period);

// The oval series of a printing: the series table's record whose printings
// hold it, records of first printing 0 included; 2 skilling 3b belongs to
// series 2, printings 3 to 5.
PrintingSeries FindOvalSeries(const std::vector<SeriesRecord>& table, std::string_view value,
                              std::string_view printing);
PrintingSeries FindOvalSeries(SessionState& s, std::string_view value, std::string_view printing);
// The limits of the oval series ("T" + value + "0"), as the cliché series'
// limits are read but without the catalogue's overrides.
void LoadOvalSeriesLimits(SessionState& s);

// The printing order of a setting (flaws/frame_setting_records.h: issue
// letter + "TRYK", a 320-byte record per setting) as the current issue's
// data hold it; not found when the section does not hold the whole record.
PrintingOrderRecord LoadPrintingOrder(SessionState& s, int setting);
// How the setting's label line names it: "for rammer" for 53, else the label.
std::string PrintingOrderLabel(std::string_view label);
// The items of a period as the flaw screen lists them: all without a period;
// in period "1" those before "2. periode:"; in period "2" that heading and
// the items behind it.
std::vector<std::string> PrintingOrderOfPeriod(const PrintingOrderRecord& record,
                                               std::string_view period);

// ---------------------------------------------------------------------------
// Flaw records

// "T" + value + the OF. number with "-", the number in base 32 as the
// cliché flaws are named ("T4s1-45" is found as "T4s1-1D").
std::string OvalFlawSectionName(std::string_view value, std::string_view ovalNumber);
// The record of an RF. number in a period: "T" + the setting its frames are
// stored under + "-" + the number (FrameFlawSectionName): RF. 28.45 in
// period 2 is "T58-45". "" for an RF. number without a number behind ".".
std::string FrameFlawRecordName(std::string_view frameNumber, std::string_view period);
// The records of an OF. number (of the current value) and of an RF. number
// in a period, read as the frame and oval records are read: up to 680 bytes
// searched for the fields, the description one byte behind its tag, no
// record without one, and a record without a picture present. The flaw
// screen holds both, side by side.
FlawRecord ReadOvalFlawRecord(SessionState& s, std::string_view ovalNumber);
FlawRecord ReadFrameFlawRecord(SessionState& s, std::string_view frameNumber,
                               std::string_view period);

// The wandering-cliché text of a frame record ("v"): the other RF. numbers
// of the same wandering cliché ("$R" and six characters each), a line "$Q"
// and a line "$N", and "$S" items of six characters. A shorter item is taken
// as far as it goes.
struct WanderingCliche {
  std::vector<std::string> frameNumbers;  // trimmed
  std::string firstLine;                  // "$Q"
  std::string secondLine;                 // "$N"
  std::vector<std::string> sItems;        // "$S", trimmed
};
WanderingCliche ParseWanderingCliche(std::string_view text);

}  // namespace skv
