/*
 * Creates the first network's ads and answers its requests through the shared delivery queue.
 * Interstitials and banners are handed out at once and loaded by the caller afterwards, while a
 * rewarded interstitial comes into being only when its load succeeds. Each ad made is also put in
 * a list here, which is pruned first when history is off.
 */
#include "platform/ads/SimulatedMobileAds.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

template <typename Ad>
void SimulatedMobileAds::forgetReleased(std::vector<std::shared_ptr<Ad>>& ads) const {
  if (context_.options.keepHistory) return;
  // A count of 1 means the list is the last owner. An ad captured by a queued result has a higher
  // count and survives until a later pruning.
  std::erase_if(ads, [](const std::shared_ptr<Ad>& ad) { return ad.use_count() == 1; });
}

void SimulatedMobileAds::initialize(InitializationCompleted completed) {
  // Each call reports success, even a repeated or offline one.
  ++initializeCount_;
  context_.queue.post(0, [completed = std::move(completed)] {
    if (completed) completed({true});
  });
}

std::shared_ptr<engine::InterstitialAd> SimulatedMobileAds::createInterstitial(
    std::string_view adUnitId) {
  auto ad = std::make_shared<SimulatedInterstitial>(adUnitId, context_);
  forgetReleased(interstitials_);
  interstitials_.push_back(ad);
  return ad;
}

// kFullWidth selects the screen's width. The default 411 units give 61.65, rounded to 62; a width
// of 320 gives 48, raised to 50; 800 gives 120, cut to 90.
engine::AdSize SimulatedMobileAds::anchoredAdaptiveBannerSize(int width) const {
  const int units = width == engine::AdSize::kFullWidth ? context_.options.screenWidthUnits : width;
  // About a sixth of the width, within what a phone's bottom edge can spare.
  const int height =
      std::clamp(static_cast<int>(std::lround(static_cast<double>(units) * 0.15)), 50, 90);
  return {units, height};
}

std::shared_ptr<engine::BannerView> SimulatedMobileAds::createBanner(std::string_view adUnitId,
                                                                     engine::AdSize size,
                                                                     engine::AdPosition position) {
  auto banner = std::make_shared<SimulatedBanner>(adUnitId, size, position, context_);
  forgetReleased(banners_);
  banners_.push_back(banner);
  return banner;
}

void SimulatedMobileAds::loadRewardedInterstitial(std::string_view adUnitId,
                                                  const engine::AdRequest& request,
                                                  RewardedInterstitialLoaded completed) {
  if (!context_.options.keepHistory) rewardedInterstitialRequests_.clear();
  rewardedInterstitialRequests_.push_back({std::string(adUnitId), request});
  // The failure is fixed now, but the ad is made on delivery. The unit is copied because a
  // string_view may not live that long, and `this` is captured raw, so this object must outlive
  // the queued result.
  context_.queue.post(context_.options.loadSeconds,
                      [this, unit = std::string(adUnitId), failure = context_.loadFailure(),
                       completed = std::move(completed)] {
                        // Without a callback nobody could receive the ad, so none is made or
                        // listed.
                        if (!completed) return;
                        if (failure) {
                          completed(nullptr, failure);
                          return;
                        }
                        auto ad = std::make_shared<SimulatedRewardedInterstitial>(unit, context_);
                        forgetReleased(rewardedInterstitials_);
                        rewardedInterstitials_.push_back(ad);
                        completed(ad, std::nullopt);
                      });
}

}  // namespace platform
