/*
 * Places a collider's local shape in the world and answers overlap and ray queries with it. Each
 * query builds the world shape anew from the transform, so no cached shape has to be refreshed
 * after a move.
 */
#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"

namespace engine {

Sphere Collider::worldSphere() const {
  const Transform& own = transform();
  return toWorld(Sphere{center, radius}, own.position(), own.rotation(), own.lossyScale());
}

Box Collider::worldBox() const {
  const Transform& own = transform();
  // size holds full edge lengths while Box wants half extents, so an edge of 1 becomes 0.5. The
  // identity rotation keeps the box aligned with the object's own axes.
  return toWorld(Box{center, size * 0.5F, glm::quat(1, 0, 0, 0)}, own.position(), own.rotation(),
                 own.lossyScale());
}

bool Collider::overlaps(const Collider& other) const {
  if (shape == Shape::Sphere) {
    return other.shape == Shape::Sphere ? engine::overlaps(worldSphere(), other.worldSphere())
                                        : engine::overlaps(worldSphere(), other.worldBox());
  }
  return other.shape == Shape::Sphere ? engine::overlaps(worldBox(), other.worldSphere())
                                      : engine::overlaps(worldBox(), other.worldBox());
}

std::optional<float> Collider::raycast(const Ray& ray) const {
  return shape == Shape::Sphere ? engine::raycast(ray, worldSphere())
                                : engine::raycast(ray, worldBox());
}

}  // namespace engine
