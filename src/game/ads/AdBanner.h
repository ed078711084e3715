#pragma once

#include <memory>
#include <string>

#include "engine/ads/AdEvent.h"
#include "engine/ads/BannerView.h"
#include "engine/core/Component.h"

namespace game {

// Puts the adaptive banner at the bottom of the screen when asked, and logs its events. The
// network keeps the banner on screen across scene loads; there is no retry and no refresh.
class AdBanner : public engine::Component {
 public:
  void ShowBanner(const std::string& bnrId);

  void HandleAdLoaded(engine::BannerView& sender, const engine::AdEventArgs& args);
  void HandleAdFailedToLoad(engine::BannerView& sender,
                            const engine::AdFailedToLoadEventArgs& args);
  void HandleAdOpened(engine::BannerView& sender, const engine::AdEventArgs& args);
  void HandleAdClosed(engine::BannerView& sender, const engine::AdEventArgs& args);
  void HandleAdLeftApplication(engine::BannerView& sender, const engine::AdEventArgs& args);

  // Read by tests.
  const std::shared_ptr<engine::BannerView>& currentBanner() const { return bannerView; }

 private:
  void RequestBanner(const std::string& bnrId);

  std::shared_ptr<engine::BannerView> bannerView;
};

}  // namespace game
