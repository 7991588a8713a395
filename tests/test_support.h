// Fixture helpers shared by the tests: a scratch directory that cleans up
// after itself, and small data files built by our own compiler from sources
// given inline in the test.
//
//   auto fx = skv::test::BuildFixture({{"info.txt", "Linje 1\n"}},
//                                     "AINFOF1 text info.txt record=160\n");
//   ASSERT_TRUE(fx.result.ok) << fx.result.message;
//   skv::SessionState s;
//   ASSERT_TRUE(skv::test::OpenDataFile(s, fx.dataFile));
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "tools/compiler/data_compiler.h"

namespace skv {
struct SessionState;
}

namespace skv::test {

// A fresh directory below the system's temporary directory, removed with
// everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(TempDir&& other) noexcept;
  TempDir& operator=(TempDir&& other) noexcept;
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(std::string_view relative) const { return path_ / relative; }
  // Writes a file below the directory, creating its parent directories.
  void Write(std::string_view relative, std::string_view content) const;

 private:
  std::filesystem::path path_;
};

// A built data file and the directory that holds it (and its sources below
// "src/"); the file lives as long as the fixture.
struct DataFixture {
  TempDir dir;
  compiler::Result result;          // the compiler's verdict
  std::filesystem::path dataFile;   // dir/SKV701.dat; absent when result is not ok
  std::filesystem::path sourceDir;  // dir/src
};

// Writes files (relative path -> content) and manifest.txt below src/ and
// compiles them with BuildDataFile.
DataFixture BuildFixture(const std::map<std::string, std::string>& files,
                         std::string_view manifest);

// The demonstration data file the build compiled into its run/ directory, or,
// when the build has none, one compiled once here from the sample sources by
// the same code. Empty when neither could be had.
const std::filesystem::path& BundledDataFile();

// Opens s.data.file on a data file; false when it cannot be read.
bool OpenDataFile(SessionState& s, const std::filesystem::path& dataFile);

// An event log that keeps what the program reported, for assertions on the
// texts drawn, beeps, screens entered and files written or deleted.
struct TextEvent {
  int x, y;
  Colour colour;
  std::string text;  // code page 850
};
class RecordingLog : public EventLog {
 public:
  void Text(int x, int y, Colour colour, std::string_view cp850) override {
    texts.push_back({x, y, colour, std::string(cp850)});
  }
  void Beep() override { ++beeps; }
  void Screen(std::string_view name) override { screens.emplace_back(name); }
  void File(std::string_view what, std::string_view name) override {
    files.push_back(std::string(what) + " " + std::string(name));
  }
  std::vector<TextEvent> texts;
  int beeps = 0;
  std::vector<std::string> screens;
  std::vector<std::string> files;  // "written NAME" / "deleted NAME"
};

// A window image against a golden image below tests/files/golden/. With
// SKV_UPDATE_GOLDEN=1 in the environment the golden image is rewritten
// first. On a mismatch the image drawn is written to the system's temporary
// directory and the message says where, and which pixels differ.
struct GoldenComparison {
  bool same = false;
  std::string message;
};
GoldenComparison CompareWithGolden(const Image& shot, const std::string& goldenFile);

// Runs the whole program on the headless platform in a fresh working
// directory with the bundled data file and a settings file of one line
// (the window size, " 2" to " 4"), keys from a key script, and returns the
// window image of its shot "golden". False with a message when the run
// fails or takes no shot.
bool ShotOfProgramRun(const std::string& settingsLine, const std::string& keys, Image& shot,
                      std::string& message);

// A golden image of a screen reached from the start screen: the image file
// below tests/files/golden/, line 1 of the settings file (the window size)
// and the keys up to the shot. The check runs the keys, takes the shot, and
// leaves with two Esc.
struct ScreenGoldenCase {
  const char* file;
  const char* settings;
  const char* keys;
};
void PrintTo(const ScreenGoldenCase& c, std::ostream* os);
void ExpectScreenMatchesGolden(const ScreenGoldenCase& c);

// Whole-file helpers for checks on written files.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);

// The file-size limit of the test process (ulimit -f), which stands in for a
// disk that fills up. In the process itself the limit's signal is ignored,
// as the programs ignore it; for programs the test starts (which inherit
// the limit) the signal can be left as it is, so that a program that did
// not ignore it would be ended by it.
class FileSizeLimit {
 public:
  enum class Signal { kIgnored, kLeftAlone };
  void Set(uint64_t bytes, Signal signal = Signal::kIgnored);
  void Restore();
  ~FileSizeLimit() { Restore(); }

 private:
  bool set_ = false;
  bool signalChanged_ = false;
  uint64_t previousCurrent_ = 0;
  void (*previousHandler_)(int) = nullptr;
};

// A disk of a few bytes mounted over a directory, in a mount namespace of
// the test process's own, and entered: a disk that is really full. Only the
// superuser can make one; Mount says whether it could. Unmount goes back to
// the directory beneath.
class SmallDisk {
 public:
  bool Mount(const std::filesystem::path& directory, size_t bytes);
  void Unmount();
  ~SmallDisk() { Unmount(); }

 private:
  std::filesystem::path directory_;
};

// Marks a file immutable (chattr +i) or takes the mark off; false where the
// file system or the user's rights do not allow it.
bool SetImmutable(const std::filesystem::path& file, bool immutable);

}  // namespace skv::test
