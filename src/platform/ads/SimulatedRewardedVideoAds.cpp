/*
 * Tracks whether the second network has videos and hands out one shared placement per id. A fetch
 * sets hasVideos_ when its queued result arrives, and the placements read their readiness from
 * that.
 */
#include "platform/ads/SimulatedRewardedVideoAds.h"

namespace platform {

void SimulatedRewardedVideoAds::initialize(std::string_view gameId, bool testMode) {
  ++initializeCount_;
  gameId_ = gameId;
  testMode_ = testMode;
  // Later calls still update the id and mode but do not fetch again. While unsupported,
  // initialized_ stays false, so a later call can still start the network.
  if (!isSupported() || initialized_) return;
  initialized_ = true;
  fetchVideos();
}

std::shared_ptr<engine::PlacementContent> SimulatedRewardedVideoAds::placementContent(
    std::string_view placementId) {
  // Videos that could not be fetched offline are fetched when they are next asked for online.
  if (initialized_ && !hasVideos_ && !fetching_ && fetchFailedOffline_ && context_.online()) {
    fetchVideos();
  }
  auto found = placements_.find(placementId);
  if (found == placements_.end()) {
    found = placements_
                .emplace(std::string(placementId), std::make_shared<SimulatedPlacement>(
                                                       std::string(placementId), *this, context_))
                .first;
  }
  return found->second;
}

// Without fill, or offline, there are none.
void SimulatedRewardedVideoAds::fetchVideos() {
  fetching_ = true;
  // Captured now, so the result reflects the connection at the time of the request.
  const bool offline = !context_.online();
  context_.queue.post(context_.options.loadSeconds,
                      [this, offline, filled = !context_.loadFailure()] {
                        fetching_ = false;
                        fetchFailedOffline_ = offline;
                        hasVideos_ = filled;
                      });
}

}  // namespace platform
