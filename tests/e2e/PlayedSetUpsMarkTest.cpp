/*
 * Checks which set-ups the store marks as played: a set-up is marked in the frame its level
 * completes, and not when it is loaded or lit. One test lets a bot play several levels from an
 * empty store and follows the marks frame by frame. The other starts from a store with a mark
 * already in it and plays one drawn set-up by hand.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "e2e/GameHarness.h"
#include "game/courtyard/PlayedSetUps.h"
#include "game/flow/PreferenceKeys.h"

namespace {

using e2e::GameHarness;
namespace keys = game::keys;
namespace played = game::courtyard::played;

// The set-up standing in the square, read from its instance's name ("Cracker-17..."), or -1.
int setUpInTheSquare(GameHarness& game) {
  const engine::SceneObject* setUp = game.ui().Crackersss.get();
  if (setUp == nullptr) return -1;
  const std::string& name = setUp->name();
  const std::string prefix = "Cracker-";
  if (name.rfind(prefix, 0) != 0) return -1;
  // stoi stops at the first character that is not a digit, so "17..." gives 17.
  return std::stoi(name.substr(prefix.size()));
}

// The set has already sorted its numbers and dropped repeats; the copy only gives it the type that
// played::list is compared with.
std::vector<int> sortedOnce(std::set<int> setUps) {
  return {setUps.begin(), setUps.end()};
}

TEST(PlayedSetUpsMarkTest, EachCompletedLevelMarksTheSetUpItWasPlayedWithTheFirstLevelsZeroToo) {
  GameHarness game(31);
  app::AutoplayBot bot(game.engine(), game.harness().input(), app::RewardChoice::NoThanks);
  std::set<int> completed;
  int standing = -1;
  bool wasComplete = false;
  // Counts different set-ups, not levels: a repeated one adds nothing, so up to eight levels are
  // allowed for five set-ups.
  while (completed.size() < 5 && bot.levelsCompleted() < 8 && !bot.timedOut()) {
    // The bot must act before the step, so that its input belongs to the frame about to run.
    bot.beforeFrame();
    game.harness().step();
    const bool complete = game.levelComplete();
    // Only the first frame of a completion counts; the popup stays up for many more.
    if (complete && !wasComplete) {
      ASSERT_NE(standing, -1) << "a level completed with no set-up seen";
      if (completed.empty()) {
        EXPECT_EQ(standing, 0) << "a new player's first level";
      }
      completed.insert(standing);
      EXPECT_EQ(played::list(game.store()), sortedOnce(completed))
          << "marked in the frame the level completed";
    } else if (!complete) {
      // Read only while no level is complete, so standing still names the set-up just played when
      // the completion is seen.
      const int now = setUpInTheSquare(game);
      if (now != -1 && now != standing) {
        standing = now;
        // Loaded, and later lit, a set-up is not marked before its level completes.
        const std::string marks = game.store().getString(keys::FreePlaySetUps);
        // One character per set-up, '1' for played: set-up 9 is marks[9]. The length is tested
        // first because the store may hold no marks yet.
        const bool marked = marks.size() == 52 && marks[static_cast<std::size_t>(now)] == '1';
        EXPECT_EQ(marked, completed.contains(now)) << now;
      }
    }
    wasComplete = complete;
  }
  ASSERT_FALSE(bot.timedOut()) << bot.stuck();
  ASSERT_EQ(completed.size(), 5U);
  EXPECT_EQ(played::list(game.store()), sortedOnce(completed));
}

// Covers a level left while burning, which must not even create the key, and a completed one that
// must add to the old marks: with 9 marked before, finishing 40 gives {9, 40}.
TEST(PlayedSetUpsMarkTest, AReturningPlayersLevelMarksItsDrawnSetUpAndAnUnfinishedOneNothing) {
  {
    GameHarness unfinished(4, e2e::storeForSetUp(40));
    unfinished.play();
    unfinished.step(60);
    EXPECT_FALSE(unfinished.levelComplete());
    EXPECT_FALSE(unfinished.store().contains(keys::FreePlaySetUps)) << "lit is not completed";
  }
  std::string before(52, '0');
  before[9] = '1';
  engine::PreferenceMap store = e2e::storeForSetUp(40);
  store[std::string(keys::FreePlaySetUps)] = before;
  GameHarness game(4, store);
  ASSERT_EQ(setUpInTheSquare(game), 40);
  game.play();
  ASSERT_TRUE(game.stepUntil([&] { return game.levelComplete(); }, 4000));
  EXPECT_EQ(played::list(game.store()), (std::vector<int>{9, 40}))
      << "the set-up drawn from the bag, not the first level's 0";
}

}  // namespace
