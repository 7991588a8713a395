#include "data/frame_rearrangements.h"

#include <array>

namespace skv {
namespace {

constexpr int kSheetEntries = 100;
constexpr int kRowLength = 10;

enum class Reversal { kNone, kWholeSheet, kLastRow };
enum class KindChange { kNone, kPlateTurn, kLastRow };

// Each rearrangement as the rows of a sheet: new row r takes old row
// rows[r - 1]. Sheet B moves like sheet A except in "X8", whose plate had
// one row more above the moved ones on sheet A.
using RowSources = std::array<int8_t, kRowLength>;
constexpr RowSources kSameRows{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
struct Rearrangement {
  int number;
  RowSources sheetA;
  RowSources sheetB;
  Reversal reversal;  // after the rows: positions taken in reverse order
  KindChange kinds;
};
// clang-format off
constexpr std::array<Rearrangement, 9> kRearrangements{{
    {2, kSameRows, kSameRows, Reversal::kWholeSheet, KindChange::kPlateTurn},  // the plate turned half round
    {3, {10, 2, 3, 4, 5, 6, 7, 8, 9, 1}, {10, 2, 3, 4, 5, 6, 7, 8, 9, 1}, Reversal::kNone, KindChange::kNone},  // rows 1 and 10 exchanged
    {4, {1, 10, 3, 4, 5, 6, 7, 8, 9, 2}, {1, 10, 3, 4, 5, 6, 7, 8, 9, 2}, Reversal::kNone, KindChange::kNone},  // rows 2 and 10 exchanged
    {5, {10, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 1, 2, 3, 4, 5, 6, 7, 8, 9}, Reversal::kNone, KindChange::kNone},  // all rows one down
    {6, {2, 3, 4, 5, 6, 7, 8, 9, 10, 1}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 1}, Reversal::kNone, KindChange::kNone},  // all rows one up
    {7, {1, 2, 4, 5, 6, 7, 8, 9, 10, 3}, {1, 2, 4, 5, 6, 7, 8, 9, 10, 3}, Reversal::kNone, KindChange::kNone},  // rows 3-10 one up
    {8, {1, 2, 3, 5, 6, 7, 8, 9, 10, 4}, {1, 2, 4, 5, 6, 7, 8, 9, 10, 3}, Reversal::kNone, KindChange::kNone},  // A rows 4-10, B rows 3-10 one up
    {9, kSameRows, kSameRows, Reversal::kLastRow, KindChange::kNone},         // row 10 turned round
    {10, kSameRows, kSameRows, Reversal::kNone, KindChange::kLastRow},        // the frames of row 10 turned
}};
// clang-format on

const Rearrangement* Find(int number) {
  for (const Rearrangement& r : kRearrangements) {
    if (r.number == number) return &r;
  }
  return nullptr;
}

// The two readers hold the frame kinds in different forms, so a turn names
// different characters. The loader keeps them as the printing data write
// them: upright is empty or a blank, inverted the character of code 25, and
// after a search they read "R" and "O" (the bicoloured search rewrites them
// so), which mean upright and inverted as much as the data's own forms. Its
// turn, of the plate or of the last row alike, makes an upright frame code
// 25 and an inverted one, "O" as well as code 25, a blank. The flaw data's
// frame layer keeps the kinds as the flaw screen names them, inverted as
// "O": the plate turn exchanges blank and "O" and leaves code 25 alone,
// while the last row's turn, made for settings stored with code 25,
// exchanges blank and code 25 and leaves "O". Thick frames ("T" upright,
// "U" inverted) change places in every rule.
constexpr std::array<FrameKindTurn, 7> kPrintingTurn{{
    {"", "\x19"},
    {" ", "\x19"},
    {"R", "\x19"},
    {"\x19", " "},
    {"O", " "},
    {"T", "U"},
    {"U", "T"},
}};
constexpr std::array<FrameKindTurn, 5> kFlawPlateTurn{{
    {"", "O"},
    {" ", "O"},
    {"O", " "},
    {"T", "U"},
    {"U", "T"},
}};
constexpr std::array<FrameKindTurn, 5> kFlawLastRow{{
    {"", "\x19"},
    {" ", "\x19"},
    {"\x19", " "},
    {"T", "U"},
    {"U", "T"},
}};

}  // namespace

const FrameKindRules kPrintingFrameKinds{kPrintingTurn, kPrintingTurn};
const FrameKindRules kFlawFrameKinds{kFlawPlateTurn, kFlawLastRow};

FrameMoves FrameRearrangementMoves(int number) {
  FrameMoves moves{};
  for (int i = 0; i <= kFrameEntries; ++i) moves[static_cast<size_t>(i)] = static_cast<int16_t>(i);
  const Rearrangement* r = Find(number);
  if (r == nullptr) return moves;
  for (int sheet = 0; sheet < 2; ++sheet) {
    const RowSources& rows = sheet == 0 ? r->sheetA : r->sheetB;
    const int base = sheet * kSheetEntries;
    for (int row = 1; row <= kRowLength; ++row) {
      for (int column = 1; column <= kRowLength; ++column) {
        int fromRow = rows[static_cast<size_t>(row - 1)];
        int fromColumn = column;
        if (r->reversal == Reversal::kWholeSheet) {
          fromRow = kRowLength + 1 - row;
          fromColumn = kRowLength + 1 - column;
        } else if (r->reversal == Reversal::kLastRow && row == kRowLength) {
          fromColumn = kRowLength + 1 - column;
        }
        const int to = base + kRowLength * (row - 1) + column;
        moves[static_cast<size_t>(to)] =
            static_cast<int16_t>(base + kRowLength * (fromRow - 1) + fromColumn);
      }
    }
  }
  return moves;
}

std::span<const FrameKindTurn> FrameKindTurnsOf(const FrameKindRules& rules, int number,
                                                int entry) {
  const Rearrangement* r = Find(number);
  if (r == nullptr || entry < 1 || entry > kFrameEntries) return {};
  switch (r->kinds) {
    case KindChange::kPlateTurn:
      return rules.plateTurn;
    case KindChange::kLastRow:
      return (entry - 1) % kSheetEntries >= kSheetEntries - kRowLength
                 ? rules.lastRow
                 : std::span<const FrameKindTurn>();
    case KindChange::kNone:
      break;
  }
  return {};
}

std::optional<std::string_view> TurnedFrameKind(std::span<const FrameKindTurn> turns,
                                                std::string_view kind) {
  for (const FrameKindTurn& turn : turns) {
    if (turn.from == kind) return turn.to;
  }
  return std::nullopt;
}

}  // namespace skv
