/*
 * Converts between viewport pixels and canvas units, moving the origin between the bottom-left
 * corner and the screen's centre and applying the screen's scale.
 */
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

glm::vec2 halfScreen(const Screen& screen) {
  return glm::vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)) * 0.5F;
}

}  // namespace

glm::vec2 Canvas::screenToCanvas(const Screen& screen, glm::vec2 pixel) {
  const float scale = screen.pixelsPerCanvasUnit();
  // Negated so that a NaN scale gives the origin too, like zero or less.
  if (!(scale > 0)) return {0, 0};
  return (pixel - halfScreen(screen)) / scale;
}

glm::vec2 Canvas::canvasToScreen(const Screen& screen, glm::vec2 canvasPoint) {
  return canvasPoint * screen.pixelsPerCanvasUnit() + halfScreen(screen);
}

}  // namespace engine
