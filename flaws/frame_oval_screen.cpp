// The frame and oval flaw screen of the bicoloured issue: entering it and
// drawing it. A bicoloured stamp has two clichés at every position, the oval
// of the value plate and the frame of the frame setting; the screen shows
// both side by side, each in the flaw panel the cliché-flaw screen draws
// once, and the printing order of the frame setting and the other places of
// a wandering frame cliché at the right. Its keys are in frame_oval_keys.cpp;
// what it shares with the cliché-flaw screen is flaw_screen_parts.h.
#include <string>
#include <vector>

#include "catalogue/catalogue_tables.h"
#include "catalogue/frame_settings.h"
#include "catalogue/issue_catalogue.h"
#include "catalogue/positions.h"
#include "catalogue/printing_steps.h"
#include "data/frame_kinds.h"
#include "data/text.h"
#include "flaws/bicoloured_flaws.h"
#include "flaws/cliche_numbers.h"
#include "flaws/cliche_series.h"
#include "flaws/flaw_lists.h"
#include "flaws/flaw_markup.h"
#include "flaws/flaw_panel.h"
#include "flaws/flaw_record.h"
#include "flaws/flaw_screen.h"
#include "flaws/flaw_screen_parts.h"
#include "flaws/frame_numbers.h"
#include "info/information_pages.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "session/screen_loop.h"
#include "session/session_state.h"

namespace skv {
namespace {

using namespace flaw_layout;

// The two parts: the oval's picture anchored at 104, the frame's at 357,
// each part's texts centred over its picture.
constexpr double kOvalLeft = 104;
constexpr double kFrameLeft = 357;
constexpr double kOvalX = 193;
constexpr double kFrameX = 446;
constexpr double kPanelX = 592;  // the right panel's texts

// clang-format off
constexpr TextStyle kFrameKind  {GlyphSet::kDefault, Palette::kNearBlack, 2, 5, TextAlign::kCentred};
constexpr TextStyle kPanelTitle {GlyphSet::kSmall,   Palette::kNearBlack, 1, 2, TextAlign::kCentred};
constexpr TextStyle kPanelLine  {GlyphSet::kSmall,   Palette::kNearBlack, 1, 2, TextAlign::kCentred};
constexpr TextStyle kWanderLine {GlyphSet::kSmall,   Palette::kNearBlack, 2, 2, TextAlign::kCentred};
// clang-format on

constexpr const char* kOvalTitle =
    "Ovalfejl i nummerr\x91kkef\x9b"
    "lge";
constexpr const char* kFrameTitle =
    "Rammefejl i nummerr\x91kkef\x9b"
    "lge";
constexpr const char* kNoOval = "( Ingen OF. registreret )";
constexpr const char* kOvalNotUsed = "( OF-nummer ikke anvendt )";
constexpr const char* kPrintingOrderTitle = "Tryk-r\x91kkef\x9blge";
constexpr const char* kWanderingTitle = "Vandreklich\x82:";

// Each part's headings stay on its side of the position block between them.
constexpr Box kValueHeadingBox{95, 22, 269, 39};
constexpr Box kOvalHeadingBox{95, 40, 269, 56};
constexpr Box kFrameKindBox{369, 22, 548, 39};
constexpr Box kFrameHeadingBox{369, 40, 548, 56};
constexpr Box kOvalTypeBox{95, 276, 292, 289};
constexpr Box kFrameTypeBox{348, 276, 545, 289};
constexpr Box kPositionBlock{270, 22, 368, 56};
// The right panel ends above the menu: our glyph sets draw the menu's
// right column into it.
constexpr Box kRightPanel{549, 0, 638, 292};
constexpr Box kPrintingOrderPanel{549, 74, 638, 292};
// Cleared from 549, as the printing-order panel below it: the texts of a
// wandering cliché are centred at 592 and often wider than 552-630.
constexpr Box kWanderingPanel{549, 0, 638, 74};
// The last line of the wandering-cliché panel: a line below it would stand
// in the printing-order panel, which is not drawn again for every frame.
constexpr double kWanderingBottom = 73;
constexpr double kPanelBottom = 290;

constexpr PrintingAndPositionPlace kPrintingAndPosition{kPositionBlock, 319, 31, 319, 51};

// The menu's parts that depend on the order, cleared to the window's edge:
// "Forrige / Næste OF-serie" runs beyond 570 in our glyph sets.
constexpr Box kOrderLabels{410, 294, 638, 324};
constexpr Box kLetterLabels{128, 326, 210, 369};
constexpr Box kPositionCap{94, 325, 119, 337};
constexpr Box kPageLine{94, 385, 320, 398};
constexpr Box kSeriesPrintEntry{374, 385, 638, 398};

// The entries every order shows.
// clang-format off
constexpr MenuEntry kMenu[] = {
    {"V",   95,  305, "Ny v\x91rdi",                130, 305},
    {"T",   95,  320, "Nyt tryk",                   130, 320},
    {"O",   95,  350, "",                           0,   0},
    {"R",   95,  365, "",                           0,   0},
    {"F4",  95,  380, "Tryk-information on/off",    130, 380},
    {"F3",  375, 335, "S\x9bgefunktion",            410, 335},
    {"F5",  375, 350, "Skemaer",                    410, 350},
    {"F7",  375, 365, "Samleklicheer",              410, 365},
    {"F8",  375, 380, "Typer (OM&RM)",              410, 380},
};
// clang-format on

// The labels of an order: P, O and R, and the arrows'.
struct OrderMenu {
  std::string_view position, oval, frame;
  std::string_view leftRight, upDown;
};
// clang-format off
constexpr OrderMenu kOrderMenus[] = {
    {"Ny position",   "Skift til ovaler", "Skift til rammer",
     "Forrige / N\x91ste position", "Position over / under"},
    {"",              "Indl\x91s ny OF.", "Skift til rammer",
     "Forrige / N\x91ste OF.",      "Forrige / N\x91ste OF-serie"},
    {"Skift periode", "Skift til ovaler", "Indl\x91s ny RF.",
     "Forrige / N\x91ste RF.",      "Forrige / N\x91ste setting"},
};
// clang-format on

FlawOrder OrderOf(const SessionState& s) { return s.flaws.flawOrder; }

// The texts of a panel are cut at its box, which the panel clears when it is
// drawn again: a long item would otherwise stay beside it.
class PanelClip {
 public:
  PanelClip(SessionState& s, const Box& box) : s_(s) {
    if (s_.screen.platform == nullptr) return;
    s_.screen.platform->GetSurface().SetClip(
        static_cast<int>(DesignToPixel(s_.screen, box.x1)),
        static_cast<int>(DesignToPixel(s_.screen, box.y1)),
        static_cast<int>(DesignToPixel(s_.screen, box.x2 + 1)) - 1,
        static_cast<int>(DesignToPixel(s_.screen, box.y2 + 1)) - 1);
  }
  ~PanelClip() {
    if (s_.screen.platform != nullptr) s_.screen.platform->GetSurface().ClearClip();
  }
  PanelClip(const PanelClip&) = delete;
  PanelClip& operator=(const PanelClip&) = delete;

 private:
  SessionState& s_;
};

// The picture colour of a part: the centre (1) or the frame (2) of the
// value, as the colour refresh gives it.
Colour PartColour(SessionState& s, int selector) {
  s.picture.pictureColour = selector;
  RefreshColoursBicoloured(s);
  return s.picture.pictureColour;
}

void DrawOvalPart(SessionState& s, const FlawRecord& oval) {
  const FlawState& f = s.flaws;
  const SelectionState& sel = s.selection;
  const FlawOrder order = OrderOf(s);
  const std::string& number = f.currentClicheText;

  // 4. The oval heading.
  ClearBox(s.screen, kOvalHeadingBox);
  if (number.empty()) {
    DrawText(s.screen, kClicheHeading.In(kNoClicheColour), kOvalX, 51, kNoOval);
  } else {
    DrawText(s.screen, kClicheHeading, kOvalX, 51, "OF. " + number);
  }

  // 5. The oval picture in the centre colour; erased in frame order.
  FlawPanel panel;
  panel.pictureLeft = kOvalLeft;
  panel.colour = PartColour(s, 1);
  panel.background = f.currentStatusFlag == "?" ? kUncertainBackground : Palette::kBackground;
  panel.markup = LayOutBicolouredMarkup;
  panel.newCliche = MarksNewCliche(f.currentStatusFlag);
  if (order == FlawOrder::kByNumber && !number.empty()) panel.missingText = kOvalNotUsed;
  if (order == FlawOrder::kFramesByNumber) {
    panel.colour = PaletteColour(s.screen, Palette::kBackground);
    panel.markup = nullptr;
  }
  DrawFlawPanel(s, panel, oval);

  // 6. The oval series box, the occurrence list and the type line.
  const std::string value = sel.currentValue;
  SeriesBoxInput input;
  const std::string valueCode = sel.issueLetter + value;
  input.valueCode = valueCode;
  input.value = value;
  input.printing = sel.currentPrinting;
  PrintingSeries printings{f.printingSeries, f.seriesFirstPrinting, f.seriesLastPrinting, true};
  if (order == FlawOrder::kByNumber) {
    input.series = f.chosenSeries;
    printings = FindSeriesPrintings(s, value, f.chosenSeries < 1 ? 1 : f.chosenSeries);
  } else {
    input.series = f.printingSeries;
  }
  if (!printings.found || printings.firstPrinting < 1) {
    // A value the series table does not know: all of its printings.
    printings.firstPrinting = 1;
    printings.lastPrinting = NumericValue(sel.lastPrinting);
  }
  input.firstPrinting = printings.firstPrinting;
  input.lastPrinting = printings.lastPrinting;
  const SeriesBox box = OvalSeriesBoxText(input);
  s.info.seriesNumber = static_cast<int16_t>(box.series);
  DrawSeriesBoxText(s, box);

  const bool valueOrPrintingChanged =
      value != f.redrawMarkers.value || sel.currentPrinting != f.redrawMarkers.printing;
  if (number.empty() || !oval.present) {
    DrawListColumn(s, "", 0, {}, valueOrPrintingChanged);
  } else {
    DrawListColumn(s, OvalOccurrenceLabel(number), OvalOccurrenceLabelY(value, number),
                   OvalOccurrenceLines(value, sel.currentPrinting, oval.occurrences),
                   valueOrPrintingChanged);
  }

  ClearBox(s.screen, kOvalTypeBox);
  const std::string& type = order == FlawOrder::kByNumber ? oval.typeText : f.currentTypeText;
  if (!type.empty()) DrawText(s.screen, kTypeLine, kOvalX, 286, "OM. " + type);
}

// 8, 9. The frame part: heading, picture, kind and type line. In oval
// order the part is drawn in the background colour, which leaves the empty
// frame.
void DrawFramePart(SessionState& s, const ShownFrame& frame, const FlawRecord& record) {
  const FlawState& f = s.flaws;
  const FlawOrder order = OrderOf(s);
  const bool shown = order != FlawOrder::kByNumber;
  const std::string number = FrameNumberText(frame.frame);

  ClearBox(s.screen, kFrameHeadingBox);
  if (shown && !number.empty()) {
    std::string heading = "RF. " + number;
    if (!frame.period.empty()) heading += "    " + frame.period + ". periode";
    DrawText(s.screen, kClicheHeading, kFrameX, 51, heading);
  }

  FlawPanel panel;
  panel.pictureLeft = kFrameLeft;
  panel.colour = PartColour(s, 2);
  panel.markup = LayOutBicolouredMarkup;
  panel.background = f.currentFrameFlag == "?" && order == FlawOrder::kByPosition
                         ? kUncertainBackground
                         : Palette::kBackground;
  FrameKind kind = FrameKind::kUpright;
  if (order == FlawOrder::kByPosition) {
    kind = f.currentFrameKind;
  } else if (record.present) {
    kind = FrameKindOf(record.orientation);
  }
  // By position the frame kind of the sheet turns the picture, in frame
  // order the record's own first byte.
  panel.turned = order == FlawOrder::kByPosition
                     ? IsInverted(kind)
                     : record.orientation == 'U' || record.orientation == 'O';
  if (!shown) {
    panel.colour = PaletteColour(s.screen, Palette::kBackground);
    panel.markup = nullptr;
  }
  DrawFlawPanel(s, panel, record);

  ClearBox(s.screen, kFrameKindBox);
  const bool hasFrame = order == FlawOrder::kByPosition ? !number.empty() : record.present;
  if (shown && hasFrame) DrawText(s.screen, kFrameKind, kFrameX, 35, FrameKindText(kind));

  ClearBox(s.screen, kFrameTypeBox);
  const std::string& type =
      order == FlawOrder::kByPosition ? f.currentFrameTypeText : record.typeText;
  if (shown && !type.empty()) DrawText(s.screen, kTypeLine, kFrameX, 286, "RM. " + type);
}

// 10. The printing order of the frame's setting, in the frame's period.
void DrawPrintingOrderPanel(SessionState& s, const ShownFrame& frame) {
  FlawRedrawMarkers& drawn = s.flaws.redrawMarkers;
  const SelectionState& sel = s.selection;
  const int setting = frame.frame.setting;
  if (setting == drawn.orderSetting && frame.period == drawn.orderPeriod &&
      sel.currentPrinting == drawn.printing && sel.currentValue == drawn.value &&
      drawn.order != FlawOrder::kByNumber)
    return;
  drawn.orderSetting = setting;
  drawn.orderPeriod = frame.period;
  ClearBox(s.screen, kPrintingOrderPanel);
  if (setting < 1) return;
  const PrintingOrderRecord record = LoadPrintingOrder(s, setting);
  if (!record.found) return;
  const PanelClip clip(s, kPrintingOrderPanel);
  DrawText(s.screen, kPanelTitle, kPanelX, 82, kPrintingOrderTitle);
  DrawText(s.screen, kPanelLine, kPanelX, 93, "Setting " + PrintingOrderLabel(record.label) + ":");
  double y = 93;
  for (const PanelLine& line : PrintingOrderPanelLines(PrintingOrderOfPeriod(record, frame.period),
                                                       sel.currentValue, sel.currentPrinting)) {
    y += 11;
    if (y > kPanelBottom) break;  // the menu begins here
    DrawText(s.screen, line.current ? kPanelLine.In(kCurrentPrintingColour) : kPanelLine, kPanelX,
             y, line.text);
  }
}

// 11. The other places of a wandering frame cliché.
void DrawWanderingPanel(SessionState& s, const ShownFrame& frame, const FlawRecord& record) {
  ClearBox(s.screen, kWanderingPanel);
  if (!record.present || record.wanderText.empty()) return;
  const WanderingCliche cliche = ParseWanderingCliche(record.wanderText);
  const PanelClip clip(s, kWanderingPanel);
  DrawText(s.screen, kPanelTitle, kPanelX, 7, kWanderingTitle);
  double y = 7;
  auto line = [&](const std::string& text, const TextStyle& style) {
    y += 11;
    if (y <= kWanderingBottom) DrawText(s.screen, style, kPanelX, y, text);
  };
  for (const std::string& number : cliche.frameNumbers) line(number, kWanderLine);
  line(FrameNumberText(frame.frame), kWanderLine.In(kCurrentPrintingColour));
  line(cliche.firstLine, kWanderLine);
  line(cliche.secondLine, kWanderLine);
  for (const std::string& item : cliche.sItems) line(item, kWanderLine);
}

}  // namespace

ShownFrame CurrentFrame(const SessionState& s) {
  const FlawState& f = s.flaws;
  if (f.flawOrder != FlawOrder::kFramesByNumber) return ShownFrameOfStored(f.currentFrameNumber);
  ShownFrame frame;
  frame.frame = SplitFrameNumber(f.chosenFrame);
  frame.period = ShownPeriod(frame.frame.setting, s.selection.framePeriod);
  return frame;
}

void DrawBicolouredLetterLabels(SessionState& s) {
  const OrderMenu& labels = kOrderMenus[static_cast<size_t>(OrderOf(s))];
  ClearBox(s.screen, kLetterLabels);
  DrawText(s.screen, kMenuLabel, 130, 335, labels.position);
  DrawText(s.screen, kMenuLabel, 130, 350, labels.oval);
  DrawText(s.screen, kMenuLabel, 130, 365, labels.frame);
}

void DrawBicolouredFlawMenu(SessionState& s) {
  const FlawOrder order = OrderOf(s);
  const OrderMenu& labels = kOrderMenus[static_cast<size_t>(order)];
  DrawMenuEntries(s, kMenu);
  if (order == FlawOrder::kByNumber) {
    ClearBox(s.screen, kPositionCap);
  } else {
    DrawKeyCap(s.screen, "P", 95, 335, 1);
  }
  DrawBicolouredLetterLabels(s);
  // F12 prints in every order; the menu offers it where the ovals are shown.
  if (order == FlawOrder::kFramesByNumber) {
    ClearBox(s.screen, kSeriesPrintEntry);
  } else {
    DrawKeyCap(s.screen, "F12", 375, 395, 1);
    DrawText(s.screen, kMenuLabel, 410, 395, "Print aktuel ovalserie");
  }
  if (order == FlawOrder::kByPosition) {
    DrawText(s.screen, kPageKeys, 95, 395, "Pg Up    Pg Dn");
    DrawText(s.screen, kMenuLabel, 168, 395, "Forrige / N\x91ste tryk");
  } else {
    ClearBox(s.screen, kPageLine);
  }
  DrawArrowKeyCaps(s);
  ClearBox(s.screen, kOrderLabels);
  DrawText(s.screen, kMenuLabel, 410, 305, labels.leftRight);
  DrawText(s.screen, kMenuLabel, 410, 320, labels.upDown);
}

void EnterBicolouredFlawScreen(SessionState& s) {
  SelectionState& sel = s.selection;
  FlawState& f = s.flaws;
  f.screenKind = FlawScreenKind::kFrameAndOvalFlaws;
  // A key handed over with the screen (the F6 that opened it) is spent.
  s.shell.keyText.clear();
  ClearScreen(s.screen);
  RefreshValueBicoloured(s);
  NormaliseBicolouredPrinting(s);
  IssueName(s);

  f.flawOrder = FlawOrder::kByPosition;
  f.redrawMarkers.Clear();
  f.pictureLeft = kOvalLeft;
  f.pictureTop = 70;
  f.legendTop = 61;
  s.shell.exitTarget = 0;
  s.info.currentScreen = ScreenCode(ScreenId::kClicheFlaws);

  LoadBicolouredTable(s);
  sel.currentPositionText = FitPositionOnEntry(sel.currentPositionText, s.printing.sheetCount);
  sel.currentPosition = static_cast<int16_t>(PositionOfText(sel.currentPositionText));
  DecodeBicolouredEntry(s);
}

void DrawBicolouredFlawStatic(SessionState& s) {
  DrawBicolouredFlawMenu(s);
  ShowFoot(s);
}

void DrawBicolouredFlawScreen(SessionState& s) {
  FlawState& f = s.flaws;
  SelectionState& sel = s.selection;
  FlawRedrawMarkers& drawn = f.redrawMarkers;
  const FlawOrder order = f.flawOrder;

  // 1. The oval series of the printing.
  const PrintingSeries series = FindOvalSeries(s, sel.currentValue, sel.currentPrinting);
  f.printingSeries = static_cast<int16_t>(series.series);
  f.seriesFirstPrinting = static_cast<int16_t>(series.found ? series.firstPrinting : 0);
  f.seriesLastPrinting = static_cast<int16_t>(series.found ? series.lastPrinting : 0);

  // 2. The title.
  if (order != drawn.order) ClearBox(s.screen, kTitleBox);
  if (order == FlawOrder::kByPosition) {
    DrawText(s.screen, kTitle, 319, 10, kPositionTitle);
  } else {
    DrawText(s.screen, kTitle.In(kNumberOrderTitle), 319, 10,
             order == FlawOrder::kByNumber ? kOvalTitle : kFrameTitle);
  }

  // 3. The value heading, and the oval series limits of a new value.
  if (sel.currentValue != drawn.value) {
    LoadOvalSeriesLimits(s);
    ClearBox(s.screen, kValueHeadingBox);
    DrawText(s.screen, kValueHeading, kOvalX, 35,
             ValueWithCurrency(sel.currentValue) + sel.issueTitle);
  }

  // 4-6. The oval: its record is read afresh for every pass, none for a
  // position without an oval, so nothing of the one before stays.
  const FlawRecord oval =
      f.currentClicheText.empty() ? FlawRecord{} : ReadOvalFlawRecord(s, f.currentClicheText);
  DrawOvalPart(s, oval);

  // 7. The printing and position block by position; in oval order the
  // right panel goes.
  if (order == FlawOrder::kByPosition) {
    const bool changed = sel.currentPrinting != drawn.printing ||
                         sel.currentPositionText != drawn.position ||
                         drawn.order != FlawOrder::kByPosition;
    DrawPrintingAndPosition(s, kPrintingAndPosition, changed);
  } else if (drawn.order == FlawOrder::kByPosition || !drawn.order) {
    ClearBox(s.screen, kPositionBlock);
  }
  if (order == FlawOrder::kByNumber && drawn.order != FlawOrder::kByNumber) {
    ClearBox(s.screen, kRightPanel);
  }

  // 8-9. The frame: a frame without record draws no picture and no markup.
  const ShownFrame frame = CurrentFrame(s);
  if (order == FlawOrder::kFramesByNumber && !frame.period.empty() && sel.framePeriod.empty())
    sel.framePeriod = frame.period;
  const std::string number = FrameNumberText(frame.frame);
  const FlawRecord record =
      number.empty() ? FlawRecord{} : ReadFrameFlawRecord(s, number, frame.period);
  DrawFramePart(s, frame, record);

  // 10-11. The right panel, except in oval order.
  if (order != FlawOrder::kByNumber) {
    DrawPrintingOrderPanel(s, frame);
    DrawWanderingPanel(s, frame, record);
  }

  drawn.value = sel.currentValue;
  drawn.printing = sel.currentPrinting;
  drawn.position = sel.currentPositionText;
  drawn.order = order;
  drawn.cliche = f.currentClicheText;
}

ScreenId BicolouredFlawScreen(SessionState& s) {
  static constexpr ScreenShape kScreen{
      ScreenId::kFrameOvalFlaws, EnterBicolouredFlawScreen, DrawBicolouredFlawStatic,
      DrawBicolouredFlawScreen,  BicolouredFlawKeyLoop,     LeaveBicolouredFlawScreen,
  };
  return RunScreen(s, kScreen);
}

}  // namespace skv
