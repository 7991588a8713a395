// Assembles the demonstration source tree: every file and the manifest that
// lists them in index order.
#include "tools/sample/sample_data.h"

#include <fstream>
#include <vector>

#include "platform/png_writer.h"
#include "tools/compiler/glyph_sets.h"
#include "tools/sample/lettering.h"
#include "tools/sample/sample_catalogue.h"
#include "tools/sample/stamp_pictures.h"

namespace skv::sample {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu";

// File names stay ASCII, so that the tree can be copied anywhere.
std::string FileStem(const std::string& utf8) {
  std::string stem;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (utf8.compare(i, 2, "ø") == 0) {
      stem += "oe";
      ++i;
    } else {
      stem += utf8[i];
    }
  }
  return stem;
}

class TreeWriter {
 public:
  explicit TreeWriter(fs::path root) : root_(std::move(root)) {}

  bool Directory(const std::string& relative, std::string& message) {
    std::error_code error;
    fs::create_directories(root_ / relative, error);
    if (error) message = "cannot create " + (root_ / relative).string() + ": " + error.message();
    return !error;
  }

  bool Text(const std::string& relative, const std::string& bytes, std::string& message) {
    const fs::path file = root_ / relative;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) message = "cannot write " + file.string();
    return static_cast<bool>(out);
  }

  bool Picture(const std::string& relative, const InkCanvas& canvas, std::string& message) {
    const fs::path file = root_ / relative;
    if (!WritePng(file, canvas.ToImage())) {
      message = "cannot write " + file.string();
      return false;
    }
    return true;
  }

 private:
  fs::path root_;
};

void AddLine(std::string& manifest, const std::string& name, const std::string& kind,
             const std::string& file, const std::string& options = "") {
  manifest += name + " " + kind + " " + file;
  if (!options.empty()) manifest += " " + options;
  manifest += "\n";
}

bool WritePictures(TreeWriter& tree, Lettering& lettering, std::string& manifest, std::string& message) {
  manifest += "\n# The logo and the stamp pictures of the start screen.\n";
  if (!tree.Picture("pictures/logo.png", DrawLogo(lettering), message)) return false;
  AddLine(manifest, "SKIVORA", "picture", "pictures/logo.png");
  for (const char* frame : kFramePictures) {
    const std::string file = std::string("pictures/") + frame + ".png";
    if (!tree.Picture(file, DrawFrame(lettering, frame), message)) return false;
    AddLine(manifest, frame, "picture", file);
  }
  for (const SampleValue& v : SampleValues()) {
    const std::string name = std::string(1, v.issueLetter) + v.value;
    const std::string file = "pictures/" + FileStem(name) + ".png";
    if (!tree.Picture(file, DrawStamp(lettering, v.issueLetter, v.value), message)) return false;
    AddLine(manifest, name, "picture", file);
  }
  return true;
}

}  // namespace

bool WriteSampleSources(const std::filesystem::path& outDir, std::string& message) {
  TreeWriter tree(outDir);
  if (!tree.Directory("pictures", message)) return false;
  Lettering lettering;
  if (!lettering.Open(kFontDir, message)) return false;

  std::string manifest =
      "# Skivora demonstration data set, written by \"skvdata sample\".\n"
      "# Made by the Skivora developers to show every function of the program;\n"
      "# it is not philatelic reference material.\n"
      "\n# Glyph sets of the screens and of the print canvas.\n";
  for (const auto& set : compiler::kGlyphSets) manifest += compiler::GlyphSetManifestLine(set) + "\n";
  if (!WritePictures(tree, lettering, manifest, message)) return false;
  return tree.Text("manifest.txt", manifest, message);
}

}  // namespace skv::sample
