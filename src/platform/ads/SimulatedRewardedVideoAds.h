#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ads/RewardedVideoAds.h"
#include "platform/ads/NetworkContext.h"
#include "platform/ads/SimulatedPlacement.h"

namespace platform {

// The second network: after initialisation it fetches videos (none without fill or offline),
// and its placements are ready while it has them and the device is online.
class SimulatedRewardedVideoAds final : public engine::RewardedVideoAds {
 public:
  explicit SimulatedRewardedVideoAds(simulated::NetworkContext context) : context_(context) {}

  bool isSupported() const override { return context_.options.rewardedVideoSupported; }
  void initialize(std::string_view gameId, bool testMode) override;
  bool isInitialized() const override { return initialized_; }
  std::shared_ptr<engine::PlacementContent> placementContent(std::string_view placementId) override;
  void deliverDue(double nowSeconds) override { context_.queue.deliverDue(nowSeconds); }

  // Fetched, and the device online to play them.
  bool hasVideos() const { return initialized_ && hasVideos_ && context_.online(); }
  int initializeCount() const { return initializeCount_; }
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }

 private:
  void fetchVideos();

  simulated::NetworkContext context_;
  std::map<std::string, std::shared_ptr<SimulatedPlacement>, std::less<>> placements_;
  std::string gameId_;
  int initializeCount_ = 0;
  bool testMode_ = false;
  bool initialized_ = false;
  bool hasVideos_ = false;
  bool fetching_ = false;
  bool fetchFailedOffline_ = false;
};

}  // namespace platform
