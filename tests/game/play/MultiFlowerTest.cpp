/*
 * Follows a wheel's speed, in degrees per frame, through its life: still until lit, climbing to a
 * cap of 55, then slowing to a stop once finished. Wheel::spin() runs one frame and checks the
 * turn against the speed, while the tests check the speed itself. A test runs one frame before
 * lighting the wheel, because the start sets the speed to 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/EngineFixture.h"
#include "engine/core/MathUtil.h"
#include "game/play/MultiFlower.h"

namespace {

// A wheel tilted onto its side, so that a turn about its own z differs from one about the
// world's.
struct Wheel {
  Wheel() {
    engine::SceneObject& object = harness.engine().createObject("Chakri");
    object.transform().setLocalRotation(kTilt);
    flower = &object.addComponent<game::MultiFlower>();
  }

  // One frame; checks that the wheel turned by exactly this frame's speed about its own z.
  void spin() {
    const glm::quat before = flower->transform().localRotation();
    harness.step();
    // Multiplying on the right turns about the wheel's own axis; on the left it would be the
    // parent's. The speed is read after the step because a frame first updates it and then turns
    // by the new value.
    const glm::quat expected = before * engine::eulerDegrees({0, 0, flower->speed});
    const glm::quat actual = glm::normalize(flower->transform().localRotation());
    EXPECT_GT(std::abs(glm::dot(actual, glm::normalize(expected))), 1 - 1e-6F);
  }

  static inline const glm::quat kTilt = engine::eulerDegrees({90, 0, 0});
  enginetest::EngineHarness harness;
  game::MultiFlower* flower = nullptr;
};

TEST(MultiFlowerTest, AWheelNotLitStaysStill) {
  Wheel wheel;
  // A nonzero increase, so that a wheel which wrongly ran would show it in its speed.
  wheel.flower->IncreaseSpeed = 2;
  wheel.harness.step(10);
  EXPECT_EQ(wheel.flower->speed, 1.0F) << "start sets the speed to 1";
  EXPECT_EQ(wheel.flower->transform().localRotation(), Wheel::kTilt);
  wheel.flower->isFinished = true;  // finished but never lit: still nothing
  wheel.harness.step(10);
  EXPECT_EQ(wheel.flower->speed, 1.0F);
}

struct SpinCase {
  float increase;
  std::vector<std::pair<int, float>> speedAfterFrame;  // spinning frame (1-based), speed
};

TEST(MultiFlowerTest, TheSpeedClimbsByItsIncreaseUpToTheCap) {
  // From 1, an increase of 2 gives 1 + 27 * 2 = 55 in frame 27, and 0.5 gets there in frame 108.
  const std::vector<SpinCase> cases = {
      {0, {{1, 1}, {30, 1}, {200, 1}}},
      {2, {{1, 3}, {26, 53}, {27, 55}, {28, 55}, {100, 55}}},
      {0.5F, {{1, 1.5F}, {107, 54.5F}, {108, 55}, {150, 55}}},
  };
  for (const SpinCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "increase " << c.increase);
    Wheel wheel;
    wheel.flower->IncreaseSpeed = c.increase;
    wheel.harness.step();  // started, not yet lit
    wheel.flower->canRotate = true;
    int frame = 0;
    for (const auto& [at, speed] : c.speedAfterFrame) {
      // Frames carry on from the previous entry, so the entries of a case must be in ascending
      // order.
      while (frame < at) {
        wheel.spin();
        ++frame;
      }
      EXPECT_NEAR(wheel.flower->speed, speed, 1e-4F) << "after spinning frame " << at;
    }
  }
}

// The frames to stop are the starting speed divided by 0.035, rounded up: 1 / 0.035 = 28.6 gives
// 29, and 55 / 0.035 = 1571.4 gives 1572. Forty frames at an increase of 2 are enough to reach the
// cap.
struct SlowCase {
  float increase;
  int spinFrames;    // before it is finished
  int framesToStop;  // the first frame at speed 0 once finished
};

TEST(MultiFlowerTest, AFinishedWheelSlowsToAStopAndNeverBelow) {
  const std::vector<SlowCase> cases = {
      {0, 5, 29},     // from 1 degree per frame
      {2, 40, 1572},  // from the cap
  };
  for (const SlowCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "increase " << c.increase);
    Wheel wheel;
    wheel.flower->IncreaseSpeed = c.increase;
    wheel.harness.step();
    wheel.flower->canRotate = true;
    for (int i = 0; i < c.spinFrames; ++i)
      wheel.spin();
    wheel.flower->isFinished = true;
    int stoppedAt = -1;
    // Runs 50 frames past the expected stop to show that the speed stays at 0.
    for (int frame = 1; frame <= c.framesToStop + 50; ++frame) {
      const float before = wheel.flower->speed;
      wheel.spin();
      EXPECT_GE(wheel.flower->speed, 0.0F);
      if (before > 0) {
        // The last step is cut short: from 1, after 28 frames 0.02 is left, and the next frame
        // gives 0 instead of -0.015.
        EXPECT_NEAR(wheel.flower->speed, std::max(before - 0.035F, 0.0F), 1e-6F);
      }
      if (stoppedAt < 0 && wheel.flower->speed == 0) stoppedAt = frame;
    }
    EXPECT_EQ(stoppedAt, c.framesToStop);
    const glm::quat still = wheel.flower->transform().localRotation();
    wheel.harness.step(5);
    EXPECT_EQ(wheel.flower->transform().localRotation(), still);
  }
}

TEST(MultiFlowerTest, FinishedWinsOverSpinningUp) {
  Wheel wheel;
  wheel.flower->IncreaseSpeed = 2;
  wheel.harness.step();
  wheel.flower->canRotate = true;
  wheel.flower->isFinished = true;
  wheel.spin();
  // Spinning up would have given 3 here; slowing down gives 0.965.
  EXPECT_NEAR(wheel.flower->speed, 1 - 0.035F, 1e-6F);
  for (int i = 0; i < 100; ++i)
    wheel.spin();
  EXPECT_EQ(wheel.flower->speed, 0.0F);
}

}  // namespace
