// Assembles the demonstration source tree: every file and the manifest that
// lists them in index order.
#include "tools/sample/sample_data.h"

#include <fstream>
#include <vector>

#include "data/data_format.h"
#include "tools/compiler/glyph_sets.h"
#include "tools/sample/bilevel_png.h"
#include "tools/sample/cliche_tables.h"
#include "tools/sample/composite_drawings.h"
#include "tools/sample/flaw_records.h"
#include "tools/sample/flaw_series.h"
#include "tools/sample/info_texts.h"
#include "tools/sample/lettering.h"
#include "tools/sample/printing_data.h"
#include "tools/sample/sample_catalogue.h"
#include "tools/sample/sample_tree.h"
#include "tools/sample/stamp_pictures.h"
#include "tools/sample/types_data.h"

namespace skv::sample {

// Fields are joined by single blanks with no quoting, so a blank inside a name or path could not
// be told from a separator. The function stands outside the unnamed namespace because
// sample_tree.h declares it for generators in other source files.
void AddManifestLine(std::string& manifest, const std::string& name, const std::string& kind,
                     const std::string& file, const std::string& options) {
  manifest += name + " " + kind + " " + file;
  if (!options.empty()) manifest += " " + options;
  manifest += "\n";
}

namespace {

namespace fs = std::filesystem;

// Handed to Lettering::Open before anything is drawn; if that fails, the run ends with its
// message, and neither a picture nor the manifest is written.
constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu";

// File names stay ASCII, so that the tree can be copied anywhere.
std::string FileStem(const std::string& utf8) {
  std::string stem;
  for (size_t i = 0; i < utf8.size(); ++i) {
    // In UTF-8 the letter ø takes two bytes, so two bytes are compared and the extra ++i steps
    // over the second: "50ø" becomes "50oe". At the end of the text compare() looks only at the
    // bytes left. Other bytes pass through unchanged.
    if (utf8.compare(i, 2, "ø") == 0) {
      stem += "oe";
      ++i;
    } else {
      stem += utf8[i];
    }
  }
  return stem;
}

// Existing files are overwritten. Text and Picture do not create directories, so the directory of
// a relative path has to exist before the first write into it.
class TreeWriter : public SampleTree {
 public:
  explicit TreeWriter(fs::path root) : root_(std::move(root)) {}

  bool Directory(const std::string& relative, std::string& message) override {
    std::error_code error;
    // The overload with an error_code reports failure without throwing. A directory that exists
    // already is no error, so a tree can be written over an earlier one, and missing parents, the
    // root among them, are created too.
    fs::create_directories(root_ / relative, error);
    if (error) message = "cannot create " + (root_ / relative).string() + ": " + error.message();
    return !error;
  }

  bool Text(const std::string& relative, const std::string& bytes, std::string& message) override {
    const fs::path file = root_ / relative;
    // Binary mode keeps line ends as single newline bytes on every platform, which the promise of
    // identical output depends on.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing first flushes the buffer, so a write that fails only then, on a full disk for
    // instance, still shows in the stream state tested below. A failed open is caught by the same
    // test.
    out.close();
    if (!out) message = "cannot write " + file.string();
    return static_cast<bool>(out);
  }

  bool Picture(const std::string& relative, const InkCanvas& canvas,
               std::string& message) override {
    const fs::path file = root_ / relative;
    if (!WriteBilevelPng(file, canvas)) {
      message = "cannot write " + file.string();
      return false;
    }
    return true;
  }

 private:
  fs::path root_;
};

void AddLine(std::string& manifest, const std::string& name, const std::string& kind,
             const std::string& file, const std::string& options = "") {
  AddManifestLine(manifest, name, kind, file, options);
}

// Section names keep the ø of the value, while file names go through FileStem. As in the functions
// below, a manifest line is added only once its file is written, and the first failure returns at
// once with the message set.
bool WritePictures(TreeWriter& tree, Lettering& lettering, std::string& manifest,
                   std::string& message) {
  manifest += "\n# The logo and the stamp pictures of the start screen.\n";
  if (!tree.Picture("pictures/logo.png", DrawLogo(lettering), message)) return false;
  AddLine(manifest, "SKIVORA", "picture", "pictures/logo.png");
  for (const char* frame : kFramePictures) {
    const std::string file = std::string("pictures/") + frame + ".png";
    if (!tree.Picture(file, DrawFrame(lettering, frame), message)) return false;
    AddLine(manifest, frame, "picture", file);
  }
  for (const SampleValue& v : SampleValues()) {
    const std::string name = std::string(1, v.issueLetter) + v.value;
    const std::string file = "pictures/" + FileStem(name) + ".png";
    if (!tree.Picture(file, DrawStamp(lettering, v.issueLetter, v.value), message)) return false;
    AddLine(manifest, name, "picture", file);
  }
  return true;
}

// The last line gets its newline too; an empty list gives an empty text.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

bool WriteTexts(TreeWriter& tree, std::string& manifest, std::string& message) {
  manifest += "\n# Information pages (F1, F2) and the issues' information lines.\n";
  if (!tree.Text("texts/AINFOF1.txt", JoinLines(GeneralInformationPage()), message)) return false;
  const std::string pageLines = "record=" + std::to_string(format::kInfoLineSize);
  AddLine(manifest, "AINFOF1", "text", "texts/AINFOF1.txt", pageLines);
  for (const char issue : kSampleIssues) {
    const std::string page = std::string(1, issue) + "INFOF2";
    if (!tree.Text("texts/" + page + ".txt", JoinLines(IssueInformationPage(issue)), message))
      return false;
    AddLine(manifest, page, "text", "texts/" + page + ".txt", pageLines);
  }
  // A second pass over the issues, not part of the loop above: the manifest lists sections in
  // index order, so the INFOF2 pages of all issues come before the first INFOF0 lines.
  for (const char issue : kSampleIssues) {
    const std::string lines = std::string(1, issue) + "INFOF0";
    if (!tree.Text("texts/" + lines + ".txt", JoinLines(IssueInformationLines(issue)), message))
      return false;
    AddLine(manifest, lines, "text", "texts/" + lines + ".txt",
            pageLines + " indent=" + std::to_string(format::kIssueLineLead));
  }
  return true;
}

// A small generator of our own with a fixed seed: the standard library's
// distributions differ between implementations, this does not.
class FixedSequence {
 public:
  // The seed must not be 0: shifts and exclusive-ors of 0 stay 0, and Next would return low for
  // ever.
  explicit FixedSequence(uint32_t seed) : state_(seed) {}
  int Next(int low, int high) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Both bounds are included. Next(3, 24) has a span of 22, so the remainder 0 to 21 gives 3 to
    // 24. high must not be below low; one below it would make the divisor 0.
    return low + static_cast<int>(state_ % static_cast<uint32_t>(high - low + 1));
  }

 private:
  uint32_t state_;
};

// The frame-flaw counts of the bicoloured issue, one per frame setting:
// settings 1-51 (18 is not used), the Iceland setting 53 with its 100 frames,
// and the second periods stored under 58, 59, 61, 69 and 71-73.
std::string FrameFlawCounts(char issue) {
  constexpr int kCounts = format::kFrameFlawCountCount;
  std::string text = "# a skipped field, then the frame-flaw count of each frame setting 1-73\n0\n";
  // A new sequence for each call, so the counts do not depend on which issues were written before.
  FixedSequence sequence(0x5C1A'0701u);
  for (int setting = 1; setting <= kCounts; ++setting) {
    int count = 0;
    if (issue == 'T') {
      const bool secondPeriod = setting == 58 || setting == 59 || setting == 61 || setting == 69 ||
                                (setting >= 71 && setting <= 73);
      // A number is drawn only for settings that have flaws. Setting 18 draws none, so 19 gets the
      // 18th number; adding or removing a setting here changes the counts of all drawn settings
      // after it.
      if ((setting <= 51 && setting != 18) || secondPeriod) count = sequence.Next(3, 24);
      if (setting == 53) count = 100;
    }
    // Ten counts to a line; the last count also ends its line when it is not a multiple of ten.
    text += std::to_string(count) + (setting % 10 == 0 || setting == kCounts ? "\n" : " ");
  }
  return text;
}

bool WriteTables(TreeWriter& tree, std::string& manifest, std::string& message) {
  manifest += "\n# Frame-flaw counts, read for every issue that can be chosen.\n";
  // Every issue gets a table, although the counts are zero for all but T.
  for (const char issue : kSampleIssues) {
    const std::string name = std::string(1, issue) + "RFANTAL";
    if (!tree.Text("tables/" + name + ".txt", FrameFlawCounts(issue), message)) return false;
    AddLine(manifest, name, "int16", "tables/" + name + ".txt");
  }
  return true;
}

// The lines go to the file as plain text; "scrambled" is just the kind named in the manifest.
// Record size and record limit come from the format constants, so the manifest follows them.
bool WritePrintingInformation(TreeWriter& tree, std::string& manifest, std::string& message) {
  manifest += "\n# Printing information, one section per printing.\n";
  for (const SampleValue& v : SampleValues()) {
    for (const std::string& printing : PrintingLabels(v)) {
      const std::string name = PrintingSectionName(v, printing);
      const std::string file = "printings/" + name + ".txt";
      if (!tree.Text(file, JoinLines(PrintingInformation(v, printing)), message)) return false;
      AddLine(manifest, name, "scrambled", file,
              "record=" + std::to_string(format::kPrintingInfoRecordSize) +
                  " max=" + std::to_string(format::kPrintingInfoMaxRecords));
    }
  }
  return true;
}

bool WritePrintingData(TreeWriter& tree, std::string& manifest, std::string& message) {
  manifest += "\n# Printing data of the single-coloured issues, one section per value.\n";
  for (const SampleValue& v : SampleValues()) {
    // The same test guards the loop over the values in WriteClicheData, so a value has both its
    // printing data and its cliché sections or neither.
    if (!HasPrintingData(v)) continue;
    const std::string file =
        "printing-data/" + FileStem(std::string(1, v.issueLetter) + v.value) + ".txt";
    if (!tree.Text(file, PrintingDataSource(v), message)) return false;
    AddLine(manifest, PrintingDataSectionName(v), "records", file);
  }
  return true;
}

// The data of the cliché-flaw functions and the sheet view: the series table
// of each issue, and per value its series limits, its sheet lines and the
// records of its first clichés with their drawings.
bool WriteClicheData(TreeWriter& tree, Lettering& lettering, std::string& manifest,
                     std::string& message) {
  manifest += "\n# Cliché series of each issue.\n";
  for (const char issue : kClicheIssues) {
    const std::string name = std::string(1, issue) + "CSERIER";
    if (!tree.Text("tables/" + name + ".txt", SeriesTableSource(issue), message)) return false;
    AddLine(manifest, name, "text", "tables/" + name + ".txt", "record=16");
  }
  manifest += "\n# Series limits, sheet lines and cliché-flaw records of each value.\n";
  for (const SampleValue& v : SampleValues()) {
    if (!HasPrintingData(v)) continue;
    const std::string code = std::string(1, v.issueLetter) + v.value;
    const std::string stem = FileStem(code);
    // The suffix is added after FileStem, so section and file differ only in the spelling of ø:
    // the code "A50ø" would give section "A50ø0" and file "A50oe0.txt".
    if (!tree.Text("tables/" + stem + "0.txt", SeriesLimitsSource(v), message)) return false;
    AddLine(manifest, code + "0", "int16", "tables/" + stem + "0.txt");
    if (!tree.Text("sheet-lines/" + stem + "DAU.txt", SheetLinesSource(v), message)) return false;
    AddLine(manifest, code + "DAU", "text", "sheet-lines/" + stem + "DAU.txt", "record=160");
    for (const FlawRecordSource& record : FlawRecordsOf(v)) {
      const std::string file = "flaws/" + FileStem(record.sectionName) + ".txt";
      if (!tree.Text(file, record.source, message)) return false;
      // The drawing is written beside the record but gets no manifest line of its own; only the
      // record's section is listed.
      if (!tree.Picture(record.picturePath, DrawClichePicture(lettering, v, record), message))
        return false;
      AddLine(manifest, record.sectionName, "tagged", file);
    }
    for (const CompletingRecord& completing : CompletingRecordsOf(v)) {
      const FlawRecordSource& record = completing.record;
      const std::string file = "flaws/" + FileStem(record.sectionName) + ".txt";
      if (!tree.Text(file, record.source, message)) return false;
      if (!tree.Picture(record.picturePath, DrawCompletingPicture(lettering, v, completing),
                        message))
        return false;
      // A drawing of the full cliché height needs no option; a lower one states its number of
      // lines.
      AddLine(manifest, record.sectionName, "tagged", file,
              completing.pictureLines == kClicheHeight
                  ? ""
                  : "lines=" + std::to_string(completing.pictureLines));
    }
  }
  return true;
}

// The composite clichés: per value and series a numbered set of drawings,
// the first of which carries the set's count.
bool WriteCompositeSets(TreeWriter& tree, Lettering& lettering, std::string& manifest,
                        std::string& message) {
  manifest +=
      "\n# Composite clichés and cliché types; the first drawing of a set holds its count.\n";
  // One drawer serves all the drawings, which are drawn in list order.
  CompositeDrawer drawer(lettering);
  for (const CompositeDrawingSource& d : CompositeDrawings()) {
    if (!tree.Picture(d.file, drawer.Draw(d), message)) return false;
    AddLine(manifest, d.sectionName, "picture", d.file,
            d.count > 0 ? "count=" + std::to_string(d.count) : "");
  }
  return true;
}

}  // namespace

// The order of the calls is the order of the sections in the manifest, so moving a call changes
// the index. Each step appends to the manifest text in memory and stops the run when it fails.
bool WriteSampleSources(const std::filesystem::path& outDir, std::string& message) {
  TreeWriter tree(outDir);
  // These have to cover each directory the later steps write to, including those named in the
  // picture paths of the flaw and composite records.
  for (const char* directory : {"pictures", "texts", "tables", "printings", "printing-data",
                                "sheet-lines", "flaws", "flaws/pictures", "composite"}) {
    if (!tree.Directory(directory, message)) return false;
  }
  Lettering lettering;
  if (!lettering.Open(kFontDir, message)) return false;

  std::string manifest =
      "# Skivora demonstration data set, written by \"skvdata sample\".\n"
      "# Made by the Skivora developers to show every function of the program;\n"
      "# it is not philatelic reference material.\n"
      "\n# Glyph sets of the screens and of the print canvas.\n";
  // Glyph sets get manifest lines only; no file is written for them here.
  for (const auto& set : compiler::kGlyphSets)
    manifest += compiler::GlyphSetManifestLine(set) + "\n";
  if (!WritePictures(tree, lettering, manifest, message)) return false;
  if (!WriteTexts(tree, manifest, message)) return false;
  if (!WriteTables(tree, manifest, message)) return false;
  if (!WritePrintingInformation(tree, manifest, message)) return false;
  if (!WritePrintingData(tree, manifest, message)) return false;
  if (!WriteClicheData(tree, lettering, manifest, message)) return false;
  if (!WriteCompositeSets(tree, lettering, manifest, message)) return false;
  if (!WriteTypesData(tree, lettering, manifest, message)) return false;
  // Written last, so a run that fails earlier leaves no new manifest that lists files it never
  // reached.
  return tree.Text("manifest.txt", manifest, message);
}

}  // namespace skv::sample
