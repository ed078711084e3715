/*
 * Builds a fresh projection from the object's world matrix, the lens fields and the screen size on
 * every call, so conversions follow any change at once.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

CameraProjection Camera::projection() const {
  const Screen& screen = object().engine().screen();
  return CameraProjection{transform().localToWorld(), fieldOfView, nearPlane, farPlane,
                          glm::vec2(screen.width, screen.height)};
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world) const {
  // The qualifier selects the free function; the bare name would find this member.
  return engine::worldToScreenPoint(projection(), world);
}

glm::vec3 Camera::screenToWorldPoint(glm::vec3 screen) const {
  return engine::screenToWorldPoint(projection(), screen);
}

Ray Camera::screenPointToRay(glm::vec2 pixel) const {
  return engine::screenPointToRay(projection(), pixel);
}

}  // namespace engine
