#include "editor/line_editor.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

#include "catalogue/issue_catalogue.h"
#include "catalogue/positions.h"
#include "data/cp850.h"
#include "data/text.h"
#include "flaws/cliche_table.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "session/session_state.h"

namespace skv {
namespace {

// The prompt and the answer in near-black, the field's frame and cursor in
// grey; the answer is wiped with blocks in the background colour.
constexpr TextStyle kPrompt{GlyphSet::kDefault, Palette::kNearBlack, 1, 3, TextAlign::kRight};
constexpr TextStyle kAnswer{GlyphSet::kDefault, Palette::kNearBlack, 1, 2, TextAlign::kLeft};
constexpr TextStyle kEraser{GlyphSet::kDefault, Palette::kBackground, 0, 3, TextAlign::kLeft};
constexpr TextStyle kCursor{GlyphSet::kDefault, Palette::kGrey, 1, 3, TextAlign::kLeft};

constexpr char kOe = '\x9b';         // ø
constexpr char kOeUpper = '\x9d';    // Ø
constexpr char kDegree = '\xf8';     // °, where some keyboards have ø
constexpr char kMiddleDot = '\xfa';  // · between plate numeral and position
constexpr std::string_view kFieldEraser = "\xdb\xdb\xdb";

enum class EditorVariant { kClassic, kBicoloured };

// The printings each plate of P4s and L4s was used in. A printing outside
// them becomes `fallback`.
struct PlatePrintings {
  std::string_view valueCode;
  std::string_view numeralA, numeralB;
  int first, last;  // accepted printings first..last
  int also;         // one more accepted printing, 0 for none
  int fallback;
};
constexpr int kNoLimit = INT_MAX;
constexpr std::array<PlatePrintings, 7> kPlatePrintings{{
    {"P4s", "I", "II", 0, 3, 0, 1},
    {"P4s", "III", "IV", 4, 4, 6, 4},
    {"P4s", "V", "VI", 5, 5, 0, 5},
    {"L4s", "I", "II", 0, 2, 0, 1},
    {"L4s", "III", "IV", 3, 4, 0, 3},
    {"L4s", "V", "VI", 5, 6, 0, 5},
    {"L4s", "VII", "VIII", 7, kNoLimit, 0, 7},
}};

bool HasPlateNumerals(const SessionState& s) {
  return IsPlateNumberedIssue(s.selection.issueLetter);
}

bool IsSeparator(char c) {
  return c == ',' || c == '.' || c == ':' || c == ';' || c == '_' || c == '-';
}

std::string UpperKey(const std::string& key) {
  // Extended keys keep their scan code as it is.
  return key.size() == 1 ? cp850::ToUpper(key) : key;
}

// The position label with the plate numeral in place of the sheet letter,
// which is how collectors name the positions of a plate-numbered printing.
std::string PlateLabel(const SessionState& s, const std::string& label) {
  SheetPlates plates;
  if (label.empty() || (label[0] != 'A' && label[0] != 'B')) return label;
  const std::string code =
      s.selection.issueLetter + s.selection.currentValue + s.selection.currentPrinting;
  if (!FindSheetPlates(code, plates)) return label;
  const std::string_view numeral = label[0] == 'A' ? plates.sheetA : plates.sheetB;
  return std::string(numeral) + kMiddleDot + label.substr(1);
}

void DrawField(SessionState& s, EditorVariant variant, double x, double y) {
  const Colour field = PaletteColour(s.screen, Palette::kGrey);
  MoveTo(s.screen, 154 + x, y - 12);
  LineTo(s.screen, 200 + x, y - 12, field);
  LineTo(s.screen, 200 + x, y + 5, field);
  LineTo(s.screen, 154 + x, y + 5, field);
  LineTo(s.screen, 154 + x, y - 12, field);

  const LineEditorState& e = s.editor;
  std::string label = e.inputPrevious;
  if (variant == EditorVariant::kClassic && e.promptKey == "P") {
    if (!e.lastPositionInput.empty()) label = e.lastPositionInput;
    label = PlateLabel(s, label);
  }
  DrawText(s.screen, kPrompt, 150 + x, y, "{ " + label + " } :");
}

void DrawFieldText(SessionState& s, const std::string& text, double x, double y) {
  DrawText(s.screen, kEraser, 160 + x, y, kFieldEraser);
  DrawText(s.screen, kAnswer, 161 + x, y, text);
}

// Applies one upper-cased key other than Backspace, Enter and Esc.
void ApplyKey(SessionState& s, EditorVariant variant, const std::string& key, std::string& text) {
  LineEditorState& e = s.editor;
  const bool classic = variant == EditorVariant::kClassic;
  if (key.size() != 1) {
    Beep(s.screen);
    return;
  }
  const char c = key[0];
  if (c >= '0' && c <= '9') {
    if (classic && e.romanState == 0) {
      text += '-';
      e.romanState = 1;
    }
    text += c;
  } else if (IsSeparator(c)) {
    if (!classic) {
      // Only the OF. and RF. numbers have a series part.
      if (e.promptKey == "O" || e.promptKey == "R") {
        text += '.';
      } else {
        Beep(s.screen);
      }
    } else if (e.romanState == -1) {
      text += '.';
    } else if (e.romanState == 0) {
      text += '-';
      e.romanState = 1;
    } else {
      Beep(s.screen);
    }
  } else if (c == 'I' || c == 'V') {
    if (classic && e.romanState < 1 && HasPlateNumerals(s)) {
      text += c;
      e.romanState = 0;
    } else {
      Beep(s.screen);
    }
  } else if (c == 'A' && !text.empty()) {
    text += 'a';
  } else if (c == 'C' && (!text.empty() || !classic)) {
    text += 'c';
  } else if (c >= 'A' && c <= (classic ? 'D' : 'B')) {
    if (e.promptKey == "T") {
      text += static_cast<char>(c + ('a' - 'A'));
    } else if (e.promptKey == "P" && text.empty()) {
      text = std::string(1, c);
    } else {
      Beep(s.screen);
    }
  } else if (c == kOe || c == kOeUpper || c == 'O' || c == kDegree) {
    text += kOe;
  } else if (c == 'R') {
    // On the types page "R" names the frame types; elsewhere it is ignored.
    if (e.typesPageValuePrompt != 0) text = "R";
  } else if (c == 'S') {
    text += 's';
  } else {
    Beep(s.screen);
  }
}

// A position typed with a plate numeral ("III-45") becomes the sheet letter
// and number ("A45"), after the printing has been set to one the plate
// belongs to.
std::string ConvertPlateNumeral(SessionState& s, const std::string& text) {
  const size_t dash = text.find('-');
  const std::string numeral = text.substr(0, dash);
  const std::string rest = dash == std::string::npos ? "" : text.substr(dash + 1);
  AdjustPrintingForPlate(s, numeral);
  const char sheet = SheetOfPlateNumeral(numeral);
  if (sheet != ' ') return sheet + rest;
  return text;
}

void RunEditor(SessionState& s, EditorVariant variant) {
  LineEditorState& e = s.editor;
  const double x = e.inputX;
  const double y = s.screen.drawY;
  const bool classic = variant == EditorVariant::kClassic;

  e.inputAborted = 0;
  e.romanState = -1;
  e.inputPrevious = e.inputText;
  e.inputEscape = 0;
  std::string text;
  if (e.promptKey == "A" || e.promptKey == "B") {
    text = e.promptKey;
    if (classic) e.promptKey = "P";
  } else if (classic && e.promptKey == "I") {
    text = "I";
    e.promptKey = "P";
    e.romanState = 0;
  }

  DrawField(s, variant, x, y);
  bool escaped = false;
  for (;;) {
    DrawText(s.screen, kCursor, 157 + x, y - 1, "|");

    const std::string key = UpperKey(WaitKey(s.screen));
    bool done = false;
    if (key.empty() || s.screen.quit || key == keys::kEsc) {
      text.clear();
      escaped = true;
      done = true;
    } else if (key == keys::kEnter) {
      done = true;
    } else if (key == keys::kBackspace) {
      if (!text.empty()) text.pop_back();
    } else {
      ApplyKey(s, variant, key, text);
    }
    DrawFieldText(s, text, x, y);
    if (done) break;
  }
  s.screen.drawY = y;

  if (escaped) {
    e.inputAborted = 1;
    e.inputEscape = 1;
    e.inputText.clear();
    return;
  }
  if (text.empty()) text = e.inputPrevious;
  if (classic && e.promptKey == "P") {
    e.lastPositionInput = text;
    if (HasPlateNumerals(s)) text = ConvertPlateNumeral(s, text);
  }
  e.inputText = text;
}

}  // namespace

void ReloadClicheTableForPlate(SessionState& s) { LoadClicheTable(s); }

void AdjustPrintingForPlate(SessionState& s, std::string_view numeral) {
  const std::string valueCode = s.selection.issueLetter + s.selection.currentValue;
  for (const PlatePrintings& row : kPlatePrintings) {
    if (row.valueCode != valueCode || (row.numeralA != numeral && row.numeralB != numeral))
      continue;
    const int printing = NumericValue(s.selection.currentPrinting);
    const bool accepted =
        (printing >= row.first && printing <= row.last) || (row.also != 0 && printing == row.also);
    if (!accepted) {
      s.selection.currentPrinting = std::to_string(row.fallback);
      ReloadClicheTableForPlate(s);
    }
    return;
  }
}

void EditLine(SessionState& s) { RunEditor(s, EditorVariant::kClassic); }

void EditLineBicoloured(SessionState& s) { RunEditor(s, EditorVariant::kBicoloured); }

void Ask(SessionState& s, std::string_view promptKey, std::string_view current, double x, double y,
         LineEditor editLine) {
  LineEditorState& e = s.editor;
  e.inputText = std::string(current);
  e.promptKey = std::string(promptKey);
  e.inputX = x;
  s.screen.drawY = y;
  editLine(s);
}

}  // namespace skv
