#include "shell/looked_up_sections.h"

#include <set>

#include "catalogue/issue_catalogue.h"
#include "catalogue/printing_steps.h"
#include "catalogue/stamp_pictures.h"
#include "composite/composite_sets.h"
#include "data/composite_names.h"
#include "data/cp850.h"
#include "data/data_file.h"
#include "flaws/frame_setting_records.h"
#include "screen/primitives.h"

namespace skv {
namespace {

using Names = std::vector<std::string>;

bool Classic(const LookupSubject& s) { return !IsBicolouredIssue(s.issueLetter); }
bool Bicoloured(const LookupSubject& s) { return IsBicolouredIssue(s.issueLetter); }
// The bicoloured aur values of the Iceland row.
bool IcelandBicoloured(const LookupSubject& s) {
  return Bicoloured(s) && s.ringIssue != s.issueLetter;
}
std::string UpperValue(const LookupSubject& s) { return cp850::ToUpper(s.value); }
// The value has cliché flaws: the flaw screen takes it and reads its series.
bool HasClicheFlaws(const LookupSubject& s) {
  return !InitialClicheNumber(s.issueLetter + s.value).empty();
}

// clang-format off
const LookedUpSection kLookedUpSections[] = {
    // The main loop and the screens' text.
    {"the glyph set", LookupScope::kProgram, WhenMissing::kError,
     [](const LookupSubject&) { return GlyphSetSectionNames(); }},
    {"the information page F1", LookupScope::kProgram, WhenMissing::kError,
     [](const LookupSubject&) { return Names{"AINFOF1"}; }},
    {"the logo of the start screen", LookupScope::kProgram, WhenMissing::kWarning,
     [](const LookupSubject&) { return Names{"SKIVORA"}; }},
    // Without its own page F2 the program shows the page of the issue before.
    {"the information page F2", LookupScope::kIssue, WhenMissing::kError,
     [](const LookupSubject& s) { return Names{s.ringIssue + "INFOF2"}; }},
    {"the issue lines of the screens", LookupScope::kValue, WhenMissing::kWarning,
     [](const LookupSubject& s) { return Names{s.issueLetter + "INFOF0"}; }},
    // Read on every pass of the start screen; without it the counts of the
    // issue before stay.
    {"the frame-flaw counts", LookupScope::kValue, WhenMissing::kError,
     [](const LookupSubject& s) { return Names{s.issueLetter + "RFANTAL"}; }},
    // Without its picture the start screen puts the issue back to its defaults.
    {"the stamp picture", LookupScope::kValue, WhenMissing::kError,
     [](const LookupSubject& s) { return Names{s.issueLetter + s.value}; }},
    {"the frame picture", LookupScope::kValue, WhenMissing::kWarning,
     [](const LookupSubject& s) { return Classic(s) ? Names{} : Names{FramePictureName(s.value)}; }},
    // The search, the sheet view and the cliché tables; the bicoloured
    // printing data hold the ovals and name the frame settings.
    {"the printing data", LookupScope::kValue, WhenMissing::kError,
     [](const LookupSubject& s) { return Names{s.issueLetter + UpperValue(s) + "DAT"}; }},
    {"the sheet lines", LookupScope::kValue, WhenMissing::kWarning,
     [](const LookupSubject& s) { return Names{s.issueLetter + UpperValue(s) + "DAU"}; }},
    // The frames of the bicoloured screens: without them no frame is shown.
    {"the frame settings", LookupScope::kValue, WhenMissing::kError,
     [](const LookupSubject& s) { return Bicoloured(s) ? Names{std::string(kFrameSettingsSection)} : Names{}; }},
    // Read from wherever the start before left it: another issue's records.
    {"the full-sheet lines of the frame settings", LookupScope::kValue, WhenMissing::kError,
     [](const LookupSubject& s) { return Bicoloured(s) ? Names{FullSheetSectionName(s.issueLetter)} : Names{}; }},
    {"the printing order of the frame settings", LookupScope::kValue, WhenMissing::kWarning,
     [](const LookupSubject& s) { return Bicoloured(s) ? Names{PrintingOrderSectionName(s.issueLetter)} : Names{}; }},
    {"the series subtitles of the frame settings", LookupScope::kValue, WhenMissing::kWarning,
     [](const LookupSubject& s) { return Bicoloured(s) ? Names{SettingSeriesSectionName(s.issueLetter)} : Names{}; }},
    {"the oval series table", LookupScope::kValue, WhenMissing::kError,
     [](const LookupSubject& s) { return Bicoloured(s) ? Names{s.issueLetter + "CSERIER"} : Names{}; }},
    {"the oval series limits", LookupScope::kValue, WhenMissing::kError,
     [](const LookupSubject& s) { return Bicoloured(s) ? Names{s.issueLetter + s.value + "0"} : Names{}; }},
    // Drawn over the ovals of the composite clichés of the Iceland values.
    {"the oval overlay of the composite clichés", LookupScope::kValue, WhenMissing::kWarning,
     [](const LookupSubject& s) { return IcelandBicoloured(s) ? Names{std::string(kIcelandOvalOverlaySection)} : Names{}; }},
    // The cliché-flaw screen.
    {"the cliché series table", LookupScope::kValue, WhenMissing::kError,
     [](const LookupSubject& s) { return HasClicheFlaws(s) ? Names{s.issueLetter + "CSERIER"} : Names{}; }},
    {"the cliché series limits", LookupScope::kValue, WhenMissing::kError,
     [](const LookupSubject& s) { return HasClicheFlaws(s) ? Names{s.issueLetter + s.value + "0"} : Names{}; }},
    // The type pages (F8): without the section of the row's issue F8 beeps.
    // The Iceland row keeps its bicoloured aur values in ITYPER too.
    {"the type pages", LookupScope::kIssue, WhenMissing::kError,
     [](const LookupSubject& s) { return Names{TypesSectionOf(s)}; }},
    {"the watermark drawing", LookupScope::kProgram, WhenMissing::kError,
     [](const LookupSubject&) { return Names{"SKVVM"}; }},
    // The composite clichés. Which series have sets the data say; the cliché
    // types of A 2 and 4 skilling are one set each, named from number 1 on.
    // Without it M on that screen shows "Samlekliché ikke fundet".
    {"the cliché types of the composite clichés", LookupScope::kValue, WhenMissing::kWarning,
     [](const LookupSubject& s) { return HasCompositeClicheTypes(s.issueLetter, s.value) ? Names{CompositeSectionName(CompositeSetPrefix(s.issueLetter, s.value, true, 1), 1)} : Names{}; }},
};
// clang-format on

// Every subject of a scope, in the start screen's order.
std::vector<LookupSubject> Subjects(LookupScope scope) {
  std::vector<LookupSubject> subjects;
  if (scope == LookupScope::kProgram) return {LookupSubject{}};
  for (const IssueInfo& issue : Issues()) {
    if (!issue.offered) continue;
    if (scope == LookupScope::kIssue) {
      subjects.push_back({issue.letter, issue.letter, ""});
      continue;
    }
    for (const IssueValue& value : issue.values)
      subjects.push_back({issue.letter, value.issueLetter, value.value});
  }
  return subjects;
}

std::string Key(const std::string& name) {
  const SectionKey key = SectionName(name);
  return key.group + key.name;
}

}  // namespace

std::string TypesSectionOf(const LookupSubject& subject) { return subject.ringIssue + "TYPER"; }

bool BicolouredTypePages(const LookupSubject& subject) {
  return IsBicolouredIssue(subject.issueLetter) && subject.ringIssue == subject.issueLetter;
}

std::vector<LookupSubject> ValueSubjects() { return Subjects(LookupScope::kValue); }

std::span<const LookedUpSection> LookedUpSections() { return kLookedUpSections; }

std::vector<NeededSection> NeededSections() {
  std::vector<NeededSection> needed;
  std::set<std::string> seen;
  for (const LookedUpSection& row : kLookedUpSections) {
    for (const LookupSubject& subject : Subjects(row.scope)) {
      for (const std::string& name : row.names(subject)) {
        if (seen.insert(Key(name)).second) needed.push_back({name, &row, subject});
      }
    }
  }
  return needed;
}

std::string DescribeSubject(const LookedUpSection& row, const LookupSubject& subject) {
  switch (row.scope) {
    case LookupScope::kProgram:
      return "the program";
    case LookupScope::kIssue:
      return "issue " + subject.ringIssue;
    case LookupScope::kValue:
      break;
  }
  std::string text = subject.issueLetter + " " + cp850::ToUtf8(subject.value);
  if (subject.ringIssue != subject.issueLetter)
    text += " (in the row of issue " + subject.ringIssue + ")";
  return text;
}

std::vector<PrintingDataSection> PrintingDataSections() {
  std::vector<PrintingDataSection> sections;
  std::set<std::string> seen;
  for (const LookupSubject& subject : Subjects(LookupScope::kValue)) {
    if (!Classic(subject)) continue;
    const std::string name = subject.issueLetter + UpperValue(subject) + "DAT";
    if (seen.insert(Key(name)).second)
      sections.push_back({subject.issueLetter, subject.value, name});
  }
  return sections;
}

}  // namespace skv
