// Printing a schema: each page is composed on the print canvas and written
// as a monochrome 600-dpi .BMP file in the working directory, which the
// collector prints with any picture viewer. The sheet view prints one sheet
// of its printing (F9, F10); the cliché-flaw screen prints every page of
// its cliché series (F12). While a page is made the window shows what is
// written where and the percentage done; afterwards it asks for a key.
//
// A page is written under a scratch name and put in place of an older
// file of its name only when it is complete: a page that cannot be written
// (no permission, a full disk, a write-protected file) leaves the older
// file as it was, and the window says so.
#pragma once

#include <string>
#include <string_view>

#include "sheet/schema_drawing.h"

namespace skv {

struct SessionState;

// The base name of a page's file with its first "ø" written "o" (#M4ø21 ->
// #M4o21); "" when it holds any character but letters, digits, "#", "%",
// "-" and the grave accent of a setting's sub-number ("#Set44B`10"), so
// that no value or printing can name a file elsewhere.
std::string SchemaFileBase(std::string_view name);
// The series print's page k: "%" + issue letter + value + labels.page ("C",
// "OF" for the ovals) + series + "-" + k.
std::string SeriesPageName(const SeriesSchemaLabels& labels, std::string_view issueLetter,
                           std::string_view value, int series, int page);
// Whether name is the scratch name a page's file asks for: a sheet ("#") or
// series ("%") page's base name, which goes on with its issue letter and
// the digits of its value, and ".TMP". What start-up takes for the page of
// a print that was killed; "#notes.TMP" or "#A4s1A.tmp" is nothing of ours.
bool IsPageScratchName(std::string_view name);

// One more percent done, shown at once; the window's close button is
// noticed here (s.screen.quit).
void ReportProgress(SessionState& s);

// What a sheet page draws on its canvas, after the grid: its heading and
// footer, then its cells with a progress step after every row of ten
// (false when the window was closed meanwhile); and how many picture rows
// are written between two steps of the percentage when it is written out.
inline constexpr int kSheetPageProgressRows = 76;
struct SheetPageDrawing {
  void (*headingAndFooter)(SessionState&);
  bool (*cells)(SessionState&, const PrintProgress&);
  int progressRows = kSheetPageProgressRows;
};

// One sheet page, from the name to the key after it: fileName checked
// (SchemaFileBase) and announced with the percentage, the canvas made with
// the grid (PrepareSheetCanvas), the date set, the page drawn, written under
// its scratch name and put in place of an older file, and "Tryk en tast for
// at fortsætte". Returns the key ("" when the window was closed). The sheet
// schema is one page of this kind; the bicoloured oval, frame and
// frame+oval schemas are others, with drawings of their own.
std::string PrintSheetPage(SessionState& s, std::string_view fileName,
                           const SheetPageDrawing& drawing);

// Prints sheet s.sheet.currentSheet to s.sheet.schemaFileName (set by the
// sheet view) and waits for a key, which it returns ("" when the window was
// closed). The caller hands over for F6, F7 and F8.
std::string PrintSheetSchema(SessionState& s);

// Prints the series s.info.seriesNumber of the value, page after page, in
// the words the caller chooses (the cliché-flaw screen's, or the ovals' of
// the frame and oval flaw screen), and waits for a key.
void PrintSeriesSchema(SessionState& s, const SeriesSchemaLabels& labels = kClicheSeriesLabels);

}  // namespace skv
