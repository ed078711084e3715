/*
 * Checks the direction, rate and axis of a steady spin by running it for a quarter turn and
 * comparing the result both as a rotation and as a forward vector.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/EngineFixture.h"
#include "engine/core/MathUtil.h"
#include "game/play/Rotator.h"

namespace {

// The absolute value is needed because a quaternion and its negative describe the same rotation.
bool sameRotation(glm::quat a, glm::quat b) {
  return std::abs(glm::dot(glm::normalize(a), glm::normalize(b))) > 1 - 1e-6F;
}

TEST(RotatorTest, TurnsAHundredDegreesASecondTheNegativeWayAboutItsOwnY) {
  enginetest::EngineHarness harness;
  engine::SceneObject& spinner = harness.engine().createObject("Spinner");
  // The tilt separates the object's own y axis from the world's, so turning about the wrong one
  // would fail.
  const glm::quat tilt = engine::eulerDegrees({0, 0, 30});
  spinner.transform().setLocalRotation(tilt);
  spinner.addComponent<game::Rotator>();
  harness.step(54);  // 0.9 s: a quarter turn
  EXPECT_TRUE(
      sameRotation(spinner.transform().localRotation(), tilt * engine::eulerDegrees({0, -90, 0})));
  // Seen from the object itself, its forward has swung from -Z to +X.
  const glm::vec3 forward = glm::inverse(tilt) * spinner.transform().forward();
  EXPECT_NEAR(forward.x, 1.0F, 1e-4F);
  EXPECT_NEAR(forward.y, 0.0F, 1e-4F);
  EXPECT_NEAR(forward.z, 0.0F, 1e-4F);
}

}  // namespace
