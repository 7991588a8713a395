#include "tools/sample/composite_drawings.h"

#include <algorithm>
#include <map>
#include <set>

#include "catalogue/frame_settings.h"
#include "composite/composite_sets.h"
#include "data/composite_names.h"
#include "data/cp850.h"
#include "data/data_format.h"
#include "flaws/frame_setting_records.h"
#include "tools/sample/bicoloured_drawings.h"
#include "tools/sample/cliche_tables.h"
#include "tools/sample/dice.h"
#include "tools/sample/flaw_records.h"
#include "tools/sample/frame_settings.h"
#include "tools/sample/printing_data.h"

namespace skv::sample {
namespace {

constexpr int kAnySeries = -1;
// At the largest window a picture unit is a pixel and a line a pixel row:
// the picture area is 838 units wide and the window 960 rows high.
constexpr int kLargestScale = 4;
constexpr int kAreaWidth = 838;
constexpr int kWindowRows = 960;

// The sets whose counts matter to the screen: every type label of the
// catalogue shows on one of them (M 4 øre series 1 runs up to "D" at 37 and
// is, with 39, the largest set), V 10 øre goes one past its last label, V 20
// øre reaches its 16 ("?"), and A 4 skilling series 2 has a number 10, whose
// section ends in "A". J 50 aur has none. The other sets hold 1-3 numbers.
struct SetCountRow {
  const char* code;  // issue + value, UTF-8
  bool types;
  int series;  // kAnySeries: every series of the value
  int count;
};
// clang-format off
constexpr SetCountRow kSetCounts[] = {
    {"A2s",   true,  1,          4},
    {"A4s",   true,  1,          6},
    {"A4s",   false, 0,          4},
    {"A4s",   false, 2,          10},
    {"M2s",   false, kAnySeries, 8},
    {"M3ø",   false, kAnySeries, 20},
    {"M4ø",   false, 1,          39},
    {"I3s",   false, kAnySeries, 4},
    {"V10ø",  false, 2,          31},
    {"V10ø",  false, 3,          13},
    {"V20ø",  false, 2,          17},
    {"J50a",  false, kAnySeries, 0},
};
// clang-format on

// The bicoloured oval sets the screen has rules for reach them: the type
// labels of 4 skilling (the number itself), of 2 skilling from series 3 and
// of 7 cents (bands up to "4" from 5 on), and 100 øre's number 10, whose
// section ends in the character of code 58.
struct OvalSetCountRow {
  const char* value;  // UTF-8
  int series;
  int count;
};
constexpr OvalSetCountRow kOvalSetCounts[] = {
    {"100ø", kAnySeries, 11}, {"4s", kAnySeries, 6}, {"2s", 3, 5}, {"7c", kAnySeries, 6}};

std::string CodeOf(const SampleValue& v) { return std::string(1, v.issueLetter) + v.value; }

std::string FileStem(const std::string& utf8) {
  std::string stem;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (utf8.compare(i, 2, "ø") == 0) {
      stem += "oe";
      ++i;
    } else {
      stem += utf8[i];
    }
  }
  return stem;
}

// The series of a value as its series table lists them.
std::vector<int> SeriesOf(const SampleValue& value) {
  std::set<int> series;
  for (const ClicheSeries& s : ClicheSeriesOf(value)) series.insert(s.series);
  return {series.begin(), series.end()};
}

// The drawing's layout: the picture lines the window shows at the largest
// size, and the units the picture area shows of each line.
struct Layout {
  int width;
  int lines;
  int left;       // first unit of the picture area
  int firstLine;  // first line on the window
  int visibleLines;
};
Layout LayoutOf(char issueLetter) {
  const CompositeGeometry g = CompositeGeometryOf(std::string(1, issueLetter), kLargestScale);
  Layout layout;
  layout.width = g.cropLeft + kAreaWidth + 1;
  layout.lines = g.lines;
  layout.left = g.cropLeft;
  // Line i is drawn on row firstRow + 1 + i.
  layout.firstLine = std::max(0, -g.firstRow - 1);
  const int lastLine = std::min(g.lines, kWindowRows - 1 - g.firstRow);
  layout.visibleLines = lastLine - layout.firstLine;
  return layout;
}

InkCanvas Doubled(const InkCanvas& small) {
  InkCanvas big(2 * small.Width(), 2 * small.Height());
  for (int y = 0; y < small.Height(); ++y) {
    for (int x = 0; x < small.Width(); ++x) {
      if (!small.At(x, y)) continue;
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) big.Set(2 * x + dx, 2 * y + dy, Ink::kOn);
      }
    }
  }
  return big;
}

// The marks of cliché type t: t dots under the oval, and from type 4 on a
// doubled inner frame.
void MarkType(InkCanvas& cliche, int type) {
  const double cx = kClicheWidth / 2.0;
  const int dots = std::clamp(type, 1, 9);
  for (int i = 0; i < dots; ++i) {
    const double x = cx + (i - (dots - 1) / 2.0) * 16;
    cliche.FillEllipse(x, 326, 4.5, 4.5);
  }
  if (type >= 4) cliche.FrameRect(23, 23, kClicheWidth - 23, kClicheHeight - 23, 2);
}

}  // namespace

int CompositeSetCount(const SampleValue& value, bool types, int series) {
  const std::string code = CodeOf(value);
  if (value.issueLetter == 'T') {
    for (const OvalSetCountRow& row : kOvalSetCounts) {
      if (value.value == row.value && (row.series == kAnySeries || row.series == series))
        return row.count;
    }
    return types ? 0 : 1;
  }
  for (const SetCountRow& row : kSetCounts) {
    if (code == row.code && types == row.types &&
        (row.series == kAnySeries || row.series == series))
      return row.count;
  }
  if (types) return 0;
  Dice dice(code + "/composite/" + std::to_string(series));
  return 1 + dice.Below(3);
}

int FrameSetCount(int storedSetting) {
  const int frames = SampleFrameFlawCounts()[static_cast<size_t>(storedSetting)];
  if (frames == 0) return 0;
  // A setting whose numbers the single-sheet limits divide has numbers on
  // both sides of the limit.
  if (HasSheetLimit(storedSetting)) return std::min(frames, FirstNumberOnSheetB(storedSetting));
  return 1;
}

std::vector<CompositeDrawingSource> CompositeDrawings() {
  std::vector<CompositeDrawingSource> drawings;
  auto addSet = [&](const SampleValue& v, bool types, int series) {
    const int count = CompositeSetCount(v, types, series);
    const std::string prefix =
        CompositeSetPrefix(std::string(1, v.issueLetter), cp850::FromUtf8(v.value), types, series);
    for (int n = 1; n <= count; ++n) {
      CompositeDrawingSource d;
      d.value = v;
      d.types = types;
      d.series = series;
      d.number = n;
      d.count = n == 1 ? count : 0;
      d.sectionName = cp850::ToUtf8(CompositeSectionName(prefix, n));
      d.file = "composite/" + FileStem(CodeOf(v)) +
               (types ? std::string("-types") : "-s" + std::to_string(series)) + "-" +
               std::to_string(n) + ".png";
      drawings.push_back(std::move(d));
    }
  };
  for (const SampleValue& v : SampleValues()) {
    const char issue = v.issueLetter;
    if (std::find(std::begin(kClicheIssues), std::end(kClicheIssues), issue) ==
        std::end(kClicheIssues))
      continue;
    if (!HasPrintingData(v)) continue;
    for (const int series : SeriesOf(v)) addSet(v, false, series);
    addSet(v, true, 1);
  }
  // The bicoloured sets: the ovals of each value's series, then the frames
  // of each stored setting (no value in their names).
  auto addBicoloured = [&](const SampleValue& v, BicolouredSet kind, int series, int stored) {
    const int count =
        kind == BicolouredSet::kOvals ? CompositeSetCount(v, false, series) : FrameSetCount(stored);
    for (int n = 1; n <= count; ++n) {
      CompositeDrawingSource d;
      d.value = v;
      d.bicoloured = kind;
      d.series = series;
      d.stored = stored;
      d.number = n;
      d.count = n == 1 ? count : 0;
      if (kind == BicolouredSet::kOvals) {
        d.sectionName =
            cp850::ToUtf8(BicolouredOvalSectionName(cp850::FromUtf8(v.value), series, n));
        d.file = "composite/" + FileStem(CodeOf(v)) + "-s" + std::to_string(series) + "-" +
                 std::to_string(n) + ".png";
      } else {
        d.sectionName = FrameSetSectionName(stored, n);
        d.file = "composite/TF" + std::to_string(stored) + "-" + std::to_string(n) + ".png";
      }
      drawings.push_back(std::move(d));
    }
  };
  for (const SampleValue& v : SampleValues()) {
    if (v.issueLetter != 'T' || !HasPrintingData(v)) continue;
    for (const int series : SeriesOf(v)) addBicoloured(v, BicolouredSet::kOvals, series, 0);
  }
  for (int stored = 1; stored <= format::kFrameFlawCountCount; ++stored) {
    const bool iceland = stored == kIcelandFrameSetting;
    addBicoloured(SampleValue{'T', iceland ? "4a" : "4ø", 0}, BicolouredSet::kFrames, 0, stored);
  }
  return drawings;
}

namespace {

// The two clichés of a bicoloured composite drawing, cast as a pair side
// by side, within the lines the Iceland overlay has.
constexpr size_t kBicolouredPair = 2;
std::array<ClicheBox, kBicolouredPair> BicolouredBoxes(BicolouredSet kind) {
  const Layout layout = LayoutOf('T');
  constexpr double kCellWidth = 380, kCellHeight = 540, kGap = 30, kTop = 150;
  const double left = layout.left + (kAreaWidth - 2 * kCellWidth - kGap) / 2;
  std::array<ClicheBox, kBicolouredPair> boxes{};
  for (size_t i = 0; i < boxes.size(); ++i) {
    const double x = left + static_cast<double>(i) * (kCellWidth + kGap);
    boxes[i] = kind == BicolouredSet::kOvals
                   ? ClicheBox{x + 25, kTop + 40, kCellWidth - 50, kCellHeight - 80}
                   : ClicheBox{x + 10, kTop + 10, kCellWidth - 20, kCellHeight - 20};
  }
  return boxes;
}

}  // namespace

InkCanvas CompositeDrawer::DrawBicoloured(const CompositeDrawingSource& d) {
  const Layout layout = LayoutOf('T');
  InkCanvas canvas(layout.width, layout.lines);
  const ClichePart part =
      d.bicoloured == BicolouredSet::kOvals ? ClichePart::kOval : ClichePart::kFrame;
  const std::string seed = d.sectionName;
  const std::array<ClicheBox, kBicolouredPair> boxes = BicolouredBoxes(d.bicoloured);
  for (size_t i = 0; i < boxes.size(); ++i) {
    DrawBicolouredCliche(canvas, lettering_, part, d.value, boxes[i]);
    DrawBicolouredFlaw(canvas, part, seed + "/" + std::to_string(i), boxes[i]);
  }
  const std::string caption = "Samlekliché " + std::to_string(d.number) + " (demo)";
  const TextStyle style{Typeface::kSansBold, 24, 1, 1.0};
  lettering_.DrawCentred(canvas, caption, style, layout.left + kAreaWidth / 2.0,
                         boxes[1].top + boxes[1].height + 70);
  return canvas;
}

InkCanvas CompositeDrawer::DrawIcelandOverlay() {
  const Layout layout = LayoutOf('T');
  InkCanvas canvas(layout.width, kIcelandOverlayLines);
  for (const ClicheBox& box : BicolouredBoxes(BicolouredSet::kOvals))
    DrawIcelandOvalLettering(canvas, lettering_, box);
  return canvas;
}

const InkCanvas& CompositeDrawer::PlainCliche(const SampleValue& value) {
  const std::string code = CodeOf(value);
  auto found = plainCliches_.find(code);
  if (found == plainCliches_.end())
    found = plainCliches_.emplace(code, DrawPlainCliche(lettering_, value)).first;
  return found->second;
}

InkCanvas CompositeDrawer::Draw(const CompositeDrawingSource& d) {
  if (d.bicoloured != BicolouredSet::kNone) return DrawBicoloured(d);
  const Layout layout = LayoutOf(d.value.issueLetter);
  InkCanvas canvas(layout.width, layout.lines);
  const double areaCentre = layout.left + kAreaWidth / 2.0;
  constexpr int kCaptionHeight = 56;
  constexpr int kGap = 16;
  const std::string seed = CodeOf(d.value) + (d.types ? "/Q" : "/F") + std::to_string(d.series) +
                           "-" + std::to_string(d.number);
  const InkCanvas& plain = PlainCliche(d.value);

  // A type drawing is one cliché at twice the size; a composite drawing
  // four clichés cast as one block, each with a flaw of its own.
  const int contentWidth = d.types ? 2 * kClicheWidth : 2 * kClicheWidth + kGap;
  const int contentHeight = d.types ? 2 * kClicheHeight : 2 * kClicheHeight + kGap;
  // The band at the top stays free where there is room: the screen writes a
  // note there for M 10 øre.
  constexpr int kTopBand = 90;
  const int top = layout.firstLine +
                  std::clamp(layout.visibleLines - contentHeight - kCaptionHeight, 0, kTopBand);
  const int left = static_cast<int>(areaCentre - contentWidth / 2.0);
  if (d.types) {
    InkCanvas cliche = plain;
    MarkType(cliche, d.number);
    canvas.Overlay(Doubled(cliche), left, top);
  } else {
    for (int i = 0; i < 4; ++i) {
      const int x = left + (i % 2) * (kClicheWidth + kGap);
      const int y = top + (i / 2) * (kClicheHeight + kGap);
      canvas.Overlay(plain, x, y);
      DrawClicheFlaw(canvas, d.value, seed + "/" + std::to_string(i), x, y);
    }
  }

  const std::string caption =
      (d.types ? "Klichétype " : "Samlekliché ") + std::to_string(d.number) + " (demo)";
  const TextStyle style{Typeface::kSansBold, 24, 1, 1.0};
  lettering_.DrawCentred(canvas, caption, style, areaCentre, top + contentHeight + 44);
  return canvas;
}

}  // namespace skv::sample
