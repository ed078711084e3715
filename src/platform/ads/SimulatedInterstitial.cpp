#include "platform/ads/SimulatedInterstitial.h"

namespace platform {

void SimulatedInterstitial::loadAd(const engine::AdRequest& request) {
  // Unlike a banner, which keeps its ad on screen while the next one loads.
  if (!destroyed_) loaded_ = false;
  LoadableAd::loadAd(request);
}

void SimulatedInterstitial::show() {
  if (!isLoaded() || context_.screen.busy()) return;
  loaded_ = false;
  showing_ = true;
  ++showCount_;
  auto ad = self<SimulatedInterstitial>();
  context_.queue.post(0, [ad] {
    if (!ad->destroyed_) ad->onAdOpening.raise(*ad, {});
  });
  context_.screen.open(
      {FullScreenKind::Interstitial, adUnitId()}, context_.queue,
      [ad](engine::ShowResult) { ad->close(); }, context_.options);
}

void SimulatedInterstitial::close() {
  showing_ = false;
  if (!destroyed_) onAdClosed.raise(*this, {});
}

}  // namespace platform
