/*
 * Presents an ad that can be used once and reports its course through queued events. A show is
 * either refused, failed straight from the options, or opened on the shared screen, where its
 * outcome decides between failure, reward and plain dismissal.
 */
#include "platform/ads/SimulatedRewardedInterstitial.h"

#include <utility>

namespace platform {

void SimulatedRewardedInterstitial::show(RewardEarned rewardEarned) {
  auto self = shared_from_this();
  if (destroyed_ || shown_ || context_.screen.busy()) {
    const std::string_view why = destroyed_ || shown_ ? kNotReadyMessage : kScreenBusyMessage;
    context_.queue.post(0, [self, message = std::string(why)] { self->failToPresent(message); });
    return;
  }
  // Set before the failure branch, so a simulated failure uses the ad up, while a refusal for a
  // busy screen leaves it usable.
  shown_ = true;
  const SimulatedAdsOptions& options = context_.options;
  // The outcome is already known here, so the screen is not taken and no paid event is raised.
  if (options.showResolution != ShowResolution::ByUi &&
      options.videoOutcome == engine::ShowResult::Failed) {
    context_.queue.post(0, [self] { self->failToPresent(std::string(kShowFailedMessage)); });
    return;
  }
  context_.queue.post(0, [self] {
    if (self->destroyed_) return;
    self->onAdDidPresentFullScreenContent.raise(*self, {});
    self->onPaidEvent.raise(*self, {{kImpressionMicros, "USD"}});
  });
  context_.screen.open(
      {FullScreenKind::RewardedInterstitial, adUnitId()}, context_.queue,
      [self, rewardEarned = std::move(rewardEarned)](engine::ShowResult outcome) {
        if (outcome == engine::ShowResult::Failed) {
          self->failToPresent(std::string(kShowFailedMessage));
          return;
        }
        if (outcome == engine::ShowResult::Finished && rewardEarned && !self->destroyed_) {
          rewardEarned({"Reward", 1});
        }
        // Tested again because the reward callback just before may have destroyed the ad.
        if (!self->destroyed_) self->onAdDidDismissFullScreenContent.raise(*self, {});
      },
      context_.options);
}

void SimulatedRewardedInterstitial::failToPresent(const std::string& message) {
  if (!destroyed_) onAdFailedToPresentFullScreenContent.raise(*this, {message});
}

}  // namespace platform
