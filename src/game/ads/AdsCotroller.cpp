/*
 * Runs the interstitial's cycle: request, show, and on closing destroy and request again. Control
 * enters through static calls that go to the one controller held in `instance`, which is set in
 * start(), not in awake(). The banner is handed to the scene's AdBanner after a delay.
 */
#include "game/ads/AdsCotroller.h"

#include "engine/ads/MobileAds.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/ads/AdBanner.h"

namespace game {

namespace {

constexpr double kBannerDelay = 1.5;

}  // namespace

// A copy that wakes while a controller is running destroys its own object and must not touch
// `starting_`. Otherwise the first to wake is noted, and later ones leave that note alone.
void AdsCotroller::awake() {
  if (instance) {
    engine().destroy(object());
    return;
  }
  if (!starting_) starting_ = this;
}

void AdsCotroller::start() {
  engine().mobileAds().initialize([](const engine::InitializationStatus&) {});
  engine().keepOnLoad(object());
  instance = this;
  RequestInterstitial();
  FS_INVOKE(BannerShow, kBannerDelay);
}

// The banner component is looked up when the delay has passed, not at start, so it is the one
// present at that moment; without one, no banner is requested.
void AdsCotroller::BannerShow() {
  if (AdBanner* banner = engine().find<AdBanner>()) {
    banner->ShowBanner(std::string(settings::kBannerAdUnit));
  }
}

void AdsCotroller::RequestInterstitial() {
  // The previous interstitial is dropped, not destroyed: it may still be on screen, and its
  // closed event then acts on this new one.
  interstitial = engine().mobileAds().createInterstitial(AndroidInterstitialID);
  interstitial->onAdClosed.add(*this, &AdsCotroller::HandleEventHandler1);
  interstitial->onAdFailedToLoad.add(*this, &AdsCotroller::HandleOnAdFailedToLoad);
  request = engine::AdRequestBuilder().build();
  interstitial->loadAd(request);
}

// Before start() has run, `instance` is empty and the call only warns through the waiting
// controller's log. With neither reference set it does nothing.
void AdsCotroller::ShowAds() {
  if (AdsCotroller* running = instance.get()) {
    running->ShowFullAds();
    return;
  }
  if (AdsCotroller* waiting = starting_.get()) {
    waiting->engine().log().warning(
        "ShowAds before the ad controller has started: no interstitial is shown or requested");
  }
}

// Showing does not request the next ad; the closed event does. An ad that failed to load, or is
// still loading, counts as not loaded, so this call replaces it with a fresh request and shows
// nothing this time.
void AdsCotroller::ShowFullAds() {
  if (interstitial && interstitial->isLoaded()) {
    interstitial->show();
    return;
  }
  if (AdsCotroller* running = instance.get()) running->RequestInterstitial();
}

void AdsCotroller::HandleEventHandler1(engine::InterstitialAd& /*sender*/,
                                       const engine::AdEventArgs& /*args*/) {
  if (interstitial) interstitial->destroy();
  // A destroyed interstitial cannot load again: the next one is a fresh request.
  RequestInterstitial();
}

// No new request is made here, which keeps a lasting failure from looping; the next ShowAds finds
// nothing loaded and requests again.
void AdsCotroller::HandleOnAdFailedToLoad(engine::InterstitialAd& /*sender*/,
                                          const engine::AdFailedToLoadEventArgs& args) {
  engine().log().info("HandleFailedToReceiveAd event received with message: " + args.message);
}

void AdsCotroller::DestroyAds() {
  if (AdsCotroller* running = instance.get()) {
    if (running->interstitial) running->interstitial->destroy();
  }
}

}  // namespace game
