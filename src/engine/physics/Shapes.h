#pragma once

#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// A half-line used for picking and line-of-sight checks.
struct Ray {
  glm::vec3 origin{0, 0, 0};
  glm::vec3 direction{0, 0, -1};  // unit length
};

struct Sphere {
  glm::vec3 center{0, 0, 0};
  float radius = 0.5f;
};

// An oriented box: `rotation` turns the box's own axes into the frame its center is given in.
struct Box {
  glm::vec3 center{0, 0, 0};
  glm::vec3 halfExtents{0.5f, 0.5f, 0.5f};
  glm::quat rotation{1, 0, 0, 0};
};

// World-space shapes from a shape in an object's local space and the object's world placement
// (position, rotation, lossy scale). A negative scale mirrors the center but never the size.
// The sphere's radius grows with the largest absolute scale component, so the sphere always
// covers what it covered before scaling.
Sphere toWorld(const Sphere& local, glm::vec3 position, glm::quat rotation, glm::vec3 scale);
// The box's half extents scale per axis of the object. That is exact when the local box is not
// rotated relative to the object (the usual trigger volume) or the scale is uniform; a rotated
// local box under non-uniform scale would become a parallelepiped, and keeps box form instead.
Box toWorld(const Box& local, glm::vec3 position, glm::quat rotation, glm::vec3 scale);

// Overlap tests between world-space shapes. Touching counts as overlapping, and a shape inside
// another overlaps it. The box pair allows for rounding: gaps below about a millionth of the
// boxes' size, or of their distance from the world origin, count as touching.
bool overlaps(const Sphere& a, const Sphere& b);
bool overlaps(const Sphere& sphere, const Box& box);
bool overlaps(const Box& box, const Sphere& sphere);
bool overlaps(const Box& a, const Box& b);

// Distance along the ray to the first point of the shape at or after the ray's origin, nullopt
// when the ray misses. A ray that starts inside the shape, or on its surface, hits at distance 0.
// Grazing the surface (a tangent ray, a ray along a face) counts as a hit. The direction is
// normalised here, so the distance is in world units even for a sloppy direction; a zero direction
// hits only when the origin is inside.
std::optional<float> raycast(const Ray& ray, const Sphere& sphere);
std::optional<float> raycast(const Ray& ray, const Box& box);

}  // namespace engine
