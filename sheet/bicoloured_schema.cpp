#include "sheet/bicoloured_schema.h"

#include <algorithm>
#include <vector>

#include "catalogue/catalogue_tables.h"
#include "data/data_file.h"
#include "data/frame_kinds.h"
#include "data/text.h"
#include "flaws/bicoloured_flaws.h"
#include "flaws/flaw_drawing.h"
#include "flaws/flaw_record.h"
#include "flaws/frame_setting_records.h"
#include "info/information_pages.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "search/printing_state.h"
#include "session/session_state.h"
#include "sheet/bicoloured_cells.h"
#include "sheet/bicoloured_descriptions.h"
#include "sheet/schema_drawing.h"
#include "sheet/schema_print.h"
#include "sheet/setting_heading.h"
#include "sheet/sheet_grid.h"

namespace skv {
namespace {

namespace col = position_column;
namespace frame = frame_column;

// clang-format off
constexpr PrintTextStyle kHeading {GlyphSet::kPrintHeading, 10, 20, TextAlign::kLeft};
constexpr PrintTextStyle kFooter  {GlyphSet::kPrintText,     7, 14, TextAlign::kCentred};
constexpr PrintTextStyle kNote    {GlyphSet::kPrintNote,     2,  5, TextAlign::kLeft};
// clang-format on

// The frame+oval schema writes a percentage step every 86 picture rows, so
// that its second grid's steps still end at 99.
constexpr int kCombinedProgressRows = 86;
constexpr int kPrintDescriptionLines = 7;
constexpr int kPictureLines = 382;
constexpr size_t kMinimumPictureSection = 480;
// The pictures stand this far below the cell's top; 36 higher, with their
// legends, in the frame+oval schema.
constexpr int kPictureTop = 210;
constexpr int kCombinedRaise = 36;
// Where the labels of the frame+oval schema go: the ovals' a little
// higher, the frames' at the foot of the cell.
constexpr int kCombinedOvalTypeRaise = 5, kCombinedOvalNumberRaise = 13, kCombinedFrameDrop = 534;
// A type label moves right of a frame-kind character.
constexpr int kTypeBesideKind = 42;

// The oval codes of a new oval: its records are headed "ny kliché".
constexpr std::string_view kNewOvalCodes = "nFNUVWX";

int Row(int p) { return (p - 1) / 10; }
int Column(int p) { return p - 10 * Row(p); }

bool Combined(const SessionState& s) { return s.screen.combinedPrint != 0; }
BicolouredGrid GridOf(const SessionState& s) {
  return s.screen.frameGrid == 1 ? BicolouredGrid::kFrame : BicolouredGrid::kOval;
}

std::string PrintedPrintingHeading(const SessionState& s) {
  const SelectionState& sel = s.selection;
  std::string text = "Tryk " + sel.currentPrinting;
  if (s.printing.sheetCount != 1 && s.sheet.currentSheet == 1) text += "  A-ark";
  if (s.printing.sheetCount != 1 && s.sheet.currentSheet == 2) text += "  B-ark";
  MarkNewPrinting(sel.issueLetter, sel.currentValue, sel.currentPrinting, text);
  return text;
}

// The record of a cell: the oval's by its OF. number (of a number with
// alternatives, the reading after the "/"), the frame's by its RF. number
// as stored ("18.5" is "T18-5").
struct CellRecord {
  FlawRecord record;
  bool drawPicture = false;
};
CellRecord ReadCellRecord(SessionState& s, BicolouredGrid grid, int entry) {
  CellRecord cell;
  std::string name;
  if (grid == BicolouredGrid::kOval) {
    std::string_view number = TrimBlanks(s.printing.positionTable.Get(entry, col::kCliche));
    const size_t slash = number.find('/');
    if (slash != std::string_view::npos) number = TrimBlanks(number.substr(slash + 1));
    if (number.empty()) return cell;
    name = OvalFlawSectionName(s.selection.currentValue, number);
  } else {
    const std::string number = TrimRight(s.printing.auxPositionTable.Get(entry, frame::kNumber));
    const size_t dot = number.find('.');
    if (dot == std::string::npos || dot + 1 >= number.size()) return cell;
    name = FrameFlawSectionName(NumericValue(number.substr(0, dot)),
                                NumericValue(number.substr(dot + 1)));
  }
  if (name.empty()) return cell;
  cell.record = ReadFlawRecordSection(s, name, kFrameAndOvalFlawRecords);
  const SectionLookup lookup = FindSection(s.data.file, name);
  cell.drawPicture = cell.record.present && cell.record.pictureDrawable && lookup.Found() &&
                     lookup.range.Size() >= static_cast<int64_t>(kMinimumPictureSection);
  return cell;
}

// The setting's printing order, entries 1.. of the loaded list.
std::vector<std::string> PrintingOrderEntries(const SessionState& s) {
  std::vector<std::string> entries;
  const int count = std::clamp<int>(s.flaws.frameSettingListCount, 0, 200);
  for (int i = 1; i <= count; ++i) entries.push_back(s.flaws.frameSettingList.Get(i));
  return entries;
}

// The legend and labels of a record drawn at its picture.
void DrawBicolouredDescription(SessionState& s, const FlawRecord& record, int entry, int p,
                               bool turned) {
  std::string description = record.description;
  const std::string& ovalMark = s.printing.positionTable.Get(entry, col::kFlag);
  if (ovalMark.size() == 1 && kNewOvalCodes.find(ovalMark.front()) != std::string_view::npos)
    description.insert(0, kNewOvalLegend);
  const BicolouredDescription parsed = ParseBicolouredDescription(description);
  for (const PositionedText& text : parsed.texts) {
    const PlacedText placed = PlacePositionedText(text, Column(p), Row(p), 0);
    DrawPrintText(s.screen, kNote.Aligned(placed.align), placed.x, placed.y, placed.text);
  }
  const int dy = Combined(s) ? -kCombinedRaise : 0;
  for (const LegendLine& line : BicolouredLegendLines(parsed, Column(p), Row(p), dy, turned)) {
    DrawPrintText(s.screen, kNote.Aligned(line.placed.align), line.placed.x, line.placed.y,
                  line.placed.text);
  }
}

void DrawBicolouredFlawRecord(SessionState& s, BicolouredGrid grid, int entry, int p,
                              const std::vector<std::string>& order) {
  const CellRecord cell = ReadCellRecord(s, grid, entry);
  if (!cell.record.present) return;
  if (!PrintingOrderShows(cell.record.description, order, s.flaws.printingOrderIndex)) return;
  if (!cell.drawPicture) return;  // a record without picture has no legend either
  const std::string& kind = s.printing.auxPositionTable.Get(entry, frame::kKind);
  const bool turned = grid == BicolouredGrid::kFrame &&
                      (kind == "U" || kind == std::string_view(&kInvertedFrameCode, 1));
  const bool ovalPart = Combined(s) && grid == BicolouredGrid::kOval;
  ClichePicturePlace place;
  place.target = PictureTarget::kPrintCanvas;
  place.left = SchemaCellX(p);
  place.top = kSchemaCellHeight * Row(p) + kPictureTop - (Combined(s) ? kCombinedRaise : 0);
  place.lineCount = kPictureLines;
  place.turned = turned;
  place.dashed = ovalPart;
  DrawClichePicture(s, cell.record.picture, place);
  // The ovals' legends under the frames are grey.
  if (ovalPart) s.screen.combinedPrint = -1;
  // The legend of a turned frame is turned with it: an "O" frame's too.
  const bool legendTurned = turned || (grid == BicolouredGrid::kFrame && kind == "O");
  DrawBicolouredDescription(s, cell.record, entry, p, legendTurned);
  if (ovalPart) s.screen.combinedPrint = 1;
}

bool DrawGridCells(SessionState& s, const PrintProgress& progress) {
  const BicolouredGrid grid = GridOf(s);
  const int sheet = s.sheet.currentSheet;
  // The frame grid counts its own frames; the oval grid takes the count the
  // view made for the same sheet.
  if (grid == BicolouredGrid::kFrame) s.sheet.invertedMajority = InvertedMajority(s, sheet);
  const bool framePart = Combined(s) && grid == BicolouredGrid::kFrame;
  const bool ovalPart = Combined(s) && grid == BicolouredGrid::kOval;
  const std::vector<std::string> order = PrintingOrderEntries(s);
  PrintCellPainter painter(s.screen);
  for (int p = 1; p <= 100; ++p) {
    const int entry = BicolouredEntry(sheet, p);
    const BicolouredMarks marks =
        BicolouredMarksOf(CodesOfPosition(s, entry), grid, s.sheet.invertedMajority);
    DrawBicolouredCellMarks(s, painter, grid, sheet, p, s.sheet.invertedMajority, MarkPass::kAll);
    const bool kindShown =
        !TrimRight(s.printing.auxPositionTable.Get(entry, frame::kKind)).empty() ||
        !marks.kindText.empty();
    PrintCellPainter::LabelShift shift;
    if (kindShown && !framePart) shift.typeX = kTypeBesideKind;
    if (ovalPart) {
      shift.typeY = -kCombinedOvalTypeRaise;
      shift.clicheY = -kCombinedOvalNumberRaise;
    }
    if (framePart) shift.typeY = shift.clicheY = kCombinedFrameDrop;
    painter.ShiftLabels(shift);
    const BicolouredLabels labels = LabelsOfBicolouredCell(s, grid, entry, LabelMedium::kPrint);
    painter.TypeLabel(p, labels.type, Palette::kNearBlack);
    painter.ClicheLabel(p, labels.number, labels.numberColour);
    DrawBicolouredFlawRecord(s, grid, entry, p, order);
    if (p % 10 == 0) {
      progress();
      if (s.screen.quit) return false;
    }
  }
  return true;
}

}  // namespace

std::string BicolouredSchemaName(const SessionState& s, BicolouredSchema schema) {
  const SelectionState& sel = s.selection;
  const std::string printing = sel.currentValue + sel.currentPrinting + s.sheet.sheetLetter;
  switch (schema) {
    case BicolouredSchema::kOval:
      return "#T" + printing;
    case BicolouredSchema::kFrameAndOval:
      return "#Tof" + printing;
    case BicolouredSchema::kFrame:
      break;
  }
  return FrameSchemaName(s.printing.frameSettingLabel, s.sheet.settingPeriod);
}

void DrawBicolouredHeadingAndFooter(SessionState& s) {
  const SheetState& v = s.sheet;
  // The canvas was made afresh: the grid of this schema.
  const auto schema = static_cast<BicolouredSchema>(v.printedSchema);
  s.screen.frameGrid = schema == BicolouredSchema::kFrame ? 1 : 0;
  s.screen.combinedPrint = schema == BicolouredSchema::kFrameAndOval ? 1 : 0;
  const bool frames = GridOf(s) == BicolouredGrid::kFrame;

  DrawPrintText(s.screen, kHeading, 13, 80,
                frames ? v.settingSubtitle : v.valueHeading + s.selection.issueTitle);
  DrawPrintText(
      s.screen, kHeading.Aligned(TextAlign::kRight), 4580, 80,
      frames ? PrintedSettingTitle(s.printing.frameSettingLabel) : PrintedPrintingHeading(s));

  const int16_t status = s.statusCode;
  std::vector<std::string> lines = PrintingInfoLines(s, kPrintDescriptionLines);
  s.statusCode = status;  // a printing without description prints without one
  // The frame schema is the setting's, not the printing's: of the
  // description only its second line, where the first would stand.
  if (frames)
    lines = lines.size() >= 2 ? std::vector<std::string>{lines[1]} : std::vector<std::string>{};
  DrawSheetFooter(s, frames ? v.frameSheetInfoText : v.sheetInfoText, lines);

  if (frames) {
    const PrintingOrderRecord record =
        LoadPrintingOrder(s, NumericValue(s.printing.frameSettingLabel));
    for (const PlacedText& line : PrintingOrderLines(record, v.settingPeriod))
      DrawPrintText(s.screen, kFooter.Aligned(line.align), line.x, line.y, line.text);
  }
}

bool DrawBicolouredSheetPage(SessionState& s, const PrintProgress& progress) {
  if (!DrawGridCells(s, progress)) return false;
  if (s.screen.combinedPrint == 1) {
    // The frames over the ovals, on the same canvas.
    s.screen.frameGrid = 1;
    if (!DrawGridCells(s, progress)) return false;
  }
  return true;
}

std::string PrintBicolouredSchema(SessionState& s, BicolouredSchema schema) {
  s.sheet.printedSchema = static_cast<int16_t>(schema);
  s.sheet.schemaFileName = BicolouredSchemaName(s, schema);
  const int rows =
      schema == BicolouredSchema::kFrameAndOval ? kCombinedProgressRows : kSheetPageProgressRows;
  const std::string key = PrintSheetPage(
      s, s.sheet.schemaFileName, {DrawBicolouredHeadingAndFooter, DrawBicolouredSheetPage, rows});
  s.screen.combinedPrint = 0;
  return key;
}

}  // namespace skv
