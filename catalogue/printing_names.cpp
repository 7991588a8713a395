#include "catalogue/printing_names.h"

#include <algorithm>

#include "data/text.h"

namespace skv {
namespace {

// ("\x9b" is ø.)
// clang-format off
constexpr JoinedPrinting kJoinedPrintings[] = {
    // value       printings       label        as listed
    {"A4s",       "2",   "3",     "2-3",       "2-3"},
    {"T4s",       "2",   "3",     "2-3",       "2-3"},
    {"T4\x9b",    "4",   "5",     "4-5",       "4-5"},
    {"T4\x9b",    "96",  "97",    "96-97",     "96-97"},
    {"T4\x9b",    "101", "102",   "101-102",   "101-2"},
    {"T4\x9b",    "112", "113",   "112-113",   "112-3"},
    {"T8\x9b",    "9b",  "10",    "9b-10",     "9b-10"},
    {"T8\x9b",    "103", "104",   "103-104",   "103-4"},
    {"T50\x9b",   "12",  "13",    "12-13",     "12-13"},
};
// clang-format on

// An occurrence entry's value and printing field.
constexpr size_t kStoredCodeLength = 6;

// The single-coloured naming. ("\233" is ø.)
// clang-format off
constexpr std::string_view kSingleColouredLettered[] = {
    "A2s4a", "A2s4b", "A3s3a", "A3s3b", "A4s8a", "A4s8b", "A4s10a", "A4s10b", "V20\23314a", "V20\23314b"};
constexpr PrintingRename kSingleColouredCanonical[] = {
    {"A2s4", "4a"}, {"A3s3", "3a"}, {"A4s8", "8a"}, {"A4s10", "10a"}, {"V20\23314", "14a"},
};
constexpr PrintingRename kSingleColouredBackSteps[] = {
    {"A2s4b", "4a"}, {"A2s5", "4b"}, {"A3s3b", "3a"}, {"A3s4", "3b"}, {"A4s8b", "8a"},
    {"A4s9", "8b"}, {"A4s10b", "10a"}, {"A4s11", "10b"}, {"V20\23314b", "14a"},
};
constexpr PrintingRename kSingleColouredForwardSteps[] = {
    {"A2s3", "4a"}, {"A2s4a", "4b"}, {"A3s2", "3a"}, {"A3s3a", "3b"},
    {"A4s7", "8a"}, {"A4s8a", "8b"}, {"A4s9", "10a"}, {"A4s10a", "10b"}, {"V20\23314a", "14b"},
};
// clang-format on

const PrintingRename* FindRename(std::span<const PrintingRename> table, std::string_view code) {
  for (const PrintingRename& rename : table) {
    if (rename.from == code) return &rename;
  }
  return nullptr;
}

// The value of a joined printing without its issue letter: "4ø".
std::string_view ValueOf(const JoinedPrinting& joined) { return joined.valueCode.substr(1); }

}  // namespace

const PrintingNaming kSingleColouredNaming{
    {},
    kSingleColouredLettered,
    kSingleColouredCanonical,
    kSingleColouredBackSteps,
    kSingleColouredForwardSteps,
    // PgUp from A4s 4 steps to 3 like any number, which is named 2-3.
    false,
    true,
};

std::span<const JoinedPrinting> JoinedPrintings() { return kJoinedPrintings; }

const JoinedPrinting* FindJoinedPrinting(std::string_view valueCode, std::string_view printing) {
  for (const JoinedPrinting& joined : kJoinedPrintings) {
    if (joined.valueCode != valueCode) continue;
    if (printing == joined.label || printing == joined.first || printing == joined.second)
      return &joined;
  }
  return nullptr;
}

std::string CompletedPrintingCode(std::string_view code) {
  for (const JoinedPrinting& joined : kJoinedPrintings) {
    const std::string whole = std::string(ValueOf(joined)) + std::string(joined.listed);
    if (whole.size() > kStoredCodeLength && code == whole.substr(0, kStoredCodeLength))
      return whole;
  }
  return std::string(code);
}

std::string PrintingName(const PrintingNaming& naming, std::string_view issueLetter,
                         std::string_view value, std::string_view printing) {
  const std::string valueCode = std::string(issueLetter) + std::string(value);
  std::string typed(printing);
  if (const PrintingRename* retyped = FindRename(naming.retyped, valueCode + typed))
    typed = std::string(retyped->to);
  std::string text;
  for (char c : typed) {
    if (c != ' ') text += c;
  }
  const JoinedPrinting* joined = FindJoinedPrinting(valueCode, text);
  const bool lettered = std::find(naming.lettered.begin(), naming.lettered.end(),
                                  valueCode + text) != naming.lettered.end();
  if (!lettered && (joined == nullptr || text != joined->label)) {
    text = std::to_string(NumericValue(text));
    joined = FindJoinedPrinting(valueCode, text);
  }
  if (joined != nullptr) return std::string(joined->label);
  if (const PrintingRename* canonical = FindRename(naming.canonical, valueCode + text))
    text = std::string(canonical->to);
  return text;
}

std::optional<std::string> NamedPrintingStep(const PrintingNaming& naming,
                                             std::string_view issueLetter, std::string_view value,
                                             std::string_view printing, bool forward) {
  const std::string valueCode = std::string(issueLetter) + std::string(value);
  const std::string code = valueCode + std::string(printing);
  if (const PrintingRename* step =
          FindRename(forward ? naming.forwardSteps : naming.backSteps, code))
    return std::string(step->to);
  for (const JoinedPrinting& joined : kJoinedPrintings) {
    if (joined.valueCode != valueCode) continue;
    const std::string behind = std::to_string(NumericValue(joined.second) + 1);
    if (forward && printing == joined.label) return behind;
    if (!forward && naming.backIntoJoined && printing == behind) return std::string(joined.label);
  }
  return std::nullopt;
}

}  // namespace skv
