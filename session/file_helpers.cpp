/*
 * Wraps the file-system module's remove, read and replace calls, turning each result into a plain
 * return with optional details.
 */
#include "session/file_helpers.h"

#include "platform/fs/file_system.h"
#include "platform/platform.h"
#include "session/session_state.h"

namespace skv {

void DeleteFile(SessionState& s, std::string_view name) {
  if (!files::RemoveFile(std::string(name))) return;
  if (Platform* platform = s.screen.platform) {
    // Logged only after a successful removal; the platform and its log may each be null.
    if (EventLog* log = platform->Log()) log->File("deleted", name);
  }
}

bool ReadFileBounded(const std::string& name, size_t maxBytes, std::string& out, bool* truncated,
                     bool* missing) {
  const files::ReadResult read = files::ReadRegularFile(name, maxBytes, out);
  if (truncated) *truncated = read.truncated;
  if (missing) *missing = read.status == files::ReadStatus::kMissing;
  // The two flags are set before this, so they hold on failure too, while out never keeps part of
  // a failed read.
  if (!read.ok()) out.clear();
  return read.ok();
}

bool ReplaceFileDurably(const std::string& target, const std::string& scratch,
                        std::string_view content, std::string& why) {
  files::WriteProblem problem;
  if (files::ReplaceFileContent(target, scratch, content, true, &problem)) return true;
  why = problem.systemText;
  return false;
}

}  // namespace skv
