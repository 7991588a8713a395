// Tagged records: the cliché-flaw records, written as one field a line.
#include <set>

#include "data/cp850.h"
#include "data/data_format.h"
#include "tools/compiler/section_encoders.h"

namespace skv::compiler {
namespace {

// Turns the source of one tagged record into its stored bytes. EncodeTagged walks the lines in
// order, starting from a single orientation byte and appending a three-byte tag and the content
// for each field. Texts and occurrences pass through ToCp850 first, so the lengths checked
// afterwards are in stored bytes, one a character. Order matters: the orientation comes before the
// fields, occurrence lines stand together, and the picture closes the record. The first failure
// stops the work, and what out holds by then is only part of a record.
constexpr size_t kPrintingCodeSize = 6;
constexpr size_t kPositionSize = 4;
constexpr size_t kRestSize = 4;
constexpr char kSmallOSlash = '\x9b';  // ø

// A run of blanks or tabs counts as one separator, so no word is ever empty. Occurrence relies on
// this when it reads position[0] without a length check.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ' || text[at] == '\t') {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
    words.emplace_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

// Three bytes: the escape, an asterisk and the field's letter. The reader finds the end of a text
// by the next of these.
std::string Tag(char letter) { return std::string{format::kTagEscape, '*', letter}; }

// The resize also cuts a text longer than width, so Occurrence checks each length before it pads.
std::string Padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

bool IsSheetLetter(char c) { return c >= 'A' && c <= 'D'; }

// Characters (not bytes) of a UTF-8 text.
size_t CharacterCount(std::string_view utf8) {
  size_t count = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so ø (C3 B8) adds one,
  // not two.
  for (char c : utf8) count += (static_cast<uint8_t>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

bool AllDigits(std::string_view text) {
  // An empty text is no number. This is what refuses a position of a bare sheet letter such as
  // "A".
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// "t CODE PRINTING POSITION [REST]" -> one 15-character entry.
Result Occurrence(const Source& source, int line, std::string_view text, int column,
                  std::string& entry) {
  std::string text850;
  if (Result r = ToCp850(source, line, text, text850, column); !r.ok) return r;
  const std::vector<std::string> words = Words(text850);
  if (words.size() < 3 || words.size() > 4) {
    return Failure(
        source.displayName, line,
        "an occurrence is 't CODE PRINTING POSITION [REST]', for example 't H 4s12 A45'");
  }
  if (words[0].size() != 1)
    return Failure(source.displayName, line, "the repeat code '" + words[0] + "' is one character");
  // The entry stores ø as o, in lower case.
  std::string printing = cp850::ToLower(words[1]);
  for (char& c : printing) {
    if (c == kSmallOSlash) c = 'o';
  }
  if (printing.size() > kPrintingCodeSize)
    return Failure(source.displayName, line,
                   "value and printing '" + words[1] + "' are longer than 6 characters");
  const std::string& position = words[2];
  // A position starting with A to D must be a sheet position such as A7 or D123. Any other start
  // is taken as free text of up to 4 characters, so "E12x" passes.
  if (IsSheetLetter(position[0])) {
    if (position.size() > 4 || !AllDigits(std::string_view(position).substr(1)))
      return Failure(source.displayName, line,
                     "position '" + position + "' is a sheet letter and 1 to 3 digits");
  } else if (position.size() > kPositionSize) {
    return Failure(source.displayName, line,
                   "position '" + position + "' is longer than 4 characters");
  }
  const std::string rest = words.size() == 4 ? words[3] : "";
  if (rest.size() > kRestSize)
    return Failure(source.displayName, line, "'" + rest + "' is longer than 4 characters");
  // The widths are 1 + 6 + 4 + 4 = 15. 't H 4s12 A45' gives "H", "4s12" with two blanks, "A45"
  // with one, and four blanks for the missing rest. Entries have no separator, so each must keep
  // this exact length.
  entry = words[0] + Padded(printing, kPrintingCodeSize) + Padded(position, kPositionSize) +
          Padded(rest, kRestSize);
  return {};
}

}  // namespace

// recordLines, when given, gets one source line number for each occurrence entry, not for each
// field, so entry n of the record came from line recordLines[n].
Result EncodeTagged(const Source& source, int pictureLines, const BitmapLoader& loadBitmap,
                    std::string& out, std::vector<int>* recordLines) {
  out.assign(1, ' ');  // the orientation byte
  if (recordLines != nullptr) recordLines->clear();
  bool orientationGiven = false;
  bool pictureGiven = false;
  bool anyField = false;
  bool lastFieldEmpty = false;
  std::set<char> seen;
  char lastTag = 0;
  const std::vector<std::string_view> lines = SplitLines(source.content);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int line = static_cast<int>(i) + 1;
    const std::string_view text = lines[i];
    // Only a line with no characters at all counts as blank. One holding just a space goes on with
    // an empty keyword and is refused as an unknown field.
    if (text.empty() || text.front() == '#') continue;
    // Only the first space separates keyword and value; further ones belong to the value and are
    // stored. Without a space, the whole line is the keyword and the value is empty.
    const size_t space = text.find(' ');
    const std::string keyword(text.substr(0, space));
    const std::string_view value =
        space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    // The column of the value's first character, for the messages.
    const int valueColumn = static_cast<int>(
        CharacterCount(text.substr(0, space == std::string_view::npos ? text.size() : space + 1)) +
        1);
    // Tested before the keyword is looked at, so an orientation line is refused here too. Comments
    // and empty lines have already been passed over and may follow the picture.
    if (pictureGiven) {
      return Failure(source.displayName, line,
                     "the picture (b) is the last field; nothing may follow it");
    }
    if (keyword == "orientation") {
      if (orientationGiven || anyField)
        return Failure(source.displayName, line, "the orientation comes once, before the fields");
      std::string mark;
      bool lossless = true;
      mark = cp850::FromUtf8(value, &lossless);
      if (!lossless || mark.size() > 1)
        return Failure(source.displayName, line, "the orientation is one character");
      // The byte was reserved at the start, so it is overwritten in place. An orientation line
      // without a value leaves it blank.
      out[0] = mark.empty() ? ' ' : mark[0];
      orientationGiven = true;
      continue;
    }
    if (keyword.size() != 1 || keyword[0] < 'a' || keyword[0] > 'z') {
      return Failure(source.displayName, line,
                     "unknown field '" + keyword + "' (a field is one lower-case letter)");
    }
    const char tag = keyword[0];
    anyField = true;
    // The occurrences are one entry a line, all in one field.
    const bool moreOccurrences = tag == format::kOccurrenceTag && lastTag == tag;
    // A second run of occurrences, parted from the first by another field, is not a continuation
    // and fails here as a duplicate. Comments between occurrence lines do no harm, as they leave
    // lastTag alone.
    if (!moreOccurrences && !seen.insert(tag).second)
      return Failure(source.displayName, line, "field '" + keyword + "' is given twice");
    lastTag = tag;

    if (tag == format::kPictureTag) {
      // The whole tag must fit in the window, not just its first byte. out.size() includes the
      // orientation byte.
      if (out.size() + format::kTagSize > format::kTaggedRecordWindow) {
        return Failure(source.displayName, line,
                       "the fields before the picture take " + std::to_string(out.size()) +
                           " bytes; the picture tag must start within the first " +
                           std::to_string(format::kTaggedRecordWindow - format::kTagSize));
      }
      Bitmap bitmap;
      if (Result r = loadBitmap(std::string(value), line, bitmap); !r.ok) return r;
      if (bitmap.height != pictureLines) {
        return Failure(source.displayName, line,
                       "the picture has " + std::to_string(bitmap.height) + " rows, the record " +
                           std::to_string(pictureLines));
      }
      std::string picture;
      if (Result r = EncodePicture(bitmap, std::string(value), picture); !r.ok) return r;
      out += Tag(tag);
      // With a std::string argument the 1 is a start position, not a count: everything from the
      // second byte on is copied.
      out.append(picture, 1);  // no unused byte in a record: the lines follow the tag
      pictureGiven = true;
      continue;
    }
    if (tag == format::kOccurrenceTag) {
      std::string entry;
      if (Result r = Occurrence(source, line, value, valueColumn, entry); !r.ok) return r;
      // Lines 't', 't', 't' in a row give one tag and then three entries, 45 bytes of content.
      if (!moreOccurrences) out += Tag(tag);
      out += entry;
      lastFieldEmpty = false;
      if (recordLines != nullptr) recordLines->push_back(line);
      continue;
    }
    std::string field;
    if (Result r = ToCp850(source, line, value, field, valueColumn); !r.ok) return r;
    // An escape inside a text could be read as the start of the next tag and cut the text short.
    if (field.find(format::kTagEscape) != std::string::npos)
      return Failure(source.displayName, line, "a text may not hold the escape character");
    // The reader takes a text of one byte for no text at all.
    if (field.size() == 1) field += ' ';
    out += Tag(tag) + field;
    // Taken after the padding, so a one-character text counts as filled. Each later field sets it
    // anew: only an empty field in last place can end the record.
    lastFieldEmpty = field.empty();
  }
  // A text field ends where the next tag begins, so the last one needs the
  // picture behind it, or a last field without text (a bicoloured record
  // without a picture) whose tag ends it.
  if (anyField && !pictureGiven && !lastFieldEmpty) {
    // A source with no fields does not come here; its record is the orientation byte alone.
    return Failure(source.displayName, static_cast<int>(lines.size()),
                   "the record ends without its picture (b) or an empty field; its last field "
                   "could not be read");
  }
  return {};
}

}  // namespace skv::compiler
