// Reading a data file back: the index walk, list, extract and render.
#include <cstdio>
#include <fstream>
#include <iterator>

#include "data/cp850.h"
#include "data/data_file.h"
#include "data/data_format.h"
#include "platform/png_writer.h"
#include "tools/compiler/data_compiler.h"
#include "tools/compiler/section_encoders.h"

namespace skv::compiler {
namespace {

namespace fs = std::filesystem;

// Index text is CP850 and the listing is UTF-8, so names are converted first. Only trailing blanks
// go; a name made of blanks alone comes out empty.
std::string Shown(const std::string& cp850Text) {
  std::string text = cp850::ToUtf8(cp850Text);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The data file as the program opens it, index checked.
Result OpenChecked(const fs::path& path, DataFile& file) {
  const DataFileCheck check = file.Open(path);
  if (check.ok()) return {};
  switch (check.status) {
    case DataFileStatus::kMissing:
      return Failure(path.string(), "no such file");
    case DataFileStatus::kDirectory:
      return Failure(path.string(), "a directory, not a data file");
    case DataFileStatus::kFifo:
      return Failure(path.string(), "a named pipe, not a data file");
    case DataFileStatus::kNotRegular:
      return Failure(path.string(), "not a regular file");
    case DataFileStatus::kUnreadable:
      return Failure(path.string(), "cannot read the data file: " + check.detail);
    // Every status without a case of its own is reported as an index fault. A new status that has
    // nothing to do with the index needs a case above.
    default:
      return Failure(path.string(), "index: " + check.detail);
  }
}

}  // namespace

Result ReadIndex(const std::vector<uint8_t>& file, std::vector<IndexEntry>& entries) {
  // The skv:: must stay: this function has the same name and takes the same arguments, so an
  // unqualified call would find it too.
  const DataFileCheck check = skv::ReadIndex(file, entries);
  if (!check.ok()) return Failure("index", check.detail);
  return {};
}

Result ListDataFile(const fs::path& path, std::string& listing) {
  DataFile file;
  if (Result r = OpenChecked(path, file); !r.ok) return r;
  const std::vector<IndexEntry>& entries = file.Index();
  listing.clear();
  std::string group;
  char line[160];
  for (size_t i = 0; i < entries.size(); ++i) {
    const IndexEntry& e = entries[i];
    // A heading is written when the group changes, so a group whose entries were not adjacent
    // would get several. The test for i == 0 gives the first group its heading even if its name is
    // empty and equals the initial value.
    if (i == 0 || e.group != group) {
      group = e.group;
      listing += "group " + Shown(group) + "\n";
    }
    std::snprintf(line, sizeof line, "  %-8s start %10lld  end %10lld  size %9lld\n",
                  Shown(e.group + e.name).c_str(), static_cast<long long>(e.start),
                  static_cast<long long>(e.end), static_cast<long long>(e.end - e.start));
    listing += line;
  }
  return {};
}

Result ExtractSection(const fs::path& path, std::string_view name, std::string& bytes) {
  DataFile file;
  if (Result r = OpenChecked(path, file); !r.ok) return r;
  bool lossless = true;
  // A character that CP850 lacks clears lossless. The lookup still runs, but its result is refused
  // below, since the altered name could match some other section.
  const SectionLookup found = FindSection(file, cp850::FromUtf8(name, &lossless));
  if (!lossless || !found.Found()) {
    return Failure(path.string(), "no section '" + std::string(name) + "' (status " +
                                      std::to_string(static_cast<int>(found.status)) + ")");
  }
  // The bytes are copied out because the DataFile is local and closes when this function returns.
  bytes = std::string(file.View(found.range));
  return {};
}

Result RenderPicture(const fs::path& path, std::string_view name, const fs::path& png) {
  std::string section;
  if (Result r = ExtractSection(path, name, section); !r.ok) return r;
  Bitmap bitmap;
  if (Result r = DecodePicture(section, bitmap); !r.ok) {
    return Failure(path.string(), "section '" + std::string(name) + "': " + r.message);
  }
  Image image;
  image.width_px = bitmap.width;
  image.height_px = bitmap.height;
  // Both arrays hold the rows one after another without padding, so a single index serves for ink
  // and pixels.
  image.pixels.resize(bitmap.ink.size());
  for (size_t i = 0; i < bitmap.ink.size(); ++i)
    image.pixels[i] = bitmap.ink[i] ? 0x000000u : 0xFFFFFFu;
  if (!WritePng(png, image)) return Failure(png.string(), "cannot write the PNG file");
  return {};
}

}  // namespace skv::compiler
