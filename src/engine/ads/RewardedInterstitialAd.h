#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/ads/AdEvent.h"

namespace engine {

// A full-screen ad that grants a reward when watched; handed out already loaded.
class RewardedInterstitialAd {
 public:
  using RewardEarned = std::function<void(const Reward&)>;

  explicit RewardedInterstitialAd(std::string_view adUnitId) : adUnitId_(adUnitId) {}
  virtual ~RewardedInterstitialAd() = default;
  RewardedInterstitialAd(const RewardedInterstitialAd&) = delete;
  RewardedInterstitialAd& operator=(const RewardedInterstitialAd&) = delete;

  const std::string& adUnitId() const { return adUnitId_; }

  AdEvent<RewardedInterstitialAd, AdErrorEventArgs> onAdFailedToPresentFullScreenContent;
  AdEvent<RewardedInterstitialAd, AdEventArgs> onAdDidPresentFullScreenContent;
  AdEvent<RewardedInterstitialAd, AdEventArgs> onAdDidDismissFullScreenContent;
  AdEvent<RewardedInterstitialAd, AdValueEventArgs> onPaidEvent;

  // Each ad can be presented once; `rewardEarned` runs when the player has earned the reward,
  // before the dismissed event.
  virtual void show(RewardEarned rewardEarned) = 0;
  virtual void destroy() = 0;

 private:
  std::string adUnitId_;
};

}  // namespace engine
