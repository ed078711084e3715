#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// Marks its object for the outline highlight while the component is enabled.
class OutlineHighlight : public Component {
 public:
  glm::vec4 color{1, 0.85F, 0.2F, 1};
};

// On a camera: how far the highlight spreads around marked objects, in pixels at 1080 wide.
// 0 draws no visible outline.
class OutlineEffect : public Component {
 public:
  float spread = 2;
};

}  // namespace engine
