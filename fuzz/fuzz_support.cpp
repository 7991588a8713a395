#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>

#include "data/data_file.h"
#include "data/data_format.h"
#include "screen/primitives.h"
#include "session/data_access.h"
#include "session/screen_setup.h"
#include "tools/compiler/section_encoders.h"

namespace skv::fuzz {
namespace {

void AppendInt32(std::string& out, int64_t value) {
  const auto bits = static_cast<uint32_t>(static_cast<int32_t>(value));
  for (int i = 0; i < 4; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

constexpr int kSurfaceSize_px = 24;

// One platform per scale for the whole run: loading the plain-text fonts is
// the slowest step of a session, and opening a window clears a surface of the
// whole window's size, which for a target that chooses the scale per input
// took more time than the input itself. Nothing of an input survives in a
// platform but the fonts and the window (the key script is replaced).
struct ScaledPlatform {
  HeadlessPlatform* platform = nullptr;
  bool windowOpen = false;
};

ScaledPlatform& SharedPlatform(int scaleFactor) {
  static ScaledPlatform platforms[8];
  ScaledPlatform& slot = platforms[static_cast<size_t>(scaleFactor) % 8];
  if (slot.platform == nullptr) slot.platform = new HeadlessPlatform();
  return slot;
}

SessionState& SharedState() {
  static SessionState* state = new SessionState();
  return *state;
}

// Every part of the state but the search results and the printing tables
// back at its defaults.
void ResetState(SessionState& s) {
  s.statusCode = 0;
  s.shell = {};
  s.sections = {};
  s.selection = {};
  s.criteria = {};
  s.picture = {};
  s.remembered = {};
  // The data file (it holds its mapping) and the print canvas cannot be
  // copied, so the data state and the screen state (scale and
  // window-closed flag included) are built afresh and connected again.
  std::destroy_at(&s.data);
  std::construct_at(&s.data);
  std::destroy_at(&s.screen);
  std::construct_at(&s.screen);
  s.ConnectScreen();
  s.info = {};
  s.editor = {};
  s.types = {};
  s.flaws = {};
  s.sheet = {};
}

}  // namespace

std::vector<uint8_t> DataImage(const std::vector<Section>& sections) {
  struct Group {
    std::string key;
    std::vector<size_t> members;
  };
  std::vector<Group> groups;
  std::vector<SectionKey> keys;
  for (size_t i = 0; i < sections.size(); ++i) {
    keys.push_back(SectionName(sections[i].name));
    Group* group = nullptr;
    for (Group& g : groups)
      if (g.key == keys[i].group) group = &g;
    if (group == nullptr) group = &groups.emplace_back(Group{keys[i].group, {}});
    group->members.push_back(i);
  }
  int64_t position = static_cast<int64_t>((groups.size() + 1) * format::kTopRecordSize);
  std::vector<int64_t> subIndexStart;
  for (const Group& g : groups) {
    subIndexStart.push_back(position);
    position += static_cast<int64_t>((g.members.size() + 1) * format::kSubRecordSize);
  }
  std::string file;
  for (size_t g = 0; g < groups.size(); ++g) {
    file += groups[g].key;
    AppendInt32(file, format::kTopIndexBias - subIndexStart[g]);
  }
  file.append(format::kTopRecordSize, ' ');
  for (const Group& g : groups) {
    for (size_t i : g.members) {
      file += keys[i].name;
      AppendInt32(file, format::kSubIndexBias - position);
      position += static_cast<int64_t>(sections[i].bytes.size());
    }
    file.append(format::kNameKeySize, ' ');
    AppendInt32(file, format::kSubIndexBias - position);
  }
  size_t size = file.size();
  for (const Section& section : sections) size += section.bytes.size();
  // Copied as bytes: an element-wise copy from char to uint8_t took a tenth
  // of the time of the targets with glyph sets in their image.
  std::vector<uint8_t> image(size);
  std::memcpy(image.data(), file.data(), file.size());
  size_t at = file.size();
  for (const Group& g : groups)
    for (size_t i : g.members) {
      const std::string& bytes = sections[i].bytes;
      if (!bytes.empty()) std::memcpy(image.data() + at, bytes.data(), bytes.size());
      at += bytes.size();
    }
  return image;
}

std::string StoredRecords(std::string_view lines) {
  std::string out;
  size_t at = 0;
  while (at < lines.size()) {
    size_t end = lines.find('\n', at);
    if (end == std::string_view::npos) end = lines.size();
    std::string line(lines.substr(at, end - at));
    at = end + 1;
    line.resize(format::kRecordLineSize, ' ');
    out += compiler::EncodeRecordLine(line);
  }
  return out;
}

const std::string& DotGlyphSet(size_t recordSize) {
  // Made once per record size: the set is the same for every input.
  static std::map<size_t, std::string> made;
  auto [found, isNew] = made.try_emplace(recordSize);
  std::string& set = found->second;
  if (!isNew) return set;
  for (int code = 0; code < format::kGlyphCount; ++code) {
    std::string record(recordSize, '\0');
    record[3] = 1;  // ascent
    record[5] = 5;  // width
    record[7] = 1;  // rows
    if (recordSize > format::kGlyphHeaderSize) record[format::kGlyphHeaderSize] = '\x80';
    set += record;
  }
  return set;
}

FuzzSession::FuzzSession(std::vector<uint8_t> image, int scaleFactor)
    : platform(*SharedPlatform(scaleFactor).platform), s(SharedState()) {
  ResetState(s);
  s.screen.platform = &platform;
  platform.SetEventLog(nullptr);
  platform.SetScript({});
  s.data.file.OpenImage(std::move(image));
  FillColourTable(s.screen);
  s.screen.scaleFactor = static_cast<int16_t>(scaleFactor);
  ScaledPlatform& shared = SharedPlatform(scaleFactor);
  if (!shared.windowOpen) {
    CreateProgramWindow(s);
    // Nobody looks at the pixels, so the surface is kept to a corner of the
    // window: everything the program draws still goes through the drawing
    // code and is clipped there, but filling a whole window for every input
    // would take more time than the readers the targets are about.
    platform.GetSurface().Resize(kSurfaceSize_px, kSurfaceSize_px);
    shared.windowOpen = true;
  }
  s.screen.windowScale = s.screen.scaleFactor;
  s.screen.foreground = PaletteColour(s.screen, 8);
  s.screen.background = PaletteColour(s.screen, 15);
  RenewFonts(s);
  s.statusCode = 0;
}

SessionState& PrintingSession(std::vector<uint8_t> image) {
  SessionState& s = PlainSession(std::move(image));
  // Copying the defaults over the tables costs far less than building them.
  static const PrintingState* const kFreshPrinting = new PrintingState();
  s.printing = *kFreshPrinting;
  return s;
}

SessionState& PlainSession(std::vector<uint8_t> image) {
  SessionState& s = SharedState();
  ResetState(s);
  if (!image.empty()) s.data.file.OpenImage(std::move(image));
  return s;
}

void WorkInScratchDirectory() {
  static std::string directory;
  if (!directory.empty()) return;
  for (const char* parent : {"/dev/shm", "/tmp"}) {
    std::string name = std::string(parent) + "/skivora-fuzz-XXXXXX";
    if (::mkdtemp(name.data()) != nullptr && ::chdir(name.c_str()) == 0) {
      directory = name;
      break;
    }
  }
  if (directory.empty()) return;  // stays in the working directory it was given
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  });
}

int32_t FuzzSession::SectionStart(std::string_view name) {
  s.statusCode = 0;
  FindSection(s, name);
  const bool found = s.statusCode == 0;
  s.statusCode = 0;
  return found ? s.data.sectionStart : 0;
}

}  // namespace skv::fuzz
