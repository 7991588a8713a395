// The text displays several screens share: the scrollable information pages
// of F1 and F2, the issue's information lines at the foot of the sheet view,
// the cliche-flaw screen and the composite cliches, and the lines that
// describe the printing shown.
#pragma once

#include <string>
#include <vector>

namespace skv {

struct SessionState;

// The page of s.info.helpPage (1 "AINFOF1", 2 the issue's INFOF2 section).
// Modal: it owns the window until Enter, Esc or the window is closed, and
// then puts the window back exactly as it found it.
void ShowInformationPage(SessionState& s);

// The eight issue lines from firstLine: 9 sheet view, 17 cliche-flaw screen,
// 25 composite cliches. Any other first line draws nothing.
void ShowIssueLines(SessionState& s, int firstLine);

// The printing-information lines of the current value and printing.
void ShowPrintingInfo(SessionState& s);
// Their texts, at most maxLines of them, up to the section's end record;
// none when the printing has no section (statusCode then says so).
std::vector<std::string> PrintingInfoLines(SessionState& s, int maxLines);
// Their section: issue letter + "D" + value + printing, with a final "ø" of
// the value written "O", cut to 8 characters.
std::string PrintingInfoSectionName(const SessionState& s);

}  // namespace skv
