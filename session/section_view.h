// The bytes of the section the session's last FindSection found, for the
// readers that parse a whole section at once. The view lives as long as the
// data file stays open.
#pragma once

#include <string_view>

#include "session/session_state.h"

namespace skv {

// Empty when the lookup failed (statusCode not 0).
inline std::string_view FoundSectionBytes(const SessionState& s) {
  if (s.statusCode != 0) return {};
  return s.data.file.View(SectionRange{s.data.sectionStart, s.data.sectionEnd});
}

}  // namespace skv
