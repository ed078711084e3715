/*
 * Plays whole levels and checks what they leave in the stored preferences, above all the bag of
 * set-ups still to be played. The bag is a count plus numbered entries; a new player's first level
 * takes set-up 0 without touching it, later ones draw from it, and a drawn set-up leaves it only
 * when its level is completed. To act out closing and reopening the app, a test copies the
 * preferences out with storeOf and starts the next harness from that map. Further tests cover the
 * lighter's skin, the back key and theme changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/GameHarness.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/flow/PreferenceKeys.h"

namespace {

using e2e::GameHarness;
namespace keys = game::keys;

// Plays the current level from the home panel to its completion.
void playToCompletion(GameHarness& game) {
  game.play();
  // A failed assertion here leaves only this helper, and the calling test goes on. The limit of
  // 4000 frames is about 67 seconds at 60 frames a second.
  ASSERT_TRUE(game.stepUntil([&] { return game.levelComplete(); }, 4000));
}

engine::PreferenceMap storeOf(GameHarness& game) {
  // The map is read from the backend, not from the store, so the store's writes are committed
  // first.
  game.store().commitFrame();
  return game.harness().backend().contents();
}

// Entries at or past the count are leftovers and are not read: count 1 with player0 9 and player1
// 33 gives a bag of just 9.
std::vector<int> storedBag(engine::PreferenceStore& store) {
  std::vector<int> bag;
  for (int i = 0; i < store.getInt(keys::count); ++i)
    bag.push_back(store.getInt(keys::player(i)));
  return bag;
}

TEST(LevelCycleTest, ANewPlayersFirstLevelIsSetUpZeroAsAGroundBang) {
  // A bag left behind by someone else does not matter before the first completed level.
  GameHarness game(3, {{"count", 2}, {"player0", 40}, {"player1", 41}});
  EXPECT_EQ(game.store().getString(keys::firstaa), "123456");
  EXPECT_EQ(game.store().getInt(keys::DefaultVals), 1);
  for (auto key : {keys::SoundPref, keys::MusicPref, keys::HapticPref}) {
    EXPECT_EQ(game.store().getInt(key), 1);
  }
  EXPECT_EQ(game.store().getString("Theme1"), "IsAvailable");
  EXPECT_EQ(game.store().getString(keys::CurrentLighter), "Lighter1");
  EXPECT_FALSE(game.store().contains(keys::FirstCracker));
  ASSERT_NE(game.ui().Crackersss.get(), nullptr);
  EXPECT_EQ(game.ui().Crackersss->name().find("Cracker-0"), 0U);
  EXPECT_EQ(game.engine().scenes().activeName(), "Theme1");

  const std::int64_t ignition = game.play();
  EXPECT_EQ(game.store().getInt(keys::HandAnim), 1);
  ASSERT_TRUE(game.stepUntil([&] { return game.levelComplete(); }, 600));
  // 6.4 seconds are 384 frames, and the margin of one and a half frames accepts 383 to 385.
  EXPECT_NEAR(static_cast<double>(game.frame() - ignition) / 60.0, 6.4, 1.5 / 60.0);
  EXPECT_EQ(game.store().getInt(keys::FirstCracker), 1);
  EXPECT_EQ(game.store().getInt(keys::LevelText), 1);
  EXPECT_EQ(game.store().getInt(keys::count), 2) << "the first level is not from the bag";
  EXPECT_EQ(game.ui().Crackersss.get(), nullptr) << "the set-up is gone at the frame's end";
}

// The first run plays set-up 0 without a draw and the next two draw one each, so the full 52
// shrink to 50. That is why played[0] is left out of the check.
TEST(LevelCycleTest, ThreeCompletedLevelsLeaveTheBagWithoutTheTwoDrawnSetUps) {
  engine::PreferenceMap store;
  std::vector<int> played;
  for (int run = 0; run < 3; ++run) {
    GameHarness game(100 + run, store);
    played.push_back(game.flame().CurrentInt);
    playToCompletion(game);
    store = storeOf(game);
  }
  GameHarness after(200, store);
  const std::vector<int> bag = storedBag(after.store());
  ASSERT_EQ(bag.size(), 50U);
  EXPECT_TRUE(std::is_sorted(bag.begin(), bag.end()));
  for (int drawn : {played[1], played[2]}) {
    EXPECT_EQ(std::count(bag.begin(), bag.end(), drawn), 0) << drawn;
  }
  // Entry 51 would be the 52nd. The first bag stored already lacks its drawn set-up, so it has 51
  // entries and ends at index 50.
  EXPECT_FALSE(after.store().contains(keys::player(51))) << "a bag of 52 was never written";
}

TEST(LevelCycleTest, TheLastLevelOfACycleEmptiesTheBagAndTheNextRefillsIt) {
  // FirstCracker is set, so the level is drawn from the bag, and with a count of 1 the only choice
  // is player0. The 33 in player1 is a leftover beyond the count.
  engine::PreferenceMap store{{"firstaa", std::string("123456")},
                              {"DefaultVals", 1},
                              {"FirstCracker", 1},
                              {"count", 1},
                              {"player0", 9},
                              {"player1", 33},
                              {"CurrentTheme", std::string("Theme1")},
                              {"CurrentLighter", std::string("Lighter1")}};
  {
    GameHarness game(5, store);
    EXPECT_EQ(game.flame().CurrentInt, 9);
    playToCompletion(game);
    EXPECT_EQ(game.store().getInt(keys::count), 0);
    EXPECT_EQ(game.store().getInt(keys::player(1)), 33) << "old entries are left as they are";
    store = storeOf(game);
  }
  // A stored count of 0 is met at the start by filling the bag with 52 set-ups again.
  GameHarness next(6, store);
  EXPECT_EQ(next.ui().listNumbers.size(), 52U);
}

TEST(LevelCycleTest, AnInterruptedLevelStaysInTheBagAndANewRunDrawsAgain) {
  engine::PreferenceMap store;
  {
    GameHarness first(11, store);
    playToCompletion(first);  // set-up 0
    store = storeOf(first);
  }
  {
    GameHarness second(12, store);
    playToCompletion(second);  // the first draw from a full bag
    store = storeOf(second);
  }
  const engine::PreferenceMap beforeQuit = store;
  {
    GameHarness interrupted(13, store);
    interrupted.play();  // lit, then the app is closed before the level completes
    interrupted.step(30);
    store = storeOf(interrupted);
  }
  // player50 is the last of the 51 entries left after one drawn level, so the count and both ends
  // of the bag are compared.
  for (const char* key : {"count", "player0", "player50"}) {
    EXPECT_EQ(store.at(key), beforeQuit.at(key)) << key;
  }
  GameHarness again(14, store);
  EXPECT_EQ(again.ui().listNumbers.size(), 51U);
}

TEST(LevelCycleTest, AStoredLighterThatNamesNoSkinFallsBackToSkinOne) {
  engine::PreferenceMap store{{"firstaa", std::string("123456")},
                              {"DefaultVals", 1},
                              {"CurrentTheme", std::string("Theme1")},
                              {"CurrentLighter", std::string("Lighter99")}};
  GameHarness game(1, store);
  const auto& body = game.lighter().transform().child(game::LighterManage::kBodyChildIndex);
  const auto* renderer = body.object().getComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->material, game.ui().LighterMats[1]);
  EXPECT_EQ(game.engine().log().count(engine::LogLevel::Warning), 1U);
}

TEST(LevelCycleTest, EachStoredLighterShowsItsSkin) {
  for (int skin = 1; skin <= 8; ++skin) {
    engine::PreferenceMap store{{"firstaa", std::string("123456")},
                                {"DefaultVals", 1},
                                {"CurrentTheme", std::string("Theme1")},
                                {"CurrentLighter", "Lighter" + std::to_string(skin)}};
    GameHarness game(1, store);
    const auto& body = game.lighter().transform().child(game::LighterManage::kBodyChildIndex);
    // The number in the stored name is the index into LighterMats, so Lighter8 shows material 8.
    EXPECT_EQ(body.object().getComponent<engine::MeshRenderer>()->material,
              game.ui().LighterMats[static_cast<std::size_t>(skin)])
        << skin;
  }
}

TEST(LevelCycleTest, TheBackKeyQuitsFromTheHomePanelOnly) {
  GameHarness game;
  engine::InputFrame back;
  back.backHeld = true;
  game.tap("GamePlayPop/PlayBtn");
  // The key is down for one frame and up in the next; the two steps consume both.
  game.harness().input().push(back);
  game.harness().input().push(engine::InputFrame{});
  game.step(2);
  EXPECT_FALSE(game.harness().app().quitRequested()) << "during play it does nothing";
  game.ui().GamePlayPop->setActive(true);
  game.harness().input().push(back);
  game.harness().input().push(engine::InputFrame{});
  game.step(2);
  EXPECT_TRUE(game.harness().app().quitRequested());
}

}  // namespace

namespace {

TEST(LevelCycleTest, ThemeLoadsReplaceOnlyTheTheme) {
  GameHarness game;
  // Theme2 comes twice in a row so that loading the theme already active is covered too. A second
  // SoundManager or UIManager would show that a load had added a copy.
  for (const char* theme : {"Theme2", "Theme2", "Theme6"}) {
    game.engine().scenes().load(theme);
    game.step();
    std::vector<game::SoundManager*> sound;
    game.engine().findAll(sound);
    std::vector<game::UIManager*> managers;
    game.engine().findAll(managers);
    EXPECT_EQ(sound.size(), 1U) << theme;
    EXPECT_EQ(managers.size(), 1U) << theme;
    EXPECT_NE(game.engine().find("City"), nullptr);
    EXPECT_NE(game.ui().Crackersss.get(), nullptr) << "the level's set-up stays";
    EXPECT_EQ(game.engine().scenes().activeName(), theme);
  }
}

}  // namespace
