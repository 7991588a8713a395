/*
 * An in-memory platform that replays scripted keys instead of waiting for a user. ReadKey drives
 * it: it consumes the steps from SetScript, passes the surface to the shot handler on the way, and
 * raises quit_ once nothing is left.
 */
#include "platform/headless/headless_platform.h"

#include <utility>

#include "platform/console_output.h"

namespace skv {

bool HeadlessPlatform::OpenWindow(int width_px, int height_px, int x, int y,
                                  std::string_view title) {
  surface_.Resize(width_px, height_px);
  title_ = std::string(title);
  windowX_ = x;
  windowY_ = y;
  hasWindow_ = true;
  return true;
}

// Surface and title stay, so a later shot still gets the last image.
void HeadlessPlatform::CloseWindow() { hasWindow_ = false; }

std::string HeadlessPlatform::ReadKey() {
  // Shots are taken in passing: they show the window as the key after them
  // would find it.
  while (!script_.empty()) {
    // The step is moved out before the pop destroys its slot.
    ScriptStep step = std::move(script_.front());
    script_.pop_front();
    if (step.kind == ScriptStep::Kind::kShot) {
      if (shotHandler_) shotHandler_(step.name, surface_.GetImage());
      continue;
    }
    ++keysRead_;
    return step.key;
  }
  // A used-up script is the user closing the window.
  quit_ = true;
  // Further calls return the same until SetScript supplies new steps.
  return "";
}

void HeadlessPlatform::WaitForInput(int /*timeout_ms*/) {}

CalendarDate HeadlessPlatform::Today() const {
  // Year 0 marks that no fixed date is set.
  return today_.year != 0 ? today_ : Platform::Today();
}

void HeadlessPlatform::Beep() {
  ++beeps_;
  if (log_) log_->Beep();
}

void HeadlessPlatform::ConsoleLine(std::string_view cp850) {
  console_.emplace_back(cp850);
  WriteConsoleLine(cp850);
}

void HeadlessPlatform::SetScript(std::vector<ScriptStep> steps) {
  script_.assign(std::make_move_iterator(steps.begin()), std::make_move_iterator(steps.end()));
  // The key and beep counters run on across scripts.
  quit_ = false;
}

void HeadlessPlatform::SetShotHandler(
    std::function<void(const std::string&, const Image&)> handler) {
  shotHandler_ = std::move(handler);
}

}  // namespace skv
