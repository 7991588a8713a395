// The layout constants of SKV701.dat. The reader in data/ and the compiler in
// tools/compiler/ both include this file, so a change of format is one edit.
#pragma once

#include <cstddef>
#include <cstdint>

namespace skv::format {

// A stored index position p stands for the file position B - p. The top index
// (group records) and the sub-indexes (name records) use different biases.
inline constexpr int32_t kTopIndexBias = 0x53B7'0000;  // B1
inline constexpr int32_t kSubIndexBias = 0x4C2F'0000;  // B2

// Scrambled records store each decoded byte d as K - d, last byte first.
// With K = 255 every byte value 0..255 has a stored form without wrapping.
inline constexpr int kRecordKey = 255;  // K

inline constexpr size_t kTopRecordSize = 6;   // 2-char group key + int32
inline constexpr size_t kSubRecordSize = 10;  // 6-char name key + int32
inline constexpr size_t kGroupKeySize = 2;
inline constexpr size_t kNameKeySize = 6;

// A stretch of characters of a record or text line, numbered from 1 and
// both ends included, as the layouts below are written.
struct Field {
  size_t first;
  size_t last;
  constexpr size_t Offset() const { return first - 1; }
  constexpr size_t Size() const { return last - first + 1; }
};

// Printing-data records: 18 stored bytes that decode into a 24-character
// record line. Only characters 1-8, 11-14 and 19-24 of the line are stored;
// 9-10 and 15-18 always read as blanks.
inline constexpr size_t kStoredRecordSize = 18;
inline constexpr size_t kRecordLineSize = 24;
inline constexpr Field kStoredStretches[] = {{1, 8}, {11, 14}, {19, 24}};
inline constexpr Field kBlankStretches[] = {{9, 10}, {15, 18}};
// The fields of a position record line.
inline constexpr Field kPositionCodeField{1, 5};  // sheet letter and number, "+"/"." extra
inline constexpr size_t kMarkerColumn = 6;        // alternative reading marker
inline constexpr size_t kExtraMarkColumn = 7;
inline constexpr size_t kFlagColumn = 8;      // status flag
inline constexpr Field kTypeField{11, 16};    // "M.", of which 11-14 are stored
inline constexpr Field kClicheField{19, 24};  // "C."

// Printing information (issue + "D" + value + printing): up to 7 scrambled
// records of 120 bytes; a record whose first stored byte is K ends them.
inline constexpr size_t kPrintingInfoRecordSize = 120;
inline constexpr int kPrintingInfoMaxRecords = 7;

// Information pages (AINFOF1, the issues' INFOF2): 160-byte text lines.
inline constexpr size_t kInfoLineSize = 160;

// The issues' information lines (INFOF0): 32 lines of 160 bytes, each a
// 4-byte field that is not shown and 156 bytes of text. Lines 1-8 belong to
// the search screen, 9-16 the sheet view, 17-24 the cliché-flaw screen and
// 25-32 the composite clichés.
inline constexpr size_t kIssueLineLead = 4;
inline constexpr size_t kIssueLineTextSize = kInfoLineSize - kIssueLineLead;
inline constexpr int kIssueLineCount = 32;
// Where the text of line 1-32 starts, from the section start.
constexpr int64_t IssueLineOffset(int line) {
  return static_cast<int64_t>(kIssueLineLead) + static_cast<int64_t>(kInfoLineSize) * (line - 1);
}

// Frame-flaw counts (issue + "RFANTAL"): a 2-byte field that is not used,
// then 73 signed 16-bit counts, one per frame setting.
inline constexpr size_t kFrameFlawCountsLead = 2;
inline constexpr int kFrameFlawCountCount = 73;

// The frame settings of the bicoloured issue beside their frames: the
// printing order (issue + "TRYK"), record n of 320 bytes for setting n; the
// series subtitles (issue + "SERIER"), record n of 24 bytes for setting n;
// and the full-sheet lines (issue + "HELARK"), 36-byte records of an
// 8-character key and the line's text, of which the first 110 are read.
inline constexpr size_t kPrintingOrderRecordSize = 320;
inline constexpr size_t kSettingSubtitleRecordSize = 24;
inline constexpr size_t kFullSheetRecordSize = 36;
inline constexpr size_t kFullSheetKeySize = 8;
inline constexpr int kFullSheetRecordsRead = 110;

inline constexpr size_t kGlyphHeaderSize = 10;
inline constexpr size_t kSmallGlyphRecordSize = 48;
inline constexpr size_t kLargeGlyphRecordSize = 512;
inline constexpr int kGlyphCount = 256;

// Pictures (stamp pictures, the logo, the watermark page): the first byte
// of the section is not part of the drawing, the picture lines follow it.
inline constexpr int64_t kPictureLead = 1;
inline constexpr int kPictureEscape = 255;

// Tagged records (the cliché-flaw records): an orientation byte, then fields
// each introduced by ESC "*" and a letter; the picture field "b" comes last.
// The reader searches the first kTaggedRecordWindow bytes for the fields.
inline constexpr char kTagEscape = '\x1b';
inline constexpr size_t kTagSize = 3;
inline constexpr size_t kTaggedRecordWindow = 560;
// The frame and oval flaw records of the bicoloured issue are searched in
// their first 680 bytes, and their description starts one byte behind its
// tag (the "$" that follows the tag is not part of it).
inline constexpr size_t kBicolouredTaggedRecordWindow = 680;
inline constexpr size_t kBicolouredDescriptionLead = 1;
inline constexpr char kPictureTag = 'b';
inline constexpr char kOccurrenceTag = 't';
inline constexpr size_t kOccurrenceSize = 15;
inline constexpr int kFlawPictureLines = 383;

// The type pages' sections: fixed records, 64 bytes for the single-coloured
// issues and 36 for the bicoloured one; a record starting with "*" ends the
// section. The first 16 records of a single-coloured section are pages (one
// a page), the records behind them the notes of page 1. The type drawings
// are tagged records whose fields are searched in their first 480 bytes.
inline constexpr size_t kTypesRecordSize = 64;
inline constexpr size_t kBicolouredTypesRecordSize = 36;
inline constexpr int kTypesPageRecords = 16;
inline constexpr size_t kTypeDrawingWindow = 480;

// The file ends with this much zero padding behind its last section (picture
// readers fetch 500 bytes at a time and may read that far past a picture's
// end), and then the check record: the 8 characters below and the CRC-32 of
// every byte before the record, little-endian.
inline constexpr size_t kPaddingSize = 500;
inline constexpr char kCheckMark[] = "SKVCHECK";
inline constexpr size_t kCheckMarkSize = 8;
inline constexpr size_t kCheckRecordSize = kCheckMarkSize + 4;

}  // namespace skv::format
