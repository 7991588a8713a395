// The SDL2 backend of the platform interface.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace skv {

struct SdlOptions {
  // SDL falls back to drivers that show nothing (offscreen, dummy) when
  // there is no display. The program refuses them, since nobody could see
  // its window or type into it; tests accept them to drive the backend
  // without a display.
  bool acceptHeadlessVideo = false;
};

std::unique_ptr<Platform> CreateSdlPlatform(SdlOptions options = {});

// "" when a window can be shown here; otherwise the one line that says a
// graphical session is needed, which the program writes before anything
// else and ends.
std::string NoDisplayMessage();

}  // namespace skv
