/*
 * Checks that lookup by component type returns the first component whose object is active, and
 * that a destroyed one can still be found until the frame ends.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"

namespace {

class Manager : public engine::Component {};

TEST(LookupTest, FindsTheLiveActiveControllerAfterThePreviousOneWasDestroyed) {
  enginetest::EngineHarness harness;
  engine::Engine& engine = harness.engine();
  EXPECT_EQ(engine.find<Manager>(), nullptr);

  engine::SceneObject& first = engine.createObject("first");
  Manager& firstManager = first.addComponent<Manager>();
  EXPECT_EQ(engine.find<Manager>(), &firstManager);

  // Created before "second", so after the destroy a lookup that ignored the active flag would
  // return this manager instead.
  engine::SceneObject& hidden = engine.createObject("hidden");
  hidden.setActive(false);
  hidden.addComponent<Manager>();

  engine::SceneObject& second = engine.createObject("second");
  Manager& secondManager = second.addComponent<Manager>();
  engine.destroy(first);
  EXPECT_EQ(engine.find<Manager>(), &firstManager) << "still there until the frame ends";
  harness.step();
  EXPECT_EQ(engine.find<Manager>(), &secondManager) << "the hidden one is skipped";

  std::vector<Manager*> all;
  engine.findAll(all);
  EXPECT_EQ(all, (std::vector<Manager*>{&secondManager}));
}

}  // namespace
