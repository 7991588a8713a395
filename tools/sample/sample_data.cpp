// Assembles the demonstration source tree: every file and the manifest that
// lists them in index order.
#include "tools/sample/sample_data.h"

#include <fstream>
#include <vector>

#include "tools/compiler/glyph_sets.h"

namespace skv::sample {
namespace {

bool WriteFile(const std::filesystem::path& file, const std::string& bytes, std::string& message) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    message = "cannot write " + file.string();
    return false;
  }
  return true;
}

// A plain P4 bitmap: a first stand-in for the logo.
std::string PlaceholderLogo() {
  constexpr int kWidth = 240;
  constexpr int kHeight = 121;
  std::string pbm = "P4\n" + std::to_string(kWidth) + " " + std::to_string(kHeight) + "\n";
  for (int y = 0; y < kHeight; ++y) {
    for (int byte = 0; byte < kWidth / 8; ++byte) {
      const bool border = y < 4 || y >= kHeight - 4 || byte == 0 || byte == kWidth / 8 - 1;
      pbm += static_cast<char>(border ? 0xFF : 0x00);
    }
  }
  return pbm;
}

}  // namespace

bool WriteSampleSources(const std::filesystem::path& outDir, std::string& message) {
  std::error_code error;
  std::filesystem::create_directories(outDir / "pictures", error);
  if (error) {
    message = "cannot create " + outDir.string() + ": " + error.message();
    return false;
  }
  std::string manifest = "# Skivora demonstration data set, written by skvdata sample.\n";
  for (const auto& set : compiler::kGlyphSets) manifest += compiler::GlyphSetManifestLine(set) + "\n";
  if (!WriteFile(outDir / "pictures" / "logo.pbm", PlaceholderLogo(), message)) return false;
  manifest += "SKIVORA picture pictures/logo.pbm\n";
  return WriteFile(outDir / "manifest.txt", manifest, message);
}

}  // namespace skv::sample
