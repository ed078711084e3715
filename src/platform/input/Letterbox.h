#pragma once

#include <glm/glm.hpp>

#include "platform/render/Viewport.h"

namespace platform {

// The largest 1080:1920 rectangle that fits a window, centred (bars on two sides).
//
// Rounding: the side that does not fill the window is rounded to the nearest whole unit (halves
// up), and when the leftover does not split evenly the left or top bar is the narrower one.
struct Letterbox {
  int x = 0, y = 0, width = 0, height = 0;  // in window units, origin top-left
  // The window the box was fitted to. A box set by hand leaves them zero: its window is then
  // taken to have bars as wide as x and y on both sides.
  int windowWidth = 0, windowHeight = 0;

  static Letterbox fit(int windowWidth, int windowHeight);

  // A window point (origin top-left) in the engine's screen space: pixels from the viewport's
  // bottom-left, scaled to `screenSize`. Points outside map outside.
  glm::vec2 toScreen(glm::vec2 windowPoint, glm::vec2 screenSize) const;
  // Edges included on the top-left, excluded on the bottom-right, as for pixels.
  bool contains(glm::vec2 windowPoint) const;
  // As a GL viewport in a drawable of `drawableHeight` pixels (flips y). A drawable larger than
  // the window (a high-density display) scales the box by the ratio of the heights.
  Viewport toViewport(int drawableHeight) const;
  // The window the box lies in, in window units.
  glm::ivec2 window() const;
};

}  // namespace platform
