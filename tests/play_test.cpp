// skivora-play end to end: the runner is started as a process on the
// demonstration data set, and what it prints, writes and logs is checked.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/headless/key_script.h"
#include "session/session_state.h"
#include "shell/program.h"
#include "shell/program_routes.h"
#include "tests/test_support.h"
#include "tools/compiler/data_compiler.h"
#include "tools/sample/sample_data.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

struct PlayRun {
  int exitCode = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The screens a run's log says were entered, in order.
std::vector<std::string> ScreensOf(const std::vector<std::string>& lines) {
  std::vector<std::string> screens;
  for (const std::string& line : lines) {
    if (line.starts_with("screen\t")) screens.push_back(line.substr(7));
  }
  return screens;
}

struct Png {
  bool ok = false;
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

Png ReadPng(const fs::path& file) {
  Png png;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return png;
  image.format = PNG_FORMAT_RGB;
  png.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, png.rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return png;
  }
  png.ok = true;
  png.width = static_cast<int>(image.width);
  png.height = static_cast<int>(image.height);
  return png;
}

size_t DistinctColours(const Png& png) {
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 2 < png.rgb.size(); i += 3) {
    colours.insert(png.rgb[i] << 16 | png.rgb[i + 1] << 8 | png.rgb[i + 2]);
  }
  return colours.size();
}

std::vector<std::string> TabFields(const std::string& line) {
  std::vector<std::string> fields;
  size_t from = 0;
  for (size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1) {
    fields.push_back(line.substr(from, tab - from));
  }
  fields.push_back(line.substr(from));
  return fields;
}

// "12", "-3", "12.5", "12.25": an integer, or up to two decimals.
bool IsCoordinate(const std::string& field) {
  size_t i = field.starts_with("-") ? 1 : 0;
  const size_t digitsFrom = i;
  while (i < field.size() && std::isdigit(static_cast<unsigned char>(field[i]))) ++i;
  if (i == digitsFrom) return false;
  if (i == field.size()) return true;
  if (field[i] != '.') return false;
  const size_t decimals = field.size() - i - 1;
  if (decimals < 1 || decimals > 2) return false;
  for (++i; i < field.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(field[i]))) return false;
  }
  return true;
}

// Well-formed UTF-8 (the log converts every text from code page 850).
bool IsUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t extra = lead < 0x80             ? 0
                         : (lead & 0xE0) == 0xC0 ? 1
                         : (lead & 0xF0) == 0xE0 ? 2
                         : (lead & 0xF8) == 0xF0 ? 3
                                                 : 9;
    if (extra == 9 || i + extra >= text.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}

// text <x> <y> <#rrggbb> <text>
bool IsTextLine(const std::string& line) {
  const std::vector<std::string> f = TabFields(line);
  if (f.size() != 5 || f[0] != "text" || !IsCoordinate(f[1]) || !IsCoordinate(f[2])) return false;
  if (f[3].size() != 7 || f[3][0] != '#') return false;
  for (size_t i = 1; i < 7; ++i) {
    if (!std::isxdigit(static_cast<unsigned char>(f[3][i])) ||
        std::isupper(static_cast<unsigned char>(f[3][i])))
      return false;
  }
  return true;
}

class PlayTest : public testing::Test {
 protected:
  // The demonstration data file: the one the build made from the sample
  // sources (the tests depend on it), or, when it is missing, one compiled
  // here by the same code.
  static void SetUpTestSuite() {
    dataDir_ = new test::TempDir();
    const fs::path built = fs::path(SKV_BINARY_DIR) / "run" / "SKV701.dat";
    if (fs::exists(built)) {
      dataFile_ = built;
      return;
    }
    std::string message;
    ASSERT_TRUE(sample::WriteSampleSources(dataDir_->Path() / "src", message)) << message;
    dataFile_ = dataDir_->Path() / "SKV701.dat";
    const compiler::Result result = compiler::BuildDataFile(dataDir_->Path() / "src", dataFile_);
    ASSERT_TRUE(result.ok) << result.message;
  }
  static void TearDownTestSuite() {
    delete dataDir_;
    dataDir_ = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(fs::exists(Runner())) << "skivora-play is not built";
    fs::copy_file(DataFile(), work_ / "SKV701.dat");
  }

  static fs::path Runner() { return fs::path(SKV_BINARY_DIR) / "skivora-play"; }
  static fs::path DataFile() { return dataFile_; }

  // Runs skivora-play with the arguments (already quoted where needed) in
  // the test's working directory; stdin comes from `input`.
  PlayRun Play(const std::string& arguments, const std::string& input = "") const {
    const fs::path outFile = scratch_ / "stdout", errFile = scratch_ / "stderr";
    const fs::path inFile = scratch_ / "stdin";
    std::ofstream(inFile, std::ios::binary) << input;
    const std::string command = "cd " + Quote(work_.Path()) + " && " + Quote(Runner()) + " " +
                                arguments + " <" + Quote(inFile) + " >" + Quote(outFile) + " 2>" +
                                Quote(errFile);
    PlayRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadText(outFile);
    run.err = ReadText(errFile);
    return run;
  }

  fs::path Shots() const { return scratch_ / "shots"; }

  static test::TempDir* dataDir_;
  static fs::path dataFile_;
  test::TempDir work_;     // the program's working directory
  test::TempDir scratch_;  // shots, logs and captured output
};

test::TempDir* PlayTest::dataDir_ = nullptr;
fs::path PlayTest::dataFile_;

TEST_F(PlayTest, EscEndsTheProgramAndFinalShowsTheStartScreen) {
  const PlayRun run = Play("--keys Esc --shots " + Quote(Shots()));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 4u) << run.out;
  EXPECT_EQ(lines[0], std::string(52, '-'));
  EXPECT_NE(lines[1].find(" Skivora kan afsluttes via klik p"), std::string::npos);
  EXPECT_EQ(lines[2], std::string(52, '-'));
  EXPECT_EQ(lines[3], "keys 1 beeps 0");

  const Png png = ReadPng(Shots() / "final.png");
  ASSERT_TRUE(png.ok);
  EXPECT_EQ(png.width, 960);  // no settings file: 960 x 720
  EXPECT_EQ(png.height, 720);
  // Something was drawn: text, boxes and pictures in several colours.
  EXPECT_GE(DistinctColours(png), 4u);
}

TEST_F(PlayTest, FinalShotIsTheWindowImage) {
  ASSERT_EQ(Play("--keys Esc --shots " + Quote(Shots())).exitCode, 0);
  const Png png = ReadPng(Shots() / "final.png");
  ASSERT_TRUE(png.ok);

  // The same run in this process, on the same data file.
  const fs::path here = fs::current_path();
  fs::current_path(work_.Path());
  HeadlessPlatform platform;
  platform.SetScript(ParseKeyScript("Esc").steps);
  auto session = std::make_unique<SessionState>();
  testing::internal::CaptureStdout();
  const int result = RunProgram(platform, *session);
  testing::internal::GetCapturedStdout();
  fs::current_path(here);
  ASSERT_EQ(result, 0);

  const Image& image = platform.GetSurface().GetImage();
  ASSERT_EQ(image.width_px, png.width);
  ASSERT_EQ(image.height_px, png.height);
  size_t differing = 0;
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const uint32_t p = image.pixels[i];
    const uint32_t fromPng = png.rgb[3 * i] << 16 | png.rgb[3 * i + 1] << 8 | png.rgb[3 * i + 2];
    if ((p & 0xFFFFFFu) != fromPng) ++differing;
  }
  EXPECT_EQ(differing, 0u);
}

struct ScaleCase {
  const char* settingsLine1;
  int width, height;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << "settings line 1 '" << c.settingsLine1 << "'";
}

class PlayScaleTest : public PlayTest, public testing::WithParamInterface<ScaleCase> {};

TEST_P(PlayScaleTest, WindowSizeComesFromTheSettingsFile) {
  std::ofstream(work_ / "SKV701.CFG", std::ios::binary) << GetParam().settingsLine1 << "\r\n";
  const PlayRun run = Play("--keys Esc --shots " + Quote(Shots()));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const Png png = ReadPng(Shots() / "final.png");
  ASSERT_TRUE(png.ok);
  EXPECT_EQ(png.width, GetParam().width);
  EXPECT_EQ(png.height, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlayScaleTest,
                         testing::Values(ScaleCase{" 2", 640, 480}, ScaleCase{" 3", 960, 720},
                                         ScaleCase{" 4", 1280, 960},
                                         // anything else is the middle size
                                         ScaleCase{" 7", 960, 720}, ScaleCase{"x", 960, 720}));

TEST_F(PlayTest, ShotsKeysAndBeepsAreCounted) {
  // R and L, issues the program knows but does not offer, only beep; the
  // shot in between counts as no key.
  const PlayRun run =
      Play("--keys " + Quote("R shot:after-r L Esc") + " --shots " + Quote(Shots()));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Lines(run.out).back(), "keys 3 beeps 2");
  EXPECT_TRUE(ReadPng(Shots() / "after-r.png").ok);
  EXPECT_TRUE(ReadPng(Shots() / "final.png").ok);
}

TEST_F(PlayTest, UsedUpTokensCloseTheWindow) {
  // No Esc: the script runs out, which is the close button.
  const PlayRun run = Play("--keys " + Quote("R L") + " --shots " + Quote(Shots()));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Lines(run.out).back(), "keys 2 beeps 2");
  EXPECT_TRUE(ReadPng(Shots() / "final.png").ok);
}

TEST_F(PlayTest, ScriptFromFileAndFromStandardInput) {
  const std::string script = "# a comment line\nR   # beeps\nEsc\n";
  std::ofstream(scratch_ / "keys.txt", std::ios::binary) << script;
  const PlayRun fromFile = Play(Quote(scratch_ / "keys.txt"));
  EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err;
  EXPECT_EQ(Lines(fromFile.out).back(), "keys 2 beeps 1");

  const PlayRun fromStdin = Play("-", script);
  EXPECT_EQ(fromStdin.exitCode, 0) << fromStdin.err;
  EXPECT_EQ(Lines(fromStdin.out).back(), "keys 2 beeps 1");
}

TEST_F(PlayTest, DirOptionChoosesTheWorkingDirectory) {
  test::TempDir elsewhere;
  fs::copy_file(DataFile(), elsewhere / "SKV701.dat");
  std::ofstream(elsewhere / "SKV701.CFG", std::ios::binary) << " 2\r\n";
  fs::remove(work_ / "SKV701.dat");  // the test's own directory has no data file
  // Relative paths on the command line still mean the starting directory.
  const PlayRun run = Play("--dir " + Quote(elsewhere.Path()) + " --shots out --keys Esc");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const Png png = ReadPng(work_ / "out" / "final.png");
  ASSERT_TRUE(png.ok);
  EXPECT_EQ(png.width, 640);
}

TEST_F(PlayTest, MissingDataFileIsReportedOnTheConsole) {
  fs::remove(work_ / "SKV701.dat");
  const PlayRun run = Play("--keys Esc --shots " + Quote(Shots()));
  EXPECT_NE(run.exitCode, 0);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_GE(lines.size(), 6u) << run.out;
  EXPECT_EQ(lines[3], "  Error 1: Data-file SKV701.dat not found  ");
  // Then where it looked and how to get a data file.
  EXPECT_EQ(lines[4], "  Skivora looked for it in " + fs::canonical(work_.Path()).string());
  EXPECT_NE(run.out.find("skvdata build SRC_DIR -o SKV701.dat"), std::string::npos) << run.out;
  // The key wait after the message takes the Esc; the beep comes first.
  EXPECT_EQ(lines.back(), "keys 1 beeps 1");
  EXPECT_FALSE(fs::exists(Shots() / "final.png")) << "there never was a window";
}

// A data file that cannot serve is refused at start like a missing one,
// with a message that says what is wrong with it, a non-zero exit and the
// settings file left as it was (the program used to start on it with blank
// screens and lose the settings).
TEST_F(PlayTest, AnUnusableDataFileIsRefusedAtStartAndTheSettingsStay) {
  const std::vector<uint8_t> sound = test::ReadBytes(DataFile());
  const fs::path data = work_ / "SKV701.dat";
  auto writeBytes = [&](std::vector<uint8_t> bytes) {
    std::ofstream(data, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  };
  auto cut = [&](size_t size) {
    return [&, size] { writeBytes({sound.begin(), sound.begin() + static_cast<long>(size)}); };
  };
  auto flipped = [&](size_t at) {
    return [&, at] {
      std::vector<uint8_t> bytes = sound;
      bytes[at] ^= 0x01;
      writeBytes(bytes);
    };
  };
  const std::string error = "  Error 1: Data-file SKV701.dat ";
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string message;  // the console line, or its beginning when it ends in "("
  };
  const Case cases[] = {
      {"an empty file", cut(0), error + "is empty  "},
      {"a file cut in its index", cut(100), error + "is damaged ("},
      {"a file cut in half", cut(sound.size() / 2), error + "is damaged ("},
      {"a file without its last byte", cut(sound.size() - 1), error + "is damaged ("},
      {"a flipped byte in the index", flipped(3), error + "is damaged ("},
      {"a flipped byte in a section", flipped(sound.size() / 3), error + "is damaged ("},
      {"a directory", [&] { fs::create_directory(data); }, error + "is a directory, not a file  "},
      {"a named pipe", [&] { ASSERT_EQ(mkfifo(data.c_str(), 0644), 0); },
       error + "is a named pipe, not a file  "},
      // The memory file of a process gives an I/O error on its first bytes,
      // also to the superuser whom no permission stops.
      {"a file that cannot be read", [&] { fs::create_symlink("/proc/self/mem", data); },
       error + "cannot be read ("},
  };
  const std::string settings = " 2\r\n\"A\"\r\nsomething the program must not lose\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(data);
    c.make();
    std::ofstream(work_ / "SKV701.CFG", std::ios::binary | std::ios::trunc) << settings;
    const PlayRun run = Play("--keys Esc --shots " + Quote(Shots()));
    EXPECT_NE(run.exitCode, 0);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 5u) << run.out;
    if (c.message.ends_with("(")) {
      EXPECT_TRUE(lines[3].starts_with(c.message)) << lines[3];
      EXPECT_TRUE(lines[3].ends_with(")  ")) << lines[3];
    } else {
      EXPECT_EQ(lines[3], c.message);
    }
    EXPECT_EQ(lines[4], "keys 1 beeps 1");
    EXPECT_FALSE(fs::exists(Shots() / "final.png")) << "there never was a window";
    EXPECT_EQ(ReadText(work_ / "SKV701.CFG"), settings);
  }
  fs::remove(data);
}

TEST_F(PlayTest, LogHasOneLinePerEvent) {
  const fs::path log = scratch_ / "events.log";
  const PlayRun run = Play("--keys " + Quote("R Esc") + " --log " + Quote(log));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = Lines(ReadText(log));
  ASSERT_FALSE(lines.empty());
  // The first screen is entered before anything is drawn.
  EXPECT_TRUE(lines.front().starts_with("screen\t")) << lines.front();

  int texts = 0, beeps = 0;
  bool nonAscii = false;
  for (const std::string& line : lines) {
    if (line.starts_with("text\t")) {
      EXPECT_TRUE(IsTextLine(line)) << line;
      ++texts;
      EXPECT_TRUE(IsUtf8(line)) << line;
      for (char c : line) nonAscii |= static_cast<unsigned char>(c) >= 0x80;
    } else if (line == "beep") {
      ++beeps;
    } else {
      EXPECT_TRUE(line.starts_with("screen\t") || line.starts_with("file\t")) << line;
    }
  }
  EXPECT_GT(texts, 10);
  EXPECT_TRUE(nonAscii) << "Danish texts arrive converted from code page 850";
  EXPECT_EQ(beeps, 1) << "one beep, logged once";
}

// The fields of the log's text lines drawn after the n-th (1-based) entry of
// a screen: x, y, colour and text, in drawing order.
struct LoggedText {
  std::string x, y, colour, text;
};
std::vector<LoggedText> TextsOfVisit(const std::vector<std::string>& log, const std::string& screen,
                                     int visit) {
  std::vector<LoggedText> texts;
  int seen = 0;
  for (const std::string& line : log) {
    if (line.starts_with("screen\t")) {
      if (seen == visit) break;
      if (line == "screen\t" + screen) ++seen;
      continue;
    }
    if (seen != visit || !line.starts_with("text\t")) continue;
    std::vector<std::string> fields;
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
      const size_t tab = line.find('\t', start);
      fields.push_back(line.substr(start, tab - start));
      start = tab + 1;
    }
    texts.push_back({fields[1], fields[2], fields[3], line.substr(start)});
  }
  return texts;
}

// The result list as the screen drew it last during a visit: the text of
// each list row (x 208 and on, rows 2-24) with its colour, by row.
std::map<std::string, std::string> LastListRows(const std::vector<LoggedText>& texts) {
  std::map<std::string, std::string> rows;
  for (const LoggedText& t : texts) {
    if (std::stoi(t.x) < 208 || std::stoi(t.y) < 16 || std::stoi(t.y) > 368) continue;
    rows[t.y + "/" + t.x] = t.colour + " " + t.text;
  }
  return rows;
}

// A collector's visit to the search screen on the bundled data: issue V,
// F3, value 5 øre typed as "5o", type 2 for the second stamp of a pair,
// Enter, a page on, one line toned down, back to the start screen and F3
// again: the same list comes back with the same toned-down line.
TEST_F(PlayTest, SearchListsHitsAndKeepsTheListForTheNextVisit) {
  const fs::path log = scratch_ / "search.log";
  const PlayRun run =
      Play("--keys " + Quote("V F3 type:5o Down Down Down type:2 Enter PgDn Del Esc F3 Esc Esc") +
           " --log " + Quote(log));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("keys 15 beeps 0"), std::string::npos) << run.out;
  const std::vector<std::string> lines = Lines(ReadText(log));

  const std::vector<LoggedText> first = TextsOfVisit(lines, "search", 1);
  const std::vector<LoggedText> second = TextsOfVisit(lines, "search", 2);
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());

  // The status line (row 25 from column 26) reports the hits when the
  // search is over, in both visits alike.
  auto status = [](const std::vector<LoggedText>& texts) {
    std::string last;
    for (const LoggedText& t : texts)
      if (t.x == "200" && t.y == "384" && t.text.find("fundet") != std::string::npos) last = t.text;
    return last;
  };
  const std::string found = status(first);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.find("S\xc3\xb8ger"), std::string::npos) << "the search has ended: " << found;
  EXPECT_GT(std::stoi(found), 23) << found;  // more than a page, so PgDn pages on
  EXPECT_EQ(status(second), found);

  // Pairs of value 5 øre with type 2 on the second stamp: the first piece
  // of every list row (printing and position, column 27) starts with the
  // value, and one row is light grey after Del.
  const std::map<std::string, std::string> before = LastListRows(first);
  int rowsShown = 0;
  bool tonedDown = false;
  for (const auto& [where, row] : before) {
    if (!where.ends_with("/208")) continue;
    const std::string text = row.substr(8);  // behind "#rrggbb "
    if (text.find_first_not_of(' ') == std::string::npos) continue;
    ++rowsShown;
    EXPECT_TRUE(text.starts_with("5\xc3\xb8") || text.starts_with("***")) << where << " " << row;
    tonedDown |= row.starts_with("#c1c1c1 ");
  }
  EXPECT_EQ(rowsShown, 23) << "a full page of hits";
  EXPECT_TRUE(tonedDown) << "Del leaves one line in light grey";

  // Coming back with the same value and printing shows the same list, same
  // colours, scrolled back to its start.
  const std::map<std::string, std::string> after = LastListRows(second);
  bool sameToneDown = false;
  for (const auto& [where, row] : after)
    sameToneDown |=
        row.starts_with("#c1c1c1 ") && row.find_first_not_of(' ', 8) != std::string::npos;
  EXPECT_TRUE(sameToneDown) << "the toned-down line keeps its colour on the next visit";
}

// Typing criteria key by key on the search screen of 5 øre: the live count
// in the form changes with every change, and Enter then lists exactly as
// many lines as it said last. The log shows the count's texts.
TEST_F(PlayTest, TheLiveCountFollowsTheTypingAndEnterListsThatMany) {
  const fs::path log = scratch_ / "count.log";
  const PlayRun run =
      Play("--keys " +
           Quote("V F3 type:5o Down Down Down type:2 F3 Right type:1 & Right Enter Esc Esc") +
           " --log " + Quote(log));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("beeps 0"), std::string::npos) << run.out;
  const std::vector<LoggedText> texts = TextsOfVisit(Lines(ReadText(log)), "search", 1);

  // The count's texts in the order drawn (one a pass), each change once.
  std::vector<std::string> counts;
  std::string found;
  for (const LoggedText& t : texts) {
    if (t.x == "16" && t.y == "155") {
      EXPECT_EQ(t.colour, "#919191") << t.text;
      EXPECT_NE(t.text.find("mulig"), std::string::npos) << t.text;
      if (counts.empty() || counts.back() != t.text) counts.push_back(t.text);
    }
    if (t.x == "200" && t.y == "384" && t.text.find("fundet") != std::string::npos) found = t.text;
  }
  // 5 øre, type 2 on stamp 2, a strip of three, type 1 on stamp 3, "&".
  ASSERT_GE(counts.size(), 4u) << "one count for each change";
  for (size_t i = 1; i < counts.size(); ++i) EXPECT_NE(counts[i], counts[i - 1]);
  ASSERT_FALSE(found.empty());
  const int listed = std::stoi(found);
  std::string shown = counts.back().substr(0, counts.back().find(' '));
  std::erase(shown, '.');
  EXPECT_EQ(std::stoi(shown), listed) << counts.back() << " / " << found;
  EXPECT_GT(listed, 0);
}

// The part of a shot the result list takes (from column 28, rows 2-25, at
// 640 x 480: the cursor mark in column 26 left out), row by row.
std::vector<uint8_t> ListArea(const Png& png) {
  std::vector<uint8_t> area;
  for (int y = 16; y < 400 && y < png.height; ++y) {
    const size_t row = static_cast<size_t>(y) * static_cast<size_t>(png.width) * 3;
    area.insert(area.end(), png.rgb.begin() + static_cast<long>(row + 216 * 3),
                png.rgb.begin() + static_cast<long>(row + static_cast<size_t>(png.width) * 3));
  }
  return area;
}

// A visit to the bicoloured search from the start screen of issue T: F3,
// 4 øre, the criteria reset and an inverted frame asked for the second stamp
// of a strip of three, Enter, a page on and back, a line toned down and
// made normal again, F1-F3 after the search (the list stays as it was
// searched), and F5, which opens the bicoloured sheet view where it exists
// and otherwise beeps and leaves the screen as it was.
TEST_F(PlayTest, BicolouredSearchVisit) {
  const fs::path log = scratch_ / "bicoloured.log";
  const PlayRun run = Play(
      "--shots " + Quote(Shots()) + " --keys " +
      Quote("1 F3 type:4o Tab F3 Up Right type:o Enter PgDn PgUp Down Del Up Ins Del shot:searched "
            "F1 F2 F3 shot:strips F5 shot:f5 Esc Esc") +
      " --log " + Quote(log));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = Lines(ReadText(log));
  const std::vector<std::string> screens = ScreensOf(lines);
  ASSERT_GE(screens.size(), 2u);
  EXPECT_EQ(screens[1], "bicoloured-search");
  EXPECT_EQ(std::count(screens.begin(), screens.end(), "search"), 0);
  const std::vector<LoggedText> texts = TextsOfVisit(lines, "bicoloured-search", 1);

  // The legend of the bicoloured form and its menu.
  std::set<std::string> drawn;
  for (const LoggedText& t : texts) drawn.insert(t.text);
  for (const char* text :
       {"RM.", "OM.", "OF.", "Ret ram", "Tyk omv", "    Typer (OM.& RM.)", "\"ukendte OM\""})
    EXPECT_TRUE(drawn.count(text)) << text;

  // The count of the form, then the list of that many lines: strips whose
  // second frame is inverted, its letter in red.
  std::string count, found;
  bool redO = false, tonedDown = false;
  for (const LoggedText& t : texts) {
    if (t.x == "16" && t.y == "155") count = t.text;
    if (t.x == "200" && t.y == "384" && t.text.find("fundet") != std::string::npos) found = t.text;
    if (t.x == "336" && t.text == "O" && t.colour == "#e2262b") redO = true;
    if (t.x == "208" && t.colour == "#c1c1c1" && t.text.starts_with("4\xc3\xb8")) tonedDown = true;
  }
  ASSERT_FALSE(count.empty());
  ASSERT_FALSE(found.empty());
  std::string number = count.substr(0, count.find(' '));
  std::erase(number, '.');
  EXPECT_EQ(std::stoi(number), std::stoi(found)) << count << " / " << found;
  EXPECT_GT(std::stoi(found), 23);
  EXPECT_TRUE(redO) << "the inverted frame's letter in red";
  EXPECT_TRUE(tonedDown) << "Del leaves a line in light grey";

  // F1-F3 after the search change the strip of the next search only.
  const Png searched = ReadPng(Shots() / "searched.png");
  const Png strips = ReadPng(Shots() / "strips.png");
  ASSERT_TRUE(searched.ok && strips.ok);
  EXPECT_TRUE(ListArea(searched) == ListArea(strips));

  const Png f5 = ReadPng(Shots() / "f5.png");
  ASSERT_TRUE(f5.ok);
  if (std::count(screens.begin(), screens.end(), "bicoloured-sheet") == 0) {
    // The bicoloured sheet view is not part of the program yet: a beep, and
    // the screen, form and list as they were.
    EXPECT_NE(run.out.find("beeps 1"), std::string::npos) << run.out;
    EXPECT_TRUE(f5.rgb == strips.rgb);
  } else {
    EXPECT_EQ(screens[2], "bicoloured-sheet");
    EXPECT_FALSE(f5.rgb == strips.rgb);
  }
}

// A visit to the sheet view on the bundled data: Enter from the start
// screen on 4 skilling 1864, every printing with PgDn and back with PgUp,
// the four sheets of printing 4 with A/B/C/D/S, the description on and off,
// a printing and a value refused and accepted, the search and back with F5.
TEST_F(PlayTest, SheetViewVisitThroughThePrintings) {
  const fs::path log = scratch_ / "sheet.log";
  std::string keys = "A Down Down Enter";
  for (int i = 0; i < 13; ++i) keys += " PgDn";  // one more than there are printings
  for (int i = 0; i < 12; ++i) keys += " PgUp";
  keys += " T type:4 Enter C D B S S A F4 F4";
  keys += " T type:99 Enter T type:6 Enter";
  keys += " V type:7s Enter V type:16s Enter";
  keys += " F3 F5 Esc Esc";
  const PlayRun run = Play("--keys " + Quote(keys) + " --log " + Quote(log));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("beeps 0"), std::string::npos) << run.out;
  const std::vector<std::string> lines = Lines(ReadText(log));

  const std::vector<std::string> screens = ScreensOf(lines);
  EXPECT_EQ(screens, (std::vector<std::string>{"start", "sheet", "search", "sheet", "start"}));

  // The printing headings of the left grid, in the order drawn.
  const std::vector<LoggedText> visit = TextsOfVisit(lines, "sheet", 1);
  std::vector<std::string> headings;
  std::string last;
  int rangeHints = 0, valueHints = 0;
  for (const LoggedText& t : visit) {
    if (t.y == "23" && (t.x == "304" || t.x == "464") && t.x + t.text != last) {
      headings.push_back(t.text);
      last = t.x + t.text;
    }
    if (t.x == "14" && t.y == "415" && t.text == "Tryk fra 1 til 12") ++rangeHints;
    if (t.x == "14" && t.y == "415" && t.text == "V\xc3\xa6rdi findes ikke") ++valueHints;
  }
  const std::vector<std::string> printings = {"1",  "2-3", "4",   "5",   "6",  "7", "8a",
                                              "8b", "9",   "10a", "10b", "11", "12"};
  std::vector<std::string> expected;
  auto heading = [](const std::string& printing) {
    return "Tryk " + printing + (printing == "4" || printing == "6" ? "" : "  A-ark");
  };
  for (const std::string& p : printings) expected.push_back(heading(p));
  for (size_t i = printings.size() - 1; i-- > 0;) expected.push_back(heading(printings[i]));
  expected.push_back(heading("4"));
  expected.push_back("Tryk 4  Supplement 1");  // C
  expected.push_back(heading("4"));            // B
  expected.push_back("Tryk 4  Supplement 1");  // S
  expected.push_back(heading("4"));            // S again
  expected.push_back(heading("6"));            // T 6
  expected.push_back(heading("1"));            // the refused value shows printing 1
  expected.push_back("Tryk 1");                // 16 skilling, one sheet, at x 464
  ASSERT_GE(headings.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(headings.begin(), headings.begin() + expected.size()),
            expected);
  EXPECT_EQ(rangeHints, 2) << "PgDn beyond printing 12 and T 99";
  EXPECT_EQ(valueHints, 1);

  // Back from the search, the view shows 16 skilling again.
  const std::vector<LoggedText> again = TextsOfVisit(lines, "sheet", 2);
  bool title = false;
  for (const LoggedText& t : again)
    title |= t.x == "175" && t.y == "23" && t.text.starts_with("16 skilling");
  EXPECT_TRUE(title);
}

// A visit to the cliché flaws on the bundled data: F6 from the sheet view,
// a value refused and 4 øre of the service stamps accepted, a position typed
// and the arrows over the edge between sheets A and B, a position refused
// for its number and for its sheet, a printing refused and accepted, a
// C-number refused and accepted, the series stepped down and up, a cliché
// chosen and followed to where it stood in the next printing, and F5 back to
// the sheet view.
TEST_F(PlayTest, FlawScreenVisitFollowsAClicheThroughThePrintings) {
  const fs::path log = scratch_ / "flaws.log";
  const std::string keys =
      "M Enter F6 V type:9o Enter V type:4o Enter"
      " P type:A95 Enter Down Up P type:150 Enter P type:C45 Enter B type:70 Enter"
      " T type:0 Enter T type:1 Enter C type:9.1 Enter C Enter Down Up"
      " C type:170 Enter T type:1 Enter PgDn F5 Esc Esc";
  const PlayRun run = Play("--keys " + Quote(keys) + " --log " + Quote(log));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("beeps 0"), std::string::npos) << run.out;
  const std::vector<std::string> lines = Lines(ReadText(log));
  const std::vector<std::string> screens = ScreensOf(lines);
  EXPECT_EQ(screens, (std::vector<std::string>{"start", "sheet", "flaws", "sheet", "start"}));

  // What the screen showed after each key, in order: the hints, the
  // positions of the position box, the C-number headings.
  std::vector<std::string> hints, positions, cliches;
  auto add = [](std::vector<std::string>& list, const std::string& text) {
    if (list.empty() || list.back() != text) list.push_back(text);
  };
  std::string printing;
  for (const LoggedText& t : TextsOfVisit(lines, "flaws", 1)) {
    if (t.x == "95" && t.y == "410") add(hints, t.text);
    if (t.x == "510" && t.y == "178") add(positions, t.text);
    if (t.x == "510" && t.y == "158") printing = t.text;
    if (t.x == "319" && t.y == "51") add(cliches, t.text);
  }
  EXPECT_EQ(hints, (std::vector<std::string>{"V\xc3\xa6rdi findes ikke", "Pos. (A/B)1 til (A/B)100",
                                             "Tryk fra 1 til 21", "Serie nr. fra 1 til 2"}));
  // Down from A95 crosses to sheet B; B70 holds cliché 170, which stands
  // at B22 in printing 2.
  ASSERT_GE(positions.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(positions.end() - 5, positions.end()),
            (std::vector<std::string>{"A95", "B5", "A95", "B70", "B22"}));
  EXPECT_EQ(printing, "Tryk 2");
  ASSERT_GE(cliches.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(cliches.end() - 4, cliches.end()),
            (std::vector<std::string>{"C.170", "C.2.1", "C.1", "C.170"}));
}

// A visit to the frame and oval flaws on the bundled data, F6 from the start
// screen on 2 skilling: the ovals by number with an OF. number refused for
// its series and one taken and stepped, F12 printing that oval series, the
// frames by number with setting 18
// refused, a frame taken and its period switched, a value refused and 4 øre
// taken, a printing refused and taken, a position typed, an oval chosen and
// followed through the printings, and F5 to the bicoloured sheet view,
// whose Esc goes back to the start screen.
TEST_F(PlayTest, FrameAndOvalFlawsVisitInEveryOrder) {
  const fs::path log = scratch_ / "frame-oval.log";
  std::string keys = "F6 O type:9.1 Enter O type:1.1 Enter Right F12 Space";
  keys += " R type:18.1 Enter R type:28.3 Enter P";
  keys += " V type:7s Enter V type:4\xc3\xb8 Enter T type:999 Enter T type:43 Enter";
  keys += " P type:A47 Enter O type:6.47 Enter T type:44 Enter PgUp F5 Esc";
  const PlayRun run = Play("--keys " + Quote(keys) + " --log " + Quote(log));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("beeps 0"), std::string::npos) << run.out;
  const std::vector<std::string> lines = Lines(ReadText(log));
  EXPECT_EQ(ScreensOf(lines),
            (std::vector<std::string>{"start", "frame-oval-flaws", "bicoloured-sheet", "start"}));

  std::vector<std::string> hints, ovals, frames, titles;
  auto add = [](std::vector<std::string>& list, const std::string& text) {
    if (list.empty() || list.back() != text) list.push_back(text);
  };
  for (const LoggedText& t : TextsOfVisit(lines, "frame-oval-flaws", 1)) {
    if (t.x == "95" && t.y == "410") add(hints, t.text);
    if (t.x == "193" && t.y == "51") add(ovals, t.text);
    if (t.x == "446" && t.y == "51") add(frames, t.text);
    if (t.x == "319" && t.y == "10") add(titles, t.text);
  }
  ASSERT_EQ(hints.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(hints.begin(), hints.begin() + 3),
            (std::vector<std::string>{"Serie nr. fra 1 til 3", "Setting 18 ikke anvendt",
                                      "V\xc3\xa6rdi findes ikke"}));
  EXPECT_TRUE(hints[3].starts_with("Tryk fra 1 til ")) << hints[3];
  EXPECT_EQ(titles, (std::vector<std::string>{"Klich\xc3\xa9"
                                              "fejl p\xc3\xa5 de enkelte positioner i arket",
                                              "Ovalfejl i nummerr\xc3\xa6kkef\xc3\xb8lge",
                                              "Rammefejl i nummerr\xc3\xa6kkef\xc3\xb8lge",
                                              "Klich\xc3\xa9"
                                              "fejl p\xc3\xa5 de enkelte positioner i arket",
                                              "Ovalfejl i nummerr\xc3\xa6kkef\xc3\xb8lge",
                                              "Klich\xc3\xa9"
                                              "fejl p\xc3\xa5 de enkelte positioner i arket"}));
  EXPECT_NE(std::find(ovals.begin(), ovals.end(), "OF. 1.2"), ovals.end());
  // The frame taken, then the same number in the other period.
  const auto taken = std::find(frames.begin(), frames.end(), "RF. 28.3    2. periode");
  ASSERT_NE(taken, frames.end());
  EXPECT_TRUE(std::find(frames.begin(), frames.end(), "RF. 28.3    1. periode") != frames.end());
  // The oval chosen is followed to printing 44 and back to 43.
  EXPECT_EQ(ovals.back(), "OF. 6.47");
  bool printed = false;
  for (const fs::directory_entry& entry : fs::directory_iterator(work_.Path())) {
    const std::string name = entry.path().filename().string();
    printed |= name == "%T2sOF1-1.BMP";
  }
  EXPECT_TRUE(printed);
}

// A visit to the composite clichés on the bundled data: from the sheet view
// of 4 skilling 1864 at printing 5 (series 2) with F7, the numbers stepped
// to the end, the series up to the spares' series 0 and back, the cliché
// types and back, a series refused and one taken, the value typed again;
// F5 shows the sheet view at the printing it had, F6 the flaw screen, whose
// F7 opens the composite clichés again, and F6 goes back; at last F7 from
// the start screen, F8 to the type pages and their Esc back.
TEST_F(PlayTest, CompositeClichesFromTheSheetViewAndTheFlawScreen) {
  const fs::path log = scratch_ / "composite.log";
  std::string keys = "A Down Down Enter T type:5 Enter F7";
  keys += " Right Right End Right Left Up Up Down M C";
  keys += " S type:9 Enter S type:3 Enter V type:4s Enter";
  keys += " F5 F6 F7 Right F6 Esc F7 Right F8 Esc Esc Esc";
  const PlayRun run = Play("--keys " + Quote(keys) + " --log " + Quote(log));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("beeps 0"), std::string::npos) << run.out;
  const std::vector<std::string> lines = Lines(ReadText(log));

  const std::vector<std::string> screens = ScreensOf(lines);
  EXPECT_EQ(screens, (std::vector<std::string>{"start", "sheet", "composite", "sheet", "flaws",
                                               "composite", "flaws", "start", "composite", "types",
                                               "composite", "start"}));

  // The series line, the number and the hints of the first visit, each as
  // it changed.
  std::map<std::string, std::vector<std::string>> changes;
  for (const LoggedText& t : TextsOfVisit(lines, "composite", 1)) {
    std::string slot;
    if (t.x == "421" && (t.y == "70" || t.y == "130")) slot = "header";
    if (t.x == "494" && t.y == "150") slot = "number";
    if (t.x == "421" && t.y == "415") slot = "hint";
    std::vector<std::string>& seen = changes[slot];
    if (!slot.empty() && (seen.empty() || seen.back() != t.text)) seen.push_back(t.text);
  }
  EXPECT_EQ(changes["header"], (std::vector<std::string>{
                                   "Serie 2 af 6", "Serie 1 af 6", "Serie 0 af 6",
                                   "Serie 1 af 6",        // Down
                                   "KLICH\xc3\x89TYPER",  // M
                                   "Serie 1 af 6",        // C
                                   "Serie 3 af 6",        // S 3
                                   "Serie 1 af 6",        // the value again, from printing 1
                               }));
  EXPECT_EQ(changes["number"],
            (std::vector<std::string>{" 1 af 10", " 2 af 10", " 3 af 10", " 10 af 10", " 9 af 10",
                                      " 1 af 1", " 1 af 4", " 1 af 1", " 1 af 6", " 1 af 1"}));
  EXPECT_EQ(changes["hint"], (std::vector<std::string>{
                                 "L\xc3\xb8"
                                 "be nr. fra 1 til 10",    // Right at the end
                                 "Serie nr. fra 0 til 6",  // S 9
                             }));

  // Browsing left the sheet view's printing as it was.
  bool printingFive = false;
  for (const LoggedText& t : TextsOfVisit(lines, "sheet", 2))
    printingFive |= t.y == "23" && t.text.starts_with("Tryk 5");
  EXPECT_TRUE(printingFive);
  // The second visit starts where the first left off: the set shown last.
  bool reopened = false;
  for (const LoggedText& t : TextsOfVisit(lines, "composite", 2))
    reopened |= t.x == "421" && t.y == "130" && t.text == "Serie 2 af 6";
  EXPECT_TRUE(reopened) << "the flaw screen's printing 5 is in series 2";
  // The type pages' Esc gives the composite clichés back at the set and
  // number shown before F8.
  auto lastAt = [&](int visit, const std::string& x, const std::string& y) {
    std::string text = "<none>";
    for (const LoggedText& t : TextsOfVisit(lines, "composite", visit))
      if (t.x == x && t.y == y) text = t.text;
    return text;
  };
  EXPECT_NE(lastAt(3, "494", "150"), "<none>");
  EXPECT_EQ(lastAt(4, "494", "150"), lastAt(3, "494", "150"));
  EXPECT_EQ(lastAt(4, "421", "130"), lastAt(3, "421", "130"));
}

// A visit to the bicoloured composite clichés on the bundled data, from the
// start screen of issue T: the numbers of the ovals, a value typed, the
// frames of 12 øre 1 (sheet A of setting 14, numbers 1-6 only), Down and Up
// back to setting 14, whose limit is then gone, the setting prompt, P into
// the second period of 28 and back, Up and Down over 18, the ovals again,
// the type pages and their Esc, and F7 anew.
TEST_F(PlayTest, BicolouredCompositeClichesFromTheStartScreen) {
  const fs::path log = scratch_ / "bicoloured-composite.log";
  std::string keys = "T F7 Right V type:12\xc3\xb8 Enter";
  keys += " R End Right Down Up End S type:28 Enter P P S type:19 Enter Up Down";
  keys += " O F8 Esc F7 Esc";
  const PlayRun run = Play("--keys " + Quote(keys) + " --log " + Quote(log));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("beeps 0"), std::string::npos) << run.out;
  const std::vector<std::string> lines = Lines(ReadText(log));
  EXPECT_EQ(ScreensOf(lines),
            (std::vector<std::string>{"start", "bicoloured-composite", "bicoloured-types",
                                      "bicoloured-composite", "bicoloured-composite", "start"}));

  std::map<std::string, std::vector<std::string>> changes;
  for (const LoggedText& t : TextsOfVisit(lines, "bicoloured-composite", 1)) {
    std::string slot;
    if (t.x == "421" && t.y == "130") slot = "header";
    if (t.x == "493" && t.y == "150") slot = "number";
    if (t.x == "436" && t.y == "170") slot = "period";
    if (t.x == "421" && t.y == "415") slot = "hint";
    std::vector<std::string>& seen = changes[slot];
    if (!slot.empty() && (seen.empty() || seen.back() != t.text)) seen.push_back(t.text);
  }
  EXPECT_EQ(changes["header"], (std::vector<std::string>{
                                   "Ovalserie 1 af 3",             // 2 skilling
                                   "Ovalserie 1 af 2",             // 12 øre
                                   "Rammesetting 14 (kun A-ark)",  // R
                                   "Rammesetting 15",              // Down
                                   "Rammesetting 14",              // Up: no limit
                                   "Rammesetting 28",              // S 28, P, P
                                   "Rammesetting 19", "Rammesetting 17", "Rammesetting 19",
                                   "Ovalserie 1 af 2",  // O
                               }));
  EXPECT_EQ(changes["period"],
            (std::vector<std::string>{"1. periode", "2. periode", "1. periode"}));
  EXPECT_EQ(changes["hint"], (std::vector<std::string>{"L\xc3\xb8"
                                                       "be nr. fra 1 til 1",
                                                       "L\xc3\xb8"
                                                       "be nr. fra 1 til 6"}));
  const std::vector<std::string>& numbers = changes["number"];
  EXPECT_NE(std::find(numbers.begin(), numbers.end(), " 6 af 6"), numbers.end())
      << "sheet A of setting 14 ends at 6";
  EXPECT_NE(std::find(numbers.begin(), numbers.end(), " 7 af 7"), numbers.end())
      << "the whole set once the limit is gone";
  // The type pages' Esc gives the screen back as it was.
  bool ovals = false;
  for (const LoggedText& t : TextsOfVisit(lines, "bicoloured-composite", 2))
    ovals |= t.x == "421" && t.y == "130" && t.text == "Ovalserie 1 af 2";
  EXPECT_TRUE(ovals);
}

// Every key that opens a screen, pressed on every bicoloured screen the
// program has, from the start screen of issue T: each opens the bicoloured
// form of its screen (F8 the bicoloured type pages, whose Esc comes back),
// never a single-coloured one, and none beeps. A screen the route table does
// not have yet is not toured, and a key that would open one is noted; the
// test passes in full only when every bicoloured screen is written, and is
// skipped with their names until then.
TEST_F(PlayTest, EveryScreenKeyOfEveryBicolouredScreenOpensItsScreen) {
  struct Screen {
    ScreenId id;
    const char* open;  // the key of the start screen that opens it
    std::vector<std::pair<const char*, ScreenId>> keys;
  };
  const std::vector<std::pair<const char*, ScreenId>> screenKeys = {
      {"F3", ScreenId::kSearch},    {"F5", ScreenId::kSheetView}, {"F6", ScreenId::kClicheFlaws},
      {"F7", ScreenId::kComposite}, {"F8", ScreenId::kTypes},     {"Esc", ScreenId::kStartScreen}};
  // On the search F3 chooses the strip of three; everywhere else the key of
  // a screen's own row opens it anew.
  std::vector<std::pair<const char*, ScreenId>> searchKeys(screenKeys.begin() + 1,
                                                           screenKeys.end());
  const std::vector<Screen> screens = {
      {ScreenId::kSearch, "F3", searchKeys},
      {ScreenId::kSheetView, "Enter", screenKeys},
      {ScreenId::kClicheFlaws, "F6", screenKeys},
      {ScreenId::kComposite, "F7", screenKeys},
      {ScreenId::kTypes,
       "F8",
       {{"F3", ScreenId::kSearch},
        {"F5", ScreenId::kSheetView},
        {"F6", ScreenId::kClicheFlaws},
        {"F7", ScreenId::kComposite},
        {"Enter", ScreenId::kStartScreen},
        {"Esc", ScreenId::kStartScreen}}},
  };
  auto twin = [](ScreenId id) { return ResolveRoute(ProgramRoutes(), id, "T", 0); };
  std::set<std::string> missing;
  int toured = 0;
  for (const Screen& screen : screens) {
    const ResolvedRoute from = twin(screen.id);
    if (from.entry == nullptr) {
      missing.insert(std::string(ScreenName(from.screen)));
      continue;
    }
    for (const auto& [key, target] : screen.keys) {
      const ResolvedRoute to = twin(target);
      if (to.entry == nullptr) {
        missing.insert(std::string(ScreenName(to.screen)));
        continue;
      }
      SCOPED_TRACE(std::string(ScreenName(from.screen)) + " " + key);
      std::vector<std::string> expected = {"start", std::string(ScreenName(from.screen)),
                                           std::string(ScreenName(to.screen))};
      std::string keys = std::string("T ") + screen.open + " " + key;
      // The type pages go back where they were opened.
      if (target == ScreenId::kTypes) {
        keys += " Esc";
        expected.emplace_back(ScreenName(from.screen));
      }
      const fs::path log = scratch_ / "tour.log";
      const PlayRun run = Play("--keys " + Quote(keys) + " --log " + Quote(log));
      ASSERT_EQ(run.exitCode, 0) << run.err;
      EXPECT_NE(run.out.find("beeps 0"), std::string::npos) << run.out;
      EXPECT_EQ(ScreensOf(Lines(ReadText(log))), expected);
      ++toured;
    }
  }
  EXPECT_GE(toured, 5) << "at least the composite clichés and the type pages";
  if (!missing.empty()) {
    std::string names;
    for (const std::string& name : missing) names += " " + name;
    GTEST_SKIP() << "bicoloured screens not written yet:" << names;
  }
}

// The type pages on the bundled data, opened with F8 from the start screen,
// the sheet view and the flaw screen: the two pages of 4 skilling 1864,
// the frame types the issue does not have, the watermark drawings and
// back, and Esc back to the screen the pages were opened from, where the
// pages come back on the page shown last.
TEST_F(PlayTest, TypePagesFromTheStartScreenTheSheetViewAndTheFlawScreen) {
  const fs::path log = scratch_ / "types.log";
  const std::string keys =
      "A Down Down F8 Down PgUp R W x Down Esc"  // from the start screen; W leaves for it
      " Enter F8 End Esc"                        // from the sheet view
      " F6 F8 PgDn Esc"                          // from the flaw screen
      " Esc Esc";
  const PlayRun run = Play("--keys " + Quote(keys) + " --log " + Quote(log));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // R (1864 has no frame types) and PgDn on the last page.
  EXPECT_NE(run.out.find("beeps 2"), std::string::npos) << run.out;
  const std::vector<std::string> lines = Lines(ReadText(log));
  const std::vector<std::string> screens = ScreensOf(lines);
  EXPECT_EQ(screens, (std::vector<std::string>{"start", "types", "start", "sheet", "types", "sheet",
                                               "flaws", "types", "flaws", "start"}));

  auto indicators = [&](int visit) {
    std::vector<std::string> pages;
    for (const LoggedText& t : TextsOfVisit(lines, "types", visit)) {
      if (t.y == "16" && t.text.starts_with("Side")) pages.push_back(t.text);
    }
    return pages;
  };
  EXPECT_EQ(indicators(1),
            (std::vector<std::string>{"Side 1 af 2", "Side 2 af 2", "Side 1 af 2", "Side 1 af 2"}));
  EXPECT_EQ(indicators(2), (std::vector<std::string>{"Side 1 af 2", "Side 2 af 2"}));
  EXPECT_EQ(indicators(3), (std::vector<std::string>{"Side 2 af 2", "Side 2 af 2"}));
  int watermarkTexts = 0;
  for (const LoggedText& t : TextsOfVisit(lines, "types", 1)) {
    if (t.text == "Retvendt vandm\xc3\xa6rke" || t.text == "Spejlvendt vandm\xc3\xa6rke")
      ++watermarkTexts;
  }
  EXPECT_EQ(watermarkTexts, 2) << "the watermark page is drawn once; x and Down change nothing";
}

// Schema prints end to end: F9 and F10 on a two-sheet printing and on the
// second sheet pair of a four-sheet printing, F12 on the flaw screen that
// the key after the last sheet print (F6) opened. Every page is a whole
// 600-dpi BMP; the canvas is made and deleted for each, and nothing but
// the pages is left behind.
TEST_F(PlayTest, SchemaPrintsWritePagesAndTheKeyAfterwardsGoesOn) {
  const fs::path log = scratch_ / "prints.log";
  const std::string keys =
      "A Down Down Enter F9 x F10 x T type:4 Enter S F9 x F10 F6 F12 x Esc Esc";
  const PlayRun run = Play("--keys " + Quote(keys) + " --log " + Quote(log));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("beeps 0"), std::string::npos) << run.out;
  std::vector<std::string> files, screens;
  int prompts = 0;
  for (const std::string& line : Lines(ReadText(log))) {
    if (line.starts_with("file\t") && !line.ends_with("SKV701.CFG"))
      files.push_back(line.substr(5));
    if (line.starts_with("screen\t")) screens.push_back(line.substr(7));
    if (line.ends_with("\tTryk en tast for at forts\xc3\xa6tte")) ++prompts;
  }
  std::vector<std::string> expected;
  for (const char* page :
       {"#A4s1A.BMP", "#A4s1B.BMP", "#A4s4C.BMP", "#A4s4D.BMP", "%A4sC1-1.BMP"}) {
    expected.push_back("written\tBMPFILE.TMP");
    expected.push_back("deleted\tBMPFILE.TMP");
    expected.push_back(std::string("written\t") + page);
    EXPECT_EQ(fs::file_size(work_ / page), 3886742u) << page;
  }
  EXPECT_EQ(files, expected);
  EXPECT_EQ(screens, (std::vector<std::string>{"start", "sheet", "flaws", "start"}));
  EXPECT_EQ(prompts, 5);
  for (const fs::directory_entry& entry : fs::directory_iterator(work_.Path()))
    EXPECT_FALSE(entry.path().extension() == ".TMP") << entry.path();
}

// The bicoloured sheet view from the start screen: 3 skilling 5 (one
// sheet) and 4 skilling 12 (two sheets) each printed with F9, F10 and F11,
// B turning to sheet B, PgDn and PgUp, a printing refused, and Esc back to
// the start screen. Every page is whole and nothing else is left behind.
TEST_F(PlayTest, BicolouredSheetViewPrintsItsThreeSchemas) {
  const fs::path log = scratch_ / "bicoloured.log";
  const std::string keys =
      "T Down Enter T type:5 Enter F9 x F10 x F11 x "
      "V type:4s Enter T type:12 Enter F9 x F10 x F11 x B PgDn PgUp T type:99 Enter Esc Esc";
  const PlayRun run = Play("--keys " + Quote(keys) + " --log " + Quote(log));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> files, screens;
  int prompts = 0, rangeHints = 0;
  for (const std::string& line : Lines(ReadText(log))) {
    if (line.starts_with("file\t") && !line.ends_with("SKV701.CFG"))
      files.push_back(line.substr(5));
    if (line.starts_with("screen\t")) screens.push_back(line.substr(7));
    if (line.ends_with("\tTryk en tast for at forts\xc3\xa6tte")) ++prompts;
    if (line.ends_with("\tTryk fra 1 til 13")) ++rangeHints;
  }
  std::vector<std::string> expected;
  for (const char* page :
       {"#T3s5.BMP", "#Set14B.BMP", "#Tof3s5.BMP", "#T4s12A.BMP", "#Set13A.BMP", "#Tof4s12A.BMP"}) {
    expected.push_back("written\tBMPFILE.TMP");
    expected.push_back("deleted\tBMPFILE.TMP");
    expected.push_back(std::string("written\t") + page);
    EXPECT_EQ(fs::file_size(work_ / page), 3886742u) << page;
  }
  EXPECT_EQ(files, expected);
  EXPECT_EQ(screens, (std::vector<std::string>{"start", "bicoloured-sheet", "start"}));
  EXPECT_EQ(prompts, 6);
  EXPECT_EQ(rangeHints, 1);
  for (const fs::directory_entry& entry : fs::directory_iterator(work_.Path()))
    EXPECT_FALSE(entry.path().extension() == ".TMP") << entry.path();
}

struct BadArgumentsCase {
  const char* arguments;
  const char* errorPart;
};

void PrintTo(const BadArgumentsCase& c, std::ostream* os) { *os << c.arguments; }

class PlayRejectsTest : public PlayTest, public testing::WithParamInterface<BadArgumentsCase> {};

TEST_P(PlayRejectsTest, BeforeRunningTheProgram) {
  const PlayRun run = Play(GetParam().arguments);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find(GetParam().errorPart), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "") << "the program did not start";
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, PlayRejectsTest,
    testing::Values(BadArgumentsCase{"--keys 'Esc Bogus'", "unknown token 'Bogus'"},
                    BadArgumentsCase{"--keys", "--keys needs"},
                    BadArgumentsCase{"--frobnicate", "unknown option --frobnicate"},
                    BadArgumentsCase{"no-such-script.txt", "cannot read the script"},
                    BadArgumentsCase{"--dir /no/such/dir --keys Esc", "cannot change to"}));

}  // namespace
}  // namespace skv
