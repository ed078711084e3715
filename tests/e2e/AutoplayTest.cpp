/*
 * Plays whole levels of the real game with a bot and checks what they leave behind: set-up order,
 * coins, advert counts, milestones and timings. The playing tests share one loop: the bot acts in
 * beforeFrame(), the harness steps a frame, and the bot calls back as levels finish or milestones
 * pass. The loop also ends when the bot times out, so a stuck game fails instead of hanging.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "e2e/GameHarness.h"
#include "game/flow/PreferenceKeys.h"

namespace {

using e2e::GameHarness;

// Lets the bot play `levels` levels and returns what it reported.
std::vector<app::LevelReport> playLevels(GameHarness& game, int levels,
                                         app::RewardChoice choice = app::RewardChoice::NoThanks) {
  app::AutoplayBot bot(game.engine(), game.harness().input(), choice);
  std::vector<app::LevelReport> reports;
  bot.onLevel = [&](const app::LevelReport& report) { reports.push_back(report); };
  while (bot.levelsCompleted() < levels && !bot.timedOut()) {
    bot.beforeFrame();
    game.harness().step();
  }
  // A gtest ASSERT cannot stand in a function that returns a value, so a timeout is recorded here
  // and the short vector still goes back; callers assert its size before they index it.
  EXPECT_FALSE(bot.timedOut()) << bot.stuck();
  return reports;
}

TEST(AutoplayTest, FiftyThreeLevelsPlaySetUpZeroThenOneWholeCycle) {
  engine::PreferenceMap store;
  {
    GameHarness game(21);
    const auto reports = playLevels(game, 53);
    ASSERT_EQ(reports.size(), 53U);
    EXPECT_EQ(reports[0].setUp, 0);
    std::set<int> cycle;
    for (std::size_t i = 1; i < reports.size(); ++i)
      cycle.insert(reports[i].setUp);
    EXPECT_EQ(cycle.size(), 52U) << "levels 2 to 53 are every set-up once";
    EXPECT_EQ(game.store().getInt(game::keys::count), 0);
    EXPECT_EQ(game.store().getInt(game::keys::Coins), 5300);
    EXPECT_EQ(reports.back().coins, 5300);
    for (const auto& report : reports) {
      EXPECT_EQ(report.reward, 100);
      EXPECT_LT(report.ignite, report.clear);
    }
    // The commit comes before the copy, which reads the backend and not the store. The map
    // outlives this block, so the second game can start from it.
    game.store().commitFrame();
    store = game.harness().backend().contents();
  }
  // A second run goes on from the stored bag: a fresh cycle, since the first one ended.
  GameHarness again(22, store);
  const auto more = playLevels(again, 2);
  ASSERT_EQ(more.size(), 2U);
  // The used-up bag was filled with 52 again and two levels took one each, so 50 remain; the coins
  // go on from 5300 by 2 x 100.
  EXPECT_EQ(again.store().getInt(game::keys::count), 50);
  EXPECT_EQ(again.store().getInt(game::keys::Coins), 5500);
}

TEST(AutoplayTest, AFinishedVideoPaysTheMultipliedRewardAndASkippedOneTheBase) {
  {
    GameHarness claim(5);
    const auto claimed = playLevels(claim, 2, app::RewardChoice::Claim);
    ASSERT_EQ(claimed.size(), 2U);
    for (const auto& report : claimed) {
      EXPECT_GE(report.reward, 200);
      EXPECT_LE(report.reward, 500);
    }
    EXPECT_EQ(claim.store().getInt(game::keys::Coins), claimed[0].reward + claimed[1].reward);
    EXPECT_FALSE(claim.store().contains(game::keys::InterAds))
        << "video rewards bring no interstitial";
  }
  GameHarness skip(5);
  // Seed and choice are those of the first game; the video's outcome is what differs. With it
  // skipped, two levels pay 2 x 100 = 200.
  skip.harness().ads().options().videoOutcome = engine::ShowResult::Skipped;
  const auto skipped = playLevels(skip, 2, app::RewardChoice::Claim);
  ASSERT_EQ(skipped.size(), 2U);
  EXPECT_EQ(skip.store().getInt(game::keys::Coins), 200);
}

TEST(AutoplayTest, MarksTheHomePanelTheDetonationAndThePopupInOrder) {
  GameHarness game(14);
  app::AutoplayBot bot(game.engine(), game.harness().input(), app::RewardChoice::NoThanks);
  std::vector<std::pair<app::Milestone, bool>> seen;  // with whether the popup was up
  bot.onMilestone = [&](app::Milestone milestone) {
    // Repeats of the latest milestone are dropped, but one that came back after another would be
    // appended and break the exact comparison below.
    if (seen.empty() || seen.back().first != milestone)
      seen.emplace_back(milestone, game.levelComplete());
  };
  while (bot.levelsCompleted() < 1 && !bot.timedOut()) {
    bot.beforeFrame();
    game.harness().step();
  }
  using M = app::Milestone;
  EXPECT_EQ(seen, (std::vector<std::pair<M, bool>>{
                      {M::HomePanel, false}, {M::Detonation, false}, {M::Popup, true}}));
}

TEST(AutoplayTest, ReportsTheIgnitionAtTheFrameTheFuseCaught) {
  GameHarness game(9);
  app::AutoplayBot bot(game.engine(), game.harness().input(), app::RewardChoice::NoThanks);
  std::vector<app::LevelReport> reports;
  bot.onLevel = [&](const app::LevelReport& report) { reports.push_back(report); };
  // Watched from outside, frame by frame: when each set-up came and when its fuse caught.
  std::vector<double> loaded{game.engine().time().time()};
  std::vector<double> lit;
  std::vector<double> cleared;
  // The pointer serves as the set-up's identity and is compared, not dereferenced. A null between
  // two set-ups is passed over, so a load is noted when the next object appears.
  const engine::SceneObject* setUp = game.ui().Crackersss.get();
  while (bot.levelsCompleted() < 3 && !bot.timedOut()) {
    bot.beforeFrame();
    game.harness().step();
    const double now = game.engine().time().time();
    const engine::SceneObject* current = game.ui().Crackersss.get();
    if (current != nullptr && current != setUp) {
      setUp = current;
      loaded.push_back(now);
    }
    // The size check keeps one entry a level: with one set-up loaded, the first lit frame makes
    // lit.size() 1, and later frames add nothing until another load raises the limit. The load
    // therefore has to be noted before this line.
    if (game.flame().lit() && lit.size() < loaded.size()) lit.push_back(now);
    if (game.levelComplete() && cleared.size() < loaded.size()) cleared.push_back(now);
  }
  ASSERT_EQ(reports.size(), 3U) << bot.stuck();
  ASSERT_GE(lit.size(), 3U);
  ASSERT_GE(cleared.size(), 3U);
  for (std::size_t i = 0; i < reports.size(); ++i) {
    SCOPED_TRACE("level " + std::to_string(i + 1));
    EXPECT_DOUBLE_EQ(reports[i].ignite, lit[i] - loaded[i]);
    EXPECT_DOUBLE_EQ(reports[i].clear, cleared[i] - loaded[i]);
  }
  // The first level is a ground bang without a holder: it completes 6.4 s after its ignition
  // (its waits may end a frame late), never earlier.
  const double burning = reports[0].clear - reports[0].ignite;
  // The lower bound gives way by a millionth for rounding; the upper one is two frames at 60 a
  // second, about 6.433 s.
  EXPECT_GE(burning, 6.4 - 1e-6);
  EXPECT_LE(burning, 6.4 + 2.0 / 60);
}

TEST(AutoplayTest, TheReportLineHasItsFixedForm) {
  EXPECT_EQ(app::formatReport({3, 44, "multishot", 0.4249, 12.005, 300, 1234}),
            "level 3 setup 44 group multishot ignite 0.42 clear 12.01 reward 300 coins 1234");
}

}  // namespace

namespace {

// A long run's memory stays flat: without history the simulated network frees every
// interstitial the game has closed and let go, while the game still gets one every second level.
TEST(AutoplayTest, ClosedInterstitialsAreReleasedOnALongRun) {
  GameHarness game(8);
  game.harness().ads().options().keepHistory = false;
  // A weak pointer does not keep the advert alive, so expired() turns true once the last owner
  // lets go.
  std::weak_ptr<platform::SimulatedInterstitial> first;
  app::AutoplayBot bot(game.engine(), game.harness().input(), app::RewardChoice::NoThanks);
  int levels = 0;
  bot.onLevel = [&](const app::LevelReport&) { ++levels; };
  std::size_t most = 0;
  while (levels < 12 && !bot.timedOut()) {
    bot.beforeFrame();
    game.harness().step();
    const auto& made = game.harness().ads().mobileAds().interstitials();
    // An empty weak pointer counts as expired too. Requiring that no level is finished keeps a
    // later advert from being taken for the first one after that has been freed.
    if (first.expired() && levels == 0 && !made.empty()) first = made.front();
    most = std::max(most, made.size());
  }
  ASSERT_EQ(levels, 12) << bot.stuck();
  EXPECT_LE(most, 2U) << "the network keeps only what the game holds";
  EXPECT_TRUE(first.expired()) << "the first interstitial was closed and freed";
  EXPECT_EQ(game.store().getInt(game::keys::InterAds), 12);
}

}  // namespace
