// The few file operations the program needs beyond the data file: removing
// its own files, and reading and replacing the settings file safely. Names
// are relative to the working directory.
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
// file cannot be opened or read; truncated tells whether more was there.
bool ReadFileBounded(const std::string& name, size_t maxBytes, std::string& out,
                     bool* truncated = nullptr);

// Writes content to name (created or emptied first) and flushes it to the
// disk before returning. Returns false, and leaves no partial file behind,
// when the file cannot be created or written.
bool WriteFileDurably(const std::string& name, std::string_view content);

// Puts source in the place of target in one step: a reader sees either the
// old target or the complete new one, never neither. Returns false when the
// rename fails (both files then stay as they were).
bool ReplaceFileAtomically(const std::string& source, const std::string& target);

}  // namespace skv
