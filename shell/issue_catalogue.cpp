/*
 * Holds a fixed table of stamp issues and answers questions about it: which values an issue has,
 * what its titles are, and which value comes next when the user steps through them. The table is
 * converted once into code page 850 strings, and the lookups search that shared, unchanging list
 * by issue letter. Values form a ring per issue, and a ring may carry entries that belong to
 * another issue, so each entry keeps its own letter. Stepping can therefore change both the
 * current value and the issue letter in the session.
 */
#include "shell/issue_catalogue.h"

#include <array>

#include "data/cp850.h"
#include "screen/primitives.h"
#include "shell/session_state.h"

namespace skv {
namespace {

// Written in UTF-8 to read like the catalogue; converted to code page 850
// once, on first use. A value written "T 4a" belongs to the bicoloured issue.
struct IssueRow {
  const char* letter;
  const char* title;
  const char* icelandTitle;  // title when icelandGroup is 1
  const char* menuText;
  const char* values;  // blank-separated, in list order
};

// The order of the values is the order in which ChangeValue steps. A value text must occur once
// per row, since the searches stop at the first match and a second copy would send stepping back
// to the first.
constexpr IssueRow kIssues[] = {
    {"R", " Kvadratisk", " Kvadratisk", "", ""},
    {"C", " Kvadratisk", " Kvadratisk", "Kvadrater. 3 & 4 cents", "3c 4c"},
    {"P", " 1854 Udgaven", " 1854 Udgaven", "1854 udgaven (punkter)", "2s 4s 8s 16s"},
    {"L", " 1858 Udgaven", " 1858 Udgaven", "", "4s 8s"},
    {"A", " 1864 Udgaven", " 1864 Udgaven", "1864 udgaven", "2s 3s 4s 8s 16s"},
    {"T", " Tofarvet", " Island Ovaltype", "Tofarvet udgave",
     "2s 3s 4s 8s 16s 48s 3ø 4ø 5ø 8ø 12ø 16ø 20ø 25ø 50ø 100ø "
     "1c 3c 4c 5c 7c 10c 12c 14c 50c"},
    {"V", " Våbentype", " Våbentype", "Våbentypen", "1ø 5ø 10ø 15ø 20ø 24ø 1c 2c 5c 8c"},
    {"M", " Tjeneste", " Tjeneste", "Tjenestefrimærker",
     "2s 4s 16s 1ø 3ø 4ø 5ø 8ø 10ø 15ø 20ø 32ø"},
    {"I", " Island Ovaltype", " Island Ovaltype", "Island. Ovaltypen",
     "2s 3s 4s 8s 16s 3a T4a 5a 6a 10a 16a 20a T25a 40a T50a T100a"},
    {"J", " Island Tjeneste", " Island Tjeneste", "Island. Tjenestemærker",
     "4s 8s 3a 4a 5a 10a 16a 20a 50a"},
};

struct Issue {
  std::string letter;
  std::string title;
  std::string icelandTitle;
  std::string menuText;
  std::vector<IssueValue> values;
};

std::vector<IssueValue> SplitValues(const IssueRow& row) {
  std::vector<IssueValue> out;
  const std::string text = cp850::FromUtf8(row.values);
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    if (!word.empty()) {
      if (word.front() == 'T' && std::string_view(row.letter) != "T") {
        out.push_back({"T", word.substr(1)});
      } else {
        out.push_back({row.letter, word});
      }
    }
    at = end + 1;
  }
  return out;
}

// Built on the first call and not changed afterwards, so pointers and references into it stay
// valid for later callers.
const std::vector<Issue>& Issues() {
  static const std::vector<Issue> issues = [] {
    std::vector<Issue> out;
    for (const IssueRow& row : kIssues) {
      out.push_back({row.letter, cp850::FromUtf8(row.title), cp850::FromUtf8(row.icelandTitle),
                     cp850::FromUtf8(row.menuText), SplitValues(row)});
    }
    return out;
  }();
  return issues;
}

const Issue* FindIssue(std::string_view letter) {
  for (const Issue& issue : Issues()) {
    if (issue.letter == letter) return &issue;
  }
  return nullptr;
}

}  // namespace

// An unknown letter yields a shared empty list, so the returned reference is valid in either case.
const std::vector<IssueValue>& IssueValues(std::string_view issueLetter) {
  static const std::vector<IssueValue> none;
  const Issue* issue = FindIssue(issueLetter);
  return issue ? issue->values : none;
}

// The value must be in code page 850, like the table after conversion. In ring I, "25a" gives "T"
// and "40a" gives "I"; a value outside the ring gives an empty string.
std::string IssueOfValue(std::string_view ringIssue, std::string_view value) {
  for (const IssueValue& entry : IssueValues(ringIssue)) {
    if (entry.value == value) return entry.issueLetter;
  }
  return "";
}

bool IsIssueLetter(std::string_view issueLetter) { return FindIssue(issueLetter) != nullptr; }

bool IsBicolouredIssue(std::string_view issueLetter) { return issueLetter == "T"; }

std::string IssueMenuText(std::string_view issueLetter) {
  const Issue* issue = FindIssue(issueLetter);
  return issue ? issue->menuText : std::string();
}

bool IsIcelandBicolouredValue(std::string_view value) {
  for (const IssueValue& entry : IssueValues("I")) {
    if (entry.issueLetter == "T" && entry.value == value) return true;
  }
  return false;
}

// An unknown letter leaves issueTitle as it was.
void IssueName(int icelandGroup, std::string_view issueLetter, std::string& issueTitle) {
  const Issue* issue = FindIssue(issueLetter);
  if (!issue) return;
  issueTitle = icelandGroup == 1 ? issue->icelandTitle : issue->title;
}

void IssueName(SessionState& s) {
  IssueName(s.selection.icelandGroup, s.selection.issueLetter, s.selection.issueTitle);
}

ValueChange ChangeValue(std::string_view keyText, std::string& issueLetter,
                        std::string& currentValue) {
  if (keyText.size() != 1 || (keyText[0] != kValueUpKey && keyText[0] != kValueDownKey)) {
    return ValueChange::kNone;
  }
  // The bicoloured aur values step within the Iceland ring, where they belong.
  const bool iceland =
      issueLetter == "I" || (issueLetter == "T" && IsIcelandBicolouredValue(currentValue));
  const std::vector<IssueValue>& ring = IssueValues(iceland ? "I" : issueLetter);
  // A known issue without values, such as R, beeps; an unknown letter does nothing.
  if (ring.empty()) {
    return FindIssue(issueLetter) ? ValueChange::kBeep : ValueChange::kNone;
  }
  size_t at = 0;
  while (at < ring.size() && ring[at].value != currentValue) ++at;
  if (at == ring.size()) return ValueChange::kNone;
  const size_t count = ring.size();
  // Adding count before subtracting keeps the unsigned index from wrapping below zero: in ring P,
  // up from "2s" gives (0 + 4 - 1) % 4 = 3, which is "16s".
  const size_t next = keyText[0] == kValueDownKey ? (at + 1) % count : (at + count - 1) % count;
  currentValue = ring[next].value;
  // Down from "3a" reaches "4a" and sets the letter to T; the next step down reaches "5a" and sets
  // it back to I.
  if (iceland) issueLetter = ring[next].issueLetter;
  return ValueChange::kMoved;
}

// Only the letter and value are updated here; issueTitle keeps its text until IssueName is called.
void ChangeValue(SessionState& s) {
  if (ChangeValue(s.shell.keyText, s.selection.issueLetter, s.selection.currentValue) ==
      ValueChange::kBeep) {
    Beep(s);
  }
}

}  // namespace skv
