#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Shapes.h"
#include "engine/render/CameraMath.h"

namespace engine {

// A perspective camera looking along its object's -Z axis. Screen points are pixels from the
// bottom-left of the viewport; their z is the depth along the view.
class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearPlane = 0.1F;
  float farPlane = 2000;
  int depth = 0;  // cameras draw in increasing depth
  glm::vec4 clearColor{0, 0, 0, 1};
  // Moves only the drawn view, in world units along the camera's own axes (x right, y up, z
  // back): a push toward what is seen or a shake. The object's transform, screen points and
  // picking ignore it.
  glm::vec3 viewOffset{0, 0, 0};

  glm::vec3 worldToScreenPoint(glm::vec3 world) const;
  glm::vec3 screenToWorldPoint(glm::vec3 screen) const;
  Ray screenPointToRay(glm::vec2 pixel) const;
  CameraProjection projection() const;
};

}  // namespace engine
