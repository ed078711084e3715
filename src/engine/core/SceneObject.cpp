/*
 * Ties an object to its world, which is told of each real change of the active flag and each
 * attached component.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::uint64_t id, std::string name)
    : world_(world), id_(id), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

Engine& SceneObject::engine() const {
  return world_.engine();
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_.onActiveSelfChanged(*this);
}

void SceneObject::attach(std::unique_ptr<Component> component) {
  // Taken before the move below empties the pointer; object_ is set before the world hears of the
  // component.
  Component& attached = *component;
  attached.object_ = this;
  components_.push_back(std::move(component));
  world_.onComponentAttached(attached);
}

}  // namespace engine
