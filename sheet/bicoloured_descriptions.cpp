/*
 * Turns a flaw record's description and a setting's printing order into texts with canvas
 * coordinates, leaving the drawing to the caller and keeping no state between calls.
 * ParseBicolouredDescription cuts the description into legend slots and labels, which
 * BicolouredLegendLines and PlacePositionedText then place from the cell's column, row and a
 * vertical offset. PrintingOrderShows reads the same raw description on its own, for the signed
 * segments the parser passes over, so a record can be ruled out before it is parsed.
 * PrintingOrderLines works apart from these and wraps the order's items into centred lines.
 */
#include "sheet/bicoloured_descriptions.h"

#include <algorithm>
#include <cmath>

#include "catalogue/frame_settings.h"
#include "data/text.h"
#include "flaws/frame_setting_records.h"
#include "flaws/mirrored_legend.h"

namespace skv {
namespace {

constexpr char kSegmentEnd = '$';
// The entries of a printing order a description's segment is looked up in.
constexpr size_t kLookedUpEntries = 199;

// Legend lines of the cell: three groups of three, the groups 79 pixels
// apart beyond the line spacing.
constexpr int kLegendTop = 194;
constexpr int kLegendLine = 41;
constexpr int kLegendGroupGap = 79;
constexpr int kLegendCentre = 223;
// Labels beside the flaw, from the cell's base point.
constexpr int kLabelLeft = 476;
constexpr int kLabelTop = 182;
constexpr double kLabelStepX = 5;
constexpr double kLabelStepY = 5.73;

constexpr int kCellWidth = 458;
constexpr int kCellHeight = 610;

// The printing order under the frame schema.
constexpr int kOrderCentre = 2366;
constexpr int kOrderTop = 6380;
constexpr int kOrderLine = 48;
// Compared with the buffer after an item and its separator are added, so a drawn line can be
// longer than this.
constexpr size_t kOrderLineLength = 100;
constexpr std::string_view kItemSeparator = ", ";

// The segment of a printing-order sign ("+" or "-"): from the sign of the
// first "$" + sign to the next "$".
std::string SignedSegment(std::string_view description, char sign) {
  // Braces make this the two characters "$" and sign; parentheses would select the
  // count-and-character constructor.
  const std::string marker{kSegmentEnd, sign};
  const size_t at = description.find(marker);
  if (at == std::string_view::npos) return {};
  std::string_view segment = description.substr(at + 1);
  return std::string(segment.substr(0, segment.find(kSegmentEnd)));
}

// The index (1..) of the entry equal to text, 0 when none is.
int EntryIndex(std::span<const std::string> entries, std::string_view text) {
  // The result is a 1-based index, so 0 stays free to mean that nothing matched.
  const size_t count = std::min(entries.size(), kLookedUpEntries);
  for (size_t i = 0; i < count; ++i) {
    if (entries[i] == text) return static_cast<int>(i) + 1;
  }
  return 0;
}

// The segment must not be empty, as front() needs a character. Without a comma the whole rest is
// read as a, and b and the text keep their defaults.
PositionedText ParsePositionedText(std::string_view segment) {
  PositionedText text;
  text.direction = segment.front();
  std::string_view rest = segment.substr(1);
  const size_t first = rest.find(',');
  text.a = NumericValue(rest.substr(0, first));
  if (first == std::string_view::npos) return text;
  rest.remove_prefix(first + 1);
  const size_t second = rest.find(',');
  text.b = NumericValue(rest.substr(0, second));
  // Only the first two commas separate, so "h10,20,a,b" has the text "a,b".
  if (second != std::string_view::npos) text.text = std::string(rest.substr(second + 1));
  return text;
}

// A line's shift characters, consumed: "<" 52 pixels left, ">" 52 right,
// "¾" 12 left, "‗" 12 right.
int ConsumeShifts(std::string_view& text) {
  int shift = 0;
  for (; !text.empty(); text.remove_prefix(1)) {
    const char c = text.front();
    if (c == '<') {
      shift -= 52;
    } else if (c == '>') {
      shift += 52;
    } else if (c == '\xf3') {  // ¾
      shift -= 12;
    } else if (c == '\xf2') {  // ‗
      shift += 12;
    } else {
      break;
    }
  }
  return shift;
}

// Slots count from 1, so in row 0 with dy 0 slot 1 stands at 194 + 41 = 235, and slot 7, below
// both gaps, at 194 + 287 + 158 = 639.
int LegendY(int row, int slot, int dy) {
  int y = kCellHeight * row + kLegendTop + kLegendLine * slot + dy;
  if (slot > 3) y += kLegendGroupGap;
  if (slot > 6) y += kLegendGroupGap;
  return y;
}

}  // namespace

BicolouredDescription ParseBicolouredDescription(std::string_view description) {
  BicolouredDescription parsed;
  std::string_view text = description;
  while (!text.empty()) {
    std::string_view segment = text;
    // The search skips the first character, so a leading "$" becomes the kind of its segment and
    // sets nothing: "$1ab$2cd" fills slot 2 only.
    const size_t end = text.find(kSegmentEnd, 1);
    if (end == std::string_view::npos) {
      text = {};
    } else {
      segment = text.substr(0, end);
      text.remove_prefix(end + 1);
    }
    if (segment.empty()) continue;
    const char kind = segment.front();
    if (kind >= '1' && kind <= '9') {
      parsed.slots[static_cast<size_t>(kind - '0')] = std::string(segment.substr(1));
    } else if (kind == 'h' || kind == 'v' || kind == 'o' || kind == 'n') {
      PositionedText positioned = ParsePositionedText(segment);
      if (positioned.a != 0) parsed.texts.push_back(std::move(positioned));
    }
  }
  return parsed;
}

// Both bounds are inclusive and independent: with "+" at entry 3 and "-" at entry 5 the record
// shows at printings 3 to 5. A leading "+z" waives only the "+" test.
bool PrintingOrderShows(std::string_view description, std::span<const std::string> entries,
                        int printingOrderIndex) {
  if (description.find("$+") != std::string_view::npos && !description.starts_with("+z")) {
    const int from = EntryIndex(entries, SignedSegment(description, '+'));
    // The test for 0 is needed here, since an unmatched entry would otherwise pass as lying before
    // the first printing.
    if (from == 0 || from > printingOrderIndex) return false;
  }
  if (description.find("$-") != std::string_view::npos) {
    const int until = EntryIndex(entries, SignedSegment(description, '-'));
    if (until == 0 || until < printingOrderIndex) return false;
  }
  return true;
}

PlacedText PlacePositionedText(const PositionedText& text, int column, int row, int dy) {
  const double x = kCellWidth * column - kLabelLeft;
  const double y = kCellHeight * row + kLabelTop + dy;
  // For the upward directions the two numbers swap axes. In column 2, row 0, dy 0, "h10,20" lands
  // at (490, 297) and "o10,20" at (540, 239).
  const bool upwards = text.direction == 'o' || text.direction == 'n';
  const int along = upwards ? text.b : text.a;
  const int across = upwards ? text.a : text.b;
  PlacedText placed;
  placed.x = static_cast<int>(std::lround(x + kLabelStepX * along));
  placed.y = static_cast<int>(std::lround(y + kLabelStepY * across));
  switch (text.direction) {
    case 'v':
      placed.align = TextAlign::kRight;
      break;
    case 'o':
      placed.align = TextAlign::kRotatedStart;
      break;
    case 'n':
      placed.align = TextAlign::kRotatedEnd;
      break;
    default:
      placed.align = TextAlign::kLeft;
      break;
  }
  placed.text = text.text;
  return placed;
}

std::vector<LegendLine> BicolouredLegendLines(const BicolouredDescription& description, int column,
                                              int row, int dy, bool turned) {
  std::vector<LegendLine> lines;
  for (int k = 1; k <= 9; ++k) {
    if (description.slots[static_cast<size_t>(k)].empty()) continue;
    MirroredLine line{k, description.slots[static_cast<size_t>(k)]};
    if (turned) line = MirrorDescriptionLine(k, description.slots);
    // A view into line.text, so line has to outlive it; the text is copied when the line is
    // stored.
    std::string_view text = line.text;
    const int shift = ConsumeShifts(text) * (turned ? -1 : 1);
    lines.push_back({line.slot,
                     {kCellWidth * column - kLegendCentre + shift, LegendY(row, line.slot, dy),
                      TextAlign::kCentred, std::string(text)}});
  }
  return lines;
}

std::vector<PlacedText> PrintingOrderLines(const PrintingOrderRecord& record,
                                           std::string_view period) {
  std::vector<PlacedText> lines;
  if (!record.found) return lines;
  int y = kOrderTop;
  auto line = [&](std::string text) {
    lines.push_back({kOrderCentre, y, TextAlign::kCentred, std::move(text)});
    y += kOrderLine;
  };
  line("Tryk-r\x91kkef\x9blge for setting " + record.label + ":");
  std::string buffer;
  auto flush = [&] {
    // Relies on the buffer ending in a separator, which the loop appends after every item.
    line(buffer.substr(0, buffer.size() - kItemSeparator.size()));
    buffer.clear();
  };
  bool inPeriod = period != kSecondPeriod;
  for (const std::string& item : record.items) {
    const std::string_view name = TrimBlanks(item);
    // Items gathered so far are still written by the flush after the loop.
    if (period == kFirstPeriod && name == kSecondPeriodItem) break;
    if (period == kFirstPeriod && name == kFirstPeriodItem) {
      // Items still waiting ahead of the heading are dropped.
      buffer.clear();
      line(std::string(name));
      continue;
    }
    if (period == kSecondPeriod && !inPeriod) {
      // If the heading never comes, only the title line is returned.
      if (name != kSecondPeriodItem) continue;
      inPeriod = true;
      line(std::string(name));
      continue;
    }
    buffer += item;
    buffer += kItemSeparator;
    if (buffer.size() > kOrderLineLength) flush();
  }
  if (buffer.size() > 1) flush();
  return lines;
}

}  // namespace skv
