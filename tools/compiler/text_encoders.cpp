// The line-based section kinds: text, records, scrambled and int16.
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "data/cp850.h"
#include "data/data_format.h"
#include "tools/compiler/section_encoders.h"

namespace skv::compiler {

// Encodes the section kinds whose sources are plain lines of text. Each encoder cuts its source
// with SplitLines, converts text with ToCp850 so that one character becomes one byte, checks the
// width and appends fixed-size records to out. The numbers of EncodeInt16 skip the conversion and
// are parsed directly. The two record kinds that are stored scrambled share Scramble as their last
// step. Errors are built by Failure with the file and line in front, and the first one ends the
// encoding, leaving out incomplete.
Result Failure(const std::string& file, int line, const std::string& text) {
  return Result{false, file + ":" + std::to_string(line) + ": " + text};
}

// For a fault that belongs to the file as a whole, so the message carries no line number.
Result Failure(const std::string& file, const std::string& text) {
  return Result{false, file + ": " + text};
}

// The lines are views into content and hold no text of their own, so content must outlive them. A
// final newline opens no further line: "a\n\nb\n" gives "a", an empty line and "b", and empty
// content gives none.
std::vector<std::string_view> SplitLines(std::string_view content) {
  std::vector<std::string_view> lines;
  size_t begin = 0;
  while (begin < content.size()) {
    size_t end = content.find('\n', begin);
    if (end == std::string_view::npos) end = content.size();
    std::string_view line = content.substr(begin, end - begin);
    // Takes off the carriage return of a CRLF ending, which would otherwise be encoded as a
    // character of the line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    begin = end + 1;
  }
  return lines;
}

Result ToCp850(const Source& source, int lineNumber, std::string_view utf8, std::string& out,
               int firstColumn) {
  out.clear();
  out.reserve(utf8.size());
  int column = firstColumn;
  // column moves on by one for each character while at moves by its bytes, so messages give the
  // position an editor shows, offset by firstColumn when utf8 is only the tail of a line.
  for (size_t at = 0; at < utf8.size(); ++column) {
    const auto lead = static_cast<uint8_t>(utf8[at]);
    // The lead byte tells the length of the sequence. 0x80 to 0xBF are continuation bytes, which
    // cannot start a character, and get length 0 to mark them malformed.
    const size_t length = lead < 0x80    ? 1
                          : lead >= 0xF0 ? 4
                          : lead >= 0xE0 ? 3
                          : lead >= 0xC0 ? 2
                                         : 0;
    // The length test comes first and guards the loop below, so a sequence cut off at the end of
    // the text is refused without reading past it.
    bool wellFormed = length != 0 && at + length <= utf8.size();
    for (size_t k = 1; wellFormed && k < length; ++k)
      wellFormed = (static_cast<uint8_t>(utf8[at + k]) & 0xC0) == 0x80;
    if (!wellFormed) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", lead);
      return Failure(source.displayName, lineNumber,
                     std::string("column ") + std::to_string(column) + ": the byte " + hex +
                         " is not UTF-8 (the sources are UTF-8 text)");
    }
    const std::string_view character = utf8.substr(at, length);
    bool lossless = true;
    const std::string code = cp850::FromUtf8(character, &lossless);
    if (!lossless || code.size() != 1) {
      char point[16];
      // The mask drops the length bits of the lead byte. For € (E2 82 AC) it is 0xFF >> 4 = 0x0F,
      // leaving 2; adding six bits from each following byte gives 0x82 and then 0x20AC.
      char32_t cp = length == 1 ? lead : lead & (0xFF >> (length + 1));
      for (size_t k = 1; k < length; ++k)
        cp = (cp << 6) | (static_cast<uint8_t>(utf8[at + k]) & 0x3F);
      std::snprintf(point, sizeof point, "U+%04X", static_cast<unsigned>(cp));
      return Failure(source.displayName, lineNumber,
                     "column " + std::to_string(column) + ": the character '" +
                         std::string(character) + "' (" + point + ") has no code page 850 form");
    }
    out += code;
    at += length;
  }
  return {};
}

// Every line becomes a record, with no comment syntax: an empty line is a blank record and one
// starting with '#' is stored as text.
Result EncodeText(const Source& source, int recordSize, int indent, std::string& out,
                  std::vector<int>* recordLines) {
  out.clear();
  if (recordLines != nullptr) recordLines->clear();
  const std::vector<std::string_view> lines = SplitLines(source.content);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int lineNumber = static_cast<int>(i) + 1;
    std::string text;
    if (Result r = ToCp850(source, lineNumber, lines[i], text); !r.ok) return r;
    const int room = recordSize - indent;
    // Compared as signed numbers, so an indent wider than the record gives a negative room and
    // refuses even an empty line. Past this test room is at least the text's size and the
    // subtraction below cannot wrap.
    if (static_cast<int>(text.size()) > room) {
      return Failure(source.displayName, lineNumber,
                     "line of " + std::to_string(text.size()) + " characters, at most " +
                         std::to_string(room) + " fit the record");
    }
    out.append(static_cast<size_t>(indent), ' ');
    out += text;
    // With a record of 40, an indent of 2 and a text of 30, room is 38 and 8 blanks follow: 2 + 30
    // + 8 = 40.
    out.append(static_cast<size_t>(room) - text.size(), ' ');
    if (recordLines != nullptr) recordLines->push_back(lineNumber);
  }
  return {};
}

// Reverses the text and stores each byte as K minus its code, modulo 256, so "AB" becomes K - 'B',
// K - 'A'. Doing it twice gives the text back, since K - (K - x) = x and the order is turned round
// again.
std::string Scramble(std::string_view text) {
  std::string stored(text.size(), '\0');
  for (size_t i = 0; i < text.size(); ++i) {
    stored[i] =
        static_cast<char>(format::kRecordKey - static_cast<uint8_t>(text[text.size() - 1 - i]));
  }
  return stored;
}

// The line must already be padded to its full 24 characters, because the stretches are cut at
// fixed offsets. The parts of 8, 4 and 6 characters are joined first and scrambled as one, so the
// reversal runs across all 18.
std::string EncodeRecordLine(std::string_view line24) {
  // Characters 1-8, 11-14 and 19-24 of the line are the 18 stored ones.
  std::string decoded;
  decoded.reserve(format::kStoredRecordSize);
  for (const format::Field& stretch : format::kStoredStretches)
    decoded.append(line24.substr(stretch.Offset(), stretch.Size()));
  return Scramble(decoded);
}

Result EncodeRecordLines(const Source& source, std::string& out, std::vector<int>* recordLines) {
  out.clear();
  if (recordLines != nullptr) recordLines->clear();
  const std::vector<std::string_view> lines = SplitLines(source.content);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int lineNumber = static_cast<int>(i) + 1;
    // Only a '#' in the first column makes a comment. An empty line is not skipped and becomes a
    // record of blanks.
    if (!lines[i].empty() && lines[i].front() == '#') continue;
    std::string line;
    if (Result r = ToCp850(source, lineNumber, lines[i], line); !r.ok) return r;
    // Measured after the conversion, so an accented letter counts as one character.
    if (line.size() > format::kRecordLineSize) {
      return Failure(source.displayName, lineNumber,
                     "record line of " + std::to_string(line.size()) + " characters, at most 24");
    }
    line.resize(format::kRecordLineSize, ' ');
    // The decoder puts blanks at 9-10 and 15-18, so anything written there
    // would be lost without a trace.
    for (size_t column = 0; column < line.size(); ++column) {
      bool stored = false;
      for (const format::Field& stretch : format::kStoredStretches)
        stored =
            stored || (column >= stretch.Offset() && column < stretch.Offset() + stretch.Size());
      // column counts from 0 and the message from 1: text at column 8 is reported as character 9,
      // the first one after the stretch 1-8.
      if (!stored && line[column] != ' ') {
        return Failure(source.displayName, lineNumber,
                       "character " + std::to_string(column + 1) +
                           " must be blank (only 1-8, 11-14 and 19-24 are stored)");
      }
    }
    out += EncodeRecordLine(line);
    // Comment lines produce no record, so the record's index alone does not give its line.
    if (recordLines != nullptr) recordLines->push_back(lineNumber);
  }
  return {};
}

// The output is a list of equal records, closed by a terminator only if it is shorter than
// maxRecords. recordSize must be at least 1, as the last character of each record is examined.
Result EncodeScrambled(const Source& source, int recordSize, int maxRecords, std::string& out) {
  out.clear();
  const std::vector<std::string_view> lines = SplitLines(source.content);
  // Empty lines count as records too. The error points at the first line beyond the limit.
  if (static_cast<int>(lines.size()) > maxRecords) {
    return Failure(source.displayName, maxRecords + 1,
                   "more than " + std::to_string(maxRecords) + " records");
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    const int lineNumber = static_cast<int>(i) + 1;
    std::string text;
    if (Result r = ToCp850(source, lineNumber, lines[i], text); !r.ok) return r;
    if (static_cast<int>(text.size()) > recordSize) {
      return Failure(source.displayName, lineNumber,
                     "line of " + std::to_string(text.size()) + " characters, at most " +
                         std::to_string(recordSize));
    }
    text.resize(static_cast<size_t>(recordSize), ' ');
    // The first stored byte is K - (last character); a last character of
    // code 0 would read as the end of the list.
    if (text.back() == '\0') {
      // A shorter line now ends in a padding blank, so only a line that fills the whole record can
      // fail here.
      return Failure(source.displayName, lineNumber, "a record may not end with character code 0");
    }
    out += Scramble(text);
  }
  // A full list gets no terminator and is exactly maxRecords * recordSize bytes; its end follows
  // from the count. The terminator takes the place of a missing record, so that size is never
  // exceeded.
  if (static_cast<int>(lines.size()) < maxRecords) {
    // The terminator decodes to a record of code 0 characters.
    out.append(static_cast<size_t>(recordSize), static_cast<char>(format::kRecordKey));
  }
  return {};
}

// A line may hold several numbers, or none. recordLines gets an entry for each number, so a line
// with three numbers appears three times.
Result EncodeInt16(const Source& source, std::string& out, std::vector<int>* recordLines) {
  out.clear();
  if (recordLines != nullptr) recordLines->clear();
  const std::vector<std::string_view> lines = SplitLines(source.content);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int lineNumber = static_cast<int>(i) + 1;
    std::string_view line = lines[i];
    // Here a comment may start anywhere, even directly behind a number: "12#x" is read as 12.
    if (const size_t hash = line.find('#'); hash != std::string_view::npos)
      line = line.substr(0, hash);
    size_t at = 0;
    while (at < line.size()) {
      if (line[at] == ' ' || line[at] == '\t') {
        ++at;
        continue;
      }
      size_t end = at;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
      // Copied because strtol needs a terminated string, and a view into the source has no
      // terminator after the word.
      const std::string word(line.substr(at, end - at));
      char* stop = nullptr;
      // strtol sets errno on overflow but does not clear it on success, so an old error would make
      // a good number fail.
      errno = 0;
      const long value = std::strtol(word.c_str(), &stop, 10);
      // The stop test refuses words with a tail, such as "12x", which strtol would accept as 12.
      if (stop != word.c_str() + word.size() || errno != 0 || value < -32768 || value > 32767) {
        return Failure(source.displayName, lineNumber, "'" + word + "' is not a 16-bit integer");
      }
      // Stored as two's complement, low byte first, whatever the host's byte order: -2 becomes
      // 0xFFFE and is written as FE FF.
      const auto bits = static_cast<uint16_t>(static_cast<int16_t>(value));
      out += static_cast<char>(bits & 0xFF);
      out += static_cast<char>(bits >> 8);
      if (recordLines != nullptr) recordLines->push_back(lineNumber);
      at = end;
    }
  }
  return {};
}

}  // namespace skv::compiler
