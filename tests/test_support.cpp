#include "tests/test_support.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <system_error>

#include "shell/session_state.h"
#include "tools/sample/sample_data.h"

namespace skv::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "skivora-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempDir::~TempDir() {
  if (path_.empty()) return;
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

TempDir::TempDir(TempDir&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }

TempDir& TempDir::operator=(TempDir&& other) noexcept {
  if (this != &other) {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
    path_ = std::move(other.path_);
    other.path_.clear();
  }
  return *this;
}

void TempDir::Write(std::string_view relative, std::string_view content) const {
  const fs::path file = path_ / relative;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

const fs::path& BundledDataFile() {
  // Made only when the build has no data file, and kept for the whole run.
  static TempDir* compiled = nullptr;
  static const fs::path file = [] {
    const fs::path built = fs::path(SKV_BINARY_DIR) / "run" / "SKV701.dat";
    if (fs::exists(built)) return built;
    compiled = new TempDir();
    std::string message;
    if (!sample::WriteSampleSources(compiled->Path() / "src", message)) return fs::path();
    const fs::path out = compiled->Path() / "SKV701.dat";
    if (!compiler::BuildDataFile(compiled->Path() / "src", out).ok) return fs::path();
    return out;
  }();
  return file;
}

DataFixture BuildFixture(const std::map<std::string, std::string>& files,
                         std::string_view manifest) {
  DataFixture fixture;
  fixture.sourceDir = fixture.dir / "src";
  fixture.dataFile = fixture.dir / "SKV701.dat";
  for (const auto& [relative, content] : files) fixture.dir.Write("src/" + relative, content);
  fixture.dir.Write("src/manifest.txt", manifest);
  fixture.result = compiler::BuildDataFile(fixture.sourceDir, fixture.dataFile);
  return fixture;
}

bool OpenDataFile(SessionState& s, const fs::path& dataFile) {
  return s.data.file.Open(dataFile).ok();
}

std::vector<uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

}  // namespace skv::test
