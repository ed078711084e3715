#pragma once

#include <string>
#include <string_view>

#include "config/AdSettings.h"
#include "engine/ads/RewardedVideoAds.h"
#include "engine/core/Component.h"

namespace engine {
class Engine;
class PreferenceStore;
}  // namespace engine

namespace game {

// The template of the short notice a requester shows when no video was ready for its tap.
inline constexpr std::string_view kVideoNotReadyNotice = "VideoNotReady";

// Rewarded videos of the second ad network, for whoever set a pending-reward flag first: the
// level popup, the daily reward or the store. The network's finish callback routes the outcome
// back to them; while a video plays the music is off through the music setting.
class demoads : public engine::Component {
 public:
  // Shows the placement's rewarded video and silences the music. Without a video to show, the
  // request ends at once as a failed video, so the requester's buttons work again, and the
  // answer is false: the requester then tells the player with the notice kVideoNotReadyNotice.
  bool ShowAd();

  // Read by tests.
  const std::string& placement() const { return placementId; }

 protected:
  void awake() override;
  void start() override;

 private:
  void HandleShowResult(engine::ShowResult result);

  std::string placementId{settings::kRewardedVideoPlacement};
};

// What both rewarded-ad controllers do around a rewarded ad.
namespace rewarded {

// "MusicPref" is saved in "admusic" and set to 0, unless the music is already off.
void suspendMusic(engine::PreferenceStore& prefs);
// The saved setting goes back to "MusicPref" and the save is cleared, so a later restore
// cannot switch the music on again after the player switched it off.
void restoreMusic(engine::PreferenceStore& prefs);
// A watched ad: every requester whose flag is set is called back, in a fixed order, each flag
// read after the previous requester has run. No flag is cleared here.
void routeReward(engine::Engine& engine);
// A failed or skipped ad grants nothing: every pending-reward flag is cleared and the popups'
// buttons accept taps again.
void resetRewardFlags();

}  // namespace rewarded

}  // namespace game
