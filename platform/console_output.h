// The console notice: code page 850 lines written to standard output in the
// terminal's own encoding.
#pragma once

#include <string>
#include <string_view>

namespace skv {

// The text converted from code page 850 to the character set named by
// `codeset` (as nl_langinfo reports it). UTF-8 is converted by our own table;
// other sets go through iconv, characters they lack become '?', and a set
// iconv does not know falls back to UTF-8.
std::string ConsoleText(std::string_view cp850, std::string_view codeset);
// The character set of the user's locale (LC_CTYPE from the environment).
std::string TerminalCodeset();
// Writes one line in the terminal's encoding and flushes it.
void WriteConsoleLine(std::string_view cp850);

}  // namespace skv
