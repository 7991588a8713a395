#include "tools/sample/frame_settings.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "catalogue/catalogue_tables.h"
#include "catalogue/frame_settings.h"
#include "catalogue/printing_names.h"
#include "catalogue/printing_steps.h"
#include "data/cp850.h"
#include "data/data_format.h"
#include "data/text.h"
#include "flaws/frame_setting_records.h"
#include "tools/sample/dice.h"
#include "tools/sample/printing_data.h"

namespace skv::sample {
namespace {

constexpr char kInverted = '\x19';  // code 25, the data's inverted frame
constexpr int kSheet = 100;

// ---------------------------------------------------------------------------
// The blocks of the frame settings, in the order they were set up

enum class Look {
  kUsual,         // upright frames, now and then one inverted or thick
  kUpright,       // no inverted frame: the plate the next setting turns round
  kSheetBTurned,  // sheet B set up almost wholly inverted
};

struct BlockPlan {
  const char* name;
  int16_t sheets;
  int16_t rearrangement;  // -1 none, 0 afresh (X0 and every frame), 1-10
  int16_t watermark;
  Look look;
};

// Settings used one sheet at a time (20, 26, 36, 46) keep the other half of
// the setting before them. 24 is 23 turned half round, the one setting
// whose frames are mostly inverted; 44 has its sheet B set up inverted,
// which the sheet view does not mark as the majority; 45 starts afresh.
// clang-format off
constexpr BlockPlan kBlockPlans[] = {
    {"1", 2, 0, 1, Look::kUsual},    {"2", 2, 3, 1, Look::kUsual},    {"3", 2, 1, 0, Look::kUsual},
    {"4", 2, -1, 2, Look::kUsual},   {"5", 2, -1, 0, Look::kUsual},   {"6", 2, 5, 1, Look::kUsual},
    {"7", 2, -1, 0, Look::kUsual},   {"8", 2, 4, 0, Look::kUsual},    {"9", 2, -1, 1, Look::kUsual},
    {"10", 2, 6, 0, Look::kUsual},   {"11", 2, -1, 0, Look::kUsual},  {"11`a", 2, -1, 0, Look::kUsual},
    {"12", 2, 7, 2, Look::kUsual},   {"13", 2, 8, 0, Look::kUsual},   {"14", 2, -1, 1, Look::kUsual},
    {"15", 2, 9, 0, Look::kUsual},   {"16", 2, -1, 0, Look::kUsual},  {"16`a", 2, -1, 0, Look::kUsual},
    {"17", 2, 10, 0, Look::kUsual},  {"18", 2, 0, 2, Look::kUsual},   {"19", 2, 3, 0, Look::kUsual},
    {"20", 1, -1, 0, Look::kUsual},  {"21", 2, -1, 1, Look::kUsual},  {"22", 2, 3, 0, Look::kUsual},
    {"23", 2, 0, 0, Look::kUpright}, {"24", 2, 2, 0, Look::kUpright}, {"25", 2, 0, 1, Look::kUsual},
    {"26", 1, -1, 0, Look::kUsual},  {"27", 2, 5, 0, Look::kUsual},   {"28", 2, -1, 2, Look::kUsual},
    {"28`1", 2, 4, 2, Look::kUsual}, {"29", 2, -1, 0, Look::kUsual},  {"29`1", 2, 9, 0, Look::kUsual},
    {"29`2", 2, -1, 0, Look::kUsual}, {"30", 2, 8, 1, Look::kUsual},  {"31", 2, -1, 0, Look::kUsual},
    {"31`1", 2, 3, 0, Look::kUsual}, {"32", 2, -1, 0, Look::kUsual},  {"33", 2, 6, 2, Look::kUsual},
    {"34", 2, -1, 0, Look::kUsual},  {"34`a", 2, -1, 0, Look::kUsual}, {"35", 2, 7, 0, Look::kUsual},
    {"36", 1, -1, 0, Look::kUsual},  {"37", 2, -1, 1, Look::kUsual},  {"38", 2, 4, 0, Look::kUsual},
    {"39", 2, -1, 0, Look::kUsual},  {"39`1", 2, 5, 0, Look::kUsual}, {"40", 2, 9, 2, Look::kUsual},
    {"41", 2, -1, 0, Look::kUsual},  {"41`3", 2, 6, 0, Look::kUsual}, {"42", 2, 10, 0, Look::kUsual},
    {"42`1", 2, -1, 1, Look::kUsual}, {"43", 2, 3, 0, Look::kUsual},  {"43`2", 2, -1, 0, Look::kUsual},
    {"43`7", 2, 8, 0, Look::kUsual}, {"44", 2, 0, 0, Look::kSheetBTurned}, {"44`1`0", 2, -1, 0, Look::kSheetBTurned},
    {"44`1`1", 2, -1, 2, Look::kSheetBTurned}, {"45", 2, 0, 0, Look::kUsual}, {"46", 1, -1, 0, Look::kUsual},
    {"47", 2, 3, 1, Look::kUsual},   {"48", 2, -1, 0, Look::kUsual},  {"49", 2, 6, 0, Look::kUsual},
    {"50", 2, -1, 2, Look::kUsual},  {"51", 2, 7, 0, Look::kUsual},
    // The Iceland values' setting.
    {"53", 1, 0, 1, Look::kUsual},
};
// clang-format on
constexpr const char* kIcelandBlock = "53";

// How many frame-flaw numbers a setting has on each sheet. The settings
// that printings of one sheet took half of are numbered so that the
// composite clichés' single-sheet limits fall between the sheets (2s 3b
// from 15 on; 3ø 4 up to 13; ...); the others are drawn.
struct FlawCount {
  int16_t stored;
  int16_t sheetA;
  int16_t sheetB;
};
constexpr FlawCount kFlawCounts[] = {
    {4, 14, 3}, {14, 6, 5}, {15, 11, 2}, {16, 13, 4}, {17, 10, 3}, {19, 12, 3}, {21, 8, 4},
};
// Stored settings whose second period the screens count with the first's.
constexpr int kSameCountAs[][2] = {{18, 5}, {58, 28}, {59, 29}};

// ---------------------------------------------------------------------------
// Which setting every printing was printed from

// The settings a value's printings went through, first and last.
struct Era {
  const char* value;  // UTF-8
  const char* first;
  const char* last;
};
// clang-format off
constexpr Era kEras[] = {
    {"2s", "1", "13"},   {"3s", "1", "14"},    {"4s", "1", "13"},   {"8s", "2", "14"},
    {"16s", "6", "12"},  {"48s", "10", "10"},  {"3ø", "14", "51"},  {"4ø", "12", "51"},
    {"5ø", "47", "51"},  {"8ø", "12", "51"},   {"12ø", "14", "40"}, {"16ø", "14", "51"},
    {"20ø", "22", "38"}, {"25ø", "14", "49"},  {"50ø", "14", "49"}, {"100ø", "24", "49"},
    {"1c", "14", "40"},  {"3c", "14", "33"},   {"4c", "14", "30"},  {"5c", "16", "42"},
    {"7c", "14", "15"},  {"10c", "16", "44"},  {"12c", "40", "48"}, {"14c", "14", "14"},
    {"50c", "45", "50"}, {"4a", "53", "53"},   {"25a", "53", "53"}, {"50a", "53", "53"},
    {"100a", "53", "53"},
};
// clang-format on

// Printings whose setting the tables of the screens name: the printings of
// one sheet whose frames the composite clichés limit to one sheet, 2
// skilling 3a and 3b from the halves of setting 4, and 4 skilling 11 from
// the variant "a" of setting 11.
struct Pin {
  const char* value;
  const char* printing;
  const char* label;
};
// clang-format off
constexpr Pin kPins[] = {
    {"2s", "3a", "4A"},   {"2s", "3b", "4B"},   {"4s", "11", "11`a"},
    {"1c", "1", "14A"},   {"3c", "1", "14A"},   {"4c", "1", "14A"},   {"14c", "1", "14A"},
    {"16ø", "1", "14A"},  {"25ø", "1", "14A"},  {"12ø", "1", "14A"},  {"3ø", "1", "14A"},
    {"3ø", "2", "14A"},   {"12ø", "2", "14A"},  {"3s", "5", "14B"},   {"8s", "4", "14B"},
    {"7c", "1", "14B"},   {"25ø", "2", "14B"},  {"16ø", "2", "14B"},  {"50ø", "1", "14B"},
    {"3c", "3", "15A"},   {"7c", "2", "15A"},   {"3ø", "4", "16A"},   {"16ø", "4", "16A"},
    {"5c", "1", "16B"},   {"10c", "1", "16B"},  {"3ø", "5", "17A"},   {"16ø", "5", "17A"},
    {"12ø", "4", "19A"},  {"12ø", "5", "19B"},  {"3ø", "6", "21A"},   {"1c", "7", "21B"},
};
// clang-format on

// The stored settings whose frame flaws appeared or went during their use:
// their blocks carry the printing order with the signed items the flaw
// records refer to (frame_flaws.h).
constexpr int kSettingsWithFlawHistory[] = {14, 16, 58};
// "Q" and the item fill the record's first eight characters.
constexpr size_t kLongestOrderItem = 7;

// ---------------------------------------------------------------------------
// Frame types

struct TypeWeight {
  const char* type;
  int weight;
};
// The main groups of the frame types (the type pages' R2, R4 and R5), a
// sub-type written behind a grave accent, a type that keeps its accent,
// and the "3h" the Iceland frames share.
constexpr TypeWeight kFrameTypes[] = {
    {"2A", 6}, {"2B", 5}, {"2C", 4}, {"2D", 3},  {"2E", 3}, {"2F", 2},  {"2G", 2},
    {"2H", 1}, {"2J", 1}, {"4A", 2}, {"4B", 2},  {"4C", 1}, {"4D", 1},  {"5A", 2},
    {"5B", 1}, {"5C", 1}, {"5D", 1}, {"2`a", 1}, {"4`", 1}, {"3`1", 1},
};
constexpr TypeWeight kIcelandFrameTypes[] = {{"1", 5}, {"2", 4}, {"3", 2}, {"3`1", 1}};

std::string PickType(Dice& dice, bool iceland) {
  return iceland ? dice.Weighted(kIcelandFrameTypes).type : dice.Weighted(kFrameTypes).type;
}

// ---------------------------------------------------------------------------
// The plan

std::string Utf8Code(const SampleValue& v, const std::string& printing) {
  return v.value + printing;
}

int NumberBehindAccent(const std::string& label) {
  const size_t accent = label.find('`');
  return accent == std::string::npos ? 0 : NumericValue(label.substr(accent + 1));
}

bool IsOneSheet(const SampleValue& v, const std::string& printing) {
  return IsOneSheetBicolouredPrinting(cp850::FromUtf8(v.value), cp850::FromUtf8(printing));
}

class Planner {
 public:
  Planner() {
    for (const BlockPlan& plan : kBlockPlans) {
      SettingBlock block;
      block.name = plan.name;
      block.setting = NumericValue(plan.name);
      const LabelPeriod period = FramePeriodOfLabel(block.setting, NumberBehindAccent(plan.name));
      // Setting 5 and the one-period settings: their label says nothing
      // more; 18 is 5's second period.
      block.period = HasFramePeriods(block.setting) || block.setting == kSecondPeriodOfFive
                         ? period.period
                         : "";
      block.stored = period.stored;
      block.sheets = plan.sheets;
      block.watermark = plan.watermark;
      block.rearrangement = plan.rearrangement;
      blocks_.push_back(std::move(block));
    }
    timed_.resize(blocks_.size());
  }

  std::vector<SettingBlock> Build() {
    AssignPrintings();
    PlaceFrames();
    AddPrintingOrders();
    return std::move(blocks_);
  }

  std::array<int, 74> Counts() const { return counts_; }

 private:
  int IndexOf(const std::string& name) const {
    for (size_t i = 0; i < blocks_.size(); ++i) {
      if (blocks_[i].name == name) return static_cast<int>(i);
    }
    return -1;
  }

  // A setting name with a half letter behind it: the block and the half.
  std::pair<int, char> BlockOfLabel(const std::string& label) const {
    const int whole = IndexOf(label);
    if (whole >= 0) return {whole, ' '};
    return {IndexOf(label.substr(0, label.size() - 1)), label.back()};
  }

  // -- printings

  void AssignPrintings() {
    for (const SampleValue& v : SampleValues()) {
      if (v.issueLetter != 'T' || !HasPrintingData(v)) continue;
      AssignValue(v);
    }
    for (std::vector<Timed>& list : timed_) {
      std::stable_sort(list.begin(), list.end(),
                       [](const Timed& a, const Timed& b) { return a.time < b.time; });
    }
    for (size_t i = 0; i < blocks_.size(); ++i) {
      for (const Timed& t : timed_[i]) blocks_[i].printings.push_back(t.printing);
    }
  }

  struct Timed {
    double time;
    SettingPrinting printing;
  };

  void AssignValue(const SampleValue& v) {
    const Era* era = nullptr;
    for (const Era& e : kEras) {
      if (v.value == e.value) era = &e;
    }
    if (era == nullptr) return;
    std::vector<std::string> labels;
    for (const PrintingBlock& b : PrintingBlocks(v)) {
      if (b.header == 'T') labels.push_back(b.label);
    }
    if (labels.empty()) return;
    // Fixed points: the pins, and the era's ends where no pin stands.
    std::map<size_t, std::pair<double, std::string>> anchors;  // index -> slot, label
    for (size_t i = 0; i < labels.size(); ++i) {
      for (const Pin& pin : kPins) {
        if (v.value == pin.value && labels[i] == pin.printing)
          anchors[i] = {BlockOfLabel(pin.label).first, pin.label};
      }
    }
    if (!anchors.contains(0)) anchors[0] = {IndexOf(era->first), ""};
    if (!anchors.contains(labels.size() - 1)) anchors[labels.size() - 1] = {IndexOf(era->last), ""};
    Dice dice("frames/" + v.value);
    int lowest = 0;
    for (size_t i = 0; i < labels.size(); ++i) {
      auto after = anchors.lower_bound(i);
      auto before = after;
      double time = 0;
      std::string label;
      if (after->first == i) {
        time = after->second.first;
        label = after->second.second;
      } else {
        --before;
        const double share = static_cast<double>(i - before->first) /
                             static_cast<double>(after->first - before->first);
        time = before->second.first + share * (after->second.first - before->second.first);
      }
      const bool oneSheet = IsOneSheet(v, labels[i]);
      int slot = std::max(lowest, static_cast<int>(std::lround(time)));
      if (label.empty()) {
        // A printing of two sheets needs a setting of two.
        while (!oneSheet && blocks_[static_cast<size_t>(slot)].sheets == 1) ++slot;
        const SettingBlock& block = blocks_[static_cast<size_t>(slot)];
        label = block.name;
        // A printing of one sheet names the half it used; 16 øre 33A and
        // 33B the halves of their letters.
        const char letter = labels[i].back();
        if (oneSheet && block.sheets == 2)
          label += letter == 'A' || letter == 'B' ? std::string(1, letter)
                                                  : (dice.Chance(3) ? "B" : "A");
      } else {
        slot = BlockOfLabel(label).first;
      }
      lowest = slot;
      const auto [index, half] = BlockOfLabel(label);
      SettingPrinting p{v, labels[i], label, half};
      labels_[v.value + "/" + labels[i]] = label;
      timed_[static_cast<size_t>(index)].push_back({time, p});
    }
  }

  // -- frames

  struct FrameState {
    std::array<SampleFrame, 201> frames{};
    std::array<std::string, 201> rf{};  // the RF. number as its record wrote it
  };

  static bool SameEntry(const FrameState& a, const FrameState& b, int p) {
    const SampleFrame& x = a.frames[static_cast<size_t>(p)];
    const SampleFrame& y = b.frames[static_cast<size_t>(p)];
    return x.cliche == y.cliche && x.kind == y.kind && x.flag == y.flag && x.mark == y.mark &&
           x.type == y.type && a.rf[static_cast<size_t>(p)] == b.rf[static_cast<size_t>(p)];
  }

  int NewCliche(Dice& dice, bool iceland) {
    const int id = ++lastCliche_;
    types_[id] = PickType(dice, iceland);
    return id;
  }

  SampleFrame NewFrame(Dice& dice, Look look, int position, bool iceland) {
    SampleFrame f;
    f.cliche = NewCliche(dice, iceland);
    f.type = types_[f.cliche];
    const int roll = dice.Below(60);
    if (look == Look::kSheetBTurned && position > kSheet) {
      f.kind = roll < 50 ? kInverted : ' ';
    } else if (roll < 2) {
      f.kind = 'T';
    } else if (roll < 3) {
      f.kind = 'U';
    } else if (roll < 6 && look != Look::kUpright) {
      f.kind = kInverted;
    }
    return f;
  }

  // The rearrangements as the loader of the printing data applies them:
  // where each entry's content comes from, and the turn of a frame's kind.
  static int Source(int n, int entry) {
    const int sheet = entry > kSheet ? kSheet : 0;
    const int p = entry - sheet;
    const int row = (p - 1) / 10 + 1;
    const int column = (p - 1) % 10 + 1;
    auto at = [&](int r) { return sheet + (r - 1) * 10 + column; };
    switch (n) {
      case 2:
        return sheet + kSheet + 1 - p;
      case 3:
        return row == 1 ? at(10) : row == 10 ? at(1) : entry;
      case 4:
        return row == 2 ? at(10) : row == 10 ? at(2) : entry;
      case 5:
        return row == 1 ? at(10) : at(row - 1);
      case 6:
        return row == 10 ? at(1) : at(row + 1);
      case 7:
      case 8: {
        const int from = n == 8 && sheet == 0 ? 4 : 3;
        if (row < from) return entry;
        return row == 10 ? at(from) : at(row + 1);
      }
      case 9:
        return row == 10 ? sheet + 101 - column : entry;
      default:
        return entry;
    }
  }

  static char Turned(char kind) {
    switch (kind) {
      case ' ':
        return kInverted;
      case kInverted:
        return ' ';
      case 'T':
        return 'U';
      case 'U':
        return 'T';
      default:
        return kind;
    }
  }

  static void Rearrange(FrameState& state, int n) {
    const FrameState before = state;
    for (int entry = 1; entry <= 2 * kSheet; ++entry) {
      const int from = Source(n, entry);
      state.frames[static_cast<size_t>(entry)] = before.frames[static_cast<size_t>(from)];
      state.rf[static_cast<size_t>(entry)] = before.rf[static_cast<size_t>(from)];
      SampleFrame& f = state.frames[static_cast<size_t>(entry)];
      const bool lastRow = (entry - 1) % kSheet >= 90;
      if (n == 2 || (n == 10 && lastRow)) f.kind = Turned(f.kind);
    }
  }

  void PlaceFrames() {
    FrameState state;
    int previousStored = 0;
    for (size_t i = 0; i < blocks_.size(); ++i) {
      SettingBlock& block = blocks_[i];
      const BlockPlan& plan = kBlockPlans[i];
      const bool iceland = block.name == kIcelandBlock;
      Dice dice("frames/" + block.name);
      const int positions = block.sheets * kSheet;
      FrameState before;
      if (block.rearrangement == 0) {
        state = FrameState{};
        for (int p = 1; p <= positions; ++p)
          state.frames[static_cast<size_t>(p)] = NewFrame(dice, plan.look, p, iceland);
        Mark(state, dice, positions);
      } else {
        if (block.rearrangement > 0) Rearrange(state, block.rearrangement);
        before = state;
        Modify(state, dice, plan.look, positions, block.stored == previousStored);
      }
      Number(state, block, dice, positions, block.stored == previousStored);
      previousStored = block.stored;
      for (int p = 1; p <= positions; ++p) {
        if (block.rearrangement == 0 || !SameEntry(state, before, p)) {
          written_[i].push_back(p);
        }
      }
      block.frames = state.frames;
    }
  }

  // A setting after the one before: a few frame clichés replaced, flags
  // found and settled. A variant of the same setting keeps its numbered
  // clichés, whose numbers it shares.
  void Modify(FrameState& state, Dice& dice, Look look, int positions, bool variant) {
    for (int p = 1; p <= positions; ++p) {
      SampleFrame& f = state.frames[static_cast<size_t>(p)];
      if (f.flag == '+') f.flag = ' ';  // new in the setting before
    }
    const int replacements = 1 + dice.Below(4);
    for (int k = 0; k < replacements; ++k) {
      const int p = 1 + dice.Below(positions);
      SampleFrame& f = state.frames[static_cast<size_t>(p)];
      if (variant && f.number > 0) continue;
      if (p == 1 || p == kSheet + 1) continue;  // these two carry a number in every setting
      const char kind = f.kind;
      f = NewFrame(dice, look, p, false);
      f.kind = look == Look::kUsual ? f.kind : kind;
      f.flag = '+';
      state.rf[static_cast<size_t>(p)].clear();
    }
    Mark(state, dice, positions);
  }

  // Flags found and settled, and number labels greyed ("z") or not.
  static void Mark(FrameState& state, Dice& dice, int positions) {
    constexpr char kFlags[] = {'?', 'o', 'O', '!', '*', 'p', 'q', ' ', ' '};
    const int flags = 2 + dice.Below(4);
    for (int k = 0; k < flags; ++k) {
      SampleFrame& f = state.frames[static_cast<size_t>(1 + dice.Below(positions))];
      if (f.cliche != 0 && f.flag != '+') f.flag = dice.Pick(kFlags);
    }
    for (int k = 0; k < 2; ++k) {
      SampleFrame& f = state.frames[static_cast<size_t>(1 + dice.Below(positions))];
      if (f.cliche != 0) f.mark = f.mark == 'z' ? ' ' : 'z';
    }
  }

  // The frame-flaw numbers of a block: a new stored setting numbers its
  // flawed frames afresh, sheet A first; a variant keeps the numbers.
  void Number(FrameState& state, SettingBlock& block, Dice& dice, int positions, bool variant) {
    if (variant) {
      const std::map<int, int>& numbers = numberOf_[block.stored];
      for (int p = 1; p <= positions; ++p) {
        SampleFrame& f = state.frames[static_cast<size_t>(p)];
        const auto found = numbers.find(f.cliche);
        f.number = found == numbers.end() ? 0 : found->second;
        state.rf[static_cast<size_t>(p)] = RfText(block.stored, f.number);
      }
      return;
    }
    std::map<int, int>& numbers = numberOf_[block.stored];
    numbers.clear();
    int next = 1;
    for (int sheet = 0; sheet < block.sheets; ++sheet) {
      const int first = sheet * kSheet + 1;
      const int target = Target(block.stored, sheet, dice, block.sheets);
      std::vector<int> chosen = {first};  // a number at entry 1 names the period
      std::vector<int> flawed, other;
      for (int p = first + 1; p < first + kSheet; ++p) {
        const int cliche = state.frames[static_cast<size_t>(p)].cliche;
        (flawed_.contains(cliche) ? flawed : other).push_back(p);
      }
      auto take = [&](std::vector<int>& from) {
        while (static_cast<int>(chosen.size()) < target && !from.empty()) {
          const size_t k = static_cast<size_t>(dice.Below(static_cast<int>(from.size())));
          chosen.push_back(from[k]);
          from.erase(from.begin() + static_cast<std::ptrdiff_t>(k));
        }
      };
      take(flawed);
      take(other);
      std::sort(chosen.begin(), chosen.end());
      for (int p = first; p < first + kSheet; ++p) {
        SampleFrame& f = state.frames[static_cast<size_t>(p)];
        const bool numbered = std::binary_search(chosen.begin(), chosen.end(), p);
        f.number = numbered ? next++ : 0;
        if (numbered) {
          flawed_.insert(f.cliche);
          numbers[f.cliche] = f.number;
        }
        state.rf[static_cast<size_t>(p)] = RfText(block.stored, f.number);
      }
      countsBySheet_[block.stored][static_cast<size_t>(sheet)] = static_cast<int>(chosen.size());
    }
    counts_[static_cast<size_t>(block.stored)] = next - 1;
  }

  int Target(int stored, int sheet, Dice& dice, int sheets) const {
    if (stored == kIcelandFrameSetting) return kIcelandFrameCount;
    for (const FlawCount& c : kFlawCounts) {
      if (c.stored == stored) return sheet == 0 ? c.sheetA : c.sheetB;
    }
    for (const auto& same : kSameCountAs) {
      if (same[0] != stored) continue;
      // As many as the first period, on the same sheets.
      const auto found = countsBySheet_.find(same[1]);
      if (found != countsBySheet_.end()) return found->second[static_cast<size_t>(sheet)];
    }
    return sheets == 1 ? 4 + dice.Below(9) : 3 + dice.Below(8);
  }

  static std::string RfText(int stored, int number) {
    return number == 0 ? std::string() : std::to_string(stored) + "." + std::to_string(number);
  }

  // -- printing order

  // The printing order the loader reads: the printings of a value come as
  // they are named, a joined printing as its two printings.
  static std::vector<std::string> OrderItems(const SettingPrinting& p) {
    const JoinedPrinting* joined =
        FindJoinedPrinting("T" + cp850::FromUtf8(p.value.value), cp850::FromUtf8(p.printing));
    if (joined == nullptr || joined->label != cp850::FromUtf8(p.printing))
      return {Utf8Code(p.value, p.printing)};
    return {p.value.value + cp850::ToUtf8(joined->first),
            p.value.value + cp850::ToUtf8(joined->second)};
  }

  void AddPrintingOrders() {
    std::set<int> withOrder(std::begin(kSettingsWithFlawHistory),
                            std::end(kSettingsWithFlawHistory));
    for (SettingBlock& block : blocks_) {
      bool joined = false;
      for (const SettingPrinting& p : block.printings) joined = joined || OrderItems(p).size() > 1;
      if (!joined && !withOrder.contains(block.stored) && block.name != kIcelandBlock) continue;
      Dice dice("order/" + block.name);
      // The frame flaws of these settings came in at the second printing
      // and were mended after the last but one: signed items say where.
      const bool history = withOrder.contains(block.stored) && block.printings.size() >= 3;
      const SettingPrinting* from = history ? &block.printings[1] : nullptr;
      const SettingPrinting* until =
          history ? &block.printings[block.printings.size() - 2] : nullptr;
      if (history) {
        block.flawFrom = OrderItems(*from).front();
        block.flawUntil = OrderItems(*until).back();
      }
      for (const SettingPrinting& p : block.printings) {
        if (&p == from) block.printingOrder.push_back("+" + block.flawFrom);
        for (const std::string& item : OrderItems(p)) {
          // A half is named in front, a remark marked behind, where the
          // record has room.
          constexpr const char* kRemarks[] = {"*", "°", "\"", "", "", "", ""};
          std::string decorated =
              (p.half == ' ' ? std::string() : std::string(1, p.half)) + item + dice.Pick(kRemarks);
          if (cp850::FromUtf8(decorated).size() > kLongestOrderItem) decorated = item;
          block.printingOrder.push_back(decorated);
        }
        if (&p == until) block.printingOrder.push_back("-" + block.flawUntil);
      }
    }
  }

 public:
  std::map<std::string, std::string> labels_;   // value + "/" + printing -> label
  std::array<std::vector<int>, 80> written_{};  // per block: the entries its records write

 private:
  std::vector<SettingBlock> blocks_;
  std::vector<std::vector<Timed>> timed_;
  std::map<int, std::string> types_;
  std::map<int, std::map<int, int>> numberOf_;  // stored setting -> cliché -> number
  std::map<int, std::array<int, 2>> countsBySheet_;
  std::set<int> flawed_;
  std::array<int, 74> counts_{};
  int lastCliche_ = 0;
};

struct Plan {
  std::vector<SettingBlock> blocks;
  std::map<std::string, std::string> labels;
  std::array<std::vector<int>, 80> written;
  std::array<int, 74> counts{};
};

const Plan& ThePlan() {
  static const Plan plan = [] {
    Planner planner;
    Plan p;
    p.blocks = planner.Build();
    p.labels = planner.labels_;
    p.written = planner.written_;
    p.counts = planner.Counts();
    for (const auto& same : kSameCountAs)
      p.counts[static_cast<size_t>(same[0])] = p.counts[static_cast<size_t>(same[1])];
    return p;
  }();
  return plan;
}

}  // namespace

std::string PrintingFrameSettingLabel(const SampleValue& value, const std::string& printing) {
  const auto found = ThePlan().labels.find(value.value + "/" + printing);
  return found == ThePlan().labels.end() ? std::string() : found->second;
}

const std::vector<SettingBlock>& SettingBlocks() { return ThePlan().blocks; }

const SettingPrinting* FindSettingPrinting(const SampleValue& value, const std::string& printing,
                                           const SettingBlock** found) {
  for (const SettingBlock& block : ThePlan().blocks) {
    for (const SettingPrinting& p : block.printings) {
      if (p.value.value != value.value || p.printing != printing) continue;
      if (found != nullptr) *found = &block;
      return &p;
    }
  }
  return nullptr;
}

std::string PositionOfFrame(const SettingPrinting& printing, int entry) {
  const bool sheetB = entry > kSheet;
  const std::string number = std::to_string((entry - 1) % kSheet + 1);
  if (printing.half == ' ') {
    if (IsOneSheet(printing.value, printing.printing)) return sheetB ? "" : number;
    return std::string(sheetB ? "B" : "A") + number;
  }
  // A half of the setting gives the one sheet of the printing (both sheets
  // of 2 skilling 3b, the first named).
  if (sheetB != (printing.half == 'B')) return "";
  return IsOneSheet(printing.value, printing.printing) ? number : "A" + number;
}

const SampleFrame* FrameAtPosition(const SampleValue& value, const std::string& printing,
                                   int position) {
  const SettingBlock* block = nullptr;
  const SettingPrinting* p = FindSettingPrinting(value, printing, &block);
  if (p == nullptr || position < 1 || position > 2 * kSheet) return nullptr;
  const int entry = p->half == 'B' && position <= kSheet ? position + kSheet : position;
  if (entry > 2 * kSheet) return nullptr;
  const SampleFrame& frame = block->frames[static_cast<size_t>(entry)];
  return frame.cliche == 0 ? nullptr : &frame;
}

const std::array<int, 74>& SampleFrameFlawCounts() { return ThePlan().counts; }

int FirstNumberOnSheetB(int storedSetting) {
  for (const SettingBlock& block : ThePlan().blocks) {
    if (block.stored != storedSetting) continue;
    for (int entry = kSheet + 1; entry <= 2 * kSheet; ++entry) {
      if (block.frames[static_cast<size_t>(entry)].number > 0)
        return block.frames[static_cast<size_t>(entry)].number;
    }
  }
  return 0;
}

bool HasSheetLimit(int storedSetting) {
  return std::any_of(std::begin(kFlawCounts), std::end(kFlawCounts),
                     [&](const FlawCount& c) { return c.stored == storedSetting; });
}

namespace {

// A record line from its stored stretches: characters 1-8, 11-14, 19-24
// (code page 850), trailing blanks removed.
std::string RecordLine(const std::string& first, const std::string& type = "",
                       const std::string& number = "") {
  std::string line(format::kRecordLineSize, ' ');
  const std::string texts[] = {first, type, number};
  for (size_t i = 0; i < std::size(format::kStoredStretches); ++i) {
    const format::Field& stretch = format::kStoredStretches[i];
    std::string text = texts[i].substr(0, stretch.Size());
    text.resize(stretch.Size(), ' ');
    line.replace(stretch.Offset(), stretch.Size(), text);
  }
  return TrimRight(line);
}

std::string PositionCode(int entry, int sheets) {
  if (sheets == 1) return std::to_string(entry);
  return std::string(1, entry > kSheet ? 'B' : 'A') + std::to_string((entry - 1) % kSheet + 1);
}

std::string FrameRecord(const SampleFrame& f, int entry, const SettingBlock& block) {
  std::string code = PositionCode(entry, block.sheets);
  code.resize(4, ' ');
  code += f.mark;
  const std::string columns = code + ' ' + f.kind + f.flag;
  const std::string number =
      f.number == 0 ? std::string() : std::to_string(block.stored) + "." + std::to_string(f.number);
  return RecordLine(columns, cp850::FromUtf8(f.type), number);
}

std::string JoinUtf8(const std::vector<std::string>& lines850) {
  std::string text;
  for (const std::string& line : lines850) text += cp850::ToUtf8(line) + "\n";
  return text;
}

// A printing as the printing order lists it: a new printing and the half
// of a printing of one sheet are remarks in parentheses, which the screens
// do not show.
std::string OrderEntry(const SettingPrinting& p, bool remarks) {
  std::string item = p.value.value + p.printing;
  if (!remarks) return item;
  std::string marked = cp850::FromUtf8(item);
  MarkNewPrinting("T", cp850::FromUtf8(p.value.value), cp850::FromUtf8(p.printing), marked);
  item = cp850::ToUtf8(marked);
  if (p.half != ' ') item += std::string(" (") + p.half + "-ark)";
  return item;
}

// The series subtitles: the frame series of the settings, by their time.
struct SubtitleRange {
  int first;
  int last;
  const char* subtitle;
};
constexpr SubtitleRange kSubtitles[] = {
    {1, 8, "Rammeserie I (demo)"},    {9, 17, "Rammeserie II (demo)"},
    {18, 18, "(se setting 5)"},       {19, 30, "Rammeserie III (demo)"},
    {31, 44, "Rammeserie IV (demo)"}, {45, 51, "Rammeserie V (demo)"},
    {52, 52, "(ikke anvendt)"},       {53, 53, "Islandske rammer (demo)"},
};

// Full-sheet lines: the settings of which no whole sheet is known, keyed
// by the setting title from its ninth character ("Setting 12A" is "12A",
// "Rammesetting" "ting").
struct FullSheetLine {
  const char* key;
  const char* text;
};
constexpr FullSheetLine kFullSheetLines[] = {
    {"ting", "Helark kendes ikke (demo)"},     {"3A", "Kun blokke kendes (demo)"},
    {"3B", "Kun blokke kendes (demo)"},        {"5A (2. p", "Kun halvark kendes (demo)"},
    {"5B (2. p", "Kun halvark kendes (demo)"}, {"11B", "Kun par og striber (demo)"},
    {"14A", "Helark rekonstrueret (demo)"},    {"14B", "Helark rekonstrueret (demo)"},
    {"24A", "Kun blokke kendes (demo)"},       {"28A`1", "Halvark kendes (demo)"},
    {"44A`10", "Helark kendes ikke (demo)"},   {"44B`11", "Kun par og striber (demo)"},
};

}  // namespace

std::string FrameSettingsSource() {
  const Plan& plan = ThePlan();
  std::vector<std::string> lines = {RecordLine("^ DEMO", "data")};
  for (size_t i = 0; i < plan.blocks.size(); ++i) {
    const SettingBlock& block = plan.blocks[i];
    lines.push_back(RecordLine("^ Rammer", "", cp850::FromUtf8(block.name)));
    lines.push_back(RecordLine("E" + block.name));
    lines.push_back(RecordLine("F" + std::to_string(block.sheets)));
    if (block.watermark != 0) lines.push_back(RecordLine("M" + std::to_string(block.watermark)));
    if (block.rearrangement >= 0)
      lines.push_back(RecordLine("X" + std::to_string(block.rearrangement)));
    for (const std::string& item : block.printingOrder)
      lines.push_back(RecordLine("Q" + cp850::FromUtf8(item)));
    for (int entry : plan.written[i]) {
      lines.push_back(FrameRecord(block.frames[static_cast<size_t>(entry)], entry, block));
    }
  }
  lines.emplace_back("^F");
  return "# TRAMDAT: the frame settings of the Skivora demonstration data set, written by\n"
         "# \"skvdata sample\"; made up to show the program's functions, not philatelic\n"
         "# reference material. E setting, F sheets, M watermark, X rearrangement,\n"
         "# Q printing order; a frame: position 1-5, kind 7, flag 8, type 11-14, RF. 19-24.\n" +
         JoinUtf8(lines);
}

namespace {

std::string OrderText(int setting, bool remarks) {
  if (setting == kSecondPeriodOfFive) return "18,(se setting 5),";
  std::string text = std::to_string(setting) + ",";
  std::string period;
  for (const SettingBlock& block : ThePlan().blocks) {
    const bool own =
        block.setting == setting || (setting == 5 && block.setting == kSecondPeriodOfFive);
    if (!own) continue;
    if (!block.period.empty() && block.period != period) {
      period = block.period;
      text += std::string(period == "1" ? kFirstPeriodItem : kSecondPeriodItem) + ",";
    }
    for (const SettingPrinting& p : block.printings) text += OrderEntry(p, remarks) + ",";
  }
  if (text == std::to_string(setting) + ",") text += "(ikke anvendt),";
  return text;
}

}  // namespace

std::string PrintingOrderText(int setting) {
  // A setting of many printings leaves its remarks out to fit its record.
  const std::string text = OrderText(setting, true);
  if (cp850::FromUtf8(text).size() <= format::kPrintingOrderRecordSize) return text;
  return OrderText(setting, false);
}

std::string PrintingOrderSource() {
  std::string text;
  for (int setting = 1; setting <= kIcelandFrameSetting; ++setting)
    text += PrintingOrderText(setting) + "\n";
  return text;
}

std::string SettingSubtitlesSource() {
  std::string text;
  for (int setting = 1; setting <= kIcelandFrameSetting; ++setting) {
    for (const SubtitleRange& r : kSubtitles) {
      if (setting >= r.first && setting <= r.last) text += r.subtitle;
    }
    text += "\n";
  }
  return text;
}

std::string FullSheetLinesSource() {
  std::string text;
  for (const FullSheetLine& line : kFullSheetLines) {
    std::string key = line.key;
    while (cp850::FromUtf8(key).size() < format::kFullSheetKeySize) key += ' ';
    text += key + line.text + "\n";
  }
  return text;
}

std::string FrameFlawCountsSource() {
  const std::array<int, 74>& counts = ThePlan().counts;
  std::string text = "# a skipped field, then the frame-flaw count of each frame setting 1-73\n0\n";
  for (int setting = 1; setting <= format::kFrameFlawCountCount; ++setting) {
    text += std::to_string(counts[static_cast<size_t>(setting)]) +
            (setting % 10 == 0 || setting == format::kFrameFlawCountCount ? "\n" : " ");
  }
  return text;
}

}  // namespace skv::sample
