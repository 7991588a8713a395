#include "tools/sample/types_data.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <map>
#include <numbers>
#include <set>

#include "catalogue/issue_catalogue.h"
#include "data/cp850.h"
#include "data/data_format.h"
#include "data/text.h"
#include "tools/sample/dice.h"
#include "tools/sample/printing_data.h"
#include "tools/sample/sample_catalogue.h"
#include "types/types_records.h"

namespace skv::sample {
namespace {

// ---------------------------------------------------------------------------
// Which values have how many pages

struct ValuePlan {
  const char* value;  // UTF-8; "R" the Iceland frame types, "R2" a bicoloured main group
  int pages;          // 0: a page record saying the value has no types
};

struct SectionPlan {
  const char* section;
  TypesLayout layout;
  std::vector<ValuePlan> values;
};

// Every single-coloured section has its 16 page records; the values with
// many printings have had more types told apart. 4 skilling of 1864 closes
// its section with its two pages. The Iceland section holds one page of
// every value but 100 aur, and the frame types "R"; the bicoloured section
// the oval types of the skilling and øre values (the cents values have
// none) and the frame types of the main groups.
const std::vector<SectionPlan>& SectionPlans() {
  static const std::vector<SectionPlan> kPlans = {
      {"CTYPER", TypesLayout::kClassic, {{"3c", 8}, {"4c", 8}}},
      {"PTYPER", TypesLayout::kClassic, {{"2s", 4}, {"4s", 5}, {"8s", 3}, {"16s", 4}}},
      {"ATYPER", TypesLayout::kClassic, {{"2s", 4}, {"3s", 3}, {"8s", 3}, {"16s", 4}, {"4s", 2}}},
      {"VTYPER",
       TypesLayout::kClassic,
       {{"1ø", 2},
        {"5ø", 2},
        {"10ø", 2},
        {"15ø", 1},
        {"20ø", 2},
        {"24ø", 1},
        {"1c", 2},
        {"2c", 1},
        {"5c", 2},
        {"8c", 1}}},
      {"MTYPER",
       TypesLayout::kClassic,
       {{"2s", 2},
        {"4s", 2},
        {"16s", 1},
        {"1ø", 1},
        {"3ø", 2},
        {"4ø", 2},
        {"5ø", 1},
        {"8ø", 1},
        {"10ø", 1},
        {"15ø", 1},
        {"20ø", 1},
        {"32ø", 1}}},
      {"JTYPER",
       TypesLayout::kClassic,
       {{"4s", 2},
        {"8s", 2},
        {"3a", 2},
        {"4a", 2},
        {"5a", 2},
        {"10a", 2},
        {"16a", 2},
        {"20a", 1},
        {"50a", 1}}},
      {"ITYPER",
       TypesLayout::kClassic,
       {{"2s", 1},
        {"3s", 1},
        {"4s", 1},
        {"8s", 1},
        {"16s", 1},
        {"3a", 1},
        {"4a", 1},
        {"5a", 1},
        {"6a", 1},
        {"10a", 1},
        {"16a", 1},
        {"20a", 1},
        {"25a", 1},
        {"40a", 1},
        {"50a", 1},
        {"R", 1}}},
      {"TTYPER",
       TypesLayout::kBicoloured,
       {{"2s", 1},  {"3s", 1},   {"4s", 2},  {"8s", 1},  {"16s", 1}, {"48s", 1}, {"3ø", 1},
        {"4ø", 1},  {"5ø", 1},   {"8ø", 1},  {"12ø", 1}, {"16ø", 1}, {"20ø", 1}, {"25ø", 1},
        {"50ø", 1}, {"100ø", 1}, {"1c", 0},  {"3c", 0},  {"4c", 0},  {"5c", 0},  {"7c", 0},
        {"10c", 0}, {"12c", 0},  {"14c", 0}, {"50c", 0}, {"R2", 2},  {"R4", 1},  {"R5", 1}}},
  };
  return kPlans;
}

const SectionPlan* FindPlan(const std::string& section) {
  for (const SectionPlan& plan : SectionPlans()) {
    if (plan.section == section) return &plan;
  }
  return nullptr;
}

// The one type the bicoloured pages name without a drawing.
constexpr const char* kMissingDrawing = "TM5D";

// The frame types of the Iceland page: the frame upright and inverted, and
// the two types in each position.
constexpr const char* kIcelandFrameKeys[] = {"IRR", "I1", "I2", "IOR", "I1OR", "I2OR"};
struct FrameText {
  const char* key;
  const char* legend;
};
constexpr FrameText kIcelandFrameTexts[] = {
    {"IRR", "Ramme, retvendt"},
    {"I1", "Type 1"},
    {"I2", "Type 2"},
    {"IOR", "Ramme, omvendt"},
    {"I1OR", "Type 1, omvendt"},
    {"I2OR", "Type 2, omvendt"},
};

constexpr const char* kWithoutNotes[] = {"2s", "4s", "16s", "3ø", "4ø", "8ø", "32ø"};

bool IsFrameValue(const std::string& value) { return !value.empty() && value[0] == 'R'; }

// Page 1 of these values leaves its right-hand column to the notes.
bool HasNotes(const SectionPlan& plan, const std::string& value) {
  if (plan.layout != TypesLayout::kClassic || IsFrameValue(value)) return false;
  return std::find(std::begin(kWithoutNotes), std::end(kWithoutNotes), value) ==
         std::end(kWithoutNotes);
}

char IssueOfSection(const SectionPlan& plan) { return plan.section[0]; }

// The issue letter of a value's drawings: the Iceland section holds the aur
// values of the bicoloured issue, which are drawn as that issue's.
char DrawingIssue(const SectionPlan& plan, const std::string& value) {
  const char issue = IssueOfSection(plan);
  if (issue == 'I' && IsIcelandBicolouredValue(cp850::FromUtf8(value))) return 'T';
  return issue;
}

size_t Cp850Length(const std::string& utf8) { return cp850::FromUtf8(utf8).size(); }

// ---------------------------------------------------------------------------
// Type keys

struct KeyOrder {
  bool operator()(const std::string& a, const std::string& b) const {
    const int na = NumericValue(a), nb = NumericValue(b);
    if (na != nb) return na < nb;
    return a < b;
  }
};

// The types the printing data of the value name, so that every type the
// sheet view shows has its drawing.
std::set<std::string, KeyOrder> PrintingDataTypes(char issue, const std::string& value) {
  std::set<std::string, KeyOrder> types;
  for (const SampleValue& v : SampleValues()) {
    if (v.issueLetter != issue || v.value != value || !HasPrintingData(v)) continue;
    for (const BlockView& view : BlockViews(v)) {
      for (const BlockPosition& p : view.positions) {
        if (!p.type.empty() && p.type != "?" && std::isdigit(static_cast<unsigned char>(p.type[0])))
          types.insert(p.type);
      }
    }
  }
  return types;
}

// count keys for a value: its printing-data types, then further numbers
// with a sub-type now and then, each short enough for the drawing's section
// name (8 characters with issue letter, value and "M").
std::vector<std::string> TypeKeys(const SectionPlan& plan, const std::string& value, size_t count) {
  std::vector<std::string> keys;
  if (IsFrameValue(value)) {
    if (value == "R") {
      keys.assign(std::begin(kIcelandFrameKeys), std::end(kIcelandFrameKeys));
    } else {
      for (size_t i = 0; keys.size() < count; ++i)
        keys.push_back(value.substr(1) + static_cast<char>('A' + i));
    }
    keys.resize(std::min(keys.size(), count));
    return keys;
  }
  const size_t longest = format::kNameKeySize + format::kGroupKeySize - 2 - Cp850Length(value);
  std::set<std::string, KeyOrder> known = PrintingDataTypes(IssueOfSection(plan), value);
  for (auto at = known.begin(); at != known.end();)
    at = at->size() > longest ? known.erase(at) : std::next(at);
  keys.assign(known.begin(), known.end());
  const bool transitional = IssueOfSection(plan) == 'A' && value == "4s";
  if (transitional) {
    // A type between types 1 and 2.
    const auto after = std::find_if(keys.begin(), keys.end(),
                                    [](const std::string& k) { return NumericValue(k) > 1; });
    keys.insert(after, "1-2");
  }
  // The numbers the printing data leave out, with a sub-type now and then.
  const std::set<std::string> taken(keys.begin(), keys.end());
  for (int number = 1; keys.size() < count; ++number) {
    const std::string n = std::to_string(number);
    if (n.size() > longest) break;
    if (!taken.contains(n)) keys.push_back(n);
    const std::string sub = n + "a";
    if (number % 4 == 0 && keys.size() < count && sub.size() <= longest && !taken.contains(sub))
      keys.push_back(sub);
  }
  keys.resize(std::min(keys.size(), count));
  std::sort(keys.begin(), keys.end(), KeyOrder());
  return keys;
}

std::vector<SampleTypesPage> PagesOf(const SectionPlan& plan) {
  std::vector<SampleTypesPage> pages;
  for (const ValuePlan& v : plan.values) {
    const std::string value = v.value;
    if (v.pages == 0) {
      pages.push_back({value, 0, 0, std::vector<std::string>(kTypeCells)});
      continue;
    }
    // Which cells each page fills: page 1 of a value with notes leaves the
    // right-hand column free, a last page may end early.
    Dice dice(std::string(plan.section) + "/" + value);
    std::vector<std::vector<int>> cells;
    for (int page = 1; page <= v.pages; ++page) {
      std::vector<int> used = {0, 1, 2, 3, 4, 5};
      if (page == 1 && HasNotes(plan, value)) {
        used = {0, 1, 3, 4};
      } else if (page == v.pages && value != "R") {
        used.resize(static_cast<size_t>(6 - dice.Below(3)));
      }
      cells.push_back(used);
    }
    size_t count = 0;
    for (const auto& used : cells) count += used.size();
    const std::vector<std::string> keys = TypeKeys(plan, value, count);
    size_t next = 0;
    for (int page = 1; page <= v.pages; ++page) {
      SampleTypesPage p{value, page, v.pages, std::vector<std::string>(kTypeCells)};
      for (int cell : cells[static_cast<size_t>(page - 1)]) {
        if (next < keys.size()) p.keys[static_cast<size_t>(cell)] = keys[next++];
      }
      pages.push_back(std::move(p));
    }
  }
  return pages;
}

// ---------------------------------------------------------------------------
// What sets the types apart

enum class Ornament { kRing, kDot, kCross, kDiamond };
constexpr const char* kOrnamentLegends[] = {"Ring i hjørnerne", "Prik i hjørnerne",
                                            "Kors i hjørnerne", "Rude i hjørnerne"};
constexpr const char* kOrnamentWords[] = {"ring", "prik", "kors", "rude"};
// Clock positions of a break in the oval; 0 none.
constexpr int kBreakHours[] = {0, 1, 3, 5, 7, 9, 11};

struct TypeFeatures {
  Ornament top = Ornament::kRing;
  Ornament bottom = Ornament::kRing;
  int breakHour = 0;
  int bandLines = 1;
  int dots = 0;           // under the value figure: sub-types a (1) and b and later (2)
  bool inverted = false;  // the Iceland frames turned upside down
  int notch = 0;          // a notch in the outer frame: 0 none, 1 left, 2 right
  std::string legend;     // legend line 1 (UTF-8)
};

TypeFeatures FeaturesOfNumber(int n) {
  TypeFeatures f;
  const int i = std::max(n, 1) - 1;
  f.top = f.bottom = static_cast<Ornament>(i % 4);
  f.breakHour = kBreakHours[(i / 4) % 7];
  f.bandLines = 1 + (i / 28) % 2;
  f.legend = kOrnamentLegends[i % 4];
  return f;
}

// The frame types of a bicoloured main group, by their place in the group:
// corner ornament, the lines of the top band and a notch in the outer frame.
TypeFeatures FrameGroupFeatures(size_t index) {
  TypeFeatures f;
  f.top = f.bottom = static_cast<Ornament>(index % 4);
  f.bandLines = 1 + static_cast<int>(index / 4) % 2;
  f.notch = static_cast<int>(index / 8) % 3;
  f.legend = std::string(kOrnamentLegends[index % 4]).substr(0, 4) +
             (f.bandLines == 1 ? ", 1 linje" : ", 2 linjer");
  return f;
}

TypeFeatures FeaturesOf(const std::string& key, size_t index, bool frameGroup) {
  if (frameGroup) return FrameGroupFeatures(index);
  for (const FrameText& frame : kIcelandFrameTexts) {
    if (key != frame.key) continue;
    TypeFeatures f = FeaturesOfNumber(key[1] == '2' ? 2 : key[1] == '1' ? 1 : 3);
    f.breakHour = 0;
    f.inverted = key.find("OR") != std::string::npos;
    f.legend = frame.legend;
    return f;
  }
  const size_t dash = key.find('-');
  if (dash != std::string::npos) {
    // Between two types: the upper corners of the one, the lower of the other.
    TypeFeatures f = FeaturesOfNumber(NumericValue(key));
    f.bottom = FeaturesOfNumber(NumericValue(key.substr(dash + 1))).top;
    f.legend = "Overgangstype " + key.substr(0, dash) + "/" + key.substr(dash + 1);
    return f;
  }
  TypeFeatures f = FeaturesOfNumber(NumericValue(key));
  const char last = key.empty() ? ' ' : key.back();
  if (std::isalpha(static_cast<unsigned char>(last))) f.dots = last == 'a' ? 1 : 2;
  return f;
}

// A note line of page 1; a sub-type is told by what it adds to its type.
std::string NoteText(const std::string& key, const TypeFeatures& f) {
  if (f.dots > 0) {
    const std::string base = std::to_string(NumericValue(key));
    return "M." + key + "  som M." + base + (f.dots == 1 ? " + prik" : " + 2 prikker");
  }
  std::string text = "M." + key + "  " + kOrnamentWords[static_cast<int>(f.top)];
  if (f.breakHour != 0) text += ", brud kl." + std::to_string(f.breakHour);
  return text;
}

// ---------------------------------------------------------------------------
// The drawings

// A drawing is 383 picture lines on a cell of the type pages: 345 units
// wide from x = 198c + 40, from y = 27 + 212r, the legend hanging from
// 20 + 212r and labels from 198c + 28 (all design units; a picture unit is
// half a design unit). The top 30 lines stay blank for legend line 1.
constexpr int kDrawingWidth = 345;
constexpr int kDrawingLines = format::kFlawPictureLines;
constexpr double kCentreX = 172;
constexpr double kOvalY = 205;
constexpr double kLabelLeft = 28;  // design units from the cell's left edge
constexpr double kLabelTop = 20;
constexpr double kPictureLeft = 40;
constexpr double kPictureTop = 27;

enum class DrawingKind { kStamp, kOval, kFrame };

void DrawOrnament(InkCanvas& c, Ornament ornament, double x, double y) {
  switch (ornament) {
    case Ornament::kRing:
      c.EllipseRing(x, y, 12, 12, 3.5);
      break;
    case Ornament::kDot:
      c.FillEllipse(x, y, 8, 8);
      break;
    case Ornament::kCross:
      c.Stroke({x - 11, y - 11}, {x + 11, y + 11}, 4);
      c.Stroke({x - 11, y + 11}, {x + 11, y - 11}, 4);
      break;
    case Ornament::kDiamond:
      c.FillPolygon({{x, y - 13}, {x + 13, y}, {x, y + 13}, {x - 13, y}});
      break;
  }
}

// A label item of the description beside a point of the picture: to its
// right ("h") or, ending there, to its left ("v").
std::string LabelItem(double px, double py, bool right, const std::string& text) {
  const double x = kPictureLeft + px / 2 + (right ? 3 : -3);
  const double y = kPictureTop + py / 2 + 4;
  const int a = std::max(1, static_cast<int>(std::lround((x - kLabelLeft) / 1.79)));
  const int b = static_cast<int>(std::lround((y - kLabelTop) / 2.05));
  return std::string(right ? "h" : "v") + std::to_string(a) + "," + std::to_string(b) + "," + text +
         "$";
}

struct Drawing {
  InkCanvas canvas{kDrawingWidth, kDrawingLines};
  std::string description;  // UTF-8
};

// What the types of a value share: frames, oval and figure. Drawn once per
// value and copied for each of its types.
InkCanvas BaseDrawing(Lettering& lettering, DrawingKind kind, char issue, const std::string& value,
                      bool inverted) {
  InkCanvas c(kDrawingWidth, kDrawingLines);
  if (kind != DrawingKind::kOval) {
    c.FrameRect(14, 32, kDrawingWidth - 14, 372, 5);
    c.FrameRect(28, 46, kDrawingWidth - 28, 358, 2.5);
  }
  if (kind == DrawingKind::kFrame) {
    // The frame alone: the opening for the oval.
    c.EllipseRing(kCentreX, kOvalY, 100, 116, 2);
    return c;
  }
  c.EllipseRing(kCentreX, kOvalY, 96, 112, 5);
  c.EllipseRing(kCentreX, kOvalY, 84, 100, 2);
  const TextStyle figure{Typeface::kSerifBold, 64, 2, 1.0};
  lettering.DrawCentred(c, ValueFigure(value), figure, kCentreX, kOvalY + 32);
  if (kind == DrawingKind::kStamp) {
    const TextStyle words{Typeface::kSansBold, 14, 2, 1.0};
    const std::string currency = CurrencyWord(issue, value);
    lettering.DrawCentred(c, currency, lettering.Fitted(currency, words, 200), kCentreX,
                          inverted ? 68 : 350);
  }
  return c;
}

Drawing DrawType(const InkCanvas& base, DrawingKind kind, const TypeFeatures& f) {
  Drawing d;
  d.canvas = base;
  InkCanvas& c = d.canvas;
  std::string labels;
  if (kind != DrawingKind::kOval) {
    // Upside down, the band runs along the foot.
    const double bandTop = f.inverted ? 358 : 32;
    for (int line = 0; line < f.bandLines; ++line) {
      const double y = bandTop + (f.bandLines == 1 ? 6 : 3 + 6 * line);
      c.FillRect(44, y, kDrawingWidth - 44, y + 2.5);
    }
  }
  if (f.notch != 0) {
    const double x = f.notch == 1 ? 14 : kDrawingWidth - 19;
    c.FillRect(x, 190, x + 5, 214, Ink::kOff);
    labels += LabelItem(f.notch == 1 ? 24 : kDrawingWidth - 24, 202, f.notch == 1, "hak");
  }
  const Ornament upper = f.inverted ? f.bottom : f.top;
  const Ornament lower = f.inverted ? f.top : f.bottom;
  const double ornamentInset = kind == DrawingKind::kOval ? 70 : 52;
  for (double x : {ornamentInset, kDrawingWidth - ornamentInset}) {
    DrawOrnament(c, upper, x, kind == DrawingKind::kOval ? 110 : 70);
    DrawOrnament(c, lower, x, kind == DrawingKind::kOval ? 300 : 336);
  }
  if (kind != DrawingKind::kFrame) {
    if (f.breakHour != 0) {
      const double angle = f.breakHour / 12.0 * 2 * std::numbers::pi - std::numbers::pi / 2;
      const double bx = kCentreX + 92 * std::cos(angle);
      const double by = kOvalY + 108 * std::sin(angle);
      c.FillEllipse(bx, by, 9, 9, Ink::kOff);
      // The word stands outside the oval, beside the break.
      const bool right = std::cos(angle) >= 0;
      labels += LabelItem(kCentreX + 104 * std::cos(angle), kOvalY + 120 * std::sin(angle), right,
                          "brud");
    }
    for (int dot = 0; dot < f.dots; ++dot) {
      const double x = f.dots == 1 ? kCentreX : kCentreX - 10 + 20 * dot;
      c.FillEllipse(x, kOvalY + 60, 5, 5);
    }
    if (f.dots > 0)
      labels += LabelItem(kCentreX + 6 + 10 * f.dots, kOvalY + 60, true,
                          f.dots == 1 ? "prik" : "2 prikker");
  }
  d.description = "$1" + f.legend + "$" + labels;
  return d;
}

// ---------------------------------------------------------------------------
// The watermark drawing

constexpr int kWatermarkWidth = 1240;
constexpr int kWatermarkPart = 560;   // one drawing, upright or mirrored
constexpr int kUprightCentre = 305;   // x 170 on the page
constexpr int kMirroredCentre = 891;  // x 463

InkCanvas WatermarkPart(Lettering& lettering) {
  InkCanvas c(kWatermarkPart, kWatermarkLines);
  const double mid = kWatermarkPart / 2.0;
  // The crown: a band, five points with pearls and a cross over the middle.
  c.FrameRect(mid - 110, 318, mid + 110, 346, 5);
  c.FillPolygon({{mid - 110, 318},
                 {mid - 122, 210},
                 {mid - 66, 280},
                 {mid - 44, 196},
                 {mid, 268},
                 {mid + 44, 196},
                 {mid + 66, 280},
                 {mid + 122, 210},
                 {mid + 110, 318}});
  c.FillPolygon({{mid - 96, 308},
                 {mid - 104, 250},
                 {mid - 66, 298},
                 {mid - 44, 230},
                 {mid, 290},
                 {mid + 44, 230},
                 {mid + 66, 298},
                 {mid + 104, 250},
                 {mid + 96, 308}},
                Ink::kOff);
  for (double x : {mid - 122, mid - 44, mid + 44, mid + 122}) c.EllipseRing(x, 200, 11, 11, 4);
  c.Stroke({mid, 262}, {mid, 166}, 6);
  c.Stroke({mid - 22, 190}, {mid + 22, 190}, 6);
  // The wavy line under it, with a hook at its left end that shows which
  // way round the paper lies.
  Point previous{mid - 190, 412};
  for (double x = mid - 190; x <= mid + 190; x += 4) {
    const Point p{x, 412 + 16 * std::sin((x - (mid - 190)) / 60 * std::numbers::pi)};
    c.Stroke(previous, p, 6);
    previous = p;
  }
  c.EllipseRing(mid - 204, 404, 14, 14, 5);
  // The letters of the paper mill's mark.
  const TextStyle letters{Typeface::kSansBold, 54, 10, 1.0};
  lettering.DrawCentred(c, "KGL POST", lettering.Fitted("KGL POST", letters, 420), mid, 540);
  return c;
}

// ---------------------------------------------------------------------------
// The section sources

std::string PageLine(const SampleTypesPage& page) {
  auto right3 = [](int n) {
    std::string t = std::to_string(n);
    return std::string(t.size() < 3 ? 3 - t.size() : 0, ' ') + t;
  };
  std::string line = page.value;
  line += std::string(4 - std::min<size_t>(4, Cp850Length(page.value)), ' ');
  line += right3(page.number) + right3(page.total) + "  ";
  for (const std::string& key : page.keys) line += key + std::string(4 - key.size(), ' ');
  // A key of blanks at the end is still a key: the line keeps its length.
  return line;
}

std::string ValueStart(const std::string& value) {
  std::string start = value;
  const size_t length = Cp850Length(value);
  if (length < 3) start += std::string(3 - length, ' ');
  if (length > 3) start = cp850::ToUtf8(cp850::FromUtf8(value).substr(0, 3));
  return start;
}

// The notes of page 1: what tells its types apart.
std::vector<std::string> NoteLines(const std::vector<SampleTypesPage>& pages,
                                   const std::string& value) {
  std::vector<std::string> lines;
  const SampleTypesPage* first = nullptr;
  for (const SampleTypesPage& page : pages) {
    if (page.value == value && page.number == 1) first = &page;
  }
  if (first == nullptr) return lines;
  const std::string start = ValueStart(value);
  char code = 'A';  // y = 12 x 65 - 732 = 48
  auto add = [&](const std::string& text) {
    if (!text.empty()) lines.push_back(start + code + " " + text);
    ++code;
  };
  add("Typernes kendetegn:");
  ++code;
  size_t index = 0;
  for (const std::string& key : first->keys) {
    if (!key.empty()) add(NoteText(key, FeaturesOf(key, index, false)));
    ++index;
  }
  ++code;
  if (first->total > 1) add("Flere typer p\u00e5 side 2.");
  add("Hjørnerne ses bedst");
  add("i lup.");
  code = 'a';  // y = 12 x 97 - 732 = 432, at the foot of the column
  add("(Demonstrationsdata)");
  return lines;
}

// The drawings are written as binary PBM pictures: a fraction of the time
// a PNG takes, and the compiler reads both.
std::string PbmBytes(const InkCanvas& canvas) {
  std::string bytes =
      "P4\n" + std::to_string(canvas.Width()) + " " + std::to_string(canvas.Height()) + "\n";
  const size_t header = bytes.size();
  const size_t rowBytes = (static_cast<size_t>(canvas.Width()) + 7) / 8;
  bytes.resize(header + rowBytes * static_cast<size_t>(canvas.Height()));
  for (int y = 0; y < canvas.Height(); ++y) {
    canvas.PackRow(
        y, 1,
        reinterpret_cast<uint8_t*>(bytes.data()) + header + rowBytes * static_cast<size_t>(y));
  }
  return bytes;
}

std::string FileStem(const std::string& utf8) {
  std::string stem;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (utf8.compare(i, 2, "ø") == 0) {
      stem += "oe";
      ++i;
    } else {
      const char c = utf8[i];
      stem += c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    }
  }
  return stem;
}

bool WriteSection(SampleTree& tree, Lettering& lettering, const SectionPlan& plan,
                  std::set<std::string>& written, std::string& manifest, std::string& message) {
  const std::vector<SampleTypesPage> pages = PagesOf(plan);
  std::string text;
  for (const SampleTypesPage& page : pages) text += PageLine(page) + "\n";
  if (plan.layout == TypesLayout::kClassic) {
    for (const ValuePlan& v : plan.values) {
      // 4 skilling has notes too, which its full first page never shows.
      const bool shown = HasNotes(plan, v.value);
      if (!shown && !(std::string(v.value) == "4s" && IssueOfSection(plan) == 'A')) continue;
      for (const std::string& line : NoteLines(pages, v.value)) text += line + "\n";
    }
  }
  text += "*\n";
  const std::string file = "types/" + FileStem(plan.section) + ".txt";
  if (!tree.Text(file, text, message)) return false;
  const size_t record = plan.layout == TypesLayout::kClassic ? format::kTypesRecordSize
                                                             : format::kBicolouredTypesRecordSize;
  AddManifestLine(manifest, plan.section, "text", file, "record=" + std::to_string(record));

  std::map<std::string, InkCanvas> bases;
  for (const SampleTypesPage& page : pages) {
    const char issue = DrawingIssue(plan, page.value);
    size_t index = 0;
    for (const std::string& key : page.keys) {
      const size_t at = index++;
      if (key.empty()) continue;
      const std::string name = cp850::ToUtf8(TypeDrawingName(
          std::string(1, issue), ValueKeyOfValue(cp850::FromUtf8(page.value)), key, plan.layout));
      if (name == kMissingDrawing || !written.insert(name).second) continue;
      const DrawingKind kind = IsFrameValue(page.value)               ? DrawingKind::kFrame
                               : plan.layout == TypesLayout::kClassic ? DrawingKind::kStamp
                                                                      : DrawingKind::kOval;
      const size_t place = static_cast<size_t>(page.number - 1) * kTypeCells + at;
      const TypeFeatures features = FeaturesOf(
          key, place, plan.layout == TypesLayout::kBicoloured && IsFrameValue(page.value));
      const std::string baseKey =
          std::to_string(static_cast<int>(kind)) + page.value + (features.inverted ? "/o" : "");
      auto base = bases.find(baseKey);
      if (base == bases.end())
        base = bases
                   .emplace(baseKey,
                            BaseDrawing(lettering, kind, issue, page.value, features.inverted))
                   .first;
      const Drawing drawing = DrawType(base->second, kind, features);
      const std::string stem = FileStem(name);
      const std::string picture = "types/pictures/" + stem + ".pbm";
      if (!tree.Text(picture, PbmBytes(drawing.canvas), message)) return false;
      const std::string source = "# " + name +
                                 ": type drawing of the Skivora demonstration data set,\n"
                                 "# written by \"skvdata sample\"; not philatelic reference "
                                 "material.\nd " +
                                 drawing.description + "\nb " + picture + "\n";
      if (!tree.Text("types/" + stem + ".txt", source, message)) return false;
      AddManifestLine(manifest, name, "tagged", "types/" + stem + ".txt");
    }
  }
  return true;
}

}  // namespace

std::vector<std::string> SampleTypesSections() {
  std::vector<std::string> names;
  for (const SectionPlan& plan : SectionPlans()) names.emplace_back(plan.section);
  return names;
}

std::vector<SampleTypesPage> SampleTypesPages(const std::string& sectionName) {
  const SectionPlan* plan = FindPlan(sectionName);
  return plan == nullptr ? std::vector<SampleTypesPage>{} : PagesOf(*plan);
}

InkCanvas DrawWatermarks(Lettering& lettering) {
  InkCanvas page(kWatermarkWidth, kWatermarkLines);
  const InkCanvas part = WatermarkPart(lettering);
  page.Overlay(part, kUprightCentre - kWatermarkPart / 2, 0);
  const int left = kMirroredCentre - kWatermarkPart / 2;
  for (int y = 0; y < part.Height(); ++y) {
    for (int x = 0; x < part.Width(); ++x) {
      if (part.At(x, y)) page.Set(left + part.Width() - 1 - x, y, Ink::kOn);
    }
  }
  return page;
}

bool WriteTypesData(SampleTree& tree, Lettering& lettering, std::string& manifest,
                    std::string& message) {
  if (!tree.Directory("types/pictures", message)) return false;
  manifest += "\n# Type pages, the drawings of the types and the watermark drawing.\n";
  std::set<std::string> written;
  for (const SectionPlan& plan : SectionPlans()) {
    if (!WriteSection(tree, lettering, plan, written, manifest, message)) return false;
  }
  if (!tree.Text("types/skvvm.pbm", PbmBytes(DrawWatermarks(lettering)), message)) return false;
  AddManifestLine(manifest, "SKVVM", "picture", "types/skvvm.pbm");
  return true;
}

}  // namespace skv::sample
