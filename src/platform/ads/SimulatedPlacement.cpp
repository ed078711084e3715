/*
 * Plays a rewarded video on the shared screen, or reports Failed through the queue when there is
 * no video or the screen is taken.
 */
#include "platform/ads/SimulatedPlacement.h"

#include <utility>

#include "platform/ads/SimulatedRewardedVideoAds.h"

namespace platform {

bool SimulatedPlacement::isReady() const {
  return network_.hasVideos();
}

void SimulatedPlacement::show(Finished finished, Started started) {
  // Counts refused attempts too.
  ++showCount_;
  if (!isReady() || context_.screen.busy()) {
    context_.queue.post(0, [finished = std::move(finished)] {
      if (finished) finished(engine::ShowResult::Failed);
    });
    return;
  }
  // Queued before the screen is opened, so it is lined up ahead of the show's result.
  if (started) context_.queue.post(0, std::move(started));
  context_.screen.open(
      {FullScreenKind::RewardedVideo, placementId_}, context_.queue,
      [finished = std::move(finished)](engine::ShowResult result) {
        if (finished) finished(result);
      },
      context_.options);
}

}  // namespace platform
