#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Shapes.h"

namespace engine {

// A collision volume on an object, in its local space. A trigger reports the colliders that
// enter it; a solid collider can be touched by triggers and picked by the pointer. Switching
// the component off takes it out of both.
class Collider : public Component {
 public:
  enum class Shape { Sphere, Box };

  Shape shape = Shape::Box;
  glm::vec3 center{0, 0, 0};
  glm::vec3 size{1, 1, 1};  // box
  float radius = 0.5F;      // sphere
  bool isTrigger = false;

  Collider() : serial_(nextSerial_++) {}

  Sphere worldSphere() const;
  Box worldBox() const;
  bool overlaps(const Collider& other) const;
  std::optional<float> raycast(const Ray& ray) const;

  // Creation order, also after this collider's memory is reused: the key of a contact.
  std::uint64_t serial() const { return serial_; }

 private:
  static inline std::uint64_t nextSerial_ = 1;
  std::uint64_t serial_;
};

}  // namespace engine
