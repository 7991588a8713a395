// The sections the program looks up, as one table: for the program as a
// whole, for every offered issue and for every value on the start screen.
// The data tool checks a data file or a source tree against it (skvdata
// check, and every skvdata build), so that a section the data lack is found
// before a collector meets a blank page or, worse, another issue's page.
//
// A screen that looks up sections of its own adds one row to
// kLookedUpSections in looked_up_sections.cpp: what the section is, whom it
// is looked up for, whether its absence is an error (the program shows
// something wrong or nothing where it matters) or a warning (it leaves an
// element out), and the names it is looked up by.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace skv {

// Whom a row is asked for.
enum class LookupScope {
  kProgram,  // once
  kIssue,    // every offered issue
  kValue,    // every value of every offered issue's ring
};

enum class WhenMissing { kError, kWarning };

// An issue chosen on the start screen and one value of its ring. The
// Iceland ring carries four values of the bicoloured issue: for them
// issueLetter is "T" and ringIssue "I".
struct LookupSubject {
  std::string ringIssue;
  std::string issueLetter;
  std::string value;  // code page 850; empty for kProgram and kIssue rows
};

struct LookedUpSection {
  const char* what;  // "the stamp picture", for the messages
  LookupScope scope;
  WhenMissing missing;
  // The names the program looks the section up by for the subject (code
  // page 850, as the program writes them); none when it looks up nothing.
  std::vector<std::string> (*names)(const LookupSubject& subject);
};

std::span<const LookedUpSection> LookedUpSections();

// One section the program will look up, with the first subject that needs
// it. The same section asked for by several subjects is listed once.
struct NeededSection {
  std::string name;  // code page 850, as looked up
  const LookedUpSection* row = nullptr;
  LookupSubject subject;
};

// Every row for every offered issue and value, in table order.
std::vector<NeededSection> NeededSections();

// A subject as the messages show it: "issue V", "V 5ø" (UTF-8).
std::string DescribeSubject(const LookedUpSection& row, const LookupSubject& subject);

// The single-coloured values whose printing data the loaders read, with the
// name of their printing data section: every value of an offered issue
// except those of the bicoloured issue, which has its own format.
struct PrintingDataSection {
  std::string issueLetter;
  std::string value;  // code page 850
  std::string name;   // issue letter + upper-case value + "DAT"
};
std::vector<PrintingDataSection> PrintingDataSections();

// Every value of every offered issue's ring, in the start screen's order.
std::vector<LookupSubject> ValueSubjects();

// The section of the type pages F8 opens for a subject: the row's issue
// letter + "TYPER" (the Iceland row's bicoloured aur values are on ITYPER),
// and whether they are the bicoloured issue's pages (TTYPER, issue T in its
// own row).
std::string TypesSectionOf(const LookupSubject& subject);
bool BicolouredTypePages(const LookupSubject& subject);

}  // namespace skv
