#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Screen.h"

namespace engine {

// The root of a UI tree, on an object at the origin. The canvas is 1080 x 1920 canvas units in
// portrait with its origin at the centre and y up, and UI world positions are canvas units, so
// a position read from one label can be used to place anything else on any canvas.
//
// Canvases with a higher sortOrder are drawn, and hit by the pointer, above lower ones; between
// equal orders the one created later is on top. A canvas below another canvas's object is its
// own tree with its own order.
class Canvas : public Component {
 public:
  int sortOrder() const { return sortOrder_; }
  void setSortOrder(int order) { sortOrder_ = order; }

  // A viewport pixel (from the bottom-left) as a canvas point, and back.
  static glm::vec2 screenToCanvas(const Screen& screen, glm::vec2 pixel);
  static glm::vec2 canvasToScreen(const Screen& screen, glm::vec2 canvasPoint);

 private:
  int sortOrder_ = 0;
};

}  // namespace engine
