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

// Writes content to name and flushes it to the disk before returning. The
// file is made afresh: a stale file or a link of that name is removed first
// and the new one is created exclusively, without following links, so a
// link planted under the name never gets its target overwritten. Returns
// false, and leaves no partial file behind, when the file cannot be created
// or written.
bool WriteFileDurably(const std::string& name, std::string_view content);

// Puts source in the place of target in one step: a reader sees either the
// old target or the complete new one, never neither. A target that is a
// symbolic link stays a link: the file it leads to is replaced. Returns false
// when the replacement fails (both files then stay as they were).
bool ReplaceFileAtomically(const std::string& source, const std::string& target);

}  // namespace skv
