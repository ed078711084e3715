#pragma once

#include <algorithm>

namespace engine {

// The game's viewport in pixels (the letterboxed 9:16 area of a window; 1080 x 1920 headless)
// and the UI canvas it shows, 1080 x 1920 canvas units in portrait.
struct Screen {
  static constexpr float kCanvasWidth = 1080;
  static constexpr float kCanvasHeight = 1920;

  int width = 1080;
  int height = 1920;

  float pixelsPerCanvasUnit() const {
    return std::min(static_cast<float>(width) / kCanvasWidth,
                    static_cast<float>(height) / kCanvasHeight);
  }
};

}  // namespace engine
