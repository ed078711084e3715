/*
 * Tests how a rewarded video's outcome reaches the level reward, the popup flag, the log and the
 * music setting. RewardedVideoScene sets up the controller with or without a level cycle; a test
 * then waits for videos, sets the UIManager flags, calls ShowAd and steps a frame for the result.
 * While a video plays, the music setting is parked: MusicPref goes to 0 and admusic holds the old
 * value until the result swaps them back. The UIManager flags are static and outlive an engine, so
 * they are reset between cases.
 */
#include "game/ads/demoads.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "config/AdSettings.h"
#include "engine/core/SceneObject.h"
#include "game/ClassWideState.h"
#include "game/ads/AdsTest.h"
#include "game/flow/PreferenceKeys.h"
#include "game/flow/UIManager.h"

namespace {

using engine::LogLevel;
using engine::ShowResult;
namespace keys = game::keys;

constexpr const char* kFinishedText = "all done video";
constexpr const char* kFailedText = "Video failed to show";
constexpr const char* kSkippedText = "The player skipped the video - DO NOT REWARD!";

// The rewarded-video controller, and optionally the level cycle beside it (left disabled: it
// only answers the reward routing, which pays the level reward out in flying coins).
class RewardedVideoScene {
 public:
  explicit RewardedVideoScene(enginetest::EngineHarness& harness, bool withLevelCycle = true)
      : harness_(harness) {
    engine::Engine& e = harness.engine();
    // The payout makes objects from this template, and levelRewardPaid looks for one by that name,
    // so the two names must match.
    e.resources().addTemplate(
        "Coin", [](engine::Engine& en) -> engine::SceneObject& { return en.createObject("Coin"); });
    // Lasts until the constructor ends, so the callbacks of the new components run only once both
    // exist and the level cycle is already disabled.
    engine::World::BuildScope scope(e.world());
    if (withLevelCycle) {
      auto& ui = e.createObject("UI").addComponent<game::UIManager>();
      ui.setEnabled(false);
    }
    videos = &e.createObject("RewardedVideo").addComponent<game::demoads>();
  }

  // Until the network has its first videos.
  void waitForVideos() { harness_.step(40); }
  bool levelRewardPaid() { return harness_.engine().find("Coin") != nullptr; }

  game::demoads* videos = nullptr;

 private:
  // Only a reference: the harness must outlive this helper, while the objects built here belong to
  // the engine and stay when the helper goes.
  enginetest::EngineHarness& harness_;
};

class demoadsTest : public adstest::AdsTest {
 protected:
  engine::PreferenceStore& prefs() { return harness.store(); }
};

TEST_F(demoadsTest, InitialisesTheNetworkOnlyWhereItIsSupported) {
  for (const bool supported : {true, false}) {
    enginetest::EngineHarness run;
    run.ads().options().rewardedVideoSupported = supported;
    RewardedVideoScene scene(run);
    EXPECT_EQ(run.ads().rewardedVideoAds().initializeCount(), 0) << "not before the first frame";
    run.step();
    EXPECT_EQ(run.ads().rewardedVideoAds().initializeCount(), supported ? 1 : 0);
    if (supported) {
      EXPECT_EQ(run.ads().rewardedVideoAds().gameId(), game::settings::kRewardedVideoGameId);
      EXPECT_FALSE(run.ads().rewardedVideoAds().testMode());
    }
    // Checked in both runs: the placement is set even where the network is not supported.
    EXPECT_EQ(scene.videos->placement(), game::settings::kRewardedVideoPlacement);
  }
}

TEST_F(demoadsTest, TheOutcomeIsRoutedToWhoeverAsked) {
  struct Case {
    const char* name;
    // An int, so that a case can carry 7, which is none of the three named results.
    int result;
    bool rvCoin;
    bool withLevelCycle;
    bool expectRvCoin;
    bool expectCanClaim;
    bool expectPaid;
    // Empty when nothing is to be logged, which also marks the result as one the routing ignores.
    std::optional<LogLevel> level;
    const char* text;
  };
  const auto finished = static_cast<int>(ShowResult::Finished);
  const auto failed = static_cast<int>(ShowResult::Failed);
  const auto skipped = static_cast<int>(ShowResult::Skipped);
  const std::vector<Case> cases{
      {"level reward watched", finished, true, true, false, false, true, LogLevel::Info,
       kFinishedText},
      {"nobody asked", finished, false, true, false, false, false, LogLevel::Info, kFinishedText},
      // The routing clears no flag itself: the level cycle's handler does.
      {"no level cycle to pay", finished, true, false, true, false, false, LogLevel::Info,
       kFinishedText},
      {"failed", failed, true, true, false, true, false, LogLevel::Error, kFailedText},
      {"skipped", skipped, true, true, false, true, false, LogLevel::Warning, kSkippedText},
      {"unknown result", 7, true, true, true, false, false, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::resetClassWideState();
    enginetest::EngineHarness run;
    run.store().setInt(keys::MusicPref, 1);
    run.ads().options().videoOutcome = static_cast<ShowResult>(c.result);
    RewardedVideoScene scene(run, c.withLevelCycle);
    scene.waitForVideos();
    // Starts at false so that a change to true can be seen. Only failed and skipped videos set it
    // here; a watched one leaves it alone.
    game::UIManager::CanClaim = false;
    game::UIManager::RvCoin = c.rvCoin;

    scene.videos->ShowAd();
    // The music is parked inside ShowAd itself, before the frame that delivers the result.
    EXPECT_EQ(run.store().getInt(keys::MusicPref), 0);
    EXPECT_EQ(run.store().getInt(keys::admusic), 1);
    run.step();

    EXPECT_EQ(game::UIManager::RvCoin, c.expectRvCoin);
    EXPECT_EQ(game::UIManager::CanClaim, c.expectCanClaim);
    EXPECT_EQ(scene.levelRewardPaid(), c.expectPaid);
    for (const LogLevel level : {LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
      for (const char* text : {kFinishedText, kFailedText, kSkippedText}) {
        // Tries all nine pairs of level and text, so a right text at a wrong level fails too. The
        // texts are compared by address, which works because both sides use the constants above; a
        // case should name a constant and not repeat its literal.
        EXPECT_EQ(run.engine().log().contains(level, text), c.level == level && c.text == text)
            << text;
      }
    }
    // Every result the routing acts on gives the music back.
    EXPECT_EQ(run.store().getInt(keys::MusicPref), c.level ? 1 : 0);
  }
  game::resetClassWideState();
}

TEST_F(demoadsTest, MusicSwitchedOffAfterAVideoStaysOffAtTheNextStart) {
  // Keeps the video open until resolvePendingShow is called, so the state during playback can be
  // checked after 120 frames.
  ads().options().showResolution = platform::ShowResolution::ByUi;
  prefs().setInt(keys::MusicPref, 1);
  {
    RewardedVideoScene scene(harness);
    scene.waitForVideos();
    scene.videos->ShowAd();
    harness.step(120);
    EXPECT_EQ(prefs().getInt(keys::MusicPref), 0) << "silent while the video plays";
    EXPECT_EQ(prefs().getInt(keys::admusic), 1);
    ads().resolvePendingShow(ShowResult::Finished);
    harness.step();
    EXPECT_EQ(prefs().getInt(keys::MusicPref), 1);
    EXPECT_EQ(prefs().getInt(keys::admusic), 0);
  }
  prefs().setInt(keys::MusicPref, 0);  // the player switches the music off
  harness.step();

  // Starts a second run from what the first one stored. Had admusic been left at 1, creating the
  // controller would switch the music on again against the player's choice.
  enginetest::EngineHarness nextRun(2, harness.backend().contents());
  RewardedVideoScene again(nextRun);
  nextRun.step();
  EXPECT_EQ(nextRun.store().getInt(keys::MusicPref), 0);
}

TEST_F(demoadsTest, WithTheMusicOffAVideoLeavesBothKeysAtZero) {
  prefs().setInt(keys::MusicPref, 0);
  RewardedVideoScene scene(harness);
  scene.waitForVideos();
  scene.videos->ShowAd();
  // With MusicPref at 0 there is no music to save, so admusic stays 0 and the result has nothing
  // to give back.
  EXPECT_EQ(prefs().getInt(keys::admusic), 0);
  harness.step();
  EXPECT_TRUE(logged(LogLevel::Info, kFinishedText));
  EXPECT_EQ(prefs().getInt(keys::MusicPref), 0);
  EXPECT_EQ(prefs().getInt(keys::admusic), 0);
}

TEST_F(demoadsTest, WithoutAVideoToShowTheRequestFailsAtOnce) {
  // Must come before the scene is built, since the network starts loading in its first frames.
  ads().options().fill = false;
  prefs().setInt(keys::MusicPref, 1);
  RewardedVideoScene scene(harness);
  scene.waitForVideos();
  game::UIManager::CanClaim = false;
  game::UIManager::RvCoin = true;

  scene.videos->ShowAd();
  // No frame is stepped after ShowAd: the failure is routed within the call, clearing the pending
  // reward and letting the popup be claimed again.
  EXPECT_FALSE(game::UIManager::RvCoin);
  EXPECT_TRUE(game::UIManager::CanClaim);
  EXPECT_TRUE(logged(LogLevel::Error, kFailedText));
  // One warning is logged in addition to the error for the failed video.
  EXPECT_EQ(engine().log().count(LogLevel::Warning), 1U);
  EXPECT_EQ(prefs().getInt(keys::MusicPref), 1) << "no video, no silence";
  EXPECT_EQ(prefs().getInt(keys::admusic), 0);
}

}  // namespace
