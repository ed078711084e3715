/*
 * Keeps one simulated show at a time and ends it through the delivery queue, either on a schedule
 * set by the options or when resolve is called. Even an immediate outcome is queued, so the
 * callback does not run inside open.
 */
#include "platform/ads/FullScreen.h"

#include <utility>

namespace platform::simulated {

void FullScreen::open(PendingShow show, DeliveryQueue& queue, Resolve resolve,
                      const SimulatedAdsOptions& options) {
  current_ = std::move(show);
  queue_ = &queue;
  resolve_ = std::move(resolve);
  // A new number makes results still queued for an earlier show stale; finish drops them.
  const std::uint64_t id = ++showId_;
  switch (options.showResolution) {
    case ShowResolution::Immediately:
      post(id, options.videoOutcome, 0);
      break;
    case ShowResolution::AfterDelay:
      post(id, options.videoOutcome, options.showSeconds);
      break;
    case ShowResolution::ByUi:
      break;
  }
}

bool FullScreen::resolve(engine::ShowResult outcome) {
  if (!current_) return false;
  post(showId_, outcome, 0);
  return true;
}

void FullScreen::post(std::uint64_t id, engine::ShowResult outcome, double delaySeconds) {
  queue_->post(delaySeconds, [this, id, outcome] { finish(id, outcome); });
}

void FullScreen::finish(std::uint64_t id, engine::ShowResult outcome) {
  // A show resolved twice (the UI and a timer) ends once.
  if (!current_ || id != showId_) return;
  // State is cleared before the callback runs, so a show opened from inside it is not wiped
  // afterwards.
  Resolve resolve = std::move(resolve_);
  current_.reset();
  resolve(outcome);
}

}  // namespace platform::simulated
