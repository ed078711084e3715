/*
 * Drives the clock with made-up frame lengths and checks the fixed steps, the time scale and the
 * cap on long frames. A frame must begin before its fixed steps are taken, and time too short for
 * a step stays for the next frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"

namespace {

TEST(TimeTest, PhysicsStepsComeFromLeftoverTimeAndCatchUpIsCapped) {
  struct Case {
    double frame;
    std::vector<int> stepsPerFrame;
  };
  // At 0.05 s a frame, two steps of 0.02 s leave 0.01 s; the next frame then has 0.06 s, enough
  // for three.
  const Case cases[] = {
      {1.0 / 60.0, {0, 1, 1, 1, 1, 1}},  // 0.1 s in 1/60 s frames: five 0.02 s steps
      {0.02, {1, 1, 1}},
      {0.05, {2, 3, 2, 3}},  // the half steps carry over
      {0.3, {5, 5}},         // 15 steps owed, 5 taken, the rest forgotten
  };
  for (const Case& c : cases) {
    engine::Time time;
    std::vector<int> steps;
    for (std::size_t i = 0; i < c.stepsPerFrame.size(); ++i) {
      time.beginFrame(c.frame);
      steps.push_back(time.takeFixedSteps());
    }
    EXPECT_EQ(steps, c.stepsPerFrame) << "frames of " << c.frame << " s";
  }
}

TEST(TimeTest, FixedStepsReportTheirOwnClockAndScaleLeavesUnscaledTimeAlone) {
  engine::Time time;
  time.setTimeScale(0.5);
  time.beginFrame(0.1);
  EXPECT_DOUBLE_EQ(time.deltaTime(), 0.05);
  EXPECT_DOUBLE_EQ(time.unscaledDeltaTime(), 0.1);
  EXPECT_DOUBLE_EQ(time.unscaledTime(), 0.1);
  // The scaled frame is 0.05 s, which holds two steps and leaves 0.01 s.
  ASSERT_EQ(time.takeFixedSteps(), 2);
  time.beginFixedStep();
  // Inside a fixed step both readings are the step's own; ending it brings back the frame's 0.05
  // s.
  EXPECT_DOUBLE_EQ(time.deltaTime(), 0.02);
  EXPECT_DOUBLE_EQ(time.time(), 0.02);
  time.endFixedStep();
  EXPECT_DOUBLE_EQ(time.time(), 0.05);
  EXPECT_EQ(time.frameCount(), 1);

  time.setTimeScale(1);
  time.beginFrame(5.0);  // a stall: the frame is capped
  EXPECT_DOUBLE_EQ(time.deltaTime(), engine::Time::kMaxFrameTime);
}

TEST(TimeTest, AScaleChangedDuringAFrameCountsFromTheNext) {
  engine::Time time;
  time.beginFrame(0.1);
  time.setTimeScale(0);
  EXPECT_EQ(time.frameTimeScale(), 1.0) << "this frame's time went on at the old scale";
  EXPECT_DOUBLE_EQ(time.deltaTime(), 0.1);
  time.beginFrame(0.1);
  EXPECT_EQ(time.frameTimeScale(), 0.0);
  EXPECT_DOUBLE_EQ(time.deltaTime(), 0.0);
  // Unscaled time goes on through the frame at scale zero: 0.1 s twice.
  EXPECT_DOUBLE_EQ(time.unscaledTime(), 0.2);
}

}  // namespace
