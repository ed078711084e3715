#pragma once

#include <string_view>

#include "engine/ads/BannerView.h"
#include "platform/ads/LoadableAd.h"
#include "platform/ads/NetworkContext.h"

namespace platform {

// A banner of the first network, sized in units of the simulated screen.
class SimulatedBanner final : public simulated::LoadableAd<engine::BannerView> {
 public:
  SimulatedBanner(std::string_view adUnitId, engine::AdSize size, engine::AdPosition position,
                  simulated::NetworkContext context)
      : LoadableAd(context, adUnitId, size, position) {}

  float heightInPixels() const override;
  float widthInPixels() const override;

  // The player taps the loaded banner, leaves for its content and comes back.
  void tap();

  bool isLoaded() const { return loaded_; }
};

}  // namespace platform
