#pragma once

#include <glm/glm.hpp>

#include "engine/ui/RectTransform.h"
#include "platform/render/Viewport.h"

namespace platform {

// How the 1080 x 1920 canvas lands on a GL viewport: scaled uniformly to fit and centred, the
// same rule the engine uses to turn pointer pixels into canvas points, so what is drawn is
// where it is hit.
class CanvasMapping {
 public:
  explicit CanvasMapping(const Viewport& viewport);

  const Viewport& viewport() const { return viewport_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }

  // A canvas point in pixels from the viewport's bottom-left.
  glm::vec2 toViewport(glm::vec2 canvasPoint) const;
  // Pixels from the viewport's bottom-left as clip coordinates (-1..1 across the viewport).
  glm::vec2 toClip(glm::vec2 viewportPixel) const;
  // The drawable pixels (as glScissor takes them) whose centres lie inside a rectangle given
  // in viewport pixels, cut to the viewport; width or height 0 when nothing is left.
  Viewport scissor(glm::vec2 minPixel, glm::vec2 maxPixel) const;

  // The drawable pixels both boxes cover; empty (width or height 0) when they do not meet.
  static Viewport intersect(const Viewport& a, const Viewport& b);

 private:
  Viewport viewport_;
  float pixelsPerUnit_ = 0;
};

}  // namespace platform
