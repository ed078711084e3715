#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "e2e/GameHarness.h"
#include "engine/ui/Text.h"
#include "game/ads/demoads.h"
#include "game/economy/DailyReward.h"
#include "game/economy/StoreItem.h"
#include "game/flow/PreferenceKeys.h"

namespace {

using e2e::GameHarness;
using engine::ShowResult;
namespace keys = game::keys;

constexpr const char* kStoreEntry = "StorePop/ThemePanel/Pages/Content/Page1/Theme3";

std::string textAt(GameHarness& game, const char* path) {
  engine::SceneObject* label = game.engine().find(path);
  return label != nullptr ? label->getComponent<engine::Text>()->text() : "";
}

// Who asked for the video, and what the routing must do with its outcome. Each requester's
// handler leaves its own trace: the level popup starts paying its multiplied reward, the daily
// reward moves its next reward time, the store entry counts one more video.
struct Case {
  const char* name;
  bool level, daily, store;
  ShowResult result;
};

TEST(RewardRoutingTest, EachOutcomeReachesExactlyTheRequestersThatAsked) {
  const Case cases[] = {
      {"level popup", true, false, false, ShowResult::Finished},
      {"daily reward", false, true, false, ShowResult::Finished},
      {"store entry", false, false, true, ShowResult::Finished},
      {"level popup and store entry", true, false, true, ShowResult::Finished},
      {"everyone", true, true, true, ShowResult::Finished},
      {"nobody", false, false, false, ShowResult::Finished},
      {"failed", true, true, true, ShowResult::Failed},
      {"skipped", true, true, true, ShowResult::Skipped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness game(3);
    game.harness().ads().options().showResolution = platform::ShowResolution::ByUi;
    game.step(40);  // the video network has its first videos
    // The store open and both popups on offer, as their requesters leave them.
    game.tap("GamePlayPop/StoreBtn");
    engine::SceneObject* entry = game.engine().find(kStoreEntry);
    ASSERT_NE(entry, nullptr);
    game.ui().LevelComplatePop->setActive(true);
    game::DailyReward::Instance()->RewardPop->setActive(true);
    game.step();
    const std::string nextDaily = game.store().getString(keys::NEXT_DAILY_REWARD_TIME);
    const std::string levelLabel = textAt(game, "Earnings/Text");

    game::UIManager::RvCoin = c.level;
    game::UIManager::CanClaim = !c.level;
    game::DailyReward::isGiftRV = c.daily;
    game::DailyReward::CanReward = !c.daily;
    game::StoreItem::isStoreRV = c.store;
    game::StoreItem::OnReward = c.store;
    if (c.store) {
      game.ui().StartRewardVideoForStore(*entry);
    } else {
      game.engine().find<game::demoads>()->ShowAd();
    }
    ASSERT_NE(game.harness().ads().pendingShow(), nullptr);
    EXPECT_EQ(game.store().getInt(keys::MusicPref), 0) << "the music is off while it plays";
    // The video takes its time on the wall clock too, so a moved reward time can be told apart.
    game.harness().app().clock += std::chrono::minutes(1);
    game.harness().ads().resolvePendingShow(c.result);
    game.step(2);

    const bool watched = c.result == ShowResult::Finished;
    EXPECT_EQ(textAt(game, "Earnings/Text") != levelLabel, watched && c.level);
    EXPECT_EQ(game.store().getString(keys::NEXT_DAILY_REWARD_TIME) != nextDaily,
              watched && c.daily);
    EXPECT_EQ(game.store().getInt(keys::rewardCounts("Theme3")), watched && c.store ? 1 : 0);
    // Every handler that ran cleared its own flag; a video not watched clears them all and
    // gives both popups their buttons back.
    EXPECT_FALSE(game::UIManager::RvCoin);
    EXPECT_FALSE(game::DailyReward::isGiftRV);
    EXPECT_FALSE(game::StoreItem::isStoreRV);
    EXPECT_FALSE(game::StoreItem::OnReward);
    if (!watched) {
      EXPECT_TRUE(game::UIManager::CanClaim);
      EXPECT_TRUE(game::DailyReward::CanReward);
    }
    EXPECT_EQ(game.store().getInt(keys::MusicPref), 1);
  }
}

}  // namespace
