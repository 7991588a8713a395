// skvdata: builds SKV701.dat from its source tree and reads it back.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/compiler/data_compiler.h"
#include "tools/sample/sample_data.h"

namespace {

using skv::compiler::Result;

constexpr const char* kUsage =
    "usage:\n"
    "  skvdata build SRC_DIR -o FILE        compile a source tree into a data file\n"
    "  skvdata list FILE                    list groups and sections\n"
    "  skvdata extract FILE NAME [-o OUT]   write a section's bytes to stdout or OUT\n"
    "  skvdata render FILE NAME OUT.png     draw a picture section as a PNG\n"
    "  skvdata icon FILE SIZE OUT.png       draw the desktop icon from the logo picture\n"
    "  skvdata sample OUT_DIR               write the demonstration source tree\n";

int Usage() {
  std::cerr << kUsage;
  return 2;
}

int Report(const Result& result) {
  if (result.ok) return 0;
  std::cerr << "skvdata: " << result.message << "\n";
  return 1;
}

int Build(const std::vector<std::string>& args) {
  if (args.size() != 3 || args[1] != "-o") return Usage();
  skv::compiler::BuildSummary summary;
  if (const Result r = skv::compiler::BuildDataFile(args[0], args[2], &summary); !r.ok)
    return Report(r);
  std::cout << "skvdata: wrote " << args[2] << ": " << summary.sections << " sections, "
            << summary.bytes << " bytes\n";
  return 0;
}

int List(const std::vector<std::string>& args) {
  if (args.size() != 1) return Usage();
  std::string listing;
  const Result result = skv::compiler::ListDataFile(args[0], listing);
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
    out.close();
    if (!out) return Report(Result{false, args[3] + ": cannot write"});
    return 0;
  }
  std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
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

constexpr Command kCommands[] = {
    {"build", Build},   {"list", List}, {"extract", Extract},
    {"render", Render}, {"icon", Icon}, {"sample", Sample},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  for (const Command& c : kCommands) {
    if (command == c.name) return c.run(args);
  }
  return Usage();
}
