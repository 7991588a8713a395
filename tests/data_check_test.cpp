// skvdata check and the checks of skvdata build: the bundled demonstration
// tree and data file pass; trees broken in one place each fail with the
// place (file:line where there is one) and what is wrong.
#include "tools/check/data_check.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "data/cp850.h"
#include "search/printing_data_check.h"
#include "search/printing_loader.h"
#include "session/session_state.h"
#include "shell/looked_up_sections.h"
#include "tests/test_support.h"
#include "tools/compiler/data_compiler.h"
#include "tools/compiler/section_encoders.h"
#include "tools/sample/sample_data.h"

namespace skv {
namespace {

namespace fs = std::filesystem;
using check::Report;
using check::Severity;

// Splits at "\n" only and opens the file in binary, so a carriage return or a byte such as 0xF8
// stays in its line. A file that can't be opened gives an empty vector, not an error; a caller
// that needs the file has to notice that itself.
std::vector<std::string> ReadLines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Ends every line with "\n", the last one too. Together with ReadLines this rewrites a source with
// its other bytes unchanged, so a broken tree differs from the sample only where its case broke
// it.
void WriteLines(const fs::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\n";
}

// The 1-based number of the first line that is exactly text; 0 when none.
int LineOf(const fs::path& file, const std::string& text) {
  // Compares whole lines, so blanks at the end count: the padded records of the type pages must be
  // given with their padding. The result fits straight into InsertAfter and Where, where 0 has its
  // own meaning: the first place in the file, or a place without a line.
  const std::vector<std::string> lines = ReadLines(file);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == text) return static_cast<int>(i) + 1;
  }
  return 0;
}

// Puts text after line `after` (1-based; 0 puts it first) and returns its line.
int InsertAfter(const fs::path& file, int after, const std::string& text) {
  std::vector<std::string> lines = ReadLines(file);
  lines.insert(lines.begin() + after, text);
  WriteLines(file, lines);
  return after + 1;
}

// Puts text in place of the first line that is exactly old and returns its number, which stays
// right because no line moves. When old isn't found the file keeps its lines and 0 comes back; the
// tree is then unbroken and the case fails for want of its finding.
int Replace(const fs::path& file, const std::string& old, const std::string& text) {
  const int line = LineOf(file, old);
  std::vector<std::string> lines = ReadLines(file);
  if (line > 0) lines[static_cast<size_t>(line) - 1] = text;
  WriteLines(file, lines);
  return line;
}

// Removes the first line that starts with prefix; returns its line.
int RemoveLineStarting(const fs::path& file, const std::string& prefix) {
  // The prefixes of manifest lines mostly end in a blank, so that a name doesn't match a longer
  // one: "A8sM12 " leaves the line of A8sM12a alone. The number returned is where the line was;
  // after the call the next line stands there.
  std::vector<std::string> lines = ReadLines(file);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(prefix, 0) == 0) {
      // The loop must not go on after the erase, since the lines behind have moved up; so one line
      // goes at most, and the return follows at once.
      lines.erase(lines.begin() + static_cast<long>(i));
      WriteLines(file, lines);
      return static_cast<int>(i) + 1;
    }
  }
  // Nothing matched: the file isn't written again.
  return 0;
}

// The demonstration sources: those the build wrote beside its data file,
// or written here when there are none.
const fs::path& SampleSources() {
  // Points to the directory made when the build left no sources. It is deliberately not deleted,
  // because the path returned below must stay usable for all tests of the process.
  static test::TempDir* written = nullptr;
  // The lambda runs once, at the first call; later calls get the same path. Tests that break
  // something must copy this tree first, since all of them share it.
  static const fs::path sources = [] {
    const fs::path built = fs::path(SKV_BINARY_DIR) / "sample-src";
    // The manifest stands for the whole tree: without it the directory counts as not written, even
    // if it exists.
    if (fs::exists(built / "manifest.txt")) return built;
    written = new test::TempDir();
    std::string message;
    // ADD_FAILURE marks the running test as failed but goes on. The ASSERT macros return without a
    // value and can't be used in a lambda that returns a path.
    if (!sample::WriteSampleSources(written->Path() / "src", message)) ADD_FAILURE() << message;
    return written->Path() / "src";
  }();
  return sources;
}

// Builds the place in the form the report uses, "dir/manifest.txt:12", or only the file when line
// is 0, as for a section that has no manifest line to point at. The path is normalised because the
// places are compared as text.
std::string Where(const fs::path& dir, const std::string& relative, int line = 0) {
  const std::string file = (dir / relative).lexically_normal().string();
  return line > 0 ? file + ":" + std::to_string(line) : file;
}

// The demonstration data leave out two things on purpose, to show what the
// type pages do without them; the check warns about exactly those and
// finds no error.
TEST(DataCheckTest, TheBundledTreeAndDataFilePass) {
  // Compared as a vector, so the order counts too. The place is left out of the comparison, which
  // lets one list serve both the source tree and the data file, whose places differ.
  const std::vector<std::string> expectedWarnings = {
      "type 5D of R5 (section TM5D) is missing: its cell shows \"( Type ikke fundet )\"",
      "ITYPER has no page of T 100a: F8 on it beeps and shows nothing",
  };
  // The same demonstration data in both forms, as sources and compiled: the check must come to the
  // same result for each.
  for (const fs::path& path : {SampleSources(), test::BundledDataFile()}) {
    SCOPED_TRACE(path.string());
    const Report report = check::CheckPath(path);
    EXPECT_EQ(report.Errors(), 0) << report.Lines();
    std::vector<std::string> warnings;
    for (const check::Finding& f : report.findings) {
      if (f.severity == Severity::kWarning) warnings.push_back(f.text);
    }
    EXPECT_EQ(warnings, expectedWarnings) << report.Lines();
  }
}

// One row of the table below. breakIt gets a fresh copy of the sample tree, changes it and returns
// the place as Where writes it; the other fields say which finding must stand there, and how many
// errors the tree has in all. That count also decides whether the build has to fail.
struct BrokenTree {
  const char* what;
  // Breaks the tree in dir and returns the place the finding must name.
  std::function<std::string(const fs::path& dir)> breakIt;
  // A row that expects a warning has errors 0, and its build must still write the data file. The
  // warnings the sample gives by itself don't count towards a row.
  Severity severity;
  const char* text;  // a part of the finding's text
  int errors;        // every error of the tree, the expected one included
};

// GoogleTest finds this function by the parameter's namespace and prints the case by its
// description; without it, the struct would be printed as raw bytes.
void PrintTo(const BrokenTree& c, std::ostream* os) { *os << c.what; }

// The static inside the function is built at the first call, when the cases are registered. That
// runs none of the lambdas, so listing the tests touches no file; each lambda runs in its own
// test.
const std::vector<BrokenTree>& BrokenTrees() {
  static const std::vector<BrokenTree> cases = {
      {"a nonsense line",
       [](const fs::path& d) {
         // The line is inserted right behind the header of printing 1, so the expected place is
         // the header's line plus one.
         const fs::path f = d / "printing-data/V1oe.txt";
         return Where(d, "printing-data/V1oe.txt", InsertAfter(f, LineOf(f, "T1"), "ZZZ"));
       },
       Severity::kError, "unknown record kind 'Z' in 'ZZZ'", 1},
      {"a record of a kind the readers do not know",
       [](const fs::path& d) {
         // Q starts a printing-order record in the frame settings but means nothing in
         // single-coloured printing data, so the kind has to be judged by the section it stands
         // in.
         const fs::path f = d / "printing-data/A4s.txt";
         return Where(d, "printing-data/A4s.txt",
                      InsertAfter(f, LineOf(f, "F2"), "Q12       1       1.12"));
       },
       Severity::kError, "unknown record kind 'Q'", 1},
      {"a sheet format without a number",
       [](const fs::path& d) {
         return Where(d, "printing-data/A4s.txt",
                      Replace(d / "printing-data/A4s.txt", "F2", "Fzz"));
       },
       Severity::kError, "sheet format 'Fzz'", 1},
      {"a sheet format of more sheets than a screen shows",
       [](const fs::path& d) {
         // Here the number can be read, unlike in "Fzz": it is the count of sheets that is
         // refused.
         return Where(d, "printing-data/C3c.txt", Replace(d / "printing-data/C3c.txt", "F2", "F6"));
       },
       Severity::kError, "sheet format 'F6'", 1},
      {"a reset with a word",
       [](const fs::path& d) {
         return Where(d, "printing-data/C4c.txt",
                      Replace(d / "printing-data/C4c.txt", "X0", "Xall"));
       },
       Severity::kError, "reset 'Xall'", 1},
      {"a printing header without a number",
       [](const fs::path& d) {
         // Inserted behind T1, not put in its place: the valid headers all remain, so the count of
         // printings still agrees with the catalogue and one error is left.
         const fs::path f = d / "printing-data/C4c.txt";
         return Where(d, "printing-data/C4c.txt", InsertAfter(f, LineOf(f, "T1"), "Tnext"));
       },
       Severity::kError, "printing header 'Tnext'", 1},
      {"a position beyond the sheet",
       [](const fs::path& d) {
         // The letter A is right for the two sheets of F2, so only the number is wrong: 101 is one
         // beyond the last position of a sheet.
         const fs::path f = d / "printing-data/A4s.txt";
         return Where(d, "printing-data/A4s.txt",
                      InsertAfter(f, LineOf(f, "F2"), "A101      1       1.1"));
       },
       Severity::kError, "'A101': the number on a sheet runs from 1 to 100", 1},
      {"a sheet letter on a printing of one sheet",
       [](const fs::path& d) {
         // F1 gives one sheet, where a position is a number alone. The case with "12" under F2 is
         // the reverse: two sheets, where the number alone doesn't say which.
         const fs::path f = d / "printing-data/C4c.txt";
         return Where(d, "printing-data/C4c.txt",
                      InsertAfter(f, LineOf(f, "F1"), "A5        1       5"));
       },
       Severity::kError, "without a sheet letter (5)", 1},
      {"no sheet letter on a printing of two sheets",
       [](const fs::path& d) {
         const fs::path f = d / "printing-data/A4s.txt";
         return Where(d, "printing-data/A4s.txt",
                      InsertAfter(f, LineOf(f, "F2"), "12        1       1.12"));
       },
       Severity::kError, "write the sheet letter before the number (A12)", 1},
      {"a flag that shows nothing",
       [](const fs::path& d) {
         // "5" is column 1 and six blanks follow, so the k stands in column 8, the one the finding
         // names. An unknown flag is only a warning; the position itself is still readable.
         const fs::path f = d / "printing-data/C4c.txt";
         return Where(d, "printing-data/C4c.txt",
                      InsertAfter(f, LineOf(f, "F1"), "5      k  1       5"));
       },
       Severity::kWarning, "flag 'k' (column 8)", 0},
      {"printings out of order",
       [](const fs::path& d) {
         // The header changed is T2, but the finding belongs to T3, the first one that no longer
         // rises: 3 comes after 5. The second error is the count, as the data now reach printing
         // 5.
         const fs::path f = d / "printing-data/C3c.txt";
         Replace(f, "T2", "T5");
         return Where(d, "printing-data/C3c.txt", LineOf(f, "T3"));
       },
       Severity::kError, "printing 3 after printing 5", 2},  // and the count
      {"a printing given twice",
       [](const fs::path& d) {
         // The place is the number Replace returns, that of the old T3. Looking up "T2" afterwards
         // would find the first of the two, but it is the second one that is reported.
         return Where(d, "printing-data/C3c.txt", Replace(d / "printing-data/C3c.txt", "T3", "T2"));
       },
       Severity::kError, "printing 2 is given twice", 2},  // and the count
      {"more printings in the data than in the catalogue",
       [](const fs::path& d) {
         // The data now go from 5 to 7. The gap gives no error of its own; what is reported, at
         // the last header, is that 7 is more than the 6 of the catalogue.
         return Where(d, "printing-data/M3oe.txt",
                      Replace(d / "printing-data/M3oe.txt", "T6", "T7"));
       },
       Severity::kError, "M 3ø: the printing data end at printing 7, the catalogue counts 6", 1},
      {"fewer printings in the data than in the catalogue",
       [](const fs::path& d) {
         // Only the header goes; the records of printing 6 stay and now stand behind T5. The
         // finding is placed at T5, which has become the last header.
         const fs::path f = d / "printing-data/M3oe.txt";
         RemoveLineStarting(f, "T6");
         return Where(d, "printing-data/M3oe.txt", LineOf(f, "T5"));
       },
       Severity::kError, "end at printing 5, the catalogue counts 6 printings", 1},
      {"a missing information page",
       [](const fs::path& d) {
         // Taking a manifest line out leaves the section out of the data, though its text file is
         // still in the tree. No line is left to name, so the place is the manifest as a whole.
         RemoveLineStarting(d / "manifest.txt", "VINFOF2 ");
         return Where(d, "manifest.txt");
       },
       Severity::kError, "section VINFOF2 is missing: the information page F2 of issue V", 1},
      {"a missing stamp picture",
       [](const fs::path& d) {
         RemoveLineStarting(d / "manifest.txt", "A8s picture");
         return Where(d, "manifest.txt");
       },
       Severity::kError, "section A8S is missing: the stamp picture of A 8s", 1},
      {"missing printing data",
       [](const fs::path& d) {
         // The manifest writes the name with ø, the finding with O and in capitals, M5ODAT:
         // section names are reported in their stored form, while the value keeps its ø in the
         // rest of the text.
         RemoveLineStarting(d / "manifest.txt", "M5øDAT ");
         return Where(d, "manifest.txt");
       },
       Severity::kError, "section M5ODAT is missing: the printing data of M 5ø", 1},
      {"missing cliché series limits",
       [](const fs::path& d) {
         RemoveLineStarting(d / "manifest.txt", "A4s0 ");
         return Where(d, "manifest.txt");
       },
       Severity::kError, "section A4S0 is missing: the cliché series limits of A 4s", 1},
      {"missing sheet lines",
       [](const fs::path& d) {
         // Without its sheet lines a printing can still be shown, so here a section that isn't
         // there is a warning and the build goes through.
         RemoveLineStarting(d / "manifest.txt", "V1øDAU ");
         return Where(d, "manifest.txt");
       },
       Severity::kWarning, "section V1ODAU is missing: the sheet lines of V 1ø", 0},
      {"a composite-cliché set without one of its numbers",
       [](const fs::path& d) {
         // The place is the line of number 1, which carries the count of 10 for the whole set.
         // LineOf is called after the removal, since taking out a line above it would move number
         // 1 up.
         RemoveLineStarting(d / "manifest.txt", "AF4s2-5 ");
         return Where(
             d, "manifest.txt",
             LineOf(d / "manifest.txt", "AF4s2-1 picture composite/A4s-s2-1.png count=10"));
       },
       Severity::kError,
       "composite-cliché set AF4S2-: the count is 10, but number 5 (section AF4S2-5) is missing",
       1},
      {"a composite-cliché set that counts more drawings than it has",
       [](const fs::path& d) {
         // The count says 6 where there are four drawings, so 5 and 6 both have no section and
         // each is an error. The row looks for the one about 6, and the total of 2 covers the one
         // about 5.
         return Where(
             d, "manifest.txt",
             Replace(d / "manifest.txt", "AQ2s1-1 picture composite/A2s-types-1.png count=4",
                     "AQ2s1-1 picture composite/A2s-types-1.png count=6"));
       },
       Severity::kError, "the count is 6, but number 6 (section AQ2S1-6) is missing", 2},
      {"a composite-cliché set without its count",
       [](const fs::path& d) {
         // Without "count=" the first byte of number 1 is stored as 0. The check then has no count
         // to compare the set with, so it gives a warning and doesn't report single numbers.
         return Where(d, "manifest.txt",
                      Replace(d / "manifest.txt", "AF4s2-1 picture composite/A4s-s2-1.png count=10",
                              "AF4s2-1 picture composite/A4s-s2-1.png"));
       },
       Severity::kWarning, "the count in the first byte of AF4S2-1 is 0", 0},
      {"missing type pages",
       [](const fs::path& d) {
         RemoveLineStarting(d / "manifest.txt", "ATYPER ");
         return Where(d, "manifest.txt");
       },
       Severity::kError, "section ATYPER is missing: the type pages of issue A", 1},
      {"a missing watermark drawing",
       [](const fs::path& d) {
         RemoveLineStarting(d / "manifest.txt", "SKVVM ");
         return Where(d, "manifest.txt");
       },
       Severity::kError, "section SKVVM is missing: the watermark drawing of the program", 1},
      {"a value without a type page",
       [](const fs::path& d) {
         // Its three pages become pages of a value the issue does not have.
         const fs::path f = d / "types/atyper.txt";
         // The prefix is the value key padded to four characters and the two blanks before a
         // one-digit page number. The new key also has four characters, so the columns of the page
         // and its types stay where they are.
         std::vector<std::string> lines = ReadLines(f);
         for (std::string& line : lines) {
           if (line.rfind("3s    ", 0) == 0) line.replace(0, 4, "9s  ");
         }
         WriteLines(f, lines);
         // The place has no line, because no page of 3s is left that could be named.
         return Where(d, "types/atyper.txt");
       },
       Severity::kWarning, "ATYPER has no page of A 3s: F8 on it beeps", 0},
      {"a type without its drawing",
       [](const fs::path& d) {
         // The drawing is taken from the manifest, but the finding stands at the page record that
         // asks for it. The text looked up includes the record's last blank; without it LineOf
         // would give 0.
         RemoveLineStarting(d / "manifest.txt", "A8sM12 ");
         return Where(d, "types/atyper.txt",
                      LineOf(d / "types/atyper.txt", "8s    3  3  8a  9   10  11  12  12a "));
       },
       Severity::kWarning,
       "type 12 of 8s (section A8SM12) is missing: its cell shows only its label", 0},
      {"missing cliché types of the composite clichés",
       [](const fs::path& d) {
         RemoveLineStarting(d / "manifest.txt", "AQ4s1-1 ");
         return Where(d, "manifest.txt");
       },
       Severity::kWarning,
       "section AQ4S1-1 is missing: the cliché types of the composite clichés of A 4s", 0},
      {"printing data without their end record",
       [](const fs::path& d) {
         // The end of the section also ends the data, so a section without ^F can still be read
         // and the finding is a warning.
         RemoveLineStarting(d / "printing-data/C4c.txt", "^F");
         return Where(d, "printing-data/C4c.txt");
       },
       Severity::kWarning, "no end record ^F", 0},
      {"records after the end record",
       [](const fs::path& d) {
         // The record itself is well formed. It is reported for its place alone, as reading stops
         // at ^F.
         const fs::path f = d / "printing-data/C4c.txt";
         return Where(d, "printing-data/C4c.txt",
                      InsertAfter(f, LineOf(f, "^F"), "7         1       7"));
       },
       Severity::kWarning, "records after the end record ^F are never read", 0},
      {"bicoloured printing data with a repeat layout",
       [](const fs::path& d) {
         // FH asks for a repeat layout, which single-coloured data may have; the sheet count of
         // the bicoloured data has to be 1 or 2.
         return Where(d, "printing-data/T5oe.txt",
                      Replace(d / "printing-data/T5oe.txt", "F2", "FH"));
       },
       Severity::kError, "a bicoloured printing has one or two sheets and no repeat layouts", 1},
      {"frame settings with a printing header",
       [](const fs::path& d) {
         // The same "T1" opens a printing in printing data. In the frame settings it is unknown,
         // because their headers begin with E.
         const fs::path f = d / "frames/TRAMDAT.txt";
         return Where(d, "frames/TRAMDAT.txt", InsertAfter(f, LineOf(f, "F2"), "T1"));
       },
       Severity::kError, "unknown record kind 'T'", 1},
      // The bicoloured data beside the frame settings.
      {"a bicoloured printing whose frame setting the frame data lack",
       [](const fs::path& d) {
         // The letter behind the number belongs to the reference, not to the setting: for R99A it
         // is setting 99 that is looked for in TRAMDAT. Finding this needs both sections, not the
         // printing data alone.
         return Where(d, "printing-data/T3oe.txt",
                      Replace(d / "printing-data/T3oe.txt", "R14A", "R99A"));
       },
       Severity::kError,
       "T 3ø: frame setting '99A' names setting '99', which TRAMDAT does not hold", 1},
      {"more bicoloured printings in the data than in the catalogue",
       [](const fs::path& d) {
         return Where(d, "printing-data/T16s.txt",
                      Replace(d / "printing-data/T16s.txt", "T2", "T3"));
       },
       Severity::kError, "T 16s: the printing data end at printing 3, the catalogue counts 2", 1},
      {"frames numbered beyond their setting's count",
       [](const fs::path& d) {
         // The counts and the frames are compared across two sections. The counts are changed
         // here, but the finding stands at the frame of setting 53 whose number, 100, is now
         // beyond the count of 99.
         const fs::path counts = d / "tables/TRFANTAL.txt";
         std::vector<std::string> lines = ReadLines(counts);
         for (std::string& line : lines) {
           const size_t at = line.find("100");
           // Comment lines keep their text. For an empty line, line[0] is the terminating null
           // character, so the test needs no check for an empty line before it.
           if (line[0] != '#' && at != std::string::npos) line.replace(at, 3, "99");
         }
         WriteLines(counts, lines);
         return Where(d, "frames/TRAMDAT.txt",
                      LineOf(d / "frames/TRAMDAT.txt", "100       1       53.100"));
       },
       Severity::kError,
       "setting 53: its frames are numbered up to 100, the frame-flaw counts TRFANTAL give 99", 1},
      {"a printing-order record of another setting",
       [](const fs::path& d) {
         const fs::path f = d / "frames/TTRYK.txt";
         std::vector<std::string> lines = ReadLines(f);
         lines[11].replace(0, 3, "13,");
         WriteLines(f, lines);
         return Where(d, "frames/TTRYK.txt", 12);
       },
       Severity::kError, "record 12 of TTRYK is the printing order of setting '13'", 1},
      {"missing frame settings",
       [](const fs::path& d) {
         // Several bicoloured values use the frame settings, yet one missing section is one error,
         // named with T 2s.
         RemoveLineStarting(d / "manifest.txt", "TRAMDAT ");
         return Where(d, "manifest.txt");
       },
       Severity::kError, "section TRAMDAT is missing: the frame settings of T 2s", 1},
      {"a missing oval overlay of the Iceland values",
       [](const fs::path& d) {
         RemoveLineStarting(d / "manifest.txt", "TOVALIN ");
         return Where(d, "manifest.txt");
       },
       Severity::kWarning,
       "section TOVALIN is missing: the oval overlay of the composite clichés of T 4a", 0},
      {"a frame composite-cliché set without one of its numbers",
       [](const fs::path& d) {
         RemoveLineStarting(d / "manifest.txt", "TF4-7 ");
         return Where(d, "manifest.txt",
                      LineOf(d / "manifest.txt", "TF4-1 picture composite/TF4-1.png count=15"));
       },
       Severity::kError,
       "frame composite-cliché set of setting 4: the count is 15, but number 7 (section TF4-7) is "
       "missing",
       1},
      {"an oval composite-cliché set of 100 øre without its number 10",
       [](const fs::path& d) {
         // The number in a section name is one character, counted on from '0': 9 is followed by
         // ':' for 10 and ';' for 11. So "TF100O-:" is number 10 of the set, and the finding gives
         // both the number and that name.
         RemoveLineStarting(d / "manifest.txt", "TF100O-: ");
         return Where(
             d, "manifest.txt",
             LineOf(d / "manifest.txt", "TF100O-1 picture composite/T100oe-s1-1.png count=11"));
       },
       Severity::kError, "the count is 11, but number 10 (section TF100O-:) is missing", 1},
      // The cliché-flaw data and the type pages, as the flaw functions read them.
      {"series limits of -1",
       [](const fs::path& d) {
         // The line holds the last flaw number of each series, in order. Only the second is
         // changed, so the finding must name series 2 and no other.
         return Where(d, "tables/A4s0.txt",
                      Replace(d / "tables/A4s0.txt", "402 402 203 200 200 205 0 0 0 0",
                              "402 -1 203 200 200 205 0 0 0 0"));
       },
       Severity::kError, "series 2 of A 4s ends at number -1: the flaw screen offers none", 1},
      {"series limits beyond the largest flaw number",
       [](const fs::path& d) {
         // 2000 is a readable number, but above 1056, the highest a flaw record can have; the
         // limits of the other series stay below it.
         return Where(d, "tables/A4s0.txt",
                      Replace(d / "tables/A4s0.txt", "402 402 203 200 200 205 0 0 0 0",
                              "402 402 2000 200 200 205 0 0 0 0"));
       },
       Severity::kError, "series 3 of A 4s ends at number 2000: flaw records go up to number 1056",
       1},
      {"a series count beyond twenty",
       [](const fs::path& d) {
         // The series limits fill six series; the remaining numbers are 0. With a count of 21, the
         // count is one error and series 7 to 20, which have no numbers, are 14 more: 15 in all.
         const fs::path f = d / "tables/A4s0.txt";
         return Where(d, "tables/A4s0.txt", Replace(f, "6", "21"));
       },
       Severity::kError, "the series count of A 4s is 21: a value has 1 to 20 series",
       15},  // and 14 series of no numbers
      {"a series table with series 21",
       [](const fs::path& d) {
         const fs::path f = d / "tables/ACSERIER.txt";
         return Where(d, "tables/ACSERIER.txt",
                      InsertAfter(f, LineOf(f, "*") - 1, "4s    21   1   4"));
       },
       Severity::kError, "series 21 of A 4s: the series limits hold series 1 to 20", 1},
      {"a printing range that runs backwards",
       [](const fs::path& d) {
         return Where(d, "tables/ACSERIER.txt",
                      Replace(d / "tables/ACSERIER.txt", "4s     2   5   6", "4s     2   6   5"));
       },
       Severity::kError, "series 2 of A 4s runs from printing 6 back to printing 5", 1},
      {"a series table without its end record",
       [](const fs::path& d) {
         RemoveLineStarting(d / "tables/ACSERIER.txt", "*");
         return Where(d, "tables/ACSERIER.txt");
       },
       Severity::kWarning, "no end record '*'", 0},
      {"a type page beyond its value's count",
       [](const fs::path& d) {
         // Both numbers are changed with the columns kept, so the record is still a page of 4s. It
         // is the second of the value's two records, which is why the finding says it is shown as
         // "Side 2 af 2".
         return Where(d, "types/atyper.txt",
                      Replace(d / "types/atyper.txt", "4s    2  2  4   4a  5   12          ",
                              "4s    7  4  4   4a  5   12          "));
       },
       Severity::kError,
       "the page of 4s says \"Side 7 af 4\", a page beyond the value's count; the pages number "
       "the value's 2 by their places (\"Side 2 af 2\")",
       1},
      {"a flaw record that names a printing the value does not have",
       [](const fs::path& d) {
         // The occurrence names printing and position in one text: "4s99 A1" is printing 99,
         // position 1 of sheet A. The position is a valid one, so only the printing can be wrong.
         return Where(d, "flaws/A4s1-01.txt",
                      Replace(d / "flaws/A4s1-01.txt", "t - 4s4 A1", "t - 4s99 A1"));
       },
       Severity::kError, "occurrence '4s99 A1': A 4s has no printing 99", 1},
      {"a flaw record that names a sheet the printing does not have",
       [](const fs::path& d) {
         // 100 is a valid number on a sheet, so the error is in the letter alone: printing 1 has
         // the sheets A and B.
         return Where(d, "flaws/A4s1-01.txt",
                      Replace(d / "flaws/A4s1-01.txt", "t - 4s1 A1", "t - 4s1 D100"));
       },
       Severity::kError, "occurrence '4s1 D100': printing 1 of A 4s has 2 sheets, not sheet D", 1},
      {"a character without a code page 850 form in a text",
       [](const fs::path& d) {
         // Columns count characters, not bytes: "Pris 5 " takes seven, so the euro sign is in
         // column 8 although its UTF-8 form has three bytes.
         const fs::path f = d / "texts/VINFOF2.txt";
         return Where(d, "texts/VINFOF2.txt", InsertAfter(f, 2, "Pris 5 \xe2\x82\xac"));
       },
       Severity::kError,
       "column 8: the character '\xe2\x82\xac' (U+20AC) has no code page 850 form", 1},
      {"a character without a code page 850 form in printing data",
       [](const fs::path& d) {
         // The code, the two figures and their blanks fill columns 1 to 19, and the dash behind
         // them is column 20. Text in a record has to fit code page 850 just as a page of text
         // does.
         const fs::path f = d / "printing-data/C4c.txt";
         return Where(d, "printing-data/C4c.txt",
                      InsertAfter(f, LineOf(f, "F1"), "5         1       5\xe2\x80\x94"));
       },
       Severity::kError,
       "column 20: the character '\xe2\x80\x94' (U+2014) has no code page 850 form", 1},
      {"a byte that is not UTF-8",
       [](const fs::path& d) {
         // The byte 0xF8 is ø in Latin-1 but can't occur in UTF-8. The literal is split behind it
         // because "be" would otherwise be read as more digits of the hexadecimal escape.
         const fs::path f = d / "texts/VINFOF2.txt";
         return Where(d, "texts/VINFOF2.txt",
                      InsertAfter(f, 0,
                                  "K\xf8"
                                  "benhavn"));
       },
       Severity::kError, "column 2: the byte 0xF8 is not UTF-8", 1},
  };
  return cases;
}

// Holds no state: each case gets everything from its parameter and from its own temporary
// directory.
class BrokenTreeTest : public testing::TestWithParam<BrokenTree> {};

// Each case goes through two ways: the check is called directly, where findings can be compared
// field by field, and then the skvdata program builds the same tree, which shows that the build
// applies the same checks.
TEST_P(BrokenTreeTest, IsReportedWithItsPlace) {
  const BrokenTree& c = GetParam();
  test::TempDir dir;
  const fs::path tree = dir / "src";
  // A copy for each case, so that no change shows up in another case or in the shared sources.
  fs::copy(SampleSources(), tree, fs::copy_options::recursive);
  const std::string where = c.breakIt(tree);
  ASSERT_FALSE(where.empty());

  // Place, severity and text must all match in one and the same finding. Other findings may stand
  // beside it, such as the two warnings of the sample data.
  const Report report = check::CheckPath(tree);
  bool found = false;
  for (const check::Finding& f : report.findings)
    found = found || (f.where == where && f.severity == c.severity &&
                      f.text.find(c.text) != std::string::npos);
  EXPECT_TRUE(found) << "expected at " << where << ": " << c.text << "\ngot:\n" << report.Lines();
  // The exact number of errors guards against follow-on errors: a single break must not set off a
  // row of others that hide the real one.
  EXPECT_EQ(report.Errors(), c.errors) << report.Lines();

  // The build fails on errors and writes nothing; warnings let it write.
  const std::string command = "'" + (fs::path(SKV_BINARY_DIR) / "skvdata").string() + "' build '" +
                              tree.string() + "' -o '" + (dir / "out.dat").string() + "' >'" +
                              (dir / "stdout").string() + "' 2>'" + (dir / "stderr").string() + "'";
  // The result is a wait status, not the exit code. WIFEXITED first makes sure the program ended
  // by itself and wasn't stopped by a signal; only then does WEXITSTATUS mean anything.
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  std::ifstream err(dir / "stderr");
  const std::string said((std::istreambuf_iterator<char>(err)), {});
  EXPECT_NE(said.find(where + ": "), std::string::npos) << said;
  // The number of errors decides, not the severity the row looks for. A refused build must leave
  // no output file behind, and a tree with warnings alone must give one.
  if (c.errors > 0) {
    EXPECT_EQ(WEXITSTATUS(status), 1) << said;
    EXPECT_FALSE(fs::exists(dir / "out.dat"));
  } else {
    EXPECT_EQ(WEXITSTATUS(status), 0) << said;
    EXPECT_TRUE(fs::exists(dir / "out.dat"));
  }
}

// Makes one test for each row, with a name taken from its description instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenTreeTest, testing::ValuesIn(BrokenTrees()),
                         [](const testing::TestParamInfo<BrokenTree>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, and no name twice. So two descriptions must still differ after
                           // the loop below has replaced everything else.
                           std::string name;
                           // A run of other characters becomes one underscore, and none is put at
                           // the start: "series limits of -1" gives "series_limits_of_1". The two
                           // bytes of é count as such characters, so "cliché types" becomes
                           // "clich_types".
                           for (const char* p = info.param.what; *p; ++p) {
                             const char c = *p;
                             if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                 (c >= '0' && c <= '9'))
                               name += c;
                             else if (!name.empty() && name.back() != '_')
                               name += '_';
                           }
                           return name;
                         });

// A data file names the section and the record instead of a source line.
TEST(DataCheckTest, ADataFileNamesSectionAndRecord) {
  test::TempDir dir;
  const fs::path tree = dir / "src";
  fs::copy(SampleSources(), tree, fs::copy_options::recursive);
  const fs::path source = tree / "printing-data/V1oe.txt";
  // Three breaks in one tree, one for each form of place a data file can give: a record of a
  // section, the file alone, and a section as a whole.
  InsertAfter(source, LineOf(source, "T1"), "ZZZ");
  RemoveLineStarting(tree / "manifest.txt", "VINFOF2 ");
  RemoveLineStarting(tree / "manifest.txt", "AF4s2-5 ");
  // Built without the checks, as an older data tool would have.
  const fs::path file = dir / "SKV701.dat";
  // The library call is used here and not the skvdata program, whose build would refuse the tree
  // and leave no data file to check.
  ASSERT_TRUE(compiler::BuildDataFile(tree, file).ok);

  const Report report = check::CheckPath(file);
  EXPECT_EQ(report.Errors(), 3) << report.Lines();
  // The record is the stored one: comment lines of the source are not stored.
  int stored = 0;
  // Counts the stored records before "ZZZ". Empty lines are stored and count as well; asking for
  // empty() first also keeps such a line out of the comment test. With one comment and "T1" before
  // it, "ZZZ" is the second record, hence the 1 added below.
  const std::vector<std::string> lines = ReadLines(source);
  for (const std::string& line : lines) {
    if (line == "ZZZ") break;
    if (line.empty() || line[0] != '#') ++stored;
  }
  const std::string lines2 = report.Lines();
  EXPECT_NE(lines2.find(file.string() + ": section V1ODAT, record " + std::to_string(stored + 1) +
                        ": error: unknown record kind 'Z'"),
            std::string::npos)
      << lines2;
  // A section that isn't there can't be named as a place, so the path is followed directly by the
  // severity.
  EXPECT_NE(lines2.find(file.string() + ": error: section VINFOF2 is missing"), std::string::npos)
      << lines2;
  // The set's error stands at the section of number 1, which holds the count, just as the source
  // tree names the manifest line with "count=".
  EXPECT_NE(lines2.find(file.string() + ": section AF4S2-1: error: composite-cliché set AF4S2-: " +
                        "the count is 10, but number 5 (section AF4S2-5) is missing"),
            std::string::npos)
      << lines2;

  // A path that doesn't exist is reported as a finding like any other and gives exactly one, so
  // nothing further is checked.
  const Report damaged = check::CheckPath(dir / "no-such.dat");
  ASSERT_EQ(damaged.findings.size(), 1u);
  EXPECT_NE(damaged.findings[0].text.find("no such file"), std::string::npos);
}

TEST(DataCheckTest, BuildSaysWhatItWroteInOneLine) {
  test::TempDir dir;
  const std::string command = "'" + (fs::path(SKV_BINARY_DIR) / "skvdata").string() + "' build '" +
                              SampleSources().string() + "' -o '" + (dir / "out.dat").string() +
                              "' >'" + (dir / "stdout").string() + "' 2>'" +
                              (dir / "stderr").string() + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Standard output must hold the summary and nothing else, so that a script can read it; findings
  // go to the other stream.
  const std::vector<std::string> out = ReadLines(dir / "stdout");
  ASSERT_EQ(out.size(), 1u);
  std::vector<compiler::IndexEntry> entries;
  // The file is read back so that the sections and bytes in the summary are compared with what was
  // really written, not with fixed numbers that change with the sample data.
  const std::vector<uint8_t> bytes = test::ReadBytes(dir / "out.dat");
  ASSERT_TRUE(compiler::ReadIndex(bytes, entries).ok);
  // The two warnings of the demonstration data (above) go to standard
  // error, one line each, and the summary counts them.
  EXPECT_EQ(out[0], "skvdata: wrote " + (dir / "out.dat").string() + ": " +
                        std::to_string(entries.size()) + " sections, " +
                        std::to_string(bytes.size()) + " bytes, 2 warnings");
  const std::vector<std::string> err = ReadLines(dir / "stderr");
  ASSERT_EQ(err.size(), 2u);
  for (const std::string& line : err)
    EXPECT_NE(line.find(": warning: "), std::string::npos) << line;
}

// skvdata check as a maintainer runs it: status 0 without errors (warnings
// allowed), 1 with errors, 2 for a bad command line; the findings on
// standard error, one summary line on standard output.
TEST(DataCheckTest, TheCheckCommandEndsWithTheRightStatus) {
  test::TempDir dir;
  const fs::path broken = dir / "broken";
  fs::copy(SampleSources(), broken, fs::copy_options::recursive);
  // One section fewer gives exactly one error, which also tests the singular in "1 error".
  RemoveLineStarting(broken / "manifest.txt", "VINFOF2 ");
  const std::string tool = (fs::path(SKV_BINARY_DIR) / "skvdata").string();
  struct Case {
    std::string args;
    int status;
    std::string out;  // a part of standard output
    std::string err;  // a part of standard error
  };
  // The data file, the sources and the broken copy all keep the two warnings of the sample. An
  // empty text in a row is found in any output, so it expects nothing in particular there.
  const std::vector<Case> cases = {
      {"'" + SampleSources().string() + "'", 0, ": 0 errors, 2 warnings", ": warning: "},
      {"'" + test::BundledDataFile().string() + "'", 0, ": 0 errors, 2 warnings", ": warning: "},
      {"'" + broken.string() + "'", 1, ": 1 error, 2 warnings",
       "manifest.txt: error: section VINFOF2 is missing"},
      // A part of the sections on purpose: nothing is missing then.
      {"--partial '" + broken.string() + "'", 0, ": 0 errors, 2 warnings", ""},
      {"'" + (dir / "no-such.dat").string() + "'", 1, ": 1 error, 0 warnings", "no such file"},
      {"", 2, "", "usage:"},
      {"a b", 2, "", "usage:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // The arguments go in unquoted, since a row may bring an option, two paths or none; rows with
    // a real path put the quotes around it themselves.
    const std::string command = "'" + tool + "' check " + c.args + " >'" +
                                (dir / "stdout").string() + "' 2>'" + (dir / "stderr").string() +
                                "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    std::ifstream out(dir / "stdout");
    const std::string said((std::istreambuf_iterator<char>(out)), {});
    std::ifstream err(dir / "stderr");
    const std::string complained((std::istreambuf_iterator<char>(err)), {});
    EXPECT_NE(said.find(c.out), std::string::npos) << said;
    EXPECT_NE(complained.find(c.err), std::string::npos) << complained;
    // A search for the empty text would succeed whatever was printed, so the rows with a bad
    // command line need this comparison to show that standard output stays empty.
    if (c.status == 2) {
      EXPECT_EQ(said, "");
    }
  }
}

// Every row of the table is asked for somebody, and the demonstration data
// hold every section it names (else the bundled tree would not pass).
TEST(LookedUpSectionsTest, EveryRowNamesSections) {
  const std::vector<NeededSection> needed = NeededSections();
  for (const LookedUpSection& row : LookedUpSections()) {
    bool used = false;
    // Compares addresses, not contents: each needed section points to the row it comes from, so
    // LookedUpSections has to give the same table at every call.
    for (const NeededSection& n : needed) used = used || n.row == &row;
    EXPECT_TRUE(used) << row.what;
  }
  // One name for each glyph set, page, table and picture, not one per value.
  size_t infoPages = 0;
  // Several values of issue A need the same information page. It may be listed only once, or a
  // missing page would be reported for each value.
  for (const NeededSection& n : needed) infoPages += n.name == "AINFOF1" ? 1 : 0;
  EXPECT_EQ(infoPages, 1u);
  // The Iceland row carries values of the bicoloured issue: their picture is
  // looked up under the bicoloured issue's letter.
  const NeededSection* iceland = nullptr;
  for (const NeededSection& n : needed) {
    if (n.name == "T4a") iceland = &n;
  }
  // Stops here when the name isn't found, since the lines below follow the pointer.
  ASSERT_NE(iceland, nullptr);
  EXPECT_EQ(iceland->subject.ringIssue, "I");
  EXPECT_EQ(iceland->subject.issueLetter, "T");
  EXPECT_EQ(DescribeSubject(*iceland->row, iceland->subject), "T 4a (in the row of issue I)");
}

// Single records as the readers read them.
TEST(PrintingDataCheckTest, RecordKindsFollowTheLoader) {
  struct Case {
    const char* line;
    PrintingRecordKind kind;
  };
  // The first character decides, with some exceptions: blanks alone are a comment while " 12" is a
  // position, and "^" is a comment unless F or f follows. Sheet letters end at D, so E12 is
  // unknown, and a small t is no header.
  const Case cases[] = {
      {"", PrintingRecordKind::kComment},      {"      ", PrintingRecordKind::kComment},
      {"^ A4s", PrintingRecordKind::kComment}, {"\xc4\xc4\xc4", PrintingRecordKind::kComment},
      {"^F", PrintingRecordKind::kEnd},        {"^f", PrintingRecordKind::kEnd},
      {"T12", PrintingRecordKind::kHeader},    {"O5", PrintingRecordKind::kHeader},
      {"I?", PrintingRecordKind::kInfo},       {"F2", PrintingRecordKind::kFormat},
      {"X0", PrintingRecordKind::kReset},      {"A12", PrintingRecordKind::kPosition},
      {"D100", PrintingRecordKind::kPosition}, {"12", PrintingRecordKind::kPosition},
      {"+a", PrintingRecordKind::kPosition},   {".1`b", PrintingRecordKind::kPosition},
      {" 12", PrintingRecordKind::kPosition},  {"E12", PrintingRecordKind::kUnknown},
      {"ZZZ", PrintingRecordKind::kUnknown},   {"t1", PrintingRecordKind::kUnknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ClassifyPrintingRecord(c.line), c.kind);
  }
}

// The same first characters in the three kinds of section: each kind is
// taken where it belongs and is unknown where it does not.
TEST(PrintingDataCheckTest, RecordKindsOfEachKindOfSection) {
  using Kind = PrintingRecordKind;
  struct Case {
    const char* line;
    Kind single, bicoloured, frames;
  };
  // Rows whose three kinds differ matter most: X0 resets in printing data but rearranges in the
  // frame settings, and C7 is a position there but unknown among the frames, which have only
  // sheets A and B.
  const Case cases[] = {
      {"", Kind::kComment, Kind::kComment, Kind::kComment},
      {"      ", Kind::kComment, Kind::kComment, Kind::kComment},
      {"^ T2s", Kind::kComment, Kind::kComment, Kind::kComment},
      {"^F", Kind::kEnd, Kind::kEnd, Kind::kEnd},
      {"^f", Kind::kEnd, Kind::kEnd, Kind::kEnd},
      {"\xc4\xc4\xc4", Kind::kComment, Kind::kComment, Kind::kUnknown},
      {"T12", Kind::kHeader, Kind::kHeader, Kind::kUnknown},
      {"O5", Kind::kHeader, Kind::kHeader, Kind::kUnknown},
      {"I?", Kind::kInfo, Kind::kInfo, Kind::kUnknown},
      {"F2", Kind::kFormat, Kind::kFormat, Kind::kFormat},
      {"X0", Kind::kReset, Kind::kReset, Kind::kRearrangement},
      {"R12B", Kind::kUnknown, Kind::kFrameSetting, Kind::kUnknown},
      {"E12", Kind::kUnknown, Kind::kUnknown, Kind::kSettingHeader},
      {"e12", Kind::kUnknown, Kind::kUnknown, Kind::kUnknown},
      {"M1", Kind::kUnknown, Kind::kUnknown, Kind::kWatermark},
      {"Q4s2", Kind::kUnknown, Kind::kUnknown, Kind::kPrintingOrder},
      {"A12", Kind::kPosition, Kind::kPosition, Kind::kFrame},
      {"B7", Kind::kPosition, Kind::kPosition, Kind::kFrame},
      {"C7", Kind::kPosition, Kind::kPosition, Kind::kUnknown},
      {"12", Kind::kPosition, Kind::kPosition, Kind::kFrame},
      {" 12", Kind::kPosition, Kind::kPosition, Kind::kFrame},
      {"+1", Kind::kPosition, Kind::kPosition, Kind::kUnknown},
      {".1", Kind::kPosition, Kind::kPosition, Kind::kUnknown},
      {"ZZZ", Kind::kUnknown, Kind::kUnknown, Kind::kUnknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ClassifyPrintingRecord(c.line, PrintingData::kSingleColoured), c.single);
    EXPECT_EQ(ClassifyPrintingRecord(c.line, PrintingData::kBicoloured), c.bicoloured);
    EXPECT_EQ(ClassifyPrintingRecord(c.line, PrintingData::kFrameSettings), c.frames);
  }
}

// Record lines in their stored form, each padded to 24 characters.
std::string Stored(const std::vector<std::string>& lines) {
  // Record n of the section is lines[n], so the tests can give a record by its index in their
  // list. Each line is taken by value because it is padded before it is encoded; one longer than
  // 24 characters would be cut.
  std::string section;
  for (std::string line : lines) {
    line.resize(24, ' ');
    section += compiler::EncodeRecordLine(line);
  }
  return section;
}

// The report holds the problem of the record (error or warning) whose text
// contains text; with an empty text, the report holds nothing at all.
void ExpectReported(const PrintingDataReport& report, size_t record, bool error,
                    const std::string& text) {
  // An empty text turns the question round: record and error are then not looked at, and each
  // problem reported is a failure of its own, printed with its record.
  if (text.empty()) {
    for (const PrintingDataProblem& p : report.problems)
      ADD_FAILURE() << p.record << ": " << p.text;
    return;
  }
  // One matching problem is enough; others in the report don't count against the case. The error
  // flag must match too, so a warning can't stand in for an error.
  bool found = false;
  for (const PrintingDataProblem& p : report.problems)
    found =
        found || (p.record == record && p.error == error && p.text.find(text) != std::string::npos);
  // The message is built only on failure, and the check for an empty list keeps problems[0] from
  // being read when nothing was reported.
  EXPECT_TRUE(found) << (report.problems.empty() ? "nothing reported" : report.problems[0].text);
}

// Small sections: what is reported for which record, and what is not.
TEST(PrintingDataCheckTest, ReportsTheRecordThatIsWrong) {
  struct Case {
    // Records count from 0 here, unlike in the lines of a data file's findings: in {"T1", "F2",
    // "A1x"} the wrong one is record 2.
    const char* what;
    std::vector<std::string> lines;
    size_t record;  // kWholeSection for the section as a whole
    bool error;
    const char* text;  // "" when nothing may be reported
  };
  constexpr size_t kWhole = PrintingDataProblem::kWholeSection;
  // Each section has its header and, unless that is the point, its end record, so that the problem
  // looked for is the only thing wrong. In the sound section even a position of sheet B at number
  // 100 must pass.
  const std::vector<Case> cases = {
      {"a sound section",
       {"T1", "X0", "F2", "A1        1       1", "B100 >    2", "^F"},
       0,
       false,
       ""},
      {"a code of blanks with more behind it",
       {"T1", "F2", "     <  1", "^F"},
       2,
       true,
       "a sheet letter and a number from 1 to 100"},
      {"a code of blanks on one sheet",
       {"T1", "F1", "       ?", "^F"},
       2,
       true,
       "without a sheet letter"},
      {"letters after the number",
       {"T1", "F2", "A1x       1", "^F"},
       2,
       true,
       "a sheet letter and a number from 1 to 100"},
      {"sheet C on two sheets", {"T1", "F2", "C5        1", "^F"}, 2, false, "lies on sheet C"},
      {"a marker other than < and >", {"T1", "F1", "5    =    1", "^F"}, 2, false, "column 6"},
      {"extra positions are free", {"T1", "F1", "+12a  x   1", ".`3b", "^F"}, 0, false, ""},
      {"forty-one extra positions",
       [] {
         // T1 and X0 are records 0 and 1, so "+0" to "+40" are records 2 to 42. The first forty
         // are within the limit; the forty-first, record 42, is the one reported.
         std::vector<std::string> lines = {"T1", "X0"};
         for (int i = 0; i < 41; ++i) lines.push_back("+" + std::to_string(i));
         lines.push_back("^F");
         return lines;
       }(),
       42, false, "more than 40 extra positions"},
      {"a position before the first header",
       {"A1        1", "T1", "^F"},
       0,
       false,
       "before the first printing header"},
      {"no header at all", {"X0", "^f"}, kWhole, true, "no printing header"},
      {"an empty section", {}, kWhole, true, "no printing header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PrintingDataReport report = CheckPrintingData(Stored(c.lines));
    ExpectReported(report, c.record, c.error, c.text);
  }
  // A part record at the end is not read.
  const PrintingDataReport part = CheckPrintingData(Stored({"T1", "^F"}) + "abc");
  ASSERT_EQ(part.problems.size(), 1u);
  EXPECT_FALSE(part.problems[0].error);
  EXPECT_NE(part.problems[0].text.find("middle of a record"), std::string::npos);
}

// The bicoloured printing data and the frame settings: sound sections pass,
// and a record of a kind or form the loaders would not read is reported.
TEST(PrintingDataCheckTest, BicolouredDataAndFrameSettingsAreCheckedByTheirOwnKinds) {
  // As in the test above, with the kind of section added: the same line can be right in one kind
  // and wrong in another.
  struct Case {
    const char* what;
    PrintingData data;
    std::vector<std::string> lines;
    size_t record;
    bool error;
    const char* text;  // "" when nothing may be reported
  };
  constexpr size_t kWhole = PrintingDataProblem::kWholeSection;
  constexpr PrintingData kBi = PrintingData::kBicoloured;
  constexpr PrintingData kFrames = PrintingData::kFrameSettings;
  // The headers of settings have to rise, sub-numbers included: E28 comes before E28`1, and the
  // same sub-number may not come twice. The parts are joined by a grave accent; an apostrophe in
  // its place makes the record unreadable.
  const std::vector<Case> cases = {
      {"a sound bicoloured section",
       kBi,
       {"T1", "R12B", "X0", "F2", "A1        1       1.5", "B100 >    2", "+1    x   3", "T2",
        "R13", "F1", "5         1", "^F"},
       0,
       false,
       ""},
      {"a frame setting in single-coloured data",
       PrintingData::kSingleColoured,
       {"T1", "R12", "^F"},
       1,
       true,
       "unknown record kind 'R'"},
      {"a frame setting without its number", kBi, {"T1", "R", "^F"}, 1, true, "R and the number"},
      {"a frame setting of letters", kBi, {"T1", "R1C", "^F"}, 1, true, "R and the number"},
      {"a repeat layout", kBi, {"T1", "FH", "^F"}, 1, true, "no repeat layouts"},
      {"four sheets", kBi, {"T1", "F4", "^F"}, 1, true, "one or two sheets"},
      {"sheet C", kBi, {"T1", "F2", "C5        1", "^F"}, 2, true, "no sheets C and D"},
      {"a letter on one sheet", kBi, {"T1", "F1", "A5        1", "^F"}, 2, true, "number alone"},
      {"a frame setting before the first header",
       kBi,
       {"R1", "T1", "^F"},
       0,
       false,
       "before the first printing header"},
      {"a sound frame settings section",
       kFrames,
       {"^ rammer", "E1", "F2", "M1", "Q4s1", "Q4s2*", "A1      ? 2a      1.1", "B100 < T 3`1",
        "E2", "F1", "X2", "12        4", " 13       5", "E3", "X10", "^F"},
       0,
       false,
       ""},
      {"a printing header among the settings",
       kFrames,
       {"E1", "F2", "T1", "^F"},
       2,
       true,
       "unknown record kind 'T'"},
      {"settings out of order", kFrames, {"E2", "E1", "^F"}, 1, true, "rising order"},
      {"a setting twice", kFrames, {"E2", "E2", "^F"}, 1, true, "rising order"},
      {"a header without a number", kFrames, {"E", "^F"}, 0, true, "E and the number"},
      {"a rearrangement that does nothing", kFrames, {"E1", "X12", "^F"}, 1, false, "X0-X10"},
      {"a rearrangement of letters", kFrames, {"E1", "XH", "^F"}, 1, true, "X and the number"},
      {"a watermark without its side", kFrames, {"E1", "Mx", "^F"}, 1, true, "M and the number"},
      {"an empty printing order", kFrames, {"E1", "Q", "^F"}, 1, true, "Q and a value"},
      {"frames before the first setting",
       kFrames,
       {"F2", "A1", "E1", "^F"},
       0,
       false,
       "before the first setting header"},
      {"a frame sheet count of three", kFrames, {"E1", "F3", "^F"}, 1, false, "F1 or F2"},
      {"a sheet letter on one sheet",
       kFrames,
       {"E1", "F1", "A5        1", "^F"},
       2,
       true,
       "without A or B"},
      {"no sheet letter on two sheets",
       kFrames,
       {"E1", "F2", "5         1", "^F"},
       2,
       true,
       "A or B before the number"},
      {"a frame beyond the sheet", kFrames, {"E1", "F2", "B101", "^F"}, 2, true, "1 to 100"},
      {"no setting at all", kFrames, {"F2", "^F"}, kWhole, true, "no setting header"},
      {"no end record", kFrames, {"E1"}, kWhole, false, "no end record"},
      // The labels and headers of settings with sub-numbers, and the mark
      // of a grey number label in column 5 of a frame.
      {"sub-numbered settings in the printing data",
       kBi,
       {"T1", "R28`1", "F2", "T2", "R44`1`0B", "F1", "T3", "R11`a", "^F"},
       0,
       false,
       ""},
      {"sub-numbered settings in the frame settings",
       kFrames,
       {"E28", "F2", "A12 z  ? 2B      28.1", "E28`1", "F1", "100 z     3`1     58.1", "E44`1`0",
        "^F"},
       0,
       false,
       ""},
      {"a setting's variant before it", kFrames, {"E29`1", "E28", "^F"}, 1, true, "rising order"},
      {"a setting's variant twice",
       kFrames,
       {"E28", "E28`1", "E28`1", "^F"},
       2,
       true,
       "rising order"},
      {"a sub-number of another sign", kBi, {"T1", "R28'1", "^F"}, 1, true, "R and the number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PrintingDataReport report = CheckPrintingData(Stored(c.lines), c.data);
    ExpectReported(report, c.record, c.error, c.text);
  }
}

// 4 skilling 12 stands behind 13 in its bicoloured printing data; any other
// printing behind a later one is out of order.
TEST(PrintingDataCheckTest, OnlyFourSkillingTwelveStandsBehindALaterPrinting) {
  // The headers run 11, 13, 12, and the value alone decides whether that is allowed: the same
  // section is checked twice, once as 4s and once as 8s.
  const std::string section = Stored({"T11", "R12", "F2", "T13", "R12", "T12", "R13", "^F"});
  for (const auto& [value, errors] :
       std::vector<std::pair<std::string, size_t>>{{"4s", 0}, {"8s", 1}}) {
    const PrintingDataReport report = CheckPrintingData(section, PrintingData::kBicoloured, value);
    // Only errors about the order are counted, so other findings on this short section don't
    // change the result.
    size_t found = 0;
    for (const PrintingDataProblem& p : report.problems)
      found += p.error && p.text.find("printing 12 after printing 13") != std::string::npos ? 1 : 0;
    EXPECT_EQ(found, errors) << value;
    // The highest printing is the largest number met, 13, not that of the last header, 12. The
    // exception for the order mustn't change it.
    EXPECT_EQ(report.highestPrinting, 13) << value;
  }
}

// The example of docs/data-sources.md reads as the text there says.
TEST(PrintingDataCheckTest, TheDocumentedExampleReadsAsDescribed) {
  // The example is read out of the documentation itself, so a change there that the readers don't
  // follow makes this test fail.
  const std::vector<std::string> doc = ReadLines(fs::path(SKV_SOURCE_DIR) / "docs/data-sources.md");
  std::string example;
  bool inExample = false;
  for (const std::string& line : doc) {
    if (line == "### A complete example") inExample = true;
    if (!inExample) continue;
    // Indented lines make up the example and lose their four blanks, as a record's columns count
    // from the line's start. Text between the heading and the example is skipped.
    if (line.rfind("    ", 0) == 0) example += line.substr(4) + "\n";
    // The description behind the example begins with "Printing 1:". The search ends there, so
    // later indented blocks stay out.
    if (!example.empty() && line.rfind("Printing 1:", 0) == 0) break;
  }
  // An example without its end record, or a document that couldn't be read, stops the test here
  // instead of giving confusing results further down.
  ASSERT_NE(example.find("^F"), std::string::npos) << example;

  // Builds a data file with the example as its one section. The name A2sDAT fits issue A and value
  // 2s, which are selected below.
  test::DataFixture fx = test::BuildFixture({{"x.txt", example}}, "A2sDAT records x.txt\n");
  ASSERT_TRUE(fx.result.ok) << fx.result.message;
  DataFile file;
  ASSERT_TRUE(file.Open(fx.dataFile).ok());
  const SectionLookup found = FindSection(file, "A2sDAT");
  ASSERT_TRUE(found.Found());
  const PrintingDataReport report = CheckPrintingData(file.View(found.range));
  for (const PrintingDataProblem& p : report.problems) ADD_FAILURE() << p.record << ": " << p.text;
  EXPECT_EQ(report.highestPrinting, 2);
  EXPECT_EQ(report.printingHeaders, 2);

  auto s = std::make_unique<SessionState>();
  ASSERT_TRUE(test::OpenDataFile(*s, fx.dataFile));
  // Issue, value and printing must be set before the lookup, which is given nothing but the
  // session. The pass has to be begun before the first LoadNextPrinting; after that, each call
  // moves on by one printing.
  s->selection.issueLetter = "A";
  s->selection.currentValue = "2s";
  s->selection.currentPrinting = "1";
  LookUpPrintingSection(*s);
  s->printing.searchFrom = 1;
  FirstLoadedPrinting(*s);
  BeginPrintingPass(*s);
  // The rows are counted through all sheets: sheet A begins at 1, sheet B at 101, and the extra
  // positions at 401. So position 2 of sheet B is row 102.
  const auto cell = [&](int row, int column) { return s->printing.positionTable.Get(row, column); };
  namespace col = position_column;

  LoadNextPrinting(*s);
  // The cells mean something only for the printing that was loaded, so a wrong number ends the
  // test here.
  ASSERT_EQ(s->printing.loadedPrinting, 1);
  EXPECT_EQ(s->printing.sheetCount, 2);
  EXPECT_EQ(cell(1, col::kType), "1");
  EXPECT_EQ(cell(1, col::kCliche), "1");
  EXPECT_EQ(cell(2, col::kFlag), "n");
  EXPECT_EQ(cell(3, col::kFlag), "?");  // "!" outside the sheet view
  EXPECT_EQ(cell(101, col::kType), "2/3");
  EXPECT_EQ(cell(101, col::kCliche), "4/5");
  EXPECT_EQ(cell(102, col::kType), "?");  // sheet B uncertain
  EXPECT_EQ(cell(102, col::kFlag), "?");
  EXPECT_EQ(cell(401, col::kType), "1");
  EXPECT_EQ(cell(401, col::kCliche), "6");
  // An extra position is spread over two tables under the same row: type and cliché in the first,
  // its label and mark in this one.
  EXPECT_EQ(s->printing.auxPositionTable.Get(401, aux_column::kExtraLabel), "1");
  EXPECT_EQ(s->printing.auxPositionTable.Get(401, aux_column::kExtraMark), "x");

  // The second printing is loaded into the same table. What the first one left there stays unless
  // a record clears or replaces it, which the checks of rows 101 and 401 below depend on.
  LoadNextPrinting(*s);
  ASSERT_EQ(s->printing.loadedPrinting, 2);
  EXPECT_EQ(s->printing.sheetCount, 1);
  // Rows five apart must agree, 1 with 6, 2 with 7 and 3 with 8, in type, flag or cliché.
  for (int p : {1, 6}) EXPECT_EQ(cell(p, col::kType), "1") << p;
  for (int p : {2, 7}) {
    EXPECT_EQ(cell(p, col::kType), "?") << p;
    EXPECT_EQ(cell(p, col::kFlag), "o") << p;
  }
  for (int p : {3, 8}) EXPECT_EQ(cell(p, col::kCliche), "3") << p;
  EXPECT_EQ(cell(101, col::kType), "") << "X0 cleared sheet B";
  // The extra position of the first printing is gone as well: the reset reaches beyond the sheets.
  EXPECT_EQ(cell(401, col::kType), "");

  // A call after the last printing is allowed; it reports the end through loadedPrinting.
  LoadNextPrinting(*s);
  EXPECT_EQ(s->printing.loadedPrinting, kEndOfPrintings);
}

}  // namespace
}  // namespace skv
