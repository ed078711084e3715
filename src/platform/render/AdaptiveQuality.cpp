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

QualityLevel AdaptiveQuality::held() const {
  return probing_ ? static_cast<QualityLevel>(static_cast<int>(level_) - 1) : level_;
}

bool AdaptiveQuality::stepDown() {
  // A failed try up waits twice as long before the next one.
  if (probing_) probeFrames_ = std::min(probeFrames_ * 2, kLongestProbeFrames);
  probing_ = false;
  windowFrames_ = 0;
  return step(-1);
}

bool AdaptiveQuality::addFrame(double seconds) {
  window_[static_cast<std::size_t>(windowFrames_)] = seconds;
  ++windowFrames_;
  if (windowFrames_ % kQuickFrames == 0 && level_ != QualityLevel::Low) {
    std::array<double, kQuickFrames> last{};
    std::copy_n(window_.begin() + (windowFrames_ - kQuickFrames), kQuickFrames, last.begin());
    const auto middle = last.begin() + kQuickFrames / 2;
    std::nth_element(last.begin(), middle, last.end());
    // A try up that is not on time before it has held goes back at once.
    if (*middle > kTargetSeconds * (probing_ ? kOnTimeShare : kFarLateShare)) return stepDown();
  }
  if (windowFrames_ < kWindowFrames) return false;
  windowFrames_ = 0;
  const auto middle = window_.begin() + kWindowFrames / 2;
  std::nth_element(window_.begin(), middle, window_.end());
  if (*middle > kTargetSeconds * (probing_ ? kOnTimeShare : kSlowShare)) return stepDown();
  if (*middle > kTargetSeconds * kOnTimeShare) {  // kept, but not on time: the run starts again
    framesOnTime_ = 0;
    return false;
  }
  framesOnTime_ += kWindowFrames;
  if (probing_ && framesOnTime_ >= kConfirmFrames) probing_ = false;
  if (framesOnTime_ < probeFrames_ || level_ == QualityLevel::High) return false;
  probing_ = true;
  return step(+1);
}

}  // namespace platform
