#include "sheet/schema_print.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

#include "data/cp850.h"
#include "flaws/cliche_numbers.h"
#include "flaws/cliche_series.h"
#include "flaws/flaw_record.h"
#include "platform/fs/file_system.h"
#include "screen/primitives.h"
#include "screen/text_style.h"
#include "session/session_state.h"
#include "sheet/bmp_writer.h"
#include "sheet/schema_drawing.h"
#include "sheet/sheet_headings.h"

namespace skv {
namespace {

// clang-format off
constexpr TextStyle kAnnouncement{GlyphSet::kDefault, Palette::kGreen, 1, 1, TextAlign::kRight};
constexpr TextStyle kPlacement   {GlyphSet::kDefault, Palette::kGreen, 1, 4, TextAlign::kCentred};
constexpr TextStyle kPercent     {GlyphSet::kDefault, Palette::kGreen, 1, 3, TextAlign::kRight};
constexpr TextStyle kPressAKey   {GlyphSet::kDefault, Palette::kGreen, 1, 3, TextAlign::kCentred};
constexpr TextStyle kFailure     {GlyphSet::kDefault, Palette::kRed,   1, 3, TextAlign::kCentred};
// clang-format on

// Single-coloured prints report progress every 76 picture rows.
constexpr int kProgressRows = kSheetPageProgressRows;
constexpr char kOe = '\x9b';  // ø

constexpr const char* kBmpSuffix = ".BMP";
// The page is written under this name beside its file.
constexpr const char* kScratchSuffix = ".TMP";

constexpr Box kMessageArea{0, 355, 639, 406};
// The placement line is centred in the window, with a little room left at
// both edges.
constexpr double kPlacementWidth = 632;
// Any program that shows pictures prints them; none is named.
constexpr const char* kPictureViewer = "et billedprogram";
constexpr Box kSheetMessageAfterKey{0, 357, 639, 406};
constexpr Box kSeriesMessageAfterKey{0, 354, 639, 403};
// Wider than the figures' own box at 396-416: with our glyph sets a
// three-figure percentage starts further left.
constexpr Box kPercentBox{384, 360, 427, 374};

// The working directory as the window shows it.
std::string WorkingDirectoryText() {
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  if (error) return ".";
  return cp850::FromUtf8(here.string());
}

// What went wrong with a file of a page, in the program's words. A fault
// about another file than the page, whose name the window's first line
// gives, names that file.
std::string ReasonText(const files::WriteProblem& problem, const std::string& page) {
  const std::string file = cp850::FromUtf8(problem.file);
  const bool otherFile = !file.empty() && file != page;
  switch (problem.fault) {
    case files::WriteFault::kNoPermission:
      return "Der er ikke skriveadgang til kataloget";
    case files::WriteFault::kWriteProtected:
      return "Filen er skrivebeskyttet";
    case files::WriteFault::kLocked:
      return "Filen er l\x86st mod \x91ndringer";
    case files::WriteFault::kReadOnlyDisk:
      return "Disken er skrivebeskyttet";
    case files::WriteFault::kDiskFull:
      return "Der er ikke plads p\x86 disken";
    case files::WriteFault::kTooLarge:
      return "Filen bliver for stor til systemet";
    case files::WriteFault::kDirectoryInTheWay:
      return otherFile ? "Et katalog har navnet " + file : "Et katalog har samme navn";
    case files::WriteFault::kNone:
    case files::WriteFault::kOther:
      break;
  }
  return (otherFile ? "Systemfejl ved " + file + ": " : std::string("Systemfejl: ")) +
         cp850::FromUtf8(problem.systemText);
}

// The files of one page: the canvas and the picture under its scratch name.
class SchemaPage {
 public:
  explicit SchemaPage(SessionState& s) : s_(s) {}
  ~SchemaPage() { Abandon(); }
  SchemaPage(const SchemaPage&) = delete;
  SchemaPage& operator=(const SchemaPage&) = delete;

  // False, with the failure on the window, when the page cannot be started.
  // makeCanvas makes the canvas: white, or with what every page of its
  // kind has.
  bool Open(const std::string& base, bool (*makeCanvas)(ScreenState&) = OpenPrintCanvas) {
    base_ = base;
    if (!file_.Begin(base + kBmpSuffix, base + kScratchSuffix)) {
      ShowFailure(ReasonText(file_.Problem(), Page()) + Kept() + ".");
      return false;
    }
    s_.statusCode = 0;
    if (!makeCanvas(s_.screen)) {
      file_.Abandon();
      // Why the canvas could not be made (a full disk, the size limit), as
      // a page's own failure says it.
      const files::WriteProblem& problem = s_.screen.raster.Problem();
      const std::string canvas =
          problem.file.empty() ? std::string(kPrintCanvasFile) : cp850::FromUtf8(problem.file);
      ShowFailure("Arbejdsfilen " + canvas + ": " + ReasonText(problem, canvas) + Kept() + ".");
      return false;
    }
    return true;
  }

  // Writes the canvas out and puts the picture in place; the canvas goes
  // either way. False, with the failure on the window, when the picture
  // could not be written (or the window was closed).
  bool Finish(int progressRows, bool reportAfterClose) {
    // The canvas goes while the print waits for the disk to take the
    // picture; it is gone, and reported so, before the picture is.
    bool written = WriteBmp(s_.screen, file_, progressRows, [this] { ReportProgress(s_); });
    {
      PrintCanvasRemoval removal(s_.screen);
      written = written && file_.Commit();
    }
    if (!written) {
      file_.Abandon();
      if (!s_.screen.quit) ShowFailure(ReasonText(file_.Problem(), Page()) + Kept() + ".");
      return false;
    }
    if (Platform* platform = s_.screen.platform) {
      if (EventLog* log = platform->Log()) log->File("written", Page());
    }
    if (reportAfterClose) ReportProgress(s_);
    return true;
  }

  // Nothing of an unfinished page stays: the canvas and the scratch file go.
  void Abandon() {
    file_.Abandon();
    ClosePrintCanvas(s_.screen);
  }

 private:
  std::string Page() const { return base_ + kBmpSuffix; }
  std::string Kept() const {
    return file_.TargetExisted() ? ". Den tidligere fil er bevaret" : std::string();
  }
  void ShowFailure(const std::string& reason) {
    ClearBox(s_.screen, kMessageArea);
    DrawText(s_.screen, kFailure, 320, 372, "Filen " + Page() + " kunne ikke skrives");
    DrawText(s_.screen, kFailure, 320, 385, reason);
  }

  SessionState& s_;
  std::string base_;
  files::FileReplacement file_;
};

void ShowRefusedName(SessionState& s, const std::string& name) {
  ClearBox(s.screen, kMessageArea);
  DrawText(s.screen, kFailure, 320, 372, "Der kan ikke dannes en fil med navnet " + name);
  DrawText(s.screen, kFailure, 320, 385,
           "Navnet indeholder tegn, som ikke kan bruges i et filnavn");
}

void Announce(SessionState& s, const std::string& base, const std::string& placement) {
  ClearBox(s.screen, kMessageArea);
  DrawText(s.screen, kAnnouncement, 382, 372, "Filen    " + base + " . BMP    dannes");
  // A long working directory loses the middle of its name rather than both
  // ends of the line at the window's edges.
  const std::string before = placement + " placeres i:  ";
  const std::string directory = WorkingDirectoryText();
  const std::string line = before + directory + "." + "  Kan udskrives" +
                           (placement == "Filen" ? "" : " enkeltvis") + " med " + kPictureViewer;
  DrawText(s.screen, kPlacement, 320, 385,
           ShortenedInMiddle(s.screen, kPlacement, line, before.size(), directory.size(),
                             kPlacementWidth));
}

void ShowNothingToPrint(SessionState& s, const SeriesSchemaLabels& labels, int series) {
  std::string records(labels.title);
  if (!records.empty()) records[0] = static_cast<char>(std::tolower(records[0]));
  ClearBox(s.screen, kMessageArea);
  DrawText(s.screen, kPressAKey, 320, 372,
           "Serie " + std::to_string(series) + ": ingen " + records + " registreret");
  DrawText(s.screen, kPressAKey, 320, 385, "Der dannes ingen fil");
}

void SetPrintDate(SessionState& s) {
  const CalendarDate today =
      s.screen.platform != nullptr ? s.screen.platform->Today() : CalendarDate{};
  s.sheet.printDate = PrintDateText(today.year, today.month, today.day);
}

void SetCanvasSize(SessionState& s) {
  s.screen.rasterWidth = 4704;
  s.screen.rasterHeight = 6610;
  s.screen.combinedPrint = 0;
  s.screen.frameGrid = 0;
}

// "Tryk en tast for at fortsætte" and the key.
std::string AwaitKey(SessionState& s) {
  DrawText(s.screen, kPressAKey, 320, 398,
           "Tryk en tast for at forts\x91"
           "tte");
  return WaitKey(s.screen);
}

}  // namespace

std::string SchemaFileBase(std::string_view name) {
  std::string base(name);
  const size_t oe = base.find(kOe);
  if (oe != std::string::npos) base[oe] = 'o';
  if (base.empty()) return {};
  for (char c : base) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digit = c >= '0' && c <= '9';
    // The grave accent names a setting's sub-number ("#Set44B`10").
    if (!letter && !digit && c != '#' && c != '%' && c != '-' && c != '`') return {};
  }
  return base;
}

std::string SeriesPageName(const SeriesSchemaLabels& labels, std::string_view issueLetter,
                           std::string_view value, int series, int page) {
  return "%" + std::string(issueLetter) + std::string(value) + std::string(labels.page) +
         std::to_string(series) + "-" + std::to_string(page);
}

bool IsPageScratchName(std::string_view name) {
  const std::string_view suffix = kScratchSuffix;
  if (!name.ends_with(suffix)) return false;
  const std::string_view base = name.substr(0, name.size() - suffix.size());
  if (base.size() < 3 || (base[0] != '#' && base[0] != '%')) return false;
  if (base[1] < 'A' || base[1] > 'Z' || base[2] < '0' || base[2] > '9') return false;
  return SchemaFileBase(base) == base;
}

void ReportProgress(SessionState& s) {
  SheetState& v = s.sheet;
  ++v.progressPercent;
  ClearBox(s.screen, kPercentBox);
  DrawText(s.screen, kPercent, 426, 372, " " + std::to_string(v.progressPercent) + " %");
  if (Platform* platform = s.screen.platform) {
    platform->ShowProgress();
    if (platform->QuitRequested()) s.screen.quit = true;
  }
}

std::string PrintSheetPage(SessionState& s, std::string_view fileName,
                           const SheetPageDrawing& drawing) {
  SheetState& v = s.sheet;
  const std::string base = SchemaFileBase(fileName);
  if (base.empty()) {
    ShowRefusedName(s, std::string(fileName));
  } else {
    Announce(s, base, "Filen");
    v.progressPercent = -1;
    SetCanvasSize(s);
    ReportProgress(s);
    SchemaPage page(s);
    if (!s.screen.quit && page.Open(base, PrepareSheetCanvas)) {
      ReportProgress(s);
      SetPrintDate(s);
      if (!s.screen.quit) {
        drawing.headingAndFooter(s);
        ReportProgress(s);
      }
      if (!s.screen.quit && drawing.cells(s, [&s] { ReportProgress(s); })) {
        ReportProgress(s);
        if (!s.screen.quit) page.Finish(drawing.progressRows, true);
      }
    }
  }
  if (s.screen.quit) return {};
  return AwaitKey(s);
}

std::string PrintSheetSchema(SessionState& s) {
  return PrintSheetPage(s, s.sheet.schemaFileName,
                        {DrawSheetHeadingAndFooter, DrawSheetPage, kProgressRows});
}

void PrintSeriesSchema(SessionState& s, const SeriesSchemaLabels& labels) {
  const SelectionState& sel = s.selection;
  SheetState& v = s.sheet;
  const std::string valueCode = sel.issueLetter + sel.currentValue;
  const int series = std::max<int>(s.info.seriesNumber, 1);
  SetPrintDate(s);
  const std::string heading = SheetValueHeading(sel.currentValue);
  if (!heading.empty()) v.valueHeading = heading;
  SetCanvasSize(s);

  // Every record of the series, read once; the bands are placed by them.
  LoadSeriesLimits(s);
  const int last = std::clamp<int>(s.info.seriesLastNumber.Get(series), 0, kLargestFlawNumber);
  std::vector<SeriesColumn> numbers(static_cast<size_t>(last));
  std::vector<int> entryLines(static_cast<size_t>(last), -1);
  for (int n = 1; n <= last; ++n) {
    SeriesColumn& column = numbers[static_cast<size_t>(n - 1)];
    column.number = n;
    column.record =
        ReadPrintedFlawRecord(s, MakeFlawKey(valueCode, ComposeCliche(valueCode, series, n)));
    if (column.record.present) {
      entryLines[static_cast<size_t>(n - 1)] = static_cast<int>(
          (column.record.occurrences.size() + kOccurrenceSize / 2) / kOccurrenceSize);
    }
  }
  // A series without a single record would be a blank page with a heading:
  // the window says so instead, and nothing is written.
  if (std::none_of(entryLines.begin(), entryLines.end(), [](int lines) { return lines >= 0; })) {
    ShowNothingToPrint(s, labels, series);
    AwaitKey(s);
    return;
  }
  const std::vector<SeriesBand> bands = PlaceSeriesBands(entryLines);
  int pages = 1;
  for (const SeriesBand& band : bands) pages = std::max(pages, band.page);

  v.progressPercent = 0;
  bool failed = false;
  for (int pageNumber = 1; pageNumber <= pages && !failed && !s.screen.quit; ++pageNumber) {
    // StartSeriesPage
    ReportProgress(s);
    v.seriesPage = static_cast<int16_t>(pageNumber);
    v.seriesY = kSeriesTop;
    const std::string name =
        SeriesPageName(labels, sel.issueLetter, sel.currentValue, series, pageNumber);
    const std::string base = SchemaFileBase(name);
    if (base.empty()) {
      ShowRefusedName(s, name);
      failed = true;
      break;
    }
    Announce(s, base, pageNumber == 1 ? "Filen" : " " + std::to_string(pageNumber) + " filer");
    v.progressPercent = -1;
    SchemaPage page(s);
    if (!page.Open(base)) {
      failed = true;
      break;
    }

    // DrawSeriesPages, this page's bands
    int lastY = kSeriesTop, lastLines = 0;
    for (const SeriesBand& band : bands) {
      if (band.page != pageNumber || !band.drawn) continue;
      v.seriesY = band.y;
      const auto from = numbers.begin() + (band.first - 1);
      DrawSeriesBand(s, band, std::vector<SeriesColumn>(from, from + band.count), series, labels);
      lastY = band.y;
      lastLines = band.lines;
      ReportProgress(s);
      if (s.screen.quit) break;
    }
    if (s.screen.quit) break;

    // FinishSeriesPage
    ReportProgress(s);
    DrawSeriesHeadingAndFooter(s, series, lastY, lastLines, labels);
    if (!page.Finish(kProgressRows, true)) failed = true;
  }
  if (s.screen.quit) return;
  if (!failed) {
    v.progressPercent = 99;
    ReportProgress(s);
  }
  AwaitKey(s);
}

}  // namespace skv
