/*
 * Moves, checks and words sheet positions that are held as texts. A text is split into sheet
 * letter and number, changed or tested against the printing's sheet count, and joined again.
 * Counts other than 2 and 4 are handled as one sheet throughout, so their positions carry no
 * letter. Nothing is kept between calls: a caller passes the text in and stores the one it gets
 * back.
 */
#include "flaws/flaw_positions.h"

#include "catalogue/positions.h"
#include "data/text.h"

namespace skv {
namespace {

constexpr char kMiddleDot = '\xfa';  // "·"

bool IsSheetLetter(char c) { return c >= 'A' && c <= 'D'; }

// Printings with one sheet, and the odd three-sheet format the data know,
// which the screens treat alike: positions are numbers without letter.
bool SingleSheet(int sheetCount) { return sheetCount != 2 && sheetCount != 4; }

struct SheetPlace {
  char letter = 0;  // 0 when the text has none
  int number = 0;
};

// A letter outside A-D is not split off; the whole text then goes to the number reading and letter
// stays 0.
SheetPlace Parse(std::string_view text) {
  SheetPlace place;
  if (!text.empty() && IsSheetLetter(text[0])) {
    place.letter = text[0];
    place.number = NumericValue(text.substr(1));
  } else {
    place.number = NumericValue(text);
  }
  return place;
}

std::string Text(char letter, int number) {
  std::string text = letter == 0 ? std::string() : std::string(1, letter);
  return text + std::to_string(number);
}

}  // namespace

std::string FlawPositionText(int position, int sheetCount) {
  return PositionText(position, SingleSheet(sheetCount) ? 1 : sheetCount);
}

// Each direction first crosses the sheet edge by changing the letter and shifting the number, then
// tests the limit, then moves. Where no neighbouring sheet exists the number is left alone, so the
// limit test ends the step with nothing.
std::optional<std::string> StepPosition(std::string_view positionText, int sheetCount,
                                        PositionStep step) {
  const bool single = SingleSheet(sheetCount);
  const bool four = sheetCount == 4;
  SheetPlace place = Parse(positionText);
  char& letter = place.letter;
  int& p = place.number;
  if (single) {
    // Letter 0 fails every crossing test below, which keeps a single sheet from running over its
    // edge.
    letter = 0;
  } else if (letter == 0) {
    letter = 'A';
  }
  switch (step) {
    case PositionStep::kLeft:
      if (p == 1 && letter > 'A') {
        --letter;
        // One too many on purpose, as the shared decrement follows: B1 becomes A101, then A100.
        p = kSheetSize + 1;
      }
      if (p <= 1) return std::nullopt;
      --p;
      break;
    case PositionStep::kRight:
      // One sheet further at most, and only to a sheet the printing has.
      if (p == kSheetSize) {
        if (letter == 'A' || (four && (letter == 'B' || letter == 'C'))) {
          ++letter;
          p = 0;
        }
      }
      if (p >= kSheetSize) return std::nullopt;
      ++p;
      break;
    case PositionStep::kUp:
      if (p < 11 && letter > 'A') {
        --letter;
        p += kSheetSize;
      }
      if (p <= 10) return std::nullopt;
      p -= 10;
      break;
    case PositionStep::kDown:
      if (p > 90) {
        if (letter == 'A' || (four && (letter == 'B' || letter == 'C'))) {
          ++letter;
          // The column survives the crossing: A95 becomes B-5, then B5.
          p -= kSheetSize;
        }
      }
      if (p >= 91) return std::nullopt;
      p += 10;
      break;
    case PositionStep::kFirst:
      return single ? "1" : "A1";
    case PositionStep::kLast:
      return single ? "100" : four ? "D100" : "B100";
  }
  return Text(letter, p);
}

std::string FitPositionOnEntry(std::string_view positionText, int sheetCount) {
  const SheetPlace place = Parse(positionText);
  const bool single = SingleSheet(sheetCount);
  if (place.number < 1 || place.number > kSheetSize) return single ? "1" : "A1";
  if (single) return place.letter == 0 ? std::string(positionText) : "1";
  // A text without letter also lands here, so "45" on two sheets becomes "A1", while on four
  // sheets it passes unchanged.
  if (sheetCount == 2 && place.letter != 'A' && place.letter != 'B') return "A1";
  return std::string(positionText);
}

std::string FitPositionToPrinting(std::string_view positionText, int sheetCount) {
  const int position = PositionOfText(positionText);
  if (SingleSheet(sheetCount) && position > kSheetSize) return "1";
  if (sheetCount == 2 && position > 2 * kSheetSize) return "A1";
  return std::string(positionText);
}

PositionAnswer ReadPositionAnswer(std::string_view typed, int sheetCount) {
  PositionAnswer answer;
  int number = NumericValue(typed);
  // Second try without the first character, for an answer such as "B7" whose number stands behind
  // a letter.
  if (number == 0 && !typed.empty()) number = NumericValue(typed.substr(1));
  if (number < 1 || number > kSheetSize) return answer;
  if (SingleSheet(sheetCount)) {
    answer.text = std::to_string(number);
  } else if (!typed.empty() && IsSheetLetter(typed[0])) {
    // A sheet the printing does not have cannot be shown.
    if (typed[0] - 'A' >= sheetCount) return answer;
    answer.text = Text(typed[0], number);
  } else {
    answer.text = Text('A', number);
  }
  answer.accepted = true;
  return answer;
}

PositionBox PositionBoxText(std::string_view printingCode, std::string_view positionText,
                            int sheetCount) {
  PositionBox box;
  box.positionText = std::string(positionText);
  const SheetPlace place = Parse(positionText);
  SheetPlates plates;
  // Plate printings come first, whatever the sheet count; their position text is handed back as it
  // came, with no "A" added.
  if (FindSheetPlates(printingCode, plates)) {
    const std::string_view numeral = place.letter == 'B' ? plates.sheetB : plates.sheetA;
    box.shown = std::string(numeral) + kMiddleDot + std::to_string(place.number);
    return box;
  }
  if (SingleSheet(sheetCount)) {
    box.shown = "pos. " + std::to_string(place.number);
    return box;
  }
  if (place.letter == 0) box.positionText = Text('A', place.number);
  box.shown = box.positionText;
  return box;
}

}  // namespace skv
