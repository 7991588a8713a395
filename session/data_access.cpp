#include "session/data_access.h"

#include "data/cp850.h"
#include "data/data_format.h"
#include "session/session_state.h"

namespace skv {

void FindSection(SessionState& s, std::string_view sectionName) {
  DataState& d = s.data;
  s.statusCode = 0;
  d.sectionName = std::string(sectionName);
  SectionLookup found = FindSection(d.file, sectionName);
  d.groupKey = std::move(found.key.group);
  d.nameKey = std::move(found.key.name);
  s.statusCode = static_cast<int16_t>(found.status);
  if (!found.Found()) return;
  d.sectionStart = static_cast<int32_t>(found.range.start);
  d.sectionEnd = static_cast<int32_t>(found.range.end);
  d.file.Seek(found.range.start);
  // The record a scanning lookup reads last: the one that gave the end.
  const int64_t next = found.entry->nextRecordAt;
  d.recordBuffer =
      std::string(d.file.View({next, next + static_cast<int64_t>(format::kSubRecordSize)}));
}

std::string ReadBytes(SessionState& s, size_t n) {
  std::string out;
  if (!s.data.file.Read(n, out)) {
    s.statusCode = 1;
    return {};
  }
  return out;
}

int16_t ReadInt16(SessionState& s) {
  int16_t value = 0;
  if (!s.data.file.ReadInt16(value)) {
    s.statusCode = 1;
    return 0;
  }
  return value;
}

int32_t ReadInt32(SessionState& s) {
  int32_t value = 0;
  if (!s.data.file.ReadInt32(value)) {
    s.statusCode = 1;
    return 0;
  }
  return value;
}

std::string ReadText(SessionState& s, size_t n) { return ReadBytes(s, n); }

// A short read gives the empty text rather than a line of blanks: a blank
// line is a comment to the printing loader and would be skipped silently,
// while the empty text together with statusCode 1 shows the failure.
std::string DecodeRecord(SessionState& s) {
  std::string stored;
  if (!s.data.file.Read(format::kStoredRecordSize, stored)) {
    s.statusCode = 1;
    return {};
  }
  return DecodeRecordBytes(stored);
}

void FindPrintingSection(SessionState& s) {
  FindSection(s, s.selection.issueLetter + cp850::ToUpper(s.selection.currentValue) + "DAT");
  if (s.statusCode == 0) s.data.printingSectionStart = s.data.sectionStart;
}

void FindFrameSection(SessionState& s) {
  FindSection(s, "TRAMDAT");
  if (s.statusCode == 0) s.data.frameDataStart = s.data.sectionStart;
}

}  // namespace skv
