#include "platform/console_output.h"

#include <iconv.h>
#include <langinfo.h>
#include <strings.h>

#include <cerrno>
#include <clocale>
#include <cstdio>

#include "data/cp850.h"

namespace skv {
namespace {

bool IsUtf8(std::string_view codeset) {
  return strcasecmp(std::string(codeset).c_str(), "UTF-8") == 0 ||
         strcasecmp(std::string(codeset).c_str(), "UTF8") == 0;
}

}  // namespace

std::string ConsoleText(std::string_view cp850, std::string_view codeset) {
  if (codeset.empty() || IsUtf8(codeset)) return cp850::ToUtf8(cp850);
  iconv_t converter = iconv_open(std::string(codeset).c_str(), "CP850");
  if (converter == reinterpret_cast<iconv_t>(-1)) return cp850::ToUtf8(cp850);

  std::string input(cp850);
  std::string out;
  char* in = input.data();
  size_t inLeft = input.size();
  char buffer[256];
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    const size_t result = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<size_t>(outPtr - buffer));
    if (result != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // A character the terminal cannot show: stand in '?' and go on.
    out += '?';
    ++in;
    --inLeft;
  }
  // Flush any shift state of a stateful target encoding.
  char* outPtr = buffer;
  size_t outLeft = sizeof buffer;
  iconv(converter, nullptr, nullptr, &outPtr, &outLeft);
  out.append(buffer, static_cast<size_t>(outPtr - buffer));
  iconv_close(converter);
  return out;
}

std::string TerminalCodeset() {
  // The user's LC_CTYPE is taken only to learn its character set; the
  // program's own locale is restored so that nothing else changes behaviour.
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string previous = current ? current : "C";
  std::string codeset;
  if (std::setlocale(LC_CTYPE, "")) {
    const char* name = nl_langinfo(CODESET);
    if (name) codeset = name;
  }
  std::setlocale(LC_CTYPE, previous.c_str());
  return codeset;
}

void WriteConsoleLine(std::string_view cp850) {
  static const std::string codeset = TerminalCodeset();
  const std::string text = ConsoleText(cp850, codeset) + "\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

}  // namespace skv
