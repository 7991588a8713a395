/*
 * Turns the recorded codes of one sheet position into marks and labels, then paints the marks.
 * CodesOfPosition gathers the codes, BicolouredMarksOf decides from them without reading the
 * session, and DrawBicolouredCellMarks sends the decision to a painter. InvertedMajority supplies
 * the sheet-wide fact that decides which frame kind stands out, and the same value must be passed
 * for all cells of a sheet. Labels are worked out separately by LabelsOfBicolouredCell.
 */
#include "sheet/bicoloured_cells.h"

#include "data/frame_kinds.h"
#include "data/text.h"
#include "search/printing_state.h"
#include "session/session_state.h"
#include "sheet/setting_heading.h"

namespace skv {
namespace {

namespace col = position_column;
namespace frame = frame_column;

constexpr size_t kShortLabel = 5;
constexpr std::string_view kUprightArrow = "\x18";  // code 24, drawn as an arrow glyph

// The size test comes first, so an empty or longer code matches nothing and front() is never
// called on empty text.
bool OneOf(std::string_view code, std::string_view codes) {
  return code.size() == 1 && codes.find(code.front()) != std::string_view::npos;
}

// A label longer than five characters keeps its part from the first ".".
std::string Shortened(std::string text) {
  // "12.345" becomes ".345"; "106/87" has no dot and stays whole, as does any text of five
  // characters or fewer.
  const size_t dot = text.find('.');
  if (text.size() > kShortLabel && dot != std::string::npos) text.erase(0, dot);
  return text;
}

}  // namespace

bool InvertedMajority(const SessionState& s, int sheet) {
  const int first = sheet == 2 ? 101 : 1;
  int inverted = 0;
  for (int entry = first; entry < first + 100; ++entry) {
    const FrameKind kind = FrameKindOf(s.printing.auxPositionTable.Get(entry, frame::kKind));
    // The thin and thick inverted frames as the data hold them; an "O" is
    // the search's word for the same frame.
    if (IsInverted(kind)) ++inverted;
  }
  // Strictly more than half of the 100 entries: 50 inverted frames are not yet a majority.
  return inverted > 50 && !s.printing.frameSettingName.starts_with("44");
}

BicolouredCodes CodesOfPosition(const SessionState& s, int entry) {
  const AuxPositionTable& frames = s.printing.auxPositionTable;
  // The values follow the member order of BicolouredCodes; all four are strings, so the compiler
  // would not notice a swap.
  return {frames.Get(entry, frame::kKind), frames.Get(entry, frame::kRawFlag),
          frames.Get(entry, frame::kFlag), s.printing.positionTable.Get(entry, col::kFlag)};
}

BicolouredMarks BicolouredMarksOf(const BicolouredCodes& codes, BicolouredGrid grid,
                                  bool invertedMajority) {
  BicolouredMarks marks;
  const std::string_view mark = codes.frameMark;
  bool star = false;
  if (mark == "*") star = true;
  if (OneOf(mark, "?opq")) marks.shade = true;
  if (OneOf(mark, "O!")) marks.shade = star = true;
  // The edge marks belong to the frame grid alone. There "q" gives shade and both edges, "o" shade
  // and the right edge, "p" shade and the bottom edge; in the oval grid these three only shade.
  if (grid == BicolouredGrid::kFrame) {
    marks.rightEdge = OneOf(mark, "Ooq");
    marks.bottomEdge = OneOf(mark, "pq");
    marks.newCliche = codes.frameStar == "n";
  } else {
    if (codes.ovalMark == "?") marks.shade = true;
    marks.newCliche = codes.ovalMark == "n";
  }

  const FrameKind kind = FrameKindOf(codes.frameKind);
  const bool blank = TrimRight(codes.frameKind).empty();
  const bool thick = kind == FrameKind::kThickUpright;
  const bool inverted =
      codes.frameKind == "U" || codes.frameKind == std::string_view(&kInvertedFrameCode, 1);
  // A thick upright frame is heavy only when flagged; the two lines below make a frame of the
  // rarer kind heavy without a flag.
  bool heavy = thick && star;
  bool marked = false;
  if (!invertedMajority && inverted) marked = heavy = true;
  if (invertedMajority && (codes.frameKind == "T" || blank)) marked = heavy = true;

  marks.secondStar = star;
  // A blank kind has no character of its own, so the arrow stands in. On a mostly inverted sheet a
  // blank frame thus shows a red arrow, while "U" there is still drawn, but in near-black.
  if (heavy && blank) {
    marks.kindText = kUprightArrow;
  } else if (marked || codes.frameKind == "T" || inverted) {
    marks.kindText = codes.frameKind;
  }
  marks.kindMarked = marked && !marks.kindText.empty();
  marks.heavyFrame = heavy;
  return marks;
}

BicolouredLabels LabelsOfBicolouredCell(const SessionState& s, BicolouredGrid grid, int entry,
                                        LabelMedium medium) {
  BicolouredLabels labels;
  if (grid == BicolouredGrid::kOval) {
    std::string_view type = s.printing.positionTable.Get(entry, col::kType);
    if (type.starts_with('?')) type.remove_prefix(1);
    labels.type = TrimRight(type);
    labels.number = TrimRight(s.printing.positionTable.Get(entry, col::kCliche));
    // The literal is split after \x9b because a hex escape would otherwise take in the 8 as
    // another digit.
    if (medium == LabelMedium::kScreen && entry == 94 &&
        s.selection.currentValue + s.selection.currentPrinting ==
            "16\x9b"
            "8")
      labels.number = "106/87";
  } else {
    const AuxPositionTable& frames = s.printing.auxPositionTable;
    labels.type = TrimRight(frames.Get(entry, frame::kType));
    labels.number = TrimRight(ShownFrameNumber(frames.Get(entry, frame::kNumber)));
    if (frames.Get(entry, frame::kLabelMark) == "z") labels.numberColour = Palette::kMidGrey;
  }
  if (medium == LabelMedium::kScreen) labels.number = Shortened(std::move(labels.number));
  return labels;
}

void DrawBicolouredCellMarks(SessionState& s, CellPainter& painter, BicolouredGrid grid, int sheet,
                             int p, bool invertedMajority, MarkPass pass) {
  const BicolouredMarks marks =
      BicolouredMarksOf(CodesOfPosition(s, BicolouredEntry(sheet, p)), grid, invertedMajority);
  // With kShade only the shade is painted and with kOthers everything but the shade; any other
  // pass paints both, the shade first so that the marks lie over it.
  if (pass != MarkPass::kOthers && marks.shade) painter.Shade(p);
  if (pass == MarkPass::kShade) return;
  if (marks.rightEdge) painter.RightEdgeMark(p);
  if (marks.bottomEdge) painter.BottomEdgeMark(p);
  if (marks.newCliche) painter.Star(p);
  if (marks.secondStar) {
    painter.SecondStar(p);
    painter.MediumFrame(p);
  }
  if (!marks.kindText.empty()) {
    painter.FrameKind(p, marks.kindText, marks.kindMarked ? Palette::kRed : Palette::kNearBlack);
  }
  if (marks.heavyFrame) painter.HeavyFrame(p);
}

}  // namespace skv
