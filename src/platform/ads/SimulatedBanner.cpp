/*
 * Converts the banner's size to pixels and plays out a tap as three queued events.
 */
#include "platform/ads/SimulatedBanner.h"

namespace platform {

// At the default 2.625 pixels per unit, 50 units make 131.25 pixels; the fraction is kept.
float SimulatedBanner::heightInPixels() const {
  return static_cast<float>(size().height) * context_.options.pixelsPerUnit;
}

float SimulatedBanner::widthInPixels() const {
  return static_cast<float>(size().width) * context_.options.pixelsPerUnit;
}

void SimulatedBanner::tap() {
  if (!loaded_ || destroyed_) return;
  auto banner = self<SimulatedBanner>();
  const auto raise =
      [banner](
          engine::AdEvent<engine::BannerView, engine::AdEventArgs> engine::BannerView::*event) {
        return [banner, event] {
          // Checked at each delivery, so a handler that destroys the banner on the first event
          // silences the other two.
          if (!banner->destroyed_) (banner.get()->*event).raise(*banner, {});
        };
      };
  context_.queue.post(0, raise(&engine::BannerView::onAdOpening));
  context_.queue.post(0, raise(&engine::BannerView::onAdLeavingApplication));
  context_.queue.post(0, raise(&engine::BannerView::onAdClosed));
}

}  // namespace platform
