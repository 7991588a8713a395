// The texts a sheet is headed with, on the sheet view and on its printed
// schema alike.
#pragma once

#include <string>
#include <string_view>

namespace skv {

// The value with its currency word as the headings write it: "4 skilling",
// "8 øre", "3 cents", "1 cent", "16 aur"; "" for a value of another
// currency.
std::string SheetValueHeading(std::string_view value);

}  // namespace skv
