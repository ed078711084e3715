#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "e2e/GameHarness.h"
#include "engine/core/Log.h"
#include "game/SceneNames.h"

namespace {

using e2e::GameHarness;
namespace names = game::names;

void everyObject(engine::SceneObject& object, std::vector<engine::SceneObject*>& out) {
  out.push_back(&object);
  for (std::size_t i = 0; i < object.transform().childCount(); ++i)
    everyObject(object.transform().child(i).object(), out);
}

std::vector<engine::SceneObject*> everyObject(engine::Engine& engine) {
  std::vector<engine::SceneObject*> roots;
  engine.world().rootObjects(roots);
  std::vector<engine::SceneObject*> all;
  for (engine::SceneObject* root : roots)
    everyObject(*root, all);
  return all;
}

std::vector<std::string> errors(engine::Engine& engine) {
  std::vector<std::string> said;
  for (const engine::LogEntry& entry : engine.log().entries()) {
    if (entry.level == engine::LogLevel::Error) said.push_back(entry.text);
  }
  return said;
}

// The game looks each entry up while its panel is shown, and finds sees shown objects only: with
// every object of the scene shown, each entry must lead to an object through the engine's own
// find, and a bare name to exactly one (the game takes the first it finds).
TEST(SceneNamesTest, EveryNameTheGameLooksUpLeadsToOneObjectOfTheGameScene) {
  GameHarness game;
  const std::vector<engine::SceneObject*> all = everyObject(game.engine());
  for (engine::SceneObject* object : all)
    object->setActive(true);

  for (const names::Lookup& lookup : names::kLookups) {
    SCOPED_TRACE(std::string(lookup.path) + " " + std::string(lookup.child));
    engine::SceneObject* found = game.engine().find(lookup.path);
    ASSERT_NE(found, nullptr);
    if (!lookup.child.empty()) {
      EXPECT_NE(found->transform().findChild(lookup.child), nullptr);
    }
    if (lookup.path.find('/') == std::string_view::npos) {
      std::size_t sameName = 0;
      for (const engine::SceneObject* object : all)
        sameName += object->name() == lookup.path ? 1 : 0;
      EXPECT_EQ(sameName, 1U);
    }
  }
  EXPECT_EQ(errors(game.engine()), std::vector<std::string>{});
}

// Completes the current level from the home panel and takes the base reward, through to the next
// level's set-up.
void completeLevelAndTakeReward(GameHarness& game) {
  if (game.ui().GamePlayPop->activeInHierarchy()) game.tap("GamePlayPop/PlayBtn");
  game.lightFuse();
  ASSERT_TRUE(game.stepUntil([&] { return game.levelComplete(); }, 3000));
  ASSERT_TRUE(game.stepUntil([&] { return game.ui().NoThanks->activeInHierarchy(); }, 120));
  game.tap("CompletePopup/NoThanks");
  ASSERT_TRUE(game.stepUntil([&] { return !game.levelComplete(); }, 600));
  game.step(90);
}

// A part of the level-complete popup that the content left out: the popup and all 25 coins of
// each payout look for it, and the log names it once in the whole run.
TEST(SceneNamesTest, AMissingPartOfThePopupIsLoggedOnceByName) {
  const struct {
    const char* removed;  // from the popup, a slash path below it
    const char* line;
  } cases[] = {
      {"Earnings",
       "the game scene has no active \"Earnings\"; what the game does with it is skipped"},
      {"Earnings/Coin",
       "\"Earnings\" in the game scene has no child \"Coin\"; what the game does with it is "
       "skipped"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.removed);
    GameHarness game(7, e2e::storeForSetUp(0));
    engine::Transform* part = &game.ui().LevelComplatePop->transform();
    for (std::string_view path = c.removed; part != nullptr && !path.empty();) {
      const auto slash = path.find('/');
      part = part->findChild(path.substr(0, slash));
      path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    ASSERT_NE(part, nullptr);
    game.engine().destroy(part->object());
    game.step();

    completeLevelAndTakeReward(game);
    EXPECT_EQ(errors(game.engine()), std::vector<std::string>{c.line});
    completeLevelAndTakeReward(game);
    EXPECT_EQ(errors(game.engine()), std::vector<std::string>{c.line}) << "said once, not again";
  }
}

}  // namespace
