/*
 * Loads the same scene repeatedly and checks that the first keeper survives, that later copies
 * remove themselves, and that a new one takes over only after the recorded one is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "game/flow/UnDestroyable.h"

namespace {

TEST(UnDestroyableTest, AReloadedSceneDoesNotBringASecondCopy) {
  enginetest::EngineHarness harness;
  engine::Engine& engine = harness.engine();
  int built = 0;
  engine.scenes().add("Theme1", 2, [&](engine::Engine& e) {
    engine::SceneObject& keeper = e.createObject("Keeper");
    keeper.addComponent<game::UnDestroyable>();
    // The height numbers the copies: 1 for the first build, 2 for the second, 3 for the third.
    // That tells apart objects that share a name.
    keeper.transform().setLocalPosition({0, static_cast<float>(++built), 0});
    e.createObject("Sky");
  });

  engine.scenes().load("Theme1");
  harness.step();
  engine::SceneObject* first = engine.find("Keeper");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(game::UnDestroyable::instance.get(), first->getComponent<game::UnDestroyable>());

  engine.scenes().load("Theme1");
  harness.step();
  EXPECT_EQ(built, 2);
  std::vector<engine::SceneObject*> roots;
  // Counts the root objects because find() returns a single object and would not reveal a second
  // keeper.
  engine.world().rootObjects(roots);
  int keepers = 0;
  for (engine::SceneObject* root : roots)
    keepers += root->name() == "Keeper" ? 1 : 0;
  EXPECT_EQ(keepers, 1) << "the copy removed itself in the frame it came";
  EXPECT_EQ(engine.find("Keeper"), first);
  EXPECT_EQ(first->transform().localPosition().y, 1.0F) << "the first copy stays, untouched";
  EXPECT_NE(engine.find("Sky"), nullptr);

  // Once the recorded copy is gone, the next one to be enabled takes its place.
  engine.destroy(*first);
  harness.step();
  EXPECT_FALSE(game::UnDestroyable::instance);
  engine.scenes().load("Theme1");
  harness.step();
  ASSERT_NE(engine.find("Keeper"), nullptr);
  // The third build supplied this keeper; the second was removed on arrival and cannot come back.
  EXPECT_EQ(engine.find("Keeper")->transform().localPosition().y, 3.0F);
  EXPECT_TRUE(game::UnDestroyable::instance);
}

}  // namespace
