#include "platform/render/AdaptiveQuality.h"

#include <algorithm>

namespace platform {

bool AdaptiveQuality::step(int by) {
  const int next = std::clamp(static_cast<int>(level_) + by, static_cast<int>(QualityLevel::Low),
                              static_cast<int>(QualityLevel::High));
  framesOnTime_ = 0;
  if (next == static_cast<int>(level_)) return false;
  level_ = static_cast<QualityLevel>(next);
  return true;
}

bool AdaptiveQuality::addFrame(double seconds) {
  window_[static_cast<std::size_t>(windowFrames_)] = seconds;
  if (++windowFrames_ < kWindowFrames) return false;
  windowFrames_ = 0;
  const auto middle = window_.begin() + kWindowFrames / 2;
  std::nth_element(window_.begin(), middle, window_.end());
  if (*middle > kTargetSeconds * kSlowShare) {
    // A failed try up waits twice as long before the next one.
    if (probing_) probeFrames_ = std::min(probeFrames_ * 2, kLongestProbeFrames);
    probing_ = false;
    return step(-1);
  }
  framesOnTime_ += kWindowFrames;
  if (probing_ && framesOnTime_ >= kConfirmFrames) probing_ = false;
  if (framesOnTime_ < probeFrames_ || level_ == QualityLevel::High) return false;
  probing_ = true;
  return step(+1);
}

}  // namespace platform
