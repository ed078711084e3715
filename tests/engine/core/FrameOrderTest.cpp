#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace {

using enginetest::EngineHarness;
using enginetest::Recorder;
using Journal = std::vector<std::string>;

// Pins the documented order of one frame with a component that takes part in every phase.
class EveryPhase : public Recorder {
 public:
  using Recorder::Recorder;

 protected:
  void update() override {
    Recorder::update();
    if (engine().time().frameCount() == 2) {
      FS_INVOKE(Later, 0.0);
      engine().prefs().setInt("frame-order", 1);
      engine().destroy(*doomed);
      engine().scenes().load("Next");
    }
  }

 public:
  void Later() { note("delayed"); }
  engine::SceneObject* doomed = nullptr;
};

TEST(FrameOrderTest, OneFrameRunsItsPhasesInTheDocumentedOrder) {
  Journal journal;  // outlives the engine, whose shutdown still reports to it
  EngineHarness harness;
  engine::Engine& engine = harness.engine();

  engine.scenes().add("Next", engine::Scenes::kNoBuildIndex, [&](engine::Engine& e) {
    e.createObject("next").addComponent<Recorder>(journal, "next");
  });

  engine::SceneObject& cameraObject = engine.createObject("camera");
  cameraObject.addComponent<engine::Camera>();
  cameraObject.transform().setPosition({0, 0, 10});

  // A trigger at the origin that a solid box enters; the box is also what the pointer presses.
  engine::SceneObject& trigger = engine.createObject("trigger");
  trigger.addComponent<engine::Collider>().isTrigger = true;
  trigger.transform().setPosition({0, 0, -50});
  engine::SceneObject& box = engine.createObject("box");
  box.addComponent<engine::Collider>();
  engine::SceneObject& doomed = engine.createObject("doomed");
  doomed.addComponent<Recorder>(journal, "doomed");
  EveryPhase& probe = box.addComponent<EveryPhase>(journal, "box");
  probe.doomed = &doomed;
  engine.keepOnLoad(box);
  engine.keepOnLoad(cameraObject);

  harness.step();  // first frame: starts and updates only
  journal.clear();
  const std::size_t commitsBefore = harness.backend().commitCalls();
  trigger.transform().setPosition({0, 0, 0});
  harness.finger().press({540, 960});  // the middle of the screen, on the box

  harness.step();
  // Within a phase, components run in creation order: "doomed" was made before the probe.
  EXPECT_EQ(journal, (Journal{"doomed:fixed", "box:fixed", "box:trigger", "box:down",
                              "doomed:update", "box:update", "box:delayed", "doomed:disable",
                              "doomed:destroy", "next:awake", "next:enable"}));
  EXPECT_EQ(harness.backend().commitCalls(), commitsBefore + 1)
      << "the store commits at the end of the frame";
  EXPECT_EQ(engine.scenes().activeName(), "Next");
}

}  // namespace
