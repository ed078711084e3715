#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Steps from `current` straight towards `target` by at most `maxDistance`. When the target is
// within reach the answer is `target` itself, bit for bit, so a mover arrives exactly and can
// compare positions with ==. A zero or negative step never moves: a negative maxDistance is
// treated as zero rather than walking away from the target.
glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDistance);
glm::vec2 moveTowards(glm::vec2 current, glm::vec2 target, float maxDistance);

// The engine's equality for positions and directions: the squared distance is below 1e-10
// (so points closer than 1e-5 apart are the same point).
bool approximatelyEqual(glm::vec3 a, glm::vec3 b);

// Rotation from Euler angles in degrees (x = pitch, y = yaw, z = roll). The turns are applied to
// a vector about the fixed world axes in the order z, then x, then y, which is the same as
// yaw * pitch * roll: the yaw about y is outermost, so pitching never tilts the yaw axis.
glm::quat eulerDegrees(glm::vec3 degrees);

// The rotation whose local -Z points along `forward` and whose local +Y leans towards `up`.
// A zero `forward` gives the identity. When `forward` is parallel to `up` (or `up` is zero) there
// is no single answer; the result is then the shortest turn that brings -Z onto `forward`, which
// for the default up is a plain pitch (looking straight down keeps +Y towards -Z).
glm::quat lookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});

// Normalised linear interpolation from `a` to `b`, `t` clamped to [0, 1], along the shorter way
// round (b is negated when the two lie in opposite hemispheres). Always returns a unit quaternion.
glm::quat normalizedLerp(glm::quat a, glm::quat b, float t);

}  // namespace engine
