#pragma once

#include <glm/glm.hpp>

namespace engine {

// The primary pointer as drag handlers see it, in canvas units.
struct PointerEventData {
  glm::vec2 position{0, 0};       // where the pointer is now
  glm::vec2 delta{0, 0};          // its movement since the previous frame
  glm::vec2 pressPosition{0, 0};  // where the press began
  double unscaledTime = 0;        // the frame's unscaled time, for velocity estimates
};

}  // namespace engine
