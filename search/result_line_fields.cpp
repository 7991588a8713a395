/*
 * Lays out fixed-width result lines and decides whether a position's text meets a criterion. A
 * line is blanked first and then filled field by field, because the writers change only the places
 * their text covers and leave the padding to those blanks. The type test settles unknown types,
 * hands the absent and present marks to the text test, and leaves other codes to the caller's
 * matcher.
 */
#include "search/result_line_fields.h"

#include <algorithm>

#include "data/text.h"
#include "search/search_state.h"
#include "session/session_state.h"

namespace skv {

namespace {

constexpr std::string_view kNoCriterion = "\xfa";   // "·"
constexpr std::string_view kMustBeAbsent = "\xf6";  // "÷"
constexpr std::string_view kMustBePresent = "*";

// The positions above sheet B are numbered apart from the columns.
constexpr int kLastSheetB = 200;

}  // namespace

namespace line_fields {

void BlankSlot(std::string& line) {
  if (line.size() == kResultLineSlot) {
    std::fill(line.begin(), line.end(), ' ');
  } else {
    line.assign(kResultLineSlot, ' ');
  }
}

void PutLeft(std::string& line, size_t at, std::string_view text, size_t width) {
  const size_t n = std::min(text.size(), width);
  // The index is unchecked, so line must already reach at + n.
  for (size_t i = 0; i < n; ++i) line[at + i] = text[i];
}

// With width 3, "7" is shifted by 2, while "1234" is not shifted and keeps "123".
void PutRight(std::string& line, size_t at, std::string_view text, size_t width) {
  const size_t shift = text.size() < width ? width - text.size() : 0;
  PutLeft(line, at + shift, text, width - shift);
}

// out needs room for three characters, and no terminator is written.
size_t PutNumber(char* out, int number) {
  if (number >= 100) {
    out[0] = static_cast<char>('0' + number / 100 % 10);
    out[1] = static_cast<char>('0' + number / 10 % 10);
    out[2] = static_cast<char>('0' + number % 10);
    return 3;
  }
  if (number >= 10) {
    out[0] = static_cast<char>('0' + number / 10);
    out[1] = static_cast<char>('0' + number % 10);
    return 2;
  }
  out[0] = static_cast<char>('0' + number);
  return 1;
}

char LastDigit(int number) { return static_cast<char>('0' + number % 10); }

}  // namespace line_fields

bool IsNoCriterion(std::string_view criterion) {
  return criterion.empty() || criterion == kNoCriterion;
}

bool TextCriterionPasses(std::string_view text, const std::string& criterion, int position,
                         const std::string& columnCriterion) {
  if (criterion == kMustBeAbsent) return text.empty();
  if (criterion == kMustBePresent) {
    if (text.empty()) return false;
    // With column criterion "5", text at position 200 passes and at 201 fails.
    return !(position > kLastSheetB && !IsNoCriterion(columnCriterion));
  }
  // An empty criterion equals only empty text here, so IsNoCriterion has to be asked beforehand.
  return text == criterion;
}

bool TypeCriterionPasses(const SessionState& s, std::string_view type, const std::string& criterion,
                         int position, const std::string& columnCriterion,
                         TypeCodeMatch codeMatches) {
  // A position of unknown type is let through or kept out as a whole.
  if (type == "?") return s.criteria.includeUnknownTypes == 1;
  // "?" has returned already, so it can pass even "÷".
  if (criterion == kMustBeAbsent || criterion == kMustBePresent)
    return TextCriterionPasses(type, criterion, position, columnCriterion);
  return codeMatches(type, criterion);
}

}  // namespace skv
