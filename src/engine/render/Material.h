#pragma once

#include <string>

#include <glm/glm.hpp>

namespace engine {

// A surface: base colour (alpha below 1 blends), emitted light, and whether scene lighting
// applies. Shared between renderers; a skin swap replaces the renderer's material.
struct Material {
  std::string name;
  glm::vec4 color{1, 1, 1, 1};
  glm::vec3 emission{0, 0, 0};
  bool lit = true;
};

}  // namespace engine
