/*
 * Turns what is stored for a sheet position into marks and texts, and hands them to a painter.
 * DrawCellMarks looks up the position's flag and draws what MarksOfCode finds for it, while
 * DrawCellLabels draws the texts and colour that LabelsOfCell builds, its cliché number shaped by
 * ReformatPlateLabel. Both read the session's position table, 100 entries to a sheet, which has to
 * be filled first. The painter's Medium() chooses between the screen and print forms.
 */
#include "sheet/sheet_cells.h"

#include <array>

#include "catalogue/issue_catalogue.h"
#include "data/repeat_layouts.h"
#include "data/text.h"
#include "search/printing_state.h"
#include "session/session_state.h"

namespace skv {
namespace {

namespace col = position_column;

constexpr char kMiddleDot = '\xfa';  // "·" between plate numeral and position
// The longest cliché number the screen shows whole; a longer one loses what stands before its dot.
constexpr size_t kShortLabel = 5;

// The mark table: shade, right edge, bottom edge, heavy frame, star.
struct MarkRow {
  char code;
  CellMarks marks;
};
// clang-format off
constexpr std::array<MarkRow, 18> kMarkTable{{
    {'?', {true,  false, false, false, false}},
    {'z', {true,  false, false, false, false}},
    {'o', {true,  true,  false, false, false}},
    {'p', {true,  false, true,  false, false}},
    {'q', {true,  true,  true,  false, false}},
    {'*', {false, false, false, true,  false}},
    {'!', {true,  false, false, true,  false}},
    {'Z', {true,  false, false, true,  false}},
    {'O', {true,  true,  false, true,  false}},
    {'P', {true,  false, true,  true,  false}},
    {'Q', {true,  true,  true,  true,  false}},
    {'n', {false, false, false, false, true}},
    {'F', {false, false, false, true,  true}},
    {'N', {true,  false, false, false, true}},
    {'X', {true,  false, false, false, true}},  // shaded in print only
    {'U', {true,  true,  false, false, true}},
    {'V', {true,  false, true,  false, true}},
    {'W', {true,  true,  true,  false, true}},
}};
// clang-format on

// The plate numerals of a two-sheet plate label, by the series digit of
// P4s/L4s (or nothing) and the plate digit.
struct PlateNumeral {
  std::string_view key;
  std::string_view numeral;
};
// Each numeral brings its own dot, so it replaces both the plate figure and the dot set behind it.
// Two-figure keys arise only for P4s and L4s.
constexpr std::array<PlateNumeral, 10> kPlateNumerals{{
    {"1", "I\xfa"},
    {"11", "I\xfa"},
    {"2", "II\xfa"},
    {"12", "II\xfa"},
    {"23", "III\xfa"},
    {"24", "IV\xfa"},
    {"35", "V\xfa"},
    {"36", "VI\xfa"},
    {"47", "VII\xfa"},
    {"48", "VIII\xfa"},
}};

// Rows count from 0 and columns from 1: position 40 is row 3, column 10.
int Row(int p) { return (p - 1) / 10; }
int Column(int p) { return p - 10 * Row(p); }

}  // namespace

CellMarks MarksOfCode(std::string_view code, MarkMedium medium) {
  // An empty, longer or unknown code gives no marks at all.
  if (code.size() != 1) return {};
  for (const MarkRow& row : kMarkTable) {
    if (row.code != code[0]) continue;
    CellMarks marks = row.marks;
    if (row.code == 'X' && medium == MarkMedium::kScreen) marks.shade = false;
    return marks;
  }
  return {};
}

bool IsNewClicheCode(std::string_view code) { return MarksOfCode(code, MarkMedium::kPrint).star; }

std::string ReformatPlateLabel(std::string_view issueLetter, std::string_view value, int sheetCount,
                               std::string_view text) {
  std::string prefix;
  std::string label(text);
  const std::string valueCode = std::string(issueLetter) + std::string(value);
  // The series digit and the character behind it leave the label here: "2.345" becomes prefix "2"
  // and label "345". The prefix returns only as part of the numeral's key.
  if (valueCode == "P4s" || valueCode == "L4s") {
    prefix = label.substr(0, 1);
    label = label.size() > 2 ? label.substr(2) : std::string();
  }
  if (!IsPlateNumberedIssue(issueLetter)) return label;
  if (sheetCount == 2 && !label.empty()) {
    const std::string first = label.substr(0, 1);
    // The figures behind the plate figure are the position, where "00" means 100: "200" becomes
    // "2·100", "205" becomes "2·5" and "217" becomes "2·17". The "00" test must come first, or
    // "200" would be taken for a position with a leading zero.
    if (label.size() >= 2 && label.compare(label.size() - 2, 2, "00") == 0) {
      label = first + kMiddleDot + "100";
    } else if (label.size() >= 2 && label[1] == '0') {
      label = first + kMiddleDot + label.substr(std::min<size_t>(2, label.size()));
    } else {
      label = first + kMiddleDot + label.substr(1);
    }
    if (label.size() >= 4 && label.compare(2, 2, "00") == 0) label = label.substr(0, 2) + "100";
    const std::string key = prefix + first;
    // A key that is not in the table leaves the plate as a figure, so "3·45" without a series
    // digit stays as it is.
    for (const PlateNumeral& n : kPlateNumerals) {
      if (n.key == key) {
        label = std::string(n.numeral) + label.substr(2);
        break;
      }
    }
  }
  return " " + label + " ";
}

CellLabels LabelsOfCell(const SessionState& s, int sheet, int p, LabelMedium medium) {
  const PositionTable& table = s.printing.positionTable;
  // Sheet 1 uses entries 1-100, sheet 2 entries 101-200.
  const int base = 100 * (sheet - 1);
  CellLabels labels;
  std::string type = table.Get(base + p, col::kType);
  if (!type.empty() && type[0] == '?') type.erase(0, 1);
  labels.type = TrimRight(type);

  std::string cliche = TrimRight(table.Get(base + p, col::kCliche));
  // The length is measured before the numeral and blanks are added. "12.345" is cut to ".345",
  // while "2.345" with its five characters stays whole.
  if (medium == LabelMedium::kScreen && cliche.size() > kShortLabel) {
    const size_t dot = cliche.find('.');
    if (dot != std::string::npos) cliche.erase(0, dot);
  }
  labels.cliche = ReformatPlateLabel(s.selection.issueLetter, s.selection.currentValue,
                                     s.printing.sheetCount, cliche);

  // A cell that repeats another one is drawn in the repeat colour, unless
  // its cliché differs from the one it repeats.
  const int16_t layout = s.printing.repeatLayout;
  auto sameAs = [&](int other) {
    return table.Get(base + p, col::kCliche) == table.Get(base + other, col::kCliche);
  };
  // Position 57 is compared with 7. Only the lower five rows are tested, so p - 50 stays on the
  // same sheet.
  if (RepeatsSheetHalves(layout) && Row(p) > 4)
    labels.colour = sameAs(p - 50) ? Palette::kTurquoise : Palette::kNearBlack;
  // Position 38 is compared with 33, in the same row. If both layouts apply, this later result
  // stands.
  if (RepeatsRowHalves(layout) && Column(p) > 5)
    labels.colour = sameAs(p - 5) ? Palette::kTurquoise : Palette::kNearBlack;
  return labels;
}

void DrawCellMarks(SessionState& s, CellPainter& painter, int sheet, int p, MarkPass pass) {
  const std::string& code = s.printing.positionTable.Get(100 * (sheet - 1) + p, col::kFlag);
  const CellMarks m = MarksOfCode(code, painter.Medium());
  if (pass == MarkPass::kShade) {
    if (m.shade) painter.Shade(p);
    return;
  }
  if (pass == MarkPass::kOthers) {
    if (m.rightEdge) painter.RightEdgeMark(p);
    if (m.bottomEdge) painter.BottomEdgeMark(p);
    if (m.heavyFrame) painter.HeavyFrame(p);
    if (m.star) painter.Star(p);
    return;
  }
  // The print: a frame of an uncertain position before its shade, the star
  // of a new cliché before its frame, the edge marks last.
  if (m.heavyFrame && !m.star) painter.HeavyFrame(p);
  if (m.shade) painter.Shade(p);
  if (m.star) painter.Star(p);
  // The two heavy-frame conditions exclude each other, so the frame is drawn once: before the
  // shade for "!", after the star for "F".
  if (m.heavyFrame && m.star) painter.HeavyFrame(p);
  if (m.rightEdge) painter.RightEdgeMark(p);
  if (m.bottomEdge) painter.BottomEdgeMark(p);
}

// The label medium follows the painter's, so long numbers are shortened only on the screen.
void DrawCellLabels(SessionState& s, CellPainter& painter, int sheet, int p) {
  const CellLabels labels = LabelsOfCell(
      s, sheet, p,
      painter.Medium() == MarkMedium::kScreen ? LabelMedium::kScreen : LabelMedium::kPrint);
  painter.TypeLabel(p, labels.type, labels.colour);
  painter.ClicheLabel(p, labels.cliche, labels.colour);
}

}  // namespace skv
