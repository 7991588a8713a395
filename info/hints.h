// The red hint line that tells the user the valid range of what he typed.
#pragma once

#include <cstdint>
#include <string>

namespace skv {

struct SessionState;

// The text of hint s.info.messageCode (code page 850); "" for an unknown code.
std::string HintText(const SessionState& s);
// Draws that text at the hint place of s.info.currentScreen. It clears
// nothing: the screens clear the hint's area before they redraw.
void ShowHint(SessionState& s);

// A number as the hints append it: a leading blank when it is not negative.
std::string HintNumber(long value);

}  // namespace skv
