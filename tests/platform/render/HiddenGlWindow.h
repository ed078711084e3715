#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/KeepLibrariesMapped.h"
#include "platform/window/SdlWindow.h"

namespace rendertest {

// A real GL ES 3 context for a test: opens `window` hidden at `width` x `height` (without a
// display, SDL's offscreen one). The reason there is none, or empty.
inline std::string openHiddenGlWindow(std::optional<platform::SdlWindow>& window, int width,
                                      int height) {
  if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  try {
    platform::SdlWindow::Options options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    window.emplace(options);
  } catch (const platform::WindowError& error) {
    return error.what();
  }
  // As the game does: the driver's plugins stay mapped, so the leak check can name them.
  platform::keepLoadedLibrariesMapped();
  return {};
}

}  // namespace rendertest
