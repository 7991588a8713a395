// The stamp pictures of the catalogue's values: how many picture lines an
// issue's pictures have, the frame picture a bicoloured value is drawn
// with, and the drawing of a picture section in the stamp colours. The start
// screen, the type pages and the watermark page draw them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/data_file.h"

namespace skv {

struct SessionState;

// Number of picture lines of a stamp picture, by the first character of
// issueText: R or C 688, P 679, L 687, A 786, "v" and "o" (pictures of the
// type pages) 749 and 853, any other 733. "v" and "o" texts are cut to their
// last character, as the type pages expect.
int StampPictureLineCount(std::string& issueText);

// Draws the picture of a section (a start of 0 draws nothing) with its
// top-left corner at (pictureOriginX, pictureRowY) pixels in pictureColour;
// pictureRowY is advanced by the lines drawn. Reads stay inside the section.
void DrawStampPicture(SessionState& s, SectionRange section, std::string& issueText);
// The same for the section FindSection found last when start is its start;
// any other start reads up to the end of the file.
void DrawStampPicture(SessionState& s, int32_t start, std::string& issueText);

// The frame picture a bicoloured value is drawn with, under its centre.
std::string FramePictureName(std::string_view value);

}  // namespace skv
