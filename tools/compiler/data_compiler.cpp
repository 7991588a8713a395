// The manifest reader and the writer of the data file's two-level index.
#include "tools/compiler/data_compiler.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <map>
#include <system_error>
#include <thread>
#include <vector>

#include "data/checksum.h"
#include "data/composite_names.h"
#include "data/cp850.h"
#include "data/data_file.h"
#include "data/data_format.h"
#include "platform/fs/file_system.h"
#include "tools/compiler/section_encoders.h"

namespace skv::compiler {
namespace {

// Threads that make the sections of a build (the glyph sets and the
// pictures take most of it); more gain little on a machine others use.
constexpr unsigned kBuildThreads = 4;

// What is left of an open file, read in one piece (reading it a character
// at a time through a stream iterator was a tenth of a build).
std::string Rest(std::ifstream& in) {
  std::string content;
  const std::streampos here = in.tellg();
  in.seekg(0, std::ios::end);
  const std::streampos end = in.tellg();
  in.seekg(here);
  if (here >= 0 && end >= here) {
    content.resize(static_cast<size_t>(end - here));
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    content.resize(static_cast<size_t>(in.gcount()));
  }
  // Whatever the size said (a file still growing, a file that tells none).
  char more[65536];
  while (in.read(more, sizeof more) || in.gcount() > 0)
    content.append(more, static_cast<size_t>(in.gcount()));
  return content;
}

namespace fs = std::filesystem;

// Readers that fetch pictures in blocks of 500 bytes may read that far past
// the last section; the file ends with this much padding so they never meet
// its end, and then with the check record.
constexpr size_t kTrailerSize = format::kPaddingSize + format::kCheckRecordSize;

// One manifest line after parsing. The key comes from the name in its code page 850 form, while
// the name itself stays as written for use in messages.
struct ManifestEntry {
  int line = 0;
  std::string name;  // as written in the manifest
  SectionKey key;
  std::string kind;
  std::string file;
  std::map<std::string, std::string> options;
};

// What an encoder needs to know about its manifest line.
struct EntryContext {
  // Everything here is borrowed for the length of one compile call. The methods are const, yet
  // ReadSource and the encoders write to the section through the reference.
  const fs::path& srcDir;
  const std::string& manifestName;
  const ManifestEntry& entry;
  CompiledSection& compiled;  // receives the source's name and the record lines

  Result Error(const std::string& text) const { return Failure(manifestName, entry.line, text); }

  Result ReadSource(Source& source) const {
    const fs::path path = (srcDir / entry.file).lexically_normal();
    source.displayName = path.string();
    compiled.source = source.displayName;
    std::ifstream in(path, std::ios::binary);
    if (!in || fs::is_directory(path)) return Error("cannot read '" + entry.file + "'");
    source.content = Rest(in);
    if (in.bad()) return Error("cannot read '" + entry.file + "'");
    return {};
  }

  // An integer option within [low, high]; missing gives fallback, or an error
  // when fallback is below low (the option is required).
  Result IntOption(const char* option, int fallback, int low, int high, int& value) const {
    const auto it = entry.options.find(option);
    if (it == entry.options.end()) {
      // CompileText passes -1 with a low of 1 for record, which makes it required; indent has
      // fallback 0 and low 0, and may be left out.
      if (fallback < low) return Error(std::string("option ") + option + "= is required");
      value = fallback;
      return {};
    }
    char* stop = nullptr;
    const long n = std::strtol(it->second.c_str(), &stop, 10);
    // strtol stops at the first character it cannot use, so "80x" fails on the rest. An empty
    // value leaves no rest and needs its own test. A number too large for long comes back as the
    // largest long, which is above high.
    if (it->second.empty() || *stop != '\0' || n < low || n > high) {
      return Error(std::string("option ") + option + "=" + it->second + " is not a number from " +
                   std::to_string(low) + " to " + std::to_string(high));
    }
    value = static_cast<int>(n);
    return {};
  }
};

// The file is the section: nothing is converted or checked.
Result CompileBytes(const EntryContext& c, std::string& out) {
  Source source;
  if (Result r = c.ReadSource(source); !r.ok) return r;
  out = std::move(source.content);
  return {};
}

Result CompileText(const EntryContext& c, std::string& out) {
  int record = 0;
  int indent = 0;
  if (Result r = c.IntOption("record", -1, 1, 1 << 20, record); !r.ok) return r;
  // The record size is the upper bound of the indent, so it must have been read before. With
  // record=80 an indent of 80 passes and 81 is refused.
  if (Result r = c.IntOption("indent", 0, 0, record, indent); !r.ok) return r;
  Source source;
  if (Result r = c.ReadSource(source); !r.ok) return r;
  return EncodeText(source, record, indent, out, &c.compiled.recordLines);
}

Result CompileRecords(const EntryContext& c, std::string& out) {
  Source source;
  if (Result r = c.ReadSource(source); !r.ok) return r;
  // The encoder also notes the source line of each record, which lets a later finding point at the
  // line instead of a record number.
  return EncodeRecordLines(source, out, &c.compiled.recordLines);
}

Result CompileScrambled(const EntryContext& c, std::string& out) {
  int record = 0;
  int max = 0;
  // Both options fall back to the sizes the format itself uses, so a manifest line needs them only
  // to differ from those.
  if (Result r = c.IntOption("record", static_cast<int>(format::kPrintingInfoRecordSize), 1,
                             1 << 16, record);
      !r.ok)
    return r;
  if (Result r = c.IntOption("max", format::kPrintingInfoMaxRecords, 1, 1 << 16, max); !r.ok)
    return r;
  Source source;
  if (Result r = c.ReadSource(source); !r.ok) return r;
  return EncodeScrambled(source, record, max, out);
}

Result CompileInt16(const EntryContext& c, std::string& out) {
  Source source;
  if (Result r = c.ReadSource(source); !r.ok) return r;
  return EncodeInt16(source, out, &c.compiled.recordLines);
}

// The first drawing of a composite-cliché set carries the set's count in
// its first byte. Its name ends in the character of number 1, and every
// number of the set must get a section name of its own: the program would
// otherwise show one number's drawing under another.
Result CheckCompositeSet(const EntryContext& c, int count) {
  // Number characters are compared as code page 850 bytes, so the name is converted first.
  const std::string name = cp850::FromUtf8(c.entry.name);
  if (name.empty() || name.back() != CompositeNumberCharacter(1))
    return c.Error("section '" + c.entry.name +
                   "' has a count, but the first section of a composite set ends in 1");
  // What is left without the number character is shared by the whole set, and decides how many
  // numbers stay distinct once the names are cut to length.
  const std::string prefix = name.substr(0, name.size() - 1);
  const int distinct = DistinctCompositeNumbers(prefix);
  if (count <= distinct) return {};
  // One distinct number means the number character falls outside the part of the name that counts.
  // That is a matter of the name and not of the count, so it gets a message of its own.
  if (distinct == 1) {
    return c.Error("section '" + c.entry.name +
                   "' is cut to 8 characters before its number character, so a set of " +
                   std::to_string(count) + " would give every number the same section");
  }
  return c.Error("a composite set holds at most " + std::to_string(distinct) + " numbers: from " +
                 std::to_string(distinct + 1) +
                 " on the section names repeat those of earlier numbers");
}

// The manifest cannot name a section whose number character starts a
// comment: number 40 ends in "#".
Result CheckCompositeNamesWritable(const EntryContext& c, int count) {
  const std::string name = cp850::FromUtf8(c.entry.name);
  const std::string prefix = name.substr(0, name.size() - 1);
  for (int n = 1; n <= count; ++n) {
    if (CompositeSectionName(prefix, n).back() != '#') continue;
    return c.Error("number " + std::to_string(n) +
                   " of this composite set would end its section name in '#', which the "
                   "manifest reads as a comment: a set here holds at most " +
                   std::to_string(n - 1) + " numbers");
  }
  return {};
}

Result CompilePicture(const EntryContext& c, std::string& out) {
  int count = 0;
  // It is the presence of the option that marks the first drawing of a set; the later drawings,
  // and pictures outside a set, leave it out. The count is tested before the picture is read.
  const bool firstOfSet = c.entry.options.count("count") != 0;
  if (firstOfSet) {
    if (Result r = c.IntOption("count", 0, 1, kMaxCompositeCount, count); !r.ok) return r;
    if (Result r = CheckCompositeSet(c, count); !r.ok) return r;
    if (Result r = CheckCompositeNamesWritable(c, count); !r.ok) return r;
  }
  Source source;
  if (Result r = c.ReadSource(source); !r.ok) return r;
  Bitmap bitmap;
  if (Result r = LoadBitmap(source, bitmap); !r.ok) return r;
  if (Result r = EncodePicture(bitmap, source.displayName, out); !r.ok) return r;
  // Must come after EncodePicture, which produces the bytes; the count then replaces the first of
  // them. This is the byte the check reads to learn how many numbers to expect.
  if (firstOfSet) out[0] = static_cast<char>(count);
  return {};
}

Result CompileTagged(const EntryContext& c, std::string& out) {
  int lines = 0;
  if (Result r = c.IntOption("lines", format::kFlawPictureLines, 1, 1 << 16, lines); !r.ok)
    return r;
  Source source;
  if (Result r = c.ReadSource(source); !r.ok) return r;
  const BitmapLoader load = [&](const std::string& relative, int line, Bitmap& bitmap) {
    const fs::path path = (c.srcDir / relative).lexically_normal();
    std::ifstream in(path, std::ios::binary);
    if (relative.empty() || !in || fs::is_directory(path))
      return Failure(source.displayName, line, "cannot read the picture '" + relative + "'");
    Source image{path.string(), Rest(in)};
    return LoadBitmap(image, bitmap);
  };
  return EncodeTagged(source, lines, load, out, &c.compiled.recordLines);
}

Result CompileGlyphs(const EntryContext& c, std::string& out) {
  GlyphOptions options;
  if (Result r = c.IntOption("record", -1, 1, 1 << 16, options.recordSize); !r.ok) return r;
  const auto height = c.entry.options.find("height");
  if (height == c.entry.options.end()) return c.Error("option height= is required");
  char* stop = nullptr;
  // The height may have a fraction, such as 12.5, unlike the whole numbers IntOption reads.
  options.pixelSize = std::strtod(height->second.c_str(), &stop);
  if (height->second.empty() || *stop != '\0') {
    return c.Error("option height=" + height->second + " is not a number");
  }
  // Left out, fit keeps the default of GlyphOptions. Any other word than the two known ones is an
  // error, so a misspelt value does not pass for the default.
  const auto fit = c.entry.options.find("fit");
  if (fit != c.entry.options.end()) {
    if (fit->second != "shrink" && fit->second != "error") {
      return c.Error("option fit=" + fit->second + " is neither shrink nor error");
    }
    options.shrinkOversize = fit->second == "shrink";
  }
  std::string displayName;
  // The word system in the FILE column stands for a face of the machine. A font file in the source
  // directory with just that name would have to be written as "./system".
  if (c.entry.file == "system") {
    options.face = SystemFace();
    displayName = options.face.string();
  } else {
    options.face = (c.srcDir / c.entry.file).lexically_normal();
    displayName = options.face.string();
  }
  if (!fs::is_regular_file(options.face)) return c.Error("cannot read '" + c.entry.file + "'");
  Result r = EncodeGlyphs(options, displayName, out);
  // Puts the manifest line in front, so that the message starts with a place like those made by
  // Error.
  if (!r.ok) r.message = c.manifestName + ":" + std::to_string(c.entry.line) + ": " + r.message;
  return r;
}

// The option names are the ones the manifest reader lets through. An option that a compile
// function reads but that is not listed here is refused before it gets there.
struct KindInfo {
  const char* kind;
  std::vector<std::string> options;
  Result (*compile)(const EntryContext&, std::string&);
};

// Built on first use and never changed afterwards, so the pointers FindKind returns stay valid.
const std::vector<KindInfo>& Kinds() {
  static const std::vector<KindInfo> kinds = {
      {"bytes", {}, CompileBytes},          {"text", {"record", "indent"}, CompileText},
      {"records", {}, CompileRecords},      {"scrambled", {"record", "max"}, CompileScrambled},
      {"int16", {}, CompileInt16},          {"picture", {"count"}, CompilePicture},
      {"tagged", {"lines"}, CompileTagged}, {"glyphs", {"height", "record", "fit"}, CompileGlyphs},
  };
  return kinds;
}

const KindInfo* FindKind(const std::string& kind) {
  for (const KindInfo& k : Kinds()) {
    if (kind == k.kind) return &k;
  }
  return nullptr;
}

// A manifest written on Windows ends its lines with a carriage return.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits at runs of blanks, so columns may be lined up with several spaces or tabs and no word is
// ever empty. An empty or blank line gives no words.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < line.size()) {
    if (IsSpace(line[at])) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < line.size() && !IsSpace(line[end])) ++end;
    words.emplace_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

// Stops at the first error. The entries read before it remain in the list, so the caller must look
// at the result before using them.
Result ParseManifest(const std::string& manifestName, std::string_view text,
                     std::vector<ManifestEntry>& entries) {
  std::map<std::string, int> seen;  // key -> line
  int lineNumber = 0;
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find('\n', begin);
    // The last line may lack its line feed. It then ends with the text, and begin moves past the
    // end, which stops the loop.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(begin, end - begin);
    begin = end + 1;
    // Counted before any line is skipped, so that blank lines and comments do not shift the
    // numbers in messages.
    ++lineNumber;
    // A '#' starts a comment wherever it stands, even in the middle of a name or an option value.
    if (const size_t hash = line.find('#'); hash != std::string_view::npos)
      line = line.substr(0, hash);
    const std::vector<std::string> words = Words(line);
    if (words.empty()) continue;
    if (words.size() < 3)
      return Failure(manifestName, lineNumber, "expected NAME KIND FILE [option=value ...]");
    ManifestEntry entry;
    entry.line = lineNumber;
    entry.name = words[0];
    entry.kind = words[1];
    entry.file = words[2];
    const KindInfo* kind = FindKind(entry.kind);
    if (!kind) return Failure(manifestName, lineNumber, "unknown kind '" + entry.kind + "'");
    for (size_t i = 3; i < words.size(); ++i) {
      const size_t eq = words[i].find('=');
      // "=5" is refused for its empty name, while "count=" passes here with an empty value and is
      // left for the kind's own compile function to judge.
      if (eq == std::string::npos || eq == 0) {
        return Failure(manifestName, lineNumber, "'" + words[i] + "' is not option=value");
      }
      const std::string option = words[i].substr(0, eq);
      bool known = false;
      for (const std::string& o : kind->options) known = known || o == option;
      if (!known)
        return Failure(manifestName, lineNumber,
                       "kind " + entry.kind + " has no option '" + option + "'");
      // Split at the first '=', so a value may contain more of them. An option given twice keeps
      // its last value.
      entry.options[option] = words[i].substr(eq + 1);
    }
    bool lossless = true;
    // The key is made of code page 850 bytes. A character without such a form would be replaced
    // and could give the key of another section, so the name is refused.
    const std::string name850 = cp850::FromUtf8(entry.name, &lossless);
    if (!lossless)
      return Failure(manifestName, lineNumber, "section name has no code page 850 form");
    entry.key = SectionName(name850);
    // A name too short to reach past the group part leaves the name key all blanks. Such a key
    // also marks the end of a sub-index, so no section may have it.
    if (entry.key.name == std::string(format::kNameKeySize, ' ')) {
      return Failure(manifestName, lineNumber,
                     "section name '" + entry.name + "' needs at least 3 characters");
    }
    const std::string key = entry.key.group + entry.key.name;
    // Compares keys and not names, so two names that differ only beyond the part that counts are
    // refused as well. emplace keeps the first line number, which the message gives.
    if (const auto [it, fresh] = seen.emplace(key, lineNumber); !fresh) {
      return Failure(
          manifestName, lineNumber,
          "section '" + entry.name + "' is already given on line " + std::to_string(it->second));
    }
    entries.push_back(std::move(entry));
  }
  return {};
}

// Lowest byte first, negative values in two's complement: -2 becomes FE FF FF FF. Checksums with
// the top bit set pass through unchanged.
void AppendInt32(std::string& out, int64_t value) {
  const auto bits = static_cast<uint32_t>(static_cast<int32_t>(value));
  for (int i = 0; i < 4; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// Indexes are kept and not copies, since the section bytes can be large.
struct Group {
  std::string key;
  std::vector<size_t> sections;  // indexes into the manifest entries
};

// Lays out the index and the data: the top index, the sub-indexes in group
// order, then the sections in the same order, so that a section ends where
// the next one of its group begins.
Result Assemble(const CompiledTree& tree, std::string& file) {
  const std::string& manifestName = tree.manifestName;
  const std::vector<CompiledSection>& entries = tree.sections;
  std::vector<Group> groups;
  for (size_t i = 0; i < entries.size(); ++i) {
    Group* group = nullptr;
    // Sections of a group need not stand together in the manifest: the group takes the place of
    // its first section, and later ones are added to it in manifest order. The pointer is used
    // before the next group is added, which could move the list.
    for (Group& g : groups) {
      if (g.key == entries[i].key.group) group = &g;
    }
    if (!group) group = &groups.emplace_back(Group{entries[i].key.group, {}});
    group->sections.push_back(i);
  }
  // One record more than there are groups, for the blank one that ends the top index. The
  // sub-indexes below count one extra in the same way.
  int64_t position = static_cast<int64_t>((groups.size() + 1) * format::kTopRecordSize);
  std::vector<int64_t> subIndexStart;
  for (const Group& g : groups) {
    subIndexStart.push_back(position);
    position += static_cast<int64_t>((g.sections.size() + 1) * format::kSubRecordSize);
  }
  int64_t total = position;
  for (const CompiledSection& e : entries) total += static_cast<int64_t>(e.bytes.size());
  // Tested before anything is laid out, with padding and check record included, so that every
  // position fits the 32 bits an index record has for it.
  if (total + static_cast<int64_t>(kTrailerSize) > (int64_t{1} << 30)) {
    return Failure(manifestName, "the sections add up to more than 1 GiB");
  }

  file.clear();
  for (size_t g = 0; g < groups.size(); ++g) {
    file += groups[g].key;
    // An index holds the bias minus the position, not the position itself. Top index and
    // sub-indexes each have a bias of their own.
    AppendInt32(file, format::kTopIndexBias - subIndexStart[g]);
  }
  file.append(format::kTopRecordSize, ' ');
  for (const Group& g : groups) {
    for (size_t i : g.sections) {
      file += entries[i].key.name;
      // After the loop above, position is where the data begin, and it moves on by the size of
      // each section. The data must therefore be appended in exactly this order further down.
      AppendInt32(file, format::kSubIndexBias - position);
      position += static_cast<int64_t>(entries[i].bytes.size());
    }
    file.append(format::kNameKeySize, ' ');
    // The closing record has a blank name but a real position: the end of the group's last
    // section. With data from 1000 and sections of 300 and 200 bytes, the records stand for 1000,
    // 1300 and 1500, so the last length can be worked out like the others.
    AppendInt32(file, format::kSubIndexBias - position);
  }
  for (const Group& g : groups) {
    for (size_t i : g.sections) file += entries[i].bytes;
  }
  file.append(format::kPaddingSize, '\0');
  // Covers the indexes, the data and the padding, but not the mark and the checksum itself, so it
  // has to be taken before those are appended.
  const uint32_t check = Crc32({reinterpret_cast<const uint8_t*>(file.data()), file.size()});
  file.append(format::kCheckMark, format::kCheckMarkSize);
  AppendInt32(file, static_cast<int32_t>(check));
  return {};
}

}  // namespace

// Parses without compiling, so no source file is opened. On an error, sections is the number of
// entries read before it.
Result CheckManifest(const std::string& manifestName, std::string_view text, size_t& sections) {
  std::vector<ManifestEntry> entries;
  Result r = ParseManifest(manifestName, text, entries);
  sections = entries.size();
  return r;
}

Result CompileTree(const fs::path& srcDir, CompiledTree& tree) {
  const fs::path manifestPath = (srcDir / "manifest.txt").lexically_normal();
  tree.manifestName = manifestPath.string();
  tree.sections.clear();
  std::ifstream in(manifestPath, std::ios::binary);
  if (!in) return Failure(tree.manifestName, "cannot read the manifest");
  const std::string text = Rest(in);

  std::vector<ManifestEntry> entries;
  if (Result r = ParseManifest(tree.manifestName, text, entries); !r.ok) return r;
  tree.sections.resize(entries.size());
  std::vector<Result> results(entries.size());
  auto compile = [&](size_t i) {
    CompiledSection& section = tree.sections[i];
    section.name = entries[i].name;
    section.key = entries[i].key;
    section.kind = entries[i].kind;
    section.manifestLine = entries[i].line;
    const EntryContext context{srcDir, tree.manifestName, entries[i], section};
    results[i] = FindKind(entries[i].kind)->compile(context, section.bytes);
    return results[i].ok;
  };
  // Every section is made from its own sources alone, so the sections are
  // made on a few threads, each taking the next one of the manifest. The
  // file is the same, and so is the error: no section after a failed one
  // is started, and every one before it is made, so the first failure in
  // the manifest's order is the one a build one by one would stop at.
  std::atomic<size_t> next{0};
  std::atomic<size_t> firstFailure{entries.size()};
  auto work = [&] {
    for (size_t i = next++; i < entries.size() && i < firstFailure; i = next++) {
      if (compile(i)) continue;
      size_t failed = firstFailure;
      while (i < failed && !firstFailure.compare_exchange_weak(failed, i)) {
      }
    }
  };
  std::vector<std::thread> helpers;
  const unsigned threads =
      std::min(std::max(std::thread::hardware_concurrency(), 1u), kBuildThreads);
  for (unsigned t = 1; t < threads; ++t) {
    try {
      helpers.emplace_back(work);
    } catch (...) {  // no thread to be had: this one does the rest
      break;
    }
  }
  work();
  for (std::thread& helper : helpers) helper.join();
  if (firstFailure < entries.size()) return results[firstFailure];
  return {};
}

Result WriteDataFile(const CompiledTree& tree, const fs::path& out, BuildSummary* summary) {
  std::string file;
  if (Result r = Assemble(tree, file); !r.ok) return r;

  // Written beside the target and renamed at the end, so that a failed build
  // leaves the previous data file (or none) in place. The scratch file is
  // made exclusively, never through a link left under its name, and under a
  // unique name when another build (or a killed one) has OUT.tmp.
  files::WriteProblem problem;
  if (!files::ReplaceFileContent(out.string(), out.string() + ".tmp", file, false, &problem))
    return Failure(out.string(), "cannot write the data file: " + problem.systemText);
  if (summary != nullptr) *summary = {tree.sections.size(), file.size()};
  return {};
}

// Goes straight from the tree to the file. A caller that wants to inspect the sections in between
// calls CompileTree and WriteDataFile itself.
Result BuildDataFile(const fs::path& srcDir, const fs::path& out, BuildSummary* summary) {
  CompiledTree tree;
  if (Result r = CompileTree(srcDir, tree); !r.ok) return r;
  return WriteDataFile(tree, out, summary);
}

}  // namespace skv::compiler
