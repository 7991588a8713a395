// The few file operations the program needs beyond the data file: removing
// its own files, and reading and replacing the settings file safely. Names
// are relative to the working directory. The system calls behind them are
// the file-system module's (platform/fs/file_system.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace skv {

struct SessionState;

// Removes the file if it is there and returns once it is gone. A missing
// file is not an error; a file that cannot be removed stays, silently. A
// removal is reported to the event log of the session's platform.
void DeleteFile(SessionState& s, std::string_view name);

// Reads at most maxBytes of a regular file into out. Returns false when the
// file cannot be opened or read (missing tells whether it is simply not
// there); truncated tells whether more was there.
bool ReadFileBounded(const std::string& name, size_t maxBytes, std::string& out,
                     bool* truncated = nullptr, bool* missing = nullptr);

// Puts a file with content in the place of target in one step: it is
// written completely under a scratch name beside it (asked for under
// scratch, made exclusively, never through a link, with a unique part when
// another file has that name), flushed to the disk and renamed. A target
// that is a symbolic link stays a link: the file it leads to is replaced.
// Returns false when that fails, with the system's words in why; target is
// then as it was and no scratch file is left.
bool ReplaceFileDurably(const std::string& target, const std::string& scratch,
                        std::string_view content, std::string& why);

}  // namespace skv
