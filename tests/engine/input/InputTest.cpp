/*
 * Feeds scripted frames of fingers and keys to Input and checks the touches, axes and key changes
 * it derives by comparing one frame with the last. The tests queue their whole script first; each
 * call of next then takes one frame from it.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace {

class InputTest : public ::testing::Test {
 protected:
  // The poll must come first, as it fills the frame that Input then reads.
  void next(float pixelsPerCanvasUnit = 1) {
    script.poll(frame);
    input.beginFrame(frame, pixelsPerCanvasUnit);
  }

  engine::ScriptedInput script;
  engine::FingerDriver finger{script};
  engine::InputFrame frame;
  engine::Input input;
};

TEST_F(InputTest, AFingerBeginsMovesRestsAndEnds) {
  // These calls queue five frames, one for each row of the table below.
  finger.press({100, 200});
  finger.dragTo({130, 160}, 1);
  finger.hold(1);
  finger.release();
  finger.hold(1);

  struct Expected {
    int count;
    engine::TouchPhase phase;
    glm::vec2 delta;
    bool down;
    bool up;
  };
  using P = engine::TouchPhase;
  const Expected frames[] = {
      {1, P::Began, {0, 0}, true, false},       {1, P::Moved, {30, -40}, false, false},
      {1, P::Stationary, {0, 0}, false, false}, {1, P::Ended, {0, 0}, false, true},
      {0, P::Began, {0, 0}, false, false},
  };
  for (const Expected& e : frames) {
    next();
    ASSERT_EQ(input.touchCount(), e.count);
    // With no finger down there is no touch to read, so the phase and delta in the last row are
    // never compared.
    if (e.count > 0) {
      EXPECT_EQ(input.touch(0).phase, e.phase);
      EXPECT_EQ(input.touch(0).deltaPosition, e.delta);
    }
    EXPECT_EQ(input.pointerWentDown(), e.down);
    EXPECT_EQ(input.pointerWentUp(), e.up);
  }
}

TEST_F(InputTest, MouseAxesAreCanvasMovementTimesTheSensitivity) {
  finger.press({100, 100});
  finger.dragTo({110, 95}, 1);
  // Takes in the press, so that the next frame has a position to measure the drag from.
  next(0.5F);
  next(0.5F);  // 10 px right and 5 px down at half scale: 20 and -10 canvas units
  // 20 canvas units give 2, so the sensitivity is 0.1 a unit.
  EXPECT_FLOAT_EQ(input.axis("Mouse X"), 2.0F);
  EXPECT_FLOAT_EQ(input.axis("Mouse Y"), -1.0F);
  EXPECT_EQ(input.axis("Horizontal"), 0.0F);
}

TEST_F(InputTest, TwoFingersKeepTheirOrderAndACancelledFingerEndsOnce) {
  engine::InputFrame two;
  two.fingers = {{4, {10, 10}, false}, {9, {50, 50}, false}};
  script.push(two);
  // The fingers now come in the opposite order, yet finger 4 must stay at index 0, cancelled, with
  // finger 9 after it.
  two.fingers = {{9, {60, 50}, false}, {4, {10, 10}, true}};
  script.push(two);
  two.fingers = {{9, {60, 50}, false}};
  script.push(two);
  next();
  next();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(0).fingerId, 4);
  EXPECT_EQ(input.touch(0).phase, engine::TouchPhase::Canceled);
  EXPECT_EQ(input.touch(1).phase, engine::TouchPhase::Moved);
  next();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).fingerId, 9);
}

TEST_F(InputTest, TheBackKeyReportsItsRelease) {
  engine::InputFrame held;
  held.backHeld = true;
  script.push(held);
  // A frame without the key held is what makes the release.
  script.push(engine::InputFrame{});
  next();
  EXPECT_TRUE(input.backWentDown());
  EXPECT_FALSE(input.backWentUp());
  next();
  EXPECT_TRUE(input.backWentUp());
}

TEST_F(InputTest, ThePhotoKeyGoesDownOnceWhileHeld) {
  engine::InputFrame held;
  held.photoHeld = true;
  script.push(held);
  script.push(held);
  script.push(engine::InputFrame{});
  script.push(held);
  // The second held frame is no new press; the fourth is one, because the key was up in between.
  const bool expected[] = {true, false, false, true};
  for (bool wentDown : expected) {
    next();
    EXPECT_EQ(input.photoWentDown(), wentDown);
  }
}

}  // namespace
