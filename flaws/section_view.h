// The bytes of the section the session's last FindSection found, for the
// readers that parse a whole section at once. The view lives as long as the
// data file stays open.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "shell/session_state.h"

namespace skv {

// Empty when the lookup failed (statusCode not 0).
inline std::string_view FoundSectionBytes(const SessionState& s) {
  if (s.statusCode != 0) return {};
  const std::vector<uint8_t>& bytes = s.data.file.Bytes();
  const int64_t start = s.data.sectionStart;
  const int64_t end = s.data.sectionEnd;
  if (start < 0 || end < start || end > static_cast<int64_t>(bytes.size())) return {};
  return std::string_view(reinterpret_cast<const char*>(bytes.data()) + start,
                          static_cast<size_t>(end - start));
}

}  // namespace skv
