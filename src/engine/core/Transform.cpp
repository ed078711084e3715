/*
 * Keeps a tree of transforms and converts between values relative to a parent and values in world
 * space. Local position, rotation and scale are what is stored; world getters combine them up the
 * parent chain, and world setters convert back through the parent into the local setters, which
 * mark the cached matrix stale. Reparenting updates both ends of the link, then tells the World,
 * which works out again whether the object is active.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

glm::mat4 Transform::localMatrix() const {
  // Applied right to left: with scale 2 and position (5, 0, 0), unrotated, the point (1, 0, 0)
  // goes to (2, 0, 0), then (7, 0, 0).
  return glm::translate(glm::mat4(1), position_) * glm::mat4_cast(rotation_) *
         glm::scale(glm::mat4(1), scale_);
}

glm::mat4 Transform::localToWorld() const {
  if (worldStale_) {
    // Asking the parent first refreshes every stale ancestor, so a fresh transform has no stale
    // one above it; invalidateWorld relies on this to stop early.
    world_ = parent_ != nullptr ? parent_->localToWorld() * localMatrix() : localMatrix();
    worldStale_ = false;
  }
  return world_;
}

void Transform::invalidateWorld() {
  if (worldStale_) return;
  worldStale_ = true;
  for (Transform* child : children_)
    child->invalidateWorld();
}

void Transform::detachFromParent() {
  if (parent_ == nullptr) return;
  std::erase(parent_->children_, this);
  parent_ = nullptr;
  invalidateWorld();
}

glm::mat4 Transform::worldToLocal() const {
  return glm::inverse(localToWorld());
}

glm::vec3 Transform::position() const {
  return parent_ != nullptr ? glm::vec3(parent_->localToWorld() * glm::vec4(position_, 1))
                            : position_;
}

void Transform::setPosition(glm::vec3 world) {
  setLocalPosition(parent_ != nullptr ? glm::vec3(parent_->worldToLocal() * glm::vec4(world, 1))
                                      : world);
}

glm::quat Transform::rotation() const {
  return parent_ != nullptr ? parent_->rotation() * rotation_ : rotation_;
}

void Transform::setRotation(glm::quat world) {
  setLocalRotation(parent_ != nullptr ? glm::inverse(parent_->rotation()) * world : world);
}

glm::vec3 Transform::lossyScale() const {
  return parent_ != nullptr ? parent_->lossyScale() * scale_ : scale_;
}

void Transform::rotate(glm::vec3 eulerDegrees) {
  setLocalRotation(rotation_ * engine::eulerDegrees(eulerDegrees));
}

void Transform::lookAt(glm::vec3 target, glm::vec3 worldUp) {
  setRotation(lookRotation(target - position(), worldUp));
}

glm::vec3 Transform::forward() const {
  return rotation() * glm::vec3(0, 0, -1);
}
glm::vec3 Transform::up() const {
  return rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Transform::right() const {
  return rotation() * glm::vec3(1, 0, 0);
}

glm::vec3 Transform::transformPoint(glm::vec3 local) const {
  return glm::vec3(localToWorld() * glm::vec4(local, 1));
}

Transform* Transform::findChild(std::string_view name) const {
  for (Transform* child : children_) {
    if (child->owner_.name() == name) return child;
  }
  return nullptr;
}

bool Transform::isDescendantOf(const Transform& ancestor) const {
  for (const Transform* node = parent_; node != nullptr; node = node->parent_) {
    if (node == &ancestor) return true;
  }
  return false;
}

void Transform::setParent(Transform* parent, bool keepWorldPlacement) {
  if (parent == parent_ || parent == this) return;
  if (parent != nullptr && parent->isDescendantOf(*this)) return;  // no cycles
  // Read before detaching, since these walk the old parent chain.
  const glm::vec3 worldPosition = position();
  const glm::quat worldRotation = rotation();
  const glm::vec3 worldScale = lossyScale();
  detachFromParent();
  parent_ = parent;
  if (parent_ != nullptr) parent_->children_.push_back(this);
  // Needed for a former root, where detachFromParent returns before marking anything.
  invalidateWorld();
  if (keepWorldPlacement) {
    setPosition(worldPosition);
    setRotation(worldRotation);
    const glm::vec3 parentScale = parent_ != nullptr ? parent_->lossyScale() : glm::vec3(1);
    glm::vec3 scale;
    for (int axis = 0; axis < 3; ++axis) {
      // World scale 6 under a parent scale of 2 gives 3; a parent scale of 0 gives 0 instead of a
      // division by zero.
      scale[axis] = parentScale[axis] != 0 ? worldScale[axis] / parentScale[axis] : 0;
    }
    setLocalScale(scale);
  }
  // Comes last because it may run component callbacks, which then see the final placement.
  owner_.world().onParentChanged(owner_);
}

}  // namespace engine
