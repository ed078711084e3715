/*
 * Stores the ad options and links their online check to reachability.
 */
#include "platform/SimulatedAds.h"

#include <utility>

namespace platform {

SimulatedAds::SimulatedAds(SimulatedAdsOptions options) : options_(std::move(options)) {}

void SimulatedAds::followReachability(const engine::AppServices& app) {
  // `app` is captured by reference, so it must outlive this check.
  options_.online = [&app] { return app.reachability() != engine::Reachability::NotReachable; };
}

}  // namespace platform
