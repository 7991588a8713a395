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

inline constexpr size_t kStoredRecordSize = 18;  // printing-data records
inline constexpr size_t kRecordLineSize = 24;    // decoded record line
inline constexpr size_t kPrintingInfoRecordSize = 120;
inline constexpr int kPrintingInfoMaxRecords = 7;

inline constexpr size_t kInfoLineSize = 160;  // information page line

inline constexpr size_t kGlyphHeaderSize = 10;
inline constexpr size_t kSmallGlyphRecordSize = 48;
inline constexpr size_t kLargeGlyphRecordSize = 512;
inline constexpr int kGlyphCount = 256;

inline constexpr int kPictureEscape = 255;

// Tagged records (the cliché-flaw records): an orientation byte, then fields
// each introduced by ESC "*" and a letter; the picture field "b" comes last.
// The reader searches the first kTaggedRecordWindow bytes for the fields.
inline constexpr char kTagEscape = '\x1b';
inline constexpr size_t kTagSize = 3;
inline constexpr size_t kTaggedRecordWindow = 560;
inline constexpr char kPictureTag = 'b';
inline constexpr char kOccurrenceTag = 't';
inline constexpr size_t kOccurrenceSize = 15;
inline constexpr int kFlawPictureLines = 383;

// The file ends with this much zero padding behind its last section (picture
// readers fetch 500 bytes at a time and may read that far past a picture's
// end), and then the check record: the 8 characters below and the CRC-32 of
// every byte before the record, little-endian.
inline constexpr size_t kPaddingSize = 500;
inline constexpr char kCheckMark[] = "SKVCHECK";
inline constexpr size_t kCheckMarkSize = 8;
inline constexpr size_t kCheckRecordSize = kCheckMarkSize + 4;

}  // namespace skv::format
