#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Squared lengths below this are treated as no direction at all.
constexpr float kDegenerateLengthSquared = 1e-12f;
constexpr float kSameLengthSquared = 1e-10f;

template <typename Vec>
Vec moveTowardsImpl(Vec current, Vec target, float maxDistance) {
  if (!(maxDistance > 0.0f)) {
    return current;
  }
  const Vec delta = target - current;
  const float distanceSquared = glm::dot(delta, delta);
  if (distanceSquared <= maxDistance * maxDistance) {
    return target;
  }
  return current + delta * (maxDistance / std::sqrt(distanceSquared));
}

// The shortest rotation taking unit vector `from` onto unit vector `to`.
glm::quat shortestArc(glm::vec3 from, glm::vec3 to) {
  const float cosine = glm::dot(from, to);
  if (cosine < -1.0f + 1e-6f) {
    // Opposite: any axis perpendicular to `from` works; pick a stable one.
    glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), from);
    if (glm::dot(axis, axis) < 1e-6f) {
      axis = glm::cross(glm::vec3(0, 1, 0), from);
    }
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  // Half-angle form: (1 + cos, sin * axis) normalised, no trigonometry needed.
  const glm::vec3 axis = glm::cross(from, to);
  return glm::normalize(glm::quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

}  // namespace

glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDistance) {
  return moveTowardsImpl(current, target, maxDistance);
}

glm::vec2 moveTowards(glm::vec2 current, glm::vec2 target, float maxDistance) {
  return moveTowardsImpl(current, target, maxDistance);
}

bool approximatelyEqual(glm::vec3 a, glm::vec3 b) {
  const glm::vec3 delta = a - b;
  return glm::dot(delta, delta) < kSameLengthSquared;
}

glm::quat eulerDegrees(glm::vec3 degrees) {
  // A turn of nothing about an axis is the identity, and multiplying by it changes nothing: the
  // animations turn about one axis at a time, so most of the sines here would be of zero.
  const glm::vec3 radians = glm::radians(degrees);
  glm::quat turned(1, 0, 0, 0);
  if (radians.y != 0) turned = glm::angleAxis(radians.y, glm::vec3(0, 1, 0));
  if (radians.x != 0) turned = turned * glm::angleAxis(radians.x, glm::vec3(1, 0, 0));
  if (radians.z != 0) turned = turned * glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
  return turned;
}

glm::quat lookRotation(glm::vec3 forward, glm::vec3 up) {
  const float forwardLengthSquared = glm::dot(forward, forward);
  if (forwardLengthSquared < kDegenerateLengthSquared) {
    return glm::quat(1, 0, 0, 0);
  }
  const glm::vec3 back = -forward / std::sqrt(forwardLengthSquared);
  const glm::vec3 side = glm::cross(up, back);
  const float sideLengthSquared = glm::dot(side, side);
  // Relative to |up|, so a long or short up vector decides parallelism the same way; a zero up
  // always counts as parallel.
  if (sideLengthSquared <= 1e-10f * glm::dot(up, up)) {
    return shortestArc(glm::vec3(0, 0, -1), -back);
  }
  const glm::vec3 right = side / std::sqrt(sideLengthSquared);
  const glm::vec3 trueUp = glm::cross(back, right);
  return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, back)));
}

glm::quat normalizedLerp(glm::quat a, glm::quat b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (glm::dot(a, b) < 0.0f) {
    b = -b;
  }
  const glm::quat blend = a * (1.0f - t) + b * t;
  const float lengthSquared = glm::dot(blend, blend);
  if (lengthSquared < kDegenerateLengthSquared) {
    return glm::quat(1, 0, 0, 0);
  }
  return blend / std::sqrt(lengthSquared);
}

}  // namespace engine
