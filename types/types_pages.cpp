#include "types/types_pages.h"

#include <algorithm>
#include <array>
#include <string>

#include "catalogue/catalogue_tables.h"
#include "catalogue/issue_catalogue.h"
#include "data/text.h"
#include "editor/line_editor.h"
#include "flaws/flaw_drawing.h"
#include "info/information_pages.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "session/data_access.h"
#include "session/screen_loop.h"
#include "session/screen_routes.h"
#include "session/section_view.h"
#include "session/session_state.h"
#include "types/watermarks.h"

namespace skv {
namespace {

// The grid: three columns of 198 units and two rows of 212.
constexpr double kGridLeft = 23;
constexpr double kGridRight = 617;
constexpr double kGridTop = 23;
constexpr double kGridBottom = 447;
constexpr double kColumnWidth = 198;
constexpr double kRowHeight = 212;
constexpr int kColumns = 3;

// Within a cell of column c and row r: the picture from (198c + 40, 27 +
// 212r), its description hanging from (198c + 32, 20 + 212r), the label
// centred under it.
constexpr double kPictureLeft = 40;
constexpr double kPictureTop = 27;
constexpr double kMarkupLeft = 32;
constexpr double kLegendTop = 20;
constexpr double kLabelX = 122;
constexpr double kLabelY = 229;
constexpr double kMissingY = 129;  // "( Type ikke fundet )", the middle of the cell

constexpr double kTitleX = 24;
constexpr double kHeadY = 16;
constexpr double kIndicatorX = 616;
constexpr double kMenuY = 468;
constexpr double kNotesX = 432;

// The value prompt.
constexpr double kPromptX = 120;
constexpr double kPromptHintX = 330;

constexpr TextStyle kText{GlyphSet::kDefault, Palette::kNearBlack, 1, 3, TextAlign::kLeft};
constexpr TextStyle kIndicator = kText.Aligned(TextAlign::kRight);
constexpr TextStyle kLabel = kText.Aligned(TextAlign::kCentred);
constexpr TextStyle kMissing{GlyphSet::kDefault, Palette::kLightGrey, 1, 3, TextAlign::kCentred};
// The page keys are set in the small glyph set: with the default one
// "PgUp" would run into the arrow of "PgDn".
constexpr TextStyle kPageKeys{GlyphSet::kSmall, Palette::kNearBlack, 1, 3, TextAlign::kLeft};
constexpr TextStyle kPromptHint{GlyphSet::kDefault, Palette::kSlate, 1, 3, TextAlign::kLeft};

// What differs between the single-coloured pages and the bicoloured ones
// apart from their records (types/types_records.h).
struct TypesVariant {
  TypesLayout layout;
  bool notes;              // page 1 of a value may have note lines
  const char* promptHint;  // beside the value prompt; nullptr: only on the Iceland pages
  void (*editLine)(SessionState&);
  ScreenId screen;
};
constexpr TypesVariant kClassicPages{TypesLayout::kClassic, true, nullptr, EditLine,
                                     ScreenId::kTypes};
constexpr TypesVariant kBicolouredPages{TypesLayout::kBicoloured, false,
                                        "(For RM: Skriv R2, R4 eller R5)", EditLineBicoloured,
                                        ScreenId::kTypesBicoloured};
constexpr const char* kIcelandPromptHint = "(For RM: Skriv R)";

const TypesVariant& VariantOf(const SessionState& s) {
  return s.types.layout == TypesLayout::kClassic ? kClassicPages : kBicolouredPages;
}

// The values whose first page fills all six cells: they have no notes.
constexpr std::array<std::string_view, 7> kValuesWithoutNotes = {"2s",    "4s",    "16s",   "3\x9b",
                                                                 "4\x9b", "8\x9b", "32\x9b"};

// The section the pages of an issue are kept in.
std::string TypesSectionName(const SessionState& s, TypesLayout layout) {
  if (layout == TypesLayout::kClassic && s.types.icelandPages) return "ITYPER";
  return s.selection.issueLetter + "TYPER";
}

const TypesPageRecord* CurrentPage(const SessionState& s) {
  const std::vector<TypesPageRecord>& pages = s.types.section.pages;
  const int page = s.shell.typesPage;
  if (page < 0 || page >= static_cast<int>(pages.size())) return nullptr;
  return &pages[static_cast<size_t>(page)];
}

std::string ValueText(const TypesPageRecord& page) { return TrimRight(page.valueKey); }

// The colour the page's value is drawn in; the current value itself stays.
void SetPageColours(SessionState& s, const std::string& value, bool bicoloured) {
  PictureState& picture = s.picture;
  if (bicoloured) {
    const BicolouredColourEntries entries = BicolouredColours(value);
    picture.stampColour = PaletteColour(s.screen, entries.centre);
    picture.frameColour = PaletteColour(s.screen, entries.frame);
  } else {
    const SelectionState& sel = s.selection;
    const std::string printing = value == sel.currentValue ? sel.currentPrinting : "1";
    picture.stampColour =
        PaletteColour(s.screen, ClassicColourEntry(sel.issueLetter, value, printing));
  }
  picture.pictureColour = picture.stampColour;
}

void DrawGrid(SessionState& s) {
  const Colour colour = PaletteColour(s.screen, Palette::kNearBlack);
  for (double y = kGridTop; y <= kGridBottom; y += kRowHeight) {
    MoveTo(s.screen, kGridLeft, y);
    LineTo(s.screen, kGridRight + 1, y, colour);
  }
  for (double x = kGridLeft; x <= kGridRight; x += kColumnWidth) {
    MoveTo(s.screen, x, kGridTop);
    LineTo(s.screen, x, kGridBottom, colour);
  }
}

void MenuEntry(SessionState& s, std::string_view key, double x, double spacing,
               std::string_view text) {
  DrawKeyCap(s.screen, key, x, kMenuY, spacing);
  DrawText(s.screen, kText, x + 35, kMenuY, text);
}

void DrawMenu(SessionState& s) {
  const TypesState& t = s.types;
  MenuEntry(s, "Esc", 23, 1, "Retur");
  MenuEntry(s, "V", 120, 2, "Ny v\x91rdi");
  if (t.typesKey != "V") MenuEntry(s, "W", 390, 2, "Vandm\x91rker");
  if (s.shell.typesPage > 0) DrawText(s.screen, kPageKeys, 526, kMenuY, "\x18  PgUp");
  if (s.shell.typesPage < t.typesPageCount)
    DrawText(s.screen, kPageKeys, 576, kMenuY, "\x19  PgDn");
}

// A cell's box inside the grid lines.
struct CellBox {
  double left, top, right, bottom;
};
CellBox CellOf(int column, int row) {
  const double left = kGridLeft + kColumnWidth * column;
  const double top = kGridTop + kRowHeight * row;
  return {left + 1, top + 1, left + kColumnWidth - 1, top + kRowHeight - 1};
}

void DrawCell(SessionState& s, const TypesPageRecord& page, int cell) {
  const TypesVariant& variant = VariantOf(s);
  const std::string& key = page.typeKeys[static_cast<size_t>(cell)];
  const int column = cell % kColumns;
  const int row = cell / kColumns;
  const double cellX = kColumnWidth * column;
  const double cellY = kRowHeight * row;
  const CellBox box = CellOf(column, row);

  // Nothing of another section may show here: the drawing is the one the
  // lookup found, or none.
  s.statusCode = 0;
  FindSection(s, TypeDrawingName(s.selection.issueLetter, page.valueKey, key, variant.layout));
  const bool found = s.statusCode == 0;
  const TypeDrawing drawing = found ? ParseTypeDrawing(FoundSectionBytes(s)) : TypeDrawing{};
  s.statusCode = 0;

  if (drawing.present && drawing.pictureDrawable) {
    ClichePicturePlace place;
    place.left = cellX + kPictureLeft;
    place.top = cellY + kPictureTop;
    place.scale = s.screen.scaleFactor;
    place.colour = s.picture.pictureColour;
    place.clipLeft = box.left;
    place.clipTop = box.top;
    place.clipRight = box.right;
    place.clipBottom = box.bottom;
    DrawClichePicture(s, drawing.picture, place);
  }
  if (drawing.present) {
    MarkupPlace markup;
    markup.pictureLeft = cellX + kMarkupLeft;
    markup.pictureTop = cellY + kPictureTop;
    markup.legendTop = cellY + kLegendTop;
    markup.scale = s.screen.scaleFactor;
    markup.clipLeft = box.left;
    markup.clipTop = box.top;
    markup.clipRight = box.right;
    markup.clipBottom = box.bottom;
    // A type is no cliché of a printing: "ny kliché" never stands here.
    DrawFlawMarkup(s, drawing.description, false, markup);
  }
  if (!found && variant.layout == TypesLayout::kBicoloured)
    DrawText(s.screen, kMissing, cellX + kLabelX, cellY + kMissingY, "( Type ikke fundet )");

  const std::string label = TypeLabel(key, page.valueKey, variant.layout);
  if (!label.empty()) DrawText(s.screen, kLabel, cellX + kLabelX, cellY + kLabelY, label);
}

// The hand-over a key leaves with: the number of a screen that exists
// beside the pages, the start screen for any other.
ScreenId LeaveWith(SessionState& s, int16_t exitTarget) {
  constexpr std::array<ScreenId, 4> kCallers = {ScreenId::kSearch, ScreenId::kSheetView,
                                                ScreenId::kClicheFlaws, ScreenId::kComposite};
  ScreenId next = ScreenId::kStartScreen;
  for (ScreenId caller : kCallers) {
    if (ExitTargetCode(caller) == exitTarget) next = caller;
  }
  s.shell.exitTarget = ExitTargetCode(next);
  // The route is asked for the issue the user has, not the one the page
  // shown runs with.
  if (s.types.icelandPages) s.selection.issueLetter = s.types.typesSavedIssue;
  return next;
}

// ---------------------------------------------------------------------------
// Keys

void FirstPage(SessionState& s) { s.shell.typesPage = 0; }
void LastPage(SessionState& s) { s.shell.typesPage = s.types.typesPageCount; }
void PageBack(SessionState& s) {
  s.shell.typesPage = static_cast<int16_t>(std::max(0, s.shell.typesPage - 1));
}
void PageOn(SessionState& s) {
  if (s.shell.typesPage >= s.types.typesPageCount) {
    // There is no page behind the last one.
    Beep(s.screen);
    return;
  }
  ++s.shell.typesPage;
}

// Shows the first page of a value key; beeps and stays where it was when
// the section has none.
void ShowValue(SessionState& s, const std::string& valueKey, int16_t stayAt) {
  TypesState& t = s.types;
  const int found = FindValuePage(t.section, valueKey, 0);
  if (found < 0) {
    s.shell.typesPage = stayAt;
    Beep(s.screen);
    return;
  }
  t.typesValueKey = valueKey;
  s.shell.typesPage = static_cast<int16_t>(found);
}

// Asks for a value at the foot of the page; "" after Esc.
std::optional<std::string> AskValue(SessionState& s) {
  const TypesVariant& variant = VariantOf(s);
  ClearBox(s.screen, 220, 456, 520, 474);
  const char* hint = variant.promptHint;
  if (hint == nullptr && s.types.icelandPages) hint = kIcelandPromptHint;
  if (hint != nullptr) DrawText(s.screen, kPromptHint, kPromptHintX, kMenuY, hint);
  LineEditorState& e = s.editor;
  e.typesPageValuePrompt = 1;
  Ask(s, "V", s.selection.currentValue, kPromptX, kMenuY, variant.editLine);
  e.typesPageValuePrompt = 0;
  if (e.inputAborted != 0) return std::nullopt;
  return e.inputText;
}

void NewValue(SessionState& s) {
  const int16_t page = s.shell.typesPage;
  const std::optional<std::string> typed = AskValue(s);
  // Esc keeps the page and the value shown.
  if (!typed || s.screen.quit) return;
  ShowValue(s, ValueKeyOfTyped(*typed, s.types.layout), page);
}

void FrameTypes(SessionState& s) {
  const int16_t page = s.shell.typesPage;
  if (s.types.layout == TypesLayout::kClassic) {
    ShowValue(s, "R   ", page);
    return;
  }
  // The bicoloured frame types come in main groups: R asks which one, and
  // the group typed ("4") gives "R4".
  const std::optional<std::string> typed = AskValue(s);
  if (!typed || s.screen.quit) return;
  const std::string key = ValueKeyOfTyped(*typed, TypesLayout::kBicoloured);
  ShowValue(s, key[0] == 'R' ? key : ValueKeyOfTyped("r" + key.substr(0, 3), s.types.layout), page);
}

void InformationPage(SessionState& s, int16_t page) {
  s.info.helpPage = page;
  ShowInformationPage(s);
}
void InformationPage1(SessionState& s) { InformationPage(s, 1); }
void InformationPage2(SessionState& s) { InformationPage(s, 2); }

const std::string kKeyV = "V";
const std::string kKeyR = "R";

const std::array<KeyBinding, 12>& PageKeys() {
  static const std::array<KeyBinding, 12> kBindings{{
      {&keys::kHome, FirstPage},
      {&keys::kEnd, LastPage},
      {&keys::kUp, PageBack},
      {&keys::kLeft, PageBack},
      {&keys::kPgUp, PageBack},
      {&keys::kDown, PageOn},
      {&keys::kRight, PageOn},
      {&keys::kPgDn, PageOn},
      {&kKeyV, NewValue},
      {&kKeyR, FrameTypes},
      {&keys::kF1, InformationPage1},
      {&keys::kF2, InformationPage2},
  }};
  return kBindings;
}

// The keys that leave, and where to.
struct LeavingKey {
  const std::string* key;
  ScreenId next;  // kEnd: back to the screen that opened the pages
};
const std::array<LeavingKey, 6>& LeavingKeys() {
  static const std::array<LeavingKey, 6> kKeys{{
      {&keys::kEnter, ScreenId::kStartScreen},
      {&keys::kF3, ScreenId::kSearch},
      {&keys::kF5, ScreenId::kSheetView},
      {&keys::kF6, ScreenId::kClicheFlaws},
      {&keys::kF7, ScreenId::kComposite},
      {&keys::kEsc, ScreenId::kEnd},
  }};
  return kKeys;
}

const std::string kKeyW = "W";

void StartPageLoop(SessionState& s) { s.shell.exitTarget = 0; }

ScreenId RunPages(SessionState& s, const TypesVariant& variant) {
  static constexpr ScreenShape kClassicShape{
      ScreenId::kTypes, StartPageLoop, nullptr, DrawTypesPass, HandleTypesKey, LeaveTypesPages,
  };
  static constexpr ScreenShape kBicolouredShape{
      ScreenId::kTypesBicoloured,
      StartPageLoop,
      nullptr,
      DrawTypesPass,
      HandleTypesKey,
      LeaveTypesPages,
  };
  if (!OpenTypesPages(s, variant.layout)) {
    // Back where the pages were asked for.
    const ScreenId back = LeaveWith(s, s.types.typesEntry);
    return CanEnter(s, back) ? back : ScreenId::kStartScreen;
  }
  return RunScreen(s, variant.layout == TypesLayout::kClassic ? kClassicShape : kBicolouredShape);
}

}  // namespace

ScreenId TypesPages(SessionState& s) { return RunPages(s, kClassicPages); }
ScreenId BicolouredTypesPages(SessionState& s) { return RunPages(s, kBicolouredPages); }

bool OpenTypesPages(SessionState& s, TypesLayout layout) {
  TypesState& t = s.types;
  SelectionState& sel = s.selection;
  t.layout = layout;
  t.icelandPages = layout == TypesLayout::kClassic && sel.icelandGroup == 1;
  t.typesSavedIssue = sel.issueLetter;
  if (t.icelandPages) sel.issueLetter = "I";
  t.savedStampColour = s.picture.stampColour;
  t.savedFrameColour = s.picture.frameColour;
  t.savedPictureColour = s.picture.pictureColour;

  s.shell.keyText.clear();
  t.typesKey.clear();
  s.info.currentScreen = ScreenCode(ScreenId::kTypes);
  t.typesValueKey = ValueKeyOfValue(sel.currentValue);
  if (s.screen.platform != nullptr) t.savedScreen = s.screen.platform->SaveImage();

  // The whole section is read here, so that paging knows where the pages
  // end before it shows one.
  s.statusCode = 0;
  FindSection(s, TypesSectionName(s, layout));
  t.section = ReadTypesSection(FoundSectionBytes(s), layout);
  s.statusCode = 0;
  t.typesPageCount = static_cast<int16_t>(std::max<size_t>(t.section.pages.size(), 1) - 1);

  const int found = FindValuePage(t.section, t.typesValueKey, s.shell.typesPage);
  if (found < 0) {
    s.shell.typesPage = 0;
    Beep(s.screen);
    LeaveTypesPages(s, ScreenId::kStartScreen);
    return false;
  }
  s.shell.typesPage = static_cast<int16_t>(found);
  return true;
}

void DrawTypesPass(SessionState& s) {
  DrawTypesPage(s);
  const TypesPageRecord* page = CurrentPage(s);
  if (page == nullptr || !VariantOf(s).notes || s.types.typesPageNumber != 1) return;
  // Whether the page has room for notes is a matter of the value shown, not
  // of the current value the pages were opened with.
  const std::string value = ValueText(*page);
  if (std::find(kValuesWithoutNotes.begin(), kValuesWithoutNotes.end(), value) ==
      kValuesWithoutNotes.end())
    DrawTypesNotes(s);
}

void DrawTypesPage(SessionState& s) {
  TypesState& t = s.types;
  const TypesVariant& variant = VariantOf(s);
  ClearScreen(s.screen);
  DrawGrid(s);
  DrawMenu(s);

  const TypesPageRecord* page = CurrentPage(s);
  if (page == nullptr) return;
  t.typesPageNumber = static_cast<int16_t>(page->pageNumber);
  t.typesPageTotal = static_cast<int16_t>(page->pageTotal);
  const std::string value = ValueText(*page);
  // The Iceland pages hold the aur values of the bicoloured issue too; those
  // are drawn as that issue's (their drawings, their colours).
  bool bicolouredColours = variant.layout == TypesLayout::kBicoloured;
  if (t.icelandPages) {
    bicolouredColours = IsIcelandBicolouredValue(value);
    s.selection.issueLetter = bicolouredColours ? "T" : "I";
  }

  DrawText(s.screen, kText, kTitleX, kHeadY,
           TypesPageTitle(page->valueKey, s.selection.issueTitle, variant.layout));
  SetPageColours(s, value, bicolouredColours);
  DrawText(s.screen, kIndicator, kIndicatorX, kHeadY, TypesPageIndicator(*page, variant.layout));

  for (int cell = 0; cell < kTypeCells; ++cell) {
    if (!page->typeKeys[static_cast<size_t>(cell)].empty()) DrawCell(s, *page, cell);
  }
}

void DrawTypesNotes(SessionState& s) {
  const TypesPageRecord* page = CurrentPage(s);
  if (page == nullptr) return;
  const std::string start = page->valueKey.substr(0, 3);
  for (const TypesNote& note : s.types.section.notes) {
    if (note.valueStart != start) continue;
    const double y = 12.0 * note.rowCode - 732;
    // A row code outside the window's rows draws nothing.
    if (y < 0 || y > 479) continue;
    DrawText(s.screen, kText, kNotesX, y, note.text);
  }
}

std::optional<ScreenId> HandleTypesKey(SessionState& s, std::string_view key) {
  TypesState& t = s.types;
  t.typesKey = key.size() == 1 ? cp850::ToUpper(key) : std::string(key);
  s.shell.keyText = t.typesKey;

  for (const LeavingKey& leaving : LeavingKeys()) {
    if (t.typesKey != *leaving.key) continue;
    return LeaveWith(s,
                     leaving.next == ScreenId::kEnd ? t.typesEntry : ExitTargetCode(leaving.next));
  }
  if (t.typesKey == kKeyW) {
    ShowWatermarks(s);
    if (s.screen.quit) return ScreenId::kEnd;
    // The watermark page is left for the screen that opened the pages.
    return LeaveWith(s, t.typesEntry);
  }
  if (!ApplyKeyBinding(PageKeys(), s, t.typesKey)) {
    s.shell.keyText.clear();
    Beep(s.screen);
  }
  if (s.screen.quit) return ScreenId::kEnd;
  return std::nullopt;
}

void LeaveTypesPages(SessionState& s, ScreenId /*next*/) {
  TypesState& t = s.types;
  if (t.icelandPages) s.selection.issueLetter = t.typesSavedIssue;
  s.picture.stampColour = t.savedStampColour;
  s.picture.frameColour = t.savedFrameColour;
  s.picture.pictureColour = t.savedPictureColour;
  if (s.screen.platform != nullptr) s.screen.platform->RestoreImage(t.savedScreen);
}

}  // namespace skv
