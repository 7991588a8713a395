#include "composite/composite_screen.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "catalogue/catalogue_tables.h"
#include "catalogue/frame_settings.h"
#include "catalogue/issue_catalogue.h"
#include "catalogue/printing_steps.h"
#include "catalogue/stamp_pictures.h"
#include "composite/composite_sets.h"
#include "data/composite_names.h"
#include "data/data_format.h"
#include "data/picture_lines.h"
#include "data/text.h"
#include "editor/line_editor.h"
#include "flaws/bicoloured_flaws.h"
#include "flaws/cliche_series.h"
#include "flaws/frame_setting_records.h"
#include "info/hints.h"
#include "info/information_pages.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "search/bicoloured_printing_loader.h"
#include "search/printing_loader.h"
#include "session/data_access.h"
#include "session/screen_loop.h"
#include "session/screen_routes.h"
#include "session/session_state.h"

namespace skv {
namespace {

constexpr int16_t kHintSeries = 1;
constexpr int16_t kHintSettings = 2;
constexpr int16_t kHintNumber = 5;
constexpr int16_t kHintNoSuchValue = 6;
constexpr int16_t kHintNotFound = 9;

constexpr double kPanelX = 421;
constexpr double kNumberX = 494;            // behind "Samlekliché"
constexpr double kBicolouredNumberX = 493;  // the bicoloured screen's
constexpr double kPromptX = 431;
constexpr double kValuePromptY = 210;
constexpr double kSeriesPromptY = 255;

// clang-format off
constexpr TextStyle kHeader     {GlyphSet::kDefault, Palette::kNearBlack, 2, 4, TextAlign::kLeft};
constexpr TextStyle kTypesTitle {GlyphSet::kDefault, Palette::kRed,       4, 4, TextAlign::kLeft};
constexpr TextStyle kTypeLabel  {GlyphSet::kLarge,   Palette::kNearBlack, 2, 6, TextAlign::kLeft};
constexpr TextStyle kNoFlaws    {GlyphSet::kDefault, Palette::kRed,       2, 4, TextAlign::kLeft};
constexpr TextStyle kMenuText   {GlyphSet::kDefault, Palette::kNearBlack, 1, 3, TextAlign::kLeft};
constexpr TextStyle kFrameText  {GlyphSet::kDefault, Palette::kNearBlack, 2, 3, TextAlign::kLeft};
constexpr TextStyle kSubtitle   {GlyphSet::kDefault, Palette::kGreen,     2, 3, TextAlign::kLeft};
// clang-format on

constexpr const char* kTypesHeading = "KLICH\x90TYPER";
constexpr const char* kCompositeLabelText = "Samleklich\x82";
constexpr const char* kNoFlawsNote = "( Ingen klichefejl registreret )";
constexpr const char* kNoOvalFlawsNote = "( Ingen OF. registreret )";
constexpr const char* kTwoBlanks = "  ";  // the single-sheet limit is over

// When a menu entry is shown.
enum class Shown : int8_t { kAlways, kTypesValues, kSeveralSeries, kOutsideIceland };

struct MenuEntry {
  std::string_view key;
  double y;
  double keyX;
  double keySpacing;
  double keySpaceWidth;
  std::string_view text;
  double textSpacing;
  Shown shown;
};
// The up and down line is set without letter spacing: with our glyph sets
// "Forrige / Næste serie/setting" would run off the window.
// clang-format off
constexpr std::array<MenuEntry, 11> kMenu{{
    {"V",         210, kPanelX, 2, 3, "Ny v\x91rdi",                        1, Shown::kAlways},
    {"M",         225, kPanelX, 2, 3, "Skift til klich\x82typer",           1, Shown::kTypesValues},
    {"C",         240, kPanelX, 2, 3, "Skift til klich\x82" "fejl",         1, Shown::kTypesValues},
    {"S",         255, kPanelX, 2, 3, "Ny serie",                           1, Shown::kSeveralSeries},
    {"\x1b \x1a", 310, kPanelX, 2, 2, "Forrige / N\x91ste samleklich\x82",  1, Shown::kAlways},
    {"\x18 \x19", 323, 425,     2, 5, "Forrige / N\x91ste serie/setting",    0, Shown::kSeveralSeries},
    {"F3",        340, kPanelX, 2, 3, "S\x9bgefunktion",                    1, Shown::kAlways},
    {"F5",        355, kPanelX, 2, 3, "Skemaer",                            1, Shown::kAlways},
    {"F6",        370, kPanelX, 2, 3, "Klich\x82" "fejl",                   1, Shown::kAlways},
    {"F8",        385, kPanelX, 2, 3, "Typer (M.)",                         1, Shown::kAlways},
    {"Esc",       400, kPanelX, 1, 3, "Retur",                              1, Shown::kAlways},
}};
// The bicoloured screen switches between ovals and frames and has both
// arrow lines always. Its series prompt and period switch do nothing for the
// Iceland values, so neither is offered there.
constexpr std::array<MenuEntry, 12> kBicolouredMenu{{
    {"V",         210, kPanelX, 2, 3, "Ny v\x91rdi",                        1, Shown::kAlways},
    {"O",         225, kPanelX, 2, 3, "Skift til ovaler",                   1, Shown::kAlways},
    {"R",         240, kPanelX, 2, 3, "Skift til rammer",                   1, Shown::kAlways},
    {"S",         255, kPanelX, 2, 3, "Ny serie/setting",                   1, Shown::kOutsideIceland},
    {"P",         270, kPanelX, 2, 3, "Skift periode",                      1, Shown::kOutsideIceland},
    {"\x1b \x1a", 310, kPanelX, 2, 2, "Forrige / N\x91ste samleklich\x82",  1, Shown::kAlways},
    {"\x18 \x19", 323, 425,     2, 5, "Forrige / N\x91ste serie/setting",    0, Shown::kAlways},
    {"F3",        340, kPanelX, 2, 3, "S\x9bgefunktion",                    1, Shown::kAlways},
    {"F5",        355, kPanelX, 2, 3, "Skemaer",                            1, Shown::kAlways},
    {"F6",        370, kPanelX, 2, 3, "Klich\x82" "fejl",                   1, Shown::kAlways},
    {"F8",        385, kPanelX, 2, 3, "Typer (OM&RM)",                      1, Shown::kAlways},
    {"Esc",       400, kPanelX, 1, 3, "Retur",                              1, Shown::kAlways},
}};
// clang-format on

double Pixel(const SessionState& s) { return 2.0 / std::clamp<int>(s.screen.scaleFactor, 2, 4); }

std::string ValueCode(const SessionState& s) {
  return s.selection.issueLetter + s.selection.currentValue;
}

bool HasClicheTypes(const SessionState& s) {
  return HasCompositeClicheTypes(s.selection.issueLetter, s.selection.currentValue);
}

bool ShowsTypes(const SessionState& s) { return s.composite.compositeTypesMode == 1; }

// The bicoloured screen shows the frames by frame setting (mode 2) or the
// ovals by oval series (mode 1).
bool FramesShown(const SessionState& s) { return s.remembered.compositeMode == 2; }
bool InIcelandGroup(const SessionState& s) { return s.selection.icelandGroup == 1; }

void Hint(SessionState& s, int16_t code) {
  InformationState& info = s.info;
  // The series hint names the series this screen offers (V 10 øre has
  // three here whatever its limits say).
  const int16_t seriesCount = info.seriesCount;
  if (code == kHintSeries) info.seriesCount = s.composite.compositeSeriesCount;
  info.messageCode = code;
  ShowHint(s);
  info.seriesCount = seriesCount;
  s.composite.keyHintShown = true;
}

// The bytes of the section FindSection found last.
std::string_view FoundSection(const SessionState& s, int64_t offset) {
  return PictureBytes(s.data.file, {s.data.sectionStart, s.data.sectionEnd}, offset);
}

// ---------------------------------------------------------------------------
// The set of a pass

// The set a pass shows: the names of its numbers' sections, the numbers of
// one sheet where the printing was printed one sheet at a time, what the
// number shown last belongs to (it is kept only while that stays) and where
// it is remembered.
struct ShownSet {
  std::string prefix;
  int lowest = 1;
  int highest = kMaxCompositeCount;
  std::string numberOwner;
  std::string* rememberedOwner = nullptr;
  int16_t* rememberedPage = nullptr;
};

ShownSet SingleColouredSet(SessionState& s) {
  const SelectionState& sel = s.selection;
  ClearBox(s.screen, 436, 160, 496, 174);
  LoadSeriesLimits(s);
  ShownSet set;
  set.prefix = CompositeSetPrefix(sel.issueLetter, sel.currentValue, ShowsTypes(s),
                                  s.composite.compositeSeries);
  set.numberOwner = CompositeSectionName(set.prefix, 1);
  set.rememberedOwner = &s.remembered.compositeKey;
  set.rememberedPage = &s.remembered.compositePage;
  return set;
}

// The period of the frames shown, and the setting as the collector numbers
// it. After R (and at every entry) the period is the printing's: its
// label's sub-number says in which period it was printed and under which
// number those frames are stored (28 with sub-number 1 is stored as 58).
// Otherwise it is the period of the stored setting the keys chose.
void TakeFramePeriod(SessionState& s) {
  CompositeState& c = s.composite;
  if (c.periodPending) {
    const LabelPeriod period = FramePeriodOfLabel(c.compositeSeries, c.settingSubNumber);
    c.compositePeriod = period.period;
    c.compositeSeries = static_cast<int16_t>(period.stored);
  } else {
    c.compositePeriod = ShownFrameSettingOf(c.compositeSeries).period;
  }
  c.periodPending = false;
  c.settingNumber = static_cast<int16_t>(ShownCompositeSetting(c.compositeSeries));
}

void DrawPeriod(SessionState& s) {
  CompositeState& c = s.composite;
  const bool frames = FramesShown(s);
  if (frames && c.drawnPeriod == c.compositePeriod) return;
  // "2. periode" in our glyph sets runs beyond the box of the layout
  // (496), so the box reaches as far as the text does.
  ClearBox(s.screen, 436, 160, 530, 174);
  c.drawnPeriod.clear();
  if (!frames || c.compositePeriod.empty()) return;
  DrawText(s.screen, kFrameText, 436, 170, c.compositePeriod + ". periode");
  c.drawnPeriod = c.compositePeriod;
}

ShownSet BicolouredSet(SessionState& s) {
  CompositeState& c = s.composite;
  const SelectionState& sel = s.selection;
  ShownSet set;
  if (!FramesShown(s)) {
    c.settingNumber = c.compositeSeries;
    DrawPeriod(s);
    LoadOvalSeriesLimits(s);
    set.prefix = BicolouredOvalSetPrefix(sel.currentValue, c.compositeSeries);
    set.numberOwner = CompositeSectionName(set.prefix, 1);
    set.rememberedOwner = &s.remembered.compositeKey;
    set.rememberedPage = &s.remembered.compositePage;
    return set;
  }
  TakeFramePeriod(s);
  DrawPeriod(s);
  set.prefix = FrameSetPrefix(c.compositeSeries);
  // The frames of a printing of one sheet: that sheet's numbers, until a
  // key goes to another setting or period.
  std::string& note = s.info.compositeText;
  if (note != kTwoBlanks) {
    const FrameSheetLimit limit = FrameSheetLimitOf(sel.currentValue, sel.currentPrinting);
    note = FrameSheetNote(limit);
    set.lowest = limit.lowest;
    set.highest = limit.highest;
  }
  // The frame number shown last is kept while the printing's setting is.
  set.numberOwner = s.printing.printingSettingLabel;
  set.rememberedOwner = &s.remembered.compositeKeyBicoloured;
  set.rememberedPage = &s.remembered.compositePageBicoloured;
  return set;
}

// Looks the set and the number's drawing up: the count in the set's first
// section, the numbers shown (no more than have sections of their own, the
// sheet's numbers of a set limited to one), the number kept or set back to
// the lowest, and the drawing, which is none when its section is missing.
std::string_view FindShownSet(SessionState& s, const ShownSet& set) {
  CompositeState& c = s.composite;
  InformationState& info = s.info;
  c.compositeSetName = CompositeSectionName(set.prefix, 1);
  s.statusCode = 0;
  FindSection(s, c.compositeSetName);
  const bool found = s.statusCode == 0;
  // No more numbers than have sections of their own; a count of 0 holds none.
  const int count = found ? ShownCompositeCount(CompositeCount(FoundSection(s, 0)), set.prefix) : 0;
  s.statusCode = 0;
  info.compositeFirstNumber = static_cast<int16_t>(set.lowest);
  info.compositeLastNumber = static_cast<int16_t>(std::min(count, set.highest));
  c.setFound = count > 0 && info.compositeLastNumber >= info.compositeFirstNumber;

  if (c.compositeNumber < info.compositeFirstNumber || c.compositeNumber > info.compositeLastNumber)
    c.compositeNumber = info.compositeFirstNumber;
  // A set opens at the number shown last only when it is the set shown last.
  if (set.numberOwner != *set.rememberedOwner) {
    c.compositeNumber = info.compositeFirstNumber;
    *set.rememberedOwner = set.numberOwner;
  }

  // The number's drawing; a number the data lack shows nothing, never the
  // drawing of another number.
  std::string_view drawing;
  c.drawingFound = false;
  if (c.setFound) {
    FindSection(s, CompositeSectionName(set.prefix, c.compositeNumber));
    if (s.statusCode == 0) {
      c.drawingFound = true;
      drawing = FoundSection(s, format::kPictureLead);
    }
    s.statusCode = 0;
  }
  return drawing;
}

void SingleColouredColours(SessionState& s) {
  RefreshColoursClassic(s);
  s.composite.compositeSeriesCount = s.info.seriesCount;
}

void BicolouredPassColours(SessionState& s) {
  CompositeState& c = s.composite;
  if (FramesShown(s)) {
    c.compositeSeriesCount = s.info.frameSettingCount;
    s.picture.pictureColour = PaletteColour(s.screen, Palette::kGrey);
    return;
  }
  // The centre colour of the value (the selector 1 is turned into it).
  s.picture.pictureColour = 1;
  RefreshColoursBicoloured(s);
  // 48 skilling's ovals are one series, whatever its limits say.
  c.compositeSeriesCount = s.selection.currentValue == "48s" ? int16_t{1} : s.info.seriesCount;
}

// ---------------------------------------------------------------------------
// Drawing

// "Samlekliché" with as much of the header's letter spacing as keeps it
// clear of the number behind it, ending by `end`: our glyph sets are wider
// than the layout's.
void DrawCompositeLabel(SessionState& s, double end) {
  DrawText(s.screen, FittedStyle(s.screen, kHeader, kPanelX, end, kCompositeLabelText, 0.5),
           kPanelX, 150, kCompositeLabelText);
}

// The number is cleared as a box: " 12 af 39" in our glyph sets is wider
// than the five blocks that would cover it. The box starts behind the
// number's leading blank, where "Samlekliché" may still be ending.
void DrawNumber(SessionState& s, double numberX) {
  const CompositeState& c = s.composite;
  ClearBox(s.screen, numberX + 2, 139, 580, 153);
  if (c.setFound) {
    DrawText(s.screen, kHeader, numberX, 150,
             HintNumber(c.compositeNumber) + " af" + HintNumber(s.info.compositeLastNumber));
  }
}

void DrawValueLine(SessionState& s) {
  CompositeState& c = s.composite;
  const SelectionState& sel = s.selection;
  if (c.headerValue == sel.currentValue) return;
  ClearBox(s.screen, kPanelX, 100, 570, 114);
  DrawText(s.screen, kHeader, kPanelX, 110, ValueWithCurrency(sel.currentValue) + sel.issueTitle);
}

void DrawSingleColouredHeader(SessionState& s) {
  CompositeState& c = s.composite;
  const SelectionState& sel = s.selection;
  const bool types = ShowsTypes(s);
  ClearBox(s.screen, kPanelX, 62, 560, 74);
  if (types) DrawText(s.screen, kTypesTitle, kPanelX, 70, kTypesHeading);
  DrawValueLine(s);
  if (c.headerSeries != c.compositeSeries || c.headerSeriesCount != c.compositeSeriesCount || types)
    ClearBox(s.screen, kPanelX, 120, 570, 134);
  if (ValueCode(s) == "V10\x9b") c.compositeSeriesCount = 3;
  if (c.compositeSeriesCount > 1 && !types) {
    DrawText(s.screen, kHeader, kPanelX, 130,
             "Serie " + std::to_string(c.compositeSeries) + " af" +
                 HintNumber(c.compositeSeriesCount) +
                 CompositePlateNote(sel.issueLetter, sel.currentValue, c.compositeSeries));
  }
  DrawCompositeLabel(s, kNumberX + 2);
  c.headerValue = sel.currentValue;
  c.headerSeries = c.compositeSeries;
  c.headerSeriesCount = c.compositeSeriesCount;
  DrawNumber(s, kNumberX);
}

void DrawOvalHeader(SessionState& s) {
  CompositeState& c = s.composite;
  DrawValueLine(s);
  if (c.headerSeries != c.compositeSeries || c.headerSeriesCount != c.compositeSeriesCount) {
    ClearBox(s.screen, kPanelX, 120, 570, 134);
    DrawText(
        s.screen, kHeader, kPanelX, 130,
        "Ovalserie" + HintNumber(c.compositeSeries) + " af" + HintNumber(c.compositeSeriesCount));
    DrawCompositeLabel(s, kBicolouredNumberX + 2);
  }
  c.headerValue = s.selection.currentValue;
  c.headerSeries = c.compositeSeries;
  c.headerSeriesCount = c.compositeSeriesCount;
}

// The frame setting: its series subtitle, "Rammesetting" with the label the
// printing order gives it and the sheet of a printing of one sheet (the
// Iceland setting and 51 have the word alone).
void DrawFrameHeader(SessionState& s) {
  CompositeState& c = s.composite;
  if (c.headerSetting == c.settingNumber) return;
  ClearBox(s.screen, kPanelX, 100, 639, 134);
  const std::string issue = s.selection.issueLetter;
  s.statusCode = 0;
  FindSection(s, SettingSeriesSectionName(issue));
  const std::string subtitle =
      s.statusCode == 0 ? SettingSubtitleRecord(FoundSection(s, 0), c.settingNumber) : "";
  s.statusCode = 0;
  DrawText(s.screen, kSubtitle, kPanelX, 110, subtitle);
  const PrintingOrderRecord order = LoadPrintingOrder(s, c.settingNumber);
  s.statusCode = 0;
  std::string line = "Rammesetting ";
  if (NumericValue(order.label) < kHighestFrameSetting) line += order.label + s.info.compositeText;
  // The two blanks that end a sheet's limit draw nothing.
  DrawText(s.screen, kFrameText, kPanelX, 130, TrimRight(line));
  DrawCompositeLabel(s, kBicolouredNumberX + 2);
  c.headerSetting = c.settingNumber;
}

void DrawBicolouredHeader(SessionState& s) {
  if (FramesShown(s)) {
    DrawFrameHeader(s);
  } else {
    DrawOvalHeader(s);
  }
  DrawNumber(s, kBicolouredNumberX);
}

bool EntryShown(const SessionState& s, Shown shown) {
  switch (shown) {
    case Shown::kTypesValues:
      return HasClicheTypes(s);
    case Shown::kSeveralSeries:
      return s.composite.compositeSeriesCount > 1;
    case Shown::kOutsideIceland:
      return !InIcelandGroup(s);
    case Shown::kAlways:
      break;
  }
  return true;
}

void DrawMenu(SessionState& s, std::span<const MenuEntry> menu) {
  for (const MenuEntry& entry : menu) {
    if (!EntryShown(s, entry.shown)) continue;
    DrawKeyCap(s.screen, entry.key, entry.keyX, entry.y, entry.keySpacing, KeyCapWidth::kNormal,
               entry.keySpaceWidth);
    TextStyle style = kMenuText;
    style.spacing = entry.textSpacing;
    DrawText(s.screen, style, 456, entry.y, entry.text);
  }
}

Palette SingleColouredLabelColour(const SessionState& s) {
  const SelectionState& sel = s.selection;
  return static_cast<Palette>(
      ClassicColourEntry(sel.issueLetter, sel.currentValue, sel.currentPrinting));
}
Palette BicolouredLabelColour(const SessionState& s) {
  return static_cast<Palette>(BicolouredColours(s.selection.currentValue).centre);
}

void DrawTypeLabel(SessionState& s, bool labelled, Palette colour) {
  CompositeState& c = s.composite;
  const SelectionState& sel = s.selection;
  const double px = Pixel(s);
  // A number without a drawing has no label either.
  c.typeLabelText = labelled && c.drawingFound
                        ? CompositeTypeLabel(sel.issueLetter, sel.currentValue, c.compositeSeries,
                                             c.compositeNumber)
                        : std::string();
  if (c.typeLabelText.empty()) {
    ClearBox(s.screen, kPanelX, 48, 490, 61 + px);
    return;
  }
  ClearBox(s.screen, 463, 48, 490, 61 + px);
  DrawText(s.screen, kTypeLabel.In(colour), kPanelX, 60, "TYPE " + c.typeLabelText);
}

void DrawSingleColouredNotes(SessionState& s) {
  if (ValueCode(s) == "M10\x9b") DrawText(s.screen, kNoFlaws, 121, 40, kNoFlawsNote);
}

// Over the ovals: the lettering of the Iceland values' ovals, and the note
// of the two values without oval flaws.
void DrawBicolouredNotes(SessionState& s) {
  if (FramesShown(s)) return;
  if (InIcelandGroup(s)) {
    PictureState& picture = s.picture;
    picture.pictureColour = PaletteColour(s.screen, Palette::kCapShadow);
    s.statusCode = 0;
    FindSection(s, std::string(kIcelandOvalOverlaySection));
    if (s.statusCode == 0) {
      const int k = std::clamp<int>(s.screen.scaleFactor, 2, 4);
      std::string issueText = "o" + s.selection.issueLetter;  // lines 0-852
      picture.pictureRowY = 0;
      picture.pictureOriginX = -5 * k / 2;  // truncated toward zero
      DrawStampPicture(s, SectionRange{s.data.sectionStart, s.data.sectionEnd}, issueText);
    }
    s.statusCode = 0;
  }
  const std::string& value = s.selection.currentValue;
  if (value == "48s" || value == "4a") DrawText(s.screen, kNoFlaws, 138, 40, kNoOvalFlawsNote);
}

// ---------------------------------------------------------------------------
// Keys both screens share

void Home(SessionState& s) {
  if (s.composite.setFound) s.composite.compositeNumber = s.info.compositeFirstNumber;
}
void End(SessionState& s) {
  if (s.composite.setFound) s.composite.compositeNumber = s.info.compositeLastNumber;
}
// Without a set there is nothing to step through: the screen says so on
// every pass.
void Left(SessionState& s) {
  CompositeState& c = s.composite;
  if (!c.setFound) return;
  if (c.compositeNumber <= s.info.compositeFirstNumber) {
    Hint(s, kHintNumber);
  } else {
    --c.compositeNumber;
  }
}
void Right(SessionState& s) {
  CompositeState& c = s.composite;
  if (!c.setFound) return;
  if (c.compositeNumber >= s.info.compositeLastNumber) {
    Hint(s, kHintNumber);
  } else {
    ++c.compositeNumber;
  }
}

// The value prompt of both screens. What differs is how a typed value is
// taken (the flaw functions' values, the bicoloured values) and where the
// screen starts again with it.
struct ValueRules {
  LineEditor editLine;
  bool (*accept)(SessionState&);  // false: refused, with its hint
  void (*restart)(SessionState&);
};

void AskValue(SessionState& s, const ValueRules& rules) {
  SelectionState& sel = s.selection;
  CompositeState& c = s.composite;
  // What the prompt sets before it asks, so that a value not taken changes
  // nothing.
  const int16_t typesPage = s.shell.typesPage;
  const int16_t mode = c.compositeTypesMode;
  const std::string printing = sel.currentPrinting;
  const std::string previous = sel.previousPrinting;
  const std::string position = sel.currentPositionText;
  auto restore = [&] {
    s.shell.typesPage = typesPage;
    c.compositeTypesMode = mode;
    sel.currentPrinting = printing;
    sel.previousPrinting = previous;
    sel.currentPositionText = position;
  };
  s.shell.typesPage = 0;
  c.compositeTypesMode = 0;
  sel.currentPrinting = "1";
  sel.previousPrinting = "1";
  sel.currentPositionText = "1";
  Ask(s, "V", sel.currentValue, kPromptX, kValuePromptY, rules.editLine);
  // A window closed in the prompt takes nothing.
  if (s.editor.inputAborted != 0 || s.screen.quit) {
    restore();
    return;
  }
  const std::string typed = cp850::ToLower(s.editor.inputText);
  // A value of the other issue of the Iceland ring goes to that issue's
  // screen.
  const IcelandSwitch iceland = SwitchIcelandIssue(s, ScreenId::kComposite, typed);
  if (iceland == IcelandSwitch::kSwitched) {
    s.printing.loadedIssue.clear();
    return;
  }
  if (iceland == IcelandSwitch::kRefused) {
    Hint(s, kHintNoSuchValue);
    restore();
    return;
  }
  if (!rules.accept(s)) {
    s.composite.keyHintShown = true;  // "Værdi findes ikke"
    restore();
    return;
  }
  c.compositeSeries = 1;
  s.picture.pictureColour = s.picture.stampColour;
  s.editor.promptKey.clear();
  s.info.compositeText.clear();
  // The screen starts again for the new value; what was noted for the way
  // back stays.
  rules.restart(s);
}

bool AcceptSingleColouredValue(SessionState& s) {
  if (!AcceptFlawValue(s)) return false;
  s.flaws.redrawMarkers.cliche.clear();
  RefreshValueClassic(s);
  return true;
}

bool AcceptBicolouredCompositeValue(SessionState& s) {
  // In the Iceland group only the four aur values of this issue stay here;
  // the Iceland issue's own values have gone to its screen, and any other
  // text is no value of the group.
  if (InIcelandGroup(s) && !IsIcelandBicolouredValue(cp850::ToLower(s.editor.inputText)))
    s.editor.inputText.clear();
  s.flaws.redrawMarkers.cliche.clear();
  if (!AcceptBicolouredValue(s)) return false;
  RefreshValueBicoloured(s);
  s.remembered.compositeMode = 1;
  return true;
}

constexpr ValueRules kSingleColouredValues{EditLine, AcceptSingleColouredValue,
                                           EnterCompositeCliches};
constexpr ValueRules kBicolouredValues{EditLineBicoloured, AcceptBicolouredCompositeValue,
                                       EnterBicolouredComposite};

void InformationPage(SessionState& s, int16_t page) {
  s.info.helpPage = page;
  ShowInformationPage(s);
}
void InformationPage1(SessionState& s) { InformationPage(s, 1); }
void InformationPage2(SessionState& s) { InformationPage(s, 2); }

void LeaveFor(SessionState& s, ScreenId next) { s.shell.exitTarget = ExitTargetCode(next); }
void Search(SessionState& s) { LeaveFor(s, ScreenId::kSearch); }
void SheetView(SessionState& s) { LeaveFor(s, ScreenId::kSheetView); }
void ClicheFlaws(SessionState& s) { LeaveFor(s, ScreenId::kClicheFlaws); }
void Anew(SessionState& s) { LeaveFor(s, ScreenId::kComposite); }
void Types(SessionState& s) { LeaveFor(s, ScreenId::kTypes); }
void Back(SessionState& s) { LeaveFor(s, ScreenId::kStartScreen); }

const std::string kKeyV = "V", kKeyS = "S", kKeyM = "M", kKeyC = "C";
const std::string kKeyO = "O", kKeyR = "R", kKeyP = "P";

// ---------------------------------------------------------------------------
// Keys of the single-coloured screen

void StepSeries(SessionState& s, int step) {
  CompositeState& c = s.composite;
  if (c.compositeSeriesCount <= 1 || ShowsTypes(s)) return;
  const int series = c.compositeSeries + step;
  // A 4 skilling has a series 0 of spare clichés below its first.
  const int lowest = ValueCode(s) == "A4s" ? 0 : 1;
  if (series < lowest || series > c.compositeSeriesCount) {
    Hint(s, kHintSeries);
    return;
  }
  c.compositeSeries = static_cast<int16_t>(series);
  s.info.compositeFirstNumber = 1;
  c.compositeNumber = 1;
}
void Up(SessionState& s) { StepSeries(s, -1); }
void Down(SessionState& s) { StepSeries(s, +1); }

void SingleColouredValuePrompt(SessionState& s) { AskValue(s, kSingleColouredValues); }

void SeriesPrompt(SessionState& s) {
  CompositeState& c = s.composite;
  Ask(s, "S", std::to_string(SeriesPromptDefault(c.compositeSeries)), kPromptX, kSeriesPromptY);
  if (s.editor.inputAborted != 0) return;
  const int n = NumericValue(s.editor.inputText);
  if (SeriesAccepted(s.selection.issueLetter, s.selection.currentValue, n, c.compositeSeriesCount,
                     s.flaws.flawOrder)) {
    c.compositeSeries = static_cast<int16_t>(n);
    s.remembered.compositePage = 1;
  } else {
    Hint(s, kHintSeries);
  }
  s.info.compositeFirstNumber = 1;
  c.compositeNumber = 1;
}

void ClicheTypes(SessionState& s) {
  if (HasClicheTypes(s)) s.composite.compositeTypesMode = 1;
}
void CompositesOfSeries(SessionState& s) {
  if (ShowsTypes(s)) s.composite.compositeTypesMode = 0;
}

const std::array<KeyBinding, 18>& SingleColouredKeys() {
  static const std::array<KeyBinding, 18> kBindings{{
      {&keys::kHome, Home},
      {&keys::kEnd, End},
      {&keys::kLeft, Left},
      {&keys::kRight, Right},
      {&keys::kUp, Up},
      {&keys::kDown, Down},
      {&kKeyV, SingleColouredValuePrompt},
      {&kKeyS, SeriesPrompt},
      {&kKeyM, ClicheTypes},
      {&kKeyC, CompositesOfSeries},
      {&keys::kF1, InformationPage1},
      {&keys::kF2, InformationPage2},
      {&keys::kF3, Search},
      {&keys::kF5, SheetView},
      {&keys::kF6, ClicheFlaws},
      {&keys::kF7, Anew},
      {&keys::kF8, Types},
      {&keys::kEsc, Back},
  }};
  return kBindings;
}

// ---------------------------------------------------------------------------
// Keys of the bicoloured screen

// After a key that goes to another series, setting or period: the first
// number, and no single-sheet limit until the screen is opened again.
void AfterSettingChange(SessionState& s) {
  s.editor.promptKey.clear();
  s.info.compositeText = kTwoBlanks;
  s.info.compositeFirstNumber = 1;
  s.composite.compositeNumber = 1;
}

int16_t SeriesHintOf(const SessionState& s) { return FramesShown(s) ? kHintSettings : kHintSeries; }

void StepSetting(SessionState& s, int step) {
  CompositeState& c = s.composite;
  const int next = SteppedCompositeSeries(FramesShown(s), s.selection.currentValue, c.settingNumber,
                                          step, c.compositeSeriesCount);
  if (next == 0) {
    Hint(s, SeriesHintOf(s));
    return;
  }
  c.compositeSeries = static_cast<int16_t>(next);
  c.compositePeriod.clear();
  AfterSettingChange(s);
}
void SettingUp(SessionState& s) { StepSetting(s, -1); }
void SettingDown(SessionState& s) { StepSetting(s, +1); }

void BicolouredValuePrompt(SessionState& s) { AskValue(s, kBicolouredValues); }

void SettingPrompt(SessionState& s) {
  if (InIcelandGroup(s)) return;
  CompositeState& c = s.composite;
  Ask(s, "S", std::to_string(c.settingNumber), kPromptX, kSeriesPromptY, EditLineBicoloured);
  if (s.editor.inputAborted != 0 || s.screen.quit) return;
  const int n = NumericValue(s.editor.inputText);
  const bool frames = FramesShown(s);
  // What is shown decides, not the flaw screen's order: 4 øre has no oval
  // series 4 but a frame setting 4, and 18 is no setting of its own.
  const FlawOrder shown = frames ? FlawOrder::kFramesByNumber : FlawOrder::kByNumber;
  if (SeriesAccepted(s.selection.issueLetter, s.selection.currentValue, n, c.compositeSeriesCount,
                     shown)) {
    c.compositeSeries = static_cast<int16_t>(n);
    (frames ? s.remembered.compositePageBicoloured : s.remembered.compositePage) = 1;
  } else {
    Hint(s, SeriesHintOf(s));
  }
  AfterSettingChange(s);
}

void ShowOvals(SessionState& s) {
  if (!FramesShown(s)) return;
  CompositeState& c = s.composite;
  s.remembered.compositeMode = 1;
  if (s.flaws.flawOrder != FlawOrder::kByPosition) s.flaws.flawOrder = FlawOrder::kByNumber;
  s.picture.pictureColour = s.picture.stampColour;
  s.remembered.compositePageBicoloured = c.compositeNumber;
  c.savedPeriod = c.compositePeriod;
  c.headerValue.clear();
  c.headerSeries = 0;
  EnterBicolouredComposite(s);
}

void ShowFrames(SessionState& s) {
  if (FramesShown(s)) return;
  CompositeState& c = s.composite;
  c.periodPending = true;
  s.remembered.compositeMode = 2;
  if (s.flaws.flawOrder != FlawOrder::kByPosition) s.flaws.flawOrder = FlawOrder::kFramesByNumber;
  s.picture.pictureColour = PaletteColour(s.screen, Palette::kGrey);
  s.remembered.compositePage = c.compositeNumber;
  c.compositePeriod = c.savedPeriod;
  c.headerSetting = 0;
  EnterBicolouredComposite(s);
}

// The other period of the setting shown (5 and 18, 28 and 58, ...).
void SwitchPeriod(SessionState& s) {
  if (InIcelandGroup(s)) return;
  if (!FramesShown(s)) {
    EnterBicolouredComposite(s);
    return;
  }
  CompositeState& c = s.composite;
  c.compositeSeries = static_cast<int16_t>(OtherPeriodFrameSetting(c.compositeSeries));
  AfterSettingChange(s);
}

const std::array<KeyBinding, 19>& BicolouredKeys() {
  static const std::array<KeyBinding, 19> kBindings{{
      {&keys::kHome, Home},
      {&keys::kEnd, End},
      {&keys::kLeft, Left},
      {&keys::kRight, Right},
      {&keys::kUp, SettingUp},
      {&keys::kDown, SettingDown},
      {&kKeyV, BicolouredValuePrompt},
      {&kKeyS, SettingPrompt},
      {&kKeyO, ShowOvals},
      {&kKeyR, ShowFrames},
      {&kKeyP, SwitchPeriod},
      {&keys::kF1, InformationPage1},
      {&keys::kF2, InformationPage2},
      {&keys::kF3, Search},
      {&keys::kF5, SheetView},
      {&keys::kF6, ClicheFlaws},
      {&keys::kF7, Anew},
      {&keys::kF8, Types},
      {&keys::kEsc, Back},
  }};
  return kBindings;
}

// The keys after which the bicoloured screen's sheet note goes.
bool IsFunctionKeyOrEsc(std::string_view key) {
  for (const std::string* k : {&keys::kF1, &keys::kF2, &keys::kF3, &keys::kF5, &keys::kF6,
                               &keys::kF7, &keys::kF8, &keys::kEsc}) {
    if (key == *k) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// The two screens

// What the bicoloured screen passes into the steps both share: how it
// chooses the set of a pass and its colours, its header, menu, type labels,
// what it draws over the drawing, and its keys.
struct CompositeVariant {
  ShownSet (*setOfPass)(SessionState&);
  void (*colours)(SessionState&);
  bool (*typeLabelled)(const SessionState&);
  Palette (*labelColour)(const SessionState&);
  void (*drawHeader)(SessionState&);
  std::span<const MenuEntry> menu;
  void (*drawNotes)(SessionState&);
  std::span<const KeyBinding> (*keys)();
};

bool Always(const SessionState&) { return true; }
bool OvalsShown(const SessionState& s) { return !FramesShown(s); }

const CompositeVariant kSingleColoured{
    SingleColouredSet,
    SingleColouredColours,
    Always,
    SingleColouredLabelColour,
    DrawSingleColouredHeader,
    kMenu,
    DrawSingleColouredNotes,
    [] { return std::span<const KeyBinding>(SingleColouredKeys()); },
};
const CompositeVariant kBicoloured{
    BicolouredSet,        BicolouredPassColours,
    OvalsShown,           BicolouredLabelColour,
    DrawBicolouredHeader, kBicolouredMenu,
    DrawBicolouredNotes,  [] { return std::span<const KeyBinding>(BicolouredKeys()); },
};

const CompositeVariant& VariantOf(const SessionState& s) {
  return s.composite.bicolouredScreen ? kBicoloured : kSingleColoured;
}

// The selection as the screen was opened with it, for the way back.
void NoteSelection(SessionState& s) {
  CompositeState& c = s.composite;
  const SelectionState& sel = s.selection;
  c.savedValue = sel.currentValue;
  c.savedPrinting = sel.currentPrinting;
  c.savedFramePeriod = sel.framePeriod;
  c.savedPositionText = sel.currentPositionText;
  c.compositeTypesMode = 0;
}

// What both entries clear.
void BeginScreen(SessionState& s, bool bicoloured) {
  CompositeState& c = s.composite;
  s.shell.keyText.clear();
  s.editor.promptKey.clear();
  ClearScreen(s.screen);
  s.shell.exitTarget = 0;
  s.info.currentScreen = ScreenCode(ScreenId::kComposite);
  c.bicolouredScreen = bicoloured;
  c.headerValue.clear();
  c.headerSeries = 0;
  c.headerSeriesCount = 0;
  c.headerSetting = 0;
  c.keyHintShown = false;
  s.flaws.redrawMarkers.cliche = s.flaws.currentClicheText;
  IssueName(s);
}

// The label of the frame setting the current printing was printed with:
// the printing data are read up to its "R" record (one printing further for
// the printings whose records go on in the block behind them), and no
// frames are loaded.
void ReadPrintingSettingLabel(SessionState& s) {
  PrintingState& p = s.printing;
  // A printing without a setting names none, not the setting of the
  // printing read before it.
  p.printingSettingLabel.clear();
  EnsurePrintingSection(s);
  PrintingPassOptions options;
  options.endAtFirstPosition = true;
  LoadChosenPrinting(s, kBicolouredPrintings, options);
  s.statusCode = 0;
}

}  // namespace

// ---------------------------------------------------------------------------

void DrawCompositeDrawing(SessionState& s, std::string_view drawing) {
  if (s.screen.platform == nullptr) return;
  Surface& surface = s.screen.platform->GetSurface();
  const CompositePicture picture =
      CompositePictureRuns(drawing, s.selection.issueLetter, s.screen.scaleFactor);
  const Colour background = PaletteColour(s.screen, Palette::kBackground);
  const Colour ink = s.picture.pictureColour;
  size_t run = 0;
  for (const int y : picture.rows) {
    // Each row clears its own strip, so the drawing before is gone without
    // the whole area being cleared first.
    surface.FillRect(0, y, picture.areaRight, y, background);
    for (; run < picture.runs.size() && picture.runs[run].y == y; ++run)
      surface.FillRect(picture.runs[run].x1, y, picture.runs[run].x2, y, ink);
  }
}

void EnterCompositeCliches(SessionState& s) {
  SelectionState& sel = s.selection;
  CompositeState& c = s.composite;
  PrintingState& p = s.printing;
  BeginScreen(s, false);
  s.remembered.compositeMode = 1;

  const int printing = std::max(1, NumericValue(sel.currentPrinting));
  // A value the series table does not know has one series.
  const PrintingSeries series = FindPrintingSeries(s, sel.currentValue, printing);
  s.statusCode = 0;
  c.compositeStartSeries = static_cast<int16_t>(series.found ? series.series : 1);

  // The loader stands ready at the current printing for the screens that
  // come next.
  p.pendingPrintingText = sel.currentPrinting;
  p.searchFrom = printing;
  s.search.searchTo = p.searchFrom;
  FirstLoadedPrinting(s);
  p.loadedPrinting = 0;

  c.compositeStartSeries = std::max<int16_t>(c.compositeStartSeries, 1);
  c.compositeSeries = c.compositeStartSeries;
  c.compositeNumber = s.remembered.compositePage;
}

void OpenCompositeCliches(SessionState& s) {
  NoteSelection(s);
  EnterCompositeCliches(s);
}

void EnterBicolouredComposite(SessionState& s) {
  const SelectionState& sel = s.selection;
  CompositeState& c = s.composite;
  RememberedScreenState& r = s.remembered;
  BeginScreen(s, true);
  // Ovals unless the frames were shown last (a damaged settings file may
  // say anything else).
  if (r.compositeMode != 2) r.compositeMode = 1;

  const PrintingSeries series = FindOvalSeries(s, sel.currentValue, sel.currentPrinting);
  s.statusCode = 0;
  c.compositeStartSeries = static_cast<int16_t>(std::max(1, series.found ? series.series : 1));

  ReadPrintingSettingLabel(s);
  const std::string& label = s.printing.printingSettingLabel;
  const int setting = FrameLabelSetting(label);
  c.compositeStartSetting = static_cast<int16_t>(setting < 1 ? 2 : setting);
  c.settingSubNumber = static_cast<int16_t>(FrameLabelSubNumber(label));

  r.compositePage = std::max<int16_t>(r.compositePage, 1);
  r.compositePageBicoloured = std::max<int16_t>(r.compositePageBicoloured, 1);
  if (FramesShown(s)) {
    c.compositeSeries = c.compositeStartSetting;
    c.compositeNumber = r.compositePageBicoloured;
  } else {
    c.compositeSeries = c.compositeStartSeries;
    c.compositeNumber = r.compositePage;
  }
  c.savedPeriod = c.compositePeriod;
  c.drawnPeriod.clear();
  // The frames open in the period the printing was printed in, as after R.
  c.periodPending = true;
}

void OpenBicolouredComposite(SessionState& s) {
  NoteSelection(s);
  // A single-sheet limit ended by a key holds until the screen is opened
  // again; a restart (V, O, R) keeps it ended.
  s.info.compositeText.clear();
  EnterBicolouredComposite(s);
}

void DrawCompositePass(SessionState& s) {
  const CompositeVariant& variant = VariantOf(s);
  CompositeState& c = s.composite;
  InformationState& info = s.info;
  const double px = Pixel(s);
  ClearBox(s.screen, 540, 198, 640 + px, 263 + px);  // the prompts' fields

  const ShownSet set = variant.setOfPass(s);
  const std::string_view drawing = FindShownSet(s, set);
  variant.colours(s);

  // The type label's box reaches the accent of "KLICHÉTYPER" below it, so
  // the label goes first and the header draws the heading over it.
  DrawTypeLabel(s, variant.typeLabelled(s), variant.labelColour(s));
  variant.drawHeader(s);
  *set.rememberedPage = c.compositeNumber;
  ShowIssueLines(s, IssueLinesFirst(ScreenId::kComposite));
  DrawMenu(s, variant.menu);
  DrawCompositeDrawing(s, drawing);
  variant.drawNotes(s);
  // "Samlekliché ikke fundet", unless a key has just said something else.
  if (!c.drawingFound && !c.keyHintShown) {
    info.messageCode = kHintNotFound;
    ShowHint(s);
  }
  c.keyHintShown = false;
}

std::optional<ScreenId> HandleCompositeKey(SessionState& s, std::string_view key) {
  ClearBox(s.screen, kPanelX, 406, 638, 420 + Pixel(s));  // the hint line
  s.composite.keyHintShown = false;
  const std::string upper = key.size() == 1 ? cp850::ToUpper(key) : std::string(key);
  ApplyKeyBinding(VariantOf(s).keys(), s, upper);  // any other key does nothing
  if (IsFunctionKeyOrEsc(upper)) s.info.compositeText.clear();
  if (s.shell.exitTarget != 0) return ScreenOfExitTarget(s.shell.exitTarget);
  return std::nullopt;
}

void LeaveCompositeCliches(SessionState& s, ScreenId next) {
  SelectionState& sel = s.selection;
  const CompositeState& c = s.composite;
  // Browsing does not change the printing the other screens show.
  if (sel.currentValue == c.savedValue) {
    sel.currentPrinting = c.savedPrinting;
    sel.framePeriod = c.savedFramePeriod;
    sel.currentPositionText = c.savedPositionText;
  }
  if (next == ScreenId::kClicheFlaws) {
    s.flaws.currentClicheText = c.returnCliche;
  } else if (next == ScreenId::kTypes) {
    // The type pages' Esc comes back here.
    s.types.typesEntry = ExitTargetCode(ScreenId::kComposite);
  }
}

ScreenId CompositeCliches(SessionState& s) {
  static constexpr ScreenShape kCompositeScreen{
      ScreenId::kComposite, OpenCompositeCliches, nullptr,
      DrawCompositePass,    HandleCompositeKey,   LeaveCompositeCliches,
  };
  return RunScreen(s, kCompositeScreen);
}

ScreenId BicolouredCompositeCliches(SessionState& s) {
  static constexpr ScreenShape kBicolouredScreen{
      ScreenId::kCompositeBicoloured,
      OpenBicolouredComposite,
      nullptr,
      DrawCompositePass,
      HandleCompositeKey,
      LeaveCompositeCliches,
  };
  return RunScreen(s, kBicolouredScreen);
}

}  // namespace skv
