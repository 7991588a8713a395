#include "tools/sample/flaw_records.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "catalogue/positions.h"
#include "data/cp850.h"
#include "flaws/flaw_record.h"
#include "tools/sample/bicoloured_drawings.h"
#include "tools/sample/dice.h"
#include "tools/sample/frame_settings.h"
#include "tools/sample/printing_data.h"

namespace skv::sample {
namespace {

constexpr size_t kMaxRecordsPerValue = 5;
// The fields before the picture must fit the part of a record the program
// searches; this many occurrences always do beside the texts below.
constexpr size_t kMaxOccurrences = 24;

// Where the picture lands on the flaw screen, in design units: the picture
// units are halves, from (235, 70.5) on; labels and markers are placed by
// the description in their own scales.
constexpr double kPictureLeftDesign = 235;
// EdgeMarker and DesignFlaw work in design units, so a flaw's place is halved and shifted first:
// picture y 100 becomes 70.5 + 50 = 120.5.
constexpr double kPictureTopDesign = 70.5;
constexpr double kLabelLeftDesign = 226;  // pictureLeft - 4
constexpr double kLabelTopDesign = 61;    // legendTop
constexpr double kLabelXStep = 1.79;
constexpr double kLabelYStep = 2.05;

// The flaws the drawings show, each at a kind of place on the cliché.
enum class FlawKind { kOvalSpot, kOuterNotch, kInnerBreak, kFigureStroke, kCornerSpot };

struct FlawKindText {
  FlawKind kind;
  const char* legend;  // legend line 1
  const char* label;   // the word beside the flaw
};
// Picked by index with a seeded draw, so adding, removing or reordering rows gives existing
// clichés other flaws, in the records and in the pictures alike.
constexpr FlawKindText kKinds[] = {
    {FlawKind::kOvalSpot, "Plet i ovalen", "plet"},
    {FlawKind::kOuterNotch, "Hak i ydre ramme", "hak"},
    {FlawKind::kInnerBreak, "Brud i indre ramme", "brud"},
    {FlawKind::kFigureStroke, "Streg ved værditallet", "streg"},
    {FlawKind::kCornerSpot, "Plet i hjørnet", "plet"},
};
// An entry listed twice is twice as likely to be drawn.
constexpr const char* kDetails[] = {
    "", "", "$2(svag)", "$2(tydelig)", "$2>ses kun i lup", "$2<ofte overset"};

struct FlawDesign {
  FlawKind kind = FlawKind::kOvalSpot;
  double x = 0;  // picture units
  double y = 0;
  std::string description;  // UTF-8
};

// Clamped so that the result is two characters for any input: 7 gives "07", 120 gives "99".
std::string TwoDigits(int n) {
  n = std::clamp(n, 0, 99);
  return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

// An edge marker that points at the flaw: top or bottom markers reach the
// right part of the picture, side markers its middle band.
std::string EdgeMarker(double xDesign, double yDesign) {
  // Markers on the top and bottom edges count rightwards in steps of 10: x 335, y 73.5 gives
  // lround(4.25) = 4 and "OV04". The cap at 9 matters at the right frame, where x 398 would give
  // 11.
  if (xDesign >= 292) {
    const int n = static_cast<int>(std::lround((xDesign - 292.5) / 10));
    return (yDesign < 166 ? "OV" : "NV") + TwoDigits(std::min(n, 9));
  }
  // Side markers count upwards, so a smaller y gives a higher number: y 120.5 gives lround(7.45) =
  // 7.
  const int n = static_cast<int>(std::lround((195 - yDesign) / 10));
  return (xDesign < 320 ? "VN" : "HN") + TwoDigits(std::clamp(n, 0, 9));
}

// The same seed gives the same flaw on each call. The draws follow a fixed order of kind, place
// and detail; an extra draw in one of the cases would change the detail that follows it.
FlawDesign DesignFlaw(const std::string& seed) {
  Dice dice(seed);
  FlawDesign d;
  const FlawKindText& kind = dice.Pick(kKinds);
  d.kind = kind.kind;
  switch (d.kind) {
    case FlawKind::kOvalSpot: {
      // On the ring of the oval, right half.
      const double angle = -1.2 + 2.4 * dice.Below(100) / 100.0;
      // Centre (172.5, 178) and radii 118 and 132 are those of the outer ring in DrawPlainCliche;
      // change them together, or the spot leaves the line.
      d.x = 172.5 + 118 * std::cos(angle);
      d.y = 178 + 132 * std::sin(angle);
      break;
    }
    // 6 and 377 lie on the top and bottom lines of the outer frame that DrawPlainCliche draws.
    case FlawKind::kOuterNotch:
      d.x = 120 + dice.Below(180);
      d.y = dice.Chance(2) ? 6 : 377;
      break;
    // 19 and 326 lie on the left and right lines of the inner frame, which starts 17 units in from
    // the edge.
    case FlawKind::kInnerBreak:
      d.x = dice.Chance(2) ? 19 : 326;
      d.y = 70 + dice.Below(180);
      break;
    case FlawKind::kFigureStroke:
      d.x = 150 + dice.Below(60);
      d.y = 120 + dice.Below(40);
      break;
    case FlawKind::kCornerSpot:
      d.x = 300 + dice.Below(12);
      d.y = dice.Chance(2) ? 58 : 325;
      break;
  }
  const double xDesign = kPictureLeftDesign + d.x / 2;
  const double yDesign = kPictureTopDesign + d.y / 2;
  // The word stands beside the flaw, on the side towards the middle.
  const bool rightOfFlaw = d.x < 172;
  // A break at picture (19, 100) is at design (244.5, 120.5), and its word starts from x 252.5.
  // That gives a = lround(26.5 / 1.79) = 15 and b = lround(63.5 / 2.05) = 31, so the description
  // ends in "$PVN07$h15,31,brud$".
  const double labelX = xDesign + (rightOfFlaw ? 8 : -8);
  const int a = static_cast<int>(std::lround((labelX - kLabelLeftDesign) / kLabelXStep));
  const int b = static_cast<int>(std::lround((yDesign + 4 - kLabelTopDesign) / kLabelYStep));
  d.description = std::string("$1") + kind.legend + dice.Pick(kDetails) + "$P" +
                  EdgeMarker(xDesign, yDesign) + "$" + (rightOfFlaw ? "h" : "v") +
                  std::to_string(std::max(a, 1)) + "," + std::to_string(b) + "," + kind.label + "$";
  return d;
}

// The blocks that finish a printing: a continuation block replaces the
// block before it, which it continues.
std::vector<BlockView> FinishedPrintings(const SampleValue& value) {
  std::vector<BlockView> printings;
  for (BlockView& view : BlockViews(value)) {
    // Of several continuation blocks in a row the last one stays. One with no block before it is
    // kept as a printing of its own.
    if (view.info.header == 'O' && !printings.empty()) {
      printings.back() = std::move(view);
    } else {
      printings.push_back(std::move(view));
    }
  }
  return printings;
}

// The result points into the view's positions, so it is valid only while the view lives unchanged;
// nullptr when no position qualifies.
const BlockPosition* FirstWithCliche(const BlockView& view) {
  for (const BlockPosition& p : view.positions) {
    if (!p.cliche.empty() && !p.secondReading) return &p;
  }
  return nullptr;
}

struct PlacedOval {
  const char* value;   // UTF-8
  const char* cliche;  // OF. number
};
constexpr PlacedOval kPlacedOvals[] = {
    {"8ø", "6.48"}, {"8ø", "10.91"}, {"8ø", "10.4"}, {"16ø", "1.106"}, {"16ø", "1.87"}};

// The clichés of a value that get a record: the first of the first
// printing, one that changed places between two printings, one that came
// in new, the first of the last printing, and for A4s one of the spares.
std::vector<std::string> ChosenCliches(const SampleValue& value,
                                       const std::vector<BlockView>& printings) {
  std::vector<std::string> chosen;
  auto choose = [&](const std::string& cliche) {
    if (cliche.empty() || chosen.size() >= kMaxRecordsPerValue) return;
    if (std::find(chosen.begin(), chosen.end(), cliche) == chosen.end()) chosen.push_back(cliche);
  };
  if (printings.empty()) return chosen;
  if (const BlockPosition* p = FirstWithCliche(printings.front())) choose(p->cliche);
  for (size_t i = 1; i < printings.size(); ++i) {
    std::map<std::string, int> before;
    for (const BlockPosition& p : printings[i - 1].positions) {
      if (!p.secondReading && !p.cliche.empty()) before[p.cliche] = p.position;
    }
    bool found = false;
    for (const BlockPosition& p : printings[i].positions) {
      const auto at = before.find(p.cliche);
      if (!p.secondReading && at != before.end() && at->second != p.position) {
        choose(p.cliche);
        found = true;
        break;
      }
    }
    if (found) break;
  }
  for (size_t i = 1; i < printings.size(); ++i) {
    const auto p = std::find_if(printings[i].positions.begin(), printings[i].positions.end(),
                                [](const BlockPosition& q) {
                                  return q.flag == 'n' && !q.secondReading && !q.cliche.empty();
                                });
    if (p != printings[i].positions.end()) {
      choose(p->cliche);
      break;
    }
  }
  if (const BlockPosition* p = FirstWithCliche(printings.back())) choose(p->cliche);
  // The bicoloured ovals the screens have special texts for: the wandering
  // ovals of 8 øre, whose occurrence lists the flaw screen completes, and
  // oval 106 of 16 øre 8, which the sheet view shows as 106/87.
  for (const PlacedOval& placed : kPlacedOvals) {
    if (value.issueLetter == 'T' && value.value == placed.value &&
        std::find(chosen.begin(), chosen.end(), placed.cliche) == chosen.end())
      chosen.emplace_back(placed.cliche);
  }
  if (value.issueLetter == 'A' && value.value == "4s") {
    for (const BlockView& view : printings) {
      for (const BlockPosition& p : view.positions) {
        if (!p.secondReading && !p.cliche.empty() && p.cliche.find('.') == std::string::npos)
          choose(p.cliche);
      }
    }
  }
  return chosen;
}

// The columns of an oval's occurrence in the frame's: "O" for an inverted
// frame or "-", then the letter of the frame's type.
std::string FrameColumns(const SampleValue& value, const std::string& printing, int position) {
  const SampleFrame* frame = FrameAtPosition(value, printing, position);
  if (frame == nullptr) return "-";
  const bool inverted = frame->kind == '\x19' || frame->kind == 'U';
  std::string columns = inverted ? "O" : "-";
  const std::string type = cp850::FromUtf8(frame->type);
  if (type.size() >= 2 && type[1] >= 'A' && type[1] <= 'Z') columns += type[1];
  return columns;
}

// Only A-Z is lowered, whatever the locale, so other UTF-8 bytes stay intact: "A4s2-1D" becomes
// "a4s2-1d".
std::string FileStem(std::string text) {
  for (size_t at = text.find("ø"); at != std::string::npos; at = text.find("ø"))
    text.replace(at, std::string("ø").size(), "oe");
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
  return text;
}

}  // namespace

std::vector<FlawRecordSource> FlawRecordsOf(const SampleValue& value) {
  std::vector<FlawRecordSource> records;
  if (!HasPrintingData(value)) return records;
  const std::string code = std::string(1, value.issueLetter) + value.value;
  const std::vector<BlockView> printings = FinishedPrintings(value);
  for (const std::string& cliche : ChosenCliches(value, printings)) {
    FlawRecordSource r;
    r.cliche = cliche;
    const std::string key = MakeFlawKey(cp850::FromUtf8(code), cp850::FromUtf8(cliche));
    r.sectionName = cp850::ToUtf8(FlawSectionName(key));
    r.picturePath = "flaws/pictures/" + FileStem(r.sectionName) + ".png";

    std::string type;
    std::vector<std::string> lines;
    std::vector<std::string> places;
    const bool bicoloured = value.issueLetter == 'T';
    bool newWhereFirstSeen = false;
    for (const BlockView& view : printings) {
      for (const BlockPosition& p : view.positions) {
        if (p.secondReading || p.cliche != cliche) continue;
        if (IsCorrectedPosition(value, view.info.label, p.position)) continue;
        if (type.empty()) {
          type = p.type;
          newWhereFirstSeen = p.flag == 'n';
        }
        if (r.occurrences.size() >= kMaxOccurrences) continue;
        const std::string repeat = view.layout == ' ' ? "-" : std::string(1, view.layout);
        std::string printingCode = value.value + view.info.label;
        for (size_t at = printingCode.find("ø"); at != std::string::npos;
             at = printingCode.find("ø"))
          printingCode.replace(at, std::string("ø").size(), "o");
        // The entry holds six characters of value and printing: "8ø9b-1"
        // of 8 øre 9b-10, which the bicoloured flaw screen completes.
        printingCode.resize(std::min<size_t>(printingCode.size(), 6));
        const std::string place = PositionText(p.position, view.sheets);
        // The bicoloured list shows beside an oval the frame it was printed
        // in: inverted ("O") or upright ("-"), and its type's letter.
        const std::string rest = bicoloured ? FrameColumns(value, view.info.label, p.position) : "";
        std::string printed =
            cp850::ToUtf8(cp850::FromUtf8(value.value + view.info.label).substr(0, 6));
        lines.push_back("t " + repeat + " " + printed + " " + place +
                        (rest.empty() ? "" : " " + rest));
        std::string entry = repeat + printingCode;
        entry.resize(7, ' ');
        entry += place;
        entry.resize(11, ' ');
        entry += rest;
        entry.resize(15, ' ');
        r.occurrences.push_back(entry);
        places.push_back(view.info.label + ":" + place);
      }
    }
    // A new oval's description leaves line 1 to the screens' "ny kliché".
    const std::string description =
        bicoloured
            ? BicolouredFlawDescription(ClichePart::kOval, code + "/" + cliche, newWhereFirstSeen)
            : DesignFlaw(code + "/" + cliche).description;
    r.source = "# " + code + " " + cliche +
               (bicoloured ? ": oval-flaw record" : ": cliché-flaw record") +
               " of the Skivora demonstration data set,\n"
               "# written by \"skvdata sample\"; not philatelic reference material.\n"
               "orientation N\n"
               "d " +
               description + "\nm " + type + "\n";
    for (const std::string& line : lines) r.source += line + "\n";
    if (bicoloured) {
      // The wandering-cliché text belongs to the frame records.
      r.source += "b " + r.picturePath + "\n";
      records.push_back(std::move(r));
      continue;
    }
    // A cliché that changed places says where it went.
    std::string wander;
    for (size_t i = 1; i < places.size(); ++i) {
      const std::string previous = places[i - 1].substr(places[i - 1].find(':') + 1);
      const std::string now = places[i].substr(places[i].find(':') + 1);
      if (previous != now && wander.empty())
        wander = "flyttet fra " + previous + " til " + now + " i tryk " +
                 places[i].substr(0, places[i].find(':'));
    }
    r.source += "v " + wander + "\n";
    r.source += "b " + r.picturePath + "\n";
    records.push_back(std::move(r));
  }
  return records;
}

// DesignFlaw places its flaws by this geometry, so moving a frame or the oval means changing its
// numbers too.
InkCanvas DrawPlainCliche(Lettering& lettering, const SampleValue& value) {
  InkCanvas c(kClicheWidth, kClicheHeight);
  const double cx = kClicheWidth / 2.0;
  // The cliché as line work: two frames, the oval with the value figure,
  // the inscriptions and four corner rosettes.
  c.FrameRect(2, 2, kClicheWidth - 2, kClicheHeight - 2, 5);
  c.FrameRect(17, 17, kClicheWidth - 17, kClicheHeight - 17, 3);
  c.EllipseRing(cx, 178, 118, 132, 4);
  c.EllipseRing(cx, 178, 104, 118, 2);
  for (double x : {30.0, kClicheWidth - 30.0}) {
    for (double y : {31.0, kClicheHeight - 31.0}) c.EllipseRing(x, y, 8, 8, 2.5);
  }
  TextStyle figure{Typeface::kSerifBold, 84, 2, 1.0};
  lettering.DrawCentred(c, ValueFigure(value.value), figure, cx, 178 + 42);
  TextStyle words{Typeface::kSansBold, 17, 2, 1.0};
  const std::string country = CountryWord(value.value, value.issueLetter);
  const std::string currency = CurrencyWord(value.issueLetter, value.value);
  lettering.DrawCentred(c, country, lettering.Fitted(country, words, 220), cx, 40);
  lettering.DrawCentred(c, currency, lettering.Fitted(currency, words, 220), cx, 357);
  return c;
}

// The offset moves the finished design and is no part of the seed, so a cliché keeps its flaw
// wherever it stands on the canvas.
void DrawClicheFlaw(InkCanvas& c, const SampleValue& value, const std::string& cliche, int dx,
                    int dy) {
  const std::string code = std::string(1, value.issueLetter) + value.value;
  const FlawDesign d = DesignFlaw(code + "/" + cliche);
  const double x = d.x + dx;
  const double y = d.y + dy;
  switch (d.kind) {
    case FlawKind::kOvalSpot:
    case FlawKind::kCornerSpot:
      c.FillEllipse(x, y, 5, 4.5);
      break;
    case FlawKind::kOuterNotch:
      // Notch and break erase ink, so the cliché must already be on the canvas. At y 6 the notch
      // clears 0 to 12, right across the frame line and still inside the cliché's own area.
      c.FillRect(x - 3, y - 6, x + 3, y + 6, Ink::kOff);
      break;
    case FlawKind::kInnerBreak:
      c.FillRect(x - 5, y - 4, x + 5, y + 4, Ink::kOff);
      break;
    case FlawKind::kFigureStroke:
      c.Stroke({x - 14, y}, {x + 14, y + 4}, 3);
      break;
  }
}

InkCanvas DrawClichePicture(Lettering& lettering, const SampleValue& value,
                            const FlawRecordSource& record) {
  if (value.issueLetter == 'T') {
    InkCanvas c(kClicheWidth, kClicheHeight);
    const ClicheBox box = FlawPictureBox(ClichePart::kOval);
    DrawBicolouredCliche(c, lettering, ClichePart::kOval, value, box);
    DrawBicolouredFlaw(c, ClichePart::kOval,
                       std::string(1, value.issueLetter) + value.value + "/" + record.cliche, box);
    return c;
  }
  InkCanvas c = DrawPlainCliche(lettering, value);
  DrawClicheFlaw(c, value, record.cliche, 0, 0);
  return c;
}

}  // namespace skv::sample
