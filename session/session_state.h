// The one record that holds the program's state. It is created once at
// start-up and every screen works on it; its fields are grouped by the part
// of the program that owns them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "composite/composite_state.h"
#include "data/data_state.h"
#include "editor/line_editor_state.h"
#include "flaws/flaw_state.h"
#include "info/information_state.h"
#include "screen/screen_state.h"
#include "search/printing_state.h"
#include "search/search_state.h"
#include "session/bounded_array.h"
#include "session/screen_routes.h"
#include "sheet/sheet_state.h"
#include "types/types_state.h"

namespace skv {

// Identity and the start screen's own fields.
struct ShellState {
  std::string baseName;     // "SKV701"
  std::string versionText;  // "7.01"
  std::string versionLine;  // "SKIVORA Version 7.01"
  std::string ownerNotice;  // code 0 followed by the notice text
  std::string keyText;      // the last key read; "241245" marks a pending Enter
  int16_t startScreenDrawn = 0;
  std::string previousValue;
  int16_t fromStartScreen = 0;
  int16_t typesPage = 0;
  int16_t watermarkSide = 0;
  int16_t exitTarget = 0;
  // The console was told that the settings file cannot be read, or that
  // the last save failed (said again after a save that worked).
  bool settingsUnreadableReported = false;
  bool settingsSaveFailureReported = false;
  // The routes the dispatcher runs on; empty until it runs (the program's
  // routes are used then).
  RouteTable routes;
};

// The issue, value and printings the user has chosen; every screen reads them
// and the settings file remembers them per issue.
struct SelectionState {
  std::string issueLetter;       // "T", "C", ...
  std::string currentValue;      // "2s", "5\x9b" (5 øre), ...
  std::string currentPrinting;   // "1"
  std::string previousPrinting;  // "3"
  std::string lastPrinting;      // number of printings of the value
  int16_t valueKnown = 0;
  int16_t icelandGroup = 0;  // 1 for the Iceland aur values of issue T
  std::string issueTitle;
  std::string currentPositionText;  // "A12", "B37" or "12" on a single sheet
  int16_t currentPosition = 0;      // 1-400: A 1-100, B 101-200, C 201-300, D 301-400
  std::string framePeriod;          // "1" or "2" for the bicoloured frame settings
};

// The criteria of the search screens. Arrays are indexed by the stamp of the
// strip, 1..3; element 0 is not used.
struct SearchCriteriaState {
  int16_t stripLength = 0;  // 1 single stamp, 2 pair, 3 strip of three
  std::array<std::string, 4> columnCriterion;
  std::array<std::string, 4> typeCriterion;
  std::array<std::string, 4> clicheCriterion;
  std::array<std::string, 4> frameTypeCriterion;  // bicoloured issue
  std::array<std::string, 4> frameCriterion;      // bicoloured issue
  int16_t includeUnknownTypes = 0;                // 1 "Incl.": positions typed "?" pass
};

// Colours of the stamp picture of the current value and where it is drawn.
struct PictureState {
  Colour stampColour = 0;      // the value (centre of a bicoloured stamp)
  Colour frameColour = 0;      // frame of a bicoloured stamp
  Colour pictureColour = 0;    // the picture being drawn; 1/2 select centre/frame
  int32_t pictureOriginX = 0;  // pixels
  int32_t pictureRowY = 0;     // pixels, advanced while a picture is drawn
};

// State of the sheet view and the composite-cliche screens that outlives the
// screens (the settings file keeps it per issue).
struct RememberedScreenState {
  int16_t printingInfoShown = 0;       // 1 the printing description, 0 the issue text
  std::string compositeKey;            // composite set shown last
  std::string compositeKeyBicoloured;  // frame setting label of the bicoloured screen
  int16_t compositeMode = 0;
  int16_t compositePage = 0;
  int16_t compositePageBicoloured = 0;
};

// Sections of the current issue that the main loop looks up on every pass
// for the screens that read them.
struct IssueSectionState {
  int32_t fullSheetSectionStart = 0;  // issue + "HELARK", sheet views
  int32_t typesSectionStart = 0;      // issue + "TYPER", type pages
  int32_t seriesSectionStart = 0;     // issue + "CSERIER", cliche series
};

struct SessionState {
  SessionState() { ConnectScreen(); }
  // The screen state points into the session, so a session is never copied
  // or moved.
  SessionState(const SessionState&) = delete;
  SessionState& operator=(const SessionState&) = delete;

  // The screen primitives read glyphs and pictures from the session's data
  // file and report a failure in its status register. Done at construction;
  // again only by code that builds s.screen afresh.
  void ConnectScreen() {
    screen.dataFile = &data.file;
    screen.status = &statusCode;
  }

  int16_t statusCode = 0;  // shared status register

  ShellState shell;
  IssueSectionState sections;
  SelectionState selection;
  SearchCriteriaState criteria;
  PictureState picture;
  RememberedScreenState remembered;
  DataState data;
  ScreenState screen;
  InformationState info;
  LineEditorState editor;
  PrintingState printing;
  SearchResultState search;
  TypesState types;
  FlawState flaws;
  SheetState sheet;
  CompositeState composite;
};

}  // namespace skv
