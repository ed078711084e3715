#pragma once

#include <memory>
#include <string>

#include "config/AdSettings.h"
#include "engine/ads/AdEvent.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ClassWideState.h"

namespace game {

// The first ad network's non-rewarded ads: initialises the network once per run, keeps an
// interstitial loaded, shows it when the level flow asks, and 1.5 s after it starts has the
// scene's AdBanner put up the banner. The first controller to start lives for the whole run
// and serves every scene through the class-wide operations; a later copy (a scene loaded again)
// removes itself. It decides nothing about pacing: the caller decides when an ad is due.
class AdsCotroller : public engine::Component {
 public:
  std::string AndroidInterstitialID{settings::kInterstitialAdUnit};

  // Shows the interstitial if one is loaded, else requests a new one.
  static void ShowAds();
  // Destroys the current interstitial of the running controller. Nothing in the game calls it:
  // it is the counterpart of ShowAds for a screen that must drop a loaded interstitial (one that
  // should never show an advert), and does nothing while no controller runs.
  static void DestroyAds();

  void HandleOnAdFailedToLoad(engine::InterstitialAd& sender,
                              const engine::AdFailedToLoadEventArgs& args);

  // Read by tests.
  static AdsCotroller* running() { return instance.get(); }
  const std::shared_ptr<engine::InterstitialAd>& currentInterstitial() const {
    return interstitial;
  }

 protected:
  void awake() override;
  void start() override;

 private:
  void BannerShow();
  void RequestInterstitial();
  void ShowFullAds();
  void HandleEventHandler1(engine::InterstitialAd& sender, const engine::AdEventArgs& args);

  static inline engine::Ref<AdsCotroller> instance;
  FS_CLASS_WIDE(AdsCotroller, instance);
  // Awake but not started yet: a ShowAds() in that window has a log to warn in.
  static inline engine::Ref<AdsCotroller> starting_;
  FS_CLASS_WIDE(AdsCotroller, starting_);
  std::shared_ptr<engine::InterstitialAd> interstitial;
  engine::AdRequest request;
};

}  // namespace game
