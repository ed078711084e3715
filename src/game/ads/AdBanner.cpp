/*
 * Requests an adaptive banner from the ad network and writes each of its events to the log. A
 * request replaces the banner held before, subscribes the handlers to the new one and only then
 * starts the load. The handlers change no state, so a failed load stays as it is until ShowBanner
 * is called again.
 */
#include "game/ads/AdBanner.h"

#include <charconv>
#include <string_view>

#include "config/AdSettings.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/MobileAds.h"
#include "engine/compat/FloatChars.h"
#include "engine/core/Engine.h"

namespace game {

namespace {

// The shortest text that reads back as the same float: 137.8125, or 1080 for a whole number.
std::string pixels(float value) {
  // The conversion writes no terminating zero, so the string is built from the range between the
  // buffer's start and the returned end. A default errc means success; a failure gives "?", so the
  // log line is still written.
  char text[32];
  const auto [end, failure] = engine::floatToChars(text, text + sizeof text, value);
  return failure == std::errc() ? std::string(text, end) : std::string("?");
}

}  // namespace

void AdBanner::ShowBanner(const std::string& bnrId) {
  RequestBanner(bnrId);
}

void AdBanner::RequestBanner(const std::string& bnrId) {
  // The member is about to be overwritten, and dropping the pointer is not relied on to take the
  // old banner down. On the first request there is none to destroy.
  if (bannerView) bannerView->destroy();
  engine::MobileAds& ads = engine().mobileAds();
  const engine::AdSize size = ads.anchoredAdaptiveBannerSize(engine::AdSize::kFullWidth);
  bannerView = ads.createBanner(bnrId, size, engine::AdPosition::Bottom);
  // The handlers are attached before loadAd, so that no event of this load can come before there
  // is a handler for it. Each request makes a new banner view, so they are attached anew each
  // time.
  bannerView->onAdLoaded.add(*this, &AdBanner::HandleAdLoaded);
  bannerView->onAdFailedToLoad.add(*this, &AdBanner::HandleAdFailedToLoad);
  bannerView->onAdOpening.add(*this, &AdBanner::HandleAdOpened);
  bannerView->onAdClosed.add(*this, &AdBanner::HandleAdClosed);
  bannerView->onAdLeavingApplication.add(*this, &AdBanner::HandleAdLeftApplication);
  const engine::AdRequest request = engine::AdRequestBuilder()
                                        .addTestDevice(engine::kSimulatorTestDevice)
                                        .addTestDevice(settings::kBannerTestDevice)
                                        .build();
  bannerView->loadAd(request);
}

// The size is read from the banner that sent the event, once it has loaded, and is logged in
// pixels.
void AdBanner::HandleAdLoaded(engine::BannerView& sender, const engine::AdEventArgs& /*args*/) {
  engine().log().info("HandleAdLoaded event received");
  engine().log().info("Ad Height: " + pixels(sender.heightInPixels()) +
                      ", width: " + pixels(sender.widthInPixels()));
}

void AdBanner::HandleAdFailedToLoad(engine::BannerView& /*sender*/,
                                    const engine::AdFailedToLoadEventArgs& args) {
  engine().log().info("HandleFailedToReceiveAd event received with message: " + args.message);
}

void AdBanner::HandleAdOpened(engine::BannerView& /*sender*/, const engine::AdEventArgs& /*args*/) {
  engine().log().info("HandleAdOpened event received");
}

void AdBanner::HandleAdClosed(engine::BannerView& /*sender*/, const engine::AdEventArgs& /*args*/) {
  engine().log().info("HandleAdClosed event received");
}

void AdBanner::HandleAdLeftApplication(engine::BannerView& /*sender*/,
                                       const engine::AdEventArgs& /*args*/) {
  engine().log().info("HandleAdLeftApplication event received");
}

}  // namespace game
