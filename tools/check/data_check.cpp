/*
 * Looks through the data sections for what is missing or does not agree with the catalogue and
 * with other sections, and gathers the results as findings. CheckPath compiles a directory or
 * opens a data file, wraps it as a Sections object and passes it to Checker, which appends to a
 * Report. The checks reach the data through the Sections interface alone, so both kinds of input
 * run the same code and differ in how a finding's place is named. Checks hand on one result:
 * printingSheets_, filled from the single-coloured printing data and read later by the cliché
 * check.
 */
#include "tools/check/data_check.h"

#include <algorithm>
#include <map>
#include <set>
#include <system_error>

#include "catalogue/catalogue_tables.h"
#include "catalogue/frame_settings.h"
#include "catalogue/issue_catalogue.h"
#include "composite/composite_sets.h"
#include "data/composite_names.h"
#include "data/cp850.h"
#include "data/data_file.h"
#include "data/data_format.h"
#include "data/text.h"
#include "flaws/cliche_data_check.h"
#include "flaws/cliche_numbers.h"
#include "flaws/cliche_series.h"
#include "flaws/flaw_record.h"
#include "flaws/frame_setting_records.h"
#include "search/bicoloured_data_check.h"
#include "search/printing_data_check.h"
#include "shell/looked_up_sections.h"
#include "types/types_records.h"

namespace skv::check {
namespace {

namespace fs = std::filesystem;

// Lookups and the sets that catch duplicates compare this key, not the spelled name, because
// different spellings that SectionName maps to one key mean one section.
std::string KeyOf(std::string_view name850) {
  const SectionKey key = SectionName(name850);
  return key.group + key.name;
}

// The key as the listing shows it: "A4SDAT", "T5ODAT".
std::string ShownKey(std::string_view name850) {
  // Only trailing blanks are cut; a blank inside the key stays visible in the listing.
  std::string key = KeyOf(name850);
  while (!key.empty() && key.back() == ' ') key.pop_back();
  return cp850::ToUtf8(key);
}

// Serves the sections of a compiled tree without copying them. The tree must outlive this object
// and its sections must stay where they are, since the map holds pointers to them and Find returns
// views of their bytes.
class TreeSectionsImpl : public Sections {
 public:
  explicit TreeSectionsImpl(const compiler::CompiledTree& tree) : tree_(tree) {
    // emplace keeps an entry that is already there, so of two sections with the same key the first
    // in the tree is the one found.
    for (const compiler::CompiledSection& section : tree.sections)
      byKey_.emplace(section.key.group + section.key.name, &section);
  }

  std::optional<std::string_view> Find(std::string_view name) const override {
    const compiler::CompiledSection* section = Get(name);
    if (section == nullptr) return std::nullopt;
    return std::string_view(section->bytes);
  }

  // Falls back from exact to vague: the source line noted for the record, else the section's place
  // with a record number, else the manifest. The index counts from 0 and the text from 1, so index
  // 2 without a noted line ends in ", record 3".
  std::string RecordPlace(std::string_view name, size_t record) const override {
    const compiler::CompiledSection* section = Get(name);
    if (section == nullptr) return Whole();
    if (record < section->recordLines.size())
      return section->source + ":" + std::to_string(section->recordLines[record]);
    return SectionPlace(name) + ", record " + std::to_string(record + 1);
  }

  // A section without a source of its own is placed at its line in the manifest.
  std::string SectionPlace(std::string_view name) const override {
    const compiler::CompiledSection* section = Get(name);
    if (section == nullptr) return Whole();
    if (!section->source.empty()) return section->source;
    return tree_.manifestName + ":" + std::to_string(section->manifestLine);
  }

  // Gives the manifest line even when the section has a source file. CompositeSet uses it for
  // findings about which sections a set holds, as opposed to what is in them.
  std::string DeclarationPlace(std::string_view name) const override {
    const compiler::CompiledSection* section = Get(name);
    if (section == nullptr) return Whole();
    return tree_.manifestName + ":" + std::to_string(section->manifestLine);
  }

  std::string Whole() const override { return tree_.manifestName; }

 private:
  // Null means the tree has no such section; Find turns that into nullopt and the place methods
  // into the bare manifest name.
  const compiler::CompiledSection* Get(std::string_view name) const {
    const auto it = byKey_.find(KeyOf(name));
    return it == byKey_.end() ? nullptr : it->second;
  }

  const compiler::CompiledTree& tree_;
  std::map<std::string, const compiler::CompiledSection*> byKey_;
};

// Serves the sections of a data file, which it owns. FileSections opens the file through File()
// before handing the object out, and the checks rely on that. There are no source lines to point
// at, so places are built from the file name, the section key and the record number.
class FileSectionsImpl : public Sections {
 public:
  explicit FileSectionsImpl(std::string name) : name_(std::move(name)) {}
  DataFile& File() { return file_; }

  std::optional<std::string_view> Find(std::string_view name) const override {
    const SectionLookup found = FindSection(file_, name);
    if (!found.Found()) return std::nullopt;
    return file_.View(found.range);
  }

  // The place is built from the name alone, without a lookup, so it also works for a section the
  // file lacks.
  std::string RecordPlace(std::string_view name, size_t record) const override {
    return SectionPlace(name) + ", record " + std::to_string(record + 1);
  }

  std::string SectionPlace(std::string_view name) const override {
    return name_ + ": section " + ShownKey(name);
  }

  std::string DeclarationPlace(std::string_view name) const override { return SectionPlace(name); }

  std::string Whole() const override { return name_; }

 private:
  std::string name_;
  DataFile file_;
};

// Runs the checks over one set of sections. It keeps references to the sections and the report, so
// both must outlive it. Most checks pass over an absent section without a word and leave its
// reporting to MissingSections.
class Checker {
 public:
  Checker(const Sections& sections, CheckOptions options, Report& report)
      : sections_(sections), options_(options), report_(report) {}

  // SingleColouredPrintingData has to run before ClicheData: a value without an entry in
  // printingSheets_ has its flaw records skipped there. The other steps share nothing but the
  // report, so their order decides only the order of the findings.
  void Run() {
    // A partial check drops this step alone; the sections that are present are still checked in
    // full, including the numbers a composite set promises.
    if (!options_.partial) MissingSections();
    SingleColouredPrintingData();
    BicolouredPrintingData();
    SettingsOfThePrintings();
    FrameSettings();
    ClicheData();
    CompositeSets();
    BicolouredCompositeSets();
    TypePages();
  }

 private:
  void Add(Severity severity, std::string where, std::string text) {
    report_.findings.push_back({severity, std::move(where), std::move(text)});
  }

  // An absent section has no place of its own, so the finding names the whole input. How serious
  // the absence is comes from the table row that needs the section.
  void MissingSections() {
    for (const NeededSection& needed : NeededSections()) {
      if (sections_.Find(needed.name)) continue;
      const Severity severity =
          needed.row->missing == WhenMissing::kError ? Severity::kError : Severity::kWarning;
      Add(severity, sections_.Whole(),
          "section " + ShownKey(needed.name) + " is missing: " + needed.row->what + " of " +
              DescribeSubject(*needed.row, needed.subject));
    }
  }

  void Problems(const std::string& name, const PrintingDataReport& found) {
    for (const PrintingDataProblem& problem : found.problems) {
      // kWholeSection is a marker and not a record index, so it must be tested before RecordPlace
      // would take it for one.
      const std::string where = problem.record == PrintingDataProblem::kWholeSection
                                    ? sections_.SectionPlace(name)
                                    : sections_.RecordPlace(name, problem.record);
      Add(problem.error ? Severity::kError : Severity::kWarning, where, problem.text);
    }
  }

  void SingleColouredPrintingData() {
    for (const PrintingDataSection& value : PrintingDataSections()) {
      const std::optional<std::string_view> bytes = sections_.Find(value.name);
      if (!bytes) continue;  // reported above
      const PrintingDataReport found = CheckPrintingData(*bytes);
      Problems(value.name, found);
      const int catalogue = ClassicPrintingCount(value.issueLetter, value.value);
      // The occurrences of the flaw records are judged against sound
      // printing data only: a printing wrongly labelled or missing there is
      // that section's error, not every record's that names it.
      const bool sound = std::none_of(found.problems.begin(), found.problems.end(),
                                      [](const PrintingDataProblem& p) { return p.error; });
      // Sheets are kept when the data have no error and their highest printing matches the
      // catalogue; data without printing headers raise no mismatch and are kept too. If the
      // catalogue counts 4 printings and the data end at 3, nothing is stored, the error below is
      // added, and ClicheData leaves out the occurrence lists of that value.
      if (sound && (found.printingHeaders == 0 || catalogue == found.highestPrinting))
        printingSheets_[value.issueLetter + value.value] = found.printingSheets;
      if (found.printingHeaders > 0 && catalogue != found.highestPrinting) {
        Add(Severity::kError, sections_.RecordPlace(value.name, found.highestPrintingRecord),
            value.issueLetter + " " + cp850::ToUtf8(value.value) +
                ": the printing data end at printing " + std::to_string(found.highestPrinting) +
                ", the catalogue counts " + std::to_string(catalogue) +
                (catalogue == 1 ? " printing" : " printings"));
      }
    }
  }

  // The bicoloured issue's printing data and its frame settings, where the
  // data have them, record by record in their own kinds.
  void BicolouredPrintingData() {
    std::set<std::string> seen;
    for (const LookupSubject& subject : ValueSubjects()) {
      if (!IsBicolouredIssue(subject.issueLetter)) continue;
      const std::string name = subject.issueLetter + cp850::ToUpper(subject.value) + "DAT";
      // Values whose names give the same key share one section. The first of them checks it, so
      // its problems are not listed twice.
      if (!seen.insert(KeyOf(name)).second) continue;
      if (const std::optional<std::string_view> bytes = sections_.Find(name))
        Problems(name, CheckPrintingData(*bytes, PrintingData::kBicoloured, subject.value));
    }
    const std::string frames = "TRAMDAT";
    if (const std::optional<std::string_view> bytes = sections_.Find(frames))
      Problems(frames, CheckPrintingData(*bytes, PrintingData::kFrameSettings));
  }

  // Does for the cliché checks what Problems does for printing data; the two problem types are
  // separate, each with its own whole-section marker.
  void ClicheProblems(const std::string& name, const std::vector<ClicheDataProblem>& problems) {
    for (const ClicheDataProblem& problem : problems) {
      const std::string where = problem.record == ClicheDataProblem::kWholeSection
                                    ? sections_.SectionPlace(name)
                                    : sections_.RecordPlace(name, problem.record);
      Add(problem.error ? Severity::kError : Severity::kWarning, where, problem.text);
    }
  }

  // The cliché-flaw data: each issue's series table, each value's series
  // limits, and the occurrence lists of the flaw records of every number
  // those limits give (the records the screens and the series print read).
  void ClicheData() {
    std::set<std::string> issues;
    for (const PrintingDataSection& value : PrintingDataSections()) {
      const std::string table = value.issueLetter + "CSERIER";
      // The loop goes by value but the series table belongs to the issue, so only the first value
      // of each issue has it checked.
      if (issues.insert(value.issueLetter).second) {
        if (const std::optional<std::string_view> bytes = sections_.Find(table))
          ClicheProblems(table, CheckSeriesTable(value.issueLetter, *bytes));
      }
      const std::string valueCode = value.issueLetter + value.value;
      // The limits section is named by the value code and a zero: "A4s" gives "A4s0".
      const std::string limitsName = valueCode + "0";
      const std::optional<std::string_view> limitsBytes = sections_.Find(limitsName);
      if (!limitsBytes) continue;
      ClicheProblems(limitsName, CheckSeriesLimits(valueCode, *limitsBytes));
      SeriesLimits limits = ReadSeriesLimits(*limitsBytes);
      // The overrides come after CheckSeriesLimits, so that check judges the bytes as stored,
      // while the loops below walk the adjusted limits.
      ApplySeriesLimitOverrides(valueCode, limits);
      const auto sheets = printingSheets_.find(valueCode);
      if (sheets == printingSheets_.end()) continue;  // no printing data: reported above
      // Both ends count: series 0 and series seriesCount are walked, so seriesCount must itself be
      // a valid index of lastNumber. With seriesCount 2 and last numbers 0, 50 and 30, series 0
      // adds nothing and the other two give 80 numbers to look up.
      for (int series = 0; series <= limits.seriesCount; ++series) {
        for (int n = 1; n <= limits.lastNumber[series]; ++n) {
          const std::string record =
              FlawSectionName(MakeFlawKey(valueCode, ComposeCliche(valueCode, series, n)));
          // A number for which no section name can be formed has no record to look up.
          if (record.empty()) continue;
          const std::optional<std::string_view> bytes = sections_.Find(record);
          if (!bytes) continue;  // a cliché without flaws
          const FlawRecord parsed = ParseFlawRecord(*bytes);
          if (!parsed.present) continue;
          ClicheProblems(record, CheckOccurrences(valueCode, parsed.occurrences, sheets->second));
        }
      }
    }
  }

  // A composite-cliché set is optional (the screen says "Samlekliché ikke
  // fundet"), but a set that is there must hold every number its count
  // promises: the screen steps through them and shows nothing, with that
  // hint, for a number the data lack.
  void CompositeSets() {
    for (const PrintingDataSection& value : PrintingDataSections()) {
      // Together the two passes try kMaxSeries + 2 prefixes for each value: series 0 to kMaxSeries
      // for the plain sets, then a single one for the types.
      for (const bool types : {false, true}) {
        // Series 0 holds the spare clichés of A 4 skilling; the cliché
        // types are one set.
        for (int series = types ? 1 : 0; series <= (types ? 1 : kMaxSeries); ++series)
          CompositeSet(CompositeSetPrefix(value.issueLetter, value.value, types, series));
      }
    }
  }

  // Turns a prefix into a function from number to section name, so that sets named in other ways
  // can share the check below.
  void CompositeSet(const std::string& prefix) {
    CompositeSet("composite-cliché set " + ShownKey(prefix),
                 [&](int n) { return CompositeSectionName(prefix, n); });
  }

  // A set whose numbers have the sections nameOf(n); as many numbers are
  // shown as have names of their own.
  template <typename NameOf>
  void CompositeSet(const std::string& set, NameOf nameOf) {
    // The section of number 1 carries the count for the whole set, so without it the set is taken
    // as absent and nothing is reported.
    const std::string first = nameOf(1);
    const std::optional<std::string_view> bytes = sections_.Find(first);
    if (!bytes) return;
    const int count = CompositeCount(*bytes);
    // Counts the numbers from 1 up to the first whose name is empty or repeats an earlier key. If
    // the count is 12 but number 10 gets the key of number 1, shown stops at 9 and the warning
    // below gives both figures. The test for an empty name must come before the insert, or the key
    // of an empty name would be recorded as a number's own.
    int shown = 0;
    std::set<std::string> keys;
    while (shown < count && !nameOf(shown + 1).empty() &&
           keys.insert(KeyOf(nameOf(shown + 1))).second)
      ++shown;
    if (count == 0) {
      Add(Severity::kWarning, sections_.DeclarationPlace(first),
          set + ": the count in the first byte of " + ShownKey(first) +
              " is 0, so the screen shows none of its drawings");
    } else if (shown < count) {
      Add(Severity::kWarning, sections_.DeclarationPlace(first),
          set + ": the count is " + std::to_string(count) + ", but only " + std::to_string(shown) +
              " numbers have section names of their own; the screen shows " +
              std::to_string(shown));
    }
    // Number 1 was found above, so the search starts at 2. It ends at shown, not count, because
    // numbers beyond that have no section of their own to miss. The finding is placed at number
    // 1's declaration, as the missing section has none.
    for (int n = 2; n <= shown; ++n) {
      const std::string name = nameOf(n);
      if (sections_.Find(name)) continue;
      Add(Severity::kError, sections_.DeclarationPlace(first),
          set + ": the count is " + std::to_string(count) + ", but number " + std::to_string(n) +
              " (section " + ShownKey(name) + ") is missing");
    }
  }

  // The bicoloured composite clichés: the ovals of each series of a value
  // and the frames of each stored frame setting.
  void BicolouredCompositeSets() {
    std::set<std::string> sets;  // 100 øre and 100 aur have one set for every series
    for (const LookupSubject& subject : ValueSubjects()) {
      if (!IsBicolouredIssue(subject.issueLetter)) continue;
      for (int series = 1; series <= kMaxSeries; ++series) {
        const std::string value = subject.value;
        // A set is recognised by the key of its number 1; series that lead to the same key are
        // checked once, under the first series' name.
        if (!sets.insert(KeyOf(BicolouredOvalSectionName(value, series, 1))).second) continue;
        // The lambda borrows value and series by reference, which holds because CompositeSet calls
        // it only before returning.
        CompositeSet("oval composite-cliché set of T " + cp850::ToUtf8(value) + " series " +
                         std::to_string(series),
                     [&](int n) { return BicolouredOvalSectionName(value, series, n); });
      }
    }
    for (int stored = 1; stored <= format::kFrameFlawCountCount; ++stored) {
      CompositeSet("frame composite-cliché set of setting " + std::to_string(stored),
                   [&](int n) { return FrameSetSectionName(stored, n); });
    }
  }

  // The bicoloured printing data beside the frame settings: every "R"
  // record names a setting the frame data hold, and the printings go up to
  // the catalogue's count.
  void SettingsOfThePrintings() {
    const std::optional<std::string_view> frames = sections_.Find(kFrameSettingsSection);
    // Without frame data the index is empty, and every reference would look unknown. The loop
    // below therefore tests frames first and skips the names, while the comparison with the
    // catalogue still runs.
    const FrameSettingsIndex index =
        frames ? ReadFrameSettingsIndex(*frames) : FrameSettingsIndex{};
    std::set<std::string> seen;
    for (const LookupSubject& subject : ValueSubjects()) {
      if (!IsBicolouredIssue(subject.issueLetter)) continue;
      const std::string name = subject.issueLetter + cp850::ToUpper(subject.value) + "DAT";
      if (!seen.insert(KeyOf(name)).second) continue;
      const std::optional<std::string_view> bytes = sections_.Find(name);
      if (!bytes) continue;  // reported with the sections looked up
      const BicolouredPrintings printings = ReadBicolouredPrintings(*bytes);
      const std::string shown = subject.issueLetter + " " + cp850::ToUtf8(subject.value);
      for (const SettingReference& reference : printings.references) {
        if (!frames || index.names.contains(reference.name)) continue;
        Add(Severity::kError, sections_.RecordPlace(name, reference.record),
            shown + ": frame setting '" + cp850::ToUtf8(reference.label) + "' names setting '" +
                cp850::ToUtf8(reference.name) + "', which " + ShownKey(kFrameSettingsSection) +
                " does not hold: the printing shows no frames");
      }
      // As with the single-coloured values, data without any printing header are not compared with
      // the catalogue.
      const int catalogue = BicolouredPrintingCount(subject.value);
      if (printings.printingHeaders > 0 && catalogue != printings.highestPrinting) {
        Add(Severity::kError, sections_.RecordPlace(name, printings.highestPrintingRecord),
            shown + ": the printing data end at printing " +
                std::to_string(printings.highestPrinting) + ", the catalogue counts " +
                std::to_string(catalogue) + (catalogue == 1 ? " printing" : " printings"));
      }
    }
  }

  // The frame settings beside the sections about them: the frame-flaw
  // numbers of each stored setting run up to its count, and every setting
  // has its printing-order record and its subtitle.
  void FrameSettings() {
    const std::optional<std::string_view> frames = sections_.Find(kFrameSettingsSection);
    if (!frames) return;
    const FrameSettingsIndex index = ReadFrameSettingsIndex(*frames);
    const std::string countsName = "TRFANTAL";
    const std::optional<std::string_view> countBytes = sections_.Find(countsName);
    // Reads a signed 16-bit count, low byte first. Setting n starts 2 * (n - 1) bytes after the
    // lead, so setting 3 starts 4 bytes after it; the bytes 2C 01 give 300 and FF FF give -1. A
    // missing section, a setting below 1 or a field running past the end gives 0. The casts to
    // uint8_t matter: a char of 0x80 or more could otherwise be sign-extended and overwrite the
    // high byte in the OR.
    auto countOf = [&](int setting) {
      const size_t at = format::kFrameFlawCountsLead + 2 * static_cast<size_t>(setting - 1);
      if (!countBytes || setting < 1 || at + 2 > countBytes->size()) return 0;
      return static_cast<int>(
          static_cast<int16_t>(static_cast<uint8_t>((*countBytes)[at]) |
                               static_cast<uint8_t>((*countBytes)[at + 1]) << 8));
    };
    if (countBytes) {
      for (int stored = 1; stored <= format::kFrameFlawCountCount; ++stored) {
        const auto found = index.numbers.find(stored);
        // A setting with no frames counts as highest 0, so a stored count of 0 agrees with it. Any
        // other count is an error, placed at the counts section because there is no frame record
        // to point at.
        const int highest = found == index.numbers.end() ? 0 : found->second.highest;
        const int count = countOf(stored);
        if (highest == count) continue;
        const std::string where =
            found == index.numbers.end()
                ? sections_.SectionPlace(countsName)
                : sections_.RecordPlace(kFrameSettingsSection, found->second.record);
        Add(Severity::kError, where,
            "setting " + std::to_string(stored) + ": its frames are numbered up to " +
                std::to_string(highest) + ", the frame-flaw counts " + ShownKey(countsName) +
                " give " + std::to_string(count) +
                ": the RF. numbers and the count the screens step through must agree");
      }
    }
    const std::string orderName = PrintingOrderSectionName("T");
    const std::string subtitlesName = SettingSeriesSectionName("T");
    const std::optional<std::string_view> order = sections_.Find(orderName);
    const std::optional<std::string_view> subtitles = sections_.Find(subtitlesName);
    // Collecting by number merges names with equal numbers, so each setting is checked once, in
    // ascending order.
    std::set<int> settings;
    for (const std::string& name : index.names) {
      // 18 holds setting 5's second period; its printings are 5's.
      const int setting = NumericValue(name);
      if (setting != kSecondPeriodOfFive) settings.insert(setting);
    }
    for (const int setting : settings) {
      const std::string shown = "setting " + std::to_string(setting);
      if (order) {
        const PrintingOrderRecord record = ReadPrintingOrder(*order, setting);
        if (!record.found) {
          Add(Severity::kWarning, sections_.SectionPlace(orderName),
              ShownKey(orderName) + " has no record " + std::to_string(setting) +
                  ": the printing order of " + shown + " is not shown");
        } else if (record.label != std::to_string(setting)) {
          // RecordPlace counts from 0 and settings from 1: the record of setting 7 is index 6.
          Add(Severity::kError, sections_.RecordPlace(orderName, static_cast<size_t>(setting - 1)),
              "record " + std::to_string(setting) + " of " + ShownKey(orderName) +
                  " is the printing order of setting '" + cp850::ToUtf8(record.label) +
                  "': record n belongs to setting n");
        }
      }
      if (subtitles && SettingSubtitleRecord(*subtitles, setting).empty()) {
        Add(Severity::kWarning, sections_.SectionPlace(subtitlesName),
            ShownKey(subtitlesName) + " has no subtitle for " + shown +
                ": its heading is left out");
      }
    }
  }

  // F8 finds the page of the current value in the row's types section, or
  // beeps and stays where it was; every type key of a page names a drawing, and a cell whose
  // drawing the data lack shows only its label (on the bicoloured pages
  // "( Type ikke fundet )").
  void TypePages() {
    // The page lookup runs for every value, but a section's drawings are walked only for the first
    // value that leads to it, since TypeDrawings covers all its pages at once.
    std::set<std::string> checkedSections;
    for (const LookupSubject& subject : ValueSubjects()) {
      const std::string name = TypesSectionOf(subject);
      const std::optional<std::string_view> bytes = sections_.Find(name);
      if (!bytes) continue;  // reported above
      const TypesLayout layout =
          BicolouredTypePages(subject) ? TypesLayout::kBicoloured : TypesLayout::kClassic;
      const TypesSection pages = ReadTypesSection(*bytes, layout);
      if (FindValuePage(pages, ValueKeyOfValue(subject.value), 0) < 0) {
        // Tolerated: a single-coloured section holds 16 page records, which
        // the Iceland row's values outnumber.
        Add(Severity::kWarning, sections_.SectionPlace(name),
            ShownKey(name) + " has no page of " + subject.issueLetter + " " +
                cp850::ToUtf8(subject.value) + ": F8 on it beeps and shows nothing");
      }
      if (checkedSections.insert(KeyOf(name)).second) TypeDrawings(subject, name, pages, layout);
    }
  }

  // Walks all pages of one types section. The subject supplies the issue letter for the drawing
  // names; the value comes from each page's own key.
  void TypeDrawings(const LookupSubject& subject, const std::string& name,
                    const TypesSection& pages, TypesLayout layout) {
    std::set<std::string> seen;
    for (size_t record = 0; record < pages.pages.size(); ++record) {
      const TypesPageRecord& page = pages.pages[record];
      // Renumbering alone is accepted; the error is a stored page number beyond the stored total.
      // "Side 3 af 2" is reported, "Side 2 af 2" is not.
      if (page.renumbered && page.storedNumber > page.storedTotal) {
        Add(Severity::kError, sections_.RecordPlace(name, record),
            "the page of " + cp850::ToUtf8(TrimRight(page.valueKey)) + " says \"Side " +
                std::to_string(page.storedNumber) + " af " + std::to_string(page.storedTotal) +
                "\", a page beyond the value's count; the pages number the value's " +
                std::to_string(page.pageTotal) + " by their places (\"Side " +
                std::to_string(page.pageNumber) + " af " + std::to_string(page.pageTotal) + "\")");
      }
      // The Iceland pages draw the bicoloured aur values as that issue's.
      const std::string issue =
          subject.ringIssue == "I" && IsIcelandBicolouredValue(TrimRight(page.valueKey))
              ? std::string("T")
              : subject.ringIssue;
      for (const std::string& key : page.typeKeys) {
        if (key.empty()) continue;
        const std::string drawing = TypeDrawingName(issue, page.valueKey, key, layout);
        // A drawing named by several pages is judged once, so a missing one is reported at the
        // first page that names it.
        if (!seen.insert(KeyOf(drawing)).second) continue;
        const std::optional<std::string_view> found = sections_.Find(drawing);
        const std::string shown = "type " + cp850::ToUtf8(key) + " of " +
                                  cp850::ToUtf8(TrimRight(page.valueKey)) + " (section " +
                                  ShownKey(drawing) + ")";
        if (!found) {
          Add(Severity::kWarning, sections_.RecordPlace(name, record),
              shown + " is missing: its cell shows " +
                  (layout == TypesLayout::kBicoloured ? "\"( Type ikke fundet )\""
                                                      : "only its label"));
        } else if (!ParseTypeDrawing(*found).present) {
          // This finding points at the drawing itself, which exists; a missing drawing can only be
          // placed at the page record that names it.
          Add(Severity::kWarning, sections_.SectionPlace(drawing),
              shown +
                  " has no picture field where the reader looks: its cell shows only its label");
        }
      }
    }
  }

  const Sections& sections_;
  CheckOptions options_;
  Report& report_;
  // Per value code ("A4s"): its printings and their sheets, from its
  // printing data.
  std::map<std::string, std::map<std::string, int>> printingSheets_;
};

// A compiler message, "FILE:LINE: text", as a finding.
Finding CompilerError(const std::string& message) {
  // The colon between file and line has no blank after it, so the first ": " ends the place:
  // "a.txt:12: bad record" splits into "a.txt:12" and "bad record". A message without one keeps
  // its full text and gets an empty place, which Lines leaves out.
  const size_t colon = message.find(": ");
  if (colon == std::string::npos) return {Severity::kError, "", message};
  return {Severity::kError, message.substr(0, colon), message.substr(colon + 2)};
}

}  // namespace

int Report::Errors() const {
  int n = 0;
  for (const Finding& f : findings) n += f.severity == Severity::kError ? 1 : 0;
  return n;
}

// Whatever is not an error counts as a warning, the same division Lines makes: 7 findings with 2
// errors give 5 warnings.
int Report::Warnings() const { return static_cast<int>(findings.size()) - Errors(); }

// One line for each finding, in the order the checks added them, each ending in a newline; no
// findings give an empty string.
std::string Report::Lines() const {
  std::string text;
  for (const Finding& f : findings) {
    if (!f.where.empty()) text += f.where + ": ";
    text += (f.severity == Severity::kError ? "error: " : "warning: ") + f.text + "\n";
  }
  return text;
}

// The result refers to the tree and does not copy it, so the caller must keep the tree alive as
// long as the object.
std::unique_ptr<Sections> TreeSections(const compiler::CompiledTree& tree) {
  return std::make_unique<TreeSectionsImpl>(tree);
}

// On failure out is left untouched and the message has the form "FILE: reason", which
// CompilerError can split into place and text.
compiler::Result FileSections(const fs::path& file, std::unique_ptr<Sections>& out) {
  auto sections = std::make_unique<FileSectionsImpl>(file.string());
  const DataFileCheck opened = sections->File().Open(file);
  if (!opened.ok()) {
    std::string why;
    switch (opened.status) {
      case DataFileStatus::kMissing:
        why = "no such file";
        break;
      case DataFileStatus::kDirectory:
        why = "a directory, not a data file";
        break;
      case DataFileStatus::kFifo:
        why = "a named pipe, not a data file";
        break;
      case DataFileStatus::kNotRegular:
        why = "not a regular file";
        break;
      default:
        // Every other status is explained by the detail that opening the file gave.
        why = "the program would refuse it: " + opened.detail;
        break;
    }
    return {false, file.string() + ": " + why};
  }
  out = std::move(sections);
  return {};
}

Report CheckSections(const Sections& sections, CheckOptions options) {
  Report report;
  Checker(sections, options, report).Run();
  return report;
}

// A directory is compiled as a source tree and anything else is opened as a data file. A path that
// does not exist takes the second way too, as is_directory with an error code returns false
// instead of throwing, and FileSections then gives the reason. A failure to compile or open
// becomes a report with one error, so callers handle a single kind of result.
Report CheckPath(const fs::path& path, CheckOptions options) {
  std::error_code error;
  if (fs::is_directory(path, error)) {
    compiler::CompiledTree tree;
    if (const compiler::Result r = compiler::CompileTree(path, tree); !r.ok)
      return Report{{CompilerError(r.message)}};
    // The temporary Sections object lives until the call returns, and findings hold strings of
    // their own, so the report stays valid after the tree is gone.
    return CheckSections(*TreeSections(tree), options);
  }
  std::unique_ptr<Sections> sections;
  if (const compiler::Result r = FileSections(path, sections); !r.ok)
    return Report{{CompilerError(r.message)}};
  return CheckSections(*sections, options);
}

}  // namespace skv::check
