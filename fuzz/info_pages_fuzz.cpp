// The texts of the information sections: the pages of F1 and F2 scrolled
// through with the keys they know, the issue lines at the foot of the
// screens, the search screen's lines and the printing information. The
// input chooses which of these reads it, the page, the screen and the
// printing; the rest is the text, used as each of these sections at once.
// One reader an input keeps the inputs quick: drawing the pages takes most
// of the time. The window is the smallest: what a page reads does not
// depend on the scale (the glyph-set target covers drawing at every scale).
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "data/data_format.h"
#include "fuzz/fuzz_support.h"
#include "info/information_pages.h"
#include "platform/headless/key_script.h"
#include "screen/primitives.h"
#include "search/search_screen.h"
#include "session/screen_setup.h"
#include "shell/main_loop.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const int reader = input.ConsumeIntegralInRange<int>(0, 3);
  const int16_t page = input.ConsumeBool() ? 1 : 2;
  constexpr int scale = 2;
  const int16_t screen = input.ConsumeIntegralInRange<int16_t>(5, 7);
  const bool blocked = input.ConsumeBool();
  const std::string printing = std::to_string(input.ConsumeIntegralInRange<int>(1, 12));
  const std::string text = input.ConsumeRemainingBytesAsString();

  const std::string glyphs = skv::fuzz::DotGlyphSet(skv::format::kSmallGlyphRecordSize);
  skv::fuzz::FuzzSession session(skv::fuzz::DataImage({{"0a020", glyphs},
                                                       {"0a025", glyphs},
                                                       {"0a028", glyphs},
                                                       {"0a038", glyphs},
                                                       {"AINFOF1", text},
                                                       {"AINFOF2", text},
                                                       {"AINFOF0", text},
                                                       {"AD2s" + printing, text}}),
                                 scale);
  skv::SessionState& s = session.s;
  s.selection.issueLetter = "A";
  s.selection.currentValue = "2s";
  s.selection.currentPrinting = printing;
  s.shell.versionLine = "SKIVORA Version 7.01";
  skv::RenewFonts(s);
  skv::LookUpIssueSections(s);

  switch (reader) {
    case 0: {
      // The moves of the pages, each to its limit, then Esc.
      const skv::KeyScript keys = skv::ParseKeyScript("End PgUp Down x Esc");
      session.platform.SetScript(keys.steps);
      s.info.helpPage = page;
      skv::ShowInformationPage(s);
      SKV_FUZZ_CHECK(s.info.infoTopLine >= 0);
      SKV_FUZZ_CHECK(s.info.infoTopLine <= std::max(s.info.infoMaxTop, 0));
      break;
    }
    case 1:
      s.info.numberOrderBlocked = blocked;
      s.remembered.compositeMode = 2;
      s.info.compositeText = "A";
      for (int firstLine : {9, 17, 25}) skv::ShowIssueLines(s, firstLine);
      break;
    case 2:
      s.info.currentScreen = screen;
      skv::ShowPrintingInfo(s);
      break;
    default:
      skv::DrawSearchScreen(s);  // its eight lines below the bar
      break;
  }
  return 0;
}
