#include "search/search_screen.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "catalogue/catalogue_tables.h"
#include "catalogue/issue_catalogue.h"
#include "data/cp850.h"
#include "data/data_format.h"
#include "data/text.h"
#include "info/hints.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "search/bicoloured_search.h"
#include "search/printing_loader.h"
#include "search/result_list.h"
#include "search/search_criteria.h"
#include "search/search_run.h"
#include "session/data_access.h"
#include "session/screen_loop.h"
#include "session/screen_routes.h"
#include "session/session_state.h"

namespace skv {

namespace {

constexpr char kNoCriterion = '\xfa';   // "·"
constexpr char kMustBeAbsent = '\xf6';  // "÷"
constexpr char kMustBePresent = '*';
constexpr char kTopRowMark = '\x9b';   // "ø": the column criterion of the top row
constexpr char kHouse = '\x7f';        // one per stamp of the strip keys
constexpr char kCursorGlyph = '\xd8';  // code 216 of the small symbol font
constexpr const char* kNone = "\xfa";

constexpr int16_t kValueUnknownHint = 6;  // "Værdi findes ikke"

constexpr Palette kTextColour = Palette::kGrey;
constexpr Palette kKeyColour = Palette::kGreen;
constexpr Palette kHiddenColour = Palette::kBackground;  // fields of stamps outside the strip
constexpr Palette kMarkColour = Palette::kRed;
constexpr Palette kFooterColour = Palette::kSlate;

// The issue's lines under the bar, and the menu's key caps: a row of full
// blocks with the key name five units inside it.
constexpr TextStyle kInformationLine{GlyphSet::kSmall, kFooterColour, 1, 2, TextAlign::kCentred};
constexpr TextStyle kMenuCap{GlyphSet::kTiny, Palette::kKeyCap, 0, 2, TextAlign::kLeft};
constexpr TextStyle kMenuKey{GlyphSet::kTiny, Palette::kWhite, 2, 2, TextAlign::kLeft};

constexpr int kPageLines = 20;  // PgUp and PgDn

// The live count: where it stands in its row (design units) and how it is
// written.
constexpr TextStyle kLiveCount{GlyphSet::kDefault, Palette::kMidGrey, 1, 3, TextAlign::kLeft};
constexpr double kLiveCountLeft = 16;    // under the row labels
constexpr double kLiveCountRight = 191;  // the bar begins at 192
constexpr double kLiveCountBaseline = 11;

// ---------------------------------------------------------------------------
// Small text helpers

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string NumberText(int32_t n) { return std::to_string(n); }

// The answer also decides what cursorRow means: a row of the form, or a line within the visible
// part of the list.
bool InList(const SessionState& s) { return s.search.cursorField == kListField; }

// ---------------------------------------------------------------------------
// The form's layout

// What a row of the form holds: the value, the printing range, and per
// stamp the column ("Pos"), the frame position and the frame type ("RM.")
// of a bicoloured stamp, the type ("M.", "OM.") and the cliché or oval code
// ("C.", "OF.").
enum class FormField : int8_t {
  kNone,
  kValue,
  kPrinting,
  kColumn,
  kFramePosition,
  kFrameType,
  kType,
  kCliche
};

struct MenuEntry {
  const char* name;  // "" for none
  const char* text;
  int keyX;
  int spacing;
};

struct LegendPiece {
  int row, column;
  Palette colour;
  const char* text;
  PlainFont font = PlainFont::kText;
};

// A search screen's form: which cursor row holds which field (a field is
// written one text row lower), the rows Up and Down step over, where End
// and Tab put the cursor, the rules of its type field, and the texts around
// it: labels and key legend, the menu, the list's header. The bicoloured
// search gives its own, whose criteria begin a row higher with the frame
// rows among them.
struct SearchFormLayout {
  std::span<const FormField> rows;  // by cursor row; the last is the lowest form row
  std::span<const int16_t> skippedRows;
  int16_t endRow;        // End in the form
  int16_t resetRow;      // Tab and "#"
  int16_t stripKeyRow;   // F1-F3 in the list
  int16_t untypedRow;    // an empty row: what is typed there is not kept (0: none)
  int16_t lastJumpRow;   // "V" and "T" jump from the rows up to this one; below they are typed
  bool spaceClosesType;  // a blank after one character closes a type code
  // A type criterion whose second character is a blank is shown with "▒".
  bool typeBlankMark;
  // What a typed type criterion becomes (upper case, its first characters).
  std::string (*typeText)(const std::string& typed);
  std::span<const LegendPiece> legend;
  std::span<const MenuEntry> menu;
  int unknownTypesRow;  // the "&" line: Incl. or Excl. and what it is about
  const char* unknownTypesText;
  const char* listHeader;
  int liveCountRow;  // the text row of the live count
};

// The type codes of the single-coloured form: two characters ("2A", "2 ").
std::string TypeOfTwo(const std::string& typed) { return cp850::ToUpper(typed).substr(0, 2); }

// An oval type is a number with at most one letter, which the search does
// not tell apart: "1A" is type 1 (1, 1a, 1b), "12" stays 12.
std::string OvalTypeCode(const std::string& typed) {
  std::string text = TypeOfTwo(typed);
  if (text.size() == 2 && !IsDigit(text[1])) text.resize(1);
  return text;
}

constexpr std::array<FormField, 8> kSingleColouredRows{
    FormField::kNone, FormField::kValue,  FormField::kPrinting, FormField::kNone,
    FormField::kNone, FormField::kColumn, FormField::kType,     FormField::kCliche,
};
constexpr std::array<int16_t, 2> kSingleColouredSkippedRows{3, 4};

// The literal with \x82 is split because the f and e that follow would otherwise be read as more
// digits of the hex escape. "Esc" has three letters and so starts further left, with narrower
// spacing, than the two-character names.
constexpr std::array<MenuEntry, 5> kMenu{{
    {"F5", "    Skemaer", 19, 2},
    {"F6",
     "    Klich\x82"
     "fejl",
     19, 2},
    {"F7", "    Samleklicheer", 19, 2},
    {"F8", "    Typer (M.)", 19, 2},
    {"Esc", "    Retur til forside", 17, 1},
}};

constexpr std::array<LegendPiece, 16> kLegend{{
    {6, 3, kTextColour, "Pos"},
    {7, 3, kTextColour, "M."},
    {8, 3, kTextColour, "C."},
    {2, 6, kTextColour, "V\x91rdi"},
    {3, 6, kTextColour, "Tryk"},
    {13, 3, kKeyColour, "& "},
    {14, 3, kKeyColour, "<Enter> "},
    {14, 11, kTextColour, "S\x9bg"},
    {16, 3, kKeyColour, ". "},
    {16, 5, kTextColour, "Fjern"},
    {16, 14, kKeyColour, "# "},
    {16, 16, kTextColour, "Nulstil"},
    {17, 3, kKeyColour, "- "},
    {17, 5, kTextColour, "Minus"},
    {17, 14, kKeyColour, "* "},
    {17, 16, Palette::kNearBlack, "Incl."},
}};

constexpr const char* kListHeader =
    " \xdaTryk\xbf \xda\xc4Pos\xc4\xbf \xda\xc4\xc4\xc4\xc4M.\xc4\xc4\xc4\xbf "
    "\xda\xc4\xc4\xc4\xc4\xc4"
    "C.\xc4\xc4\xc4\xc4\xc4\xbf";

constexpr SearchFormLayout kSingleColouredForm{
    .rows = kSingleColouredRows,
    .skippedRows = kSingleColouredSkippedRows,
    .endRow = 5,
    .resetRow = 6,
    .stripKeyRow = 4,
    .untypedRow = 4,
    .lastJumpRow = 3,
    .spaceClosesType = true,
    .typeBlankMark = true,
    .typeText = TypeOfTwo,
    .legend = kLegend,
    .menu = kMenu,
    .unknownTypesRow = 13,
    .unknownTypesText = "\"ukendte M.\"",
    .listHeader = kListHeader,
    .liveCountRow = 10,
};

// The bicoloured form: Pos, the frame position (labelled with a symbol),
// RM., OM. and OF. from row 4; the legend a row higher with the frame
// position letters under it.
constexpr std::array<FormField, 9> kBicolouredRows{
    FormField::kNone,      FormField::kValue,  FormField::kPrinting,
    FormField::kNone,      FormField::kColumn, FormField::kFramePosition,
    FormField::kFrameType, FormField::kType,   FormField::kCliche,
};
constexpr std::array<int16_t, 1> kBicolouredSkippedRows{3};

constexpr std::array<MenuEntry, 5> kBicolouredMenu{{
    {"F5", "    Skemaer", 19, 2},
    {"F6",
     "    Klich\x82"
     "fejl",
     19, 2},
    {"F7", "    Samleklicheer", 19, 2},
    {"F8", "    Typer (OM.& RM.)", 19, 2},
    {"Esc", "    Retur til forside", 17, 1},
}};

constexpr std::array<LegendPiece, 26> kBicolouredLegend{{
    {5, 3, kTextColour, "Pos"},      {6, 3, kTextColour, "\xf4", PlainFont::kSymbol},
    {7, 3, kTextColour, "RM."},      {8, 3, kTextColour, "OM."},
    {9, 3, kTextColour, "OF."},      {2, 6, kTextColour, "V\x91rdi"},
    {3, 6, kTextColour, "Tryk"},     {13, 3, kKeyColour, "<Enter> "},
    {13, 11, kTextColour, "S\x9bg"}, {14, 3, kKeyColour, "& "},
    {15, 3, kKeyColour, "R "},       {15, 5, kTextColour, "Ret ram"},
    {15, 14, kKeyColour, "O "},      {15, 16, kTextColour, "Omv ram"},
    {16, 3, kKeyColour, "T "},       {16, 5, kTextColour, "Tyk ret"},
    {16, 14, kKeyColour, "U "},      {16, 16, kTextColour, "Tyk omv"},
    {17, 3, kKeyColour, ". "},       {17, 5, kTextColour, "Fjern"},
    {17, 14, kKeyColour, "# "},      {17, 16, kTextColour, "Nulstil"},
    {18, 3, kKeyColour, "- "},       {18, 5, kTextColour, "Minus"},
    {18, 14, kKeyColour, "* "},      {18, 16, Palette::kNearBlack, "Incl."},
}};

constexpr SearchFormLayout kBicolouredForm{
    .rows = kBicolouredRows,
    .skippedRows = kBicolouredSkippedRows,
    .endRow = 4,
    .resetRow = 6,
    .stripKeyRow = 4,
    .untypedRow = 0,
    .lastJumpRow = 3,
    .spaceClosesType = false,
    .typeBlankMark = false,
    .typeText = OvalTypeCode,
    .legend = kBicolouredLegend,
    .menu = kBicolouredMenu,
    .unknownTypesRow = 14,
    .unknownTypesText = "\"ukendte OM\"",
    .listHeader = kListHeader,
    .liveCountRow = 10,
};

// ---------------------------------------------------------------------------
// The two screens

// What a search screen brings to the one screen's code: its form, its
// search, how its list lines are cut, the catalogue lookups of its value,
// its swatch and its information lines, and whether a value handed to the
// other issue's screen starts that screen with fresh criteria.
struct SearchScreenVariant {
  ScreenId screen;
  const SearchFormLayout* form;
  const SearchVariant* search;
  LinePieces pieces;
  void (*refreshValue)(SessionState& s);
  void (*refreshColours)(SessionState& s);
  void (*drawSwatch)(SessionState& s);
  const char* informationSection;  // behind the issue letter
  bool switchResetsCriteria;
};

void DrawSingleColouredSwatch(SessionState& s);
void DrawBicolouredSwatch(SessionState& s);

// The single-coloured search hands a value to the bicoloured screen with
// its criteria cleared, the bicoloured one hands a value back with the
// criteria as they stand.
constexpr SearchScreenVariant kSingleColouredScreen{
    ScreenId::kSearch,
    &kSingleColouredForm,
    &kSingleColouredSearch,
    SingleColouredLinePieces,
    RefreshValueClassic,
    RefreshColoursClassic,
    DrawSingleColouredSwatch,
    "infof0",
    true,
};
constexpr SearchScreenVariant kBicolouredScreen{
    ScreenId::kSearchBicoloured,
    &kBicolouredForm,
    &kBicolouredSearch,
    BicolouredLinePieces,
    RefreshValueBicoloured,
    RefreshColoursBicoloured,
    DrawBicolouredSwatch,
    "INFOF0",
    false,
};

const SearchScreenVariant& VariantOf(const SessionState& s) {
  return s.search.form == SearchForm::kBicoloured ? kBicolouredScreen : kSingleColouredScreen;
}

const SearchFormLayout& Form(const SessionState& s) { return *VariantOf(s).form; }

FormField FieldOfRow(const SessionState& s, int row) {
  const std::span<const FormField> rows = Form(s).rows;
  return row >= 0 && static_cast<size_t>(row) < rows.size() ? rows[static_cast<size_t>(row)]
                                                            : FormField::kNone;
}

int16_t LowestFormRow(const SessionState& s) {
  return static_cast<int16_t>(Form(s).rows.size() - 1);
}

// The cursor row that holds a field.
int16_t RowOf(const SessionState& s, FormField field) {
  const std::span<const FormField> rows = Form(s).rows;
  for (size_t row = 0; row < rows.size(); ++row) {
    if (rows[row] == field) return static_cast<int16_t>(row);
  }
  return 0;
}

bool IsSkipped(const SessionState& s, int row) {
  const std::span<const int16_t> skipped = Form(s).skippedRows;
  return std::find(skipped.begin(), skipped.end(), row) != skipped.end();
}

// ---------------------------------------------------------------------------
// Key normalisation

struct KeyClass {
  std::string_view characters;
  char becomes;
};
// A comma thus acts as a point and a slash as the must-be-absent mark. Letters and digits belong
// to no class and pass unchanged.
constexpr std::array<KeyClass, 3> kKeyClasses{{
    {".:,;<>", '.'},
    {"\xf6-_+?/", kMustBeAbsent},
    {"*'\\|\x9b\x9d(\"\xd8\xf8", kMustBePresent},
}};

// ---------------------------------------------------------------------------
// The form's fields

std::string& CriterionText(std::array<std::string, 4>& criteria, int field) {
  return criteria[static_cast<size_t>(std::clamp(field, 1, 3))];
}
const std::string& CriterionText(const std::array<std::string, 4>& criteria, int field) {
  return criteria[static_cast<size_t>(std::clamp(field, 1, 3))];
}

// The text of the field under the cursor; rows without a text field count
// as no criterion.
std::string FieldText(const SessionState& s) {
  const SearchResultState& r = s.search;
  switch (FieldOfRow(s, r.cursorRow)) {
    case FormField::kValue:
      return s.selection.currentValue;
    case FormField::kPrinting:
      return r.cursorField == 3 ? s.selection.previousPrinting : s.selection.currentPrinting;
    case FormField::kFramePosition:
      return CriterionText(s.criteria.frameCriterion, r.cursorField);
    case FormField::kFrameType:
      return CriterionText(s.criteria.frameTypeCriterion, r.cursorField);
    case FormField::kType:
      return CriterionText(s.criteria.typeCriterion, r.cursorField);
    case FormField::kCliche:
      return CriterionText(s.criteria.clicheCriterion, r.cursorField);
    default:
      return kNone;
  }
}

std::string ColumnText(int column) {
  if (column <= 0) return kNone;  // no triple accepted yet
  // The criterion is one character, so column 10 becomes "0" and column 7 stays "7".
  return std::string(1, static_cast<char>('0' + column % 10));
}

void SetColumns(SessionState& s, const std::array<int16_t, 4>& triple) {
  for (size_t k = 1; k <= 3; ++k) s.criteria.columnCriterion[k] = ColumnText(triple[k]);
}

void SetAllColumns(SessionState& s, const std::string& text) {
  for (size_t k = 1; k <= 3; ++k) s.criteria.columnCriterion[k] = text;
}

// A digit d (0 meaning column 10) puts the cursor's stamp in column d and
// its neighbours beside it; the strip must stay on the sheet.
void CommitColumn(SessionState& s, const std::string& text) {
  SearchResultState& r = s.search;
  const char c = text.empty() ? kNoCriterion : text[0];
  if (IsDigit(c)) {
    const int d = c == '0' ? 10 : c - '0';
    const int strip = s.criteria.stripLength;
    const int field = std::clamp<int>(r.cursorField, 1, 3);
    const int first = d - (field - 1);
    bool allowed = false;
    switch (field) {
      case 1:
        allowed = d <= 11 - strip;
        break;
      case 2:
        allowed = d >= 2 && d <= 12 - strip;
        break;
      default:
        allowed = d >= 3 && d <= 10;
        break;
    }
    if (allowed) {
      for (int k = 1; k <= 3; ++k)
        r.lastColumnTriple[static_cast<size_t>(k)] = static_cast<int16_t>(first + k - 1);
    } else {
      Beep(s.screen);
    }
    SetColumns(s, r.lastColumnTriple);
    return;
  }
  if (c == kNoCriterion) {
    SetAllColumns(s, kNone);
  } else if (c == kMustBePresent || c == 'o' || c == 'O') {
    SetAllColumns(s, std::string(1, kTopRowMark));
  } else if (c == 'n' || c == 'N') {
    SetAllColumns(s, "n");
  } else {
    Beep(s.screen);
  }
}

// The frame position: the last character typed, if it is one of the
// legend's letters (R, O, T, U); "." clears the field, anything else beeps
// and clears it too.
std::string FramePositionText(SessionState& s, const std::string& typed) {
  const char last = typed.empty()
                        ? kNoCriterion
                        : static_cast<char>(cp850::ToUpper(static_cast<uint8_t>(typed.back())));
  if (last == 'R' || last == 'O' || last == 'T' || last == 'U') return std::string(1, last);
  if (last != '.' && last != kNoCriterion) Beep(s.screen);
  return kNone;
}

// The from and to printings stay within the printings of the value, and
// the range does not run backwards.
void ClampPrintingRange(SessionState& s) {
  SelectionState& sel = s.selection;
  // Both ends are cut to the last printing before they are compared. With 5 printings, a range of
  // 7 to 3 first becomes 5 to 3 and then 5 to 5.
  const int32_t last = NumericValue(sel.lastPrinting);
  if (NumericValue(sel.currentPrinting) > last) sel.currentPrinting = sel.lastPrinting;
  if (NumericValue(sel.previousPrinting) > last) sel.previousPrinting = sel.lastPrinting;
  if (NumericValue(sel.previousPrinting) < NumericValue(sel.currentPrinting)) {
    sel.previousPrinting = sel.currentPrinting;
  }
}

// A value of the Iceland ring that belongs to the other issue (the aur
// values of the bicoloured issue, the Iceland values): the search goes on
// on that issue's search screen, with the value typed so far.
void TakeValueToItsIssue(SessionState& s, const std::string& value) {
  SelectionState& sel = s.selection;
  RefreshCatalogueData(s);
  sel.previousPrinting = sel.lastPrinting;
  s.printing.loadedValue.clear();
  s.shell.keyText.clear();
  s.search.editText = value;
  if (VariantOf(s).switchResetsCriteria) ResetCriteria(s);
  EnsurePrintingSection(s);
  s.statusCode = 0;
}

void ChangeValue(SessionState& s, const std::string& value) {
  SelectionState& sel = s.selection;
  sel.currentValue = value;
  s.printing.loadedPrintingText.clear();
  sel.currentPrinting = "1";
  // A value of the other issue's search screen, if it is not part of the
  // program yet, is refused as unknown here.
  if (SwitchIcelandIssue(s, ScreenId::kSearch, value) == IcelandSwitch::kSwitched) {
    TakeValueToItsIssue(s, value);
    return;
  }
  const SearchScreenVariant& variant = VariantOf(s);
  variant.refreshValue(s);
  sel.previousPrinting = sel.lastPrinting;
  variant.refreshColours(s);
  EnsurePrintingSection(s);
  s.statusCode = 0;
}

// ---------------------------------------------------------------------------
// Drawing

void DrawInformationLines(SessionState& s) {
  s.statusCode = 0;
  FindSection(s, s.selection.issueLetter + VariantOf(s).informationSection);
  if (s.statusCode != 0) {
    // Without the issue's lines the space under the bar stays empty.
    s.statusCode = 0;
    return;
  }
  const int64_t start = s.data.sectionStart;
  const int64_t end = s.data.sectionEnd;
  constexpr int kFirstLine = IssueLinesFirst(ScreenId::kSearch);
  constexpr int64_t kTextSize = format::kIssueLineTextSize;
  for (int i = 1; i <= 8; ++i) {
    const int64_t at = start + format::IssueLineOffset(kFirstLine + i - 1);
    if (at + kTextSize > end || !s.data.file.Seek(at)) break;
    std::string text;
    if (!s.data.file.Read(kTextSize, text)) break;
    DrawText(s.screen, kInformationLine, 320, 396 + 10 * i, TrimRight(text));
  }
}

// The stamp's colours: a frame of box characters, "▓" inside it in the
// stamp colour; a bicoloured stamp's frame in its frame colour round "█" in
// its oval colour.
void DrawSwatchFrame(SessionState& s, Colour colour) {
  SelectFont(s.screen, PlainFont::kText);
  SetColours(s.screen, colour);
  WriteText(s.screen, 8, 4, "\xc9\xcd\xbb");
  WriteAtCell(s.screen, 2, 2, "\xba \xba");
  WriteText(s.screen, 8, 32 - 4, "\xc8\xcd\xbc");
}

void DrawSingleColouredSwatch(SessionState& s) {
  DrawSwatchFrame(s, s.picture.stampColour);
  WriteAtCell(s.screen, 2, 3, "\xb2");
}

void DrawBicolouredSwatch(SessionState& s) {
  DrawSwatchFrame(s, s.picture.frameColour);
  SetColours(s.screen, s.picture.stampColour);
  WriteAtCell(s.screen, 2, 3, "\xdb");
}

void DrawStripKeys(SessionState& s) {
  struct StripKey {
    const char* name;
    int column;
    int marksColumn;
  };
  static constexpr std::array<StripKey, 3> kStripKeys{
      {{"F1", 3, 6}, {"F2", 9, 12}, {"F3", 16, 19}}};
  for (size_t i = 0; i < kStripKeys.size(); ++i) {
    const int stamps = static_cast<int>(i) + 1;
    WriteAtCell(s.screen, 11, kStripKeys[i].column,
                s.criteria.stripLength == stamps ? kMarkColour : kKeyColour, kStripKeys[i].name);
    WriteAtCell(s.screen, 11, kStripKeys[i].marksColumn, kTextColour,
                std::string(static_cast<size_t>(stamps), kHouse));
  }
}

void WriteMark(SessionState& s, int row, int column, std::string_view glyph) {
  SelectFont(s.screen, PlainFont::kSmallSymbol);
  WriteText(s.screen, 8.0 * (column - 1), 16.0 * (row - 1) + 3, kMarkColour, glyph);
  SelectFont(s.screen, PlainFont::kText);
}

void UpdateMarkCell(SessionState& s) {
  SearchResultState& r = s.search;
  // The old cell is kept so that the next pass can erase the mark there. Fields 1 to 3 give
  // columns 8, 13 and 18, one to the left of the texts at 9, 14 and 19.
  r.previousMarkRow = r.markRow;
  r.previousMarkColumn = r.markColumn;
  r.markRow = static_cast<int16_t>(r.cursorRow + 1);
  r.markColumn = static_cast<int16_t>(InList(s) ? 26 : 5 * r.cursorField + 3);
}

// ---------------------------------------------------------------------------
// The live count

// The form as Enter's search reads it: issue, value, printing range, strip,
// "&" and every criterion. The count is taken again whenever it differs.
std::string FormKey(const SessionState& s) {
  const SelectionState& sel = s.selection;
  const SearchCriteriaState& c = s.criteria;
  std::string key = sel.issueLetter + '\x01' + sel.currentValue + '\x01' + sel.currentPrinting +
                    '\x01' + sel.previousPrinting + '\x01' +
                    static_cast<char>('0' + c.stripLength) +
                    static_cast<char>('0' + c.includeUnknownTypes);
  for (const auto* criteria : {&c.columnCriterion, &c.typeCriterion, &c.clicheCriterion,
                               &c.frameCriterion, &c.frameTypeCriterion}) {
    for (size_t k = 1; k <= 3; ++k) key += '\x01' + (*criteria)[k];
  }
  return key;
}

// A change of the form by the user shows the count from now on, counted
// afresh before the next key is waited for.
void NoteFormChange(SessionState& s) {
  LiveCountState& count = s.search.liveCount;
  std::string key = FormKey(s);
  if (key == count.countedFor) return;
  count.countedFor = std::move(key);
  count.shown = true;
  count.pending = true;
  count.hits.reset();
}

// The count gives way to a key that was typed meanwhile; it is taken again
// before the key after it is waited for, so it shows once typing pauses.
bool KeyIsWaiting(SessionState& s) { return KeyWaiting(s.screen); }

// The count stands in the form's first empty row under the criteria, in
// the glyph set of the screen's hint line, in a grey of its own: it reads as
// a note on the form, not as a field, and the widest count ends before the
// bar at every window size.
void DrawLiveCountText(SessionState& s, const std::string& text) {
  const SearchFormLayout& form = Form(s);
  const double top = 16.0 * (form.liveCountRow - 1);
  ClearBox(s.screen, kLiveCountLeft, top, kLiveCountRight, top + 15);
  if (!text.empty()) DrawText(s.screen, kLiveCount, kLiveCountLeft, top + kLiveCountBaseline, text);
}

void DrawLiveCount(SessionState& s) {
  LiveCountState& count = s.search.liveCount;
  if (!count.shown) return;
  if (count.pending) {
    count.hits.reset();
    if (s.selection.valueKnown == 1)
      count.hits = CountSearchHits(s, *VariantOf(s).search, KeyIsWaiting);
    count.pending = s.selection.valueKnown == 1 && !count.hits;
  }
  const std::string text = count.hits ? LiveCountText(*count.hits) : std::string();
  DrawLiveCountText(s, text);
}

// ---------------------------------------------------------------------------
// The cursor

void ClampCursor(SessionState& s) {
  SearchResultState& r = s.search;
  const int strip = s.criteria.stripLength;
  int row = r.cursorRow;
  int field = r.cursorField;
  int32_t scroll = r.listScroll;
  if (field < 1) field = 1;
  const int criteria = Form(s).lastJumpRow;  // the criteria rows lie below
  if (field == 3 && strip < 3 && row > criteria) field = 2;
  if (field == 2 && strip < 2 && row > criteria) field = 1;
  if (field < kListField && row > LowestFormRow(s)) row = LowestFormRow(s);
  if (field > kListField) field = kListField;
  if (field == kListField)
    row = static_cast<int>(std::min<int32_t>(row, r.resultLineCount - scroll - 1));
  if (field < kListField && FieldOfRow(s, row) == FormField::kValue) field = 2;
  if (field < kListField && FieldOfRow(s, row) == FormField::kPrinting && field < 2) field = 2;
  if (row < 1) row = 1;
  if (row > kListRows) row = kListRows;
  scroll = std::min(scroll, r.resultLineCount - kListRows);
  scroll = std::max<int32_t>(scroll, 0);
  r.cursorRow = static_cast<int16_t>(row);
  r.cursorField = static_cast<int16_t>(field);
  r.listScroll = scroll;
}

void SaveFormPosition(SessionState& s) {
  SearchResultState& r = s.search;
  // Inside the list the cursor holds list coordinates, which must not overwrite the place GoLeft
  // returns to.
  if (InList(s)) return;
  r.savedFormRow = r.cursorRow;
  r.savedFormField = static_cast<int16_t>(std::min<int>(r.cursorField, 3));
}

// ---------------------------------------------------------------------------
// Keys

void GoHome(SessionState& s) {
  s.search.cursorRow = RowOf(s, FormField::kValue);
  s.search.cursorField = 1;
}

void GoEnd(SessionState& s) {
  SearchResultState& r = s.search;
  if (InList(s)) {
    // The last line that can be chosen: the one above the closing line.
    r.listScroll = std::max<int32_t>(0, r.resultLineCount - kListRows);
    r.cursorRow = static_cast<int16_t>(
        std::clamp<int32_t>(r.resultLineCount - r.listScroll - 1, 1, kListRows));
    return;
  }
  r.cursorRow = Form(s).endRow;
  r.cursorField = 1;
}

void GoUp(SessionState& s) {
  SearchResultState& r = s.search;
  if (InList(s)) {
    if (r.cursorRow == 1) {
      --r.listScroll;
    } else {
      --r.cursorRow;
    }
    return;
  }
  do --r.cursorRow;
  while (IsSkipped(s, r.cursorRow));
}

void GoDown(SessionState& s) {
  SearchResultState& r = s.search;
  if (InList(s)) {
    if (r.cursorRow >= kListRows) {
      ++r.listScroll;
    } else {
      ++r.cursorRow;
    }
    return;
  }
  do ++r.cursorRow;
  while (IsSkipped(s, r.cursorRow));
}

void GoLeft(SessionState& s) {
  SearchResultState& r = s.search;
  if (InList(s)) {
    r.cursorRow = r.savedFormRow;
    r.cursorField = r.savedFormField;
    return;
  }
  --r.cursorField;
}

void GoRight(SessionState& s) {
  SearchResultState& r = s.search;
  if (InList(s)) {
    ++r.cursorField;  // the clamp keeps it in the list
    return;
  }
  SaveFormPosition(s);
  const FormField field = FieldOfRow(s, r.cursorRow);
  const bool criteriaRow =
      field != FormField::kNone && field != FormField::kValue && field != FormField::kPrinting;
  if (field == FormField::kValue || (criteriaRow && r.cursorField >= s.criteria.stripLength)) {
    r.cursorField = kListField;
  } else {
    ++r.cursorField;
  }
}

void Page(SessionState& s, int lines) {
  // Paging also works from the form. Its position is saved before the cursor moves to the list, so
  // that the left arrow finds the way back.
  SaveFormPosition(s);
  s.search.cursorField = kListField;
  s.search.listScroll += lines;
}
void PageBack(SessionState& s) { Page(s, -kPageLines); }
void PageOn(SessionState& s) { Page(s, kPageLines); }

void MarkLine(SessionState& s, int16_t active) {
  SearchResultState& r = s.search;
  if (!InList(s)) return;
  r.resultLineActive.At(r.listScroll + r.cursorRow, s.statusCode) = active;
  GoDown(s);
}
void MarkNormal(SessionState& s) { MarkLine(s, 1); }
void TonDown(SessionState& s) { MarkLine(s, 0); }

void SetStrip(SessionState& s, int16_t stamps) {
  SearchCriteriaState& c = s.criteria;
  c.stripLength = stamps;
  // A pair cannot start in column 10, a strip of three not in 9 or 10.
  const std::string& first = c.columnCriterion[1];
  if ((stamps == 2 && first == "0") || (stamps == 3 && (first == "9" || first == "0")))
    SetAllColumns(s, kNone);
  if (InList(s)) {
    s.search.cursorRow = Form(s).stripKeyRow;
    s.search.cursorField = 1;
  }
}
void StripOfOne(SessionState& s) { SetStrip(s, 1); }
void StripOfTwo(SessionState& s) { SetStrip(s, 2); }
void StripOfThree(SessionState& s) { SetStrip(s, 3); }

// Only the wish to leave is recorded here. HandleSearchKey returns it as the next screen, and
// LeaveSearchScreen does the tidying up.
void LeaveFor(SessionState& s, ScreenId next) { s.shell.exitTarget = ExitTargetCode(next); }
void SheetView(SessionState& s) { LeaveFor(s, ScreenId::kSheetView); }
void ClicheFlaws(SessionState& s) { LeaveFor(s, ScreenId::kClicheFlaws); }
void Composite(SessionState& s) { LeaveFor(s, ScreenId::kComposite); }
void TypePages(SessionState& s) { LeaveFor(s, ScreenId::kTypes); }

void Reset(SessionState& s) {
  ResetCriteria(s);
  s.search.cursorRow = Form(s).resetRow;
  s.search.cursorField = 1;
  s.search.editText.clear();
}

void StartSearch(SessionState& s) {
  SearchResultState& r = s.search;
  r.editText.clear();
  if (s.selection.valueKnown != 1) {
    Beep(s.screen);
    s.info.messageCode = kValueUnknownHint;
    ShowHint(s);
    r.cursorRow = RowOf(s, FormField::kValue);
    r.cursorField = 2;
    return;
  }
  WriteAtCell(s.screen, 4, 6, kTextColour, std::string(14, ' '));  // the hint line
  const SearchVariant& search = *VariantOf(s).search;
  search.adjustRange(s);
  SaveFormPosition(s);
  RunSearch(s, search);
  // The list now belongs to this issue, value and from-printing: coming
  // back to the screen with them shows it again.
  r.lastSearchIssue = s.selection.issueLetter;
  r.lastSearchValue = s.selection.currentValue;
  r.lastSearchFrom = s.selection.currentPrinting;
  // Enter's own exchange of printings is no change of the user's; a count
  // shown is taken again for the form as Enter left it.
  r.liveCount.countedFor = FormKey(s);
  if (r.liveCount.shown) r.liveCount.pending = true;
  if (r.resultLineCount > 0) {
    r.cursorField = kListField;
    r.cursorRow = 1;
  }
}

void Leave(SessionState& s) { LeaveFor(s, ScreenId::kStartScreen); }

void RestoreUnknownValue(SessionState& s) {
  SelectionState& sel = s.selection;
  const SearchResultState& r = s.search;
  if (sel.valueKnown != 0) return;
  // A value that does not exist is never handed on: the start screen would
  // find no picture for it and every other screen no data. The value and
  // the printing range go back to what they were on entering.
  sel.currentValue = r.enteredValue;
  sel.currentPrinting = r.enteredFrom;
  sel.previousPrinting = r.enteredTo;
  VariantOf(s).refreshValue(s);
  VariantOf(s).refreshColours(s);
  EnsurePrintingSection(s);
  s.statusCode = 0;
}

void Backspace(SessionState& s) {
  if (InList(s)) return;
  const std::string text = FieldText(s);
  // Only editText changes here; CommitField then stores it, so "4s" becomes "4". The last
  // character leaves the no-criterion mark and not an empty text, because an empty editText would
  // not be committed. In the column row FieldText has no text of its own, so all three columns are
  // cleared.
  s.search.editText = text.size() <= 1 ? std::string(kNone) : text.substr(0, text.size() - 1);
}

void ToggleUnknownTypes(SessionState& s) {
  s.criteria.includeUnknownTypes = s.criteria.includeUnknownTypes == 1 ? 0 : 1;
}

void TypeCharacter(SessionState& s, char c) {
  SearchResultState& r = s.search;
  if (InList(s)) return;  // the list has no field to type into
  if (c == '.') {
    if (FieldOfRow(s, r.cursorRow) == FormField::kCliche) {
      r.editText += '.';
    } else {
      r.editText = kNone;
    }
    return;
  }
  if (c == ' ') {
    // A blank closes a one-character type code ("2 " is type 2 only).
    if (Form(s).spaceClosesType && r.editText.size() == 1) r.editText += ' ';
    return;
  }
  r.editText += c;
}

// "V" and "T" jump to the value and the from-printing where nothing else
// would take them; in the criteria rows they are typed.
bool JumpToField(SessionState& s, char letter) {
  SearchResultState& r = s.search;
  const char upper = static_cast<char>(cp850::ToUpper(static_cast<uint8_t>(letter)));
  if (upper != 'V' && upper != 'T') return false;
  if (!InList(s) && r.cursorRow > Form(s).lastJumpRow) return false;
  r.cursorRow = RowOf(s, upper == 'V' ? FormField::kValue : FormField::kPrinting);
  r.cursorField = 2;
  r.editText.clear();
  s.shell.keyText.clear();
  if (upper == 'V') s.remembered.compositeMode = 0;
  return true;
}

// Keys that type into the field under the cursor.
bool IsEditingKey(const std::string& key) {
  if (key == keys::kBackspace) return true;
  // The cast is needed because the marks lie above 127 and would be negative where char is signed.
  // "#" and "&" are commands and are kept out, so that they end the text being typed.
  return key.size() == 1 && static_cast<uint8_t>(key[0]) >= 32 && key[0] != '#' && key[0] != '&';
}

const std::array<KeyBinding, 21>& KeyBindings() {
  static const std::array<KeyBinding, 21> kBindings{{
      {&keys::kHome, GoHome},       {&keys::kEnd, GoEnd},     {&keys::kUp, GoUp},
      {&keys::kDown, GoDown},       {&keys::kLeft, GoLeft},   {&keys::kRight, GoRight},
      {&keys::kPgUp, PageBack},     {&keys::kPgDn, PageOn},   {&keys::kIns, MarkNormal},
      {&keys::kDel, TonDown},       {&keys::kF1, StripOfOne}, {&keys::kF2, StripOfTwo},
      {&keys::kF3, StripOfThree},   {&keys::kF5, SheetView},  {&keys::kF6, ClicheFlaws},
      {&keys::kF7, Composite},      {&keys::kF8, TypePages},  {&keys::kTab, Reset},
      {&keys::kEnter, StartSearch}, {&keys::kEsc, Leave},     {&keys::kBackspace, Backspace},
  }};
  return kBindings;
}

void ActOnKey(SessionState& s) {
  const std::string& key = s.shell.keyText;
  // Bound keys come first. What is left is tried as a command, then as a jump, and is typed only
  // if neither applies.
  if (ApplyKeyBinding(KeyBindings(), s, key)) return;
  if (key.size() != 1) return;  // other extended keys are not used here
  // The character is copied because key refers to keyText itself, which JumpToField clears.
  const char c = key[0];
  if (static_cast<uint8_t>(c) < 32) return;
  if (c == '#') {
    Reset(s);
  } else if (c == '&') {
    ToggleUnknownTypes(s);
  } else if (!JumpToField(s, c)) {
    TypeCharacter(s, c);
  }
}

}  // namespace

// ---------------------------------------------------------------------------

std::string NormaliseSearchKey(std::string_view key) {
  std::string text(key);
  // Longer keys are the names of extended keys and must reach the key table unchanged.
  if (text.size() != 1) return text;
  for (const KeyClass& keyClass : kKeyClasses) {
    if (keyClass.characters.find(text[0]) != std::string_view::npos)
      return std::string(1, keyClass.becomes);
  }
  return text;
}

std::string LiveCountText(int32_t hits) {
  if (hits <= 0) return "Ingen mulige positioner";
  if (hits == 1) return "1 mulig position";
  // Thousands set off by points, as Danish writes them: "1.444".
  std::string digits = std::to_string(hits);
  for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ".");
  return digits + " mulige positioner";
}

void CommitField(SessionState& s) {
  SearchResultState& r = s.search;
  SelectionState& sel = s.selection;
  if (InList(s)) return;
  std::string text = r.editText;
  if (text.empty() || text[0] == '.') {
    text = kNone;
  } else if (text[0] == kMustBeAbsent || text[0] == kMustBePresent) {
    text.resize(1);
  }

  const FormField what = FieldOfRow(s, r.cursorRow);
  switch (what) {
    case FormField::kValue:
      text = cp850::ToLower(text).substr(0, 4);
      break;
    case FormField::kPrinting:
      text = cp850::ToLower(text);
      if (!text.empty() && !IsDigit(text.back())) text.pop_back();
      text.resize(std::min<size_t>(text.size(), 3));
      if (NumericValue(text) > NumericValue(sel.lastPrinting)) text = sel.lastPrinting;
      break;
    case FormField::kColumn:
      CommitColumn(s, text);
      break;
    case FormField::kFramePosition:
      text = FramePositionText(s, text);
      break;
    case FormField::kFrameType:
      text = cp850::ToUpper(text).substr(0, 2);
      // The Iceland setting's half-type is written with a small h.
      if (text == "3H") text = "3h";
      break;
    case FormField::kType:
      text = Form(s).typeText(text);
      break;
    case FormField::kCliche:
      text = cp850::ToUpper(text);
      if (text.size() > 6) text.resize(5);
      if (text.back() != '.' && !IsDigit(text.back())) text.resize(1);
      break;
    default:
      break;
  }

  const int field = r.cursorField;
  switch (what) {
    case FormField::kValue:
      ChangeValue(s, text);
      break;
    case FormField::kPrinting:
      if (field == 3) {
        sel.previousPrinting = text;
      } else {
        if (NumericValue(text) < 1) text = "1";
        sel.currentPrinting = text;
        sel.previousPrinting = text;
        // The other screens start again at the first position.
        sel.currentPositionText = "1";
        sel.currentPosition = 1;
      }
      break;
    case FormField::kFramePosition:
      CriterionText(s.criteria.frameCriterion, field) = text;
      break;
    case FormField::kFrameType:
      CriterionText(s.criteria.frameTypeCriterion, field) = text;
      break;
    case FormField::kType:
      CriterionText(s.criteria.typeCriterion, field) = text;
      break;
    case FormField::kCliche:
      CriterionText(s.criteria.clicheCriterion, field) = text;
      break;
    default:
      break;
  }
  ClampPrintingRange(s);

  // The reduced text is what the next character is appended to.
  r.editText = text;
  if (text == kNone || text == std::string(1, kMustBeAbsent) || r.cursorRow == Form(s).untypedRow)
    r.editText.clear();
}

void DrawCriteriaForm(SessionState& s) {
  SelectionState& sel = s.selection;
  const SearchCriteriaState& c = s.criteria;
  sel.currentPrinting = NumberText(NumericValue(sel.currentPrinting));
  sel.previousPrinting = NumberText(NumericValue(sel.previousPrinting));

  SelectFont(s.screen, PlainFont::kText);
  WriteAtCell(s.screen, 2, 14, kTextColour, sel.currentValue.substr(0, 4) + "    ");
  WriteAtCell(s.screen, 3, 14, kTextColour, sel.currentPrinting.substr(0, 3) + "   ");
  WriteAtCell(s.screen, 3, 18, kTextColour, "-");
  WriteAtCell(s.screen, 3, 19, kTextColour, sel.previousPrinting.substr(0, 3) + "   ");

  // A field is written one text row below its cursor row.
  const SearchFormLayout& form = Form(s);
  for (size_t row = 0; row < form.rows.size(); ++row) {
    const int textRow = static_cast<int>(row) + 1;
    for (int k = 1; k <= 3; ++k) {
      const size_t i = static_cast<size_t>(k);
      const int column = 5 * k + 4;
      const Palette colour = k <= c.stripLength ? kTextColour : kHiddenColour;
      switch (form.rows[row]) {
        case FormField::kColumn:
          WriteAtCell(s.screen, textRow, column, colour, "." + c.columnCriterion[i].substr(0, 1));
          break;
        case FormField::kFramePosition:
          WriteAtCell(s.screen, textRow, column, colour, c.frameCriterion[i].substr(0, 1));
          break;
        case FormField::kFrameType:
          WriteAtCell(s.screen, textRow, column, colour,
                      c.frameTypeCriterion[i].substr(0, 3) + "   ");
          break;
        case FormField::kType: {
          const std::string& type = c.typeCriterion[i];
          if (form.typeBlankMark && type.size() > 1 && type[1] == ' ') {
            WriteAtCell(s.screen, textRow, column, colour, type.substr(0, 1) + "\xb1 ");
          } else {
            WriteAtCell(s.screen, textRow, column, colour, type.substr(0, 3) + "   ");
          }
          break;
        }
        case FormField::kCliche: {
          std::string cliche = c.clicheCriterion[i];
          if (cliche.size() > 5) {
            const size_t dot = cliche.find('.');
            if (dot != std::string::npos) cliche.erase(0, dot);
          }
          WriteAtCell(s.screen, textRow, column, colour, cliche.substr(0, 5) + "     ");
          break;
        }
        default:
          break;
      }
    }
  }

  const bool include = c.includeUnknownTypes == 1;
  WriteAtCell(s.screen, form.unknownTypesRow, 5, include ? kTextColour : kMarkColour,
              include ? "Incl." : "Excl.");
  WriteAtCell(s.screen, form.unknownTypesRow, 10, kTextColour, form.unknownTypesText);
}

namespace {

void EnterSearchScreenWith(SessionState& s, SearchForm form) {
  SearchResultState& r = s.search;
  SelectionState& sel = s.selection;
  r.form = form;
  s.info.currentScreen = ScreenCode(VariantOf(s).screen);
  s.shell.keyText.clear();
  ClearScreen(s.screen);
  r.markRow = r.previousMarkRow = 2;
  r.markColumn = r.previousMarkColumn = 13;
  r.cursorRow = RowOf(s, FormField::kValue);
  r.cursorField = 1;
  s.shell.exitTarget = 0;
  r.editText.clear();
  if (NumericValue(sel.currentPrinting) > NumericValue(sel.previousPrinting)) {
    sel.previousPrinting = sel.currentPrinting;
  }

  // The list of the last search stays while issue, value and from-printing
  // do.
  if (sel.currentValue != r.lastSearchValue || sel.currentPrinting != r.lastSearchFrom ||
      sel.issueLetter != r.lastSearchIssue) {
    if (s.shell.fromStartScreen != 1) sel.previousPrinting = sel.currentPrinting;
    r.foundCount = -1;
    r.resultLineCount = -1;
    r.listScroll = 0;
    r.capacityReached = false;
    r.resultLines.Fill(std::string(kResultLineSlot, ' '));
    r.resultLineActive.Fill(1);
    r.linesInUse = 0;
  }
  s.shell.fromStartScreen = 0;
  r.lastSearchIssue = sel.issueLetter;
  r.lastSearchValue = sel.currentValue;
  r.lastSearchFrom = sel.currentPrinting;

  const SearchScreenVariant& variant = VariantOf(s);
  variant.refreshValue(s);
  if (NumericValue(sel.lastPrinting) < NumericValue(sel.previousPrinting))
    sel.previousPrinting = sel.lastPrinting;
  variant.refreshColours(s);
  IssueName(s);
  if (r.savedFormRow < 1) {
    r.savedFormRow = RowOf(s, FormField::kValue);
    r.savedFormField = 2;
  }
  r.enteredValue = sel.currentValue;
  r.enteredFrom = sel.currentPrinting;
  r.enteredTo = sel.previousPrinting;
  // The count shows once the user changes the form.
  r.liveCount = {};
  r.liveCount.countedFor = FormKey(s);
}

}  // namespace

void EnterSearchScreen(SessionState& s) { EnterSearchScreenWith(s, SearchForm::kSingleColoured); }

void EnterBicolouredSearchScreen(SessionState& s) {
  EnterSearchScreenWith(s, SearchForm::kBicoloured);
}

void DrawSearchScreen(SessionState& s) {
  const double px = 2.0 / (s.screen.scaleFactor > 0 ? s.screen.scaleFactor : 3);
  SelectFont(s.screen, PlainFont::kText);
  std::string title = s.selection.issueTitle;
  if (s.selection.issueLetter == "M") title += "m\x91rker";
  WriteAtCell(s.screen, 1, 5, kTextColour, title);
  const SearchFormLayout& form = Form(s);
  for (const LegendPiece& piece : form.legend) {
    SelectFont(s.screen, piece.font);
    WriteAtCell(s.screen, piece.row, piece.column, piece.colour, piece.text);
  }
  SelectFont(s.screen, PlainFont::kText);

  for (size_t i = 0; i < form.menu.size(); ++i) {
    const MenuEntry& entry = form.menu[i];
    const int row = 19 + static_cast<int>(i);
    WriteAtCell(s.screen, row, 3, kTextColour, entry.text);
    const double y = 297 + 16.0 * static_cast<double>(i);
    // Four full blocks hold the key name.
    DrawText(s.screen, kMenuCap, 14, y, "\xdb\xdb\xdb\xdb");
    TextStyle key = kMenuKey;
    key.spacing = entry.spacing;
    DrawText(s.screen, key, entry.keyX, y + 1, entry.name);
  }

  WriteAtCell(s.screen, 24, 2, kFooterColour, " " + s.shell.versionLine + " ");
  WriteAtCell(s.screen, 25, 2, kFooterColour, s.shell.ownerNotice);

  const Colour bar = PaletteColour(s.screen, kTextColour);
  FillBox(s.screen, 192, 0, 198 + px, 399 + px, bar);
  FillBox(s.screen, 0, 400, 639, 406, bar);

  WriteAtCell(s.screen, 1, 26, kTextColour, form.listHeader);
  WriteAtCell(s.screen, 25, 26, kTextColour, std::string(54, ' '));
  DrawInformationLines(s);
}

void DrawSearchPass(SessionState& s) {
  SearchResultState& r = s.search;
  if (r.previousMarkRow != r.markRow || r.previousMarkColumn != r.markColumn) {
    WriteMark(s, r.previousMarkRow, r.previousMarkColumn, " ");
  }
  VariantOf(s).drawSwatch(s);
  DrawStripKeys(s);
  DrawCriteriaForm(s);
  DrawResultList(s, VariantOf(s).pieces);
  DrawLiveCount(s);
  WriteMark(s, r.markRow, r.markColumn, std::string(1, kCursorGlyph));
}

std::optional<ScreenId> HandleSearchKey(SessionState& s, std::string_view key) {
  SearchResultState& r = s.search;
  s.shell.keyText = NormaliseSearchKey(key);
  ActOnKey(s);
  if (s.shell.exitTarget != 0) {
    // A key that leaves starts no field: should the screen stay (the one
    // asked for is not there), the next character starts afresh.
    r.editText.clear();
    s.shell.keyText.clear();
    return ScreenOfExitTarget(s.shell.exitTarget);
  }

  ClampCursor(s);
  // Only typing goes on with what was typed: any other key, and every key
  // that moves the cursor, starts the field afresh.
  if (!IsEditingKey(s.shell.keyText)) r.editText.clear();
  if (!r.editText.empty()) CommitField(s);
  // A typed value of another issue goes on on that issue's search screen.
  if (s.shell.exitTarget != 0) return ScreenOfExitTarget(s.shell.exitTarget);
  UpdateMarkCell(s);
  s.shell.keyText.clear();
  NoteFormChange(s);
  return std::nullopt;
}

void LeaveSearchScreen(SessionState& s, ScreenId next) {
  RestoreUnknownValue(s);
  if (next == ScreenId::kStartScreen || next == ScreenId::kSearch) return;
  VariantOf(s).search->adjustRange(s);
  // The type pages' Esc comes back here.
  if (next == ScreenId::kTypes) s.types.typesEntry = ExitTargetCode(ScreenId::kSearch);
}

ScreenId SearchScreen(SessionState& s) {
  static constexpr ScreenShape kSearchScreen{
      ScreenId::kSearch, EnterSearchScreen, DrawSearchScreen,
      DrawSearchPass,    HandleSearchKey,   LeaveSearchScreen,
  };
  return RunScreen(s, kSearchScreen);
}

ScreenId BicolouredSearchScreen(SessionState& s) {
  static constexpr ScreenShape kBicolouredSearchScreen{
      ScreenId::kSearchBicoloured,
      EnterBicolouredSearchScreen,
      DrawSearchScreen,
      DrawSearchPass,
      HandleSearchKey,
      LeaveSearchScreen,
  };
  return RunScreen(s, kBicolouredSearchScreen);
}

}  // namespace skv
