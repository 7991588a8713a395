// The drawing model every screen uses: design units of a 640 x 480 space
// (pixel = design x scaleFactor / 2), the colour table, boxes, lines, plain
// text at text cells, the glyph-set renderer DrawText, key caps, keys and the
// print-raster lines. Every primitive works on the screen state (s.screen)
// alone; one that fails sets the status register the screen state reports
// to (the session's statusCode) to 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_codes.h"
#include "platform/platform.h"
#include "screen/raster_canvas.h"
#include "screen/screen_state.h"

namespace skv {

// Window sizes by scale factor (2, 3, 4); any other scale counts as 3.
int WindowWidth_px(int scaleFactor);
int WindowHeight_px(int scaleFactor);

// Rounds to the nearest integer, halves to even (1.5 -> 2, 4.5 -> 4).
long RoundHalfEven(double value);
// A design coordinate as a window pixel: v x scaleFactor / 2, rounded.
long DesignToPixel(const ScreenState& sc, double v);

void FillColourTable(ScreenState& sc);
Colour PaletteColour(const ScreenState& sc, int entry);  // 0 outside 0..29

// Creates the window for sc.scaleFactor at (5, 5) with the title; without a
// window (none can be opened) windowScale becomes 0 and the step fails.
void CreateWindow(ScreenState& sc, std::string_view title);
void ClearScreen(ScreenState& sc);
void SetColours(ScreenState& sc, Colour foreground);
// Corners in design units, inclusive and in any order. The box fills the
// pixels from round(near x k / 2) to round((far + 1) x k / 2) - 1, so boxes
// that meet at a design unit neither overlap nor leave a gap at any scale.
void FillBox(ScreenState& sc, double x1, double y1, double x2, double y2, Colour colour);
// A box of a screen's layout, corners in design units, inclusive.
struct Box {
  double x1, y1, x2, y2;
};
// The box filled with the background (palette entry 15): what a screen
// clears before it draws a part again.
void ClearBox(ScreenState& sc, const Box& box);
void ClearBox(ScreenState& sc, double x1, double y1, double x2, double y2);
void MoveTo(ScreenState& sc, double x, double y);
// Draws from the pen to (x, y), leaving out the end point, and moves the pen.
void LineTo(ScreenState& sc, double x, double y, Colour colour);
void SetPixel(ScreenState& sc, double x, double y, Colour colour);
void SelectFont(ScreenState& sc, PlainFont font);
// Renews the plain-text fonts for sc.scaleFactor. The glyph sets are looked
// up in the data file by the session (RenewFonts, session/screen_setup.h).
void RenewPlainFonts(ScreenState& sc);
// Every section the glyph sets are looked up by, at every scale.
std::vector<std::string> GlyphSetSectionNames();
void WriteText(ScreenState& sc, double x, double y, std::string_view cp850);
void WriteAtCell(ScreenState& sc, int row, int column, std::string_view cp850);

// The drawing colour that sends DrawText to the print canvas, with the
// print glyph sets' large records at every scale.
inline constexpr Colour kPrintCanvasColour = -2;

// Renders sc.drawText with the drawing arguments of sc: drawColour
// 1 and above on the window (positions in design units), below 1 into the
// print raster (positions in raster pixels). drawX, drawY, drawSpacing and
// drawSpaceWidth are left as the caller set them. A glyph whose record lies
// outside the data file is left out and gives statusCode 1; so does raster
// text while no canvas is open. Glyphs are decoded once per glyph set.
void DrawText(ScreenState& sc);
// The width DrawText gives sc.drawText with the drawing arguments as
// they stand, in pixels of the window (or of the raster), as it measures a
// centred text: each glyph's width, the letter spacing between glyphs, the
// blanks' width and the wider "1".
double MeasureDrawText(ScreenState& sc);
// A key cap at (drawX, drawY) with drawText centred on it; nothing when the
// text is empty. Leaves drawFont = defaultFont and drawColour = entry 15 for
// the menu text drawn next; drawX and drawMode are restored.
void DrawKeyLabel(ScreenState& sc);
// The same, 36 units wide, and drawn even without a text.
void DrawWideKeyLabel(ScreenState& sc);

// "" when no key waits; one character; or code 0 + scan code.
std::string ReadKey(ScreenState& sc);
// Whether a key waits to be read (it stays waiting); a closed window counts
// as one, since the screen has to see it.
bool KeyWaiting(ScreenState& sc);
// Waits for a key without burning the CPU; "" only when sc.quit is set.
std::string WaitKey(ScreenState& sc);
// The backend reports the beep to the event log.
void Beep(ScreenState& sc);

// Print-raster lines; coordinates are raster pixels. A run never wraps into
// the neighbouring row: pixels left or right of the canvas are dropped.
void RasterLine(ScreenState& sc, int x1, int x2, int y);
void RasterDashedLine(ScreenState& sc, int x1, int x2, int y, int& phase);
void RasterVerticalLine(ScreenState& sc, int x, int y1, int y2);

// The print canvas of one page, rasterWidth x (rasterHeight + 1) pixels of
// white in memory, known by the name BMPFILE.TMP (no file has it). Open
// reports "written" and Close "deleted" to the event log with that name; a
// canvas that cannot be made (no memory for it) fails the step and gives
// false, and sc.raster.Problem() says why.
inline constexpr const char* kPrintCanvasFile = "BMPFILE.TMP";
bool OpenPrintCanvas(ScreenState& sc);
// The canvas made with what rows marks black in each fresh row (row y,
// rasterWidth bytes), such as the sheet grid.
bool OpenPrintCanvas(ScreenState& sc, const RasterCanvas::Rows& rows);
void ClosePrintCanvas(ScreenState& sc);
// ClosePrintCanvas for a caller that goes on with work that leaves the
// canvas alone (the wait for the disk to take a page) and reports the
// canvas gone only afterwards, by Join or when the object goes, so that
// the event log reads "deleted BMPFILE.TMP" before the page is in place.
class PrintCanvasRemoval {
 public:
  explicit PrintCanvasRemoval(ScreenState& sc);
  ~PrintCanvasRemoval() { Join(); }
  PrintCanvasRemoval(const PrintCanvasRemoval&) = delete;
  PrintCanvasRemoval& operator=(const PrintCanvasRemoval&) = delete;
  void Join();

 private:
  ScreenState& sc_;
  bool existed_ = false;
  std::string name_;  // the canvas's name, for the event log
  bool joined_ = false;
};
// Forgets the decoded glyphs (after another data file image was opened).
void ClearGlyphCache(ScreenState& sc);

}  // namespace skv
