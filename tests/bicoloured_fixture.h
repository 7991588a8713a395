// Bicoloured printing sections and frame settings for the tests, written as
// the 24-character record lines of the data sources in code page 850 (code
// 25 for an inverted frame, "\x9b" for ø) and compiled by our own data
// compiler.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/cp850.h"
#include "session/session_state.h"
#include "tests/search_fixture.h"

namespace skv::test {

inline constexpr char kInverted = '\x19';

// An oval record: code (characters 1-5), alternative marker (6), extra mark
// (7), flag (8), type (11-14) and oval number (19-24).
inline std::string Oval(std::string code, std::string type, std::string number = "",
                        char marker = ' ', char flag = ' ', char mark = ' ') {
  return Pos(std::move(code), std::move(type), std::move(number), marker, flag, mark);
}

// A frame record of the frame settings: position code (1-4), the label mark
// (5), alternative marker (6), frame kind (7), flag (8), frame type (11-14)
// and RF. number (19-24).
inline std::string Frame(std::string code, std::string type, std::string number, char kind = ' ',
                         char flag = ' ', char marker = ' ', char labelMark = ' ') {
  code.resize(4, ' ');
  type.resize(4, ' ');
  return code + labelMark + marker + kind + flag + "  " + type + "    " + number;
}

// Frame records for every position of both sheets, type "2A", RF. number
// setting "." entry; the kind of every one.
inline std::vector<std::string> FullSetting(const std::string& setting, char kind = ' ') {
  std::vector<std::string> lines;
  for (int entry = 1; entry <= 200; ++entry) {
    const std::string code = (entry <= 100 ? "A" : "B") + std::to_string((entry - 1) % 100 + 1);
    lines.push_back(Frame(code, "2A", setting + "." + std::to_string(entry), kind));
  }
  return lines;
}

struct CodePageSection {
  std::string name;                // code page 850, e.g. "T4\x9b" "DAT"
  std::vector<std::string> lines;  // code page 850
};

// Compiles the sections, in this order, and opens the data file.
inline std::unique_ptr<DataFixture> OpenCodePageSections(
    SessionState& s, const std::vector<CodePageSection>& sections) {
  std::vector<PrintingSection> utf8;
  for (const CodePageSection& section : sections) {
    PrintingSection converted{cp850::ToUtf8(section.name), {}};
    for (const std::string& line : section.lines) converted.lines.push_back(cp850::ToUtf8(line));
    utf8.push_back(std::move(converted));
  }
  return OpenSections(s, utf8);
}

}  // namespace skv::test
