/*
 * Shows rewarded videos and settles their result, and holds the helpers that any rewarded ad
 * shares. Whoever wants a reward sets a class-wide flag beforehand; a finished video is routed by
 * those flags, and a failed or skipped one resets them. The music setting is parked under a second
 * preference key while the ad runs and put back on each result.
 */
#include "game/ads/demoads.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/economy/DailyReward.h"
#include "game/economy/StoreItem.h"
#include "game/flow/PreferenceKeys.h"
#include "game/flow/UIManager.h"

namespace game {

namespace rewarded {

// With MusicPref at 1, admusic becomes 1 and MusicPref 0. A second call then sees 0 and returns,
// so the saved value is not overwritten with 0.
void suspendMusic(engine::PreferenceStore& prefs) {
  const std::int32_t music = prefs.getInt(keys::MusicPref);
  if (music == 0) return;
  prefs.setInt(keys::admusic, music);
  prefs.setInt(keys::MusicPref, 0);
}

// A saved 0 means nothing is suspended, and copying it would switch the music off. Clearing it
// after the restore makes repeated calls harmless.
void restoreMusic(engine::PreferenceStore& prefs) {
  const std::int32_t saved = prefs.getInt(keys::admusic);
  if (saved == 0) return;
  prefs.setInt(keys::MusicPref, saved);
  prefs.setInt(keys::admusic, 0);
}

// The flags are tested independently, so more than one receiver can be called, and each flag is
// read after the earlier receivers have run. The flags are not cleared here, and a receiver absent
// from the scene is passed over.
void routeReward(engine::Engine& engine) {
  if (UIManager::RvCoin) {
    if (UIManager* ui = engine.find<UIManager>()) ui->AfterRewardAdForMultiply();
  }
  if (DailyReward::isGiftRV) {
    if (DailyReward* daily = engine.find<DailyReward>()) daily->AfterRewardAdForMultiply();
  }
  if (StoreItem::isStoreRV) {
    if (UIManager* ui = engine.find<UIManager>()) ui->AfterReawardAd();
  }
}

// Besides clearing the pending requests, this sets CanReward and CanClaim back to true, so both
// can be claimed again after an ad that paid nothing.
void resetRewardFlags() {
  UIManager::RvCoin = false;
  DailyReward::isGiftRV = false;
  StoreItem::isStoreRV = false;
  StoreItem::OnReward = false;
  DailyReward::CanReward = true;
  UIManager::CanClaim = true;
}

}  // namespace rewarded

void demoads::awake() {
  rewarded::restoreMusic(engine().prefs());
}

void demoads::start() {
  engine::RewardedVideoAds& network = engine().rewardedVideoAds();
  if (network.isSupported()) network.initialize(settings::kRewardedVideoGameId, false);
}

// True means only that a video was started; its outcome comes later through HandleShowResult. On
// false the failure has already been handled, flags and music included, so the caller need not
// undo anything.
bool demoads::ShowAd() {
  const std::shared_ptr<engine::PlacementContent> content =
      engine().rewardedVideoAds().placementContent(placementId);
  if (!content || !content->isReady() || !content->isRewardedVideo()) {
    engine().log().warning("No rewarded video is ready for " + placementId);
    HandleShowResult(engine::ShowResult::Failed);
    return false;
  }
  content->show([self = engine::Ref<demoads>(this)](engine::ShowResult result) {
    if (demoads* controller = self.get()) controller->HandleShowResult(result);
  });
  rewarded::suspendMusic(engine().prefs());
  return true;
}

void demoads::HandleShowResult(engine::ShowResult result) {
  switch (result) {
    case engine::ShowResult::Finished:
      // The music setting is back in the preferences before the reward's receivers run.
      rewarded::restoreMusic(engine().prefs());
      rewarded::routeReward(engine());
      engine().log().info("all done video");
      break;
    case engine::ShowResult::Failed:
      rewarded::restoreMusic(engine().prefs());
      rewarded::resetRewardFlags();
      engine().log().error("Video failed to show");
      break;
    case engine::ShowResult::Skipped:
      rewarded::restoreMusic(engine().prefs());
      rewarded::resetRewardFlags();
      engine().log().warning("The player skipped the video - DO NOT REWARD!");
      break;
  }
}

}  // namespace game
