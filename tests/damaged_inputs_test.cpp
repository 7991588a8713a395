// The program's two input files damaged as an unlucky or hostile user would
// damage them. The bundled data file cut short at every 4 KiB and in its
// first 200 bytes, index positions set to 0, -1 and beyond the end,
// neighbouring positions swapped: the index check refuses each with what is
// wrong, the check record refuses what the index cannot show, and the
// program started on such a file says so on the console, ends with a failure
// status and leaves the settings file as it was. The settings file in the
// shapes that used to lose records: every record survives a whole run, or
// the file stays as it was and the console says so once. Nothing crashes,
// hangs or loses a record.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data/checksum.h"
#include "data/data_file.h"
#include "data/data_format.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/key_script.h"
#include "session/session_state.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "tests/test_support.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

const std::vector<uint8_t>& Bundled() {
  static const std::vector<uint8_t> bytes = test::ReadBytes(test::BundledDataFile());
  return bytes;
}

// The stored form of an index position: bias minus the position.
void SetPosition(std::vector<uint8_t>& image, size_t field, int32_t bias, int64_t position) {
  const auto stored = static_cast<uint32_t>(static_cast<int32_t>(bias - position));
  for (int i = 0; i < 4; ++i) image[field + i] = static_cast<uint8_t>(stored >> (8 * i));
}
int64_t Position(const std::vector<uint8_t>& image, size_t field, int32_t bias) {
  uint32_t stored = 0;
  for (int i = 3; i >= 0; --i) stored = (stored << 8) | image[field + i];
  return int64_t{bias} - static_cast<int32_t>(stored);
}

// The check record made again over the changed bytes, as if the compiler had
// written the damaged index: then only the index check stands between the
// file and the screens.
void Reseal(std::vector<uint8_t>& image) {
  const size_t record = image.size() - format::kCheckRecordSize;
  const uint32_t check = Crc32(std::span<const uint8_t>(image.data(), record));
  for (int i = 0; i < 4; ++i)
    image[record + format::kCheckMarkSize + i] = static_cast<uint8_t>(check >> (8 * i));
}

class DamagedDataFileTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(Bundled().empty()) << "no demonstration data file";
    ASSERT_TRUE(ReadIndex(Bundled(), index_).ok());
    top_ = 0;
    while (Bundled()[top_] != ' ' || Bundled()[top_ + 1] != ' ') top_ += format::kTopRecordSize;
    for (const IndexEntry& e : index_) lastSectionEnd_ = std::max(lastSectionEnd_, e.end);
  }

  // Opens the bytes as the program does, from a file.
  DataFileCheck OpenAsFile(const std::vector<uint8_t>& bytes) {
    test::WriteBytes(dir_ / "SKV701.dat", bytes);
    DataFile file;
    const DataFileCheck check = file.Open(dir_ / "SKV701.dat");
    EXPECT_EQ(file.IndexSound(), check.ok());
    return check;
  }

  test::TempDir dir_;
  std::vector<IndexEntry> index_;
  size_t top_ = 0;  // the top index's end record
  int64_t lastSectionEnd_ = 0;
};

TEST_F(DamagedDataFileTest, EveryCutIsRefused) {
  const std::vector<uint8_t>& sound = Bundled();
  std::vector<size_t> cuts;
  for (size_t n = 0; n <= 200; ++n) cuts.push_back(n);
  for (size_t n = 4096; n < sound.size(); n += 4096) cuts.push_back(n);
  std::vector<size_t> behindTheSections;
  for (size_t n : cuts) {
    SCOPED_TRACE("cut at " + std::to_string(n));
    std::vector<IndexEntry> entries;
    const DataFileCheck check = ReadIndex(std::span<const uint8_t>(sound.data(), n), entries);
    if (static_cast<int64_t>(n) >= lastSectionEnd_) {
      behindTheSections.push_back(n);  // only the check record can tell
      continue;
    }
    EXPECT_FALSE(check.ok());
    EXPECT_TRUE(check.status == DataFileStatus::kDamaged || check.status == DataFileStatus::kEmpty);
    EXPECT_FALSE(check.detail.empty());
  }
  // Cuts in the padding and the check record, and a few of those above,
  // opened from a file as the program opens it.
  for (size_t n :
       {size_t{100}, size_t{4096}, sound.size() / 2, static_cast<size_t>(lastSectionEnd_) + 10,
        sound.size() - format::kCheckRecordSize, sound.size() - 1}) {
    behindTheSections.push_back(n);
  }
  for (size_t n : behindTheSections) {
    SCOPED_TRACE("cut at " + std::to_string(n) + " opened from a file");
    const DataFileCheck check = OpenAsFile(std::vector<uint8_t>(sound.begin(), sound.begin() + n));
    EXPECT_EQ(check.status, DataFileStatus::kDamaged);
    EXPECT_FALSE(check.detail.empty());
  }
  EXPECT_TRUE(OpenAsFile(sound).ok()) << "the whole file opens";
}

// Positions of the top index (where a group's sub-index lies) and of the
// sub-indexes (where a section starts, the end record where the last one
// ends), at the start, in the middle and at the end of each.
TEST_F(DamagedDataFileTest, BrokenIndexPositionsAreRefusedWithWhatIsWrong) {
  const std::vector<uint8_t>& sound = Bundled();
  const int64_t size = static_cast<int64_t>(sound.size());
  struct Field {
    std::string what;
    size_t at;    // the position's four bytes
    size_t next;  // the same field of the record behind it
    int32_t bias;
  };
  const size_t groups = top_ / format::kTopRecordSize;
  ASSERT_GE(groups, 3u);
  std::vector<Field> fields;
  for (size_t g : {size_t{0}, groups / 2, groups - 2}) {
    const size_t at = g * format::kTopRecordSize + format::kGroupKeySize;
    fields.push_back(
        {"group " + std::to_string(g), at, at + format::kTopRecordSize, format::kTopIndexBias});
  }
  const size_t middle = index_.size() / 2;
  for (size_t e : {size_t{0}, middle, index_.size() - 1}) {
    // The record of the section, and the one behind it that gives its end.
    const size_t record = static_cast<size_t>(index_[e].nextRecordAt) - format::kSubRecordSize;
    fields.push_back({"section " + std::to_string(e), record + format::kNameKeySize,
                      record + format::kSubRecordSize + format::kNameKeySize,
                      format::kSubIndexBias});
  }

  for (const Field& field : fields) {
    const int64_t here = Position(sound, field.at, field.bias);
    const int64_t there = Position(sound, field.next, field.bias);
    struct Change {
      const char* what;
      int64_t value;  // the new position; the neighbour's is swapped in for "swapped"
      bool swap;
    };
    const Change changes[] = {{"0", 0, false},
                              {"-1", -1, false},
                              {"beyond the end", size + 4096, false},
                              {"just beyond the end", size + 1, false},
                              {"swapped with the next", there, true}};
    for (const Change& change : changes) {
      SCOPED_TRACE(field.what + " set to " + change.what);
      std::vector<uint8_t> image = sound;
      SetPosition(image, field.at, field.bias, change.value);
      if (change.swap) SetPosition(image, field.next, field.bias, here);
      Reseal(image);
      std::vector<IndexEntry> entries;
      const DataFileCheck check = ReadIndex(image, entries);
      // Two groups whose sub-indexes trade places make a consistent index
      // of other names; every other change breaks it.
      const bool groupsSwapped = change.swap && field.bias == format::kTopIndexBias;
      if (!groupsSwapped) {
        EXPECT_EQ(check.status, DataFileStatus::kDamaged);
        EXPECT_FALSE(check.detail.empty());
      }
      DataFile file;
      file.OpenImage(image);
      for (const IndexEntry& e : file.Index()) {
        EXPECT_GE(e.start, 0);
        EXPECT_LE(e.end, size);
      }
    }
  }
}

// The program started on a damaged data file: one clear line on the console,
// status 1, no window, and the settings file exactly as it was.
TEST_F(DamagedDataFileTest, TheProgramRefusesADamagedFileAndKeepsTheSettings) {
  const std::vector<uint8_t>& sound = Bundled();
  const std::string settings =
      " 3\r\n\"A\"\r\n\"4s\",\"2\",\"5\",\"1\",\"1\",2,\"\xfa\",\"\xfa\",\"\xfa\",\"\xfa\","
      "\"\xfa\","
      "\"\xfa\",\"\xfa\",\"\xfa\",\"\xfa\",\"A\",\"B\",\"\xfa\",\"\xfa\",\"\xfa\",\"\xfa\",0,\"\","
      "\"\",0,1,1,0\r\n\"C\"\r\n\"4c\",\"1\",\"1\",\"1\",\"1\",2,\"\xfa\",\"\xfa\",\"\xfa\","
      "\"\xfa\",\"\xfa\",\"\xfa\",\"\xfa\",\"\xfa\",\"\xfa\",\"A\",\"B\",\"\xfa\",\"\xfa\","
      "\"\xfa\","
      "\"\xfa\",0,\"\",\"\",0,1,1,0\r\n";
  auto withPosition = [&](size_t at, int32_t bias, int64_t value) {
    std::vector<uint8_t> image = sound;
    SetPosition(image, at, bias, value);
    Reseal(image);
    return image;
  };
  auto flipped = [&](size_t at) {
    std::vector<uint8_t> image = sound;
    image[at] ^= 0x40;
    return image;
  };
  const IndexEntry& picture = *std::find_if(index_.begin(), index_.end(), [](const IndexEntry& e) {
    return e.group == "A2" && e.name == "S     ";
  });
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* said;
  };
  const Case cases[] = {
      {"empty", {}, "is empty"},
      {"cut at 100 bytes", std::vector<uint8_t>(sound.begin(), sound.begin() + 100), "damaged"},
      {"cut at 4 KiB", std::vector<uint8_t>(sound.begin(), sound.begin() + 4096), "damaged"},
      {"cut in the padding", std::vector<uint8_t>(sound.begin(), sound.end() - 300), "damaged"},
      {"first group at -1", withPosition(format::kGroupKeySize, format::kTopIndexBias, -1),
       "damaged"},
      {"a stamp picture starting beyond the end",
       withPosition(static_cast<size_t>(picture.nextRecordAt) - 4, format::kSubIndexBias,
                    static_cast<int64_t>(sound.size()) + 1),
       "damaged"},
      {"a byte of a stamp picture changed", flipped(static_cast<size_t>(picture.start) + 40),
       "damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir work;
    test::WriteBytes(work / "SKV701.dat", c.bytes);
    work.Write("SKV701.CFG", settings);
    const fs::path here = fs::current_path();
    fs::current_path(work.Path());
    HeadlessPlatform platform;
    platform.SetScript(ParseKeyScript("Esc").steps);
    auto s = std::make_unique<SessionState>();
    const int status = RunProgram(platform, *s);
    fs::current_path(here);

    EXPECT_EQ(status, 1);
    EXPECT_FALSE(platform.HasWindow());
    ASSERT_FALSE(platform.ConsoleLines().empty());
    const std::string& said = platform.ConsoleLines().back();
    EXPECT_NE(said.find("SKV701.dat"), std::string::npos) << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    std::ifstream in(work / "SKV701.CFG", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), settings);
    EXPECT_FALSE(fs::exists(work / "SKV701.XXX"));
  }
}

// A console that keeps its lines.
class QuietPlatform : public HeadlessPlatform {
 public:
  void ConsoleLine(std::string_view cp850) override { lines.emplace_back(cp850); }
  std::vector<std::string> lines;
};

// The keys of the records of a settings file, in order ("" for none).
std::string Keys(const std::string& content) {
  std::string keys;
  size_t at = 0;
  while ((at = content.find('"', at)) != std::string::npos) {
    if (at + 2 < content.size() && content[at + 2] == '"' &&
        (at == 0 || content[at - 1] == '\n' || content[at - 1] == '\r')) {
      keys += content[at + 1];
    }
    at += 1;
  }
  return keys;
}

TEST(DamagedSettingsFileTest, AWholeRunKeepsEveryRecordOrLeavesTheFileAlone) {
  auto record = [](const std::string& key, const std::string& value, const std::string& end) {
    const std::string dot = "\"\xfa\"";
    std::string data = "\"" + value + "\",\"1\",\"1\",\"1\",\"1\",2";
    for (int i = 0; i < 9; ++i) data += "," + dot;
    data += ",\"A\",\"B\"";
    for (int i = 0; i < 4; ++i) data += "," + dot;
    return "\"" + key + "\"" + end + data + ",0,\"\",\"\",0,1,1,0" + end;
  };
  auto file = [&](const std::string& end) {
    return " 3" + end + record("V", "5\x9b", end) + record("J", "4s", end) + record("M", "2s", end);
  };
  std::string longLine1 = file("\r\n");
  longLine1.insert(2, std::string(100000, ' '));
  std::string garbageBetween = file("\r\n");
  garbageBetween.insert(garbageBetween.find("\"J\""), std::string(5000, '\x01') + "\r\n");

  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    bool readable;
  };
  const Case cases[] = {
      {"CR LF", [&](const fs::path& f) { std::ofstream(f, std::ios::binary) << file("\r\n"); },
       true},
      {"CR only", [&](const fs::path& f) { std::ofstream(f, std::ios::binary) << file("\r"); },
       true},
      {"LF only", [&](const fs::path& f) { std::ofstream(f, std::ios::binary) << file("\n"); },
       true},
      {"a line 1 of 100 KB",
       [&](const fs::path& f) { std::ofstream(f, std::ios::binary) << longLine1; }, true},
      {"garbage between the records",
       [&](const fs::path& f) { std::ofstream(f, std::ios::binary) << garbageBetween; }, true},
      {"a directory", [](const fs::path& f) { fs::create_directory(f); }, false},
      {"a named pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir work;
    fs::copy_file(test::BundledDataFile(), work / "SKV701.dat");
    c.make(work / "SKV701.CFG");
    const fs::path here = fs::current_path();
    fs::current_path(work.Path());
    QuietPlatform platform;
    platform.SetScript(ParseKeyScript("C Down F3 Esc A Up Esc").steps);
    auto s = std::make_unique<SessionState>();
    const int status = RunProgram(platform, *s);
    fs::current_path(here);

    EXPECT_EQ(status, 0);
    const auto unreadableLines =
        std::count(platform.lines.begin(), platform.lines.end(), UnreadableSettingsMessage(*s));
    if (c.readable) {
      std::ifstream in(work / "SKV701.CFG", std::ios::binary);
      const std::string after(std::istreambuf_iterator<char>(in), {});
      // A and C were chosen last; the three records of the old file follow.
      EXPECT_EQ(Keys(after), "ACVJM") << after;
      EXPECT_EQ(unreadableLines, 0);
    } else {
      EXPECT_FALSE(fs::is_regular_file(work / "SKV701.CFG")) << "left as it was";
      EXPECT_EQ(unreadableLines, 1) << "said once";
    }
    EXPECT_FALSE(fs::exists(work / "SKV701.XXX"));
  }
}

}  // namespace
}  // namespace skv
