// The Danish texts of the demonstration data set: the information pages (F1
// and F2), the issues' information lines at the foot of the screens and the
// printing-information lines. Every text says that it is demonstration
// material written by the Skivora developers, not philatelic reference.
// Lines are UTF-8; the compiler turns them into code page 850.
#pragma once

#include <string>
#include <vector>

#include "tools/sample/sample_catalogue.h"

namespace skv::sample {

// Widest line of an information page that still fits the window.
inline constexpr size_t kInfoPageColumns = 78;
// Lines of an issue's information section (eight per screen).
inline constexpr int kIssueLineCount = 32;

// "AINFOF1": the program, its keys and its functions.
std::vector<std::string> GeneralInformationPage();

// issue letter + "INFOF2": about the issue ("IINFOF2" also serves the
// bicoloured aur values of the Iceland group).
std::vector<std::string> IssueInformationPage(char issueLetter);

// issue letter + "INFOF0": 32 lines, 1-8 search screen, 9-16 sheet view,
// 17-24 cliché-flaw screen, 25-32 composite clichés. The lines the program
// fills itself are left empty.
std::vector<std::string> IssueInformationLines(char issueLetter);

// The printing-information lines of one printing (at most seven).
std::vector<std::string> PrintingInformation(const SampleValue& value, const std::string& printing);

// The labels of a value's printings: "1" to the count, and for 20 øre of the
// bicoloured issue, whose first printing the program calls "1a", that too.
std::vector<std::string> PrintingLabels(const SampleValue& value);

// The section name of a printing: issue letter + "D" + value + printing, a
// final "ø" of the value written "O", cut to eight characters.
std::string PrintingSectionName(const SampleValue& value, const std::string& printing);

}  // namespace skv::sample
