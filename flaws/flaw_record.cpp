/*
 * Turns the raw bytes of a tagged section into a FlawRecord, and that record's text fields into
 * structured lists. MakeFlawKey joins value and number into a key, FlawSectionName converts the
 * key's number into a section name, and ReadFlawRecordSection looks the name up through the
 * session before ParseFlawRecord cuts out the fields. SplitOccurrences, ParseFlawMarkup and
 * DecodeFlawPicture work on the strings of a finished record and need no session. A record that
 * cannot be found or parsed comes back with present false and empty fields.
 */
#include "flaws/flaw_record.h"

#include <algorithm>

#include "catalogue/catalogue_tables.h"
#include "data/text.h"
#include "session/data_access.h"
#include "session/section_view.h"
#include "session/session_state.h"

namespace skv {
namespace {

constexpr char kEscape = format::kTagEscape;
constexpr size_t kTagSize = format::kTagSize;  // ESC, "*", letter
constexpr size_t kMinimumRecord = 10;
constexpr size_t kMinimumPicture = 10;
constexpr int kDigitBase = 32;
constexpr int kLargestNumber = kLargestFlawNumber;  // "WW"
static_assert(kLargestNumber == kDigitBase * (kDigitBase + 1));

constexpr char kSmallOSlash = '\x9b';    // ø
constexpr char kCapitalOSlash = '\x9d';  // Ø

// Takes 0 to 32, one more value than an ordinary base-32 digit has: 10 gives "A" and 32 gives "W".
char Base32Digit(int digit) {
  return static_cast<char>(digit < 10 ? '0' + digit : 'A' + (digit - 10));
}

// The search starts at offset 1 because byte 0 of a record is its orientation. The result is the
// position of the ESC, so callers add kTagSize to reach the text.
size_t FindTag(std::string_view window, char letter) {
  const char tag[kTagSize] = {kEscape, '*', letter};
  return window.find(std::string_view(tag, kTagSize), 1);
}

// The text behind a tag (and the lead bytes behind it) up to the next tag,
// or "" (see ParseFlawRecord).
std::string FieldText(std::string_view window, char letter, size_t lead = 0) {
  const size_t tag = FindTag(window, letter);
  if (tag == std::string_view::npos) return {};
  const size_t from = tag + kTagSize + lead;
  if (from >= window.size()) return {};
  const size_t next = window.find(std::string_view("\x1b*", 2), from);
  // A field counts only when another tag closes it inside the window, so text cut off by the
  // window's end is dropped whole rather than returned in part.
  if (next == std::string_view::npos || next - from < 2) return {};
  return std::string(window.substr(from, next - from));
}

bool IsEdgeCode(std::string_view code) {
  constexpr std::string_view kCodes[] = {"OV", "OH", "NV", "NH", "VO", "VN", "HO", "HN"};
  return std::find(std::begin(kCodes), std::end(kCodes), code) != std::end(kCodes);
}

void ParseEdgeMarkers(std::string_view groups, FlawMarkup& markup) {
  // Groups are four characters, two of code and two of number: "OV12NH05" gives OV with 12 and NH
  // with 5. A tail shorter than four is ignored, and an unknown code skips only its own group.
  for (size_t at = 0; at + 4 <= groups.size(); at += 4) {
    std::string code(groups.substr(at, 2));
    if (code[0] == kSmallOSlash || code[0] == kCapitalOSlash) code[0] = 'O';
    if (!IsEdgeCode(code)) continue;
    markup.markers.push_back({code, NumericValue(groups.substr(at + 2, 2))});
  }
}

// Reads direction, x, y and text: "h120,45,a,b" gives direction h, x 120, y 45 and text "a,b",
// since only the first two commas separate. Without a second comma y runs to the end and the text
// stays empty. Without any comma, or with x 0, no label is stored.
void ParseLabel(std::string_view item, FlawMarkup& markup) {
  const std::string_view rest = item.substr(1);
  const size_t firstComma = rest.find(',');
  if (firstComma == std::string_view::npos) return;
  const size_t secondComma = rest.find(',', firstComma + 1);
  FlawLabel label;
  label.direction = item[0];
  label.x = NumericValue(rest.substr(0, firstComma));
  label.y = NumericValue(rest.substr(firstComma + 1, secondComma == std::string_view::npos
                                                         ? std::string_view::npos
                                                         : secondComma - firstComma - 1));
  if (secondComma != std::string_view::npos) label.text = std::string(rest.substr(secondComma + 1));
  if (label.x == 0) return;
  markup.labels.push_back(std::move(label));
}

}  // namespace

std::string MakeFlawKey(std::string_view valueCode, std::string_view cliche) {
  std::string number(cliche);
  const size_t dot = number.find('.');
  if (dot == std::string::npos) {
    number.insert(number.begin(), '-');
  } else {
    number[dot] = '-';
  }
  return std::string(valueCode) + number;
}

std::string FlawSectionName(std::string_view flawKey) {
  const size_t dash = flawKey.find('-');
  if (dash == std::string_view::npos) return std::string(flawKey);
  const int number = NumericValue(flawKey.substr(dash + 1));
  // "?" and "2." have no number: there is no record, rather than a section
  // name with a digit below "0".
  if (number < 1 || number > kLargestNumber) return {};
  // The low digit runs 1 to 32 instead of 0 to 31, so an exact multiple of 32 borrows one from the
  // high digit: 64 divides into 2 and 0, which becomes 1 and 32, "1W". The largest number, 1056,
  // goes from 33 and 0 to 32 and 32, "WW".
  int hi = number / kDigitBase;
  int lo = number % kDigitBase;
  if (lo == 0) {
    lo = kDigitBase;
    hi -= 1;
  }
  std::string name(flawKey.substr(0, dash + 1));
  name += Base32Digit(hi);
  name += Base32Digit(lo);
  return name;
}

FlawRecord ParseFlawRecord(std::string_view section, const FlawRecordRules& rules) {
  FlawRecord record;
  if (section.size() < kMinimumRecord) return record;
  // Tags are looked for in this window only, the picture's included; a picture tag beyond it
  // counts as missing even though the picture's bytes may run past the window.
  const std::string_view window = section.substr(0, std::min(section.size(), rules.window));
  const size_t pictureTag = FindTag(window, format::kPictureTag);
  if (rules.needsPicture && pictureTag == std::string_view::npos) return record;
  if (rules.needsDescription && FindTag(window, 'd') == std::string_view::npos) return record;
  record.present = true;
  record.orientation = section[0];
  record.description = TrimRight(FieldText(window, 'd', rules.descriptionLead));
  record.typeText = TrimRight(FieldText(window, 'm'));
  record.occurrences = FieldText(window, 't');
  record.wanderText = TrimRight(FieldText(window, 'v'));
  // The picture may be longer than the part searched for the fields; it
  // ends where the section ends, never in the section behind it.
  if (pictureTag != std::string_view::npos)
    record.picture = std::string(section.substr(pictureTag + kTagSize));
  record.pictureDrawable = record.picture.size() >= kMinimumPicture;
  return record;
}

FlawRecord ReadFlawRecordSection(SessionState& s, std::string_view name,
                                 const FlawRecordRules& rules) {
  if (name.empty()) return {};
  // FindSection reports through statusCode, so it is reset first; otherwise an earlier failure
  // would be taken for this one. FoundSectionBytes must follow the successful lookup directly, as
  // it reads the section found last.
  s.statusCode = 0;
  FindSection(s, name);
  if (s.statusCode != 0) return {};
  return ParseFlawRecord(FoundSectionBytes(s), rules);
}

FlawRecord ReadFlawRecord(SessionState& s, std::string_view flawKey) {
  return ReadFlawRecordSection(s, FlawSectionName(flawKey), kClicheFlawRecords);
}

void LoadFlawRecord(SessionState& s, std::string_view flawKey) {
  // The argument is read again on the next line, so it must not be a view of s.flaws.flawKey,
  // which is overwritten here.
  s.flaws.flawKey = std::string(flawKey);
  s.flaws.record = ReadFlawRecord(s, flawKey);
}

std::vector<PictureLine> DecodeFlawPicture(std::string_view picture, int lineCount) {
  // The result has lineCount elements however early the data end, so callers can index by line
  // number; a negative count gives an empty vector.
  std::vector<PictureLine> lines(static_cast<size_t>(std::max(0, lineCount)));
  PictureLineReader reader(picture);
  for (PictureLine& line : lines) {
    if (!reader.NextLine(line)) break;
  }
  return lines;
}

std::vector<OccurrenceEntry> SplitOccurrences(std::string_view occurrences) {
  std::vector<OccurrenceEntry> entries;
  for (size_t at = 0; at < occurrences.size(); at += kOccurrenceSize) {
    std::string text(occurrences.substr(at, kOccurrenceSize));
    if (text.find_first_not_of(' ') == std::string::npos) continue;
    // Padding makes the fixed offsets below valid for a short last piece. With a sheet letter at
    // offset 7 the position is the three characters behind it, otherwise it is four characters
    // starting there; blanks are kept in both cases.
    text.resize(kOccurrenceSize, ' ');
    OccurrenceEntry entry;
    entry.repeatCode = text[0];
    entry.printingCode = text.substr(1, 6);
    if (text[7] >= 'A' && text[7] <= 'D') {
      entry.sheetLetter = text[7];
      entry.position = text.substr(8, 3);
    } else {
      entry.position = text.substr(7, 4);
    }
    entry.rest = text.substr(11, 4);
    entries.push_back(std::move(entry));
  }
  return entries;
}

// The items are views into text and are valid only as long as its characters are. "ab$1x$$h" gives
// "1x" and "h".
std::vector<std::string_view> DollarItems(std::string_view text) {
  std::vector<std::string_view> items;
  size_t at = text.find('$');
  while (at != std::string_view::npos) {
    const size_t next = text.find('$', at + 1);
    const std::string_view item = text.substr(
        at + 1, next == std::string_view::npos ? std::string_view::npos : next - at - 1);
    if (!item.empty()) items.push_back(item);
    at = next;
  }
  return items;
}

FlawMarkup ParseFlawMarkup(std::string_view description) {
  FlawMarkup markup;
  for (const std::string_view item : DollarItems(description)) {
    // Reading the first character is allowed because DollarItems leaves out empty items.
    const char first = item[0];
    if (first == 'P') {
      ParseEdgeMarkers(item.substr(1), markup);
    } else if (first >= '1' && first <= '9') {
      // A repeated legend number replaces the earlier line, while markers and labels accumulate.
      // Index 0 is not filled.
      markup.legend[static_cast<size_t>(first - '0')] = std::string(item.substr(1));
    } else if (first == 'h' || first == 'v' || first == 'o' || first == 'n') {
      ParseLabel(item, markup);
    }
  }
  return markup;
}

}  // namespace skv
