#pragma once

#include <cstdint>

namespace engine {

// How near two times of the game may be and still count as the same moment, in every comparison
// of times: frame times are sums of doubles, which drift by rounding (after an hour of 1/60 s
// frames by far less than this), while no game time is meant to be this short.
constexpr double kTimeTolerance = 1e-6;

// The one clock of the game. Gameplay reads time only from here; the frame function advances it.
// Inside a physics step, time() and deltaTime() report the fixed-step clock, so code written
// for either callback reads the step it is in.
class Time {
 public:
  static constexpr double kDefaultFixedStep = 0.02;
  static constexpr int kMaxStepsPerFrame = 5;
  static constexpr double kMaxFrameTime = 1.0 / 3.0;

  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  double deltaTime() const { return inFixedStep_ ? fixedStep_ : deltaTime_; }
  double unscaledTime() const { return unscaledTime_; }
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double fixedDeltaTime() const { return fixedStep_; }
  double fixedTime() const { return fixedTime_; }
  double timeScale() const { return timeScale_; }
  // The scale this frame's time went on by. Motions that step once a frame follow it rather
  // than timeScale(), so a scale changed during a frame counts from the next, as time does.
  double frameTimeScale() const { return frameTimeScale_; }
  std::int64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

  void setFixedDeltaTime(double seconds) { fixedStep_ = seconds; }
  void setTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }

  // Frame function only.
  void beginFrame(double frameSeconds);
  int takeFixedSteps();  // how many physics steps this frame owes, at most kMaxStepsPerFrame
  void beginFixedStep();
  void endFixedStep() { inFixedStep_ = false; }

 private:
  double time_ = 0;
  double deltaTime_ = 0;
  double unscaledTime_ = 0;
  double unscaledDeltaTime_ = 0;
  double fixedStep_ = kDefaultFixedStep;
  double fixedTime_ = 0;
  double accumulator_ = 0;
  double timeScale_ = 1;
  double frameTimeScale_ = 1;
  std::int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
