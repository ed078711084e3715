#pragma once

#include <optional>
#include <string>

#include "platform/ads/DeliveryQueue.h"
#include "platform/ads/FullScreen.h"
#include "platform/ads/SimulatedAdsOptions.h"

namespace platform::simulated {

// What every simulated ad of one network shares: the options of both networks, the network's
// own delivery queue and the one full-screen slot.
struct NetworkContext {
  SimulatedAdsOptions& options;
  DeliveryQueue& queue;
  FullScreen& screen;

  bool online() const { return !options.online || options.online(); }

  // Decided when the request is made.
  std::optional<std::string> loadFailure() const;
};

}  // namespace platform::simulated
