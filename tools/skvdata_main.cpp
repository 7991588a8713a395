// skvdata: builds SKV701.dat from its source tree and reads it back.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/fs/file_system.h"
#include "shell/command_line.h"
#include "tools/check/data_check.h"
#include "tools/compiler/data_compiler.h"
#include "tools/sample/sample_data.h"

namespace {

using skv::compiler::Result;

// Runs one data-file command per process: main looks up the first argument in a table and hands
// the remaining ones to that command's function. Each function checks its own argument count,
// calls the compiler, checker or sample library, and returns the process exit code. That code is 0
// for success, 1 when the work failed or errors were found, and 2 when the command line was not
// understood. Findings and error messages go to standard error, so the bytes of an extracted
// section can be piped from standard output.
constexpr const char* kUsage =
    "usage:\n"
    "  skvdata build [--partial] SRC_DIR -o FILE\n"
    "                                       compile and check a source tree into a data file\n"
    "  skvdata check [--partial] SRC_DIR|FILE\n"
    "                                       check a source tree or a data file\n"
    "    --partial: the tree holds some of the sections on purpose; missing ones are not errors\n"
    "  skvdata list FILE                    list groups and sections\n"
    "  skvdata extract FILE NAME [-o OUT]   write a section's bytes to stdout or OUT\n"
    "  skvdata render FILE NAME OUT.png     draw a picture section as a PNG\n"
    "  skvdata icon FILE SIZE OUT.png       draw the desktop icon from the logo picture\n"
    "  skvdata sample OUT_DIR               write the demonstration source tree\n"
    "  skvdata --help | --version\n";

int Usage() {
  std::cerr << kUsage;
  return 2;
}

// Turns a library result into an exit code, so a command can end with it directly; the message is
// printed only on failure.
int Report(const Result& result) {
  if (result.ok) return 0;
  std::cerr << "skvdata: " << result.message << "\n";
  return 1;
}

// The findings on standard error, compiler style.
void Print(const skv::check::Report& report) { std::cerr << report.Lines(); }

// Adds a plain "s" unless n is 1: "1 error", but "0 errors" and "2 warnings". It suits only words
// with a regular plural.
std::string Count(int n, const char* what) {
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

// The tree is compiled and checked; the data file is written only when no
// error was found, and one line says what was written.
// "--partial" first: the tree holds a part of the sections on purpose.
skv::check::CheckOptions TakeOptions(std::vector<std::string>& args) {
  skv::check::CheckOptions options;
  // The option is recognised only in first place. Erasing it lets the callers count and index the
  // remaining arguments the same way with or without it.
  if (!args.empty() && args[0] == "--partial") {
    options.partial = true;
    args.erase(args.begin());
  }
  return options;
}

int Build(const std::vector<std::string>& given) {
  std::vector<std::string> args = given;
  const skv::check::CheckOptions options = TakeOptions(args);
  // The order is fixed: after the option is removed, args[0] is the tree, args[1] must be "-o" and
  // args[2] is the file.
  if (args.size() != 3 || args[1] != "-o") return Usage();
  skv::compiler::CompiledTree tree;
  if (const Result r = skv::compiler::CompileTree(args[0], tree); !r.ok) return Report(r);
  const skv::check::Report report =
      skv::check::CheckSections(*skv::check::TreeSections(tree), options);
  Print(report);
  // Warnings alone do not stop the build; they are counted in the closing line instead.
  if (report.Errors() > 0) {
    std::cerr << "skvdata: " << Count(report.Errors(), "error") << ", "
              << Count(report.Warnings(), "warning") << "; " << args[2] << " was not written\n";
    return 1;
  }
  skv::compiler::BuildSummary summary;
  if (const Result r = skv::compiler::WriteDataFile(tree, args[2], &summary); !r.ok)
    return Report(r);
  std::cout << "skvdata: wrote " << args[2] << ": " << summary.sections << " sections, "
            << summary.bytes << " bytes";
  if (report.Warnings() > 0) std::cout << ", " << Count(report.Warnings(), "warning");
  std::cout << "\n";
  return 0;
}

int Check(const std::vector<std::string>& given) {
  std::vector<std::string> args = given;
  const skv::check::CheckOptions options = TakeOptions(args);
  if (args.size() != 1) return Usage();
  const skv::check::Report report = skv::check::CheckPath(args[0], options);
  Print(report);
  std::cout << "skvdata check: " << args[0] << ": " << Count(report.Errors(), "error") << ", "
            << Count(report.Warnings(), "warning") << "\n";
  return report.Errors() > 0 ? 1 : 0;
}

int List(const std::vector<std::string>& args) {
  if (args.size() != 1) return Usage();
  std::string listing;
  const Result result = skv::compiler::ListDataFile(args[0], listing);
  // Printed before the result is looked at, so whatever text the call put into the listing is
  // shown even when it failed.
  std::cout << listing;
  return Report(result);
}

int Extract(const std::vector<std::string>& args) {
  if (args.size() != 2 && !(args.size() == 4 && args[2] == "-o")) return Usage();
  std::string bytes;
  if (const Result r = skv::compiler::ExtractSection(args[0], args[1], bytes); !r.ok)
    return Report(r);
  if (args.size() == 4) {
    std::ofstream out(args[3], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the test below also catches a write that fails only at the
    // end. A failed open is caught there too, since the stream stays in its failed state.
    out.close();
    if (!out) return Report(Result{false, args[3] + ": cannot write"});
    return 0;
  }
  std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Without the flush, a full disk or closed pipe could go unnoticed until after the exit code was
  // chosen.
  std::cout.flush();
  return std::cout ? 0 : 1;
}

int Render(const std::vector<std::string>& args) {
  if (args.size() != 3) return Usage();
  return Report(skv::compiler::RenderPicture(args[0], args[1], args[2]));
}

int Icon(const std::vector<std::string>& args) {
  if (args.size() != 3) return Usage();
  char* stop = nullptr;
  const long size = std::strtol(args[1].c_str(), &stop, 10);
  // The whole argument must be a number: "64" leaves stop at the terminating zero, "64x" leaves it
  // at the x and is refused. Values too large for long come back as its limit and fail the range
  // test, which also keeps the cast to int lossless.
  if (args[1].empty() || *stop != '\0' || size < 1 || size > 100000) return Usage();
  return Report(skv::compiler::RenderIcon(args[0], static_cast<int>(size), args[2]));
}

int Sample(const std::vector<std::string>& args) {
  if (args.size() != 1) return Usage();
  std::string message;
  if (!skv::sample::WriteSampleSources(args[0], message)) return Report(Result{false, message});
  return 0;
}

struct Command {
  const char* name;
  int (*run)(const std::vector<std::string>&);
};

// A new command needs an entry here and its own line in kUsage; the two are not linked.
constexpr Command kCommands[] = {
    {"build", Build},   {"check", Check}, {"list", List},     {"extract", Extract},
    {"render", Render}, {"icon", Icon},   {"sample", Sample},
};

}  // namespace

int main(int argc, char** argv) {
  // A data file over the file-size limit is a failed write with its message.
  skv::files::IgnoreFileSizeSignal();
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  // Asked for, the usage text is an answer, not a refusal.
  if (command == "--help" || command == "-h") {
    std::cout << kUsage;
    return 0;
  }
  if (command == "--version") {
    std::cout << "skvdata (" << skv::VersionLine() << ")\n";
    return 0;
  }
  // With no arguments after the command both pointers are equal and the list is empty; the argc
  // test above keeps argv + 2 from passing the end.
  const std::vector<std::string> args(argv + 2, argv + argc);
  for (const Command& c : kCommands) {
    if (command == c.name) return c.run(args);
  }
  return Usage();
}
