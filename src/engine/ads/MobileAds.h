#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedInterstitialAd.h"

namespace engine {

struct InitializationStatus {
  bool ready = false;
};

// The first ad network: interstitials, banners and rewarded interstitials by ad-unit identifier.
// Every result (initialisation, load, show, close) arrives in the frame's ad step.
class MobileAds : public AdNetwork {
 public:
  using InitializationCompleted = std::function<void(const InitializationStatus&)>;
  // Exactly one of the two is set: the loaded ad, or the network's error text.
  using RewardedInterstitialLoaded = std::function<void(std::shared_ptr<RewardedInterstitialAd> ad,
                                                        const std::optional<std::string>& error)>;

  virtual void initialize(InitializationCompleted completed) = 0;

  virtual std::shared_ptr<InterstitialAd> createInterstitial(std::string_view adUnitId) = 0;

  // The anchored adaptive banner size for the current orientation at `width` units
  // (AdSize::kFullWidth: the whole screen width).
  virtual AdSize anchoredAdaptiveBannerSize(int width) const = 0;
  virtual std::shared_ptr<BannerView> createBanner(std::string_view adUnitId, AdSize size,
                                                   AdPosition position) = 0;

  virtual void loadRewardedInterstitial(std::string_view adUnitId, const AdRequest& request,
                                        RewardedInterstitialLoaded completed) = 0;
};

}  // namespace engine
