// The platform layer: the window, drawing surface, plain-text fonts, keys,
// beep and console that the screens use. The core never sees SDL; the SDL
// backend (platform/sdl/) and the headless backend (platform/headless/)
// implement this interface.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace skv {

// Colours travel as the program stores them: red + 256 * green + 65536 * blue.
using Colour = int32_t;
constexpr Colour MakeColour(int red, int green, int blue) {
  return red + 256 * green + 65536 * blue;
}

// The framebuffer's XRGB8888 form of a colour (red in bits 16-23).
constexpr uint32_t ToXrgb(Colour colour) {
  const auto bgr = static_cast<uint32_t>(colour);
  return ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}

// A window image in XRGB8888, row by row; also what screenshots are made of.
struct Image {
  int width_px = 0;
  int height_px = 0;
  std::vector<uint32_t> pixels;
};

// The CPU framebuffer every backend draws into. Coordinates are pixels;
// anything outside the surface is clipped.
class Surface {
 public:
  void Resize(int width_px, int height_px);
  int Width() const { return image_.width_px; }
  int Height() const { return image_.height_px; }
  void Clear(Colour colour);
  // Corners inclusive, in any order.
  void FillRect(int x1, int y1, int x2, int y2, Colour colour);
  // A straight line from (x1, y1) towards (x2, y2); the end point itself is
  // not drawn, so consecutive segments do not overlap.
  void Line(int x1, int y1, int x2, int y2, Colour colour);
  void SetPixel(int x, int y, Colour colour);
  // Pixels x1..x2 of row y in an XRGB8888 value (ToXrgb): the runs of glyphs
  // and pictures, which come many to a text and need no corners sorted.
  void FillSpan(int y, int x1, int x2, uint32_t xrgb);
  // While a clip is set, FillRect, FillSpan, Line and SetPixel draw inside it only
  // (corners inclusive, in pixels): a drawing that belongs in a frame stays
  // there, whatever its data hold. ClearClip gives the whole surface back.
  void SetClip(int x1, int y1, int x2, int y2);
  void ClearClip() { clipped_ = false; }
  uint32_t PixelAt(int x, int y) const;  // XRGB8888, 0 outside
  const Image& GetImage() const { return image_; }
  void SetImage(const Image& image);  // sizes must match, else ignored
  uint32_t* Row(int y) {
    ++changes_;
    return image_.pixels.data() + static_cast<size_t>(y) * image_.width_px;
  }
  // Grows with every drawing call, so a backend can tell whether the window
  // needs showing again.
  uint64_t Changes() const { return changes_; }

 private:
  // The drawable part: the surface, cut to the clip when one is set.
  int Left() const { return clipped_ ? std::max(clipLeft_, 0) : 0; }
  int Top() const { return clipped_ ? std::max(clipTop_, 0) : 0; }
  int Right() const {
    return clipped_ ? std::min(clipRight_, image_.width_px - 1) : image_.width_px - 1;
  }
  int Bottom() const {
    return clipped_ ? std::min(clipBottom_, image_.height_px - 1) : image_.height_px - 1;
  }

  Image image_;
  uint64_t changes_ = 0;
  bool clipped_ = false;
  int clipLeft_ = 0, clipTop_ = 0, clipRight_ = 0, clipBottom_ = 0;
};

enum class PlainFont { kText, kSymbol, kSmallSymbol };

// The three plain-text fonts, rasterised with FreeType from one bold
// fixed-pitch face at 96 dpi. Text arrives in code page 850; the symbol fonts
// map their codes through the symbol-font table (docs/fonts.md).
class PlainTextFonts {
 public:
  PlainTextFonts();
  ~PlainTextFonts();
  PlainTextFonts(const PlainTextFonts&) = delete;
  PlainTextFonts& operator=(const PlainTextFonts&) = delete;

  // The face file: SKIVORA_FONT when set, else the DejaVu Sans Mono Bold of
  // fonts-dejavu-core. Returns false (and draws nothing later) when missing.
  bool Load(const std::filesystem::path& face_file);
  // Point sizes for the scale factor: text and symbol 10/15/20, small symbol 7/10/14.
  // The first call loads DefaultFontFile() unless Load was called before.
  void Renew(int scaleFactor);
  // Draws text with its top-left cell corner at (x, y) pixels, ink in fg on an
  // opaque bg box of the font's advance times the character count.
  void Draw(Surface& surface, int x_px, int y_px, PlainFont font, std::string_view cp850, Colour fg,
            Colour bg);
  int Advance_px(PlainFont font) const;
  int LineHeight_px(PlainFont font) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

std::filesystem::path DefaultFontFile();

// Observer of what the program does, for the headless runner's log.
class EventLog {
 public:
  virtual ~EventLog() = default;
  virtual void Text(int x, int y, Colour colour, std::string_view cp850) = 0;
  virtual void Beep() = 0;
  virtual void Screen(std::string_view name) = 0;
  virtual void File(std::string_view what, std::string_view name) = 0;  // "written" / "deleted"
};

// A day of the calendar.
struct CalendarDate {
  int year = 0;
  int month = 0;  // 1-12
  int day = 0;    // 1-31
  bool operator==(const CalendarDate&) const = default;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // The graphic window with the given client size at screen position (x, y).
  // A backend that cannot open it says so on standard error, in one line
  // that tells what failed and what to do, and returns false.
  virtual bool OpenWindow(int width_px, int height_px, int x, int y, std::string_view title) = 0;
  virtual void CloseWindow() = 0;
  virtual bool HasWindow() const = 0;

  // Drawing goes to the surface; backends show it when keys are read.
  Surface& GetSurface() { return surface_; }
  PlainTextFonts& Fonts() { return fonts_; }

  // The next key as a key text: one code page 850 character, or code 0 plus
  // the scan code for extended keys. "" when no key is waiting.
  virtual std::string ReadKey() = 0;
  // Whether a key is waiting to be read, without taking it: a step the
  // screen may do between two keys gives way to one that was typed. The
  // headless backend's keys come when the screen asks for them, so none is
  // ever waiting there.
  virtual bool KeyWaiting() { return false; }
  // Blocks until an input event may be waiting or the timeout passes; keeps
  // the CPU idle while a screen waits for a key.
  virtual void WaitForInput(int timeout_ms) = 0;
  // True once the user closed the window (or a key script ran out).
  virtual bool QuitRequested() const = 0;
  // Shows what was drawn so far and takes note of the close button without
  // taking a key, for the long steps that read no keys (a schema print), so
  // that the window never looks frozen. Keys pressed meanwhile stay waiting.
  virtual void ShowProgress() {}
  // Today's date where the program runs; the printed schemas carry it.
  virtual CalendarDate Today() const;
  virtual void Beep() = 0;
  // One line of the console notice, in code page 850.
  virtual void ConsoleLine(std::string_view cp850) = 0;

  Image SaveImage() const { return surface_.GetImage(); }
  void RestoreImage(const Image& image) { surface_.SetImage(image); }

  void SetEventLog(EventLog* log) { log_ = log; }
  EventLog* Log() const { return log_; }

 protected:
  Surface surface_;
  PlainTextFonts fonts_;
  EventLog* log_ = nullptr;
};

// The backends are platform/sdl/sdl_platform.h and
// platform/headless/headless_platform.h.

}  // namespace skv
