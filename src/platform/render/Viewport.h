#pragma once

namespace platform {

// Where the game is drawn in the window's drawable area: GL pixels, origin at the bottom-left.
// The renderers map the 1080 x 1920 canvas and the camera's view onto it.
struct Viewport {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

}  // namespace platform
