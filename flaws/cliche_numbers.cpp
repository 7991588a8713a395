/*
 * Turns cliché numbers between their written form ("2.45"), their series and number, and the form
 * shown on screen, and moves or corrects them within the limits of a value. Stepping and reading a
 * typed answer both take the text apart, work on the two integers and put them together again
 * through ComposeCliche, so one place decides whether the series is written. What differs between
 * values comes from the code lists and a few comparisons with single codes. The functions keep no
 * state; the caller passes in the current number and the limits.
 */
#include "flaws/cliche_numbers.h"

#include <algorithm>
#include <array>

#include "data/text.h"

namespace skv {
namespace {

constexpr char kMiddleDot = '\xfa';  // "·" between plate numeral and position

// clang-format off
constexpr std::string_view kSeriesValues[] = {
    "P4s", "L4s", "A4s", "M4\x9b", "I3a", "I5a", "V5\x9b", "V10\x9b", "V20\x9b",
    // The bicoloured values whose ovals are numbered in series ("OF. 2.45").
    "T2s", "T4s", "T3\x9b", "T4\x9b", "T8\x9b", "T12\x9b", "T16\x9b"};
// P4s and L4s stand in the series list too: they are stored with a series ("2.305") but shown by
// plate. The other three are stored as a bare number.
constexpr std::string_view kPlateValues[] = {"C3c", "P2s", "P4s", "L4s", "L8s"};
// Series 1 of these is written without its prefix, so they have to be in kSeriesValues as well for
// their later series to get one.
constexpr std::string_view kFirstSeriesBare[] = {"M4\x9b", "I3a", "I5a"};
constexpr std::array<std::string_view, 8> kRomanNumerals = {
    "I", "II", "III", "IV", "V", "VI", "VII", "VIII"};
// clang-format on

template <size_t N>
bool Listed(const std::string_view (&list)[N], std::string_view code) {
  return std::find(std::begin(list), std::end(list), code) != std::end(list);
}

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool PlatePairValue(std::string_view valueCode) { return valueCode == "P4s" || valueCode == "L4s"; }

// Where a series of P4s and L4s starts counting: its first plate's
// position 100 (shown as I·100, III·100, ...).
int PlatePairBase(int series) { return 100 + 200 * (std::max(series, 1) - 1); }

// The number a series opens with after a change of series: 1, or for the plate pairs position 1 of
// the first plate, so series 2 of P4s opens at 301 (III·1) and not at its lowest number 300.
int RestartNumber(std::string_view valueCode, int series) {
  return PlatePairValue(valueCode) ? PlatePairBase(series) + 1 : 1;
}

}  // namespace

// The codes are compared byte for byte, so valueCode must be in code page 850 with its issue
// letter, "M4\x9b" for instance.
bool ShowsSeries(std::string_view valueCode) { return Listed(kSeriesValues, valueCode); }
bool IsPlateNumbered(std::string_view valueCode) { return Listed(kPlateValues, valueCode); }
bool OmitsFirstSeries(std::string_view valueCode) { return Listed(kFirstSeriesBare, valueCode); }

// Drops the series and splits the three digits into plate and position: for P4s "2.305" becomes
// "III·5", "2.312" becomes "III·12" and "1.100" becomes "I·100". The result is in code page 850,
// as the middle dot is.
std::string ClicheDisplayForm(std::string_view valueCode, std::string_view cliche) {
  const std::string plain = "C." + std::string(cliche);
  if (!IsPlateNumbered(valueCode)) return plain;
  const size_t dot = cliche.find('.');
  const std::string_view t = dot == std::string_view::npos ? cliche : cliche.substr(dot + 1);
  // Only a plate digit 1-8 and a two-digit position make a plate number;
  // anything else (a damaged or partial number) is shown as it stands.
  if (t.size() != 3 || !AllDigits(t) || t[0] < '1' || t[0] > '8') return plain;
  std::string form(kRomanNumerals[static_cast<size_t>(t[0] - '1')]);
  form += kMiddleDot;
  if (t.substr(1) == "00") {
    form += "100";
  } else if (t[1] == '0') {
    form += t.substr(2);
  } else {
    form += t.substr(1);
  }
  return form;
}

// A text without a dot gives series 0, which the callers take as "no series written".
ClicheParts SplitCliche(std::string_view cliche) {
  const size_t dot = cliche.find('.');
  if (dot == std::string_view::npos) return {0, NumericValue(cliche)};
  return {NumericValue(cliche.substr(0, dot)), NumericValue(cliche.substr(dot + 1))};
}

// For M4ø series 1 number 12 gives "12" and series 2 gives "2.12"; a value without series drops
// whatever series it is handed.
std::string ComposeCliche(std::string_view valueCode, int series, int number) {
  if (!ShowsSeries(valueCode) || series <= 0 || (OmitsFirstSeries(valueCode) && series == 1))
    return std::to_string(number);
  return std::to_string(series) + "." + std::to_string(number);
}

// A step that cannot be taken returns early with moved not set; at the upper ends a hint says why,
// 3 for the last number of a series and 1 for no further series. The lower ends return without
// one.
NumberMove StepClicheNumber(std::string_view valueCode, std::string_view cliche, NumberStep step,
                            const NumberLimits& limits) {
  const ClicheParts parts = SplitCliche(cliche);
  int series = parts.series;
  // The bare number of such a value means series 1. Left at 0, the step to the next series would
  // be refused.
  if (series == 0 && OmitsFirstSeries(valueCode)) series = 1;
  int number = parts.number;
  NumberMove move;
  switch (step) {
    case NumberStep::kPrevious: {
      // Plate numbers go down to the base of their pair, 100 for series 1 and 300 for series 2;
      // the others go down to 1.
      const int first = IsPlateNumbered(valueCode) ? PlatePairBase(series) : 1;
      if (number <= first) return move;
      --number;
      break;
    }
    case NumberStep::kNext: {
      // A4s keeps its 18 spare clichés in a series 0 of their own.
      const int limitSeries = valueCode == "A4s" && series == 0 ? 0 : std::max(series, 1);
      if (number >= std::max(limits.LastNumber(limitSeries), 1)) {
        move.hint = 3;
        move.series = limitSeries;
        return move;
      }
      ++number;
      break;
    }
    case NumberStep::kNextSeries:
      // Series 0 is refused as well, which stops values that have no series.
      if (series <= 0 || series >= limits.seriesCount) {
        move.hint = 1;
        return move;
      }
      ++series;
      number = RestartNumber(valueCode, series);
      break;
    case NumberStep::kPreviousSeries:
      // For V10ø series 2 is the lowest this step reaches.
      if (series <= 1 || (valueCode == "V10\x9b" && series == 2)) return move;
      --series;
      number = RestartNumber(valueCode, series);
      break;
  }
  move.moved = true;
  move.series = series;
  move.cliche = ComposeCliche(valueCode, series, number);
  return move;
}

// Checks what was typed against the limits first and only then fits it to the numbering of the
// value. Too high a series or number is refused with a hint, while too low a number is raised
// without one.
NumberAnswer ReadClicheAnswer(std::string_view valueCode, std::string_view answer, int startSeries,
                              const NumberLimits& limits) {
  NumberAnswer result;
  int series = 0;
  int number = 0;
  const size_t dot = answer.find('.');
  if (dot == std::string_view::npos) {
    // A bare number stays in the series the caller was in, or in series 1 if it was in none.
    series = startSeries == 0 ? 1 : startSeries;
    number = NumericValue(answer);
  } else {
    series = NumericValue(answer.substr(0, dot));
    number = NumericValue(answer.substr(dot + 1));
  }
  if (series > limits.seriesCount) {
    result.hint = 1;
    return result;
  }
  // Only A4s has clichés in a series 0; any other series 0 becomes series 1
  // below, and is checked as that.
  const int limitSeries = valueCode == "A4s" && series == 0 ? 0 : std::max(series, 1);
  if (number > limits.LastNumber(limitSeries)) {
    result.hint = 3;
    result.hintSeries = limitSeries;
    return result;
  }
  number = std::max(number, 1);
  series = std::max(series, 1);

  if (valueCode == "P8s" || valueCode == "P16s" || valueCode == "C4c") {
    number = std::clamp(number, 1, 100);
  } else if (valueCode == "C3c" || valueCode == "P2s" || valueCode == "L8s") {
    if (number < 101) number += 100;
    if (number > 299) number = 200;
    series = 1;
  } else if (PlatePairValue(valueCode)) {
    // The plate pair of the number decides the series: plates I-II are
    // series 1, III-IV series 2, V-VI series 3 and (L4s only) VII-VIII 4.
    series = 1;
    // The number overrides the typed series: 305 is series 2 even if "1.305" was entered. The
    // clamp then keeps it inside the pair, so 45 becomes 100, and 720 becomes 699 for P4s but
    // stays 720 for L4s.
    if (number > 299) series = 2;
    if (number > 499) series = 3;
    if (valueCode == "L4s" && number > 699) series = 4;
    series = std::min(series, valueCode == "P4s" ? 3 : 4);
    number = std::clamp(number, PlatePairBase(series), PlatePairBase(series) + 199);
  }
  result.series = series;
  result.cliche = ComposeCliche(valueCode, series, number);
  return result;
}

// Takes the issue letter and the value apart, unlike the functions above, which take them joined.
// Blocked are the issues C and L as a whole, P except its 16s, and of M the 10ø alone.
bool NumberOrderBlocked(std::string_view issueLetter, std::string_view value) {
  return (issueLetter == "P" && value != "16s") || issueLetter == "C" || issueLetter == "L" ||
         (issueLetter == "M" && value == "10\x9b");
}

}  // namespace skv
