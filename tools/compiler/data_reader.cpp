// Reading a data file back: the index walk, list, extract and render.
#include <cstdio>
#include <fstream>
#include <iterator>

#include "data/cp850.h"
#include "data/data_format.h"
#include "platform/png_writer.h"
#include "shell/session_state.h"
#include "tools/compiler/data_compiler.h"
#include "tools/compiler/section_encoders.h"

namespace skv::compiler {
namespace {

namespace fs = std::filesystem;

int32_t Int32At(const std::vector<uint8_t>& file, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | file[at + static_cast<size_t>(i)];
  return static_cast<int32_t>(value);
}

bool IsBlankAt(const std::vector<uint8_t>& file, size_t at, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (file[at + i] != ' ') return false;
  }
  return true;
}

Result ReadWholeFile(const fs::path& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Failure(path.string(), "cannot read the data file");
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return {};
}

std::string Shown(const std::string& cp850Text) {
  std::string text = cp850::ToUtf8(cp850Text);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

Result ReadIndex(const std::vector<uint8_t>& file, std::vector<IndexEntry>& entries) {
  entries.clear();
  const size_t size = file.size();
  // Each sub-index record of a sound file is read once, so more reads than
  // the file has records means groups share or overlap their sub-indexes.
  size_t budget = size / format::kSubRecordSize;
  for (size_t top = 0;; top += format::kTopRecordSize) {
    if (top + format::kTopRecordSize > size)
      return Failure("index", "the top index has no end record");
    if (IsBlankAt(file, top, format::kTopRecordSize)) return {};
    const std::string group(
        file.begin() + static_cast<std::ptrdiff_t>(top),
        file.begin() + static_cast<std::ptrdiff_t>(top + format::kGroupKeySize));
    const int64_t sub = int64_t{format::kTopIndexBias} - Int32At(file, top + format::kGroupKeySize);
    if (sub < 0 || static_cast<uint64_t>(sub) >= size) {
      return Failure("index", "group '" + Shown(group) + "' points outside the file");
    }
    for (auto at = static_cast<size_t>(sub);; at += format::kSubRecordSize) {
      if (at + 2 * format::kSubRecordSize > size) {
        return Failure("index", "the sub-index of group '" + Shown(group) + "' has no end record");
      }
      if (budget-- == 0) return Failure("index", "the sub-indexes overlap");
      if (IsBlankAt(file, at, format::kNameKeySize)) break;
      IndexEntry entry;
      entry.group = group;
      entry.name.assign(file.begin() + static_cast<std::ptrdiff_t>(at),
                        file.begin() + static_cast<std::ptrdiff_t>(at + format::kNameKeySize));
      entry.start = int64_t{format::kSubIndexBias} - Int32At(file, at + format::kNameKeySize);
      entry.end = int64_t{format::kSubIndexBias} -
                  Int32At(file, at + format::kSubRecordSize + format::kNameKeySize);
      if (entry.start < 0 || entry.start > entry.end || static_cast<uint64_t>(entry.end) > size) {
        return Failure("index",
                       "section '" + Shown(group + entry.name) + "' lies outside the file");
      }
      entries.push_back(std::move(entry));
    }
  }
}

Result ListDataFile(const fs::path& path, std::string& listing) {
  std::vector<uint8_t> bytes;
  if (Result r = ReadWholeFile(path, bytes); !r.ok) return r;
  std::vector<IndexEntry> entries;
  if (Result r = ReadIndex(bytes, entries); !r.ok) return Failure(path.string(), r.message);
  listing.clear();
  std::string group;
  char line[160];
  for (size_t i = 0; i < entries.size(); ++i) {
    const IndexEntry& e = entries[i];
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
  SessionState s;
  if (!s.data.file.Open(path)) return Failure(path.string(), "cannot read the data file");
  bool lossless = true;
  FindSection(s, cp850::FromUtf8(name, &lossless));
  if (!lossless || s.statusCode != 0) {
    return Failure(path.string(), "no section '" + std::string(name) + "' (status " +
                                      std::to_string(s.statusCode) + ")");
  }
  bytes = ReadBytes(s, static_cast<size_t>(s.data.sectionEnd - s.data.sectionStart));
  if (s.statusCode != 0)
    return Failure(path.string(), "cannot read section '" + std::string(name) + "'");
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
  image.pixels.resize(bitmap.ink.size());
  for (size_t i = 0; i < bitmap.ink.size(); ++i)
    image.pixels[i] = bitmap.ink[i] ? 0x000000u : 0xFFFFFFu;
  if (!WritePng(png, image)) return Failure(png.string(), "cannot write the PNG file");
  return {};
}

}  // namespace skv::compiler
