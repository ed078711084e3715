#pragma once

#include <string_view>

#include "engine/ads/InterstitialAd.h"
#include "platform/ads/LoadableAd.h"
#include "platform/ads/NetworkContext.h"

namespace platform {

// A full-screen ad of the first network. A new load spends the ad (isLoaded is false until it
// reports); shown, it takes the shared screen until the show is resolved, then closes.
class SimulatedInterstitial final : public simulated::LoadableAd<engine::InterstitialAd> {
 public:
  SimulatedInterstitial(std::string_view adUnitId, simulated::NetworkContext context)
      : LoadableAd(context, adUnitId) {}

  void loadAd(const engine::AdRequest& request) override;
  bool isLoaded() const override { return loaded_ && !destroyed_; }
  void show() override;

  bool isShowing() const { return showing_; }
  int showCount() const { return showCount_; }

 private:
  void close();

  int showCount_ = 0;
  bool showing_ = false;
};

}  // namespace platform
