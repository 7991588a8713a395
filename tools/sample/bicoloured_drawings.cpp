#include "tools/sample/bicoloured_drawings.h"

#include <algorithm>
#include <cmath>

#include "tools/sample/dice.h"

namespace skv::sample {
namespace {

// The flaw screen's label grid: a label item's numbers (a, b) anchor it at
// (pictureLeft - 4 + 1.79a, 61 + 2.05b) design units, while the picture's
// unit s of line r lands at (pictureLeft + 1 + s / 2, 70.5 + r / 2).
int LabelA(double s) { return std::max(1, static_cast<int>(std::lround((s / 2 + 5) / 1.79))); }
int LabelB(double row) {
  return std::max(1, static_cast<int>(std::lround((row / 2 + 9.5) / 2.05)));
}

// The bands the cliché keeps free of the legend lines 1-3 and 7-9.
constexpr double kFirstFreeLine = 96;
constexpr double kLastFreeLine = 302;

enum class FlawKind { kRingNotch, kRingSpot, kInnerBreak, kEdgeNotch, kCornerSpot, kOpeningBreak };

struct KindText {
  FlawKind kind;
  ClichePart part;
  const char* legend;  // legend line 1 (UTF-8)
  const char* word;    // beside the flaw
};
constexpr KindText kKinds[] = {
    {FlawKind::kRingNotch, ClichePart::kOval, "Hak i ovalens ring", "hak"},
    {FlawKind::kRingSpot, ClichePart::kOval, "Farveplet på ringen", "plet"},
    {FlawKind::kInnerBreak, ClichePart::kOval, "Brud i indre ring", "brud"},
    {FlawKind::kEdgeNotch, ClichePart::kFrame, "Hak i rammens kant", "hak"},
    {FlawKind::kCornerSpot, ClichePart::kFrame, "Plet ved hjørnet", "plet"},
    {FlawKind::kOpeningBreak, ClichePart::kFrame, "Brud om ovalåbningen", "brud"},
};

// Second and lower legend lines, with the shift characters.
constexpr const char* kSecondLines[] = {
    "", "", "(svag)", "(tydelig)", "<ses i lup", ">ofte overset", "¾let synlig", "‗i alle tryk"};
constexpr const char* kLowerLines[] = {
    "", "", "", "", "$7Kendt fra flere ark", "$8‗se også ovalen", "$9¾retoucheret senere"};
// Middle lines fit the frame's opening.
constexpr const char* kMiddleLines[] = {"", "", "", "$5lille", "$4svag$5streg", "$6i lup"};

struct Flaw {
  FlawKind kind = FlawKind::kRingNotch;
  const KindText* text = nullptr;
  bool left = true;  // on the left side of the cliché
  double v = 0.5;    // height within the box, 0 top - 1 bottom
};

Flaw DesignFlaw(ClichePart part, const std::string& seed) {
  Dice dice(seed);
  std::vector<const KindText*> kinds;
  for (const KindText& k : kKinds) {
    if (k.part == part) kinds.push_back(&k);
  }
  Flaw f;
  f.text = kinds[static_cast<size_t>(dice.Below(static_cast<int>(kinds.size())))];
  f.kind = f.text->kind;
  f.left = dice.Chance(2);
  f.v = f.kind == FlawKind::kCornerSpot ? (dice.Chance(2) ? 0.12 : 0.88)
                                        : 0.25 + dice.Below(51) / 100.0;
  return f;
}

// The point of the flaw in picture units, on a cliché drawn in box.
struct Spot {
  double x;
  double y;
};
double OvalHalfWidthAt(double v, double rx) {
  const double t = 2 * v - 1;  // -1 top, 1 bottom
  return rx * std::sqrt(std::max(0.0, 1 - t * t));
}
Spot SpotOf(const Flaw& f, const ClicheBox& b) {
  const double cx = b.left + b.width / 2;
  const double y = b.top + f.v * b.height;
  const double side = f.left ? -1 : 1;
  switch (f.kind) {
    case FlawKind::kRingNotch:
    case FlawKind::kRingSpot:
      return {cx + side * OvalHalfWidthAt(f.v, b.width / 2 - 2), y};
    case FlawKind::kInnerBreak:
      return {cx + side * OvalHalfWidthAt(f.v, b.width / 2 - 16), y};
    case FlawKind::kEdgeNotch:
      return {f.left ? b.left + 2 : b.left + b.width - 2, y};
    case FlawKind::kCornerSpot:
      return {f.left ? b.left + b.width * 0.12 : b.left + b.width * 0.88, y};
    case FlawKind::kOpeningBreak: {
      const double oy = b.top + b.height / 2;
      const double ry = b.height * 0.36;
      const double t = std::clamp((y - oy) / ry, -0.95, 0.95);
      return {cx + side * b.width * 0.33 * std::sqrt(1 - t * t), y};
    }
  }
  return {cx, y};
}

// The cliché's outer extent on the flaw's side at its height: the label
// stands clear of it.
double OuterEdge(ClichePart part, const Flaw& f, const ClicheBox& b) {
  if (part == ClichePart::kFrame) return f.left ? b.left : b.left + b.width;
  const double cx = b.left + b.width / 2;
  return cx + (f.left ? -1 : 1) * OvalHalfWidthAt(f.v, b.width / 2);
}

std::string LabelItem(char direction, double s, double row, const std::string& word) {
  const bool across = direction == 'o' || direction == 'n';
  const int a = LabelA(s);
  const int b = LabelB(row);
  return std::string("$") + direction + std::to_string(across ? b : a) + "," +
         std::to_string(across ? a : b) + "," + word;
}

}  // namespace

ClicheBox FlawPictureBox(ClichePart part) {
  const double height = kLastFreeLine - kFirstFreeLine;
  if (part == ClichePart::kOval) return {72, kFirstFreeLine, 200, height};
  return {77, kFirstFreeLine, 190, height};
}

void DrawBicolouredCliche(InkCanvas& c, Lettering& lettering, ClichePart part,
                          const SampleValue& value, const ClicheBox& b) {
  const double cx = b.left + b.width / 2;
  const double cy = b.top + b.height / 2;
  const double unit = b.width / 200;  // line widths grow with the drawing
  const bool iceland = value.value.back() == 'a';
  if (part == ClichePart::kOval) {
    c.EllipseRing(cx, cy, b.width / 2, b.height / 2, 5 * unit);
    const double band = iceland ? 26 * unit : 14 * unit;
    c.EllipseRing(cx, cy, b.width / 2 - band, b.height / 2 - band, 2.5 * unit);
    const TextStyle figure{Typeface::kSerifBold, 0.28 * b.height, 2 * unit, 1.0};
    const std::string number = ValueFigure(value.value);
    lettering.DrawCentred(c, number,
                          lettering.Fitted(number, figure, b.width - 2 * band - 30 * unit), cx,
                          cy + 0.14 * b.height);
    return;
  }
  c.FrameRect(b.left, b.top, b.left + b.width, b.top + b.height, 4 * unit);
  const double inset = 10 * unit;
  c.FrameRect(b.left + inset, b.top + inset, b.left + b.width - inset, b.top + b.height - inset,
              2 * unit);
  const double rx = b.width * 0.33;
  const double ry = b.height * 0.36;
  c.EllipseRing(cx, cy, rx, ry, 3 * unit);
  for (double x : {b.left + b.width * 0.12, b.left + b.width * 0.88}) {
    for (double y : {b.top + b.height * 0.12, b.top + b.height * 0.88})
      c.EllipseRing(x, y, 6 * unit, 6 * unit, 2 * unit);
  }
  // The inscriptions stand between the inner frame line and the opening.
  const double cap = 10 * unit;
  const TextStyle words{Typeface::kSansBold, cap, unit, 1.0};
  const std::string top = iceland ? "ISLAND" : "DANMARK";
  const std::string bottom = iceland ? "FRÍMERKI" : "POSTFRIM.";
  const double bandWidth = b.width * 0.55;
  const double band = b.height / 2 - ry - inset;  // from the inner line to the opening
  lettering.DrawCentred(c, top, lettering.Fitted(top, words, bandWidth), cx,
                        b.top + inset + (band + cap) / 2);
  lettering.DrawCentred(c, bottom, lettering.Fitted(bottom, words, bandWidth), cx,
                        b.top + b.height - inset - (band - cap) / 2);
}

void DrawBicolouredFlaw(InkCanvas& c, ClichePart part, const std::string& seed,
                        const ClicheBox& b) {
  const Flaw f = DesignFlaw(part, seed);
  const Spot p = SpotOf(f, b);
  const double unit = b.width / 200;
  switch (f.kind) {
    case FlawKind::kRingNotch:
    case FlawKind::kEdgeNotch:
      c.FillRect(p.x - 4 * unit, p.y - 5 * unit, p.x + 4 * unit, p.y + 5 * unit, Ink::kOff);
      break;
    case FlawKind::kRingSpot:
    case FlawKind::kCornerSpot:
      c.FillEllipse(p.x, p.y, 6 * unit, 5 * unit);
      break;
    case FlawKind::kInnerBreak:
    case FlawKind::kOpeningBreak:
      c.FillRect(p.x - 5 * unit, p.y - 4 * unit, p.x + 5 * unit, p.y + 4 * unit, Ink::kOff);
      break;
  }
}

void DrawIcelandOvalLettering(InkCanvas& c, Lettering& lettering, const ClicheBox& b) {
  const double cx = b.left + b.width / 2;
  const double cy = b.top + b.height / 2;
  const double unit = b.width / 200;
  const TextStyle words{Typeface::kSansBold, 12 * unit, 2 * unit, 1.0};
  // The lettering stands in the band between the rings: at the top on an
  // arc near the inner ring, its letters reaching out, at the bottom on one
  // near the outer ring, its letters reaching in.
  const double outerX = b.width / 2, outerY = b.height / 2;
  lettering.DrawOnArc(c, "ISLAND", words, cx, cy, outerX - 21 * unit, outerY - 21 * unit,
                      Lettering::Arc::kTop);
  lettering.DrawOnArc(c, "AUR", words, cx, cy, outerX - 6 * unit, outerY - 6 * unit,
                      Lettering::Arc::kBottom);
}

std::string BicolouredFlawDescription(ClichePart part, const std::string& seed, bool leaveLineOne) {
  const Flaw f = DesignFlaw(part, seed);
  const ClicheBox box = FlawPictureBox(part);
  const Spot p = SpotOf(f, box);
  Dice dice(seed + "/words");
  std::string text;
  if (!leaveLineOne) text += std::string("$1") + f.text->legend;
  const std::string second = dice.Pick(kSecondLines);
  if (leaveLineOne) {
    text += std::string("$2") + f.text->legend;
  } else if (!second.empty()) {
    text += "$2" + second;
  }
  if (part == ClichePart::kFrame) text += dice.Pick(kMiddleLines);
  text += dice.Pick(kLowerLines);
  // The word beside the flaw, in the margin on its side: along the line
  // ("v" ending left of it, "h" starting right of it), or now and then
  // upwards or downwards from its height.
  const double edge = OuterEdge(part, f, box);
  const double s = f.left ? std::min(p.x, edge) - 8 : std::max(p.x, edge) + 8;
  const int direction = dice.Below(6);
  // Turned text stands beside its anchor: to the left reading upwards, to
  // the right reading downwards.
  if (direction == 0 && f.v > 0.4) {
    text += LabelItem('o', f.left ? s - 4 : s + 14, p.y - 6, f.text->word);
  } else if (direction == 1 && f.v < 0.6) {
    text += LabelItem('n', f.left ? s - 4 : s + 14, p.y + 6, f.text->word);
  } else {
    text += LabelItem(f.left ? 'v' : 'h', s, p.y + 8, f.text->word);
  }
  return text + "$";
}

std::string BicolouredShowcaseDescription() {
  const ClicheBox box = FlawPictureBox(ClichePart::kFrame);
  const double left = box.left - 10;
  const double right = box.left + box.width + 8;
  return "$1Alle slags mærker$2(foreløbig)$2<venstre$3>højre$4¾lidt$5‗lidt$6seks$7syv$8otte$9ni"
         "$POV02NH04" +
         LabelItem('h', right, 140, "h-tekst") + LabelItem('v', left, 140, "v-tekst") +
         LabelItem('o', left - 4, 270, "op") + LabelItem('n', right + 4, 190, "ned") + "$";
}

}  // namespace skv::sample
