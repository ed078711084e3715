/*
 * Pins which callbacks a component gets, in which order and in which frame, from creation to
 * destruction. Recorders write their callbacks to a shared journal as "name:callback"; a test
 * changes the world, steps the harness and compares what was written since the last check with an
 * exact list. Frames last 1/60 s and physics steps 0.02 s, so the number of frames run so far
 * decides where ":fixed" appears.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/EngineFixture.h"

namespace {

using enginetest::EngineHarness;
using enginetest::Recorder;
using Journal = std::vector<std::string>;

// Runs a function in its update, once.
class RunOnce : public engine::Component {
 public:
  explicit RunOnce(std::function<void(engine::Engine&)> action) : action_(std::move(action)) {}

 protected:
  void update() override {
    // The action is moved out before it is called, so a later update finds it empty and does
    // nothing.
    if (action_) std::exchange(action_, nullptr)(engine());
  }

 private:
  std::function<void(engine::Engine&)> action_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  // Hands over the entries and leaves the journal empty, so the next check sees only newer
  // callbacks.
  Journal takeJournal() { return std::exchange(journal, {}); }

  Journal journal;  // outlives the engine, whose shutdown still reports to it
  EngineHarness harness;
  engine::Engine& engine = harness.engine();
};

TEST_F(LifecycleTest, OneComponentFromCreationToDestruction) {
  engine::SceneObject& object = engine.createObject("A");
  object.addComponent<Recorder>(journal, "A");
  EXPECT_EQ(takeJournal(), (Journal{"A:awake", "A:enable"}));

  harness.step();  // 1/60 s: no physics step is due yet
  EXPECT_EQ(takeJournal(), (Journal{"A:start", "A:update"}));

  harness.step();  // 2/60 s: the first 0.02 s step
  EXPECT_EQ(takeJournal(), (Journal{"A:fixed", "A:update"}));

  engine.destroy(object);
  EXPECT_TRUE(takeJournal().empty()) << "a destroy waits for the end of the frame";
  // At 3/60 s = 0.05 s two physics steps are due in all and one is already taken, which leaves one
  // ":fixed" for this frame.
  harness.step();
  EXPECT_EQ(takeJournal(), (Journal{"A:fixed", "A:update", "A:disable", "A:destroy"}));
  harness.step();
  EXPECT_TRUE(takeJournal().empty());
}

TEST_F(LifecycleTest, TemplateRunsCallbacksAfterItIsBuiltParentFirst) {
  Recorder* built = nullptr;
  engine::SceneObject& root = engine.instantiate([&](engine::Engine& e) -> engine::SceneObject& {
    engine::SceneObject& parent = e.createObject("P");
    Recorder& first = parent.addComponent<Recorder>(journal, "P1");
    parent.addComponent<Recorder>(journal, "P2");
    engine::SceneObject& child = e.createObject("C", &parent.transform());
    child.addComponent<Recorder>(journal, "C");
    // Set after addComponent, yet awake sees it, because callbacks are held back until the builder
    // returns.
    first.configured = "set by the template";
    built = &first;
    EXPECT_TRUE(journal.empty()) << "no callback while the template is being built";
    return parent;
  });
  EXPECT_EQ(root.name(), "P");
  EXPECT_EQ(takeJournal(),
            (Journal{"P1:awake", "P1:enable", "P2:awake", "P2:enable", "C:awake", "C:enable"}));
  EXPECT_EQ(built->configuredAtAwake, "set by the template");

  harness.step();
  EXPECT_EQ(takeJournal(),
            (Journal{"P1:start", "P2:start", "C:start", "P1:update", "P2:update", "C:update"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringAFrameStartsOnTheNextFrame) {
  engine.createObject("spawner").addComponent<RunOnce>(
      [&](engine::Engine& e) { e.createObject("N").addComponent<Recorder>(journal, "N"); });
  harness.step();
  EXPECT_EQ(takeJournal(), (Journal{"N:awake", "N:enable"}));
  harness.step();
  // N starts before this frame's physics step, so its first fixed update finds it already started.
  EXPECT_EQ(takeJournal(), (Journal{"N:start", "N:fixed", "N:update"}));
}

TEST_F(LifecycleTest, DisableAndEnableAgainRunEnableAgainNeverAwake) {
  engine::SceneObject& object = engine.createObject("A");
  Recorder& recorder = object.addComponent<Recorder>(journal, "A");
  harness.step();
  takeJournal();

  recorder.setEnabled(false);
  harness.step();  // a disabled component gets no update
  recorder.setEnabled(true);
  object.setActive(false);
  harness.step();
  object.setActive(true);
  // The physics steps of frames 2 and 3, when the component was off, are not made up: at 4/60 s
  // the third 0.02 s step falls due and gives the single ":fixed". There is no second start
  // either.
  harness.step();
  EXPECT_EQ(takeJournal(),
            (Journal{"A:disable", "A:enable", "A:disable", "A:enable", "A:fixed", "A:update"}));
}

TEST_F(LifecycleTest, ComponentOfAnInactiveObjectGetsNoCallbacksUntilShown) {
  engine::SceneObject& parent = engine.createObject("P");
  parent.setActive(false);
  // The child's own flag stays on; the inactive parent alone holds back its awake.
  engine::SceneObject& child = engine.createObject("C", &parent.transform());
  child.addComponent<Recorder>(journal, "C");
  harness.step(3);
  EXPECT_TRUE(takeJournal().empty());
  EXPECT_FALSE(child.activeInHierarchy());

  parent.setActive(true);
  EXPECT_EQ(takeJournal(), (Journal{"C:awake", "C:enable"}));
  harness.step();  // frame 4 owes a physics step
  EXPECT_EQ(takeJournal(), (Journal{"C:start", "C:fixed", "C:update"}));
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildrenWithIt) {
  engine::SceneObject& parent = engine.createObject("P");
  parent.addComponent<Recorder>(journal, "P");
  engine::SceneObject& child = engine.createObject("C", &parent.transform());
  child.addComponent<Recorder>(journal, "C");
  const engine::Ref<engine::SceneObject> childRef(child);
  takeJournal();
  engine.destroy(parent);
  harness.step();
  const Journal seen = takeJournal();
  // Only the last four entries are compared, which leaves open whether the pair still starts and
  // updates in its final frame. Both disables come before either destroy.
  const Journal tail(seen.end() - 4, seen.end());
  EXPECT_EQ(tail, (Journal{"P:disable", "C:disable", "P:destroy", "C:destroy"}));
  EXPECT_FALSE(childRef);
}

}  // namespace
