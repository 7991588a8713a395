/*
 * Splits a value into figure and currency mark: the last character selects the word, and
 * everything before it is copied unchecked, so "16a" becomes "16 aur".
 */
#include "sheet/sheet_headings.h"

namespace skv {

std::string SheetValueHeading(std::string_view value) {
  if (value.empty()) return {};
  const std::string figure(value.substr(0, value.size() - 1));
  switch (value.back()) {
    case 's':
      return figure + " skilling";
    case '\x9b':
      return figure + " \x9bre";
    case 'c':
      return figure + (figure.size() >= 1 && figure.back() == '1' ? " cent" : " cents");
    case 'a':
      return figure + " aur";
    default:
      return {};
  }
}

}  // namespace skv
