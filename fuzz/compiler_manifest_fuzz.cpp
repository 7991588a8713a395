// The data compiler's manifest: any text is either a list of sections, one
// per line that is not blank or a comment, or refused with a message that
// names the manifest and the line.
#include <string>

#include "fuzz/fuzz_support.h"
#include "tools/compiler/data_compiler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = skv::fuzz::AsText(data, size);
  size_t sections = 0;
  const skv::compiler::Result r = skv::compiler::CheckManifest("src/manifest.txt", text, sections);
  if (!r.ok) {
    SKV_FUZZ_CHECK(r.message.rfind("src/manifest.txt:", 0) == 0);
    return 0;
  }
  // Every line that holds more than a comment names one section.
  size_t lines = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    line = line.substr(0, line.find('#'));
    if (line.find_first_not_of(" \t\r") != std::string_view::npos) ++lines;
  }
  SKV_FUZZ_CHECK(sections == lines);
  return 0;
}
