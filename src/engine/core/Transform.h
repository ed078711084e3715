#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
// World values are derived on demand from the chain of parents. The local-to-world matrix is
// kept once computed, until this transform or one above it changes: every change of a local
// value or of the parent marks it and its whole subtree stale. A stale transform's subtree is
// stale too, so marking stops at a transform that already is.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return owner_; }

  glm::vec3 localPosition() const { return position_; }
  void setLocalPosition(glm::vec3 position) {
    position_ = position;
    invalidateWorld();
  }
  glm::quat localRotation() const { return rotation_; }
  void setLocalRotation(glm::quat rotation) {
    rotation_ = rotation;
    invalidateWorld();
  }
  glm::vec3 localScale() const { return scale_; }
  void setLocalScale(glm::vec3 scale) {
    scale_ = scale;
    invalidateWorld();
  }

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorld() const;
  glm::mat4 worldToLocal() const;

  glm::vec3 position() const;
  void setPosition(glm::vec3 world);
  glm::quat rotation() const;
  void setRotation(glm::quat world);
  // The world scale as the product of the local scales up the chain (exact without rotation).
  glm::vec3 lossyScale() const;

  // Turns by Euler angles in degrees about the object's own axes.
  void rotate(glm::vec3 eulerDegrees);
  // Turns so that the local -Z axis points at `target`.
  void lookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});

  glm::vec3 forward() const;  // world -Z of the object
  glm::vec3 up() const;
  glm::vec3 right() const;
  glm::vec3 transformPoint(glm::vec3 local) const;

  Transform* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  Transform& child(std::size_t index) const { return *children_.at(index); }
  // The first direct child of that name, active or not; nullptr when none.
  Transform* findChild(std::string_view name) const;
  bool isDescendantOf(const Transform& ancestor) const;

  // Moves the object under `parent` (nullptr: to the root). With keepWorldPlacement its world
  // position, rotation and scale stay where they were; without, its local values are kept.
  void setParent(Transform* parent, bool keepWorldPlacement = true);

 private:
  friend class World;

  void invalidateWorld();
  void detachFromParent();

  SceneObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 position_{0, 0, 0};
  glm::quat rotation_{1, 0, 0, 0};
  glm::vec3 scale_{1, 1, 1};
  mutable glm::mat4 world_{1};
  mutable bool worldStale_ = true;
};

}  // namespace engine
