/*
 * Pins when changes to the world take hold: a destroy or a scene load asked for during an update
 * leaves everything in place until the frame ends, while a request for an unknown scene or
 * template throws at once. Each test starts from the fixture's world, with scene "First" loaded
 * and one frame run, then makes its requests and looks at the result through find, the active
 * scene or the journal.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"

namespace {

using enginetest::EngineHarness;
using enginetest::Recorder;
using Journal = std::vector<std::string>;

// In one update: destroys an object, asks for a scene load, then checks that both are still in
// place for the rest of the operation.
class ChangesMidOperation : public engine::Component {
 public:
  bool sawDoomedAfterDestroy = false;
  bool sawOldSceneAfterLoad = false;
  bool acted = false;

 protected:
  void update() override {
    // Later frames must not repeat the requests: once the destroy has happened, find("doomed")
    // gives null and the dereference below would fail.
    if (acted) return;
    acted = true;
    engine::SceneObject* doomed = engine().find("doomed");
    engine().destroy(*doomed);
    sawDoomedAfterDestroy = engine().find("doomed") == doomed;
    engine().scenes().load("Second");
    sawOldSceneAfterLoad = engine().find("first-scene-object") != nullptr;
  }
};

class DeferredChangesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes().add("First", 0,
                        [](engine::Engine& e) { e.createObject("first-scene-object"); });
    engine.scenes().add("Second", 1, [this](engine::Engine& e) {
      e.createObject("second-scene-object").addComponent<Recorder>(journal, "second");
    });
    engine.scenes().load(0);
    harness.step();
  }

  Journal journal;  // outlives the engine, whose shutdown still reports to it
  EngineHarness harness;
  // Bound to the harness's engine, so it must stay declared after harness: members are initialised
  // in declaration order.
  engine::Engine& engine = harness.engine();
};

TEST_F(DeferredChangesTest, DestroyAndLoadRequestedMidOperationTakeEffectAtTheEndOfTheFrame) {
  engine.createObject("doomed");
  engine::SceneObject& actor = engine.createObject("actor");
  auto& changes = actor.addComponent<ChangesMidOperation>();
  // Without this the load would remove the actor along with "First", and changes would dangle when
  // it is read after the step.
  engine.keepOnLoad(actor);
  harness.step();  // start
  ASSERT_TRUE(changes.acted);
  EXPECT_TRUE(changes.sawDoomedAfterDestroy);
  EXPECT_TRUE(changes.sawOldSceneAfterLoad);
  EXPECT_EQ(engine.find("doomed"), nullptr);
  EXPECT_EQ(engine.find("first-scene-object"), nullptr);
  EXPECT_NE(engine.find("second-scene-object"), nullptr);
  EXPECT_EQ(engine.scenes().activeName(), "Second");
  EXPECT_EQ(engine.scenes().activeBuildIndex(), 1);
}

TEST_F(DeferredChangesTest, PersistentObjectsSurviveALoadUntouched) {
  engine::SceneObject& keeper = engine.createObject("keeper");
  Recorder& recorder = keeper.addComponent<Recorder>(journal, "keeper");
  engine::SceneObject& child = engine.createObject("keeper-child", &keeper.transform());
  child.transform().setLocalPosition({1, 2, 3});
  engine.keepOnLoad(child);  // a child: its root is kept, with a warning
  EXPECT_TRUE(engine.log().count(engine::LogLevel::Warning) == 1);
  harness.step();
  journal.clear();

  engine.scenes().load("Second");
  harness.step();
  // How many physics steps fall in a frame depends on the clock, so they are left out. "second"
  // shows no start yet, because it was created at the end of the frame.
  std::erase(journal, "keeper:fixed");
  EXPECT_EQ(journal, (Journal{"keeper:update", "second:awake", "second:enable"}))
      << "the kept object gets no new callbacks from the load";
  EXPECT_EQ(engine.find("keeper/keeper-child"), &child);
  EXPECT_EQ(child.transform().localPosition(), glm::vec3(1, 2, 3));
  EXPECT_TRUE(recorder.hasStarted());
}

TEST_F(DeferredChangesTest, UnknownScenesAndTemplatesAreConfigurationFaults) {
  EXPECT_THROW(engine.scenes().load("Theme42"), engine::ConfigurationFault);
  EXPECT_THROW(engine.scenes().load(7), engine::ConfigurationFault);
  EXPECT_THROW(engine.instantiate("Crackers/Missing"), engine::ConfigurationFault);
}

// A query may begin at any depth unless a leading slash ties it to a root object, and each further
// part must name a direct child. So "UICanvas/SafeArea" fails because CompletePopup lies between
// the two, and "/UICanvas" because the canvas has a parent.
TEST_F(DeferredChangesTest, FindSeesActiveObjectsByNameAndByPath) {
  engine::SceneObject& main = engine.createObject("MainParentObj");
  engine::SceneObject& canvas = engine.createObject("UICanvas", &main.transform());
  engine::SceneObject& popup = engine.createObject("CompletePopup", &canvas.transform());
  engine::SceneObject& safeArea = engine.createObject("SafeArea", &popup.transform());
  engine::SceneObject& otherSafeArea = engine.createObject("SafeArea");

  struct Case {
    const char* query;
    engine::SceneObject* expected;
  };
  const Case cases[] = {
      {"MainParentObj/UICanvas/CompletePopup/SafeArea", &safeArea},
      {"CompletePopup/SafeArea", &safeArea},
      {"/MainParentObj/UICanvas", &canvas},
      {"/UICanvas", nullptr},
      {"SafeArea", &safeArea},  // the first in hierarchy order
      {"UICanvas/SafeArea", nullptr},
      {"Nothing", nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine.find(c.query), c.expected) << c.query;

  // Hiding the popup also hides the safe area below it, so the bare name now falls to the root
  // object of the same name.
  popup.setActive(false);
  EXPECT_EQ(engine.find("MainParentObj/UICanvas/CompletePopup/SafeArea"), nullptr);
  EXPECT_EQ(engine.find("SafeArea"), &otherSafeArea) << "hidden objects are not found";
}

}  // namespace
