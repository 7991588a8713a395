// skvdata check: a data file or a source tree against what the program
// reads. Reported are the sections the program looks up for an offered
// issue and value that are missing (shell/looked_up_sections.h), the records
// of the printing data that the readers would ignore or misread
// (search/printing_data_check.h), the values whose number of printings
// in the data differs from the catalogue's, the composite-cliché sets
// that lack a number their count promises, and the type pages: a value
// without a page, a type key without its drawing. An error is something the
// program would show wrongly, or not at all where it matters; a warning
// something it tolerates. skvdata build runs the same checks and writes no
// data file when there is an error.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/compiler/data_compiler.h"

namespace skv::check {

enum class Severity { kError, kWarning };

struct Finding {
  Severity severity = Severity::kError;
  std::string where;  // "src/printing-data/A4s.txt:17", "SKV701.dat: section A4SDAT, record 3"
  std::string text;   // UTF-8
};

struct Report {
  std::vector<Finding> findings;
  int Errors() const;
  int Warnings() const;
  // "WHERE: error: TEXT", one line a finding.
  std::string Lines() const;
};

// The sections the check reads, from a data file or a compiled source tree.
class Sections {
 public:
  virtual ~Sections() = default;
  // The bytes of a section looked up as the program looks it up (name in
  // code page 850); nullopt when there is none.
  virtual std::optional<std::string_view> Find(std::string_view name) const = 0;
  // Where record `record` (0-based) of the section is, and where the section
  // itself is.
  virtual std::string RecordPlace(std::string_view name, size_t record) const = 0;
  virtual std::string SectionPlace(std::string_view name) const = 0;
  // Where the section is declared: its manifest line, or in a data file the
  // section itself.
  virtual std::string DeclarationPlace(std::string_view name) const = 0;
  // Where a section that is missing should have been: the manifest or the file.
  virtual std::string Whole() const = 0;
};

// The sections of a compiled source tree; places are source lines.
std::unique_ptr<Sections> TreeSections(const compiler::CompiledTree& tree);
// The sections of a data file; places are section names and record numbers.
// Fails as the program's opening would.
compiler::Result FileSections(const std::filesystem::path& file, std::unique_ptr<Sections>& out);

struct CheckOptions {
  // A tree or file that holds a part of the sections on purpose (test data,
  // fuzz seeds): the sections that are missing are not reported; what is
  // there is checked as usual.
  bool partial = false;
};

Report CheckSections(const Sections& sections, CheckOptions options = {});

// skvdata check PATH: a directory is a source tree (compiled, not written),
// anything else a data file. A compiler error or an unusable file is one
// error finding.
Report CheckPath(const std::filesystem::path& path, CheckOptions options = {});

}  // namespace skv::check
