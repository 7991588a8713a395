/*
 * Sorts the several spellings of a frame code into four kinds through one switch, and separately
 * maps "R" and "O" back to the data's form.
 */
#include "data/frame_kinds.h"

namespace skv {

FrameKind FrameKindOf(char code) {
  switch (code) {
    case kInvertedFrameCode:
    case 'O':
      return FrameKind::kInverted;
    case 'T':
      return FrameKind::kThickUpright;
    case 'U':
      return FrameKind::kThickInverted;
    default:
      return FrameKind::kUpright;
  }
}

FrameKind FrameKindOf(std::string_view code) {
  // Calling front() on an empty view is undefined, so emptiness is tested first.
  return code.empty() ? FrameKind::kUpright : FrameKindOf(code.front());
}

bool IsInverted(FrameKind kind) {
  return kind == FrameKind::kInverted || kind == FrameKind::kThickInverted;
}

// Compares the whole text, so "RT" comes back unchanged; that result still views the caller's
// characters and must not outlive them.
std::string_view FrameKindInDataForm(std::string_view code) {
  if (code == "R") return " ";
  if (code == "O") return "\x19";
  return code;
}

}  // namespace skv
