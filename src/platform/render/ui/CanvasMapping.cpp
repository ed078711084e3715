/*
 * Converts canvas points to viewport pixels, and those to clip space or scissor boxes. Pixels here
 * count from the viewport's own corner; only scissor() adds its offset in the window.
 */
#include "platform/render/ui/CanvasMapping.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace platform {

namespace {

engine::Screen screenOf(const Viewport& viewport) {
  engine::Screen screen;
  screen.width = viewport.width;
  screen.height = viewport.height;
  return screen;
}

}  // namespace

CanvasMapping::CanvasMapping(const Viewport& viewport)
    : viewport_(viewport), pixelsPerUnit_(screenOf(viewport).pixelsPerCanvasUnit()) {}

glm::vec2 CanvasMapping::toViewport(glm::vec2 canvasPoint) const {
  return engine::Canvas::canvasToScreen(screenOf(viewport_), canvasPoint);
}

// In a viewport 200 wide, pixel 50 maps to -0.5. Both sides must be non-zero.
glm::vec2 CanvasMapping::toClip(glm::vec2 viewportPixel) const {
  const glm::vec2 size(static_cast<float>(viewport_.width), static_cast<float>(viewport_.height));
  return viewportPixel / size * 2.0F - 1.0F;
}

// Edges 10.5 and 20.5 give pixels 10 to 19: the end is exclusive, so boxes sharing an edge never
// share a pixel.
Viewport CanvasMapping::scissor(glm::vec2 minPixel, glm::vec2 maxPixel) const {
  // A pixel is inside when its centre is: the first is the one whose centre is at or past min.
  const auto first = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5F)); };
  const int x0 = first(minPixel.x);
  const int y0 = first(minPixel.y);
  const int x1 = first(maxPixel.x);
  const int y1 = first(maxPixel.y);
  const Viewport box{viewport_.x + x0, viewport_.y + y0, std::max(0, x1 - x0),
                     std::max(0, y1 - y0)};
  return intersect(box, viewport_);
}

// Boxes that do not overlap yield a zero size, as glScissor rejects negative ones.
Viewport CanvasMapping::intersect(const Viewport& a, const Viewport& b) {
  const int x0 = std::max(a.x, b.x);
  const int y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width);
  const int y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace platform
