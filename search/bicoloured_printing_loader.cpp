#include "search/bicoloured_printing_loader.h"

#include <algorithm>
#include <array>
#include <string>

#include "catalogue/frame_settings.h"
#include "catalogue/printing_names.h"
#include "data/data_format.h"
#include "data/text.h"
#include "search/frame_setting_loader.h"
#include "search/printing_loader.h"
#include "search/printing_state.h"
#include "session/session_state.h"

namespace skv {
namespace {

namespace col = position_column;

constexpr int kSheetRows = 100;
constexpr int kTwoSheets = 200;
constexpr int kFirstExtraRow = 201;

// ---------------------------------------------------------------------------
// Tables (value + printing; "\x9b" is ø)

// Printings recorded as changes to an earlier one: their records are
// applied from that printing on.
struct FirstPrintingEntry {
  std::string_view code;  // value + printing
  int16_t back;           // how many printings before the from-printing
};
// clang-format off
constexpr std::array<FirstPrintingEntry, 29> kFirstPrintings{{
    {"2s4", 1}, {"2s8", 1}, {"4s5", 1}, {"4s7", 1}, {"3\x9b" "27", 1}, {"4\x9b" "7", 1},
    {"4\x9b" "11b", 1}, {"4\x9b" "23", 1}, {"4\x9b" "42", 1}, {"4\x9b" "95", 1},
    {"4\x9b" "124", 1}, {"4\x9b" "127", 1}, {"4\x9b" "129", 1}, {"8\x9b" "2", 1},
    {"8\x9b" "6", 1}, {"8\x9b" "9b-10", 1}, {"8\x9b" "29", 1}, {"8\x9b" "48", 1},
    {"8\x9b" "121", 1}, {"12\x9b" "2", 1}, {"16\x9b" "33A", 1}, {"16\x9b" "33B", 1},
    {"25\x9b" "13", 1},
    {"4s8", 2}, {"4s12", 2}, {"4s13", 2}, {"3\x9b" "28", 2}, {"4\x9b" "130", 2},
    {"4s9", 3},
}};
// clang-format on
// 8 øre 10 is the second part of 9b-10, whose block begins with printing 9.
constexpr std::string_view kSecondPartOfNine =
    "8\x9b"
    "10";
constexpr std::string_view kJoinedNine = "9b-10";
constexpr int32_t kPrintingNine = 9;

// The printings whose records go on in the block behind them: a load up to
// one of them reads one printing more.
constexpr std::array<std::string_view, 12> kContinuedPrintings = {"2s3b",
                                                                  "4s12",
                                                                  "4\x9b"
                                                                  "11b",
                                                                  "4\x9b"
                                                                  "21b",
                                                                  "8\x9b"
                                                                  "9b",
                                                                  "8\x9b"
                                                                  "9b-10",
                                                                  "8\x9b"
                                                                  "10",
                                                                  "8\x9b"
                                                                  "33b",
                                                                  "16\x9b"
                                                                  "33B",
                                                                  "20\x9b"
                                                                  "1b",
                                                                  "3c6b",
                                                                  "10c6b"};

// The printings whose frame setting is read again even when the printing
// before named the same one.
constexpr std::array<std::string_view, 3> kSettingReadAgain = {"3s4",
                                                               "16\x9b"
                                                               "1",
                                                               "25\x9b"
                                                               "1"};

// The search's correction: the oval at position 94 of 16 øre printing 8.
constexpr std::string_view kCorrectedValue = "16\x9b";
constexpr std::string_view kCorrectedPrinting = "8";
constexpr int kCorrectedPosition = 94;
constexpr std::string_view kCorrectedOval = "1.87";

std::string& Cell(SessionState& s, int row, int column) {
  return s.printing.positionTable.At(row, column, s.statusCode);
}

std::string ChosenCode(const SessionState& s) {
  return s.selection.currentValue + s.selection.currentPrinting;
}

template <size_t N>
bool Contains(const std::array<std::string_view, N>& table, std::string_view code) {
  return std::find(table.begin(), table.end(), code) != table.end();
}

// ---------------------------------------------------------------------------
// Record kinds

// "F": one or two sheets; a bicoloured printing has no repeat layouts.
RecordOutcome ApplySheetCount(SessionState& s, const RecordLine& line) {
  const int32_t count = NumericValue(line.Chars(2, format::kRecordLineSize));
  s.printing.sheetCount = static_cast<int16_t>(count < 1 || count > 2 ? 2 : count);
  return RecordOutcome::kGoOn;
}

// The row of a position record: sheet A 1-100, B 101-200, the extra
// positions 201-240 in the order of their records; 0 for a code without a
// sheet letter.
int OvalRow(PrintingState& p, const RecordLine& line) {
  const char first = line.First();
  if (first == '+' || first == '.') return kTwoSheets + CountExtraPosition(p);
  // Data of one sheet write the number alone: it reads as sheet A.
  if (p.sheetCount == 1) return NumericValue(line.Chars(1, 3));
  if (first == 'A') return NumericValue(line.Chars(2, 4));
  if (first == 'B') return kSheetRows + NumericValue(line.Chars(2, 4));
  return 0;
}

RecordOutcome ApplyOvalRecord(SessionState& s, const RecordLine& line) {
  const int row = OvalRow(s.printing, line);
  // Nothing of a record beyond the tables is kept, its flag neither.
  if (row > kLastPosition) return RecordOutcome::kGoOn;
  const std::string_view flag = FlagClass(line.At(format::kFlagColumn), FlagClasses::kOvals);
  std::string_view type = line.TextOf(format::kTypeField);
  const std::string_view number = line.TextOf(format::kClicheField);
  if (flag == "?" && type.empty() && number.empty()) type = "?";
  Cell(s, row, col::kFlag).assign(flag);
  if (row >= 1 && row <= kTwoSheets) {
    const char marker = line.At(format::kMarkerColumn);
    MergeReading(Cell(s, row, col::kType), marker, type);
    MergeReading(Cell(s, row, col::kCliche), marker, number);
  } else if (row >= kFirstExtraRow) {
    Cell(s, row, col::kType).assign(type);
    Cell(s, row, col::kCliche).assign(number);
    ApplyExtraPositionLabel(s, row, line);
  }
  return RecordOutcome::kGoOn;
}

// The printing order names the printing shown: the last entry that does.
// The two printings of a joined printing are listed one by one, and either
// names it.
void FindPrintingOrderIndex(SessionState& s) {
  FlawState& f = s.flaws;
  const SelectionState& sel = s.selection;
  const std::string chosen = sel.currentValue + sel.currentPrinting;
  const JoinedPrinting* joined = FindJoinedPrinting("T" + sel.currentValue, sel.currentPrinting);
  if (joined != nullptr && sel.currentPrinting != joined->label) joined = nullptr;
  const std::string first = joined ? sel.currentValue + std::string(joined->first) : std::string();
  const std::string second =
      joined ? sel.currentValue + std::string(joined->second) : std::string();
  for (int i = 1; i <= f.frameSettingListCount; ++i) {
    const std::string& item = f.frameSettingList.Get(i);
    if (item == chosen || (joined != nullptr && (item == first || item == second)))
      f.printingOrderIndex = i;
  }
}

// "R": the frame setting of the printing. The frames are loaded at once, so
// that the printing's positions come with the frames they were printed with.
RecordOutcome ApplyFrameSettingRecord(SessionState& s, const RecordLine& line) {
  PrintingState& p = s.printing;
  p.frameSettingLabel.assign(line.TextOf(2, format::kRecordLineSize));
  const FrameSettingOfLabel setting = SplitFrameSettingLabel(p.frameSettingLabel);
  p.frameSettingName = setting.name;
  p.frameHalf = setting.bHalf ? 1 : 0;
  // The composite clichés want the setting's label only.
  if (p.passOptions.endAtFirstPosition) {
    p.printingSettingLabel = p.frameSettingLabel;
    return RecordOutcome::kEndPrinting;
  }
  if (Contains(kSettingReadAgain, ChosenCode(s))) p.loadedFrameSetting.clear();
  LoadFrameSetting(s);
  FindPrintingOrderIndex(s);
  ShowSettingFrames(s);
  if (s.selection.currentValue == "2s" && p.pendingPrintingText == "3a")
    p.loadedFrameSetting.clear();
  return RecordOutcome::kGoOn;
}

// ---------------------------------------------------------------------------
// Finishing

// A search lists every printing with its own corrections; the pending
// printing names the one behind the printing completed, so the correction
// goes by the printing just loaded.
void ApplySearchCorrections(SessionState& s) {
  const PrintingState& p = s.printing;
  if (p.passOptions.corrections != CorrectionsOf::kEachPrinting) return;
  if (s.selection.currentValue == kCorrectedValue && p.loadedPrintingText == kCorrectedPrinting)
    Cell(s, kCorrectedPosition, col::kCliche) = kCorrectedOval;
}

constexpr std::array<RecordKindHandler, 5> kHandlers{{
    {PrintingRecordKind::kInfo, ApplyInformationLine},
    {PrintingRecordKind::kFormat, ApplySheetCount},
    {PrintingRecordKind::kReset, ApplyReset},
    {PrintingRecordKind::kPosition, ApplyOvalRecord},
    {PrintingRecordKind::kFrameSetting, ApplyFrameSettingRecord},
}};
constexpr std::array<FinishingRule, 2> kFinishing{JoinSeparators, ApplySearchCorrections};

}  // namespace

const PrintingVariant kBicolouredPrintings{
    PrintingData::kBicoloured,     kHandlers,           kFinishing,
    BicolouredFirstLoadedPrinting, kContinuedPrintings, false,
};

void BicolouredFirstLoadedPrinting(SessionState& s) {
  PrintingState& p = s.printing;
  p.firstLoadedPrinting = p.searchFrom;
  const std::string code = ChosenCode(s);
  if (code == kSecondPartOfNine) {
    s.selection.currentPrinting = std::string(kJoinedNine);
    p.firstLoadedPrinting = kPrintingNine;
    p.searchFrom = kPrintingNine;
    s.search.searchTo = kPrintingNine;
    return;
  }
  for (const FirstPrintingEntry& entry : kFirstPrintings) {
    if (entry.code == code) {
      p.firstLoadedPrinting = p.searchFrom - entry.back;
      return;
    }
  }
}

std::string PairedPrintingItem(std::string_view item) {
  for (const JoinedPrinting& joined : JoinedPrintings()) {
    if (!joined.valueCode.starts_with('T')) continue;
    const std::string_view value = joined.valueCode.substr(1);
    if (!item.starts_with(value)) continue;
    const std::string_view printing = item.substr(value.size());
    if (printing == joined.first || printing == joined.second)
      return std::string(value) + std::string(joined.label);
  }
  return std::string(item);
}

}  // namespace skv
