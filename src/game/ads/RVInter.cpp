/*
 * Loads a rewarded interstitial at start and subscribes to its events when the load callback
 * delivers it. A failed presentation and an earned reward both end in another load, while the
 * other events are only logged. The music setting and the reward flags are shared with the
 * rewarded video code through the `rewarded` functions.
 */
#include "game/ads/RVInter.h"

#include <utility>

#include "engine/ads/AdRequest.h"
#include "engine/ads/MobileAds.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "game/ads/demoads.h"

namespace game {

// Puts back a music setting that an ad had suspended and that was still stored when this component
// woke. It changes nothing if none was saved.
void RVInter::awake() {
  rewarded::restoreMusic(engine().prefs());
}

void RVInter::start() {
  LoadAds();
}

void RVInter::LoadAds() {
  const engine::AdRequest request = engine::AdRequestBuilder().build();
  engine().mobileAds().loadRewardedInterstitial(
      adUnitId, request,
      [self = engine::Ref<RVInter>(this)](std::shared_ptr<engine::RewardedInterstitialAd> ad,
                                          const std::optional<std::string>& error) {
        // The load can finish after this component is gone, so the callback holds a Ref and checks
        // it instead of capturing a bare `this`.
        if (RVInter* controller = self.get()) controller->adLoadCallback(std::move(ad), error);
      });
}

void RVInter::adLoadCallback(std::shared_ptr<engine::RewardedInterstitialAd> ad,
                             const std::optional<std::string>& error) {
  // A failed load waits for the next RVInter, with the next load of its scene.
  if (error || !ad) return;
  // Replaces the ad held before, if there was one. The handlers belong to the ad object, so each
  // newly loaded ad needs its own subscriptions.
  rewardedInterstitialAd = std::move(ad);
  rewardedInterstitialAd->onAdFailedToPresentFullScreenContent.add(
      *this, &RVInter::HandleAdFailedToPresent);
  rewardedInterstitialAd->onAdDidPresentFullScreenContent.add(*this, &RVInter::HandleAdDidPresent);
  rewardedInterstitialAd->onAdDidDismissFullScreenContent.add(*this, &RVInter::HandleAdDidDismiss);
  rewardedInterstitialAd->onPaidEvent.add(*this, &RVInter::HandlePaidEvent);
}

// No reward is due, so the flags that mark a pending one are cleared before the next load;
// otherwise a later reward could be routed to the popup that asked for this one.
void RVInter::HandleAdFailedToPresent(engine::RewardedInterstitialAd& /*sender*/,
                                      const engine::AdErrorEventArgs& /*args*/) {
  engine().log().info("Rewarded interstitial ad has failed to present.");
  rewarded::resetRewardFlags();
  rewarded::restoreMusic(engine().prefs());
  LoadAds();
}

void RVInter::HandleAdDidPresent(engine::RewardedInterstitialAd& /*sender*/,
                                 const engine::AdEventArgs& /*args*/) {
  engine().log().info("Rewarded interstitial ad has presented.");
}

// Dismissal neither restores the music nor loads another ad; the reward callback and the failure
// handler do both.
void RVInter::HandleAdDidDismiss(engine::RewardedInterstitialAd& /*sender*/,
                                 const engine::AdEventArgs& /*args*/) {
  engine().log().info("Rewarded interstitial ad has dismissed presentation.");
}

void RVInter::HandlePaidEvent(engine::RewardedInterstitialAd& /*sender*/,
                              const engine::AdValueEventArgs& /*args*/) {
  engine().log().info("Rewarded interstitial ad has received a paid event.");
}

// The reward is routed while the flags still say who asked for it, so they must not be reset
// before this call.
void RVInter::userEarnedRewardCallback(const engine::Reward& /*reward*/) {
  rewarded::restoreMusic(engine().prefs());
  rewarded::routeReward(engine());
  LoadAds();
}

}  // namespace game
