/*
 * Finds and switches the parts of a set-up by child position or tag. The helpers that take a
 * pointer accept null, so lookups can be nested and their results passed straight on without
 * checks between.
 */
#include "game/play/SetUpParts.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"

namespace game::setup {

engine::SceneObject* childOf(engine::SceneObject* object, std::size_t index) {
  if (object == nullptr || object->transform().childCount() <= index) return nullptr;
  return &object->transform().child(index).object();
}

engine::SceneObject* findTagged(engine::SceneObject& root, std::string_view tag) {
  // An inactive object hides its whole subtree from the search, and a root under an inactive
  // parent yields null at once.
  if (!root.activeInHierarchy()) return nullptr;
  if (root.compareTag(tag)) return &root;
  for (std::size_t i = 0; i < root.transform().childCount(); ++i) {
    if (auto* found = findTagged(root.transform().child(i).object(), tag)) return found;
  }
  return nullptr;
}

void show(engine::SceneObject* object, bool visible) {
  if (object != nullptr) object->setActive(visible);
}

void setRendererEnabled(engine::SceneObject* object, bool enabled) {
  if (object == nullptr) return;
  if (auto* renderer = object->getComponent<engine::MeshRenderer>()) renderer->setEnabled(enabled);
}

void stopEmitting(engine::SceneObject* object) {
  if (object == nullptr) return;
  std::vector<engine::ParticleEffect*> effects;
  object->getComponents(effects);
  for (engine::ParticleEffect* effect : effects) {
    effect->stop();
  }
  const engine::Transform& transform = object->transform();
  // Recurses through all descendants, inactive ones included, since effects may sit at any depth.
  for (std::size_t i = 0; i < transform.childCount(); ++i) {
    stopEmitting(&transform.child(i).object());
  }
}

}  // namespace game::setup
