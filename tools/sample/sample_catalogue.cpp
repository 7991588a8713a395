#include "tools/sample/sample_catalogue.h"

#include <cctype>
#include <string_view>

#include "catalogue/catalogue_tables.h"
#include "catalogue/issue_catalogue.h"
#include "data/cp850.h"

namespace skv::sample {
namespace {

// The square issue is not on the start screen, so the value lists do not
// carry its two values; the catalogue's printing counts know them.
constexpr std::string_view kSquareIssueValues[] = {"4r", "2r"};
constexpr std::string_view kIcelandBicolouredValues[] = {"4a", "25a", "50a", "100a"};

int PrintingCount(char issueLetter, const std::string& valueUtf8) {
  const std::string value = cp850::FromUtf8(valueUtf8);
  if (issueLetter == 'T') return BicolouredPrintingCount(value);
  return ClassicPrintingCount(std::string(1, issueLetter), value);
}

bool EndsWith(const std::string& text, std::string_view tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::vector<SampleValue> SampleValues() {
  std::vector<SampleValue> values;
  for (const char issue : kSampleIssues) {
    std::vector<std::string> texts;
    if (issue == 'R') {
      for (std::string_view v : kSquareIssueValues) texts.emplace_back(v);
    } else {
      for (const IssueValue& entry : IssueValues(std::string(1, issue))) {
        // The Iceland ring names the bicoloured aur values under T; they are
        // drawn with the T values.
        if (entry.issueLetter != std::string(1, issue)) continue;
        texts.push_back(cp850::ToUtf8(entry.value));
      }
      if (issue == 'T') {
        for (std::string_view v : kIcelandBicolouredValues) texts.emplace_back(v);
      }
    }
    for (const std::string& text : texts)
      values.push_back({issue, text, PrintingCount(issue, text)});
  }
  return values;
}

std::string ValueFigure(const std::string& value) {
  std::string figure;
  for (char c : value) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    figure += c;
  }
  return figure;
}

std::string CurrencyWord(char issueLetter, const std::string& value) {
  if (EndsWith(value, "r")) return "RIGSBANK SKILLING";
  if (EndsWith(value, "ø")) return "ØRE";
  if (EndsWith(value, "a")) return "AUR";
  if (EndsWith(value, "c")) return ValueFigure(value) == "1" ? "CENT" : "CENTS";
  // Iceland's skilling stamps spell the currency the Icelandic way.
  if (issueLetter == 'I' || issueLetter == 'J') return "SKILDING";
  return "SKILLING";
}

std::string CountryWord(const std::string& value, char issueLetter) {
  if (EndsWith(value, "c")) return "DANSK VESTINDIEN";
  if (EndsWith(value, "a") || issueLetter == 'I' || issueLetter == 'J') return "ISLAND";
  return "DANMARK";
}

}  // namespace skv::sample
