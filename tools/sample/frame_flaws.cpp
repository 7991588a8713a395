#include "tools/sample/frame_flaws.h"

#include <algorithm>
#include <map>
#include <set>

#include "data/cp850.h"
#include "tools/sample/bicoloured_drawings.h"
#include "tools/sample/frame_settings.h"

namespace skv::sample {
namespace {

constexpr int kSheet = 100;
// The fields in front of the picture must fit the part of a record the
// reader searches; with the texts below this many occurrences always do.
constexpr size_t kMaxOccurrences = 16;
constexpr size_t kMaxOtherNumbers = 3;
constexpr size_t kRfNumberSize = 6;  // "$R" and "$S" items have six characters

// The stored settings whose frame flaws have records: every number of 4
// and 14 (so that number order has whole settings to step through), the
// first few of the others: the second periods of 5 and 28, the first
// period of 31, the turned setting 24, setting 44 with its inverted sheet
// B, and the Iceland setting.
struct RecordedSetting {
  int stored;
  int lastNumber;  // 0: every number
};
constexpr RecordedSetting kRecordedSettings[] = {{4, 0},  {14, 0}, {16, 6}, {18, 3}, {24, 5},
                                                 {44, 6}, {53, 8}, {58, 6}, {61, 5}};

// Records of an odd shape.
struct OddRecord {
  int stored;
  int number;
};
constexpr OddRecord kShowcase{16, 2};  // every kind of markup
constexpr OddRecord kWithoutDescription{61, 2};
constexpr OddRecord kWithoutPicture{24, 3};

// A frame type as the screens show it: "3`1" is 3h, and a grave accent
// goes unless it ends the type.
std::string ShownType(const std::string& type) {
  if (type == "3`1") return "3h";
  const size_t accent = type.find('`');
  if (accent == std::string::npos || accent + 1 == type.size()) return type;
  return type.substr(0, accent) + type.substr(accent + 1);
}

bool Inverted(char kind) { return kind == '\x19' || kind == 'U'; }

// The columns behind an occurrence: the frame's kind ("O" inverted, "-"
// upright, "T" thick) and the letter of its type.
std::string Columns(const SampleFrame& f) {
  std::string columns = f.kind == 'T' || f.kind == 'U' ? std::string(1, f.kind)
                        : Inverted(f.kind)             ? "O"
                                                       : "-";
  const std::string type = cp850::FromUtf8(f.type);
  if (type.size() >= 2 && type[1] >= 'A' && type[1] <= 'Z') columns += type[1];
  return columns;
}

std::string Padded(std::string text, size_t size) {
  text.resize(std::max(text.size(), size), ' ');
  return text;
}

// Where a frame cliché stood: the block and entry of each setting it was
// numbered in.
struct Place {
  const SettingBlock* block;
  int entry;
};
std::map<int, std::vector<Place>> NumberedPlaces() {
  std::map<int, std::vector<Place>> places;
  for (const SettingBlock& block : SettingBlocks()) {
    for (int entry = 1; entry <= 2 * kSheet; ++entry) {
      const SampleFrame& f = block.frames[static_cast<size_t>(entry)];
      if (f.number > 0) places[f.cliche].push_back({&block, entry});
    }
  }
  return places;
}

std::string RfNumber(const Place& p) {
  return std::to_string(p.block->stored) + "." +
         std::to_string(p.block->frames[static_cast<size_t>(p.entry)].number);
}

// The wandering-cliché text of a frame cliché that moved between settings:
// its other RF. numbers, its places there, and two lines about it.
std::string WanderText(const std::vector<Place>& places, int stored) {
  std::vector<std::string> numbers;
  std::vector<std::string> positions;
  int ownEntry = 0;
  for (const Place& p : places) {
    if (p.block->stored == stored && ownEntry == 0) ownEntry = p.entry;
  }
  bool moved = false;
  for (const Place& p : places) {
    if (p.block->stored == stored) continue;
    const std::string rf = RfNumber(p);
    if (std::find(numbers.begin(), numbers.end(), rf) != numbers.end()) continue;
    if (numbers.size() >= kMaxOtherNumbers) break;
    numbers.push_back(rf);
    const int n = (p.entry - 1) % kSheet + 1;
    positions.push_back(std::string(p.entry > kSheet ? "B" : "A") + std::to_string(n));
    moved = moved || p.entry != ownEntry;
  }
  if (numbers.empty() || !moved) return "";
  std::string text;
  for (const std::string& rf : numbers) text += "$R" + Padded(rf, kRfNumberSize);
  for (const std::string& position : positions) text += "$S" + Padded(position, kRfNumberSize);
  text += "$QFlyttet mellem settinger";
  text += "$NKendt i " + std::to_string(numbers.size() + 1) + " settinger (demo)";
  return text;
}

std::string FileStem(const std::string& name) {
  std::string stem;
  for (char c : name) stem += c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
  return stem;
}

}  // namespace

std::vector<FrameFlawSource> FrameFlawRecords() {
  std::vector<FrameFlawSource> records;
  const std::map<int, std::vector<Place>> places = NumberedPlaces();
  const std::array<int, 74>& counts = SampleFrameFlawCounts();
  for (const RecordedSetting& setting : kRecordedSettings) {
    const int count = counts[static_cast<size_t>(setting.stored)];
    const int last = setting.lastNumber == 0 ? count : std::min(count, setting.lastNumber);
    // The first block of the stored setting and the ones that share it.
    std::vector<const SettingBlock*> blocks;
    for (const SettingBlock& block : SettingBlocks()) {
      if (block.stored == setting.stored) blocks.push_back(&block);
    }
    if (blocks.empty()) continue;
    for (int number = 1; number <= last; ++number) {
      int entry = 0;
      for (int e = 1; e <= 2 * kSheet && entry == 0; ++e) {
        if (blocks.front()->frames[static_cast<size_t>(e)].number == number) entry = e;
      }
      if (entry == 0) continue;
      const SampleFrame& frame = blocks.front()->frames[static_cast<size_t>(entry)];
      FrameFlawSource r;
      r.stored = setting.stored;
      r.number = number;
      r.iceland = setting.stored == 53;
      r.sectionName = "T" + std::to_string(setting.stored) + "-" + std::to_string(number);
      auto odd = [&](OddRecord o) { return o.stored == r.stored && o.number == number; };
      const bool showcase = odd(kShowcase);
      const bool withoutDescription = odd(kWithoutDescription);
      const bool withoutPicture = odd(kWithoutPicture);
      if (!withoutPicture) r.picturePath = "flaws/pictures/" + FileStem(r.sectionName) + ".png";

      std::string description =
          showcase ? BicolouredShowcaseDescription()
                   : BicolouredFlawDescription(ClichePart::kFrame, r.sectionName, false);
      // The flaws of a setting whose printing order says when they came
      // and went: from the second printing on, up to the last but one.
      const SettingBlock& first = *blocks.front();
      if (!first.flawFrom.empty() && !showcase) {
        if (number % 3 != 2) description += "+" + first.flawFrom + "$";
        if (number % 3 != 1) description += "-" + first.flawUntil + "$";
      }

      std::string occurrences;
      size_t listed = 0;
      for (const SettingBlock* block : blocks) {
        int at = 0;
        for (int e = 1; e <= 2 * kSheet && at == 0; ++e) {
          const SampleFrame& f = block->frames[static_cast<size_t>(e)];
          if (f.cliche == frame.cliche && f.number == number) at = e;
        }
        if (at == 0) continue;
        for (const SettingPrinting& p : block->printings) {
          const std::string position = PositionOfFrame(p, at);
          if (position.empty() || listed >= kMaxOccurrences) continue;
          const std::string printing =
              cp850::ToUtf8(cp850::FromUtf8(p.value.value + p.printing).substr(0, 6));
          occurrences += "t - " + printing + " " + position + " " +
                         Columns(block->frames[static_cast<size_t>(at)]) + "\n";
          ++listed;
        }
      }
      const auto found = places.find(frame.cliche);
      const std::string wander =
          found == places.end() ? "" : WanderText(found->second, setting.stored);

      r.source = "# " + r.sectionName +
                 ": frame-flaw record of the Skivora demonstration data set, written by\n"
                 "# \"skvdata sample\"; not philatelic reference material.\n";
      r.source += std::string("orientation ") +
                  (frame.kind == 'U'      ? "U"
                   : Inverted(frame.kind) ? "O"
                                          : "R") +
                  "\n";
      if (!withoutDescription) r.source += "d " + description + "\n";
      r.source += "m " + ShownType(frame.type) + "\n" + occurrences;
      if (!wander.empty()) r.source += "v " + wander + "\n";
      // Without a picture the record ends in an empty field, whose tag ends
      // the text before it.
      r.source += withoutPicture ? std::string("z\n") : "b " + r.picturePath + "\n";
      records.push_back(std::move(r));
    }
  }
  return records;
}

InkCanvas DrawFrameFlawPicture(Lettering& lettering, const FrameFlawSource& record) {
  InkCanvas c(kFlawPictureWidth, kFlawPictureLines);
  const ClicheBox box = FlawPictureBox(ClichePart::kFrame);
  const SampleValue value{'T', record.iceland ? "4a" : "4ø", 0};
  DrawBicolouredCliche(c, lettering, ClichePart::kFrame, value, box);
  DrawBicolouredFlaw(c, ClichePart::kFrame, record.sectionName, box);
  return c;
}

}  // namespace skv::sample
