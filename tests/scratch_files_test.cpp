// The files the program makes for a moment (the settings file's scratch copy
// SKV701.XXX, the print canvas BMPFILE.TMP, the data compiler's OUT.tmp):
// each is made under a name no other file has, so a link or a stale file
// left under its plain name is passed by, never written through and never
// removed (it may be another process's file in progress), and a settings
// file that is a link stays a link. Every test runs in a scratch working
// directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/fs/file_system.h"
#include "screen/primitives.h"
#include "session/session_state.h"
#include "shell/settings.h"
#include "tests/test_support.h"
#include "tools/compiler/data_compiler.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void WriteFile(const fs::path& name, const std::string& content) {
  std::ofstream(name, std::ios::binary) << content;
}

class ScratchFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(dir_.Path());
    fs::create_directory("elsewhere");
  }
  void TearDown() override { fs::current_path(previous_); }

  std::unique_ptr<SessionState> NewSession() {
    auto s = std::make_unique<SessionState>();
    s->shell.baseName = "SKV701";
    return s;
  }

  test::TempDir dir_;
  fs::path previous_;
};

// One way of making a scratch file, and how to tell that it worked.
struct ScratchWriter {
  const char* what;
  const char* name;                        // the scratch file's name
  std::function<bool(SessionState&)> run;  // true when the step succeeded
};

const ScratchWriter kWriters[] = {
    {"the settings save", "SKV701.XXX",
     [](SessionState& s) {
       LoadSettings(s);
       // A change, so that the save writes (one that changes nothing leaves
       // the file alone).
       s.screen.scaleFactor = s.screen.scaleFactor == 2 ? 4 : 2;
       const std::string scale = " " + std::to_string(s.screen.scaleFactor) + "\r\n";
       SaveSettings(s);
       return s.statusCode == 0 && ReadFile("SKV701.CFG").starts_with(scale);
     }},
    // The canvas is only a name now: whatever has it on the disk is never
    // written, followed or removed.
    {"the print canvas", kPrintCanvasFile,
     [](SessionState& s) {
       s.screen.rasterWidth = 10;
       s.screen.rasterHeight = 4;
       if (!OpenPrintCanvas(s.screen)) return false;
       RasterLine(s.screen, 0, 9, 0);
       const bool drawn = s.screen.raster.At(9) == '1' && s.screen.raster.At(10) == '0' &&
                          s.screen.raster.File() == kPrintCanvasFile;
       ClosePrintCanvas(s.screen);
       return drawn;
     }},
    {"the data compiler", "OUT.dat.tmp",
     [](SessionState&) {
       fs::create_directories("src");
       WriteFile("src/a.bin", "SECTION");
       WriteFile("src/manifest.txt", "AINFOF1 bytes a.bin\n");
       const compiler::Result built = compiler::BuildDataFile("src", "OUT.dat");
       std::string bytes;
       return built.ok && compiler::ExtractSection("OUT.dat", "AINFOF1", bytes).ok &&
              bytes == "SECTION";
     }},
};

// The names in the working directory that are the scratch name itself or a
// unique variant of it.
std::vector<std::string> ScratchNames(const std::string& plain) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    if (files::PlainScratchName(name) == plain) names.push_back(name);
  }
  return names;
}

TEST_F(ScratchFilesTest, ALinkUnderAScratchNameNeverRedirectsTheWrite) {
  for (const ScratchWriter& w : kWriters) {
    SCOPED_TRACE(w.what);
    WriteFile("elsewhere/precious", "precious");
    fs::create_symlink("elsewhere/precious", w.name);
    auto s = NewSession();
    EXPECT_TRUE(w.run(*s));
    EXPECT_EQ(ReadFile("elsewhere/precious"), "precious");
    EXPECT_EQ(fs::read_symlink(w.name), "elsewhere/precious") << "the link is left as it was";
    EXPECT_EQ(ScratchNames(w.name), std::vector<std::string>{w.name}) << "nothing else is left";
    fs::remove(w.name);
    fs::remove("elsewhere/precious");

    // A link to a file that is not there yet must not create it either.
    fs::create_symlink("elsewhere/planted", w.name);
    s = NewSession();
    EXPECT_TRUE(w.run(*s));
    EXPECT_FALSE(fs::exists("elsewhere/planted"));
    EXPECT_EQ(ScratchNames(w.name), std::vector<std::string>{w.name});
    fs::remove(w.name);
    fs::remove("SKV701.CFG");
  }
}

TEST_F(ScratchFilesTest, AStaleScratchFileIsPassedByNotWrittenInto) {
  for (const ScratchWriter& w : kWriters) {
    SCOPED_TRACE(w.what);
    // A hard link shares the file itself: writing into the stale file would
    // change the other name's content too.
    const std::string shared = "shared content that is longer than a canvas of fifty bytes";
    WriteFile("elsewhere/shared", shared);
    fs::create_hard_link("elsewhere/shared", w.name);
    auto s = NewSession();
    EXPECT_TRUE(w.run(*s));
    EXPECT_EQ(ReadFile("elsewhere/shared"), shared);
    EXPECT_EQ(ReadFile(w.name), shared) << "another process's scratch file is never removed";
    EXPECT_EQ(ScratchNames(w.name), std::vector<std::string>{w.name});
    fs::remove(w.name);
    fs::remove("elsewhere/shared");
    fs::remove("SKV701.CFG");
  }
}

// Two scratch files asked for under one name at once (two processes, or a
// name a killed run left) get two names: the plain one for the first, a
// unique variant for the second. Each is put in place whole.
TEST_F(ScratchFilesTest, TwoScratchFilesOfOneNameGetNamesOfTheirOwn) {
  files::FileReplacement first, second;
  ASSERT_TRUE(first.Begin("page.BMP", "page.TMP"));
  ASSERT_TRUE(second.Begin("page.BMP", "page.TMP"));
  EXPECT_EQ(first.Scratch(), "page.TMP");
  EXPECT_NE(second.Scratch(), "page.TMP");
  EXPECT_EQ(files::PlainScratchName(second.Scratch()), "page.TMP") << second.Scratch();
  ASSERT_TRUE(first.Append("first page"));
  ASSERT_TRUE(second.Append("second page"));
  ASSERT_TRUE(second.Commit());
  EXPECT_EQ(ReadFile("page.BMP"), "second page");
  ASSERT_TRUE(first.Commit());
  EXPECT_EQ(ReadFile("page.BMP"), "first page");
  EXPECT_TRUE(ScratchNames("page.TMP").empty());

  files::MappedScratchFile canvas, other;
  ASSERT_TRUE(canvas.Create("BMPFILE.TMP", 16, '0'));
  ASSERT_TRUE(other.Create("BMPFILE.TMP", 16, '0'));
  EXPECT_EQ(canvas.Name(), "BMPFILE.TMP");
  EXPECT_NE(other.Name(), canvas.Name());
  canvas.Data()[0] = '1';
  EXPECT_EQ(other.Data()[0], '0') << "two canvases, not one";
  canvas.Remove();
  EXPECT_TRUE(fs::exists(other.Name()));
  other.Remove();
  EXPECT_TRUE(ScratchNames("BMPFILE.TMP").empty());

  // A directory under the plain name is passed by as well.
  fs::create_directory("SKV701.XXX");
  files::WriteProblem problem;
  EXPECT_TRUE(files::ReplaceFileContent("SKV701.CFG", "SKV701.XXX", " 3\r\n", true, &problem))
      << problem.systemText;
  EXPECT_EQ(ReadFile("SKV701.CFG"), " 3\r\n");
  EXPECT_EQ(ScratchNames("SKV701.XXX"), std::vector<std::string>{"SKV701.XXX"});
  EXPECT_TRUE(fs::is_directory("SKV701.XXX"));
}

// The plain name of a scratch file: the unique part is six letters or
// digits before the last extension, and nothing else is taken for one.
TEST(PlainScratchName, TakesOffTheUniquePartOnly) {
  struct Case {
    const char* name;
    const char* plain;
  };
  for (const Case& c : {
           Case{"BMPFILE.TMP", "BMPFILE.TMP"},
           Case{"BMPFILE.k3J9aQ.TMP", "BMPFILE.TMP"},
           Case{"#A4s1A.0a1B2c.TMP", "#A4s1A.TMP"},
           Case{"SKV701.dat.Zz9Zz9.tmp", "SKV701.dat.tmp"},
           Case{"dir/SKV701.abcdef.XXX", "dir/SKV701.XXX"},
           Case{"page.abcdef", "page"},
           Case{"BMPFILE.k3J9a.TMP", "BMPFILE.k3J9a.TMP"},      // five characters
           Case{"BMPFILE.k3J9aQQ.TMP", "BMPFILE.k3J9aQQ.TMP"},  // seven
           Case{"BMPFILE.k3-9aQ.TMP", "BMPFILE.k3-9aQ.TMP"},    // not a letter or digit
           Case{"abcdef.TMP", "abcdef.TMP"},                    // no name in front
           Case{".abcdef", ".abcdef"},
       }) {
    EXPECT_EQ(files::PlainScratchName(c.name), c.plain) << c.name;
  }
}

TEST_F(ScratchFilesTest, ASettingsFileThatIsALinkIsReplacedAtItsTarget) {
  const std::string old = " 2\r\n";
  struct Case {
    const char* what;
    std::function<void()> make;  // makes SKV701.CFG
    fs::path target;             // where the settings must end up
  };
  const Case cases[] = {
      {"a link into another directory",
       [&] {
         WriteFile("elsewhere/settings.cfg", old);
         fs::create_symlink("elsewhere/settings.cfg", "SKV701.CFG");
       },
       "elsewhere/settings.cfg"},
      {"a chain of two links",
       [&] {
         WriteFile("elsewhere/settings.cfg", old);
         fs::create_symlink("settings.cfg", "elsewhere/link");
         fs::create_symlink("elsewhere/link", "SKV701.CFG");
       },
       "elsewhere/settings.cfg"},
      {"a link to a file not made yet",
       [&] { fs::create_symlink("elsewhere/settings.cfg", "SKV701.CFG"); },
       "elsewhere/settings.cfg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    auto s = NewSession();
    LoadSettings(*s);
    s->screen.scaleFactor = 4;
    SaveSettings(*s);
    EXPECT_EQ(s->statusCode, 0);
    EXPECT_TRUE(fs::is_symlink("SKV701.CFG")) << "the link stays a link";
    EXPECT_TRUE(ReadFile(c.target).starts_with(" 4\r\n\"T\"\r\n")) << ReadFile(c.target);
    EXPECT_FALSE(fs::exists(fs::symlink_status("SKV701.XXX")));
    fs::remove_all("elsewhere");
    fs::create_directory("elsewhere");
    fs::remove("SKV701.CFG");
  }
}

// A settings file linked to another file system cannot be renamed over; it
// is replaced there through a scratch copy beside it.
TEST_F(ScratchFilesTest, ASettingsFileLinkedToAnotherDiskIsReplacedThere) {
  struct stat here {
  }, there{};
  if (::stat(".", &here) != 0 || ::stat("/dev/shm", &there) != 0 || here.st_dev == there.st_dev ||
      ::access("/dev/shm", W_OK) != 0) {
    GTEST_SKIP() << "no second writable file system at /dev/shm";
  }
  std::string pattern = "/dev/shm/skivora-XXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path target = fs::path(pattern) / "settings.cfg";
  WriteFile(target, " 2\r\n");
  fs::create_symlink(target, "SKV701.CFG");
  auto s = NewSession();
  LoadSettings(*s);
  EXPECT_EQ(s->screen.scaleFactor, 2);
  s->screen.scaleFactor = 4;
  SaveSettings(*s);
  EXPECT_EQ(s->statusCode, 0);
  EXPECT_TRUE(fs::is_symlink("SKV701.CFG"));
  EXPECT_TRUE(ReadFile(target).starts_with(" 4\r\n")) << ReadFile(target);
  EXPECT_FALSE(fs::exists(fs::symlink_status("SKV701.XXX")));
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(pattern)) ++entries;
  EXPECT_EQ(entries, 1) << "no scratch copy is left beside the target";
  fs::remove_all(pattern);
}

}  // namespace
}  // namespace skv
