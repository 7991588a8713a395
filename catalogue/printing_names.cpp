/*
 * Turns a printing as typed into the name the data use, and finds the named printing a PgUp or
 * PgDn step leads to. Two PrintingNaming records hold the rules that differ between the kinds of
 * issue; PrintingName and NamedPrintingStep take either one and combine it with the shared table
 * of joined printings. Steps are looked up by the exact name, so a printing has to go through
 * PrintingName before it is stepped from.
 */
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
// A bare number stands for the first part. The codes write ø in octal because a hex escape would
// run on into the digits behind it, while an octal one ends after three.
constexpr PrintingRename kSingleColouredCanonical[] = {
    {"A2s4", "4a"}, {"A3s3", "3a"}, {"A4s8", "8a"}, {"A4s10", "10a"}, {"V20\23314", "14a"},
};
// The key is the printing left, the result the one reached: back from 5, A 2s enters its parts at
// 4b and goes on to 4a. For 4a there is no row, so that step goes by number.
constexpr PrintingRename kSingleColouredBackSteps[] = {
    {"A2s4b", "4a"}, {"A2s5", "4b"}, {"A3s3b", "3a"}, {"A3s4", "3b"}, {"A4s8b", "8a"},
    {"A4s9", "8b"}, {"A4s10b", "10a"}, {"A4s11", "10b"}, {"V20\23314b", "14a"},
};
constexpr PrintingRename kSingleColouredForwardSteps[] = {
    {"A2s3", "4a"}, {"A2s4a", "4b"}, {"A3s2", "3a"}, {"A3s3a", "3b"},
    {"A4s7", "8a"}, {"A4s8a", "8b"}, {"A4s9", "10a"}, {"A4s10a", "10b"}, {"V20\23314a", "14b"},
};
// clang-format on

// The bicoloured naming. The keys carry the issue letter as every naming's
// do; the joined printings (4s 2-3, 4ø 4-5, 96-97, 101-102, 112-113, 8ø
// 9b-10, 103-104, 50ø 12-13) and the steps over them are the joined
// table's. ("\233" is ø.)
// clang-format off
constexpr PrintingRename kBicolouredRetyped[] = {
    {"T16\23333a", "33A"}, {"T16\23333b", "33B"},
};
constexpr std::string_view kBicolouredLettered[] = {
    "T2s3a", "T2s3b", "T4\23311a", "T4\23311b", "T4\23321a", "T4\23321b", "T8\2339a",
    "T8\2339b-10", "T8\23333a", "T8\23333b", "T16\23333A", "T16\23333B", "T20\2331a",
    "T20\2331b", "T3c6a", "T3c6b", "T10c6a", "T10c6b"};
constexpr PrintingRename kBicolouredCanonical[] = {
    {"T2s3", "3a"},    {"T4\23311", "11a"}, {"T4\23321", "21a"}, {"T8\2339", "9a"},
    {"T8\23333", "33a"}, {"T16\23333", "33A"}, {"T20\2331", "1a"},  {"T3c6", "6a"},
    {"T10c6", "6a"},
};
// 9b-10 of T 8ø is a joined printing and also the part behind 9a, so the steps between those two
// stand here and in the forward table. The way back into it from 11 comes from the joined table.
constexpr PrintingRename kBicolouredBackSteps[] = {
    {"T2s4", "3b"},       {"T2s3b", "3a"},        {"T4\23312", "11b"},  {"T4\23311b", "11a"},
    {"T4\23322", "21b"},   {"T4\23321b", "21a"},    {"T8\2339b-10", "9a"}, {"T8\23334", "33b"},
    {"T8\23333b", "33a"},  {"T16\23333B", "33A"},   {"T20\2332", "1b"},    {"T20\2331b", "1a"},
    {"T3c7", "6b"},       {"T3c6b", "6a"},        {"T10c7", "6b"},      {"T10c6b", "6a"},
};
constexpr PrintingRename kBicolouredForwardSteps[] = {
    {"T2s2", "3a"},       {"T2s3a", "3b"},        {"T4\23310", "11a"},  {"T4\23311a", "11b"},
    {"T4\23320", "21a"},   {"T4\23321a", "21b"},    {"T8\2338", "9a"},     {"T8\2339a", "9b-10"},
    {"T8\23333a", "33b"},  {"T16\23332", "33A"},    {"T16\23333A", "33B"}, {"T20\2331a", "1b"},
    {"T3c5", "6a"},       {"T3c6a", "6b"},        {"T10c5", "6a"},      {"T10c6a", "6b"},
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

// The members are given by position. The back and forward tables have the same type, so exchanging
// them would compile and turn PgUp and PgDn round.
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

const PrintingNaming kBicolouredNaming{
    kBicolouredRetyped,
    kBicolouredLettered,
    kBicolouredCanonical,
    kBicolouredBackSteps,
    kBicolouredForwardSteps,
    // PgUp from 4s 4 names 2-3 at once; a step refused at the first or last
    // printing leaves the printing as it is.
    true,
    false,
};

std::span<const JoinedPrinting> JoinedPrintings() { return kJoinedPrintings; }

const JoinedPrinting* FindJoinedPrinting(std::string_view valueCode, std::string_view printing) {
  for (const JoinedPrinting& joined : kJoinedPrintings) {
    // The same number can be joined for one value and not for another: 3 names 2-3 for A4s, but
    // nothing for A3s.
    if (joined.valueCode != valueCode) continue;
    if (printing == joined.label || printing == joined.first || printing == joined.second)
      return &joined;
  }
  return nullptr;
}

// The code has no issue letter, and ø counts as one character. 4ø96-97 has seven and is kept as
// 4ø96-9, which is matched and completed; 4s2-3 has five, is not cut and comes back as given.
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
  // Has to come first: 33b of T 16ø is not among the lettered printings, so without this rule it
  // would be reduced to 33 and end as 33A.
  if (const PrintingRename* retyped = FindRename(naming.retyped, valueCode + typed))
    typed = std::string(retyped->to);
  std::string text;
  for (char c : typed) {
    if (c != ' ') text += c;
  }
  const JoinedPrinting* joined = FindJoinedPrinting(valueCode, text);
  const bool lettered = std::find(naming.lettered.begin(), naming.lettered.end(),
                                  valueCode + text) != naming.lettered.end();
  // Lettered printings and joined labels pass as they are; reducing 8b to 8 would make it 8a
  // below. Other text becomes its number, and the joined table is searched again with it: 02 for
  // A4s becomes 2 and then 2-3.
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
    // Only the label counts here: for 4s, PgDn from 2-3 gives 3 + 1 = 4, but from a plain 2 it
    // finds nothing.
    if (forward && printing == joined.label) return behind;
    if (!forward && naming.backIntoJoined && printing == behind) return std::string(joined.label);
  }
  // An empty result is an ordinary answer, for instance for A4s going back from 4, where
  // backIntoJoined is false.
  return std::nullopt;
}

}  // namespace skv
