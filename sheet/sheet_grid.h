// The sheet grid: one sheet of a printing as 10 x 10 cells, on the window
// and on the print canvas, and the painters that draw a position's marks and
// labels in its cell. On the window a grid is 291 units square with its
// numbers around it, placed by gridOffsetX (0 and 320 for two grids side by
// side, 160 for one alone); on the canvas the cells are 458 x 610 pixels.
//
// What a cell shows is decided elsewhere and drawn through the painters:
// the single-coloured sheet view and schema by the cell functions of
// sheet/sheet_cells.h, the bicoloured oval and frame grids by marks of their
// own, on the same grid and through the same painters.
#pragma once

#include <string>

#include "sheet/sheet_cells.h"

namespace skv {

struct ScreenState;

// ---------------------------------------------------------------------------
// The window

// The grid's top and the inset of its left edge from gridOffsetX, and the
// size of a cell, in design units.
inline constexpr double kGridTop = 40;
inline constexpr double kGridInset = 14;
inline constexpr double kGridCell = 29;

// The lines of the grid (the middle ones doubled, the right and lower half
// one pixel further on) and the position numbers around it: 1-10 above,
// 91-100 below, 1, 11, ... 91 on the left and 10, 20, ... 100 on the right.
void DrawSheetGrid(ScreenState& sc, double gridOffsetX);

// The marks and labels of a position in its cell of the grid at gridOffsetX.
class ScreenCellPainter : public CellPainter {
 public:
  // clicheBlank: the width of a blank in the number label (the bicoloured
  // grids set their labels without the single-coloured sheet's blanks).
  ScreenCellPainter(ScreenState& sc, double gridOffsetX, double clicheBlank = 2)
      : sc_(sc), gx_(gridOffsetX), clicheBlank_(clicheBlank) {}

  MarkMedium Medium() const override { return MarkMedium::kScreen; }
  void Shade(int p) override;
  void RightEdgeMark(int p) override;
  void BottomEdgeMark(int p) override;
  void HeavyFrame(int p) override;
  void Star(int p) override;
  void SecondStar(int p) override;
  void MediumFrame(int) override {}  // the canvas only
  void FrameKind(int p, const std::string& text, Palette colour) override;
  void TypeLabel(int p, const std::string& text, Palette colour) override;
  void ClicheLabel(int p, const std::string& text, Palette colour) override;

 private:
  // The corner of a cell: the cells of the right and lower half lie one
  // unit further on, behind the doubled middle line.
  double CornerX(int p) const;
  double CornerY(int p) const;

  ScreenState& sc_;
  double gx_;
  double clicheBlank_;
};

// ---------------------------------------------------------------------------
// The print canvas

// The cell of position p (1-100): its top-left pixel.
inline constexpr int kSchemaCellWidth = 458;
inline constexpr int kSchemaCellHeight = 610;
int SchemaCellX(int p);  // 458c - 453
int SchemaCellY(int p);  // 610r + 130

// Makes the page's canvas (as OpenPrintCanvas, whose failure it gives) with
// the grid: 10 x 10 cells in four quarters of 25, the outer and middle
// lines heavier than the others. The grid's rows are written into the file
// as it is made.
bool PrepareSheetCanvas(ScreenState& sc);

// The marks and labels of a position in its cell of the canvas.
class PrintCellPainter : public CellPainter {
 public:
  explicit PrintCellPainter(ScreenState& sc) : sc_(sc) {}

  // Where the labels go from their places in the cell: the bicoloured
  // schemas move the type label right of a frame-kind character, and the
  // frame+oval schema sets the oval's labels higher and the frame's lower.
  struct LabelShift {
    int typeX = 0, typeY = 0, clicheY = 0;
  };
  void ShiftLabels(LabelShift shift) { shift_ = shift; }

  MarkMedium Medium() const override { return MarkMedium::kPrint; }
  void Shade(int p) override;  // a grey dot screen: 3 x 2-pixel dots every 12 pixels
  void RightEdgeMark(int p) override;
  void BottomEdgeMark(int p) override;
  void HeavyFrame(int p) override;
  void Star(int p) override;
  void SecondStar(int p) override;
  void MediumFrame(int p) override;
  void FrameKind(int p, const std::string& text, Palette colour) override;
  void TypeLabel(int p, const std::string& text, Palette colour) override;
  void ClicheLabel(int p, const std::string& text, Palette colour) override;

 private:
  ScreenState& sc_;
  LabelShift shift_;
};

}  // namespace skv
