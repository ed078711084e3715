/*
 * Queues the outcome of each load and raises it later as an event, using a running load number to
 * tell a current result from an outdated one.
 */
#include "platform/ads/LoadableAd.h"

namespace platform::simulated {

template <class Ad>
void LoadableAd<Ad>::loadAd(const engine::AdRequest& request) {
  if (destroyed_) return;
  ++loadCount_;
  lastRequest_ = request;
  // Only the latest load reports.
  const std::uint64_t load = ++loadId_;
  context_.queue.post(context_.options.loadSeconds,
                      [self = this->shared_from_this(), load, failure = context_.loadFailure()] {
                        self->finishLoad(load, failure);
                      });
}

template <class Ad>
void LoadableAd<Ad>::destroy() {
  destroyed_ = true;
  loaded_ = false;
}

template <class Ad>
void LoadableAd<Ad>::finishLoad(std::uint64_t load, const std::optional<std::string>& failure) {
  // If loads 1 and 2 are both queued, loadId_ is already 2 when result 1 arrives, so result 1 is
  // dropped.
  if (destroyed_ || load != loadId_) return;
  if (failure) {
    // loaded_ is left alone, so a banner with an earlier ad stays loaded after a failed reload.
    this->onAdFailedToLoad.raise(*this, {*failure});
    return;
  }
  loaded_ = true;
  this->onAdLoaded.raise(*this, {});
}

template class LoadableAd<engine::InterstitialAd>;
template class LoadableAd<engine::BannerView>;

}  // namespace platform::simulated
