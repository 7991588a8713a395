// The frame-flaw records of the demonstration data set: for a few stored
// frame settings a tagged record per frame-flaw number, named "T" + setting
// + "-" + number ("T14-5", "T58-3"). Each has the orientation of its frame
// (so that number order turns an inverted frame's picture), a description,
// the frame type, the printings and places where the frame stood, a
// wandering-cliché text where the frame cliché stood elsewhere in other
// settings, and a drawing of the frame with its flaw. A few show the odd
// shapes the screens must take: a description that uses every kind of
// markup, flaws that came or went during their setting's use (their
// printing-order segments), a record without a description and one without
// a picture.
#pragma once

#include <string>
#include <vector>

#include "tools/sample/ink_canvas.h"
#include "tools/sample/lettering.h"

namespace skv::sample {

struct FrameFlawSource {
  int stored = 0;
  int number = 0;
  std::string sectionName;  // "T14-5"
  std::string source;       // the "tagged" source (UTF-8)
  std::string picturePath;  // "" for the record without a picture
  bool iceland = false;     // a frame of the Iceland setting
};

std::vector<FrameFlawSource> FrameFlawRecords();

InkCanvas DrawFrameFlawPicture(Lettering& lettering, const FrameFlawSource& record);

}  // namespace skv::sample
