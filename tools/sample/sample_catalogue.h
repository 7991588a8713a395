// Which stamp pictures and printings the demonstration data set holds: every
// value of every issue the catalogue knows, with its number of printings.
#pragma once

#include <string>
#include <vector>

namespace skv::sample {

struct SampleValue {
  char issueLetter = 'T';
  std::string value;  // UTF-8, e.g. "50ø"
  int printings = 0;
};

// The issues in the order the data set lists them.
inline constexpr char kSampleIssues[] = {'R', 'C', 'P', 'L', 'A', 'T', 'V', 'M', 'I', 'J'};

// Every value of every issue, in the issue's list order; the four aur values
// of the bicoloured issue are listed under T.
std::vector<SampleValue> SampleValues();

// The currency word printed on a stamp of the value ("SKILLING", "ØRE", ...).
std::string CurrencyWord(char issueLetter, const std::string& value);
// The country or inscription of the value's stamp ("DANMARK", "ISLAND", ...).
std::string CountryWord(const std::string& value, char issueLetter);
// The face value figure of a value text ("50" of "50ø").
std::string ValueFigure(const std::string& value);

}  // namespace skv::sample
