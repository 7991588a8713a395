// One Skivora per working directory, and what a run leaves there: a second
// skivora or skivora-play in a directory that one already works in is
// refused in one line; the leftovers of a killed run (the canvas, a page's
// scratch file, the settings file's) are removed at the next start, and
// nothing that merely looks like them; under a file-size limit (ulimit -f)
// the programs say what could not be written instead of being killed by
// the limit's signal. The programs are started as processes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/fs/file_system.h"
#include "session/session_state.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "shell/work_directory.h"
#include "tests/test_support.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

struct ProgramRun {
  int exitCode = -1;  // -1: ended by a signal
  std::string out, err;
};

fs::path Program(const char* name) { return fs::path(SKV_BINARY_DIR) / name; }

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(dir))
    names.insert(e.path().filename().string());
  return names;
}

class InstancesTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(test::BundledDataFile().empty());
    fs::copy_file(test::BundledDataFile(), work_ / "SKV701.dat");
  }
  void TearDown() override { fs::current_path(here_); }

  // The program with its arguments, in the working directory.
  ProgramRun Start(const fs::path& program, const std::string& arguments,
                   const std::string& prefix = "") const {
    const fs::path out = output_ / "stdout", err = output_ / "stderr";
    const std::string command = "cd " + Quote(work_.Path()) + " && " + prefix + Quote(program) +
                                " " + arguments + " </dev/null >" + Quote(out) + " 2>" + Quote(err);
    const int status = std::system(command.c_str());
    ProgramRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The shell reports a program it lost to a signal as 128 + the signal.
    if (run.exitCode > 128) run.exitCode = -1;
    run.out = ReadText(out);
    run.err = ReadText(err);
    return run;
  }
  ProgramRun Play(const std::string& arguments) const {
    return Start(Program("skivora-play"), arguments);
  }

  // Settings whose first record is issue A with value, and every other
  // issue's record behind it.
  void WriteSettings(const std::string& value) const {
    fs::current_path(work_.Path());
    for (const char letter : std::string("CPTVMIJA")) {
      SessionState s;
      s.shell.baseName = kBaseName;
      s.selection.issueLetter = std::string(1, letter);
      LoadSettings(s);
      if (letter == 'A') s.selection.currentValue = value;
      SaveSettings(s);
    }
    fs::current_path(here_);
  }

  fs::path here_ = fs::current_path();
  test::TempDir work_;    // the programs' working directory
  test::TempDir output_;  // what they print and log
};

// While one Skivora works in the directory (here the test, which claims it
// as the programs do), skivora and skivora-play say so in one line and end
// with status 1, having touched nothing; once it ends, they run.
TEST_F(InstancesTest, ASecondSkivoraInTheSameDirectoryIsRefused) {
  fs::current_path(work_.Path());
  WorkDirectoryClaim claim = ClaimWorkDirectory();
  const std::string directory = files::CurrentDirectory();
  fs::current_path(here_);
  ASSERT_TRUE(claim.lock.Held());
  ASSERT_FALSE(claim.refused);

  // Without a display the real program says that before anything else, so
  // it gets no further than that line here; its refusal in a graphical
  // session is tried by the command-line test under Xvfb.
  const std::string refusal =
      "Skivora already runs in " + directory + "; one Skivora at a time can work there\n";
  struct Case {
    const char* program;
    std::string arguments;
    std::string err;
  };
  for (const Case& c :
       {Case{"skivora-play", "--keys Esc", "skivora-play: " + refusal},
        Case{"skivora-play", "--dir " + Quote(work_.Path()) + " --keys Esc",
             "skivora-play: " + refusal},
        Case{"skivora", Quote(work_.Path()),
             "Skivora: no display: a graphical session is needed to open the window (neither "
             "DISPLAY nor WAYLAND_DISPLAY is set: start Skivora in the desktop)\n"}}) {
    SCOPED_TRACE(std::string(c.program) + " " + c.arguments);
    const ProgramRun run = Start(Program(c.program), c.arguments,
                                 "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Names(work_.Path()), std::set<std::string>{"SKV701.dat"});
  }

  claim.lock.Release();
  const ProgramRun run = Play("--keys Esc");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(fs::exists(work_ / "SKV701.CFG"));
}

// What start-up takes for a leftover, by name.
TEST(LeftoverScratchFiles, OnlyTheNamesOfOurScratchFiles) {
  for (const char* ours :
       {"BMPFILE.TMP", "BMPFILE.k3J9aQ.TMP", "SKV701.XXX", "SKV701.0a1B2c.XXX", "#A4s12A.TMP",
        "#A16s1.TMP", "#M4o21.Zz9Zz9.TMP", "%A4sC2-1.TMP", "%T4oOF1-3.abcdef.TMP", "#V20o14a.TMP"})
    EXPECT_TRUE(IsLeftoverScratchName(ours, "SKV701")) << ours;
  for (const char* theirs : {"bmpfile.tmp",     "BMPFILE.TMP~",
                             "BMPFILE.TMP.bak", "BMPFILE.k3J9a.TMP",
                             "BMPFILE.BMP",     "SKV701.XXX.old",
                             "SKV701.CFG",      "SKV701.dat",
                             "SKV701.dat.tmp",  "SKV701.dat.k3J9aQ.tmp",
                             "OTHER.XXX",       "#A4s12A.BMP",
                             "#A4s12A.tmp",     "#A4s12A.TMP.bak",
                             "#notes.TMP",      "#a4s1.TMP",
                             "#A.TMP",          "#A4 s1.TMP",
                             "A4s12A.TMP",      "notes.TMP",
                             "%.TMP",           ".TMP"})
    EXPECT_FALSE(IsLeftoverScratchName(theirs, "SKV701")) << theirs;
}

// A print killed in its middle (SIGKILL: nothing of the program runs after
// it) leaves its page's scratch file (and, from an earlier version whose
// canvas was a file, BMPFILE.TMP); the next start removes them, and only
// them.
TEST_F(InstancesTest, AKilledPrintsLeftoversAreGoneAfterTheNextStart) {
  WriteSettings("16s");
  std::string keys = "Enter";
  for (int i = 0; i < 40; ++i) keys += " F9 x";
  keys += " Esc Esc";
  bool caught = false;
  for (int attempt = 0; attempt < 20 && !caught; ++attempt) {
    const std::string runner = Program("skivora-play").string();
    const std::string dir = work_.Path().string();
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr))
        ::_exit(120);
      ::execl(runner.c_str(), runner.c_str(), "--dir", dir.c_str(), "--keys", keys.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(121);
    }
    ASSERT_GT(pid, 0);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (std::chrono::steady_clock::now() < giveUp && ::waitpid(pid, &status, WNOHANG) == 0) {
      if (fs::exists(work_ / "#A16s1.TMP")) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        caught = fs::exists(work_ / "#A16s1.TMP");
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!caught) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
    }
  }
  ASSERT_TRUE(caught) << "the print was never caught with its scratch files";
  ASSERT_TRUE(fs::exists(work_ / "SKV701.CFG"));

  // The canvas file an earlier version left, a settings scratch file of a
  // save killed as well, and what is not ours.
  test::WriteBytes(work_ / "BMPFILE.TMP", std::vector<uint8_t>(4704, '0'));
  test::WriteBytes(work_ / "SKV701.XXX", {' ', '3'});
  test::WriteBytes(work_ / "SKV701.a1B2c3.XXX", {});
  const std::vector<std::string> similar = {"bmpfile.tmp",    "#A16s1.TMP.bak", "#notes.TMP",
                                            "SKV701.XXX.old", "#A16s1.tmp",     "A16s1.TMP",
                                            "SKV701.dat.tmp"};
  for (const std::string& name : similar) test::WriteBytes(work_ / name, {'m', 'i', 'n', 'e'});
  fs::create_directory(work_ / "#A4s1A.TMP");
  fs::create_symlink("SKV701.dat", work_ / "%A4sC2-1.TMP");
  // A file of another user's is never ours either (where we may give one away).
  test::WriteBytes(work_ / "#A4s1B.TMP", {'t', 'h', 'e', 'i', 'r', 's'});
  const bool givenAway = ::chown((work_ / "#A4s1B.TMP").c_str(), 65534, 65534) == 0;
  if (!givenAway) fs::remove(work_ / "#A4s1B.TMP");

  const ProgramRun run = Play("--keys Esc");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::set<std::string> expected = {"SKV701.dat", "SKV701.CFG", "#A4s1A.TMP", "%A4sC2-1.TMP"};
  expected.insert(similar.begin(), similar.end());
  if (givenAway) expected.insert("#A4s1B.TMP");
  // A page that was finished before the kill stays, of course.
  if (fs::exists(work_ / "#A16s1.BMP")) expected.insert("#A16s1.BMP");
  EXPECT_EQ(Names(work_.Path()), expected);
  for (const std::string& name : similar)
    EXPECT_EQ(test::ReadBytes(work_ / name), (std::vector<uint8_t>{'m', 'i', 'n', 'e'})) << name;
}

// Under a file-size limit the programs are not ended by its signal: the
// write fails with its status, the program says so (the page's red
// message, the settings file's console line, skvdata's error), ends as it
// would otherwise, and leaves no scratch file.
TEST_F(InstancesTest, UnderAFileSizeLimitEveryProgramSaysWhatCouldNotBeWritten) {
  WriteSettings("16s");
  const std::string settings = ReadText(work_ / "SKV701.CFG");
  test::FileSizeLimit limit;
  // The limit's signal is left as it is: the programs ignore it themselves.
  const auto limited = [&](uint64_t bytes, const std::function<ProgramRun()>& run) {
    limit.Set(bytes, test::FileSizeLimit::Signal::kLeftAlone);
    const ProgramRun result = run();
    limit.Restore();
    return result;
  };
  auto scratchLeft = [&] {
    std::vector<std::string> left;
    for (const std::string& name : Names(work_.Path())) {
      const std::string plain = files::PlainScratchName(name);
      if (plain.ends_with(".TMP") || plain.ends_with(".XXX") || plain.ends_with(".tmp"))
        left.push_back(name);
    }
    return left;
  };

  {
    SCOPED_TRACE("a page beyond the limit");
    const fs::path log = output_ / "page.log";
    const ProgramRun run = limited(1 << 20, [&] {
      return Play("--keys \"Enter F9 x Esc Esc\" --log " + Quote(log.string()));
    });
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string events = ReadText(log);
    EXPECT_NE(events.find("\tFilen #A16s1.BMP kunne ikke skrives\n"), std::string::npos);
    EXPECT_NE(events.find("\tFilen bliver for stor til systemet.\n"), std::string::npos)
        << events.substr(0, 2000);
    EXPECT_FALSE(fs::exists(work_ / "#A16s1.BMP"));
    EXPECT_EQ(scratchLeft(), std::vector<std::string>{});
  }
  {
    SCOPED_TRACE("a settings save beyond the limit");
    // Down changes the value: a save that leaves the file as it is has
    // nothing to fail at.
    const ProgramRun run =
        limited(settings.size() / 2, [&] { return Play("--keys \"A Down Esc\""); });
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\n  SKV701.CFG cannot be saved (File too large): the settings stay "
                           "as they were  \n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(ReadText(work_ / "SKV701.CFG"), settings);
    EXPECT_EQ(scratchLeft(), std::vector<std::string>{});
  }
  {
    SCOPED_TRACE("skvdata build beyond the limit");
    test::TempDir tree;
    tree.Write("src/a.bin", std::string(4096, 'x'));
    tree.Write("src/manifest.txt", "AINFOF1 bytes a.bin\n");
    const fs::path out = work_ / "OUT.dat";
    const ProgramRun run = limited(1024, [&] {
      return Start(Program("skvdata"), "build --partial " + Quote((tree / "src").string()) +
                                           " -o " + Quote(out.string()));
    });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("OUT.dat: cannot write the data file: File too large"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(scratchLeft(), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(out));
  }
}

}  // namespace
}  // namespace skv
