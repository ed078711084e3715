#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Added to every |cos| between box axes in the separating axis test. When two edges are (nearly)
// parallel their cross product is (nearly) zero and both sides of the comparison are rounding
// noise; the slack keeps such noise from inventing a separation. It widens each box by about a
// millionth of its size, far below anything visible.
constexpr float kAxisSlack = 1e-6f;

// Centers are only as precise as their coordinates, so boxes placed to touch far from the origin
// can come out a few rounding steps apart. Gaps below this fraction of the largest coordinate
// still count as touching (about 0.1 mm at 100 m).
constexpr float kPositionSlack = 1e-6f;

// Direction components smaller than this are treated as parallel to a box face.
constexpr float kParallel = 1e-12f;

glm::vec3 normalizedOrZero(glm::vec3 v) {
  const float lengthSquared = glm::dot(v, v);
  if (lengthSquared == 0.0f) {
    return glm::vec3(0.0f);
  }
  return v / std::sqrt(lengthSquared);
}

}  // namespace

Sphere toWorld(const Sphere& local, glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
  const glm::vec3 size = glm::abs(scale);
  return Sphere{position + rotation * (scale * local.center),
                local.radius * std::max({size.x, size.y, size.z})};
}

Box toWorld(const Box& local, glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
  return Box{position + rotation * (scale * local.center), local.halfExtents * glm::abs(scale),
             glm::normalize(rotation * local.rotation)};
}

bool overlaps(const Sphere& a, const Sphere& b) {
  const glm::vec3 delta = b.center - a.center;
  const float reach = a.radius + b.radius;
  return glm::dot(delta, delta) <= reach * reach;
}

bool overlaps(const Sphere& sphere, const Box& box) {
  // In the box's own frame the box is axis aligned and the nearest point is a clamp.
  const glm::vec3 local = glm::inverse(box.rotation) * (sphere.center - box.center);
  const glm::vec3 nearest = glm::clamp(local, -box.halfExtents, box.halfExtents);
  const glm::vec3 gap = local - nearest;
  return glm::dot(gap, gap) <= sphere.radius * sphere.radius;
}

bool overlaps(const Box& box, const Sphere& sphere) {
  return overlaps(sphere, box);
}

bool overlaps(const Box& a, const Box& b) {
  // Separating axis test in a's frame: the three face normals of each box and the nine cross
  // products of their edges. The boxes are apart exactly when one of those axes separates them.
  const glm::mat3 axesA = glm::mat3_cast(glm::normalize(a.rotation));
  const glm::mat3 axesB = glm::mat3_cast(glm::normalize(b.rotation));
  const glm::vec3& ea = a.halfExtents;
  const glm::vec3& eb = b.halfExtents;

  // r[i][j]: b's axis j expressed in a's axis i. Note the first index is a's axis here, unlike
  // glm's column-first mat3 indexing.
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(axesA[i], axesB[j]);
      absR[i][j] = std::abs(r[i][j]) + kAxisSlack;
    }
  }
  const glm::vec3 worldOffset = b.center - a.center;
  const glm::vec3 reach = glm::max(glm::abs(a.center), glm::abs(b.center));
  const float slack = kPositionSlack * std::max({reach.x, reach.y, reach.z});
  const float t[3] = {glm::dot(worldOffset, axesA[0]), glm::dot(worldOffset, axesA[1]),
                      glm::dot(worldOffset, axesA[2])};

  // a's face normals.
  for (int i = 0; i < 3; ++i) {
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::abs(t[i]) > ea[i] + rb + slack) {
      return false;
    }
  }
  // b's face normals.
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    const float distance = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(distance) > ra + eb[j] + slack) {
      return false;
    }
  }
  // Edge pairs: axis = a_i x b_j, written out with the indices cycled.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      const float distance = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::abs(distance) > ra + rb + slack) {
        return false;
      }
    }
  }
  return true;
}

std::optional<float> raycast(const Ray& ray, const Sphere& sphere) {
  const glm::vec3 direction = normalizedOrZero(ray.direction);
  const glm::vec3 fromCenter = ray.origin - sphere.center;
  const float c = glm::dot(fromCenter, fromCenter) - sphere.radius * sphere.radius;
  if (c <= 0.0f) {
    return 0.0f;
  }
  const float b = glm::dot(fromCenter, direction);
  if (b >= 0.0f) {
    return std::nullopt;  // outside and not heading towards the center
  }
  const float discriminant = b * b - c;
  if (discriminant < 0.0f) {
    return std::nullopt;
  }
  return std::max(0.0f, -b - std::sqrt(discriminant));
}

std::optional<float> raycast(const Ray& ray, const Box& box) {
  // Slab test in the box's own frame. The rotation is rigid, so distances carry over unchanged.
  const glm::quat toLocal = glm::inverse(glm::normalize(box.rotation));
  const glm::vec3 origin = toLocal * (ray.origin - box.center);
  const glm::vec3 direction = toLocal * normalizedOrZero(ray.direction);
  float nearest = 0.0f;
  float farthest = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const float extent = box.halfExtents[axis];
    if (std::abs(direction[axis]) < kParallel) {
      if (origin[axis] < -extent || origin[axis] > extent) {
        return std::nullopt;
      }
      continue;
    }
    const float inverse = 1.0f / direction[axis];
    float enter = (-extent - origin[axis]) * inverse;
    float leave = (extent - origin[axis]) * inverse;
    if (enter > leave) {
      std::swap(enter, leave);
    }
    nearest = std::max(nearest, enter);
    farthest = std::min(farthest, leave);
    if (nearest > farthest) {
      return std::nullopt;
    }
  }
  return nearest;
}

}  // namespace engine
