#pragma once

#include <array>

#include "platform/render/RenderQuality.h"

namespace platform {

// Moves between the quality levels to hold sixty frames a second. It steps down when the
// median frame of a short window is late, or at once when the last few frames are far late (a
// show has begun that the level cannot carry: waiting out the window would stutter through
// its first second), and up again only after a long run of windows on time; a step up that
// turns out too slow (the last few frames not on time, before it has held) goes back at once
// and doubles the wait before the next try, so the level settles instead of flickering
// between two. A level keeps frames a little late (a fifth) rather than flicker, but neither
// tries the next from there nor takes a try up that is: fifty-five frames a second are not
// worth the finer look. The median lets a lone stall (a scene being built) pass without a
// change.
class AdaptiveQuality {
 public:
  static constexpr double kTargetSeconds = 1.0 / 60;
  // A window's median this much over the target is too slow.
  static constexpr double kSlowShare = 1.2;
  // A median within this share of the target is on time (a paced frame overshoots its sleep a
  // little): it counts toward a try up, and a try up must keep to it.
  static constexpr double kOnTimeShare = 1.05;
  static constexpr int kWindowFrames = 30;
  // The median of this many frames this much over the target steps down without waiting for
  // the window's end.
  static constexpr int kQuickFrames = 10;
  static constexpr double kFarLateShare = 1.5;
  // Frames on time before the first try of the next level up.
  static constexpr int kFirstProbeFrames = 300;
  static constexpr int kLongestProbeFrames = 4800;
  // Frames on time after a step up that show the new level holds.
  static constexpr int kConfirmFrames = 120;

  explicit AdaptiveQuality(QualityLevel start = QualityLevel::High) : level_(start) {}

  // One frame's length, from the start of the last frame to the start of this one. True when
  // the level changed.
  bool addFrame(double seconds);
  QualityLevel level() const { return level_; }
  // The last level that held: the level, or while a step up has yet to hold, the one below.
  QualityLevel held() const;

 private:
  bool step(int by);
  bool stepDown();

  QualityLevel level_;
  std::array<double, kWindowFrames> window_{};
  int windowFrames_ = 0;
  int framesOnTime_ = 0;
  int probeFrames_ = kFirstProbeFrames;
  bool probing_ = false;  // the level was just raised: too slow now means back down
};

}  // namespace platform
