// The settings file SKV701.CFG: the window size and, per issue, the state the
// user left it in. Read at start-up and whenever an issue is chosen, written
// on every pass of the main loop.
//
// Format (code page 850, lines ended by CR LF):
//   line 1      the scale factor with one leading blank, " 3"
//   per issue   a key line, the issue letter in double quotes ("T"), and a
//               data line of 28 comma-separated fields: texts in double
//               quotes, numbers as plain decimals
// The current issue's record comes first; there is at most one per key. The
// Iceland aur values of the bicoloured issue are kept under "I".
#pragma once

#include <cstddef>
#include <string>

namespace skv {

struct SessionState;

// Everything beyond this many bytes of a settings file is ignored; a sound
// file is a few kilobytes.
inline constexpr size_t kSettingsFileLimit_bytes = 64 * 1024;
inline constexpr int kSettingsFieldCount = 28;

// Every criterion of both search screens becomes "·" (no criterion).
void ResetCriteria(SessionState& s);

// Loads scaleFactor and the record of issueLetter (or of the first record
// when issueLetter is empty). Damaged records are passed over; an issue
// without a sound record gets its defaults. Ends with the catalogue-code
// refresh of the current value.
void LoadSettings(SessionState& s);

// Writes the current issue's record first and keeps the other issues' sound
// records in their order. The file is written completely under the
// temporary name and then put in place of the old one in one step.
void SaveSettings(SessionState& s);

std::string SettingsFileName(const SessionState& s);         // baseName + ".CFG"
std::string SettingsScratchFileName(const SessionState& s);  // baseName + ".XXX"

}  // namespace skv
