// Stamp lettering: inscriptions and value figures drawn with FreeType from
// the DejaVu faces, straight or along an ellipse, in black and white so that
// the same text always gives the same pixels.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "tools/sample/ink_canvas.h"

namespace skv::sample {

// Faces of the fonts-dejavu-core package, which the build needs anyway;
// narrower settings come from TextStyle::widthScale.
enum class Typeface { kSansBold, kSerifBold };

// How one text is set: face, capital height in picture units, extra space
// between letters and a horizontal squeeze (1 = the face's own width).
struct TextStyle {
  Typeface face = Typeface::kSansBold;
  double capHeight = 40;
  double tracking = 0;
  double widthScale = 1.0;
};

class Lettering {
 public:
  Lettering();
  ~Lettering();
  Lettering(const Lettering&) = delete;
  Lettering& operator=(const Lettering&) = delete;

  // Loads the faces below fontDir; false with a message when one is missing.
  bool Open(const std::filesystem::path& fontDir, std::string& message);

  // Width of the text in picture units as DrawCentred sets it.
  double TextWidth(std::string_view utf8, const TextStyle& style);
  // The same style, squeezed just enough that the text is at most maxWidth wide.
  TextStyle Fitted(std::string_view utf8, TextStyle style, double maxWidth);

  // The text centred on cx with its baseline on row baseline.
  void DrawCentred(InkCanvas& canvas, std::string_view utf8, const TextStyle& style, double cx,
                   double baseline, Ink ink = Ink::kOn);

  // The text along a straight baseline through (cx, cy), centred there and
  // turned by angle (radians, clockwise on the screen: -pi/2 reads upwards).
  void DrawTurned(InkCanvas& canvas, std::string_view utf8, const TextStyle& style, double cx,
                  double cy, double angle, Ink ink = Ink::kOn);

  // The text along the ellipse (cx, cy, rx, ry), centred at its top (reading
  // clockwise, letters standing outward) or at its bottom (reading
  // anticlockwise, letters standing inward). The ellipse is the baseline.
  enum class Arc { kTop, kBottom };
  void DrawOnArc(InkCanvas& canvas, std::string_view utf8, const TextStyle& style, double cx,
                 double cy, double rx, double ry, Arc arc, Ink ink = Ink::kOn);

 private:
  struct Faces;
  std::unique_ptr<Faces> faces_;
};

}  // namespace skv::sample
