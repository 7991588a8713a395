// The drawings of the bicoloured issue's clichés for the demonstration data
// set: an oval (the centre of a stamp, with its value figure) and a frame
// (with the opening the oval is printed into), each with one clear flaw, for
// the oval and frame flaw records and the composite clichés. They are our
// own simple line pictures, not pictures of real stamps.
//
// A flaw record's picture is 383 lines of about 345 units on the flaw
// screen's picture box (and scaled on the printed schemas). Its legend
// lines hang at fixed places: lines 1-3 over the top 92 lines, 7-9 over the
// bottom 71, 4-6 across the middle. The cliché is drawn between the top and
// bottom bands; a frame's opening leaves the middle lines room, so only the
// frame records' descriptions use them, and short. The word that names a
// flaw stands beside it in the free margin left or right of the cliché.
#pragma once

#include <string>

#include "tools/sample/ink_canvas.h"
#include "tools/sample/lettering.h"
#include "tools/sample/sample_catalogue.h"

namespace skv::sample {

enum class ClichePart { kOval, kFrame };

// Where a cliché is drawn on a canvas, in picture units.
struct ClicheBox {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// The box of a flaw record's picture for each part.
ClicheBox FlawPictureBox(ClichePart part);
inline constexpr int kFlawPictureWidth = 345;
inline constexpr int kFlawPictureLines = 383;

// The cliché alone: the oval of the value (its figure within two rings) or
// a frame (DANMARK and POSTFRIM. around the opening; ISLAND for the Iceland
// values). An Iceland oval leaves the band between its rings free for the
// lettering of the composite clichés' overlay (DrawIcelandOvalLettering).
void DrawBicolouredCliche(InkCanvas& canvas, Lettering& lettering, ClichePart part,
                          const SampleValue& value, const ClicheBox& box);
// The flaw of a seed text (a flaw record's name, a composite number) on a
// cliché drawn in box.
void DrawBicolouredFlaw(InkCanvas& canvas, ClichePart part, const std::string& seed,
                        const ClicheBox& box);
// The lettering an Iceland oval has in the band between its rings.
void DrawIcelandOvalLettering(InkCanvas& canvas, Lettering& lettering, const ClicheBox& box);

// What a description says of the flaw of seed: legend lines and the word
// beside the flaw on the flaw screen's label grid (UTF-8 markup, starting
// with "$"). leaveLineOne keeps legend line 1 free, for a new cliché, in
// front of which the screens put "ny kliché".
std::string BicolouredFlawDescription(ClichePart part, const std::string& seed, bool leaveLineOne);

// A description that uses every kind of markup the bicoloured screens
// read: legend lines 1-9 with each shift character and a line given twice,
// a label of each direction, and an edge marker list, which they pass over.
std::string BicolouredShowcaseDescription();

}  // namespace skv::sample
