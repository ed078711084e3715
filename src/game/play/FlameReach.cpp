/*
 * Resizes the flame's trigger sphere each frame so that it spans a fixed share of the screen's
 * height at the flame's depth. The start saves the built radius, and each fit puts it back before
 * deciding whether to enlarge it, so the later exits leave the resting size.
 */
#include "game/play/FlameReach.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"

namespace game {

void FlameReach::start() {
  if (volume != nullptr) restRadius_ = volume->radius;
  fit();
}

void FlameReach::update() {
  fit();
}

void FlameReach::fit() {
  const engine::Camera* camera = engine().mainCamera();
  if (volume == nullptr) return;
  volume->radius = restRadius_;
  if (camera == nullptr || flame == nullptr || !flame->isEmitting()) return;
  const glm::vec3 centre = camera->worldToScreenPoint(transform().position());
  if (centre.z <= 0) return;  // behind the camera: nothing to aim at
  const float pixels = kShareOfScreenHeight * static_cast<float>(engine().screen().height);
  const glm::vec3 edge = camera->screenToWorldPoint({centre.x + pixels, centre.y, centre.z});
  const float worldReach = glm::distance(edge, transform().position());
  const glm::vec3 scale = transform().lossyScale();
  const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  // The radius is in local units, so the object's scale is divided out: a reach of 6 under a scale
  // of 2 gives 3.
  if (largest > 0) volume->radius = worldReach / largest;
}

}  // namespace game
