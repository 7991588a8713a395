// The program as a whole: the start-up (console notice, identity, settings,
// data file, colours, window, fonts) and then the screens, entered one after
// another by a dispatcher until one of them ends the program.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_file.h"
#include "platform/platform.h"
#include "session/screen_id.h"
#include "shell/program_routes.h"

namespace skv {

struct SessionState;

inline constexpr const char* kBaseName = "SKV701";
inline constexpr const char* kVersionText = "7.01";

// How the program waits for a key before it has a window (after the message
// about a missing data file). The headless runner reads the next scripted
// key; the real program waits on its terminal.
using KeyWaitWithoutWindow = std::function<void(SessionState&)>;

// Runs the program in the current working directory on the given platform.
// Returns 0 when the user ended it, non-zero when it could not run (no data
// file, no window).
int RunProgram(Platform& platform, SessionState& s, const KeyWaitWithoutWindow& waitWithoutWindow);
int RunProgram(Platform& platform, SessionState& s);

// The three lines written to the console at start, in code page 850.
void WriteConsoleNotice(Platform& platform);
// baseName, versionText, versionLine and ownerNotice.
void SetIdentity(SessionState& s);
// The console message when the data file is missing.
std::string MissingDataFileMessage(const SessionState& s);
// The lines that follow the missing-file message: where the program looked
// (lookedIn, an absolute directory name in UTF-8) and how to get a data
// file; installedData is the installed data file or "". Code page 850.
std::vector<std::string> MissingDataFileAdvice(const std::string& lookedIn,
                                               const std::string& installedData);
// The console message for a data file that cannot be used, saying what is
// wrong with it; the missing file keeps the message above.
std::string DataFileMessage(const SessionState& s, const DataFileCheck& check);

// The dispatcher: enters screens, starting with first, until one hands
// over to kEnd or the window is closed. Each hand-over enters the screen the
// route table gives for the chosen issue (a bicoloured twin for the
// bicoloured issue). A screen that is not written yet beeps, and control goes
// back to the screen that asked for it.
void RunScreens(SessionState& s, ScreenId first, RouteTable routes = ProgramRoutes());

}  // namespace skv
