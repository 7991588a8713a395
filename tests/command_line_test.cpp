// The program's command line and the choice of its working directory: the
// directory named, the current one when it holds a data file, or the
// per-user directory of an installed Skivora, made and seeded on the first
// start.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "shell/program.h"
#include "shell/work_directory.h"
#include "tests/test_support.h"

namespace skv {
namespace {

namespace fs = std::filesystem;
using Action = CommandLine::Action;

// An absent directory is nullopt, which keeps "none given" apart from an empty name. The string
// views point at literals, so they outlive the table.
struct ParseCase {
  std::vector<std::string_view> arguments;
  Action action;
  std::optional<std::string> directory;
  std::string problem;
};

TEST(CommandLineTest, ArgumentsGiveTheActionTheDirectoryOrTheProblem) {
  // The first of two actions wins, but a bad option refuses the whole line even after "--help". A
  // lone "-" is a directory name, and after "--" everything is one, so "--help" can be named
  // there.
  const std::vector<ParseCase> cases = {
      {{}, Action::kRun, std::nullopt, ""},
      {{"run"}, Action::kRun, "run", ""},
      {{"/data/skivora"}, Action::kRun, "/data/skivora", ""},
      {{"--help"}, Action::kHelp, std::nullopt, ""},
      {{"-h"}, Action::kHelp, std::nullopt, ""},
      {{"--version"}, Action::kVersion, std::nullopt, ""},
      {{"--version", "--help"}, Action::kVersion, std::nullopt, ""},
      {{"dir", "--help"}, Action::kHelp, "dir", ""},
      {{"-"}, Action::kRun, "-", ""},
      {{"--", "--help"}, Action::kRun, "--help", ""},
      {{"--", "-odd"}, Action::kRun, "-odd", ""},
      {{"--bogus"}, Action::kRefused, std::nullopt, "unknown option --bogus"},
      {{"-v"}, Action::kRefused, std::nullopt, "unknown option -v"},
      {{"--help=yes"}, Action::kRefused, std::nullopt, "unknown option --help=yes"},
      {{"--help", "--bogus"}, Action::kRefused, std::nullopt, "unknown option --bogus"},
      {{"a", "b"}, Action::kRefused, "a", "only one directory can be given"},
      {{""}, Action::kRefused, std::nullopt, "the directory name is empty"},
  };
  for (const ParseCase& c : cases) {
    // The brackets make an empty argument visible in a failure message, as "[]", and show where
    // each argument ends.
    std::string shown;
    for (std::string_view a : c.arguments) shown += "[" + std::string(a) + "]";
    SCOPED_TRACE(shown);
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action);
    // A refused line is judged by its action and problem alone, so the "a" in the row with two
    // directories is not compared.
    if (c.action != Action::kRefused) {
      EXPECT_EQ(line.directory, c.directory);
    }
    // Compared for every row, so an accepted line must also leave the problem empty.
    EXPECT_EQ(line.problem, c.problem);
  }
}

TEST(CommandLineTest, UsageAndVersion) {
  EXPECT_EQ(VersionLine(), "SKIVORA Version 7.01");
  const std::string usage = UsageText();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // remaining text is checked just for the words it must contain.
  EXPECT_EQ(usage.rfind("usage: skivora [DIR]\n", 0), 0u) << usage;
  EXPECT_NE(usage.find("--help"), std::string::npos);
  EXPECT_NE(usage.find("--version"), std::string::npos);
  EXPECT_NE(usage.find(".local/share/skivora"), std::string::npos);
  EXPECT_EQ(usage.back(), '\n');
}

TEST(WorkDirectoryTest, PerUserDirectoryFollowsTheBaseDirectoryRules) {
  // Plain pointers, so that an unset variable (null) and an empty one are separate cases, as
  // getenv would deliver them.
  struct Case {
    const char* xdg;
    const char* home;
    std::string expected;
  };
  // An absolute first path wins and gets "/skivora". Otherwise an absolute home gets
  // "/.local/share/skivora", without a doubled slash for "/home/ida/" or "/". With neither, the
  // result is empty.
  const std::vector<Case> cases = {
      {nullptr, "/home/ida", "/home/ida/.local/share/skivora"},
      {nullptr, "/home/ida/", "/home/ida/.local/share/skivora"},
      {"/srv/xdg", "/home/ida", "/srv/xdg/skivora"},
      {"relative/xdg", "/home/ida", "/home/ida/.local/share/skivora"},  // ignored
      {"", "/home/ida", "/home/ida/.local/share/skivora"},
      {"/srv/xdg", nullptr, "/srv/xdg/skivora"},
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
      {nullptr, "relative", ""},
      {nullptr, "/", "/.local/share/skivora"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(PerUserDirectory(c.xdg, c.home), c.expected);
  }
}

TEST(WorkDirectoryTest, TheInstalledDataFileLiesBesideTheProgramsDirectory) {
  test::TempDir prefix;
  // The program file itself is never created: the answer depends on its path and on the data file
  // only. This first call shows that a missing data file gives an empty result.
  EXPECT_EQ(InstalledDataFile((prefix / "bin/skivora").string()), "");
  prefix.Write("share/skivora/SKV701.dat", "data");
  EXPECT_EQ(InstalledDataFile((prefix / "bin/skivora").string()),
            (prefix / "share/skivora/SKV701.dat").string());
  // An empty path or a bare program name has no directory to start from, so neither gives a data
  // file.
  EXPECT_EQ(InstalledDataFile(""), "");
  EXPECT_EQ(InstalledDataFile("skivora"), "");
  // A directory of that name is no data file.
  test::TempDir other;
  fs::create_directories(other / "share/skivora/SKV701.dat");
  EXPECT_EQ(InstalledDataFile((other / "bin/skivora").string()), "");
}

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// so a comparison with expected text then fails.
std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each case runs in a fresh directory and goes back where it started.
class EnterWorkDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the installed copy and an empty start directory exist at first. The per-user directory
    // is left out on purpose, so its existence shows whether the code under test made it.
    root_.Write("prefix/share/skivora/SKV701.dat", "installed data");
    fs::create_directories(root_ / "start");
    fs::current_path(root_ / "start");
  }
  // Runs before the members are destroyed, even after a failed assertion, so the process has left
  // root_ by the time that goes away.
  void TearDown() override { fs::current_path(here_); }

  std::string Installed() const { return (root_ / "prefix/share/skivora/SKV701.dat").string(); }
  std::string UserDir() const { return (root_ / "home/.local/share/skivora").string(); }
  static std::string Now() { return fs::current_path().string(); }

  // Initialized when the fixture is constructed, before SetUp changes the directory; set any
  // later, it would record the test's own directory.
  fs::path here_ = fs::current_path();
  test::TempDir root_;
};

TEST_F(EnterWorkDirectoryTest, WithoutADataFileHereTheInstalledOneSeedsThePerUserDirectory) {
  const WorkDirectory work = EnterWorkDirectory(std::nullopt, Installed(), UserDir());
  ASSERT_TRUE(work.ok()) << work.error;
  EXPECT_EQ(work.kind, WorkDirectory::Kind::kPerUser);
  EXPECT_TRUE(work.seeded);
  EXPECT_EQ(Now(), UserDir());
  EXPECT_EQ(Contents(fs::path(UserDir()) / "SKV701.dat"), "installed data");
  // The copy must not leave a temporary file behind beside the finished one.
  EXPECT_FALSE(fs::exists(fs::path(UserDir()) / "SKV701.dat.tmp"));
  EXPECT_TRUE(fs::is_empty(root_ / "start"));
  // The directories made are the user's own.
  EXPECT_EQ(fs::status(UserDir()).permissions() & fs::perms::all, fs::perms::owner_all);

  // The next start finds its data file there and leaves it, whatever it holds.
  fs::current_path(root_ / "start");
  // Different contents from the installed file, so that a second seeding would show as "installed
  // data".
  test::WriteBytes(fs::path(UserDir()) / "SKV701.dat", {'m', 'i', 'n', 'e'});
  const WorkDirectory again = EnterWorkDirectory(std::nullopt, Installed(), UserDir());
  ASSERT_TRUE(again.ok()) << again.error;
  EXPECT_FALSE(again.seeded);
  EXPECT_EQ(Now(), UserDir());
  EXPECT_EQ(Contents(fs::path(UserDir()) / "SKV701.dat"), "mine");
}

TEST_F(EnterWorkDirectoryTest, ADataFileHereIsUsedEvenWhenItIsNoGood) {
  // A directory of that name counts as a data file here, whereas InstalledDataFile passes over
  // one.
  for (const bool directory : {false, true}) {
    SCOPED_TRACE(directory ? "a directory named SKV701.dat" : "a data file");
    fs::current_path(root_ / "start");
    // Clears what the first pass left, since the second needs the same name for a directory.
    fs::remove_all(root_ / "start/SKV701.dat");
    if (directory)
      fs::create_directory(root_ / "start/SKV701.dat");
    else
      root_.Write("start/SKV701.dat", "local");
    const WorkDirectory work = EnterWorkDirectory(std::nullopt, Installed(), UserDir());
    ASSERT_TRUE(work.ok()) << work.error;
    EXPECT_EQ(work.kind, WorkDirectory::Kind::kCurrent);
    EXPECT_EQ(Now(), (root_ / "start").string());
    // The installed file was available too, so this shows that the local one kept the per-user
    // directory from being made.
    EXPECT_FALSE(fs::exists(UserDir()));
  }
}

TEST_F(EnterWorkDirectoryTest, WithoutAnInstalledDataFileTheProgramStaysHere) {
  // Either half missing is enough: no installed file, or no per-user directory to put it in. Both
  // count as success, not as an error. The type written on the first pair also serves the second.
  for (const auto& [installed, userDir] :
       {std::pair<std::string, std::string>{"", UserDir()}, {Installed(), ""}}) {
    const WorkDirectory work = EnterWorkDirectory(std::nullopt, installed, userDir);
    ASSERT_TRUE(work.ok()) << work.error;
    EXPECT_EQ(work.kind, WorkDirectory::Kind::kCurrent);
    EXPECT_EQ(Now(), (root_ / "start").string());
    EXPECT_FALSE(fs::exists(UserDir()));
  }
}

TEST_F(EnterWorkDirectoryTest, ANamedDirectoryIsUsedAsItIs) {
  fs::create_directories(root_ / "named");
  // The name is relative to the start directory, while the result reports the full path.
  const WorkDirectory work = EnterWorkDirectory("../named", Installed(), UserDir());
  ASSERT_TRUE(work.ok()) << work.error;
  EXPECT_EQ(work.kind, WorkDirectory::Kind::kNamed);
  EXPECT_EQ(work.directory, (root_ / "named").string());
  EXPECT_EQ(Now(), (root_ / "named").string());
  EXPECT_FALSE(fs::exists(root_ / "named/SKV701.dat")) << "a named directory is not seeded";
  EXPECT_FALSE(fs::exists(UserDir()));

  // The first call moved into "named", so the start directory is restored to give the unchanged
  // directory after the failure a known value.
  fs::current_path(root_ / "start");
  const WorkDirectory missing = EnterWorkDirectory("../nowhere", Installed(), UserDir());
  EXPECT_FALSE(missing.ok());
  EXPECT_TRUE(missing.namedMissing);
  EXPECT_NE(missing.error.find("../nowhere"), std::string::npos) << missing.error;
  EXPECT_EQ(Now(), (root_ / "start").string());
}

TEST_F(EnterWorkDirectoryTest, APerUserDirectoryThatCannotBeMadeIsReported) {
  // A plain file in the middle of the path makes creating the directories below it fail.
  root_.Write("home/.local/share", "a file where a directory belongs");
  const WorkDirectory work = EnterWorkDirectory(std::nullopt, Installed(), UserDir());
  EXPECT_FALSE(work.ok());
  // The flag is kept for a directory the user named; here none was, and the error text gives the
  // per-user path instead.
  EXPECT_FALSE(work.namedMissing);
  EXPECT_NE(work.error.find(UserDir()), std::string::npos) << work.error;
  EXPECT_EQ(Now(), (root_ / "start").string());
}

TEST(MissingDataFileTest, TheAdviceSaysWhereItLookedAndHowToGetADataFile) {
  // The path goes in as UTF-8 and must come out in the console's encoding, so two bytes become
  // one.
  const std::vector<std::string> plain = MissingDataFileAdvice("/home/ida/frim\xc3\xa6rker", "");
  ASSERT_FALSE(plain.empty());
  // Code page 850 on the console: "æ" is 0x91.
  EXPECT_EQ(plain[0], "  Skivora looked for it in /home/ida/frim\x91rker");
  // The lines are joined so that the searches do not depend on which line holds which advice.
  std::string all;
  for (const std::string& line : plain) all += line + "\n";
  EXPECT_NE(all.find("skivora DIR"), std::string::npos) << all;
  EXPECT_NE(all.find("run/SKV701.dat"), std::string::npos) << all;
  EXPECT_NE(all.find("skvdata build"), std::string::npos) << all;
  EXPECT_EQ(all.find("installed"), std::string::npos) << all;

  const std::vector<std::string> installed =
      MissingDataFileAdvice("/tmp/x", "/opt/skivora/share/skivora/SKV701.dat");
  // An installed data file adds exactly one line, the copy command with both paths; the loop
  // accepts it at any place in the list.
  EXPECT_EQ(installed.size(), plain.size() + 1);
  bool named = false;
  for (const std::string& line : installed)
    named =
        named || line.find("cp /opt/skivora/share/skivora/SKV701.dat /tmp/x") != std::string::npos;
  EXPECT_TRUE(named);
}

}  // namespace
}  // namespace skv
