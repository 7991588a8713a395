// The settings file SKV701.CFG: the window size and, per issue, the state the
// user left it in. Read at start-up and whenever an issue is chosen, saved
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
#include <string_view>

namespace skv {

struct SessionState;

// A settings file larger than this is not read: a sound file is a few
// kilobytes, and one this large cannot be read in full on every pass.
inline constexpr size_t kSettingsFileLimit_bytes = 4 * 1024 * 1024;
inline constexpr int kSettingsFieldCount = 28;

// Loads scaleFactor and the record of issueLetter (or of the first record
// when issueLetter is empty). Damaged records are passed over; an issue
// without a sound record gets its defaults, and so does every issue while
// the file cannot be read. Ends with the catalogue-code refresh of the
// current value.
void LoadSettings(SessionState& s);

// Writes the current issue's record first and keeps the other issues' sound
// records in their order. The file is written completely under the
// temporary name (or, when another file has that name, the name with a
// unique part) and then put in place of the old one in one step. A file
// that is there but cannot be read in full is never saved over: it stays,
// statusCode becomes 1, and the first time the console says why. A save
// that fails (a full disk, the file-size limit) leaves the old file and no
// scratch file, sets statusCode 1 and says so on the console once. A file
// that holds exactly what would be written is left as it is (no scratch
// file, no wait for the disk); the event log reports the save either way.
void SaveSettings(SessionState& s);

// The current issue's remembered state back to its defaults, as for an issue
// without a record; the window size and the other issues' records stay. The
// next save writes the defaults under the issue's key.
void ResetIssueSettings(SessionState& s);

// The pieces of LoadSettings and SaveSettings that work on the file's text.
enum class SettingsFileRead { kRead, kMissing, kUnreadable };
SettingsFileRead ReadSettingsFile(const SessionState& s, std::string& content);
void LoadSettingsFrom(SessionState& s, std::string_view content);
// The new file: the current issue's record, then those of oldContent.
std::string ComposeSettingsFile(SessionState& s, std::string_view oldContent);
// Sound records in a file's text (at most one per key).
size_t CountSettingsRecords(std::string_view content);
// The key the current state is saved under ("I" for T's Iceland aur values).
std::string SettingsKey(const SessionState& s);
// The console line of a settings file that cannot be read.
std::string UnreadableSettingsMessage(const SessionState& s);
// The console line of a save that failed, with the system's words.
std::string SettingsSaveFailureMessage(const SessionState& s, std::string_view why);

std::string SettingsFileName(const SessionState& s);         // baseName + ".CFG"
std::string SettingsScratchFileName(const SessionState& s);  // baseName + ".XXX"

}  // namespace skv
