// Printing sections for the search tests, written as the 24-character record
// lines of the data sources and compiled by our own data compiler.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/cp850.h"
#include "search/printing_loader.h"
#include "search/search_criteria.h"
#include "session/session_state.h"
#include "tests/test_support.h"

namespace skv::test {

// A position record: code (characters 1-5), alternative marker (6), extra
// mark (7), flag (8), type (11-14) and cliché (19-24).
inline std::string Pos(std::string code, std::string type, std::string cliche = "",
                       char marker = ' ', char flag = ' ', char mark = ' ') {
  code.resize(5, ' ');
  std::string line = code + marker + mark + flag + "  ";
  type.resize(4, ' ');
  return line + type + "    " + cliche;
}

// Records for every position of a sheet range with the same type; the
// cliché is "1." followed by the position number. Without a sheet letter
// the number starts the code, as the data of one sheet write it.
inline std::vector<std::string> Positions(int first, int last, const std::string& type,
                                          char sheet = ' ') {
  std::vector<std::string> lines;
  const std::string letter = sheet == ' ' ? std::string() : std::string(1, sheet);
  for (int p = first; p <= last; ++p)
    lines.push_back(Pos(letter + std::to_string(p), type, "1." + std::to_string(p)));
  return lines;
}

inline void Append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

struct PrintingSection {
  std::string name;  // as the manifest names it (UTF-8), e.g. "A2sDAT"
  std::vector<std::string> lines;
};

// Compiles the sections (and any further manifest lines with their files)
// and opens the data file on the session.
inline std::unique_ptr<DataFixture> OpenSections(SessionState& s,
                                                 const std::vector<PrintingSection>& sections,
                                                 std::map<std::string, std::string> files = {},
                                                 const std::string& moreManifest = "") {
  std::string manifest;
  for (size_t i = 0; i < sections.size(); ++i) {
    const std::string file = "dat" + std::to_string(i) + ".txt";
    std::string text;
    for (const std::string& line : sections[i].lines) text += line + "\n";
    files[file] = text;
    manifest += sections[i].name + " records " + file + "\n";
  }
  auto fixture = std::make_unique<DataFixture>(BuildFixture(files, manifest + moreManifest));
  EXPECT_TRUE(fixture->result.ok) << fixture->result.message;
  if (fixture->result.ok) {
    EXPECT_TRUE(OpenDataFile(s, fixture->dataFile));
  }
  return fixture;
}

// The form as a search from from..to of issue + value (UTF-8) leaves it
// without criteria.
inline void ChooseRange(SessionState& s, const std::string& issue, const std::string& valueUtf8,
                        const std::string& from, const std::string& to) {
  s.selection.issueLetter = issue;
  s.selection.currentValue = cp850::FromUtf8(valueUtf8);
  s.selection.currentPrinting = from;
  s.selection.previousPrinting = to;
  s.selection.valueKnown = 1;
  ResetCriteria(s);
  s.criteria.stripLength = 1;
  s.criteria.includeUnknownTypes = 0;
}

}  // namespace skv::test
