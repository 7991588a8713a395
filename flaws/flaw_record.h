// The flaw record of one cliche: where it is found (the flaw key and its
// section name), and what it holds (orientation byte, description markup,
// type, occurrence list, wandering-cliche text and the run-length picture).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_format.h"
#include "data/picture_lines.h"

namespace skv {

struct SessionState;

// Only this much of a record is searched for its fields; the picture may go
// on behind it, up to the end of the section.
inline constexpr size_t kFlawRecordWindow = format::kTaggedRecordWindow;
inline constexpr int kFlawPictureLines = format::kFlawPictureLines;
inline constexpr size_t kOccurrenceSize = format::kOccurrenceSize;

// The largest running number a flaw record can have: two base-32 digits,
// "WW".
inline constexpr int kLargestFlawNumber = 32 * 33;

// issue letter + value + C-number, its "." turned into "-"; a C-number
// without "." gets a leading "-": ("A4s", "2.45") -> "A4s2-45",
// ("A4s", "45") -> "A4s-45".
std::string MakeFlawKey(std::string_view valueCode, std::string_view cliche);

// The section name of a flaw key: the number behind its "-" in two base-32
// digits (0-9, A-W; the low digit runs 1..32): "A4s2-45" -> "A4s2-1D". A key
// without "-" is its own name. A number below 1 ("?", "2.") or above
// 32 x 33 has no record: the name is "".
std::string FlawSectionName(std::string_view flawKey);

// A flaw record as the screens use it.
struct FlawRecord {
  bool present = false;  // found, at least 10 bytes, with a picture tag
  // The first byte: "U" or "O" turns a bicoloured frame's picture half
  // round. ' ' without a record.
  char orientation = ' ';
  std::string description;       // trailing blanks removed
  std::string typeText;          // trailing blanks removed
  std::string occurrences;       // 15-character entries
  std::string wanderText;        // trailing blanks removed
  std::string picture;           // the bytes behind the picture tag, to the end of the section
  bool pictureDrawable = false;  // at least 10 bytes of picture
};
// What the cliché-flaw records and the frame and oval flaw records of the
// bicoloured issue differ in: how much of a record holds its fields, where
// its description starts, and which tag makes a section a record.
struct FlawRecordRules {
  size_t window;           // the fields are searched in this much of the record
  size_t descriptionLead;  // bytes behind the description's tag that are not part of it
  bool needsPicture;       // without the picture tag a section is no record
  bool needsDescription;   // without the description tag a section is no record
};
inline constexpr FlawRecordRules kClicheFlawRecords{kFlawRecordWindow, 0, true, false};
// A frame or oval record without a picture is still a record, without a
// description it is none.
inline constexpr FlawRecordRules kFrameAndOvalFlawRecords{
    format::kBicolouredTaggedRecordWindow, format::kBicolouredDescriptionLead, false, true};

// Parses the bytes of a record section. A text field runs from behind its
// tag (ESC "*" letter) to the next ESC "*" within the rules' window (560
// bytes for the cliché flaws); a text shorter than two bytes, a missing tag
// or a text without a following tag is empty. A section shorter than 10
// bytes, or without the tag its kind needs in the window, is no record.
FlawRecord ParseFlawRecord(std::string_view section,
                           const FlawRecordRules& rules = kClicheFlawRecords);

// Finds and reads the record of flawKey: an empty record (not present) when
// the key names no record, the section is missing or it is no record.
FlawRecord ReadFlawRecord(SessionState& s, std::string_view flawKey);
// The same into s.flaws: flawKey and the record, which replaces the
// previous cliché's whole, so nothing of it stays.
void LoadFlawRecord(SessionState& s, std::string_view flawKey);
// A record by its section name, read by the rules of its kind (the frame
// flaws of the bicoloured issue are not named in base 32); an empty name has
// no record.
FlawRecord ReadFlawRecordSection(SessionState& s, std::string_view sectionName,
                                 const FlawRecordRules& rules);

// The first lineCount lines of a cliche picture: per line a count byte N and
// N bytes of (start, end) pairs, where a byte 255 adds 255 to the rest of the
// line. Lines the data do not reach are empty; a line cut off by the end of
// the data keeps the runs it has.
std::vector<PictureLine> DecodeFlawPicture(std::string_view picture,
                                           int lineCount = kFlawPictureLines);

// One 15-character entry of the occurrence list: where the cliche stood.
struct OccurrenceEntry {
  char repeatCode = ' ';     // "H", "K", "V" or another character
  std::string printingCode;  // value + printing, 6 characters as stored ("4o12  ")
  char sheetLetter = ' ';    // "A".."D", or ' ' when the position has none
  std::string position;      // "45" behind a sheet letter, else characters 8-11
  std::string rest;          // characters 12-15
};
// The entries of an occurrence list; a shorter last piece is padded.
std::vector<OccurrenceEntry> SplitOccurrences(std::string_view occurrences);

// The description markup: edge markers, legend lines and labels.
struct EdgeMarker {
  std::string code;  // "OV", "OH", "NV", "NH", "VO", "VN", "HO", "HN"
  int number = 0;    // place along the edge
  bool operator==(const EdgeMarker&) const = default;
};
struct FlawLabel {
  char direction = 'h';  // "h" right of the anchor, "v" left, "o" upwards, "n" downwards
  int x = 0;
  int y = 0;
  std::string text;
  bool operator==(const FlawLabel&) const = default;
};
struct FlawMarkup {
  std::vector<EdgeMarker> markers;
  std::array<std::string, 10> legend;  // lines 1-9, "" when not set; shift characters kept
  std::vector<FlawLabel> labels;
};
// The items of a text marked with "$", as the description and the
// wandering-cliché text hold them: the text behind each "$" up to the next
// one. Text before the first "$" is not an item; empty items are left out.
std::vector<std::string_view> DollarItems(std::string_view text);

// Items are separated by "$" (DollarItems); items of an unknown kind are
// ignored.
FlawMarkup ParseFlawMarkup(std::string_view description);

}  // namespace skv
