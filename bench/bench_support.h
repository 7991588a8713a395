// Pieces the whole-program benchmarks share: a headless platform that keeps
// the console notice out of the benchmark's output, and a scratch working
// directory holding a copy of the data file the build compiled into run/.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/headless/headless_platform.h"

namespace skv::bench {

class QuietPlatform : public HeadlessPlatform {
 public:
  void ConsoleLine(std::string_view) override {}
};

class ScratchWorkDir {
 public:
  ScratchWorkDir() {
    namespace fs = std::filesystem;
    const fs::path data = fs::path(SKV_SOURCE_DIR) / "run" / "SKV701.dat";
    if (!fs::exists(data)) {
      error_ = "run/SKV701.dat is missing; build the sample_data target first";
      return;
    }
    std::string pattern = (fs::temp_directory_path() / "skivora-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      error_ = "cannot make a scratch directory";
      return;
    }
    dir_ = pattern;
    std::error_code failed;
    fs::copy_file(data, dir_ / "SKV701.dat", failed);
    if (failed) error_ = failed.message();
  }
  ~ScratchWorkDir() {
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  ScratchWorkDir(const ScratchWorkDir&) = delete;
  ScratchWorkDir& operator=(const ScratchWorkDir&) = delete;

  const std::filesystem::path& Path() const { return dir_; }
  const std::string& Error() const { return error_; }

 private:
  std::filesystem::path dir_;
  std::string error_;
};

}  // namespace skv::bench
