// The start screen: the picture area with the stamp of the current value
// (and the frame of a bicoloured stamp), the logo and the menu of issues and
// keys. Stamp pictures are shared with the composite-cliché and type screens.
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

// Clears and redraws the picture area; when startScreenDrawn is 0 also the
// frame, the logo and the menu. A value whose picture is missing puts that
// issue's remembered state back to its defaults (ResetIssueSettings) and
// draws them; the other issues' records are kept.
void DrawStartScreen(SessionState& s);

// The frame picture a bicoloured value is drawn with, under its centre.
std::string FramePictureName(std::string_view value);

}  // namespace skv
