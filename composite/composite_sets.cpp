#include "composite/composite_sets.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "catalogue/frame_settings.h"
#include "data/composite_names.h"
#include "data/picture_lines.h"
#include "screen/picture_drawing.h"
#include "screen/primitives.h"

namespace skv {
namespace {

// Goes in fromSeries. Applies then skips the range test, so the 0 in toSeries of such a row is not
// read.
constexpr int kAnySeries = -1;

// A label from `first` on, up to the next band.
struct LabelBand {
  // Zero marks an unused slot: the array fills missing bands with zeros and BandLabel stops at the
  // first, so a real band has to start at 1 or higher.
  int first;
  std::string_view label;
};

enum class LabelKind : int8_t {
  kBands,      // by the bands of the row
  kNumber,     // the number itself
  kV20Number,  // the number itself, series 3 shifted back; 16 is shown as "?"
};

struct TypeLabelRule {
  std::string_view code;  // issue + value, code page 850
  int fromSeries;         // kAnySeries: every series
  int toSeries;
  LabelKind kind;
  // Bands have to ascend, since the last one reached wins. V10 series 2 uses all eleven slots, ten
  // labels and a closing empty one, so a longer row needs a larger array.
  std::array<LabelBand, 11> bands;
};

// Numbers up to the first band's first have no label.
// clang-format off
constexpr TypeLabelRule kTypeLabels[] = {
    {"M2s",      kAnySeries, 0,   LabelKind::kBands, {{{1, "A"}, {3, "B"}, {5, "C"}, {7, "D"}}}},
    {"M4s",      kAnySeries, 0,   LabelKind::kBands, {{{1, "A"}, {3, "B"}, {5, "C"}, {7, "D"}}}},
    {"M16s",     kAnySeries, 0,   LabelKind::kBands, {{{1, "A"}, {3, "B"}, {5, "C"}, {7, "D"}}}},
    {"M3\x9b",   kAnySeries, 0,   LabelKind::kBands, {{{1, "A"}, {7, "B"}, {13, "C"}, {19, "D"}}}},
    {"M4\x9b",   1,          1,   LabelKind::kBands, {{{1, "A"}, {13, "B"}, {25, "C"}, {37, "D"}}}},
    {"M8\x9b",   1,          1,   LabelKind::kBands, {{{1, "A"}, {13, "B"}, {25, "C"}, {37, "D"}}}},
    {"M32\x9b",  1,          1,   LabelKind::kBands, {{{1, "A"}, {13, "B"}, {25, "C"}, {37, "D"}}}},
    {"I3s",      kAnySeries, 0,   LabelKind::kBands, {{{1, "1"}, {3, "2"}}}},
    {"V10\x9b",  2,          2,   LabelKind::kBands, {{{1, "1"}, {4, "1A"}, {7, "2"}, {10, "2A"},
                                                       {13, "3"}, {16, "3A"}, {19, "4"}, {22, "4A"},
                                                       {25, "5"}, {28, "5A"}, {31, ""}}}},
    {"V10\x9b",  3,          3,   LabelKind::kBands, {{{1, "1B"}, {3, "2A"}, {5, "3A"}, {7, "3B"},
                                                       {9, "4B"}, {11, "5A"}, {13, ""}}}},
    {"V20\x9b",  2,          999, LabelKind::kV20Number, {}},
    {"T2s",      3,          999, LabelKind::kNumber, {}},
    {"T4s",      kAnySeries, 0,   LabelKind::kNumber, {}},
    {"T7c",      kAnySeries, 0,   LabelKind::kBands, {{{1, "1"}, {2, "2"}, {3, "3"}, {5, "4"}}}},
};
// clang-format on

struct PlateNote {
  // Compared whole, so the row for series 1 does not catch series 11 as well.
  std::string_view code;  // issue + value + series
  std::string_view note;
};
constexpr std::array<PlateNote, 7> kPlateNotes{{
    {"P4s1", " (plade I-II)"},
    {"L4s1", " (plade I-II)"},
    {"P4s2", " (plade III-IV)"},
    {"L4s2", " (plade III-IV)"},
    {"P4s3", " (plade V-VI)"},
    {"L4s3", " (plade V-VI)"},
    {"L4s4", " (plade VII-VIII)"},
}};

bool Applies(const TypeLabelRule& rule, int series) {
  return rule.fromSeries == kAnySeries || (series >= rule.fromSeries && series <= rule.toSeries);
}

std::string BandLabel(const TypeLabelRule& rule, int number) {
  std::string_view label;
  for (const LabelBand& band : rule.bands) {
    if (band.first == 0) break;  // the end of the row's bands
    // Keeps going after a match, because a higher band may still replace it. With bands at 1, 7,
    // 13 and 19, number 8 passes 1 and 7 but not 13 and gets "B".
    if (number >= band.first) label = band.label;
  }
  return std::string(label);
}

// Rounds down for negative values too, where integer division would round toward zero: -3 over 4
// gives -1, not 0.
int FloorDiv(int a, int b) { return static_cast<int>(std::floor(static_cast<double>(a) / b)); }

struct IssueGeometry {
  // Each character is an issue letter of its own. The empty entry matches whatever is left, so it
  // has to stay last.
  std::string_view letters;
  int lines;
  int firstRowK;     // first row: this many pixels per k
  int cropQuarterK;  // crop: floor(this x k / 4) pixels
};
// clang-format off
constexpr std::array<IssueGeometry, 4> kGeometry{{
    {"RC", 912,  6, 46},
    {"PL", 888,  9, 34},
    {"A",  980, -6, 34},
    {"",   980,  0, 10},  // every other issue
}};
// clang-format on

// The printings of one sheet and the frame numbers of that sheet: the
// printings of sheet B begin at a number, those of sheet A end at one.
struct FrameSheetRow {
  std::string_view code;  // value + printing, code page 850
  char sheet;
  int number;
};
// clang-format off
constexpr std::array<FrameSheetRow, 29> kFrameSheetRows{{
    {"2s3b", 'B', 15},
    {"3s5", 'B', 7}, {"8s4", 'B', 7}, {"7c1", 'B', 7}, {"25\x9b" "2", 'B', 7},
    {"16\x9b" "2", 'B', 7}, {"50\x9b" "1", 'B', 7},
    {"5c1", 'B', 14}, {"10c1", 'B', 14},
    {"12\x9b" "5", 'B', 13},
    {"1c7", 'B', 9},
    {"1c1", 'A', 6}, {"3c1", 'A', 6}, {"4c1", 'A', 6}, {"14c1", 'A', 6}, {"16\x9b" "1", 'A', 6},
    {"25\x9b" "1", 'A', 6}, {"12\x9b" "1", 'A', 6}, {"3\x9b" "1", 'A', 6}, {"3\x9b" "2", 'A', 6},
    {"12\x9b" "2", 'A', 6},
    {"3\x9b" "4", 'A', 13}, {"16\x9b" "4", 'A', 13},
    {"12\x9b" "4", 'A', 12},
    {"3\x9b" "5", 'A', 10}, {"16\x9b" "5", 'A', 10},
    {"3c3", 'A', 11}, {"7c2", 'A', 11},
    {"3\x9b" "6", 'A', 8},
}};
// clang-format on

}  // namespace

std::string CompositeSetPrefix(std::string_view issueLetter, std::string_view value, bool types,
                               int series) {
  std::string prefix(issueLetter);
  prefix += types ? "Q" : "F";
  prefix += value;
  // The cliché types have one set per value, so the series passed in is ignored for them.
  prefix += types ? "1" : std::to_string(series);
  return prefix + "-";
}

std::string BicolouredOvalSetPrefix(std::string_view value, int series) {
  // The prefix of these two would fill the name, so their sets have no
  // series and count on by the character codes.
  if (value == "100\x9b") return "TF100O-";
  if (value == "100a") return "TF100A-";
  return CompositeSetPrefix("T", value, false, series);
}

std::string FrameSetPrefix(int storedSetting) { return "TF" + std::to_string(storedSetting) + "-"; }

namespace {
std::string NumberedSectionName(const std::string& prefix, int n) {
  const std::string name = CompositeSectionName(prefix, n);
  return name.size() == prefix.size() ? std::string() : name;
}
}  // namespace

std::string BicolouredOvalSectionName(std::string_view value, int series, int n) {
  return NumberedSectionName(BicolouredOvalSetPrefix(value, series), n);
}

std::string FrameSetSectionName(int storedSetting, int n) {
  return NumberedSectionName(FrameSetPrefix(storedSetting), n);
}

bool HasCompositeClicheTypes(std::string_view issueLetter, std::string_view value) {
  return issueLetter == "A" && (value == "2s" || value == "4s");
}

int CompositeCount(std::string_view firstSection) {
  // Without the cast, a count above 127 would come out negative where char is signed.
  return firstSection.empty() ? 0 : static_cast<uint8_t>(firstSection[0]);
}

int ShownCompositeCount(int count, std::string_view prefix) {
  // Number 1 can't repeat an earlier key, so the upper bound is at least 1 and the clamp's limits
  // stay in order. A count of 60 under "AF4s2-" gives 49.
  return std::clamp(count, 0, DistinctCompositeNumbers(prefix));
}

std::string CompositeTypeLabel(std::string_view issueLetter, std::string_view value, int series,
                               int number) {
  const std::string code = std::string(issueLetter) + std::string(value);
  for (const TypeLabelRule& rule : kTypeLabels) {
    if (rule.code != code || !Applies(rule, series)) continue;
    switch (rule.kind) {
      case LabelKind::kBands:
        return BandLabel(rule, number);
      case LabelKind::kNumber:
        return std::to_string(number);
      case LabelKind::kV20Number: {
        int shown = number;
        // The shift makes neighbours share a label in series 3: 4 and 5 both show 4, 13 and 14
        // both show 12. Number 18 comes to 16 and so shows "?".
        if (series == 3 && number >= 5) shown -= number <= 13 ? 1 : 2;
        return shown == 16 ? "?" : std::to_string(shown);
      }
    }
  }
  return {};
}

std::string CompositePlateNote(std::string_view issueLetter, std::string_view value, int series) {
  const std::string code = std::string(issueLetter) + std::string(value) + std::to_string(series);
  for (const PlateNote& note : kPlateNotes) {
    if (note.code == code) return std::string(note.note);
  }
  return {};
}

int SeriesPromptDefault(int series) {
  if (series > 52) return series - 30;
  if (series == 18) return 5;
  return series;
}

bool SeriesAccepted(std::string_view issueLetter, std::string_view value, int n, int seriesCount,
                    FlawOrder flawOrder) {
  const std::string code = std::string(issueLetter) + std::string(value);
  if (n < 1 || n > seriesCount) return false;
  if (n == 2 && code == "V10\x9b") return false;
  const bool frames = flawOrder == FlawOrder::kFramesByNumber;
  if (n == 4 && !frames && (code == "M4\x9b" || code == "I3s" || code == "I5a" || code == "T4\x9b"))
    return false;
  if (n == 18 && frames) return false;
  return true;
}

// For issue A at k = 3 this gives 980 lines, first row -18 and a crop of 102 / 4 = 25 pixels. An
// empty issue letter becomes a blank, which ends at the row for every other issue.
CompositeGeometry CompositeGeometryOf(std::string_view issueLetter, int k) {
  const char letter = issueLetter.empty() ? ' ' : issueLetter[0];
  for (const IssueGeometry& g : kGeometry) {
    if (!g.letters.empty() && g.letters.find(letter) == std::string_view::npos) continue;
    // The crop truncates toward zero; every crop here is positive.
    return {g.lines, g.firstRowK * k, g.cropQuarterK * k / 4};
  }
  return {};
}

// At k = 3 the line runs to 629.5, rounded to the even 630, so the last column is 629.
int CompositeAreaRight(int k) {
  // The clearing line runs to round(419k / 2 + 1), its end point not drawn.
  return static_cast<int>(RoundHalfEven(419.0 * k / 2 + 1)) - 1;
}

CompositePicture CompositePictureRuns(std::string_view drawing, std::string_view issueLetter,
                                      int k) {
  k = std::clamp(k, 2, 4);
  const CompositeGeometry g = CompositeGeometryOf(issueLetter, k);
  CompositePicture picture;
  picture.areaRight = CompositeAreaRight(k);
  PictureLineReader reader(drawing);
  PictureLineCounter counter(k);
  PictureLine runs;
  // Stands one row above the first drawn line, since y is raised before it is used. It may be
  // negative, which puts the top lines above the window.
  int y = g.firstRow;
  for (int line = 0; line < g.lines; ++line) {
    const bool drawn = counter.NextLineDrawn();
    if (drawn) ++y;
    // A drawing that ends early leaves its further lines empty.
    if (!reader.NextLine(runs)) runs.clear();
    // Skipping has to wait until counter and reader have both moved on; an earlier exit would pair
    // later lines with the wrong rows. At k = 2, issue A starts from -12, so its first 11 drawn
    // lines are dropped and the twelfth lands on row 0.
    if (!drawn || y < 0) continue;
    picture.rows.push_back(y);
    for (const PictureRun& run : runs) {
      if (run.end < run.start) continue;  // damaged
      // Four drawing units make k pixels. At k = 3 with a crop of 7, a run from 8 to 15 starts at
      // 6 - 7 = -1 and has its exclusive end at 11 - 7 + 1 = 5, so columns 0 to 4 remain after the
      // cut.
      const int x1 = FloorDiv(k * run.start, 4) - g.cropLeft;
      // Thin strokes stay visible: a run of less than three units is drawn a
      // third of k wide per unit.
      const int end = run.end - run.start >= 3 ? FloorDiv(k * run.end, 4) - g.cropLeft + 1
                                               : FloorDiv(k * (run.end - run.start), 3) +
                                                     FloorDiv(k * run.start, 4) - g.cropLeft + 1;
      const int from = std::max(x1, 0);
      const int to = std::min(end - 1, picture.areaRight);
      // Fails for a run that lies wholly in the cropped strip or right of the area.
      if (from <= to) picture.runs.push_back({y, from, to});
    }
  }
  return picture;
}

FrameSheetLimit FrameSheetLimitOf(std::string_view value, std::string_view printing) {
  const std::string code = std::string(value) + std::string(printing);
  for (const FrameSheetRow& row : kFrameSheetRows) {
    if (row.code != code) continue;
    FrameSheetLimit limit;
    limit.limited = true;
    limit.sheet = row.sheet;
    (row.sheet == 'B' ? limit.lowest : limit.highest) = row.number;
    return limit;
  }
  return {};
}

std::string FrameSheetNote(const FrameSheetLimit& limit) {
  if (!limit.limited) return {};
  return std::string(" (kun ") + limit.sheet + "-ark)";
}

int ShownCompositeSetting(int storedSetting) { return ShownFrameSettingOf(storedSetting).setting; }

int SteppedCompositeSeries(bool frames, std::string_view value, int shown, int step, int count) {
  if (step < 0 && shown <= 1) return 0;
  if (step > 0 && shown >= count) return 0;
  // The numbers that are passed over: a series 4 the ovals of 4 øre do not
  // have, and 18, which only stores the second period of setting 5.
  int skipped = 0;
  if (frames) {
    skipped = kSecondPeriodOfFive;
  } else if (value == "4\x9b") {
    skipped = 4;
  }
  const int next = shown + step;
  return next == skipped ? next + step : next;
}

}  // namespace skv
