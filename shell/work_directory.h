// Where the program works. The directory named on the command line; else
// the current directory when it holds a data file; else, when Skivora is
// installed, the per-user directory (the XDG data home, skivora/ in it),
// made on the first start and seeded with the installed data file. The
// settings file and the schema pictures are written wherever the program
// works.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/fs/file_system.h"

namespace skv {

// The installed data file that belongs to a program file: PREFIX/bin/skivora
// has PREFIX/share/skivora/SKV701.dat. "" when there is none.
std::string InstalledDataFile(const std::string& executablePath);

// XDG_DATA_HOME/skivora when XDG_DATA_HOME is an absolute name, else
// HOME/.local/share/skivora; "" without a usable HOME.
std::string PerUserDirectory(const char* xdgDataHome, const char* home);

struct WorkDirectory {
  enum class Kind { kNamed, kCurrent, kPerUser };
  Kind kind = Kind::kCurrent;
  std::string directory;      // absolute where it can be told
  bool seeded = false;        // the installed data file was copied there just now
  std::string error;          // not empty: the directory could not be entered or made ready
  bool namedMissing = false;  // the error is about the directory named on the command line
  bool ok() const { return error.empty(); }
};

// Chooses the directory and makes it the working directory. installedData
// and perUserDirectory are "" when there are none.
WorkDirectory EnterWorkDirectory(const std::optional<std::string>& named,
                                 const std::string& installedData,
                                 const std::string& perUserDirectory);

// The same with the installed data file of the running program and the
// per-user directory of the environment.
WorkDirectory EnterWorkDirectory(const std::optional<std::string>& named);

// One Skivora at a time in a working directory: two would write the same
// settings file and the same pages. The claim is an advisory lock on the
// working directory, which holds the settings file, kept for the whole run
// (every read-modify-write of the settings file happens under it) and let
// go however the process ends. skivora and skivora-play take it alike.
struct WorkDirectoryClaim {
  files::DirectoryLock lock;
  bool refused = false;  // another Skivora works there: the program does not start
  size_t leftoversRemoved = 0;
};

// Claims the current directory (shown as directory in the refusal) and,
// once it is ours, removes what killed runs left there
// (RemoveLeftoverScratchFiles). Where the file system takes no such lock
// the program runs unclaimed and leaves every file as it is: without the
// lock a file that looks left over may be another instance's.
WorkDirectoryClaim ClaimWorkDirectory();

// The one line a second Skivora in the same directory says before it ends.
std::string AlreadyRunningMessage(const std::string& directory);

// Whether a file of the working directory is a scratch file a run of
// Skivora made and a killed run left, by its name alone (baseName
// "SKV701"): the print canvas BMPFILE.TMP, the scratch file of a page
// ("#A4s1A.TMP", "%A4sC2-1.TMP") and the settings file's SKV701.XXX, each
// also with the unique part a scratch name gets when its plain name is
// taken ("BMPFILE.k3J9aQ.TMP"). Nothing else: not a page, not the data
// file's scratch copy (a data build, which takes no lock, may be writing
// it), not "bmpfile.tmp" or "#A4s1A.TMP.bak".
bool IsLeftoverScratchName(std::string_view name, std::string_view baseName);

// Removes the leftovers of the current directory: regular files of this
// user's (never a link, a directory or another user's file) whose names
// IsLeftoverScratchName takes. Returns how many went.
size_t RemoveLeftoverScratchFiles(std::string_view baseName);

}  // namespace skv
