/*
 * Keeps the issues in one constant table and answers questions about them. The first call that
 * needs the table converts it into records with code page 850 text; these are never changed
 * afterwards, so the pointers and references handed out stay valid. Questions about a letter go
 * through FindIssue, those about a value walk an issue's value list. That list is also the ring
 * ChangeValue steps round, and in the Iceland ring an entry may name the bicoloured issue, so a
 * step can change the issue too.
 */
#include "catalogue/issue_catalogue.h"

#include <array>

#include "data/cp850.h"
#include "screen/primitives.h"
#include "session/session_state.h"

namespace skv {
namespace {

// Written in UTF-8 to read like the catalogue; converted to code page 850
// once, on first use. A value written "T4a" belongs to the bicoloured issue.
struct IssueRow {
  const char* letter;
  bool offered;
  bool bicoloured;
  bool plateNumbered;
  int menuRow;
  const char* title;
  const char* icelandTitle;  // title when icelandGroup is 1
  const char* menuText;
  // A value may stand only once in a row, because ChangeValue finds its place by the value alone
  // and would stop at the first copy. T's list is two literals joined into one; the blank after
  // 100ø keeps it apart from 1c.
  const char* values;  // blank-separated, in list order
  // The state the issue starts from: value, previous and last printing.
  const char* defaultValue;
  const char* defaultPrevious;
  const char* defaultLast;
  PictureAnchor anchor;
  PictureLines pictureLines;
};

// The 1864 issue A, which the catalogue's defaults omit, starts like the
// catalogue's unnamed K row: value 2s with its 7 printings.
// clang-format off
constexpr IssueRow kIssues[] = {
    // letter offered bicoloured plates menu row, titles, menu text
    {"R", false, false, true, 0, " Kvadratisk", " Kvadratisk", "",
     "",
     "4r", "1", "1", {127, 29}, {128, 815}},
    {"C", true, false, true, 1, " Kvadratisk", " Kvadratisk", "Kvadrater. 3 & 4 cents",
     "3c 4c",
     "3c", "1", "1", {127, 29}, {128, 815}},
    {"P", true, false, true, 2, " 1854 Udgaven", " 1854 Udgaven", "1854 udgaven (punkter)",
     "2s 4s 8s 16s",
     "2s", "1", "1", {139, 35}, {140, 818}},
    // L's menu row stays empty: known to the catalogue, not offered.
    {"L", false, false, true, 3, " 1858 Udgaven", " 1858 Udgaven", "",
     "4s 8s",
     "4s", "7", "7", {131, 31}, {132, 818}},
    {"A", true, false, false, 4, " 1864 Udgaven", " 1864 Udgaven", "1864 udgaven",
     "2s 3s 4s 8s 16s",
     "2s", "7", "7", {79, 35}, {80, 865}},
    {"T", true, true, false, 5, " Tofarvet", " Island Ovaltype", "Tofarvet udgave",
     "2s 3s 4s 8s 16s 48s 3ø 4ø 5ø 8ø 12ø 16ø 20ø 25ø 50ø 100ø "
     "1c 3c 4c 5c 7c 10c 12c 14c 50c",
     "2s", "3", "9", {103, 47}, {104, 836}},
    {"V", true, false, false, 6, " Våbentype", " Våbentype", "Våbentypen",
     "1ø 5ø 10ø 15ø 20ø 24ø 1c 2c 5c 8c",
     "1ø", "6", "6", {103, 47}, {104, 836}},
    {"M", true, false, false, 7, " Tjeneste", " Tjeneste", "Tjenestefrimærker",
     "2s 4s 16s 1ø 3ø 4ø 5ø 8ø 10ø 15ø 20ø 32ø",
     "2s", "3", "3", {103, 47}, {104, 836}},
    {"I", true, false, false, 8, " Island Ovaltype", " Island Ovaltype", "Island. Ovaltypen",
     "2s 3s 4s 8s 16s 3a T4a 5a 6a 10a 16a 20a T25a 40a T50a T100a",
     "2s", "1", "1", {103, 47}, {104, 836}},
    {"J", true, false, false, 9, " Island Tjeneste", " Island Tjeneste", "Island. Tjenestemærker",
     "4s 8s 3a 4a 5a 10a 16a 20a 50a",
     "4s", "1", "1", {103, 47}, {104, 836}},
};
// clang-format on

std::vector<IssueValue> SplitValues(const IssueRow& row) {
  std::vector<IssueValue> out;
  // Converted before the split, so ø is already one byte; the blank and the capitals tested below
  // have the same code in both encodings. In row I, "3a T4a 5a" yields I 3a, T 4a and I 5a.
  const std::string text = cp850::FromUtf8(row.values);
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    if (!word.empty()) {
      // A capital in front names the issue the value belongs to.
      if (word.front() >= 'A' && word.front() <= 'Z') {
        out.push_back({word.substr(0, 1), word.substr(1)});
      } else {
        out.push_back({row.letter, word});
      }
    }
    at = end + 1;
  }
  return out;
}

const std::vector<IssueInfo>& IssueTable() {
  // A local static is built at the first call, so the table does not depend on the order in which
  // static data elsewhere are set up.
  static const std::vector<IssueInfo> issues = [] {
    std::vector<IssueInfo> out;
    for (const IssueRow& row : kIssues) {
      IssueInfo issue;
      issue.letter = row.letter;
      issue.offered = row.offered;
      issue.bicoloured = row.bicoloured;
      issue.plateNumbered = row.plateNumbered;
      issue.menuRow = row.menuRow;
      issue.title = cp850::FromUtf8(row.title);
      issue.icelandTitle = cp850::FromUtf8(row.icelandTitle);
      issue.menuText = cp850::FromUtf8(row.menuText);
      issue.values = SplitValues(row);
      issue.defaults = {cp850::FromUtf8(row.defaultValue), row.defaultPrevious, row.defaultLast};
      issue.anchor = row.anchor;
      issue.pictureLines = row.pictureLines;
      out.push_back(std::move(issue));
    }
    return out;
  }();
  return issues;
}

}  // namespace

std::span<const IssueInfo> Issues() { return IssueTable(); }

// The letter is compared as it stands: "t" and an empty text find nothing.
const IssueInfo* FindIssue(std::string_view issueLetter) {
  for (const IssueInfo& issue : IssueTable()) {
    if (issue.letter == issueLetter) return &issue;
  }
  return nullptr;
}

const std::vector<IssueValue>& IssueValues(std::string_view issueLetter) {
  static const std::vector<IssueValue> none;
  const IssueInfo* issue = FindIssue(issueLetter);
  return issue ? issue->values : none;
}

std::string IssueOfValue(std::string_view ringIssue, std::string_view value) {
  for (const IssueValue& entry : IssueValues(ringIssue)) {
    if (entry.value == value) return entry.issueLetter;
  }
  return "";
}

std::string IcelandSwitchIssue(int icelandGroup, std::string_view issueLetter,
                               std::string_view value) {
  if (icelandGroup != 1) return "";
  std::string owner = IssueOfValue(kIcelandIssue, value);
  return owner == issueLetter ? std::string() : owner;
}

bool IsIssueLetter(std::string_view issueLetter) { return FindIssue(issueLetter) != nullptr; }

// Known and offered are different questions: L is in the table, yet gives false here.
bool IsOfferedIssue(std::string_view issueLetter) {
  const IssueInfo* issue = FindIssue(issueLetter);
  return issue != nullptr && issue->offered;
}

bool IsBicolouredIssue(std::string_view issueLetter) {
  const IssueInfo* issue = FindIssue(issueLetter);
  return issue != nullptr && issue->bicoloured;
}

bool IsPlateNumberedIssue(std::string_view issueLetter) {
  const IssueInfo* issue = FindIssue(issueLetter);
  return issue != nullptr && issue->plateNumbered;
}

std::string IssueMenuText(std::string_view issueLetter) {
  const IssueInfo* issue = FindIssue(issueLetter);
  return issue ? issue->menuText : std::string();
}

bool IsIcelandBicolouredValue(std::string_view value) {
  for (const IssueValue& entry : IssueValues(kIcelandIssue)) {
    // The entry's issue decides, not the form of the value: 25a is entered under T, 5a under I.
    if (IsBicolouredIssue(entry.issueLetter) && entry.value == value) return true;
  }
  return false;
}

void IssueName(int icelandGroup, std::string_view issueLetter, std::string& issueTitle) {
  const IssueInfo* issue = FindIssue(issueLetter);
  if (!issue) return;
  issueTitle = icelandGroup == 1 ? issue->icelandTitle : issue->title;
}

// ChangeValue may move issueLetter but leaves issueTitle alone, so the title follows only when
// this is called.
void IssueName(SessionState& s) {
  IssueName(s.selection.icelandGroup, s.selection.issueLetter, s.selection.issueTitle);
}

// Works on the caller's strings in place and alters them only when it returns kMoved. From I 3a,
// Down gives T 4a, and Down again 5a with the letter back at I.
ValueChange ChangeValue(std::string_view keyText, std::string& issueLetter,
                        std::string& currentValue) {
  if (keyText.size() != 1 || (keyText[0] != kValueUpKey && keyText[0] != kValueDownKey)) {
    return ValueChange::kNone;
  }
  // The bicoloured aur values step within the Iceland ring, where they belong.
  const bool iceland = issueLetter == kIcelandIssue ||
                       (IsBicolouredIssue(issueLetter) && IsIcelandBicolouredValue(currentValue));
  const std::vector<IssueValue>& ring = IssueValues(iceland ? kIcelandIssue : issueLetter);
  if (ring.empty()) {
    return FindIssue(issueLetter) ? ValueChange::kBeep : ValueChange::kNone;
  }
  size_t at = 0;
  while (at < ring.size() && ring[at].value != currentValue) ++at;
  if (at == ring.size()) return ValueChange::kNone;
  const size_t count = ring.size();
  // Adding count before taking one away keeps the unsigned index from wrapping below zero. With
  // the two values of C, Up from 3c gives (0 + 2 - 1) % 2 = 1, which is 4c.
  const size_t next = keyText[0] == kValueDownKey ? (at + 1) % count : (at + count - 1) % count;
  currentValue = ring[next].value;
  if (iceland) issueLetter = ring[next].issueLetter;
  return ValueChange::kMoved;
}

void ChangeValue(SessionState& s) {
  if (ChangeValue(s.shell.keyText, s.selection.issueLetter, s.selection.currentValue) ==
      ValueChange::kBeep) {
    Beep(s.screen);
  }
}

}  // namespace skv
