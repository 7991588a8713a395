// The headless backend: an in-memory window, keys from a script, beeps
// counted. When the script is used up it behaves as if the window's close
// button had been pressed.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace skv {

// One entry of a key script: a key text, or an action such as a screenshot.
struct ScriptStep {
  enum class Kind { kKey, kShot };
  Kind kind = Kind::kKey;
  std::string key;   // key text (code page 850 / code 0 + scan code)
  std::string name;  // shot name
};

class HeadlessPlatform : public Platform {
 public:
  bool OpenWindow(int width_px, int height_px, int x, int y, std::string_view title) override;
  void CloseWindow() override;
  bool HasWindow() const override { return hasWindow_; }
  std::string ReadKey() override;
  void WaitForInput(int timeout_ms) override;
  bool QuitRequested() const override { return quit_; }
  void Beep() override;
  void ConsoleLine(std::string_view cp850) override;
  // The real date unless a fixed one was set (golden images, replays).
  CalendarDate Today() const override;
  void SetToday(CalendarDate date) { today_ = date; }

  void SetScript(std::vector<ScriptStep> steps);
  // Called for each shot step with the current image.
  void SetShotHandler(std::function<void(const std::string&, const Image&)> handler);
  int KeysRead() const { return keysRead_; }
  int Beeps() const { return beeps_; }
  const std::vector<std::string>& ConsoleLines() const { return console_; }
  std::string Title() const { return title_; }
  int WindowX() const { return windowX_; }
  int WindowY() const { return windowY_; }

 private:
  std::deque<ScriptStep> script_;
  std::function<void(const std::string&, const Image&)> shotHandler_;
  std::vector<std::string> console_;
  std::string title_;
  int windowX_ = 0, windowY_ = 0;
  int keysRead_ = 0;
  int beeps_ = 0;
  bool hasWindow_ = false;
  bool quit_ = false;
  CalendarDate today_;
};

}  // namespace skv
