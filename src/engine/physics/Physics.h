#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/Shapes.h"

namespace engine {

class Collider;
class Engine;
class SceneObject;

struct RaycastHit {
  Collider* collider;
  float distance;
  glm::vec3 point;
};

// Trigger volumes and pointer picking.
// - After each physics step, every pair of enabled colliders on active objects, at least one of
//   them a trigger, that overlaps now but did not after the previous step sends onTriggerEnter
//   to the components of both objects. A contact that lasts sends nothing more.
// - A press of the pointer that is not on the UI casts a ray from the main camera through the
//   pointer; the nearest enabled solid collider's object gets onPointerDown, then onPointerDrag
//   every frame while the pointer is held, and onPointerUp on release, even if its collider has
//   been switched off meanwhile.
class Physics {
 public:
  explicit Physics(Engine& engine) : engine_(engine) {}

  // Frame function only.
  void step();
  void processPointer(bool pressOnUi);

  std::optional<RaycastHit> raycast(const Ray& ray) const;
  SceneObject* pressedObject() const { return pressed_.get(); }

 private:
  using Contact = std::pair<std::uint64_t, std::uint64_t>;

  Engine& engine_;
  std::vector<Contact> contacts_;  // sorted
  std::vector<Contact> nextContacts_;
  std::vector<std::pair<Collider*, Collider*>> entered_;
  std::vector<Collider*> live_;
  Ref<SceneObject> pressed_;
};

}  // namespace engine
