#pragma once

#include "engine/app/AppServices.h"
#include "platform/ads/DeliveryQueue.h"
#include "platform/ads/FullScreen.h"
#include "platform/ads/SimulatedAdsOptions.h"
#include "platform/ads/SimulatedBanner.h"
#include "platform/ads/SimulatedInterstitial.h"
#include "platform/ads/SimulatedMobileAds.h"
#include "platform/ads/SimulatedPlacement.h"
#include "platform/ads/SimulatedRewardedInterstitial.h"
#include "platform/ads/SimulatedRewardedVideoAds.h"

// Both ad networks played locally: no ad is fetched and nothing is drawn. Loads succeed or fail
// after a simulated delay, full-screen ads occupy one simulated screen until they are resolved
// (at once, after a delay, or by whatever UI draws them), and every result is delivered in the
// frame's ad step. Each test harness owns one; the ads and networks are in platform/ads/.
namespace platform {

// Both networks with their shared options and screen; hand mobileAds() and rewardedVideoAds()
// to the engine.
class SimulatedAds {
 public:
  explicit SimulatedAds(SimulatedAdsOptions options = {});
  SimulatedAds(const SimulatedAds&) = delete;
  SimulatedAds& operator=(const SimulatedAds&) = delete;

  SimulatedAdsOptions& options() { return options_; }
  // Both networks are online exactly when the device reports a network.
  void followReachability(const engine::AppServices& app);
  SimulatedMobileAds& mobileAds() { return mobileAds_; }
  SimulatedRewardedVideoAds& rewardedVideoAds() { return rewardedVideoAds_; }

  // The full-screen ad waiting on the screen, if any.
  const PendingShow* pendingShow() const { return screen_.current(); }
  // Ends the pending show as the player did: its result arrives in the next ad step. False when
  // nothing is on screen.
  bool resolvePendingShow(engine::ShowResult outcome) { return screen_.resolve(outcome); }

 private:
  SimulatedAdsOptions options_;
  simulated::FullScreen screen_;
  simulated::DeliveryQueue mobileQueue_;
  simulated::DeliveryQueue videoQueue_;
  SimulatedMobileAds mobileAds_{{options_, mobileQueue_, screen_}};
  SimulatedRewardedVideoAds rewardedVideoAds_{{options_, videoQueue_, screen_}};
};

}  // namespace platform
