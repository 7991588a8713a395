// The issues the program knows, in one table: the letter, whether the start
// screen offers it and where its menu row stands, its titles and menu text,
// its values in list order, the state a new issue starts from, and where
// and how tall its stamp pictures are drawn. Up and Down step through the
// values on the start screen.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace skv {

struct SessionState;

// Up and Down as the start screen hands them over (codes 24 and 25).
inline constexpr char kValueUpKey = '\x18';
inline constexpr char kValueDownKey = '\x19';

// One entry of an issue's value list. The Iceland list carries four values of
// the bicoloured issue (4a, 25a, 50a, 100a); their entries name issue "T".
struct IssueValue {
  std::string issueLetter;
  std::string value;  // code page 850, e.g. "50\x9b"
};

// The remembered state of an issue that has none of its own yet.
struct IssueDefaults {
  std::string currentValue;
  std::string previousPrinting;
  std::string lastPrinting;
};

// Where the start screen puts the top-left corner of the issue's stamp
// picture, in pixels at scale k: pictureRowY = round(k x rowQuarters / 4),
// pictureOriginX = floor(k x originHalves / 2).
struct PictureAnchor {
  int rowQuarters = 103;
  int originHalves = 47;
};

// The range of picture lines of the issue's stamp pictures; only the count
// (last - first + 1) is drawn.
struct PictureLines {
  int first = 104;
  int last = 836;
  constexpr int Count() const { return last - first + 1; }
};

struct IssueInfo {
  std::string letter;       // "C", "T", ...
  bool offered = false;     // chosen on the start screen; R and L only beep
  bool bicoloured = false;  // its screens are the bicoloured twins
  // Its sheets were printed from numbered plates: R, C, P and L. Their
  // numerals I-VIII name the sheets of a position and the cliché labels,
  // and a cliché number of theirs without record has no flaw recorded
  // (elsewhere it is not in use).
  bool plateNumbered = false;
  int menuRow = 0;           // 1 the top row of the start screen's menu; 0 none
  std::string title;         // issueTitle, code page 850
  std::string icelandTitle;  // issueTitle when icelandGroup is 1
  std::string menuText;      // "" for an issue that is not offered
  std::vector<IssueValue> values;
  IssueDefaults defaults;
  PictureAnchor anchor;
  PictureLines pictureLines;
};

// Every issue, in the start screen's menu order (R first, without a row).
std::span<const IssueInfo> Issues();
// The issue of a letter (upper case), nullptr for a letter the catalogue
// does not know.
const IssueInfo* FindIssue(std::string_view issueLetter);

// The value list of an issue in list order; empty for R and for letters the
// catalogue does not know.
const std::vector<IssueValue>& IssueValues(std::string_view issueLetter);

// The issue an entry of an issue's value ring belongs to: the ring's own
// issue, or the bicoloured issue for its four aur values in the Iceland
// ring. "" when the value is not in the ring.
std::string IssueOfValue(std::string_view ringIssue, std::string_view value);

// The issue a value typed at a value prompt belongs to when that is not the
// issue shown: in the Iceland group (icelandGroup 1) the ring holds the
// Iceland issue's values and four aur values of the bicoloured issue, and a
// value of the other issue than issueLetter is shown in that issue's
// screens ("T" for "25a" typed on an Iceland screen, "I" for "3a" typed on a
// bicoloured one). "" when the value stays with issueLetter, is not in the
// ring, or the group is not the Iceland group.
std::string IcelandSwitchIssue(int icelandGroup, std::string_view issueLetter,
                               std::string_view value);

// True for the letters of the catalogue: R C P L A T V M I J.
bool IsIssueLetter(std::string_view issueLetter);

// True for the letters the start screen offers: C P A T V M I J.
bool IsOfferedIssue(std::string_view issueLetter);

// True for the bicoloured issue, whose screens are the bicoloured twins.
bool IsBicolouredIssue(std::string_view issueLetter);

// True for the issues printed from numbered plates: R C P L.
bool IsPlateNumberedIssue(std::string_view issueLetter);

// The issue the program starts with when there are no settings at all.
inline constexpr std::string_view kFirstRunIssue = "T";
// The Iceland issue, whose value ring holds four aur values of the
// bicoloured issue (the Iceland group); the settings keep those under it.
inline constexpr std::string_view kIcelandIssue = "I";

// The start-screen menu text of an issue ("" for R and L, which the start
// screen does not offer, and for unknown letters).
std::string IssueMenuText(std::string_view issueLetter);

// True for the four aur values that belong to the bicoloured issue and the
// Iceland group at the same time.
bool IsIcelandBicolouredValue(std::string_view value);

// issueTitle of an issue; issue T in the Iceland group is titled like
// Iceland. Any other letter leaves issueTitle unchanged.
void IssueName(int icelandGroup, std::string_view issueLetter, std::string& issueTitle);
void IssueName(SessionState& s);

enum class ValueChange {
  kNone,   // not an Up/Down key, or the value is not in the issue's list
  kMoved,  // currentValue (and perhaps issueLetter) changed
  kBeep,   // the issue has no values (R)
};

// Down moves to the next value, Up to the previous one, round the ring. In
// the Iceland ring the issue letter follows the entry reached (I <-> T).
ValueChange ChangeValue(std::string_view keyText, std::string& issueLetter,
                        std::string& currentValue);
// The same on the session's keyText, issueLetter and currentValue; beeps for R.
void ChangeValue(SessionState& s);

}  // namespace skv
