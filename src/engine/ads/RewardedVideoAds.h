#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/ads/AdNetwork.h"

namespace engine {

// How a rewarded video ended, in the second network's own numbering.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

// What a placement has to show right now.
class PlacementContent {
 public:
  using Finished = std::function<void(ShowResult)>;
  using Started = std::function<void()>;

  virtual ~PlacementContent() = default;

  virtual bool isReady() const = 0;
  // A video that grants a reward when watched to the end.
  virtual bool isRewardedVideo() const = 0;
  // `finished` runs exactly once, in a later ad step, with how the video ended; a show that
  // cannot happen ends as Failed.
  virtual void show(Finished finished, Started started = {}) = 0;
};

// The second ad network: rewarded videos by placement.
class RewardedVideoAds : public AdNetwork {
 public:
  // Whether the network runs on this platform at all.
  virtual bool isSupported() const = 0;
  virtual void initialize(std::string_view gameId, bool testMode) = 0;
  virtual bool isInitialized() const = 0;
  // Never null: a placement the network cannot serve has content that is not ready.
  virtual std::shared_ptr<PlacementContent> placementContent(std::string_view placementId) = 0;
};

}  // namespace engine
