#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/ads/AdRequest.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "platform/ads/NetworkContext.h"

namespace platform::simulated {

// What a simulated interstitial and a simulated banner share: each load is counted and its
// request kept, and it reports in the ad step after the options' load time with the outcome
// decided when it was asked for. Only the latest load reports, and none once the ad is
// destroyed. `Ad` is engine::InterstitialAd or engine::BannerView (both built in LoadableAd.cpp).
template <class Ad>
class LoadableAd : public Ad, public std::enable_shared_from_this<LoadableAd<Ad>> {
 public:
  template <class... AdArguments>
  explicit LoadableAd(NetworkContext context, AdArguments&&... adArguments)
      : Ad(std::forward<AdArguments>(adArguments)...), context_(context) {}

  void loadAd(const engine::AdRequest& request) override;
  void destroy() override;

  bool isDestroyed() const { return destroyed_; }
  int loadCount() const { return loadCount_; }
  const std::optional<engine::AdRequest>& lastRequest() const { return lastRequest_; }

 protected:
  // This ad as its own class, for the results it queues: they keep it alive until delivered.
  template <class Self>
  std::shared_ptr<Self> self() {
    return std::static_pointer_cast<Self>(this->shared_from_this());
  }

  NetworkContext context_;
  bool loaded_ = false;
  bool destroyed_ = false;

 private:
  void finishLoad(std::uint64_t load, const std::optional<std::string>& failure);

  std::optional<engine::AdRequest> lastRequest_;
  std::uint64_t loadId_ = 0;
  int loadCount_ = 0;
};

extern template class LoadableAd<engine::InterstitialAd>;
extern template class LoadableAd<engine::BannerView>;

}  // namespace platform::simulated
