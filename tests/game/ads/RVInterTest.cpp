/*
 * Follows the rewarded interstitial controller from its creation through request, load and
 * presentation to recovery after a failure. Time passes only through harness.step, and the
 * simulated network's options decide how a load or a presentation ends. Results are read from the
 * network's request list, the log, the static flags of UIManager and the two music keys in the
 * preference store, which the rewarded-video controller uses as well.
 */
#include "game/ads/RVInter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/AdSettings.h"
#include "engine/ads/AdRequest.h"
#include "engine/core/SceneObject.h"
#include "game/ads/AdsTest.h"
#include "game/ads/demoads.h"
#include "game/flow/PreferenceKeys.h"
#include "game/flow/UIManager.h"

namespace {

using engine::LogLevel;
namespace keys = game::keys;

class RVInterTest : public adstest::AdsTest {
 protected:
  // Called by the tests themselves and not by the fixture's constructor, so a test can set the
  // network's options before the controller makes its request.
  void buildController() {
    build([&] { controller = &engine().createObject("RVInter").addComponent<game::RVInter>(); });
  }

  game::RVInter* controller = nullptr;
};

TEST_F(RVInterTest, LoadsAPlainRequestBeforeItsFirstFrameAndLogsWhatTheAdDoes) {
  buildController();
  EXPECT_TRUE(mobile().rewardedInterstitialRequests().empty());
  harness.step();
  ASSERT_EQ(mobile().rewardedInterstitialRequests().size(), 1U);
  EXPECT_EQ(mobile().rewardedInterstitialRequests()[0].adUnitId,
            game::settings::kRewardedInterstitialAdUnit);
  EXPECT_EQ(mobile().rewardedInterstitialRequests()[0].request, engine::AdRequest{});
  // The request went out in the first step; the ad arrives within these 30 frames, and the
  // controller holds the same object the network lists.
  harness.step(30);
  ASSERT_EQ(mobile().rewardedInterstitials().size(), 1U);
  EXPECT_EQ(controller->loadedAd(), mobile().rewardedInterstitials()[0]);

  controller->loadedAd()->show({});
  harness.step();
  std::vector<std::string> lines;
  for (const engine::LogEntry& entry : engine().log().entries()) {
    if (entry.level == LogLevel::Info) lines.push_back(entry.text);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Rewarded interstitial ad has presented.",
                       "Rewarded interstitial ad has received a paid event.",
                       "Rewarded interstitial ad has dismissed presentation.",
                   }));
}

TEST_F(RVInterTest, AFailedLoadIsLeftAlone) {
  ads().options().fill = false;
  buildController();
  // Far longer than a load takes, so a retry on a timer would show up as a second request. The
  // empty log also shows that the failure is not reported at any level.
  harness.step(600);
  EXPECT_EQ(controller->loadedAd(), nullptr);
  EXPECT_EQ(mobile().rewardedInterstitialRequests().size(), 1U);
  EXPECT_TRUE(engine().log().entries().empty());
}

TEST_F(RVInterTest, AFailedPresentationRearmsThePopupsGivesTheMusicBackAndLoadsAgain) {
  buildController();
  harness.step(31);
  ASSERT_NE(controller->loadedAd(), nullptr);
  // As if a video had been asked for: music saved, level reward pending, buttons closed.
  harness.store().setInt(keys::admusic, 1);
  harness.store().setInt(keys::MusicPref, 0);
  game::UIManager::RvCoin = true;
  game::UIManager::CanClaim = false;

  // Set only after the ad has loaded: it is the presentation that fails here, not the load.
  ads().options().videoOutcome = engine::ShowResult::Failed;
  controller->loadedAd()->show({});
  harness.step();
  EXPECT_TRUE(logged(LogLevel::Info, "Rewarded interstitial ad has failed to present."));
  EXPECT_FALSE(game::UIManager::RvCoin);
  EXPECT_TRUE(game::UIManager::CanClaim);
  // The saved value moves back: admusic 1 and MusicPref 0 become admusic 0 and MusicPref 1.
  // Clearing admusic matters because a controller created later would otherwise restore the music
  // again.
  EXPECT_EQ(harness.store().getInt(keys::MusicPref), 1);
  EXPECT_EQ(harness.store().getInt(keys::admusic), 0);
  // One request from the start and one made after the failure.
  EXPECT_EQ(mobile().rewardedInterstitialRequests().size(), 2U);
}

// A video that was playing when the app stopped left the music saved: both rewarded-ad
// controllers give it back as soon as they are created.
TEST_F(RVInterTest, EachRewardedAdControllerGivesTheSavedMusicBackWhenCreated) {
  const std::vector<std::function<void(engine::SceneObject&)>> controllers{
      [](engine::SceneObject& object) { object.addComponent<game::RVInter>(); },
      [](engine::SceneObject& object) { object.addComponent<game::demoads>(); },
  };
  for (std::size_t i = 0; i < controllers.size(); ++i) {
    SCOPED_TRACE(i);
    // The keys are in the store from the start because the controller reads them on creation. Each
    // controller gets its own run, as the first would already have used up the saved music.
    enginetest::EngineHarness run(1, {{std::string(keys::admusic), std::int32_t{1}},
                                      {std::string(keys::MusicPref), std::int32_t{0}}});
    // No frame is stepped afterwards, so creating the component must be enough to restore the
    // music.
    controllers[i](run.engine().createObject("Ads"));
    EXPECT_EQ(run.store().getInt(keys::MusicPref), 1);
    EXPECT_EQ(run.store().getInt(keys::admusic), 0);
  }
}

}  // namespace
