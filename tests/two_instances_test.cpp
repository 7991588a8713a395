// Two or more Skivoras in one working directory at the same time, as a
// double click or a second window makes them. The programs refuse the
// second one (instances_test.cpp); these tests run whole programs in forked
// processes without that claim, as the programs run on a file system that
// takes no lock, and show that the scratch files alone keep every page and
// every settings record whole: each process writes its files under names
// of its own and never removes or renames another's.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fs/file_system.h"
#include "platform/headless/event_log_file.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/key_script.h"
#include "session/session_state.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "tests/test_support.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

constexpr uintmax_t kPageBytes = 3886742;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

size_t CountLines(const std::string& text, const std::string& line) {
  size_t count = 0;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) count += l == line ? 1 : 0;
  return count;
}

// One run of the whole program in a process of its own, in the working
// directory, on the keys, with its events logged to log. Returns the pid.
pid_t StartProgram(const fs::path& work, const std::string& keys, const fs::path& log) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  // The child: no test framework, only the program.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) ::_exit(120);
  fs::current_path(work);
  EventLogFile events;
  if (!events.Open(log)) ::_exit(121);
  HeadlessPlatform platform;
  platform.SetToday({2024, 3, 5});
  platform.SetScript(ParseKeyScript(keys).steps);
  platform.SetEventLog(&events);
  auto session = std::make_unique<SessionState>();
  const int result = RunProgram(platform, *session);
  platform.SetEventLog(nullptr);
  events.Close();
  std::fflush(nullptr);
  ::_exit(result);
}

// A program started by StartProgram, waited for.
class Program {
 public:
  explicit Program(pid_t pid) : pid_(pid) {}
  bool Running() {
    if (done_) return false;
    const pid_t ended = ::waitpid(pid_, &status_, WNOHANG);
    done_ = ended == pid_ || ended < 0;
    return !done_;
  }
  // Whether it ran to its end with status 0.
  bool EndedWell() {
    if (!done_) done_ = ::waitpid(pid_, &status_, 0) == pid_;
    return done_ && WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
  }

 private:
  pid_t pid_;
  int status_ = 0;
  bool done_ = false;
};

// Any file of the working directory that is a scratch file (a canvas, a
// page's or the settings file's), under its plain name or a unique one.
std::vector<std::string> ScratchFilesLeft(const fs::path& work) {
  std::vector<std::string> left;
  for (const fs::directory_entry& entry : fs::directory_iterator(work)) {
    const std::string plain = files::PlainScratchName(entry.path().filename().string());
    if (plain.ends_with(".TMP") || plain.ends_with(".XXX"))
      left.push_back(entry.path().filename().string());
  }
  return left;
}

class TwoInstancesTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(test::BundledDataFile().empty());
    fs::copy_file(test::BundledDataFile(), work_ / "SKV701.dat");
  }
  // The settings file of a collector who has used every offered issue, the
  // issue chosen last first with its value.
  void WriteSettings(const std::string& issue, const std::string& value) {
    const fs::path here = fs::current_path();
    fs::current_path(work_.Path());
    for (const char letter : std::string("CPTVMIJA")) {
      SessionState s;
      s.shell.baseName = kBaseName;
      s.selection.issueLetter = std::string(1, letter);
      LoadSettings(s);
      SaveSettings(s);
    }
    SessionState s;
    s.shell.baseName = kBaseName;
    s.selection.issueLetter = issue;
    LoadSettings(s);
    s.selection.currentValue = value;
    s.selection.currentPrinting = "1";
    SaveSettings(s);
    fs::current_path(here);
  }
  size_t Records() const {
    std::string content;
    files::ReadRegularFile((work_ / "SKV701.CFG").string(), kSettingsFileLimit_bytes, content);
    return CountSettingsRecords(content);
  }

  test::TempDir work_;
  test::TempDir logs_;
};

// Both print the same sheet schema again and again. Every time anybody
// looks, the page is whole or not there yet; each print that says "file
// written" wrote a whole page, none says it could not be written, and the
// last page is the very page one program alone prints.
TEST_F(TwoInstancesTest, TwoPrintingTheSamePageKeepItWhole) {
  WriteSettings("A", "16s");
  Program alone(StartProgram(work_.Path(), "Enter F9 x Esc Esc", logs_ / "alone.log"));
  ASSERT_TRUE(alone.EndedWell());
  const std::vector<uint8_t> reference = test::ReadBytes(work_ / "#A16s1.BMP");
  ASSERT_EQ(reference.size(), kPageBytes);
  fs::remove(work_ / "#A16s1.BMP");

  constexpr int kPrints = 12;
  std::string keys = "Enter";
  for (int i = 0; i < kPrints; ++i) keys += " F9 x";
  keys += " Esc Esc";
  Program first(StartProgram(work_.Path(), keys, logs_ / "first.log"));
  Program second(StartProgram(work_.Path(), keys, logs_ / "second.log"));
  std::vector<uintmax_t> partSizes;
  int looks = 0;
  while (first.Running() | second.Running()) {
    std::error_code error;
    const uintmax_t size = fs::file_size(work_ / "#A16s1.BMP", error);
    ++looks;
    if (!error && size != kPageBytes) partSizes.push_back(size);
  }
  EXPECT_TRUE(first.EndedWell());
  EXPECT_TRUE(second.EndedWell());
  EXPECT_TRUE(partSizes.empty()) << partSizes.size() << " of " << looks
                                 << " looks saw a page of another size, such as "
                                 << partSizes.front() << " bytes";
  for (const char* name : {"first.log", "second.log"}) {
    SCOPED_TRACE(name);
    const std::string log = ReadText(logs_ / name);
    EXPECT_EQ(CountLines(log, "file\twritten\t#A16s1.BMP"), size_t{kPrints});
    EXPECT_EQ(log.find("kunne ikke skrives"), std::string::npos) << "a print that failed";
  }
  EXPECT_EQ(test::ReadBytes(work_ / "#A16s1.BMP"), reference);
  EXPECT_EQ(ScratchFilesLeft(work_.Path()), std::vector<std::string>{});
}

// Four choose issues and values on the start screen, whose every pass saves
// the settings: the file always holds every issue's record, whoever looks.
TEST_F(TwoInstancesTest, TwoOnTheStartScreenKeepEveryRecord) {
  WriteSettings("A", "4s");
  ASSERT_EQ(Records(), 8u);
  const char* const choices[] = {"A", "P", "Up", "Down"};
  std::vector<Program> programs;
  for (unsigned seed = 1; seed <= 4; ++seed) {
    std::mt19937 random(seed);
    std::string keys;
    for (int i = 0; i < 1000; ++i) keys += std::string(choices[random() % 4]) + " ";
    keys += "Esc";
    programs.emplace_back(
        StartProgram(work_.Path(), keys, logs_ / ("start" + std::to_string(seed))));
  }
  size_t fewest = 8;
  int looks = 0;
  auto anyRunning = [&] {
    bool running = false;
    for (Program& program : programs) running = program.Running() || running;
    return running;
  };
  while (anyRunning()) {
    fewest = std::min(fewest, Records());
    ++looks;
  }
  for (Program& program : programs) EXPECT_TRUE(program.EndedWell());
  EXPECT_EQ(fewest, 8u) << "in " << looks << " looks";
  EXPECT_EQ(Records(), 8u);
  EXPECT_EQ(ScratchFilesLeft(work_.Path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace skv
