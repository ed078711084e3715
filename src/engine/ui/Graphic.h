#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Digest.h"

namespace engine {

class RectTransform;

// Something the UI draws in its object's RectTransform: the base of Image and Text. Graphics
// are also what the pointer hits; a graphic without a RectTransform is drawn nowhere and never
// hit.
class Graphic : public Component {
 public:
  glm::vec4 color() const { return color_; }
  void setColor(glm::vec4 color) { color_ = color; }

  // Whether the pointer can hit this graphic; off, presses go through to what is below.
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool target) { raycastTarget_ = target; }

  RectTransform* rectTransform() const;
  // Whether a press at `canvasPoint` would hit this graphic, ignoring what is above it.
  bool isHitAt(glm::vec2 canvasPoint) const;

 protected:
  Graphic() = default;

 private:
  glm::vec4 color_{1, 1, 1, 1};
  bool raycastTarget_ = true;

 public:
  // What a replay compares besides the transform.
  void digest(Digest& out) const override { out.add("color", color_); }
};

}  // namespace engine
