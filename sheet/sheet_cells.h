// What one position of a sheet shows: the marks of its mark code, its type
// label and its cliché-number label. The sheet view draws them on the
// window; the printed schema draws the same cells at 600 dpi. What a cell
// shows is decided here once; where and how it is drawn is the painter's.
#pragma once

#include <string>
#include <string_view>

#include "screen/text_style.h"

namespace skv {

struct SessionState;

// The marks of a mark code (column 5 of the position table, as the loader
// stores it for the sheet view). "X" is shaded only in print.
enum class MarkMedium { kScreen, kPrint };
struct CellMarks {
  bool shade = false;
  bool rightEdge = false;   // an "o" at the right edge: only the column is known
  bool bottomEdge = false;  // an "o" at the bottom edge
  bool heavyFrame = false;
  bool star = false;  // a new cliché
  bool operator==(const CellMarks&) const = default;
};
CellMarks MarksOfCode(std::string_view code, MarkMedium medium);
// The codes whose position shows a new cliché (the star), for the flaw
// drawings' "ny kliché" line.
bool IsNewClicheCode(std::string_view code);

// The cliché-number label as the sheet shows it for the issue and value:
// the plate-numbered issues (R, C, P, L) write the plate numeral of a
// two-sheet printing ("I·23", "II·5", "II·100"), P4s and L4s take their
// series digit into the numeral ("2.345" -> "III·45"); those issues pad
// the label with a blank on each side.
std::string ReformatPlateLabel(std::string_view issueLetter, std::string_view value, int sheetCount,
                               std::string_view text);

// The texts and colour of a cell of sheet `sheet` (1-4), position p (1-100)
// of the printing in the position table.
enum class LabelMedium { kScreen, kPrint };
struct CellLabels {
  std::string type;    // without a leading "?" and trailing blanks
  std::string cliche;  // reformatted; on screen cut to its part from "." when long
  Palette colour = Palette::kNearBlack;  // the repeat colour where the cell repeats another
};
CellLabels LabelsOfCell(const SessionState& s, int sheet, int p, LabelMedium medium);

// Draws the parts of a cell. A painter knows the geometry and the fonts of
// its medium; the cell functions decide what is drawn and in which order.
class CellPainter {
 public:
  virtual ~CellPainter() = default;
  virtual MarkMedium Medium() const = 0;
  virtual void Shade(int p) = 0;
  virtual void RightEdgeMark(int p) = 0;
  virtual void BottomEdgeMark(int p) = 0;
  virtual void HeavyFrame(int p) = 0;
  virtual void Star(int p) = 0;
  // The marks only the bicoloured grids have: a flagged frame's second star
  // (beside the new cliché's), the medium frame the canvas draws with it,
  // and the frame-kind character (an arrow, "T" or "U") in its colour.
  virtual void SecondStar(int p) = 0;
  virtual void MediumFrame(int p) = 0;
  virtual void FrameKind(int p, const std::string& text, Palette colour) = 0;
  virtual void TypeLabel(int p, const std::string& text, Palette colour) = 0;
  virtual void ClicheLabel(int p, const std::string& text, Palette colour) = 0;
};

// Which marks a call draws: the screen shades every cell first and draws the
// other marks in a second pass, so that no shade covers a neighbour's mark;
// the print draws all marks of a cell at once.
enum class MarkPass { kShade, kOthers, kAll };

// The marks of position p of sheet `sheet` in the painter's order.
void DrawCellMarks(SessionState& s, CellPainter& painter, int sheet, int p, MarkPass pass);
void DrawCellLabels(SessionState& s, CellPainter& painter, int sheet, int p);

}  // namespace skv
