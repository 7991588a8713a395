#include "flaws/flaw_markup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "flaws/flaw_record.h"
#include "flaws/mirrored_legend.h"
#include "screen/primitives.h"

namespace skv {
namespace {

constexpr int kStrokesPerMarker = 10;

// The flaw screen's anchors, from which the marker geometry below is given.
constexpr double kScreenPictureLeft = 230;
constexpr double kScreenPictureTop = 70;

// Shift characters in front of a legend line, and how far each moves it.
struct Shift {
  char character;
  double units;
};
constexpr Shift kShifts[] = {
    {'<', -20},
    {'>', 20},
    {'\xf3', -5},  // "¾"
    {'\xf2', 5},   // "‗"
};

struct PixelBox {
  int left, top, right, bottom;
};

// Cuts the segment at the box (Liang-Barsky); nothing when it lies outside.
std::optional<MarkupStroke> Clip(const MarkupStroke& stroke, const PixelBox& box) {
  // p holds the direction and q the distance for the left, right, top and bottom sides, in that
  // order. A negative p means the stroke enters across that side and raises t0; a positive one
  // means it leaves and lowers t1. For x from 0 to 10 and a left side at 4, t is -4 / -10 = 0.4,
  // so the cut stroke starts at x 4.
  const double dx = stroke.x2 - stroke.x1;
  const double dy = stroke.y2 - stroke.y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {
      static_cast<double>(stroke.x1 - box.left), static_cast<double>(box.right - stroke.x1),
      static_cast<double>(stroke.y1 - box.top), static_cast<double>(box.bottom - stroke.y1)};
  double t0 = 0, t1 = 1;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      // A stroke parallel to this side never crosses it, so its distance alone decides.
      if (q[i] < 0) return std::nullopt;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
  }
  if (t0 > t1) return std::nullopt;
  auto at = [](int from, double delta, double t) {
    return static_cast<int>(std::lround(from + t * delta));
  };
  return MarkupStroke{at(stroke.x1, dx, t0), at(stroke.y1, dy, t0), at(stroke.x1, dx, t1),
                      at(stroke.y1, dy, t1)};
}

class MarkerGeometry {
 public:
  // The offsets are doubled because marker coordinates are half design units; at the flaw screen's
  // own anchors both are 0. d_ is cut to whole pixels: 3, 5 and 7 for scales 2, 3 and 4.
  explicit MarkerGeometry(const MarkupPlace& place)
      : k_(std::max(place.scale, 1)),
        d_(7 * k_ / 4),
        dx_(2 * (place.pictureLeft - kScreenPictureLeft)),
        dy_(2 * (place.pictureTop - kScreenPictureTop)) {}

  // Stroke i (1..10) of a marker; coordinates in picture units, halves of a
  // design unit, converted to pixels one by one.
  std::optional<MarkupStroke> Stroke(const EdgeMarker& marker, int i) const {
    const double n = marker.number;
    const double along1 = 585 + 20 * n + dx_;  // top and bottom edges: left end
    const double along2 = 705 + 20 * n + dx_;
    const double side1 = 270 - 20 * n + dy_;  // left and right edges: upper end
    const double side2 = 390 - 20 * n + dy_;
    const std::string& code = marker.code;
    if (code == "OV" || code == "OH") {
      // Clamping makes the wedge: one end of the stroke is moved by d_, but not past the limit
      // where the strokes meet. At scale 2 without offset, stroke 2 has y 68 and tip 71, stroke 6
      // has 70 and 72, and stroke 10 has 72 at both ends. The other three edges work the same way.
      const int y = Px(134 + i + dy_);
      const int tip = std::min(y + d_, Px(144 + dy_));
      return code == "OV" ? MarkupStroke{Px(along1), tip, Px(along2), y}
                          : MarkupStroke{Px(along1), y, Px(along2), tip};
    }
    if (code == "NV" || code == "NH") {
      const int y = Px(524 + i + dy_);
      const int tip = std::max(y - d_, Px(525 + dy_));
      return code == "NV" ? MarkupStroke{Px(along1), tip, Px(along2), y}
                          : MarkupStroke{Px(along1), y, Px(along2), tip};
    }
    if (code == "VO" || code == "VN") {
      const int x = Px(450 + i + dx_);
      const int tip = std::min(x + d_, Px(460 + dx_));
      return code == "VO" ? MarkupStroke{tip, Px(side1), x, Px(side2)}
                          : MarkupStroke{x, Px(side1), tip, Px(side2)};
    }
    if (code == "HO" || code == "HN") {
      const int x = Px(815 + i + dx_);
      const int tip = std::max(x - d_, Px(816 + dx_));
      return code == "HO" ? MarkupStroke{tip, Px(side1), x, Px(side2)}
                          : MarkupStroke{x, Px(side1), tip, Px(side2)};
    }
    return std::nullopt;
  }

 private:
  int Px(double units) const { return static_cast<int>(RoundHalfEven(k_ * units / 4)); }

  int k_;
  int d_;
  double dx_, dy_;
};

bool Inside(const MarkupPlace& place, double x, double y) {
  return x >= place.clipLeft && x <= place.clipRight && y >= place.clipTop && y <= place.clipBottom;
}

TextAlign LabelAlign(char direction) {
  switch (direction) {
    case 'v':
      return TextAlign::kRight;
    case 'o':
      return TextAlign::kRotatedStart;  // reads upwards from the anchor
    case 'n':
      return TextAlign::kRotatedEnd;  // hangs down from the anchor
    default:
      return TextAlign::kLeft;
  }
}

double LegendY(const MarkupPlace& place, int line) {
  double y = place.legendTop + 4 + 13.0 * line;
  if (line > 3) y += 40;
  if (line > 6) y += 40;
  return y;
}

// What the two kinds of drawing differ in. The bicoloured drawings have no
// edge markers; their description's first item needs no "$" in front (the
// reader leaves out the "$" behind the tag); and the legend of a turned
// frame drawing moves to the slots the turned drawing shows it in, its
// shifts reversed.
struct MarkupRules {
  bool edgeMarkers;
  bool leadingItem;
  bool mirrorTurned;
};
constexpr MarkupRules kClicheMarkup{true, false, false};
constexpr MarkupRules kBicolouredMarkup{false, true, true};

// The leading shift characters of a legend line: the text behind them and
// how far they move it, in design units.
std::string_view StripShifts(std::string_view legend, double& shift) {
  shift = 0;
  for (;;) {
    if (legend.empty()) return legend;
    const auto found = std::find_if(std::begin(kShifts), std::end(kShifts),
                                    [&](const Shift& s) { return s.character == legend[0]; });
    if (found == std::end(kShifts)) return legend;
    shift += found->units;
    legend.remove_prefix(1);
  }
}

FlawMarkupElements LayOut(std::string_view description, bool newCliche, const MarkupPlace& place,
                          const MarkupRules& rules) {
  std::string text;
  text.reserve(1 + kNewClicheLegend.size() + description.size());
  if (rules.leadingItem) text.push_back('$');
  if (newCliche) text.append(kNewClicheLegend);
  text.append(description);
  const FlawMarkup markup = ParseFlawMarkup(text);
  FlawMarkupElements elements;

  const int k = std::max(place.scale, 1);
  const PixelBox clip{
      static_cast<int>(RoundHalfEven(k * place.clipLeft / 2)),
      static_cast<int>(RoundHalfEven(k * place.clipTop / 2)),
      static_cast<int>(RoundHalfEven(k * (place.clipRight + 1) / 2)) - 1,
      static_cast<int>(RoundHalfEven(k * (place.clipBottom + 1) / 2)) - 1,
  };
  const MarkerGeometry geometry(place);
  for (const EdgeMarker& marker : markup.markers) {
    if (!rules.edgeMarkers) break;
    for (int i = 1; i <= kStrokesPerMarker; ++i) {
      const std::optional<MarkupStroke> stroke = geometry.Stroke(marker, i);
      if (!stroke) break;
      if (const std::optional<MarkupStroke> inside = Clip(*stroke, clip))
        elements.strokes.push_back(*inside);
    }
  }

  for (const FlawLabel& label : markup.labels) {
    if (label.text.empty()) continue;
    const bool across = label.direction == 'o' || label.direction == 'n';
    const double a = across ? label.y : label.x;
    const double b = across ? label.x : label.y;
    const double x = static_cast<double>(RoundHalfEven(place.pictureLeft - 4 + 1.79 * a));
    const double y = static_cast<double>(RoundHalfEven(place.legendTop + 2.05 * b));
    if (!Inside(place, x, y)) continue;
    elements.texts.push_back({0, x, y, LabelAlign(label.direction), label.text});
  }

  // Under a turned drawing each line goes to the slot where the turned
  // drawing shows what it names, worded for it, and its shifts move it the
  // other way. The slots are filled first, so that the lines are drawn in
  // the order of the slots they land in.
  const bool mirrored = rules.mirrorTurned && place.turned;
  std::array<std::string, 10> slots;
  double sign = 1;
  if (mirrored) {
    sign = -1;
    for (int line = 1; line <= 9; ++line) {
      if (markup.legend[static_cast<size_t>(line)].empty()) continue;
      MirroredLine moved = MirrorDescriptionLine(line, markup.legend);
      if (moved.slot < 1 || moved.slot > 9) continue;
      slots[static_cast<size_t>(moved.slot)] = std::move(moved.text);
    }
  } else {
    slots = markup.legend;
  }
  for (int line = 1; line <= 9; ++line) {
    double shift = 0;
    const std::string_view legend = StripShifts(slots[static_cast<size_t>(line)], shift);
    if (legend.empty()) continue;
    const double x = place.pictureLeft + 90 + sign * shift;
    const double y = LegendY(place, line);
    if (!Inside(place, x, y)) continue;
    elements.texts.push_back({line, x, y, TextAlign::kCentred, std::string(legend)});
  }
  return elements;
}

}  // namespace

FlawMarkupElements LayOutFlawMarkup(std::string_view description, bool newCliche,
                                    const MarkupPlace& place) {
  return LayOut(description, newCliche, place, kClicheMarkup);
}

FlawMarkupElements LayOutBicolouredMarkup(std::string_view description, bool newCliche,
                                          const MarkupPlace& place) {
  return LayOut(description, newCliche, place, kBicolouredMarkup);
}

}  // namespace skv
