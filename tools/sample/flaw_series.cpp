#include "tools/sample/flaw_series.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "data/cp850.h"
#include "flaws/flaw_record.h"
#include "tools/sample/dice.h"
#include "tools/sample/printing_data.h"

namespace skv::sample {
namespace {

// The fields in front of the picture must fit the part of a record the
// program searches; with the texts below this many occurrences always do.
constexpr size_t kMaxOccurrences = 24;

// Where the picture lands on the flaw screen, in design units, and the grid
// the labels of a description are placed on (see the flaw screen's markup).
constexpr double kPictureLeft = 235;
constexpr double kPictureTop = 70.5;
constexpr double kLabelLeft = 226;
constexpr double kLabelTop = 61;
constexpr double kLabelXStep = 1.79;
constexpr double kLabelYStep = 2.05;

// The series whose every cliché gets a record.
struct WholeSeries {
  char issue;
  const char* value;  // UTF-8
  int series;
};
constexpr WholeSeries kWholeSeries[] = {
    {'I', "3a", 1},
    {'J', "16a", 1},
    {'V', "2c", 1},
    {'M', "32ø", 1},
};

// Places whose clichés the occurrence list shows with a cross reference.
struct CrossReferencePlace {
  char issue;
  const char* value;
  const char* printing;
  int position;  // on sheet A
};
constexpr CrossReferencePlace kCrossReferencePlaces[] = {
    {'A', "3s", "4", 91},  {'M', "4ø", "19", 18}, {'M', "4ø", "19", 27},
    {'M', "4ø", "19", 55}, {'M', "4ø", "19", 81}, {'M', "4ø", "19", 52},
};

// Records of an odd shape.
enum class Shape { kDrawn, kShowcase, kWithoutDrawing, kTooShort };

// A description with every kind of markup: legend lines 1-9 with each shift
// character and a line given twice, a marker on every edge in each
// direction (one top code written with "Ø"), and a label of each direction.
constexpr const char* kShowcaseDescription =
    "$1Alle slags mærker$2(foreløbig)$2<venstre$3>højre$4¾lidt til venstre"
    "$5‗lidt til højre$6seks$7syv$8otte$9ni"
    "$POV02ØH03NV01NH04VO03VN02HO01HN05"
    "$h20,40,h-tekst$v95,60,v-tekst$o30,40,op$n70,90,ned$";
struct OddRecord {
  char issue;
  const char* value;
  const char* cliche;
  Shape shape;
};
constexpr OddRecord kOddRecords[] = {
    {'V', "2c", "50", Shape::kShowcase},         // every kind of markup at once
    {'J', "16a", "13", Shape::kWithoutDrawing},  // a description, no drawing
    {'I', "3a", "2.2", Shape::kTooShort},        // less than ten bytes: no record
};

// ---------------------------------------------------------------------------
// The flaws

enum class FlawPlace {
  kTopFrame,
  kBottomFrame,
  kLeftFrame,
  kRightFrame,
  kOvalSpot,
  kRingBreak,
  kCornerSpot,
  kFigureStroke
};

struct FlawKind {
  FlawPlace place;
  const char* legend;  // legend line 1 (UTF-8)
  const char* label;   // the word beside the flaw
  int weight;
};
constexpr FlawKind kKinds[] = {
    {FlawPlace::kTopFrame, "Hak i rammen foroven", "hak", 3},
    {FlawPlace::kBottomFrame, "Hak i rammen forneden", "hak", 3},
    {FlawPlace::kLeftFrame, "Brud i venstre ramme", "brud", 2},
    {FlawPlace::kRightFrame, "Brud i højre ramme", "brud", 2},
    {FlawPlace::kOvalSpot, "Farveplet i ovalen", "plet", 3},
    {FlawPlace::kRingBreak, "Brud i ovalens ring", "brud", 2},
    {FlawPlace::kCornerSpot, "Plet ved hjørnet", "plet", 2},
    {FlawPlace::kFigureStroke, "Streg over værditallet", "streg", 2},
};

// Second legend lines, with the shift characters of every kind.
constexpr const char* kDetails[] = {
    "",
    "",
    "",
    "(svag)",
    "(tydelig)",
    "<ses kun i lup",
    ">ofte overset",
    "¾let synlig",
    "‗tydelig i alle tryk",
};
// Lines further down the legend.
constexpr const char* kLowerLines[] = {
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "$7Findes i alle tryk",
    "$8‗Kendt fra flere ark",
    "$9¾Se også pladefejl",
    "$5>retoucheret",
};

struct FlawDesign {
  FlawPlace place = FlawPlace::kOvalSpot;
  double x = 0, y = 0;  // picture units
  std::string description;
};

std::string TwoDigits(int n) {
  n = std::clamp(n, 0, 99);
  return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

// A marker along the top ("O") or bottom ("N") edge whose tip points at x
// (design units): tip left ("V") for the left part of the edge the markers
// reach, tip right ("H") for the right part. The top codes are sometimes
// written with "Ø" or "ø", as the data know them too.
std::string EdgeAlong(char edge, double xDesign, Dice& dice) {
  const bool tipLeft = xDesign <= 357.5;
  const int n = static_cast<int>(std::lround((xDesign - (tipLeft ? 292.5 : 352.5)) / 10));
  std::string first(1, edge);
  if (edge == 'O') {
    const int variant = dice.Below(4);
    if (variant == 1) first = "Ø";
    if (variant == 2) first = "ø";
  }
  return first + (tipLeft ? "V" : "H") + TwoDigits(std::clamp(n, 0, 6));
}

// A marker on the left ("V") or right ("H") edge pointing at y: tip up
// ("O") for the upper part of the edge, tip down ("N") below.
std::string EdgeSide(char edge, double yDesign) {
  const bool tipUp = yDesign <= 130;
  const int n = static_cast<int>(std::lround(((tipUp ? 135 : 195) - yDesign) / 10));
  return std::string(1, edge) + (tipUp ? "O" : "N") + TwoDigits(std::clamp(n, 0, 7));
}

// A label anchored at (x, y) design units; "h" and "v" give (X, Y) in their
// numbers, "o" and "n" (Y, X).
std::string Label(char direction, double xDesign, double yDesign, const std::string& text) {
  const int a = std::max(1, static_cast<int>(std::lround((xDesign - kLabelLeft) / kLabelXStep)));
  const int b = std::max(1, static_cast<int>(std::lround((yDesign - kLabelTop) / kLabelYStep)));
  const bool across = direction == 'o' || direction == 'n';
  return std::string("$") + direction + std::to_string(across ? b : a) + "," +
         std::to_string(across ? a : b) + "," + text;
}

FlawDesign DesignFlaw(const std::string& seed) {
  Dice dice(seed);
  const FlawKind& kind = dice.Weighted(kKinds);
  FlawDesign d;
  d.place = kind.place;
  switch (d.place) {
    case FlawPlace::kTopFrame:
      // Right of the legend lines, which cover the middle of the top edge.
      d.x = 275 + dice.Below(50);
      d.y = 8;
      break;
    case FlawPlace::kBottomFrame:
      d.x = 120 + dice.Below(200);
      d.y = 375;
      break;
    case FlawPlace::kLeftFrame:
      d.x = 14;
      d.y = 60 + dice.Below(170);
      break;
    case FlawPlace::kRightFrame:
      d.x = 331;
      d.y = 60 + dice.Below(170);
      break;
    case FlawPlace::kOvalSpot: {
      const double angle = -1.1 + 2.2 * dice.Below(100) / 100.0;
      d.x = 172.5 + 88 * std::cos(angle);
      d.y = 191.5 + 108 * std::sin(angle);
      break;
    }
    case FlawPlace::kRingBreak: {
      const double angle = -1.0 + 2.0 * dice.Below(100) / 100.0;
      d.x = 172.5 + 117 * std::cos(angle);
      d.y = 191.5 + 137 * std::sin(angle);
      break;
    }
    case FlawPlace::kCornerSpot:
      // Between the corner's ringed dot and the oval.
      d.x = 281;
      d.y = dice.Chance(2) ? 64 : 319;
      break;
    case FlawPlace::kFigureStroke:
      d.x = 150 + dice.Below(50);
      d.y = 150 + dice.Below(60);
      break;
  }

  const double xDesign = kPictureLeft + d.x / 2;
  const double yDesign = kPictureTop + d.y / 2;
  std::string marker;
  std::string label;
  switch (d.place) {
    case FlawPlace::kTopFrame:
      marker = EdgeAlong('O', xDesign, dice);
      label = Label('n', xDesign + 2, yDesign + 10, kind.label);  // hangs down below the notch
      break;
    case FlawPlace::kBottomFrame:
      marker = EdgeAlong('N', xDesign, dice);
      label = Label('o', xDesign + 2, yDesign - 10, kind.label);  // reads up from above it
      break;
    case FlawPlace::kLeftFrame:
      marker = EdgeSide('V', yDesign);
      label = Label('h', xDesign + 12, yDesign + 4, kind.label);
      break;
    case FlawPlace::kRightFrame:
      marker = EdgeSide('H', yDesign);
      label = Label('v', xDesign - 12, yDesign + 4, kind.label);
      break;
    default: {
      marker = yDesign < 166 ? EdgeAlong('O', xDesign, dice) : EdgeAlong('N', xDesign, dice);
      const bool rightOfIt = d.place != FlawPlace::kCornerSpot;
      label = Label(rightOfIt ? 'h' : 'v', xDesign + (rightOfIt ? 7 : -7), yDesign + 4, kind.label);
      break;
    }
  }

  std::string legend = std::string("$1") + kind.legend;
  const std::string detail = dice.Pick(kDetails);
  if (!detail.empty()) {
    // Now and then the line is given twice; the later one stands.
    if (dice.Chance(5)) legend += "$2(foreløbig)";
    legend += "$2" + detail;
  }
  legend += dice.Pick(kLowerLines);
  d.description = legend + "$P" + marker + label + "$";
  return d;
}

// ---------------------------------------------------------------------------
// Where the clichés stood

// The printings as the program shows them: a continuation block ("O")
// replaces the block before it.
std::vector<BlockView> Printings(const SampleValue& value) {
  std::vector<BlockView> printings;
  for (BlockView& view : BlockViews(value)) {
    if (view.info.header == 'O' && !printings.empty()) {
      printings.back() = std::move(view);
    } else {
      printings.push_back(std::move(view));
    }
  }
  return printings;
}

std::string PlaceText(const BlockView& view, int position, bool withSheetLetter) {
  const int sheet = (position - 1) / 100;
  const std::string number = std::to_string(position - 100 * sheet);
  if (view.sheets == 1 || !withSheetLetter) return number;
  return std::string(1, static_cast<char>('A' + sheet)) + number;
}

std::string StoredPrinting(const std::string& valueAndPrinting) {
  std::string code = valueAndPrinting;
  for (size_t at = code.find("ø"); at != std::string::npos; at = code.find("ø"))
    code.replace(at, std::string("ø").size(), "o");
  return code;
}

bool IsCrossReferencePlace(const SampleValue& value, const BlockView& view, int position) {
  for (const CrossReferencePlace& place : kCrossReferencePlaces) {
    if (place.issue == value.issueLetter && value.value == place.value &&
        view.info.label == place.printing && position == place.position)
      return true;
  }
  return false;
}

struct Occurrences {
  std::string type;
  std::vector<std::string> sourceLines;  // "t K 3a1 43"
  std::vector<std::string> entries;      // the 15-character entries
  std::string wander;
};

Occurrences OccurrencesOf(const SampleValue& value, const std::vector<BlockView>& printings,
                          const std::string& cliche) {
  Occurrences o;
  std::string previousPlace;
  for (const BlockView& view : printings) {
    for (const BlockPosition& p : view.positions) {
      if (p.secondReading || p.cliche != cliche) continue;
      if (o.type.empty()) o.type = p.type;
      if (o.entries.size() >= kMaxOccurrences) continue;
      const std::string repeat = view.layout == ' ' ? "-" : std::string(1, view.layout);
      // The places of the cross references are listed without sheet letter,
      // which is how the occurrence list names them.
      const bool letter = !IsCrossReferencePlace(value, view, p.position);
      const std::string place = PlaceText(view, p.position, letter);
      const std::string printing = value.value + view.info.label;
      o.sourceLines.push_back("t " + repeat + " " + printing + " " + place);
      std::string entry = repeat + StoredPrinting(printing);
      entry.resize(7, ' ');
      entry += place;
      entry.resize(15, ' ');
      o.entries.push_back(entry);
      // Where it went, named with the sheet letter the printing has.
      const std::string lettered = PlaceText(view, p.position, true);
      if (!previousPlace.empty() && previousPlace != lettered && o.wander.empty())
        o.wander =
            "flyttet fra " + previousPlace + " til " + lettered + " i tryk " + view.info.label;
      previousPlace = lettered;
    }
  }
  return o;
}

// ---------------------------------------------------------------------------
// The records

std::string ValueCode(const SampleValue& value) {
  return std::string(1, value.issueLetter) + value.value;
}

std::string SectionName(const SampleValue& value, const std::string& cliche) {
  const std::string key = MakeFlawKey(cp850::FromUtf8(ValueCode(value)), cp850::FromUtf8(cliche));
  return cp850::ToUtf8(FlawSectionName(key));
}

std::string PicturePath(const std::string& sectionName) {
  std::string stem;
  for (size_t i = 0; i < sectionName.size(); ++i) {
    if (sectionName.compare(i, 2, "ø") == 0) {
      stem += "oe";
      ++i;
    } else {
      const char c = sectionName[i];
      stem += c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    }
  }
  // A name of its own beside the pictures of flaw_records.h.
  return "flaws/pictures/" + stem + "-c.png";
}

CompletingRecord MakeRecord(const SampleValue& value, const std::vector<BlockView>& printings,
                            const std::string& cliche, Shape shape) {
  CompletingRecord out;
  FlawRecordSource& r = out.record;
  r.cliche = cliche;
  r.sectionName = SectionName(value, cliche);
  r.picturePath = PicturePath(r.sectionName);
  const std::string header =
      "# " + ValueCode(value) + " " + cliche +
      ": cliché-flaw record of the Skivora demonstration data set,\n"
      "# written by \"skvdata sample\"; not philatelic reference material.\n";
  if (shape == Shape::kTooShort) {
    // Nothing but the orientation and an empty picture line: too short to
    // be a record, so the cliché shows as one without flaws recorded.
    out.pictureLines = 1;
    r.source = header + "orientation N\nb " + r.picturePath + "\n";
    return out;
  }
  const Occurrences o = OccurrencesOf(value, printings, cliche);
  r.occurrences = o.entries;
  std::string description = DesignFlaw(ValueCode(value) + "/" + cliche + "/series").description;
  if (shape == Shape::kWithoutDrawing) {
    out.pictureLines = 1;
    description = "$1Ingen tegning endnu$3¾beskrevet efter et enkelt mærke";
  } else if (shape == Shape::kShowcase) {
    description = kShowcaseDescription;
  }
  r.source = header + "orientation N\nd " + description + "\nm " + o.type + "\n";
  for (const std::string& line : o.sourceLines) r.source += line + "\n";
  r.source += "v " + o.wander + "\n";
  r.source += "b " + r.picturePath + "\n";
  return out;
}

Shape ShapeOf(const SampleValue& value, const std::string& cliche) {
  for (const OddRecord& odd : kOddRecords) {
    if (odd.issue == value.issueLetter && value.value == odd.value && cliche == odd.cliche)
      return odd.shape;
  }
  return Shape::kDrawn;
}

std::string SeriesCliche(const SampleValue& value, int series, int number) {
  // Values with one series, and series 1 of M4ø, I3a and I5a, write the
  // running number alone.
  const std::string code = ValueCode(value);
  const bool bare = series == 1 || (code != "A4s" && code != "V5ø" && code != "V10ø" &&
                                    code != "V20ø" && code != "P4s");
  return bare ? std::to_string(number) : std::to_string(series) + "." + std::to_string(number);
}

}  // namespace

std::vector<CompletingRecord> CompletingRecordsOf(const SampleValue& value) {
  std::vector<std::string> cliches;
  auto choose = [&](const std::string& cliche) {
    if (!cliche.empty() && std::find(cliches.begin(), cliches.end(), cliche) == cliches.end())
      cliches.push_back(cliche);
  };
  const std::vector<BlockView> printings = Printings(value);
  for (const WholeSeries& whole : kWholeSeries) {
    if (whole.issue != value.issueLetter || value.value != whole.value) continue;
    for (const ClicheSeries& series : ClicheSeriesOf(value)) {
      if (series.series != whole.series) continue;
      for (int n = 1; n <= series.lastNumber; ++n) choose(SeriesCliche(value, series.series, n));
    }
  }
  for (const BlockView& view : printings) {
    for (const BlockPosition& p : view.positions) {
      if (!p.secondReading && IsCrossReferencePlace(value, view, p.position)) choose(p.cliche);
    }
  }
  for (const OddRecord& odd : kOddRecords) {
    if (odd.issue == value.issueLetter && value.value == odd.value) choose(odd.cliche);
  }

  // What flaw_records.h writes already stays as it is.
  std::set<std::string> taken;
  for (const FlawRecordSource& first : FlawRecordsOf(value)) taken.insert(first.sectionName);
  std::vector<CompletingRecord> records;
  for (const std::string& cliche : cliches) {
    if (taken.count(SectionName(value, cliche)) != 0) continue;
    records.push_back(MakeRecord(value, printings, cliche, ShapeOf(value, cliche)));
  }
  return records;
}

InkCanvas DrawCompletingPicture(Lettering& lettering, const SampleValue& value,
                                const CompletingRecord& record) {
  if (record.pictureLines != kClicheHeight) return InkCanvas(kClicheWidth, record.pictureLines);
  InkCanvas c(kClicheWidth, kClicheHeight);
  const double cx = kClicheWidth / 2.0;
  const double cy = 191.5;
  // The cliché: a heavy outer frame and a thin inner one, the oval with a
  // double ring around the value figure, the inscriptions above and below
  // it, and a ringed dot in each corner.
  c.FrameRect(4, 4, kClicheWidth - 4, kClicheHeight - 4, 8);
  c.FrameRect(22, 22, kClicheWidth - 22, kClicheHeight - 22, 3);
  c.EllipseRing(cx, cy, 120, 140, 6);
  c.EllipseRing(cx, cy, 106, 126, 2);
  for (double x : {44.0, kClicheWidth - 44.0}) {
    for (double y : {44.0, kClicheHeight - 44.0}) {
      c.FillEllipse(x, y, 6, 6);
      c.EllipseRing(x, y, 12, 12, 2.5);
    }
  }
  TextStyle figure{Typeface::kSerifBold, 92, 2, 1.0};
  lettering.DrawCentred(c, ValueFigure(value.value), figure, cx, cy + 46);
  TextStyle words{Typeface::kSansBold, 15, 2, 1.0};
  const std::string country = CountryWord(value.value, value.issueLetter);
  const std::string currency = CurrencyWord(value.issueLetter, value.value);
  lettering.DrawCentred(c, country, lettering.Fitted(country, words, 170), cx, 46);
  lettering.DrawCentred(c, currency, lettering.Fitted(currency, words, 170), cx, 355);

  // The flaw, large enough for every window size (the smallest shows every
  // second line at half a pixel a unit).
  const FlawDesign d = DesignFlaw(ValueCode(value) + "/" + record.record.cliche + "/series");
  switch (d.place) {
    case FlawPlace::kTopFrame:
      c.FillRect(d.x - 7, 0, d.x + 7, 17, Ink::kOff);
      break;
    case FlawPlace::kBottomFrame:
      c.FillRect(d.x - 7, kClicheHeight - 17, d.x + 7, kClicheHeight, Ink::kOff);
      break;
    case FlawPlace::kLeftFrame:
      c.FillRect(0, d.y - 8, 28, d.y + 8, Ink::kOff);
      break;
    case FlawPlace::kRightFrame:
      c.FillRect(kClicheWidth - 28, d.y - 8, kClicheWidth, d.y + 8, Ink::kOff);
      break;
    case FlawPlace::kOvalSpot:
    case FlawPlace::kCornerSpot:
      c.FillEllipse(d.x, d.y, 8, 8);
      break;
    case FlawPlace::kRingBreak:
      c.FillEllipse(d.x, d.y, 10, 10, Ink::kOff);
      break;
    case FlawPlace::kFigureStroke:
      c.Stroke({d.x - 26, d.y + 6}, {d.x + 26, d.y - 6}, 5);
      break;
  }
  return c;
}

}  // namespace skv::sample
