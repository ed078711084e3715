/*
 * Declares an ad whose state is two one-way flags: once either shown_ or destroyed_ is set,
 * further shows are refused.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ads/RewardedInterstitialAd.h"
#include "platform/ads/NetworkContext.h"

namespace platform {

// A rewarded interstitial of the first network, handed out loaded; it can be shown once.
class SimulatedRewardedInterstitial final
    : public engine::RewardedInterstitialAd,
      public std::enable_shared_from_this<SimulatedRewardedInterstitial> {
 public:
  // The amount in the paid event, in millionths: 1500 is 0.0015 USD.
  static constexpr std::int64_t kImpressionMicros = 1500;

  SimulatedRewardedInterstitial(std::string_view adUnitId, simulated::NetworkContext context)
      : engine::RewardedInterstitialAd(adUnitId), context_(context) {}

  // The ad must be owned by a shared_ptr, because show calls shared_from_this to keep it alive for
  // its queued results.
  void show(RewardEarned rewardEarned) override;
  void destroy() override { destroyed_ = true; }

  bool isDestroyed() const { return destroyed_; }
  bool wasShown() const { return shown_; }

 private:
  void failToPresent(const std::string& message);

  simulated::NetworkContext context_;
  bool shown_ = false;
  bool destroyed_ = false;
};

}  // namespace platform
