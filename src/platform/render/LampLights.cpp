/*
 * Gathers the scene's lit lamps afresh on each collect(), sorts them by distance from the eye and
 * keeps the nearest few.
 */
#include "platform/render/LampLights.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Lamp.h"
#include "engine/render/MeshRenderer.h"

namespace platform {

void LampLights::collect(const engine::Engine& engine, glm::vec3 eye) {
  lamps_.clear();
  for (engine::Component* component : engine.world().componentsOf<engine::Lamp>()) {
    if (!component->isActiveAndEnabled()) continue;
    const auto* mesh = component->object().getComponent<engine::MeshRenderer>();
    // The light takes its colour from the mesh's material, so a lamp with no mesh, a hidden one or
    // no material gives none.
    if (mesh == nullptr || !mesh->enabled() || !mesh->material) continue;
    const glm::vec3 emission = mesh->material->emission;
    // One channel above zero is enough to count as glowing.
    if (std::max({emission.r, emission.g, emission.b}) <= 0) continue;
    const engine::Transform& transform = component->transform();
    const glm::vec3 size = glm::abs(transform.lossyScale());
    if (std::min({size.x, size.y, size.z}) <= 0) continue;  // squashed flat: not drawn
    lamps_.push_back(
        {glm::vec3(transform.localToWorld()[3]), emission, std::max({size.x, size.y, size.z})});
  }
  std::sort(lamps_.begin(), lamps_.end(), [eye](const LampLight& a, const LampLight& b) {
    return glm::distance(a.position, eye) < glm::distance(b.position, eye);
  });
  // Trimmed after the sort, so the lamps dropped are the farthest.
  if (lamps_.size() > kMaxLamps) lamps_.resize(kMaxLamps);
}

}  // namespace platform
