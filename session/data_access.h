// The session's reads of the data file: section lookup and record reads on
// s.data.file, with the program's failure convention (a failed step sets
// statusCode and leaves its outputs as they were). The data file itself,
// its index and the bounded readers are data/data_file.h; these are the thin
// session-level layer over it that the screens call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/data_file.h"

namespace skv {

struct SessionState;

// Looks sectionName up and sets statusCode (0, 90 blank name, 91 not found,
// 1 no data file), and on success sectionStart, sectionEnd, recordBuffer
// (the index record behind the found one) and the file position, which is
// left at sectionStart. A failed lookup leaves the section fields and the
// position as they were.
void FindSection(SessionState& s, std::string_view sectionName);
std::string ReadBytes(SessionState& s, size_t n);
int16_t ReadInt16(SessionState& s);
int32_t ReadInt32(SessionState& s);
std::string ReadText(SessionState& s, size_t n);
// Reads one 18-byte stored record and returns its 24-character line.
std::string DecodeRecord(SessionState& s);
// issueLetter + upper-cased currentValue + "DAT" into printingSectionStart.
void FindPrintingSection(SessionState& s);
// "TRAMDAT" into frameDataStart.
void FindFrameSection(SessionState& s);

}  // namespace skv
