// The rules of the composite-cliché screens that do not need the window: the
// names of a value's sets, the count a set holds and how many of its
// numbers can be shown, the type label of a number, the plate note of a
// series, the series the series prompt offers and accepts, and the pixel
// runs a drawing gives at a scale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/composite_names.h"
#include "flaws/flaw_drawing.h"
#include "flaws/flaw_state.h"

namespace skv {

// The prefix of a set's section names: issue + "F" + value + series + "-"
// for the composite clichés of a series ("AF4s2-"), issue + "Q" + value +
// "1-" for the cliché types ("AQ2s1-"). The value is in code page 850.
std::string CompositeSetPrefix(std::string_view issueLetter, std::string_view value, bool types,
                               int series);

// The sections of the bicoloured composite clichés. The ovals of a value's
// series: "TF" + value + series + "-" and the number character of n
// ("TF4ø12-1"); for 100 øre and 100 aur, whose names would be cut before the
// number character, "TF100O-" and "TF100A-" and the character of code 48 + n
// (number 10 is "TF100O-:"). The frames of a stored frame setting: "TF" +
// setting + "-" and the number character ("TF28-1", "TF58-3"). The value is
// in code page 850; "" for a number outside 1-255.
std::string BicolouredOvalSetPrefix(std::string_view value, int series);
std::string FrameSetPrefix(int storedSetting);
std::string BicolouredOvalSectionName(std::string_view value, int series, int n);
std::string FrameSetSectionName(int storedSetting, int n);

// Whether the value has the cliché types beside its composite clichés: A 2
// and 4 skilling 1864.
bool HasCompositeClicheTypes(std::string_view issueLetter, std::string_view value);

// The count byte of a set: the first byte of the first section's bytes, 0
// for an empty section.
int CompositeCount(std::string_view firstSection);
// How many numbers of a set of `count` the screen shows: no more than have
// section names of their own under the prefix (data/composite_names.h).
int ShownCompositeCount(int count, std::string_view prefix);

// The label beside "TYPE" for a number of a series of issue + value ("A",
// "1A", "?", "12"); "" where the catalogue gives none.
std::string CompositeTypeLabel(std::string_view issueLetter, std::string_view value, int series,
                               int number);

// " (plade I-II)" and the like behind the series line of the plate-numbered
// 4 skilling values; "" for the others.
std::string CompositePlateNote(std::string_view issueLetter, std::string_view value, int series);

// The series as the series prompt shows it: the second-period settings
// above 52 lose their 30, setting 18 is offered as 5.
int SeriesPromptDefault(int series);
// Whether the series prompt takes series n for the value; flawOrder is the
// flaw screens' order (frames by number while bicoloured frames are shown).
bool SeriesAccepted(std::string_view issueLetter, std::string_view value, int n, int seriesCount,
                    FlawOrder flawOrder);

// ---------------------------------------------------------------------------
// The bicoloured screen's frame settings

// The frames of a printing printed one sheet at a time (value + printing,
// code page 850) belong to one half of its setting: the set of that setting
// shows the numbers of that sheet only, from lowest or up to highest, and
// the setting line names the sheet (" (kun B-ark)"). {} for the others.
struct FrameSheetLimit {
  bool limited = false;
  int lowest = 1;
  int highest = kMaxCompositeCount;
  char sheet = ' ';
};
FrameSheetLimit FrameSheetLimitOf(std::string_view value, std::string_view printing);
// " (kun A-ark)"; "" without a limit.
std::string FrameSheetNote(const FrameSheetLimit& limit);

// The setting as the screen shows and steps it: a stored second-period
// number by its setting (58 is 28, 18 is 5, 61 is 31); any other as it is.
int ShownCompositeSetting(int storedSetting);

// Where Up (step -1) and Down (+1) go from the series or setting shown: the
// ovals of 4 øre have no series 4, and no frame setting is 18 (the store of
// 5's second period). 0 where the step would leave 1 to count: the hint.
int SteppedCompositeSeries(bool frames, std::string_view value, int shown, int step, int count);

// Where a drawing of the issue lies in the window at scale k: the number of
// picture lines, the pixel row before the first one and the pixels cut off
// at the left.
struct CompositeGeometry {
  int lines = 980;
  int firstRow = 0;
  int cropLeft = 0;
};
CompositeGeometry CompositeGeometryOf(std::string_view issueLetter, int k);

// The last pixel column of the picture area at scale k: every drawn line
// first clears its row up to here, and no run reaches beyond it.
int CompositeAreaRight(int k);

// What a drawing (the picture lines behind the section's first byte) gives
// on the window: the rows its lines fall on, each cleared before it is
// drawn, and the runs (both ends included). Every line of the issue is
// counted whether the drawing holds it or not, so a short or empty drawing
// still clears the whole area. Rows above the window and runs that end
// before they start are left out, and runs are cut at the area's edges.
struct CompositePicture {
  std::vector<int> rows;
  std::vector<PixelRun> runs;
  int areaRight = 0;
};
CompositePicture CompositePictureRuns(std::string_view drawing, std::string_view issueLetter,
                                      int k);

}  // namespace skv
