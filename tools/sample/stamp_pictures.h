// The pictures of the demonstration data set, drawn by the program: the
// logo, a stamp picture for every value and the frames of the bicoloured
// issue. Each picture is as many rows high as the start screen draws lines
// for its issue, and its columns are the picture units of those lines.
#pragma once

#include <string>

#include "tools/sample/ink_canvas.h"
#include "tools/sample/lettering.h"

namespace skv::sample {

// Picture lines the start screen draws for a stamp of the issue.
int StampLineCount(char issueLetter);

// The stamp picture of one value (value in UTF-8, "50ø").
InkCanvas DrawStamp(Lettering& lettering, char issueLetter, const std::string& value);

// The frame pictures of the bicoloured issue, drawn around the oval of the
// T pictures: "THGR1" (48 skilling), "THGR2", "THGR4" (5 øre), "TIRAM" (aur).
inline constexpr const char* kFramePictures[] = {"THGR1", "THGR2", "THGR4", "TIRAM"};
InkCanvas DrawFrame(Lettering& lettering, const std::string& name);

// The "SKIVORA" logo of the start screen: 121 lines, white on the grey panel.
inline constexpr int kLogoLines = 121;
InkCanvas DrawLogo(Lettering& lettering);

}  // namespace skv::sample
