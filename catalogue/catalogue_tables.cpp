#include "catalogue/catalogue_tables.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "catalogue/issue_catalogue.h"
#include "catalogue/positions.h"
#include "data/cp850.h"
#include "screen/primitives.h"
#include "session/session_state.h"

namespace skv {
namespace {

// The tables are written in UTF-8 so that they read like the catalogue; each
// lookup converts its table to code page 850 once, on first use.

struct CountRow {
  const char* code;  // issue letter + value (the bicoloured table: value only)
  int count;
};

// Printings per value of the single-coloured issues, four catalogue columns to
// a line as the catalogue prints them.
// clang-format off
constexpr CountRow kClassicCounts[] = {
    {"R4r", 3},   {"V1ø", 6},   {"M4ø", 21},  {"I10a", 10},
    {"R2r", 3},   {"V5ø", 61},  {"M5ø", 16},  {"I16a", 6},
    {"C3c", 3},   {"V10ø", 57}, {"M8ø", 14},  {"I20a", 8},
    {"C4c", 1},   {"V15ø", 9},  {"M10ø", 13}, {"I40a", 6},
    {"P2s", 1},   {"V20ø", 39}, {"M15ø", 2},  {"J4s", 1},
    {"P4s", 6},   {"V24ø", 1},  {"M20ø", 5},  {"J8s", 1},
    {"P8s", 1},   {"V1c", 3},   {"M32ø", 4},  {"J3a", 5},
    {"P16s", 3},  {"V2c", 1},   {"I2s", 1},   {"J4a", 2},
    {"L4s", 7},   {"V5c", 2},   {"I3s", 1},   {"J5a", 6},
    {"L8s", 1},   {"V8c", 1},   {"I4s", 1},   {"J10a", 5},
    {"A2s", 7},   {"M2s", 3},   {"I8s", 1},   {"J16a", 3},
    {"A3s", 4},   {"M4s", 5},   {"I16s", 1},  {"J20a", 5},
    {"A4s", 12},  {"M16s", 1},  {"I3a", 8},   {"J50a", 2},
    {"A8s", 3},   {"M1ø", 6},   {"I5a", 9},
    {"A16s", 4},  {"M3ø", 6},   {"I6a", 8},
};
// clang-format on

// Printings per value of the bicoloured issue, Iceland aur values last.
// clang-format off
constexpr CountRow kBicolouredCounts[] = {
    {"2s", 9},    {"3s", 5},    {"4s", 13},   {"8s", 4},    {"16s", 2},   {"48s", 1},
    {"3ø", 28},   {"4ø", 130},  {"5ø", 4},    {"8ø", 121},  {"12ø", 32},  {"16ø", 33},
    {"20ø", 7},   {"25ø", 13},  {"50ø", 14},  {"100ø", 11},
    {"1c", 10},   {"3c", 9},    {"4c", 4},    {"5c", 8},    {"7c", 2},    {"10c", 8},
    {"12c", 2},   {"14c", 1},   {"50c", 2},
    {"4a", 2},    {"25a", 2},   {"50a", 3},   {"100a", 2},
};
// clang-format on

// A value shown in one colour, or in one colour up to a printing and in
// another from that printing on (the later printings were printed in a
// different shade).
struct ColourRow {
  const char* code;
  int entry;
  int fromPrinting;  // 0: one colour for every printing
  int entryFrom;
};
constexpr ColourRow Entry(const char* code, int entry) { return {code, entry, 0, entry}; }
constexpr ColourRow Below(const char* code, int entry, int fromPrinting, int entryFrom) {
  return {code, entry, fromPrinting, entryFrom};
}

// Palette entries of the single-coloured values, three catalogue columns to a
// line.
// clang-format off
constexpr ColourRow kClassicColours[] = {
    Entry("C3c", 12),  Entry("V1c", 2),               Entry("I8s", 4),
    Entry("C4c", 9),   Entry("V2c", 12),              Entry("I16s", 2),
    Entry("P2s", 9),   Entry("V5c", 9),               Entry("I3a", 14),
    Entry("P4s", 6),   Entry("V8c", 6),               Entry("I5a", 9),
    Entry("P8s", 2),   Entry("M2s", 24),              Entry("I6a", 16),
    Entry("P16s", 20), Entry("M4s", 12),              Entry("I10a", 12),
    Entry("L4s", 6),   Entry("M16s", 2),              Entry("I16a", 4),
    Entry("L8s", 2),   Entry("M1ø", 14),              Below("I20a", 5, 3, 9),
    Entry("A2s", 9),   Below("M3ø", 5, 5, 25),        Below("I40a", 2, 2, 5),
    Entry("A3s", 23),  Entry("M4ø", 9),               Entry("J4s", 2),
    Entry("A4s", 12),  Below("M5ø", 2, 16, 4),        Entry("J8s", 5),
    Entry("A8s", 21),  Entry("M8ø", 12),              Entry("J3a", 14),
    Entry("A16s", 22), Below("M10ø", 12, 7, 2),       Entry("J4a", 16),
    Entry("V1ø", 14),  Entry("M15ø", 5),              Entry("J5a", 4),
    Entry("V5ø", 2),   Entry("M20ø", 18),             Entry("J10a", 9),
    Entry("V10ø", 12), Entry("M32ø", 2),              Entry("J16a", 12),
    Entry("V15ø", 5),  Entry("I2s", 24),              Entry("J20a", 2),
    Entry("V20ø", 9),  Entry("I3s", 16),              Entry("J50a", 5),
    Entry("V24ø", 6),  Entry("I4s", 12),
};
// clang-format on
constexpr int kUnknownColourEntry = 8;

struct BicolouredColourRow {
  const char* value;
  int centre;
  int frame;
};

// Centre and frame of the bicoloured values, three catalogue columns to a line.
// clang-format off
constexpr BicolouredColourRow kBicolouredColours[] = {
    {"2s", 9, 8},   {"8ø", 12, 8},    {"3c", 12, 9},
    {"3s", 5, 8},   {"12ø", 7, 8},    {"4c", 9, 6},
    {"4s", 12, 8},  {"16ø", 4, 8},    {"5c", 8, 2},
    {"8s", 4, 8},   {"20ø", 8, 12},   {"7c", 14, 5},
    {"16s", 2, 8},  {"25ø", 2, 8},    {"10c", 4, 9},
    {"48s", 5, 6},  {"50ø", 7, 6},    {"12c", 2, 13},
    {"3ø", 8, 9},   {"100ø", 14, 8},  {"14c", 2, 13},
    {"4ø", 9, 8},   {"1c", 7, 2},     {"50c", 5, 5},
    {"5ø", 9, 12},  {"4a", 16, 27},   {"25a", 9, 6},
    {"50a", 12, 9}, {"100a", 5, 6},
};
// clang-format on

// Printings that came from new plates made after the first ones ("nytryk").
// clang-format off
constexpr const char* kNewPrintings[] = {
    "P16s3", "I3a8",   "I5a9",  "I6a8",  "I10a10", "I16a6", "I20a8",
    "I40a6", "J3a5",   "J4a2",  "J5a6",  "J10a5",  "J16a3", "J20a5",
    "J50a2", "T4a2",   "T25a2", "T50a3", "T100a2",
};
// clang-format on

// Two 1864 printings had supplement sheets 3 and 4, named after them; their
// sheets 1 and 2 have no name.
struct SupplementRow {
  std::string_view code;
  std::array<std::string_view, 4> sheetNames;  // sheets 1-4
};
constexpr SupplementRow kSupplementNames[] = {
    {"A4s4", {"", "", "  Supplement 1", "  Supplement 2"}},
    {"A4s6", {"", "", "  Supplement 1", "  Supplement 2"}},
};
constexpr std::array<std::string_view, 4> kSheetNames = {"  A-ark", "  B-ark", "  C-ark",
                                                         "  D-ark"};

// Iceland printings whose clichés stood at irregular places: the positions a
// cliché with this running number occupies.
struct IrregularRepeatRow {
  const char* code;  // issue, value, printing, blank-padded to 7
  int positionNumber;
  const char* text;
};
// clang-format off
constexpr IrregularRepeatRow kIrregularRepeats[] = {
    {"I3a1   ", 26, "98"},
    {"I3a3   ", 23, "45/50/95"}, {"I3a3   ", 24, "100"},
    {"I3a4   ", 20, "85/90"},
    {"I5a2   ", 34, "35"},       {"I5a2   ", 27, "7"},
    {"I10a4  ", 8, "87"},        {"I10a4  ", 11, "15/65/70"}, {"I10a4  ", 13, "43/93/98"},
    {"I10a5  ", 22, "86"},
    {"I16a1  ", 1, "52/57"},     {"I16a1  ", 3, "92/97"},
    {"I16a2  ", 8, "74/79"},
    {"I20a6  ", 5, "71/76"},     {"I20a6  ", 17, "21/26"},
};
// clang-format on

// Positions of the cliché-series print that are shown with their twin
// position. Codes use "o" for "ø"; \x18 and \x19 are the up and down arrows
// of the glyph sets (the twin stood on the sheet above or below).
struct CrossReferenceRow {
  const char* code;  // printing code (7) + position (4)
  const char* text;
};
// clang-format off
constexpr CrossReferenceRow kCrossReferences[] = {
    {"A3s4   91  ", "70/91"},
    {"M4o19  18  ", "4/18"},
    {"M4o19  27  ", "17/27"},
    {"M4o19  55  ", "43/55"},
    {"M4o19  81  ", "76/81"},
    {"M4o19  52  ", "46/52"},
    {"T8o51  A54 ", "A48/A54"},
    {"T8o52  B6  ", "B2/B6"},
    {"T8o53  B43 ", "B28/B43"},
    {"T8o54  B28 ", "A2\x19/B28\x19"},
    {"T8o55  A89 ", "A48\x19/A89\x19"},
    {"T8o119 B32 ", "A91\x18/B32\x19"},
    {"T8o120 A9  ", "A4/A9"},
    {"T8o121 A9  ", "A4/A9"},
};
// clang-format on

constexpr char kOe = '\x9b';  // ø in code page 850

// A table with its keys in code page 850.
template <typename Row>
struct KeyedRow {
  std::string key;
  const Row* row;
};
template <typename Row, size_t N, typename KeyOf>
std::vector<KeyedRow<Row>> ConvertKeys(const Row (&rows)[N], KeyOf keyOf) {
  std::vector<KeyedRow<Row>> out;
  out.reserve(N);
  for (const Row& row : rows) out.push_back({cp850::FromUtf8(keyOf(row)), &row});
  return out;
}
template <typename Row>
const Row* Find(const std::vector<KeyedRow<Row>>& table, std::string_view key) {
  for (const auto& entry : table) {
    if (entry.key == key) return entry.row;
  }
  return nullptr;
}

std::string Code(std::string_view issueLetter, std::string_view value) {
  std::string code(issueLetter);
  code += value;
  return code;
}

std::string PadTo(std::string_view text, size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace

void NormaliseValue(std::string& value) {
  if (value.empty()) return;
  // Ø, O, o, ° (0xF8 in code page 850) and * all stand for øre when typed.
  static constexpr char kOeMarks[] = {'\x9d', 'O', 'o', '\xf8', '*'};
  char& last = value.back();
  for (char mark : kOeMarks) {
    if (last == mark) {
      last = kOe;
      return;
    }
  }
}

int ClassicPrintingCount(std::string_view issueLetter, std::string_view value) {
  static const auto table = ConvertKeys(kClassicCounts, [](const CountRow& r) { return r.code; });
  const CountRow* row = Find(table, Code(issueLetter, value));
  return row ? row->count : 0;
}

int BicolouredPrintingCount(std::string_view value) {
  static const auto table =
      ConvertKeys(kBicolouredCounts, [](const CountRow& r) { return r.code; });
  const CountRow* row = Find(table, value);
  return row ? row->count : 0;
}

int ClassicColourEntry(std::string_view issueLetter, std::string_view value,
                       std::string_view printing) {
  static const auto table = ConvertKeys(kClassicColours, [](const ColourRow& r) { return r.code; });
  const ColourRow* row = Find(table, Code(issueLetter, value));
  if (!row) return kUnknownColourEntry;
  if (row->fromPrinting > 0 && NumericValue(printing) >= row->fromPrinting) return row->entryFrom;
  return row->entry;
}

BicolouredColourEntries BicolouredColours(std::string_view value) {
  static const auto table =
      ConvertKeys(kBicolouredColours, [](const BicolouredColourRow& r) { return r.value; });
  const BicolouredColourRow* row = Find(table, value);
  if (!row) return {};
  return {row->centre, row->frame};
}

void RefreshValueClassic(SessionState& s) {
  SelectionState& sel = s.selection;
  NormaliseValue(sel.currentValue);
  sel.valueKnown = 1;
  const int count = ClassicPrintingCount(sel.issueLetter, sel.currentValue);
  sel.lastPrinting = std::to_string(count);
  if (count == 0) {
    sel.currentPrinting = "0";
    sel.previousPrinting = "0";
    sel.valueKnown = 0;
  }
}

void RefreshValueBicoloured(SessionState& s) {
  SelectionState& sel = s.selection;
  NormaliseValue(sel.currentValue);
  sel.valueKnown = 1;
  const int count = BicolouredPrintingCount(sel.currentValue);
  sel.lastPrinting = std::to_string(count);
  if (count == 0) {
    sel.currentPrinting = "0";
    sel.previousPrinting = "0";
    sel.valueKnown = 0;
  }
  if (sel.currentValue == std::string{'2', '0', kOe} && sel.currentPrinting == "1") {
    sel.currentPrinting = "1a";
  }
}

void RefreshColoursClassic(SessionState& s) {
  const SelectionState& sel = s.selection;
  const int entry = ClassicColourEntry(sel.issueLetter, sel.currentValue, sel.currentPrinting);
  s.picture.stampColour = PaletteColour(s.screen, entry);
  s.picture.pictureColour = s.picture.stampColour;
}

void RefreshColoursBicoloured(SessionState& s) {
  const BicolouredColourEntries entries = BicolouredColours(s.selection.currentValue);
  PictureState& pic = s.picture;
  pic.stampColour = PaletteColour(s.screen, entries.centre);
  pic.frameColour = PaletteColour(s.screen, entries.frame);
  if (pic.pictureColour == 1) {
    pic.pictureColour = pic.stampColour;
  } else if (pic.pictureColour == 2) {
    pic.pictureColour = pic.frameColour;
  }
}

void RefreshCatalogueData(SessionState& s) {
  if (IsBicolouredIssue(s.selection.issueLetter)) {
    RefreshValueBicoloured(s);
    RefreshColoursBicoloured(s);
  } else {
    RefreshValueClassic(s);
    RefreshColoursClassic(s);
  }
}

std::string ValueWithCurrency(std::string_view value) {
  struct CurrencyRow {
    char letter;
    const char* words;
  };
  static const CurrencyRow kCurrencies[] = {{'s', " skilling"},
                                            {kOe,
                                             " \x9b"
                                             "re"},
                                            {'c', " cents"},
                                            {'a', " aur"}};
  std::string text(value);
  for (const CurrencyRow& currency : kCurrencies) {
    const size_t at = text.find(currency.letter);
    if (at != std::string::npos) text = text.substr(0, at) + currency.words;
  }
  // One cent, not one cents.
  const size_t one = text.find("1 c");
  if (one != std::string::npos) text = text.substr(0, one) + "1 cent";
  return text;
}

bool IsNewPrinting(std::string_view issueLetter, std::string_view value,
                   std::string_view printing) {
  static const auto table = ConvertKeys(kNewPrintings, [](const char* code) { return code; });
  std::string code = Code(issueLetter, value);
  code += printing;
  return Find(table, code) != nullptr;
}

void MarkNewPrinting(std::string_view issueLetter, std::string_view value,
                     std::string_view printing, std::string& text) {
  if (IsNewPrinting(issueLetter, value, printing)) text += " (nytryk)";
}

void PlateName(int sheet, std::string_view code, std::string& text) {
  if (sheet < 1 || sheet > 4) return;
  const size_t index = static_cast<size_t>(sheet - 1);
  // The early issues were printed from pairs of plates, numbered I to VIII,
  // one per sheet; a plate-numbered printing names them.
  SheetPlates plates;
  if (FindSheetPlates(code, plates)) {
    if (sheet <= 2)
      text += std::string(" plade ") + std::string(sheet == 1 ? plates.sheetA : plates.sheetB);
    return;
  }
  for (const SupplementRow& row : kSupplementNames) {
    if (row.code == code) {
      text += row.sheetNames[index];
      return;
    }
  }
  text += kSheetNames[index];
}

std::string ExpandPosition(std::string_view key, std::string_view printingKey,
                           std::string_view layout, std::string_view positionText,
                           int positionNumber) {
  std::string text(positionText);
  const int32_t n = NumericValue(positionText);
  if (n > 0 && !layout.empty()) {
    auto num = [](int64_t v) { return std::to_string(v); };
    switch (layout.front()) {
      case 'H':  // rows repeat: the lower half of the sheet repeats the upper
        text = num(n) + "/" + num(n + 50LL);
        break;
      case 'K':  // rows and columns repeat
        text = num(n) + "/" + num(n + 5LL) + "/" + num(n + 50LL) + "/" + num(n + 55LL);
        break;
      case 'V': {  // columns repeat; the field holds two positions of two digits
        const int32_t a = NumericValue(positionText.substr(0, 2));
        const int32_t b =
            NumericValue(positionText.substr(std::min<size_t>(2, positionText.size()), 2));
        text = num(a) + "/" + num(a + 5LL);
        if (b != 0) text += "/" + num(b) + "/" + num(b + 5LL);
        break;
      }
      default:
        break;
    }
  }
  std::string code(key);
  code += printingKey;
  code = PadTo(code, 7);
  for (const IrregularRepeatRow& row : kIrregularRepeats) {
    if (code == row.code && positionNumber == row.positionNumber) return row.text;
  }
  return text;
}

void CrossReference(std::string_view code, std::string_view position, std::string& text) {
  std::string key = PadTo(code, 7) + PadTo(position, 4);
  for (char& c : key) {
    if (c == kOe) c = 'o';
  }
  for (const CrossReferenceRow& row : kCrossReferences) {
    if (key == row.code) {
      text = row.text;
      return;
    }
  }
}

}  // namespace skv
