/*
 * Runs three independent checks on raw cliché data and returns what it finds as lists of problems,
 * empty when there is nothing to report. The checks share no state; each decodes the bytes it is
 * given, tests them against limits and helpers it has in common with the readers, and words its
 * messages in UTF-8. The series table and the limits are judged from their own bytes, while the
 * occurrence check also needs the printings and sheet counts, which its caller has to supply. A
 * problem is tied to a record index, or to the whole section when no single record is to blame.
 */
#include "flaws/cliche_data_check.h"

#include <algorithm>
#include <cstdint>

#include "catalogue/positions.h"
#include "catalogue/printing_names.h"
#include "data/cp850.h"
#include "data/text.h"
#include "flaws/cliche_series.h"
#include "flaws/flaw_record.h"

namespace skv {
namespace {

constexpr char kOe = '\x9b';  // ø

std::string Utf8(std::string_view cp850) { return cp850::ToUtf8(std::string(cp850)); }

// "A 4s", as the checks name a value.
std::string Shown(std::string_view issueLetter, std::string_view value) {
  return std::string(issueLetter) + " " + Utf8(value);
}
// Splits a joined code after its issue letter, so "A4s" reads "A 4s". The empty case is answered
// first because substr(1) on an empty view throws.
std::string Shown(std::string_view valueCode) {
  return valueCode.empty() ? std::string() : Shown(valueCode.substr(0, 1), valueCode.substr(1));
}

// Little-endian and signed: bytes 2C 01 give 300, FF FF give -1. A number that does not lie wholly
// inside the bytes reads as 0, so callers that must tell a missing number from a stored 0 compare
// the size themselves.
int Int16At(std::string_view bytes, size_t at) {
  if (at + 2 > bytes.size()) return 0;
  const auto lo = static_cast<uint8_t>(bytes[at]);
  const auto hi = static_cast<uint8_t>(bytes[at + 1]);
  return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

// An entry's value and printing as the flaw screen reads them: lower case
// with "ø" for the "o" it is stored as, and a joined printing the six
// characters cut given whole.
std::string ReadCode(std::string_view stored) {
  // Lower case has to come first: the replacement looks for a small "o" only, and a stored capital
  // "O" would otherwise stay as it is.
  std::string code = cp850::ToLower(TrimRight(stored));
  std::replace(code.begin(), code.end(), 'o', kOe);
  return CompletedPrintingCode(code);
}

}  // namespace

// Walks the table in steps of one record and stops at the first one starting with "*"; whatever
// follows that is not looked at. A rest shorter than a record at the end is not read either. The
// index runs along with the offset, so a problem names the record's place in the table.
std::vector<ClicheDataProblem> CheckSeriesTable(std::string_view issueLetter,
                                                std::string_view section) {
  std::vector<ClicheDataProblem> problems;
  bool ended = false;
  size_t index = 0;
  for (size_t at = 0; at + kSeriesRecordSize <= section.size(); at += kSeriesRecordSize, ++index) {
    const std::string_view record = section.substr(at, kSeriesRecordSize);
    if (record[0] == '*') {
      ended = true;
      break;
    }
    // Four columns of four characters each: value, series, first printing, last printing.
    const SeriesRecord read{std::string(record.substr(0, 4)), NumericValue(record.substr(4, 4)),
                            NumericValue(record.substr(8, 4)), NumericValue(record.substr(12, 4))};
    if (IsUsableSeriesRecord(read)) continue;
    const std::string which = "series " + std::to_string(read.series) + " of " +
                              Shown(issueLetter, TrimRight(read.value));
    // The series number is tested first, so a record with both a series too high and a backward
    // range is reported once, for its series.
    if (read.series > kMaxSeries) {
      problems.push_back({index, true,
                          which + ": the series limits hold series 1 to " +
                              std::to_string(kMaxSeries) +
                              " (and 0 for spare clichés), so the screens pass this record over"});
    } else {
      problems.push_back({index, true,
                          which + " runs from printing " + std::to_string(read.firstPrinting) +
                              " back to printing " + std::to_string(read.lastPrinting) +
                              ": no printing lies in it, so the screens pass this record over"});
    }
  }
  // Only a warning, because the records before the end were still read and judged.
  if (!ended) {
    problems.push_back({ClicheDataProblem::kWholeSection, false,
                        "no end record '*': the table is read to the end of its section"});
  }
  return problems;
}

// The section is a row of 16-bit numbers: the series count first, then the highest number of
// series n at byte 2n. A section too short for the count gives one problem and ends the check,
// since nothing behind it could be judged.
std::vector<ClicheDataProblem> CheckSeriesLimits(std::string_view valueCode,
                                                 std::string_view section) {
  std::vector<ClicheDataProblem> problems;
  if (section.size() < 2) {
    problems.push_back({ClicheDataProblem::kWholeSection, true,
                        "the section has no series count: the screens take one series of no "
                        "numbers"});
    return problems;
  }
  // The limits as stored, then with what the catalogue knows better.
  SeriesLimits limits;
  const int count = Int16At(section, 0);
  // Clamped before use because the count bounds the loop below, which indexes lastNumber: a stored
  // 0 or -1 becomes 1, a stored 25 becomes kMaxSeries when that is 20.
  limits.seriesCount = static_cast<int16_t>(std::clamp(count, 1, kMaxSeries));
  // Reads all series, not just those counted; the ones lying behind the end of the section become
  // 0.
  for (int series = 1; series <= kMaxSeries; ++series)
    limits.lastNumber[series] = static_cast<int16_t>(Int16At(section, 2 * size_t(series)));
  ApplySeriesLimitOverrides(valueCode, limits);
  const std::string value = Shown(valueCode);
  if (count != limits.seriesCount) {
    problems.push_back({0, true,
                        "the series count of " + value + " is " + std::to_string(count) +
                            ": a value has 1 to " + std::to_string(kMaxSeries) +
                            " series, and the screens take " + std::to_string(limits.seriesCount)});
  }
  for (int series = 1; series <= limits.seriesCount; ++series) {
    const int last = limits.lastNumber[series];
    const size_t record = static_cast<size_t>(series);
    const std::string which = "series " + std::to_string(series) + " of " + value;
    // Has to come before the test for a number below 1, as a missing number was read as 0 and
    // would be reported as a stored one. With a count of 3 in a section of 6 bytes, series 2 fits
    // in bytes 4 and 5, but series 3 needs 8 bytes and is reported here.
    if (2 * record + 2 > section.size()) {
      problems.push_back({ClicheDataProblem::kWholeSection, true,
                          which + " has no highest number in the section: the flaw screen "
                                  "offers none of its numbers"});
    } else if (last < 1) {
      problems.push_back({record, true,
                          which + " ends at number " + std::to_string(last) +
                              ": the flaw screen offers none of its numbers (\"L\xc3\xb8"
                              "be nr. fra 1 til 0\")"});
    } else if (last > kLargestFlawNumber) {
      problems.push_back({record, true,
                          which + " ends at number " + std::to_string(last) +
                              ": flaw records go up to number " +
                              std::to_string(kLargestFlawNumber) + ", and the screens stop there"});
    }
  }
  return problems;
}

// Each entry is brought to the spelling of the value and split behind it: for "A4s" the value is
// "4s", so an entry "4s1b" names printing "1b". That printing is looked up first, then its sheet
// is compared.
std::vector<ClicheDataProblem> CheckOccurrences(std::string_view valueCode,
                                                std::string_view occurrences,
                                                const std::map<std::string, int>& printingSheets) {
  std::vector<ClicheDataProblem> problems;
  std::map<std::string, int> sheets;  // by the label in lower case, as the entries write it
  for (const auto& [label, count] : printingSheets) sheets[cp850::ToLower(label)] = count;
  // The min keeps an empty valueCode from throwing in substr.
  const std::string_view value = valueCode.substr(std::min<size_t>(1, valueCode.size()));
  const std::string ours = cp850::ToLower(std::string(value));
  const std::vector<OccurrenceEntry> entries = SplitOccurrences(occurrences);
  for (size_t index = 0; index < entries.size(); ++index) {
    const OccurrenceEntry& entry = entries[index];
    const std::string code = ReadCode(entry.printingCode);
    // Passes over entries of other values, and those that name the value with no printing behind
    // it. The index still counts them, so it stays the entry's place in the full list.
    if (code.size() <= ours.size() || code.compare(0, ours.size(), ours) != 0) continue;
    const std::string printing = code.substr(ours.size());
    // Quotes the entry as it is stored, not as it was converted for the lookup, so that it can be
    // found again in the data.
    const std::string shown = "'" + Utf8(TrimRight(entry.printingCode)) + " " +
                              std::string(1, entry.sheetLetter) + TrimRight(entry.position) + "'";
    const auto found = sheets.find(printing);
    if (found == sheets.end()) {
      problems.push_back({index, true,
                          "occurrence " + shown + ": " + Shown(valueCode) + " has no printing " +
                              Utf8(printing) +
                              ", so the flaw screen lists a place that is not "
                              "in the data"});
      // Without a known printing there is no sheet count to compare with, so such an entry gives
      // one problem only.
      continue;
    }
    // A letter outside A to D gives sheet 0, which the test below leaves unjudged, as it does a
    // printing whose sheet count is 0.
    const int sheet =
        entry.sheetLetter >= 'A' && entry.sheetLetter <= 'D' ? SheetOfLetter(entry.sheetLetter) : 0;
    if (sheet > 0 && found->second > 0 && sheet > found->second) {
      problems.push_back({index, true,
                          "occurrence " + shown + ": printing " + Utf8(printing) + " of " +
                              Shown(valueCode) + " has " + std::to_string(found->second) +
                              (found->second == 1 ? " sheet" : " sheets") + ", not sheet " +
                              std::string(1, entry.sheetLetter)});
    }
  }
  return problems;
}

}  // namespace skv
