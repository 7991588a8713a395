#include "shell/main_loop.h"

#include <array>
#include <string>

#include "catalogue/catalogue_tables.h"
#include "catalogue/frame_settings.h"
#include "catalogue/issue_catalogue.h"
#include "data/cp850.h"
#include "data/data_format.h"
#include "info/information_pages.h"
#include "screen/primitives.h"
#include "session/data_access.h"
#include "session/screen_setup.h"
#include "session/session_state.h"
#include "shell/settings.h"
#include "shell/start_screen.h"

namespace skv {
namespace {

// Enter on the start screen is remembered in keyText until the next pass has
// saved the settings and looked up the sections.
constexpr std::string_view kPendingEnter = "241245";

// Looks a section up and reports its start (and end) only when it was found.
bool LookUp(SessionState& s, std::string_view name, int32_t& start, int32_t* end = nullptr) {
  s.statusCode = 0;
  FindSection(s, name);
  if (s.statusCode != 0) {
    s.statusCode = 0;
    return false;
  }
  start = s.data.sectionStart;
  if (end != nullptr) *end = s.data.sectionEnd;
  return true;
}

// "RFANTAL": a field that is not used, then one count per frame setting.
void ReadFrameFlawCounts(SessionState& s) {
  int32_t start = 0;
  if (!LookUp(s, s.selection.issueLetter + "RFANTAL", start)) return;
  ReadBytes(s, format::kFrameFlawCountsLead);
  for (int i = 1; i <= format::kFrameFlawCountCount && s.statusCode == 0; ++i) {
    const int16_t count = ReadInt16(s);
    if (s.statusCode != 0) break;
    s.info.frameFlawCounts.At(i, s.statusCode) = count;
  }
  s.statusCode = 0;
  s.info.frameSettingCount = kHighestFrameSetting;
}

// The keys of the start screen that hand control to another screen.
struct ScreenKey {
  const std::string* key;
  ScreenId target;
};

ScreenId DispatchKey(SessionState& s) {
  ShellState& shell = s.shell;
  const std::string& key = shell.keyText;
  if (key.size() == 1) {
    const char letter = static_cast<char>(cp850::ToUpper(static_cast<uint8_t>(key[0])));
    const std::string issue(1, letter);
    if (IsIssueLetter(issue)) {
      if (!IsOfferedIssue(issue)) {
        Beep(s.screen);  // known to the catalogue, not offered
        return ScreenId::kStartScreen;
      }
      s.selection.issueLetter = issue;
      LoadSettings(s);
      return ScreenId::kStartScreen;
    }
    switch (letter) {
      case '1':
      case '2':
      case '3':
        shell.startScreenDrawn = 0;
        s.screen.scaleFactor = static_cast<int16_t>(letter - '0' + 1);
        return ScreenId::kStartScreen;
      case '\r':
        shell.keyText = std::string(kPendingEnter);
        return ScreenId::kStartScreen;
      case '\x1b':
        shell.keyText.clear();
        SaveSettings(s);
        return ScreenId::kEnd;
      default:
        return ScreenId::kStartScreen;
    }
  }
  if (key == keys::kF1 || key == keys::kF2) {
    s.info.helpPage = key == keys::kF1 ? 1 : 2;
    ShowInformationPage(s);
    shell.keyText.clear();
    return s.screen.quit ? ScreenId::kEnd : ScreenId::kStartScreen;
  }
  static const std::array<ScreenKey, 4> kScreenKeys = {{
      {&keys::kF3, ScreenId::kSearch},
      {&keys::kF5, ScreenId::kSheetView},
      {&keys::kF6, ScreenId::kClicheFlaws},
      {&keys::kF7, ScreenId::kComposite},
  }};
  for (const ScreenKey& screenKey : kScreenKeys)
    if (key == *screenKey.key) return screenKey.target;
  if (key == keys::kF8) {
    s.types.typesEntry = 1;
    return ScreenId::kTypes;
  }
  return ScreenId::kStartScreen;
}

}  // namespace

void LookUpIssueSections(SessionState& s) {
  const std::string& issue = s.selection.issueLetter;
  LookUp(s, "AINFOF1", s.info.info1Start, &s.info.info1End);
  LookUp(s, s.selection.icelandGroup == 1 ? std::string("IINFOF2") : issue + "INFOF2",
         s.info.info2Start, &s.info.info2End);
  LookUp(s, issue + "HELARK", s.sections.fullSheetSectionStart);
  ReadFrameFlawCounts(s);
  LookUp(s, issue + "TYPER", s.sections.typesSectionStart);
  LookUp(s, issue + "CSERIER", s.sections.seriesSectionStart);
  s.statusCode = 0;
  FindFrameSection(s);
  s.statusCode = 0;
}

ScreenId StartScreen(SessionState& s) {
  s.shell.startScreenDrawn = 0;
  s.shell.typesPage = 0;
  for (;;) {
    const ScreenId next = MainLoopPass(s);
    if (next != ScreenId::kStartScreen) return next;
    if (s.screen.quit) return ScreenId::kEnd;
  }
}

ScreenId MainLoopPass(SessionState& s) {
  ShellState& shell = s.shell;
  SelectionState& sel = s.selection;

  SaveSettings(s);
  LookUpIssueSections(s);
  IssueName(s);
  if (shell.keyText == kPendingEnter) {
    shell.keyText.clear();
    return ScreenId::kSheetView;
  }

  if (s.screen.windowScale != s.screen.scaleFactor) {
    CreateProgramWindow(s);
    if (s.screen.platform == nullptr || !s.screen.platform->HasWindow()) return ScreenId::kEnd;
    // A new window starts without search results. Other passes keep them, so
    // that the search screen shows the same list when the user comes back to
    // it with the same value and printing.
    s.search.foundCount = -1;
    s.search.resultLineCount = -1;
    // A new window is blank, so the whole start screen goes into it.
    shell.startScreenDrawn = 0;
  }
  s.screen.windowScale = s.screen.scaleFactor;

  RefreshCatalogueData(s);
  RenewFonts(s);
  s.statusCode = 0;
  DrawStartScreen(s);

  shell.watermarkSide = 0;
  shell.keyText.clear();
  shell.keyText = WaitKey(s.screen);
  if (s.screen.quit) return ScreenId::kEnd;  // the settings were saved at the start of this pass

  shell.fromStartScreen = 1;
  if (shell.keyText == keys::kUp) shell.keyText = std::string(1, kValueUpKey);
  if (shell.keyText == keys::kDown) shell.keyText = std::string(1, kValueDownKey);

  shell.previousValue = sel.currentValue;
  ChangeValue(s);
  if (sel.currentValue != shell.previousValue) {
    sel.currentPrinting = "1";
    sel.previousPrinting = "1";
  }

  shell.exitTarget = 1;
  s.printing.loadedIssue.clear();
  s.printing.loadedValue.clear();
  return DispatchKey(s);
}

}  // namespace skv
