// The rearrangements of a frame setting. The frame clichés of a bicoloured
// value were set up as a plate and now and then rearranged: the plate turned
// half round, two rows exchanged, rows moved up or down, the last row turned
// round. The frame settings record each as an "X" record with its number,
// and two readers apply them to a table of the frames of two sheets (entries
// 1-100 sheet A, 101-200 sheet B, ten rows of ten each): the loader of the
// bicoloured printing data to the frame half of the position tables, and
// the frame and oval flaw data to the frame layer of the cliché table. The
// moves of rows and positions are the same for both and written once here;
// what a turn does to a frame's kind (upright, inverted, thick upright,
// thick inverted) is each reader's own rule, passed in as a table.
//
// "X0" (every entry emptied) and "X1" (nothing) need no moves; emptying an
// entry is the reader's own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace skv {

inline constexpr int kFrameEntries = 200;

// Where the entries come from after rearrangement `number`: moves[i] is the
// entry of the table as it was whose content entry i (1-200) takes;
// moves[i] == i for an entry that keeps its own. Element 0 is not used.
using FrameMoves = std::array<int16_t, kFrameEntries + 1>;
FrameMoves FrameRearrangementMoves(int number);

// One change of a frame kind: the kind as the table holds it and what it
// becomes. Kinds that no row names stay as they are.
struct FrameKindTurn {
  std::string_view from;
  std::string_view to;
};
// A reader's kind changes: for the plate turned half round ("X2", every
// entry) and for the last row turned ("X10", row 10 of both sheets).
struct FrameKindRules {
  std::span<const FrameKindTurn> plateTurn;
  std::span<const FrameKindTurn> lastRow;
};
// The loader's rules, for column 0 of the frame half of the position tables.
extern const FrameKindRules kPrintingFrameKinds;
// The frame flaw data's rules, for character 1 of a frame layer entry.
extern const FrameKindRules kFlawFrameKinds;

// The rule rearrangement `number` applies to the kind of entry (1-200);
// empty where it leaves the kind alone.
std::span<const FrameKindTurn> FrameKindTurnsOf(const FrameKindRules& rules, int number, int entry);
// What the turns make of a kind; nothing when it stays.
std::optional<std::string_view> TurnedFrameKind(std::span<const FrameKindTurn> turns,
                                                std::string_view kind);

// Applies rearrangement `number` to entries 1-200 of a table of at least
// 201 entries (entry 0 is not touched): every entry takes the content its
// move names, read from the table as it was before, and then the kinds
// change by the reader's rules. kindOf(entry) gives an entry's kind as a
// text, setKind(entry, kind) changes it. A table of fewer entries is left
// alone.
template <typename Entry, typename KindOf, typename SetKind>
void RearrangeFrames(std::span<Entry> table, int number, const FrameKindRules& rules, KindOf kindOf,
                     SetKind setKind) {
  if (table.size() <= static_cast<size_t>(kFrameEntries)) return;
  const FrameMoves moves = FrameRearrangementMoves(number);
  bool movesAnything = false;
  for (int i = 1; i <= kFrameEntries; ++i) movesAnything = movesAnything || moves[i] != i;
  if (movesAnything) {
    const std::vector<Entry> before(table.begin(), table.begin() + kFrameEntries + 1);
    for (int i = 1; i <= kFrameEntries; ++i)
      table[static_cast<size_t>(i)] = before[static_cast<size_t>(moves[static_cast<size_t>(i)])];
  }
  for (int i = 1; i <= kFrameEntries; ++i) {
    Entry& entry = table[static_cast<size_t>(i)];
    const std::optional<std::string_view> kind =
        TurnedFrameKind(FrameKindTurnsOf(rules, number, i), kindOf(entry));
    if (kind) setKind(entry, *kind);
  }
}

}  // namespace skv
