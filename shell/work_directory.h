// Where the program works. The directory named on the command line; else
// the current directory when it holds a data file; else, when Skivora is
// installed, the per-user directory (the XDG data home, skivora/ in it),
// made on the first start and seeded with the installed data file. The
// settings file and the schema pictures are written wherever the program
// works.
#pragma once

#include <optional>
#include <string>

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

}  // namespace skv
