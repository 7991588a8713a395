// What one position of a bicoloured sheet shows, in its oval grid (the value
// plate) and in its frame grid (the frame setting): the marks of its frame
// and oval codes, the frame's kind where a collector should notice it, and
// its two labels. The sheet view draws the cells on the window, the three
// schemas on the print canvas, through the painters of the sheet grid.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sheet/sheet_cells.h"

namespace skv {

struct SessionState;

// The grid a cell belongs to (frameGrid).
enum class BicolouredGrid : int16_t { kOval = 0, kFrame = 1 };

// Whether more than half the frames of a sheet (1 or 2; 0 counts as 1) are
// inverted, thin or thick, in a setting whose name does not begin with
// "44": then the upright frames are the ones a collector should notice, and
// they are marked instead of the inverted ones. (44's sheets were set up
// with the frames turned on purpose.)
bool InvertedMajority(const SessionState& s, int sheet);

// The codes of a position that decide its marks.
struct BicolouredCodes {
  std::string frameKind;  // the frame's kind (frame column 0)
  std::string frameMark;  // the frame's flag as recorded (frame column 3)
  std::string frameStar;  // "n": a new frame cliché (frame column 5)
  std::string ovalMark;   // the oval's flag (position column 5)
};
BicolouredCodes CodesOfPosition(const SessionState& s, int entry);

struct BicolouredMarks {
  bool shade = false;
  bool rightEdge = false;
  bool bottomEdge = false;
  bool newCliche = false;   // the star of a new cliché
  bool secondStar = false;  // a flagged frame ("*", "O", "!"); on the canvas also the medium frame
  bool heavyFrame = false;  // a thick frame that is flagged, or a frame of the marked kind
  std::string kindText;     // the frame-kind character drawn ("" none): an arrow or "T"/"U"
  bool kindMarked = false;  // drawn in red: a frame of the kind the sheet has fewer of
  bool operator==(const BicolouredMarks&) const = default;
};
BicolouredMarks BicolouredMarksOf(const BicolouredCodes& codes, BicolouredGrid grid,
                                  bool invertedMajority);

// The two labels of a cell. Oval grid: the oval type without a leading
// "?", the oval-flaw number (16 øre printing 8's position 94 reads
// "106/87"). Frame grid: the frame type as recorded, the RF. number as the
// collector reads it ("18.7" is "5.7"), grey where the data mark it "z".
// On the window a number longer than five characters keeps its part from
// the first "."; the print shows it whole.
struct BicolouredLabels {
  std::string type;
  std::string number;
  Palette numberColour = Palette::kNearBlack;
};
BicolouredLabels LabelsOfBicolouredCell(const SessionState& s, BicolouredGrid grid, int entry,
                                        LabelMedium medium);

// The marks of position p (1-100) of sheet `sheet` (0 or 1: entries 1-100,
// 2: 101-200) in the grid, through the painter; the window shades every
// cell first (MarkPass), as the single-coloured sheet does.
void DrawBicolouredCellMarks(SessionState& s, CellPainter& painter, BicolouredGrid grid, int sheet,
                             int p, bool invertedMajority, MarkPass pass);

// The entry of position p of a sheet.
inline int BicolouredEntry(int sheet, int p) { return sheet == 2 ? p + 100 : p; }

}  // namespace skv
