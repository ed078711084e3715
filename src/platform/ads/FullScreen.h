#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/ads/RewardedVideoAds.h"
#include "platform/ads/DeliveryQueue.h"
#include "platform/ads/SimulatedAdsOptions.h"

namespace platform {

enum class FullScreenKind { Interstitial, RewardedVideo, RewardedInterstitial };

// The full-screen ad on the simulated screen; `unit` is its ad unit or placement.
struct PendingShow {
  FullScreenKind kind;
  std::string unit;
};

namespace simulated {

// The one screen that full-screen ads of both networks share.
class FullScreen {
 public:
  using Resolve = std::function<void(engine::ShowResult)>;

  bool busy() const { return current_.has_value(); }
  const PendingShow* current() const { return current_ ? &*current_ : nullptr; }

  // Puts an ad up; it leaves as the options say, with `resolve` run in `queue`'s ad step.
  void open(PendingShow show, DeliveryQueue& queue, Resolve resolve,
            const SimulatedAdsOptions& options);

  // The UI's answer for the ad on screen, delivered in the next ad step.
  bool resolve(engine::ShowResult outcome);

 private:
  void post(std::uint64_t id, engine::ShowResult outcome, double delaySeconds);
  void finish(std::uint64_t id, engine::ShowResult outcome);

  std::optional<PendingShow> current_;
  DeliveryQueue* queue_ = nullptr;
  Resolve resolve_;
  std::uint64_t showId_ = 0;
};

}  // namespace simulated
}  // namespace platform
