#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::beginFrame(double frameSeconds) {
  const double unscaled = std::clamp(frameSeconds, 0.0, kMaxFrameTime);
  unscaledDeltaTime_ = unscaled;
  unscaledTime_ += unscaled;
  frameTimeScale_ = timeScale_;
  deltaTime_ = unscaled * timeScale_;
  time_ += deltaTime_;
  accumulator_ += deltaTime_;
  ++frameCount_;
}

int Time::takeFixedSteps() {
  if (fixedStep_ <= 0) return 0;
  // Capped catch-up: a long frame runs at most kMaxStepsPerFrame steps and forgets the rest,
  // so a stall never snowballs into ever longer frames.
  accumulator_ = std::min(accumulator_, fixedStep_ * kMaxStepsPerFrame);
  int steps = 0;
  // A step due within the tolerance is taken, so 50 frames of 0.02 s give exactly 50 steps.
  while (accumulator_ + kTimeTolerance >= fixedStep_ && steps < kMaxStepsPerFrame) {
    accumulator_ -= fixedStep_;
    ++steps;
  }
  accumulator_ = std::max(accumulator_, 0.0);
  return steps;
}

void Time::beginFixedStep() {
  fixedTime_ += fixedStep_;
  inFixedStep_ = true;
}

}  // namespace engine
