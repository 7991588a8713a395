// skivora-play: the whole program without a window. Keys come from a token
// script (inline, from a file or from standard input), screenshots go to a
// directory as PNG files, and what the program draws, beeps and writes can
// be logged, so that key sequences can be replayed and checked end to end.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "platform/fs/file_system.h"
#include "platform/headless/event_log_file.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/key_script.h"
#include "platform/png_writer.h"
#include "session/session_state.h"
#include "shell/command_line.h"
#include "shell/program.h"
#include "shell/work_directory.h"

namespace fs = std::filesystem;

namespace {

// The exit status for a bad command line, script, output place or missing named directory, all
// found before the program runs. A later failure to write shots or the log gives 1, and a nonzero
// result of the program itself is passed on as it is.
constexpr int kUsageError = 2;

constexpr const char* kUsage =
    "usage: skivora-play [--dir WORKDIR] [--shots OUTDIR] [--keys \"TOKENS\"] [--log FILE] "
    "[SCRIPT|-]\n"
    "       skivora-play --help | --version\n"
    "  Runs Skivora without a window in WORKDIR (default: as skivora chooses, the current\n"
    "  directory when it holds SKV701.dat, else the per-user directory of an installed Skivora).\n"
    "  Tokens, separated by white space ('#' starts a comment to the end of the line):\n"
    "    a single character (UTF-8)  that key\n"
    "    Enter Esc Tab Backspace Space F1..F12 Up Down Left Right Home End PgUp PgDn Ins Del\n"
    "    type:TEXT                   the characters of TEXT one by one\n"
    "    shot:NAME                   the window image as OUTDIR/NAME.png (needs --shots)\n"
    "  When the tokens are used up the window is closed; OUTDIR/final.png shows the last image.\n";

// An empty optional means the argument was not given, which main treats differently from a given
// one: without shotDir, for example, no picture is written.
struct Options {
  std::optional<fs::path> workDir;
  std::optional<fs::path> shotDir;
  std::optional<fs::path> logFile;
  std::optional<std::string> inlineKeys;
  std::optional<std::string> scriptFile;  // "-" is standard input
};

// Returns false so that a bool function can report and fail in one statement; main ignores the
// value and picks its own exit status.
bool Fail(const std::string& message) {
  std::cerr << "skivora-play: " << message << "\n";
  return false;
}

bool ParseArguments(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](const char* what) -> std::optional<std::string> {
      if (i + 1 >= argc) {
        Fail(arg + " needs " + what);
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      std::exit(0);
    } else if (arg == "--version") {
      std::cout << "skivora-play (" << skv::VersionLine() << ")\n";
      std::exit(0);
    } else if (arg == "--dir") {
      auto v = value("a directory");
      if (!v) return false;
      options.workDir = *v;
    } else if (arg == "--shots") {
      auto v = value("a directory");
      if (!v) return false;
      options.shotDir = *v;
    } else if (arg == "--log") {
      auto v = value("a file name");
      if (!v) return false;
      options.logFile = *v;
    } else if (arg == "--keys") {
      auto v = value("the tokens");
      if (!v) return false;
      options.inlineKeys = *v;
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      return Fail("unknown option " + arg);
    } else if (!options.scriptFile) {
      options.scriptFile = arg;
    } else {
      return Fail("only one script can be given");
    }
  }
  return true;
}

// The tokens of --keys come first, then those of the script.
bool ReadTokens(const Options& options, std::string& tokens) {
  // The line break keeps the last inline token apart from the first of the script and ends an
  // inline comment: "F1 # help" followed by a script "Enter" still yields both keys.
  if (options.inlineKeys) tokens = *options.inlineKeys + "\n";
  if (!options.scriptFile) return true;
  if (*options.scriptFile == "-") {
    // Stream buffer iterators copy white space too, which the key script needs between its tokens
    // and at the end of comments.
    tokens.append(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return true;
  }
  std::ifstream in(*options.scriptFile, std::ios::binary);
  if (!in) return Fail("cannot read the script " + *options.scriptFile);
  tokens.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Paths on the command line mean what they meant where the runner was
// started, not in the working directory it changes to.
fs::path Absolute(const fs::path& path) {
  // The error_code form does not throw on failure; the path is then used as it was given.
  std::error_code error;
  fs::path absolute = fs::absolute(path, error);
  return error ? path : absolute;
}

}  // namespace

int main(int argc, char** argv) {
  skv::files::IgnoreFileSizeSignal();
  Options options;
  if (!ParseArguments(argc, argv, options)) {
    std::cerr << kUsage;
    return kUsageError;
  }
  std::string tokens;
  if (!ReadTokens(options, tokens)) return kUsageError;
  skv::KeyScript script = skv::ParseKeyScript(tokens);
  if (!script.ok) {
    Fail("key script, " + script.message);
    return kUsageError;
  }
  // A shot with nowhere to go would be dropped without a word, and the
  // caller would look for pictures that were never written.
  if (!options.shotDir) {
    for (const skv::ScriptStep& step : script.steps) {
      if (step.kind != skv::ScriptStep::Kind::kShot) continue;
      Fail("key script, shot:" + step.name + " needs --shots OUTDIR; nothing was run");
      return kUsageError;
    }
  }

  if (options.shotDir) options.shotDir = Absolute(*options.shotDir);
  if (options.logFile) options.logFile = Absolute(*options.logFile);
  if (options.shotDir) {
    std::error_code error;
    fs::create_directories(*options.shotDir, error);
    if (error) {
      Fail("cannot make the directory " + options.shotDir->string() + ": " + error.message());
      return kUsageError;
    }
  }
  // The same choice as the program's: without --dir the current directory
  // when it holds a data file, else the per-user directory of an installed
  // Skivora.
  std::optional<std::string> named;
  if (options.workDir) named = options.workDir->string();
  const skv::WorkDirectory work = skv::EnterWorkDirectory(named);
  if (!work.ok()) {
    Fail(work.error);
    return work.namedMissing ? kUsageError : 1;
  }
  // As the program does: one Skivora at a time in a working directory,
  // held until the runner ends.
  const skv::WorkDirectoryClaim claim = skv::ClaimWorkDirectory();
  if (claim.refused) {
    Fail(skv::AlreadyRunningMessage(work.directory));
    return 1;
  }

  skv::EventLogFile log;
  if (options.logFile && !log.Open(*options.logFile)) {
    Fail("cannot write the log " + options.logFile->string());
    return kUsageError;
  }

  bool shotsWritten = true;
  auto writeShot = [&](const std::string& name, const skv::Image& image) {
    if (!options.shotDir) return;
    const fs::path file = *options.shotDir / (name + ".png");
    if (!skv::WritePng(file, image)) {
      Fail("cannot write " + file.string());
      shotsWritten = false;
    }
  };

  skv::HeadlessPlatform platform;
  platform.SetScript(std::move(script.steps));
  platform.SetShotHandler(writeShot);
  if (options.logFile) platform.SetEventLog(&log);

  auto session = std::make_unique<skv::SessionState>();
  const int result = skv::RunProgram(platform, *session);

  const skv::Image& last = platform.GetSurface().GetImage();
  if (options.shotDir && last.width_px > 0 && last.height_px > 0) writeShot("final", last);
  platform.SetEventLog(nullptr);
  const bool logWritten = log.Close();
  if (!logWritten)
    Fail("the log " + options.logFile->string() + " could not be written completely");

  std::printf("keys %d beeps %d\n", platform.KeysRead(), platform.Beeps());
  std::fflush(stdout);
  if (result != 0) return result;
  return shotsWritten && logWritten ? 0 : 1;
}
