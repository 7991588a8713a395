// C-numbers as the cliche-flaw screen shows and walks them: the display
// form (Roman plate numerals for the plate-numbered values), the split into
// series and running number, the steps of number order and the reading of a
// typed C-number. Everything here works on texts and the value's series
// limits, without the session.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "flaws/cliche_series.h"

namespace skv {

// The values numbered in series that show the series ("Serie 2:"): P4s, L4s,
// A4s, M4ø, I3a, I5a, V5ø, V10ø, V20ø, and the bicoloured values whose OF.
// numbers carry their oval series (T2s, T4s, T3ø, T4ø, T8ø, T12ø, T16ø).
// Every other value has one series and its C-numbers are the running
// number alone.
bool ShowsSeries(std::string_view valueCode);
// C3c, P2s, P4s, L4s, L8s: the running number is plate digit + position.
bool IsPlateNumbered(std::string_view valueCode);
// M4ø, I3a and I5a write series 1 without its prefix ("5", not "1.5").
bool OmitsFirstSeries(std::string_view valueCode);

// The C-number as the headings and the left column show it: "C." + the
// number, or for the plate-numbered values the plate numeral and the
// position on the plate ("245" -> "II·45", "205" -> "II·5", "300" ->
// "III·100"; the series prefix is not shown).
std::string ClicheDisplayForm(std::string_view valueCode, std::string_view cliche);

// A C-number split at its ".": series (0 when there is no prefix) and the
// running number.
struct ClicheParts {
  int series = 0;
  int number = 0;
};
ClicheParts SplitCliche(std::string_view cliche);
// series + "." + number, or the number alone for a value with one series
// and for series 1 of M4ø, I3a, I5a (and for series 0).
std::string ComposeCliche(std::string_view valueCode, int series, int number);

// The limits a move or a typed number is checked against.
struct NumberLimits {
  int seriesCount = 1;
  int lastNumber[kMaxSeries + 1] = {};
  int LastNumber(int series) const {
    return series >= 0 && series <= kMaxSeries ? lastNumber[series] : 0;
  }
};

enum class NumberStep { kPrevious, kNext, kPreviousSeries, kNextSeries };
struct NumberMove {
  bool moved = false;
  int16_t hint = 0;  // 1 series, 3 running number; 0 none
  std::string cliche;
  int series = 0;  // the series of the new C-number; with hint 3 the series checked
};
// One step in number order from cliche (Left, Right, Up, Down). Nothing
// moves at the first number of a series, nor Up from the first series (or
// from series 2 of V10ø, whose series 1 has no clichés of its own).
NumberMove StepClicheNumber(std::string_view valueCode, std::string_view cliche, NumberStep step,
                            const NumberLimits& limits);

// What a typed C-number becomes. startSeries is the series the prompt
// started from (used when the answer has no "."). With hint set the answer
// is refused and nothing changes.
struct NumberAnswer {
  int16_t hint = 0;  // 1 series beyond the value's, 3 number beyond the series'
  int hintSeries = 0;
  std::string cliche;
  int series = 0;
};
NumberAnswer ReadClicheAnswer(std::string_view valueCode, std::string_view answer, int startSeries,
                              const NumberLimits& limits);

// Whether number order (the C key and the series print) is blocked: issue P
// except 16 skilling, the issues C and L, and M 10 øre.
bool NumberOrderBlocked(std::string_view issueLetter, std::string_view value);

}  // namespace skv
