#pragma once

#include <memory>
#include <optional>
#include <string>

#include "config/AdSettings.h"
#include "engine/ads/AdEvent.h"
#include "engine/ads/RewardedInterstitialAd.h"
#include "engine/core/Component.h"

namespace game {

// Keeps a rewarded interstitial of the first ad network loaded and logs what happens to it.
// Nothing in the game presents it yet; when something does, a failed presentation re-arms the
// reward popups and the ad is loaded again.
class RVInter : public engine::Component {
 public:
  // Read by tests.
  const std::shared_ptr<engine::RewardedInterstitialAd>& loadedAd() const {
    return rewardedInterstitialAd;
  }

 protected:
  void awake() override;
  void start() override;

 private:
  void LoadAds();
  void adLoadCallback(std::shared_ptr<engine::RewardedInterstitialAd> ad,
                      const std::optional<std::string>& error);
  void HandleAdFailedToPresent(engine::RewardedInterstitialAd& sender,
                               const engine::AdErrorEventArgs& args);
  void HandleAdDidPresent(engine::RewardedInterstitialAd& sender, const engine::AdEventArgs& args);
  void HandleAdDidDismiss(engine::RewardedInterstitialAd& sender, const engine::AdEventArgs& args);
  void HandlePaidEvent(engine::RewardedInterstitialAd& sender,
                       const engine::AdValueEventArgs& args);
  // The reward of a presented ad; to be handed to the network by whatever presents the ad.
  void userEarnedRewardCallback(const engine::Reward& reward);

  std::shared_ptr<engine::RewardedInterstitialAd> rewardedInterstitialAd;
  std::string adUnitId{settings::kRewardedInterstitialAdUnit};
};

}  // namespace game
