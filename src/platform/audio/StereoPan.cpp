/*
 * Finds the side a sound is heard on: sourcePan projects the source's object through the camera,
 * stereoPan maps the resulting pixel to a pan, and panPosition turns a pan into a point for a
 * positional mixer.
 */
#include "platform/audio/StereoPan.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace platform {

namespace {

// Climbs through the parents, so an object with neither component still counts as UI when it sits
// below one that has.
bool isUiObject(const engine::SceneObject& object) {
  for (const engine::Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
    const engine::SceneObject& owner = at->object();
    if (owner.getComponent<engine::Canvas>() != nullptr ||
        owner.getComponent<engine::RectTransform>() != nullptr) {
      return true;
    }
  }
  return false;
}

}  // namespace

float stereoPan(glm::vec3 screenPoint, float viewportWidth) {
  if (!(viewportWidth > 0) || !(screenPoint.z > 0) || !std::isfinite(screenPoint.x)) return 0;
  // In a viewport 800 wide, x = 600 gives 1200 / 800 - 1 = 0.5, and x = -100 gives -1.25, clamped
  // to -1.
  return std::clamp(2.0F * screenPoint.x / viewportWidth - 1.0F, -1.0F, 1.0F);
}

float sourcePan(const engine::AudioSource& source, const engine::Camera* camera) {
  if (camera == nullptr || isUiObject(source.object())) return 0;
  const glm::vec3 screen = camera->worldToScreenPoint(source.transform().position());
  return stereoPan(screen, static_cast<float>(camera->object().engine().screen().width));
}

glm::vec3 panPosition(float pan) {
  const float x = std::isfinite(pan) ? std::clamp(pan, -1.0F, 1.0F) : 0.0F;
  // Pan 0.6 gives (0.6, 0, -0.8); the clamp above keeps the root's argument from going negative.
  return {x, 0, -std::sqrt(1.0F - x * x)};
}

}  // namespace platform
