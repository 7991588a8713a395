#include "shell/work_directory.h"

#include <cstdlib>
#include <string_view>

#include "platform/fs/file_system.h"
#include "screen/primitives.h"
#include "sheet/schema_print.h"
#include "shell/program.h"

namespace skv {
namespace {

constexpr std::string_view kDataFileName = "SKV701.dat";
// The installed data file is the bundled one; a data file of a real
// collection may be larger, but not larger than its 32-bit positions.
constexpr size_t kLargestDataFile = size_t{1} << 31;

std::string ParentOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Copies the installed data file into the directory under a scratch name
// and renames it into place, so that an interrupted copy never leaves a
// truncated data file that the next start would refuse. The scratch name is
// made unique when another start is copying at the same moment (a double
// click): both copies are whole, and whichever lands last is the same file.
bool Seed(const std::string& installedData, const std::string& directory, std::string& error) {
  std::string content;
  const files::ReadResult read = files::ReadRegularFile(installedData, kLargestDataFile, content);
  if (!read.ok() || read.truncated) {
    error = "cannot read " + installedData + (read.error.empty() ? "" : ": " + read.error);
    return false;
  }
  const std::string target = directory + "/" + std::string(kDataFileName);
  files::WriteProblem problem;
  if (!files::ReplaceFileContent(target, target + ".tmp", content, true, &problem)) {
    error = "cannot copy the data file to " + directory + ": " + problem.systemText;
    return false;
  }
  return true;
}

}  // namespace

std::string InstalledDataFile(const std::string& executablePath) {
  const std::string bin = ParentOf(executablePath);
  if (bin.empty()) return {};
  const std::string prefix = ParentOf(bin);
  if (prefix.empty()) return {};
  const std::string data =
      (prefix == "/" ? std::string() : prefix) + "/share/skivora/" + std::string(kDataFileName);
  std::string ignored;
  if (!files::ReadRegularFile(data, 0, ignored).ok()) return {};
  return data;
}

std::string PerUserDirectory(const char* xdgDataHome, const char* home) {
  // A relative XDG_DATA_HOME is to be ignored, as the base directory rules say.
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/skivora";
  if (home == nullptr || home[0] != '/') return {};
  std::string base(home);
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  if (base == "/") base.clear();
  return base + "/.local/share/skivora";
}

WorkDirectory EnterWorkDirectory(const std::optional<std::string>& named,
                                 const std::string& installedData,
                                 const std::string& perUserDirectory) {
  WorkDirectory work;
  if (named) {
    work.kind = WorkDirectory::Kind::kNamed;
    std::string error;
    if (!files::ChangeDirectory(*named, error)) {
      work.directory = *named;
      work.error = "cannot change to " + *named + ": " + error;
      work.namedMissing = true;
      return work;
    }
    work.directory = files::CurrentDirectory();
    return work;
  }
  // A data file here, even one that is no good, is the one the user means:
  // the program then says what is wrong with it.
  if (files::Exists(std::string(kDataFileName)) || installedData.empty() ||
      perUserDirectory.empty()) {
    work.directory = files::CurrentDirectory();
    return work;
  }
  work.kind = WorkDirectory::Kind::kPerUser;
  work.directory = perUserDirectory;
  std::string error;
  if (!files::MakeDirectories(perUserDirectory, error)) {
    work.error = "cannot make the directory " + perUserDirectory + " (" + error + ")";
    return work;
  }
  if (!files::Exists(perUserDirectory + "/" + std::string(kDataFileName))) {
    if (!Seed(installedData, perUserDirectory, error)) {
      work.error = error;
      return work;
    }
    work.seeded = true;
  }
  if (!files::ChangeDirectory(perUserDirectory, error)) {
    work.error = "cannot work in " + perUserDirectory + ": " + error;
    return work;
  }
  return work;
}

WorkDirectory EnterWorkDirectory(const std::optional<std::string>& named) {
  return EnterWorkDirectory(named, InstalledDataFile(files::ExecutablePath()),
                            PerUserDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
}

WorkDirectoryClaim ClaimWorkDirectory() {
  WorkDirectoryClaim claim;
  switch (claim.lock.Take(".")) {
    case files::DirectoryLock::Outcome::kHeld:
      claim.refused = true;
      break;
    case files::DirectoryLock::Outcome::kLocked:
      claim.leftoversRemoved = RemoveLeftoverScratchFiles(kBaseName);
      break;
    case files::DirectoryLock::Outcome::kUnsupported:
      break;
  }
  return claim;
}

std::string AlreadyRunningMessage(const std::string& directory) {
  return "Skivora already runs in " + directory + "; one Skivora at a time can work there";
}

bool IsLeftoverScratchName(std::string_view name, std::string_view baseName) {
  const std::string plain = files::PlainScratchName(name);
  const std::string settingsScratch = std::string(baseName) + ".XXX";
  return plain == kPrintCanvasFile || plain == settingsScratch || IsPageScratchName(plain);
}

size_t RemoveLeftoverScratchFiles(std::string_view baseName) {
  size_t removed = 0;
  for (const std::string& name : files::OwnRegularFiles(".")) {
    if (IsLeftoverScratchName(name, baseName) && files::RemoveFile(name)) ++removed;
  }
  return removed;
}

}  // namespace skv
