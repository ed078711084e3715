/*
 * Declares a video slot that keeps no readiness of its own: it asks its network each time, so all
 * placements of one network become ready together.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/ads/RewardedVideoAds.h"
#include "platform/ads/NetworkContext.h"

namespace platform {

class SimulatedRewardedVideoAds;

// A placement of the second network: ready while its network has videos to play.
class SimulatedPlacement final : public engine::PlacementContent,
                                 public std::enable_shared_from_this<SimulatedPlacement> {
 public:
  SimulatedPlacement(std::string placementId, const SimulatedRewardedVideoAds& network,
                     simulated::NetworkContext context)
      : placementId_(std::move(placementId)), network_(network), context_(context) {}

  bool isReady() const override;
  bool isRewardedVideo() const override { return true; }
  void show(Finished finished, Started started = {}) override;

  const std::string& placementId() const { return placementId_; }
  int showCount() const { return showCount_; }

 private:
  std::string placementId_;
  // Held by reference, so the network must outlive each placement, including those the game still
  // holds through a shared pointer.
  const SimulatedRewardedVideoAds& network_;
  // Copying the context copies references, so option changes made later are seen here too.
  simulated::NetworkContext context_;
  int showCount_ = 0;
};

}  // namespace platform
