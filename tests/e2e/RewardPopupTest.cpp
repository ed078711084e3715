/*
 * Follows the reward popup from the end of a level to the coins in the store, by way of no-thanks,
 * the home button and a video claim, with and without a network. completeLevel brings the popup
 * up, a tap picks the way out, and payOut steps until the popup closes while it records the
 * label's countdown. The checks then read the coins and the InterAds count from the store, so they
 * must come after the payout has ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/GameHarness.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/flow/PreferenceKeys.h"

namespace {

using e2e::GameHarness;
namespace keys = game::keys;

// Empty when the label cannot be found; payOut skips such readings.
std::string earningsText(GameHarness& game) {
  engine::SceneObject* label = game.engine().find("Earnings/Text");
  return label != nullptr ? label->getComponent<engine::Text>()->text() : "";
}

// Completes the current level and waits for the popup's no-thanks button.
void completeLevel(GameHarness& game, bool fromHome) {
  // Needed only from the home panel; after no-thanks the next level is already in play.
  if (fromHome) game.tap("GamePlayPop/PlayBtn");
  game.lightFuse();
  ASSERT_TRUE(game.stepUntil([&] { return game.levelComplete(); }, 3000));
  // The popup shows before its no-thanks button does, so tests that tap at once need this second
  // wait.
  ASSERT_TRUE(game.stepUntil([&] { return game.ui().NoThanks->activeInHierarchy(); }, 120));
}

// Steps until the popup has closed, collecting each new text of the earnings label.
std::vector<std::string> payOut(GameHarness& game, std::string before) {
  // Starts with the text the caller already saw, so the list holds the whole countdown and the
  // same text is not added twice.
  std::vector<std::string> labels{std::move(before)};
  // The frame limit ends the loop if the popup never closes; the caller's checks then fail instead
  // of the test hanging.
  while (game.levelComplete() && game.frame() < 100000) {
    game.step();
    const std::string now = earningsText(game);
    if (!now.empty() && now != labels.back()) labels.push_back(now);
  }
  game.step(90);  // the last coins land
  return labels;
}

// Both ends are included: from 100 by 4 gives 100, 96, ... 4, 0, which is 26 labels. The step must
// be positive and must divide the start, or the list would not end at 0.
std::vector<std::string> countdown(int from, int by) {
  std::vector<std::string> labels;
  for (int value = from; value >= 0; value -= by)
    labels.push_back(std::to_string(value));
  return labels;
}

bool interstitialOnScreen(GameHarness& game) {
  const auto* show = game.harness().ads().pendingShow();
  return show != nullptr && show->kind == platform::FullScreenKind::Interstitial;
}

// Each test gets a new game with the same seed, so the counts in the store start afresh.
class RewardPopupTest : public ::testing::Test {
 protected:
  // Full-screen ads then stay up until the test closes them, so a shown interstitial is seen.
  void keepAdsOnScreen() {
    game.harness().ads().options().showResolution = platform::ShowResolution::ByUi;
  }
  GameHarness game{31};
};

// Plays two levels in one game, since the rule depends on the running InterAds count: at 1 no
// interstitial shows, at 2 one does.
TEST_F(RewardPopupTest, NoThanksPaysOneHundredAndEverySecondOneBringsAnInterstitial) {
  keepAdsOnScreen();
  completeLevel(game, true);
  game.tap("CompletePopup/NoThanks");
  EXPECT_EQ(payOut(game, "100"), countdown(100, 4));
  EXPECT_EQ(game.store().getInt(keys::Coins), 100);
  EXPECT_EQ(game.store().getInt(keys::InterAds), 1);
  EXPECT_FALSE(interstitialOnScreen(game)) << "an odd count brings none";
  EXPECT_FALSE(game.ui().GamePlayPop->activeInHierarchy()) << "play goes on without the home panel";

  completeLevel(game, false);
  game.tap("CompletePopup/NoThanks");
  payOut(game, "");
  EXPECT_EQ(game.store().getInt(keys::Coins), 200);
  EXPECT_EQ(game.store().getInt(keys::InterAds), 2);
  EXPECT_TRUE(interstitialOnScreen(game));
}

// Three taps, one payout: the first no-thanks wins, and neither its repeat nor a late claim
// changes the coins or the count.
TEST_F(RewardPopupTest, SecondTapsDuringAPayoutDoNothing) {
  completeLevel(game, true);
  game.tap("CompletePopup/NoThanks");
  game.tap("CompletePopup/NoThanks");
  game.tap("CompletePopup/ClaimBtn");
  payOut(game, "");
  EXPECT_EQ(game.store().getInt(keys::Coins), 100);
  EXPECT_EQ(game.store().getInt(keys::InterAds), 1);
}

// A failed video must neither pay nor use up the offer: the label, both flags and the popup stay
// as they were, and no-thanks still pays 100 afterwards.
TEST_F(RewardPopupTest, AFailedVideoLeavesTheOfferAsItWas) {
  game.harness().ads().options().videoOutcome = engine::ShowResult::Failed;
  completeLevel(game, true);
  game.tap("CompletePopup/ClaimBtn");
  game.step(5);
  EXPECT_EQ(earningsText(game), "100");
  EXPECT_TRUE(game::UIManager::CanClaim);
  EXPECT_FALSE(game::UIManager::RvCoin);
  EXPECT_TRUE(game.levelComplete());
  game.tap("CompletePopup/NoThanks");
  payOut(game, "");
  EXPECT_EQ(game.store().getInt(keys::Coins), 100);
}

TEST_F(RewardPopupTest, TheHomeButtonPaysTheBaseRewardAndAlwaysBringsAnInterstitial) {
  keepAdsOnScreen();
  completeLevel(game, true);
  game.tap("CompletePopup/HomeBtn");
  const std::int64_t tapped = game.frame();
  ASSERT_TRUE(game.stepUntil([&] { return game.ui().GamePlayPop->activeInHierarchy(); }, 120));
  // Frames are turned into seconds at 60 a second: the home panel is expected after 1 s, give or
  // take 3 frames.
  EXPECT_NEAR(static_cast<double>(game.frame() - tapped) / 60.0, 1.0, 3.0 / 60.0);
  // The home panel can be up before the popup is gone, so the payout is stepped to its end before
  // the coins are read.
  payOut(game, "");
  EXPECT_EQ(game.store().getInt(keys::Coins), 100);
  EXPECT_EQ(game.store().getInt(keys::InterAds), 1);
  EXPECT_TRUE(interstitialOnScreen(game)) << "even though the count is odd";
}

// Two quick claims give one notice and one sound; after 60 frames the notice is gone and a third
// claim makes the second sound. The reward on offer stays at 100 throughout.
TEST_F(RewardPopupTest, OfflineClaimsShowOneNoticeAndOneSoundPerSecond) {
  game.harness().app().reachable = engine::Reachability::NotReachable;
  completeLevel(game, true);
  const auto& sound = *game.engine().find<game::SoundManager>();
  const auto refusals = [&] {
    int count = 0;
    // A comparison adds 1 when the clip is the refusal sound and 0 otherwise.
    for (const auto& played : game.sounds())
      count += played.clip == sound.NoAvailableClip->name;
    return count;
  };
  game.tap("CompletePopup/ClaimBtn");
  game.tap("CompletePopup/ClaimBtn");
  EXPECT_NE(game.engine().find("CompletePopup/SafeArea/NoInternet"), nullptr);
  EXPECT_EQ(refusals(), 1);
  game.step(60);
  EXPECT_EQ(game.engine().find("CompletePopup/SafeArea/NoInternet"), nullptr) << "gone after 1 s";
  game.tap("CompletePopup/ClaimBtn");
  EXPECT_EQ(refusals(), 2);
  EXPECT_EQ(earningsText(game), "100");
}

// The network is cut in the device set-up callback, not after construction as in the test above,
// so that the requests made at the start fail too.
TEST(RewardPopupOfflineTest, OfflineNoAdvertLoadsAndTheLevelsPlayOn) {
  GameHarness game(31, {}, [](enginetest::EngineHarness& device) {
    device.app().reachable = engine::Reachability::NotReachable;
  });
  const std::string failure = "HandleFailedToReceiveAd event received with message: " +
                              std::string(platform::kNoNetworkMessage);
  const auto failures = [&] {
    int count = 0;
    for (const engine::LogEntry& entry : game.engine().log().entries())
      count += entry.text == failure;
    return count;
  };
  platform::SimulatedAds& ads = game.harness().ads();
  game.step(150);  // the banner is asked for 1.5 s in
  EXPECT_EQ(failures(), 2) << "the interstitial and the banner";
  ASSERT_EQ(ads.mobileAds().banners().size(), 1U);
  EXPECT_FALSE(ads.mobileAds().banners()[0]->isLoaded());
  EXPECT_TRUE(ads.mobileAds().rewardedInterstitials().empty()) << "its load failed";
  EXPECT_FALSE(ads.rewardedVideoAds().hasVideos());

  completeLevel(game, true);
  game.tap("CompletePopup/NoThanks");
  payOut(game, "100");
  completeLevel(game, false);
  game.tap("CompletePopup/NoThanks");
  payOut(game, "");
  // The second reward without a video asks for an interstitial: none loaded, so a new request,
  // which fails too, and nothing covers the square.
  EXPECT_EQ(game.store().getInt(keys::InterAds), 2);
  EXPECT_EQ(game.store().getInt(keys::Coins), 200);
  // The one asked for at the start and the new one asked for after the second reward, which also
  // brings the failures from 2 to 3.
  EXPECT_EQ(ads.mobileAds().interstitials().size(), 2U);
  EXPECT_EQ(failures(), 3);
  EXPECT_EQ(ads.pendingShow(), nullptr);
  EXPECT_FALSE(
      game.engine().log().contains(engine::LogLevel::Info, "HandleAdLoaded event received"));

  game.lightFuse();  // the third level plays
  EXPECT_TRUE(game.stepUntil([&] { return game.levelComplete(); }, 3000));
}

// Tries seeds from 1 on, each with a new game, and tests the first that draws 3; the others are
// dropped after their completion.
TEST(RewardPopupClaimTest, AFinishedVideoWithMultiplierThreePaysThreeHundred) {
  // The multiplier is drawn at the completion: find a run that draws 3.
  for (std::uint64_t seed = 1; seed < 200; ++seed) {
    GameHarness game(seed);
    completeLevel(game, true);
    if (game.ui().multiplyBy() != 3) continue;
    game.tap("CompletePopup/ClaimBtn");
    // Three times the reward in steps three times as large: 300 / 12 is 25 steps, as many as 100 /
    // 4.
    EXPECT_EQ(payOut(game, "300"), countdown(300, 12));
    EXPECT_EQ(game.store().getInt(keys::Coins), 300);
    // A reward paid through a video does not count towards the interstitials, so the key is never
    // written.
    EXPECT_FALSE(game.store().contains(keys::InterAds));
    return;
  }
  // Reached only if no seed drew a 3, so the test cannot pass without having checked a payout.
  FAIL() << "no run drew a multiplier of 3";
}

}  // namespace
