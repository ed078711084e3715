#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "e2e/GameHarness.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/economy/DailyReward.h"
#include "game/economy/StoreItem.h"
#include "game/flow/PreferenceKeys.h"

namespace {

using e2e::GameHarness;
namespace keys = game::keys;

// The video network fetches its first videos this long after it starts.
constexpr double kVideosArriveSeconds = 30;

int noticesOnScreen(GameHarness& game) {
  int count = 0;
  for (engine::Component* component : game.engine().world().componentsOf<engine::Text>()) {
    const auto* text = static_cast<engine::Text*>(component);
    count += text->isActiveAndEnabled() && text->text() == "Video not ready";
  }
  return count;
}

int refusals(GameHarness& game) {
  const auto& sound = *game.engine().find<game::SoundManager>();
  int count = 0;
  for (const auto& played : game.sounds())
    count += played.clip == sound.NoAvailableClip->name;
  return count;
}

int logged(GameHarness& game, engine::LogLevel level, const std::string& text) {
  int count = 0;
  for (const engine::LogEntry& entry : game.engine().log().entries())
    count += entry.level == level && entry.text == text;
  return count;
}

struct Requester {
  std::string name;
  std::function<void(GameHarness&)> open;  // brings the player to the offer
  std::string button;                      // the watch-a-video button
  std::string notice;                      // where the notice shows
  std::function<bool()> offerIntact;       // the buttons accept taps again, nothing pending
};

const std::string kTheme3 = "StorePop/ThemePanel/Pages/Content/Page1/Theme3";

std::vector<Requester> requesters() {
  return {
      {"level popup",
       [](GameHarness& game) {
         game.play();
         ASSERT_TRUE(game.stepUntil([&] { return game.levelComplete(); }, 3000));
         ASSERT_TRUE(game.stepUntil([&] { return game.ui().NoThanks->activeInHierarchy(); }, 120));
       },
       "CompletePopup/ClaimBtn", "CompletePopup/SafeArea/VideoNotReady",
       [] { return game::UIManager::CanClaim && !game::UIManager::RvCoin; }},
      {"daily reward",
       [](GameHarness& game) {
         game.harness().app().clock += std::chrono::hours(25);
         game.step(2);
         game.tap("GamePlayPop/DailyRewardBtn");
       },
       "RewardPop/ClaimBtn", "RewardPop/SafeArea/VideoNotReady",
       [] { return game::DailyReward::CanReward && !game::DailyReward::isGiftRV; }},
      {"store", [](GameHarness& game) { game.tap("GamePlayPop/StoreBtn"); }, kTheme3 + "/AdBtn",
       "StorePop/VideoNotReady",
       [] { return !game::StoreItem::OnReward && !game::StoreItem::isStoreRV; }},
  };
}

TEST(VideoNotReadyTest, ATapBeforeAVideoHasLoadedSaysSoOnceAndTheOfferStays) {
  for (const Requester& requester : requesters()) {
    SCOPED_TRACE(requester.name);
    GameHarness game(5, {}, [](enginetest::EngineHarness& device) {
      device.ads().options().loadSeconds = kVideosArriveSeconds;
    });
    requester.open(game);
    const int music = game.store().getInt(keys::MusicPref);

    game.tap(requester.button);
    EXPECT_NE(game.engine().find(requester.notice), nullptr);
    EXPECT_EQ(noticesOnScreen(game), 1);
    EXPECT_EQ(refusals(game), 1);
    // The request went the way of a failed video: logged, every flag reset, the music untouched.
    EXPECT_EQ(logged(game, engine::LogLevel::Error, "Video failed to show"), 1);
    EXPECT_TRUE(requester.offerIntact());
    EXPECT_EQ(game.store().getInt(keys::MusicPref), music);
    EXPECT_EQ(game.harness().ads().pendingShow(), nullptr);

    game.step(60);
    EXPECT_EQ(noticesOnScreen(game), 0) << "gone after a second";
    game.tap(requester.button);
    EXPECT_EQ(noticesOnScreen(game), 1) << "the next tap says it again";
    EXPECT_EQ(refusals(game), 2);
    EXPECT_EQ(logged(game, engine::LogLevel::Error, "Video failed to show"), 2);

    // Once the network has its videos the same button plays one, without a word.
    ASSERT_TRUE(game.stepUntil([&] { return game.harness().ads().rewardedVideoAds().hasVideos(); },
                               static_cast<int>(kVideosArriveSeconds * 60)));
    game.step(60);
    game.tap(requester.button);
    EXPECT_EQ(noticesOnScreen(game), 0);
    EXPECT_EQ(refusals(game), 2);
    EXPECT_EQ(logged(game, engine::LogLevel::Info, "all done video"), 1);
  }
}

}  // namespace
