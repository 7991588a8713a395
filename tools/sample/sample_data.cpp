// Assembles the demonstration source tree: every file and the manifest that
// lists them in index order.
#include "tools/sample/sample_data.h"

#include <condition_variable>
#include <deque>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "data/data_format.h"
#include "tools/compiler/glyph_sets.h"
#include "tools/sample/bilevel_png.h"
#include "tools/sample/cliche_tables.h"
#include "tools/sample/composite_drawings.h"
#include "tools/sample/flaw_records.h"
#include "tools/sample/flaw_series.h"
#include "tools/sample/frame_flaws.h"
#include "tools/sample/frame_settings.h"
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

// Most of the tree's time is its pictures' compression and writing, which
// need nothing but the finished drawing: the drawings are made here, one
// after the other (the lettering is one font engine), and written by a few
// helper threads meanwhile. The files are the same; a picture that cannot be
// written stops the tree as it did when each was written at once, and the
// message names the first such file of the tree's order.
class TreeWriter : public SampleTree {
 public:
  explicit TreeWriter(fs::path root) : root_(std::move(root)) {
    for (unsigned t = 0; t < kPictureWriters; ++t) {
      try {
        writers_.emplace_back([this] { WritePictures(); });
      } catch (...) {  // no thread to be had: the pictures are written at once
        break;
      }
    }
  }
  ~TreeWriter() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      closing_ = true;
    }
    changed_.notify_all();
    for (std::thread& writer : writers_) writer.join();
  }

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
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      // A picture handed in before this file that failed is the first fault.
      if (Finish(message)) message = "cannot write " + file.string();
      return false;
    }
    return true;
  }

  bool Picture(const std::string& relative, InkCanvas canvas, std::string& message) override {
    const fs::path file = root_ / relative;
    if (writers_.empty()) {
      if (WriteBilevelPng(file, canvas)) return true;
      message = "cannot write " + file.string();
      return false;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.size() < kWaitingPictures || failed_; });
    if (failed_) {
      // Pictures still being written were handed in earlier.
      changed_.wait(lock, [this] { return busy_ == 0; });
      message = failure_;
      return false;
    }
    waiting_.push_back({file, std::move(canvas)});
    lock.unlock();
    changed_.notify_all();
    return true;
  }

  // Waits until every picture handed in is written; false with the message
  // of the first that could not be.
  bool Finish(std::string& message) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return busy_ == 0 && (waiting_.empty() || failed_); });
    if (failed_) message = failure_;
    return !failed_;
  }

 private:
  static constexpr unsigned kPictureWriters = 3;
  static constexpr size_t kWaitingPictures = 16;  // drawings held at most

  struct Job {
    fs::path file;
    InkCanvas canvas;
  };

  void WritePictures() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return !waiting_.empty() || closing_; });
      if (waiting_.empty()) return;
      Job job = std::move(waiting_.front());
      waiting_.pop_front();
      const size_t order = taken_++;
      if (failed_) {  // the tree stops at the failed picture: nothing after it is written
        changed_.notify_all();
        continue;
      }
      ++busy_;
      lock.unlock();
      changed_.notify_all();
      const bool written = WriteBilevelPng(job.file, job.canvas);
      lock.lock();
      --busy_;
      // Of two failures the earlier picture's is the one to report.
      if (!written && (!failed_ || order < failedOrder_)) {
        failed_ = true;
        failedOrder_ = order;
        failure_ = "cannot write " + job.file.string();
      }
      changed_.notify_all();
    }
  }

  fs::path root_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> waiting_;
  size_t taken_ = 0;  // pictures taken by a writer, in the order handed in
  int busy_ = 0;
  bool closing_ = false;
  bool failed_ = false;
  size_t failedOrder_ = 0;
  std::string failure_;
  std::vector<std::thread> writers_;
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

// The frame-flaw counts: the bicoloured issue's count the frame-flaw
// numbers of its settings (frame_settings.h); the other issues have none,
// but the start screen reads the section for every issue.
std::string FrameFlawCounts(char issue) {
  if (issue == 'T') return FrameFlawCountsSource();
  std::string text = "# a skipped field, then the frame-flaw count of each frame setting 1-73\n0\n";
  for (int setting = 1; setting <= format::kFrameFlawCountCount; ++setting)
    text += std::string("0") + (setting % 10 == 0 ? "\n" : " ");
  return text + "\n";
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
  manifest +=
      "\n# Printing data, one section per value; a bicoloured printing names its frame setting.\n";
  for (const SampleValue& v : SampleValues()) {
    if (!HasPrintingData(v)) continue;
    const std::string file =
        "printing-data/" + FileStem(std::string(1, v.issueLetter) + v.value) + ".txt";
    if (!tree.Text(file, PrintingDataSource(v), message)) return false;
    AddLine(manifest, PrintingDataSectionName(v), "records", file);
  }
  return true;
}

// The frame settings of the bicoloured issue: the frames of every setting,
// the printing order, the series subtitles and the full-sheet lines.
bool WriteFrameSettings(TreeWriter& tree, std::string& manifest, std::string& message) {
  manifest += "\n# The frame settings of the bicoloured issue.\n";
  struct Section {
    const char* name;
    const char* kind;
    const char* file;
    std::string options;
    std::string (*source)();
  };
  const Section sections[] = {
      {"TRAMDAT", "records", "frames/TRAMDAT.txt", "", FrameSettingsSource},
      {"TTRYK", "text", "frames/TTRYK.txt",
       "record=" + std::to_string(format::kPrintingOrderRecordSize), PrintingOrderSource},
      {"TSERIER", "text", "frames/TSERIER.txt",
       "record=" + std::to_string(format::kSettingSubtitleRecordSize), SettingSubtitlesSource},
      {"THELARK", "text", "frames/THELARK.txt",
       "record=" + std::to_string(format::kFullSheetRecordSize), FullSheetLinesSource},
  };
  for (const Section& section : sections) {
    if (!tree.Text(section.file, section.source(), message)) return false;
    AddLine(manifest, section.name, section.kind, section.file, section.options);
  }
  return true;
}

// The data of the cliché-flaw functions and the sheet view: the series table
// of each issue, and per value its series limits, its sheet lines and the
// records of its first clichés with their drawings.
bool WriteClicheData(TreeWriter& tree, Lettering& lettering, std::string& manifest,
                     std::string& message) {
  manifest += "\n# Cliché series of each issue (the ovals' of the bicoloured issue).\n";
  for (const char issue : kSeriesIssues) {
    const std::string name = std::string(1, issue) + "CSERIER";
    if (!tree.Text("tables/" + name + ".txt", SeriesTableSource(issue), message)) return false;
    AddLine(manifest, name, "text", "tables/" + name + ".txt", "record=16");
  }
  manifest += "\n# Series limits, sheet lines and cliché-flaw records of each value.\n";
  for (const SampleValue& v : SampleValues()) {
    if (!HasPrintingData(v)) continue;
    const std::string code = std::string(1, v.issueLetter) + v.value;
    const std::string stem = FileStem(code);
    if (!tree.Text("tables/" + stem + "0.txt", SeriesLimitsSource(v), message)) return false;
    AddLine(manifest, code + "0", "int16", "tables/" + stem + "0.txt");
    if (!tree.Text("sheet-lines/" + stem + "DAU.txt", SheetLinesSource(v), message)) return false;
    AddLine(manifest, code + "DAU", "text", "sheet-lines/" + stem + "DAU.txt", "record=160");
    for (const FlawRecordSource& record : FlawRecordsOf(v)) {
      const std::string file = "flaws/" + FileStem(record.sectionName) + ".txt";
      if (!tree.Text(file, record.source, message)) return false;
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
      AddLine(manifest, record.sectionName, "tagged", file,
              completing.pictureLines == kClicheHeight
                  ? ""
                  : "lines=" + std::to_string(completing.pictureLines));
    }
  }
  return true;
}

// The frame-flaw records of the bicoloured issue, by stored frame setting.
bool WriteFrameFlaws(TreeWriter& tree, Lettering& lettering, std::string& manifest,
                     std::string& message) {
  manifest += "\n# Frame-flaw records of the bicoloured issue.\n";
  for (const FrameFlawSource& record : FrameFlawRecords()) {
    const std::string file = "flaws/" + record.sectionName + ".txt";
    if (!tree.Text(file, record.source, message)) return false;
    if (!record.picturePath.empty() &&
        !tree.Picture(record.picturePath, DrawFrameFlawPicture(lettering, record), message))
      return false;
    AddLine(manifest, record.sectionName, "tagged", file);
  }
  return true;
}

// The composite clichés: per value and series a numbered set of drawings,
// the first of which carries the set's count.
bool WriteCompositeSets(TreeWriter& tree, Lettering& lettering, std::string& manifest,
                        std::string& message) {
  manifest +=
      "\n# Composite clichés and cliché types; the first drawing of a set holds its count.\n";
  CompositeDrawer drawer(lettering);
  for (const CompositeDrawingSource& d : CompositeDrawings()) {
    if (!tree.Picture(d.file, drawer.Draw(d), message)) return false;
    AddLine(manifest, d.sectionName, "picture", d.file,
            d.count > 0 ? "count=" + std::to_string(d.count) : "");
  }
  // Drawn over the ovals of the Iceland values.
  const char* overlay = "composite/TOVALIN.png";
  if (!tree.Picture(overlay, drawer.DrawIcelandOverlay(), message)) return false;
  AddLine(manifest, "TOVALIN", "picture", overlay);
  return true;
}

}  // namespace

bool WriteSampleSources(const std::filesystem::path& outDir, std::string& message) {
  TreeWriter tree(outDir);
  for (const char* directory : {"pictures", "texts", "tables", "printings", "printing-data",
                                "frames", "sheet-lines", "flaws", "flaws/pictures", "composite"}) {
    if (!tree.Directory(directory, message)) return false;
  }
  std::string manifest =
      "# Skivora demonstration data set, written by \"skvdata sample\".\n"
      "# Made by the Skivora developers to show every function of the program;\n"
      "# it is not philatelic reference material.\n"
      "\n# Glyph sets of the screens and of the print canvas.\n";
  for (const auto& set : compiler::kGlyphSets)
    manifest += compiler::GlyphSetManifestLine(set) + "\n";

  // The parts are made from their own plans and write files of their own,
  // so they are made side by side, each with a lettering of its own (a font
  // engine serves one thread), and their manifest lines are put together
  // in the order of the parts. The first part that fails, in that order,
  // says why.
  using Part = std::function<bool(Lettering&, std::string&, std::string&)>;
  const std::vector<std::vector<Part>> groups = {
      {[&](Lettering& l, std::string& m, std::string& e) { return WritePictures(tree, l, m, e); }},
      {[&](Lettering&, std::string& m, std::string& e) { return WriteTexts(tree, m, e); },
       [&](Lettering&, std::string& m, std::string& e) { return WriteTables(tree, m, e); },
       [&](Lettering&, std::string& m, std::string& e) {
         return WritePrintingInformation(tree, m, e);
       },
       [&](Lettering&, std::string& m, std::string& e) { return WritePrintingData(tree, m, e); },
       [&](Lettering&, std::string& m, std::string& e) { return WriteFrameSettings(tree, m, e); }},
      {[&](Lettering& l, std::string& m, std::string& e) { return WriteClicheData(tree, l, m, e); },
       [&](Lettering& l, std::string& m, std::string& e) {
         return WriteFrameFlaws(tree, l, m, e);
       }},
      {[&](Lettering& l, std::string& m, std::string& e) {
        return WriteCompositeSets(tree, l, m, e);
      }},
      {[&](Lettering& l, std::string& m, std::string& e) { return WriteTypesData(tree, l, m, e); }},
  };
  struct Outcome {
    std::vector<std::string> manifests;  // one a part
    std::string message;
    bool ok = true;
  };
  std::vector<Outcome> outcomes(groups.size());
  auto run = [&](size_t g) {
    Outcome& outcome = outcomes[g];
    outcome.manifests.resize(groups[g].size());
    Lettering lettering;
    if (!lettering.Open(kFontDir, outcome.message)) {
      outcome.ok = false;
      return;
    }
    for (size_t p = 0; p < groups[g].size() && outcome.ok; ++p)
      outcome.ok = groups[g][p](lettering, outcome.manifests[p], outcome.message);
  };
  std::vector<std::thread> helpers;
  size_t started = 1;  // group 0 is this thread's
  for (; started < groups.size(); ++started) {
    try {
      helpers.emplace_back(run, started);
    } catch (...) {  // no thread to be had: this thread makes the rest
      break;
    }
  }
  run(0);
  for (size_t g = started; g < groups.size(); ++g) run(g);
  for (std::thread& helper : helpers) helper.join();
  for (const Outcome& outcome : outcomes) {
    if (!outcome.ok) {
      message = outcome.message;
      return false;
    }
    for (const std::string& part : outcome.manifests) manifest += part;
  }
  if (!tree.Finish(message)) return false;
  return tree.Text("manifest.txt", manifest, message);
}

}  // namespace skv::sample
