// The composite clichés of the demonstration data set: for every series of
// every single-coloured value with cliché series a numbered set of drawings
// (A 4 skilling's spare series 0 included), the cliché types of A 2 and
// 4 skilling, and for the bicoloured issue the ovals of every series of its
// values and the frames of its stored frame settings. A composite drawing shows a block of four
// clichés cast together, each with a flaw of its own; a type drawing one cliché, large, with the
// marks of its type. The drawings are our own line pictures, not pictures of real stamps. One
// value, J 50 aur, has no set, so that the screen's "not found" hint has a value to show on.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/sample/ink_canvas.h"
#include "tools/sample/lettering.h"
#include "tools/sample/sample_catalogue.h"

namespace skv::sample {

// What a bicoloured set shows: the ovals of a value's series or the frames
// of a stored frame setting.
enum class BicolouredSet { kNone, kOvals, kFrames };

struct CompositeDrawingSource {
  SampleValue value;
  bool types = false;  // a cliché-types drawing ("Q" set)
  BicolouredSet bicoloured = BicolouredSet::kNone;
  int stored = 0;           // the stored frame setting of a frames set
  int series = 1;           // series of a composite set
  int number = 1;           // running number in the set
  int count = 0;            // the set's count, given with number 1 only
  std::string sectionName;  // UTF-8: "AF4s2-A", "MF4ø1-1"
  std::string file;         // relative to the source tree
};

// Every drawing of every set, sets in value order, numbers in order.
std::vector<CompositeDrawingSource> CompositeDrawings();

// The count of the composite set of a value's series, or of its types set;
// 0 when the data set has none.
int CompositeSetCount(const SampleValue& value, bool types, int series);
// The count of the frames set of a stored frame setting; 0 for none.
int FrameSetCount(int storedSetting);

// The overlay of the Iceland values' oval composite clichés ("TOVALIN"):
// the lettering of the four ovals of a drawing, where the oval drawings
// leave it free.
inline constexpr int kIcelandOverlayLines = 853;

// Draws the drawings; the clichés of a value are drawn once and kept.
class CompositeDrawer {
 public:
  explicit CompositeDrawer(Lettering& lettering) : lettering_(lettering) {}
  InkCanvas Draw(const CompositeDrawingSource& drawing);
  InkCanvas DrawIcelandOverlay();

 private:
  const InkCanvas& PlainCliche(const SampleValue& value);
  InkCanvas DrawBicoloured(const CompositeDrawingSource& drawing);

  Lettering& lettering_;
  std::map<std::string, InkCanvas> plainCliches_;
};

}  // namespace skv::sample
