#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/MobileAds.h"
#include "platform/ads/NetworkContext.h"
#include "platform/ads/SimulatedBanner.h"
#include "platform/ads/SimulatedInterstitial.h"
#include "platform/ads/SimulatedRewardedInterstitial.h"

namespace platform {

// One load request of a rewarded interstitial, as the game made it.
struct RewardedInterstitialRequest {
  std::string adUnitId;
  engine::AdRequest request;
};

// The first network: it makes the ads the game asks for and keeps them for the tests to read.
class SimulatedMobileAds final : public engine::MobileAds {
 public:
  explicit SimulatedMobileAds(simulated::NetworkContext context) : context_(context) {}

  void initialize(InitializationCompleted completed) override;
  std::shared_ptr<engine::InterstitialAd> createInterstitial(std::string_view adUnitId) override;
  engine::AdSize anchoredAdaptiveBannerSize(int width) const override;
  std::shared_ptr<engine::BannerView> createBanner(std::string_view adUnitId, engine::AdSize size,
                                                   engine::AdPosition position) override;
  void loadRewardedInterstitial(std::string_view adUnitId, const engine::AdRequest& request,
                                RewardedInterstitialLoaded completed) override;
  void deliverDue(double nowSeconds) override { context_.queue.deliverDue(nowSeconds); }

  int initializeCount() const { return initializeCount_; }
  // What the game created, oldest first; with keepHistory each is kept for the whole run.
  const std::vector<std::shared_ptr<SimulatedInterstitial>>& interstitials() const {
    return interstitials_;
  }
  const std::vector<std::shared_ptr<SimulatedBanner>>& banners() const { return banners_; }
  const std::vector<RewardedInterstitialRequest>& rewardedInterstitialRequests() const {
    return rewardedInterstitialRequests_;
  }
  const std::vector<std::shared_ptr<SimulatedRewardedInterstitial>>& rewardedInterstitials() const {
    return rewardedInterstitials_;
  }

 private:
  // Without history, an ad that only this list still holds (the game has let it go) is freed.
  template <typename Ad>
  void forgetReleased(std::vector<std::shared_ptr<Ad>>& ads) const;

  simulated::NetworkContext context_;
  int initializeCount_ = 0;
  std::vector<std::shared_ptr<SimulatedInterstitial>> interstitials_;
  std::vector<std::shared_ptr<SimulatedBanner>> banners_;
  std::vector<RewardedInterstitialRequest> rewardedInterstitialRequests_;
  std::vector<std::shared_ptr<SimulatedRewardedInterstitial>> rewardedInterstitials_;
};

}  // namespace platform
